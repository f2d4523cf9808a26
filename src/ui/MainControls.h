// The Qt controls of the main window's client area, made from the window's control table.
#pragma once

#include <QWidget>
#include <stdexcept>
#include <string>

#include "form/Controls.h"

// Makes the control of place inside parent, with its name as object name, its place, the design's
// font and caption; sized to its caption where the table says so. Not for the window and its menu.
QWidget* CreateMainControl(QWidget* parent, const TPlace& place);

// A label keeps its place and takes the size of its text; a word-wrapped one keeps its width and
// grows downward.
void FitLabel(QWidget* label);

// The control of class T named name inside clientArea. A control that is missing or of another
// class is a fault of the program: raises std::logic_error.
template <class T>
T* MainControl(QWidget* clientArea, const char* name) {
  T* control = clientArea->findChild<T*>(QString::fromUtf8(name));
  if (!control) {
    throw std::logic_error(std::string("the main window has no such control: ") + name);
  }
  return control;
}
