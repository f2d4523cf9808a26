// Where the preview window goes on the screen, and how a number is fitted into a box of a fixed
// width: pure functions of geometry and of a measure of text, so that every face of the window
// places and fits alike, and each is tested on its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "form/Controls.h"

// A size and a rectangle in pixels, screen coordinates growing right and down. right() and
// bottom() are the last column and row inside.
struct TSize {
  int width = 0, height = 0;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width - 1; }
  int bottom() const { return top + height - 1; }
  TSize size() const { return {width, height}; }
  bool Intersects(const TRect& other) const {
    return left <= other.right() && other.left <= right() && top <= other.bottom() &&
           other.top <= bottom();
  }
  bool Contains(const TRect& other) const {
    return other.left >= left && other.top >= top && other.right() <= right() &&
           other.bottom() <= bottom();
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// The preview's size when there is room for it, and the least it shrinks to.
inline constexpr TSize kPreviewSize{860, 500};
inline constexpr TSize kPreviewLeastSize{480, 320};

// The preview's rectangle in screen coordinates, wholly inside screen (the screen's available
// area). In order of preference:
// 1. beside the main window (right of it, else left, else below, else above), shrunk from
//    preferred down to least to fit: it covers nothing of the main window;
// 2. over the main window's sketch, at least size, covering none of the controls in keep;
// 3. at least size (or the screen's, when smaller), where it covers the fewest of the controls
//    in keep, and of those places the one nearest to the sketch.
// main is the main window's frame, sketch the sketch's rectangle and keep the rectangles of the
// controls the operator works with (the list, the fields and their captions, the check boxes,
// the block layout, the cutting mode, the work area, Generate), all on the screen.
TRect PlacePreview(const TRect& screen, const TRect& main, const TRect& sketch,
                   const std::vector<TRect>& keep, TSize preferred,
                   TSize least = kPreviewLeastSize);

// Whether the preview may lie over the control: the window's frame, the panel behind the sketch,
// the sketch and the menu; never over a control the operator works with.
bool PreviewMayCover(TControl control);

inline constexpr int kLeastPixelSize = 7;

// Whether a text fits the box at a font height in pixels.
using TTextFits = std::function<bool(const std::string& text, int pixelSize)>;

// text (the value's whole text, perhaps with leading blanks) in a box where fits measures: the
// whole text at ownPixelSize, or without its blanks at that size or smaller down to
// kLeastPixelSize; where even that is too wide, the value rounded to the most significant digits
// that fit, marked as rounded.
TFittedText FitNumberText(const std::string& text, double value, int ownPixelSize,
                          const TTextFits& fits);
