// A text dump of a window's widget tree: each widget's name, class, geometry, text, enabled
// state, background, font and checked state, and the menus with their items. Two dumps of the same
// state compare equal exactly when the window shows the same controls the same way.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <sstream>
#include <string>

// Writes one line per widget, then recurses into its children with depth plus one, indenting two
// spaces per level; window stays the same on every call, so visibility is always judged against
// it.
inline void DumpWidget(std::ostringstream& out, const QWidget* w, int depth,
                       const QWidget* window) {
  // isVisibleTo(window) reports what would show once the window is shown, so two windows that are
  // not on screen still dump alike.
  out << std::string(2 * depth, ' ') << w->objectName().toStdString() << " "
      << w->metaObject()->className() << " " << w->x() << "," << w->y() << " " << w->width() << "x"
      << w->height() << (w->isEnabled() ? "" : " disabled")
      << (w->isVisibleTo(window) ? "" : " hidden");
  const QFont font = w->font();
  // The pixel size is -1 for point-sized fonts; "b" marks bold.
  out << " font=" << font.family().toStdString() << "/" << font.pixelSize()
      << (font.bold() ? "b" : "");
  // Only the first matching cast prints; checkable buttons such as check boxes add their checked
  // state.
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    out << " text=[" << label->text().toStdString() << "]";
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    // Colours are written as #rrggbb names and the alignment as the raw flag integer.
    out << " text=[" << edit->text().toStdString()
        << "] base=" << edit->palette().color(QPalette::Active, QPalette::Base).name().toStdString()
        << "/" << edit->palette().color(QPalette::Disabled, QPalette::Base).name().toStdString()
        << " ink=" << edit->palette().color(QPalette::Active, QPalette::Text).name().toStdString()
        << " align=" << int(edit->alignment());
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    out << " text=[" << button->text().toStdString() << "]";
    if (button->isCheckable()) {
      out << (button->isChecked() ? " checked" : " unchecked");
    }
  } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
    out << " title=[" << group->title().toStdString() << "]";
  } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
    out << " current=" << list->currentIndex() << " rows=" << list->maxVisibleItems() << " items=";
    for (int i = 0; i < list->count(); ++i) {
      out << "[" << list->itemText(i).toStdString() << "=" << list->itemData(i).toInt() << "]";
    }
  }
  if (!w->toolTip().isEmpty()) {
    out << " tooltip=[" << w->toolTip().toStdString() << "]";
  }
  out << "\n";
  // Children are visited in children() order; separate windows and QMenu popups are skipped, and
  // the menus are listed after the client area.
  for (const QObject* child : w->children()) {
    if (const auto* cw = qobject_cast<const QWidget*>(child);
        cw && !cw->isWindow() && !qobject_cast<const QMenu*>(cw)) {
      DumpWidget(out, cw, depth + 1, window);
    }
  }
}

// The tree of the window's client area and its menu bar.
inline std::string WidgetTree(const QMainWindow* window) {
  std::ostringstream out;
  out << "window " << window->objectName().toStdString() << " title=["
      << window->windowTitle().toStdString() << "] " << window->width() << "x" << window->height()
      << "\n";
  DumpWidget(out, window->centralWidget(), 1, window);
  // Each menu-bar action is one line; an action without a menu gets an empty name and no items.
  for (const QAction* menu : window->menuBar()->actions()) {
    out << "  menu " << (menu->menu() ? menu->menu()->objectName().toStdString() : "") << " ["
        << menu->text().toStdString() << "]" << (menu->isEnabled() ? "" : " disabled") << "\n";
    if (menu->menu()) {
      for (const QAction* item : menu->menu()->actions()) {
        out << "    item " << item->objectName().toStdString() << " [" << item->text().toStdString()
            << "]" << (item->isEnabled() ? "" : " disabled") << "\n";
      }
    }
  }
  return out.str();
}
