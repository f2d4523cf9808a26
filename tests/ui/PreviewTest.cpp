// The preview window: the View menu, the geometry against the program "Generate file" writes,
// the redraw after a field change, the errors shown instead of a picture, closing and reopening,
// and that it never writes a file.
#include <QFontMetricsF>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "LongestAdvice.h"
#include "WindowFixture.h"
#include "form/PreviewPlacement.h"
#include "generator/ProjectGenerator.h"
#include "ui/LayoutPainter.h"
#include "ui/PreviewWindow.h"

namespace {

// One point of an outline: pen, pen down, x and y in plotter units.
using TPoint = std::tuple<int, bool, std::int32_t, std::int32_t>;

// The points the preview holds to draw.
std::vector<TPoint> Drawn(const TFormPreview& preview) {
  std::vector<TPoint> points;
  for (const hpgl::Outline& outline : preview.Program().outlines) {
    for (const hpgl::Move& move : outline.moves) {
      if (move.hasPoint) {
        points.emplace_back(outline.pen, move.penDown, move.x, move.y);
      }
    }
  }
  return points;
}

// The points of a program as our generator writes it, one statement a line ("PD 80 12080;"),
// read without the cutting-program reader.
std::vector<TPoint> Written(const std::string& program) {
  std::vector<TPoint> points;
  std::istringstream lines(program);
  std::string line;
  int pen = 0;
  while (std::getline(lines, line)) {
    if (line.size() < 3) {
      continue;  // the end of the file: CR LF
    }
    const std::string mnemonic = line.substr(0, 2);
    std::istringstream statement(line.substr(2, line.find(';') - 2));
    std::int32_t x = 0, y = 0;
    if (mnemonic == "SP") {
      statement >> pen;
    } else if ((mnemonic == "PU" || mnemonic == "PD") && statement >> x >> y) {
      points.emplace_back(pen, mnemonic == "PD", x, y);
    }
  }
  return points;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PreviewTest : public WindowTest {
 protected:
  TFormPreview& OpenPreview() {
    Action("miPreview")->trigger();
    SettlePreview();
    auto* preview = form_->findChild<TFormPreview*>();
    EXPECT_NE(preview, nullptr);
    return *preview;
  }

  // The program the generate command writes for the window as it stands.
  std::string Generated(const std::string& name) {
    services_.answers = {Path(name)};
    Model().Clicked(TControl::btnGenPlt);
    return ReadFile(Path(name + ".plt"));
  }

  void Gutter() {
    SelectType(ptGutter);
    Type(Edit("txtDimA"), "40");
    Type(Edit("txtDimB"), "120");
    Type(Edit("txtDimC"), "80");
    Type(Edit("txtLayerCount"), "2");
    Type(Edit("txtPanelSpace"), "5");
    Tab();
  }
};

TEST_F(PreviewTest, ViewMenuFollowsTheFileMenuInBothLanguages) {
  struct TCase {
    bool polish;
    const char* menu;
    const char* item;
    const char* caption;
  };
  const TCase cases[] = {
      {false, "View", "Cutting program preview", "Tectoplan - Cutting program preview"},
      {true, "Widok", "Podgląd programu cięcia", "Tectoplan - Podgląd programu cięcia"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.polish ? "Polish" : "English");
    TMainWindow& form = Open(c.polish);
    const QList<QAction*> menus = form.menuBar()->actions();
    auto* file = form.findChild<QMenu*>("miFile");
    auto* view = form.findChild<QMenu*>("miView");
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0], file->menuAction());
    EXPECT_EQ(menus[1], view->menuAction());
    EXPECT_EQ(view->title().toStdString(), c.menu);
    ASSERT_EQ(view->actions().size(), 1);
    EXPECT_EQ(view->actions()[0], Action("miPreview"));
    EXPECT_EQ(Action("miPreview")->text().toStdString(), c.item);
    EXPECT_EQ(OpenPreview().windowTitle().toStdString(), c.caption);
  }
}

