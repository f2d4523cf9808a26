// What the window asks of its preview: the program of the fields made off the window's thread,
// changes gathered while a run is busy, the invalid field named at once, and advice that the
// window's own rules cannot undo.
#include <algorithm>
#include <random>

#include "FormFixture.h"
#include "generator/ProjectGenerator.h"
#include "hpgl/PanelCut.h"
#include "preview/ProjectBlock.h"
#include "preview/RefusalAdvice.h"

namespace {

using C = TControl;

// The points of every outline the preview shows: pen, pen down, x and y.
std::vector<std::tuple<int, bool, std::int32_t, std::int32_t>> Drawn(
    const preview::TPreviewState& state) {
  std::vector<std::tuple<int, bool, std::int32_t, std::int32_t>> points;
  for (const hpgl::Outline& outline : state.program.outlines) {
    for (const hpgl::Move& move : outline.moves) {
      if (move.hasPoint) {
        points.emplace_back(outline.pen, move.penDown, move.x, move.y);
      }
    }
  }
  return points;
}

// The same points read back from the program text the generator writes for the project.
std::vector<std::tuple<int, bool, std::int32_t, std::int32_t>> Generated(
    const TPanelsProject& project) {
  TPrjGenerator generator(project);
  generator.GenerateProject();
  hpgl::Reader reader;
  reader.Feed(generator.FileData());
  preview::TPreviewState state;
  state.program = reader.Finish();
  return Drawn(state);
}

class PreviewFeed : public FormTest {
 protected:
  void Gutter() {
    SelectType(ptGutter);
    Type(C::txtDimA, "40");
    Type(C::txtDimB, "120");
    Type(C::txtDimC, "80");
    Type(C::txtLayerCount, "2");
    Type(C::txtPanelSpace, "5");
  }
};

TEST_F(PreviewFeed, ShowsTheProgramOfTheFieldsAndFollowsThem) {
  TFormMain& form = Open();
  Gutter();
  EXPECT_TRUE(window_.pending.empty());  // nothing runs while no preview is shown
  form.Clicked(C::miPreview);
  EXPECT_TRUE(window_.previewMade);
  EXPECT_TRUE(window_.previewShown);
  ASSERT_EQ(window_.pending.size(), 1u);  // started before the window is shown
  EXPECT_TRUE(window_.previewUpdating);
  window_.RunPreview();
  EXPECT_TRUE(form.PreviewSettled());
  ASSERT_TRUE(window_.previewState);
  ASSERT_TRUE(window_.previewState->hasPicture) << window_.previewState->errorText;
  EXPECT_FALSE(window_.previewUpdating);
  ASSERT_TRUE(window_.previewLayout);
  EXPECT_EQ(window_.previewLayout->target.width, 860);
  EXPECT_EQ(Drawn(*window_.previewState), Generated(form.Project()));
  EXPECT_EQ(window_.previewState->workArea.width, form.Project().ProjectSize().Width());

  Type(C::txtDimA, "60");
  window_.RunPreview();
  EXPECT_EQ(Drawn(*window_.previewState), Generated(form.Project()));
  EXPECT_EQ(form.Project().RoofPanel().DimA(), 60.0);

  // Chosen again while shown: brought to the front, no new run.
  const int runs = form.PreviewRuns();
  form.Clicked(C::miPreview);
  EXPECT_EQ(form.PreviewRuns(), runs);
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Changes made while a run is busy never queue runs of their own: one run after the busy one
// takes them all, and until it is shown the preview says it is updating.
TEST_F(PreviewFeed, GathersChangesMadeWhileARunIsBusy) {
  TFormMain& form = Open();
  Gutter();
  form.Clicked(C::miPreview);
  window_.RunPreview();
  const int runs = form.PreviewRuns();
  for (int i = 0; i < 5; ++i) {
    Check(C::chkCutDiagonally, !Checked(C::chkCutDiagonally));
  }
  EXPECT_EQ(form.PreviewRuns(), runs + 1);
  EXPECT_TRUE(window_.previewUpdating);
  EXPECT_FALSE(form.PreviewSettled());
  window_.RunPreview();
  EXPECT_EQ(form.PreviewRuns(), runs + 2);
  EXPECT_FALSE(window_.previewUpdating);
  EXPECT_TRUE(form.PreviewSettled());
  EXPECT_TRUE(Checked(C::chkCutDiagonally));
  EXPECT_EQ(Drawn(*window_.previewState), Generated(form.Project()));

  // An invalid field is named at once, and the busy run's older result is not shown after it.
  Check(C::chkCutDiagonally, false);
  Type(C::txtDimA, "12x");
  EXPECT_FALSE(window_.previewUpdating);
  EXPECT_EQ(window_.previewInvalid, "Size A");
  window_.RunPreview();
  EXPECT_EQ(window_.previewInvalid, "Size A");
  EXPECT_FALSE(window_.previewState);
}

// While the validation's message box waits for the operator, the preview already names the
// field: it never shows a verdict on values the box is reporting.
TEST_F(PreviewFeed, NamesTheInvalidFieldWhileTheMessageIsOpen) {
  TFormMain& form = Open();
  Gutter();
  form.Clicked(C::miPreview);
  window_.RunPreview();
  ASSERT_TRUE(window_.previewState);
  std::string shownMeanwhile;
  dialogs_.whileMessageShown = [&] {
    shownMeanwhile = window_.previewState ? "a verdict" : window_.previewInvalid;
  };
  Type(C::txtDimB, "12x");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(shownMeanwhile, "Size B");
  // So does the button's own validation.
  Put(C::txtDimB, "120");
  Type(C::txtDimA, "");
  window_.RunPreview();
  shownMeanwhile.clear();
  form.Clicked(C::btnGenPlt);
  EXPECT_EQ(shownMeanwhile, "Size A");
}

TEST_F(PreviewFeed, ARunEndingAfterThePreviewClosedShowsNothing) {
  TFormMain& form = Open();
  Gutter();
  form.Clicked(C::miPreview);
  window_.previewShown = false;  // closed by the operator while the run was busy
  window_.RunPreview();
  EXPECT_FALSE(window_.previewState);
  EXPECT_TRUE(form.PreviewSettled());
  // Nor does a run ending after the window's model is gone.
  window_.previewShown = true;
  Type(C::txtDimA, "50");
  ASSERT_EQ(window_.pending.size(), 1u);
  form_.reset();
  window_.RunPreview();
  EXPECT_FALSE(window_.previewState);
}

TEST_F(PreviewFeed, SpeaksTheLanguageLoadedAgain) {
  TFormMain& form = Open();
  form.Clicked(C::miPreview);
  window_.RunPreview();
  const int loads = window_.previewTextLoads;
  LoadPolishStr();
  form.LoadControlsStr();
  EXPECT_EQ(window_.previewTextLoads, loads + 1);
  EXPECT_EQ(Text(C::miView), "Widok");
  EXPECT_EQ(window_.pending.size(), 1u);
}

// The window holds the space between panels at 0 below two layers, so its preview never
// advises a value for it there; the advice for the project file, which the unattended run reads
// as it stands, may.
TEST_F(PreviewFeed, WindowAdviceNamesNoValueTheWindowSetsBack) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "-8");
  form.Clicked(C::miPreview);
  window_.RunPreview();
  ASSERT_TRUE(window_.previewState);
  const std::vector<std::string>& advice = window_.previewState->advice;
  ASSERT_GE(advice.size(), 2u);
  const auto namesTopSpace = [](const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("Top space") != std::string::npos;
    });
  };
  EXPECT_FALSE(namesTopSpace(advice));
  const std::optional<preview::TRefusalAdvice> forFile =
      preview::ExplainRefusal(form.Project(), preview::TAdviceReader::ProjectFile);
  ASSERT_TRUE(forFile);
  EXPECT_TRUE(namesTopSpace(preview::AdviceLines(*forFile, TTextLanguage::English)));

  // From two layers up the space is a field of the window, named by its caption.
  Type(C::txtLayerCount, "2");
  window_.RunPreview();
  EXPECT_FALSE(namesTopSpace(window_.previewState->advice));
}

