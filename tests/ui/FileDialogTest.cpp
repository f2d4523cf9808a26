// The file dialogs are Qt's own, in the interface language: the open dialog of File > Open and the
// save dialog of "Generate file", driven through the window with the real window services. Each
// is rendered to build/window-renders/ to look at. A path typed into their name box never blocks
// the window, whatever it lists.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "locale/LocalStr.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

namespace {

struct TSeenDialog {
  bool shown = false;
  bool qtsOwn = false;
  std::vector<std::string> buttons;
  std::vector<std::string> labels;
};

// Answers the next modal dialog: notes what it shows, renders it to file, and cancels it.
void CancelNextDialog(TSeenDialog& seen, const QString& png) {
  QTimer::singleShot(50, [&seen, png] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (QWidget* other = QApplication::activeModalWidget()) {
        other->close();
      }
      return;
    }
    seen.shown = true;
    seen.qtsOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
      seen.buttons.push_back(button->text().toStdString());
    }
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      seen.labels.push_back(label->text().toStdString());
    }
    QImage image(dialog->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    dialog->render(&image);
    image.save(png);
    dialog->reject();
  });
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(FileDialog, QtsOwnDialogsSpeakTheInterfaceLanguage) {
  const QString outDir = QString::fromUtf8(TECTOPLAN_BINARY_DIR "/window-renders");
  QDir().mkpath(outDir);
  struct TCase {
    bool polish;
    const char* language;
    std::string open, save, cancel, fileName;
  };
  const TCase cases[] = {
      {false, "en", "&Open", "&Save", "Cancel", "File &name:"},
      {true, "pl", "&Otwórz", "&Zachowaj", "Anuluj", "Nazwa &pliku:"},
  };
  // The dialogs open in the current folder: one of a workshop's jobs (a folder of this run's own,
  // so that runs side by side do not take each other's files away).
  const QString jobs =
      QDir::temp().filePath(QString("jobs-%1").arg(QCoreApplication::applicationPid()));
  QDir(jobs).removeRecursively();
  QDir().mkpath(jobs);
  for (const char* name : {"roof.tcj", "gutter.tcj", "gutter.plt"}) {
    QFile file(QDir(jobs).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString before = QDir::currentPath();
  QDir::setCurrent(jobs);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.language);
    c.polish ? LoadPolishStr() : LoadEnglishStr();
    LoadQtTranslations();
    TQtDialogs services(nullptr);
    TMainWindow form(services, std::string(TECTOPLAN_BINARY_DIR) + "/images/");
    services.SetParent(&form);
    form.show();

    TSeenDialog open;
    CancelNextDialog(open, QString("%1/dialog-%2-open.png").arg(outDir, c.language));
    form.findChild<QAction*>("miOpen")->trigger();
    ASSERT_TRUE(open.shown);
    EXPECT_TRUE(open.qtsOwn);
    EXPECT_TRUE(Contains(open.buttons, c.open));
    EXPECT_TRUE(Contains(open.buttons, c.cancel));
    EXPECT_TRUE(Contains(open.labels, c.fileName));

    TSeenDialog generate;
    CancelNextDialog(generate, QString("%1/dialog-%2-generate.png").arg(outDir, c.language));
    form.findChild<QPushButton*>("btnGenPlt")->click();
    ASSERT_TRUE(generate.shown);
    EXPECT_TRUE(generate.qtsOwn);
    EXPECT_TRUE(Contains(generate.buttons, c.save));
    EXPECT_TRUE(Contains(generate.buttons, c.cancel));
  }
  QDir::setCurrent(before);
  QDir(jobs).removeRecursively();
  LoadEnglishStr();
  LoadQtTranslations();
}

// Ends the test program when the window's thread has not come back in time: a window blocked for
// good would otherwise hang the whole test run instead of failing it.
class TWatchdog {
 public:
  TWatchdog(std::chrono::seconds limit, std::string what)
      : FThread([this, limit, what = std::move(what)] {
          std::unique_lock lock(FMutex);
          if (!FWake.wait_for(lock, limit, [this] { return FStopped; })) {
            std::fprintf(stderr, "%s: the window did not answer within %lld s\n", what.c_str(),
                         static_cast<long long>(limit.count()));
            std::_Exit(1);
          }
        }) {}
  ~TWatchdog() {
    {
      std::lock_guard lock(FMutex);
      FStopped = true;
    }
    FWake.notify_all();
    FThread.join();
  }

