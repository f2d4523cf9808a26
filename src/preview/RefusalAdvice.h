// Why a project's cutting program is refused and what the operator can change: the explanation as
// data (the offending move, the inputs that move it and by how much), found by regenerating the
// program on copies of the project, and its sentences in English and Polish (AdviceLines). Writes
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/AppError.h"
#include "generator/ProjectGenerator.h"
#include "locale/LocalStr.h"
#include "locale/TextTable.h"
#include "project/ProjectData.h"
#include "project/ProjectInputs.h"

namespace preview {

// Who follows the advice: the operator at the window, whose field rules hold some values (the
// space between panels below two layers), or the editor of the project file, which the unattended
// run reads as it stands.
enum class TAdviceReader : std::uint8_t { Window, ProjectFile };

enum class TRefusal : std::uint8_t {
  BelowZero,   // a move left of or below the machine's zero: the whole program exists
  OutOfRange,  // a coordinate that does not fit a plotter unit: no program
  LayerLimit,  // more than kMaxLayerCount layers: no program
  NoProgram,   // the panel type has no cutting program
};

// What changing one input alone does to the offending move.
enum class TChangeOutcome : std::uint8_t {
  Clears,         // its smallest change that brings the move to zero lets the program pass, and
                  // the program then cuts a panel
  LeavesRefused,  // that change brings the move to zero, but another move is then refused
  CutsNoPanel,    // that change lets the program pass, but the program then cuts no panel
  NoReach,        // it moves the point, but no change of it alone brings it to zero
};

struct TInputChange {
  TProjectInput input = TProjectInput::LayerCount;
  bool fileKey = false;  // named as a key of the project file, which the window does not edit
  TChangeOutcome outcome = TChangeOutcome::NoReach;
  double change = 0;  // all but NoReach: that smallest change (layers or millimetres)
  double value = 0;   // the input's value after it
};

// Two inputs changed together, for a point left of and below the machine's zero that no input
// alone brings back: the first's smallest change brings x to zero, then the second's y, on the
// project the first has changed. Each change holds the pair's outcome.
struct TInputPair {
  TChangeOutcome outcome = TChangeOutcome::NoReach;  // Clears, CutsNoPanel or LeavesRefused
  TInputChange first, second;
};

struct TInputValue {
  TProjectInput input = TProjectInput::LayerCount;
  bool fileKey = false;
  double value = 0;
  // The value nearest to it whose program has every coordinate in range (the largest below a
  // value too large, the smallest above one too small), as the sentence writes it.
  std::optional<double> bound;
};

// Above this LayerCount the inputs are not searched (each input regenerates the program a dozen
// times or more); the advice then says where the program is refused and no more. Nor is the
// layer count tried above it.
inline constexpr std::int32_t kMaxSearchedLayers = 1000;

struct TRefusalAdvice {
  TRefusal refusal = TRefusal::NoProgram;
  std::optional<EAppError> error;  // the refusal as the gate raised it; none for NoProgram
  bool searched = false;           // false: above kMaxSearchedLayers, no input was tried

  // BelowZero: the first offending move, as the generator noted it.
  std::int64_t line = 0;  // its statement (line), counted from 1
  std::string statement;  // its text, "PD 40080 -15920;"
  int outline = 0;        // its outline, counted from 0 in program order
  int pen = 0;            // that outline's pen: kFrontPen or kRearPen
  int outlineCount = 0;   // 1: the program's only outline
  std::int32_t x = 0;     // its point, plotter units
  std::int32_t y = 0;
  // Every input that moves the offending coordinate (x, y or both, whichever is below 0), in
  // the window's order, the project-file keys last.
  std::vector<TInputChange> inputs;
  // A point left of and below zero that no input alone brings back: for each input that moves x,
  // the pair that comes nearest to an offer.
  std::vector<TInputPair> pairs;

  // OutOfRange: the inputs each of which, set alone to the value that adds nothing (0 mm, one
  // layer), lets every coordinate fit; with the values they have and the nearest that fit.
  std::vector<TInputValue> causes;

  std::int32_t layerCount = 0;  // LayerLimit
  int panelType = 0;            // NoProgram
};

// The explanation of project's refusal; nullopt when its program passes the gate. project must be
// computed (ComputeFaces on its current inputs); it is not changed.
//
// A BelowZero refusal names the inputs that drive the offending move: an input drives it when
// changing that input alone changes the offending coordinate, found by regenerating the program
// on a copy of the project with the input changed as the window would change it (FieldRules'
// ChangeAsWindow). The move is found again by its role, which the generator tells with every
// statement: its outline, and its place in the outline's head, in its layer (the layers counted
// from the bottom one, which keeps its place when the layer count changes) or in the outline's
// tail. The amount is the smallest change, in whole millimetres or layers for the window's fields
// and in plotter units (0.025 mm) for the project-file keys, that brings the offending coordinate
// to zero or above. Before a change is offered, it is confirmed: the value as the sentence writes
// it is applied to a copy of the project by the window's rules, the program is made by the
// generator and the gate every caller uses, and the change is offered (Clears) only when that
// program is accepted and cuts a panel (hpgl/PanelCut.h).
// Advice for the window names no value that the window's rules would set back.
std::optional<TRefusalAdvice> ExplainRefusal(const TPanelsProject& project,
                                             TAdviceReader reader = TAdviceReader::ProjectFile);

// The same for a refusal already met: error as GenerateCheckedProgram raised it for project, and
// below, the generator's FirstBelowZero then. Saves the caller's program a second generation (a
// hundred thousand layers take tens of milliseconds). nullopt for an error that is no refusal.
std::optional<TRefusalAdvice> ExplainRefusal(const TPanelsProject& project, const EAppError& error,
                                             const std::optional<TBelowZeroMove>& below,
                                             TAdviceReader reader);

// The explanation in 1 to 5 sentences, each beginning with a capital letter.
std::vector<std::string> AdviceLines(const TRefusalAdvice& advice,
                                     TTextLanguage language = InterfaceTextLanguage());

// What "Generate file" says of a program the gate refuses, in two lines: the refusal's sentence
// (the same as the unattended run's) and the advice's first suggestion, its first change offered
// (of one input, else of two together), or where none is offered its first sentence after the
// one that says where the move goes.
std::vector<std::string> RefusalMessageLines(const TRefusalAdvice& advice,
                                             TTextLanguage language = InterfaceTextLanguage());

// An input as the sentences name it: the caption of its field, or its key in the project file
// ("Elevation in the project file").
std::string InputName(TProjectInput input, bool fileKey,
                      TTextLanguage language = InterfaceTextLanguage());

}  // namespace preview
