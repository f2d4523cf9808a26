// Validation of the fields: the blank and whole-number tests, their order, the messages in both
// languages and the focus; and one message per action of the operator.
#include "FormFixture.h"

#include <optional>
#include <utility>
#include <vector>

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

// Which field the validation names and where the focus goes, by the panel type's rules: each case
// puts texts into fields (no handler runs), then either validates or types one text, and finds
// one message (or none) and the focus.
struct TFocusCase {
  const char* name;
  bool polish;
  TRoofPanelType type;
  std::vector<std::pair<TControl, const char*>> put;
  std::optional<std::pair<TControl, const char*>> typed;  // none: IsFormValid
  const char* message;                                    // "" when the form is valid
  TControl focus;
};

TEST_F(FormTest, TheFieldNamedAndTheFocus) {
  const TFocusCase cases[] = {
      {"the caption in Polish, blank",
       true,
       ptEmpty,
       {{C::txtPanelLength, ""}},
       {},
       "Brak warto\u015Bci w polu: D\u0142ugo\u015B\u0107 panelu",
       C::txtPanelLength},
      {"the caption in Polish, not a number",
       true,
       ptEmpty,
       {{C::txtPanelLength, "x"}},
       {},
       "Nieprawid\u0142owa warto\u015B\u0107 w polu: D\u0142ugo\u015B\u0107 panelu\r\n"
       "Warto\u015B\u0107 musi by\u0107 liczb\u0105.",
       C::txtPanelLength},
      {"only the first failing field",
       false,
       ptDoubleSlopeNarrow,
       {{C::txtDimA, ""}, {C::txtDimD, "abc"}, {C::txtDimFrontBase, "abc"}},
       {},
       "Null value in field: Size A",
       C::txtDimA},
      {"locked base widths are not examined",
       false,
       ptGutter,
       {{C::txtDimFrontBase, "abc"}, {C::txtDimRearBase, ""}},
       {},
       "",
       C::btnGenPlt},
      // A locked dimension is examined and named all the same; the focus cannot go there.
      {"a locked dimension",
       false,
       ptSlope,
       {{C::txtDimC, "x"}},
       {},
       "Incorrect value in field: Size C\r\nValue must be a number.",
       C::btnGenPlt},
      {"a lone minus sends the focus to the first failing field",
       false,
       ptDoubleSlope,
       {{C::txtDimB, "abc"}},
       std::pair{C::txtDimD, "-"},
       "Incorrect value in field: Size B\r\nValue must be a number.",
       C::txtDimB},
  };
  for (const TFocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFormMain& form = Open(c.polish);
    SelectType(c.type);
    dialogs_.messages.clear();
    window_.focus = C::btnGenPlt;
    for (const auto& [field, text] : c.put) {
      Put(field, text);
    }
    if (c.typed) {
      Type(c.typed->first, c.typed->second);
    } else {
      EXPECT_EQ(form.IsFormValid(), *c.message == '\0');
    }
    EXPECT_EQ(dialogs_.messages, *c.message == '\0' ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.message});
    EXPECT_EQ(window_.focus, c.focus);
  }
}

// While the window is not shown the focus goes nowhere.
TEST_F(FormTest, NoFocusMovesWhileTheWindowIsNotShown) {
  TFormMain& form = Open();
  SelectType(ptSlope);
  window_.showing = false;
  Put(C::txtDimA, "");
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
