/*
 * Decides whether a parameter asks for help and builds the help text for a platform's rules. The
 * text is assembled from fixed parts: the switch list with a placeholder character, then the rules
 * and example of one platform, then the exit status.
 */
#include "app/CommandLineHelp.h"

#include <algorithm>

namespace {

// The switches, with "@" where the platform's switch character goes.
constexpr char kSwitches[] =
    "Usage: tectoplan [@A] [@I PROJECT] [@O PROGRAM] [@L LANGUAGE] [PROJECT.tcj]\n"
    "Writes the HPGL cutting program (.plt) of a panel project (.tcj) for the foam cutter.\n"
    "\n"
    "  @A           run unattended: read the project, write its cutting program, open no window\n"
    "  @I PROJECT   the project file to read\n"
    "  @O PROGRAM   the cutting program to write, named exactly as given (no extension is\n"
    "               added); without @O the program goes to standard output\n"
    "  @L LANGUAGE  the interface language by name, for example pl or en\n"
    "  PROJECT.tcj  without @A: the project file the window opens at start-up\n"
    "  @?, --help   show this text\n"
    "  --version    show the version\n"
    "\n";

// The rules of each platform's command line in words, and an example in its form.
constexpr char kPosixRules[] =
    "Switches begin with \"-\" in either letter case; a value follows the letter, after an\n"
    "optional \":\", or comes as the next parameter. A file name without \"/\" means a file in\n"
    "the program's folder, so name a file in the current folder as ./NAME.\n"
    "\n"
    "Example:\n"
    "  tectoplan -A -I:./gutter.tcj -O:./gutter.plt\n";
constexpr char kWindowsRules[] =
    "Switches begin with \"-\" or \"/\" in either letter case; a value follows the letter,\n"
    "after an optional \":\", or comes as the next parameter. A file name without \"\\\", \"/\"\n"
    "or \":\" means a file in the program's folder, so name a file in the current folder as\n"
    ".\\NAME.\n"
    "\n"
    "Example:\n"
    "  tectoplan /A /I:.\\gutter.tcj /O:C:\\Orders\\gutter.plt\n";

// Appended after either platform's rules, so both texts end with the same exit status.
constexpr char kExitStatus[] =
    "\n"
    "Exit status of the unattended run: 0 when the program was written, 1 on any error (no\n"
    "project file, unreadable project, refused program, failed write); then nothing is written\n"
    "and one line on standard error says why.\n";

}  // namespace

bool IsHelpRequest(std::string_view param, const platform::PathConventions& rules) {
  // Needs exactly two characters, so "-?x" is no help request; "--help" is matched whole and in
  // lower case only.
  return param == "--help" ||
         (param.size() == 2 && rules.IsSwitchStart(param[0]) && param[1] == '?');
}

std::string UsageText(const platform::PathConventions& rules) {
  // Whether "/" starts a switch decides the platform: both the switch character shown and the
  // rules and example appended follow from it.
  const bool windows = rules.IsSwitchStart('/');
  std::string text = kSwitches;
  // kSwitches holds "@" only as the placeholder, so each one becomes the switch character, e.g.
  // "[@A]" turns into "[/A]" or "[-A]".
  std::replace(text.begin(), text.end(), '@', windows ? '/' : '-');
  text += windows ? kWindowsRules : kPosixRules;
  text += kExitStatus;
  return text;
}
