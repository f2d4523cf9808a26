/*
 * Starts the Qt application, builds the main window and runs the event loop until the window is
 * closed.
 */
#include "ui/ModuleEntry.h"

#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/ImageFolderPath.h"
#include "ui/MainWindow.h"

int TectoplanRunWindow(const TWindowStart* start) {
  int argc = start->argc;
  const auto app = StartApplication(argc, start->argv);
  PrepareApplication(start->language);
  // Made before the window, which needs it; its parent is set once the window exists.
  TQtDialogs dialogs(nullptr);
  app->SetServices(&dialogs);
  TMainWindow window(dialogs, WindowImageFolder(start->programFolder));
  dialogs.SetParent(&window);
  window.show();
  if (!start->projectFile.empty()) {
    window.Model().OpenPrjAtStartUp(start->projectFile);
  }
  const int status = app->exec();
  // The services are cleared before dialogs goes out of scope.
  app->SetServices(nullptr);
  return status;
}
