// The Windows implementations of the platform services, against the system itself (run under
// Wine by `make test-windows`).
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestFiles.h"
#include "app/AppConfiguration.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedFolders.h"
#include "platform/SystemLanguage.h"
#include "platform/Utf8Path.h"
#include "platform/WideText.h"

namespace {

namespace fs = std::filesystem;
using platform::PathFromUtf8;
using platform::WideFromUtf8;

// A folder for the test's files whose name holds Polish letters.
class Win32Files : public ::testing::Test {
 protected:
  // Joins with a backslash so the platform functions are given native Windows paths.
  std::string File(const std::string& name) const { return folder_ + "\\" + name; }

  const TempFolder temp_;
  // Members are initialised in declaration order, so the temporary folder exists before this path
  // is built under it.
  const std::string folder_ = temp_.path() + "\\Zażółć gęślą jaźń";
  // PathFromUtf8 keeps the UTF-8 name from being read in the system's narrow code page. Only
  // PolishNamesAreWrittenAndRead asserts created_; the other tests rely on their first write
  // succeeding.
  const bool created_ = fs::create_directory(PathFromUtf8(folder_));
};

TEST(Win32Text, Utf8AndUtf16RoundTrip) {
  const std::string polish = "Żółw łódź ĄĘŚĆ ńż";
  const std::wstring wide = WideFromUtf8(polish);
  // The expected text is spelt with escapes, so it does not depend on how the source file is
  // encoded.
  EXPECT_EQ(wide, L"\u017b\u00f3\u0142w \u0142\u00f3d\u017a \u0104\u0118\u015a\u0106 \u0144\u017c");
  EXPECT_EQ(platform::Utf8FromWide(wide), polish);
  EXPECT_EQ(WideFromUtf8(""), L"");
}

TEST(Win32Errors, FileErrorsReadAsOnOtherPlatforms) {
  EXPECT_EQ(platform::ErrorFromWindows(ERROR_FILE_NOT_FOUND), std::errc::no_such_file_or_directory);
  EXPECT_EQ(platform::ErrorFromWindows(ERROR_ACCESS_DENIED), std::errc::permission_denied);
  EXPECT_EQ(platform::ErrorFromWindows(ERROR_DISK_FULL), std::errc::no_space_on_device);
  // An error with no generic counterpart keeps a category of its own but still has a readable
  // message.
  const std::error_code other = platform::ErrorFromWindows(ERROR_INVALID_FUNCTION);
  EXPECT_NE(other.category(), std::generic_category());
  EXPECT_FALSE(other.message().empty());
}

TEST(Win32Folders, ConfigurationFileLiesUnderTheCommonApplicationDataFolder) {
  const std::string common = platform::GetCommonAppDataFolder();
  ASSERT_GE(common.size(), 3u);
  // The folder must be absolute with a drive letter, so its second and third characters are ":\".
  EXPECT_EQ(common.substr(1, 2), ":\\") << common;
  EXPECT_TRUE(fs::is_directory(PathFromUtf8(common))) << common;
  EXPECT_EQ(GetConfigFilePath(), common + "\\Corvana\\Tectoplan\\Tectoplan.ini");

  // The file there is the configuration that LoadConfiguration reads.
  const fs::path config = PathFromUtf8(GetConfigFilePath());
  // The test deletes the folder two levels above the file at its end, so it refuses to run over an
  // existing configuration.
  ASSERT_FALSE(fs::exists(config)) << "a configuration file is already there";
  fs::create_directories(config.parent_path());
  WriteFile(config.string(), "[Config]\r\nLocales=pl\r\n");
  LoadConfiguration({});
  const std::uint8_t fromFile = AppCfg.Language;
  // A /L: switch overrides the language the file names.
  LoadConfiguration({"/L:en"});
  const std::uint8_t fromSwitch = AppCfg.Language;
  // Both languages are saved before the cleanup and compared after it, so a failed expectation
  // still leaves no folder behind.
  fs::remove_all(config.parent_path().parent_path());
  EXPECT_EQ(fromFile, 0x15);
  EXPECT_EQ(fromSwitch, 0x09);
}

TEST(Win32Folders, ProgramFolderIsTheTestProgramsFolder) {
  const std::string program = platform::GetProgramFileName();
  EXPECT_EQ(PathFromUtf8(program).filename(), "platform_tests.exe") << program;
  SetConfigDefaults();
  ASSERT_FALSE(AppCfg.AppDir.empty());
  // AppDir ends in a backslash, so a bare file name is simply appended to it.
  EXPECT_EQ(AppCfg.AppDir.back(), '\\');
  EXPECT_EQ(AppCfg.AppDir + "platform_tests.exe", program);
  EXPECT_EQ(ResolveAppPath("job.tcj"), AppCfg.AppDir + "job.tcj");
  // A drive-relative name such as C:job.tcj is not placed under AppDir.
  EXPECT_EQ(ResolveAppPath("C:job.tcj"), "C:job.tcj");
}

// The regional settings Wine takes from the locale it runs in (platform_tests runs under
// pl_PL.UTF-8, platform_tests_english under en_US.UTF-8).
TEST(Win32Regional, SeparatorAndLanguagesFollowTheLocale) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  ASSERT_GT(GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 0);
  const std::string locale = platform::Utf8FromWide(name);
  struct Case {
    const char* locale;
    const char* separator;
    const char* language;
  };
  const Case cases[] = {{"pl-PL", ",", "pl"}, {"en-US", ".", "en"}};
  bool known = false;
  for (const Case& c : cases) {
    if (locale != c.locale) {
      continue;
    }
    known = true;
    EXPECT_EQ(platform::NumberFormatFromEnvironment().decimalSeparator, c.separator) << locale;
    EXPECT_EQ(platform::SystemLocaleLanguageName(), c.language) << locale;
    EXPECT_EQ(platform::UserUILanguageName(), c.language) << locale;
  }
  // Only the two locales the test programs are started in are checked; any other locale leaves
  // known false and fails, naming the locale.
  EXPECT_TRUE(known) << "started in locale " << locale;
}

