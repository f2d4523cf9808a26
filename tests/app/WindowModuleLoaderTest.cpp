/*
 * Tests for RunWindowModule, which tries a list of module paths in order and runs the first that
 * loads, and for WindowModuleCandidates, which builds that list from the program's folder. When no
 * candidate can be used, EAppError with id WindowModule is raised and turned into English text to
 * check its reason.
 */
#include "app/WindowModuleLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/AppError.h"
#include "locale/ErrorStr.h"

namespace {

// Non-const arrays, so they fit the char* argv that TWindowStart holds; the 2 in Start counts the
// entries before the null.
char kProgram[] = "tectoplan";
char kLast[] = "x";
char* kArgv[] = {kProgram, kLast, nullptr};

TWindowStart Start(std::string projectFile = "", TTextLanguage language = TTextLanguage::English) {
  return {2, kArgv, std::move(projectFile), language, "/opt/tectoplan/bin/"};
}

// The text of the error RunWindowModule raises for candidates, in English.
std::string LoadError(const std::vector<std::string>& candidates) {
  // Without an exception, ADD_FAILURE marks the test failed and the empty text makes the caller's
  // checks fail too.
  try {
    RunWindowModule(candidates, Start());
  } catch (const EAppError& e) {
    EXPECT_EQ(e.Id(), TErrorId::WindowModule);
    return ErrorText(e, TTextLanguage::English);
  }
  ADD_FAILURE() << "no error";
  return {};
}

TEST(WindowModuleLoader, RunsTheFirstModuleThatLoads) {
  testing::internal::CaptureStderr();
  // The missing first path must be passed over without any stderr output.
  const int status =
      RunWindowModule({"/nonexistent/libtectoplan-ui.so", FAKE_WINDOW_MODULE}, Start());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(status, 10021);
  EXPECT_EQ(RunWindowModule({FAKE_WINDOW_MODULE}, Start("roof.tcj", TTextLanguage::Polish)), 11121);
  // The candidates: beside the program first, then the installed library folder.
  const std::vector<std::string> candidates = WindowModuleCandidates("/opt/tectoplan/bin/");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/tectoplan/bin/libtectoplan-ui.so");
}

TEST(WindowModuleLoader, NoModuleIsAnErrorWithItsReason) {
  const std::string text = LoadError({"/nonexistent/libtectoplan-ui.so"});
  // rfind at position 0 checks that the text starts with this prefix.
  EXPECT_EQ(text.rfind("cannot load the main window (", 0), 0u) << text;
  EXPECT_NE(text.find("/nonexistent/libtectoplan-ui.so"), std::string::npos) << text;
}

TEST(WindowModuleLoader, ModuleWithoutEntryIsNotRun) {
  const std::string text = LoadError({NO_ENTRY_MODULE});
  EXPECT_NE(text.find("no entry TectoplanRunWindow"), std::string::npos) << text;
}

}  // namespace
