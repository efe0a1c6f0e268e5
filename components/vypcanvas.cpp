/*
 * Draws lines, filled shapes, images and text on a borrowed QPainter. The shape and text calls
 * read the current Pen, Brush, Font and FontColor, skip whatever is invisible, and set the
 * painter's own pen just before use, so a caller cannot count on the painter's pen surviving.
 * One-pixel lines become a list of points from LinePixels; wider lines and ellipse outlines take a
 * pen from OutlinePen. Clipping is a scope object that saves and restores the whole painter state,
 * so clips must end in reverse order.
 */
#include "components/vypcanvas.h"

#include "base/colors.h"

#include <QFontMetrics>
#include <QList>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <optional>
#include <cstdlib>
#include <span>

namespace {

// On and off run lengths of the one-pixel pen styles, restarted by every line.
std::span<const int> DashPattern(TPenStyle style)
{
    // Runs alternate on and off, beginning with on, so each table needs an even length: PlotLine
    // paints the even indexes and wraps to 0. The arrays are static because the returned span only
    // points at them.
    static constexpr std::array<int, 2> dash{18, 6};
    static constexpr std::array<int, 2> dot{3, 3};
    static constexpr std::array<int, 4> dashDot{9, 6, 3, 6};
    static constexpr std::array<int, 6> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case psDash:
        return dash;
    case psDot:
        return dot;
    case psDashDot:
        return dashDot;
    case psDashDotDot:
        return dashDotDot;
    case psSolid:
    case psClear:
        break;
    }
    // An empty pattern means unbroken. psClear ends here too, so callers have to rule it out with
    // PenVisible first.
    return {};
}

Qt::PenStyle QtPenStyle(TPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    case psSolid:
        break;
    }
    return Qt::SolidLine;
}

// The pen for wide lines and outlines: one-pixel pens are cosmetic with the dash runs of LineTo,
// wider pens take Qt's pattern of the style, scaled by their width.
QPen OutlinePen(const TPen &pen)
{
    QPen outline(TColorToQColor(pen.Color()), pen.Width(), QtPenStyle(pen.Style()), Qt::FlatCap);
    if (pen.Width() == 1) {
        outline.setCosmetic(true);
        const std::span<const int> pattern = DashPattern(pen.Style());
        // Qt counts dash runs in pen widths, so at width 1 they are pixels. A solid pen has no
        // runs and keeps its style.
        if (!pattern.empty())
            outline.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
    }
    return outline;
}

