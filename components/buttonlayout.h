#pragma once

#include "base/rects.h"

#include <QSize>

// Where a button's glyph sits relative to its caption.
enum TButtonLayout : quint8 { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The places of a button's glyph and caption.
struct TButtonLayoutResult
{
    TPoint GlyphPos;  // top left corner of the glyph
    TRect TextBounds; // the caption's rectangle, of the text's size
    friend constexpr bool operator==(const TButtonLayoutResult &, const TButtonLayoutResult &) = default;
};

// Places a glyph of glyphSize and a caption of textSize (either may be empty) in client.
// Along the layout's axis (horizontal for blGlyphLeft/blGlyphRight, vertical for the others):
// - margin -1 centres the block of glyph, spacing and caption: margin = (free space + 1) div 2;
//   with spacing -1 as well, glyph and caption share the free space in three equal gaps;
// - margin >= 0 puts the glyph that far from its edge (left, right, top or bottom), and the
//   caption spacing pixels beyond it; spacing -1 then centres the caption in the rest;
// - spacing counts only when there is both a glyph and a caption.
// Across the axis both are centred: (client - size + 1) div 2. Divisions truncate. Everything
// moves by offset (the pressed shift).
[[nodiscard]] TButtonLayoutResult CalcButtonLayout(const TRect &client, QSize glyphSize, QSize textSize,
                                                   TButtonLayout layout, int margin, int spacing, TPoint offset);
