/*
 * Works out one coordinate along the layout's axis and one across it, and turns them into x and y
 * only at the end, so the same formulas serve all four layouts. Nothing is clipped: contents
 * larger than the client area stick out of it.
 */
#include "components/buttonlayout.h"

TButtonLayoutResult CalcButtonLayout(const TRect &client, QSize glyphSize, QSize textSize, TButtonLayout layout,
                                     int margin, int spacing, TPoint offset)
{
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    // Lengths along the layout's axis and across it.
    const int clientAlong = horizontal ? RectWidth(client) : RectHeight(client);
    const int clientAcross = horizontal ? RectHeight(client) : RectWidth(client);
    const int glyphAlong = horizontal ? glyphSize.width() : glyphSize.height();
    const int glyphAcross = horizontal ? glyphSize.height() : glyphSize.width();
    const int textAlong = horizontal ? textSize.width() : textSize.height();
    const int textAcross = horizontal ? textSize.height() : textSize.width();

    // This comes before the margin is derived, so that a lone glyph or caption with spacing -1 is
    // centred by halves and not by thirds.
    if (textSize.width() == 0 || glyphSize.width() == 0)
        spacing = 0;
    if (margin == -1) {
        if (spacing < 0) {
            // Client 100, glyph 16 and text 54 leave 30, so each gap is 10: glyph at 10, text from
            // 36 to 90.
            margin = (clientAlong - glyphAlong - textAlong) / 3;
            spacing = margin;
        } else {
            margin = (clientAlong - glyphAlong - spacing - textAlong + 1) / 2;
        }
    } else if (spacing < 0) {
        spacing = (clientAlong - margin - glyphAlong - textAlong) / 2;
    }

    int glyphAt = margin;
    int textAt = glyphAt + glyphAlong + spacing;
    if (layout == blGlyphRight || layout == blGlyphBottom) {
        // Mirrored, measured from the far edge: client 100, margin 10, glyph 16, spacing 4 and
        // text 40 put the glyph at 74 and the text at 30.
        glyphAt = clientAlong - margin - glyphAlong;
        textAt = glyphAt - spacing - textAlong;
    }
    const int glyphAcrossAt = (clientAcross - glyphAcross + 1) / 2;
    const int textAcrossAt = (clientAcross - textAcross + 1) / 2;

    const int left = client.Left + offset.X;
    const int top = client.Top + offset.Y;
    TButtonLayoutResult result;
    const TPoint text = horizontal ? TPoint{left + textAt, top + textAcrossAt} : TPoint{left + textAcrossAt, top + textAt};
    result.GlyphPos = horizontal ? TPoint{left + glyphAt, top + glyphAcrossAt} : TPoint{left + glyphAcrossAt, top + glyphAt};
    result.TextBounds = {text.X, text.Y, text.X + textSize.width(), text.Y + textSize.height()};
    return result;
}
