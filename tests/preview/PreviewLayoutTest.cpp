// The preview layout: on a screen it draws what the pixels can show (dense layers as the few
// lines the eye sees, every line a pixel or more from the others kept), every shape lies on the
// drawing, its text is wrapped between words, never inside a quoted statement, and shown whole,
// and no two of its texts meet.
#include "preview/PreviewLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "KnownProjects.h"
#include "LongestAdvice.h"
#include "RandomProjects.h"
#include "TestPrograms.h"
#include "base/Units.h"
#include "hpgl/HpglReader.h"
#include "hpgl/ProgramCheck.h"

namespace {

using preview::TPreviewLayout;
using preview::TShapeKind;

// An outline of `layers` horizontal cuts across 400 mm, `step` plotter units apart, joined at
// the ends as a foam cutter's zigzag.
std::string Zigzag(int layers, int step) {
  std::string text = "IN;SP4;PU 0 0;";
  for (int k = 0; k < layers; ++k) {
    const int y = k * step;
    const int from = k % 2 == 0 ? 0 : 16000, to = k % 2 == 0 ? 16000 : 0;
    text += "PD " + std::to_string(from) + " " + std::to_string(y) + ";PD " + std::to_string(to) +
            " " + std::to_string(y) + ";";
  }
  return text + "PU 0 0;";
}

TPreviewLayout LayOut(const hpgl::Program& program, const preview::TPreviewTarget& target) {
  preview::TPreviewInput input;
  input.language = TTextLanguage::English;
  return preview::LayOutProgram(program, hpgl::CheckProgram(program), input, target);
}

std::size_t PointCount(const TPreviewLayout& layout) {
  std::size_t n = 0;
  for (const auto& outline : layout.outlines) {
    for (const auto* pieces : {&outline.cut, &outline.travel}) {
      for (const auto& piece : *pieces) {
        n += piece.size();
      }
    }
  }
  return n;
}

// The pixel rows in which the layout draws a horizontal cut.
std::set<long> CutRows(const TPreviewLayout& layout) {
  std::set<long> rows;
  for (const auto& outline : layout.outlines) {
    for (const auto& piece : outline.cut) {
      for (std::size_t i = 1; i < piece.size(); ++i) {
        if (piece[i].y == piece[i - 1].y && piece[i].x != piece[i - 1].x) {
          rows.insert(std::lround(std::floor(layout.Y(piece[i].y / kPlotterUnitsPerMm))));
        }
      }
    }
  }
  return rows;
}

TEST(PreviewLayout, AScreenDrawsWhatItsPixelsCanShow) {
  const preview::TPreviewTarget screen = preview::WindowTarget(860, 500);
  // 20 000 layers in 400 mm: many to a pixel row.
  const hpgl::Program dense = hpgl::ReadProgram(Zigzag(20000, 20));
  const TPreviewLayout drawn = LayOut(dense, screen);
  const double rows = drawn.plotBottom - drawn.plotTop;
  EXPECT_LT(PointCount(drawn), 8 * static_cast<std::size_t>(rows));
  // Still from the lowest cut to the highest: the lines the eye sees are all there.
  const std::set<long> seen = CutRows(drawn);
  EXPECT_EQ(*seen.rbegin(), std::lround(std::floor(drawn.Y(0))));
  EXPECT_EQ(*seen.begin(), std::lround(std::floor(drawn.Y(19999 * 20 / kPlotterUnitsPerMm))));
  EXPECT_GT(seen.size(), static_cast<std::size_t>(0.8 * (drawn.Y(0) - drawn.Y(400))));

  // Layers a few pixels apart: every one is drawn.
  const hpgl::Program sparse = hpgl::ReadProgram(Zigzag(40, 1000));
  const TPreviewLayout apart = LayOut(sparse, screen);
  ASSERT_GT(1000 / kPlotterUnitsPerMm * apart.scale, 2.0);
  EXPECT_EQ(CutRows(apart).size(), 40u);

  // The printed page keeps every point of the program.
  const TPreviewLayout page = LayOut(dense, preview::PageTarget());
  std::size_t moves = 0;
  for (const auto& outline : dense.outlines) {
    moves += outline.moves.size();
  }
  EXPECT_GE(PointCount(page), moves);
}

bool Inside(double x, double y, const TPreviewLayout& l) {
  return x >= -1e-9 && y >= -1e-9 && x <= l.target.width + 1e-9 && y <= l.height + 1e-9;
}

std::string Describe(const preview::TShape& s) {
  std::ostringstream out;
  out << "'" << s.text << "' at (" << s.x1 << ", " << s.y1 << ")";
  return out.str();
}

// What is wrong with the texts of a layout, empty when nothing: a line that ends cut short, a
// text whose letters leave the drawing, two texts whose letters meet.
std::string TextFaults(const TPreviewLayout& l) {
  std::vector<const preview::TShape*> texts;
  for (const auto* shapes : {&l.below, &l.above}) {
    for (const preview::TShape& s : *shapes) {
      if (s.kind == TShapeKind::Text) {
        texts.push_back(&s);
      }
    }
  }
  const preview::TBox drawing{0, 0, l.target.width, l.height};
  std::ostringstream faults;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i]->text;
    for (const std::string cut : {"...", "\u2026"}) {
      if (text.size() >= cut.size() &&
          text.compare(text.size() - cut.size(), cut.size(), cut) == 0) {
        faults << "cut short: " << Describe(*texts[i]) << "\n";
      }
    }
    const preview::TBox box = preview::TextBox(*texts[i]);
    if (!drawing.Contains(box)) {
      faults << "off the drawing: " << Describe(*texts[i]) << "\n";
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (box.Intersects(preview::TextBox(*texts[j]))) {
        faults << "meet: " << Describe(*texts[j]) << " and " << Describe(*texts[i]) << "\n";
      }
    }
  }
  return faults.str();
}

