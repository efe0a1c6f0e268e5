// The hex editor's painting: header, gutter, data cells, blank strips, edges and the caret.

#include "fileinfo/hexeditor/cellcolors.h"
#include "fileinfo/hexeditor/edgepainters.h"
#include "fileinfo/hexeditor/hexeditor.h"

#include "components/vypcanvas.h"

#include "base/codepages.h"
#include "base/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>

namespace {

// The area's pen for one border side, drawn by its edge painter with the given inset.
void drawBorder(TVypCanvas &canvas, void (*painter)(TVypCanvas &, const TRect &, const TPen &, bool),
                const TRect &rect, TColor color, int width, bool inset3D)
{
    // A width of zero or less switches this side off.
    if (width <= 0)
        return;
    TPen pen;
    pen.SetColor(color);
    pen.SetWidth(width);
    painter(canvas, rect, pen, inset3D);
}

// A dotted frame whose pixels invert what lies below, as a focus rectangle does.
void drawFocusRect(QPainter &painter, const TRect &r)
{
    if (IsRectEmpty(r))
        return;
    // The pen and the composition mode must not leak into the painting that follows.
    painter.save();
    // XOR with white turns each colour channel into its complement, 0x30 into 0xCF for instance,
    // so the dots show on light and dark cells alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    // The step of 2 makes the dots. Right and Bottom lie just outside the rectangle, hence the -1
    // on the far sides.
    for (int x = r.Left; x < r.Right; x += 2) {
        painter.drawPoint(x, r.Top);
        painter.drawPoint(x, r.Bottom - 1);
    }
    for (int y = r.Top; y < r.Bottom; y += 2) {
        painter.drawPoint(r.Left, y);
        painter.drawPoint(r.Right - 1, y);
    }
    painter.restore();
}

} // namespace

// Step 1 to 9 of a repaint, in the order the look depends on (later steps draw over earlier).
void TCustomVyHexEditor::Paint(QPainter &painter)
{
    TVypCanvas canvas(painter);
    const GridMetrics &metrics = Metrics();
    canvas.Pen.SetWidth(1);
    canvas.Font = font();
    canvas.Brush = {m_appearance.BackgroundColor(), bsSolid};
    canvas.FillRect({0, 0, metrics.clientWidth(), metrics.clientHeight()});

    // The x position where the hex field ends and the text field begins. Columns scrolled out to
    // the left add nothing; once the hex digits are all scrolled away, the sum is just the two
    // leading columns.
    int hexRight = ColWidths(0) + ColWidths(1);
    for (int col = LeftCol(); col <= m_layout.lastHexCol(); ++col)
        hexRight += ColWidths(col);

    if (m_appearance.Header().Visible())
        paintHeader(canvas, hexRight);
    // The header leaves one of its own fonts in the canvas.
    canvas.Font = font();
    if (m_appearance.Gutter().Visible())
        paintGutter(canvas);
    // The strips and edges follow the cells so that cell backgrounds cannot cover the edges. The
    // caret inverts the finished pixels, so it has to come after all of them.
    paintDataCells(canvas);
    paintBlankStrips(canvas);
    paintInputAreaEdges(canvas, hexRight);
    paintCaret(painter);
    if (OnPaint)
        OnPaint(this);
}

