/*
 * Maps each numeric project input to its table row (file key, whether the window has a field,
 * caption slot) and reads or writes that input's value in a project. The row table is indexed by
 * the enum's ordinal, and a compile-time check keeps the two in step. InputValue and SetInputValue
 * switch on the same enum.
 */
#include "project/ProjectInputs.h"

#include <array>

namespace {

using I = TProjectInput;

// Rows are looked up by ordinal, so a new input needs its row at the same position as in
// TProjectInput. Inputs without a window field carry caption slot 0.
constexpr std::array<TProjectInputRow, static_cast<std::size_t>(I::Count)> kRows = {{
    {I::LayerCount, "Layer count", true, 8},
    {I::DimA, "Vertex A", true, 9},
    {I::DimB, "Vertex B", true, 10},
    {I::DimC, "Vertex C", true, 11},
    {I::DimD, "Vertex D", true, 12},
    {I::FrontBaseWidth, "Front base width", true, 13},
    {I::RearBaseWidth, "Rear base width", true, 14},
    {I::PanelLength, "Panel length", true, 28},
    {I::TopSpace, "Top space", true, 15},
    {I::Elevation, "Elevation", false, 0},
    {I::LeftSpace, "Left space", false, 0},
}};

// Holds when each row's input equals its index, so that ProjectInputRow(I::DimB) returns row 2,
// "Vertex B".
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (static_cast<std::size_t>(kRows[i].input) != i) {
      return false;
    }
  }
  return true;
}
static_assert(RowsInOrder(), "one row per input, in the order of TProjectInput");

}  // namespace

// Expects an input below Count, since Count is one past the last row.
const TProjectInputRow& ProjectInputRow(TProjectInput input) {
  return kRows[static_cast<std::size_t>(input)];
}

double InputValue(const TPanelsProject& p, TProjectInput input) {
  switch (input) {
    case I::LayerCount:
      return p.LayerCount();
    case I::DimA:
      return p.RoofPanel().DimA();
    case I::DimB:
      return p.RoofPanel().DimB();
    case I::DimC:
      return p.RoofPanel().DimC();
    case I::DimD:
      return p.RoofPanel().DimD();
    case I::FrontBaseWidth:
      return p.FrontBaseWidth();
    case I::RearBaseWidth:
      return p.RearBaseWidth();
    case I::PanelLength:
      return p.PanelLength();
    case I::TopSpace:
      return p.TopSpace();
    case I::Elevation:
      return p.Elevation();
    case I::LeftSpace:
    // LeftSpace and Count both leave the switch and reach the final return of LeftSpace, so every
    // path returns a value.
    case I::Count:
      break;
  }
  return p.LeftSpace();
}

void SetInputValue(TPanelsProject& p, TProjectInput input, double value) {
  switch (input) {
    case I::LayerCount:
      // The cast truncates toward zero, so 2.9 gives 2 layers and -1.5 gives -1.
      p.SetLayerCount(static_cast<std::int32_t>(value));
      return;
    case I::DimA:
      p.RoofPanel().SetDimA(value);
      return;
    case I::DimB:
      p.RoofPanel().SetDimB(value);
      return;
    case I::DimC:
      p.RoofPanel().SetDimC(value);
      return;
    case I::DimD:
      p.RoofPanel().SetDimD(value);
      return;
    case I::FrontBaseWidth:
      p.SetFrontBaseWidth(value);
      return;
    case I::RearBaseWidth:
      p.SetRearBaseWidth(value);
      return;
    case I::PanelLength:
      p.SetPanelLength(value);
      return;
    case I::TopSpace:
      p.SetTopSpace(value);
      return;
    case I::Elevation:
      p.SetElevation(value);
      return;
    case I::LeftSpace:
    case I::Count:
      break;
  }
  p.SetLeftSpace(value);
}
