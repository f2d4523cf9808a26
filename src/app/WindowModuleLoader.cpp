/*
 * Finds the window module in a fixed list of places and calls its entry with the start-up values;
 * the first place that yields the entry wins, so a module beside the program is used before the
 * installed one.
 */
#include "app/WindowModuleLoader.h"

#include <filesystem>

#include "base/AppError.h"
#include "base/InstallLayout.h"
#include "platform/SharedModule.h"

std::vector<std::string> WindowModuleCandidates(const std::string& programFolder) {
  return {programFolder + kWindowModuleName,
          (std::filesystem::path(programFolder) / kProgramToLibraryFolder / kWindowModuleName)
              .lexically_normal()
              .string()};
}

int RunWindowModule(const std::vector<std::string>& candidates, const TWindowStart& start) {
  std::string reasons;
  for (const std::string& path : candidates) {
    std::string reason;
    if (void* entry = platform::LoadModuleFunction(path, kWindowEntryName, reason)) {
      return reinterpret_cast<TRunWindow>(entry)(&start);
    }
    // Each failure's reason is kept and joined with "; ", e.g. "a; b" for two candidates, so the
    // error names why every place failed.
    reasons += (reasons.empty() ? "" : "; ") + reason;
  }
  throw EAppError(TErrorId::WindowModule, {reasons});
}

int StartWindow(const TWindowStart& start) {
  return RunWindowModule(WindowModuleCandidates(start.programFolder), start);
}
