/*
 * Builds the Win32 main window from the design's table of places (kPlaces): every place except the
 * window and menu kinds gets a child control, and the menu bar is built from the Menu and MenuItem
 * places. A control's identity is kFirstControlId plus its TControl index and a menu command is
 * kFirstCommand plus the index, so both mappings are reversed by subtraction. The operator's
 * events reach the model (TFormMain) through the window procedure and through a subclass procedure
 * on edits, lists, check boxes and buttons. A field exit is posted as a message, so it runs after
 * the focus has moved. The model's changes come back through ControlChanged, whose own writes are
 * counted in FWriting so that the notifications they raise are ignored. The preview window is made
 * on first use, and the work thread's results come back on the window's thread as
 * kPreviewDoneMessage.
 */
#include "win32ui/MainWindow.h"

#include <commctrl.h>

#include <exception>
#include <utility>

#include "form/PreviewPlacement.h"
#include "locale/ErrorStr.h"
#include "platform/WideText.h"
#include "win32ui/PictureBox.h"
#include "win32ui/PreviewWindow.h"
#include "win32ui/WorkThread.h"

using platform::Utf8FromWide;
using platform::WideFromUtf8;

namespace {

// No WS_CLIPCHILDREN: the group boxes and the frame paint only their edges, and the window's own
// background shows through them.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The window's own Tab handling (IsDialogMessage) reaches its controls.
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// Control identities of the client area's controls and commands of the menu items.
constexpr UINT kFirstControlId = 1000;
constexpr UINT kFirstCommand = 100;

// TControl values index FControls, FMenus and the identity and command ranges.
std::size_t Index(TControl control) {
  return static_cast<std::size_t>(control);
}

// A caption shown as it is: an ampersand makes no keyboard shortcut.
std::wstring Caption(const std::string& text) {
  // Doubling each ampersand makes menus and buttons show it literally: "A&B" becomes "A&&B".
  std::wstring shown;
  for (const wchar_t c : WideFromUtf8(text)) {
    shown.push_back(c);
    if (c == L'&') {
      shown.push_back(L'&');
    }
  }
  return shown;
}

std::string WindowText(HWND window) {
  // The extra character is room for the terminating null that GetWindowTextW writes; the resize
  // keeps only the characters it reports, which may be fewer than the length it first gave.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

// Where a control's container puts it: the sum of the places of its containers.
POINT Origin(TControl control) {
  // Walks the containers up to FormMain and adds their offsets: a label at (8, 20) in a group at
  // (10, 100) lands at (18, 120). Every control is a direct child of FWindow, so the design's
  // nesting exists only in this sum.
  POINT origin{0, 0};
  for (TControl c = control; c != TControl::FormMain; c = PlaceOf(c).container) {
    origin.x += PlaceOf(c).left;
    origin.y += PlaceOf(c).top;
  }
  return origin;
}

}  // namespace

// The window comes first, since controls, menu and thread all need FWindow. The client area is
// fitted after the menu, whose bar takes height from it. The thread posts its results to FWindow.
// The model comes last, once everything it is handed exists.
TWinMainWindow::TWinMainWindow(TDialogServices& dialogs, std::string imageFolder)
    : FDialogs(dialogs) {
  SetupWindow();
  SetupControls();
  SetupMenu();
  FitClientArea();
  FPreviewThread = std::make_unique<TWorkThread>(FWindow, kPreviewDoneMessage);
  FModel = std::make_unique<TFormMain>(*this, FDialogs, std::move(imageFolder));
  FModel->Create();
}

TWinMainWindow::~TWinMainWindow() {
  // A run of the preview hands its result to the model: it must have ended first.
  FPreviewThread.reset();
  // With the thread already gone, no result can reach the model while it is destroyed.
  FModel.reset();
  FPreview.reset();
  // FWindow is null here when WM_NCDESTROY has already run.
  if (FWindow) {
    DestroyWindow(FWindow);
  }
  // The fonts are deleted only after the window and its controls, which use them, are destroyed.
  for (const auto& [key, font] : FFonts) {
    DeleteObject(font);
  }
}

UINT TWinMainWindow::CommandOf(TControl item) {
  return kFirstCommand + static_cast<UINT>(Index(item));
}

HMENU TWinMainWindow::MenuOf(TControl menu) const {
  return FMenus[Index(menu)];
}

// ---------------------------------------------------------------------------------------------
// Construction of the window and its controls

void TWinMainWindow::SetupWindow() {
  // The static lambda registers the class once per process; later windows reuse the name.
  static const wchar_t* const className = [] {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = &TWinMainWindow::WindowProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = L"TectoplanMainWindow";
    RegisterClassExW(&cls);
    return cls.lpszClassName;
  }();
  // The design caption until the start-up sets the caption with the version.
  const TPlace& place = PlaceOf(TControl::FormMain);
  // Passes this as the creation parameter. FWindow is set on WM_NCCREATE inside this call, so a
  // null FWindow afterwards means creation failed. The size is provisional until FitClientArea.
  CreateWindowExW(kWindowExStyle, className, WideFromUtf8(std::string(place.designText)).c_str(),
                  kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr,
                  nullptr, GetModuleHandleW(nullptr), this);
  if (!FWindow) {
    throw std::system_error(platform::LastWindowsError(), "CreateWindowExW");
  }
  SendMessageW(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(Font(kWindowFontHeight, false)),
               FALSE);
  // The tool tip control is owned by FWindow. TTS_ALWAYSTIP shows tips even while the window is
  // inactive.
  FToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FWindow,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
}

void TWinMainWindow::SetupControls() {
  for (const TPlace& place : kPlaces) {
    switch (place.kind) {
      case TControlKind::Window:
      case TControlKind::MenuBar:
      case TControlKind::Menu:
      case TControlKind::MenuItem:
        break;
      default:
        // CreateControl stores the handle itself; this assignment gives the same value.
        FControls[Index(place.id)] = CreateControl(place);
        break;
    }
  }
}

// Returns null for the kinds that have no child control, and throws when the system refuses to
// create one.
HWND TWinMainWindow::CreateControl(const TPlace& place) {
  using enum TControlKind;
  const wchar_t* cls = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  int height = place.height;
  switch (place.kind) {
    case Frame:
      style |= SS_BLACKFRAME;
      break;
    case List:
      cls = WC_COMBOBOXW;
      style |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
      // A combo box's window height includes its dropped-down list: a box 21 high with, say, 8
      // rows gives 21 + 8 × 21 = 189.
      height = place.height + kListRows * place.height;  // with the list dropped down
      break;
    case Image:
      cls = PictureBoxClass();
      break;
    case Group:
      cls = WC_BUTTONW;
      style |= BS_GROUPBOX;
      break;
    case Label:
      style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
      break;
    case WrappedLabel:
      style |= SS_LEFT | SS_NOPREFIX;
      break;
    case Edit:
      cls = WC_EDITW;
      style |= ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case CheckBox:
      cls = WC_BUTTONW;
      style |=
          BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT | WS_TABSTOP;  // the caption next to the box
      break;
    case Value:
      // SS_NOTIFY: the display takes the mouse for its tool tip.
      style |= SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX | SS_SUNKEN | SS_NOTIFY;
      break;
    case Button:
      cls = WC_BUTTONW;
      style |= BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP;
      break;
    case Window:
    case MenuBar:
    case Menu:
    case MenuItem:
      return nullptr;
  }
  // The position is in the main window's client area, since every control is a child of FWindow
  // whatever its design container.
  const POINT at = Origin(place.id);
  // An edit shows its text unchanged; other captions go through Caption.
  const std::wstring text = place.kind == Edit ? WideFromUtf8(std::string(place.designText))
                                               : Caption(std::string(place.designText));
  // Negative design sizes become 0. The identity kFirstControlId + index is what ControlOfWindow
  // reverses.
  HWND control = CreateWindowExW(
      exStyle, cls, text.c_str(), style, at.x, at.y, place.width < 0 ? 0 : place.width,
      height < 0 ? 0 : height, FWindow,
      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstControlId + Index(place.id))),
      GetModuleHandleW(nullptr), nullptr);
  if (!control) {
    throw std::system_error(platform::LastWindowsError(), "CreateWindowExW");
  }
  const TControlFont font = DesignFont(place.kind);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(font.pixelHeight, font.bold)),
               FALSE);
  FControls[Index(place.id)] = control;
  switch (place.kind) {
    case List:
      // The closed list as high as the design's box; the rows it shows when dropped down.
      SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), place.height - 6);
      SendMessageW(control, CB_SETMINVISIBLE, kListRows, 0);
      [[fallthrough]];
    case Edit:
    case CheckBox:
    case Button:
      // The subclass carries the control's index as its identity and this as its data, and
      // ControlProc recovers both.
      SetWindowSubclass(control, &TWinMainWindow::ControlProc, Index(place.id),
                        reinterpret_cast<DWORD_PTR>(this));
      break;
    case Label:
    case WrappedLabel:
      // A label is resized to its design text now, and again whenever its text changes.
      FitLabel(place.id);
      break;
    case Value: {
      // Registered with empty text, so SetToolTip can later update the same tool.
      TTTOOLINFOW tool = ToolOf(place.id);
      tool.lpszText = const_cast<wchar_t*>(L"");
      SendMessageW(FToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
      break;
    }
    default:
      break;
  }
  // Edits get their tool here, after the switch, because in the switch they share the subclass
  // branch.
  if (place.kind == Edit) {
    TTTOOLINFOW tool = ToolOf(place.id);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(FToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  return control;
}

// The same TControl always yields the same uId, so add, get and update all address one tool. Edits
// are identified by number and a rectangle; other controls by their handle.
TTTOOLINFOW TWinMainWindow::ToolOf(TControl id) const {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = FWindow;
  HWND control = Control(id);
  if (PlaceOf(id).kind == TControlKind::Edit) {
    // A locked field is disabled and takes no mouse input: its tip is a rectangle of the main
    // window, which gets the mouse over a disabled control.
    tool.uFlags = TTF_SUBCLASS;
    tool.uId = kFirstControlId + Index(id);
    // The rectangle is taken in screen coordinates when the tool is built and mapped into
    // FWindow's client area.
    GetWindowRect(control, &tool.rect);
    MapWindowPoints(nullptr, FWindow, reinterpret_cast<POINT*>(&tool.rect), 2);
  } else {
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
  }
  return tool;
}

std::string TWinMainWindow::ToolTipOf(TControl id) const {
  wchar_t text[256] = {};
  TTTOOLINFOW tool = ToolOf(id);
  tool.lpszText = text;
  // Tips longer than the 255-character buffer come back cut short.
  SendMessageW(FToolTip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return Utf8FromWide(text);
}

void TWinMainWindow::SetToolTip(TControl id, const std::string& text) {
  std::wstring tip = WideFromUtf8(text);
  TTTOOLINFOW tool = ToolOf(id);
  tool.lpszText = tip.data();
  SendMessageW(FToolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Every Menu place must come before its items in kPlaces, since an item is appended to FMenus of
// its container. The bar's order is kPlaces' order, which ControlChanged counts again.
void TWinMainWindow::SetupMenu() {
  FMenu = CreateMenu();
  for (const TPlace& place : kPlaces) {
    const std::wstring text = Caption(std::string(place.designText));
    if (place.kind == TControlKind::Menu) {
      HMENU popup = CreatePopupMenu();
      FMenus[Index(place.id)] = popup;
      AppendMenuW(FMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), text.c_str());
    } else if (place.kind == TControlKind::MenuItem) {
      AppendMenuW(FMenus[Index(place.container)], MF_STRING, CommandOf(place.id), text.c_str());
    }
  }
  SetMenu(FWindow, FMenu);
}

void TWinMainWindow::FitClientArea() {
  RECT frame{0, 0, kClientWidth, kClientHeight};
  // AdjustWindowRectEx reckons with a menu bar of one line only.
  AdjustWindowRectEx(&frame, kWindowStyle, TRUE, kWindowExStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // A menu bar that wraps onto a second line takes its height from the client area: the frame
  // grows by what is missing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Each pass measures the real client area and adds what is missing: a menu that wraps and
    // takes 20 pixels makes the frame 20 pixels taller. Two passes at most.
    SetWindowPos(FWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(FWindow, &client);
    if (client.right == kClientWidth && client.bottom == kClientHeight) {
      break;
    }
    width += kClientWidth - client.right;
    height += kClientHeight - client.bottom;
  }
}

void TWinMainWindow::FitLabel(TControl id) {
  HWND label = Control(id);
  const TPlace& place = PlaceOf(id);
  const std::wstring text = WideFromUtf8(WindowText(label));
  HDC dc = GetDC(label);
  // The label's own font is selected, so the measurement matches what the label draws.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  // A wrapped label keeps its design width and gets the height the text needs; a single-line label
  // takes both width and height from its text.
  RECT area{0, 0, place.kind == TControlKind::WrappedLabel ? place.width : 0, 0};
  const UINT wrap = place.kind == TControlKind::WrappedLabel ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
            DT_CALCRECT | DT_NOPREFIX | DT_LEFT | wrap);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, area.right, area.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fonts are shared by height and boldness and live until the destructor, so a control never holds
// a deleted font.
HFONT TWinMainWindow::Font(int pixelHeight, bool bold) {
  HFONT& font = FFonts[{pixelHeight, bold}];
  if (!font) {
    // Tahoma at the design's height in pixels; the system's at 96 dots per inch.
    font = CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Tahoma");
  }
  return font;
}

std::optional<TControl> TWinMainWindow::ControlOfWindow(HWND window) const {
  // Rejects null and any window that is not a direct child of FWindow.
  if (!window || GetParent(window) != FWindow) {
    return std::nullopt;
  }
  const auto id = static_cast<UINT>(GetDlgCtrlID(window));
  // Only identities in the control range map back to a TControl.
  if (id < kFirstControlId || id >= kFirstControlId + kControlCount) {
    return std::nullopt;
  }
  return static_cast<TControl>(id - kFirstControlId);
}

// ---------------------------------------------------------------------------------------------
// The message loop and the operator's events

void TWinMainWindow::Show(int showCommand) {
  ShowWindow(FWindow, showCommand);
  UpdateWindow(FWindow);
  // The errors of the start-up are shown once the window is on the screen.
  PostMessageW(FWindow, kWindowShownMessage, 0, 0);
}

int TWinMainWindow::RunMessageLoop() {
  MSG message;
  BOOL got;
  // GetMessageW gives -1 on an error and 0 on WM_QUIT, whose wParam is the code PostQuitMessage
  // was given.
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) {
      return 1;
    }
    // IsDialogMessageW consumes Tab navigation, and turns Enter and Escape into commands without a
    // control.
    if (FWindow && IsDialogMessageW(FWindow, &message)) {
      continue;  // Tab and Shift+Tab between the controls
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

template <typename F>
void TWinMainWindow::Guarded(F&& f) {
  // Nothing may leave a window procedure: what escapes an event is shown and the window goes on.
  try {
    // Exceptions are shown through the dialogs; anything not derived from std::exception is shown
    // as "?".
    f();
  } catch (const std::exception& e) {
    FDialogs.ShowError(ErrorText(e));
  } catch (...) {
    FDialogs.ShowError("?");
  }
}

LRESULT CALLBACK TWinMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  // WM_NCCREATE carries the creation parameter, so self is stored here. Messages that arrive
  // earlier find no self and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<TWinMainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->FWindow = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TWinMainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT TWinMainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Commands that arrive before the model exists are dropped.
      if (FModel) {
        Guarded([&] { OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam)); });
      }
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // An edit field's colours as the program set them: the background by its state, the
      // text in the window-text colour, enabled or not. Every other control stands on the
      // window's button-face background.
      const std::optional<TControl> id = ControlOfWindow(reinterpret_cast<HWND>(lParam));
      if (!id) {
        // Windows that are not our controls keep the default colours from DefWindowProcW.
        break;
      }
      int colour = COLOR_BTNFACE;
      if (PlaceOf(*id).kind == TControlKind::Edit) {
        // Without a model or a background set for the field, the edit keeps the system's colours.
        const auto background = FModel ? FModel->State(*id).background : std::nullopt;
        if (!background) {
          break;  // the field's own colours
        }
        colour = *background == TFieldColour::Window ? COLOR_WINDOW : COLOR_BTNFACE;
      }
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(colour));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
    }
    case kWindowShownMessage:
      if (FModel) {
        Guarded([&] { FModel->WindowShown(); });
      }
      return 0;
    case kPreviewDoneMessage:
      // The work thread posted this message with its result in lParam; RunDone completes it on the
      // window's thread.
      Guarded([&] { TWorkThread::RunDone(lParam); });
      return 0;
    case kFieldExitMessage:
      RunPendingExit();
      return 0;
    case WM_ACTIVATE:
      // The control that had the focus gets it back when the window is active again (after a
      // message box, a dialog or another program).
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(FWindow, focus)) {
          FFocusBeforeDeactivation = focus;
        }
      } else if (!IsIconic(FWindow)) {
        // The remembered control may have been destroyed meanwhile; then the first control of the
        // tab order gets the focus.
        HWND focus = FFocusBeforeDeactivation && IsWindow(FFocusBeforeDeactivation)
                         ? FFocusBeforeDeactivation
                         : Control(kTabOrder.front());
        ::SetFocus(focus);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(FWindow);
      return 0;
    case WM_DESTROY:
      // Closing the window ends the program, the preview with it.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // Cleared so that WindowProc no longer finds this object, and so the destructor does not
      // destroy the window a second time.
      SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
      FWindow = nullptr;
      FControls.fill(nullptr);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

LRESULT CALLBACK TWinMainWindow::ControlProc(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
  return reinterpret_cast<TWinMainWindow*>(self)->HandleControlMessage(
      static_cast<TControl>(id), control, message, wParam, lParam);
}

LRESULT TWinMainWindow::HandleControlMessage(TControl id, HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  switch (message) {
    case WM_KILLFOCUS: {
      // The control finishes losing the focus first. wParam is the window gaining the focus, and
      // ControlOfWindow accepts only our controls.
      const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
      // An exit is the focus moving to another control of this window, not to a box, a menu or
      // another program. It runs once the focus has moved: a handler that shows a message or
      // moves the focus back must not run inside the system's change of the focus.
      if (PlaceOf(id).kind == TControlKind::Edit && !FMovingFocus && FModel &&
          ControlOfWindow(reinterpret_cast<HWND>(wParam))) {
        FPendingExit = id;
        PostMessageW(FWindow, kFieldExitMessage, 0, 0);
      }
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A click moves the focus first; when the field left refuses its value, the validation
      // takes the focus back and the click does nothing more.
      if (FModel && GetFocus() != control && IsWindowEnabled(control)) {
        // The flag is cleared first. SetFocus makes the old field post its exit, RunPendingExit
        // runs that exit now, and when the validation pulled the focus back the click is
        // swallowed. The posted message later finds nothing pending.
        FModel->TakeFocusPulledBack();
        ::SetFocus(control);
        RunPendingExit();
        if (FModel->TakeFocusPulledBack()) {
          return 0;
        }
      }
      break;
    case WM_NCDESTROY:
      // The subclass is removed as the control is destroyed, so it never outlives the control.
      RemoveWindowSubclass(control, &TWinMainWindow::ControlProc, Index(id));
      break;
    default:
      break;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

void TWinMainWindow::RunPendingExit() {
  // std::exchange clears the pending exit before it runs, so the direct call and the posted
  // message run it only once.
  if (const std::optional<TControl> field = std::exchange(FPendingExit, std::nullopt);
      field && FModel) {
    Guarded([&] { FModel->FieldExited(*field); });
  }
}

void TWinMainWindow::OnCommand(WORD code, WORD command, HWND control) {
  if (!control) {
    // A menu item (IsDialogMessage's OK and Cancel for Enter and Escape are none).
    if (command >= kFirstCommand && command < kFirstCommand + kControlCount) {
      const auto item = static_cast<TControl>(command - kFirstCommand);
      if (PlaceOf(item).kind == TControlKind::MenuItem) {
        FModel->Clicked(item);
      }
    }
    return;
  }
  const std::optional<TControl> id = ControlOfWindow(control);
  // While FWriting is above zero, the notifications come from ControlChanged's own writes.
  if (!id || FWriting > 0) {
    return;  // the window's own writes raise nothing
  }
  switch (PlaceOf(*id).kind) {
    case TControlKind::Edit:
      if (code == EN_CHANGE) {
        FModel->TextEdited(*id, WindowText(control));
      }
      break;
    case TControlKind::CheckBox:
      if (code == BN_CLICKED) {
        FModel->CheckBoxClicked(*id, SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
      }
      break;
    case TControlKind::List:
      if (code == CBN_SELCHANGE) {
        // With no row selected, CB_GETCURSEL's CB_ERR (-1) is passed on as it is.
        FModel->ListSelected(static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
      }
      break;
    case TControlKind::Button:
      if (code == BN_CLICKED) {
        FModel->Clicked(*id);
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// What the model shows

void TWinMainWindow::ControlChanged(TControl id) {
  const TControlState& state = FModel->State(id);
  const TPlace& place = PlaceOf(id);
  HWND control = Control(id);
  ++FWriting;
  // The counter drops again when the scope ends, even when a write throws.
  struct TRestore {
    int& writing;
    ~TRestore() { --writing; }
  } restore{FWriting};
  switch (place.kind) {
    case TControlKind::Window:
      SetWindowTextW(FWindow, WideFromUtf8(state.text).c_str());
      break;
    case TControlKind::Edit: {
      // A locked field shows its number fitted to the box; an editable one its text as typed.
      const bool fitted = !state.enabled && state.fitted;
      const std::string& shown = fitted ? state.fitted->text : state.text;
      // Equal text is not written again, so a field being typed in is not rewritten.
      if (WindowText(control) != shown) {
        SetWindowTextW(control, WideFromUtf8(shown).c_str());
      }
      SendMessageW(control, WM_SETFONT,
                   reinterpret_cast<WPARAM>(
                       Font(fitted ? state.fitted->pixelSize : kWindowFontHeight, false)),
                   FALSE);
      SetToolTip(id, state.toolTip);
      EnableWindow(control, state.enabled);
      // The repaint asks WM_CTLCOLOREDIT again for the colours of the field's new state.
      InvalidateRect(control, nullptr, TRUE);  // the background of its state
      break;
    }
    case TControlKind::Label:
    case TControlKind::WrappedLabel:
      SetWindowTextW(control, WideFromUtf8(state.text).c_str());
      FitLabel(id);
      break;
    case TControlKind::Group:
    case TControlKind::Button:
      SetWindowTextW(control, Caption(state.text).c_str());
      break;
    case TControlKind::CheckBox:
      SetWindowTextW(control, Caption(state.text).c_str());
      EnableWindow(control, state.enabled);
      SendMessageW(control, BM_SETCHECK, state.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case TControlKind::Value: {
      const int pixelSize = state.fitted ? state.fitted->pixelSize : kWindowFontHeight;
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(pixelSize, false)), FALSE);
      SetWindowTextW(control, WideFromUtf8(state.fitted ? state.fitted->text : state.text).c_str());
      SetToolTip(id, state.toolTip);
      break;
    }
    case TControlKind::List: {
      const std::vector<TListEntry>& entries = FModel->ListEntries();
      // The list is refilled only when the count differs; the same count is taken as the same
      // entries.
      if (SendMessageW(control, CB_GETCOUNT, 0, 0) != static_cast<LRESULT>(entries.size())) {
        SendMessageW(control, CB_RESETCONTENT, 0, 0);
        for (const TListEntry& entry : entries) {
          const LRESULT at = SendMessageW(
              control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(entry.text).c_str()));
          SendMessageW(control, CB_SETITEMDATA, static_cast<WPARAM>(at), entry.value);
        }
      }
      if (FModel->ListRows() > 0) {
        SendMessageW(control, CB_SETMINVISIBLE, static_cast<WPARAM>(FModel->ListRows()), 0);
      }
      // An index of -1 leaves no row selected.
      SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(FModel->ListIndex()), 0);
      break;
    }
    case TControlKind::Menu:
    case TControlKind::MenuItem: {
      std::wstring text = Caption(state.text);
      MENUITEMINFOW item{};
      item.cbSize = sizeof(item);
      item.fMask = MIIM_STRING;
      item.dwTypeData = text.data();
      if (place.kind == TControlKind::Menu) {
        // The menu's position on the bar is the number of Menu places before it in kPlaces, the
        // order SetupMenu appended them in.
        UINT position = 0;
        for (const TPlace& other : kPlaces) {
          if (other.id == id) {
            break;
          }
          position += other.kind == TControlKind::Menu ? 1 : 0;
        }
        SetMenuItemInfoW(FMenu, position, TRUE, &item);
        DrawMenuBar(FWindow);
        // A longer caption may wrap the menu bar, which changes the client area.
        FitClientArea();
      } else {
        // FALSE: the item is addressed by its command, not its position.
        SetMenuItemInfoW(FMenus[Index(place.container)], CommandOf(id), FALSE, &item);
      }
      break;
    }
    case TControlKind::Frame:
    case TControlKind::Image:
    case TControlKind::MenuBar:
      break;
  }
}

bool TWinMainWindow::IsShowing() {
  return FWindow && IsWindowVisible(FWindow);
}

void TWinMainWindow::SetFocus(TControl control) {
  // While the flag is set, the field losing the focus posts no exit.
  FMovingFocus = true;
  ::SetFocus(Control(control));
  FMovingFocus = false;
}

void TWinMainWindow::LoadPicture(TControl box, const std::string& path) {
  LoadPictureBox(Control(box), path);
}

bool TWinMainWindow::TextFits(TControl box, const std::string& text, int pixelSize) {
  RECT client{};
  GetClientRect(Control(box), &client);
  if (PlaceOf(box).kind == TControlKind::Edit) {
    // An edit field's text lies between its left and right margins.
    const LRESULT margins = SendMessageW(Control(box), EM_GETMARGINS, 0, 0);
    // The margins come back packed: left in the low word, right in the high word.
    client.right -= LOWORD(margins) + HIWORD(margins);
  }
  const std::wstring wide = WideFromUtf8(text);
  HDC dc = GetDC(Control(box));
  HGDIOBJ old = SelectObject(dc, Font(pixelSize, false));
  SIZE extent{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(Control(box), dc);
  // Two more pixels are kept free: with a client width of 80 and margins of 2 and 2, the text fits
  // up to 74 pixels.
  return extent.cx <= client.right - 2;
}

void TWinMainWindow::CloseWindow() {
  // Posted, so the close runs after the current handler has returned.
  PostMessageW(FWindow, WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// The preview window

void TWinMainWindow::PreparePreview() {
  // The window is made and placed only once; later it stays where it is.
  if (!FPreview) {
    FPreview = std::make_unique<TWinPreview>(FWindow);
    PlacePreviewWindow();
  }
  // The captions are loaded again on every call, in the interface language.
  FPreview->LoadStr();
}

void TWinMainWindow::ShowPreview() {
  ShowWindow(FPreview->Handle(), SW_SHOWNORMAL);
  SetWindowPos(FPreview->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(FPreview->Handle());
}

bool TWinMainWindow::IsPreviewShown() {
  return FPreview && IsWindowVisible(FPreview->Handle());
}

// Needs PreparePreview first, like ShowPreviewState, ShowPreviewInvalidField and
// SetPreviewUpdating: they use FPreview without a test.
preview::TPreviewWindow TWinMainWindow::PreviewArea() {
  return FPreview->Area();
}

void TWinMainWindow::ShowPreviewState(std::shared_ptr<const preview::TPreviewState> state,
                                      std::optional<preview::TPreviewLayout> layout) {
  FPreview->ShowState(std::move(state), std::move(layout));
}

void TWinMainWindow::ShowPreviewInvalidField(const std::string& caption) {
  FPreview->ShowInvalidField(caption);
}

void TWinMainWindow::SetPreviewUpdating(bool updating) {
  FPreview->SetUpdating(updating);
}

void TWinMainWindow::LoadPreviewStr() {
  if (FPreview) {
    FPreview->LoadStr();
  }
}

void TWinMainWindow::RunOffWindowThread(std::function<void()> work, std::function<void()> done) {
  // The thread was made with FWindow and kPreviewDoneMessage, so done is completed in
  // HandleMessage on the window's thread.
  FPreviewThread->Run(std::move(work), std::move(done));
}

void TWinMainWindow::PlacePreviewWindow() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  // Without the monitor's information the preview stays where it was made.
  if (!GetMonitorInfoW(MonitorFromWindow(FWindow, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  const auto toRect = [](const RECT& r) {
    return TRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  RECT main{}, sketch{};
  GetWindowRect(FWindow, &main);
  GetWindowRect(Control(TControl::imgBlockSkech), &sketch);
  // The controls the operator works with, which the preview should leave in sight.
  std::vector<TRect> keep;
  for (const TPlace& place : kPlaces) {
    // Every rectangle is in screen coordinates; a control the preview may not cover is kept in
    // sight.
    if (HWND control = Control(place.id); control && !PreviewMayCover(place.id)) {
      RECT r{};
      GetWindowRect(control, &r);
      keep.push_back(toRect(r));
    }
  }
  RECT frame{};
  GetWindowRect(FPreview->Handle(), &frame);
  // The least size is given for the frame, like the current frame size.
  const SIZE least = PreviewFrameSize(kPreviewLeastSize);
  const TRect place =
      PlacePreview(toRect(monitor.rcWork), toRect(main), toRect(sketch), keep,
                   {frame.right - frame.left, frame.bottom - frame.top}, {least.cx, least.cy});
  SetWindowPos(FPreview->Handle(), nullptr, place.left, place.top, place.width, place.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}
