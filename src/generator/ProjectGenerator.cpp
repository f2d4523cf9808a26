#include "generator/ProjectGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/AppError.h"
#include "base/Units.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/NumberText.h"
#include "project/PanelTypes.h"

namespace {

[[noreturn]] void ThrowOutOfRange(double units) {
  throw EAppError(TErrorId::CoordinateOutOfRange, {platform::FormatNumber(units, ".")});
}

// The header sets up pens 1 to 8 alike: a velocity for each, the width unit, a width for each.
constexpr int kHeaderPens = 8;
constexpr std::int64_t kHeaderStatements = 2 + 2 * kHeaderPens;

int PenOf(TOutlineRole outline) {
  return outline == TOutlineRole::Rear ? kRearPen : kFrontPen;
}

}  // namespace

TPrjGenerator::TPrjGenerator(const TPanelsProject& pb) : FPrjData(pb) {}

bool TPrjGenerator::HasProgram(TRoofPanelType panelType) {
  return HasCuttingProgram(panelType);
}

void TPrjGenerator::GenerateProject() {
  // The ordinal is taken as it is: a project file may carry 129 to 136, for which the face
  // computation computes nothing, so they must select no program either.
  const TPanelTypeRow* row = PanelTypeRowOf(FPrjData.PanelType());
  if (row == nullptr || row->path == TCuttingPath::None) {
    return;
  }
  ReserveText(row->shape);
  switch (row->path) {
    case TCuttingPath::Flat:
      GenerateFlatFacePath();
      break;
    case TCuttingPath::Slope:
      GenerateSlopeFacePath();
      break;
    case TCuttingPath::Independent:
      GenerateIndepProject();
      break;
    case TCuttingPath::DoubleSlope:
      GenerateDoubleSlopeProject();
      break;
    case TCuttingPath::None:
      break;
  }
}

void TPrjGenerator::ReserveText(const TProgramShape& shape) {
  // Room for the most statements the program can have, each at the longest a statement can be,
  // and the room of one more move (AppendMoveStatement). Pages of the reserve that are never
  // written are never touched, so the memory used stays that of the program (with large pages,
  // rounded up to the page the text ends in), and the text is never copied as it grows.
  const std::int64_t n = std::max<std::int64_t>(FPrjData.LayerCount(), 0);
  const std::int64_t statements =
      (shape.header ? kHeaderStatements : 0) +
      shape.outlines * (shape.outlineStatements + shape.layerStatements * n);
  if (FWritesText) {
    FWriter.Reserve(statements);
  }
  if (FSink != nullptr) {
    FSink->Expect(statements);
  }
}

void TPrjGenerator::Save(const std::string& outFile) const {
  // The text and the closing line end go out one after the other, never joined: a joined copy
  // would double the memory of a large program and cost about as long as writing it.
  if (!FWritesText) {
    throw std::logic_error("TPrjGenerator::Save: the generator wrote no text");
  }
  const std::string_view parts[] = {FWriter.Text(), "\r\n"};
  if (outFile.empty()) {
    if (const auto ec = platform::WriteStandardOutput(parts)) {
      throw EAppError(TErrorId::StandardOutputWrite, {}, ec);
    }
    return;
  }
  if (const auto result = platform::ReplaceFileContents(outFile, parts)) {
    throw platform::WriteError(TErrorId::ProgramWrite, outFile, result);
  }
}

std::string TPrjGenerator::GenLine(std::string_view s) {
  return THpglWriter::Line(s);
}

std::string TPrjGenerator::GenMoveLine(std::string_view s, double x, double y) {
  const std::int32_t px = mm2plt(x);
  const std::int32_t py = mm2plt(y);
  return THpglWriter::MoveLine(s, px, py);
}

