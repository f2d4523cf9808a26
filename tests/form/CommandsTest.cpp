// The window's commands on real files: the work area shown, generate, open and save with their
// dialogs and failures, the project named at start-up, and exit.
#include <cmath>
#include <filesystem>

#include "FormFixture.h"
#include "KnownProjects.h"
#include "app/AutoGeneration.h"
#include "generator/ProjectGenerator.h"
#include "project/ProjectData.h"

namespace {

using C = TControl;

std::string ProjectText(const std::string& keys) {
  return "[Project]\r\n" + keys;
}

TEST_F(FormTest, WorkAreaShowsWholeMillimetresAfterTwoSpaces) {
  TFormMain& form = Open();
  SelectType(ptGutter);
  Type(C::txtDimA, "30");
  Type(C::txtDimB, "100");
  Type(C::txtDimC, "60");
  const TPrjSize& size = form.Project().ProjectSize();
  for (auto [display, value] :
       {std::pair{C::bevPrjWidth, size.Width()}, std::pair{C::bevPrjHeight, size.Height()},
        std::pair{C::bevPrjDepth, size.Depth()}}) {
    EXPECT_EQ(Text(display), "  " + std::to_string(static_cast<long long>(std::trunc(value))));
    EXPECT_EQ(form.State(display).fitted->text, Text(display));
    EXPECT_EQ(form.State(display).toolTip, "");
  }
  EXPECT_NE(size.Depth(), std::trunc(size.Depth()));  // 1414.2...: the fraction is cut off
  EXPECT_EQ(Text(C::bevPrjDepth), "  1414");
}

TEST_F(FormTest, WorkAreaBeyondAnIntegerShowsTheNumberText) {
  Open();
  WriteFile(Path("far.tcj"), ProjectText("Panel type=1\r\nLayer count=1\r\nVertex A=10\r\n"
                                         "Panel length=1000\r\nElevation=1E300\r\n"
                                         "Left space=-1E300\r\n"));
  dialogs_.answers = {Path("far.tcj")};
  form_->Clicked(C::miOpen);
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(Text(C::bevPrjHeight), "  1E300");
  EXPECT_EQ(Text(C::bevPrjWidth), "  -1E300");
  EXPECT_EQ(Text(C::bevPrjDepth), "  1000");
}

// A number wider than its box is shown smaller, then rounded, the whole number in the tooltip.
TEST_F(FormTest, WorkAreaBoxesFitTheirNumbers) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "2147483647");
  const TControlState& height = form.State(C::bevPrjHeight);
  EXPECT_EQ(height.text, "  2147483649");
  ASSERT_TRUE(height.fitted);
  EXPECT_EQ(height.fitted->text, "2147483649");
  EXPECT_LT(height.fitted->pixelSize, kWindowFontHeight);
  EXPECT_FALSE(height.fitted->rounded);
  EXPECT_EQ(height.toolTip, "2147483649");
  Type(C::txtDimA, "150");
  EXPECT_EQ(height.fitted->pixelSize, kWindowFontHeight);
  EXPECT_EQ(height.toolTip, "");
}

// Each project opened and generated through the window gives the bytes of the unattended run on
// the project as the window saves it, and the golden program where the window's rules leave the
// project as it is.
TEST_F(FormTest, OpenedAndGeneratedProgramsAreThoseOfTheUnattendedRun) {
  const std::vector<std::filesystem::path> projects = KnownProjects();
  ASSERT_GE(projects.size(), 15u);
  for (const auto& project : projects) {
    SCOPED_TRACE(project.filename().string());
    TFormMain& form = Open();
    dialogs_.answers = {project.string(), Path("window"), Path("window.tcj")};
    form.Clicked(C::miOpen);
    form.Clicked(C::btnGenPlt);
    form.Clicked(C::miSave);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0];
    ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.messages[0];
    GenerateFromProjectFile(Path("window.tcj"), Path("unattended.plt"));
    const std::string written = ReadFile(Path("window.plt"));
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, ReadFile(Path("unattended.plt")));
    const std::filesystem::path golden = std::filesystem::path(project).replace_extension(".plt");
    // Two layers with Skip bottom=1: the window's layer rule clears the box, as the operator
    // would see it, so its program is that of the project without the skipped bottom.
    if (std::filesystem::exists(golden) && project.filename() != "slope-skip-bottom.tcj") {
      EXPECT_EQ(written, ReadFile(golden.string()));
    }
  }
}

