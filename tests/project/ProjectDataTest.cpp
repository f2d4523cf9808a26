/*
 * Checks TPanelsProject's construction defaults, its derived values and ComputeFaces, which turns
 * the panel type, the four roof-panel dimensions, the lengths, the layer count and the spacings
 * into the two faces, the layer height, the work-area size and UnderBottom. Each test builds a
 * project, sets inputs through setters, calls ComputeFaces where needed and reads results back
 * through accessors, and one table-driven test runs a case for each panel family. Doubles are
 * compared with EXPECT_EQ, so each expected value is the exact double the code gives, not an
 * approximation. The last test checks that copy construction and assignment carry every input and
 * computed value and leave the two projects independent.
 */
#include "project/ProjectData.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// These are the values a new project starts with; a file read falls back to other values for
// missing keys (see MissingKeysGiveTheReadDefaultsNotTheConstructionDefaults), so both sets are
// pinned separately.
TEST(TPanelsProject, NewProjectHoldsTheConstructionDefaults) {
  const TPanelsProject p;
  EXPECT_EQ(p.PanelType(), ptEmpty);
  EXPECT_EQ(p.LayerCount(), 1);
  EXPECT_EQ(p.Elevation(), 2.0);
  EXPECT_EQ(p.LeftSpace(), 2.0);
  EXPECT_EQ(p.TopSpace(), 0.0);
  EXPECT_EQ(p.UnderBottom(), 0.0);
  EXPECT_EQ(p.RoofPanel().DimA(), 0.0);
  EXPECT_EQ(p.RoofPanel().DimB(), 0.0);
  EXPECT_EQ(p.RoofPanel().DimC(), 0.0);
  EXPECT_EQ(p.RoofPanel().DimD(), 0.0);
  EXPECT_EQ(p.PanelLength(), 0.0);
  EXPECT_EQ(p.FrontBaseWidth(), 0.0);
  EXPECT_EQ(p.RearBaseWidth(), 0.0);
  EXPECT_FALSE(p.SkipBottom());
  EXPECT_FALSE(p.CutDiagonally());
  // Both faces start with the same height, width and middle height, so one loop checks them
  // together.
  for (const TPanelFace* face : {&p.FrontFace(), &p.RearFace()}) {
    EXPECT_EQ(face->Height(), 10.0);
    EXPECT_EQ(face->Width(), 1414.213);
    EXPECT_EQ(face->MiddleHeight(), 10.0);
  }
  EXPECT_EQ(p.ProjectSize().Height(), 0.0);
  EXPECT_EQ(p.ProjectSize().Width(), 0.0);
  EXPECT_EQ(p.ProjectSize().Depth(), 0.0);

  // Without any ComputeFaces call, LayerHeight is already derived from the default faces (the
  // larger of 10 and 10, plus TopSpace 0), while the work-area size stays zero.
  EXPECT_EQ(p.LayerHeight(), 10.0);
  EXPECT_EQ(p.LayerWidth(), 1414.213);
  EXPECT_EQ(p.BlockDiagonal(), 0.0);
  EXPECT_EQ(p.BlockLayout(), blDiagonal);
}

TEST(TPanelsProject, EnumerationsAreOneByteWithFixedOrdinals) {
  // One-byte enumerations let BlockLayoutByPanelType cast every ordinal from 0 to 255 and so cover
  // every value a panel type can hold; the fixed ordinals matter because files store the type as a
  // number, as in "Panel type=7".
  static_assert(sizeof(TRoofPanelType) == 1 && sizeof(TBlockLayout) == 1 &&
                sizeof(TCuttingMode) == 1);
  EXPECT_EQ(ptDoubleSlopeNarrow, 8);
  EXPECT_EQ(ptCustom, 9);
  EXPECT_EQ(blParallel, 1);
  EXPECT_EQ(cmIndependent, 1);
}

TEST(TPanelFace, MaxHeightIsTheLargerHeight) {
  struct Case {
    double height, middle, expected;
  };
  // The negative case shows that MaxHeight compares signed values and gives -3 over -5, not the
  // larger magnitude; the equal case shows ties are fine.
  for (const Case c : {Case{5, 7, 7}, Case{7, 5, 7}, Case{-3, -5, -3}, Case{4, 4, 4}}) {
    TPanelFace face;
    face.SetHeight(c.height);
    face.SetMiddleHeight(c.middle);
    EXPECT_EQ(face.MaxHeight(), c.expected) << c.height << " " << c.middle;
  }
}

