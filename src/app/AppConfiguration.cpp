/*
 * Builds AppCfg in passes that LoadConfiguration runs in a fixed order: SetConfigDefaults resets
 * every field and derives the program folder, ReadConfigFile may set the language, and
 * ReadCommandLine then sets the unattended switch, the paths and the language. FindProjectToOpen
 * and ResolveAppPath only read the parameters and AppCfg.AppDir, so ResolveAppPath gives a full
 * path only after SetConfigDefaults has run.
 */
#include "app/AppConfiguration.h"

#include <cctype>
#include <optional>

#include "locale/LocaleUtl.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/PathConventions.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedFolders.h"

namespace {

// The value of the first parameter that is the switch with the given letter, or nullopt when no
// parameter is. An empty value means the switch was given without one.
std::optional<std::string> FindSwitchValue(const std::vector<std::string>& params, char letter,
                                           const platform::PathConventions& rules) {
  // Returns on the first parameter whose second character, lowered, is the letter. For 'i':
  // "-I:job.tcj" and "-ijob.tcj" give "job.tcj", "-I" then "job.tcj" gives "job.tcj", and "-I"
  // alone at the end gives "".
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string& p = params[i];
    if (p.size() < 2 || !rules.IsSwitchStart(p[0]) ||
        std::tolower(static_cast<unsigned char>(p[1])) != letter) {
      continue;
    }
    if (p.size() > 2) {
      return p.substr(p[2] == ':' ? 3 : 2);
    }
    // A following switch is not taken as the value, so "-I -A" gives an empty value and leaves -A
    // to its own scan.
    if (i + 1 < params.size() && !params[i + 1].empty() && !rules.IsSwitchStart(params[i + 1][0])) {
      return params[i + 1];
    }
    return std::string();
  }
  return std::nullopt;
}

}  // namespace

void SetConfigDefaults() {
  const std::string exe = platform::GetProgramFileName();
  const auto mark = platform::HostConventions().LastDirectoryMark(exe);
  // Keeps the directory mark, so "/opt/t/bin/tectoplan" gives "/opt/t/bin/" and a name can be
  // appended directly; a name without any mark gives an empty folder.
  AppCfg.AppDir = mark == std::string::npos ? std::string() : exe.substr(0, mark + 1);
  AppCfg.Language = 0;
  AppCfg.AutoGen = false;
  AppCfg.AutoGenInFile.clear();
  AppCfg.AutoGenOutFile.clear();
  AppCfg.AutoGenInName.clear();
  AppCfg.AutoGenOutName.clear();
}

std::string GetSpecialFolderPath(std::int32_t folder) {
  return folder == kCommonAppDataFolder ? platform::GetCommonAppDataFolder() : std::string();
}

std::string GetConfigFilePath() {
  const char d = platform::HostConventions().delimiter;
  return GetSpecialFolderPath(kCommonAppDataFolder) + d + "Corvana" + d + "Tectoplan" + d +
         "Tectoplan.ini";
}

std::optional<EAppError> ReadConfigFile(const std::string& path) {
  std::string bytes;
  if (const platform::TReadResult read =
          platform::ReadRegularFile(path, bytes, kMaxConfigFileSize)) {
    // A true result means the file was not read; only a file that is too large is reported, with
    // the limit in whole MiB (1 here), and every other reason keeps the defaults.
    if (read.reason == std::errc::file_too_large) {
      return EAppError(TErrorId::ConfigTooLarge, {path, std::to_string(kMaxConfigFileSize >> 20)});
    }
    return std::nullopt;
  }
  const auto locales = platform::IniDocument(std::move(bytes)).ReadString("Config", "Locales");
  // An absent or empty key keeps the default language; otherwise the id is narrowed to eight bits.
  if (locales && !locales->empty()) {
    AppCfg.Language = static_cast<std::uint8_t>(GetLanguageIdByName(*locales));
  }
  return std::nullopt;
}

void ReadCommandLine(const std::vector<std::string>& params) {
  ReadCommandLine(params, platform::HostConventions());
}

void ReadCommandLine(const std::vector<std::string>& params,
                     const platform::PathConventions& rules) {
  for (const std::string& p : params) {
    // Only the exact two characters count, so "-Auto" or "-A:x" does not start the unattended run.
    if (p.size() == 2 && rules.IsSwitchStart(p[0]) && (p[1] == 'A' || p[1] == 'a')) {
      AppCfg.AutoGen = true;
      break;
    }
  }
  if (const auto value = FindSwitchValue(params, 'i', rules)) {
    AppCfg.AutoGenInFile = ResolveAppPath(*value, rules);
    AppCfg.AutoGenInName = *value;
  }
  if (const auto value = FindSwitchValue(params, 'o', rules)) {
    AppCfg.AutoGenOutFile = ResolveAppPath(*value, rules);
    AppCfg.AutoGenOutName = *value;
  }
  // Read after the file, so -L overrides its language.
  if (const auto value = FindSwitchValue(params, 'l', rules)) {
    AppCfg.Language = static_cast<std::uint8_t>(GetLanguageIdByName(*value));
  }
}

std::string FindProjectToOpen(const std::vector<std::string>& params) {
  return FindProjectToOpen(params, platform::HostConventions());
}

std::string FindProjectToOpen(const std::vector<std::string>& params,
                              const platform::PathConventions& rules) {
  bool valueFollows = false;
  for (const std::string& p : params) {
    const bool isSwitch = !p.empty() && rules.IsSwitchStart(p[0]);
    if (!isSwitch && !valueFollows) {
      return p;
    }
    const char letter =
        p.size() == 2 ? static_cast<char>(std::tolower(static_cast<unsigned char>(p[1]))) : 0;
    // valueFollows marks a bare -I, -O or -L just seen: {"-I", "a.tcj", "b.tcj"} skips a.tcj as
    // the value and returns b.tcj, while "-I:a.tcj" is longer than two characters and sets no
    // pending value.
    valueFollows = isSwitch && (letter == 'i' || letter == 'o' || letter == 'l');
  }
  return std::string();
}

std::string ResolveAppPath(const std::string& name) {
  return ResolveAppPath(name, platform::HostConventions());
}

std::string ResolveAppPath(const std::string& name, const platform::PathConventions& rules) {
  // A name with any directory mark stays as given, so "./job.tcj" stays relative to the current
  // folder while "job.tcj" becomes AppDir + "job.tcj".
  return rules.LastDirectoryMark(name) == std::string::npos ? AppCfg.AppDir + name : name;
}

std::optional<EAppError> LoadConfiguration(const std::vector<std::string>& params) {
  // Defaults first, so AppDir is set before ReadCommandLine resolves -I and -O through it.
  SetConfigDefaults();
  // Only a regular file is read, opened before it is looked at: a missing file, a folder or a FIFO
  // in its place leaves the defaults, and nothing swapped in between holds the start up.
  const std::optional<EAppError> warning = ReadConfigFile(GetConfigFilePath());
  ReadCommandLine(params);
  return warning;
}
