#include "ui/PreviewWindow.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "form/Controls.h"
#include "form/PreviewPlacement.h"
#include "locale/ViewStr.h"
#include "ui/LayoutPainter.h"

TFormPreview::TFormPreview(QWidget* parent)
    // A dialog, so that the window system takes it as the main window's own (transient for it)
    // and keeps it above the main window; with the buttons of an ordinary window.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      FState(std::make_shared<preview::TPreviewState>()),
      FScroll(new QScrollBar(Qt::Vertical, this)) {
  setObjectName("FormPreview");
  FScroll->setObjectName("PreviewScrollBar");
  FScroll->hide();
  connect(FScroll, &QScrollBar::valueChanged, this, [this] { update(); });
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
  Arrange();
}

void TFormPreview::ForgetLayout() {
  FLayout.reset();
  FPicture = QPixmap();
}

QSize TFormPreview::DrawingSize() const {
  return {width() - (FScroll->isVisibleTo(this) ? FScroll->sizeHint().width() : 0), height()};
}

preview::TPreviewWindow TFormPreview::Area() const {
  return {static_cast<double>(width()), static_cast<double>(height()),
          static_cast<double>(FScroll->sizeHint().width())};
}

void TFormPreview::Arrange(std::optional<preview::TPreviewLayout> layout) {
  ForgetLayout();
  const preview::TPreviewWindow area = Area();
  if (layout && preview::SuitsWindow(*layout, area)) {
    FLayout = std::move(layout);
  } else {
    FLayout = preview::LayOutForWindow(*FState, area);
  }
  const bool taller = preview::Scrolls(*FLayout, area);
  FScroll->setGeometry(width() - FScroll->sizeHint().width(), 0, FScroll->sizeHint().width(),
                       height());
  // The range keeps the place read so far as far as the new drawing reaches.
  FScroll->setRange(0, taller ? static_cast<int>(std::ceil(FLayout->height)) - height() : 0);
  FScroll->setPageStep(height());
  FScroll->setSingleStep(static_cast<int>(std::lround(FLayout->lineStep)));
  FScroll->setVisible(taller);
  update();
}

void TFormPreview::ShowState(std::shared_ptr<const preview::TPreviewState> state,
                             std::optional<preview::TPreviewLayout> layout) {
  FState = std::move(state);
  FInvalidField.clear();
  FUpdating = false;
  Arrange(std::move(layout));
}

void TFormPreview::ShowInvalidField(const std::string& caption) {
  ShowState(std::make_shared<preview::TPreviewState>(preview::InvalidFieldState(caption)));
  FInvalidField = caption;
}

QRectF TFormPreview::VerdictArea() const {
  return QRectF(QPointF(FLayout->verdictLeft, FLayout->verdictTop - FScroll->value()),
                QPointF(FLayout->verdictRight, FLayout->verdictBottom - FScroll->value()));
}

void TFormPreview::SetUpdating(bool updating) {
  if (FUpdating != updating) {
    FUpdating = updating;
    update(VerdictArea().toAlignedRect());  // the rest of the drawing stays as it is
  }
}

const preview::TPreviewLayout& TFormPreview::Layout() {
  return *FLayout;
}

void TFormPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void TFormPreview::wheelEvent(QWheelEvent* event) {
  if (FScroll->isVisibleTo(this)) {
    QCoreApplication::sendEvent(FScroll, event);
  } else {
    QWidget::wheelEvent(event);
  }
}

void TFormPreview::paintEvent(QPaintEvent*) {
  const preview::TPreviewLayout& layout = *FLayout;
  const qreal ratio = devicePixelRatioF();
  if (FPicture.isNull()) {
    FPicture = QPixmap((QSizeF(layout.target.width, std::ceil(layout.height)) * ratio).toSize());
    FPicture.setDevicePixelRatio(ratio);
    QPainter picture(&FPicture);
    picture.setRenderHint(QPainter::Antialiasing);
    picture.setRenderHint(QPainter::TextAntialiasing);
    PaintLayout(picture, layout);
  }
  QPainter p(this);
  p.drawPixmap(0, -FScroll->value(), FPicture);
  if (FUpdating) {
    // Over the verdict: what the window shows is not yet the program of the fields.
    const QRectF badge = VerdictArea();
    p.fillRect(badge, QColor(0x5c, 0x67, 0x70));
    p.setPen(Qt::white);
    p.setFont(LayoutFont(this, layout.target.em * 1.4, true));
    p.drawText(badge, Qt::AlignCenter, QString::fromStdString(GetViewStr(TViewStr::Updating)));
  }
}
