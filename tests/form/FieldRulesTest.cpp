// The field rules in the window: the locked fields and copies of every panel type, the layer
// rule, the type change, the list, and the bounds of the nested field reactions.
#include <filesystem>

#include "FormFixture.h"
#include "form/PreviewPlacement.h"

namespace {

using C = TControl;

// For each listed type: the editable fields as letters (A, B, C, D, F front base, R rear base,
// X the diagonal-cut box), the cutting mode, and what the locked fields read after 11, 22, 33,
// 44, 55 and 66 were typed into A to the rear base and 1200 into the length.
struct TTypeCase {
  TRoofPanelType type;
  const char* editable;
  const char* cuttingMode;
  const char* a;
  const char* b;
  const char* c;
  const char* d;
  const char* front;
  const char* rear;
};

const TTypeCase kTypeCases[] = {
    {ptEmpty, "", "2D", "0", "0", "0", "0", "1200", "1200"},
    {ptFlat, "A", "2D", "11", "11", "11", "11", "1200", "1200"},
    {ptGutter, "ABCX", "Independent", "11", "22", "33", "22", "1200", "1200"},
    {ptGutter3E, "ABX", "Independent", "11", "22", "22", "22", "1200", "1200"},
    {ptRidge, "ABCX", "Independent", "11", "22", "33", "22", "1200", "1200"},
    {ptRidge3E, "ABX", "Independent", "11", "22", "22", "22", "1200", "1200"},
    {ptSlope, "AD", "2D", "11", "11", "44", "44", "1200", "1200"},
    {ptDoubleSlope, "ABCD", "Independent", "11", "22", "33", "44", "1200", "1200"},
    {ptDoubleSlopeNarrow, "ABCDFR", "Independent", "11", "22", "33", "44", "55", "66"},
};

std::string EditableLetters(const TFormMain& form) {
  std::string letters;
  for (const auto& [control, letter] :
       {std::pair{C::txtDimA, 'A'}, std::pair{C::txtDimB, 'B'}, std::pair{C::txtDimC, 'C'},
        std::pair{C::txtDimD, 'D'}, std::pair{C::txtDimFrontBase, 'F'},
        std::pair{C::txtDimRearBase, 'R'}, std::pair{C::chkCutDiagonally, 'X'}}) {
    if (form.State(control).enabled) {
      letters += letter;
    }
  }
  return letters;
}

TEST_F(FormTest, TypeChangeLocksCopiesAndShowsTheType) {
  TFormMain& form = Open();
  for (const TTypeCase& c : kTypeCases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Distinct values in the editable fields, so that every copy shows.
    SelectType(ptDoubleSlopeNarrow);
    Type(C::txtDimA, "11");
    Type(C::txtDimB, "22");
    Type(C::txtDimC, "33");
    Type(C::txtDimD, "44");
    Type(C::txtDimFrontBase, "55");
    Type(C::txtDimRearBase, "66");
    Type(C::txtPanelLength, "1200");
    SelectType(c.type);

    EXPECT_EQ(form.CurPanelType(), c.type);
    EXPECT_EQ(EditableLetters(form), c.editable);
    for (const TControl field :
         {C::txtDimA, C::txtDimB, C::txtDimC, C::txtDimD, C::txtDimFrontBase, C::txtDimRearBase}) {
      EXPECT_EQ(form.State(field).background,
                Enabled(field) ? TFieldColour::Window : TFieldColour::ButtonFace);
    }
    EXPECT_EQ(Text(C::labCuttingMode), c.cuttingMode);
    EXPECT_EQ(form.State(C::imgBlockSkech).picture, Images() + PanelInfos[c.type].PanelImage);
    EXPECT_EQ(form.State(C::imgMachine).picture, Images() + PanelInfos[c.type].BlockLayoutImage);
    EXPECT_EQ(Text(C::txtDimA), c.a);
    EXPECT_EQ(Text(C::txtDimB), c.b);
    EXPECT_EQ(Text(C::txtDimC), c.c);
    EXPECT_EQ(Text(C::txtDimD), c.d);
    EXPECT_EQ(Text(C::txtDimFrontBase), c.front);
    EXPECT_EQ(Text(C::txtDimRearBase), c.rear);
    // The project computed from the fields as they now read.
    EXPECT_EQ(form.Project().PanelType(), c.type);
    EXPECT_EQ(form.Project().RoofPanel().DimC(), std::stod(c.c));
  }
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(FormTest, CopiesFollowEveryKeystroke) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "");
  for (const char* typed : {"2", "25", "250"}) {
    form.TextEdited(C::txtDimA, typed);
    EXPECT_EQ(Text(C::txtDimB), typed);
    EXPECT_EQ(Text(C::txtDimC), typed);
    EXPECT_EQ(Text(C::txtDimD), typed);
  }
  EXPECT_EQ(form.Project().RoofPanel().DimA(), 250.0);