TEST_F(FormTest, GenerateAsksForTheNameAndWritesWhatTheUnattendedRunWrites) {
  TFormMain& form = Open();
  SelectType(ptGutter);
  Type(C::txtDimA, "40");
  Type(C::txtDimB, "120");
  Type(C::txtDimC, "80");
  Type(C::txtLayerCount, "2");
  Type(C::txtPanelSpace, "5");
  Check(C::chkCutDiagonally, true);
  dialogs_.answers = {Path("gutter"), Path("project.tcj")};
  form.Clicked(C::btnGenPlt);
  form.Clicked(C::miSave);
  ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0];
  EXPECT_TRUE(dialogs_.dialogs[0].save);
  EXPECT_EQ(dialogs_.dialogs[0].filter.description, "File HPGL");
  EXPECT_EQ(dialogs_.dialogs[0].filter.pattern, "*.plt");
  EXPECT_EQ(dialogs_.dialogs[0].proposedName, "project1.plt");

  GenerateFromProjectFile(Path("project.tcj"), Path("unattended.plt"));
  const std::string window = ReadFile(Path("gutter.plt"));  // the extension is added
  EXPECT_FALSE(window.empty());
  EXPECT_EQ(window, ReadFile(Path("unattended.plt")));

  // Twice to the same name: replaced without a question, the same bytes.
  dialogs_.answers = {Path("gutter.plt")};
  form.Clicked(C::btnGenPlt);
  EXPECT_EQ(ReadFile(Path("gutter.plt")), window);
  EXPECT_TRUE(dialogs_.messages.empty());
}

// The errors read as in the unattended run, in the interface language.
TEST_F(FormTest, GenerateErrorsAreShownAndNothingIsWritten) {
  struct Case {
    bool polish;
    std::string unwritable, belowZero;
  };
  const Case cases[] = {
      {false, "Unable to write to " + Path("no-folder/x.plt") + ": ",
       "The cutting program would move below the machine's zero in line "},
      {true, "Nie mo\u017Cna zapisa\u0107 pliku " + Path("no-folder/x.plt") + ": ",
       "Program ci\u0119cia wyprowadzi\u0142by drut poni\u017Cej zera maszyny w wierszu "},
  };
  for (const Case& c : cases) {
    dialogs_.errors.clear();
    TFormMain& form = Open(c.polish);
    SelectType(ptFlat);
    Type(C::txtDimA, "50");
    dialogs_.answers = {Path("no-folder/x.plt")};
    form.Clicked(C::btnGenPlt);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].rfind(c.unwritable, 0), 0u) << dialogs_.errors[0];

    // A panel that would take the wire below the machine's zero is refused.
    SelectType(ptDoubleSlope);
    Type(C::txtDimA, "-400");
    Type(C::txtDimB, "10");
    Type(C::txtDimC, "10");
    Type(C::txtDimD, "10");
    dialogs_.answers = {Path("below.plt")};
    form.Clicked(C::btnGenPlt);
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    EXPECT_EQ(dialogs_.errors[1].rfind(c.belowZero, 0), 0u) << dialogs_.errors[1];
    EXPECT_FALSE(std::filesystem::exists(Path("below.plt")));
  }
}

