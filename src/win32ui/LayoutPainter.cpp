/*
 * Paints a preview layout onto a GDI device context in three passes: the shapes below, then each
 * outline's travel and cut polylines, then the shapes above, so that later passes cover earlier
 * ones. Each pen, brush or font lives in a scoped selector that puts the context's previous object
 * back and deletes the new one when it was created here. Shape coordinates are window pixels held
 * as doubles and rounded to whole pixels; outline points come in plotter units and pass through
 * the layout's X and Y after conversion to millimetres.
 */
#include "win32ui/LayoutPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Units.h"
#include "platform/WideText.h"

namespace {

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Px(double v) {
  return static_cast<int>(std::lround(v));
}

COLORREF Colour(const preview::TColour& c) {
  return RGB(c.r, c.g, c.b);
}

// A GDI object selected into a device context for one scope, then deleted.
class TSelected {
 public:
  // The previous object is kept in FOld at construction; owned is false for the stock null pen and
  // null brush, which are selected but never deleted.
  TSelected(HDC dc, HGDIOBJ object, bool owned = true)
      : FDc(dc), FObject(object), FOwned(owned), FOld(SelectObject(dc, object)) {}
  // The previous object goes back first, because GDI will not delete an object that is still
  // selected into a context.
  ~TSelected() {
    SelectObject(FDc, FOld);
    if (FOwned) {
      DeleteObject(FObject);
    }
  }
  // A copy would restore the old object and delete the same object twice.
  TSelected(const TSelected&) = delete;
  TSelected& operator=(const TSelected&) = delete;

 private:
  HDC FDc;
  HGDIOBJ FObject;
  bool FOwned;
  HGDIOBJ FOld;
};

// A stroke of width 0 draws nothing; dashes are lengths in pixels.
HGDIOBJ Pen(const preview::TStroke& stroke, DWORD join) {
  // PaintShape passes owned = false by the same width test, so this stock pen is never deleted.
  if (stroke.width <= 0) {
    return GetStockObject(NULL_PEN);
  }
  LOGBRUSH brush{BS_SOLID, Colour(stroke.colour), 0};
  // Widths round with a floor of one pixel: 0.3 gives 1, 2.6 gives 3.
  const DWORD width = static_cast<DWORD>(std::max(1L, std::lround(stroke.width)));
  if (stroke.dashOn > 0) {
    // Dash and gap each get at least one pixel: on 4.4 and off 0 give {4, 1}. The two entries
    // alternate along the line.
    const DWORD dashes[2] = {static_cast<DWORD>(std::max(1L, std::lround(stroke.dashOn))),
                             static_cast<DWORD>(std::max(1L, std::lround(stroke.dashOff)))};
    return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | join, width, &brush, 2,
                        dashes);
  }
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | join, width, &brush, 0, nullptr);
}

HGDIOBJ Brush(const std::optional<preview::TColour>& fill) {
  // With no fill the null brush leaves the inside of a rectangle or circle unpainted.
  return fill ? CreateSolidBrush(Colour(*fill)) : GetStockObject(NULL_BRUSH);
}