// All the texts of a layout, one after another, a blank between them: a paragraph's lines join
// into its sentence again.
std::string AllText(const TPreviewLayout& l) {
  std::string all;
  for (const preview::TShape& s : l.above) {
    if (s.kind == TShapeKind::Text) {
      all += (all.empty() ? "" : " ") + s.text;
    }
  }
  return all;
}

// The window's least and preferred size, and others a screen gives it.
const preview::TPreviewTarget kWindows[] = {
    preview::WindowTarget(480, 320),  preview::WindowTarget(860, 500),
    preview::WindowTarget(640, 480),  preview::WindowTarget(900, 560),
    preview::WindowTarget(1270, 760), preview::WindowTarget(480, 900),
    preview::WindowTarget(1600, 320),
};

TEST(PreviewLayout, EveryShapeLiesOnTheTarget) {
  std::vector<std::pair<std::string, hpgl::Program>> programs;
  for (const ExampleProgram& e : ExamplePrograms()) {
    programs.emplace_back(e.name, hpgl::ReadProgram(e.text));
  }
  programs.emplace_back("empty", hpgl::ReadProgram(""));
  programs.emplace_back("below and left of zero",
                        hpgl::ReadProgram("IN;SP4;PU 0 0;PD -400 -40;PD 4000 4000;PU 0 0;XX;YY;"));
  for (const auto& [name, program] : programs) {
    for (const preview::TPreviewTarget& target :
         {preview::PageTarget(), preview::WindowTarget(860, 500),
          preview::WindowTarget(480, 320)}) {
      const TPreviewLayout layout = LayOut(program, target);
      for (const auto* shapes : {&layout.below, &layout.above}) {
        for (const preview::TShape& s : *shapes) {
          EXPECT_TRUE(Inside(s.x1, s.y1, layout)) << name << " at " << target.width << ": "
                                                  << s.text << " (" << s.x1 << ", " << s.y1 << ")";
          if (s.kind == TShapeKind::Rect || s.kind == TShapeKind::Line) {
            EXPECT_TRUE(Inside(s.x2, s.y2, layout)) << name << " at " << target.width;
          }
        }
      }
      EXPECT_EQ(TextFaults(layout), "") << name << " at " << target.width;
      EXPECT_GT(layout.plotBottom - layout.plotTop, 3 * target.em) << name;
    }
  }
}

TEST(PreviewLayout, WrapsBetweenWordsAndKeepsAQuotedStatementWhole) {
  const std::string text =
      "The cutting program would move below the machine's zero in line 36: "
      "PD 40080 -15920;";
  const double size = 10;
  for (const double width : {80.0, 150.0, 300.0, 2000.0}) {
    const std::vector<std::string> lines =
        preview::WrapText(text, width, size, false, "PD 40080 -15920;");
    std::string joined;
    for (const std::string& line : lines) {
      joined += (joined.empty() ? "" : " ") + line;
      // A line holds one word at least; more only where they fit.
      if (line.find(' ') != std::string::npos && line.find("PD 40080") == std::string::npos) {
        EXPECT_LE(preview::TextWidth(line, size, false), width) << line;
      }
    }
    EXPECT_EQ(joined, text) << width;
    const auto statement = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("PD 40080 -15920;") != std::string::npos;
    });
    EXPECT_EQ(statement, 1) << width;
  }
  EXPECT_EQ(preview::WrapText("", 100, 10, false), std::vector<std::string>{""});
}

}  // namespace

