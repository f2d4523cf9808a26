// The window tests run on Qt's offscreen platform with one application object for all of them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt wants a private folder for the session's files and warns when there is none, as in CI or
  // a root shell without a login session: the tests then get one of their own.
  std::string runtimeDir;
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tectoplan-ui-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      runtimeDir = pattern;
      setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    }
  }
  testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    TTectoplanApplication app(argc, argv);
    PrepareApplication();
    result = RUN_ALL_TESTS();
  }
  if (!runtimeDir.empty()) {
    std::filesystem::remove_all(runtimeDir);
  }
  return result;
}
