#include "project/PanelTypes.h"

#include <iterator>

namespace {

using enum TFaceComputation;
using TPath = TCuttingPath;

constexpr TProgramShape kNoProgram{false, 0, 0, 0};
// Flat: head and tail 6 statements, a layer 4 (odd) or 1 (even); 8 + 3 per layer bounds both.
constexpr TProgramShape kFlatShape{false, 1, 8, 3};
// Single slope: head and tail 6 statements and the bottom cut under the last layer, 5 a layer.
constexpr TProgramShape kSlopeShape{false, 1, 7, 5};
// Gutters and ridges: head and tail 6 statements, 4 more for the middle cut; a layer at most 8.
constexpr TProgramShape kIndependentShape{true, 2, 10, 8};
// Double slopes: head and tail 6 statements; a layer at most 6.
constexpr TProgramShape kDoubleSlopeShape{true, 2, 6, 6};

constexpr TLockRow kAllLocked{false, false, false, false, false, false, false};
constexpr TLockRow kAllEditable{true, true, true, true, true, true, false};
constexpr TCopyRow kCopiesNothing{csKeep, csKeep, csKeep, csKeep, csKeep, csKeep};

// The formula texts are kept exactly as they were written, odd blanks and semicolons included.
constexpr TPanelTypeRow kRows[] = {
    {ptEmpty,
     None,
     TPath::None,
     kNoProgram,
     blDiagonal,
     blParallel,
     cm2D,
     kAllLocked,
     {csZero, csZero, csZero, csZero, csLength, csLength},
     "Panel_Empty.wmf",
     "FoamBlockLayout_1.wmf",
     "A = B = C = D = 0;",
     29,
     true},
    {ptFlat,
     Flat,
     TPath::Flat,
     kFlatShape,
     blParallel,
     blParallel,
     cm2D,
     {true, false, false, false, false, false, false},
     {csKeep, csA, csA, csA, csLength, csLength},
     "Panel_Flat.wmf",
     "FoamBlockLayout_2.wmf",
     "A = B = C = D;",
     30,
     true},
    {ptGutter,
     Independent,
     TPath::Independent,
     kIndependentShape,
     blDiagonal,
     blDiagonal,
     cmIndependent,
     {true, true, true, false, false, false, true},
     {csKeep, csKeep, csKeep, csB, csLength, csLength},
     "Panel_Gutter.wmf",
     "FoamBlockLayout_1.wmf",
     "B = D; C < B,D; A < C;",
     31,
     true},
    {ptGutter3E,
     Independent,
     TPath::Independent,
     kIndependentShape,
     blDiagonal,
     blDiagonal,
     cmIndependent,
     {true, true, false, false, false, false, true},
     {csKeep, csKeep, csB, csB, csLength, csLength},
     "Panel_Gutter.wmf",
     "FoamBlockLayout_1.wmf",
     "B = C = D;  A < B,C,D;",
     32,
     true},
    {ptRidge,
     Independent,
     TPath::Independent,
     kIndependentShape,
     blDiagonal,
     blDiagonal,
     cmIndependent,
     {true, true, true, false, false, false, true},
     {csKeep, csKeep, csKeep, csB, csLength, csLength},
     "Panel_Ridge.wmf",
     "FoamBlockLayout_1.wmf",
     "B = D; C > B,D; A < C;",
     33,
     true},
    {ptRidge3E,
     Independent,
     TPath::Independent,
     kIndependentShape,
     blDiagonal,
     blDiagonal,
     cmIndependent,
     {true, true, false, false, false, false, true},
     {csKeep, csKeep, csB, csB, csLength, csLength},
     "Panel_Ridge.wmf",
     "FoamBlockLayout_1.wmf",
     "B = C = D; A > B,C,D;;",
     34,
     true},
    {ptSlope,
     Flat,
     TPath::Slope,
     kSlopeShape,
     blParallel,
     blDiagonal,
     cm2D,
     {true, false, false, true, false, false, false},
     {csKeep, csA, csD, csKeep, csLength, csLength},
     "Panel_Slope.wmf",
     "FoamBlockLayout_2.wmf",
     "A = D, B = C; B,C > A,D",
     35,
     true},
    {ptDoubleSlope,
     DoubleSlope,
     TPath::DoubleSlope,
     kDoubleSlopeShape,
     blParallel,
     blDiagonal,
     cmIndependent,
     {true, true, true, true, false, false, false},
     {csKeep, csKeep, csKeep, csKeep, csLength, csLength},
     "Panel_DoubleSlope.wmf",
     "FoamBlockLayout_2.wmf",
     "A <> B <> C <> D,  A < D < B < B",
     36,
     true},
    {ptDoubleSlopeNarrow,
     DoubleSlope,
     TPath::DoubleSlope,
     kDoubleSlopeShape,
     blParallel,
     blDiagonal,
     cmIndependent,
     {true, true, true, true, true, true, false},
     kCopiesNothing,
     "Panel_DoubleSlopeUnregular.wmf",
     "FoamBlockLayout_3.wmf",
     "A <> B <> C <> D,  A < D < B < B",
     38,
     true},
    // Individual settings: every field editable and nothing computed or generated; not offered,
    // so its catalogue row stays empty.
    {ptCustom, None, TPath::None, kNoProgram, blDiagonal, blDiagonal, cm2D, kAllEditable,
     kCopiesNothing, "", "", "", 37, false},
};

constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].type != i) {
      return false;
    }
  }
  return std::size(kRows) == ptCustom + 1;
}
static_assert(RowsInOrder(), "one row per panel type, in the order of the ordinals");

}  // namespace

const TPanelTypeRow* PanelTypeRowOf(TRoofPanelType panelType) {
  return panelType < std::size(kRows) ? &kRows[panelType] : nullptr;
}

std::span<const TPanelTypeRow> PanelTypeRows() {
  return kRows;
}

bool HasCuttingProgram(TRoofPanelType panelType) {
  const TPanelTypeRow* row = PanelTypeRowOf(panelType);
  return row != nullptr && row->path != TCuttingPath::None;
}
