#include "preview/RefusalAdvice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>

#include "base/Units.h"
#include "generator/ProgramGate.h"
#include "generator/ProgramMoves.h"
#include "generator/ProjectGenerator.h"
#include "hpgl/PanelCut.h"
#include "platform/NumberText.h"
#include "preview/PanelCutSink.h"
#include "preview/ProjectBlock.h"
#include "project/FieldRules.h"
#include "project/PanelTypes.h"

namespace preview {

namespace {

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A move found again in a regenerated program by its role: its outline, and its place in the
// outline's head, in its layer or in the outline's tail. Layers are counted up from the bottom
// one: the stack stands on its bottom layer, and a changed layer count adds or removes layers at
// the top, so a move of the head, of the tail or of a layer that stays keeps its place.
struct TMoveId {
  TOutlineRole outline = TOutlineRole::Front;
  TProgramPart part = TProgramPart::Head;
  std::int64_t layerFromBottom = 0;  // Layer: 0 for the bottom layer
  std::int64_t step = 0;             // its place among its part's moves
};

TMoveId IdOf(const TProgramStatement& move, std::int64_t layerCount) {
  return {move.outline, move.part, move.part == TProgramPart::Layer ? layerCount - move.layer : 0,
          move.step};
}

// Follows a generation and keeps the point of the move with the given role.
class TMoveFinder : public TStatementSink {
 public:
  TMoveFinder(const TMoveId& id, std::int64_t layerCount) : FId(id), FLayerCount(layerCount) {}

  void Expect(std::int64_t) override {}
  void Statement(const TProgramStatement& s) override {
    if (!FPoint && s.kind == TStatementKind::Move && s.outline == FId.outline &&
        s.part == FId.part && s.step == FId.step &&
        (s.part != TProgramPart::Layer || FLayerCount - s.layer == FId.layerFromBottom)) {
      FPoint = TPoint{s.x, s.y};
    }
  }
  const std::optional<TPoint>& Point() const { return FPoint; }

 private:
  TMoveId FId;
  std::int64_t FLayerCount;
  std::optional<TPoint> FPoint;
};

// An input the advice may name, and how: as a field of the window or as a key of the project
// file.
struct TNamed {
  TProjectInput input;
  bool fileKey;
};

// The window's fields the panel type lets the operator edit, then the project-file keys the
// window does not edit. The space between panels is a field only where the layer rule lets the
// operator edit it; below that the window holds it at 0, so its key is named only to a reader of
// the project file.
std::vector<TNamed> NamedInputs(const TPanelsProject& p, TAdviceReader reader) {
  std::vector<TNamed> named;
  const TLockRow* lock = LockRowOf(p.PanelType());
  if (lock == nullptr) {
    return named;
  }
  const bool spaceField = LayerRuleOf(p.LayerCount()).spaceEnabled;
  const std::pair<bool, TProjectInput> fields[] = {
      {true, TProjectInput::LayerCount},
      {lock->a, TProjectInput::DimA},
      {lock->b, TProjectInput::DimB},
      {lock->c, TProjectInput::DimC},
      {lock->d, TProjectInput::DimD},
      {lock->frontBase, TProjectInput::FrontBaseWidth},
      {lock->rearBase, TProjectInput::RearBaseWidth},
      {true, TProjectInput::PanelLength},
      {spaceField, TProjectInput::TopSpace},
  };
  for (const auto& [editable, input] : fields) {
    if (editable) {
      named.push_back({input, false});
    }
  }
  // In the project file's order of keys.
  named.push_back({TProjectInput::Elevation, true});
  if (!spaceField && reader == TAdviceReader::ProjectFile) {
    named.push_back({TProjectInput::TopSpace, true});
  }
  named.push_back({TProjectInput::LeftSpace, true});
  return named;
}

// ---------------------------------------------------------------------------------------------
// Regenerating with one input changed.

enum class TStatus { Passes, BelowZero, NoText };

struct TProbeResult {
  TStatus status = TStatus::NoText;
  std::optional<TPoint> point;  // the offending move's point, when it is found
};

class TProber {
 public:
  TProber(const TPanelsProject& original, std::optional<TMoveId> id)
      : FOriginal(original), FId(id) {}

  TProbeResult Probe(TProjectInput input, double value) {
    FWork = FOriginal;
    ChangeAsWindow(FWork, input, value);
    FWork.ComputeFaces();
    return Generate();
  }
  // The project as it is.
  TProbeResult Probe() {
    FWork = FOriginal;
    return Generate();
  }

