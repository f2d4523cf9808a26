// Whether a cutting program cuts a panel out of its foam block: the one definition that the
// check, the preview, tectoplan-view and the advice on a refused program share.
// Millimetres; x grows from the machine's zero across the block, y grows upward from it.
#pragma once

#include <cstdint>
#include <memory>

#include "hpgl/HpglReader.h"

namespace hpgl {

// The part of the work area the foam block takes: from the near side of the block (the left
// space) to the work area's width, from the base of the stack (the elevation) to the work area's
// height, and the block's depth along the wire. The strip left of the block and the elevation
// under it are air the wire crosses on its way in and out, never foam.
struct BlockArea {
  double left = 0, bottom = 0, right = 0, top = 0;  // millimetres from the machine's zero
  double depth = 0;                                 // millimetres
};

// True when the program cuts a panel: at least one of its outlines encloses an area greater than
// zero inside the block (and the block has a depth). The area an outline encloses is the one its
// points go around, the outline closed from its last point back to its first, counted with the
// sense it is gone around in: the outlines of our programs go around every layer in the same
// sense, so their areas add up. A program that moves only along lines (no layers, a panel of no
// thickness, a face of no width) encloses none, and neither does one that encloses area only
// outside the block.
bool CutsAPanel(const Program& program, const BlockArea& block);

// CutsAPanel told a program's points as they come, outline by outline, without keeping them: for
// a caller that follows a program while it is made (a hundred thousand layers are millions of
// points).
class PanelCutCheck {
 public:
  explicit PanelCutCheck(const BlockArea& block);
  ~PanelCutCheck();
  PanelCutCheck(const PanelCutCheck&) = delete;
  PanelCutCheck& operator=(const PanelCutCheck&) = delete;

  // The points from here on belong to a new outline (the points before the first call form one
  // outline too).
  void BeginOutline();
  // The next point of the current outline, in plotter units.
  void Add(std::int64_t x, std::int64_t y);
  // Ends the current outline (the next point begins another); true when an outline told so far
  // encloses an area inside the block.
  bool Cuts();

 private:
  class Area;
  void FinishOutline();

  BlockArea block_;
  bool usable_ = false;  // the block has a width, a height and a depth
  long double least_ = 0;
  std::unique_ptr<Area> area_;  // the current outline's
  bool cuts_ = false;
};

}  // namespace hpgl