TEST_F(FormTest, SaveAndOpenRoundTrip) {
  TFormMain& form = Open();
  SelectType(ptRidge);
  Type(C::txtDimA, "40");
  Type(C::txtDimB, "90");
  Type(C::txtDimC, "130");
  Type(C::txtLayerCount, "3");
  Type(C::txtPanelSpace, "12");
  Type(C::txtPanelLength, "800");
  Check(C::chkCutDiagonally, true);
  dialogs_.answers = {Path("ridge")};
  form.Clicked(C::miSave);
  ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors[0];
  ASSERT_EQ(dialogs_.dialogs.size(), 1u);
  EXPECT_TRUE(dialogs_.dialogs[0].save);
  EXPECT_EQ(dialogs_.dialogs[0].filter.description, "File TCJ");
  EXPECT_EQ(dialogs_.dialogs[0].filter.pattern, "*.tcj");
  EXPECT_EQ(dialogs_.dialogs[0].proposedName, "project1.tcj");
  const std::string saved = ReadFile(Path("ridge.tcj"));  // the extension is added
  EXPECT_NE(saved.find("Top space=12\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Cut diagonally=1\r\n"), std::string::npos) << saved;

  SelectType(ptFlat);
  Type(C::txtLayerCount, "1");
  dialogs_.answers = {Path("ridge.tcj")};
  form.Clicked(C::miOpen);
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(dialogs_.dialogs.back().proposedName, "project1.tcj");
  EXPECT_EQ(dialogs_.dialogs.back().filter.pattern, "*.tcj");
  EXPECT_FALSE(dialogs_.dialogs.back().save);
  EXPECT_EQ(form.ListIndex(), ptRidge);
  EXPECT_EQ(form.CurPanelType(), ptRidge);
  EXPECT_EQ(Text(C::txtDimA), "40");
  EXPECT_EQ(Text(C::txtDimB), "90");
  EXPECT_EQ(Text(C::txtDimC), "130");
  EXPECT_EQ(Text(C::txtDimD), "90");
  EXPECT_EQ(Text(C::txtLayerCount), "3");
  EXPECT_EQ(Text(C::txtPanelSpace), "12");
  EXPECT_TRUE(Enabled(C::txtPanelSpace));
  EXPECT_EQ(Text(C::txtPanelLength), "800");
  EXPECT_TRUE(Checked(C::chkCutDiagonally));
  EXPECT_TRUE(form.Project().CutDiagonally());
  EXPECT_TRUE(form.ComputePrjEnabled());
  EXPECT_EQ(Text(C::labCuttingMode), "Independent");
  // Saving the opened project again writes the same file.
  dialogs_.answers = {Path("again.tcj")};
  form.Clicked(C::miSave);
  EXPECT_EQ(ReadFile(Path("again.tcj")), saved);
}

TEST_F(FormTest, OpeningATypeWithoutListEntrySelectsTheEmptyType) {
  for (const char* type : {"9", "300", "200"}) {
    SCOPED_TRACE(type);
    TFormMain& form = Open();
    WriteFile(Path("odd.tcj"), ProjectText(std::string("Panel type=") + type +
                                           "\r\nLayer count=1\r\nVertex A=50\r\nVertex B=60\r\n"
                                           "Panel length=700\r\n"));
    dialogs_.answers = {Path("odd.tcj")};
    form.Clicked(C::miOpen);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(form.ListIndex(), 0);
    EXPECT_EQ(form.CurPanelType(), ptEmpty);
    EXPECT_EQ(Text(C::txtDimA), "0");
    EXPECT_EQ(Text(C::txtDimB), "0");
    EXPECT_FALSE(Enabled(C::txtDimA));
    EXPECT_EQ(form.Project().PanelType(), ptEmpty);
    EXPECT_EQ(form.Project().RoofPanel().DimA(), 0.0);
    EXPECT_EQ(form.Project().PanelLength(), 700.0);
  }
}

