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

TRect PlacePreview(const TRect& screen, const TRect& main, const TRect& sketch,
                   const std::vector<TRect>& keep, TSize preferred, TSize least) {
  // Beside the main window: right, left, below, above, each shrunk to the room it has.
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
  const int above = main.top - screen.top;
  if (const TSize s = Shrunk(preferred, least, screen.width, above); !s.IsEmpty()) {
    const int x = Clamped(main.left, screen.left, screen.right() + 1 - s.width);
    return {x, main.top - s.height, s.width, s.height};
  }

  // Over the main window: the least size, or the screen's where that is smaller, kept wholly on
  // the screen. Places are tried along the edges of the screen, the main window, the sketch and
  // every control to keep; the one covering the fewest controls wins, nearest the sketch's top
  // right (where the preview's right edge lies on the sketch's) among equals.
  const TSize s{std::min(least.width, screen.width), std::min(least.height, screen.height)};
  const auto onScreenX = [&](int x) {
    return Clamped(x, screen.left, screen.right() + 1 - s.width);
  };
  const auto onScreenY = [&](int y) {
    return Clamped(y, screen.top, screen.bottom() + 1 - s.height);
  };
  std::vector<int> xs{screen.left, screen.right() + 1 - s.width, sketch.right() + 1 - s.width,
                      sketch.left, main.left - s.width,          main.right() + 1};
  std::vector<int> ys{screen.top,          screen.bottom() + 1 - s.height,
                      sketch.top,          sketch.bottom() + 1 - s.height,
                      main.top - s.height, main.bottom() + 1};
  for (const TRect& k : keep) {
    xs.insert(xs.end(), {k.left - s.width, k.right() + 1});
    ys.insert(ys.end(), {k.top - s.height, k.bottom() + 1});
  }
  const int wantX = onScreenX(sketch.right() + 1 - s.width);
  const int wantY = onScreenY(sketch.top);
  TRect best;
  std::size_t bestCovered = keep.size() + 1;
  long long bestDistance = 0;
  for (const int x : xs) {
    for (const int y : ys) {
      const TRect candidate{onScreenX(x), onScreenY(y), s.width, s.height};
      const std::size_t covered = static_cast<std::size_t>(std::count_if(
          keep.begin(), keep.end(), [&](const TRect& k) { return candidate.Intersects(k); }));
      const long long dx = candidate.left - wantX, dy = candidate.top - wantY;
      const long long distance = dx * dx + dy * dy;
      if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
        best = candidate;
        bestCovered = covered;
        bestDistance = distance;
      }
    }
  }
  return best;
}

bool PreviewMayCover(TControl control) {
  switch (control) {
    case TControl::FormMain:
    case TControl::panPanelView:
    case TControl::imgBlockSkech:
    case TControl::mnuMain:
    case TControl::miFile:
    case TControl::miOpen:
    case TControl::miSave:
    case TControl::miExit:
    case TControl::miView:
    case TControl::miPreview:
      return true;
    default:
      return false;
  }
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
