// The Qt main window for one test: the boxes and dialogs replaced by a recorder with scripted
// answers, the pictures in a folder of the test's own, the interface language chosen by the test.
// Controls are found by their names, as the operator's events reach them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingDialogs.h"
#include "form/FormMain.h"
#include "form/WindowServices.h"
#include "locale/LocalStr.h"
#include "platform/NumberText.h"
#include "ui/EditField.h"
#include "ui/MainControls.h"
#include "ui/MainWindow.h"

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    folder_ =
        fs::temp_directory_path() / ("tectoplan-ui-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "images");
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TECTOPLAN_BINARY_DIR) / "images")) {
      CopyPicture(entry.path().filename().string());
    }
    platform::NumberFormat().decimalSeparator = ".";
  }

  void TearDown() override {
    form_.reset();
    LoadEnglishStr();
    platform::NumberFormat().decimalSeparator = ".";
    std::filesystem::remove_all(folder_);
  }

  // Opens the window in the given language; shown and active, as the operator sees it.
  TMainWindow& Open(bool polish = false) {
    polish ? LoadPolishStr() : LoadEnglishStr();
    form_ = std::make_unique<TMainWindow>(services_, (folder_ / "images").string() + "/");
    form_->show();
    Activate();
    return *form_;
  }

  TFormMain& Model() { return form_->Model(); }

  // The control of class T with that name.
  template <class T = QWidget>
  T* Find(const char* name) {
    return MainControl<T>(form_->centralWidget(), name);
  }
  TEditField* Edit(const char* name) { return Find<TEditField>(name); }
  QAction* Action(const char* name) {
    auto* action = form_->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  // Headless, no window gets the focus back by itself.
  void Activate() {
    QApplication::setActiveWindow(form_.get());
    form_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  // Focuses the field the way a mouse click does and types text into it, key by key.
  void Type(TEditField* field, const std::string& text, bool clearFirst = true) {
    field->setFocus(Qt::MouseFocusReason);
    if (clearFirst) {
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
    }
    QTest::keyClicks(field, QString::fromStdString(text));
  }

  void Tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    SettlePreview();
  }

  // Lets the open preview's run end and its result arrive, so that it shows the fields as
  // they are.
  void SettlePreview() {
    QElapsedTimer waited;
    waited.start();
    while (form_ && !Model().PreviewSettled() && waited.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_TRUE(!form_ || Model().PreviewSettled()) << "the preview did not settle";
  }

  // Chooses a panel type from the list as the user does.
  void SelectType(TRoofPanelType type) {
    auto* list = Find<QComboBox>("cmbPanelsType");
    list->setCurrentIndex(Model().GetCmbPanelsTypeIdx(type));
    emit list->activated(list->currentIndex());
  }

  // A text in a field, in the window and its model, with no handler run: as if typed before the
  // rules could react.
  void Put(const char* name, const char* text) {
    TEditField* field = Edit(name);
    QSignalBlocker quiet(field);
    field->setText(QString::fromUtf8(text));
    const_cast<TControlState&>(Model().State(*ControlNamed(name))).text = text;
  }

  static std::string Text(const QLineEdit* field) { return field->text().toStdString(); }
  static std::string Text(const QLabel* label) { return label->text().toStdString(); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // The pictures the build drew, copied so that a test may remove or damage its own.
  void CopyPicture(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(TECTOPLAN_BINARY_DIR) / "images" / name,
                               folder_ / "images" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path folder_;
  TRecordingServices services_;
  std::unique_ptr<TMainWindow> form_;
};