// The project named when the program starts opens as File > Open opens it; a file that cannot
// be read is one message with its reason, and the window keeps its empty state.
TEST_F(FormTest, TheProjectNamedAtStartUpOpens) {
  TFormMain& form = Open();
  WriteFile(Path("roof.tcj"), ProjectText("Panel type=2\r\nLayer count=2\r\nVertex A=50\r\n"
                                          "Vertex B=60\r\nVertex C=70\r\nPanel length=700\r\n"));
  form.OpenPrjAtStartUp(Path("roof.tcj"));
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(form.CurPanelType(), ptGutter);
  EXPECT_EQ(Text(C::txtDimA), "50");
  EXPECT_EQ(Text(C::txtLayerCount), "2");
  EXPECT_EQ(form.Project().PanelLength(), 700.0);

  std::filesystem::create_directories(Path("folder.tcj"));
  for (const std::string& file : {Path("missing.tcj"), Path("folder.tcj")}) {
    SCOPED_TRACE(file);
    dialogs_.errors.clear();
    TFormMain& empty = Open();
    empty.OpenPrjAtStartUp(file);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].rfind("Unable to read the project file " + file + ": ", 0), 0u)
        << dialogs_.errors[0];
    EXPECT_EQ(empty.CurPanelType(), ptEmpty);
    EXPECT_EQ(Text(C::txtDimA), "0");
  }
}

TEST_F(FormTest, OpenedFractionsShowWithTheRegionalSeparatorAndAreReported) {
  platform::NumberFormat().decimalSeparator = ",";
  TFormMain& form = Open();
  WriteFile(Path("fraction.tcj"),
            ProjectText("Panel type=7\r\nLayer count=1\r\nVertex A=12.5\r\nVertex B=20\r\n"
                        "Vertex C=30\r\nVertex D=40\r\nPanel length=1000\r\n"));
  dialogs_.answers = {Path("fraction.tcj")};
  form.Clicked(C::miOpen);
  EXPECT_EQ(Text(C::txtDimA), "12,5");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], "Incorrect value in field: Size A\r\nValue must be a number.");
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_TRUE(form.ComputePrjEnabled());
  EXPECT_EQ(form.CurPanelType(), ptDoubleSlope);
}

TEST_F(FormTest, SavingFractions) {
  platform::NumberFormat().decimalSeparator = ",";
  TFormMain& form = Open();
  SelectType(ptDoubleSlope);
  Type(C::txtDimA, "12,5");  // rejected by the validation, written by the save
  dialogs_.messages.clear();
  dialogs_.answers = {Path("a.tcj")};
  form.Clicked(C::miSave);
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_NE(ReadFile(Path("a.tcj")).find("Vertex A=12,5\r\n"), std::string::npos);

  Type(C::txtDimA, "12");
  Type(C::txtPanelLength, "1000,5");
  dialogs_.messages.clear();
  dialogs_.answers = {Path("b.tcj")};
  form.Clicked(C::miSave);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0], "'1000,5' is not a valid integer value");
  EXPECT_FALSE(std::filesystem::exists(Path("b.tcj")));
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(FormTest, SkipBottomCountsOnlyWithOneLayerButIsSavedAsChecked) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Check(C::chkSkipBottom, true);
  EXPECT_TRUE(form.Project().SkipBottom());
  Type(C::txtLayerCount, "0");
  EXPECT_TRUE(Checked(C::chkSkipBottom));
  EXPECT_FALSE(form.Project().SkipBottom());
  dialogs_.answers = {Path("skip.tcj")};
  form.Clicked(C::miSave);
  EXPECT_NE(ReadFile(Path("skip.tcj")).find("Skip bottom=1\r\n"), std::string::npos);
}

TEST_F(FormTest, WriteErrorIsShownAndTheWindowGoesOn) {
  Open(true);
  dialogs_.answers = {Path("missing-folder/p.tcj")};
  form_->Clicked(C::miSave);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0],
            "Nie mo\u017Cna zapisa\u0107 pliku " + Path("missing-folder/p.tcj"));
  // Still usable.
  SelectType(ptFlat);
  Type(C::txtDimA, "5");
  EXPECT_EQ(Text(C::txtDimD), "5");
  EXPECT_EQ(dialogs_.errors.size(), 1u);
}

TEST_F(FormTest, CancelledDialogsChangeNothing) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "5");
  const int runs = form.FieldReactionRuns();
  form.Clicked(C::miOpen);
  form.Clicked(C::miSave);
  form.Clicked(C::btnGenPlt);
  EXPECT_EQ(dialogs_.dialogs.size(), 3u);
  EXPECT_EQ(form.FieldReactionRuns(), runs);
  EXPECT_EQ(Text(C::txtDimA), "5");
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"images"});
}

