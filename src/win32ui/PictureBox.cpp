#include "win32ui/PictureBox.h"

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "base/AppError.h"
#include "metafile/WmfReader.h"

namespace {

// A placeable metafile starts with its key and a 22-byte header (key, handle, bounding box,
// units per inch, reserved, checksum) before the metafile the system knows.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;

std::int16_t Int16At(std::span<const unsigned char> bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The picture a box shows, kept with the box.
HENHMETAFILE PictureOf(HWND box) {
  return reinterpret_cast<HENHMETAFILE>(GetWindowLongPtrW(box, GWLP_USERDATA));
}

void SetPicture(HWND box, HENHMETAFILE picture) {
  if (HENHMETAFILE old = PictureOf(box)) {
    DeleteEnhMetaFile(old);
  }
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
  InvalidateRect(box, nullptr, TRUE);
}

LRESULT CALLBACK PictureBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(box, &paint);
      if (HENHMETAFILE picture = PictureOf(box)) {
        RECT area;
        GetClientRect(box, &area);
        PlayEnhMetaFile(dc, picture, &area);
      }
      EndPaint(box, &paint);
      return 0;
    }
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // a click goes to the window behind, as on a plain image
    case WM_NCDESTROY:
      SetPicture(box, nullptr);
      break;
    default:
      break;
  }
  return DefWindowProcW(box, message, wParam, lParam);
}

}  // namespace

const wchar_t* PictureBoxClass() {
  static const wchar_t* const name = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = PictureBoxProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = L"TectoplanPictureBox";
    RegisterClassExW(&cls);
    return cls.lpszClassName;
  }();
  return name;
}

HENHMETAFILE PlaceableToEnhanced(std::span<const unsigned char> bytes) {
  if (bytes.size() <= kPlaceableHeaderSize ||
      static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                 static_cast<std::uint32_t>(bytes[3]) << 24) != kPlaceableKey) {
    return nullptr;
  }
  const int left = Int16At(bytes, 6), top = Int16At(bytes, 8);
  const int right = Int16At(bytes, 10), bottom = Int16At(bytes, 12);
  const int unitsPerInch = static_cast<std::uint16_t>(Int16At(bytes, 14));
  if (unitsPerInch == 0 || right == left || bottom == top) {
    return nullptr;
  }
  // The picture's size in hundredths of a millimetre: the frame the system stretches to a box.
  METAFILEPICT size{};
  size.mm = MM_ANISOTROPIC;
  size.xExt = MulDiv(std::abs(right - left), 2540, unitsPerInch);
  size.yExt = MulDiv(std::abs(bottom - top), 2540, unitsPerInch);
  const std::span<const unsigned char> metafile = bytes.subspan(kPlaceableHeaderSize);
  return SetWinMetaFileBits(static_cast<UINT>(metafile.size()), metafile.data(), nullptr, &size);
}

void LoadPictureBox(HWND box, const std::string& path) {
  SetPicture(box, nullptr);
  const std::string bytes = ReadPictureFile(path);
  const std::span data(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // The program's own reader checks the bytes first: a damaged file is refused with the reason
  // it has, and the system's player gets only what that reader accepts.
  try {
    ReadWmf(data);
  } catch (const EAppError& e) {
    throw EAppError(TErrorId::PictureRead, {path}, e);
  }
  HENHMETAFILE picture = PlaceableToEnhanced(data);
  if (!picture) {
    throw EAppError(TErrorId::PictureRead, {path}, EAppError(TErrorId::WmfNotAMetafile));
  }
  SetPicture(box, picture);
}

bool PictureBoxHasPicture(HWND box) {
  return PictureOf(box) != nullptr;
}
