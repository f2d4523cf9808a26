#include "app/StartWindow.h"

#include "base/AppError.h"

// This build holds the Qt-free core only: the window is not part of it.
int StartWindow(const TWindowStart&) {
  throw EAppError(TErrorId::NoWindow);
}
