#include "metafile/ImageFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "ErrorTexts.h"
#include "metafile/WmfReader.h"

namespace fs = std::filesystem;

namespace {

class ImageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tectoplan-images-" + std::to_string(getpid()));
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(ImageFolderTest, BesideTheProgramComesFirstThenTheInstalledDataFolder) {
  auto candidates = ImageFolderCandidates(root_ / "bin");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], root_ / "bin" / "images" / "");
  // Relative to the program's folder, never a path fixed when the build was configured.
  EXPECT_EQ(candidates[1], root_ / "share" / "tectoplan" / "images" / "");

  // Nothing there: the place beside the program, so that the load error names it.
  EXPECT_EQ(FindImageFolder(candidates), candidates[0]);
  fs::create_directories(candidates[1]);
  EXPECT_EQ(FindImageFolder(candidates), candidates[1]);
  fs::create_directories(candidates[0]);
  EXPECT_EQ(FindImageFolder(candidates), candidates[0]);
}

TEST_F(ImageFolderTest, AFileOfThatNameIsNotAFolder) {
  auto candidates = ImageFolderCandidates(root_ / "bin");
  std::ofstream(root_ / "bin" / "images") << "x";
  fs::create_directories(candidates[1]);
  EXPECT_EQ(FindImageFolder(candidates), candidates[1]);
}

TEST(ImageFolder, TheRunningProgramsOwnFolderComesFirst) {
  // This test program has no images/ beside it and no data folder relative to it, so the answer
  // is the place beside it, whatever is installed elsewhere on the machine.
  fs::path beside = fs::path(TECTOPLAN_BINARY_DIR) / "tests" / "metafile" / "images" / "";
  EXPECT_EQ(ImageFolder(), beside);
}

// A picture among the program's pictures that is no picture file is the usual picture message at
// once: a FIFO (which would hold the window up before it appears), a link to a device that never
// ends, a file beyond the metafile's limit (which is not read: reading it would take its size in
// memory).
TEST_F(ImageFolderTest, WhatIsNoPictureFileIsRefusedAtOnce) {
  const fs::path images = root_ / "bin" / "images";
  fs::create_directories(images);
  ASSERT_EQ(mkfifo((images / "FoamBlockLayout_1.wmf").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", images / "Panel_Empty.wmf");
  {
    std::ofstream big(images / "Panel_Flat.wmf", std::ios::binary);
    big.seekp(kWmfMaxFileSize);
    big.put('\0');
  }
  const struct {
    const char* name;
    const char* reason;
  } kCases[] = {
      {"FoamBlockLayout_1.wmf", "it is a FIFO (named pipe), not a file"},
      {"Panel_Empty.wmf", "it is a device, not a file"},
      {"Panel_Flat.wmf", "not a valid metafile: the file is larger than 16 MiB"},
  };
  for (const auto& c : kCases) {
    const std::string path = (images / c.name).string();
    const auto begin = std::chrono::steady_clock::now();
    try {
      LoadWmfFile(path);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EAppError& e) {
      EXPECT_EQ(EnglishText(e), "Unable to read the picture " + path + ": " + c.reason);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1)) << c.name;
  }
  rusage usage;
  ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "kB at the peak: a refused picture was read";
}

}  // namespace
