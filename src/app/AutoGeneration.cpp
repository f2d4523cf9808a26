#include "app/AutoGeneration.h"

#include <iostream>
#include <utility>

#include "app/AppConfiguration.h"
#include "base/AppError.h"
#include "base/InstallLayout.h"
#include "generator/ProgramGate.h"
#include "generator/ProjectGenerator.h"
#include "locale/ErrorStr.h"
#include "platform/FileSystem.h"
#include "platform/NumberText.h"
#include "platform/PathConventions.h"
#include "platform/ProgramFolder.h"
#include "preview/PanelCutSink.h"
#include "project/ProjectData.h"

namespace {

void PrintWarning(const EAppError& warning) {
  std::cerr << "tectoplan: " << OneLineText(ErrorText(warning)) << "\n";
}

// A value of switch I or O without a directory part, which the run took to lie in the program's
// folder, while the current folder is another one: the one case that surprises.
bool NameLandsInProgramFolder(const std::string& given) {
  const platform::PathConventions& rules = platform::HostConventions();
  if (given.empty() || rules.LastDirectoryMark(given) != std::string::npos) {
    return false;
  }
  return platform::FileIdentityOf(AppCfg.AppDir) != platform::FileIdentityOf(".");
}

// How the name is written for the current folder: ./NAME, or .\NAME on Windows.
std::string InCurrentFolder(const std::string& name) {
  return std::string(".") + platform::HostConventions().delimiter + name;
}

}  // namespace

void RunAutoGeneration() {
  if (AppCfg.AutoGenInFile.empty()) {
    throw EAppError(TErrorId::NoProjectFile);
  }
  // -O without a value names the program's folder itself, which is no file to write.
  if (!AppCfg.AutoGenOutFile.empty() && AppCfg.AutoGenOutName.empty()) {
    throw EAppError(TErrorId::NoOutputName);
  }
  try {
    GenerateFromProjectFile(AppCfg.AutoGenInFile, AppCfg.AutoGenOutFile);
  } catch (const EAppError& e) {
    // A bare name on the command line means the program's folder (Program Files, for an
    // installed program): an error about such a file says so, and how to name the current
    // folder's file instead.
    const std::string named = e.Args().empty() ? std::string() : e.Args().front();
    for (const auto& [file, given] : {std::pair{AppCfg.AutoGenInFile, AppCfg.AutoGenInName},
                                      std::pair{AppCfg.AutoGenOutFile, AppCfg.AutoGenOutName}}) {
      if (named == file && NameLandsInProgramFolder(given)) {
        throw EAppError(TErrorId::InProgramFolder, {AppCfg.AppDir, InCurrentFolder(given)}, e);
      }
    }
    throw;
  }
  if (NameLandsInProgramFolder(AppCfg.AutoGenOutName)) {
    PrintWarning(EAppError(TErrorId::BareOutputName,
                           {AppCfg.AutoGenOutFile, InCurrentFolder(AppCfg.AutoGenOutName)}));
  }
}

void RefuseOutputOverInputs(const std::string& output, const std::vector<std::string>& inputs) {
  const std::optional<platform::TFileIdentity> target = platform::FileIdentityOf(output);
  if (!target) {
    return;  // a new file replaces nothing
  }
  for (const std::string& input : inputs) {
    if (platform::FileIdentityOf(input) == target) {
      throw EAppError(TErrorId::OutputIsInput, {output, input});
    }
  }
  std::vector<std::string> own = {platform::GetProgramFileName()};
  for (const std::string& folder : {AppCfg.AppDir, AppCfg.AppDir + kProgramToLibraryFolder +
                                                       platform::HostConventions().delimiter}) {
    for (const char* name : kProgramFileNames) {
      own.push_back(folder + name);
    }
  }
  for (const std::string& file : own) {
    if (platform::FileIdentityOf(file) == target) {
      throw EAppError(TErrorId::OutputIsProgramFile, {output});
    }
  }
}

void GenerateFromProjectFile(const std::string& inFile, const std::string& outFile) {
  if (!outFile.empty()) {
    RefuseOutputOverInputs(outFile, {inFile});
  }
  TPanelsProject project;
  for (const EAppError& warning : RefuseUnusableValues(inFile, project.Open(inFile))) {
    PrintWarning(warning);
  }
  project.ComputeFaces();
  TPrjGenerator generator(project);
  // Followed as it is appended: a program that is safe but cuts nothing is written, with a word.
  preview::TPanelCutSink cut(project);
  generator.SetStatementSink(&cut);
  GenerateCheckedProgram(generator);
  generator.Save(outFile);
  if (!TPrjGenerator::HasProgram(project.PanelType())) {
    PrintWarning(
        EAppError(TErrorId::NoProgramForType, {platform::FormatInteger(project.PanelType())}));
  } else if (!cut.Cuts()) {
    PrintWarning(EAppError(TErrorId::CutsNoPanel));
  }
}