std::int32_t TPrjGenerator::mm2plt(double units) {
  // The first test refuses NaN, the infinities and everything far beyond 32 bits, so that the
  // arithmetic below stays exact.
  if (!(std::fabs(units) <= 1e9)) {
    ThrowOutOfRange(units);
  }
  // The product rounded to double, s, rounds to the same integer as the exact product unless s
  // is itself a half: a half between the two would be a double nearer the exact product than s.
  const double s = units * kPlotterUnitsPerMm;
  // Nearest integer, ties to even, by the classic shift through 1.5 × 2^52 (|s| < 2^51 here).
  constexpr double kShift = 6755399441055744.0;
  double r = (s + kShift) - kShift;
  const double fraction = s - r;
  if (fraction == 0.5 || fraction == -0.5) [[unlikely]] {
    // A half as a double: the exact product lies off it by the rounding error e of s.
    // units × 40 = units × 32 + units × 8, both products exact (powers of two), and e is
    // recovered exactly from their sum (Fast2Sum, as |units × 32| >= |units × 8|).
    static_assert(kPlotterUnitsPerMm == 32 + 8);
    const double a = units * 32;
    const double b = units * 8;
    const double e = b - (s - a);
    if (fraction == 0.5 && e > 0) {
      r += 1;
    } else if (fraction == -0.5 && e < 0) {
      r -= 1;
    }
  }
  if (r < std::numeric_limits<std::int32_t>::min() ||
      r > std::numeric_limits<std::int32_t>::max()) {
    ThrowOutOfRange(units);
  }
  return static_cast<std::int32_t>(r);
}

double TPrjGenerator::plt2mm(double units) {
  return units / kPlotterUnitsPerMm;
}

TProgramStatement TPrjGenerator::Statement(TStatementKind kind, int pen) const {
  TProgramStatement statement;
  statement.kind = kind;
  statement.part = FPart;
  statement.outline = FOutline;
  statement.pen = pen;
  statement.layer = FLayer;
  statement.line = FStatementCount;
  return statement;
}

void TPrjGenerator::AppendStatement(TStatementKind kind, int pen) {
  ++FStatementCount;
  if (FWritesText) {
    FWriter.WritePlain(kind, pen);
  }
  if (FSink != nullptr) {
    FSink->Statement(Statement(kind, pen));
  }
}

void TPrjGenerator::AppendMove(bool penDown, double x, double y) {
  // Both coordinates are converted before anything is appended, so an out-of-range coordinate
  // leaves the text as it was.
  const std::int32_t px = mm2plt(x);
  const std::int32_t py = mm2plt(y);
  if (FWritesText) {
    FWriter.WriteMove(penDown, px, py);
  }
  ++FStatementCount;
  // The rounded units are what the machine is sent: a value that rounds to 0 is written "0" and
  // is at the zero, not below it.
  const bool belowZero = (px | py) < 0 && !FFirstBelowZero;
  const std::int64_t step = FStep++;
  if (FSink != nullptr || belowZero) {
    TProgramStatement move = Statement(TStatementKind::Move, FPen);
    move.penDown = penDown;
    move.x = px;
    move.y = py;
    move.step = step;
    if (FSink != nullptr) {
      FSink->Statement(move);
    }
    if (belowZero) {
      // Composed for this one move, as the text has it (or would, when none is written).
      FFirstBelowZero = TBelowZeroMove{FStatementCount, THpglWriter::StatementText(move), move};
    }
  }
}

void TPrjGenerator::GenPltHeder() {
  FPart = TProgramPart::Header;
  FOutline = TOutlineRole::None;
  FLayer = 0;
  AppendStatement(TStatementKind::Initialise);
  for (int pen = 1; pen <= kHeaderPens; ++pen) {
    AppendStatement(TStatementKind::PenVelocity, pen);
  }
  AppendStatement(TStatementKind::MetricPenWidths);
  for (int pen = 1; pen <= kHeaderPens; ++pen) {
    AppendStatement(TStatementKind::PenWidth, pen);
  }
}