  SelectType(ptSlope);
  Type(C::txtDimA, "120");
  Type(C::txtDimD, "80");
  EXPECT_EQ(Text(C::txtDimB), "120");
  EXPECT_EQ(Text(C::txtDimC), "80");

  // The base widths follow the length for every type but the narrow double slope.
  SelectType(ptGutter);
  Type(C::txtPanelLength, "1500");
  EXPECT_EQ(Text(C::txtDimFrontBase), "1500");
  EXPECT_EQ(Text(C::txtDimRearBase), "1500");
  SelectType(ptDoubleSlopeNarrow);
  Type(C::txtPanelLength, "900");
  EXPECT_EQ(Text(C::txtDimFrontBase), "1500");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(FormTest, LayerRuleBothWays) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Check(C::chkSkipBottom, true);
  EXPECT_TRUE(form.Project().SkipBottom());
  Type(C::txtLayerCount, "2");
  EXPECT_TRUE(Enabled(C::txtPanelSpace));
  EXPECT_EQ(form.State(C::txtPanelSpace).background, TFieldColour::Window);
  EXPECT_FALSE(Enabled(C::chkSkipBottom));
  EXPECT_FALSE(Checked(C::chkSkipBottom));
  Type(C::txtPanelSpace, "15");
  EXPECT_EQ(form.Project().TopSpace(), 15.0);

  // No layers and a negative count follow the one-layer branch.
  for (const char* oneLayer : {"1", "0", "-3"}) {
    SCOPED_TRACE(oneLayer);
    Type(C::txtLayerCount, "2");
    Type(C::txtPanelSpace, "15");
    Type(C::txtLayerCount, oneLayer);
    EXPECT_EQ(Text(C::txtPanelSpace), "0");
    EXPECT_FALSE(Enabled(C::txtPanelSpace));
    EXPECT_EQ(form.State(C::txtPanelSpace).background, TFieldColour::ButtonFace);
    EXPECT_TRUE(Enabled(C::chkSkipBottom));
    EXPECT_FALSE(Checked(C::chkSkipBottom));
    EXPECT_EQ(form.Project().TopSpace(), 0.0);
  }
  // With one layer the box keeps the state the operator gives it.
  Check(C::chkSkipBottom, true);
  Type(C::txtLayerCount, "1");
  EXPECT_TRUE(Checked(C::chkSkipBottom));
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(FormTest, EveryTypeChangeClearsTheDiagonalBox) {
  TFormMain& form = Open();
  SelectType(ptRidge);
  Check(C::chkCutDiagonally, true);
  EXPECT_TRUE(form.Project().CutDiagonally());
  SelectType(ptGutter);
  EXPECT_TRUE(Enabled(C::chkCutDiagonally));
  EXPECT_FALSE(Checked(C::chkCutDiagonally));
  EXPECT_FALSE(form.Project().CutDiagonally());
}

TEST_F(FormTest, TypeChangeWithAnInvalidFieldStillSwitchesThenReportsOnce) {
  TFormMain& form = Open();
  SelectType(ptDoubleSlope);
  Type(C::txtDimD, "77");
  const std::string width = Text(C::bevPrjWidth);
  Put(C::txtPanelLength, "12.5");
  SelectType(ptGutter);
  EXPECT_EQ(form.CurPanelType(), ptGutter);
  EXPECT_EQ(Text(C::labCuttingMode), "Independent");
  EXPECT_FALSE(Enabled(C::txtDimD));
  EXPECT_EQ(Text(C::txtDimD), Text(C::txtDimB));
  EXPECT_EQ(form.State(C::imgBlockSkech).picture, Images() + "Panel_Gutter.wmf");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0],
            "Incorrect value in field: Panel length\r\nValue must be a number.");
  EXPECT_EQ(window_.focus, C::txtPanelLength);
  EXPECT_EQ(form.Project().PanelType(), ptDoubleSlope);  // not recomputed
  EXPECT_EQ(Text(C::bevPrjWidth), width);
}

TEST_F(FormTest, ListPositionsAndCuttingModeTexts) {
  TFormMain& form = Open();
  for (int t = ptEmpty; t <= ptDoubleSlopeNarrow; ++t) {
    EXPECT_EQ(form.GetCmbPanelsTypeIdx(static_cast<TRoofPanelType>(t)), t);
  }
  EXPECT_EQ(form.GetCmbPanelsTypeIdx(ptCustom), 0);
  EXPECT_EQ(form.GetCmbPanelsTypeIdx(static_cast<TRoofPanelType>(200)), 0);
  EXPECT_EQ(form.GetCuttingModeStr(cm2D), "2D");
  EXPECT_EQ(form.GetCuttingModeStr(cmIndependent), "Independent");
  EXPECT_EQ(form.GetCuttingModeStr(static_cast<TCuttingMode>(7)), "");
}

