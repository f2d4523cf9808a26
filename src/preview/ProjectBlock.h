// The foam block of a computed project as the program check sees it: where "cuts a panel"
// (hpgl/PanelCut.h) looks for the panel.
#pragma once

#include "hpgl/PanelCut.h"
#include "project/ProjectData.h"

namespace preview {

// The work area of project (ComputeFaces has run) less the left space and the elevation: from
// LeftSpace to the work area's width, from Elevation to its height, with its depth.
hpgl::BlockArea BlockAreaOf(const TPanelsProject& project);

}  // namespace preview
