// Units shared by the generator and the readers of cutting programs.
#pragma once

// Plotter units in a millimetre: every coordinate of a cutting program is a whole number of
// 1/40 mm.
inline constexpr double kPlotterUnitsPerMm = 40.0;

// Which way a point off the machine's zero lies from it: the refusal, the check's finding and the
// advice each word it by this one reading.
enum class TOffZero { Below, LeftOf, LeftOfAndBelow };

// The way of a point with x < 0 or y < 0, in any unit.
constexpr TOffZero OffZeroOf(double x, double y) {
  return x < 0 && y < 0 ? TOffZero::LeftOfAndBelow : x < 0 ? TOffZero::LeftOf : TOffZero::Below;
}