TEST_F(PreviewTest, ShowsTheGeneratedProgramAndFollowsFieldChanges) {
  Open();
  Gutter();
  TFormPreview& preview = OpenPreview();
  ASSERT_TRUE(preview.isVisible());
  EXPECT_FALSE(preview.isModal());
  ASSERT_TRUE(preview.HasPicture()) << preview.ErrorText();
  EXPECT_FALSE(preview.Report().Failed());
  ASSERT_EQ(preview.Program().outlines.size(), 2u);
  EXPECT_EQ(preview.Program().outlines[0].pen, 4);
  EXPECT_EQ(preview.Program().outlines[1].pen, 3);
  EXPECT_EQ(preview.WorkArea().width, Model().Project().ProjectSize().Width());
  EXPECT_EQ(preview.WorkArea().height, Model().Project().ProjectSize().Height());

  const std::vector<TPoint> first = Drawn(preview);
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, Written(Generated("first")));

  // Typed while the preview is open: redrawn at once, still the program the command writes.
  Type(Edit("txtDimA"), "60");
  Tab();
  const std::vector<TPoint> second = Drawn(preview);
  EXPECT_NE(second, first);
  EXPECT_EQ(second, Written(Generated("second")));
  Find<QCheckBox>("chkCutDiagonally")->setChecked(true);
  SettlePreview();
  EXPECT_NE(Drawn(preview), second);
  EXPECT_EQ(Drawn(preview), Written(Generated("third")));
  EXPECT_TRUE(services_.errors.empty());
}

TEST_F(PreviewTest, DrawsTheRefusedProgramAndShowsOtherErrorsInstead) {
  struct TCase {
    const char* name;
    bool polish;
    TRoofPanelType type;
    struct TField {
      const char* field;
      const char* wrong;
      const char* sound;  // brings the picture back
    };
    std::vector<TField> fields;
    const char* error;  // the beginning of the text shown
    bool drawn;         // the refused program is drawn, the error above its findings
  };
  const TCase cases[] = {
      {"below zero",
       false,
       ptDoubleSlope,
       {{"txtDimA", "-400", "400"},
        {"txtDimB", "10", "10"},
        {"txtDimC", "10", "10"},
        {"txtDimD", "10", "10"}},
       "The cutting program would move below the machine's zero in line 36: ",
       true},
      {"below zero, Polish",
       true,
       ptDoubleSlope,
       {{"txtDimA", "-400", "400"},
        {"txtDimB", "10", "10"},
        {"txtDimC", "10", "10"},
        {"txtDimD", "10", "10"}},
       "Program cięcia wyprowadziłby drut poniżej zera maszyny w wierszu 36: ",
       true},
      {"layer limit",
       false,
       ptFlat,
       {{"txtLayerCount", "100001", "3"}},
       "Layer count 100001 is above the limit of 100000 layers",
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.polish);
    SelectType(c.type);
    TFormPreview& preview = OpenPreview();
    ASSERT_TRUE(preview.HasPicture()) << preview.ErrorText();
    for (const auto& f : c.fields) {
      Type(Edit(f.field), f.wrong);
    }
    Tab();
    if (c.drawn) {
      // The program that would have been cut, failing the check at the refused statement.
      ASSERT_TRUE(preview.HasPicture()) << preview.ErrorText();
      ASSERT_FALSE(preview.Advice().empty());
      EXPECT_EQ(preview.Advice()[0].rfind(c.error, 0), 0u) << preview.Advice()[0];
      EXPECT_EQ(preview.Program().outlines.size(), 2u);
      const auto& findings = preview.Report().findings;
      EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const hpgl::Finding& f) {
        return f.kind == hpgl::FindingKind::OffZero && f.statement == 36;
      }));
    } else {
      EXPECT_FALSE(preview.HasPicture());
      EXPECT_TRUE(preview.Program().outlines.empty());
      EXPECT_EQ(preview.ErrorText().rfind(c.error, 0), 0u) << preview.ErrorText();
    }
    // Shown in the preview only, not by the general error handler.
    EXPECT_TRUE(services_.errors.empty());

    for (const auto& f : c.fields) {
      Type(Edit(f.field), f.sound);
    }
    Tab();
    EXPECT_TRUE(preview.HasPicture()) << preview.ErrorText();
    EXPECT_TRUE(preview.ErrorText().empty());
    EXPECT_TRUE(preview.Advice().empty());
    EXPECT_FALSE(preview.Report().Failed());
  }
}

