// The program's entry: the help (--help, or /? on Windows) and --version, then the configuration
// and the interface language, then either the unattended run (switch A) or the interactive start.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/AppConfiguration.h"
#include "app/AutoGeneration.h"
#include "app/CommandLineHelp.h"
#include "app/OrvexUtils.h"
#include "app/StartWindow.h"
#include "base/AppCfg.h"
#include "locale/ErrorStr.h"
#include "locale/LocalStr.h"
#include "platform/CommandLine.h"
#include "platform/NumberText.h"
#include "platform/PathConventions.h"

int main(int argc, char** argv) {
  platform::ReportBrokenPipesAsErrors();
  const std::vector<std::string> params = platform::ProgramParameters(argc, argv);
  for (const std::string& p : params) {
    if (IsHelpRequest(p, platform::HostConventions())) {
      std::fputs(UsageText(platform::HostConventions()).c_str(), stdout);
      return 0;
    }
    if (p == "--version") {
      std::printf("Tectoplan %s\n", TAppInfo().Version().c_str());
      return 0;
    }
  }

  // The one start-up of the process: the window module uses what it sets here.
  platform::NumberFormat() = platform::NumberFormatFromEnvironment();
  const auto configWarning = LoadConfiguration(params);
  InitLocalStr();
  if (configWarning) {
    std::fprintf(stderr, "tectoplan: %s\n", OneLineText(ErrorText(*configWarning)).c_str());
  }
  // Made before the run, so that saying it needs no memory when there is none left.
  const std::string noMemory =
      "tectoplan: " + OneLineText(MessageText(TErrorId::OutOfMemoryRun, {AppCfg.AutoGenInFile})) +
      "\n";
  try {
    if (!AppCfg.AutoGen) {
      return StartWindow(
          {argc, argv, FindProjectToOpen(params), InterfaceTextLanguage(), AppCfg.AppDir});
    }
    RunAutoGeneration();
  } catch (const std::exception& e) {
    if (AppCfg.AutoGen && dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
      std::fputs(noMemory.c_str(), stderr);
      return 1;
    }
    std::fprintf(stderr, "tectoplan: %s\n", OneLineText(ErrorText(e)).c_str());
    return 1;
  }
  return 0;
}
