/*
 * Checks how TPanelsProject writes itself as INI-style text and reads it back: SaveToText and
 * OpenFromText work on strings, Save and Open on files, and ReadProjectFile and
 * RefuseUnusableValues cover the steps between. Numbers are written with the process-wide decimal
 * separator, so most tests pin it through SeparatorScope, whose destructor restores the saved
 * settings. OpenFromText returns one finding for each value it could not use as written, and
 * RefuseUnusableValues turns those into an error or into warnings. Open is expected to refuse what
 * is no project before any field changes, and further tests cover line-end and UTF-16 variants,
 * the size limit, unwritable targets and a separator taken from the locale.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ErrorTexts.h"
#include "TestFiles.h"
#include "base/AppError.h"
#include "platform/NumberText.h"
#include "project/ProjectData.h"

namespace {

namespace fs = std::filesystem;

// Sets the process-wide decimal separator for one test and restores it afterwards.
class SeparatorScope {
 public:
  // Copies the whole settings before changing only the separator, so the destructor puts back
  // every field, not just the separator.
  explicit SeparatorScope(std::string separator) : saved_(platform::NumberFormat()) {
    platform::NumberFormat().decimalSeparator = std::move(separator);
  }
  ~SeparatorScope() { platform::NumberFormat() = saved_; }

 private:
  platform::NumberFormatSettings saved_;
};

// Builds a fresh project and returns it after reading; the findings OpenFromText returns are
// dropped.
TPanelsProject Opened(const std::string& text) {
  TPanelsProject p;
  p.OpenFromText(text);
  return p;
}

TEST(ProjectFile, NewProjectIsSavedWithTheFourteenKeysInOrder) {
  SeparatorScope point(".");
  // An empty existing text gives a new [Project] section with CR LF line ends and the construction
  // defaults, in a fixed key order.
  EXPECT_EQ(TPanelsProject().SaveToText(""),
            "[Project]\r\n"
            "Panel type=0\r\n"
            "Layer count=1\r\n"
            "Vertex A=0\r\n"
            "Vertex B=0\r\n"
            "Vertex C=0\r\n"
            "Vertex D=0\r\n"
            "Panel length=0\r\n"
            "Front base width=0\r\n"
            "Rear base width=0\r\n"
            "Elevation=2\r\n"
            "Top space=0\r\n"
            "Left space=2\r\n"
            "Skip bottom=0\r\n"
            "Cut diagonally=0\r\n");
}

TEST(ProjectFile, ValuesAreWrittenInTheirForms) {
  TPanelsProject p;
  p.SetPanelType(ptDoubleSlope);
  // A negative layer count is written as is, with no check on the range.
  p.SetLayerCount(-3);
  p.RoofPanel().SetDimA(12.5);
  p.RoofPanel().SetDimB(1.0 / 3);
  p.SetSkipBottom(true);
  {
    SeparatorScope point(".");
    const std::string text = p.SaveToText("");
    EXPECT_NE(text.find("Panel type=7\r\n"), std::string::npos);
    EXPECT_NE(text.find("Layer count=-3\r\n"), std::string::npos);
    EXPECT_NE(text.find("Vertex A=12.5\r\n"), std::string::npos);
    // 1/3 comes out with 15 significant digits.
    EXPECT_NE(text.find("Vertex B=0.333333333333333\r\n"), std::string::npos);
    EXPECT_NE(text.find("Skip bottom=1\r\n"), std::string::npos);
  }
  SeparatorScope comma(",");
  // The same value under a comma separator is written with a comma, so the written text depends on
  // the process settings.
  EXPECT_NE(p.SaveToText("").find("Vertex A=12,5\r\n"), std::string::npos);
}

TEST(ProjectFile, SavedValuesComeBackAsWritten) {
  SeparatorScope point(".");
  TPanelsProject p;
  p.SetPanelType(ptRidge3E);
  p.SetLayerCount(4);
  p.RoofPanel().SetDimA(1.0 / 3);
  p.RoofPanel().SetDimB(0.00005);
  p.RoofPanel().SetDimC(1e15);
  p.RoofPanel().SetDimD(-7.25);
  p.SetPanelLength(999999999999999);
  p.SetFrontBaseWidth(1200);
  p.SetRearBaseWidth(800);
  p.SetElevation(3.5);
  p.SetTopSpace(10);
  p.SetLeftSpace(0);
  p.SetCutDiagonally(true);
  const std::string text = p.SaveToText("");
  // Small and large magnitudes use an E exponent with no plus sign or leading zeros, while the
  // fifteen-digit 999999999999999 is written whole.
  for (const char* line :
       {"Vertex B=5E-5\r\n", "Vertex C=1E15\r\n", "Panel length=999999999999999\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }

  const TPanelsProject q = Opened(text);
  EXPECT_EQ(q.PanelType(), ptRidge3E);
  EXPECT_EQ(q.LayerCount(), 4);
  // Reading gives back what was written, so values with more digits than 15 lose precision across
  // a save.
  EXPECT_EQ(q.RoofPanel().DimA(), 0.333333333333333);  // the 15 digits written, not 1/3
  EXPECT_EQ(q.RoofPanel().DimB(), 0.00005);
  EXPECT_EQ(q.RoofPanel().DimC(), 1e15);
  EXPECT_EQ(q.RoofPanel().DimD(), -7.25);
  EXPECT_EQ(q.PanelLength(), 999999999999999);
  EXPECT_EQ(q.FrontBaseWidth(), 1200);
  EXPECT_EQ(q.RearBaseWidth(), 800);
  EXPECT_EQ(q.Elevation(), 3.5);
  EXPECT_EQ(q.TopSpace(), 10);
  EXPECT_EQ(q.LeftSpace(), 0);
  // SkipBottom was never set, so it is false both ways.
  EXPECT_FALSE(q.SkipBottom());
  EXPECT_TRUE(q.CutDiagonally());
  // Saving the read project reproduces the same text byte for byte.
  EXPECT_EQ(q.SaveToText(""), text);
}

TEST(ProjectFile, MissingKeysGiveTheReadDefaultsNotTheConstructionDefaults) {
  // The second text has a lowercase section name, a Panel type line without '=' and a Layer count
  // only in another section; none of these sets a value, so both texts read like an empty section.
  for (const std::string text :
       {"[Project]", "[project]\r\nPanel type\r\n[Other]\r\nLayer count=3\r\n"}) {
    const TPanelsProject p = Opened(text);
    EXPECT_EQ(p.PanelType(), ptEmpty);
    // The read defaults are LayerCount 0, Elevation and LeftSpace 0 and the three lengths 1000,
    // against 1, 2, 2 and 0 for a new project.
    EXPECT_EQ(p.LayerCount(), 0);
    EXPECT_EQ(p.RoofPanel().DimA(), 0.0);
    EXPECT_EQ(p.RoofPanel().DimD(), 0.0);
    EXPECT_EQ(p.PanelLength(), 1000.0);
    EXPECT_EQ(p.FrontBaseWidth(), 1000.0);
    EXPECT_EQ(p.RearBaseWidth(), 1000.0);
    EXPECT_EQ(p.Elevation(), 0.0);
    EXPECT_EQ(p.TopSpace(), 0.0);
    EXPECT_EQ(p.LeftSpace(), 0.0);
    EXPECT_FALSE(p.SkipBottom());
    EXPECT_FALSE(p.CutDiagonally());
  }
}

// What is no project file is refused before any value of the project changes, so that a refused
// File > Open leaves the window as it was: a file without a [Project] section (the other program's
// file named by swapped switches, an empty file, any other text), a file that cannot be read, one
// far too large, and what is no file at all.
TEST(ProjectFile, OpenRefusesWhatIsNoProjectFileAndKeepsTheProject) {
  using namespace std::string_literals;
  TempFolder folder;
  WriteFile(folder / "job.plt", "IN;\r\nSP4;\r\nPU 0 0;\r\n\r\n");
  WriteFile(folder / "empty.tcj", "");
  WriteFile(folder / "other.tcj", "[Other]\r\nPanel type=3\r\nProject=1\r\n");
  // The s suffix makes a std::string literal, so the embedded NULs stay in the text.
  WriteFile(folder / "garbage.tcj", "\0\xff\x01 gar\0bage [Projec"s);
  // The header plus kMaxProjectFileSize newlines puts the file over the limit by the header's
  // length.
  WriteFile(folder / "big.tcj", "[Project]\r\n" + std::string(kMaxProjectFileSize, '\n'));
  fs::create_directory(folder / "dir.tcj");
  // ASSERT because without the named pipe the case below would test a missing file instead.
  ASSERT_EQ(mkfifo((folder / "fifo.tcj").c_str(), 0600), 0);
  const struct {
    std::string file;
    TErrorId error;
  } kCases[] = {
      {folder / "job.plt", TErrorId::ProjectNoSection},
      {folder / "empty.tcj", TErrorId::ProjectNoSection},
      {folder / "other.tcj", TErrorId::ProjectNoSection},
      {folder / "garbage.tcj", TErrorId::ProjectNoSection},
      {"/etc/passwd", TErrorId::ProjectNoSection},
      {folder / "missing.tcj", TErrorId::ProjectRead},
      {folder / "dir.tcj", TErrorId::ProjectRead},
      {folder / "fifo.tcj", TErrorId::ProjectRead},
      {folder / "big.tcj", TErrorId::ProjectTooLarge},
  };
  for (const auto& c : kCases) {
    // Each case starts from values other than both default sets, so any field a refused Open
    // changes would show.
    TPanelsProject p;
    p.SetPanelType(ptGutter);
    p.SetLayerCount(7);
    p.RoofPanel().SetDimA(60);
    p.SetPanelLength(500);
    try {
      p.Open(c.file);
      // Reaching this line means Open returned normally, which counts as a failure.
      ADD_FAILURE() << c.file << ": no error";
    } catch (const EAppError& e) {
      EXPECT_EQ(e.Id(), c.error) << c.file << ": " << EnglishText(e);
    }
    EXPECT_EQ(p.PanelType(), ptGutter) << c.file;
    EXPECT_EQ(p.LayerCount(), 7) << c.file;
    EXPECT_EQ(p.RoofPanel().DimA(), 60) << c.file;
    EXPECT_EQ(p.PanelLength(), 500) << c.file;
  }
}

// Each value that is there but not of its key's form is read as the key's default (a flag as off)
// and comes back with its text and the value read instead; values read as written come back as
// nothing.
TEST(ProjectFile, ValuesNotUsedAsWrittenAreReported) {
  SeparatorScope point(".");
  // Vertex B in quotes and Elevation with spaces and a comma both read cleanly; Block width is the
  // fallback the faulty lengths take, hence 1200 in readAs.
  const std::string text =
      "[Project]\r\n"
      "Panel type=2\r\n"
      "Layer count=3 layers\r\n"
      "Vertex A=6O\r\n"
      "Vertex B=\"110\"\r\n"
      "Vertex C=\r\n"
      "Block width=1200\r\n"
      "Panel length=1,000.5\r\n"
      "Front base width=-1.000.000\r\n"
      "Rear base width=1E400\r\n"
      "Elevation=  2,5  \r\n"
      "Skip bottom=yes\r\n"
      "Cut diagonally=0x1\r\n";
  TPanelsProject p;
  // Findings come in file order, one for each value not used as written.
  const std::vector<TValueFinding> findings = p.OpenFromText(text, "job.tcj");
  const struct {
    TValueFault fault;
    const char* key;
    const char* text;
    const char* readAs;
  } kExpected[] = {
      {TValueFault::NotAnInteger, "Layer count", "3 layers", "0"},
      {TValueFault::NotANumber, "Vertex A", "6O", "0"},
      {TValueFault::Empty, "Vertex C", "", "0"},
      {TValueFault::NumberSeparators, "Panel length", "1,000.5", "1200"},
      {TValueFault::NumberSeparators, "Front base width", "-1.000.000", "1200"},
      {TValueFault::NotANumber, "Rear base width", "1E400", "1200"},
      {TValueFault::FlagNotAnInteger, "Skip bottom", "yes", "0"},
  };
  ASSERT_EQ(findings.size(), std::size(kExpected));
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].fault, kExpected[i].fault) << i;
    EXPECT_EQ(findings[i].key, kExpected[i].key) << i;
    EXPECT_EQ(findings[i].text, kExpected[i].text) << i;
    EXPECT_EQ(findings[i].readAs, kExpected[i].readAs) << i;
  }
  // The faulty values were read as the defaults listed in readAs, while CutDiagonally takes 0x1 as
  // on without a finding.
  EXPECT_EQ(p.LayerCount(), 0);
  EXPECT_EQ(p.RoofPanel().DimB(), 110);
  EXPECT_EQ(p.PanelLength(), 1200);
  EXPECT_EQ(p.Elevation(), 2.5);
  EXPECT_FALSE(p.SkipBottom());
  EXPECT_TRUE(p.CutDiagonally());

  // A run refuses the first number or integer it cannot use, naming file, key and text; the flag
  // and the empty value are its warnings.
  try {
    RefuseUnusableValues("job.tcj", findings);
    ADD_FAILURE() << "no error";
  } catch (const EAppError& e) {
    EXPECT_EQ(EnglishText(e),
              "Unable to read the project file job.tcj: Layer count is \"3 layers\", which is "
              "not a whole number");
  }
  // Only the empty value and the non-integer flag, the two kinds that give warnings rather than an
  // error.
  const std::vector<TValueFinding> mild = {findings[2], findings[6]};
  const std::vector<EAppError> warnings = RefuseUnusableValues("job.tcj", mild);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].Id(), TErrorId::ProjectValueEmpty);
  EXPECT_EQ(warnings[1].Id(), TErrorId::ProjectFlagNotAnInteger);
  // A text whose values all read as written returns no findings.
  EXPECT_TRUE(p.OpenFromText("[Project]\nPanel type=2\nVertex A=60\n").empty());
}

TEST(ProjectFile, LengthsFallBackThroughBlockWidth) {
  struct Case {
    const char* keys;
    double length, front, rear;
  };
  // Panel length falls back to Block width and then to 1000; both base widths fall back to the
  // panel length, a present Panel length wins over Block width, and an unusable Block width or an
  // empty Panel length counts as absent.
  const Case cases[] = {
      {"Block width=1200\n", 1200, 1200, 1200},
      {"", 1000, 1000, 1000},
      {"Panel length=800\n", 800, 800, 800},
      {"Block width=1200\nPanel length=800\n", 800, 800, 800},
      {"Panel length=800\nRear base width=700\n", 800, 800, 700},
      {"Block width=x\nPanel length=\n", 1000, 1000, 1000},
  };
  for (const auto& c : cases) {
    const TPanelsProject p = Opened(std::string("[Project]\n") + c.keys);
    EXPECT_EQ(p.PanelLength(), c.length) << c.keys;
    EXPECT_EQ(p.FrontBaseWidth(), c.front) << c.keys;
    EXPECT_EQ(p.RearBaseWidth(), c.rear) << c.keys;
  }
}

TEST(ProjectFile, IntegerAndFlagValuesAsRead) {
  struct Case {
    const char* line;
    int panelType, layerCount;
    bool skipBottom;
  };
  // Hex takes 0x or $; the panel type kept is the low byte, so 257 gives 1, -1 and 0xFFFFFFFF give
  // 255, and 0x100000000 gives 0; keys match without regard to case.
  const Case cases[] = {
      {"Panel type=0x7", 7, 0, false},
      {"Panel type=$7", 7, 0, false},
      {"Panel type=257", 1, 0, false},
      {"Panel type=-1", 255, 0, false},
      {"Panel type=0xFFFFFFFF", 255, 0, false},
      {"Panel type=0x100000000", 0, 0, false},
      {"panel TYPE=4", 4, 0, false},
      {"Layer count=3.0", 0, 0, false},
      {"Layer count=  3  ", 0, 3, false},
      {"Layer count=\"5\"", 0, 5, false},
      {"Layer count=3 ; note", 0, 0, false},
      {"Layer count=  -  ", 0, 0, false},
      {"Layer count=0x", 0, 0, false},
      {"Layer count=$", 0, 0, false},
      {"Skip bottom=2", 0, 0, true},
      {"Skip bottom=0x1", 0, 0, true},
      {"Skip bottom=true", 0, 0, false},
      {"Skip bottom=yes", 0, 0, false},
      {"Skip bottom=", 0, 0, false},
  };
  // Layer counts show that surrounding spaces and double quotes are stripped, while a decimal
  // point, a trailing comment, a lone sign or a bare prefix make no integer and read 0; a flag is
  // on for any nonzero integer, decimal or hex, and off for words or nothing.
  for (const auto& c : cases) {
    const TPanelsProject p = Opened(std::string("[Project]\r\n") + c.line + "\r\n");
    EXPECT_EQ(p.PanelType(), c.panelType) << c.line;
    EXPECT_EQ(p.LayerCount(), c.layerCount) << c.line;
    EXPECT_EQ(p.SkipBottom(), c.skipBottom) << c.line;
  }
}

TEST(ProjectFile, NumbersAreReadWithEitherDecimalSeparator) {
  struct Case {
    const char* value;
    double expected;
  };
  // Each value reads the same under both separators: either separator is taken as the decimal
  // point; 1E400 and 1e-400 read 0 while the smallest subnormal is kept; two separators in one
  // value, inf, nan and hex read 0.
  const Case cases[] = {
      {"12.5", 12.5},    {"12,5", 12.5},
      {"1000", 1000},    {"-0", 0},
      {"1E400", 0},      {"1e-400", 0},
      {"12.5.1", 0},     {"12,5.1", 0},
      {"inf", 0},        {"nan", 0},
      {"0x10", 0},       {"5E-5", 5e-5},
      {"  7.25 ", 7.25}, {"4,94065645841247E-324", 4.94065645841247E-324},
  };
  for (const char* separator : {".", ","}) {
    SeparatorScope scope(separator);
    for (const auto& c : cases) {
      const TPanelsProject p = Opened(std::string("[Project]\nVertex A=") + c.value + "\n");
      EXPECT_EQ(p.RoofPanel().DimA(), c.expected) << c.value << " under " << separator;
    }
  }
}

TEST(ProjectFile, SaveKeepsEverythingElseOfAnExistingFile) {
  SeparatorScope point(".");
  const std::string existing =
      "; written by hand\n"
      "[Project]\n"
      "Block width=1200\n"
      "Operator=Jan\n"
      "panel type=3\n"
      "\n"
      "[Machine]\n"
      "Wire=0.3\n";
  TPanelsProject p;
  p.SetPanelType(ptFlat);
  const std::string text = p.SaveToText(existing);
  // Up to the first added key the text is unchanged except for the value on the existing panel
  // type line, which keeps its lowercase key.
  EXPECT_EQ(text.substr(0, text.find("Layer count")),
            "; written by hand\n[Project]\nBlock width=1200\nOperator=Jan\npanel type=1\n");
  // The missing keys go after the section's last line and before the blank line, with the file's
  // own LF line ends.
  EXPECT_NE(text.find("Cut diagonally=0\n\n[Machine]\nWire=0.3\n"), std::string::npos);
}

TEST(ProjectFile, SaveAndOpenThroughAFile) {
  SeparatorScope point(".");
  TempFolder folder;
  const std::string path = folder.File("job.tcj");
  // The file holds only another section, so Save appends [Project] after it and leaves the rest.
  WriteFile(path, "[Machine]\r\nWire=0.3\r\n");
  TPanelsProject p;
  p.SetPanelType(ptGutter);
  p.RoofPanel().SetDimA(60);
  p.Save(path);
  EXPECT_EQ(ReadFile(path).rfind("[Machine]\r\nWire=0.3\r\n[Project]\r\nPanel type=2\r\n", 0), 0u);
  TPanelsProject q;
  q.Open(path);
  EXPECT_EQ(q.PanelType(), ptGutter);
  EXPECT_EQ(q.RoofPanel().DimA(), 60);
  // Elevation 2 comes back because Save wrote the construction default; a missing key would have
  // read 0.
  EXPECT_EQ(q.Elevation(), 2.0);
}

// The same project as written by the Windows tool, and as it comes back from other hands: a
// second CR LF conversion, a lone CR at the end, the CR line ends of old Macintosh editors, a
// value cut short at a NUL by the tool that wrote it, an editor's UTF-16 save in either byte
// order.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  // A byte-order mark, then each char widened to two bytes with a zero high byte, which suits the
  // ASCII texts used here.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return out;
}

struct ElsewhereCase {
  const char* name;
  std::string (*encode)(const std::string& crlfText);
};

const ElsewhereCase kElsewhere[] = {
    {"as written", [](const std::string& t) { return t; }},
    {"CR CR LF",
     [](const std::string& t) {
       std::string out;
       for (char c : t) {
         out += c == '\r' ? std::string("\r\r") : std::string(1, c);
       }
       return out;
     }},
    {"lone CR at the end", [](const std::string& t) { return t.substr(0, t.size() - 1); }},
    {"CR line ends",
     [](const std::string& t) {
       std::string out;
       for (char c : t) {
         // Removing each LF leaves CR as the only line end.
         if (c != '\n') {
           out += c;
         }
       }
       return out;
     }},
    {"a NUL and more after each value",
     [](const std::string& t) {
       std::string out;
       for (std::size_t at = 0, end; (end = t.find("\r\n", at)) != std::string::npos;
            at = end + 2) {
         const std::string line = t.substr(at, end - at);
         // The five-byte std::string constructor keeps the NUL; lines without '=' get no tail.
         out +=
             line + (line.find('=') != std::string::npos ? std::string("\0 old", 5) : "") + "\r\n";
       }
       return out;
     }},
    {"UTF-16 LE", [](const std::string& t) { return Utf16(t, false); }},
    {"UTF-16 BE", [](const std::string& t) { return Utf16(t, true); }},
};

TEST(ProjectFile, FilesFromOtherHandsOpenAsWritten) {
  SeparatorScope point(".");
  const std::string text =
      "[Project]\r\nPanel type=2\r\nLayer count=3\r\nVertex A=60\r\nPanel length=800\r\n"
      "Cut diagonally=1\r\n";
  for (const auto& c : kElsewhere) {
    const TPanelsProject p = Opened(c.encode(text));
    EXPECT_EQ(p.PanelType(), ptGutter) << c.name;
    EXPECT_EQ(p.LayerCount(), 3) << c.name;
    EXPECT_EQ(p.RoofPanel().DimA(), 60) << c.name;
    EXPECT_EQ(p.PanelLength(), 800) << c.name;
    // FrontBaseWidth is absent from the text and falls back to Panel length 800.
    EXPECT_EQ(p.FrontBaseWidth(), 800) << c.name;
    EXPECT_TRUE(p.CutDiagonally()) << c.name;
  }
}

// "Layer count" alone on a line before "Layer count=3" is the key with an empty value, so it
// reads the read default 0; a save replaces that line, and the file then reads 5, in the
// encoding it came in.
TEST(ProjectFile, AKeyLineWithoutEqualsSignIsTheKey) {
  SeparatorScope point(".");
  const std::string text = "[Project]\r\nLayer count\r\nLayer count=3\r\n";
  for (const auto& c : kElsewhere) {
    const std::string before = c.encode(text);
    // The key without '=' comes first and decides the value, giving the read default 0.
    EXPECT_EQ(Opened(before).LayerCount(), 0) << c.name;
    TPanelsProject p;
    p.SetLayerCount(5);
    // Saving over the variant replaces the key line that was read, not the later "Layer count=3"
    // line.
    const std::string saved = p.SaveToText(before);
    EXPECT_EQ(Opened(saved).LayerCount(), 5) << c.name;
    // The first two bytes are "[P" for plain text or the byte-order mark for UTF-16, and the save
    // must keep them.
    EXPECT_EQ(saved.substr(0, 2), before.substr(0, 2)) << c.name << ": the encoding stays";
    const std::string kept = c.encode("Layer count=3\r\n");
    // Plain variants start with '[', UTF-16 ones with a byte-order mark.
    const bool utf16 = before[0] != '[';
    // The encoded line's own byte-order mark is skipped so it can be found inside the saved text.
    EXPECT_NE(saved.find(kept.substr(utf16 ? 2 : 0)), std::string::npos)
        << c.name << ": the other line stays";
  }
}

TEST(ProjectFile, OpenRefusesAFileFarTooLargeForAProject) {
  SeparatorScope point(".");
  TempFolder folder;
  const std::string path = folder.File("big.tcj");
  const std::string head = "[Project]\r\nLayer count=3\r\n";
  // Exactly at the limit the file is read; one byte more and it is refused, the project as it was.
  WriteFile(path, head + std::string(kMaxProjectFileSize - head.size(), '\n'));
  TPanelsProject p;
  p.Open(path);
  EXPECT_EQ(p.LayerCount(), 3);
  // At exactly the limit ReadProjectFile returns all the bytes.
  EXPECT_EQ(ReadProjectFile(path).size(), kMaxProjectFileSize);
  WriteFile(path, head + std::string(kMaxProjectFileSize - head.size() + 1, '\n'));
  p.SetLayerCount(7);
  // Both the whole Open and ReadProjectFile alone must raise ProjectTooLarge.
  for (const auto& read : {std::function<void()>([&] { p.Open(path); }),
                           std::function<void()>([&] { ReadProjectFile(path); })}) {
    try {
      read();
      ADD_FAILURE() << "no error";
    } catch (const EAppError& e) {
      EXPECT_EQ(e.Id(), TErrorId::ProjectTooLarge);
    }
  }
  // Set before the refused Open, 7 shows the project kept its values.
  EXPECT_EQ(p.LayerCount(), 7);
}

TEST(ProjectFile, UnwritableTargetRaisesTheMessageAndKeepsTheFile) {
  TempFolder folder;
  // The parent folder does not exist, so the write cannot start, and the message names the full
  // path.
  const std::string missing = folder.File("no-such-folder/job.tcj");
  try {
    TPanelsProject().Save(missing);
    FAIL() << "no error";
  } catch (const EAppError& e) {
    EXPECT_EQ(EnglishText(e), "Unable to write to " + missing);
  }

  // An immutable file refuses the write; its bytes stay as they were.
  const std::string locked = folder.File("locked.tcj");
  WriteFile(locked, "[Project]\r\nPanel type=2\r\n");
  // chattr +i needs privileges and a file system that supports it; when it fails this part is
  // skipped, its error output discarded.
  if (std::system(("chattr +i '" + locked + "' 2>/dev/null").c_str()) == 0) {
    try {
      TPanelsProject().Save(locked);
      ADD_FAILURE() << "no error";
    } catch (const EAppError& e) {
      EXPECT_EQ(EnglishText(e), "Unable to write to " + locked);
    }
    // Clears the immutable flag so the file is ordinary again for what follows.
    EXPECT_EQ(std::system(("chattr -i '" + locked + "'").c_str()), 0);
    EXPECT_EQ(ReadFile(locked), "[Project]\r\nPanel type=2\r\n");
  }

  // A folder in place of the file.
  const std::string dir = folder.File("dir.tcj");
  fs::create_directory(dir);
  EXPECT_THROW(TPanelsProject().Save(dir), EAppError);
  // The refused save leaves the folder in place.
  EXPECT_TRUE(fs::is_directory(dir));
}

// Under a real Polish locale the separator is a comma, read from the environment as the program
// entry does; the file holds 12,5 and reads back as 12.5.
TEST(ProjectFile, RegionalSeparatorFromTheEnvironment) {
  // LC_ALL would override LC_NUMERIC, so it is saved, unset while the locale is read and put back
  // afterwards; LC_NUMERIC is unset right after the read.
  const char* saved = std::getenv("LC_ALL");
  const std::string savedValue = saved ? saved : "";
  unsetenv("LC_ALL");
  setenv("LC_NUMERIC", "pl_PL.UTF-8", 1);
  const platform::NumberFormatSettings polish = platform::NumberFormatFromEnvironment();
  unsetenv("LC_NUMERIC");
  if (saved) {
    setenv("LC_ALL", savedValue.c_str(), 1);
  }
  // The test fails rather than skips when the locale is missing, since the separator would then
  // not be a comma.
  ASSERT_EQ(polish.decimalSeparator, ",")
      << "the pl_PL.UTF-8 locale is missing; scripts/install-deps generates it";

  SeparatorScope scope(polish.decimalSeparator);
  TempFolder folder;
  const std::string path = folder.File("job.tcj");
  TPanelsProject p;
  p.RoofPanel().SetDimA(12.5);
  p.Save(path);
  // Save writes the comma taken from the locale, and Open reads it back as 12.5.
  EXPECT_NE(ReadFile(path).find("Vertex A=12,5\r\n"), std::string::npos);
  TPanelsProject q;
  q.Open(path);
  EXPECT_EQ(q.RoofPanel().DimA(), 12.5);
}

}  // namespace
