// The inputs of a project that a number sets, each with its key in the project file and, where
// the window has a field for it, the slot of the localized text that captions the field: the
// project file writes and reads them under these keys, and the advice on a refused program names
// and changes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "project/ProjectData.h"

// In the order of the window's fields (LayerCount to TopSpace), then the keys the window does not
// edit.
enum class TProjectInput : std::uint8_t {
  LayerCount,
  DimA,
  DimB,
  DimC,
  DimD,
  FrontBaseWidth,
  RearBaseWidth,
  PanelLength,
  TopSpace,  // a field while LayerCount > 1; the window holds it at 0 for one layer or fewer
  Elevation,
  LeftSpace,
  Count
};

struct TProjectInputRow {
  TProjectInput input;
  std::string_view key;      // its key in section "Project" of the project file
  bool windowField;          // the window has a field for it
  std::uint8_t captionSlot;  // that field's caption in the localized text table
};

const TProjectInputRow& ProjectInputRow(TProjectInput input);

// The keys of the project file that hold no number an input sets.
inline constexpr std::string_view kPanelTypeKey = "Panel type";
inline constexpr std::string_view kSkipBottomKey = "Skip bottom";
inline constexpr std::string_view kCutDiagonallyKey = "Cut diagonally";
// The key older files hold the panel length under; read, never written.
inline constexpr std::string_view kBlockWidthKey = "Block width";

// The input's value in project; a layer count as a number.
double InputValue(const TPanelsProject& project, TProjectInput input);
// Sets the input to value alone, nothing that follows it (a layer count is cut to a whole number).
void SetInputValue(TPanelsProject& project, TProjectInput input, double value);