TEST(TPanelsProject, LayerHeightTakesTheHigherFacePlusTopSpace) {
  TPanelsProject p;
  p.FrontFace().SetHeight(40);
  p.FrontFace().SetMiddleHeight(20);
  p.RearFace().SetHeight(30);
  p.RearFace().SetMiddleHeight(60);
  p.SetTopSpace(5);
  // The front face's maximum is 40 and the rear face's is 60; the higher, 60, plus TopSpace 5
  // gives 65, so middle heights count as much as edge heights.
  EXPECT_EQ(p.LayerHeight(), 65);
}

TEST(TPanelsProject, BlockDiagonalIsEvaluatedInExtendedPrecision) {
  TPanelsProject p;
  p.SetPanelLength(1000);
  EXPECT_EQ(p.BlockDiagonal(), 1414.213562373095);
  p.SetPanelLength(600);
  EXPECT_EQ(p.BlockDiagonal(), 848.5281374238571);
  // A negative length gives the same diagonal as its magnitude, so the sign is dropped before the
  // square root.
  p.SetPanelLength(-600);
  EXPECT_EQ(p.BlockDiagonal(), 848.5281374238571);
}

TEST(TPanelsProject, BlockLayoutByPanelType) {
  TPanelsProject p;
  // Every byte value is tried, including ordinals with no named enumerator, and all of those fall
  // to the diagonal layout.
  for (int ordinal = 0; ordinal < 256; ++ordinal) {
    p.SetPanelType(static_cast<TRoofPanelType>(ordinal));
    const bool parallel = ordinal == ptFlat || ordinal == ptSlope || ordinal == ptDoubleSlope ||
                          ordinal == ptDoubleSlopeNarrow;
    EXPECT_EQ(p.BlockLayout(), parallel ? blParallel : blDiagonal) << ordinal;
  }
}

// The inputs of one computation and what it must give. Elevation and LeftSpace are 2.
struct ComputeCase {
  const char* name;
  TRoofPanelType type;
  double a, b, c, d;
  double length, frontBase, rearBase;
  int layers;
  double topSpace;
  // expected
  double frontHeight, frontMiddle, frontWidth;
  double rearHeight, rearMiddle, rearWidth;
  double layerHeight;
  // Across the cases the height is layerHeight × layers − topSpace + Elevation 2, plus UnderBottom
  // when a face lies below zero; the width is LeftSpace 2 plus the length for flat and slope, the
  // front base width for the double slopes and the diagonal for gutters and ridges; the depth is
  // the length, or the diagonal for gutters and ridges.
  double prjHeight, prjWidth, prjDepth;
  double underBottom;
};

// BlockDiagonal of a 1000 length, as in BlockDiagonalIsEvaluatedInExtendedPrecision; gutters and
// ridges take it as face width, as work-area depth and, plus LeftSpace, as work-area width.
constexpr double kDiag1000 = 1414.213562373095;

// The flat case traced: A 100 gives both face heights 100 and the front middle 100, layer height
// 100 + 5 = 105, work-area height 3 × 105 − 5 + 2 = 312 and width 1000 + 2 = 1002.
const ComputeCase kComputeCases[] = {
    {"flat", ptFlat, 100,  0,   0, 0,    1000, 0,   0,    3,    5,  //
     100,    100,    1000, 100, 0, 1000, 105,  312, 1002, 1000, 0},
    {"slope", ptSlope, 50,   0,   0,   150,  1200, 0,   0,    2,    10,  //
     200,     50,      1200, 200, 150, 1200, 210,  412, 1202, 1200, 0},
    {"gutter",  ptGutter, 40,        120, 80, 120,       1000, 0,   0,
     1,         0,  //
     100,       40,       kDiag1000, 140, 80, kDiag1000, 140,  142, 1416.213562373095,
     kDiag1000, 0},
    // The rear face lies 30 below zero: the stack is lifted by 30 and the work area with it.
    {"ridge",   ptRidge, 200,       20,  100, 0,         1000, 0,   0,
     1,         0,  //
     70,        200,     kDiag1000, -30, 100, kDiag1000, 200,  232, 1416.213562373095,
     kDiag1000, 30},
    {"ridge3E two layers",
     ptRidge3E,
     200,
     20,
     100,
     0,
     1000,
     0,
     0,
     2,
     5,  //
     70,
     200,
     kDiag1000,
     -30,
     100,
     kDiag1000,
     205,
     437,
     1416.213562373095,
     kDiag1000,
     30},
    {"double slope",
     ptDoubleSlope,
     30,
     150,
     60,
     20,
     2000,
     1000,
     800,
     2,
     5,  //
     150,
     30,
     1000,
     150,
     60,
     800,
     155,
     307,
     1002,
     2000,
     0},
    // The work area's width follows the front base also when the rear base is wider.
    {"narrow double slope",
     ptDoubleSlopeNarrow,
     40,
     80,
     100,
     60,
     1500,
     900,
     1100,
     1,
     0,  //
     100,
     40,
     900,
     100,
     100,
     1100,
     100,
     102,
     902,
     1500,
     0},
    {"double slope of negative dimensions",
     ptDoubleSlope,
     -1,
     -2,
     -3,
     -4,
     100,
     100,
     100,
     1,
     0,
     0,
     -1,
     100,
     0,
     -3,
     100,
     0,
     2,
     102,
     100,
     0},
    {"no layers", ptFlat, 100,  0,   0, 0,    1000, 0,  0,    0,    5,  //
     100,         100,    1000, 100, 0, 1000, 105,  -3, 1002, 1000, 0},
};