// The fields typed into a freshly opened window, with no box or dialog recorded yet; the
// preview shown and settled if asked.
class GenerateTest : public FormTest {
 protected:
  TFormMain& Fill(bool polish, TRoofPanelType type,
                  const std::vector<std::pair<TControl, std::string>>& fields, bool previewShown) {
    dialogs_ = TRecordingDialogs();
    window_.previewShown = false;
    TFormMain& form = Open(polish);
    SelectType(type);
    for (const auto& [field, text] : fields) {
      Type(field, text);
    }
    if (previewShown) {
      form.Clicked(C::miPreview);
      window_.RunPreview();
    }
    return form;
  }
};

// A program that would be refused is said so before a file name is asked for: the refusal (the
// unattended run's line) and the advice's first suggestion, in one message, and no dialog. The
// preview's result is used while it is of the fields as they are; without it Generate makes the
// program once itself, and says the same.
TEST_F(GenerateTest, SaysARefusalAndWhatToChangeBeforeTheDialog) {
  struct Case {
    const char* name;
    bool polish;
    TRoofPanelType type;
    std::vector<std::pair<TControl, std::string>> fields;
    std::string message;
  };
  const Case cases[] = {
      {"below zero",
       false,
       ptDoubleSlope,
       {{C::txtDimA, "-400"}, {C::txtDimB, "10"}, {C::txtDimC, "10"}, {C::txtDimD, "10"}},
       "The cutting program would move below the machine's zero in line 36: PD 40080 -15920;\r\n"
       "Change Size A by at least +398 mm (to -2)."},
      {"below zero, in Polish",
       true,
       ptDoubleSlope,
       {{C::txtDimA, "-400"}, {C::txtDimB, "10"}, {C::txtDimC, "10"}, {C::txtDimD, "10"}},
       "Program cięcia wyprowadziłby drut poniżej zera maszyny w wierszu 36: PD 40080 -15920;\r\n"
       "Zmień Wymiar A o co najmniej +398 mm (na -2)."},
      // No change offered: each field alone leads to a program that cuts no panel.
      {"flat, A = -8",
       false,
       ptFlat,
       {{C::txtLayerCount, "3"}, {C::txtDimA, "-8"}},
       "The cutting program would move below the machine's zero in line 4: PD 0 -880;\r\n"
       "Changing only one of Number of pieces by -3 (to 0), Size A by +8 mm (to 0), Space between "
       "panels by +8 mm (to 8), or Elevation in the project file by +22 mm (to 24) brings this "
       "point back to zero, but the program then cuts no panel."},
      {"left of and below zero: two fields together",
       false,
       ptDoubleSlopeNarrow,
       {{C::txtLayerCount, "1"},
        {C::txtDimB, "80"},
        {C::txtDimC, "100"},
        {C::txtDimD, "60"},
        {C::txtDimA, "-300"},
        {C::txtDimRearBase, "-800"}},
       "The cutting program would move left of and below the machine's zero in line 36: PD -31920 "
       "-11920;\r\n"
       "Change two together: Rear base width by at least +798 mm (to -2) and Size A by at least "
       "+298 mm (to -2)."},
      {"out of range",
       false,
       ptFlat,
       {{C::txtDimA, "2147483647"}},
       "Coordinate out of range: 2147483649 mm\r\n"
       "The value that takes it out of range: Size A = 2147483647 mm (in range up to 53687089 "
       "mm)."},
      {"above the layer limit",
       false,
       ptGutter,
       {{C::txtLayerCount, "100001"}},
       "Layer count 100001 is above the limit of 100000 layers\r\n"
       "No cutting program is made for more than 100000 layers; Number of pieces is 100001."},
  };
  for (const Case& c : cases) {
    for (const bool previewShown : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (previewShown ? ", preview shown" : ""));
      TFormMain& form = Fill(c.polish, c.type, c.fields, previewShown);
      const int checks = form.GenerateChecks();
      dialogs_.answers = {Path("refused.plt")};
      form.Clicked(C::btnGenPlt);
      EXPECT_TRUE(dialogs_.dialogs.empty());
      EXPECT_EQ(dialogs_.errors, std::vector<std::string>{c.message});
      EXPECT_EQ(form.GenerateChecks(), checks + (previewShown ? 0 : 1));
      EXPECT_FALSE(std::filesystem::exists(Path("refused.plt")));
    }
  }
}

