// The cutting program generator: turns a computed panel project into the statements of its cutting
// program (generator/ProgramMoves.h), which its HPGL writer turns into the text the foam cutter's
// controller runs, and writes that to a file or to standard output.
// Geometry is read in millimetres; statements carry plotter units, 40 to the millimetre. x grows
// from the machine's zero across the faces, y grows upward from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generator/HpglWriter.h"
#include "generator/ProgramMoves.h"
#include "project/PanelTypes.h"
#include "project/ProjectData.h"

// The first move of a program that goes below the machine's zero (x or y below 0 plotter units),
// as data: the move with its role and line, and its text as the program has it.
struct TBelowZeroMove {
  std::int64_t line = 0;   // its line in the program, counted from 1
  std::string statement;   // its text as its line has it, without CR LF: "PD 0 -40;"
  TProgramStatement move;  // the move itself: its point, pen, outline and part
};

class TPrjGenerator {
 public:
  // Create: a generator with an empty program on pb. The project stays the caller's and must
  // outlive the generator; ComputeFaces must have run on its current inputs.
  explicit TPrjGenerator(const TPanelsProject& pb);

  // Appends the whole program of the project's panel type: flat (1) and single slope (6) one
  // outline under pen 4; gutters and ridges (2 to 5) and double slopes (7, 8) the header, the
  // front outline (pen 4) and the rear outline (pen 3). Every other ordinal, 129 to 136
  // included, appends nothing. Checks no value; a coordinate that does not fit a plotter unit
  // raises EAppError "Coordinate out of range: ..." (see mm2plt). A move below the machine's
  // zero is only noted (FirstBelowZero).
  void GenerateProject();

  // Writes the program and one CR LF to outFile, replacing any file of that name without ever
  // leaving a partial program under it. An empty name writes to standard output. A failure
  // raises EAppError "Unable to write to NAME: REASON"; the program text stays, so Save may be
  // called again. A generator that writes no text (SetWritesText) must not be saved: it raises
  // std::logic_error and writes nothing, since an empty file would stand for a program.
  void Save(const std::string& outFile) const;

  // One line of the program text: s followed by ";", CR, LF. The program itself is written by its
  // HPGL writer; this is the line as a caller can have it.
  static std::string GenLine(std::string_view s);
  // s ("PU" or "PD"), a blank, mm2plt(x), a blank, mm2plt(y), ";", CR, LF. x and y in millimetres.
  static std::string GenMoveLine(std::string_view s, double x, double y);

  // Millimetres to plotter units: units × 40 formed exactly and rounded once to the nearest
  // integer, ties to even. A value that is not finite or does not fit a signed 32-bit integer
  // raises EAppError "Coordinate out of range: VALUE mm".
  static std::int32_t mm2plt(double units);
  // Plotter units to millimetres, units / 40 without rounding: the inverse of mm2plt, offered
  // for reading a program's coordinates back; the generation itself never needs it.
  static double plt2mm(double units);

  // The 18 statements that set up pens 1 to 8 of a two-outline program.
  void GenPltHeder();
  void GenerateFlatFacePath();
  void GenerateSlopeFacePath();
  // Header, then the front (FaceType 1) and the rear (2) outline of a gutter or ridge.
  void GenerateIndepProject();
  // FaceType 1 selects the front face and pen 4, any other value the rear face and pen 3.
  void GenerateIndepFacePath(int FaceType);
  void GenerateDoubleSlopeProject();
  void GenerateDoubleSlopeFacePath(int FaceType);

  // Tells sink of every statement appended from now on, as data; nullptr stops it. The sink must
  // outlive the generation.
  void SetStatementSink(TStatementSink* sink) { FSink = sink; }
  // false: the statements go to the sink only and no text is built, for a caller that draws the
  // program and never saves it (the preview, the advice). FileData then stays empty and Save
  // refuses; FirstBelowZero still holds the statement's text, composed for that one move.
  void SetWritesText(bool writes) { FWritesText = writes; }

  // The program built so far, without the final CR LF that Save adds.
  const std::string& FileData() const { return FWriter.Text(); }
  const TPanelsProject& PrjData() const { return FPrjData; }
  // The first move appended so far that goes below the machine's zero, seen as it was appended
  // (the text is never searched for it); empty while there is none. The generation itself goes
  // on to the end: refusing the program is the caller's business (GenerateCheckedProgram).
  const std::optional<TBelowZeroMove>& FirstBelowZero() const { return FFirstBelowZero; }

  // True for the panel types that have a cutting program (ordinals 1 to 8), by their rows.
  static bool HasProgram(TRoofPanelType panelType);

 private:
  void ReserveText(const TProgramShape& shape);
  // The outline's head: line type, pen, the machine's zero, the way up to y0 (millimetres).
  void BeginOutline(TOutlineRole outline, double y0);
  void BeginLayer(std::int64_t layer);
  void BeginTail();
  // A statement of the given kind in the current role, as the next line.
  TProgramStatement Statement(TStatementKind kind, int pen) const;
  void AppendStatement(TStatementKind kind, int pen = 0);
  void AppendMove(bool penDown, double x, double y);

  const TPanelsProject& FPrjData;
  THpglWriter FWriter;
  TStatementSink* FSink = nullptr;
  bool FWritesText = true;
  std::int64_t FStatementCount = 0;  // statements appended so far
  // The role of the statements appended now.
  TProgramPart FPart = TProgramPart::Header;
  TOutlineRole FOutline = TOutlineRole::None;
  int FPen = 0;
  std::int64_t FLayer = 0;
  std::int64_t FStep = 0;  // moves appended so far in the current part
  std::optional<TBelowZeroMove> FFirstBelowZero;
};
