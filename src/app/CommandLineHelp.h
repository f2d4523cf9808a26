// The program's help: which parameters ask for it and the text it prints, written in the form of
// the platform's command line ("-A -I:./job.tcj" on POSIX, "/A /I:C:\Orders\job.tcj" on Windows).
#pragma once

#include <string>
#include <string_view>

#include "platform/PathConventions.h"

// "--help", or a switch character of the rules followed by "?": "-?" everywhere, "/?" where "/"
// starts a switch (Windows; on POSIX "/?" is a file name).
bool IsHelpRequest(std::string_view param, const platform::PathConventions& rules);

// The usage text: the switches, the rules of switches and file names, an example and the exit
// status. Switches are shown with "/" where the rules take it, else with "-".
std::string UsageText(const platform::PathConventions& rules);
