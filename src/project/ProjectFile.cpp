// The project file: an INI text whose section "Project" holds the project's input values.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AppError.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "project/ProjectData.h"
#include "project/ProjectInputs.h"

namespace {

constexpr std::string_view kSection = "Project";

std::string FlagText(bool value) {
  return value ? "1" : "0";
}

// Reads the values of one project file. A key that is missing gives the default the caller
// passes; so does one whose value cannot be used, which is also noted, with the text it holds and
// the value read instead.
class ProjectFileReader {
 public:
  explicit ProjectFileReader(std::string text) : document_(std::move(text)) {}

  bool HasSection() const { return document_.HasSection(kSection); }

  std::int32_t Integer(std::string_view key, std::int32_t fallback) {
    const auto text = document_.ReadString(kSection, key);
    const auto value = text ? platform::ParseInteger(*text) : std::nullopt;
    if (text && !value) {
      Note(TValueFault::NotAnInteger, key, *text, platform::FormatInteger(fallback));
    }
    return value.value_or(fallback);
  }

  // Files travel between workshops with different regional settings, so "." and "," are both
  // taken as the decimal separator, besides the regional one.
  double Number(std::string_view key, double fallback) {
    const auto text = document_.ReadString(kSection, key);
    if (!text) {
      return fallback;
    }
    const std::string_view separators[] = {platform::NumberFormat().decimalSeparator, ".", ","};
    const auto value = platform::ParseNumber(*text, separators);
    if (!value) {
      Note(LooksGrouped(*text) ? TValueFault::NumberSeparators : TValueFault::NotANumber, key,
           *text, platform::FormatNumber(fallback));
    }
    return value.value_or(fallback);
  }

  bool Flag(std::string_view key, bool fallback) {
    const auto text = document_.ReadString(kSection, key);
    const auto value = text ? platform::ParseInteger(*text) : std::nullopt;
    if (text && !value) {
      Note(TValueFault::FlagNotAnInteger, key, *text, FlagText(fallback));
    }
    return value ? *value != 0 : fallback;
  }

  std::vector<TValueFinding> TakeFindings() { return std::move(findings_); }

 private:
  void Note(TValueFault fault, std::string_view key, const std::string& text, std::string readAs) {
    findings_.push_back(
        {text.empty() ? TValueFault::Empty : fault, std::string(key), text, std::move(readAs)});
  }

  // Digits with two or more separators ("1,000.5", "1.000.000"): a number written with
  // thousands separators, or with the other workshop's decimal separator besides.
  static bool LooksGrouped(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      text.remove_prefix(1);
    }
    int separators = 0, digits = 0;
    for (const char c : text) {
      if (c == '.' || c == ',') {
        ++separators;
      } else if (c >= '0' && c <= '9') {
        ++digits;
      } else {
        return false;
      }
    }
    return separators >= 2 && digits > 0;
  }

  platform::IniDocument document_;
  std::vector<TValueFinding> findings_;
};

EAppError TooLarge(const std::string& path) {
  return EAppError(TErrorId::ProjectTooLarge, {path, std::to_string(kMaxProjectFileSize >> 20)});
}

bool IsUnusable(TValueFault fault) {
  return fault == TValueFault::NotANumber || fault == TValueFault::NumberSeparators ||
         fault == TValueFault::NotAnInteger;
}

std::string_view Key(TProjectInput input) {
  return ProjectInputRow(input).key;
}

}  // namespace

std::string TPanelsProject::SaveToText(std::string existingText) const {
  platform::IniDocument document(std::move(existingText));
  const auto write = [&document](std::string_view key, const std::string& value) {
    document.WriteString(kSection, key, value);
  };
  write(kPanelTypeKey, platform::FormatInteger(FPanelType));
  write(Key(TProjectInput::LayerCount), platform::FormatInteger(FLayerCount));
  write(Key(TProjectInput::DimA), platform::FormatNumber(FRoofPanel.DimA()));
  write(Key(TProjectInput::DimB), platform::FormatNumber(FRoofPanel.DimB()));
  write(Key(TProjectInput::DimC), platform::FormatNumber(FRoofPanel.DimC()));
  write(Key(TProjectInput::DimD), platform::FormatNumber(FRoofPanel.DimD()));
  write(Key(TProjectInput::PanelLength), platform::FormatNumber(FPanelLength));
  write(Key(TProjectInput::FrontBaseWidth), platform::FormatNumber(FFrontBaseWidth));
  write(Key(TProjectInput::RearBaseWidth), platform::FormatNumber(FRearBaseWidth));
  write(Key(TProjectInput::Elevation), platform::FormatNumber(FElevation));
  write(Key(TProjectInput::TopSpace), platform::FormatNumber(FTopSpace));
  write(Key(TProjectInput::LeftSpace), platform::FormatNumber(FLeftSpace));
  write(kSkipBottomKey, FlagText(FSkipBottom));
  write(kCutDiagonallyKey, FlagText(FCutDiagonally));
  return document.Text();
}

