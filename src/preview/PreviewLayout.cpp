#include "preview/PreviewLayout.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Units.h"
#include "generator/ProgramMoves.h"
#include "locale/PreviewStr.h"
#include "locale/ViewStr.h"
#include "preview/FindingText.h"

namespace preview {

namespace {

// The colours of the drawing.
constexpr TColour kWhite{0xff, 0xff, 0xff};
constexpr TColour kInk{0x1d, 0x23, 0x29};
constexpr TColour kQuiet{0x5c, 0x67, 0x70};  // secondary text, the work area's edge
constexpr TColour kFrame{0x9a, 0xa5, 0xb1};
constexpr TColour kGrid{0xdd, 0xe3, 0xe9};
constexpr TColour kNoGo{0xfb, 0xe4, 0xe6};
constexpr TColour kWorkFill{0xee, 0xf1, 0xf4};
constexpr TColour kTravel{0x7a, 0x85, 0x91};
constexpr TColour kFailRed{0xc0, 0x15, 0x2f};
constexpr TColour kWarnAmber{0xa0, 0x5a, 0x00};
constexpr TColour kPassGreen{0x1c, 0x7c, 0x3a};

// Each pen's colour and whether it is dashed: the front solid blue, the rear dashed orange.
struct TPenLook {
  int pen;
  TColour colour;
  bool dashed;
};
constexpr TPenLook kPenLooks[] = {
    {kFrontPen, {0x0b, 0x5c, 0xad}, false},
    {kRearPen, {0xd9, 0x48, 0x0f}, true},
};
constexpr TPenLook kOtherPens[] = {
    {0, {0x2b, 0x8a, 0x3e}, false},
    {0, {0x86, 0x2e, 0x9c}, true},
    {0, {0x5c, 0x67, 0x70}, false},
};

// Every length of the drawing in ems of the target's body text.
constexpr double kTitleSize = 1.8, kBadgeSize = 1.5, kHeadSize = 1.2, kBodySize = 1.0,
                 kSmallSize = 0.93;
constexpr double kBadgeWidth = 20, kBadgeHeight = 3;
constexpr double kPlotTopBelowMargin = 5.2;  // the title and the line under it
constexpr double kPlotLeftOfMargin = 4.8;    // the y ticks' numbers and the axis' name, at least
constexpr double kNumberToPlot = 0.8;        // from a y number's end to the plot box
constexpr double kNameGap = 0.4;             // from the y axis' name to the widest number
constexpr double kNumberGap = 0.8;           // between the numbers of neighbouring ticks
constexpr double kBelowPlot = 3.8;           // the x ticks' numbers and the axis' name
constexpr double kLegendBelowPlot = 1.6;     // from there to the wide legend's first line
constexpr double kFindingsBelowPlot = 2.2;   // from there (or the legend) to the findings
constexpr double kPlotLeast = 14;     // the plot box's height at least, where the text leaves room
constexpr double kPlotSmallest = 10;  // and where the text needs it
constexpr double kLegendWidth = 26;   // the tall layout's column
constexpr double kLegendGap = 2;
constexpr double kColumnMost = 27;  // the wide layout's columns
constexpr double kLineStep = 1.4;   // from one line of body text to the next
constexpr double kFindingIndent = 5.2;
constexpr std::size_t kFindingsShown = 6;
constexpr double kCutWidth = 0.16, kTravelWidth = 0.09, kThin = 0.05, kRule = 0.09;
constexpr double kDashOn = 0.6, kDashOff = 0.3, kTravelDash = 0.3;

// The widths of characters in ems of DejaVu Sans (and of Tahoma, the Windows window's font),
// rounded up: narrow, wide, and the rest.
double CharWidth(unsigned char c, bool bold) {
  double w = 0.64;
  if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == 'i' || c == 'l' ||
      c == 'j' || c == '\'' || c == '|' || c == '(' || c == ')' || c == '[' || c == ']' ||
      c == 'I' || c == 'f') {
    w = 0.4;
  } else if (c == 't' || c == 'r') {  // narrow, but less so in bold faces
    w = 0.5;
  } else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') {
    w = 0.98;
  } else if (c >= 'A' && c <= 'Z') {
    w = 0.74;
  } else if (c >= 0xE0) {  // the lead of a three- or four-byte character: a sign such as a tick
    w = 0.86;
  }
  return bold ? w * 1.1 : w;
}

struct TBuilder {
  const TPreviewTarget& t;
  TTextLanguage language;
  std::vector<TShape>* out = nullptr;
  std::string noBreak;  // a statement the texts quote, never broken across lines

  double Em(double ems) const { return ems * t.em; }
  // A text's size: a window draws its fonts in whole pixels, the nearest to the size asked for,
  // and the text's room is measured at that size.
  double TextSize(double ems) const {
    return t.print ? Em(ems) : std::max(1.0, std::round(Em(ems)));
  }
  std::string Str(TLayoutStr id) const { return GetLayoutStr(id, language); }
  std::string View(TViewStr id) const { return GetViewStr(id, language); }

  void Rect(double x1, double y1, double x2, double y2, std::optional<TColour> fill,
            TStroke stroke = {}) {
    TShape s;
    s.kind = TShapeKind::Rect;
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    s.fill = fill;
    s.stroke = stroke;
    out->push_back(std::move(s));
  }
  void Line(double x1, double y1, double x2, double y2, TStroke stroke) {
    TShape s;
    s.kind = TShapeKind::Line;
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    s.stroke = stroke;
    out->push_back(std::move(s));
  }
  void Circle(double x, double y, double r, std::optional<TColour> fill, TStroke stroke) {
    TShape s;
    s.kind = TShapeKind::Circle;
    s.x1 = x, s.y1 = y, s.x2 = r;
    s.fill = fill;
    s.stroke = stroke;
    out->push_back(std::move(s));
  }
  void Text(double x, double y, double ems, const std::string& text, TColour colour = kInk,
            TAnchor anchor = TAnchor::Start, bool bold = false, bool vertical = false) {
    if (text.empty()) {
      return;
    }
    TShape s;
    s.kind = TShapeKind::Text;
    s.x1 = x, s.y1 = y;
    s.fill = colour;
    s.text = text;
    s.size = TextSize(ems);
    s.bold = bold;
    s.vertical = vertical;
    s.anchor = anchor;
    out->push_back(std::move(s));
  }
  // Wrapped text from (x, y) downward in a column of width, every line of it; returns the y of
  // the next line.
  double Paragraph(double x, double y, double width, double ems, const std::string& text,
                   TColour colour = kInk, bool bold = false, const std::string& noBreak = {},
                   TAnchor anchor = TAnchor::Start) {
    for (const std::string& line : WrapText(text, width, TextSize(ems), bold, noBreak)) {
      Text(x, y, ems, line, colour, anchor, bold);
      y += Em(kLineStep * ems);
    }
    return y;
  }
};

