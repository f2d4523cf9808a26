// "Cuts a panel": the programs that move the wire without cutting a panel out of the block (no
// layers, no panel type, a panel of no thickness or no width) against every example and golden
// project, which all cut one; and the outlines' geometry against the block's edges.
#include "hpgl/PanelCut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/AppError.h"
#include "generator/ProgramGate.h"
#include "generator/ProjectGenerator.h"
#include "hpgl/HpglReader.h"
#include "preview/PanelCutSink.h"
#include "preview/ProjectBlock.h"
#include "project/FieldRules.h"
#include "project/ProjectData.h"

namespace {

// project computed, its program generated through the gate (which must accept it), and the
// answer for it: the program's as read back from its text, which the answer of the program
// followed as it is appended (the unattended run's) must agree with.
bool CutsAPanel(TPanelsProject project) {
  project.ComputeFaces();
  TPrjGenerator generator(project);
  GenerateCheckedProgram(generator);
  const bool cuts =
      hpgl::CutsAPanel(hpgl::ReadProgram(generator.FileData()), preview::BlockAreaOf(project));
  preview::TPanelCutSink followed(project);
  TPrjGenerator again(project);
  again.SetWritesText(false);
  again.SetStatementSink(&followed);
  GenerateCheckedProgram(again);
  EXPECT_EQ(followed.Cuts(), cuts) << "followed as appended";
  return cuts;
}

// A project of the type as the window starts it: A and B 200, C and D 100, the length and the
// base widths 1000, one layer; the copy rules of the type applied.
TPanelsProject WindowProject(TRoofPanelType type) {
  TPanelsProject p;
  p.SetPanelType(type);
  p.RoofPanel().SetDimA(200);
  p.RoofPanel().SetDimB(200);
  p.RoofPanel().SetDimC(100);
  p.RoofPanel().SetDimD(100);
  p.SetFrontBaseWidth(1000);
  p.SetRearBaseWidth(1000);
  ChangeAsWindow(p, TProjectInput::PanelLength, 1000);
  ChangeAsWindow(p, TProjectInput::DimA, 200);
  ChangeAsWindow(p, TProjectInput::DimB, 200);
  ChangeAsWindow(p, TProjectInput::DimD, 100);
  return p;
}

TEST(CutsAPanel, ProjectsThatCutNone) {
  struct Case {
    const char* name;
    TRoofPanelType type;
    std::function<void(TPanelsProject&)> change;
  };
  const auto everyDimensionZero = [](TPanelsProject& p) {
    for (const TProjectInput input :
         {TProjectInput::DimA, TProjectInput::DimB, TProjectInput::DimC, TProjectInput::DimD,
          TProjectInput::PanelLength, TProjectInput::FrontBaseWidth,
          TProjectInput::RearBaseWidth}) {
      SetInputValue(p, input, 0);
    }
  };
  const auto lengthZero = [](TPanelsProject& p) {
    ChangeAsWindow(p, TProjectInput::PanelLength, 0);
  };
  const Case cases[] = {
      {"flat, no layers", ptFlat, [](TPanelsProject& p) { p.SetLayerCount(0); }},
      {"the blank panel type", ptEmpty, [](TPanelsProject&) {}},
      {"no program for the type", ptCustom, [](TPanelsProject&) {}},
      {"flat, A = 0", ptFlat, [](TPanelsProject& p) { ChangeAsWindow(p, TProjectInput::DimA, 0); }},
      {"flat, A = 0, three layers apart", ptFlat,
       [](TPanelsProject& p) {
         ChangeAsWindow(p, TProjectInput::DimA, 0);
         ChangeAsWindow(p, TProjectInput::LayerCount, 3);
         p.SetTopSpace(10);
       }},
      {"flat, every dimension 0", ptFlat, everyDimensionZero},
      {"slope, every dimension 0", ptSlope, everyDimensionZero},
      {"gutter, every dimension 0", ptGutter, everyDimensionZero},
      {"ridge, every dimension 0, cut through the middle", ptRidge,
       [&](TPanelsProject& p) {
         everyDimensionZero(p);
         p.SetCutDiagonally(true);
       }},
      {"double slope, every dimension 0", ptDoubleSlope, everyDimensionZero},
      {"narrow double slope, every dimension 0", ptDoubleSlopeNarrow, everyDimensionZero},
      {"flat, panel length 0", ptFlat, lengthZero},
      {"slope, panel length 0", ptSlope, lengthZero},
      {"gutter, panel length 0", ptGutter, lengthZero},
      {"double slope, panel length 0", ptDoubleSlope, lengthZero},
      // The faces of a narrow double slope do not follow the length, but a block of no depth
      // holds no panel.
      {"narrow double slope, panel length 0", ptDoubleSlopeNarrow, lengthZero},
      {"double slope, a face of negative width", ptDoubleSlope,
       [](TPanelsProject& p) { ChangeAsWindow(p, TProjectInput::PanelLength, -2); }},
      {"double slope, sides of 0 and below the base", ptDoubleSlope,
       [](TPanelsProject& p) {
         for (const TProjectInput input :
              {TProjectInput::DimB, TProjectInput::DimC, TProjectInput::DimD}) {
           SetInputValue(p, input, 0);
         }
         p.RoofPanel().SetDimA(-2);
       }},
  };
  for (const Case& c : cases) {
    TPanelsProject project = WindowProject(c.type);
    c.change(project);
    EXPECT_FALSE(CutsAPanel(project)) << c.name;
  }
}

TEST(CutsAPanel, EveryExampleAndGoldenProjectCutsOne) {
  int projects = 0;
  for (const char* folder : {TEST_DATA_DIR "/../generator/data", EXAMPLES_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".tcj") {
        TPanelsProject project;
        project.Open(entry.path().string());
        EXPECT_TRUE(CutsAPanel(project)) << entry.path().filename();
        ++projects;
      }
    }
  }
  EXPECT_GE(projects, 15);
  // And the window's start with each type that has a program.
  for (const TRoofPanelType type : {ptFlat, ptGutter, ptGutter3E, ptRidge, ptRidge3E, ptSlope,
                                    ptDoubleSlope, ptDoubleSlopeNarrow}) {
    EXPECT_TRUE(CutsAPanel(WindowProject(type))) << int(type);
  }
}

