// The preview's drawing painted with GDI: the shapes and outlines of a layout, in the window's
// pixels.
#pragma once

#include <windows.h>

#include "preview/PreviewLayout.h"

void PaintLayout(HDC dc, const preview::TPreviewLayout& layout);

// The font of the preview's texts: size is the em in pixels.
HFONT CreateLayoutFont(double size, bool bold, bool vertical = false);