TEST_F(Win32Files, PolishNamesAreWrittenAndRead) {
  ASSERT_TRUE(created_);
  const std::string path = File("Dach żółty.plt");
  // FileIdentityOf gives an empty result for a missing file, so this check also shows the file is
  // not there yet. The file functions return a result that tests false on success.
  EXPECT_FALSE(platform::FileIdentityOf(path));
  ASSERT_FALSE(platform::ReplaceFileContents(path, "IN;\r\n"));
  EXPECT_TRUE(platform::FileIdentityOf(path));
  std::string text;
  EXPECT_FALSE(platform::ReadRegularFile(path, text));
  EXPECT_EQ(text, "IN;\r\n");
  // The file is looked up again through a wide path built separately, which shows the Polish name
  // reached the disk.
  EXPECT_TRUE(fs::is_regular_file(fs::path(L"" + WideFromUtf8(path))));
}

TEST_F(Win32Files, ReplacementLeavesOnlyTheNewFile) {
  const std::string path = File("job.plt");
  ASSERT_FALSE(platform::ReplaceFileContents(path, "old"));
  ASSERT_FALSE(platform::ReplaceFileContents(path, "new content"));
  std::string text;
  EXPECT_FALSE(platform::ReadRegularFile(path, text));
  EXPECT_EQ(text, "new content");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(PathFromUtf8(folder_))) {
    names.push_back(platform::Utf8FromPath(entry.path().filename()));
  }
  // The only entry in the folder shows the replacement left no temporary file beside the target.
  EXPECT_EQ(names, std::vector<std::string>{"job.plt"});
}

// Another program holds the target open without sharing it for writing: nothing is replaced,
// the old content stays byte for byte and no temporary file is left behind.
TEST_F(Win32Files, LockedTargetKeepsTheOldFile) {
  const std::string path = File("locked.plt");
  ASSERT_FALSE(platform::ReplaceFileContents(path, "old program"));
  // A share mode of none and one allowing only reading both keep out a writer, so both must block
  // the replacement.
  for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    const HANDLE other = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, share, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const std::error_code ec = platform::ReplaceFileContents(path, "new program").reason;
    // The handle is closed before reading, because with a share mode of none the read below could
    // not open the file.
    CloseHandle(other);
    EXPECT_TRUE(ec) << "share mode " << share;
    std::string text;
    EXPECT_FALSE(platform::ReadRegularFile(path, text));
    EXPECT_EQ(text, "old program") << "share mode " << share;
    // Exactly one entry in the folder means no temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(PathFromUtf8(folder_)), {}), 1);
  }
  // Once the other program lets go, the replacement works.
  EXPECT_FALSE(platform::ReplaceFileContents(path, "new program"));
}

