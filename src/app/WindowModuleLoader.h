// Loads the window module, which holds the window system, only when the window is to open, so
// that the unattended run never loads Qt. The module uses the core this program has loaded and
// set up, and what the start-up found is handed to its entry.
#pragma once

#include <string>
#include <vector>

#include "app/StartWindow.h"
#include "base/InstallLayout.h"

// The name of the module's entry (its file name is kWindowModuleName),
// int (const TWindowStart* start).
inline constexpr char kWindowEntryName[] = "TectoplanRunWindow";
using TRunWindow = int (*)(const TWindowStart*);

// Where the module is looked for, in order: beside the program (the build tree), then the
// installed library folder, relative to the program's folder.
std::vector<std::string> WindowModuleCandidates(const std::string& programFolder);

// Loads the first candidate that loads and has the entry, and runs its window with start until
// it is closed; the result is the exit status. When no candidate does, raises EAppError
// WindowModule with what each candidate said.
int RunWindowModule(const std::vector<std::string>& candidates, const TWindowStart& start);

// StartWindow (app/StartWindow.h) is RunWindowModule with WindowModuleCandidates.