// The geometry itself, in a block from (2, 2) to (12, 12) mm (80 to 480 plotter units), 5 mm
// deep. An outline is closed from its last point back to its first.
TEST(CutsAPanel, OutlinesAgainstTheBlock) {
  struct Case {
    const char* name;
    const char* program;
    bool cuts;
  };
  const Case cases[] = {
      {"a square inside", "SP4;PU 0 0;PD 200 200;PD 400 200;PD 400 400;PD 200 400;PD 200 200;PU;",
       true},
      {"the square gone round the other way",
       "SP4;PU 0 0;PD 200 200;PD 200 400;PD 400 400;PD 400 200;PD 200 200;PU;", true},
      {"a square left of the block", "SP4;PU 0 0;PD 0 200;PD 40 200;PD 40 400;PD 0 400;PU;", false},
      {"a square below the block", "SP4;PU 0 0;PD 200 0;PD 400 0;PD 400 40;PD 200 40;PU;", false},
      {"a square across the block's top",
       "SP4;PU 0 0;PD 200 400;PD 400 400;PD 400 600;PD 200 600;PU;", true},
      {"a square that only touches the block's side",
       "SP4;PU 480 200;PD 600 200;PD 600 400;PD 480 400;PU;", false},
      {"there and back along one line", "SP4;PU 0 0;PD 200 200;PD 400 400;PD 200 200;PU;", false},
      {"along the block's edges, never closing", "SP4;PU 80 80;PD 480 80;PD 480 480;PU;", true},
      {"a cut across the block, open", "SP4;PU 0 300;PD 600 300;PU;", false},
      {"no outline", "IN;", false},
      {"a second outline that encloses",
       "SP4;PU 0 0;PD 0 100;PU;SP3;PU 0 0;PD 200 200;PD 400 200;"
       "PD 400 400;PD 200 200;PU;",
       true},
  };
  const hpgl::BlockArea block{2, 2, 12, 12, 5};
  for (const Case& c : cases) {
    EXPECT_EQ(hpgl::CutsAPanel(hpgl::ReadProgram(c.program), block), c.cuts) << c.name;
  }
  const hpgl::Program square = hpgl::ReadProgram(cases[0].program);
  EXPECT_FALSE(hpgl::CutsAPanel(square, {2, 2, 12, 12, 0})) << "a block of no depth";
  EXPECT_FALSE(hpgl::CutsAPanel(square, {2, 2, 2, 12, 5})) << "a block of no width";
  EXPECT_FALSE(hpgl::CutsAPanel(square, {2, 12, 12, 2, 5})) << "a block upside down";
}

}  // namespace
