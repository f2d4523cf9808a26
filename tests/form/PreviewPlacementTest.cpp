// Where the preview window goes beside the main window, and how a box of a fixed width fits a
// number: the pure functions both faces of the window use.
#include "form/PreviewPlacement.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/NumberText.h"

namespace {

bool Intersects(const TRect& a, const TRect& b) {
  return a.left <= b.right() && b.left <= a.right() && a.top <= b.bottom() && b.top <= a.bottom();
}

TEST(PreviewPlacement, BesideElseBelowElseOverTheSketch) {
  const TSize preferred{860, 500};
  // The main window's frame 800 x 500; its sketch 360 x 360 at (13, 95) inside it, the
  // dimension fields from x 388 rightwards.
  struct Case {
    const char* name;
    TRect screen;
    int mainLeft, mainTop;
    TRect expected;
  };
  const Case cases[] = {
      {"room on the right", {0, 0, 1920, 1080}, 100, 100, {900, 100, 860, 500}},
      {"shrunk on the right", {0, 0, 1366, 768}, 0, 0, {800, 0, 566, 500}},
      {"kept on the screen's height", {0, 0, 1920, 1080}, 100, 600, {900, 580, 860, 500}},
      {"left when the right is short", {0, 0, 1600, 900}, 700, 0, {0, 0, 700, 500}},
      {"below when neither side has room", {0, 0, 1280, 1024}, 400, 0, {400, 500, 860, 500}},
      {"a second screen to the right", {1920, 0, 1920, 1080}, 1920, 0, {2720, 0, 860, 500}},
      {"over the sketch on 1024 x 768", {0, 0, 1024, 768}, 0, 0, {-107, 95, 480, 320}},
      {"over the sketch, main window centred", {0, 0, 1024, 768}, 112, 134, {5, 229, 480, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRect main{c.mainLeft, c.mainTop, 800, 500};
    const TRect sketch{c.mainLeft + 13, c.mainTop + 95, 360, 360};
    const TRect placed = PlacePreview(c.screen, main, sketch, preferred);
    EXPECT_EQ(placed, c.expected);
    EXPECT_GE(placed.width, kPreviewLeastSize.width);
    EXPECT_GE(placed.height, kPreviewLeastSize.height);
    // Never over the dimension fields, the work area or the Generate button.
    EXPECT_FALSE(Intersects(placed, {main.left + 388, main.top, 412, main.height}));
  }
}

// A measure of 6 pixels a character at 11 pixels, in proportion at other sizes.
bool Fits(const std::string& text, int pixelSize, int width) {
  std::size_t characters = 0;
  for (const char c : text) {
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  return static_cast<int>(characters) * 6 * pixelSize <= width * 11;
}

TEST(FitNumberText, WholeThenSmallerThenRounded) {
  platform::NumberFormat().decimalSeparator = ".";
  constexpr int kWidth = 43;
  struct Case {
    const char* text;
    double value;
    const char* shown;
    int pixelSize;
    bool rounded;
  };
  const Case cases[] = {
      {"  812", 812, "  812", 11, false},
      {"  1234567", 1234567, "1234567", 11, false},
      {"  12999990", 12999990, "12999990", 9, false},
      {"  -2147483649", -2147483649.0, "-2147483649", 7, false},
      {"  1.23456789012346E25", 1.23456789012346e25, "\u22481.23457E25", 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TFittedText fitted = FitNumberText(
        c.text, c.value, 11, [&](const std::string& t, int px) { return Fits(t, px, kWidth); });
    EXPECT_EQ(fitted.text, c.shown);
    EXPECT_EQ(fitted.pixelSize, c.pixelSize);
    EXPECT_EQ(fitted.rounded, c.rounded);
    EXPECT_TRUE(Fits(fitted.text, fitted.pixelSize, kWidth));
  }
  // The rounded form takes the regional decimal separator.
  platform::NumberFormat().decimalSeparator = ",";
  const TFittedText comma = FitNumberText("  1.5E30", 1.5e30, 11, [](const std::string& t, int px) {
    return px == kLeastPixelSize && t.rfind("\u2248", 0) == 0 && t.size() <= 9;
  });
  EXPECT_EQ(comma.text, "\u22481,5E30");
  EXPECT_TRUE(comma.rounded);
  // Nothing fits: the one most significant digit.
  const TFittedText none =
      FitNumberText("  1.5E30", 1.5e30, 11, [](const std::string&, int) { return false; });
  EXPECT_EQ(none.text, "\u22481E30");
  platform::NumberFormat().decimalSeparator = ".";
}

}  // namespace