// Generate makes the program once: an accepted one is checked before the dialog and saved as it
// was made; with a current preview it is made after the dialog, as before.
TEST_F(GenerateTest, WritesAnAcceptedProgramAfterTheDialog) {
  for (const bool previewShown : {false, true}) {
    TFormMain& form =
        Fill(false, ptGutter,
             {{C::txtDimA, "40"}, {C::txtDimB, "120"}, {C::txtDimC, "80"}, {C::txtLayerCount, "2"}},
             previewShown);
    const int checks = form.GenerateChecks();
    dialogs_.answers = {Path("gutter.plt")};
    form.Clicked(C::btnGenPlt);
    EXPECT_EQ(dialogs_.dialogs.size(), 1u);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(form.GenerateChecks(), checks + (previewShown ? 0 : 1));
    TPrjGenerator generator(form.Project());
    generator.GenerateProject();
    generator.Save(Path("direct.plt"));
    EXPECT_EQ(ReadFile(Path("gutter.plt")), ReadFile(Path("direct.plt"))) << previewShown;
    // A change after the preview's run: its result is not used.
    if (previewShown) {
      Type(C::txtDimA, "-4000");
      dialogs_.answers = {Path("changed.plt")};
      form.Clicked(C::btnGenPlt);
      EXPECT_EQ(form.GenerateChecks(), checks + 1);
      EXPECT_EQ(dialogs_.errors.size(), 1u);
      EXPECT_FALSE(std::filesystem::exists(Path("changed.plt")));
    }
  }
}

TEST_F(FormTest, GenerateValidatesBeforeTheDialog) {
  Open();
  SelectType(ptFlat);
  Put(C::txtDimA, "");
  window_.focus = C::btnGenPlt;
  form_->Clicked(C::btnGenPlt);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], "Null value in field: Size A");
  EXPECT_EQ(window_.focus, C::txtDimA);
  EXPECT_TRUE(dialogs_.dialogs.empty());
}

TEST_F(FormTest, OpenedPictureErrorComesAfterTheWholeCommand) {
  TFormMain& form = Open();
  WriteFile(Path("slope.tcj"), ProjectText("Panel type=6\r\nLayer count=1\r\nVertex A=50\r\n"
                                           "Vertex D=20\r\nPanel length=600\r\n"));
  std::filesystem::remove(Images() + "FoamBlockLayout_2.wmf");
  dialogs_.answers = {Path("slope.tcj")};
  form.Clicked(C::miOpen);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].find("FoamBlockLayout_2.wmf"), std::string::npos);
  EXPECT_EQ(form.CurPanelType(), ptSlope);
  EXPECT_EQ(Text(C::txtDimB), "50");
  EXPECT_EQ(Text(C::txtDimC), "20");
  EXPECT_TRUE(form.ComputePrjEnabled());
  EXPECT_EQ(form.Project().PanelType(), ptSlope);
  EXPECT_EQ(form.Project().PanelLength(), 600.0);
}

