// A stand-in for the window module: its entry answers with a status made from what it was
// handed, so the loader test can see that the start-up's record arrived whole.
#include "app/StartWindow.h"

extern "C" __attribute__((visibility("default"))) int TectoplanRunWindow(
    const TWindowStart* start) {
  return start->argc * 10 + (start->argv[start->argc - 1][0] == 'x' ? 1 : 0) +
         (start->projectFile.empty() ? 0 : 100) +
         (start->language == TTextLanguage::Polish ? 1000 : 0) +
         (start->programFolder == "/opt/tectoplan/bin/" ? 10000 : 0);
}