// Paints one header section in layers: background, then borders, then the caption. The ruler
// digits are not drawn here; paintHeaderCell puts them on top afterwards.
void TCustomVyHexEditor::paintHeaderArea(TVypCanvas &canvas, const THexEditorHeaderArea &area, const TRect &rect,
                                         bool showCaption, bool outlined)
{
    if (area.DrawGradient()) {
        const bool horizontal = area.GradientDirection() == hegdHorizontal;
        DrawGradientRect(canvas, area.Color(), area.ColorTo(), horizontal, rect,
                         horizontal ? RectWidth(rect) : RectHeight(rect));
    } else {
        canvas.Brush = {area.Color(), bsSolid};
        canvas.FillRect(rect);
        // The outline uses the area's own colour, and the pen is put back for the next user of the
        // canvas.
        if (outlined) {
            const TPen saved = canvas.Pen;
            canvas.Pen.SetColor(area.Color());
            canvas.Rectangle(rect);
            canvas.Pen = saved;
        }
    }
    const THexEditorBorders &borders = area.Borders();
    if (borders.Visible()) {
        const bool inset = borders.Borders3D();
        drawBorder(canvas, DrawLeftEdge, rect, borders.LeftColor(), borders.LeftWidth(), inset);
        drawBorder(canvas, DrawRightEdge, rect, borders.RightColor(), borders.RightWidth(), inset);
        drawBorder(canvas, DrawTopEdge, rect, borders.TopColor(), borders.TopWidth(), inset);
        drawBorder(canvas, DrawBottomEdge, rect, borders.BottomColor(), borders.BottomWidth(), inset);
    }
    if (!showCaption || area.Caption().isEmpty())
        return;
    canvas.Font = area.Font().Font();
    canvas.FontColor = area.Font().Color();
    // A clear brush keeps the gradient or fill visible behind the letters. It is set back to solid
    // after the text.
    canvas.Brush.Style = bsClear;
    const int width = RectWidth(rect);
    const int textWidth = canvas.TextWidth(area.Caption());
    // The alignment picks the start and the margins then shift it. In a section 100 wide, a
    // centred text of 40 starts at 30; margins of 5 left and 2 right move it to 33.
    int x = rect.Left;
    if (area.CaptionAlignment() == taRightJustify)
        x += width - textWidth;
    else if (area.CaptionAlignment() == taCenter)
        x += (width - textWidth) / 2;
    const THexEditorMargins &margins = area.CaptionMargins();
    x += margins.Left() - margins.Right();
    // Counted from 0 instead of from the top of the rectangle, which holds because paintHeader
    // passes rectangles that start at 0.
    const int y = (RectHeight(rect) - canvas.TextHeight()) / 2 + margins.Top() - margins.Bottom();
    canvas.TextOut(x, y, area.Caption());
    canvas.Brush.Style = bsSolid;
}

// Lays the section backgrounds first and then goes over the visible columns for the ruler
// characters. Section captions appear in text mode only, while the characters need offset mode, so
// the two do not overlap.
void TCustomVyHexEditor::paintHeader(TVypCanvas &canvas, int hexRight)
{
    const THexEditorHeader &header = m_appearance.Header();
    const GridMetrics &metrics = Metrics();
    const int height = RowHeights(0);
    const int gridRight = metrics.gridWidth();
    paintHeaderArea(canvas, header.TitleArea(), {0, 0, ColWidths(0), height},
                    header.TitleArea().CaptionMode() == hcmText, false);
    paintHeaderArea(canvas, header.HexArea(), {ColWidths(0), 0, hexRight, height},
                    header.HexArea().CaptionMode() == hcmText, false);
    paintHeaderArea(canvas, header.TextArea(), {hexRight, 0, gridRight, height},
                    header.TextArea().CaptionMode() == hcmText, false);
    // This section exists only if the window is wider than the grid. Its caption does not depend
    // on a caption mode.
    if (metrics.clientWidth() - gridRight > 0)
        paintHeaderArea(canvas, header.BlankArea(), {gridRight, 0, metrics.clientWidth(), height}, true, true);

    const int lastCol = metrics.lastVisibleCol();
    for (int col = LeftCol(); col <= lastCol; ++col)
        paintHeaderCell(canvas, col);
}