// The window's field of an input; none for a key of the project file.
std::optional<TControl> FieldOfInput(TProjectInput input) {
  constexpr std::pair<TProjectInput, TControl> kFields[] = {
      {TProjectInput::LayerCount, C::txtLayerCount},
      {TProjectInput::DimA, C::txtDimA},
      {TProjectInput::DimB, C::txtDimB},
      {TProjectInput::DimC, C::txtDimC},
      {TProjectInput::DimD, C::txtDimD},
      {TProjectInput::FrontBaseWidth, C::txtDimFrontBase},
      {TProjectInput::RearBaseWidth, C::txtDimRearBase},
      {TProjectInput::PanelLength, C::txtPanelLength},
      {TProjectInput::TopSpace, C::txtPanelSpace},
  };
  for (const auto& [in, field] : kFields) {
    if (in == input) {
      return field;
    }
  }
  return std::nullopt;
}

// A suggestion the operator can follow in the window: the fields to type, with their texts.
using TSuggestion = std::vector<std::pair<TControl, std::string>>;

// Every change the advice offers that the window's fields can make, of one field or of two.
std::vector<TSuggestion> Suggestions(const preview::TRefusalAdvice& advice) {
  std::vector<TSuggestion> offered;
  const auto typed = [](const preview::TInputChange& c) -> std::optional<TSuggestion::value_type> {
    if (c.fileKey || !FieldOfInput(c.input)) {
      return std::nullopt;
    }
    return std::pair{*FieldOfInput(c.input), platform::FormatNumber(c.value, ".")};
  };
  for (const preview::TInputChange& c : advice.inputs) {
    if (c.outcome == preview::TChangeOutcome::Clears && typed(c)) {
      offered.push_back({*typed(c)});
    }
  }
  for (const preview::TInputPair& pair : advice.pairs) {
    if (pair.outcome == preview::TChangeOutcome::Clears && typed(pair.first) &&
        typed(pair.second)) {
      offered.push_back({*typed(pair.first), *typed(pair.second)});
    }
  }
  return offered;
}