 private:
  TProbeResult Generate() {
    TPrjGenerator generator(FWork);
    generator.SetWritesText(false);
    std::optional<TMoveFinder> finder;
    if (FId) {
      finder.emplace(*FId, FWork.LayerCount());
      generator.SetStatementSink(&*finder);
    }
    TProbeResult result;
    result.status = TStatus::Passes;
    try {
      GenerateCheckedProgram(generator);
    } catch (const EAppError& e) {
      if (!IsOffZeroRefusal(e.Id())) {
        return {};
      }
      result.status = TStatus::BelowZero;
    }
    if (finder) {
      result.point = finder->Point();
    }
    return result;
  }

  const TPanelsProject& FOriginal;
  std::optional<TMoveId> FId;
  TPanelsProject FWork;
};

// The value of a change as the sentences write it, read back as the operator would type it.
std::optional<double> AsWritten(double value) {
  const std::string written = platform::FormatNumber(value, ".");
  const std::string_view point[] = {"."};
  return platform::ParseNumber(written, point);
}

constexpr std::int64_t kMaxSteps = std::int64_t(1) << 31;
// How much each step of a search grows over the last while the point has not moved: an input
// that acts only beyond a threshold (the highest corner, the lower face) is found within eight
// steps up to kMaxSteps, and the search then narrows down to the exact step.
constexpr std::int64_t kGrowth = 16;

// The coordinates of the offending move a search brings to zero: those of the two below zero,
// or one of them alone (the first of two inputs changed together).
struct TAxes {
  bool x = true;
  bool y = true;
};

// The search of one input for the smallest change that brings the offending move to zero.
class TInputSearch {
 public:
  TInputSearch(TProber& prober, const TNamed& named, double base, TPoint point, TAxes axes = {})
      : FProber(prober),
        FNamed(named),
        FBase(base),
        FPoint(point),
        FOffX(axes.x && point.x < 0),
        FOffY(axes.y && point.y < 0) {}

  std::optional<TInputChange> Run() {
    const TWalk up = Walk(1);
    const TWalk down = Walk(-1);
    if (!up.moved && !down.moved) {
      return std::nullopt;
    }
    TInputChange change;
    change.input = FNamed.input;
    change.fileKey = FNamed.fileKey;
    change.outcome = TChangeOutcome::NoReach;
    // The smaller of the two directions' changes, preferring one whose program passes.
    std::optional<std::int64_t> best;
    bool bestPasses = false;
    for (const TWalk* walk : {&up, &down}) {
      if (!walk->steps) {
        continue;
      }
      const std::int64_t steps = *walk->steps;
      const bool passes = At(steps).status == TStatus::Passes;
      if (!best || (passes && !bestPasses) ||
          (passes == bestPasses && std::llabs(steps) < std::llabs(*best))) {
        best = steps;
        bestPasses = passes;
      }
    }
    if (!best) {
      return change;
    }
    change.outcome = TChangeOutcome::LeavesRefused;
    change.change = Change(*best);
    change.value = ValueAt(*best);
    if (bestPasses) {
      // The value as the sentence writes it, typed back, must give the passing program too.
      if (const std::optional<double> typed = AsWritten(change.value)) {
        const TProbeResult r = FProber.Probe(FNamed.input, *typed);
        if (r.status == TStatus::Passes && r.point && Reached(*r.point)) {
          change.outcome = TChangeOutcome::Clears;
        }
      }
    }
    return change;
  }

 private:
  struct TWalk {
    bool moved = false;
    std::optional<std::int64_t> steps;  // signed
  };

  // A step is a whole millimetre or layer in a field, a plotter unit in a key.
  double Change(std::int64_t steps) const {
    return FNamed.fileKey ? static_cast<double>(steps) / kPlotterUnitsPerMm
                          : static_cast<double>(steps);
  }
  double ValueAt(std::int64_t steps) const { return FBase + Change(steps); }

  bool InRange(std::int64_t steps) const {
    const double value = ValueAt(steps);
    // No program of more layers than a search may regenerate is made for one.
    if (FNamed.input == TProjectInput::LayerCount && value > kMaxSearchedLayers) {
      return false;
    }
    // The window's fields hold 32-bit whole numbers; the keys' coordinates fail far below 1E9.
    const double limit = FNamed.fileKey ? 1e9 : std::numeric_limits<std::int32_t>::max();
    return std::fabs(value) <= limit;
  }