 private:
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FStopped = false;
  std::thread FThread;
};

// The names the dialog lists in its current folder.
std::vector<std::string> ListedNames(const QFileDialog& dialog) {
  std::vector<std::string> names;
  const auto* view = dialog.findChild<QListView*>("listView");
  if (!view || !view->model()) {
    return names;
  }
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    names.push_back(view->model()->index(row, 0, root).data().toString().toStdString());
  }
  return names;
}

// Types a folder into the name box of the next file dialog and goes there with Return, waits until
// the dialog lists the expected entry, types a name there for the name box to complete, notes what
// the dialog listed and cancels it.
void BrowseNextDialog(const QString& folder, const std::string& expected, const QString& name,
                      std::vector<std::string>& listed) {
  QTimer::singleShot(50, [folder, expected, name, &listed] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (QWidget* other = QApplication::activeModalWidget()) {
        other->close();
      }
      return;
    }
    if (auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit")) {
      nameBox->clear();
      QTest::keyClicks(nameBox, folder);
      QTest::keyClick(nameBox, Qt::Key_Return);
      if (QTest::qWaitFor([&] { return Contains(ListedNames(*dialog), expected); }, 10000)) {
        QTest::qWait(500);  // the rest of the folder's entries arrive
      }
      listed = ListedNames(*dialog);
      QTest::keyClicks(nameBox, name);
      QTest::qWait(500);
    }
    dialog->reject();
  });
}

// Qt's dialogs learn a file's type from its contents unless told otherwise: a FIFO without a
// writer, or /proc/kmsg (readable by root), blocks that read for good. The dialogs go by the
// name, so both folders are listed and the window goes on.
TEST(FileDialog, TypedFoldersNeverBlockTheWindow) {
  const QString base = QDir::temp().filePath(QString("tectoplan-dialog-%1").arg(getpid()));
  QDir(base).removeRecursively();
  const QString start = base + "/start", fifos = base + "/fifos";
  QDir().mkpath(start);
  QDir().mkpath(fifos);
  // FIFOs with no writer, with and without a name that tells their type, beside regular files.
  for (const char* name : {"job.plt", "roof.tcj", "notes"}) {
    ASSERT_EQ(mkfifo(QDir(fifos).filePath(name).toLocal8Bit().constData(), 0600), 0) << name;
  }
  for (const char* name : {"gutter.tcj", "gutter.plt"}) {
    QFile regular(QDir(fifos).filePath(name));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly)) << name;
  }

  struct TCase {
    const char* control;   // what opens the dialog
    QString folder;        // typed into the name box, then Return
    std::string expected;  // an entry the dialog must list there
    QString name;          // then typed for the name box to complete
  };
  const TCase cases[] = {
      {"miOpen", fifos + "/", "gutter.tcj", "notes"},
      {"miOpen", fifos + "/", "gutter.tcj", "roof.tcj"},
      {"btnGenPlt", fifos + "/", "gutter.plt", "job.plt"},
      {"miOpen", "/proc/", "self", "kmsg"},
      {"btnGenPlt", "/proc/", "self", "kmsg"},
  };
  const QString before = QDir::currentPath();
  QDir::setCurrent(start);
  LoadEnglishStr();
  for (const TCase& c : cases) {
    const std::string what =
        std::string(c.control) + " " + c.folder.toStdString() + " " + c.name.toStdString();
    SCOPED_TRACE(what);
    TQtDialogs services(nullptr);
    TMainWindow form(services, std::string(TECTOPLAN_BINARY_DIR) + "/images/");
    services.SetParent(&form);
    form.show();
    std::vector<std::string> listed;
    {
      TWatchdog watchdog(std::chrono::seconds(30), "FileDialog " + what);
      BrowseNextDialog(c.folder, c.expected, c.name, listed);
      if (QAction* action = form.findChild<QAction*>(c.control)) {
        action->trigger();
      } else {
        form.findChild<QPushButton*>(c.control)->click();
      }
    }
    EXPECT_TRUE(Contains(listed, c.expected)) << listed.size() << " entries listed";
  }
  QDir::setCurrent(before);
  QDir(base).removeRecursively();
}

}  // namespace
