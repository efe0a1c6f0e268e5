#pragma once

#include "components/vypfont.h"
#include "components/vyppen.h"
#include "components/vyptextlayout.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

enum TBrushStyle : quint8 { bsSolid, bsClear };

// How areas are filled: bsClear fills nothing.
struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// The drawing surface every component of the pack paints through: a QPainter on a widget
// or an image, with the pixel rules the components are laid out for.
// - Rectangles are TRect: right and bottom edges lie outside; an inverted one is empty.
// - Lines leave out their end pixel, so consecutive LineTo calls meet without overlap.
// - Drawing is aliased, so every pixel has one exact colour.
// - Text is placed by the top of its cell, not by its base line.
// - Colours stay TColor until a pixel is painted; system colours are resolved then, and
//   clNone paints nothing.
// Pen, Brush, Font and FontColor are the current drawing state, read by every call.
class TVypCanvas
{
public:
    // Switches antialiasing off on the painter; the painter must outlive the canvas.
    explicit TVypCanvas(QPainter &painter);

    [[nodiscard]] QPainter &Painter() { return m_painter; }

    [[nodiscard]] TPoint PenPos() const { return m_penPos; }
    void MoveTo(int x, int y);
    // A line from the pen position to (x, y) without that end pixel; the pen moves there.
    // One-pixel pens draw exactly the Bresenham pixels; psClear or clNone draws nothing.
    // Wider pens draw a QPainter line of that width with flat ends.
    void LineTo(int x, int y);

    // Fills r with the brush.
    void FillRect(const TRect &r);
    // Fills r with the brush and outlines its outermost pixels with the pen.
    void Rectangle(const TRect &r);
    // The ellipse inscribed in r: pixels whose centre lies inside it take the brush, its
    // outline the pen, in the pen's style and as many pixels deep as the pen is wide. Nothing
    // outside r is touched.
    void Ellipse(const TRect &r);
    // The image with its top left corner at (x, y), at its own size.
    void Draw(int x, int y, const QImage &image);
    // The text with the top of its cell at y; with a solid brush the cell is filled first.
    void TextOut(int x, int y, const QString &text);
    [[nodiscard]] int TextWidth(const QString &text) const;
    // The height of a text cell in Font.
    [[nodiscard]] int TextHeight() const;
    // Font and FontColor from a font of the pack.
    void SetFont(const TFont &font);

    // Lays out text in rect by format (vyptextlayout.h) and writes it in Font and FontColor,
    // clipped to rect unless tfNoClip; with a solid brush each line's cell is filled first. The
    // accelerator character is underlined. With tfCalcRect nothing is drawn and rect becomes the
    // laid-out text's rectangle. Returns the height of the text.
    int DrawText(const QString &text, TRect &rect, TTextFormat format);
    // The dotted focus rectangle: every other pixel of the outline of r, starting at its top
    // left pixel, inverted. Drawing it twice restores the pixels.
    void DrawFocusRect(const TRect &r);

    TPen Pen;
    TBrush Brush;
    QFont Font;
    TColor FontColor = clWindowText;

private:
    [[nodiscard]] bool PenVisible() const;
    [[nodiscard]] bool BrushVisible() const;
    void PlotLine(TPoint from, TPoint to);
    void DrawTextLine(const TTextLine &line, bool expandTabs);

    QPainter &m_painter;
    TPoint m_penPos;
};

// Clips a canvas to a rectangle, inside any clip the caller has set, for the lifetime of
// this object; the caller's clip is back afterwards.
class TVypCanvasClip
{
public:
    TVypCanvasClip(TVypCanvas &canvas, const TRect &rect);
    ~TVypCanvasClip();
    TVypCanvasClip(const TVypCanvasClip &) = delete;
    TVypCanvasClip &operator=(const TVypCanvasClip &) = delete;

private:
    QPainter &m_painter;
};

// The pixels of a line from `from` to `to` without `to`, in drawing order (Bresenham).
[[nodiscard]] std::vector<TPoint> LinePixels(TPoint from, TPoint to);
