#include "preview/ProgramCollector.h"

#include <utility>

namespace preview {

// The reader's rules for the generator's statements: a pen selection opens a new outline at its
// first move, a move with a point is a move, the pen lifted without a point is a move that only
// sets the pen, and the statements of the header and the line type change nothing that is drawn.
void TProgramCollector::Expect(std::int64_t statements) {
  FExpected = FProgram.statementCount + statements;
}

void TProgramCollector::Statement(const TProgramStatement& s) {
  switch (s.kind) {
    case TStatementKind::Move:
      Add(s.line, s.penDown, s.x, s.y, true);
      return;
    case TStatementKind::LiftPen:
      Add(s.line, false, FX, FY, false);
      return;
    case TStatementKind::SelectPen:
      FProgram.statementCount = s.line;
      FPen = s.pen;
      FOutlineOpen = false;
      FSelectStatement = s.line;
      return;
    case TStatementKind::Initialise:
    case TStatementKind::PenVelocity:
    case TStatementKind::MetricPenWidths:
    case TStatementKind::PenWidth:
    case TStatementKind::SolidLine:
      FProgram.statementCount = s.line;
      return;
  }
}

void TProgramCollector::Add(std::int64_t statement, bool penDown, std::int32_t x, std::int32_t y,
                            bool hasPoint) {
  FProgram.statementCount = statement;
  if (!FOutlineOpen) {
    hpgl::Outline& outline = FProgram.outlines.emplace_back();
    outline.pen = FPen;
    outline.firstStatement = FSelectStatement > 0 ? FSelectStatement : statement;
    outline.entryX = FX;
    outline.entryY = FY;
    FOutlineOpen = true;
    // Room for every statement still to come: the moves are never copied as they grow, and
    // the room an outline does not use is never touched (a large array has a block of its own,
    // backed by large pages).
    if (FExpected > statement) {
      outline.moves.reserve(static_cast<std::size_t>(FExpected - statement + 1));
    }
  }
  hpgl::Outline& outline = FProgram.outlines.back();
  outline.moves.push_back({statement, x, y, penDown, hasPoint});
  outline.lastStatement = statement;
  FX = x;
  FY = y;
}

hpgl::Program TProgramCollector::Take() {
  hpgl::Program program = std::move(FProgram);
  *this = TProgramCollector();
  return program;
}

}  // namespace preview
