// The entry of the window module, loaded by the program only when it opens the window, so that
// the unattended run never loads the window system.
#pragma once

#include "app/StartWindow.h"

extern "C" {
// Builds the application object and the main window and runs them until the window is closed;
// the result is the program's exit status. The program's start-up has run: the configuration,
// the text tables and the number format are the core's, set once by the program; start holds
// what the window takes from it (the arguments for the window system, the project to open, the
// language, the program's folder).
__attribute__((visibility("default"))) int TectoplanRunWindow(const TWindowStart* start);
}
