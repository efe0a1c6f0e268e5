#pragma once

#include "components/nextgrid.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QStyledItemDelegate>

class QPainter;

// Fills r with a colour on a painter (system colours resolved; clNone paints nothing). Grid
// lines are one-pixel rectangles, so every pixel is exact.
void FillGridRect(QPainter &painter, const TRect &r, TColor color);
// The right and bottom line of a cell (its last pixel column and row).
void PaintRightLine(QPainter &painter, const TRect &r, TColor color);
void PaintBottomLine(QPainter &painter, const TRect &r, TColor color);

// Paints the cells of a grid: background (selection, sorted column, the owner's colouring),
// content by column kind (text, formatted number, check box, image, tree), grid lines with the
// last-row and last-column colours, the focus rectangle, then Vy_AfterDrawCell. A text too long
// for its cell ends in "…", and the cell's tooltip then shows all of it. Toggles check boxes on
// click or Space and reports edits.
class TGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TGridDelegate(TNextGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Where a text cell's text goes, in which font, and what of it fits.
    struct TCellText
    {
        TRect Rect;
        QFont Font;
        QString Shown;
    };

    [[nodiscard]] TCellState cellState(const QStyleOptionViewItem &option, const QModelIndex &index,
                                       const QString &text) const;
    // The text colour and boldness, as the column and then the owner's formatting say.
    void formatCell(int column, int row, TCellState state, TColor &textColor, bool &bold) const;
    [[nodiscard]] TCellText cellText(const TRect &cell, int row, const QString &text, bool bold) const;
    void paintContent(QPainter &painter, const TRect &cell, int column, int row, const QString &text,
                      TColor textColor, bool bold) const;
    void paintCheckBox(QPainter &painter, const TRect &cell, bool checked, TColor color) const;
    // Where a tree row's glyph starts in its cell (its level's indentation).
    [[nodiscard]] int treeGlyphLeft(int cellLeft, int row) const;
    void paintTreeGlyph(QPainter &painter, const TRect &cell, int row, TColor color) const;

    TNextGrid *m_grid;
};

// The indentation of one tree level and the size of the expand glyph.
inline constexpr int GridTreeIndent = 16;
inline constexpr int GridTreeGlyph = 9;
// The text's distance from the cell's sides.
inline constexpr int GridCellPadding = 3;
