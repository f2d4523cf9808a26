// The window's controls on Qt: their places, fonts and keyboard order, and each control bound to
// what the window's model says it shows.
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "WindowFixture.h"
#include "base/Version.h"
#include "ui/ImageBox.h"
#include "ui/MainControls.h"

namespace {

// The design's places, as the window's design gives them.
struct TDesignPlace {
  // Object name that findChild looks up on the main window, so it must match the control's
  // objectName exactly.
  const char* name;
  // objectName the control's direct parent widget must carry; left and top are read in that
  // parent's coordinates.
  const char* container;
  // A negative width or height skips that comparison; the label check below then only asks that
  // the caption's advance fits.
  int left, top, width, height;  // width and height -1: sized to the text
};

// Nested entries are checked against their own container, not the client area: labLayerCount at
// 9,24 lies inside grpPanelDim, which itself sits at 386,72 inside panPanelView.
const TDesignPlace kDesignPlaces[] = {
    {"panPanelView", "clientArea", 2, 1, 608, 449},
    {"cmbPanelsType", "panPanelView", 10, 21, 586, 27},
    {"imgBlockSkech", "panPanelView", 11, 72, 360, 360},
    {"grpPanelDim", "panPanelView", 386, 72, 212, 360},
    {"labLayerCount", "grpPanelDim", 9, 24, -1, -1},
    {"txtLayerCount", "grpPanelDim", 136, 21, 47, 21},
    {"labDimA", "grpPanelDim", 9, 51, -1, -1},
    {"txtDimA", "grpPanelDim", 136, 48, 47, 21},
    {"labDimAUnits", "grpPanelDim", 184, 51, -1, -1},
    {"labDimB", "grpPanelDim", 10, 80, -1, -1},
    {"txtDimB", "grpPanelDim", 136, 75, 47, 21},
    {"labDimBUnits", "grpPanelDim", 184, 78, -1, -1},
    {"labDimC", "grpPanelDim", 9, 105, -1, -1},
    {"txtDimC", "grpPanelDim", 136, 102, 47, 21},
    {"labDimCUnits", "grpPanelDim", 184, 105, -1, -1},
    {"labDimD", "grpPanelDim", 9, 132, -1, -1},
    {"txtDimD", "grpPanelDim", 136, 129, 47, 21},
    {"labDimDUnits", "grpPanelDim", 184, 132, -1, -1},
    {"labDimFrontBase", "grpPanelDim", 9, 159, -1, -1},
    {"txtDimFrontBase", "grpPanelDim", 136, 156, 47, 21},
    {"labDimFrontBaseUnits", "grpPanelDim", 184, 159, -1, -1},
    {"labDimRearBase", "grpPanelDim", 9, 186, -1, -1},
    {"txtDimRearBase", "grpPanelDim", 136, 183, 47, 21},
    {"labDimRearBaseUnits", "grpPanelDim", 184, 186, -1, -1},
    {"labBlockWidth", "grpPanelDim", 9, 227, 96, -1},
    {"txtPanelLength", "grpPanelDim", 136, 224, 47, 21},
    {"labBlockWidthUnits", "grpPanelDim", 184, 227, -1, -1},
    {"labPanelSpace", "grpPanelDim", 9, 272, 116, -1},
    {"txtPanelSpace", "grpPanelDim", 136, 269, 47, 21},
    {"labPanelSpaceUnits", "grpPanelDim", 184, 272, -1, -1},
    {"chkSkipBottom", "grpPanelDim", 7, 292, 176, 17},
    {"chkCutDiagonally", "grpPanelDim", 7, 314, 176, 17},
    {"grpBlockLayout", "clientArea", 612, 1, 178, 189},
    {"imgMachine", "grpBlockLayout", 9, 21, 160, 160},
    {"grpCuttingMode", "clientArea", 612, 191, 178, 40},
    {"labCuttingMode", "grpCuttingMode", 17, 16, -1, -1},
    {"grpPrjSize", "clientArea", 612, 240, 178, 113},
    {"labPrjWidth", "grpPrjSize", 7, 29, -1, -1},
    {"bevPrjWidth", "grpPrjSize", 102, 26, 47, 19},
    {"labPrjWidthUnits", "grpPrjSize", 150, 29, -1, -1},
    {"labPrjHeight", "grpPrjSize", 6, 56, -1, -1},
    {"bevPrjHeight", "grpPrjSize", 102, 54, 47, 19},
    {"labPrjHeightUnits", "grpPrjSize", 150, 56, -1, -1},
    {"labPrjDepth", "grpPrjSize", 7, 83, -1, -1},
    {"bevPrjDepth", "grpPrjSize", 102, 82, 47, 19},
    {"labPrjDepthUnits", "grpPrjSize", 150, 83, -1, -1},
    {"btnGenPlt", "clientArea", 617, 368, 172, 82},
};

// The bool goes to Open, and the instantiation at the end names false English and true Polish, so
// every layout check runs once per language with that language's captions.
class MainLayout : public WindowTest, public testing::WithParamInterface<bool> {};

// Reads the table entry by entry; the fixed-size checks after the loop cover the window as a
// whole.
TEST_P(MainLayout, EveryControlInItsPlace) {
  TMainWindow& form = Open(GetParam());
  for (const TDesignPlace& place : kDesignPlaces) {
    SCOPED_TRACE(place.name);
    auto* widget = form.findChild<QWidget*>(place.name);
    // An ASSERT inside the loop returns from the whole test, so a missing control leaves the
    // remaining entries unchecked in that run.
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->parentWidget(), nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), place.container);
    EXPECT_EQ(widget->x(), place.left);
    EXPECT_EQ(widget->y(), place.top);
    if (place.width >= 0) {
      EXPECT_EQ(widget->width(), place.width);
    }
    if (place.height >= 0) {
      EXPECT_EQ(widget->height(), place.height);
    }
    // Sized to its text: nothing of the caption is cut off.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
      // For example, labBlockWidth is fixed at 96 pixels, so its caption's advance in the current
      // language must be at most 96.
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    // Everything lies within its container.
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
        << widget->geometry().x() << "," << widget->geometry().y() << " "
        << widget->geometry().width() << "x" << widget->geometry().height();
  }
  // Looked up as QObject, because menus and menu items are checked here by name only, whatever
  // their class.
  for (const char* name : {"mnuMain", "miFile", "miOpen", "miSave", "miExit"}) {
    EXPECT_NE(form.findChild<QObject*>(name), nullptr) << name;
  }
  // 794x454 covers the table's farthest edges: btnGenPlt reaches x 789 and y 450.
  EXPECT_EQ(form.centralWidget()->size(), QSize(794, 454));
  // Equal minimum and maximum sizes keep the user from resizing the window.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  // The window's height must equal the client area plus the menu bar, so nothing else may add
  // height.
  EXPECT_EQ(form.size().height(), 454 + form.menuBar()->height());
}

