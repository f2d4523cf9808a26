/*
 * Builds the main window's Qt objects from the control table, connects each control's signals to
 * the TFormMain model, and writes back whatever state the model reports through the
 * TWindowServices calls. FControls maps each TControl to its Qt object; it is filled in table
 * order before the tab order, the connections and the model are made. FWriting marks the window's
 * own writes, so that the edit and check-box signals those writes raise are not passed on as the
 * operator's. The preview window is made on first need. Work handed to RunOffWindowThread runs on
 * a one-thread pool, and its completion is queued back to the window's thread.
 */
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <utility>

#include "form/PreviewPlacement.h"
#include "ui/EditField.h"
#include "ui/Fonts.h"
#include "ui/ImageBox.h"
#include "ui/MainControls.h"
#include "ui/PreviewWindow.h"

namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

QString NameOf(const TPlace& place) {
  return QString::fromUtf8(place.name.data(), static_cast<qsizetype>(place.name.size()));
}

// Same left, top, width and height, as the placement code's TRect.
TRect ToRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

// The colours the program gives an edit field: its background by its state, its text in the
// system's window-text colour, in every state of the window.
void PaintField(QLineEdit* field, TFieldColour background) {
  QPalette pal = field->palette();
  const QPalette& system = QApplication::palette();
  // Window maps to the system's base colour, any other TFieldColour to its button colour.
  const QColor base =
      system.color(background == TFieldColour::Window ? QPalette::Base : QPalette::Button);
  // All three colour groups are set, so an inactive or disabled field keeps the same colours; the
  // text takes the active window-text colour even when the field is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, base);
    pal.setColor(group, QPalette::Text, system.color(QPalette::Active, QPalette::WindowText));
  }
  field->setPalette(pal);
}

}  // namespace

TMainWindow::TMainWindow(TDialogServices& dialogs, std::string imageFolder)
    : FPreviewPool(std::make_unique<QThreadPool>()) {
  // One thread: runs handed to RunOffWindowThread execute one after another, never side by side.
  FPreviewPool->setMaxThreadCount(1);
  // The order matters: the controls need the client area, the tab order and connections need
  // FControls filled, and the model needs the window to report to.
  SetupWindow();
  SetupControls();
  SetupTabOrder();
  SetupConnections();
  // FModel is set before Create runs, so the lambdas connected above find the model when Create's
  // writes raise signals.
  FModel = std::make_unique<TFormMain>(*this, dialogs, std::move(imageFolder));
  FModel->Create();
  // The errors of the start-up are shown once the window is on the screen.
  QTimer::singleShot(0, this, [this] { FModel->WindowShown(); });
}

TMainWindow::~TMainWindow() {
  // A run of the preview hands its result to the model: it must have ended first. The controls
  // outlive the model, and what they signal while they go reaches it no more.
  FPreviewPool->waitForDone();
  // disconnect(this) removes the lambdas connected with this as their context. The window's own
  // entry and null entries are skipped.
  for (QObject* control : FControls) {
    if (control && control != this) {
      control->disconnect(this);
    }
  }
  // The model goes before QObject's destructor deletes the child controls, which no longer reach
  // it by then.
  FModel.reset();
}

// ---------------------------------------------------------------------------------------------
// Construction of the controls

void TMainWindow::SetupWindow() {
  // The window's name comes from its table place; SetupControls leaves the window's name alone.
  setObjectName(NameOf(PlaceOf(TControl::FormMain)));
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  // A fixed single border: a system menu and a minimize button, no maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont(kWindowFontHeight));
  QPalette pal = palette();
  // The window background is painted in the palette's button colour.
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);

  clientArea = new QWidget(this);
  clientArea->setObjectName("clientArea");
  clientArea->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(clientArea);
  // With a fixed-size client area and the layout's SetFixedSize, the window's size follows from
  // the client area and the menu bar, and the operator cannot change it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMainWindow::SetupControls() {
  for (const TPlace& place : kPlaces) {
    // A reference into FControls: the switch stores the object it makes under place.id.
    QObject*& control = FControls[static_cast<std::size_t>(place.id)];
    // The container is looked up when its child is reached, so a container must come before its
    // contents in kPlaces; a container not yet made is null here.
    QObject* container = FControls[static_cast<std::size_t>(place.container)];
    switch (place.kind) {
      case TControlKind::Window:
        control = this;
        break;
      case TControlKind::MenuBar:
        control = menuBar();
        break;
      case TControlKind::Menu:
        control = static_cast<QMenuBar*>(container)->addMenu(ToQt(std::string(place.designText)));
        break;
      case TControlKind::MenuItem:
        control = static_cast<QMenu*>(container)->addAction(ToQt(std::string(place.designText)));
        break;
      default:
        // Controls placed directly on the window go into the client area; any other control goes
        // into the widget of its container.
        control = CreateMainControl(
            place.container == TControl::FormMain ? clientArea : static_cast<QWidget*>(container),
            place);
        break;
    }
    // Menus and actions get their names here; widgets already got theirs in CreateMainControl, and
    // the window got its name in SetupWindow.
    if (control != this) {
      control->setObjectName(NameOf(place));
    }
  }
}

