#include "project/FieldRules.h"

#include <utility>

const TLockRow* LockRowOf(TRoofPanelType panelType) {
  const TPanelTypeRow* row = PanelTypeRowOf(panelType);
  return row != nullptr ? &row->lock : nullptr;
}

const TCopyRow* CopyRowOf(TRoofPanelType panelType) {
  const TPanelTypeRow* row = PanelTypeRowOf(panelType);
  return row != nullptr ? &row->copy : nullptr;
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
