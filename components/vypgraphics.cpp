#include "components/vypgraphics.h"

#include <QPoint>

namespace {

enum class Side { Top, Right, Bottom, Left };

// The outermost line of a side, from its first pixel to one pixel beyond its last (LineTo
// leaves out its end pixel), with the step one line further in and the direction along it.
struct SideLine
{
    QPoint start;
    QPoint end;
    QPoint inward;
    QPoint along;
};

SideLine OutermostLine(const TRect &r, Side side)
{
    switch (side) {
    case Side::Top:
        return {{r.Left, r.Top}, {r.Right, r.Top}, {0, 1}, {1, 0}};
    case Side::Right:
        return {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}, {-1, 0}, {0, 1}};
    case Side::Bottom:
        return {{r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}, {0, -1}, {-1, 0}};
    case Side::Left:
        break;
    }
    return {{r.Left, r.Bottom - 1}, {r.Left, r.Top - 1}, {1, 0}, {0, -1}};
}

// Line i lies i pixels further in; with border3D it is also i pixels shorter at both ends.
void DrawSide(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D, Side side)
{
    const int savedWidth = canvas.Pen.Width();
    canvas.Pen.SetWidth(1);
    canvas.Pen.SetColor(pen.Color());
    canvas.Pen.SetStyle(pen.Style());
    const SideLine line = OutermostLine(rect, side);
    for (int i = 0; i < pen.Width(); ++i) {
        const QPoint shift = line.inward * i;
        const QPoint shrink = border3D ? line.along * i : QPoint();
        const QPoint start = line.start + shift + shrink;
        const QPoint end = line.end + shift - shrink;
        canvas.MoveTo(start.x(), start.y());
        canvas.LineTo(end.x(), end.y());
    }
    canvas.Pen.SetWidth(savedWidth);
}

// Draws to (x, y) in color, or only moves there for clNone.
void SideTo(TVypCanvas &canvas, int x, int y, TColor color)
{
    if (color == clNone) {
        canvas.MoveTo(x, y);
        return;
    }
    canvas.Pen.SetColor(color);
    canvas.LineTo(x, y);
}

} // namespace

void DrawTopBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D)
{
    DrawSide(canvas, rect, pen, border3D, Side::Top);
}

void DrawRightBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D)
{
    DrawSide(canvas, rect, pen, border3D, Side::Right);
}

void DrawBottomBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D)
{
    DrawSide(canvas, rect, pen, border3D, Side::Bottom);
}

void DrawLeftBorder(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D)
{
    DrawSide(canvas, rect, pen, border3D, Side::Left);
}

void DrawRectEx(TVypCanvas &canvas, TRect &rect, TColor leftColor, TColor rightColor, TColor topColor,
                TColor bottomColor, int width)
{
    canvas.Pen.SetWidth(1);
    rect.Right -= 1;
    rect.Bottom -= 1;
    for (int i = 0; i < width; ++i) {
        canvas.MoveTo(rect.Left, rect.Top);
        SideTo(canvas, rect.Right, rect.Top, topColor);
        SideTo(canvas, rect.Right, rect.Bottom, rightColor);
        SideTo(canvas, rect.Left, rect.Bottom, bottomColor);
        SideTo(canvas, rect.Left, rect.Top, leftColor);
        rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
    rect.Right += 1;
    rect.Bottom += 1;
}

void DrawRectangle(TVypCanvas &canvas, TRect &rect, TColor color, int width)
{
    DrawRectEx(canvas, rect, color, color, color, color, width);
}
