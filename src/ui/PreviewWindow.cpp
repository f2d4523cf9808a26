#include "ui/PreviewWindow.h"

#include <QPainter>
#include <utility>

#include "form/Controls.h"
#include "form/PreviewPlacement.h"
#include "locale/ViewStr.h"
#include "ui/LayoutPainter.h"

namespace {

// Where the verdict stands in a layout: the "updating" mark covers it.
QRectF VerdictArea(const preview::TPreviewLayout& layout) {
  return QRectF(QPointF(layout.verdictLeft, layout.verdictTop),
                QPointF(layout.verdictRight, layout.verdictBottom));
}

}  // namespace

TFormPreview::TFormPreview(QWidget* parent)
    // A dialog, so that the window system takes it as the main window's own (transient for it)
    // and keeps it above the main window; with the buttons of an ordinary window.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      FState(std::make_shared<preview::TPreviewState>()) {
  setObjectName("FormPreview");
  resize(kPreviewSize.width, kPreviewSize.height);
  setMinimumSize(kPreviewLeastSize.width, kPreviewLeastSize.height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Showing it does not take the keyboard from the field being typed into.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Closing the main window ends the program even while the preview is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  LoadStr();
}

void TFormPreview::LoadStr() {
  setWindowTitle(QString::fromStdString(PreviewCaption()));
  ForgetLayout();
  update();
}

void TFormPreview::ForgetLayout() {
  FLayout.reset();
  FPicture = QPixmap();
}

void TFormPreview::ShowState(std::shared_ptr<const preview::TPreviewState> state,
                             std::optional<preview::TPreviewLayout> layout) {
  FState = std::move(state);
  FInvalidField.clear();
  FUpdating = false;
  const bool fits = layout && layout->target.width == width() && layout->target.height == height();
  ForgetLayout();
  if (fits) {
    FLayout = std::move(layout);
  }
  update();
}

void TFormPreview::ShowInvalidField(const std::string& caption) {
  ShowState(std::make_shared<preview::TPreviewState>(preview::InvalidFieldState(caption)));
  FInvalidField = caption;
}

void TFormPreview::SetUpdating(bool updating) {
  if (FUpdating != updating) {
    FUpdating = updating;
    if (FLayout) {
      update(VerdictArea(*FLayout).toAlignedRect());  // the rest of the drawing stays as it is
    } else {
      update();
    }
  }
}

const preview::TPreviewLayout& TFormPreview::Layout() {
  if (!FLayout) {
    FLayout = preview::LayOutState(*FState, preview::WindowTarget(width(), height()));
  }
  return *FLayout;
}

void TFormPreview::resizeEvent(QResizeEvent* event) {
  ForgetLayout();
  QWidget::resizeEvent(event);
}

void TFormPreview::paintEvent(QPaintEvent*) {
  const preview::TPreviewLayout& layout = Layout();
  const qreal ratio = devicePixelRatioF();
  if (FPicture.isNull()) {
    FPicture = QPixmap((QSizeF(size()) * ratio).toSize());
    FPicture.setDevicePixelRatio(ratio);
    QPainter picture(&FPicture);
    picture.setRenderHint(QPainter::Antialiasing);
    picture.setRenderHint(QPainter::TextAntialiasing);
    PaintLayout(picture, layout);
  }
  QPainter p(this);
  p.drawPixmap(0, 0, FPicture);
  if (FUpdating) {
    // Over the verdict: what the window shows is not yet the program of the fields.
    const QRectF badge = VerdictArea(layout);
    p.fillRect(badge, QColor(0x5c, 0x67, 0x70));
    p.setPen(Qt::white);
    p.setFont(LayoutFont(this, layout.target.em * 1.4, true));
    p.drawText(badge, Qt::AlignCenter, QString::fromStdString(GetViewStr(TViewStr::Updating)));
  }
}
