#include <iostream>
#include <sstream>

#include "app/AppConfiguration.h"
#include "locale/ErrorStr.h"
#include "locale/LocalStr.h"
#include "platform/CommandLine.h"
#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "view/ViewCommand.h"

int main(int argc, char** argv) {
  platform::ReportBrokenPipesAsErrors();
  const std::vector<std::string> args = platform::ProgramParameters(argc, argv);
  // The program's start-up: the number format for project files, then the interface language by
  // its rule (-L, the configuration file, the locale) for the messages.
  platform::NumberFormat() = platform::NumberFormatFromEnvironment();
  const auto configWarning = LoadConfiguration(args);
  InitLocalStr();
  if (configWarning) {
    std::cerr << "tectoplan-view: " << OneLineText(ErrorText(*configWarning)) << "\n";
  }
  // The table is a few lines: it is written once it is whole, so that a failed write (a full
  // disk, a reader that has gone) is told and ends the run with a failure like any other.
  std::ostringstream out;
  const int status = view::RunView(args, out, std::cerr);
  if (const std::error_code ec = platform::WriteStandardOutput(out.view())) {
    std::cerr << "tectoplan-view: "
              << OneLineText(ErrorText(EAppError(TErrorId::StandardOutputWrite, {}, ec))) << "\n";
    return 2;
  }
  return status;
}
