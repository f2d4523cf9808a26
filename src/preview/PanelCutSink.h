// Whether the program a generator appends cuts a panel out of its project's foam block, followed
// statement by statement as it is appended: the points are not kept, so a run that writes the
// program's text (the unattended run) learns it at the cost of one pass over its moves.
#pragma once

#include "generator/ProgramMoves.h"
#include "hpgl/PanelCut.h"
#include "project/ProjectData.h"

namespace preview {

class TPanelCutSink : public TStatementSink {
 public:
  // project: computed (ComputeFaces has run); its block is read now.
  explicit TPanelCutSink(const TPanelsProject& project);

  void Expect(std::int64_t) override {}
  // A pen selection begins an outline, as the reader of the program text takes it; the moves
  // are its points.
  void Statement(const TProgramStatement& statement) override;

  // Once the program is appended: whether it cuts a panel (hpgl::CutsAPanel).
  bool Cuts() { return FCheck.Cuts(); }

 private:
  hpgl::PanelCutCheck FCheck;
};

}  // namespace preview