void TPanelsProject::Save(const std::string& projectFileName) {
  // The keys are applied to the file's content in memory and the file is replaced once, so a
  // failed write never leaves a half-updated project behind.
  // Only a regular file has content to keep: a pipe or device is written as it is, and is not
  // read first, which would wait for a writer.
  std::string existing;
  const platform::TReadResult read = platform::ReadRegularFile(projectFileName, existing);
  if (read.reason && read.reason != std::errc::no_such_file_or_directory &&
      read.kind == platform::TFileKind::Regular) {
    // The other sections of a file that cannot be read would be lost.
    throw EAppError(TErrorId::ProjectWrite, {projectFileName});
  }
  if (platform::ReplaceFileContents(projectFileName, SaveToText(std::move(existing)))) {
    throw EAppError(TErrorId::ProjectWrite, {projectFileName});
  }
}

std::vector<TValueFinding> TPanelsProject::OpenFromText(std::string text,
                                                        const std::string& fileName) {
  ProjectFileReader file(std::move(text));
  // Checked before any value changes: a file that is no project leaves the project as it was.
  if (!file.HasSection()) {
    throw EAppError(TErrorId::ProjectNoSection, {fileName});
  }
  // Only the low 8 bits of the stored number are kept; values above 9 select nothing.
  FPanelType = static_cast<TRoofPanelType>(file.Integer(kPanelTypeKey, 0) & 0xFF);
  FLayerCount = file.Integer(Key(TProjectInput::LayerCount), 0);
  FRoofPanel.SetDimA(file.Number(Key(TProjectInput::DimA), 0.0));
  FRoofPanel.SetDimB(file.Number(Key(TProjectInput::DimB), 0.0));
  FRoofPanel.SetDimC(file.Number(Key(TProjectInput::DimC), 0.0));
  FRoofPanel.SetDimD(file.Number(Key(TProjectInput::DimD), 0.0));
  // Older files know only "Block width"; it serves as the default of the panel length, which in
  // turn is the default of both base widths.
  FPanelLength = file.Number(kBlockWidthKey, 1000.0);
  FPanelLength = file.Number(Key(TProjectInput::PanelLength), FPanelLength);
  FFrontBaseWidth = file.Number(Key(TProjectInput::FrontBaseWidth), FPanelLength);
  FRearBaseWidth = file.Number(Key(TProjectInput::RearBaseWidth), FPanelLength);
  FElevation = file.Number(Key(TProjectInput::Elevation), 0.0);
  FTopSpace = file.Number(Key(TProjectInput::TopSpace), 0.0);
  FLeftSpace = file.Number(Key(TProjectInput::LeftSpace), 0.0);
  FSkipBottom = file.Flag(kSkipBottomKey, false);
  FCutDiagonally = file.Flag(kCutDiagonallyKey, false);
  return file.TakeFindings();
}

std::string ReadProjectFile(const std::string& path) {
  std::string text;
  if (const platform::TReadResult read =
          platform::ReadRegularFile(path, text, kMaxProjectFileSize)) {
    if (read.reason == std::errc::file_too_large) {
      throw TooLarge(path);
    }
    throw platform::ReadError(TErrorId::ProjectRead, path, read);
  }
  return text;
}

std::vector<TValueFinding> TPanelsProject::Open(const std::string& projectFileName) {
  return OpenFromText(ReadProjectFile(projectFileName), projectFileName);
}

std::vector<EAppError> RefuseUnusableValues(const std::string& file,
                                            const std::vector<TValueFinding>& findings) {
  std::vector<EAppError> warnings;
  for (const TValueFinding& f : findings) {
    switch (f.fault) {
      case TValueFault::NotANumber:
        throw EAppError(TErrorId::ProjectNotANumber, {file, f.key, f.text});
      case TValueFault::NumberSeparators:
        throw EAppError(TErrorId::ProjectNumberSeparators, {file, f.key, f.text});
      case TValueFault::NotAnInteger:
        throw EAppError(TErrorId::ProjectNotAnInteger, {file, f.key, f.text});
      case TValueFault::FlagNotAnInteger:
        warnings.emplace_back(TErrorId::ProjectFlagNotAnInteger,
                              std::vector<std::string>{file, f.key, f.text});
        break;
      case TValueFault::Empty:
        warnings.emplace_back(TErrorId::ProjectValueEmpty,
                              std::vector<std::string>{file, f.key, f.readAs});
        break;
    }
  }
  return warnings;
}

std::vector<TValueFinding> UnusableValues(const std::vector<TValueFinding>& findings) {
  std::vector<TValueFinding> unusable;
  for (const TValueFinding& f : findings) {
    if (IsUnusable(f.fault)) {
      unusable.push_back(f);
    }
  }
  return unusable;
}
