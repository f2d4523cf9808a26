// The work-area boxes measured with the window's fonts: a number shrinks to fit its box, then is
// rounded, and the preview names a field that holds no valid value instead of a verdict.
#include <QFontMetrics>
#include <QLabel>

#include "WindowFixture.h"
#include "form/PreviewPlacement.h"
#include "ui/Fonts.h"
#include "ui/PreviewWindow.h"

namespace {

// The width the work-area boxes give their text, measured on the window below.
int BoxTextWidth(const QLabel& box) {
  return box.contentsRect().width() - 2 * box.margin() - 2;
}

TEST_F(WindowTest, WorkAreaBoxesShowTheWholeNumber) {
  TMainWindow& form = Open();
  auto* box = Find<QLabel>("bevPrjHeight");
  const int width = BoxTextWidth(*box);
  ASSERT_GT(width, 20);
  struct Case {
    const char* text;
    double value;
    bool rounded;
    const char* shown;  // the rounded form; the whole text otherwise
  };
  const Case cases[] = {
      {"  812", 812, false, "  812"},
      {"  12999990", 12999990, false, "12999990"},
      {"  2147483649", 2147483649.0, false, "2147483649"},
      {"  -2147483649", -2147483649.0, false, "-2147483649"},
      // Beyond 64 bits the work area is written as a number text of 15 digits.
      {"  1.23456789012346E25", 1.23456789012346e25, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TFittedText fitted =
        FitNumberText(c.text, c.value, 11, [&](const std::string& text, int pixelSize) {
          return form.TextFits(TControl::bevPrjHeight, text, pixelSize);
        });
    const QString shown = QString::fromStdString(fitted.text);
    EXPECT_LE(QFontMetrics(WindowFont(fitted.pixelSize)).horizontalAdvance(shown), width);
    EXPECT_GE(fitted.pixelSize, kLeastPixelSize);
    EXPECT_EQ(fitted.rounded, c.rounded);
    if (c.shown != nullptr) {
      EXPECT_EQ(fitted.text, c.shown);
    } else {
      EXPECT_EQ(shown.left(1), QString::fromUtf8("≈"));
      EXPECT_TRUE(shown.contains("E25")) << fitted.text;
    }
  }

  // A flat panel of A = 2147483647 is 2147483649 high: the box shows every digit, the
  // tooltip the same number.
  SelectType(ptFlat);
  Type(Edit("txtDimA"), "2147483647");
  Tab();
  const QLabel& height = *box;
  EXPECT_EQ(height.text().trimmed().toStdString(), "2147483649");
  EXPECT_LE(QFontMetrics(height.font()).horizontalAdvance(height.text()), BoxTextWidth(height));
  EXPECT_EQ(height.toolTip().toStdString(), "2147483649");
  // A small number in the window's own size, without a tooltip.
  Type(Edit("txtDimA"), "150");
  Tab();
  EXPECT_EQ(height.font().pixelSize(), 11);
  EXPECT_TRUE(height.toolTip().isEmpty());
}

TEST_F(WindowTest, PreviewNamesTheInvalidFieldInsteadOfAVerdict) {
  for (const bool polish : {false, true}) {
    SCOPED_TRACE(polish ? "Polish" : "English");
    TMainWindow& form = Open(polish);
    SelectType(ptFlat);
    Action("miPreview")->trigger();
    SettlePreview();
    auto* preview = form.findChild<TFormPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->HasPicture());
    Type(Edit("txtDimA"), "12x");
    Tab();
    EXPECT_FALSE(preview->HasPicture());
    EXPECT_EQ(preview->InvalidField(), Text(Find<QLabel>("labDimA")));
    EXPECT_NE(preview->ErrorText().find(Text(Find<QLabel>("labDimA"))), std::string::npos);
    EXPECT_EQ(preview->ErrorText().rfind(polish ? "Pole „" : "The field \"", 0), 0u)
        << preview->ErrorText();
    services_.messages.clear();
    Type(Edit("txtDimA"), "40");
    Tab();
    EXPECT_TRUE(preview->HasPicture()) << preview->ErrorText();
    EXPECT_TRUE(preview->InvalidField().empty());
  }
}

}  // namespace