// Draws one ruler character above its column. The handler is asked first and whatever the caption
// mode is, so it can draw even where the default would show nothing.
void TCustomVyHexEditor::paintHeaderCell(TVypCanvas &canvas, int col)
{
    const TRect cell = CellRect(col, 0);
    if (IsRectEmpty(cell))
        return;
    QString text;
    if (col <= m_layout.lastHexCol()) {
        // The strings built by UpdateRulers are indexed from the first column of their field. A
        // column beyond the end of the string gets a blank.
        const int index = col - HexLayout::kFirstDataCol;
        text = index < m_rulerString.size() ? QString(m_rulerString[index]) : QStringLiteral(" ");
    } else if (col == m_layout.separatorCol()) {
        text = QStringLiteral("  ");
    } else {
        const int index = col - m_layout.firstTextCol();
        text = index < m_rulerCharString.size() ? QString(m_rulerCharString[index]) : QStringLiteral(" ");
    }
    // A column can be wider than one character, so the text is centred over the character at its
    // left and not over the whole column.
    const TRect charRect{cell.Left, cell.Top, cell.Left + m_layout.charWidth, cell.Bottom};
    bool defaultDraw = true;
    // Tells the handler's side that no data byte belongs to this cell.
    m_drawDataPosition = -1;
    if (OnDrawCell)
        OnDrawCell(this, canvas, col, 0, text, charRect, defaultDraw);
    // The separator column takes the look of the text section. The cast gives both branches of the
    // conditional a common type.
    const THexEditorHeaderRulerArea &area = m_layout.isTextCol(col) || col == m_layout.separatorCol()
                                                ? static_cast<const THexEditorHeaderRulerArea &>(m_appearance.Header().TextArea())
                                                : m_appearance.Header().HexArea();
    if (!defaultDraw || area.CaptionMode() != hcmOffset)
        return;
    // The column under the caret gets its own font and background.
    const bool current = col == Col();
    const THexEditorFont &font = current ? area.CurrentOffset().Font() : area.Font();
    canvas.Font = font.Font();
    canvas.FontColor = font.Color();
    if (current) {
        canvas.Brush = {area.CurrentOffset().Color(), bsSolid};
        canvas.FillRect(charRect);
    }
    canvas.Brush.Style = bsClear;
    const int x = charRect.Left + (RectWidth(charRect) - canvas.TextWidth(text)) / 2;
    const int y = cell.Top + area.CaptionMargins().Top() + (RectHeight(cell) - canvas.TextHeight()) / 2;
    canvas.TextOut(x, y, text);
    canvas.Brush.Style = bsSolid;
}

// Fills the whole gutter strip below the header, then paints the visible offsets over it and the
// right edge last, where no cell can cover it.
void TCustomVyHexEditor::paintGutter(TVypCanvas &canvas)
{
    const THexEditorGutter &gutter = m_appearance.Gutter();
    const GridMetrics &metrics = Metrics();
    const int top = metrics.fixedHeight();
    const int bottom = metrics.gridHeight();
    const int width = ColWidths(0);
    const bool horizontal = gutter.GradientDirection() == hegdHorizontal;
    if (gutter.DrawGradient()) {
        DrawGradientRect(canvas, gutter.BackgroundColor(), gutter.BackgroundColorTo(), horizontal,
                         {0, top, width, bottom}, 150);
    } else {
        canvas.Brush = {gutter.BackgroundColor(), bsSolid};
        canvas.FillRect({0, top, width, bottom});
    }
    const qint64 lastRow = metrics.lastVisibleRow();
    for (qint64 row = TopRow(); row <= lastRow; ++row) {
        paintGutterCell(canvas, row);
        // Continues the row line across column 1, which the walk over the data cells does not
        // visit unless the view starts there.
        paintGridLine(canvas, CellRect(1, row));
    }
    const THexEditorEdge &edge = gutter.RightEdge();
    if (edge.Width() > 0 && width > 0) {
        DrawRightEdge(canvas, {0, top, width, bottom}, edge.Pen(), edge.Line3D());
        // The edge's pen may be wide or styled; the grid lines drawn later expect a thin solid
        // one.
        canvas.Pen.SetWidth(1);
        canvas.Pen.SetStyle(psSolid);
    }
}