// The shapes draw makes, set aside instead of drawn: a part measured before it is placed.
template <class TDraw>
std::vector<TShape> Aside(TBuilder& b, TDraw&& draw) {
  std::vector<TShape> aside;
  std::vector<TShape>* kept = std::exchange(b.out, &aside);
  draw();
  b.out = kept;
  return aside;
}

// The lowest point the shapes reach (a text's letters included), and none for no shapes.
double Lowest(const std::vector<TShape>& shapes, double none) {
  double lowest = none;
  bool any = false;
  for (const TShape& s : shapes) {
    const double bottom = s.kind == TShapeKind::Text     ? TextBox(s).bottom
                          : s.kind == TShapeKind::Circle ? s.y1 + s.x2
                                                         : std::max(s.y1, s.y2);
    lowest = any ? std::max(lowest, bottom) : bottom;
    any = true;
  }
  return lowest;
}

// The layout with its height, the target's or as far as its shapes reach and the margin under
// them, and a white ground under all of it, drawn first.
TPreviewLayout Grounded(TPreviewLayout l) {
  const TPreviewTarget& t = l.target;
  // A layout made to end at the target's bottom ends there, its sums' rounding aside.
  // A window's drawing is whole pixels high, so that its white ground covers its last row.
  const double needed = Lowest(l.above, 0) + t.margin;
  l.height = needed <= t.height + 1e-6 ? t.height : t.print ? needed : std::ceil(needed);
  l.lineStep = kLineStep * kBodySize * t.em;
  TShape ground;
  ground.kind = TShapeKind::Rect;
  ground.x2 = t.width, ground.y2 = l.height;
  ground.fill = kWhite;
  l.below.insert(l.below.begin(), std::move(ground));
  return l;
}

TStroke Stroke(TColour colour, double width, double on = 0, double off = 0) {
  return {colour, width, on, off};
}

TPenLook LookOf(int pen) {
  for (const TPenLook& look : kPenLooks) {
    if (look.pen == pen) {
      return look;
    }
  }
  return kOtherPens[static_cast<unsigned>(pen) % std::size(kOtherPens)];
}

TStroke CutStroke(int pen, double em) {
  const TPenLook look = LookOf(pen);
  return look.dashed ? Stroke(look.colour, kCutWidth * em, kDashOn * em, kDashOff * em)
                     : Stroke(look.colour, kCutWidth * em);
}

TStroke TravelStroke(double em) {
  return Stroke(kTravel, kTravelWidth * em, kTravelDash * em, kTravelDash * em);
}

std::string Mm(double value) {
  return hpgl::Millimetres(value);
}

std::string Count(std::int64_t value) {
  return std::to_string(value);
}

// Where a point of an outline falls on a screen target: its pixel, both coordinates held to
// 16 bits (a screen is smaller, and every point lies inside the frame).
struct TPixelGrid {
  double scale = 0, offsetX = 0, offsetY = 0;  // program millimetres to pixels
  // The pixel column or row of a target coordinate: its floor, held to 16 bits. Held first and
  // then cut toward zero, one step down for a negative fraction: the same as the floor held,
  // without the library's floor in the layout's innermost loop.
  static std::uint32_t Held(double v) {
    v = std::clamp(v, -32768.0, 32767.0);
    std::int32_t i = static_cast<std::int32_t>(v);
    i -= static_cast<double>(i) > v ? 1 : 0;
    return static_cast<std::uint16_t>(i);
  }
  std::uint32_t Column(std::int32_t x) const {
    return Held(offsetX + x / kPlotterUnitsPerMm * scale);
  }
  std::uint32_t Row(std::int32_t y) const { return Held(offsetY - y / kPlotterUnitsPerMm * scale); }
};

// The pixels of an outline's points in program order. Consecutive moves mostly share an x or
// a y (a layer's cut keeps its height, the steps between layers their side), so the last column
// and row are kept.
class TPixelWalk {
 public:
  explicit TPixelWalk(const TPixelGrid& grid) : grid_(grid) {}
  std::uint32_t Pixel(TUnitPoint p) {
    if (!known_ || p.x != x_) {
      x_ = p.x;
      column_ = grid_.Column(p.x);
    }
    if (!known_ || p.y != y_) {
      y_ = p.y;
      row_ = grid_.Row(p.y);
    }
    known_ = true;
    return column_ << 16 | row_;
  }

 private:
  const TPixelGrid& grid_;
  bool known_ = false;
  std::int32_t x_ = 0, y_ = 0;
  std::uint32_t column_ = 0, row_ = 0;
};

// The pixel pairs a drawing has drawn a line between: an open-addressing table of 64-bit keys,
// since a hundred thousand layers ask it about a million times per outline and a node per key
// (std::unordered_set) took most of the layout's time.
class TPixelPairSet {
 public:
  // True when key was not in the set; it is then.
  bool Insert(std::uint64_t key) {
    if (key == kEmpty) {
      return !std::exchange(hasEmptyKey_, true);
    }
    if (2 * (count_ + 1) > slots_.size()) {
      Grow();
    }
    for (std::size_t at = Home(key);; at = (at + 1) & mask_) {
      if (slots_[at] == key) {
        return false;
      }
      if (slots_[at] == kEmpty) {
        slots_[at] = key;
        ++count_;
        return true;
      }
    }
  }

 private:
  static constexpr std::uint64_t kEmpty = 0;
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Grow() {
    std::vector<std::uint64_t> old = std::move(slots_);
    const std::size_t size = old.empty() ? 1024 : 2 * old.size();
    slots_.assign(size, kEmpty);
    mask_ = size - 1;
    shift_ = 64 - std::countr_zero(size);
    for (const std::uint64_t key : old) {
      if (key != kEmpty) {
        std::size_t at = Home(key);
        while (slots_[at] != kEmpty) {
          at = (at + 1) & mask_;
        }
        slots_[at] = key;
      }
    }
  }
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0, mask_ = 0;
  int shift_ = 64;
  bool hasEmptyKey_ = false;
};

