#include "generator/ProgramGate.h"

#include <string>

#include "base/AppError.h"
#include "platform/NumberText.h"

void CheckLayerLimit(const TPanelsProject& project) {
  if (project.LayerCount() > kMaxLayerCount) {
    throw EAppError(TErrorId::LayerLimit, {platform::FormatInteger(project.LayerCount()),
                                           platform::FormatInteger(kMaxLayerCount)});
  }
}

void GenerateCheckedProgram(TPrjGenerator& generator) {
  CheckLayerLimit(generator.PrjData());
  generator.GenerateProject();
  if (const auto& below = generator.FirstBelowZero()) {
    // The sentence says which way the wire would leave the machine's zero.
    const TProgramStatement& move = below->move;
    const TErrorId id = move.x < 0 && move.y < 0 ? TErrorId::LeftOfAndBelowZero
                        : move.x < 0             ? TErrorId::LeftOfZero
                                                 : TErrorId::BelowZero;
    throw EAppError(id, {platform::FormatInteger(below->line), below->statement});
  }
}

bool IsOffZeroRefusal(TErrorId id) {
  return id == TErrorId::LeftOfZero || id == TErrorId::BelowZero ||
         id == TErrorId::LeftOfAndBelowZero;
}
