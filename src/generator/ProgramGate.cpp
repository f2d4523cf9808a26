/*
 * Refuses a program before generation when the project's layer count exceeds the limit, and after
 * generation when a move went left of or below the machine's zero, naming that move's line and
 * text. IsOffZeroRefusal recognises the three off-zero ids.
 */
#include "generator/ProgramGate.h"

#include <string>

#include "base/AppError.h"
#include "base/Units.h"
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
    // Indexed by OffZeroOf's result cast to int, so this order must match TOffZero's enumerators
    // one for one.
    constexpr TErrorId kIds[] = {TErrorId::BelowZero, TErrorId::LeftOfZero,
                                 TErrorId::LeftOfAndBelowZero};  // by TOffZero
    throw EAppError(kIds[static_cast<int>(OffZeroOf(move.x, move.y))],
                    {platform::FormatInteger(below->line), below->statement});
  }
}

bool IsOffZeroRefusal(TErrorId id) {
  return id == TErrorId::LeftOfZero || id == TErrorId::BelowZero ||
         id == TErrorId::LeftOfAndBelowZero;
}
