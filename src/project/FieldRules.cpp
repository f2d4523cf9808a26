#include "project/FieldRules.h"

#include <iterator>
#include <utility>

namespace {

constexpr TLockRow kLockRows[] = {
    {false, false, false, false, false, false, false},  // ptEmpty
    {true, false, false, false, false, false, false},   // ptFlat
    {true, true, true, false, false, false, true},      // ptGutter
    {true, true, false, false, false, false, true},     // ptGutter3E
    {true, true, true, false, false, false, true},      // ptRidge
    {true, true, false, false, false, false, true},     // ptRidge3E
    {true, false, false, true, false, false, false},    // ptSlope
    {true, true, true, true, false, false, false},      // ptDoubleSlope
    {true, true, true, true, true, true, false},        // ptDoubleSlopeNarrow
    {true, true, true, true, true, true, false},        // ptCustom
};

// A locked field follows an editable one; an editable field is left alone.
constexpr TCopyRow kCopyRows[] = {
    {csZero, csZero, csZero, csZero, csLength, csLength},  // ptEmpty
    {csKeep, csA, csA, csA, csLength, csLength},           // ptFlat
    {csKeep, csKeep, csKeep, csB, csLength, csLength},     // ptGutter
    {csKeep, csKeep, csB, csB, csLength, csLength},        // ptGutter3E
    {csKeep, csKeep, csKeep, csB, csLength, csLength},     // ptRidge
    {csKeep, csKeep, csB, csB, csLength, csLength},        // ptRidge3E
    {csKeep, csA, csD, csKeep, csLength, csLength},        // ptSlope
    {csKeep, csKeep, csKeep, csKeep, csLength, csLength},  // ptDoubleSlope
    {csKeep, csKeep, csKeep, csKeep, csKeep, csKeep},      // ptDoubleSlopeNarrow
    {csKeep, csKeep, csKeep, csKeep, csKeep, csKeep},      // ptCustom
};

static_assert(std::size(kLockRows) == ptCustom + 1 && std::size(kCopyRows) == ptCustom + 1,
              "one row per panel type");

}  // namespace

const TLockRow* LockRowOf(TRoofPanelType panelType) {
  return panelType < std::size(kLockRows) ? &kLockRows[panelType] : nullptr;
}

const TCopyRow* CopyRowOf(TRoofPanelType panelType) {
  return panelType < std::size(kCopyRows) ? &kCopyRows[panelType] : nullptr;
}

std::vector<TFieldCopy> CopiesOf(TRoofPanelType panelType) {
  std::vector<TFieldCopy> copies;
  if (const TCopyRow* row = CopyRowOf(panelType)) {
    const std::pair<TRuledField, TCopySource> members[] = {
        {TRuledField::DimA, row->a},
        {TRuledField::DimB, row->b},
        {TRuledField::DimC, row->c},
        {TRuledField::DimD, row->d},
        {TRuledField::FrontBase, row->frontBase},
        {TRuledField::RearBase, row->rearBase},
    };
    for (const auto& [field, source] : members) {
      if (source != csKeep) {
        copies.push_back({field, source});
      }
    }
  }
  return copies;
}

TLayerRule LayerRuleOf(std::int32_t layerCount) {
  const bool oneLayer = layerCount <= 1;
  return {!oneLayer, oneLayer};
}