// The frame every outline opens with: solid line, the pen, the wire up to the machine's zero,
// then cutting straight up along x = 0 to the starting height y0 (millimetres).
void TPrjGenerator::BeginOutline(TOutlineRole outline, double y0) {
  FPart = TProgramPart::Head;
  FOutline = outline;
  FPen = PenOf(outline);
  FLayer = 0;
  FStep = 0;
  AppendStatement(TStatementKind::SolidLine);
  AppendStatement(TStatementKind::SelectPen, FPen);
  AppendMove(false, 0, 0);
  AppendMove(true, 0, y0);
}

void TPrjGenerator::BeginLayer(std::int64_t layer) {
  FPart = TProgramPart::Layer;
  FLayer = layer;
  FStep = 0;
}

// After the layers: the way down to the bottom line and what follows it, then the pen lifted.
void TPrjGenerator::BeginTail() {
  FPart = TProgramPart::Tail;
  FLayer = 0;
  FStep = 0;
}

// The outlines below keep the current point (x, y) in millimetres as doubles and evaluate each
// step's formula in the order it is written; only the integers in a statement are rounded, so
// rounding never accumulates. Layers are counted in 64 bits so that no layer count overflows.

void TPrjGenerator::GenerateFlatFacePath() {
  // Horizontal cuts one layer thickness M apart, zigzagging down from the top of the stack.
  const double W = FPrjData.FrontFace().Width();
  const double M = FPrjData.FrontFace().MiddleHeight();
  const double LH = FPrjData.LayerHeight();
  const std::int32_t N = FPrjData.LayerCount();
  const double E = FPrjData.Elevation();
  const double L = FPrjData.LeftSpace();

  double x = 0;
  double y = LH * N + E;
  BeginOutline(TOutlineRole::Front, y);
  for (std::int64_t i = 1; i <= N; ++i) {
    BeginLayer(i);
    if (i % 2 != 0) {
      x = L;
      AppendMove(true, x, y);
      x = L + W;
      AppendMove(true, x, y);
      y = y - M;
      AppendMove(true, x, y);
      x = L;
      AppendMove(true, x, y);
    } else {
      y = y - M;
      AppendMove(true, x, y);
    }
  }
  BeginTail();
  y = y - E;
  AppendMove(true, x, y);
  AppendStatement(TStatementKind::LiftPen, FPen);
}

void TPrjGenerator::GenerateSlopeFacePath() {
  // Each layer: a horizontal cut at its top and one slanted cut through it, MF thick at the far
  // side and MR at the near side; one bottom cut under the last layer unless SkipBottom.
  const double W = FPrjData.RearFace().Width();
  const double MF = FPrjData.FrontFace().MiddleHeight();
  const double MR = FPrjData.RearFace().MiddleHeight();
  const double LH = FPrjData.LayerHeight();
  const std::int32_t N = FPrjData.LayerCount();
  const double E = FPrjData.Elevation();
  const double L = FPrjData.LeftSpace();
  const bool SB = FPrjData.SkipBottom();

  double x = 0;
  double y = LH * N + E;
  BeginOutline(TOutlineRole::Front, y);
  for (std::int64_t i = 1; i <= N; ++i) {
    BeginLayer(i);
    x = L;
    AppendMove(true, x, y);
    x = L + W;
    AppendMove(true, x, y);
    y = y - MF;
    AppendMove(true, x, y);
    x = L;
    y = (MF - MR) + y;
    AppendMove(true, x, y);
    y = y - MF;
    AppendMove(true, x, y);
    if (!SB && i == N) {
      x = L + W;
      AppendMove(true, x, y);
    }
  }
  BeginTail();
  y = y - E;
  AppendMove(true, x, y);
  AppendStatement(TStatementKind::LiftPen, FPen);
}

void TPrjGenerator::GenerateIndepProject() {
  GenPltHeder();
  GenerateIndepFacePath(1);
  GenerateIndepFacePath(2);
}

