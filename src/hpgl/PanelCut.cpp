#include "hpgl/PanelCut.h"

#include <cmath>

namespace hpgl {

namespace {

using Extended = long double;

struct Point {
  Extended x = 0, y = 0;
};

// The block's sides in plotter units: the points then come as they are, without a division each.
struct Sides {
  Extended left = 0, bottom = 0, right = 0, top = 0;
};

Sides InPlotterUnits(const BlockArea& block) {
  const Extended unit = kPlotterUnitsPerMm;
  return {block.left * unit, block.bottom * unit, block.right * unit, block.top * unit};
}

// The area of a closed polygon inside the block, as its points come, without keeping them: the
// polygon is clipped against the block's four sides one after the other (each side a stage that
// passes on what lies on its inner side), and the last stage sums the area of what is left.
// Plotter units throughout.
class AreaInBlock {
 public:
  explicit AreaInBlock(const Sides& block) : block_(block) {}

  void Add(Point p) {
    const bool inside = InsideAll(p);
    if (inside && lastInside_) {
      // The edge from the last point lies wholly inside: every stage passes the point on as it
      // is, which is what most points of an outline do.
      for (Stage& s : stages_) {
        s.last = p;
      }
      Emit(kSides, p);
    } else {
      Pass(0, p);
    }
    lastInside_ = inside;
  }

  // Closes the polygon and returns the area it goes around, signed: positive counter-clockwise.
  Extended Finish() {
    for (int stage = 0; stage < kSides; ++stage) {
      Stage& s = stages_[stage];
      if (s.started) {
        Cross(stage, s.last, s.first);
      }
    }
    if (sum_.started) {
      Sum(sum_.first);
    }
    return area_ / 2;
  }

 private:
  static constexpr int kSides = 4;
  struct Stage {
    bool started = false;
    Point first, last;
  };

  // Whether p lies on the inner side of side (left, right, bottom, top).
  bool Inside(int side, Point p) const {
    switch (side) {
      case 0:
        return p.x >= block_.left;
      case 1:
        return p.x <= block_.right;
      case 2:
        return p.y >= block_.bottom;
      default:
        return p.y <= block_.top;
    }
  }

  bool InsideAll(Point p) const {
    return p.x >= block_.left && p.x <= block_.right && p.y >= block_.bottom && p.y <= block_.top;
  }

  // Where the edge from a to b crosses side; the coordinate of the side is set exactly.
  Point Crossing(int side, Point a, Point b) const {
    if (side < 2) {
      const Extended x = side == 0 ? block_.left : block_.right;
      return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    }
    const Extended y = side == 2 ? block_.bottom : block_.top;
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
  }

  // The edge from a to b at stage side: what of it lies inside goes on to the next stage.
  void Cross(int side, Point a, Point b) {
    const bool in = Inside(side, b);
    if (in != Inside(side, a)) {
      Emit(side + 1, Crossing(side, a, b));
    }
    if (in) {
      Emit(side + 1, b);
    }
  }

  void Pass(int stage, Point p) {
    Stage& s = stages_[stage];
    if (!s.started) {
      s.started = true;
      s.first = p;
      if (Inside(stage, p)) {
        Emit(stage + 1, p);
      }
    } else {
      Cross(stage, s.last, p);
    }
    s.last = p;
  }

  void Emit(int stage, Point p) {
    if (stage < kSides) {
      Pass(stage, p);
      return;
    }
    if (!sum_.started) {
      sum_.started = true;
      sum_.first = p;
    } else {
      Sum(p);
    }
    sum_.last = p;
  }

  // Twice the signed area under the edge from the last point to p, above the block's base: the
  // edges of a polygon that lies along one line add up to exactly nothing.
  void Sum(Point p) {
    area_ += (sum_.last.x - p.x) * ((p.y - block_.bottom) + (sum_.last.y - block_.bottom));
  }

  Sides block_;
  Stage stages_[kSides];
  Stage sum_;
  bool lastInside_ = false;  // the last point came through every stage as it was
  Extended area_ = 0;
};

}  // namespace

class PanelCutCheck::Area : public AreaInBlock {
 public:
  using AreaInBlock::AreaInBlock;
};

PanelCutCheck::PanelCutCheck(const BlockArea& block) : block_(block) {
  const Sides sides = InPlotterUnits(block);
  const Extended width = sides.right - sides.left;
  const Extended height = sides.top - sides.bottom;
  usable_ = width > 0 && height > 0 && block.depth > 0;
  // What the summing leaves of an outline that only runs along lines is rounding, many orders
  // below any area a wire can cut.
  least_ = usable_ ? width * height * 1e-12L : 0;
}

PanelCutCheck::~PanelCutCheck() = default;

void PanelCutCheck::FinishOutline() {
  if (area_) {
    cuts_ = cuts_ || std::fabs(area_->Finish()) > least_;
    area_.reset();
  }
}

void PanelCutCheck::BeginOutline() {
  FinishOutline();
}

void PanelCutCheck::Add(std::int64_t x, std::int64_t y) {
  if (!usable_ || cuts_) {
    return;  // nothing can be cut, or an outline already cuts
  }
  if (!area_) {
    area_ = std::make_unique<Area>(InPlotterUnits(block_));
  }
  area_->Add({Extended(x), Extended(y)});
}

bool PanelCutCheck::Cuts() {
  FinishOutline();
  return cuts_;
}

bool CutsAPanel(const Program& program, const BlockArea& block) {
  PanelCutCheck check(block);
  for (const Outline& outline : program.outlines) {
    check.BeginOutline();
    for (const Move& move : outline.moves) {
      if (move.hasPoint) {
        check.Add(move.x, move.y);
      }
    }
    if (check.Cuts()) {
      return true;
    }
  }
  return false;
}

}  // namespace hpgl
