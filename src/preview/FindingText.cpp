/*
 * Turns a checker finding into one line of text in the chosen language. Each finding kind picks a
 * localized template and fills its placeholders in order: outline titles, pen states, points in
 * millimetres or counts. The first letter is then capitalised.
 */
#include "preview/FindingText.h"

#include "base/Units.h"
#include "generator/ProgramMoves.h"
#include "locale/PreviewStr.h"
#include "locale/ViewStr.h"

namespace preview {

namespace {

std::string Str(TFindingStr id, TTextLanguage language) {
  return GetFindingStr(id, language);
}

std::string PenState(bool down, TTextLanguage language) {
  return Str(down ? TFindingStr::PenDown : TFindingStr::PenUp, language);
}

}  // namespace

// A pen that is neither kFrontPen nor kRearPen, say 3, is titled by the pen word and "3" alone.
// The front and rear pens get their side's word with that in parentheses.
std::string OutlineTitle(int pen, TTextLanguage language) {
  const std::string number = GetViewStr(TViewStr::Pen, language) + " " + std::to_string(pen);
  if (pen == kFrontPen) {
    return GetViewStr(TViewStr::Front, language) + " (" + number + ")";
  }
  if (pen == kRearPen) {
    return GetViewStr(TViewStr::Rear, language) + " (" + number + ")";
  }
  return number;
}

// Coordinates arrive in plotter units and are divided by kPlotterUnitsPerMm before formatting.
std::string PointText(std::int64_t x, std::int64_t y) {
  std::string text = "(";
  text += hpgl::Millimetres(x / kPlotterUnitsPerMm);
  text += ", ";
  text += hpgl::Millimetres(y / kPlotterUnitsPerMm);
  text += ") mm";
  return text;
}

// Only an ASCII lowercase first byte is raised. A text starting with a capital or a multi-byte
// UTF-8 character comes back unchanged.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  return text;
}

// Note, and any value not listed, falls through to the note label.
std::string SeverityLabel(hpgl::Severity severity, TTextLanguage language) {
  switch (severity) {
    case hpgl::Severity::Failure:
      return GetViewStr(TViewStr::LabelFail, language);
    case hpgl::Severity::Warning:
      return GetViewStr(TViewStr::LabelWarn, language);
    case hpgl::Severity::Note:
      break;
  }
  return GetViewStr(TViewStr::LabelNote, language);
}

std::string FindingText(const hpgl::Finding& f, TTextLanguage language) {
  using hpgl::FindingKind;
  const auto fill = [&](TFindingStr id, const std::vector<std::string>& args) {
    return Capitalised(FillArguments(Str(id, language), args));
  };
  const std::string name = OutlineTitle(f.pen, language);
  const std::string other = OutlineTitle(f.otherPen, language);
  switch (f.kind) {
    case FindingKind::ThirdOutline:
      return fill(TFindingStr::ThirdOutline, {std::to_string(f.count)});
    case FindingKind::StepCount: {
      // Outline 0 puts this pen's title and count first; any other outline puts the other pen's
      // first. The last argument is always this pen's title.
      const bool first = f.outline == 0;
      return fill(TFindingStr::StepCount,
                  {first ? name : other, std::to_string(f.count), first ? other : name,
                   std::to_string(f.otherCount), name});
    }
    case FindingKind::StepPen:
      return fill(TFindingStr::StepPen,
                  {name, PenState(f.penDown, language), other, PenState(f.otherPenDown, language),
                   std::to_string(f.otherStatement)});
    case FindingKind::StartOffZero:
      return fill(TFindingStr::StartOffZero,
                  {name, PointText(f.x, f.y), PenState(f.penDown, language)});
    case FindingKind::OffZero: {
      // Indexed by the value OffZeroOf returns, so this order must match that enumeration's.
      constexpr TFindingStr kWays[] = {TFindingStr::BelowZero, TFindingStr::LeftOfZero,
                                       TFindingStr::LeftOfAndBelow};  // by TOffZero
      return fill(kWays[static_cast<int>(OffZeroOf(f.x, f.y))], {name, PointText(f.x, f.y)});
    }
    case FindingKind::BeyondWorkArea: {
      // Each overrun is written only when positive and joined by ", " when both are. With neither,
      // the argument is empty.
      std::string amounts;
      if (f.overTop > 0) {
        amounts =
            FillArguments(Str(TFindingStr::AboveTop, language), {hpgl::Millimetres(f.overTop)});
      }
      if (f.overRight > 0) {
        amounts +=
            (amounts.empty() ? "" : ", ") +
            FillArguments(Str(TFindingStr::PastRight, language), {hpgl::Millimetres(f.overRight)});
      }
      return fill(TFindingStr::BeyondWorkArea, {name, hpgl::Millimetres(f.area.width),
                                                hpgl::Millimetres(f.area.height), amounts});
    }
    case FindingKind::CutsNoPanel:
      // A count of zero means the program moves nothing, which has its own message.
      return fill(f.count == 0 ? TFindingStr::MovesNothing : TFindingStr::CutsNoPanel, {});
    case FindingKind::UnknownStatement:
      return fill(TFindingStr::UnknownStatement, {f.text});
    // Both reach the fallback after the switch, which reports the count of further unknown
    // statements.
    case FindingKind::MoreUnknown:
    case FindingKind::Count:
      break;
  }
  return fill(TFindingStr::MoreUnknown, {std::to_string(f.count)});
}

}  // namespace preview
