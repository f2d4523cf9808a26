/*
 * Computes a project's faces and work-area size from its panel dimensions, choosing the
 * computation by the panel type's row. A type with no row, or with no face computation, leaves the
 * faces and size as they were. Each branch first sets the front and rear faces (middle height,
 * width, height) and then the size. The size reads LayerHeight, and so the faces, which is why the
 * faces must be computed first. Intermediate arithmetic runs in long double and is narrowed to
 * double only where a result is stored.
 */
#include "project/ProjectData.h"

#include <cmath>

#include "project/PanelTypes.h"

namespace {

// Every expression of the computation is evaluated in this type and rounded to double once,
// where its result is stored.
using Extended = long double;

// Narrowing to double is the only rounding step.
double Round(Extended value) {
  return static_cast<double>(value);
}

// The height of the stack of layers: LayerCount layers, each followed by the space between
// panels except the top one, starting at elevation and lifted by lift.
double StackHeight(double layerHeight, std::int32_t layerCount, double topSpace, double elevation,
                   double lift) {
  // LayerHeight already includes the space between panels, so the top layer's space is taken off
  // once. For example, a layer height of 110 with a space of 10, 3 layers and an elevation of 5
  // gives 330 − 10 + 5 = 325.
  return Round(Extended(layerHeight) * layerCount - topSpace + elevation + lift);
}

}  // namespace

double TPanelsProject::BlockDiagonal() const {
  const Extended length = FPanelLength;
  // This is the diagonal of a square whose side is the panel length; 1000 gives about 1414.21.
  return Round(std::sqrt(length * length * 2));
}

TBlockLayout TPanelsProject::BlockLayout() const {
  const TPanelTypeRow* row = PanelTypeRowOf(FPanelType);
  // An ordinal beyond the last type is laid out diagonally.
  return row != nullptr ? row->blockLayout : blDiagonal;
}

double TPanelsProject::LayerHeight() const {
  const double front = FFrontFace.MaxHeight();
  const double rear = FBackFace.MaxHeight();
  const Extended highest = rear >= front ? rear : front;
  // This is the taller face plus the space between panels.
  return Round(highest + FTopSpace);
}

double TPanelsProject::LayerWidth() const {
  return FFrontFace.Width() > FBackFace.Width() ? FFrontFace.Width() : FBackFace.Width();
}

void TPanelsProject::ComputeFaces() {
  const TPanelTypeRow* row = PanelTypeRowOf(FPanelType);
  switch (row != nullptr ? row->faces : TFaceComputation::None) {
    case TFaceComputation::Flat:
      ComputeFlatFaces();
      ComputeFlatProjectSize();
      break;
    case TFaceComputation::Independent:
      ComputeIndepFaces();
      ComputeIndepProjectSize();
      break;
    case TFaceComputation::DoubleSlope:
      ComputeDoubleSlopeFaces();
      ComputeDoubleSlopeProjectSize();
      break;
    case TFaceComputation::None:
      break;
  }
}

double TPanelsProject::ComputeIndepLayerHeight(double MiddleFaceHeight, double DimA,
                                               double OppositeMiddleFaceHeight) const {
  const double low =
      MiddleFaceHeight < OppositeMiddleFaceHeight ? MiddleFaceHeight : OppositeMiddleFaceHeight;
  const double high =
      MiddleFaceHeight < OppositeMiddleFaceHeight ? OppositeMiddleFaceHeight : MiddleFaceHeight;
  // The height is the face's middle height, raised by the third argument's distance above the
  // midpoint of the two middle heights. The calls pass DimB as that argument. For example, middle
  // heights of 100 and 200 with DimB 180 give a midpoint of 150 and a rise of 30. The front face
  // is then 130 high and the rear face 230.
  const double halfWay = Round(low + (Extended(high) - low) / 2);
  const double rise = Round(Extended(DimA) - halfWay);
  return Round(Extended(MiddleFaceHeight) + rise);
}

