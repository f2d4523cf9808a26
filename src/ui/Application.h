// The application object of the interactive run: Qt's, with the last-resort error handler at the
// point where Qt dispatches events, so that an error escaping an event handler is shown and the
// event loop goes on.
#pragma once

#include <QApplication>
#include <memory>

#include "locale/ErrorStr.h"

class TDialogServices;

class TTectoplanApplication : public QApplication {
 public:
  TTectoplanApplication(int& argc, char** argv);
  // Where the escaped errors are shown; none: they are written to standard error.
  void SetServices(TDialogServices* services) { FServices = services; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TDialogServices* FServices = nullptr;
};

// Builds the application object of the program's window. When the window system does not start
// (no display, a display that cannot be reached, a platform Qt does not have), says so in one line
// in the interface language and ends the program with status 1, where Qt would print several
// lines and abort. What Qt says while it starts is held until it has started, then shown.
std::unique_ptr<TTectoplanApplication> StartApplication(int& argc, char** argv);

// What every application object of the window needs after it is created: the title, one style
// on every desktop, the window's fonts, and LC_NUMERIC back to "C" (Qt sets the C locale from the
// environment; number conversions here never depend on it, but the libraries below must not
// see a decimal comma either).
void PrepareApplication(TTextLanguage language = InterfaceTextLanguage());

// Installs Qt's translation of its own texts for the interface language, in place of the one
// installed before.
void LoadQtTranslations(TTextLanguage language = InterfaceTextLanguage());