// Paints the offset of one row, and after it the bookmarks whose position falls in that row.
void TCustomVyHexEditor::paintGutterCell(TVypCanvas &canvas, qint64 row)
{
    const THexEditorGutter &gutter = m_appearance.Gutter();
    const TRect cell = CellRect(0, row);
    if (IsRectEmpty(cell))
        return;
    // Offset of the row's first byte: the third data row at 16 bytes per row shows 32.
    QString text = GetOffsetString((row - HexLayout::kFirstDataRow) * m_layout.bytesPerRow);
    const bool current = row == Row();
    const THexEditorFont &font = current ? gutter.CurrentOffsetFont() : gutter.Font();
    canvas.Font = font.Font();
    canvas.FontColor = font.Color();
    // Font, colour and brush are set before the handler runs, so a handler that draws for itself
    // starts from the normal look.
    canvas.Brush = {current ? gutter.CurrentOffsetBgColor() : gutter.BackgroundColor(), bsSolid};
    bool defaultDraw = true;
    m_drawDataPosition = -1;
    if (OnDrawCell)
        OnDrawCell(this, canvas, 0, row, text, cell, defaultDraw);
    if (defaultDraw) {
        if (!current && gutter.DrawGradient())
            DrawGradientRect(canvas, gutter.BackgroundColor(), gutter.BackgroundColorTo(),
                             gutter.GradientDirection() == hegdHorizontal, cell, RectWidth(cell));
        // Right-aligned with a gap of 4 pixels, plus the width of the edge line that is later
        // drawn over the same side.
        int x = cell.Right - canvas.TextWidth(text) - 4;
        if (gutter.RightEdge().Width() > 0)
            x -= gutter.RightEdge().Width();
        const int y = cell.Top + (RectHeight(cell) - canvas.TextHeight()) / 2;
        // The current row has a solid background of its own, and its text is clipped to the cell.
        // Other rows draw their text straight onto the gutter background.
        if (current) {
            canvas.FillRect(cell);
            const TVypCanvasClip clip(canvas, cell);
            canvas.TextOut(x, y, text);
        } else {
            canvas.Brush.Style = bsClear;
            canvas.TextOut(x, y, text);
        }
        canvas.Brush.Style = bsSolid;
    }
    // Done outside the default drawing, so bookmarks appear even when the handler painted the
    // cell.
    for (int i = 0; i < kBookmarkCount; ++i) {
        const TVyHBookmark &mark = m_bookmarks.at(i);
        // A negative position marks an unused entry. With 16 bytes per row, position 40 gives 40 /
        // 16 = 2, the third data row.
        if (mark.mPosition < 0 || mark.mPosition / m_layout.bytesPerRow + HexLayout::kFirstDataRow != row)
            continue;
        // Bookmarks in the text field use a second set of pictures 10 places further on: bookmark
        // 3 takes image 3 or 13. If the list is too short, nothing is drawn.
        const size_t image = size_t(i + (mark.mInCharField ? 10 : 0));
        if (image < m_bookmarkImages.size())
            canvas.Draw(cell.Left + 3, cell.Top + (RectHeight(cell) - 10) / 2, m_bookmarkImages[image]);
    }
}

void TCustomVyHexEditor::paintGridLine(TVypCanvas &canvas, const TRect &cell)
{
    if (!m_appearance.GridLinesVisible() || IsRectEmpty(cell))
        return;
    canvas.Pen.SetColor(m_appearance.GridLinesColor());
    // Bottom - 1 is the last pixel row inside the cell, so filling the row below does not erase
    // the line.
    canvas.MoveTo(cell.Left, cell.Bottom - 1);
    canvas.LineTo(cell.Right, cell.Bottom - 1);
}