void PaintShape(HDC dc, const preview::TShape& s) {
  using preview::TShapeKind;
  const bool ownedPen = s.stroke.width > 0;
  switch (s.kind) {
    case TShapeKind::Rect: {
      TSelected pen(dc, Pen(s.stroke, PS_JOIN_MITER), ownedPen);
      TSelected brush(dc, Brush(s.fill), s.fill.has_value());
      // GDI leaves out the right and bottom edge of a filled rectangle without an outline.
      const int grow = s.stroke.width > 0 ? 0 : 1;
      // For example, x1 = 10 and x2 = 20 with no outline are passed as 10 and 21, so pixels 10 to
      // 20 are all filled.
      Rectangle(dc, Px(s.x1), Px(s.y1), Px(s.x2) + grow, Px(s.y2) + grow);
      break;
    }
    case TShapeKind::Line: {
      TSelected pen(dc, Pen(s.stroke, PS_JOIN_MITER), ownedPen);
      MoveToEx(dc, Px(s.x1), Px(s.y1), nullptr);
      LineTo(dc, Px(s.x2), Px(s.y2));
      break;
    }
    case TShapeKind::Circle: {
      TSelected pen(dc, Pen(s.stroke, PS_JOIN_MITER), ownedPen);
      TSelected brush(dc, Brush(s.fill), s.fill.has_value());
      // x1 and y1 are the centre and x2 is the radius on both axes: centre (50, 40) with x2 = 5
      // gives the box from (45, 35) to (55, 45).
      Ellipse(dc, Px(s.x1 - s.x2), Px(s.y1 - s.x2), Px(s.x1 + s.x2), Px(s.y1 + s.x2));
      break;
    }
    case TShapeKind::Text: {
      TSelected font(dc, CreateLayoutFont(s.size, s.bold, s.vertical));
      const UINT anchor = s.anchor == preview::TAnchor::Start    ? TA_LEFT
                          : s.anchor == preview::TAnchor::Middle ? TA_CENTER
                                                                 : TA_RIGHT;
      // y1 is the baseline. TA_NOUPDATECP keeps the current position, which MoveToEx and LineTo
      // set for lines, unaffected by the text.
      SetTextAlign(dc, anchor | TA_BASELINE | TA_NOUPDATECP);
      SetTextColor(dc, s.fill ? Colour(*s.fill) : RGB(0, 0, 0));
      // Transparent mode draws only the glyphs, without a box of background colour behind them.
      SetBkMode(dc, TRANSPARENT);
      const std::wstring text = platform::WideFromUtf8(s.text);
      TextOutW(dc, Px(s.x1), Px(s.y1), text.c_str(), static_cast<int>(text.size()));
      break;
    }
  }
}

}  // namespace

// The caller owns the returned font. The negative height requests the character height (em) rather
// than the cell height. Sizes below 0.5 round to 0, so the max keeps at least one pixel. Angles
// are in tenths of a degree: 900 is a quarter turn.
HFONT CreateLayoutFont(double size, bool bold, bool vertical) {
  // Vertical text is turned a quarter to the left and reads upward.
  const int angle = vertical ? 900 : 0;
  return CreateFontW(-std::max(1, Px(size)), 0, angle, angle, bold ? FW_BOLD : FW_NORMAL, FALSE,
                     FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                     ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

void PaintLayout(HDC dc, const preview::TPreviewLayout& layout) {
  for (const preview::TShape& s : layout.below) {
    PaintShape(dc, s);
  }
  // One buffer serves every piece of every outline; it is cleared for each piece rather than made
  // again.
  std::vector<POINT> line;
  for (const preview::TOutlineDrawing& d : layout.outlines) {
    const auto paint = [&](const std::vector<std::vector<preview::TUnitPoint>>& pieces,
                           const preview::TStroke& stroke) {
      if (stroke.width <= 0) {
        return;
      }
      // Round joins here, unlike the mitred joins of shapes, so the sharp turns of a cutting path
      // do not grow spikes.
      TSelected pen(dc, Pen(stroke, PS_JOIN_ROUND));
      for (const std::vector<preview::TUnitPoint>& piece : pieces) {
        line.clear();
        for (const preview::TUnitPoint& point : piece) {
          // Plotter units go to millimetres first, then through the layout's mapping to window
          // pixels.
          line.push_back({Px(layout.X(point.x / kPlotterUnitsPerMm)),
                          Px(layout.Y(point.y / kPlotterUnitsPerMm))});
        }
        // Polyline needs two points, so a piece with a single point draws nothing.
        if (line.size() >= 2) {
          Polyline(dc, line.data(), static_cast<int>(line.size()));
        }
      }
    };
    // Travel is painted before cut, so a cut that runs over a travel line stays visible.
    paint(d.travel, d.travelStroke);
    paint(d.cut, d.cutStroke);
  }
  for (const preview::TShape& s : layout.above) {
    PaintShape(dc, s);
  }
}