// A file far too large to be a project is refused as the unattended run refuses it: the message
// is shown and the window and its project stay as they were.
TEST_F(FormTest, OpeningAnOversizedFileShowsTheMessageAndChangesNothing) {
  TFormMain& form = Open();
  SelectType(ptRidge);
  Type(C::txtDimA, "40");
  Type(C::txtLayerCount, "3");
  WriteFile(Path("big.tcj"), ProjectText("Panel type=1\r\nLayer count=9\r\n") +
                                 std::string(kMaxProjectFileSize, '\n'));
  dialogs_.answers = {Path("big.tcj")};
  form.Clicked(C::miOpen);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0], "Unable to read the project file " + Path("big.tcj") +
                                    ": it is larger than 1 MiB, and a project file holds a few "
                                    "hundred bytes");
  EXPECT_EQ(form.CurPanelType(), ptRidge);
  EXPECT_EQ(form.ListIndex(), ptRidge);
  EXPECT_EQ(Text(C::txtDimA), "40");
  EXPECT_EQ(Text(C::txtLayerCount), "3");
  EXPECT_EQ(form.Project().PanelType(), ptRidge);
  EXPECT_EQ(form.Project().LayerCount(), 3);
  EXPECT_TRUE(form.ComputePrjEnabled());
}

// What is no project file (the program written over it by swapped switches, an empty file,
// another text) is refused before any field changes, by File > Open and at start-up alike.
TEST_F(FormTest, ANonProjectFileIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"a cutting program", "LT;\r\nSP4;\r\nPU 0 0;\r\nPD 0 80;\r\n"},
      {"empty", ""},
      {"another section", "[Config]\r\nLocales=pl\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormMain& form = Open();
    SelectType(ptRidge);
    Type(C::txtDimA, "40");
    Type(C::txtLayerCount, "3");
    dialogs_.errors.clear();
    WriteFile(Path("job.tcj"), c.bytes);
    dialogs_.answers = {Path("job.tcj")};
    form.Clicked(C::miOpen);
    form.OpenPrjAtStartUp(Path("job.tcj"));
    ASSERT_EQ(dialogs_.errors.size(), 2u);
    for (const std::string& error : dialogs_.errors) {
      EXPECT_EQ(error, Path("job.tcj") + " is not a project file: it has no [Project] section");
    }
    EXPECT_EQ(form.CurPanelType(), ptRidge);
    EXPECT_EQ(Text(C::txtDimA), "40");
    EXPECT_EQ(Text(C::txtLayerCount), "3");
    EXPECT_EQ(form.Project().PanelType(), ptRidge);
    EXPECT_EQ(form.Project().LayerCount(), 3);
    EXPECT_TRUE(form.ComputePrjEnabled());
  }
}

// A value the file holds in a form that cannot be used was read as its default: after the
// window is filled, one message names each such key with its text.
TEST_F(FormTest, OpeningNamesTheValuesThatCouldNotBeUsed) {
  TFormMain& form = Open();
  WriteFile(Path("typo.tcj"), ProjectText("Panel type=1\r\nLayer count=1\r\nVertex A=6O\r\n"
                                          "Panel length=50O\r\nSkip bottom=yes\r\n"));
  std::vector<std::string> fieldsWhenShown;
  dialogs_.whileMessageShown = [&] {
    fieldsWhenShown = {Text(C::txtDimA), Text(C::txtPanelLength)};
  };
  dialogs_.answers = {Path("typo.tcj")};
  form.Clicked(C::miOpen);
  EXPECT_TRUE(dialogs_.errors.empty());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  const std::string& message = dialogs_.messages[0];
  EXPECT_NE(message.find(Path("typo.tcj")), std::string::npos) << message;
  EXPECT_NE(message.find("\"6O\""), std::string::npos) << message;
  EXPECT_NE(message.find("\"50O\""), std::string::npos) << message;
  EXPECT_EQ(message.find("yes"), std::string::npos) << message;  // a flag keeps its reading
  // Shown once the window holds what was read.
  EXPECT_EQ(fieldsWhenShown, (std::vector<std::string>{"0", "1000"}));
  EXPECT_EQ(form.CurPanelType(), ptFlat);

  // The project named at start-up is read the same way.
  dialogs_.messages.clear();
  form.OpenPrjAtStartUp(Path("typo.tcj"));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], message);
}

TEST_F(FormTest, ExitEndsAtOnce) {
  Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "5");
  form_->Clicked(C::miExit);
  EXPECT_TRUE(window_.closed);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_TRUE(dialogs_.dialogs.empty());
}

}  // namespace