// Walks the visible cells row by row. The values that are the same for all of them are worked out
// once here, and the cell painters called below rely on finding them set.
void TCustomVyHexEditor::paintDataCells(TVypCanvas &canvas)
{
    const GridMetrics &metrics = Metrics();
    const qint64 lastRow = metrics.lastVisibleRow();
    const int lastCol = metrics.lastVisibleCol();
    const QFontMetrics fontMetrics(font());
    // drawCellText uses this height and ascent for cells in the plain font, which saves measuring
    // per cell.
    m_paintTextHeight = fontMetrics.height();
    m_paintAscent = fontMetrics.ascent();
    m_paintFocused = hasFocus();
    // Set in advance so that drawCellText finds the usual font already active and can skip the
    // costly change.
    canvas.Painter().setFont(font());
    // Rows and columns are walked with running edges: each cell's place costs one addition.
    int top = metrics.fixedHeight();
    for (qint64 row = TopRow(); row <= lastRow; ++row) {
        const int height = RowHeights(row);
        int left = metrics.fixedWidth();
        for (int col = LeftCol(); col <= lastCol; ++col) {
            const TRect cell{left, top, left + ColWidths(col), top + height};
            // Moved on before the empty check, so a skipped column cannot shift the ones after it.
            left = cell.Right;
            if (IsRectEmpty(cell))
                continue;
            // The separator holds no data and gets at most a vertical line.
            if (col == m_layout.separatorCol()) {
                if (m_appearance.GridLinesVisible()) {
                    canvas.Pen.SetColor(m_appearance.GridLinesColor());
                    canvas.MoveTo(cell.Left, cell.Top);
                    canvas.LineTo(cell.Left, cell.Bottom - 1);
                }
            } else {
                const bool text = m_layout.isTextCol(col);
                // The last argument says whether the cell lies in the field that is active, which
                // affects the choice of colours.
                DrawDataCell(canvas, col, row, cell, text, text == m_activeFieldText);
            }
            paintGridLine(canvas, cell);
        }
        top += height;
    }
}

// Gives the character a cell shows: one hex digit of the byte, or the text character at the
// position.
QString TCustomVyHexEditor::cellCharacter(int col, qint64 pos, bool text)
{
    if (!text) {
        const quint8 byte = GetDataAt(pos);
        // Two columns share a byte. For 0x3C the first shows 3 and the second C; with swapped
        // nibbles it is C and then 3.
        const bool high = (col - HexLayout::kFirstDataCol) % 2 == int(m_swapNibbles);
        return QString(QLatin1Char(HexChars()[high ? byte >> 4 : byte & 0x0F]));
    }
    if (!m_layout.unicode)
        return QString(QChar(Windows1252ToUnicode(TranslateToAnsiChar(GetDataAt(pos)))));
    const quint8 first = GetDataAt(pos);
    // A missing second byte counts as 0, so the read never goes past the data.
    const quint8 second = pos + 1 < DataSize() ? GetDataAt(pos + 1) : 0;
    // The bytes 41 00 give 0x0041, the letter A, in little-endian order and 0x4100 in big-endian
    // order.
    char16_t character = m_unicodeBigEndian ? char16_t((first << 8) | second) : char16_t((second << 8) | first);
    // The range test must come first, because the mask set is indexed by the character code.
    if (character < 256 && m_maskedChars.test(character))
        character = char16_t(quint8(m_maskChar));
    return QString(QChar(character));
}