  const TProbeResult& At(std::int64_t steps) {
    const auto found = FCache.find(steps);
    if (found != FCache.end()) {
      return found->second;
    }
    return FCache.emplace(steps, FProber.Probe(FNamed.input, ValueAt(steps))).first->second;
  }

  // The offending coordinates are those below 0 in the refused program that the search is after.
  bool Moved(TPoint p) const { return (FOffX && p.x != FPoint.x) || (FOffY && p.y != FPoint.y); }
  bool Reached(TPoint p) const { return (!FOffX || p.x >= 0) && (!FOffY || p.y >= 0); }

  // The steps at which the offending coordinates reach 0 if they go on as between 0 and steps.
  std::optional<std::int64_t> Estimate(TPoint p, std::int64_t steps) const {
    double need = 0;
    const std::tuple<bool, std::int32_t, std::int32_t> coordinates[] = {{FOffX, FPoint.x, p.x},
                                                                        {FOffY, FPoint.y, p.y}};
    for (const auto& [offends, before, after] : coordinates) {
      if (!offends) {
        continue;
      }
      if (after <= before) {
        return std::nullopt;
      }
      need = std::max(need, std::ceil(-static_cast<double>(before) * static_cast<double>(steps) /
                                      (static_cast<double>(after) - before)));
    }
    if (!(need <= static_cast<double>(kMaxSteps))) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(need);
  }

  // Steps of one direction: 1, then the linear estimate from the first step that moves the
  // point, else growing by kGrowth, until the point reaches zero, a program cannot be made or the
  // value leaves its range; then the smallest step between the last that did not reach and the
  // first that did. The layer count is linear in its effect, so one layer that moves nothing ends
  // it.
  TWalk Walk(int direction) {
    TWalk walk;
    std::int64_t below = 0;  // the largest step known not to reach
    std::optional<std::int64_t> reached;
    bool estimated = false;
    std::int64_t s = 1;
    for (;;) {
      if (!InRange(direction * s)) {
        break;
      }
      const TProbeResult& r = At(direction * s);
      if (!r.point) {
        break;
      }
      walk.moved = walk.moved || Moved(*r.point);
      if (Reached(*r.point)) {
        reached = s;
        break;
      }
      below = s;
      std::int64_t next = kGrowth * s;
      if (walk.moved && !estimated) {
        estimated = true;
        if (const auto e = Estimate(*r.point, s); e && *e > s) {
          next = *e;
        }
      } else if (!walk.moved && FNamed.input == TProjectInput::LayerCount) {
        break;
      }
      if (next > kMaxSteps) {
        break;
      }
      s = next;
    }
    if (!reached) {
      return walk;
    }
    const auto reaches = [&](std::int64_t steps) {
      const TProbeResult& r = At(direction * steps);
      return r.point && Reached(*r.point);
    };
    // The step below an estimate first: where the coordinate is linear, that settles it.
    if (*reached - 1 > below) {
      if (reaches(*reached - 1)) {
        reached = *reached - 1;
      } else {
        below = *reached - 1;
      }
    }
    while (*reached - below > 1) {
      const std::int64_t middle = below + (*reached - below) / 2;
      if (reaches(middle)) {
        reached = middle;
      } else {
        below = middle;
      }
    }
    walk.steps = direction * *reached;
    return walk;
  }