// Each case starts from a fresh project so no value of an earlier case leaks in; the ridge case
// traced: layer height 200, height 1 × 200 − 0 + 2 + lift 30 = 232, and "no layers" gives 0 × 105
// − 5 + 2 = −3.
TEST(ComputeFaces, ComputesFacesAndWorkAreaPerFamily) {
  for (const auto& c : kComputeCases) {
    TPanelsProject p;
    p.SetPanelType(c.type);
    p.RoofPanel().SetDimA(c.a);
    p.RoofPanel().SetDimB(c.b);
    p.RoofPanel().SetDimC(c.c);
    p.RoofPanel().SetDimD(c.d);
    p.SetPanelLength(c.length);
    p.SetFrontBaseWidth(c.frontBase);
    p.SetRearBaseWidth(c.rearBase);
    p.SetLayerCount(c.layers);
    p.SetTopSpace(c.topSpace);
    p.ComputeFaces();
    // Placed after ComputeFaces, the trace still tags each following failure with the case name.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.FrontFace().Height(), c.frontHeight);
    EXPECT_EQ(p.FrontFace().MiddleHeight(), c.frontMiddle);
    EXPECT_EQ(p.FrontFace().Width(), c.frontWidth);
    EXPECT_EQ(p.RearFace().Height(), c.rearHeight);
    EXPECT_EQ(p.RearFace().MiddleHeight(), c.rearMiddle);
    EXPECT_EQ(p.RearFace().Width(), c.rearWidth);
    EXPECT_EQ(p.LayerHeight(), c.layerHeight);
    EXPECT_EQ(p.ProjectSize().Height(), c.prjHeight);
    EXPECT_EQ(p.ProjectSize().Width(), c.prjWidth);
    EXPECT_EQ(p.ProjectSize().Depth(), c.prjDepth);
    EXPECT_EQ(p.UnderBottom(), c.underBottom);

    // Nothing but the inputs decides: a second run gives the same values.
    p.ComputeFaces();
    EXPECT_EQ(p.ProjectSize().Height(), c.prjHeight);
  }
}

TEST(ComputeFaces, IndepLayerHeightAddsTheRiseToItsOwnMiddle) {
  const TPanelsProject p;
  // In both calls the result exceeds the first argument by the same 59.9375, so the first argument
  // is the middle the rise is added to.
  EXPECT_EQ(p.ComputeIndepLayerHeight(40.5, 120.25, 80.125), 100.4375);
  EXPECT_EQ(p.ComputeIndepLayerHeight(80.125, 120.25, 40.5), 140.0625);
}

TEST(ComputeFaces, DoubleSlopeLayerHeightIsNeverNegative) {
  const TPanelsProject p;
  // The three calls agree with the largest argument floored at zero: 0 for all negatives, 150 and
  // 4.
  EXPECT_EQ(p.ComputeDoubleSlopeLayerHeight(-1, -2, -3, -4), 0);
  EXPECT_EQ(p.ComputeDoubleSlopeLayerHeight(30, 150, 60, 20), 150);
  EXPECT_EQ(p.ComputeDoubleSlopeLayerHeight(1, 2, 3, 4), 4);
}