TEST_F(FormTest, ChoosingTheEntryAlreadySelectedRunsNothing) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  const int runs = form.FieldReactionRuns();
  window_.changed.clear();
  form.ListSelected(1);
  form.ListSelected(-1);
  form.ListSelected(9);
  EXPECT_EQ(form.FieldReactionRuns(), runs);
  EXPECT_TRUE(window_.changed.empty());
  EXPECT_EQ(form.ListIndex(), 1);
}

// A write of the program runs the written field's handlers only when it changes the field, and
// the rules nest a few levels at most.
TEST_F(FormTest, NestedReactionsAreFewAndBounded) {
  TFormMain& form = Open();
  int runs = form.FieldReactionRuns();
  SelectType(ptFlat);
  const int typeChange = form.FieldReactionRuns() - runs;
  runs = form.FieldReactionRuns();
  Type(C::txtDimA, "7");
  const int keystroke = form.FieldReactionRuns() - runs;
  EXPECT_GE(typeChange, 1);
  EXPECT_LE(typeChange, 12);
  EXPECT_GE(keystroke, 1);
  EXPECT_LE(keystroke, 6);
  // The same text again is no change.
  runs = form.FieldReactionRuns();
  Type(C::txtDimA, "7");
  Check(C::chkSkipBottom, Checked(C::chkSkipBottom));
  EXPECT_EQ(form.FieldReactionRuns(), runs);
}

// A locked field shows the whole number it copies, smaller or shortened as a value display
// shows it, with the whole number in its tooltip; its text, which the rules read, stays whole.
TEST_F(FormTest, LockedFieldsShowTheirWholeNumber) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "12999990");
  Type(C::txtPanelLength, "214748364");
  struct TShown {
    TControl field;
    const char* text;
    int pixelSize;
  };
  for (const TShown& s : {TShown{C::txtDimB, "12999990", 9}, TShown{C::txtDimD, "12999990", 9},
                          TShown{C::txtDimFrontBase, "214748364", 8}}) {
    SCOPED_TRACE(PlaceOf(s.field).name);
    const TControlState& state = form.State(s.field);
    EXPECT_EQ(state.text, s.text);
    ASSERT_TRUE(state.fitted);
    EXPECT_EQ(state.fitted->text, s.text);
    EXPECT_EQ(state.fitted->pixelSize, s.pixelSize);
    EXPECT_FALSE(state.fitted->rounded);
    EXPECT_EQ(state.toolTip, s.text);
  }
  // The longest number a field takes, at the least size.
  SelectType(ptDoubleSlopeNarrow);
  Type(C::txtPanelLength, "1000");
  SelectType(ptGutter);
  Type(C::txtDimB, "-2147483648");
  const TControlState& d = form.State(C::txtDimD);
  EXPECT_EQ(d.text, "-2147483648");
  ASSERT_TRUE(d.fitted);
  EXPECT_EQ(d.fitted->text, "-2147483648");
  EXPECT_EQ(d.fitted->pixelSize, kLeastPixelSize);
  EXPECT_EQ(d.toolTip, "-2147483648");
  // Editable fields and short numbers show their text as it is.
  EXPECT_FALSE(form.State(C::txtDimB).fitted);
  EXPECT_EQ(form.State(C::txtDimFrontBase).fitted->text, "1000");
  EXPECT_EQ(form.State(C::txtDimFrontBase).toolTip, "");
  // Unlocked, the field shows its text again.
  SelectType(ptDoubleSlope);
  EXPECT_FALSE(form.State(C::txtDimD).fitted);
  EXPECT_EQ(form.State(C::txtDimD).toolTip, "");
}

TEST_F(FormTest, MissingPictureOnTypeChangeLeavesTheRulesOfTheNewType) {
  TFormMain& form = Open();
  std::filesystem::remove(Images() + "Panel_Ridge.wmf");
  SelectType(ptRidge);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(
      dialogs_.errors[0].rfind("Unable to read the picture " + Images() + "Panel_Ridge.wmf: ", 0),
      0u)
      << dialogs_.errors[0];
  EXPECT_EQ(form.State(C::imgBlockSkech).picture, "");
  EXPECT_EQ(form.State(C::imgMachine).picture, Images() + "FoamBlockLayout_1.wmf");
  EXPECT_EQ(form.CurPanelType(), ptRidge);
  EXPECT_EQ(Text(C::labCuttingMode), "Independent");
  EXPECT_TRUE(Enabled(C::chkCutDiagonally));
  EXPECT_EQ(form.Project().PanelType(), ptRidge);  // recomputed to the end
}

}  // namespace
