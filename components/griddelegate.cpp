/*
 * Draws grid cells in layers and turns mouse and key input on a cell into row expansion, check box
 * changes and edit reports. Painting first derives a state from selection, focus and text, lets
 * the owner's callbacks adjust colours and boldness, and then draws fill, content, grid lines and
 * focus rectangle in that order. Tooltips go through the same state, formatting and text-fitting
 * steps as painting, so both agree on whether a text is cut short. The tree glyph's position is
 * likewise shared by drawing, text layout and hit testing.
 */
#include "components/griddelegate.h"

#include "base/colors.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

void FillGridRect(QPainter &painter, const TRect &r, TColor color)
{
    if (color != clNone && !IsRectEmpty(r))
        painter.fillRect(TRectToQRect(r), TColorToQColor(color));
}

void PaintRightLine(QPainter &painter, const TRect &r, TColor color)
{
    // Right is exclusive: for a cell from 0 to 64 the line fills pixel column 63, so the neighbour
    // that starts at 64 does not paint over it.
    FillGridRect(painter, {r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

void PaintBottomLine(QPainter &painter, const TRect &r, TColor color)
{
    FillGridRect(painter, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
}

TGridDelegate::TGridDelegate(TNextGrid *grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

// Builds the flags handed to the owner's callbacks. The selection comes from the option, not from
// the grid, so helpEvent has to add State_Selected itself before calling this.
TCellState TGridDelegate::cellState(const QStyleOptionViewItem &option, const QModelIndex &index,
                                    const QString &text) const
{
    const TGridColumn &def = m_grid->Columns()[index.column()];
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    TCellState state = 0;
    if (selected)
        state |= csSelected;
    // Focus needs both the current index and keyboard focus in the view, so the focus rectangle
    // disappears when the grid loses focus.
    if (m_grid->View()->hasFocus() && m_grid->View()->currentIndex() == index)
        state |= csFocused;
    if (def.Bold && selected)
        state |= csBoldTextSelection;
    // Check box and image cells show something other than text, so a missing text does not make
    // them empty.
    if (text.isEmpty() && def.Kind != gckCheckBox && def.Kind != gckImage)
        state |= csEmpty;
    return state;
}

// Starts from the column's own values and runs OnCellFormating last, so the owner has the final
// word. The callback runs for tooltips as well as for painting, so it should not count on being
// called once per cell or only while drawing.
void TGridDelegate::formatCell(int column, int row, TCellState state, TColor &textColor, bool &bold) const
{
    const TGridColumn &def = m_grid->Columns()[column];
    textColor = (state & csSelected) != 0 ? m_grid->Look().HighlightTextColor : def.FontColor;
    bold = def.Bold;
    if (m_grid->OnCellFormating)
        m_grid->OnCellFormating(m_grid, column, row, textColor, bold, state);
}

void TGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int column = index.column();
    const int row = index.row();
    const TGridColumns &columns = m_grid->Columns();
    const TGridColumn &def = columns[column];
    const TGridLook &look = m_grid->Look();
    const TRect cell = QRectToTRect(option.rect);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool hasFocus = m_grid->View()->hasFocus();
    const QString text = m_grid->Model().CellText(column, row);
    const TCellState state = cellState(option, index, text);
    const bool focusedCell = (state & csFocused) != 0;

    TColor cellColor = def.Color;
    // Selection wins over the sorted-column shade, and the shade is worked out from the column's
    // own colour. OnCellColoring runs after this choice, so it also gets to see selected cells.
    if (selected)
        cellColor = hasFocus ? look.SelectionColor : look.InactiveSelectionColor;
    else if (column == m_grid->Model().SortedColumn())
        cellColor = look.SortedCellColor(def.Color);
    TColor gridColor = look.GridLinesColor;
    if (m_grid->OnCellColoring)
        m_grid->OnCellColoring(m_grid, column, row, cellColor, gridColor, state);

    TColor textColor = clNone;
    bool bold = false;
    formatCell(column, row, state, textColor, bold);

    // The painter is shared with the other cells of the view, so the pen, brush, font and render
    // hint set below must be undone before returning.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    FillGridRect(*painter, cell, cellColor);
    paintContent(*painter, cell, column, row, text, textColor, bold);
    // The lines come after the content because the fill covers the whole cell, including the last
    // pixel row and column where they belong.
    if (m_grid->GridLines()) {
        const bool lastRow = m_grid->IsLastShownRow(row);
        const bool lastColumn = column == columns.LastVisibleColumn();
        PaintBottomLine(*painter, cell, look.CellBottomLineColor(gridColor, lastRow));
        PaintRightLine(*painter, cell, look.CellRightLineColor(gridColor, lastColumn));
    }
    if (focusedCell && !look.DoNotDrawFocusRect) {
        QPen pen(TColorToQColor(textColor), 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // An outline drawn by a one-pixel pen covers one pixel more than its width and height. In
        // a cell from 0 to 64 the width 62 reaches pixel 62, which leaves the grid line at 63
        // visible.
        painter->drawRect(QRect(cell.Left, cell.Top, RectWidth(cell) - 2, RectHeight(cell) - 2));
    }
    painter->restore();
    if (m_grid->Vy_AfterDrawCell)
        m_grid->Vy_AfterDrawCell(m_grid, column, row, cell, state);
}

// Check boxes and images are drawn and return at once; the text kinds fall through to the common
// text code, a tree cell after its glyph.
void TGridDelegate::paintContent(QPainter &painter, const TRect &cell, int column, int row, const QString &text,
                                 TColor textColor, bool bold) const
{
    const TGridModel &model = m_grid->Model();
    const TGridColumn &def = model.Columns()[column];
    switch (def.Kind) {
    case gckCheckBox:
        paintCheckBox(painter, cell, model.Checked(column, row), textColor);
        return;
    case gckImage: {
        const int image = model.ImageIndex(column, row);
        // An index outside the image list, such as -1, leaves the cell with only its background.
        if (image < 0 || image >= m_grid->Images().size())
            return;
        const QPixmap &pixmap = m_grid->Images()[image];
        // The size is taken in device-independent pixels so that a high-resolution pixmap is still
        // centred. A 16 wide image in a cell from 0 to 64 starts at (0 + 64 - 16) / 2 = 24.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter.drawPixmap((cell.Left + cell.Right - size.width()) / 2, (cell.Top + cell.Bottom - size.height()) / 2,
                           pixmap);
        return;
    }
    case gckNumber:
    case gckText:
    case gckTree:
        break;
    }
    if (def.Kind == gckTree)
        paintTreeGlyph(painter, cell, row, textColor);
    const TCellText shown = cellText(cell, def.Kind == gckTree ? row : -1, text, bold);
    if (shown.Shown.isEmpty() || IsRectEmpty(shown.Rect))
        return;
    painter.setFont(shown.Font);
    painter.setPen(TColorToQColor(textColor));
    painter.drawText(TRectToQRect(shown.Rect), int(def.Alignment | Qt::TextSingleLine), shown.Shown);
}

// Works out the text rectangle, the font and the elided text for both paint and helpEvent. A
// treeRow of -1 means there is no glyph to make room for.
TGridDelegate::TCellText TGridDelegate::cellText(const TRect &cell, int treeRow, const QString &text, bool bold) const
{
    TCellText result;
    // The extra pixel at the right and bottom belongs to the grid lines. A cell from 0 to 64 gives
    // text from 3 to 60.
    result.Rect = {cell.Left + GridCellPadding, cell.Top, cell.Right - GridCellPadding - 1, cell.Bottom - 1};
    // Text starts after the glyph's space even when the row has no children, so rows of one level
    // line up. At level 1 in a cell starting at 0 the glyph is at 19 and the text at 19 + 9 + 3 =
    // 31.
    if (treeRow >= 0)
        result.Rect.Left = treeGlyphLeft(cell.Left, treeRow) + GridTreeGlyph + GridCellPadding;
    result.Font = m_grid->font();
    result.Font.setBold(bold);
    // Measured with the final font, since bold text is usually wider. The width is held at 0 or
    // more because a narrow column or deep level can put Right before Left.
    result.Shown = QFontMetrics(result.Font).elidedText(text, Qt::ElideRight, std::max(RectWidth(result.Rect), 0));
    return result;
}

bool TGridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    // Anything this method does not answer goes to the base class, which shows the model's own
    // tooltip if there is one.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const int column = index.column();
    const int row = index.row();
    const TGridColumnKind kind = m_grid->Columns()[column].Kind;
    const QString text = m_grid->Model().CellText(column, row);
    if (text.isEmpty() || kind == gckCheckBox || kind == gckImage)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The view leaves the selection out of a tooltip's options; the formatting may depend on it.
    QStyleOptionViewItem painted = option;
    if (view->selectionModel()->isSelected(index))
        painted.state |= QStyle::State_Selected;
    TColor textColor = clNone;
    bool bold = false;
    formatCell(column, row, cellState(painted, index, text), textColor, bold);
    const TCellText shown = cellText(QRectToTRect(option.rect), kind == gckTree ? row : -1, text, bold);
    // Eliding returns the text unchanged when it fits, so equality means the user already sees all
    // of it.
    if (shown.Shown == text)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Passing the cell's rectangle makes Qt hide the tip once the mouse leaves the cell.
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}

void TGridDelegate::paintCheckBox(QPainter &painter, const TRect &cell, bool checked, TColor color) const
{
    constexpr int Box = 13;
    const int left = (cell.Left + cell.Right - Box) / 2;
    // The bottom grid line is left out of the centring: in a cell from 0 to 20 the box starts at
    // (20 - 1 - 13) / 2 = 3 and covers pixel rows 3 to 15.
    const int top = (cell.Top + cell.Bottom - 1 - Box) / 2;
    const QColor pen = TColorToQColor(color);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(left, top, Box - 1, Box - 1);
    if (!checked)
        return;
    // A check mark of two strokes, three pixels thick.
    for (int d = 0; d < 3; ++d) {
        painter.drawLine(left + 3, top + 5 + d, left + 5, top + 7 + d);
        painter.drawLine(left + 5, top + 7 + d, left + 9, top + 3 + d);
    }
}

int TGridDelegate::treeGlyphLeft(int cellLeft, int row) const
{
    // Level 0 starts right after the padding. Level 2 in a cell starting at 0 gives 0 + 3 + 2 * 16
    // = 35.
    return cellLeft + GridCellPadding + m_grid->Model().Tree().Level(row) * GridTreeIndent;
}

// Draws a box with a minus for an expanded row and adds the upright stroke for a collapsed one,
// making a plus. Rows without children get no glyph.
void TGridDelegate::paintTreeGlyph(QPainter &painter, const TRect &cell, int row, TColor color) const
{
    const TGridTree &tree = m_grid->Model().Tree();
    const int glyphLeft = treeGlyphLeft(cell.Left, row);
    if (tree.HasChildren(row)) {
        const int top = (cell.Top + cell.Bottom - 1 - GridTreeGlyph) / 2;
        const int middle = top + GridTreeGlyph / 2;
        painter.setPen(TColorToQColor(color));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(glyphLeft, top, GridTreeGlyph - 1, GridTreeGlyph - 1);
        painter.drawLine(glyphLeft + 2, middle, glyphLeft + GridTreeGlyph - 3, middle);
        if (!tree.Expanded(row))
            painter.drawLine(glyphLeft + GridTreeGlyph / 2, top + 2, glyphLeft + GridTreeGlyph / 2,
                             top + GridTreeGlyph - 3);
    }
}

bool TGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    const int column = index.column();
    const int row = index.row();
    const TGridColumn &def = m_grid->Columns()[column];
    // A click counts on release, with the left button and inside the cell, so dragging out of the
    // cell before letting go does nothing.
    const bool click = event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (def.Kind == gckTree && click) {
        const TGridTree &tree = m_grid->Model().Tree();
        const int glyphLeft = treeGlyphLeft(option.rect.left(), row);
        const int x = static_cast<QMouseEvent *>(event)->position().toPoint().x();
        // Only the horizontal position is tested, so the full height of the row reacts. At level 0
        // in a cell starting at 0, x from 3 to 11 hits the glyph.
        if (tree.HasChildren(row) && x >= glyphLeft && x < glyphLeft + GridTreeGlyph) {
            m_grid->ToggleExpanded(row);
            return true;
        }
    }
    // A click anywhere in the cell toggles, not just on the drawn box. Returning true keeps the
    // base class from handling the same event again.
    if (def.Kind == gckCheckBox && !m_grid->ReadOnly() && (click || space)) {
        model->setData(index, m_grid->Model().Checked(column, row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        if (m_grid->OnAfterEdit)
            m_grid->OnAfterEdit(m_grid, column, row);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void TGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The value is written first so that OnAfterEdit finds the new one in the model.
    QStyledItemDelegate::setModelData(editor, model, index);
    if (m_grid->OnAfterEdit)
        m_grid->OnAfterEdit(m_grid, index.column(), index.row());
}