double TPanelsProject::ComputeDoubleSlopeLayerHeight(double DimA, double DimB, double DimC,
                                                     double DimD) const {
  // The search starts at 0, so dimensions that are all negative give 0.
  double highest = 0.0;
  for (const double dim : {DimA, DimB, DimC, DimD}) {
    if (dim > highest) {
      highest = dim;
    }
  }
  return highest;
}

void TPanelsProject::ComputeFlatFaces() {
  const TRoofPanel& panel = FRoofPanel;
  FFrontFace.SetMiddleHeight(panel.DimA());
  FBackFace.SetMiddleHeight(panel.DimD());
  FFrontFace.SetWidth(FPanelLength);
  FBackFace.SetWidth(FPanelLength);
  const double height =
      FPanelType == ptFlat ? panel.DimA() : Round(Extended(panel.DimA()) + panel.DimD());
  FFrontFace.SetHeight(height);
  FBackFace.SetHeight(height);
}

void TPanelsProject::ComputeFlatProjectSize() {
  FPrjSize.SetHeight(StackHeight(LayerHeight(), FLayerCount, FTopSpace, FElevation, 0.0));
  FPrjSize.SetWidth(Round(Extended(FLeftSpace) + FFrontFace.Width()));
  // The depth is the face width, which is the panel length here.
  FPrjSize.SetDepth(FFrontFace.Width());
}

void TPanelsProject::ComputeIndepFaces() {
  const TRoofPanel& panel = FRoofPanel;
  FFrontFace.SetMiddleHeight(panel.DimA());
  FBackFace.SetMiddleHeight(panel.DimC());
  FFrontFace.SetWidth(BlockDiagonal());
  FBackFace.SetWidth(BlockDiagonal());
  FFrontFace.SetHeight(
      ComputeIndepLayerHeight(FFrontFace.MiddleHeight(), panel.DimB(), FBackFace.MiddleHeight()));
  FBackFace.SetHeight(
      ComputeIndepLayerHeight(FBackFace.MiddleHeight(), panel.DimB(), FFrontFace.MiddleHeight()));
}

void TPanelsProject::ComputeIndepProjectSize() {
  // The cutting path lifts the whole stack by UnderBottom, so the work area is that much
  // higher; the diagonal middle cut rises to the work-area height and must clear the top.
  const double lowest =
      FFrontFace.Height() < FBackFace.Height() ? FFrontFace.Height() : FBackFace.Height();
  // A negative lowest face lifts the stack by its size, so −20 gives an UnderBottom of 20.
  FUnderBottom = lowest >= 0 ? 0.0 : -lowest;
  FPrjSize.SetHeight(StackHeight(LayerHeight(), FLayerCount, FTopSpace, FElevation, FUnderBottom));
  FPrjSize.SetWidth(Round(Extended(FLeftSpace) + FFrontFace.Width()));
  FPrjSize.SetDepth(FFrontFace.Width());
}

void TPanelsProject::ComputeDoubleSlopeFaces() {
  const TRoofPanel& panel = FRoofPanel;
  FFrontFace.SetMiddleHeight(panel.DimA());
  FBackFace.SetMiddleHeight(panel.DimC());
  FFrontFace.SetWidth(FFrontBaseWidth);
  FBackFace.SetWidth(FRearBaseWidth);
  // Both faces take the same height, the highest of A to D.
  FFrontFace.SetHeight(
      ComputeDoubleSlopeLayerHeight(panel.DimA(), panel.DimB(), panel.DimC(), panel.DimD()));
  FBackFace.SetHeight(
      ComputeDoubleSlopeLayerHeight(panel.DimA(), panel.DimB(), panel.DimC(), panel.DimD()));
}

void TPanelsProject::ComputeDoubleSlopeProjectSize() {
  // The front base alone sets the width, also when the rear base is wider.
  FPrjSize.SetHeight(StackHeight(LayerHeight(), FLayerCount, FTopSpace, FElevation, 0.0));
  FPrjSize.SetWidth(Round(Extended(FLeftSpace) + FFrontFace.Width()));
  // The depth is the panel length, not either base width.
  FPrjSize.SetDepth(FPanelLength);
}
