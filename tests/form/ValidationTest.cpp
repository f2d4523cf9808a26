// Validation of the fields: the blank and whole-number tests, their order, the messages in both
// languages and the focus; and one message per action of the operator.
#include "FormFixture.h"

namespace {

using C = TControl;

const char kNumberTail[] = "\r\nValue must be a number.";

struct TValidationCase {
  const char* name;
  TControl field;
  const char* text;
  const char* message;  // "" when the form is valid
};

const TValidationCase kCases[] = {
    {"blank count", C::txtLayerCount, "", "Null value in field: Number of pieces"},
    {"blanks only", C::txtDimB, " \t ", "Null value in field: Size B"},
    {"fraction", C::txtDimA, "12.5", "Incorrect value in field: Size A"},
    {"leading space", C::txtDimA, " 12", ""},
    {"trailing space", C::txtDimA, "12 ", "Incorrect value in field: Size A"},
    {"zero", C::txtDimC, "0", ""},
    {"negative", C::txtDimD, "-5", ""},
    {"largest", C::txtDimD, "2147483647", ""},
    {"beyond", C::txtDimD, "2147483648", "Incorrect value in field: Size D"},
    {"dollar hex", C::txtPanelSpace, "$1F", ""},
    {"0x hex", C::txtPanelSpace, "0x1F", ""},
    {"hex wraps", C::txtDimA, "$FFFFFFFF", ""},
    {"hex too long", C::txtDimA, "$100000000", "Incorrect value in field: Size A"},
    {"lone minus", C::txtDimB, "-", "Incorrect value in field: Size B"},
    {"exponent", C::txtDimB, "1e3", "Incorrect value in field: Size B"},
    {"unit", C::txtDimB, "10mm", "Incorrect value in field: Size B"},
    {"blank length", C::txtPanelLength, "", "Null value in field: Panel length"},
    {"front base", C::txtDimFrontBase, "abc", "Incorrect value in field: Front base width"},
    {"rear base", C::txtDimRearBase, "", "Null value in field: Rear base width"},
};

TEST_F(FormTest, ValidationTable) {
  TFormMain& form = Open();
  SelectType(ptDoubleSlopeNarrow);
  Type(C::txtLayerCount, "2");
  for (const TValidationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    dialogs_.messages.clear();
    window_.focus = C::btnGenPlt;
    const std::string before = Text(c.field);
    Put(c.field, c.text);
    const bool valid = form.IsFormValid();
    if (*c.message == '\0') {
      EXPECT_TRUE(valid);
      EXPECT_TRUE(dialogs_.messages.empty());
    } else {
      EXPECT_FALSE(valid);
      ASSERT_EQ(dialogs_.messages.size(), 1u);
      const bool blank = std::string(c.message).rfind("Null", 0) == 0;
      EXPECT_EQ(dialogs_.messages[0], std::string(c.message) + (blank ? "" : kNumberTail));
      EXPECT_EQ(window_.focus, c.field);
    }
    Put(c.field, before);
  }
}

TEST_F(FormTest, PolishMessagesNameTheFieldByItsCaption) {
  TFormMain& form = Open(true);
  Put(C::txtPanelLength, "");
  EXPECT_FALSE(form.IsFormValid());
  Put(C::txtPanelLength, "x");
  EXPECT_FALSE(form.IsFormValid());
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0], "Brak warto\u015Bci w polu: D\u0142ugo\u015B\u0107 panelu");
  EXPECT_EQ(dialogs_.messages[1],
            "Nieprawid\u0142owa warto\u015B\u0107 w polu: D\u0142ugo\u015B\u0107 panelu\r\n"
            "Warto\u015B\u0107 musi by\u0107 liczb\u0105.");
}

TEST_F(FormTest, OnlyTheFirstFailingFieldIsReported) {
  TFormMain& form = Open();
  SelectType(ptDoubleSlopeNarrow);
  Put(C::txtDimA, "");
  Put(C::txtDimD, "abc");
  Put(C::txtDimFrontBase, "abc");
  EXPECT_FALSE(form.IsFormValid());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], "Null value in field: Size A");
  EXPECT_EQ(window_.focus, C::txtDimA);
}