TEST_F(Win32Files, ReadOnlyFileIsKept) {
  const std::string readOnly = File("read-only.plt");
  ASSERT_FALSE(platform::ReplaceFileContents(readOnly, "kept"));
  const std::wstring name = WideFromUtf8(readOnly);
  ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
  // Wine run by root opens a read-only file for writing all the same, as root may on Linux.
  const HANDLE probe = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    // The attribute is cleared before skipping, as at the end of the test, so the file is not left
    // read-only.
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this system lets a read-only file be opened for writing";
  }
  EXPECT_EQ(platform::ReplaceFileContents(readOnly, "lost").reason, std::errc::permission_denied);
  std::string text;
  EXPECT_FALSE(platform::ReadRegularFile(readOnly, text));
  EXPECT_EQ(text, "kept");
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32Files, RefusedTargetsAndTheirReasons) {
  std::string text;
  // A folder is refused with is_a_directory both for writing and for reading.
  EXPECT_EQ(platform::ReplaceFileContents(folder_, "x").reason, std::errc::is_a_directory);
  EXPECT_EQ(platform::ReadRegularFile(folder_, text).reason, std::errc::is_a_directory);
  // A missing parent folder is reported as a missing file.
  EXPECT_EQ(platform::ReplaceFileContents(File("no folder\\x.plt"), "x").reason,
            std::errc::no_such_file_or_directory);
  EXPECT_EQ(platform::ReadRegularFile(File("missing.tcj"), text).reason,
            std::errc::no_such_file_or_directory);
  // A device takes the data as it comes, and is not read as a file.
  EXPECT_FALSE(platform::ReplaceFileContents("NUL", "discarded"));
  EXPECT_EQ(platform::ReadRegularFile("NUL", text).kind, platform::TFileKind::Device);
  // A file above the limit is not read.
  ASSERT_FALSE(platform::ReplaceFileContents(File("big.tcj"), "12345"));
  // The third argument limits the size in bytes. The five-byte file is over the limit of 4, and
  // text stays empty rather than partly filled.
  EXPECT_EQ(platform::ReadRegularFile(File("big.tcj"), text, 4).reason, std::errc::file_too_large);
  EXPECT_EQ(text, "");
}

// Two names of one file have one identity, whatever their spelling; another file has another.
TEST_F(Win32Files, IdentityOfAFileUnderItsNames) {
  ASSERT_FALSE(platform::ReplaceFileContents(File("job.tcj"), "x"));
  ASSERT_FALSE(platform::ReplaceFileContents(File("other.tcj"), "y"));
  const auto identity = platform::FileIdentityOf(File("job.tcj"));
  ASSERT_TRUE(identity);
  EXPECT_EQ(platform::FileIdentityOf(File("JOB.TCJ")), identity);
  // Case and a forward slash do not change a file's identity.
  EXPECT_EQ(platform::FileIdentityOf(folder_ + "/job.tcj"), identity);
  EXPECT_NE(platform::FileIdentityOf(File("other.tcj")), identity);
  // A folder has an identity too.
  EXPECT_TRUE(platform::FileIdentityOf(folder_));
}

// A replaced file keeps its attributes (a hidden file stays hidden) and its access control list,
// and no temporary file is left.
TEST_F(Win32Files, ReplacedFileKeepsItsAttributesAndAccess) {
  const std::string path = File("hidden.plt");
  ASSERT_FALSE(platform::ReplaceFileContents(path, "old"));
  const std::wstring name = WideFromUtf8(path);
  // The archive attribute is set along with hidden, so the check covers more than one attribute.
  ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_FALSE(platform::ReplaceFileContents(path, "new"));
  EXPECT_EQ(GetFileAttributesW(name.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
  std::string text;
  EXPECT_FALSE(platform::ReadRegularFile(path, text));
  EXPECT_EQ(text, "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(PathFromUtf8(folder_)), {}), 1);
}

// The project file's reader against the system's own profile functions (Wine's under make
// test-windows): files as other hands leave them read the same values both ways.
TEST_F(Win32Files, ProjectFilesReadAsTheProfileFunctionsReadThem) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string bytes;
    const char* key;
  } kCases[] = {
      {"CR LF", "[Project]\r\nLayer count=3\r\n", "Layer count"},
      {"LF", "[Project]\nLayer count=3\n", "Layer count"},
      {"CR CR LF", "[Project]\r\r\nLayer count=3\r\r\n", "Layer count"},
      {"lone CRs", "[Project]\rLayer count=3\rVertex A=60\r", "Vertex A"},
      {"a lone CR inside a value", "[Project]\r\nLayer count=3\r4\r\n", "Layer count"},
      {"a NUL inside a value", "[Project]\r\nVertex A=10\0junk\r\n"s, "Vertex A"},
      {"quotes", "[Project]\r\nVertex A=\"12\"\r\n", "Vertex A"},
      {"the first of two sections", "[Project]\r\nX=1\r\n[project]\r\nLayer count=3\r\n",
       "Layer count"},
      {"blanks around the value", "[Project]\r\nLayer count = \t3 \r\n", "Layer count"},
  };
  for (const auto& c : kCases) {
    const std::string path = File("read.tcj");
    // Writing in binary mode keeps the line ends and the NUL byte for byte. The stream is a
    // temporary, so it closes and flushes before the profile function reads the file.
    std::ofstream(PathFromUtf8(path), std::ios::binary) << c.bytes;
    wchar_t buffer[256] = {};
    // "(missing)" is the default string, so an absent key reads the same on both sides as
    // ours.value_or gives.
    GetPrivateProfileStringW(L"Project", WideFromUtf8(c.key).c_str(), L"(missing)", buffer,
                             std::size(buffer), WideFromUtf8(path).c_str());
    const auto ours = platform::IniDocument(c.bytes).ReadString("Project", c.key);
    EXPECT_EQ(ours.value_or("(missing)"), platform::Utf8FromWide(buffer)) << c.what;
  }
}

}  // namespace
