// The operator's events on Qt reach the window's model as the rules expect them: a keystroke is
// a text change, leaving a field by Tab or the mouse is an exit (a message box, a menu or
// another window taking the focus is not), only the user's choice in the list is a type change,
// and a click that leaves an invalid field is not carried out.
#include <QFocusEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstring>

#include "WindowFixture.h"

namespace {

const char kNumberTail[] = "\r\nValue must be a number.";

TEST_F(WindowTest, KeystrokesAreChangesAndTheCopiesShow) {
  Open();
  SelectType(ptFlat);
  TEditField* a = Edit("txtDimA");
  Type(a, "");
  for (const char* expected : {"2", "25", "250"}) {
    QTest::keyClick(a, expected[std::strlen(expected) - 1]);
    EXPECT_EQ(Text(a), expected);
    EXPECT_EQ(Text(Edit("txtDimB")), expected);
    EXPECT_EQ(Text(Edit("txtDimD")), expected);
  }
  EXPECT_EQ(Model().Project().RoofPanel().DimA(), 250.0);
  // A keystroke that makes the field invalid is reported at once; the work area stays.
  const std::string height = Text(Find<QLabel>("bevPrjHeight"));
  QTest::keyClick(a, 'x');
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0], std::string("Incorrect value in field: Size A") + kNumberTail);
  EXPECT_EQ(Text(Find<QLabel>("bevPrjHeight")), height);
  EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST_F(WindowTest, ListReactsToTheUsersChoiceOnly) {
  Open();
  auto* list = Find<QComboBox>("cmbPanelsType");
  // The keyboard selects the next entry: a user's choice.
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(Model().CurPanelType(), ptFlat);
  EXPECT_TRUE(Edit("txtDimA")->isEnabled());
  // A selection by the program runs nothing.
  list->setCurrentIndex(2);
  EXPECT_EQ(Model().CurPanelType(), ptFlat);
  // Choosing the entry the model has selected is no change.
  const int runs = Model().FieldReactionRuns();
  list->setCurrentIndex(1);
  emit list->activated(1);
  EXPECT_EQ(Model().FieldReactionRuns(), runs);
}

TEST_F(WindowTest, EmptyingIsQuietLeavingEmptyIsNot) {
  Open();
  SelectType(ptFlat);
  Type(Edit("txtDimA"), "");
  EXPECT_TRUE(services_.messages.empty());
  EXPECT_EQ(QApplication::focusWidget(), Edit("txtDimA"));
  Tab();
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0], "Null value in field: Size A");
  EXPECT_EQ(QApplication::focusWidget(), Edit("txtDimA"));
}

TEST_F(WindowTest, LeavingByTabOrMouseIsAnExitOthersAreNot) {
  Open();
  SelectType(ptFlat);
  TEditField* a = Edit("txtDimA");
  Type(a, "");
  services_.messages.clear();
  // A message box, a menu or another window taking the focus: the field is not left.
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(a, &out);
  }
  EXPECT_TRUE(services_.messages.empty());
  // A focus loss without a focus gain before it is no exit either.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(Edit("txtLayerCount"), &out);
  EXPECT_TRUE(services_.messages.empty());
  // The mouse moving to another field is.
  Edit("txtPanelLength")->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0], "Null value in field: Size A");
  EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST_F(WindowTest, TabFromAFieldToAnInvalidOneShowsOneMessage) {
  Open();
  SelectType(ptDoubleSlope);
  Put("txtDimC", "abc");
  Edit("txtDimB")->setFocus(Qt::MouseFocusReason);
  Tab();  // B is left for C: the validation finds C, focuses it, and leaving B is not repeated
  Tab();  // C, invalid, is left: the message again, as a new action
  ASSERT_EQ(services_.messages.size(), 2u);
  EXPECT_EQ(services_.messages[0], std::string("Incorrect value in field: Size C") + kNumberTail);
  EXPECT_EQ(services_.messages[1], services_.messages[0]);
  EXPECT_EQ(QApplication::focusWidget(), Edit("txtDimC"));
}

TEST_F(WindowTest, AClickThatLeavesAnInvalidFieldIsNotCarriedOut) {
  Open();
  SelectType(ptFlat);
  Type(Edit("txtDimA"), "");
  services_.messages.clear();
  auto* generate = Find<QPushButton>("btnGenPlt");
  // The click leaves A: its message, and the click does nothing more.
  QTest::mouseClick(generate, Qt::LeftButton);
  EXPECT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), Edit("txtDimA"));
  EXPECT_TRUE(services_.dialogs.empty());
  // Clicked with the focus elsewhere, the command's own validation reports.
  generate->setFocus(Qt::TabFocusReason);
  services_.messages.clear();
  QTest::mouseClick(generate, Qt::LeftButton);
  ASSERT_EQ(services_.messages.size(), 1u);
  EXPECT_EQ(services_.messages[0], "Null value in field: Size A");
  EXPECT_TRUE(services_.dialogs.empty());
}

TEST_F(WindowTest, BoxesButtonAndMenuItemsReachTheModel) {
  TMainWindow& form = Open();
  SelectType(ptRidge);
  Find<QCheckBox>("chkCutDiagonally")->click();
  EXPECT_TRUE(Model().Project().CutDiagonally());
  QTest::mouseClick(Find<QPushButton>("btnGenPlt"), Qt::LeftButton);
  Action("miOpen")->trigger();
  Action("miSave")->trigger();
  ASSERT_EQ(services_.dialogs.size(), 3u);
  EXPECT_EQ(services_.dialogs[0].proposedName, "project1.plt");
  EXPECT_FALSE(services_.dialogs[1].save);
  EXPECT_TRUE(services_.dialogs[2].save);
  Action("miExit")->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(services_.messages.empty());
  EXPECT_TRUE(services_.errors.empty());
}

}  // namespace
