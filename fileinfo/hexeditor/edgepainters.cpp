/*
 * Paints single edges of a rectangle and two-colour gradients on a canvas. The four edge functions
 * differ only in the border painter they pass to one shared helper. That helper puts back the pen
 * and the gradient puts back the brush, so callers find both as they left them.
 */
#include "fileinfo/hexeditor/edgepainters.h"

#include "components/vypgraphics.h"

#include "base/colors.h"
#include "base/rounding.h"

#include <algorithm>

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

void DrawGradientRect(TVypCanvas &canvas, TColor c1, TColor c2, bool horizontal, const TRect &rect, int bands)
{
    // At least two bands keep the divisor n - 1 below from being zero.
    const int n = std::clamp(bands, 2, 256);
    int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    ColorToRGBInts(ColorToRGB(c1), r1, g1, b1);
    ColorToRGBInts(ColorToRGB(c2), r2, g2, b2);
    const int extent = horizontal ? RectWidth(rect) : RectHeight(rect);
    const TBrush saved = canvas.Brush;
    for (int k = 0; k < n; ++k) {
        // Each band ends where the next begins, so rounding leaves no gap: an extent of 100 in 4
        // bands is cut at 25, 50 and 75.
        const int from = MulDiv(k, extent, n);
        const int to = MulDiv(k + 1, extent, n);
        // Dividing by n - 1 makes the last band exactly c2: 0 to 255 in 4 bands gives 0, 85, 170,
        // 255.
        const int r = r1 + MulDiv(k, r2 - r1, n - 1);
        const int g = g1 + MulDiv(k, g2 - g1, n - 1);
        const int b = b1 + MulDiv(k, b2 - b1, n - 1);
        // Red goes into the low byte: 0x10, 0x20, 0x30 packs to 0x302010.
        canvas.Brush = {TColor(quint32(r) | (quint32(g) << 8) | (quint32(b) << 16)), bsSolid};
        canvas.FillRect(horizontal ? TRect{rect.Left + from, rect.Top, rect.Left + to, rect.Bottom}
                                   : TRect{rect.Left, rect.Top + from, rect.Right, rect.Top + to});
    }
    canvas.Brush = saved;
}