// Every control shows what the model holds for it: its text, enabled state, check, background,
// list, picture and fitted number, after the start-up and after each panel type is chosen.
TEST_P(MainLayout, EveryControlShowsItsModelState) {
  TMainWindow& form = Open(GetParam());
  // Reused after start-up and after each type change; it calls Model() anew on every run, so it
  // always compares against the model's current state.
  const auto expectShown = [&] {
    TFormMain& model = Model();
    EXPECT_EQ(form.windowTitle().toStdString(), model.State(TControl::FormMain).text);
    for (const TPlace& place : kPlaces) {
      SCOPED_TRACE(std::string(place.name));
      const TControlState& state = model.State(place.id);
      // The objectName comparison ties kPlaces to the widgets, so a wrong id mapping in Control
      // fails here.
      QObject* control = form.Control(place.id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->objectName().toStdString(), place.name);
      const QString text = QString::fromStdString(state.text);
      // The static_casts rely on place.kind naming the control's real class; nothing checks the
      // class at run time.
      switch (place.kind) {
        case TControlKind::Edit: {
          auto* field = static_cast<TEditField*>(control);
          EXPECT_EQ(field->text(), text);
          EXPECT_EQ(field->isEnabled(), state.enabled);
          // Only the horizontal bits are compared, so vertical alignment flags may vary.
          EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
          // Without a background in the model, the palette is not checked.
          if (state.background) {
            // Locked fields are grey, editable ones white, in every state of the window.
            const QPalette::ColorRole role =
                *state.background == TFieldColour::Window ? QPalette::Base : QPalette::Button;
            // The model's Window colour maps to the application palette's Base role and any other
            // colour to its Button role; the field's Base is compared in both the Active and
            // Disabled groups, so disabling a field keeps its colour.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
              EXPECT_EQ(field->palette().color(group, QPalette::Base),
                        QApplication::palette().color(role));
            }
          }
          break;
        }
        case TControlKind::Label:
        case TControlKind::WrappedLabel:
          EXPECT_EQ(static_cast<QLabel*>(control)->text(), text);
          break;
        case TControlKind::Value: {
          auto* display = static_cast<QLabel*>(control);
          // A Value control must carry fitted data; otherwise the test stops here rather than
          // dereferencing an empty value.
          ASSERT_TRUE(state.fitted);
          EXPECT_EQ(display->text().toStdString(), state.fitted->text);
          // The model chooses both the text and the pixel size that fit; the display must use that
          // exact pixel size.
          EXPECT_EQ(display->font().pixelSize(), state.fitted->pixelSize);
          EXPECT_EQ(display->toolTip().toStdString(), state.toolTip);
          break;
        }
        case TControlKind::Group:
          EXPECT_EQ(static_cast<QGroupBox*>(control)->title(), text);
          break;
        case TControlKind::CheckBox: {
          auto* box = static_cast<QCheckBox*>(control);
          EXPECT_EQ(box->text(), text);
          EXPECT_EQ(box->isEnabled(), state.enabled);
          EXPECT_EQ(box->isChecked(), state.checked);
          break;
        }
        case TControlKind::Button:
          EXPECT_EQ(static_cast<QPushButton*>(control)->text(), text);
          break;
        case TControlKind::List: {
          auto* list = static_cast<QComboBox*>(control);
          // Counts are asserted equal before indexing, so ListEntries()[i] stays in range.
          ASSERT_EQ(list->count(), static_cast<int>(model.ListEntries().size()));
          for (int i = 0; i < list->count(); ++i) {
            const TListEntry& entry = model.ListEntries()[static_cast<std::size_t>(i)];
            EXPECT_EQ(list->itemText(i).toStdString(), entry.text);
            // The item data must match the entry's value, not only its position in the list.
            EXPECT_EQ(list->itemData(i).toInt(), entry.value);
          }
          EXPECT_EQ(list->currentIndex(), model.ListIndex());
          EXPECT_EQ(list->maxVisibleItems(), model.ListRows());
          break;
        }
        case TControlKind::Image:
          EXPECT_EQ(static_cast<TImageBox*>(control)->FileName(), state.picture);
          break;
        case TControlKind::Menu:
          EXPECT_EQ(static_cast<QMenu*>(control)->title(), text);
          break;
        case TControlKind::MenuItem:
          EXPECT_EQ(static_cast<QAction*>(control)->text(), text);
          break;
        // These kinds carry nothing to compare beyond the objectName check above.
        case TControlKind::Window:
        case TControlKind::Frame:
        case TControlKind::MenuBar:
          break;
      }
    }
  };
  expectShown();
  // The model check above only compares the title with the model; this fixes its exact wording per
  // language.
  EXPECT_EQ(form.windowTitle().toStdString(),
            std::string(GetParam() ? "Tectoplan (wersja: " : "Tectoplan (version: ") +
                kTectoplanVersion + ")");
  // Steps through the enum as ints, which assumes every type from ptFlat to ptDoubleSlopeNarrow is
  // contiguous.
  for (int type = ptFlat; type <= ptDoubleSlopeNarrow; ++type) {
    SCOPED_TRACE(type);
    SelectType(static_cast<TRoofPanelType>(type));
    // Odd types get "2" layers and even types "1"; type 3 gives "2", for example.
    Type(Edit("txtLayerCount"), type % 2 ? "2" : "1");
    // Checked only for types divisible by 3, such as 0, 3 and 6.
    Find<QCheckBox>("chkCutDiagonally")->setChecked(type % 3 == 0);
    expectShown();
  }
  // None of these changes may raise a message or an error.
  EXPECT_TRUE(services_.messages.empty());
  EXPECT_TRUE(services_.errors.empty());
}