// The polylines of one pen state (down: the cuts, up: the travel) as the walk over an outline
// builds them. With a pixel grid (a screen) only what its pixels can show: a move that stays in
// its pixel is joined to the next, and a move between two pixels that the outline already drew
// between is left out, so a hundred thousand layers closer than a pixel draw as the few lines
// the eye sees, while every line a pixel or more from the others stays.
class TPieceBuilder {
 public:
  TPieceBuilder(TUnitPoint entry, std::uint32_t entryPixel) : at_(entry), atPixel_(entryPixel) {}

  // A move of the other pen state: the polyline ends, the pen stands at to.
  void Leave(TUnitPoint to, std::uint32_t toPixel) {
    piece_ = nullptr;
    at_ = to;
    atPixel_ = toPixel;
  }

  void Move(TUnitPoint to, std::uint32_t toPixel, bool onGrid) {
    if (onGrid) {
      if (toPixel == atPixel_ && piece_ != nullptr) {
        return;  // within the pixel: the polyline goes on from where it stands
      }
      const std::uint64_t pair = toPixel < atPixel_ ? std::uint64_t{toPixel} << 32 | atPixel_
                                                    : std::uint64_t{atPixel_} << 32 | toPixel;
      if (!drawn_.Insert(pair)) {
        Leave(to, toPixel);  // drawn already
        return;
      }
      atPixel_ = toPixel;
    }
    if (piece_ != nullptr && piece_->size() > kSegmentsPerPath) {
      piece_ = nullptr;
    }
    if (piece_ == nullptr) {
      piece_ = &pieces_.emplace_back();
      piece_->push_back(at_);
    }
    piece_->push_back(to);
    at_ = to;
  }

  std::vector<std::vector<TUnitPoint>> Take() { return std::move(pieces_); }

 private:
  std::vector<std::vector<TUnitPoint>> pieces_;
  std::vector<TUnitPoint>* piece_ = nullptr;  // the open polyline, standing at the pen
  TUnitPoint at_;
  std::uint32_t atPixel_;
  TPixelPairSet drawn_;  // pixel pairs, the lower one first
};

// The pen-up and the pen-down moves of one outline as polylines, in one walk over its moves.
void AddPieces(const hpgl::Outline& outline, const TPixelGrid* grid, TOutlineDrawing& d) {
  const TUnitPoint entry{static_cast<std::int32_t>(outline.entryX),
                         static_cast<std::int32_t>(outline.entryY)};
  std::optional<TPixelWalk> pixels;
  if (grid != nullptr) {
    pixels.emplace(*grid);
  }
  const std::uint32_t entryPixel = pixels ? pixels->Pixel(entry) : 0;
  TPieceBuilder travel(entry, entryPixel), cut(entry, entryPixel);
  for (const hpgl::Move& move : outline.moves) {
    if (!move.hasPoint) {
      continue;
    }
    const TUnitPoint to{static_cast<std::int32_t>(move.x), static_cast<std::int32_t>(move.y)};
    const std::uint32_t toPixel = pixels ? pixels->Pixel(to) : 0;
    TPieceBuilder& drawing = move.penDown ? cut : travel;
    TPieceBuilder& other = move.penDown ? travel : cut;
    other.Leave(to, toPixel);
    drawing.Move(to, toPixel, grid != nullptr);
  }
  d.travel = travel.Take();
  d.cut = cut.Take();
}

