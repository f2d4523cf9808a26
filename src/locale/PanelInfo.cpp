/*
 * Fills PanelInfos once from the panel types' rows: each listed row lands at its type's ordinal,
 * and its description is copied from the localized text slot the row names, so the text table must
 * be loaded first.
 */
#include "locale/PanelInfo.h"

#include "locale/LocalStr.h"
#include "project/PanelTypes.h"

std::array<TRoofPanelInfo, kPanelInfoCount> PanelInfos;

void InitPanelInfos() {
  for (const TPanelTypeRow& row : PanelTypeRows()) {
    if (!row.listed) {
      continue;
    }
    TRoofPanelInfo& info = PanelInfos[row.type];
    info.PanelType = row.type;
    info.Description = GetLocalStr(row.descriptionSlot);
    info.PanelImage = row.panelImage;
    info.BlockLayoutImage = row.blockLayoutImage;
    info.ValidationFormula = row.validationFormula;
    info.BlockLayout = row.catalogueBlockLayout;
    info.CuttingMode = row.cuttingMode;
  }
}