TEST(PreviewLayout, TheLongestAdviceIsWholeAtEverySize) {
  for (const TTextLanguage language : {TTextLanguage::English, TTextLanguage::Polish}) {
    const preview::TPreviewState state = LongestAdvice(language);
    ASSERT_GE(state.advice.size(), 4u);
    std::vector<preview::TPreviewTarget> targets(std::begin(kWindows), std::end(kWindows));
    targets.push_back(preview::PageTarget());
    for (const preview::TPreviewTarget& target : targets) {
      SCOPED_TRACE(testing::Message()
                   << (language == TTextLanguage::Polish ? "Polish " : "English ") << target.width
                   << " x " << target.height);
      const TPreviewLayout layout = preview::LayOutState(state, target, language);
      EXPECT_EQ(TextFaults(layout), "");
      const std::string all = AllText(layout);
      for (const std::string& sentence : state.advice) {
        EXPECT_NE(all.find(sentence), std::string::npos) << sentence;
      }
      if (target.print) {
        EXPECT_EQ(layout.height, target.height);  // the page stays A4
      }
    }
  }
}

// Every project of the tests, refused or not, in both languages: on the page and in the window at
// its least and preferred sizes no two texts meet and none is cut short or leaves the drawing.
TEST(PreviewLayout, NoTwoTextsMeetOnAnyProject) {
  std::vector<std::pair<std::string, TPanelsProject>> projects;
  for (const std::filesystem::path& path : KnownProjects()) {
    TPanelsProject& p = projects.emplace_back(path.filename().string(), TPanelsProject()).second;
    p.Open(path.string());
    p.ComputeFaces();
  }
  for (TRandomProject& r : RandomProjects()) {
    projects.emplace_back("random project " + std::to_string(r.index), std::move(r.project));
  }
  for (const TTextLanguage language : {TTextLanguage::English, TTextLanguage::Polish}) {
    for (const auto& [name, project] : projects) {
      const preview::TPreviewState state = preview::BuildPreviewState(project, language);
      for (const preview::TPreviewTarget& target :
           {preview::PageTarget(), kWindows[0], kWindows[1]}) {
        EXPECT_EQ(TextFaults(preview::LayOutState(state, target, language)), "")
            << name << " at " << target.width << " x " << target.height;
      }
    }
  }
}

// The labels of the plot on programs that crowd them: rings on one point, numbers of millions of
// millimetres on both axes. Each ringed statement is named once, the numbers are there, and no
// two texts meet at any size.
TEST(PreviewLayout, LabelsOfRingsAndAxesKeepApart) {
  const struct {
    const char* name;
    const char* program;
    std::set<std::string> statements;  // the ring labels
  } cases[] = {
      // Each outline starts below zero with the pen down: two findings at its first statement,
      // and both outlines' at the same point.
      {"four rings on one point",
       "IN;SP4;PD 0 -40;PU 0 0;SP3;PD 0 -40;PU 0 0;",
       {"statement 3", "statement 6"}},
      {"y up to 6000000 mm", "IN;SP4;PU 0 0;PD 0 240000000;PD 400 240000000;PU 0 0;", {}},
      {"x up to 6000000 mm", "IN;SP4;PU 0 0;PD 240000000 0;PD 240000000 400;PU 0 0;", {}},
      {"far left of and below zero",
       "IN;SP4;PU 0 0;PD -240000000 -240000000;PD 0 -240000000;PU 0 0;",
       {"statement 4"}},
  };
  std::vector<preview::TPreviewTarget> targets(std::begin(kWindows), std::end(kWindows));
  targets.push_back(preview::PageTarget());
  for (const auto& c : cases) {
    const hpgl::Program program = hpgl::ReadProgram(c.program);
    for (const preview::TPreviewTarget& target : targets) {
      SCOPED_TRACE(testing::Message()
                   << c.name << " at " << target.width << " x " << target.height);
      const TPreviewLayout layout = LayOut(program, target);
      EXPECT_EQ(TextFaults(layout), "");
      std::multiset<std::string> rings;
      int xNumbers = 0, yNumbers = 0;
      std::vector<preview::TShape> shapes = layout.below;
      shapes.insert(shapes.end(), layout.above.begin(), layout.above.end());
      for (const preview::TShape& s : shapes) {
        if (s.kind != TShapeKind::Text) {
          continue;
        }
        if (s.text.rfind("statement ", 0) == 0 && s.y1 < layout.plotBottom) {
          rings.insert(s.text);
        }
        if (s.text.find_first_not_of("-.0123456789") == std::string::npos) {
          (s.anchor == preview::TAnchor::End ? yNumbers : xNumbers) += 1;
        }
      }
      EXPECT_EQ(rings, std::multiset<std::string>(c.statements.begin(), c.statements.end()));
      // The grid's cells are square: along a span of millions the other axis may show only its 0.
      EXPECT_GE(xNumbers, 1);
      EXPECT_GE(yNumbers, 1);
      EXPECT_GE(xNumbers + yNumbers, 4);
    }
  }
}