// The area the drawing must show, in program millimetres: the zero, every point, the work area.
struct TExtent {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  void Add(double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// The legend's columns: each outline's figures, the key, the checks. Each writes itself from
// (x, y) in a column of width and returns the y below it.
class TLegend {
 public:
  TLegend(TBuilder& b, const hpgl::CheckReport& report, const TPreviewInput& input)
      : b_(b), report_(report), input_(input) {}

  double Outline(const hpgl::OutlineFigures& o, double x, double y, double width) {
    const double e = b_.t.em;
    b_.Line(x, y - 0.35 * e, x + 2.9 * e, y - 0.35 * e, CutStroke(o.pen, e));
    b_.Text(x + 3.6 * e, y, kHeadSize, OutlineTitle(o.pen, b_.language), kInk, TAnchor::Start,
            true);
    y += kHeadSize * kLineStep * e;
    const std::string lines[] = {
        FillArguments(b_.Str(TLayoutStr::OutlineRange),
                      {Count(o.firstStatement), Count(o.firstStatement + o.statements - 1),
                       Count(o.moveStatements)}),
        FillArguments(b_.Str(TLayoutStr::OutlineCut),
                      {Count(o.cuttingMoves), Mm(std::round(o.cutLength * 10) / 10)}),
        o.hasPoints ? FillArguments(b_.Str(TLayoutStr::OutlineBox),
                                    {Mm(o.minX), Mm(o.maxX), Mm(o.minY), Mm(o.maxY)})
                    : b_.Str(TLayoutStr::NoPoints),
        o.hasPoints ? FillArguments(b_.Str(TLayoutStr::OutlineEnds),
                                    {Mm(o.startX), Mm(o.startY), Mm(o.endX), Mm(o.endY)})
                    : std::string(),
    };
    for (const std::string& line : lines) {
      if (!line.empty()) {
        y = b_.Paragraph(x + 0.7 * e, y, width - 0.7 * e, kSmallSize, line);
      }
    }
    return y + 0.8 * e;
  }

  double Key(double x, double y, double width) {
    const double e = b_.t.em;
    const double textX = x + 3.6 * e, textWidth = width - 3.6 * e;
    const auto box = [&](std::optional<TColour> fill, TStroke edge) {
      b_.Rect(x, y - 0.9 * e, x + 2.9 * e, y + 0.2 * e, fill, edge);
    };
    box(kWorkFill, Stroke(kQuiet, kRule * e));
    y = b_.Paragraph(textX, y, textWidth, kBodySize,
                     input_.workArea
                         ? FillArguments(b_.Str(TLayoutStr::WorkAreaSize),
                                         {Mm(input_.workArea->width), Mm(input_.workArea->height)})
                         : b_.Str(TLayoutStr::NoWorkArea)) +
        0.3 * e;
    b_.Line(x + 0.3 * e, y - 0.35 * e, x + 2.6 * e, y - 0.35 * e, TravelStroke(e));
    y = b_.Paragraph(textX, y, textWidth, kBodySize, b_.View(TViewStr::Travel)) + 0.3 * e;
    box(kNoGo, {});
    y = b_.Paragraph(textX, y, textWidth, kBodySize, b_.View(TViewStr::NoGo)) + 0.3 * e;
    b_.Circle(x + 1.45 * e, y - 0.35 * e, 0.46 * e, kWhite, Stroke(kInk, 0.14 * e));
    y = b_.Paragraph(textX, y, textWidth, kBodySize, b_.View(TViewStr::StartPoint));
    return y + 0.8 * e;
  }

  double Checks(double x, double y, double width) {
    const double e = b_.t.em;
    b_.Text(x, y, kHeadSize, b_.Str(TLayoutStr::Checks), kInk, TAnchor::Start, true);
    y += kHeadSize * kLineStep * e;
    constexpr struct {
      hpgl::Check check;
      TLayoutStr text;
    } kChecks[] = {
        {hpgl::Check::OutlineCount, TLayoutStr::CheckCount},
        {hpgl::Check::InStep, TLayoutStr::CheckStep},
        {hpgl::Check::StartAtZero, TLayoutStr::CheckStart},
        {hpgl::Check::BelowZero, TLayoutStr::CheckZero},
        {hpgl::Check::WorkArea, TLayoutStr::CheckWorkArea},
        {hpgl::Check::PanelCut, TLayoutStr::CheckPanelCut},
    };
    for (const auto& c : kChecks) {
      // The work area and the foam block are known from the project; without one the block's
      // check is not listed (the work area's line already says that no project is given).
      const bool fromProject = c.check == hpgl::Check::WorkArea || c.check == hpgl::Check::PanelCut;
      if (c.check == hpgl::Check::PanelCut && !input_.workArea) {
        continue;
      }
      const bool passed = report_.Passed(c.check);
      const bool known = !fromProject || input_.workArea.has_value();
      const bool warning = fromProject;
      b_.Text(x + 0.3 * e, y, kBodySize,
              !known    ? "-"
              : passed  ? "\u2713"
              : warning ? "!"
                        : "\u2717",
              !known || passed ? kPassGreen
              : warning        ? kWarnAmber
                               : kFailRed,
              TAnchor::Start, true);
      y = b_.Paragraph(x + 2 * e, y, width - 2 * e, kBodySize,
                       known ? b_.Str(c.text) : b_.Str(TLayoutStr::NotChecked),
                       known ? kInk : kQuiet);
    }
    return y + 0.8 * e;
  }

  // The height of each column when drawn at width, found by drawing it aside.
  double Height(int column, double width) {
    double bottom = 0;
    Aside(b_, [&] { bottom = Draw(column, 0, 0, width); });
    return bottom;
  }

  int Columns() const { return static_cast<int>(report_.outlines.size()) + 2; }

  double Draw(int column, double x, double y, double width) {
    const int outlines = static_cast<int>(report_.outlines.size());
    if (column < outlines) {
      return Outline(report_.outlines[static_cast<std::size_t>(column)], x, y, width);
    }
    return column == outlines ? Key(x, y, width) : Checks(x, y, width);
  }

 private:
  TBuilder& b_;
  const hpgl::CheckReport& report_;
  const TPreviewInput& input_;
};

// The lines under the plot: what to change, then the findings (at most kFindingsShown, each
// whole), or the sentence that every check passed.
struct TFindingLine {
  std::string label;
  std::string text;
  TColour colour;
  bool bold = false;
};

std::vector<TFindingLine> FindingLines(const TBuilder& b, const hpgl::CheckReport& report,
                                       const TPreviewInput& input) {
  std::vector<TFindingLine> lines;
  for (const std::string& advice : input.advice) {
    lines.push_back({"", advice, kFailRed, true});
  }
  // The advice takes the room of findings, leaving one at least.
  const std::size_t most =
      kFindingsShown > input.advice.size() ? kFindingsShown - input.advice.size() : 1;
  std::size_t shown = 0;
  for (const hpgl::Finding& f : report.findings) {
    if (shown == most) {
      lines.push_back(
          {"",
           FillArguments(b.Str(TLayoutStr::MoreFindings),
                         {Count(static_cast<std::int64_t>(report.findings.size() - most))}),
           kInk});
      break;
    }
    const TColour colour = f.severity == hpgl::Severity::Failure   ? kFailRed
                           : f.severity == hpgl::Severity::Warning ? kWarnAmber
                                                                   : kQuiet;
    const std::string where =
        f.statement > 0 ? b.View(TViewStr::Statement) + " " + Count(f.statement) + ": " : "";
    lines.push_back(
        {SeverityLabel(f.severity, b.language), where + FindingText(f, b.language), colour});
    ++shown;
  }
  if (shown == 0 && input.advice.empty()) {
    lines.push_back({"", b.Str(TLayoutStr::EveryCheck), kPassGreen});
  }
  return lines;
}

// Where a failure or warning is marked: its point, or the point of its statement's move.
std::optional<TUnitPoint> MarkPoint(const hpgl::Program& program, const hpgl::Finding& finding) {
  if (finding.hasPoint) {
    return TUnitPoint{static_cast<std::int32_t>(finding.x), static_cast<std::int32_t>(finding.y)};
  }
  for (const hpgl::Outline& outline : program.outlines) {
    if (finding.statement < outline.firstStatement || finding.statement > outline.lastStatement) {
      continue;
    }
    for (const hpgl::Move& move : outline.moves) {
      if (move.statement == finding.statement && move.hasPoint) {
        return TUnitPoint{static_cast<std::int32_t>(move.x), static_cast<std::int32_t>(move.y)};
      }
    }
  }
  return std::nullopt;
}

void AddHeader(TBuilder& b, TPreviewLayout& l, std::string title, hpgl::Verdict judged,
               const std::string& summary) {
  const TPreviewTarget& t = b.t;
  const double e = t.em;
  // Green only for a program that passes and cuts a panel: one that cuts none is amber, whatever
  // else it passes.
  constexpr struct {
    TViewStr text;
    TColour colour;
  } kBadges[] = {{TViewStr::CheckPassed, kPassGreen},
                 {TViewStr::CutsNoPanel, kWarnAmber},
                 {TViewStr::CheckFailed, kFailRed}};  // by hpgl::Verdict
  const std::string verdict = b.View(kBadges[static_cast<int>(judged)].text);
  const TColour badge = kBadges[static_cast<int>(judged)].colour;
  const double badgeWidth =
      std::max(kBadgeWidth * e, TextWidth(verdict, b.Em(kBadgeSize), true) + 2 * e);
  const double badgeLeft = t.width - t.margin - badgeWidth;
  const double titleRoom = badgeLeft - t.margin - e;
  if (TextWidth(title, b.Em(kTitleSize), true) > titleRoom) {
    // Cut from the left: the end of a file name says most.
    std::size_t cut = 0;
    while (cut < title.size() &&
           TextWidth("..." + title.substr(cut), b.Em(kTitleSize), true) > titleRoom) {
      ++cut;
      while (cut < title.size() && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) {
        ++cut;  // not inside a UTF-8 character
      }
    }
    title = "..." + title.substr(cut);
  }
  b.Text(t.margin, t.margin + 1.7 * e, kTitleSize, title, kInk, TAnchor::Start, true);
  l.verdictLeft = badgeLeft, l.verdictTop = t.margin;
  l.verdictRight = t.width - t.margin, l.verdictBottom = t.margin + kBadgeHeight * e;
  b.Rect(l.verdictLeft, l.verdictTop, l.verdictRight, l.verdictBottom, badge);
  b.Text(t.width - t.margin - badgeWidth / 2, t.margin + 2.05 * e, kBadgeSize, verdict, kWhite,
         TAnchor::Middle, true);
  b.Text(t.margin, t.margin + 3.6 * e, kBodySize, summary, kQuiet);
}

// The millimetres the plot box shows.
struct TVisible {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

TVisible Visible(const TPreviewLayout& l) {
  return {(l.plotLeft - l.offsetX) / l.scale, (l.plotRight - l.offsetX) / l.scale,
          (l.offsetY - l.plotBottom) / l.scale, (l.offsetY - l.plotTop) / l.scale};
}

// A tick of an axis: its millimetres and its number.
struct TTick {
  double value = 0;
  std::string label;
};

// The ticks of from..to at step (100 at most).
std::vector<TTick> TicksOf(double from, double to, double step) {
  std::vector<TTick> ticks;
  const double first = std::ceil(from / step - 1e-9), last = std::floor(to / step + 1e-9);
  for (double i = first; i <= last && i - first < 100; ++i) {
    const double v = i * step;
    ticks.push_back({v, Mm(std::abs(v) < step / 2 ? 0 : v)});
  }
  return ticks;
}

// The widest of the ticks' numbers, drawn at size.
double WidestLabel(const std::vector<TTick>& ticks, double size) {
  double widest = 0;
  for (const TTick& t : ticks) {
    widest = std::max(widest, TextWidth(t.label, size, false));
  }
  return widest;
}

// The ticks of both axes at one step, so that the grid's cells are square: the finest step of
// about ten to the plot at which the numbers of neighbouring ticks stay apart, across (x) and one
// above the other (y).
struct TTicks {
  std::vector<TTick> x, y;
};

TTicks Ticks(const TBuilder& b, const TPreviewLayout& l) {
  const double em = b.t.em, size = b.TextSize(kSmallSize);
  const TVisible v = Visible(l);
  const double numberHeight = (kTextAscent + kTextDescent) * size;
  double step = NiceStep(std::max(v.x1 - v.x0, v.y1 - v.y0), 10);
  TTicks ticks;
  for (int tries = 0; tries < 200; ++tries) {
    ticks = {TicksOf(v.x0, v.x1, step), TicksOf(v.y0, v.y1, step)};
    const double apart = step * l.scale;
    if (apart >= WidestLabel(ticks.x, size) + kNumberGap * em &&
        apart >= numberHeight + kNumberGap * em) {
      break;
    }
    step = NiceStep(step * 1.5, 1);  // the next of 1, 2, 5 times a power of ten
  }
  return ticks;
}

// How far the plot box stands from the margin for y numbers of that width: the axis' name
// turned upward, a gap, the numbers and the ticks.
double PlotLeftOfMargin(const TBuilder& b, double widestNumber) {
  const double em = b.t.em;
  return std::max(kPlotLeftOfMargin * em, (kTextAscent + kTextDescent) * b.TextSize(kBodySize) +
                                              kNameGap * em + widestNumber + kNumberToPlot * em);
}

// The axes with ticks, their numbers and names, the grid, the no-go zone and the machine's zero.
// An x number that would reach past numbersRight (into the legend, off the drawing) is left out,
// its tick and grid line kept.
void AddAxes(TBuilder& b, const TPreviewLayout& l, const TTicks& ticks, double numbersRight) {
  const double e = b.t.em;
  const TVisible v = Visible(l);
  // Left of and below the machine's zero the wire must never go.
  const double zeroX = std::clamp(l.X(0), l.plotLeft, l.plotRight);
  const double zeroY = std::clamp(l.Y(0), l.plotTop, l.plotBottom);
  if (zeroX > l.plotLeft) {
    b.Rect(l.plotLeft, l.plotTop, zeroX, l.plotBottom, kNoGo);
  }
  if (zeroX < l.plotRight && zeroY < l.plotBottom) {
    b.Rect(zeroX, zeroY, l.plotRight, l.plotBottom, kNoGo);
  }
  for (const TTick& tick : ticks.x) {
    const double x = l.X(tick.value);
    b.Line(x, l.plotTop, x, l.plotBottom, Stroke(kGrid, kThin * e));
    b.Line(x, l.plotBottom, x, l.plotBottom + 0.55 * e, Stroke(kInk, kRule * e));
    const double half = TextWidth(tick.label, b.TextSize(kSmallSize), false) / 2;
    if (x - half >= 0 && x + half <= numbersRight) {
      b.Text(x, l.plotBottom + 1.6 * e, kSmallSize, tick.label, kInk, TAnchor::Middle);
    }
  }
  for (const TTick& tick : ticks.y) {
    const double y = l.Y(tick.value);
    b.Line(l.plotLeft, y, l.plotRight, y, Stroke(kGrid, kThin * e));
    b.Line(l.plotLeft - 0.55 * e, y, l.plotLeft, y, Stroke(kInk, kRule * e));
    b.Text(l.plotLeft - kNumberToPlot * e, y + 0.33 * e, kSmallSize, tick.label, kInk,
           TAnchor::End);
  }
  b.Rect(l.plotLeft, l.plotTop, l.plotRight, l.plotBottom, std::nullopt, Stroke(kFrame, kRule * e));
  b.Text((l.plotLeft + l.plotRight) / 2, l.plotBottom + 3.2 * e, kBodySize, b.View(TViewStr::AxisX),
         kInk, TAnchor::Middle);
  // The y axis' name left of the widest number, its letters' foot a gap away from it.
  const double nameX = l.plotLeft - kNumberToPlot * e -
                       WidestLabel(ticks.y, b.TextSize(kSmallSize)) - kNameGap * e -
                       kTextDescent * b.TextSize(kBodySize);
  b.Text(nameX, (l.plotTop + l.plotBottom) / 2, kBodySize, b.View(TViewStr::AxisY), kInk,
         TAnchor::Middle, false, true);
  // The machine's zero.
  if (v.x0 <= 0 && 0 <= v.x1 && v.y0 <= 0 && 0 <= v.y1) {
    b.Line(l.X(0) - 1.1 * e, l.Y(0), l.X(0) + 1.1 * e, l.Y(0), Stroke(kInk, 0.13 * e));
    b.Line(l.X(0), l.Y(0) - 1.1 * e, l.X(0), l.Y(0) + 1.1 * e, Stroke(kInk, 0.13 * e));
  }
}

// The lines under the plot from top, in a column of width from the margin; returns the y
// below them.
double AddFindingLines(TBuilder& b, const std::vector<TFindingLine>& lines, double top,
                       double width) {
  const TPreviewTarget& t = b.t;
  const double e = t.em;
  b.Line(t.margin, top - 1.3 * e, t.margin + width, top - 1.3 * e, Stroke(kFrame, kRule * e));
  double y = top;
  for (const TFindingLine& line : lines) {
    const double indent = line.label.empty() ? 0 : kFindingIndent * e;
    b.Text(t.margin, y, kBodySize, line.label, line.colour, TAnchor::Start, true);
    y = b.Paragraph(t.margin + indent, y, width - indent, kBodySize, line.text, line.colour,
                    line.bold, b.noBreak);
  }
  return y;
}

// How far the lines' letters reach below the first line's baseline in a column of width.
double FindingLinesHeight(TBuilder& b, const std::vector<TFindingLine>& lines, double width) {
  return Lowest(Aside(b, [&] { AddFindingLines(b, lines, 0, width); }), 0);
}

// A ring's label: beside the ring, inside the plot box, where it meets none of the labels placed
// before it; of the places right of the ring and left of it, above and below, then further up and
// down a line at a time, the first free one. Rings on one point get their labels one under
// another. A label that finds no free place (a plot box too small for them all) takes the first.
TShape RingLabel(const TBuilder& b, double x, double y, const std::string& text,
                 const TBox& plotBox, const std::vector<TBox>& placed) {
  const double e = b.t.em;
  TShape label;
  label.kind = TShapeKind::Text;
  label.text = text;
  label.size = b.TextSize(kBodySize);
  label.bold = true;
  std::optional<TShape> first;
  for (int away = 0; away < 40; ++away) {
    for (const double baseline :
         {y - 0.86 * e - away * kLineStep * e, y + 1.9 * e + away * kLineStep * e}) {
      for (const TAnchor side : {TAnchor::Start, TAnchor::End}) {
        label.x1 = side == TAnchor::Start ? x + 1.2 * e : x - 1.2 * e;
        label.y1 = baseline;
        label.anchor = side;
        const TBox box = TextBox(label);
        if (!first) {
          first = label;
        }
        if (plotBox.Contains(box) &&
            std::none_of(placed.begin(), placed.end(),
                         [&](const TBox& other) { return other.Intersects(box); })) {
          return label;
        }
      }
    }
  }
  return *first;
}

}  // namespace

TPreviewLayout LayOutProgram(const hpgl::Program& program, const hpgl::CheckReport& report,
                             const TPreviewInput& input, const TPreviewTarget& target) {
  TPreviewLayout l;
  l.target = target;
  l.hasPlot = true;
  TBuilder b{target, input.language, &l.above, input.quotedStatement};
  const double e = target.em, m = target.margin;

  TExtent extent;
  for (const hpgl::OutlineFigures& o : report.outlines) {
    if (o.hasPoints) {
      extent.Add(o.minX, o.minY);
      extent.Add(o.maxX, o.maxY);
    }
  }
  if (input.workArea) {
    extent.Add(input.workArea->width, input.workArea->height);
  }
  const double spanX = std::max(extent.maxX - extent.minX, 1.0) * 1.08;
  const double spanY = std::max(extent.maxY - extent.minY, 1.0) * 1.08;

  TLegend legend(b, report, input);
  const std::vector<TFindingLine> findingLines = FindingLines(b, report, input);

  // Two arrangements: a tall drawing gets the plot box left and the legend in a column right of
  // it; a wide one gets the whole width and the legend in columns under it. Either way the plot
  // box is as high as the drawing needs, at least kPlotLeast ems (down to kPlotSmallest where the
  // text needs the room), and what follows moves up. Where the text needs more room than the
  // target has even then, the arrangement that needs the least more is taken, with the smallest
  // plot box, and the drawing grows downward.
  l.plotTop = m + kPlotTopBelowMargin * e;
  const double least = kPlotLeast * e, smallest = kPlotSmallest * e;
  const double tallRight = target.width - m - (kLegendWidth + kLegendGap) * e;
  const double wideRight = target.width - m;
  const double legendX = tallRight + kLegendGap * e, legendWidth = target.width - m - legendX;
  const int columns = legend.Columns();
  const double columnWidth = std::min((target.width - 2 * m) / columns, kColumnMost * e);
  double wideLegendHeight = 0;
  for (int c = 0; c < columns; ++c) {
    wideLegendHeight = std::max(wideLegendHeight, legend.Height(c, columnWidth - e));
  }
  // The tall arrangement's legend: its columns one under another from y; returns the y below.
  const auto tallLegend = [&](double y) {
    for (int c = 0; c < columns; ++c) {
      y = legend.Draw(c, legendX, y, legendWidth);
    }
    if (report.outlines.empty()) {
      // Said in the outlines' place; the finding that the program moves nothing is the warning.
      y = b.Paragraph(legendX, y, legendWidth, kBodySize, b.View(TViewStr::NoOutline), kQuiet);
    }
    return y;
  };
  const double tallLegendLowest =
      Lowest(Aside(b, [&] { tallLegend(l.plotTop + 1.2 * e); }), l.plotTop);
  // The findings stand under the plot: across the whole width under a wide one, in the plot's
  // column beside the legend under a tall one. The lowest each plot box may reach for the
  // findings to end on the target:
  const double wideFindingsWidth = target.width - 2 * m, tallFindingsWidth = tallRight - m;
  const double tallBottomMost = target.height - m - (kBelowPlot + kFindingsBelowPlot) * e -
                                FindingLinesHeight(b, findingLines, tallFindingsWidth);
  const double wideBottomMost =
      target.height - m - (kBelowPlot + kLegendBelowPlot + kFindingsBelowPlot) * e -
      wideLegendHeight - FindingLinesHeight(b, findingLines, wideFindingsWidth);
  // How far each would reach below the target with the smallest plot box; 0 where it fits.
  const double tallMore = std::max(
      {0.0, l.plotTop + smallest - tallBottomMost, tallLegendLowest - (target.height - m)});
  const double wideMore = std::max(0.0, l.plotTop + smallest - wideBottomMost);

  // The plot box for its left side: its scale, right side, bottom and offsets.
  bool wide = false;
  const auto place = [&](double plotLeft) {
    l.plotLeft = plotLeft;
    const auto highest = [&](double bottom) { return std::max(bottom - l.plotTop, smallest); };
    const auto scaleIn = [&](double right, double bottom) {
      return std::max(std::min((right - l.plotLeft) / spanX, highest(bottom) / spanY), 1e-9);
    };
    wide = report.outlines.size() <= 2 &&
           (tallMore > 0 || wideMore > 0
                ? wideMore < tallMore
                : scaleIn(wideRight, wideBottomMost) > 1.1 * scaleIn(tallRight, tallBottomMost));
    l.plotRight = wide ? wideRight : tallRight;
    const double bottomMost = wide ? wideBottomMost : tallBottomMost;
    l.scale = scaleIn(l.plotRight, bottomMost);
    l.plotBottom = l.plotTop + std::max(spanY * l.scale, std::min(least, highest(bottomMost)));
    // The extent held at the box's lower left corner with a small margin, where the machine's
    // zero sits for a sound program.
    l.offsetX = l.plotLeft + (spanX / 1.08) * 0.04 * l.scale - extent.minX * l.scale;
    l.offsetY = l.plotBottom - (spanY / 1.08) * 0.04 * l.scale + extent.minY * l.scale;
  };
  // The y numbers decide how far the plot box stands from the margin, and the box's scale decides
  // the numbers: placed again until the widest number has its room.
  double plotLeft = m + kPlotLeftOfMargin * e;
  TTicks ticks;
  for (int pass = 0; pass < 8; ++pass) {
    place(plotLeft);
    ticks = Ticks(b, l);
    const double needed = m + PlotLeftOfMargin(b, WidestLabel(ticks.y, b.TextSize(kSmallSize)));
    if (needed <= plotLeft + 1e-9) {
      break;
    }
    plotLeft = needed;
  }

  b.out = &l.below;
  if (input.workArea) {
    const double w = input.workArea->width, h = input.workArea->height;
    b.Rect(l.X(std::min(0.0, w)), l.Y(std::max(0.0, h)), l.X(std::max(0.0, w)),
           l.Y(std::min(0.0, h)), kWorkFill, Stroke(kQuiet, 0.1 * e));
  }
  AddAxes(b, l, ticks, wide ? target.width : legendX - kNumberGap * e / 2);

  const TPixelGrid grid{l.scale, l.offsetX, l.offsetY};
  int index = 0;
  for (const hpgl::Outline& outline : program.outlines) {
    TOutlineDrawing& d = l.outlines.emplace_back();
    d.index = ++index;
    d.pen = outline.pen;
    d.travelStroke = TravelStroke(e);
    d.cutStroke = CutStroke(outline.pen, e);
    AddPieces(outline, target.print ? nullptr : &grid, d);
  }

  b.out = &l.above;
  for (const hpgl::OutlineFigures& o : report.outlines) {
    if (o.hasPoints) {
      b.Circle(l.X(o.startX), l.Y(o.startY), 0.46 * e, kWhite, Stroke(kInk, 0.14 * e));
    }
  }
  // Each failure and warning ringed and its statement named, so a fault too small to see at
  // the drawing's scale is still found.
  const TBox plotBox{l.plotLeft, l.plotTop, l.plotRight, l.plotBottom};
  std::vector<TBox> labels;
  std::vector<std::tuple<TUnitPoint, std::int64_t>> named;  // the points and statements labelled
  std::size_t marked = 0;
  for (const hpgl::Finding& f : report.findings) {
    if (f.severity == hpgl::Severity::Note || f.statement == 0 || marked == kFindingsShown) {
      continue;
    }
    const std::optional<TUnitPoint> at = MarkPoint(program, f);
    if (!at) {
      continue;
    }
    ++marked;
    const TColour colour = f.severity == hpgl::Severity::Failure ? kFailRed : kWarnAmber;
    const double x = l.X(at->x / kPlotterUnitsPerMm), y = l.Y(at->y / kPlotterUnitsPerMm);
    b.Circle(x, y, 0.93 * e, std::nullopt, Stroke(colour, 0.21 * e));
    // Two findings of one statement at one point (where an outline starts below zero) are one
    // label.
    if (std::find(named.begin(), named.end(), std::tuple(*at, f.statement)) != named.end()) {
      continue;
    }
    named.emplace_back(*at, f.statement);
    const TShape label =
        RingLabel(b, x, y, b.View(TViewStr::Statement) + " " + Count(f.statement), plotBox, labels);
    labels.push_back(TextBox(label));
    b.Text(label.x1, label.y1, kBodySize, label.text, colour, label.anchor, true);
  }

  std::string summary = FillArguments(
      b.Str(TLayoutStr::Summary),
      {Count(program.statementCount), Count(static_cast<std::int64_t>(report.outlines.size()))});
  if (target.print) {
    summary += "; " + FillArguments(b.Str(TLayoutStr::PrintScale),
                                    {Mm(std::round(1 / l.scale * 10) / 10)});
  }
  AddHeader(b, l, input.title.empty() ? b.Str(TLayoutStr::Title) : input.title,
            hpgl::VerdictOf(report), summary);

  if (wide) {
    const double top = l.plotBottom + (kBelowPlot + kLegendBelowPlot) * e;
    double legendBottom = top;
    for (int c = 0; c < columns; ++c) {
      legendBottom =
          std::max(legendBottom, legend.Draw(c, m + c * columnWidth, top, columnWidth - e));
    }
    AddFindingLines(b, findingLines, legendBottom + kFindingsBelowPlot * e, wideFindingsWidth);
  } else {
    tallLegend(l.plotTop + 1.2 * e);
    AddFindingLines(b, findingLines, l.plotBottom + (kBelowPlot + kFindingsBelowPlot) * e,
                    tallFindingsWidth);
  }
  return Grounded(std::move(l));
}

TPreviewLayout LayOutMessage(const std::string& headline, const std::vector<std::string>& lines,
                             const std::string& noBreak, const TPreviewTarget& target,
                             TTextLanguage language) {
  TPreviewLayout l;
  l.target = target;
  TBuilder b{target, language, &l.above, noBreak};
  const double e = target.em;
  l.verdictRight = target.width - target.margin, l.verdictTop = target.margin;
  l.verdictLeft = l.verdictRight - kBadgeWidth * e,
  l.verdictBottom = l.verdictTop + kBadgeHeight * e;
  const double width = target.width - 2 * target.margin - 8 * e;
  const auto text = [&](double y) {
    y = b.Paragraph(target.width / 2, y, width, 1.45, headline, kFailRed, true, {},
                    TAnchor::Middle);
    y += e;
    for (const std::string& line : lines) {
      y = b.Paragraph(target.width / 2, y, width, 1.2, line, kInk, false, b.noBreak,
                      TAnchor::Middle) +
          0.5 * e;
    }
  };
  // A third down the target; higher where the text would pass its bottom, but below the verdict's
  // place; from there the drawing grows.
  const double lowest = Lowest(Aside(b, [&] { text(0); }), 0);
  const double highest = l.verdictBottom + 1.45 * kTextAscent * e + e;
  text(std::max(highest, std::min(target.height * 0.3, target.height - target.margin - lowest)));
  return Grounded(std::move(l));
}

TPreviewTarget PageTarget() {
  return {297, 210, 2.8, 12, true};
}

TPreviewTarget WindowTarget(double width, double height) {
  // The body text is 11 px in a window of 860 x 500 and larger ones; a smaller window draws
  // everything smaller, down to 7 px.
  const double em = std::clamp(std::min(width / 78.0, height / 45.5), 7.0, 11.0);
  return {width, height, em, em * 1.1, false};
}

TPreviewLayout LayOutForWindow(const TPreviewState& state, const TPreviewWindow& window,
                               TTextLanguage language) {
  TPreviewLayout layout = LayOutState(state, WindowTarget(window.width, window.height), language);
  if (layout.height > window.height) {
    // Taller than the window: it scrolls, and the scroll bar takes its width.
    layout =
        LayOutState(state, WindowTarget(window.width - window.scrollBar, window.height), language);
  }
  return layout;
}

bool SuitsWindow(const TPreviewLayout& layout, const TPreviewWindow& window) {
  const double width =
      layout.height > window.height ? window.width - window.scrollBar : window.width;
  return layout.target.width == width && layout.target.height == window.height;
}

bool Scrolls(const TPreviewLayout& layout, const TPreviewWindow& window) {
  return layout.target.width < window.width;
}

double NiceStep(double span, double parts) {
  const double raw = std::max(span / parts, 1e-3);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) {
      return m * power;
    }
  }
  return 10 * power;
}

