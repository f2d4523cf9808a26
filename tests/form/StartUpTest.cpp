// The window's start-up: the captions, the panel type list, the pictures, the default values
// after the empty type's rules, the work area, and a picture missing at start-up.
#include <filesystem>

#include "FormFixture.h"
#include "base/Version.h"

namespace {

class StartUp : public FormTest, public testing::WithParamInterface<bool> {};

TEST_P(StartUp, StateAfterTheStartUp) {
  const bool polish = GetParam();
  TFormMain& form = Open(polish);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(Text(C::FormMain),
            std::string(polish ? "Tectoplan (wersja: " : "Tectoplan (version: ") +
                kTectoplanVersion + ")");

  // Nine entries, the first blank, each with its row as value; the custom type is not listed.
  ASSERT_EQ(form.ListEntries().size(), 9u);
  EXPECT_EQ(form.ListIndex(), 0);
  EXPECT_EQ(form.ListRows(), 9);
  EXPECT_EQ(form.ListEntries()[0].text, "");
  EXPECT_EQ(form.ListEntries()[1].text,
            polish ? "P\u0142aski - wszystkie naro\u017Cniki takie same" : "Flat");
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(form.ListEntries()[static_cast<std::size_t>(i)].value, i);
  }
  EXPECT_EQ(Text(C::labCuttingMode), "2D");
  EXPECT_EQ(form.State(C::imgBlockSkech).picture, Images() + "Panel_Empty.wmf");
  EXPECT_EQ(form.State(C::imgMachine).picture, Images() + "FoamBlockLayout_1.wmf");
  EXPECT_EQ(form.CurPanelType(), ptEmpty);
  EXPECT_TRUE(form.ComputePrjEnabled());

  // A to D read "0" although the defaults write 200 and 100: the empty type copies zeros.
  struct TField {
    TControl field;
    const char* text;
    bool enabled;
  };
  for (const TField& f :
       {TField{C::txtLayerCount, "1", true}, TField{C::txtDimA, "0", false},
        TField{C::txtDimB, "0", false}, TField{C::txtDimC, "0", false},
        TField{C::txtDimD, "0", false}, TField{C::txtDimFrontBase, "1000", false},
        TField{C::txtDimRearBase, "1000", false}, TField{C::txtPanelLength, "1000", true},
        TField{C::txtPanelSpace, "0", false}}) {
    SCOPED_TRACE(PlaceOf(f.field).name);
    EXPECT_EQ(Text(f.field), f.text);
    EXPECT_EQ(Enabled(f.field), f.enabled);
  }
  // Locked fields are grey; the count and the length were never locked.
  EXPECT_EQ(form.State(C::txtDimA).background, TFieldColour::ButtonFace);
  EXPECT_EQ(form.State(C::txtPanelSpace).background, TFieldColour::ButtonFace);
  EXPECT_FALSE(form.State(C::txtLayerCount).background);
  EXPECT_TRUE(Enabled(C::chkSkipBottom));
  EXPECT_FALSE(Checked(C::chkSkipBottom));
  EXPECT_FALSE(Enabled(C::chkCutDiagonally));
  EXPECT_FALSE(Checked(C::chkCutDiagonally));
  // The empty type computes nothing: the new project's work area, shown whole.
  EXPECT_EQ(Text(C::bevPrjWidth), "  0");
  EXPECT_EQ(Text(C::bevPrjHeight), "  0");
  EXPECT_EQ(Text(C::bevPrjDepth), "  0");
  EXPECT_EQ(form.Project().PanelLength(), 1000.0);
}

TEST_P(StartUp, LocalizedCaptionsAndTheDesignsOwn) {
  const bool polish = GetParam();
  Open(polish);
  for (const TPlace& place : kPlaces) {
    SCOPED_TRACE(place.name);
    switch (place.caption.from) {
      case TCaptionFrom::LocalStr:
        EXPECT_EQ(Text(place.id), GetLocalStr(place.caption.index));
        break;
      case TCaptionFrom::ViewStr:
        EXPECT_EQ(Text(place.id), GetViewStr(static_cast<TViewStr>(place.caption.index)));
        break;
      case TCaptionFrom::Design:
        break;
    }
  }
  EXPECT_EQ(Text(C::labBlockWidth), polish ? "D\u0142ugo\u015B\u0107 panelu" : "Panel length");
  EXPECT_EQ(Text(C::labBlockWidthUnits), "[mm]");
  EXPECT_EQ(Text(C::labPrjDepthUnits), "[mm]");
  EXPECT_EQ(Text(C::miView), polish ? "Widok" : "View");
}

INSTANTIATE_TEST_SUITE_P(Languages, StartUp, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Polish" : "English"; });

TEST_F(FormTest, MissingPictureAtStartUpIsShownOnceTheWindowIsShown) {
  std::filesystem::remove(Images() + "FoamBlockLayout_1.wmf");
  form_ = std::make_unique<TFormMain>(window_, dialogs_, Images());
  form_->Create();
  EXPECT_TRUE(dialogs_.errors.empty());  // not before the window is on the screen
  form_->WindowShown();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0].rfind(
                "Unable to read the picture " + Images() + "FoamBlockLayout_1.wmf: ", 0),
            0u)
      << dialogs_.errors[0];
  EXPECT_EQ(form_->State(C::imgMachine).picture, "");
  EXPECT_EQ(form_->State(C::imgBlockSkech).picture, Images() + "Panel_Empty.wmf");
  // The rest of the start-up ran: list, rules and the work area.
  EXPECT_EQ(form_->ListEntries().size(), 9u);
  EXPECT_EQ(Text(C::txtDimA), "0");
  EXPECT_EQ(Text(C::bevPrjWidth), "  0");
  form_->WindowShown();
  EXPECT_EQ(dialogs_.errors.size(), 1u);
}

TEST_F(FormTest, ControlsAreFoundByTheirNames) {
  for (const TPlace& place : kPlaces) {
    EXPECT_EQ(ControlNamed(place.name), place.id) << place.name;
  }
  EXPECT_FALSE(ControlNamed("txtDimE"));
  EXPECT_FALSE(ControlNamed(""));
}

}  // namespace