// The work-area height is one extended-precision expression rounded once. Here the exact value
// of 0.30000000000000004 * 3 - 0.2 + 0.3 rounds to 1; double arithmetic step by step would give
// 1.0000000000000002.
TEST(ComputeFaces, StackHeightRoundsOnce) {
  TPanelsProject p;
  p.SetPanelType(ptFlat);
  p.RoofPanel().SetDimA(0.1);
  p.SetPanelLength(1000);
  p.SetLayerCount(3);
  p.SetTopSpace(0.2);
  p.SetElevation(0.3);
  p.ComputeFaces();
  // ASSERT stops the test if the layer height is not the value the expression above assumes, since
  // the height check would then mean nothing.
  ASSERT_EQ(p.LayerHeight(), 0.30000000000000004);
  EXPECT_EQ(p.ProjectSize().Height(), 1.0);
}

// A ridge whose rear face lies 30 below zero, computed: UnderBottom 30, work-area height 232.
void ComputeRidgeBelowZero(TPanelsProject& p) {
  p.SetPanelType(ptRidge);
  p.RoofPanel().SetDimA(200);
  p.RoofPanel().SetDimB(20);
  p.RoofPanel().SetDimC(100);
  p.SetPanelLength(1000);
  // Layer count 1, TopSpace 0 and Elevation 2 stay at their construction defaults, so the work
  // area is 200 + 2 + 30 = 232.
  p.ComputeFaces();
}

TEST(ComputeFaces, TypesWithoutComputationKeepThePreviousValues) {
  // 0 is ptEmpty and 9 is ptCustom; the rest have no enumerator; for none of them does
  // ComputeFaces change faces, work area or UnderBottom, even with DimA changed to 1.
  for (const int later : {0, 9, 10, 129, 255}) {
    TPanelsProject p;
    ComputeRidgeBelowZero(p);
    p.SetPanelType(static_cast<TRoofPanelType>(later));
    p.RoofPanel().SetDimA(1);
    p.ComputeFaces();
    EXPECT_EQ(p.RearFace().Height(), -30) << later;
    EXPECT_EQ(p.FrontFace().MiddleHeight(), 200) << later;
    EXPECT_EQ(p.ProjectSize().Height(), 232) << later;
    EXPECT_EQ(p.UnderBottom(), 30) << later;
  }
}

TEST(ComputeFaces, OnlyGuttersAndRidgesWriteUnderBottom) {
  TPanelsProject p;
  ComputeRidgeBelowZero(p);
  ASSERT_EQ(p.UnderBottom(), 30);
  // Flat recomputes faces and work area from DimA 200 but leaves UnderBottom at 30 and does not
  // add it to the height.
  p.SetPanelType(ptFlat);
  p.ComputeFaces();
  EXPECT_EQ(p.UnderBottom(), 30);
  EXPECT_EQ(p.ProjectSize().Height(), 202);  // flat: 200 + 2, without the lift
}

TEST(ComputeFaces, FreshProjectOfEmptyTypeReportsTheFaceDefaults) {
  TPanelsProject p;
  // ptEmpty computes nothing, so the constructed face width and the zero work area stay.
  p.ComputeFaces();
  EXPECT_EQ(p.FrontFace().Width(), 1414.213);
  EXPECT_EQ(p.ProjectSize().Height(), 0.0);
}

}  // namespace