// Paints one cell in a fixed order: state, colours, handler, text, drop marker, cursor frame,
// closing line. The later parts lie on top of the text and are drawn even when the handler did the
// text itself.
void TCustomVyHexEditor::DrawDataCell(TVypCanvas &canvas, int col, qint64 row, const TRect &cell, bool text,
                                      bool areaActive)
{
    // Called without the field flag, so painting does not disturb the m_posInCharField that
    // PositionAtCell keeps.
    const qint64 pos = m_layout.positionAtCell(col, row);
    m_drawDataPosition = pos;
    HexCellState state;
    state.text = text;
    state.areaActive = areaActive;
    state.lastCol = col == ColCount() - 1;
    state.lastDigitCol = col == m_layout.lastHexCol();
    // Cells behind the last byte get the plain background and the closing grid line, without
    // asking the handler.
    if (pos >= DataSize()) {
        m_drawDataSelected = false;
        canvas.Brush = {m_appearance.BackgroundColor(), bsSolid};
        canvas.FillRect(cell);
        paintLastColumnLine(canvas, cell, state.lastCol);
        return;
    }
    QString character = cellCharacter(col, pos, text);
    // In unicode mode a text cell stands for two bytes and counts as changed if either of them
    // was.
    state.changed = HasChanged(pos) || (text && m_layout.unicode && HasChanged(pos + 1));
    // A byte takes two digit columns. With 2 bytes per group, digit columns 0 to 3 form group 0
    // and give true, 4 to 7 form group 1 and give false.
    state.oddGroup = ((col - HexLayout::kFirstDataCol) / (2 * m_layout.bytesPerColumn)) % 2 == 0;
    m_drawDataSelected = m_selection.contains(pos);
    state.selected = m_drawDataSelected;
    state.selectionEnd = pos == m_selection.end();
    state.focused = m_paintFocused;
    state.hideSelection = m_hideSelection;
    // The colours depend on the complete state, so each field above must be filled in first.
    const HexCellColors colors = ChooseCellColors(state, m_appearance);
    const TColor cellBg = colors.cellBackground;
    const TColor charBg = colors.charBackground;
    const TColor textColor = colors.text;
    const TRect charRect{cell.Left, cell.Top, cell.Left + m_layout.charWidth, cell.Bottom};
    const THexEditorCharHighlighter &highlighter = m_appearance.TextInputArea().CharHighlighter();
    const QChar c = character.isEmpty() ? QChar() : character.front();
    const bool highlighted = highlighter.Enabled() && text
                             && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.unicode() >= 65 && c.unicode() <= 122));
    // Set before the handler call; drawCellText later reads the font and the text colour from the
    // canvas, so changes made there take effect.
    canvas.Brush = {cellBg, bsSolid};
    canvas.FontColor = highlighted ? highlighter.Color() : textColor;
    canvas.Font = font();
    if (highlighted && highlighter.Bold())
        canvas.Font.setBold(true);
    bool defaultDraw = true;
    if (OnDrawCell)
        OnDrawCell(this, canvas, col, row, character, charRect, defaultDraw);
    if (defaultDraw)
        drawCellText(canvas, cell, charRect, character.left(1), cellBg, charBg, text);
    if (m_dropMarkerShown && col == m_dropCol && row == m_dropRow) {
        canvas.Pen.SetColor(textColor);
        canvas.Pen.SetWidth(2);
        canvas.MoveTo(cell.Left + 1, cell.Top + 1);
        canvas.LineTo(cell.Left + 1, cell.Bottom - 1);
        canvas.Pen.SetWidth(1);
    }
    paintCursorFrame(canvas, col, row, cell, text);
    paintLastColumnLine(canvas, cell, state.lastCol);
}

// Fills the backgrounds and draws a single character by the cheapest route that fits: a cached
// layout for normal cells, or direct drawing for text cells in unicode mode and fonts of another
// size.
void TCustomVyHexEditor::drawCellText(TVypCanvas &canvas, const TRect &cell, const TRect &charRect,
                                      const QString &shown, TColor cellBg, TColor charBg, bool text)
{
    QPainter &painter = canvas.Painter();
    // The cell is filled first and the character's part over it, because the gap behind the
    // character can have a different colour.
    painter.fillRect(TRectToQRect(cell), TColorToQColor(cellBg));
    painter.fillRect(TRectToQRect(charRect), TColorToQColor(charBg));
    // With clNone as text colour just the background is painted.
    if (shown.isEmpty() || canvas.FontColor == clNone)
        return;
    QFont cellFont = canvas.Font;
    const bool shrink = m_layout.unicode && text;
    if (shrink) {
        // Wide characters lose a point at a time until they fit the character width, stopping at
        // size 1. A font sized in pixels reports -1 and is left as it is.
        while (cellFont.pointSize() >= 2 && QFontMetrics(cellFont).horizontalAdvance(shown) > m_layout.charWidth)
            cellFont.setPointSize(cellFont.pointSize() - 1);
    }
    // A bold highlighted character or a handler's font differs from the control's font and has to
    // be measured here.
    const bool plain = cellFont == font();
    const QFontMetrics metrics(cellFont);
    const int textHeight = plain ? m_paintTextHeight : metrics.height();
    const int ascent = plain ? m_paintAscent : metrics.ascent();
    const int y = cell.Top + (m_appearance.Gutter().Visible() ? (RectHeight(cell) - textHeight) / 2 : 1);
    if (painter.font() != cellFont)
        painter.setFont(cellFont);
    painter.setPen(TColorToQColor(canvas.FontColor));
    // Unicode text cells have shrink set even if no reduction was needed, so they never use the
    // cache.
    if (!shrink && shown.size() == 1 && cellFont.pointSize() == font().pointSize()) {
        // Shaping a text costs more than everything else in a cell, so each character is laid
        // out once per font and drawn from then on as it was laid out.
        if (m_glyphCacheFont != font()) {
            // The stored layouts were prepared with the old font and would show the wrong glyphs.
            m_glyphCache.clear();
            m_glyphCacheFont = font();
        }
        // The low 16 bits hold the character and the next bit the bold state: A is 0x41, bold A is
        // 0x10041. Without that bit both would share one layout.
        const quint32 key = shown.front().unicode() | (cellFont.bold() ? 0x10000u : 0u);
        auto found = m_glyphCache.find(key);
        if (found == m_glyphCache.end()) {
            QStaticText layout(shown);
            // Plain text stops Qt from checking the character for rich text markup.
            layout.setTextFormat(Qt::PlainText);
            layout.prepare(QTransform(), cellFont);
            found = m_glyphCache.emplace(key, layout).first;
        }
        // A static text is placed by its top edge, whereas drawText further down takes the
        // baseline and so adds the ascent.
        painter.drawStaticText(QPointF(cell.Left, y), found->second);
        return;
    }
    // Glyphs of a monospaced font stay in their cell; only shrunk unicode characters need the clip.
    if (shrink) {
        painter.save();
        painter.setClipRect(TRectToQRect(charRect), Qt::IntersectClip);
    }
    painter.drawText(QPoint(cell.Left, y + ascent), shown);
    if (shrink)
        painter.restore();
}

