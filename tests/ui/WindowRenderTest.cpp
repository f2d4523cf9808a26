// Renders the window for every listed panel type in both languages, and the preview window, to
// PNG files in build/window-renders/, to look at: the pictures, the captions and the fields of
// each type; the outlines, axes and legend of the preview, and the same preview on the printed
// page.
#include <QDir>
#include <QImage>
#include <QPainter>

#include "WidgetTree.h"
#include "WindowFixture.h"
#include "ui/LayoutPainter.h"
#include "ui/PreviewWindow.h"

namespace {

// Writes the dump of the window's widget tree to a text file beside the renders. The stream is
// binary, so the text lands byte for byte, and the check afterwards fails the test if the file
// could not be opened or written.
void WriteTree(const QString& name, const QMainWindow& window) {
  std::ofstream out(name.toStdString(), std::ios::binary);
  out << WidgetTree(&window);
  ASSERT_TRUE(out.good()) << name.toStdString();
}

// File names of the panel types, indexed by the type's value: the loop below runs from ptEmpty to
// ptDoubleSlopeNarrow and uses that value as the index, so these nine names must keep the enum's
// order.
const char* const kTypeNames[] = {"empty",   "flat",  "gutter",      "gutter3e",          "ridge",
                                  "ridge3e", "slope", "doubleslope", "doubleslope-narrow"};

TEST_F(WindowTest, RendersEveryPanelTypeInBothLanguages) {
  const QString outDir = QString::fromUtf8(TECTOPLAN_BINARY_DIR "/window-renders");
  QDir().mkpath(outDir);
  for (const bool polish : {false, true}) {
    // Each pass opens a new window in its language. Open replaces the previous window, so the
    // Polish renders start fresh rather than from the English pass's last type.
    TMainWindow& form = Open(polish);
    for (int type = ptEmpty; type <= ptDoubleSlopeNarrow; ++type) {
      SelectType(static_cast<TRoofPanelType>(type));
      QImage image(form.size(), QImage::Format_ARGB32);
      // Filled first so that any part the window leaves unpainted comes out white, not
      // transparent.
      image.fill(Qt::white);
      form.render(&image);
      const QString name =
          QString("%1/window-%2-%3.png").arg(outDir, polish ? "pl" : "en", kTypeNames[type]);
      ASSERT_TRUE(image.save(name)) << name.toStdString();
      WriteTree(QString("%1/widgets-%2-%3.txt").arg(outDir, polish ? "pl" : "en", kTypeNames[type]),
                form);
    }
    // The recorder is shared by both passes, so after the Polish pass this checks that no type in
    // either language raised a message or an error.
    EXPECT_TRUE(services_.messages.empty());
    EXPECT_TRUE(services_.errors.empty());
  }
}

// The widget tree in the states the field rules and the work area lead to, beside the renders.
TEST_F(WindowTest, DumpsTheWidgetTreeOfEachState) {
  const QString outDir = QString::fromUtf8(TECTOPLAN_BINARY_DIR "/window-renders");
  QDir().mkpath(outDir);
  TMainWindow& form = Open();
  SelectType(ptGutter);
  Type(Edit("txtLayerCount"), "3");
  // Tab takes the focus out of the field so the rules act on the new count, then waits for the
  // preview, so the dump shows the settled state.
  Tab();
  WriteTree(outDir + "/widgets-en-three-layers.txt", form);
  Type(Edit("txtLayerCount"), "1");
  Find<QCheckBox>("chkSkipBottom")->click();
  Find<QCheckBox>("chkCutDiagonally")->click();
  WriteTree(outDir + "/widgets-en-boxes-checked.txt", form);
  // Large values, 2147483647 being the largest 32-bit signed integer, to see how the fields and
  // captions lay them out.
  Type(Edit("txtDimA"), "12999990");
  Type(Edit("txtPanelLength"), "2147483647");
  WriteTree(outDir + "/widgets-en-large-numbers.txt", form);
  QImage image(form.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  form.render(&image);
  ASSERT_TRUE(image.save(outDir + "/window-en-large-numbers.png"));
  Type(Edit("txtDimB"), "x");
  WriteTree(outDir + "/widgets-en-invalid.txt", form);
}

TEST_F(WindowTest, RendersThePreview) {
  struct TCase {
    const char* name;
    bool polish;
    TRoofPanelType type;
    const char* layers;
    const char* dimA;
    bool picture;
  };
  const TCase cases[] = {
      {"en-gutter", false, ptGutter, "2", "200", true},
      {"pl-doubleslope-narrow", true, ptDoubleSlopeNarrow, "1", "200", true},
      {"en-flat", false, ptFlat, "3", "150", true},
      {"en-below-zero", false, ptDoubleSlope, "1", "-400", true},
      {"pl-below-zero", true, ptDoubleSlope, "1", "-400", true},
      {"en-layer-limit", false, ptFlat, "100001", "150", false},
  };
  const QString outDir = QString::fromUtf8(TECTOPLAN_BINARY_DIR "/window-renders");
  QDir().mkpath(outDir);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMainWindow& form = Open(c.polish);
    SelectType(c.type);
    Type(Edit("txtLayerCount"), c.layers);
    Type(Edit("txtDimA"), c.dimA);
    // The preview opens through its menu action, and its run is awaited before the window is
    // looked up and drawn.
    Action("miPreview")->trigger();
    SettlePreview();
    auto* preview = form.findChild<TFormPreview*>();
    ASSERT_NE(preview, nullptr);
    // Only the layer-limit case, with 100001 layers, expects no picture; on a mismatch the
    // preview's error text is printed.
    EXPECT_EQ(preview->HasPicture(), c.picture) << preview->ErrorText();
    QImage image(preview->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    preview->render(&image);
    const QString name = QString("%1/preview-%2.png").arg(outDir, c.name);
    ASSERT_TRUE(image.save(name)) << name.toStdString();
    if (preview->HasPicture()) {
      // The printed picture of the same program: its layout on the A4 page, 4 pixels a
      // millimetre.
      const preview::TPreviewLayout page =
          preview::LayOutState(preview->State(), preview::PageTarget());
      // 297 by 210 mm at 4 pixels a millimetre gives 1188 by 840 pixels; the scale below lets the
      // layout be painted in millimetres.
      QImage paper(297 * 4, 210 * 4, QImage::Format_ARGB32);
      paper.fill(Qt::white);
      QPainter p(&paper);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(4, 4);
      PaintLayout(p, page);
      p.end();
      const QString pageName = QString("%1/page-%2.png").arg(outDir, c.name);
      ASSERT_TRUE(paper.save(pageName)) << pageName.toStdString();
    }
  }
}

}  // namespace