namespace {

// A copy carries every input and computed value, and is independent of its original: changing
// and recomputing one leaves the other as it was. Every input is set to a value other than its
// default, so a value the copy drops shows.
TEST(TPanelsProject, CopiesAreWholeAndIndependent) {
  TPanelsProject original;
  original.SetPanelType(ptRidge);
  original.RoofPanel().SetDimA(200);
  original.RoofPanel().SetDimB(20);
  original.RoofPanel().SetDimC(100);
  original.RoofPanel().SetDimD(7);
  original.SetLayerCount(3);
  original.SetPanelLength(800);
  original.SetFrontBaseWidth(900);
  original.SetRearBaseWidth(700);
  original.SetElevation(5);
  original.SetTopSpace(4);
  original.SetLeftSpace(6);
  original.SetSkipBottom(true);
  original.SetCutDiagonally(true);
  original.ComputeFaces();  // a ridge with a face below zero: UnderBottom is set too

  using TValue = double (*)(const TPanelsProject&);
  struct TField {
    const char* name;
    TValue value;
  };
  const TField kInputs[] = {
      {"PanelType", [](const TPanelsProject& p) { return double(p.PanelType()); }},
      {"DimA", [](const TPanelsProject& p) { return p.RoofPanel().DimA(); }},
      {"DimB", [](const TPanelsProject& p) { return p.RoofPanel().DimB(); }},
      {"DimC", [](const TPanelsProject& p) { return p.RoofPanel().DimC(); }},
      {"DimD", [](const TPanelsProject& p) { return p.RoofPanel().DimD(); }},
      {"LayerCount", [](const TPanelsProject& p) { return double(p.LayerCount()); }},
      {"PanelLength", [](const TPanelsProject& p) { return p.PanelLength(); }},
      {"FrontBaseWidth", [](const TPanelsProject& p) { return p.FrontBaseWidth(); }},
      {"RearBaseWidth", [](const TPanelsProject& p) { return p.RearBaseWidth(); }},
      {"Elevation", [](const TPanelsProject& p) { return p.Elevation(); }},
      {"TopSpace", [](const TPanelsProject& p) { return p.TopSpace(); }},
      {"LeftSpace", [](const TPanelsProject& p) { return p.LeftSpace(); }},
      {"SkipBottom", [](const TPanelsProject& p) { return double(p.SkipBottom()); }},
      {"CutDiagonally", [](const TPanelsProject& p) { return double(p.CutDiagonally()); }},
  };
  const TField kComputed[] = {
      {"UnderBottom", [](const TPanelsProject& p) { return p.UnderBottom(); }},
      {"FrontFace.Height", [](const TPanelsProject& p) { return p.FrontFace().Height(); }},
      {"FrontFace.Width", [](const TPanelsProject& p) { return p.FrontFace().Width(); }},
      {"FrontFace.MiddleHeight",
       [](const TPanelsProject& p) { return p.FrontFace().MiddleHeight(); }},
      {"RearFace.Height", [](const TPanelsProject& p) { return p.RearFace().Height(); }},
      {"RearFace.Width", [](const TPanelsProject& p) { return p.RearFace().Width(); }},
      {"RearFace.MiddleHeight",
       [](const TPanelsProject& p) { return p.RearFace().MiddleHeight(); }},
      {"ProjectSize.Height", [](const TPanelsProject& p) { return p.ProjectSize().Height(); }},
      {"ProjectSize.Width", [](const TPanelsProject& p) { return p.ProjectSize().Width(); }},
      {"ProjectSize.Depth", [](const TPanelsProject& p) { return p.ProjectSize().Depth(); }},
  };
  // A project with construction defaults, used to prove each field of the original differs from
  // its default before copying.
  const TPanelsProject fresh;
  for (const TField& f : kInputs) {
    ASSERT_NE(f.value(original), f.value(fresh)) << f.name << " keeps its default";
  }
  for (const TField& f : kComputed) {
    ASSERT_NE(f.value(original), f.value(fresh)) << f.name << " keeps its default";
  }
  // Compares both tables field by field; 'how' names which copy failed.
  const auto expectSame = [&](const TPanelsProject& copy, const TPanelsProject& of,
                              const char* how) {
    using TTable = std::span<const TField>;
    for (const TTable table : {TTable(kInputs), TTable(kComputed)}) {
      for (const TField& f : table) {
        EXPECT_EQ(f.value(copy), f.value(of)) << how << ": " << f.name;
      }
    }
  };

  TPanelsProject copy(original);
  expectSame(copy, original, "copied");
  TPanelsProject assigned;
  // Assignment over an existing default project is checked as well as copy construction.
  assigned = original;
  expectSame(assigned, original, "assigned");

  // A further copy taken before the changes, to compare the original against afterwards.
  const TPanelsProject kept(original);
  copy.RoofPanel().SetDimA(300);
  copy.SetLayerCount(7);
  copy.ComputeFaces();
  assigned.SetPanelLength(10);
  assigned.ComputeFaces();
  // These show the recomputations took effect, so the unchanged original at the end proves
  // independence rather than nothing having changed.
  EXPECT_NE(copy.ProjectSize().Height(), original.ProjectSize().Height());
  EXPECT_NE(assigned.ProjectSize().Width(), original.ProjectSize().Width());
  expectSame(original, kept, "the original after its copies changed");
}

}  // namespace