// The operator follows the advice's suggestions, each of them, again and again, as the preview
// gives them: at every step the verdict the preview shows is CHECK PASSED only for a program that
// passes and cuts a panel out of the block; one that cuts none says CUTS NO PANEL. No suggestion
// leads to such a program.
class FollowTheAdvice : public PreviewFeed {
 protected:
  struct Start {
    std::string name;
    TRoofPanelType type;
    TSuggestion fields;
  };

  // The badge's text in the preview as shown.
  std::string Badge() const {
    for (const preview::TShape& shape : window_.previewLayout->above) {
      for (const char* verdict : {"CHECK PASSED", "CHECK FAILED", "CUTS NO PANEL"}) {
        if (shape.kind == preview::TShapeKind::Text && shape.text == verdict) {
          return verdict;
        }
      }
    }
    return "";
  }

  // Opens the window on start, types the steps taken so far, and judges what the preview then
  // shows; follows each suggestion from there, to depth steps.
  void Follow(const Start& start, const std::vector<TSuggestion>& steps, int depth) {
    TFormMain& form = Open();
    SelectType(start.type);
    for (const TSuggestion& typed : steps) {
      for (const auto& [field, text] : typed) {
        Type(field, text);
      }
    }
    if (steps.empty()) {
      for (const auto& [field, text] : start.fields) {
        Type(field, text);
      }
    }
    form.Clicked(C::miPreview);
    window_.RunPreview();
    const preview::TPreviewState& state = *window_.previewState;
    std::string path = start.name;
    for (const TSuggestion& typed : steps) {
      for (const auto& [field, text] : typed) {
        path += ", " + std::to_string(static_cast<int>(field)) + " = " + text;
      }
    }
    SCOPED_TRACE(path);
    if (start.type == ptEmpty) {
      // The blank panel type moves nothing: drawn, and never passed.
      EXPECT_TRUE(state.hasPicture);
      EXPECT_EQ(Badge(), "CUTS NO PANEL");
    }
    if (state.hasPicture) {
      const bool cuts = hpgl::CutsAPanel(state.program, preview::BlockAreaOf(form.Project()));
      const std::string badge = Badge();
      EXPECT_EQ(badge, state.report.Failed() ? "CHECK FAILED"
                       : cuts                ? "CHECK PASSED"
                                             : "CUTS NO PANEL");
      if (!steps.empty()) {
        EXPECT_TRUE(cuts) << "a suggestion led to a program that cuts no panel";
      }
      (badge == "CHECK PASSED" ? passed_ : badge == "CUTS NO PANEL" ? noPanel_ : failed_) += 1;
    }
    if (!state.refusal || depth == 0) {
      return;
    }
    for (const TSuggestion& next : Suggestions(*state.refusal)) {
      std::vector<TSuggestion> further =
          steps.empty() ? std::vector<TSuggestion>{start.fields} : steps;
      further.push_back(next);
      Follow(start, further, depth - 1);
    }
  }

  int passed_ = 0, noPanel_ = 0, failed_ = 0;
};

TEST_F(FollowTheAdvice, NoGreenVerdictForAProgramThatCutsNothing) {
  std::vector<Start> starts = {
      {"flat, one piece, A = -8", ptFlat, {{C::txtLayerCount, "1"}, {C::txtDimA, "-8"}}},
      {"flat, A = -8", ptFlat, {{C::txtDimA, "-8"}}},
      {"the blank panel type", ptEmpty, {}},
      {"gutter, no pieces", ptGutter, {{C::txtLayerCount, "0"}}},
      {"double slope, A = -400", ptDoubleSlope, {{C::txtDimA, "-400"}}},
      {"narrow double slope, rear corner left of and below zero",
       ptDoubleSlopeNarrow,
       {{C::txtLayerCount, "1"}, {C::txtDimA, "-300"}, {C::txtDimRearBase, "-800"}}},
  };
  // And a seeded set of projects as an operator might type them, each field in its range.
  std::mt19937 random(20261213);
  const auto pick = [&](int lo, int hi) {
    return std::to_string(std::uniform_int_distribution<int>(lo, hi)(random));
  };
  for (int i = 0; i < 300; ++i) {
    const auto type = static_cast<TRoofPanelType>(std::stoi(pick(ptFlat, ptDoubleSlopeNarrow)));
    starts.push_back({"random " + std::to_string(i),
                      type,
                      {{C::txtLayerCount, pick(0, 4)},
                       {C::txtDimA, pick(-400, 300)},
                       {C::txtDimB, pick(-400, 300)},
                       {C::txtDimC, pick(-100, 300)},
                       {C::txtDimD, pick(-100, 300)},
                       {C::txtDimFrontBase, pick(-900, 1500)},
                       {C::txtDimRearBase, pick(-900, 1500)},
                       {C::txtPanelLength, pick(-300, 1500)}}});
  }
  for (const Start& start : starts) {
    Follow(start, {}, 3);
  }
  // Every verdict was seen, the green one only on programs that cut a panel.
  EXPECT_GT(passed_, 10);
  EXPECT_GT(noPanel_, 1);
  EXPECT_GT(failed_, 10);
}

}  // namespace
