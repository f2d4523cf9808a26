#include "app/AutoGeneration.h"

#include <iostream>
#include <optional>
#include <string>

#include "app/AppConfiguration.h"
#include "base/AppError.h"
#include "generator/ProgramGate.h"
#include "generator/ProjectGenerator.h"
#include "locale/ErrorStr.h"
#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "platform/PathConventions.h"
#include "project/ProjectData.h"

namespace {

// The name a file directly in the program's folder has there; none for a file elsewhere.
std::optional<std::string> NameInProgramFolder(const std::string& path) {
  const platform::PathConventions& rules = platform::HostConventions();
  if (AppCfg.AppDir.empty() || path.size() <= AppCfg.AppDir.size() ||
      path.compare(0, AppCfg.AppDir.size(), AppCfg.AppDir) != 0) {
    return std::nullopt;
  }
  const std::string name = path.substr(AppCfg.AppDir.size());
  if (rules.LastDirectoryMark(name) != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

}  // namespace

void RunAutoGeneration() {
  if (AppCfg.AutoGenInFile.empty()) {
    throw EAppError(TErrorId::NoProjectFile);
  }
  try {
    GenerateFromProjectFile(AppCfg.AutoGenInFile, AppCfg.AutoGenOutFile);
  } catch (const EAppError& e) {
    // A bare name on the command line means the program's folder (Program Files, for an
    // installed program): an error about such a file says so, and how to name the current
    // folder's file instead.
    const std::string named = e.Args().empty() ? std::string() : e.Args().front();
    if (named == AppCfg.AutoGenInFile || named == AppCfg.AutoGenOutFile) {
      if (const auto name = NameInProgramFolder(named)) {
        const std::string current = std::string(".") + platform::HostConventions().delimiter;
        throw EAppError(TErrorId::InProgramFolder, {AppCfg.AppDir, current + *name}, e);
      }
    }
    throw;
  }
}

void GenerateFromProjectFile(const std::string& inFile, const std::string& outFile) {
  TPanelsProject project;
  project.OpenFromText(ReadProjectFile(inFile));
  project.ComputeFaces();
  TPrjGenerator generator(project);
  GenerateCheckedProgram(generator);
  generator.Save(outFile);
  if (!TPrjGenerator::HasProgram(project.PanelType())) {
    std::cerr << "tectoplan: "
              << MessageText(TErrorId::NoProgramForType,
                             {platform::FormatInteger(project.PanelType())})
              << "\n";
  }
}
