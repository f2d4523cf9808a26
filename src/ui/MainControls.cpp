/*
 * Makes one Qt widget for each client-area place of the control table, and fits labels to their
 * text. Labels are placed and sized from their caption and return early, so they skip the font and
 * geometry steps the other kinds get. Every other kind takes the table's full rectangle.
 */
#include "ui/MainControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/EditField.h"
#include "ui/Fonts.h"
#include "ui/ImageBox.h"

namespace {

// designText is read as UTF-8 of its given length, so it need not end with a zero.
QString Caption(const TPlace& place) {
  return QString::fromUtf8(place.designText.data(), static_cast<int>(place.designText.size()));
}

}  // namespace

void FitLabel(QWidget* widget) {
  auto* label = qobject_cast<QLabel*>(widget);
  if (!label) {
    return;
  }
  // A wrapped label keeps its width and takes the height its text needs at that width; any other
  // label shrinks or grows to its text.
  if (label->wordWrap()) {
    label->resize(label->width(), label->heightForWidth(label->width()));
  } else {
    label->adjustSize();
  }
}

QWidget* CreateMainControl(QWidget* parent, const TPlace& place) {
  using enum TControlKind;
  QWidget* control = nullptr;
  switch (place.kind) {
    case Frame: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      control = frame;
      break;
    }
    case List:
      control = new QComboBox(parent);
      break;
    case Image:
      control = new TImageBox(parent);
      break;
    case Group:
      control = new QGroupBox(Caption(place), parent);
      break;
    case Label:
    case WrappedLabel: {
      auto* label = new QLabel(Caption(place), parent);
      label->setObjectName(QString::fromUtf8(place.name.data(), place.name.size()));
      label->move(place.left, place.top);
      label->adjustSize();
      // adjustSize above sizes an unwrapped label; a wrapped one then takes the table's width and
      // the height its wrapped text needs there.
      if (place.kind == WrappedLabel) {
        label->setWordWrap(true);
        label->resize(place.width, label->heightForWidth(place.width));
      }
      return label;
    }
    case Edit: {
      auto* edit = new TEditField(parent);
      edit->setText(Caption(place));
      control = edit;
      break;
    }
    case CheckBox: {
      auto* box = new QCheckBox(Caption(place), parent);
      box->setLayoutDirection(Qt::RightToLeft);  // the caption left of the box
      control = box;
      break;
    }
    case Value: {
      auto* display = new QLabel(Caption(place), parent);
      display->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      control = display;
      break;
    }
    case Button:
      control = new QPushButton(Caption(place), parent);
      break;
    case Window:
    case MenuBar:
    case Menu:
    case MenuItem:
      // These kinds are made by the main window itself. Every other kind sets control above, so
      // control is set by the time the switch ends.
      throw std::logic_error("not a control of the client area: " + std::string(place.name));
  }
  control->setObjectName(QString::fromUtf8(place.name.data(), place.name.size()));
  const TControlFont font = DesignFont(place.kind);
  // The design font is set only where it differs from the window's, so the other controls keep the
  // font they inherit.
  if (font.pixelHeight != kWindowFontHeight || font.bold) {
    control->setFont(WindowFont(font.pixelHeight, font.bold));
  }
  control->setGeometry(place.left, place.top, place.width, place.height);
  return control;
}
