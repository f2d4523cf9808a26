// Where the preview window goes beside the main window, and how a box of a fixed width fits a
// number: the pure functions both faces of the window use.
#include "form/PreviewPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace {

// A main window of 800 x 500 whose client area starts 3 pixels in and 45 down (frame, title,
// menu), its controls where the design puts them; a label taken 13 high and as wide as its
// container leaves it.
struct TMainWindowOnScreen {
  TRect frame, sketch;
  std::vector<TRect> keep;
};

TMainWindowOnScreen MainWindowAt(int left, int top) {
  TMainWindowOnScreen main{{left, top, 800, 500}, {}, {}};
  const auto onScreen = [&](TControl id) {
    const TPlace& place = PlaceOf(id);
    const TPlace& container = PlaceOf(place.container);
    TRect rect{place.left, place.top,
               place.width < 0 ? container.width - place.left - 2 : place.width,
               place.height < 0 ? 13 : place.height};
    for (TControl c = place.container; c != TControl::FormMain; c = PlaceOf(c).container) {
      rect.left += PlaceOf(c).left;
      rect.top += PlaceOf(c).top;
    }
    rect.left += left + 3;
    rect.top += top + 45;
    return rect;
  };
  main.sketch = onScreen(TControl::imgBlockSkech);
  for (const TPlace& place : kPlaces) {
    if (!PreviewMayCover(place.id)) {
      main.keep.push_back(onScreen(place.id));
    }
  }
  return main;
}

std::size_t Covered(const TRect& placed, const std::vector<TRect>& keep) {
  return static_cast<std::size_t>(std::count_if(
      keep.begin(), keep.end(), [&](const TRect& k) { return placed.Intersects(k); }));
}

TEST(PreviewPlacement, WhollyOnTheScreenBesideElseOverTheSketchElseOverTheFewestControls) {
  const TSize preferred{860, 500};
  struct Case {
    const char* name;
    TRect screen;
    int mainLeft, mainTop;
    TRect expected;
    std::size_t covered;  // controls of the main window under the preview
  };
  const Case cases[] = {
      {"room on the right", {0, 0, 1920, 1080}, 100, 100, {900, 100, 860, 500}, 0},
      {"shrunk on the right", {0, 0, 1366, 768}, 0, 0, {800, 0, 566, 500}, 0},
      {"kept on the screen's height", {0, 0, 1920, 1080}, 100, 600, {900, 580, 860, 500}, 0},
      {"left when the right is short", {0, 0, 1600, 900}, 700, 0, {0, 0, 700, 500}, 0},
      {"below when neither side has room", {0, 0, 1280, 1024}, 400, 0, {400, 500, 860, 500}, 0},
      {"above when below is short", {0, 0, 1280, 1024}, 400, 524, {400, 24, 860, 500}, 0},
      {"a second screen to the right", {1920, 0, 1920, 1080}, 1920, 0, {2720, 0, 860, 500}, 0},
      // 1280 x 800: right of the main window at the left edge, left of it at the right edge.
      {"1280x800, main window at the left edge",
       {0, 0, 1280, 800},
       0,
       150,
       {800, 150, 480, 500},
       0},
      {"1280x800, main window at the right edge",
       {0, 0, 1280, 800},
       480,
       150,
       {0, 150, 480, 500},
       0},
      // No room beside it: over the sketch, reaching out of the main window to its left.
      {"1280x800, main window at the top edge", {0, 0, 1280, 800}, 240, 0, {136, 118, 480, 320}, 0},
      {"1280x800, main window at the bottom edge",
       {0, 0, 1280, 800},
       240,
       300,
       {136, 418, 480, 320},
       0},
      // 1024 x 768: no room beside, above or below the main window. At the left edge nothing
      // but the sketch's width lies left of the captions: the place over the fewest controls.
      {"1024x768, main window at the left edge", {0, 0, 1024, 768}, 0, 134, {0, 12, 480, 320}, 4},
      {"1024x768, main window at the right edge",
       {0, 0, 1024, 768},
       224,
       134,
       {120, 252, 480, 320},
       0},
      {"1024x768, main window at the top edge", {0, 0, 1024, 768}, 112, 0, {8, 118, 480, 320}, 0},
      {"1024x768, main window at the bottom edge",
       {0, 0, 1024, 768},
       112,
       268,
       {8, 386, 480, 320},
       0},
      {"1024x768, main window centred", {0, 0, 1024, 768}, 112, 134, {8, 252, 480, 320}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TMainWindowOnScreen main = MainWindowAt(c.mainLeft, c.mainTop);
    const TRect placed = PlacePreview(c.screen, main.frame, main.sketch, main.keep, preferred);
    EXPECT_EQ(placed, c.expected) << placed.left << "," << placed.top << " " << placed.width << "x"
                                  << placed.height;
    EXPECT_TRUE(c.screen.Contains(placed));
    EXPECT_GE(placed.width, kPreviewLeastSize.width);
    EXPECT_GE(placed.height, kPreviewLeastSize.height);
    EXPECT_EQ(Covered(placed, main.keep), c.covered);
  }
}

TEST(PreviewPlacement, AScreenSmallerThanTheLeastSizeIsFilled) {
  const TMainWindowOnScreen main = MainWindowAt(0, 0);
  const TRect screen{0, 0, 400, 300};
  const TRect placed = PlacePreview(screen, main.frame, main.sketch, main.keep, {860, 500});
  EXPECT_EQ(placed, screen);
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
