#include "edgepainters.h"

#include "components/vypgraphics.h"

namespace {

using BorderPainter = void (*)(TVypCanvas &, const TRect &, const TPen &, bool);

// The pack's border sides draw exactly these lines; they keep only the pen width, so the
// colour and style are given back here.
void drawEdge(BorderPainter painter, TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D)
{
    const TPen saved = canvas.Pen;
    painter(canvas, rect, pen, inset3D);
    canvas.Pen = saved;
}

} // namespace

void DrawTopEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D)
{
    drawEdge(DrawTopBorder, canvas, rect, pen, inset3D);
}

void DrawRightEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D)
{
    drawEdge(DrawRightBorder, canvas, rect, pen, inset3D);
}

void DrawBottomEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D)
{
    drawEdge(DrawBottomBorder, canvas, rect, pen, inset3D);
}

void DrawLeftEdge(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool inset3D)
{
    drawEdge(DrawLeftBorder, canvas, rect, pen, inset3D);
}
