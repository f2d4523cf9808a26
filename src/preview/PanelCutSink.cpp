/*
 * Feeds a panel-cut check one statement at a time: a pen selection starts a new outline, a move
 * adds its point, and other statements are ignored.
 */
#include "preview/PanelCutSink.h"

#include "preview/ProjectBlock.h"

namespace preview {

TPanelCutSink::TPanelCutSink(const TPanelsProject& project) : FCheck(BlockAreaOf(project)) {}

void TPanelCutSink::Statement(const TProgramStatement& statement) {
  if (statement.kind == TStatementKind::SelectPen) {
    FCheck.BeginOutline();
  } else if (statement.kind == TStatementKind::Move) {
    FCheck.Add(statement.x, statement.y);
  }
}

}  // namespace preview
