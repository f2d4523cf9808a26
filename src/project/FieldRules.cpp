/*
 * Derives the window's field rules from each panel type's row and applies them to a project
 * without a window. The lock and copy rows come from PanelTypeRowOf; CopiesOf turns a copy row
 * into the copies it makes, in member order. LayerRuleOf turns a layer count into what the space
 * and skip-bottom fields allow. ChangeAsWindow uses both rules: it sets one input, then applies
 * the layer rule when that input is the layer count, then copies the value into every field whose
 * source is that input.
 */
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
      // csKeep members make no copy, so a row that copies nothing gives an empty list.
      if (source != csKeep) {
        copies.push_back({field, source});
      }
    }
  }
  return copies;
}

TLayerRule LayerRuleOf(std::int32_t layerCount) {
  // A count of 0 or below counts as one layer. For example, 1 gives {false, true}, so the space is
  // locked and skip bottom is allowed, while 2 gives {true, false}.
  const bool oneLayer = layerCount <= 1;
  return {!oneLayer, oneLayer};
}

TProjectInput InputOf(TRuledField field) {
  switch (field) {
    case TRuledField::DimA:
      return TProjectInput::DimA;
    case TRuledField::DimB:
      return TProjectInput::DimB;
    case TRuledField::DimC:
      return TProjectInput::DimC;
    case TRuledField::DimD:
      return TProjectInput::DimD;
    case TRuledField::FrontBase:
      return TProjectInput::FrontBaseWidth;
    case TRuledField::RearBase:
      // RearBase leaves the switch and takes the final return.
      break;
  }
  return TProjectInput::RearBaseWidth;
}

void ChangeAsWindow(TPanelsProject& project, TProjectInput input, double value) {
  SetInputValue(project, input, value);
  if (input == TProjectInput::LayerCount) {
    // The cast truncates, so a value of 1.9 counts as one layer and the space between panels is
    // reset to 0.
    const TLayerRule rule = LayerRuleOf(static_cast<std::int32_t>(value));
    if (!rule.spaceEnabled) {
      project.SetTopSpace(0);
    }
    if (!rule.skipBottomEnabled) {
      project.SetSkipBottom(false);
    }
  }
  // Only A, B, D and the panel length feed copies; every other input, including the project-file
  // keys, returns here having been set alone.
  const TCopySource source = input == TProjectInput::DimA          ? csA
                             : input == TProjectInput::DimB        ? csB
                             : input == TProjectInput::DimD        ? csD
                             : input == TProjectInput::PanelLength ? csLength
                                                                   : csKeep;
  if (source == csKeep) {
    return;
  }
  // Each matching field takes value itself. For example, on ptFlat, setting DimA to 300 sets B, C
  // and D to 300.
  for (const TFieldCopy& copy : CopiesOf(project.PanelType())) {
    if (copy.source == source) {
      SetInputValue(project, InputOf(copy.field), value);
    }
  }
}
