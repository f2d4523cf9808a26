// The texts of the preview and of tectoplan-view beside the fixed 101-slot text table, in English
// and Polish: the sentences of the program check's findings, the labels of the drawing and the
// advice on a refused program. %1 to %9 are filled with FillArguments.
#pragma once

#include <string>

#include "locale/TextTable.h"

// The findings' sentences and the words they are made of.
enum class TFindingStr {
  ThirdOutline,      // %1 outlines
  StepCount,         // %1 first outline, %2 its move statements, %3 second, %4 its, %5 unpaired
  StepPen,           // %1 outline, %2 pen state, %3 other outline, %4 its pen state, %5 statement
  StartOffZero,      // %1 outline, %2 point, %3 pen state
  LeftOfZero,        // %1 outline, %2 point
  BelowZero,         // %1 outline, %2 point
  LeftOfAndBelow,    // %1 outline, %2 point
  BeyondWorkArea,    // %1 outline, %2 width, %3 height, %4 the amounts
  AboveTop,          // %1 millimetres
  PastRight,         // %1 millimetres
  CutsNoPanel,       // no argument: outlines that enclose nothing inside the block
  MovesNothing,      // no argument: a program without an outline
  UnknownStatement,  // %1 statement text
  MoreUnknown,       // %1 count
  PenDown,           // the pen state in StepPen and StartOffZero
  PenUp,
  Count
};

// The texts of the drawing that only it uses.
enum class TLayoutStr {
  Title,          // the title when the program has no name
  Summary,        // %1 statements, %2 outlines
  PrintScale,     // %1 the scale's denominator
  OutlineRange,   // %1 first statement, %2 last, %3 move statements
  OutlineCut,     // %1 cutting moves, %2 millimetres
  OutlineBox,     // %1 to %4: x from, x to, y from, y to
  OutlineEnds,    // %1 to %4: start x, y, end x, y
  NoPoints,       // an outline without points
  WorkAreaSize,   // %1 width, %2 height
  NoWorkArea,     // the key when no project is known
  Checks,         // the heading of the checks
  CheckCount,     // the six checks
  CheckStep,      //
  CheckStart,     //
  CheckZero,      //
  CheckWorkArea,  //
  CheckPanelCut,  //
  NotChecked,     // the work-area check without a project
  EveryCheck,     // the findings' place when there is none
  MoreFindings,   // %1 findings not listed
  Count
};

// The sentences of the advice and the words they are made of.
enum class TAdviceStr {
  FrontOutline,
  RearOutline,
  OnlyOutline,
  Where,              // %1 outline, %2 how far, %3 line, %4 statement
  Below,              // %1 millimetres
  LeftOf,             // %1 millimetres
  LeftAndBelow,       // %1, %2 millimetres
  Change,             // %1 the changes
  AtLeast,            // %1 input, %2 change, %3 value
  Exactly,            // %1 input, %2 change, %3 value
  LeavesRefusedOne,   // %1 the change
  LeavesRefusedMany,  // %1 the changes
  CutsNoPanelOne,     // %1 the change
  CutsNoPanelMany,    // %1 the changes
  NoReachOne,
  NoReachMany,
  ChangeTogether,         // %1 the pairs of changes
  TogetherCutsNoPanel,    // %1 the pairs
  TogetherLeavesRefused,  // %1 the pairs
  NothingMoves,
  NotSearched,  // %1 layers
  OutOfRange,   // %1 millimetres, %2 the largest coordinate in millimetres
  CauseOne,     // %1 input and value
  CauseMany,    // %1 inputs and values
  CauseNone,
  ValueOf,        // %1 input, %2 value
  InRangeUpTo,    // %1 input, %2 value, %3 the largest value in range
  InRangeDownTo,  // %1 input, %2 value, %3 the smallest value in range
  LayerLimit,     // %1 limit, %2 the field, %3 the layer count
  NoProgram,      // %1 panel type
  FileKey,        // %1 key
  LastOr,         // before the last of several alternatives
  LastAnd,        // before the last of several inputs
  Count
};

std::string GetFindingStr(TFindingStr id, TTextLanguage language);
std::string GetLayoutStr(TLayoutStr id, TTextLanguage language);
std::string GetAdviceStr(TAdviceStr id, TTextLanguage language);
