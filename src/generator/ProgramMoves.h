// The cutting program as the generator tells it, statement by statement, in the machine's terms
// rather than in any program language: a pen selected, the wire moved with the pen up or down to
// a point in plotter units, each statement with its role in the program's shape and its line in
// the program text. The HPGL writer turns them into text; the preview gathers the moves and the
// advice finds a move again by its role.
#pragma once

#include <cstdint>

// The pen of the front face's outline, which is also the only outline of a one-outline program,
// and the pen of the rear face's outline.
inline constexpr int kFrontPen = 4;
inline constexpr int kRearPen = 3;

enum class TStatementKind : std::uint8_t {
  Initialise,       // the plotter's defaults: the program's first statement
  PenVelocity,      // the cutting velocity of pen `pen`
  MetricPenWidths,  // pen widths are given in millimetres from here on
  PenWidth,         // the width of pen `pen`
  SolidLine,        // lines are drawn solid: an outline's first statement
  SelectPen,        // pen `pen` carries the outline that begins here
  Move,             // the wire to (x, y), with the pen up or down
  LiftPen,          // the pen up without a move: an outline's last statement
};

// Where a statement stands in the program's shape.
enum class TProgramPart : std::uint8_t {
  Header,  // the set-up of the pens before the outlines
  Head,    // an outline's opening: line type, pen, the machine's zero, the way up to the top layer
  Layer,   // the statements of one layer
  Tail,    // after the layers: the way down to the bottom line, the middle cut, the pen lifted
};

// Which outline a statement belongs to; None for the header.
enum class TOutlineRole : std::uint8_t { None, Front, Rear };

struct TProgramStatement {
  TStatementKind kind = TStatementKind::Move;
  TProgramPart part = TProgramPart::Header;
  TOutlineRole outline = TOutlineRole::None;
  int pen = 0;  // the pen named (PenVelocity, PenWidth, SelectPen) or selected (Move, LiftPen)
  bool penDown = false;    // Move
  std::int32_t x = 0;      // Move: the point, plotter units
  std::int32_t y = 0;      //
  std::int64_t layer = 0;  // Layer: counted from 1, the top layer first
  std::int64_t step = 0;  // Move: its place among the moves of its part (head, layer, tail), from 0
  std::int64_t line = 0;  // the statement's line in the program text, counted from 1
};

// Told of each statement as the generator appends it, so that a caller can follow the program
// without reading its text (the preview draws from these; the advice finds its move in them).
class TStatementSink {
 public:
  virtual ~TStatementSink() = default;
  // The most statements the program will have, told before the first.
  virtual void Expect(std::int64_t statements) = 0;
  virtual void Statement(const TProgramStatement& statement) = 0;
};
