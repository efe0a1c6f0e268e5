#include "vypgraphics.h"

namespace {

enum class Side { Top, Right, Bottom, Left };

// Each line leaves out its end pixel, so the start points sit on the edge of rect and the
// end points one pixel beyond the side's last pixel.
void DrawSide(TVypCanvas &canvas, const TRect &rect, const TPen &pen, bool border3D, Side side)
{
    const int savedWidth = canvas.Pen.Width();
    canvas.Pen.SetWidth(1);
    canvas.Pen.SetColor(pen.Color());
    canvas.Pen.SetStyle(pen.Style());
    TRect r = rect;
    switch (side) {
    case Side::Top:
        break;
    case Side::Right:
        r.Right -= 1;
        break;
    case Side::Bottom:
        r.Bottom -= 1;
        r.Left -= 1;
        r.Right -= 1;
        break;
    case Side::Left:
        r.Top -= 1;
        r.Bottom -= 1;
        break;
    }
    for (int i = 0; i < pen.Width(); ++i) {
        switch (side) {
        case Side::Top:
            canvas.MoveTo(r.Left, r.Top);
            canvas.LineTo(r.Right, r.Top);
            break;
        case Side::Right:
            canvas.MoveTo(r.Right, r.Top);
            canvas.LineTo(r.Right, r.Bottom);
            break;
        case Side::Bottom:
            canvas.MoveTo(r.Right, r.Bottom);
            canvas.LineTo(r.Left, r.Bottom);
            break;
        case Side::Left:
            canvas.MoveTo(r.Left, r.Bottom);
            canvas.LineTo(r.Left, r.Top);
            break;
        }
        if (border3D) {
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
            continue;
        }
        switch (side) {
        case Side::Top:
            r.Top += 1;
            break;
        case Side::Right:
            r.Right -= 1;
            break;
        case Side::Bottom:
            r.Bottom -= 1;
            break;
        case Side::Left:
            r.Left += 1;
            break;
        }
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
