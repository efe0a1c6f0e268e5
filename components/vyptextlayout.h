#pragma once

#include "base/rects.h"

#include <QFlags>
#include <QFont>
#include <QString>

#include <vector>

// Where a text sits vertically in a control.
enum TTextLayout : quint8 { tlTop, tlCenter, tlBottom };

// How a text is laid out in a rectangle (the options of the canvas's DrawText). Without a
// horizontal or vertical flag the text sits at the left and top.
// - tfSingleLine: one line; line breaks do not break it.
// - tfWordBreak: lines are broken between words to fit the width (a word wider than the
//   rectangle gets a line of its own); the spaces at a break are dropped.
// - tfExpandTabs: a tab moves on to the next multiple of eight average character widths.
// - tfNoPrefix: "&" is an ordinary character. Otherwise "&" marks the next character as the
//   accelerator (shown underlined) and "&&" stands for one "&".
// - tfEndEllipsis, tfPathEllipsis, tfWordEllipsis: a line wider than the rectangle is shortened
//   with "...": at its end; in its middle, keeping the last part of a path after its last "/" or
//   "\"; or by whole words at its end.
// - tfCalcRect: the measuring pass (nothing drawn): the rectangle keeps its left and top and
//   takes the width and height of the laid-out text.
// - tfNoClip: the drawing is not clipped to the rectangle.
enum TTextFormatFlag : quint16 {
    tfCenter = 0x1,
    tfRight = 0x2,
    tfVerticalCenter = 0x4,
    tfBottom = 0x8,
    tfSingleLine = 0x10,
    tfWordBreak = 0x20,
    tfExpandTabs = 0x40,
    tfNoPrefix = 0x80,
    tfEndEllipsis = 0x100,
    tfPathEllipsis = 0x200,
    tfWordEllipsis = 0x400,
    tfCalcRect = 0x800,
    tfNoClip = 0x1000,
};
Q_DECLARE_FLAGS(TTextFormat, TTextFormatFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTextFormat)

// How a text too long for its place is shortened, as labels choose it.
enum TEllipsisPosition : quint8 { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };

// The format flag of an ellipsis position (none for epNone).
[[nodiscard]] TTextFormat EllipsisFormat(TEllipsisPosition position);

// One laid-out line: its visible text (accelerator marks removed, ellipsis applied), the top
// left corner of its cell, its width, and the index in Text of the accelerator character
// (-1 for none).
struct TTextLine
{
    QString Text;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int AccelIndex = -1;
};

// A text laid out in a rectangle: its lines and the rectangle the measuring pass gives (left
// and top of the given rectangle, the widest line's width, the lines' total height).
struct TLaidOutText
{
    std::vector<TTextLine> Lines;
    TRect Bounds;
};

// Lays out text in rect with font and format, by the rules of TTextFormatFlag. Lines are one
// font height apart; centring divides the spare space with truncation.
[[nodiscard]] TLaidOutText LayoutText(const QFont &font, const QString &text, const TRect &rect,
                                     TTextFormat format);

// The width of one line of text in font; with expandTabs, tabs move on to the tab stops.
[[nodiscard]] int LineTextWidth(const QFont &font, const QString &line, bool expandTabs);
// The x offset from a line's start of its character at index, measured as LineTextWidth does.
[[nodiscard]] int LineTextOffset(const QFont &font, const QString &line, int index, bool expandTabs);
