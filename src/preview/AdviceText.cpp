// The sentences of the advice on a refused program, made from its data; RefusalAdvice.cpp finds
// the data.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/Units.h"
#include "generator/ProgramGate.h"
#include "generator/ProgramMoves.h"
#include "hpgl/ProgramCheck.h"
#include "locale/ErrorStr.h"
#include "locale/LocalStr.h"
#include "locale/PreviewStr.h"
#include "platform/NumberText.h"
#include "preview/FindingText.h"
#include "preview/RefusalAdvice.h"

namespace preview {

namespace {

// Each sentence or fragment is looked up by id in the requested language, and every helper below
// builds its text from these.
std::string Str(TAdviceStr id, TTextLanguage language) {
  return GetAdviceStr(id, language);
}

std::string Fill(TAdviceStr id, TTextLanguage language, const std::vector<std::string>& args) {
  return FillArguments(Str(id, language), args);
}

// "a, b and c" or "a, b, or c" (English), "a, b i c" or "a, b albo c" (Polish).
std::string Joined(const std::vector<std::string>& items, TAdviceStr last, TTextLanguage language) {
  // The word before the last item is the `last` string and a comma goes before each other item.
  // For {a, b, c}, i = 1 gives ", " and i = 2 gives `last`, so the result is a + ", " + b + last +
  // c. One item comes back alone and no items give an empty string.
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      text += i + 1 == items.size() ? Str(last, language) : ", ";
    }
    text += items[i];
  }
  return text;
}

std::string Number(double value) {
  return platform::FormatNumber(value, ".");
}

// Every input except the layer count is a length, so only those changes and values get the " mm"
// unit.
bool InMillimetres(TProjectInput input) {
  return input != TProjectInput::LayerCount;
}

std::string ChangeText(const TInputChange& c, TAdviceStr form, TTextLanguage language) {
  // Only a positive change gets a "+" prefix, so a change of 22 on a length reads "+22 mm" and a
  // zero change gets no sign. The three arguments are the input's name, the change and the
  // resulting value.
  std::string change = c.change > 0 ? "+" : "";
  change += Number(c.change);
  if (InMillimetres(c.input)) {
    change += " mm";
  }
  return Fill(form, language, {InputName(c.input, c.fileKey, language), change, Number(c.value)});
}

// "A by at least +22 mm (to 0) and B by at least +64 mm (to 2)": a pair of changes.
std::string PairText(const TInputPair& pair, TAdviceStr form, TTextLanguage language) {
  // Both changes use the same form and are always joined by LastAnd, whatever word joins several
  // pairs.
  return ChangeText(pair.first, form, language) + Str(TAdviceStr::LastAnd, language) +
         ChangeText(pair.second, form, language);
}

std::string Distance(std::int32_t units) {
  // The offset is negated before conversion, so a coordinate below zero reads as a positive
  // distance in millimetres.
  return hpgl::Millimetres(-static_cast<double>(units) / kPlotterUnitsPerMm);
}

