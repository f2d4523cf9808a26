// The main window on the Win32 API: builds the controls from the window's control table, forwards
// the operator's events to the window's model (TFormMain) and shows the state the model reports
// as changed. The rules of the window are the model's; this class knows Win32.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "form/FormMain.h"
#include "form/WindowServices.h"

class TWinPreview;
class TWorkThread;

class TWinMainWindow : public TWindowServices {
 public:
  // dialogs: the message boxes and file dialogs, kept by the caller. imageFolder: the folder of
  // the picture files, ending with a separator. Creating the window runs the model's start-up;
  // the window is shown by Show.
  TWinMainWindow(TDialogServices& dialogs, std::string imageFolder);
  ~TWinMainWindow() override;
  TWinMainWindow(const TWinMainWindow&) = delete;
  TWinMainWindow& operator=(const TWinMainWindow&) = delete;

  HWND Handle() const { return FWindow; }
  TFormMain& Model() { return *FModel; }
  // The window of a control of the client area; none for the window itself and the menu.
  HWND Control(TControl control) const { return FControls[static_cast<std::size_t>(control)]; }
  // The command a menu item sends with WM_COMMAND.
  static UINT CommandOf(TControl item);
  // The popup of a menu of the main menu.
  HMENU MenuOf(TControl menu) const;
  TWinPreview* Preview() const { return FPreview.get(); }
  // The tip a value display or an edit field shows under the mouse; empty for none.
  std::string ToolTipOf(TControl control) const;

  // Shows the window; the errors of the start-up are shown once the message loop runs.
  void Show(int showCommand);
  // Runs the message loop until the window is closed; the exit status.
  int RunMessageLoop();

  // TWindowServices.
  void ControlChanged(TControl control) override;
  bool IsShowing() override;
  void SetFocus(TControl control) override;
  void LoadPicture(TControl box, const std::string& path) override;
  bool TextFits(TControl box, const std::string& text, int pixelSize) override;
  void CloseWindow() override;
  void PreparePreview() override;
  void ShowPreview() override;
  bool IsPreviewShown() override;
  preview::TPreviewWindow PreviewArea() override;
  void ShowPreviewState(std::shared_ptr<const preview::TPreviewState> state,
                        std::optional<preview::TPreviewLayout> layout) override;
  void ShowPreviewInvalidField(const std::string& caption) override;
  void SetPreviewUpdating(bool updating) override;
  void LoadPreviewStr() override;
  void RunOffWindowThread(std::function<void()> work, std::function<void()> done) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleControlMessage(TControl id, HWND control, UINT message, WPARAM wParam,
                               LPARAM lParam);

  void SetupWindow();
  // Makes every control of the table, the menu's included, and keeps each under its identity.
  void SetupControls();
  HWND CreateControl(const TPlace& place);
  void SetupMenu();
  // Sizes the frame so that the client area has the design's size below the menu bar.
  void FitClientArea();
  void FitLabel(TControl id);

  // The operator's events, by the kind of control.
  void OnCommand(WORD code, WORD command, HWND control);
  // Runs the exit of the field whose focus loss is pending.
  void RunPendingExit();
  // The general error handler for what escapes an event.
  template <typename F>
  void Guarded(F&& f);

  HFONT Font(int pixelHeight, bool bold);
  std::optional<TControl> ControlOfWindow(HWND window) const;
  // Puts the preview window beside the main window where the screen has room.
  void PlacePreviewWindow();

  // The tool of the tip of a value display or an edit field, and the tip's text.
  TTTOOLINFOW ToolOf(TControl id) const;
  void SetToolTip(TControl id, const std::string& text);

  TDialogServices& FDialogs;
  HWND FWindow = nullptr;
  HMENU FMenu = nullptr;
  HWND FToolTip = nullptr;
  std::array<HWND, kControlCount> FControls{};
  std::array<HMENU, kControlCount> FMenus{};  // the popups of the main menu
  std::map<std::pair<int, bool>, HFONT> FFonts;
  // A write of the window's own is under way: the notifications it raises are not the
  // operator's.
  int FWriting = 0;
  // The window moves the focus itself: the focus loss is not an exit.
  bool FMovingFocus = false;
  // A field lost the focus to another control: its exit runs once the focus has moved.
  std::optional<TControl> FPendingExit;
  HWND FFocusBeforeDeactivation = nullptr;
  std::unique_ptr<TWinPreview> FPreview;  // made on the first opening, then hidden and shown
  std::unique_ptr<TWorkThread> FPreviewThread;
  std::unique_ptr<TFormMain> FModel;
};

// The window class of the main window and the messages it posts itself.
inline constexpr UINT kWindowShownMessage = WM_APP + 1;
inline constexpr UINT kPreviewDoneMessage = WM_APP + 2;
inline constexpr UINT kFieldExitMessage = WM_APP + 3;
