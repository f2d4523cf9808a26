/*
 * Builds the check's block area from a computed project's left space, elevation and project size.
 */
#include "preview/ProjectBlock.h"

namespace preview {

hpgl::BlockArea BlockAreaOf(const TPanelsProject& project) {
  const TPrjSize& size = project.ProjectSize();
  // Fields in order: left space, elevation, then the size's width, height and depth.
  return {project.LeftSpace(), project.Elevation(), size.Width(), size.Height(), size.Depth()};
}

}  // namespace preview