// Closes the grid on the right with a line inside the last column. Cells past the end of the data
// call it too, which keeps the line unbroken.
void TCustomVyHexEditor::paintLastColumnLine(TVypCanvas &canvas, const TRect &cell, bool lastCol)
{
    if (!lastCol || !m_appearance.GridLinesVisible())
        return;
    canvas.Pen.SetColor(m_appearance.GridLinesColor());
    canvas.MoveTo(cell.Right - 1, cell.Top);
    canvas.LineTo(cell.Right - 1, cell.Bottom - 1);
}

// With focus, it frames the caret's byte in the opposite field, so both views of the byte can be
// seen together. Without focus, it can frame the caret's own cell instead.
void TCustomVyHexEditor::paintCursorFrame(TVypCanvas &canvas, int col, qint64 row, const TRect &cell, bool text)
{
    if (row != Row())
        return;
    const int cw = m_layout.charWidth;
    TRect frame;
    if (m_paintFocused) {
        const bool cursorInText = m_layout.isTextCol(Col());
        const qint64 cursor = m_layout.positionAtCell(Col(), Row());
        const qint64 pos = m_layout.positionAtCell(col, row);
        if (!cursorInText && text) {
            const qint64 charBytes = m_layout.unicode ? 2 : 1;
            // A text cell may cover two bytes: in unicode mode the cell at position 6 also matches
            // a caret on 7.
            if (cursor >= pos && cursor < pos + charBytes)
                frame = {cell.Left, cell.Top, cell.Left + cw, cell.Bottom - 1};
        } else if (cursorInText && !text) {
            const int charBytes = m_layout.unicode ? 2 : 1;
            // Rounds the caret down to the start of its character and finds its digit columns.
            // Position 21 in unicode mode at 16 bytes per row becomes 20, then 4 within the row,
            // so the digits are data columns 8 to 11.
            const int firstDigit = HexLayout::kFirstDataCol + 2 * int(cursor / charBytes * charBytes % m_layout.bytesPerRow);
            const int lastDigit = firstDigit + 2 * charBytes - 1;
            // The frame spans several cells, so it waits for the last of them; drawn earlier, its
            // right part would be filled over by the cells that follow.
            if (col == lastDigit) {
                int left = cell.Left;
                // Adds up the real widths, as columns at the end of a group can be wider.
                for (int c = firstDigit; c < col; ++c)
                    left -= ColWidths(c);
                frame = {left, cell.Top, cell.Left + cw, cell.Bottom - 1};
            }
        }
    } else if (m_showPositionIfNotFocused && col == Col()) {
        frame = {cell.Left, cell.Top, cell.Left + cw, cell.Bottom - 1};
    }
    // Still empty if none of the cases above applied to this cell.
    if (IsRectEmpty(frame))
        return;
    if (m_focusFrame) {
        drawFocusRect(canvas.Painter(), frame);
        return;
    }
    const TBrush saved = canvas.Brush;
    // Without a fill the rectangle leaves the character inside it visible.
    canvas.Brush.Style = bsClear;
    canvas.Pen.SetColor(m_paintFocused ? m_appearance.CursorFrameColor() : m_appearance.NonFocusCursorFrameColor());
    canvas.Rectangle(frame);
    canvas.Brush = saved;
}

