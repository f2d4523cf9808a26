// The real Win32 main window in the test's process, driven as the operator drives it: by the
// messages the system sends for typing, leaving a field, choosing from the list, clicking and
// choosing a menu item. The boxes and dialogs are a recorder with scripted answers.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingDialogs.h"
#include "TestFiles.h"
#include "form/WindowServices.h"
#include "locale/LocalStr.h"
#include "locale/PanelInfo.h"
#include "platform/NumberText.h"
#include "platform/WideText.h"
#include "win32ui/MainWindow.h"

class Win32WindowTest : public testing::Test {
 protected:
  using C = TControl;

  void SetUp() override { platform::NumberFormat().decimalSeparator = "."; }
  void TearDown() override {
    window_.reset();
    Pump();
    LoadEnglishStr();
  }

  // The window in the language, made, shown and settled, with the build's pictures.
  TWinMainWindow& Open(bool polish = false, std::string images = TECTOPLAN_BINARY_DIR "/images/") {
    window_.reset();
    polish ? LoadPolishStr() : LoadEnglishStr();
    InitPanelInfos();
    window_ = std::make_unique<TWinMainWindow>(dialogs_, images);
    window_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(window_->Handle());
    Pump();
    return *window_;
  }

  // Delivers what the window posted itself (a field's exit, the preview's results).
  static void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message != WM_QUIT) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }

  HWND Hwnd(TControl control) const { return window_->Control(control); }
  std::string Text(TControl control) const {
    wchar_t text[1024] = {};
    GetWindowTextW(Hwnd(control), text, 1024);
    return platform::Utf8FromWide(text);
  }
  bool Enabled(TControl control) const { return IsWindowEnabled(Hwnd(control)) != FALSE; }
  bool Checked(TControl control) const {
    return SendMessageW(Hwnd(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  // The operator types text into a field (the system sends EN_CHANGE for WM_SETTEXT).
  void Type(TControl field, const std::string& text) {
    SendMessageW(Hwnd(field), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(platform::WideFromUtf8(text).c_str()));
  }
  // The focus leaves the field for another control of the window.
  void Leave(TControl field, TControl next = C::btnGenPlt) {
    SendMessageW(Hwnd(field), WM_KILLFOCUS, reinterpret_cast<WPARAM>(Hwnd(next)), 0);
    Pump();
  }
  void TypeAndLeave(TControl field, const std::string& text) {
    Type(field, text);
    Leave(field);
  }
  // The operator chooses entry index of the panel type list.
  void Select(int index) {
    HWND list = Hwnd(C::cmbPanelsType);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    Pump();
  }
  void Click(TControl control) {
    SendMessageW(Hwnd(control), BM_CLICK, 0, 0);
    Pump();
  }
  void Menu(TControl item) {
    SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(TWinMainWindow::CommandOf(item), 0), 0);
    Pump();
  }

  TempFolder folder_{"tectoplan-win32"};
  TRecordingDialogs dialogs_;
  std::unique_ptr<TWinMainWindow> window_;
};