std::vector<std::string> BelowZeroLines(const TRefusalAdvice& a, TTextLanguage language) {
  std::vector<std::string> lines;
  // With a single outline its pen is not mentioned; otherwise kRearPen selects the rear wording
  // and any other pen the front wording.
  const TAdviceStr outline = a.outlineCount == 1 ? TAdviceStr::OnlyOutline
                             : a.pen == kRearPen ? TAdviceStr::RearOutline
                                                 : TAdviceStr::FrontOutline;
  std::string howFar;
  // The left and below distances come from x and y respectively, and only the direction OffZeroOf
  // reports is described.
  switch (OffZeroOf(a.x, a.y)) {
    case TOffZero::LeftOfAndBelow:
      howFar = Fill(TAdviceStr::LeftAndBelow, language, {Distance(a.x), Distance(a.y)});
      break;
    case TOffZero::LeftOf:
      howFar = Fill(TAdviceStr::LeftOf, language, {Distance(a.x)});
      break;
    case TOffZero::Below:
      howFar = Fill(TAdviceStr::Below, language, {Distance(a.y)});
      break;
  }
  lines.push_back(
      Capitalised(Fill(TAdviceStr::Where, language,
                       {Str(outline, language), howFar, std::to_string(a.line), a.statement})));
  // When no search ran, the location sentence is followed only by the note naming
  // kMaxSearchedLayers, and neither inputs nor pairs are read.
  if (!a.searched) {
    lines.push_back(Fill(TAdviceStr::NotSearched, language, {std::to_string(kMaxSearchedLayers)}));
    return lines;
  }
  // Changes are grouped by outcome so that each outcome makes one sentence. A clearing change is
  // worded "at least", the others "exactly", and an input that cannot reach is named without any
  // change.
  std::vector<std::string> clears, refused, noPanel, noReach;
  for (const TInputChange& c : a.inputs) {
    switch (c.outcome) {
      case TChangeOutcome::Clears:
        clears.push_back(ChangeText(c, TAdviceStr::AtLeast, language));
        break;
      case TChangeOutcome::LeavesRefused:
        refused.push_back(ChangeText(c, TAdviceStr::Exactly, language));
        break;
      case TChangeOutcome::CutsNoPanel:
        noPanel.push_back(ChangeText(c, TAdviceStr::Exactly, language));
        break;
      case TChangeOutcome::NoReach:
        noReach.push_back(InputName(c.input, c.fileKey, language));
        break;
    }
  }
  if (!clears.empty()) {
    lines.push_back(
        Fill(TAdviceStr::Change, language, {Joined(clears, TAdviceStr::LastOr, language)}));
  }
  if (!refused.empty()) {
    // The singular or plural sentence is chosen by the count of changes in the group.
    lines.push_back(
        Fill(refused.size() == 1 ? TAdviceStr::LeavesRefusedOne : TAdviceStr::LeavesRefusedMany,
             language, {Joined(refused, TAdviceStr::LastOr, language)}));
  }
  if (!noPanel.empty()) {
    lines.push_back(
        Fill(noPanel.size() == 1 ? TAdviceStr::CutsNoPanelOne : TAdviceStr::CutsNoPanelMany,
             language, {Joined(noPanel, TAdviceStr::LastOr, language)}));
  }
  if (!noReach.empty()) {
    lines.push_back(
        Capitalised(Fill(noReach.size() == 1 ? TAdviceStr::NoReachOne : TAdviceStr::NoReachMany,
                         language, {Joined(noReach, TAdviceStr::LastAnd, language)})));
  }
  // A pair whose outcome is NoReach produces no sentence.
  std::vector<std::string> pairsClear, pairsNoPanel, pairsRefused;
  for (const TInputPair& pair : a.pairs) {
    switch (pair.outcome) {
      case TChangeOutcome::Clears:
        pairsClear.push_back(PairText(pair, TAdviceStr::AtLeast, language));
        break;
      case TChangeOutcome::CutsNoPanel:
        pairsNoPanel.push_back(PairText(pair, TAdviceStr::Exactly, language));
        break;
      case TChangeOutcome::LeavesRefused:
        pairsRefused.push_back(PairText(pair, TAdviceStr::Exactly, language));
        break;
      case TChangeOutcome::NoReach:
        break;
    }
  }
  // Pair sentences follow this fixed order: clearing, then no panel, then still refused. Only
  // non-empty groups produce a line.
  const std::pair<TAdviceStr, const std::vector<std::string>*> pairLines[] = {
      {TAdviceStr::ChangeTogether, &pairsClear},
      {TAdviceStr::TogetherCutsNoPanel, &pairsNoPanel},
      {TAdviceStr::TogetherLeavesRefused, &pairsRefused},
  };
  for (const auto& [sentence, items] : pairLines) {
    if (!items->empty()) {
      lines.push_back(Fill(sentence, language, {Joined(*items, TAdviceStr::LastOr, language)}));
    }
  }
  // This depends on the single inputs only, so it is added even when pairs produced sentences.
  if (a.inputs.empty()) {
    lines.push_back(Str(TAdviceStr::NothingMoves, language));
  }
  return lines;
}

