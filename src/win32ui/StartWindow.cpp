// The interactive start on Windows: the window system's controls, the main window with the
// system's dialogs, the project named at start-up, and the message loop until the window closes.
#include "app/StartWindow.h"

#include <windows.h>

#include <commctrl.h>

#include "metafile/ImageFolder.h"
#include "platform/Utf8Path.h"
#include "win32ui/Dialogs.h"
#include "win32ui/MainWindow.h"

namespace {

// The pictures' folder, ending with a separator as the window's model takes it.
std::string Win32ImageFolder(const std::string& programFolder) {
  std::string folder = platform::Utf8FromPath(
      FindImageFolder(ImageFolderCandidates(platform::PathFromUtf8(programFolder))));
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
    folder.push_back('\\');
  }
  return folder;
}

}  // namespace

int StartWindow(const TWindowStart& start) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  TWin32Dialogs dialogs;
  TWinMainWindow window(dialogs, Win32ImageFolder(start.programFolder));
  dialogs.SetOwner(window.Handle());
  window.Show(SW_SHOWDEFAULT);
  if (!start.projectFile.empty()) {
    window.Model().OpenPrjAtStartUp(start.projectFile);
  }
  return window.RunMessageLoop();
}