TEST_F(FormTest, LockedBaseWidthsAreNotExaminedLockedDimensionsAre) {
  TFormMain& form = Open();
  SelectType(ptGutter);
  Put(C::txtDimFrontBase, "abc");
  Put(C::txtDimRearBase, "");
  EXPECT_TRUE(form.IsFormValid());
  // A locked dimension is examined and named all the same; the focus cannot go there.
  SelectType(ptSlope);
  window_.focus = C::txtDimA;
  Put(C::txtDimC, "x");
  EXPECT_FALSE(form.IsFormValid());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], std::string("Incorrect value in field: Size C") + kNumberTail);
  EXPECT_EQ(window_.focus, C::txtDimA);
  // Nor can it go anywhere while the window is not shown.
  window_.showing = false;
  Put(C::txtDimC, "0");
  Put(C::txtDimA, "");
  EXPECT_FALSE(form.IsFormValid());
  EXPECT_EQ(window_.focus, C::txtDimA);
  window_.focus = C::btnGenPlt;
  EXPECT_FALSE(form.IsFormValid());
  EXPECT_EQ(window_.focus, C::btnGenPlt);
}

TEST_F(FormTest, IsEmptyValue) {
  TFormMain& form = Open();
  EXPECT_TRUE(form.IsEmptyValue(""));
  EXPECT_TRUE(form.IsEmptyValue("   "));
  EXPECT_TRUE(form.IsEmptyValue(std::string("\t\r\n\0 ", 5)));
  EXPECT_FALSE(form.IsEmptyValue(" 0 "));
}

TEST_F(FormTest, TypingReportsAtOnceAndKeepsTheWorkArea) {
  TFormMain& form = Open();
  SelectType(ptGutter);
  Type(C::txtDimA, "30");
  const std::string width = Text(C::bevPrjWidth);
  const double dimA = form.Project().RoofPanel().DimA();
  Type(C::txtDimA, "30x");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], std::string("Incorrect value in field: Size A") + kNumberTail);
  EXPECT_EQ(Text(C::bevPrjWidth), width);
  EXPECT_EQ(form.Project().RoofPanel().DimA(), dimA);
  EXPECT_TRUE(form.TakeFocusPulledBack());
  EXPECT_FALSE(form.TakeFocusPulledBack());
}

TEST_F(FormTest, LoneMinusSendsTheFocusToTheFirstFailingField) {
  Open();
  SelectType(ptDoubleSlope);
  Put(C::txtDimB, "abc");
  Type(C::txtDimD, "-");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], std::string("Incorrect value in field: Size B") + kNumberTail);
  EXPECT_EQ(window_.focus, C::txtDimB);
}

TEST_F(FormTest, EmptyingIsQuietLeavingEmptyIsNot) {
  Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "");
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(window_.focus, C::txtDimA);
  Leave();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], "Null value in field: Size A");
  EXPECT_EQ(window_.focus, C::txtDimA);
}

// A move of the focus by the validation is no exit of the field it leaves, which the window
// system reports all the same: the operator sees one message, and the click that left the field
// is not carried out.
TEST_F(FormTest, AMoveOfTheFocusByTheValidationIsNoExit) {
  TFormMain& form = Open();
  SelectType(ptFlat);
  Type(C::txtDimA, "");
  window_.focus = C::txtPanelLength;  // A was left by a click into the length
  int exits = 0;
  window_.onFocusMoved = [&](TControl left) {
    ++exits;
    form.FieldExited(left);
  };
  form.FieldExited(C::txtDimA);
  EXPECT_EQ(exits, 1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(window_.focus, C::txtDimA);
  EXPECT_TRUE(form.TakeFocusPulledBack());
  // A later click is a new action, with a message of its own.
  form.Clicked(C::btnGenPlt);
  EXPECT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_TRUE(dialogs_.dialogs.empty());
}

}  // namespace