TEST_F(WindowTest, KeyboardOrder) {
  Open();
  // The chain the Tab key follows, without the controls it skips.
  std::vector<std::string> order;
  QWidget* list = Find("cmbPanelsType");
  QWidget* w = list;
  // Follows Qt's circular focus chain from the list and records only widgets that take Tab focus,
  // so labels and group boxes drop out.
  do {
    if (w->focusPolicy() & Qt::TabFocus) {
      order.push_back(w->objectName().toStdString());
    }
    w = w->nextInFocusChain();
  } while (w != list && order.size() < 20);
  // When the chain closes, the last widget is the list again, which shows that Tab wraps from
  // btnGenPlt back to cmbPanelsType.
  order.push_back(w->objectName().toStdString());
  EXPECT_EQ(order, (std::vector<std::string>{
                       "cmbPanelsType", "txtLayerCount", "txtDimA", "txtDimB", "txtDimC", "txtDimD",
                       "txtDimFrontBase", "txtDimRearBase", "txtPanelLength", "txtPanelSpace",
                       "chkSkipBottom", "chkCutDiagonally", "btnGenPlt", "cmbPanelsType"}));
  EXPECT_TRUE(services_.messages.empty());
}

TEST_F(WindowTest, FontsOfTheDesign) {
  TMainWindow& form = Open();
  // pixelSize() returns -1 for fonts set in points, so these checks also require pixel-sized
  // fonts.
  EXPECT_EQ(form.font().pixelSize(), 11);
  EXPECT_EQ(Find("cmbPanelsType")->font().pixelSize(), 16);
  EXPECT_TRUE(Find("cmbPanelsType")->font().bold());
  EXPECT_EQ(Find("btnGenPlt")->font().pixelSize(), 13);
  EXPECT_TRUE(Find("btnGenPlt")->font().bold());
  // The exact advance holds only for one font family; on any other resolved family the measurement
  // is skipped.
  if (QFontInfo(form.font()).family() == "Tahoma") {
    // The design's widest caption fits its measured width exactly with the original metrics.
    LoadPolishStr();
    EXPECT_EQ(form.fontMetrics().horizontalAdvance(
                  QString::fromUtf8("Szeroko\u015B\u0107 podstawy prz\u00F3d")),
              128);
  }
}

