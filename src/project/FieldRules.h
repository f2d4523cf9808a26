// The field rules of the main window, without a window: which dimension fields the operator may
// edit for each panel type, where each locked field takes its text from, and what the layer count
// allows. The window applies them to its fields; the preview's advice to the project it tries.
#pragma once

#include <cstdint>
#include <vector>

#include "project/PanelTypes.h"
#include "project/ProjectData.h"
#include "project/ProjectInputs.h"

// The rows of a panel type (its row of PanelTypeRowOf); nullptr for a value outside
// TRoofPanelType, which has no rules and changes no field.
const TLockRow* LockRowOf(TRoofPanelType panelType);
const TCopyRow* CopyRowOf(TRoofPanelType panelType);

// The six fields the rows rule, in the order of a row's members.
enum class TRuledField : std::uint8_t { DimA, DimB, DimC, DimD, FrontBase, RearBase };

// One copy of a row: the locked field and where its text comes from (never csKeep).
struct TFieldCopy {
  TRuledField field;
  TCopySource source;
};

// The copies of a panel type's row in the order they are made; none for a type without rules.
std::vector<TFieldCopy> CopiesOf(TRoofPanelType panelType);

// The text csZero writes, and the space field's text while the layer rule locks it.
inline constexpr char kZeroFieldText[] = "0";

// The layer rule: the space between panels is used only from two layers up, skipping the bottom
// cut only below that (no layers and a negative count are taken as one layer).
struct TLayerRule {
  bool spaceEnabled;       // false: the space field holds "0" and is locked
  bool skipBottomEnabled;  // false: the skip-bottom box is locked and cleared
};
TLayerRule LayerRuleOf(std::int32_t layerCount);

// The input a ruled field sets.
TProjectInput InputOf(TRuledField field);

// Sets input to value in project as the window does when the operator types it into the input's
// field: the fields that follow it by the copy rules of the project's type take the same value,
// and a new layer count applies the layer rule (the space between panels 0 below two layers,
// Skip bottom cleared from two layers up). An input without a field (a key of the project file)
// is set alone.
void ChangeAsWindow(TPanelsProject& project, TProjectInput input, double value);