  TProber& FProber;
  TNamed FNamed;
  double FBase;
  TPoint FPoint;
  bool FOffX, FOffY;
  std::map<std::int64_t, TProbeResult> FCache;
};

// The program of project with input changed to value as the window changes it is accepted by
// the gate and cuts a panel.
bool CutsAPanelWith(const TPanelsProject& project, TProjectInput input, double value) {
  TPanelsProject changed = project;
  ChangeAsWindow(changed, input, value);
  changed.ComputeFaces();
  TPanelCutSink cut(changed);
  TPrjGenerator generator(changed);
  generator.SetWritesText(false);
  generator.SetStatementSink(&cut);
  try {
    GenerateCheckedProgram(generator);
  } catch (const EAppError&) {
    return false;
  }
  return cut.Cuts();
}

// A change found to bring the move to zero is offered (Clears) only when the program it leads to,
// with the value as the sentence writes it, is accepted and cuts a panel.
void Confirm(const TPanelsProject& project, TInputChange& change) {
  if (change.outcome == TChangeOutcome::Clears) {
    const std::optional<double> typed = AsWritten(change.value);
    if (!typed || !CutsAPanelWith(project, change.input, *typed)) {
      change.outcome = TChangeOutcome::CutsNoPanel;
    }
  }
}

// How far an outcome is from an offer: a pair of the least is kept.
int Rank(TChangeOutcome outcome) {
  switch (outcome) {
    case TChangeOutcome::Clears:
      return 0;
    case TChangeOutcome::CutsNoPanel:
      return 1;
    case TChangeOutcome::LeavesRefused:
      return 2;
    case TChangeOutcome::NoReach:
      break;
  }
  return 3;
}

// A point left of and below zero that no input alone brings back: for each input that moves x,
// its smallest change that brings x to zero, then, on the project so changed, the first input
// of the others whose smallest change brings y to zero as well, confirmed as a single change is
// (or the one that comes nearest to an offer).
void ExplainPairs(const TPanelsProject& project, const TMoveId& id, TPoint point,
                  const std::vector<TNamed>& movers, TRefusalAdvice& advice) {
  TProber prober(project, id);
  for (const TNamed& first : movers) {
    TInputSearch across(prober, first, InputValue(project, first.input), point, {true, false});
    const std::optional<TInputChange> x = across.Run();
    const std::optional<double> typedX =
        x && x->outcome != TChangeOutcome::NoReach ? AsWritten(x->value) : std::nullopt;
    if (!typedX) {
      continue;
    }
    TPanelsProject changed = project;
    ChangeAsWindow(changed, first.input, *typedX);
    changed.ComputeFaces();
    TProber then(changed, id);
    const TProbeResult there = then.Probe();
    if (!there.point || there.point->x < 0 || there.point->y >= 0) {
      continue;
    }
    std::optional<TInputPair> best;
    for (const TNamed& second : movers) {
      const bool taken =
          std::any_of(advice.pairs.begin(), advice.pairs.end(), [&](const TInputPair& pair) {
            return pair.first.input == second.input && pair.second.input == first.input;
          });
      if (second.input == first.input || taken) {
        continue;
      }
      TInputSearch up(then, second, InputValue(changed, second.input), *there.point);
      std::optional<TInputChange> y = up.Run();
      if (!y || y->outcome == TChangeOutcome::NoReach) {
        continue;
      }
      Confirm(changed, *y);
      if (!best || Rank(y->outcome) < Rank(best->outcome)) {
        best = TInputPair{y->outcome, *x, *y};
        best->first.outcome = y->outcome;
      }
      if (best->outcome == TChangeOutcome::Clears) {
        break;
      }
    }
    if (best) {
      advice.pairs.push_back(*best);
    }
  }
}

void ExplainBelowZero(const TPanelsProject& project, TAdviceReader reader,
                      const TBelowZeroMove& below, TRefusalAdvice& advice) {
  const TProgramStatement& move = below.move;
  const TPanelTypeRow* row = PanelTypeRowOf(project.PanelType());
  advice.line = below.line;
  advice.statement = below.statement;
  advice.outline = move.outline == TOutlineRole::Rear ? 1 : 0;
  advice.pen = move.pen;
  advice.outlineCount = row != nullptr ? row->shape.outlines : 1;
  advice.x = move.x;
  advice.y = move.y;
  if (project.LayerCount() > kMaxSearchedLayers) {
    return;
  }
  advice.searched = true;
  const TMoveId id = IdOf(move, project.LayerCount());
  // A layer keeps its moves when layers are added or removed, but for two cases: the layers of a
  // flat panel alternate two cuts from the top, and a second layer turns Skip bottom off. There
  // the layer count is not tried for a move in the layers.
  const bool layersKeepTheirMoves =
      id.part != TProgramPart::Layer || (row->path != TCuttingPath::Flat && !project.SkipBottom());
  TProber prober(project, id);
  std::vector<TNamed> movers;  // the inputs that move the point
  for (const TNamed& named : NamedInputs(project, reader)) {
    if (named.input == TProjectInput::LayerCount && !layersKeepTheirMoves) {
      continue;
    }
    TInputSearch search(prober, named, InputValue(project, named.input), {move.x, move.y});
    std::optional<TInputChange> change = search.Run();
    if (!change) {
      continue;
    }
    Confirm(project, *change);
    advice.inputs.push_back(*change);
    movers.push_back(named);
  }
  const bool clearedAlone =
      std::any_of(advice.inputs.begin(), advice.inputs.end(),
                  [](const TInputChange& c) { return c.outcome == TChangeOutcome::Clears; });
  if (OffZeroOf(move.x, move.y) == TOffZero::LeftOfAndBelow && !clearedAlone) {
    ExplainPairs(project, id, {move.x, move.y}, movers, advice);
  }
}

// The value of a cause nearest to its own whose program keeps every coordinate in range, between
// the neutral value (which does) and its value (which does not): in whole millimetres or layers
// for a field, in plotter units for a key. The steps from the neutral value double until one is
// out of range, then the interval is halved; the coordinates grow with the value's distance from
// the neutral one. None when even one step is out of range, or the value as written is not in
// range.
std::optional<double> InRangeBound(TProber& prober, const TNamed& named, double neutral,
                                   double value) {
  const double step = named.fileKey ? 1 / kPlotterUnitsPerMm : 1;
  const double direction = value > neutral ? 1 : -1;
  const auto at = [&](double steps) { return neutral + direction * steps * step; };
  const auto fits = [&](double steps) {
    return prober.Probe(named.input, at(steps)).status != TStatus::NoText;
  };
  double in = 0;                                              // steps known to fit
  double out = std::ceil(std::fabs(value - neutral) / step);  // steps known not to
  for (double s = 1; s < out; s *= 2) {
    if (!fits(s)) {
      out = s;
      break;
    }
    in = s;
  }
  // 64 halvings at most: beyond 2^53 steps the halves are no whole steps any more.
  for (int i = 0; i < 64 && out - in > 1; ++i) {
    const double middle = std::floor((in + out) / 2);
    if (middle <= in || middle >= out) {
      break;
    }
    (fits(middle) ? in : out) = middle;
  }
  if (in == 0) {
    return std::nullopt;
  }
  const std::optional<double> typed = AsWritten(at(in));
  if (!typed || prober.Probe(named.input, *typed).status == TStatus::NoText) {
    return std::nullopt;
  }
  return *typed;
}

void ExplainOutOfRange(const TPanelsProject& project, TAdviceReader reader,
                       TRefusalAdvice& advice) {
  if (project.LayerCount() > kMaxSearchedLayers) {
    return;
  }
  advice.searched = true;
  TProber prober(project, std::nullopt);
  for (const TNamed& named : NamedInputs(project, reader)) {
    // The value that adds nothing: no millimetres, and the fewest layers that cut a panel.
    const double neutral = named.input == TProjectInput::LayerCount ? 1 : 0;
    const double value = InputValue(project, named.input);
    if (value != neutral && prober.Probe(named.input, neutral).status != TStatus::NoText) {
      advice.causes.push_back(
          {named.input, named.fileKey, value, InRangeBound(prober, named, neutral, value)});
    }
  }
}

}  // namespace

std::optional<TRefusalAdvice> ExplainRefusal(const TPanelsProject& project, TAdviceReader reader) {
  TPrjGenerator generator(project);
  generator.SetWritesText(false);
  try {
    GenerateCheckedProgram(generator);
  } catch (const EAppError& e) {
    if (std::optional<TRefusalAdvice> advice =
            ExplainRefusal(project, e, generator.FirstBelowZero(), reader)) {
      return advice;
    }
    throw;
  }
  if (!TPrjGenerator::HasProgram(project.PanelType())) {
    TRefusalAdvice advice;
    advice.refusal = TRefusal::NoProgram;
    advice.panelType = project.PanelType();
    return advice;
  }
  return std::nullopt;
}

std::optional<TRefusalAdvice> ExplainRefusal(const TPanelsProject& project, const EAppError& error,
                                             const std::optional<TBelowZeroMove>& below,
                                             TAdviceReader reader) {
  TRefusalAdvice advice;
  advice.error = error;
  if (error.Id() == TErrorId::LayerLimit) {
    advice.refusal = TRefusal::LayerLimit;
    advice.layerCount = project.LayerCount();
  } else if (error.Id() == TErrorId::CoordinateOutOfRange) {
    advice.refusal = TRefusal::OutOfRange;
    ExplainOutOfRange(project, reader, advice);
  } else if (IsOffZeroRefusal(error.Id())) {
    advice.refusal = TRefusal::BelowZero;
    if (below) {
      ExplainBelowZero(project, reader, *below, advice);
    }
  } else {
    return std::nullopt;
  }
  return advice;
}

}  // namespace preview
