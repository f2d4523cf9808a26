// Opening the interactive window, the program's road without the switch A. Where the window
// comes from is the build's choice: the window module on Linux, the Win32 face (src/win32ui)
// linked into the Windows programs.
#pragma once

#include <string>

#include "locale/ErrorStr.h"

// What the window takes from the program's start-up, handed to it explicitly.
struct TWindowStart {
  int argc = 0;  // the program's arguments, for the window system
  char** argv = nullptr;
  std::string projectFile;  // the project file to open at start-up; empty: none
  TTextLanguage language = TTextLanguage::English;  // the interface language chosen
  std::string programFolder;  // the running program's folder, ending with a separator
};

// Runs the window until it is closed; the result is the exit status. Raises EAppError
// WindowModule when the window module does not load.
int StartWindow(const TWindowStart& start);
