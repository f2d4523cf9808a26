/*
 * TWinPreview owns one top-level window whose procedure reaches the object through GWLP_USERDATA.
 * ShowState swaps in a state and calls Arrange, which drops the held layout and bitmap, takes a
 * suitable given layout or lays the state out for the window, sets the vertical scroll range and
 * invalidates. Paint draws the whole layout once into an off-screen bitmap and then only copies
 * from it the band at FScrolled, so scrolling and the updating badge never redraw the layout.
 * Layout() arranges on demand when no layout is held.
 */
#include "win32ui/PreviewWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "form/Controls.h"
#include "form/PreviewPlacement.h"
#include "locale/ViewStr.h"
#include "platform/WideText.h"
#include "win32ui/LayoutPainter.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

}  // namespace

// AdjustWindowRectEx grows the client rectangle outward by the caption and borders, leaving left
// and top negative, so right minus left is the frame's whole width.
SIZE PreviewFrameSize(TSize client) {
  RECT r{0, 0, client.width, client.height};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

TWinPreview::TWinPreview(HWND owner) : FState(std::make_shared<preview::TPreviewState>()) {
  // The function-local static registers the class on the first construction only; later windows
  // reuse its name.
  static const wchar_t* const className = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = &TWinPreview::WindowProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = L"TectoplanPreview";
    RegisterClassExW(&cls);
    return cls.lpszClassName;
  }();
  const SIZE frame = PreviewFrameSize(kPreviewSize);
  // An owned window: it has no task-bar button of its own and stays above its owner.
  FWindow = CreateWindowExW(kExStyle, className, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.cx, frame.cy, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  // The pointer is stored only after creation returns, so messages sent during CreateWindowExW
  // find no object and go to DefWindowProcW; LoadStr then needs FState, which the initializer
  // already set.
  SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  LoadStr();
}

TWinPreview::~TWinPreview() {
  // User data is cleared before DestroyWindow so the messages sent while the window dies no longer
  // reach an object being destroyed.
  ForgetLayout();
  if (FWindow) {
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
}

LRESULT CALLBACK TWinPreview::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TWinPreview*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT TWinPreview::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Returning without DefWindowProcW keeps the window alive; the default would destroy it.
      ShowWindow(FWindow, SW_HIDE);  // made once, then hidden and shown
      return 0;
    case WM_GETMINMAXINFO: {
      const SIZE least = PreviewFrameSize(kPreviewLeastSize);
      // The least tracking size is the frame around kPreviewLeastSize's client area.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.cx, least.cy};
      return 0;
    }
    case WM_SIZE:
      // Arrange itself shows or hides the scroll bar, which resizes the client area and sends
      // WM_SIZE again; the flag stops that nested arrange.
      if (!FArranging) {
        Arrange();
      }
      return 0;
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_ALL;
      GetScrollInfo(FWindow, SB_VERT, &info);
      // One line is the layout's line step, rounded; one page is nPage, the client height Arrange
      // set.
      const int line = static_cast<int>(std::lround(Layout().lineStep));
      const int page = static_cast<int>(info.nPage);
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          ScrollTo(FScrolled - line);
          break;
        case SB_LINEDOWN:
          ScrollTo(FScrolled + line);
          break;
        case SB_PAGEUP:
          ScrollTo(FScrolled - page);
          break;
        case SB_PAGEDOWN:
          ScrollTo(FScrolled + page);
          break;
        case SB_TOP:
          ScrollTo(0);
          break;
        case SB_BOTTOM:
          // nMax is height minus one; ScrollTo clamps it to the last full page.
          ScrollTo(info.nMax);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          ScrollTo(info.nTrackPos);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      const int line = static_cast<int>(std::lround(Layout().lineStep));
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      if (FScrolls) {
        // Example: one notch down gives delta -120 (WHEEL_DELTA), with 3 lines of 16 pixels this
        // scrolls to FScrolled + 48. Without a scroll bar the wheel goes to DefWindowProcW.
        ScrollTo(FScrolled - delta * static_cast<int>(lines) * line / WHEEL_DELTA);
        return 0;
      }
      break;
    }
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(FWindow, &paint);
      Paint(dc);
      EndPaint(FWindow, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      // The handle is cleared so the destructor does not destroy the window a second time.
      FWindow = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

void TWinPreview::LoadStr() {
  SetWindowTextW(FWindow, platform::WideFromUtf8(PreviewCaption()).c_str());
  // The caption's language may have changed the drawing's text, so it is laid out again.
  Arrange();
}

SIZE TWinPreview::ClientSize() const {
  RECT r{};
  GetClientRect(FWindow, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void TWinPreview::ForgetLayout() {
  // The bitmap is painted from the layout, so both go together; Paint makes it again when FPicture
  // is null.
  FLayout.reset();
  if (FPicture) {
    DeleteObject(FPicture);
    FPicture = nullptr;
  }
}

void TWinPreview::ShowState(std::shared_ptr<const preview::TPreviewState> state,
                            std::optional<preview::TPreviewLayout> layout) {
  FState = std::move(state);
  // Cleared here, so ShowInvalidField must set its caption after this call; the new state is
  // current, so the updating mark goes too.
  FInvalidField.clear();
  FUpdating = false;
  Arrange(std::move(layout));
}

preview::TPreviewWindow TWinPreview::Area() const {
  const SIZE client = ClientSize();
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // The bar's width is added back while it shows, so the layout sees the same width either way: a
  // 400-pixel client with a 17-pixel bar gives 417.
  return {static_cast<double>(client.cx + (FScrolls ? bar : 0)), static_cast<double>(client.cy),
          static_cast<double>(bar)};
}

void TWinPreview::Arrange(std::optional<preview::TPreviewLayout> layout) {
  ForgetLayout();
  const SIZE client = ClientSize();
  const preview::TPreviewWindow area = Area();
  if (layout && preview::SuitsWindow(*layout, area)) {
    FLayout = std::move(layout);
  } else {
    FLayout = preview::LayOutForWindow(*FState, area);
  }
  FScrolls = preview::Scrolls(*FLayout, area);
  // The position keeps the place read so far as far as the new drawing reaches.
  const int height = static_cast<int>(std::ceil(FLayout->height));
  // Example: a drawing 900 high in a 600-high client keeps a position of 500 as 300, the last full
  // page.
  FScrolled = FScrolls ? std::clamp(FScrolled, 0, height - static_cast<int>(client.cy)) : 0;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // With nMax height - 1 and nPage the client height the thumb runs from 0 to height minus client
  // height; zero for both leaves no range.
  info.nMax = FScrolls ? height - 1 : 0;
  info.nPage = FScrolls ? static_cast<UINT>(client.cy) : 0;
  info.nPos = FScrolled;
  FArranging = true;
  SetScrollInfo(FWindow, SB_VERT, &info, TRUE);
  ShowScrollBar(FWindow, SB_VERT, FScrolls);
  FArranging = false;
  // FALSE because the background is never erased; Paint covers the whole client area.
  InvalidateRect(FWindow, nullptr, FALSE);
}

void TWinPreview::ScrollTo(int position) {
  if (!FScrolls) {
    return;
  }
  // std::max keeps the range at zero when the drawing is no taller than the client area.
  const int most = static_cast<int>(std::ceil(Layout().height)) - static_cast<int>(ClientSize().cy);
  position = std::clamp(position, 0, std::max(most, 0));
  // Only a real change moves the thumb and repaints.
  if (position != FScrolled) {
    FScrolled = position;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(FWindow, SB_VERT, &info, TRUE);
    InvalidateRect(FWindow, nullptr, FALSE);
  }
}

void TWinPreview::ShowInvalidField(const std::string& caption) {
  ShowState(std::make_shared<preview::TPreviewState>(preview::InvalidFieldState(caption)));
  FInvalidField = caption;
}

void TWinPreview::SetUpdating(bool updating) {
  if (FUpdating == updating) {
    return;
  }
  FUpdating = updating;
  if (FLayout) {
    // Without a layout VerdictArea would arrange first, so the whole window is invalidated and
    // Paint lays out.
    const RECT verdict = VerdictArea();  // the rest of the drawing stays as it is
    InvalidateRect(FWindow, &verdict, FALSE);
  } else {
    InvalidateRect(FWindow, nullptr, FALSE);
  }
}

const preview::TPreviewLayout& TWinPreview::Layout() {
  if (!FLayout) {
    Arrange();
  }
  return *FLayout;
}

RECT TWinPreview::VerdictArea() {
  const preview::TPreviewLayout& layout = Layout();
  // Floor and ceiling push the edges outward to cover fractional bounds; subtracting FScrolled
  // turns drawing coordinates into client ones, so verdictTop 120.4 scrolled by 50 gives 70.
  return {static_cast<LONG>(std::floor(layout.verdictLeft)),
          static_cast<LONG>(std::floor(layout.verdictTop)) - FScrolled,
          static_cast<LONG>(std::ceil(layout.verdictRight)),
          static_cast<LONG>(std::ceil(layout.verdictBottom)) - FScrolled};
}

void TWinPreview::Paint(HDC dc) {
  const preview::TPreviewLayout& layout = Layout();
  const SIZE size = ClientSize();
  HDC picture = CreateCompatibleDC(dc);
  if (!FPicture) {
    // The whole drawing, of which the client area shows a window's height.
    const int width = static_cast<int>(layout.target.width);
    const int height = static_cast<int>(std::ceil(layout.height));
    // The bitmap holds the whole drawing's height, not only the visible part.
    FPicture = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(picture, FPicture);
    const RECT all{0, 0, width, height};
    FillRect(picture, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    PaintLayout(picture, layout);
    SelectObject(picture, old);
  }
  HGDIOBJ old = SelectObject(picture, FPicture);
  // The source row FScrolled picks the band of the drawing the client area shows.
  BitBlt(dc, 0, 0, size.cx, size.cy, picture, 0, FScrolled, SRCCOPY);
  SelectObject(picture, old);
  DeleteDC(picture);
  if (FUpdating) {
    // Over the verdict: what the window shows is not yet the program of the fields.
    RECT badge = VerdictArea();
    HBRUSH fill = CreateSolidBrush(RGB(0x5c, 0x67, 0x70));
    FillRect(dc, &badge, fill);
    DeleteObject(fill);
    // The badge is drawn on the window's DC, not the bitmap, so switching the mark off only
    // recopies the bitmap.
    HFONT font = CreateLayoutFont(layout.target.em * 1.4, true);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = platform::WideFromUtf8(GetViewStr(TViewStr::Updating));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &badge,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The old font goes back before the new one is deleted, since a font still selected into a DC
    // is not deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
}
