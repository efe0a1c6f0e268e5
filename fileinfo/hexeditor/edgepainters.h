#pragma once

#include "components/vypcanvas.h"
#include "components/vyppen.h"

#include "base/rects.h"

// The hex editor's edge painters: pen.Width() one-pixel lines along one side of rect, the
// first on the side's outermost pixels, each further one a pixel further in. With inset3D the
// whole rectangle shrinks after each line (so every further line is also a pixel shorter at
// both ends); without it only the drawn side moves in. Lines run: top left to right, right top
// to bottom, bottom right to left, left bottom to top. The canvas pen is the same afterwards.
void DrawTopEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D);
void DrawRightEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D);
void DrawBottomEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D);
void DrawLeftEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D);

// Fills rect with bands (held within 2 .. 256) running from c1 to c2, left to right when
// horizontal, else top to bottom; band k covers MulDiv(k, extent, bands) .. MulDiv(k + 1, ...).
void DrawGradientRect(TVypCanvas &canvas, TColor c1, TColor c2, bool horizontal, const TRect &rect, int bands);
