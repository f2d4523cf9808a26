// The facts of each panel type in one row: how its faces are computed, which cutting path cuts
// it and what shape its program has, its block layout, cutting mode, field rules, pictures and
// list entry. Every place that depends on the panel type reads its row; the texts stay in the text
// tables, named here by their slots.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "project/ProjectData.h"

// Which face and work-area computation ComputeFaces runs for a type.
enum class TFaceComputation : std::uint8_t { None, Flat, Independent, DoubleSlope };

// Which cutting path the generator appends for a type; None: the type has no cutting program.
enum class TCuttingPath : std::uint8_t { None, Flat, Slope, Independent, DoubleSlope };

// What the program of a type is made of. The statement counts bound the program before it is
// generated (the generator reserves its text by them): an outline has at most outlineStatements
// + layerStatements × LayerCount statements.
struct TProgramShape {
  bool header;   // the set-up of the pens comes before the outlines
  int outlines;  // 1: one outline under the front pen; 2: the front outline, then the rear one
  int outlineStatements;  // the most an outline has besides its layers: its head and its tail
  int layerStatements;    // the most a layer adds to an outline, over the layers of a program
};

// The fields a panel type lets the operator edit: the dimensions A to D, the front and rear base
// widths and the diagonal-cut box.
struct TLockRow {
  bool a, b, c, d, frontBase, rearBase, cutDiagonally;
};

// Where a field takes its text from: csKeep leaves it alone, csZero writes "0", csA, csB and csD
// copy the text of that dimension, csLength the text of the panel length.
enum TCopySource : std::uint8_t { csKeep, csZero, csA, csB, csD, csLength };

// The sources of the six dimension fields of a panel type. The copies are made in the order of
// the members, each reading its source when it is made: an earlier copy may have changed it. A
// locked field follows an editable one; an editable field is left alone.
struct TCopyRow {
  TCopySource a, b, c, d, frontBase, rearBase;
};

struct TPanelTypeRow {
  TRoofPanelType type;  // the row's own ordinal: the rows stand in the order of the ordinals
  TFaceComputation faces;
  TCuttingPath path;
  TProgramShape shape;
  // The project's block layout (TPanelsProject::BlockLayout): parallel where the panel lies
  // square in the block, as the face computation and the pictures have it. Code that needs the
  // layout reads this one.
  TBlockLayout blockLayout;
  // The layout the catalogue carries (TRoofPanelInfo::BlockLayout), which differs for the empty
  // type and the slopes; kept as it is, read by nothing but the catalogue.
  TBlockLayout catalogueBlockLayout;
  TCuttingMode cuttingMode;
  TLockRow lock;
  TCopyRow copy;
  std::string_view panelImage;         // the panel sketch, a file in the images folder
  std::string_view blockLayoutImage;   // the block on the machine, a file in the images folder
  std::string_view validationFormula;  // how A to D relate, as the catalogue carries it
  std::uint8_t descriptionSlot;        // the slot of the localized text table naming the type
  bool listed;  // offered in the window's panel type list, and so filled in the catalogue
};

// The row of a panel type; nullptr for an ordinal beyond the last type, which a project file may
// carry: it is computed, generated and ruled by nothing.
const TPanelTypeRow* PanelTypeRowOf(TRoofPanelType panelType);

// Every row, in the order of the ordinals.
std::span<const TPanelTypeRow> PanelTypeRows();

// True for the panel types that have a cutting program.
bool HasCuttingProgram(TRoofPanelType panelType);