void TMainWindow::SetupTabOrder() {
  for (const TPlace& place : kPlaces) {
    // qobject_cast drops actions, which are not widgets; menus are widgets and go through the same
    // test.
    auto* widget = qobject_cast<QWidget*>(Control(place.id));
    if (widget && widget != this && place.kind != TControlKind::MenuBar &&
        !TakesFocus(place.kind) && place.kind != TControlKind::Label &&
        place.kind != TControlKind::WrappedLabel) {
      // Widgets of a kind that TakesFocus rejects lose the focus, except labels and the menu bar,
      // which keep Qt's policy.
      widget->setFocusPolicy(Qt::NoFocus);
    }
  }
  // kTabOrder is chained pairwise: entries a, b, c give the calls (a, b) then (b, c); with fewer
  // than two entries nothing happens.
  for (std::size_t i = 1; i < kTabOrder.size(); ++i) {
    setTabOrder(static_cast<QWidget*>(Control(kTabOrder[i - 1])),
                static_cast<QWidget*>(Control(kTabOrder[i])));
  }
}

void TMainWindow::SetupConnections() {
  for (const TPlace& place : kPlaces) {
    const TControl id = place.id;
    QObject* control = Control(id);
    switch (place.kind) {
      case TControlKind::Edit: {
        auto* field = static_cast<TEditField*>(control);
        // Text that ControlChanged writes raises textChanged too; FWriting keeps it from reaching
        // the model.
        connect(field, &QLineEdit::textChanged, this, [this, id](const QString& text) {
          if (!FWriting) {
            FModel->TextEdited(id, text.toStdString());
          }
        });
        // exited is TEditField's own signal; the model runs the field's exit handling on it.
        connect(field, &TEditField::exited, this, [this, id] { FModel->FieldExited(id); });
        break;
      }
      case TControlKind::CheckBox:
        // A filter is installed on check boxes, lists and buttons only, so that eventFilter can
        // swallow a press the model refused; edits and menu items get none.
        control->installEventFilter(this);
        connect(static_cast<QCheckBox*>(control), &QCheckBox::toggled, this,
                [this, id](bool checked) {
                  if (!FWriting) {
                    FModel->CheckBoxClicked(id, checked);
                  }
                });
        break;
      case TControlKind::List:
        control->installEventFilter(this);
        // activated: a selection by the user only, also of the entry already selected.
        connect(static_cast<QComboBox*>(control), &QComboBox::activated, this,
                [this](int index) { FModel->ListSelected(index); });
        break;
      case TControlKind::Button:
        control->installEventFilter(this);
        connect(static_cast<QPushButton*>(control), &QPushButton::clicked, this,
                [this, id] { FModel->Clicked(id); });
        break;
      case TControlKind::MenuItem:
        connect(static_cast<QAction*>(control), &QAction::triggered, this,
                [this, id] { FModel->Clicked(id); });
        break;
      default:
        break;
    }
  }
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only presses are judged. When the model answers true, the press is swallowed and the clicked
  // control does not act; false lets the press through, and other events go to QMainWindow's
  // handling.
  if (event->type() == QEvent::MouseButtonPress) {
    // Qt gives the clicked control the focus before it delivers the press; the field left runs
    // its exit handler then, and its validation may have taken the focus back.
    return FModel->TakeFocusPulledBack();
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// What the model shows

void TMainWindow::ControlChanged(TControl id) {
  // The state is read from the model first; the control is then written to match it.
  const TControlState& state = FModel->State(id);
  const QString text = ToQt(state.text);
  // FWriting stays set for the whole write. TRestore's destructor restores its earlier value on
  // any exit, an exception included, so a write nested inside another leaves it set until the
  // outer write ends.
  const bool writing = std::exchange(FWriting, true);
  struct TRestore {
    bool& flag;
    bool value;
    ~TRestore() { flag = value; }
  } restore{FWriting, writing};
  QObject* control = Control(id);
  switch (PlaceOf(id).kind) {
    case TControlKind::Window:
      setWindowTitle(text);
      break;
    case TControlKind::Edit: {
      auto* field = static_cast<TEditField*>(control);
      // A locked field shows its number fitted to the box; an editable one its text as typed.
      const bool fitted = !state.enabled && state.fitted;
      const QString shown = fitted ? ToQt(state.fitted->text) : text;
      // The text is assigned only when it differs, so an unchanged field is not rewritten and
      // raises no textChanged.
      if (field->text() != shown) {
        field->setText(shown);
      }
      // An editable or unfitted field returns to the window's font height.
      const int pixelSize = fitted ? state.fitted->pixelSize : kWindowFontHeight;
      if (field->font().pixelSize() != pixelSize) {
        field->setFont(WindowFont(pixelSize));
      }
      field->setToolTip(ToQt(state.toolTip));
      field->setEnabled(state.enabled);
      // Without a background in the state, the field keeps the colours it had.
      if (state.background) {
        PaintField(field, *state.background);
      }
      break;
    }
    case TControlKind::Label:
    case TControlKind::WrappedLabel:
      static_cast<QLabel*>(control)->setText(text);
      // The label is refitted to each new text and keeps its place (see FitLabel).
      FitLabel(static_cast<QLabel*>(control));
      break;
    case TControlKind::Group:
      static_cast<QGroupBox*>(control)->setTitle(text);
      break;
    case TControlKind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(control);
      box->setText(text);
      box->setEnabled(state.enabled);
      box->setChecked(state.checked);
      break;
    }
    case TControlKind::Value: {
      auto* display = static_cast<QLabel*>(control);
      // A fitted value also sets the fitted font; plain text leaves the font as it is.
      if (state.fitted) {
        display->setFont(WindowFont(state.fitted->pixelSize));
        display->setText(ToQt(state.fitted->text));
      } else {
        display->setText(text);
      }
      display->setToolTip(ToQt(state.toolTip));
      break;
    }
    case TControlKind::Button:
      static_cast<QPushButton*>(control)->setText(text);
      break;
    case TControlKind::List: {
      auto* list = static_cast<QComboBox*>(control);
      const std::vector<TListEntry>& entries = FModel->ListEntries();
      // Entries are replaced only when their count differs from the list's. The model's index is
      // selected either way, and that raises no activated signal.
      if (list->count() != static_cast<int>(entries.size())) {
        list->clear();
        for (const TListEntry& entry : entries) {
          list->addItem(ToQt(entry.text), entry.value);
        }
      }
      // A row count of zero or less leaves Qt's number of visible rows.
      if (FModel->ListRows() > 0) {
        list->setMaxVisibleItems(FModel->ListRows());
      }
      list->setCurrentIndex(FModel->ListIndex());
      break;
    }
    case TControlKind::Menu:
      static_cast<QMenu*>(control)->setTitle(text);
      break;
    case TControlKind::MenuItem:
      static_cast<QAction*>(control)->setText(text);
      break;
    case TControlKind::Frame:
    case TControlKind::Image:
    case TControlKind::MenuBar:
      break;
  }
}

bool TMainWindow::IsShowing() {
  return isVisible();
}

void TMainWindow::SetFocus(TControl control) {
  static_cast<QWidget*>(Control(control))->setFocus(Qt::OtherFocusReason);
}

void TMainWindow::LoadPicture(TControl box, const std::string& path) {
  static_cast<TImageBox*>(Control(box))->Load(path);
}

bool TMainWindow::TextFits(TControl box, const std::string& text, int pixelSize) {
  int width = 0;
  if (const auto* display = qobject_cast<const QLabel*>(Control(box))) {
    // A label's room is its contents width, less its margin on each side and 2 pixels more.
    width = display->contentsRect().width() - 2 * display->margin() - 2;
  } else {
    // The room a line edit's style leaves for its text.
    const auto* field = static_cast<const QLineEdit*>(Control(box));
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    const QRect room = field->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                           .marginsRemoved(field->textMargins());
    width = room.width() - 4;  // the line edit's own horizontal margin, 2 pixels a side
  }
  // The text is measured in the window font at pixelSize, not in the control's present font. For
  // example, a line edit whose contents rectangle is 100 pixels wide leaves 96, so text 96 pixels
  // wide fits and 97 does not.
  return QFontMetrics(WindowFont(pixelSize)).horizontalAdvance(ToQt(text)) <= width;
}

void TMainWindow::CloseWindow() {
  close();
}

// ---------------------------------------------------------------------------------------------
// The preview window

void TMainWindow::PreparePreview() {
  // The preview is made and placed only once; later calls reuse it wherever it then stands.
  if (!frmPreview) {
    frmPreview = new TFormPreview(this);
    PlacePreviewWindow();
  }
  // LoadStr runs on every call, reloading the title and rearranging the drawing.
  frmPreview->LoadStr();
}

void TMainWindow::ShowPreview() {
  // Shown and raised, but not made active: the keyboard stays in the field being typed into.
  frmPreview->show();
  frmPreview->raise();
}

bool TMainWindow::IsPreviewShown() {
  return frmPreview && frmPreview->isVisible();
}

// This call, like ShowPreview and the other calls to frmPreview below, needs the preview made by
// PreparePreview. Of these calls, only IsPreviewShown and LoadPreviewStr allow for its absence.
preview::TPreviewWindow TMainWindow::PreviewArea() {
  return frmPreview->Area();
}

void TMainWindow::ShowPreviewState(std::shared_ptr<const preview::TPreviewState> state,
                                   std::optional<preview::TPreviewLayout> layout) {
  frmPreview->ShowState(std::move(state), std::move(layout));
}

void TMainWindow::ShowPreviewInvalidField(const std::string& caption) {
  frmPreview->ShowInvalidField(caption);
}

void TMainWindow::SetPreviewUpdating(bool updating) {
  frmPreview->SetUpdating(updating);
}

void TMainWindow::LoadPreviewStr() {
  if (frmPreview) {
    frmPreview->LoadStr();
  }
}

void TMainWindow::RunOffWindowThread(std::function<void()> work, std::function<void()> done) {
  // work runs on the pool's thread. done is then queued to the window's thread with this as its
  // context, so it runs from the event loop after work has ended.
  FPreviewPool->start([this, work = std::move(work), done = std::move(done)]() mutable {
    work();
    // work ends before done is queued, so with one pool thread a later run may start while an
    // earlier done still waits in the queue.
    QMetaObject::invokeMethod(this, std::move(done), Qt::QueuedConnection);
  });
}

void TMainWindow::PlacePreviewWindow() {
  // The main window's screen is used, else the primary screen; with no screen at all, the preview
  // stays where Qt put it.
  const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (where == nullptr) {
    return;
  }
  const auto onScreen = [](const QWidget* widget) {
    return ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  };
  std::vector<TRect> keep;
  // The widgets the preview may not cover are kept in global coordinates; actions are not widgets
  // and drop out.
  for (const TPlace& place : kPlaces) {
    const auto* widget = qobject_cast<const QWidget*>(Control(place.id));
    if (widget && !PreviewMayCover(place.id)) {
      keep.push_back(onScreen(widget));
    }
  }
  // The preview's frame is taken as wide as the main window's: the window system adds it only
  // once the preview is shown, and the whole frame must lie on the screen.
  const QMargins frame(
      geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
      frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
  // extra is the frame's total width and height: for example, borders of 1, 30, 1 and 1 (left,
  // top, right, bottom) give 2 by 31.
  const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QSize preferred = frmPreview->size() + extra;
  const QSize least = frmPreview->minimumSize() + extra;
  // PlacePreview works on frame rectangles: the screen's free area, the main window's frame, the
  // imgBlockSkech control and the kept rectangles, with the preferred and least frame sizes. Its
  // result is turned back into client geometry below: a frame of {100, 50, 602, 431} with the
  // borders above gives setGeometry(101, 80, 600, 400).
  const TRect place =
      PlacePreview(ToRect(where->availableGeometry()), ToRect(frameGeometry()),
                   onScreen(static_cast<QWidget*>(Control(TControl::imgBlockSkech))), keep,
                   {preferred.width(), preferred.height()}, {least.width(), least.height()});
  // Where the window system places windows itself (Wayland), the move is a wish.
  frmPreview->setGeometry(place.left + frame.left(), place.top + frame.top(),
                          place.width - extra.width(), place.height - extra.height());
}