// MainControl returns the same object as form.Control when both type and name are right, and
// throws std::logic_error otherwise.
TEST_F(WindowTest, ControlLookupRefusesMissingAndMistypedNames) {
  TMainWindow& form = Open();
  QWidget* client = form.centralWidget();
  EXPECT_EQ(MainControl<TEditField>(client, "txtDimA"), form.Control(TControl::txtDimA));
  EXPECT_EQ(MainControl<QWidget>(client, "grpPrjSize"), form.Control(TControl::grpPrjSize));
  // txtDimA exists but is not a QLabel, so the type check throws.
  EXPECT_THROW(MainControl<QLabel>(client, "txtDimA"), std::logic_error);
  // No control has this name.
  EXPECT_THROW(MainControl<QWidget>(client, "txtDimE"), std::logic_error);
}

// The error is shown once the event loop runs, with the window on the screen.
TEST_F(WindowTest, MissingPictureAtStartUpIsShownOnceAfterTheStartUp) {
  // The picture is removed from the fixture's folder before Open, so the start-up load fails.
  std::filesystem::remove(folder_ / "images" / "FoamBlockLayout_1.wmf");
  Open();
  // Exactly one error is expected: one report, not one per attempt.
  ASSERT_EQ(services_.errors.size(), 1u);
  EXPECT_EQ(services_.errors[0], "Unable to read the picture " +
                                     Path("images/FoamBlockLayout_1.wmf") +
                                     ": No such file or directory");
  // The failed box is left with no file name, while the other box still loads its own picture.
  EXPECT_EQ(Find<TImageBox>("imgMachine")->FileName(), "");
  EXPECT_EQ(Find<TImageBox>("imgBlockSkech")->FileName(), Path("images/Panel_Empty.wmf"));
}

// The suffixes come out as English for false and Polish for true.
INSTANTIATE_TEST_SUITE_P(Languages, MainLayout, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Polish" : "English"; });

}  // namespace