// Fills what the grid leaves free: the strip to the right of the rows, then the area below them,
// whose part under the gutter continues the gutter's look.
void TCustomVyHexEditor::paintBlankStrips(TVypCanvas &canvas)
{
    const GridMetrics &metrics = Metrics();
    const int gridRight = metrics.gridWidth();
    const int gridBottom = metrics.gridHeight();
    const int headerBottom = metrics.fixedHeight();
    canvas.Brush = {m_appearance.BlankAreaColor(), bsSolid};
    if (gridRight < metrics.clientWidth())
        canvas.FillRect({gridRight, headerBottom, metrics.clientWidth(), gridBottom});
    // The rows reach the lower end of the window, so there is nothing left to fill.
    if (gridBottom >= metrics.clientHeight())
        return;
    canvas.FillRect({ColWidths(0) + 1, gridBottom, metrics.clientWidth(), metrics.clientHeight()});
    const THexEditorGutter &gutter = m_appearance.Gutter();
    const TRect underGutter{0, gridBottom, ColWidths(0) + 1, metrics.clientHeight()};
    if (gutter.DrawGradient()) {
        DrawGradientRect(canvas, gutter.BackgroundColor(), gutter.BackgroundColorTo(),
                         gutter.GradientDirection() == hegdHorizontal, underGutter, ColWidths(0));
    } else {
        canvas.Brush = {gutter.BackgroundColor(), bsSolid};
        canvas.FillRect(underGutter);
    }
}

// Draws the lines that close the hex field and the text field, from the header down to the last
// row.
void TCustomVyHexEditor::paintInputAreaEdges(TVypCanvas &canvas, int hexRight)
{
    const GridMetrics &metrics = Metrics();
    const int top = metrics.fixedHeight();
    const int bottom = metrics.gridHeight();
    const auto drawEdge = [&](const THexEditorEdge &edge, int left) {
        if (edge.Width() <= 0)
            return;
        DrawRightEdge(canvas, {left, top, left + edge.Width(), bottom}, edge.Pen(), edge.Line3D());
        canvas.Pen.SetWidth(1);
    };
    const THexEditorEdge &hexEdge = m_appearance.HexInputArea().RightEdge();
    // Centres the line on the boundary: at 200 with a width of 3 it runs from 199 up to 202.
    drawEdge(hexEdge, hexRight - hexEdge.Width() / 2);
    const THexEditorEdge &textEdge = m_appearance.TextInputArea().RightEdge();
    // The extra pixel keeps a thin line inside the grid: for a grid 500 wide and a line of 1 it
    // starts at 499.
    drawEdge(textEdge, metrics.gridWidth() - textEdge.Width() / 2 - 1);
}

// Draws the caret by inverting pixels, so the character below stays readable. A negative x means
// there is no place to show it.
void TCustomVyHexEditor::paintCaret(QPainter &painter)
{
    if (!m_caretShown || !m_caretOn || m_caretPos.X < 0)
        return;
    const TRect shape = caretShape();
    // The shape is relative to the caret position, so its left and top act as offsets within the
    // cell.
    const QRect rect(m_caretPos.X + shape.Left, m_caretPos.Y + shape.Top, RectWidth(shape), RectHeight(shape));
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(rect, Qt::white);
    painter.restore();
}
