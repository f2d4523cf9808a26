#include "form/PreviewPlacement.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/NumberText.h"

namespace {

// The size shrunk to the room (width, height), or an empty size when the room is below least.
TSize Shrunk(TSize preferred, TSize least, int width, int height) {
  if (width < least.width || height < least.height) {
    return {};
  }
  return {std::min(preferred.width, width), std::min(preferred.height, height)};
}

int Clamped(int value, int low, int high) {
  return std::max(low, std::min(value, high));
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TRect PlacePreview(const TRect& screen, const TRect& main, const TRect& sketch, TSize preferred,
                   TSize least) {
  const int right = screen.right() - main.right();
  if (const TSize s = Shrunk(preferred, least, right, screen.height); !s.IsEmpty()) {
    const int top = Clamped(main.top, screen.top, screen.bottom() + 1 - s.height);
    return {main.right() + 1, top, s.width, s.height};
  }
  const int left = main.left - screen.left;
  if (const TSize s = Shrunk(preferred, least, left, screen.height); !s.IsEmpty()) {
    const int top = Clamped(main.top, screen.top, screen.bottom() + 1 - s.height);
    return {main.left - s.width, top, s.width, s.height};
  }
  const int below = screen.bottom() - main.bottom();
  if (const TSize s = Shrunk(preferred, least, screen.width, below); !s.IsEmpty()) {
    const int x = Clamped(main.left, screen.left, screen.right() + 1 - s.width);
    return {x, main.bottom() + 1, s.width, s.height};
  }
  // Over the sketch: it reaches left from the sketch's right edge, past the main window where
  // the preview is wider than the sketch.
  return {sketch.right() + 1 - least.width, sketch.top, least.width, least.height};
}

TFittedText FitNumberText(const std::string& text, double value, int ownPixelSize,
                          const TTextFits& fits) {
  const std::string bare = Trimmed(text);
  if (fits(text, ownPixelSize)) {
    return {text, ownPixelSize, false};
  }
  for (int size = ownPixelSize; size >= kLeastPixelSize; --size) {
    if (fits(bare, size)) {
      return {bare, size, false};
    }
  }
  // The shortest form: the most significant digits that fit, as mantissa and exponent.
  for (int digits = 6; digits >= 1; --digits) {
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, digits - 1)
                         .ptr;
    std::string mantissa(buffer, end);
    const std::size_t e = mantissa.find('e');
    const int exponent = std::stoi(mantissa.substr(e + 1));
    mantissa.erase(e);
    if (const std::size_t point = mantissa.find('.'); point != std::string::npos) {
      mantissa.replace(point, 1, platform::NumberFormat().decimalSeparator);
    }
    const std::string candidate = "\u2248" + mantissa + "E" + std::to_string(exponent);
    if (fits(candidate, kLeastPixelSize) || digits == 1) {
      return {candidate, kLeastPixelSize, true};
    }
  }
  return {bare, kLeastPixelSize, true};
}