double TextWidth(const std::string& text, double size, bool bold) {
  double width = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) {  // one per UTF-8 character
      width += CharWidth(byte, bold);
    }
  }
  return width * size;
}

TBox TextBox(const TShape& text) {
  const double length = TextWidth(text.text, text.size, text.bold);
  // From the anchor back to where the line starts, along the line.
  const double back = text.anchor == TAnchor::Start    ? 0
                      : text.anchor == TAnchor::Middle ? length / 2
                                                       : length;
  const double ascent = kTextAscent * text.size, descent = kTextDescent * text.size;
  if (text.vertical) {  // reads upward, its letters' tops to the left
    return {text.x1 - ascent, text.y1 - length + back, text.x1 + descent, text.y1 + back};
  }
  return {text.x1 - back, text.y1 - ascent, text.x1 - back + length, text.y1 + descent};
}

std::vector<std::string> WrapText(const std::string& text, double width, double size, bool bold,
                                  const std::string& noBreak) {
  // The breaks a line may take: blanks outside noBreak.
  std::vector<bool> glued(text.size(), false);
  if (!noBreak.empty()) {
    for (std::size_t at = text.find(noBreak); at != std::string::npos;
         at = text.find(noBreak, at + noBreak.size())) {
      std::fill(glued.begin() + static_cast<std::ptrdiff_t>(at),
                glued.begin() + static_cast<std::ptrdiff_t>(at + noBreak.size()), true);
    }
  }
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    // A blank before a unit does not break: an amount stays with it ("+398 mm").
    while (end < text.size() &&
           (text[end] != ' ' || glued[end] || text.compare(end + 1, 2, "mm") == 0)) {
      ++end;
    }
    const std::string word = text.substr(i, end - i);
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(joined, size, bold) > width) {
      lines.push_back(std::move(line));
      line = word;
    } else {
      line = joined;
    }
    i = end + 1;
  }
  if (!line.empty() || lines.empty()) {
    lines.push_back(std::move(line));
  }
  return lines;
}

TPreviewLayout LayOutState(const TPreviewState& state, const TPreviewTarget& target,
                           TTextLanguage language) {
  if (state.hasPicture) {
    TPreviewInput input;
    input.workArea = state.workArea;
    input.advice = state.advice;
    input.quotedStatement = state.quotedStatement;
    input.language = language;
    return LayOutProgram(state.program, state.report, input, target);
  }
  std::vector<std::string> lines{state.errorText};
  lines.insert(lines.end(), state.advice.begin(), state.advice.end());
  return LayOutMessage(GetViewStr(TViewStr::NoPicture, language), lines, state.quotedStatement,
                       target, language);
}

}  // namespace preview