std::vector<std::string> OutOfRangeLines(const TRefusalAdvice& a, TTextLanguage language) {
  // The figure shown is the error's first argument, or "?" when there is no error or it has no
  // arguments. The limit beside it is the largest int32 coordinate converted to millimetres.
  const std::string millimetres =
      a.error && !a.error->Args().empty() ? a.error->Args()[0] : std::string("?");
  std::vector<std::string> lines = {
      Fill(TAdviceStr::OutOfRange, language,
           {millimetres,
            hpgl::Millimetres(static_cast<double>(std::numeric_limits<std::int32_t>::max()) /
                              kPlotterUnitsPerMm)})};
  if (!a.searched) {
    lines.push_back(Fill(TAdviceStr::NotSearched, language, {std::to_string(kMaxSearchedLayers)}));
    return lines;
  }
  std::vector<std::string> causes;
  for (const TInputValue& c : a.causes) {
    const std::string unit = InMillimetres(c.input) ? " mm" : "";
    const std::string name = InputName(c.input, c.fileKey, language);
    if (c.bound) {
      // A bound below the value selects InRangeUpTo and any other bound, including an equal one,
      // selects InRangeDownTo. For example, value 12 with bound 8 gives 8 < 12, so InRangeUpTo.
      causes.push_back(
          Fill(*c.bound < c.value ? TAdviceStr::InRangeUpTo : TAdviceStr::InRangeDownTo, language,
               {name, Number(c.value) + unit, Number(*c.bound) + unit}));
    } else {
      causes.push_back(Fill(TAdviceStr::ValueOf, language, {name, Number(c.value) + unit}));
    }
  }
  // The no-cause, one-cause and many-cause wordings differ, so an empty list still yields a
  // sentence.
  if (causes.empty()) {
    lines.push_back(Str(TAdviceStr::CauseNone, language));
  } else {
    lines.push_back(Fill(causes.size() == 1 ? TAdviceStr::CauseOne : TAdviceStr::CauseMany,
                         language, {Joined(causes, TAdviceStr::LastAnd, language)}));
  }
  return lines;
}

}  // namespace

std::string InputName(TProjectInput input, bool fileKey, TTextLanguage language) {
  const TProjectInputRow& row = ProjectInputRow(input);
  // The input's file key, wrapped in the FileKey sentence, is used when asked for or when the
  // input has no window field; otherwise its window caption in the requested language is used.
  if (fileKey || !row.windowField) {
    return Fill(TAdviceStr::FileKey, language, {std::string(row.key)});
  }
  return GetLocalStr(row.captionSlot, language);
}

std::vector<std::string> RefusalMessageLines(const TRefusalAdvice& advice, TTextLanguage language) {
  // The short form gives the error's text when there is one, then at most one further line.
  std::vector<std::string> lines;
  if (advice.error) {
    lines.push_back(ErrorText(*advice.error, language));
  }
  const auto offered = [&](const auto& changes) {
    return std::find_if(changes.begin(), changes.end(),
                        [](const auto& c) { return c.outcome == TChangeOutcome::Clears; });
  };
  // A clearing single change wins over a clearing pair, and only the first of each is offered,
  // worded "at least".
  if (const auto one = offered(advice.inputs); one != advice.inputs.end()) {
    lines.push_back(
        Fill(TAdviceStr::Change, language, {ChangeText(*one, TAdviceStr::AtLeast, language)}));
  } else if (const auto two = offered(advice.pairs); two != advice.pairs.end()) {
    lines.push_back(Fill(TAdviceStr::ChangeTogether, language,
                         {PairText(*two, TAdviceStr::AtLeast, language)}));
  } else {
    // No change is offered: the advice's first word after where the move goes, or on the
    // causes of a coordinate out of range, or its only sentence.
    const std::vector<std::string> all = AdviceLines(advice, language);
    if (!all.empty()) {
      lines.push_back(all.size() > 1 ? all[1] : all[0]);
    }
  }
  return lines;
}

std::vector<std::string> AdviceLines(const TRefusalAdvice& advice, TTextLanguage language) {
  // NoProgram breaks out to the sentence after the switch, so a refusal value matching no case
  // also reads as "no program", with panelType printed as a number.
  switch (advice.refusal) {
    case TRefusal::BelowZero:
      return BelowZeroLines(advice, language);
    case TRefusal::OutOfRange:
      return OutOfRangeLines(advice, language);
    case TRefusal::LayerLimit:
      // The limit, the layer-count input's window name (not its file key) and the document's layer
      // count fill one sentence.
      return {Fill(TAdviceStr::LayerLimit, language,
                   {platform::FormatInteger(kMaxLayerCount),
                    InputName(TProjectInput::LayerCount, false, language),
                    platform::FormatInteger(advice.layerCount)})};
    case TRefusal::NoProgram:
      break;
  }
  return {Fill(TAdviceStr::NoProgram, language, {std::to_string(advice.panelType)})};
}

}  // namespace preview
