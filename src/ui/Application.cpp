#include "ui/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "form/Controls.h"
#include "form/WindowServices.h"
#include "locale/ErrorStr.h"
#include "locale/LocalStr.h"
#include "ui/Fonts.h"

namespace {

// A message of Qt's while the application object is being built.
struct THeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

std::vector<THeldMessage> heldMessages;

// The settings that choose where the window goes, those set: "DISPLAY=:1, QT_QPA_PLATFORM=xcb".
std::string WindowSystemSettings() {
  std::string settings;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      settings += (settings.empty() ? "" : ", ") + std::string(name) + "=" + value;
    }
  }
  return settings;
}

// Holds what Qt says while it starts. Qt's only fatal message then is that no window system
// started, after which it aborts: the one line of the program's own is said instead, and the
// program ends with its failure status. Nothing of the program is open to be finished; the
// application object is half built, so nothing more of it is run.
void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    heldMessages.push_back({type, context.category ? context.category : "", text});
    return;
  }
  const std::string settings = WindowSystemSettings();
  const EAppError error = settings.empty() ? EAppError(TErrorId::NoDisplay)
                                           : EAppError(TErrorId::WindowSystem, {settings});
  std::fflush(stdout);
  std::fprintf(stderr, "tectoplan: %s\n", OneLineText(ErrorText(error)).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

TTectoplanApplication::TTectoplanApplication(int& argc, char** argv) : QApplication(argc, argv) {}

std::unique_ptr<TTectoplanApplication> StartApplication(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
  auto app = std::make_unique<TTectoplanApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const THeldMessage& message : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    if (previous) {
      previous(message.type, context, message.text);
    }
  }
  heldMessages.clear();
  return app;
}

bool TTectoplanApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    const std::string text = ErrorText(e);
    if (FServices) {
      FServices->ShowError(text);
    } else {
      std::fprintf(stderr, "tectoplan: %s\n", text.c_str());
    }
  }
  return true;
}

void PrepareApplication(TTextLanguage language) {
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  LoadWindowFonts();
  LoadQtTranslations(language);
}

void LoadQtTranslations(TTextLanguage language) {
  // Qt's own texts (the file dialogs, the buttons of message boxes) in the interface language;
  // English is Qt's own. Without Debian's qt6-translations-l10n they stay English.
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  if (language != TTextLanguage::Polish) {
    return;
  }
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(QLocale(QLocale::Polish), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
  }
}