// What the window shows, as it would be put on the screen.
QImage Shown(TFormPreview& preview) {
  QImage image(preview.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  preview.render(&image);
  return image;
}

// The window's drawing painted afresh, without the picture the window keeps of it.
QImage Painted(TFormPreview& preview) {
  QImage image(preview.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  PaintLayout(p, preview.Layout());
  return image;
}

// The window keeps a picture of its drawing so that marking it as updating costs no redraw:
// the picture is always that of the program shown, and the mark covers only the verdict.
TEST_F(PreviewTest, ShowsTheDrawingOfItsProgramAndMarksOnlyTheVerdictWhileUpdating) {
  Open();
  Gutter();
  TFormPreview& preview = OpenPreview();
  const QImage first = Shown(preview);
  EXPECT_EQ(first, Painted(preview));

  preview.SetUpdating(true);
  const QImage updating = Shown(preview);
  const preview::TPreviewLayout& layout = preview.Layout();
  const QRect verdict = QRectF(QPointF(layout.verdictLeft, layout.verdictTop),
                               QPointF(layout.verdictRight, layout.verdictBottom))
                            .toAlignedRect();
  int changedInside = 0, changedOutside = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      if (updating.pixel(x, y) != first.pixel(x, y)) {
        ++(verdict.contains(x, y) ? changedInside : changedOutside);
      }
    }
  }
  EXPECT_GT(changedInside, verdict.width() * verdict.height() / 2);
  EXPECT_EQ(changedOutside, 0);
  preview.SetUpdating(false);

  // A field change and a resize each show the new drawing, never the kept picture.
  Type(Edit("txtDimA"), "60");
  Tab();
  SettlePreview();
  const QImage second = Shown(preview);
  EXPECT_NE(second, first);
  EXPECT_EQ(second, Painted(preview));
  preview.resize(preview.width() - 40, preview.height() - 20);
  QApplication::processEvents();
  EXPECT_EQ(Shown(preview), Painted(preview));
}

// A drawing taller than the window (here the advice of a refused program four times over, in the
// window's least size) scrolls: the scroll bar shows beside a drawing laid out without its width,
// reaches the drawing's last row, follows the wheel, and goes again with a drawing that fits; the
// mark over the verdict follows the drawing.
TEST_F(PreviewTest, ADrawingTallerThanTheWindowScrolls) {
  Open();
  SelectType(ptDoubleSlope);
  Type(Edit("txtLayerCount"), "1");
  Type(Edit("txtDimA"), "-400");
  Tab();
  TFormPreview& preview = OpenPreview();
  preview.resize(kPreviewLeastSize.width, kPreviewLeastSize.height);
  QApplication::processEvents();
  const auto fits = std::make_shared<preview::TPreviewState>(preview.State());
  ASSERT_FALSE(fits->advice.empty());
  auto tall = std::make_shared<preview::TPreviewState>(*fits);
  for (int i = 0; i < 3; ++i) {
    tall->advice.insert(tall->advice.end(), fits->advice.begin(), fits->advice.end());
  }
  preview.ShowState(tall);
  const QScrollBar& bar = preview.ScrollBar();
  const preview::TPreviewLayout& layout = preview.Layout();
  ASSERT_TRUE(bar.isVisible());
  EXPECT_GT(layout.height, preview.height());
  EXPECT_EQ(layout.target.width, preview.width() - bar.width());
  EXPECT_EQ(preview.DrawingSize(), QSize(preview.width() - bar.width(), preview.height()));
  EXPECT_EQ(bar.maximum(), std::ceil(layout.height) - preview.height());

  // The whole drawing, and what the window shows of it at the top and at the bottom.
  QImage whole(static_cast<int>(layout.target.width), static_cast<int>(std::ceil(layout.height)),
               QImage::Format_ARGB32);
  whole.fill(Qt::white);
  {
    QPainter p(&whole);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintLayout(p, layout);
  }
  const QRect beside(0, 0, static_cast<int>(layout.target.width), preview.height());
  EXPECT_EQ(Shown(preview).copy(beside), whole.copy(beside));
  const_cast<QScrollBar&>(bar).setValue(bar.maximum());
  EXPECT_EQ(Shown(preview).copy(beside), whole.copy(beside.translated(0, bar.maximum())));
  // Scrolled a little: the mark covers what shows of the verdict, and nothing else.
  const_cast<QScrollBar&>(bar).setValue(layout.verdictTop);
  const QImage plain = Shown(preview);
  preview.SetUpdating(true);
  const QImage updating = Shown(preview);
  preview.SetUpdating(false);
  const QRect verdict = QRectF(QPointF(layout.verdictLeft, 0),
                               QPointF(layout.verdictRight, layout.verdictBottom - bar.value()))
                            .toAlignedRect();
  int changedInside = 0, changedOutside = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (updating.pixel(x, y) != plain.pixel(x, y)) {
        ++(verdict.contains(x, y) ? changedInside : changedOutside);
      }
    }
  }
  EXPECT_GT(changedInside, verdict.width() * verdict.height() / 2);
  EXPECT_EQ(changedOutside, 0);
  const_cast<QScrollBar&>(bar).setValue(bar.maximum());

  QWheelEvent up(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&preview, &up);
  EXPECT_EQ(bar.value(), bar.maximum() - QApplication::wheelScrollLines() * bar.singleStep());

  preview.ShowState(fits);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_EQ(preview.Layout().target.width, preview.width());
  EXPECT_EQ(preview.Layout().height, preview.height());
  EXPECT_EQ(Shown(preview), Painted(preview));
}

