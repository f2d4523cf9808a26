// Preloaded into the real program: stands in for the event loop of the window module's
// application, reports what the window shows and what the core holds, and ends the run. Each
// message box of the start-up (shown once the event loop runs, or at once in a loop of its own) is
// reported and closed.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "base/AppCfg.h"

namespace {

// From the application object's creation on, before the window is made.
void CloseMessageBoxes() {
  auto* closer = new QTimer(QCoreApplication::instance());
  QObject::connect(closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      QString text = box->text();
      std::printf("message=%s\n", text.replace('\n', "\\n").toUtf8().constData());
      box->accept();
    }
  });
  closer->start(20);
}
Q_COREAPP_STARTUP_FUNCTION(CloseMessageBoxes)

}  // namespace

int QApplication::exec() {
  // The window's start-up messages were queued when it was made: they come before this.
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();

  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() != "FormMain") {
      continue;
    }
    std::printf("title=%s\n", top->windowTitle().toUtf8().constData());
    if (const auto* types = top->findChild<QComboBox*>("cmbPanelsType"); types && types->count()) {
      std::printf("panel-type-1=%s\n", types->itemText(1).toUtf8().constData());
      std::printf("panel-type=%s\n", types->currentText().toUtf8().constData());
    }
    for (const QLineEdit* edit : top->findChildren<QLineEdit*>()) {
      std::printf("field %s=%s\n", edit->objectName().toUtf8().constData(),
                  edit->text().toUtf8().constData());
    }
  }
  std::printf("language=0x%02x\n", AppCfg.Language);
  std::printf("app-cfg=%p\n", static_cast<void*>(&AppCfg));
  return 0;
}
