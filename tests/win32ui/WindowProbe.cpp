// Looks at the real program's main window from outside, as a test under Wine: waits for the
// window, prints its client size, its panel type, the caption and whether each picture box has a
// picture drawn, writes a PNG of the window as the screen shows it, closes it and waits for the
// program to end.
// Usage: window-probe SECONDS [PNG_FILE]
#include <windows.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

// WM_GETTEXT: GetWindowTextW does not ask the control of another process for its text.
std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      2000, &ignored);
  return text;
}

// The screen's pixels in rect, as 0xRRGGBB, row after row.
std::vector<std::uint32_t> Grab(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                    static_cast<const std::uint32_t*>(bits) + width * height);
  for (std::uint32_t& p : pixels) {
    p &= 0xFFFFFF;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

void PutBig(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<unsigned char>(value >> shift));
  }
}

void Chunk(std::vector<unsigned char>& out, const char* type,
           const std::vector<unsigned char>& data) {
  PutBig(out, static_cast<std::uint32_t>(data.size()));
  std::vector<unsigned char> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBig(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

bool WritePng(const char* path, const std::vector<std::uint32_t>& pixels, int width, int height) {
  std::vector<unsigned char> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
      raw.push_back(static_cast<unsigned char>(p >> 16));
      raw.push_back(static_cast<unsigned char>(p >> 8));
      raw.push_back(static_cast<unsigned char>(p));
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  PutBig(header, static_cast<std::uint32_t>(width));
  PutBig(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  FILE* file = std::fopen(path, "wb");
  if (!file) {
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window-probe SECONDS [PNG_FILE]\n");
    return 2;
  }
  const DWORD deadline = GetTickCount() + static_cast<DWORD>(std::atof(argv[1]) * 1000);
  HWND window = nullptr;
  // The window exists and its start-up has set the caption with the version.
  while (!(window = FindWindowW(L"TectoplanMainWindow", nullptr)) ||
         TextOf(window).find(L"(") == std::wstring::npos || !IsWindowVisible(window)) {
    if (GetTickCount() > deadline) {
      std::printf("no window\n");
      return 1;
    }
    Sleep(100);
  }
  std::printf("found after=%lu ms\n",
              GetTickCount() - (deadline - static_cast<DWORD>(std::atof(argv[1]) * 1000)));
  Sleep(1500);  // the window paints itself
  RECT client{};
  GetClientRect(window, &client);
  std::printf("caption=%s\n", Utf8(TextOf(window)).c_str());
  std::printf("client=%ldx%ld\n", client.right, client.bottom);
  RECT frame{};
  GetWindowRect(window, &frame);
  const std::vector<std::uint32_t> pixels = Grab(frame);
  const int width = frame.right - frame.left;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[64] = {};
    GetClassNameW(child, cls, 64);
    const std::wstring name = cls;
    if (name == L"Edit") {
      std::printf("field=%s\n", Utf8(TextOf(child)).c_str());
    }
    if (name == L"ComboBox") {
      std::printf("list=%ld\n", static_cast<long>(SendMessageW(child, CB_GETCURSEL, 0, 0)));
    }
    if (name != L"TectoplanPictureBox") {
      continue;
    }
    RECT box{};
    GetWindowRect(child, &box);
    // A picture drawn: pixels of another colour than the box's background.
    const std::uint32_t background =
        pixels[static_cast<std::size_t>((box.top - frame.top) * width + (box.left - frame.left))];
    long drawn = 0;
    for (long y = box.top; y < box.bottom; ++y) {
      for (long x = box.left; x < box.right; ++x) {
        drawn += pixels[static_cast<std::size_t>((y - frame.top) * width + (x - frame.left))] !=
                 background;
      }
    }
    std::printf("picture=%ldx%ld drawn=%ld\n", box.right - box.left, box.bottom - box.top, drawn);
  }
  if (argc > 2 && !WritePng(argv[2], pixels, width, frame.bottom - frame.top)) {
    std::printf("cannot write %s\n", argv[2]);
    return 1;
  }
  // Closed as the operator closes it: the program ends, and its files are free again.
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD status = 1;
  if (!process || WaitForSingleObject(process, 20000) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process, &status)) {
    std::printf("the program did not end\n");
    return 1;
  }
  CloseHandle(process);
  std::printf("ended status=%lu\n", status);
  return 0;
}