// The layout keeps its texts apart and on the drawing by estimated boxes (TextWidth, kTextAscent,
// kTextDescent); the window paints them in its real font. Every text of the longest advice and of
// the example and golden projects, in both languages, at the window's least and preferred sizes:
// the real font's letters, as painted, lie inside the estimated box, so texts whose boxes keep
// apart keep apart on the screen too.
TEST(PreviewFont, TheRealLettersLieInsideTheEstimatedBoxes) {
  const QImage device(1, 1, QImage::Format_ARGB32);
  double widest = 0;  // the real width over the estimate, at most
  int texts = 0;
  for (const preview::TPreviewState& state : PreviewsOfTheTestProjects()) {
    for (const QSize size : {QSize(kPreviewLeastSize.width, kPreviewLeastSize.height),
                             QSize(kPreviewSize.width, kPreviewSize.height)}) {
      const preview::TPreviewLayout layout =
          preview::LayOutState(state, preview::WindowTarget(size.width(), size.height()));
      for (const auto* shapes : {&layout.below, &layout.above}) {
        for (const preview::TShape& s : *shapes) {
          if (s.kind != preview::TShapeKind::Text || s.text.empty()) {
            continue;
          }
          ++texts;
          const QFontMetricsF metrics(LayoutFont(&device, s.size, s.bold), &device);
          const QString text = QString::fromStdString(s.text);
          const double estimate = preview::TextWidth(s.text, s.size, s.bold);
          const double advance = metrics.horizontalAdvance(text);
          widest = std::max(widest, advance / estimate);
          EXPECT_LE(advance, estimate) << s.text;
          // The letters' ink from the start of the line on its baseline, in whole pixels: a
          // pixel's edge of it may pass the box.
          const QRectF ink = metrics.tightBoundingRect(text);
          EXPECT_GE(ink.left(), -1) << s.text;
          EXPECT_LE(ink.right(), estimate + 1) << s.text;
          EXPECT_GE(ink.top(), -preview::kTextAscent * s.size - 1) << s.text;
          EXPECT_LE(ink.bottom(), preview::kTextDescent * s.size + 1) << s.text;
        }
      }
    }
  }
  EXPECT_GT(texts, 1000);
  RecordProperty("WidestRealOverEstimate", std::to_string(widest));
}

TEST_F(PreviewTest, ReopensTheSameWindowAndNeverWritesAFile) {
  TMainWindow& form = Open();
  Gutter();
  TFormPreview& preview = OpenPreview();
  // A second click raises the window already open.
  EXPECT_EQ(&OpenPreview(), &preview);
  EXPECT_EQ(form.findChildren<TFormPreview*>().size(), 1);

  preview.close();
  EXPECT_FALSE(preview.isVisible());
  Activate();
  // Changed while closed: the reopened window shows the program as it is now.
  Type(Edit("txtDimB"), "150");
  Tab();
  EXPECT_EQ(&OpenPreview(), &preview);
  EXPECT_TRUE(preview.isVisible());
  ASSERT_TRUE(preview.HasPicture()) << preview.ErrorText();
  TPrjGenerator generator(Model().Project());
  generator.GenerateProject();
  EXPECT_EQ(Drawn(preview), Written(generator.FileData()));

  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    entries.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(entries, std::vector<std::string>{"images"});
  EXPECT_TRUE(services_.dialogs.empty());
  EXPECT_TRUE(services_.errors.empty());
}

}  // namespace
