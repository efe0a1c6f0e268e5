#pragma once

#include "components/vypcanvas.h"
#include "components/vyppen.h"

#include "base/rects.h"
#include "base/tcolor.h"

// Frames and border sides with one colour per side.

// One side of rect in pen.Width() one-pixel lines, the outermost on the edge of rect and
// each further one a pixel further in. With border3D every further line is also a pixel
// shorter at both ends, so neighbouring sides meet in a mitre; without it each line spans
// the whole side. The canvas pen takes the pen's colour and style; its width is kept.
void DrawTopBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D);
void DrawRightBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D);
void DrawBottomBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D);
void DrawLeftBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D);

// A frame width pixels thick along the edge of rect, each side in its own colour; a side in
// clNone is left out. Each corner pixel belongs to one side: top left to the top side, top
// right to the right side, bottom right to the bottom side, bottom left to the left side.
// On return rect is the area inside the frame (shrunk by width on every side; unchanged for
// a width of 0 or less).
void DrawRectEx(TVypCanvas &canvas, TRect &rect, TColor leftColor, TColor rightColor, TColor topColor,
                TColor bottomColor, int width);
// DrawRectEx with one colour on all four sides.
void DrawRectangle(TVypCanvas &canvas, TRect &rect, TColor color, int width);