void TPrjGenerator::GenerateIndepFacePath(int FaceType) {
  // Around the five-sided cross-section of each layer, top layer first, centred in the layer
  // width; optionally one vertical cut through the middle of the whole stack.
  const bool front = FaceType == 1;
  const TPanelFace& F = front ? FPrjData.FrontFace() : FPrjData.RearFace();
  const double H = F.Height();
  const double W = F.Width();
  const double M = F.MiddleHeight();
  const double C = (FPrjData.LayerWidth() - W) / 2;
  const double B = FPrjData.Elevation() + FPrjData.UnderBottom();
  const double LH = FPrjData.LayerHeight();
  const std::int32_t N = FPrjData.LayerCount();
  const double L = FPrjData.LeftSpace();
  const bool SB = FPrjData.SkipBottom();
  const bool CD = FPrjData.CutDiagonally();
  const double PH = FPrjData.ProjectSize().Height();

  double x = 0;
  double y = LH * (double(N) - 1) + B;
  BeginOutline(front ? TOutlineRole::Front : TOutlineRole::Rear, y);
  for (std::int64_t i = 1; i <= N; ++i) {
    BeginLayer(i);
    x = L + C;
    AppendMove(true, x, y);
    y = y + H;
    AppendMove(true, x, y);
    x = W / 2 + L + C;
    y = y - (H - M);
    AppendMove(true, x, y);
    x = L + W + C;
    y = (H - M) + y;
    AppendMove(true, x, y);
    y = y - H;
    AppendMove(true, x, y);
    if (!SB) {
      x = W / 2 + L + C;
      AppendMove(true, x, y);
      x = 0;
      AppendMove(true, x, y);
    }
    if (i < N) {
      y = y - LH;
      AppendMove(true, x, y);
    }
  }
  BeginTail();
  y = y - B;
  AppendMove(true, x, y);
  if (CD) {
    y = PH;
    AppendMove(true, x, y);
    x = W / 2 + L;
    AppendMove(true, x, y);
    y = y - PH;
    AppendMove(true, x, y);
    x = 0;
    AppendMove(true, x, y);
  }
  AppendStatement(TStatementKind::LiftPen, FPen);
}

void TPrjGenerator::GenerateDoubleSlopeProject() {
  GenPltHeder();
  GenerateDoubleSlopeFacePath(1);
  GenerateDoubleSlopeFacePath(2);
}

void TPrjGenerator::GenerateDoubleSlopeFacePath(int FaceType) {
  // Around the four-sided cross-section of each layer, top layer first: near side P high, far
  // side Q high, the two joined by the sloping top. Both faces start at x = L.
  const bool front = FaceType == 1;
  const TRoofPanel& panel = FPrjData.RoofPanel();
  const double W = front ? FPrjData.FrontFace().Width() : FPrjData.RearFace().Width();
  const double P = front ? panel.DimC() : panel.DimD();
  const double Q = front ? panel.DimB() : panel.DimA();
  const double LH = FPrjData.LayerHeight();
  const std::int32_t N = FPrjData.LayerCount();
  const double E = FPrjData.Elevation();
  const double L = FPrjData.LeftSpace();
  const bool SB = FPrjData.SkipBottom();

  double x = 0;
  double y = LH * (double(N) - 1) + E;
  BeginOutline(front ? TOutlineRole::Front : TOutlineRole::Rear, y);
  for (std::int64_t i = 1; i <= N; ++i) {
    BeginLayer(i);
    x = L;
    AppendMove(true, x, y);
    y = y + P;
    AppendMove(true, x, y);
    x = L + W;
    y = y - (P - Q);
    AppendMove(true, x, y);
    y = y - Q;
    AppendMove(true, x, y);
    if (!SB) {
      x = L;
      AppendMove(true, x, y);
    }
    if (i < N) {
      y = y - LH;
      AppendMove(true, x, y);
    }
  }
  BeginTail();
  y = y - E;
  AppendMove(true, x, y);
  AppendStatement(TStatementKind::LiftPen, FPen);
}
