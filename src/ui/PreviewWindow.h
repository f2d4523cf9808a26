// The preview window: the cutting program the main window would write (or refuses to write),
// drawn from the preview layout (the drawing the printed picture is made of) with the work
// area, both outlines, axes and the figures of the check. It shows what it is given and never
// writes a file; while what it shows is older than the fields it says so over the verdict. A
// drawing taller than the window (long advice in a small window) scrolls.
#pragma once

#include <QPixmap>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hpgl/HpglReader.h"
#include "hpgl/ProgramCheck.h"
#include "preview/PreviewLayout.h"
#include "preview/PreviewState.h"

class TFormPreview : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by parent and kept above it; it does not block parent.
  explicit TFormPreview(QWidget* parent);

  // Shows state; layout, when given, is its drawing for Area() (made where the state was
  // made), else the window lays it out itself. Ends the updating state.
  void ShowState(std::shared_ptr<const preview::TPreviewState> state,
                 std::optional<preview::TPreviewLayout> layout = {});
  // Says that the field of the caption holds no valid value, instead of a verdict.
  void ShowInvalidField(const std::string& caption);
  // Marks what the window shows as older than the fields, until the next ShowState.
  void SetUpdating(bool updating);
  bool Updating() const { return FUpdating; }
  // The caption in the interface language, and the drawing laid out again in it.
  void LoadStr();

  // What the window shows: a picture of Program() with Report(), or ErrorText().
  bool HasPicture() const { return FState->hasPicture; }
  const hpgl::Program& Program() const { return FState->program; }
  const hpgl::CheckReport& Report() const { return FState->report; }
  const hpgl::WorkArea& WorkArea() const { return FState->workArea; }
  const std::string& ErrorText() const { return FState->errorText; }
  const std::vector<std::string>& Advice() const { return FState->advice; }
  const preview::TPreviewState& State() const { return *FState; }
  // The caption of the invalid field shown, empty when none.
  const std::string& InvalidField() const { return FInvalidField; }
  // The drawing for the window's current size.
  const preview::TPreviewLayout& Layout();
  // The size the drawing is laid out for: the window's, less the scroll bar while it shows.
  QSize DrawingSize() const;
  // The window's whole size and its scroll bar's width.
  preview::TPreviewWindow Area() const;
  // The scroll bar, shown while the drawing is taller than the window.
  const QScrollBar& ScrollBar() const { return *FScroll; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::shared_ptr<const preview::TPreviewState> FState;
  std::string FInvalidField;
  bool FUpdating = false;
  std::optional<preview::TPreviewLayout> FLayout;  // made again after a change or a resize
  // FLayout painted, made again with it: a repaint that only marks the drawing as older than
  // the fields, on every keystroke, copies it instead of drawing thousands of lines again.
  QPixmap FPicture;
  QScrollBar* FScroll;

  void ForgetLayout();
  // Takes layout when it suits the window as it is, else lays the state out again; shows the
  // scroll bar where the drawing is taller than the window.
  void Arrange(std::optional<preview::TPreviewLayout> layout = {});
  // Where the verdict stands in the window, the drawing scrolled as it is.
  QRectF VerdictArea() const;
};