// A one-pixel pen that paints exactly the pixel a point names.
QPen PointPen(TColor color)
{
    QPen pen(TColorToQColor(color));
    pen.setWidth(1);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

std::vector<TPoint> LinePixels(TPoint from, TPoint to)
{
    // dy is kept negative so that one error sum serves both axes. From (0,0) to (3,1): dx 3, dy
    // -1, err 2, giving the pixels (0,0), (1,0), (2,1).
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    std::vector<TPoint> pixels;
    // Each step moves at least along the longer axis, so this is the exact count.
    pixels.reserve(size_t(std::max(dx, -dy)));
    int err = dx + dy;
    TPoint p = from;
    // Equal end points give an empty list, which is why Rectangle handles the single pixel itself.
    while (p != to) {
        pixels.push_back(p);
        // Taken once, before either axis moves: both tests must see the same error, and the first
        // one changes err.
        const int twice = 2 * err;
        if (twice >= dy) {
            err += dy;
            p.X += sx;
        }
        if (twice <= dx) {
            err += dx;
            p.Y += sy;
        }
    }
    return pixels;
}

TVypCanvas::TVypCanvas(QPainter &painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool TVypCanvas::PenVisible() const
{
    // Qt treats width 0 as a one-pixel cosmetic pen, so a pen without width has to be stopped
    // here.
    return Pen.Style() != psClear && Pen.Color() != clNone && Pen.Width() > 0;
}

bool TVypCanvas::BrushVisible() const
{
    return Brush.Style == bsSolid && Brush.Color != clNone;
}

void TVypCanvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void TVypCanvas::LineTo(int x, int y)
{
    const TPoint to{x, y};
    if (PenVisible())
        PlotLine(m_penPos, to);
    // The position moves even when the pen paints nothing, so the next line still starts in the
    // right place.
    m_penPos = to;
}

void TVypCanvas::PlotLine(TPoint from, TPoint to)
{
    if (Pen.Width() > 1) {
        m_painter.setPen(OutlinePen(Pen));
        m_painter.drawLine(QPoint(from.X, from.Y), QPoint(to.X, to.Y));
        return;
    }
    const std::vector<TPoint> pixels = LinePixels(from, to);
    const std::span<const int> pattern = DashPattern(Pen.Style());
    QPolygon points;
    points.reserve(qsizetype(pixels.size()));
    // run indexes the pattern and left counts the pixels remaining in that run. psDashDot (9, 6,
    // 3, 6) paints pixels 0 to 8, skips 9 to 14, paints 15 to 17 and skips 18 to 23.
    size_t run = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    for (const TPoint &p : pixels) {
        if (pattern.empty() || run % 2 == 0)
            points.append(QPoint(p.X, p.Y));
        if (!pattern.empty() && --left == 0) {
            run = (run + 1) % pattern.size();
            left = pattern[run];
        }
    }
    m_painter.setPen(PointPen(Pen.Color()));
    m_painter.drawPoints(points);
}

void TVypCanvas::FillRect(const TRect &r)
{
    if (BrushVisible() && !IsRectEmpty(r))
        m_painter.fillRect(TRectToQRect(r), TColorToQColor(Brush.Color));
}

void TVypCanvas::Rectangle(const TRect &r)
{
    if (IsRectEmpty(r))
        return;
    // Filled first, so that the outline lies on top of the fill.
    FillRect(r);
    const TPoint saved = m_penPos;
    // Each side leaves out its end pixel and the next side starts there. With a solid one-pixel
    // pen a 3 by 3 rectangle gets four sides of 2 pixels, 8 in all, with no corner painted twice.
    MoveTo(r.Left, r.Top);
    LineTo(r.Right - 1, r.Top);
    LineTo(r.Right - 1, r.Bottom - 1);
    LineTo(r.Left, r.Bottom - 1);
    LineTo(r.Left, r.Top);
    // The four sides of a single pixel all have length zero.
    if (RectWidth(r) == 1 && RectHeight(r) == 1 && PenVisible()) {
        m_painter.setPen(PointPen(Pen.Color()));
        m_painter.drawPoint(r.Left, r.Top);
    }
    m_penPos = saved;
}

void TVypCanvas::Ellipse(const TRect &r)
{
    if (IsRectEmpty(r))
        return;
    const QRectF bounds(r.Left, r.Top, RectWidth(r), RectHeight(r));
    QPainterPath area;
    area.addEllipse(bounds);
    // Besides clipping, this undoes the pen and brush set below, on the early returns as well.
    const TVypCanvasClip clip(*this, r);
    if (BrushVisible())
        m_painter.fillPath(area, TColorToQColor(Brush.Color));
    if (!PenVisible())
        return;
    // The outline runs along the inside of r, as deep as the pen is wide; a pen that deep or
    // deeper covers the whole ellipse.
    const qreal inset = Pen.Width() / 2.0;
    // A 10 by 4 ellipse with pen width 4 gives 4 >= 4 and is filled whole. With width 3 the path
    // shrinks by 1.5 on each side to 7 by 1, and the stroke reaches back out to the bounds.
    if (2 * inset >= std::min(bounds.width(), bounds.height())) {
        m_painter.fillPath(area, TColorToQColor(Pen.Color()));
        return;
    }
    m_painter.setPen(OutlinePen(Pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(bounds.adjusted(inset, inset, -inset, -inset));
}

void TVypCanvas::Draw(int x, int y, const QImage &image)
{
    m_painter.drawImage(QPoint(x, y), image);
}

void TVypCanvas::TextOut(int x, int y, const QString &text)
{
    const QFontMetrics metrics(Font);
    if (BrushVisible())
        m_painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                           TColorToQColor(Brush.Color));
    if (FontColor == clNone)
        return;
    m_painter.setFont(Font);
    m_painter.setPen(TColorToQColor(FontColor));
    // drawText takes the base line, so the ascent turns the top of the cell into it.
    m_painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

int TVypCanvas::TextWidth(const QString &text) const
{
    return QFontMetrics(Font).horizontalAdvance(text);
}

int TVypCanvas::TextHeight() const
{
    return QFontMetrics(Font).height();
}

void TVypCanvas::SetFont(const TFont &font)
{
    Font = font.ToQFont();
    FontColor = font.Color();
}

int TVypCanvas::DrawText(const QString &text, TRect &rect, TTextFormat format)
{
    const TLaidOutText layout = LayoutText(Font, text, rect, format);
    if (format.testFlag(tfCalcRect)) {
        rect = layout.Bounds;
        return RectHeight(layout.Bounds);
    }
    // Held in an optional so that the clip, when wanted, lasts until the function returns. It uses
    // rect as passed in, not the bounds of the laid-out text.
    std::optional<TVypCanvasClip> clip;
    if (!format.testFlag(tfNoClip))
        clip.emplace(*this, rect);
    for (const TTextLine &line : layout.Lines)
        DrawTextLine(line, format.testFlag(tfExpandTabs));
    return RectHeight(layout.Bounds);
}

// Writes the line piece by piece: tabs move the pieces to their stops, and the accelerator
// character is a piece of its own in an underlined font.
void TVypCanvas::DrawTextLine(const TTextLine &line, bool expandTabs)
{
    const QFontMetrics metrics(Font);
    if (BrushVisible())
        m_painter.fillRect(QRect(line.Left, line.Top, line.Width, metrics.height()), TColorToQColor(Brush.Color));
    if (FontColor == clNone)
        return;
    m_painter.setPen(TColorToQColor(FontColor));
    QFont accelFont = Font;
    accelFont.setUnderline(true);
    const int baseline = line.Top + metrics.ascent();
    qsizetype start = 0;
    // Each pass draws the piece from start to end. "Save" with AccelIndex 1 and no tabs is drawn
    // as "S", an underlined "a", then "ve".
    while (start < line.Text.size()) {
        qsizetype end = line.Text.size();
        if (expandTabs) {
            const qsizetype tab = line.Text.indexOf(u'\t', start);
            if (tab >= 0)
                end = tab;
        }
        if (line.AccelIndex >= start && line.AccelIndex < end)
            end = line.AccelIndex == start ? start + 1 : line.AccelIndex;
        const int x = line.Left + LineTextOffset(Font, line.Text, int(start), expandTabs);
        m_painter.setFont(start == line.AccelIndex ? accelFont : Font);
        m_painter.drawText(QPoint(x, baseline), line.Text.mid(start, end - start));
        // Steps over the tab that ended the piece. A tab at start gives an empty piece, and
        // without the extra step the loop would stay on it forever.
        start = end < line.Text.size() && line.Text[end] == u'\t' && expandTabs ? end + 1 : end;
    }
}

void TVypCanvas::DrawFocusRect(const TRect &r)
{
    if (IsRectEmpty(r))
        return;
    QPolygon dots;
    const auto dot = [&dots, &r](int x, int y) {
        // Counted from the corner of r rather than the painter's origin, so the pattern moves with
        // the rectangle.
        if ((x - r.Left + y - r.Top) % 2 == 0)
            dots.append(QPoint(x, y));
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        // In a rectangle one pixel high both edges are the same row; adding its dots twice would
        // invert them twice and leave nothing visible. The test on the right edge below does the
        // same for one pixel of width.
        if (r.Bottom - 1 > r.Top)
            dot(x, r.Bottom - 1);
    }
    // The corner rows are already done, and repeating a corner would cancel its dot.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left)
            dot(r.Right - 1, y);
    }
    m_painter.save();
    // XOR with white flips every colour bit of the pixel. The surrounding save and restore bring
    // back the caller's composition mode.
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter.setPen(PointPen(clWhite));
    m_painter.drawPoints(dots);
    m_painter.restore();
}

TVypCanvasClip::TVypCanvasClip(TVypCanvas &canvas, const TRect &rect) : m_painter(canvas.Painter())
{
    m_painter.save();
    m_painter.setClipRect(TRectToQRect(rect), Qt::IntersectClip);
}

TVypCanvasClip::~TVypCanvasClip()
{
    m_painter.restore();
}
