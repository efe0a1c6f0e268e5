#pragma once

#include "base/rects.h"

#include <QHeaderView>

class TNextGrid;

// The column header of a grid in the flat style: each section filled with its column's header
// colour, its caption, the sort mark of the sorted column, and a right and bottom line in the
// header-line colour (only the bottom line on the last column when the grid asks for it).
// A click on a sortable column sorts the grid.
class TGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TGridHeader(TNextGrid *grid);

    [[nodiscard]] QSize sizeHint() const override;
    // A section's rectangle in the header's viewport.
    [[nodiscard]] TRect SectionRect(int logicalIndex) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintHeaderSection(QPainter &painter, int logicalIndex) const;
    void onSectionClicked(int logicalIndex);

    TNextGrid *m_grid;
};

// The indicator column: one cell per row, filled with the indicator colours; the current row
// shows the hot background and a triangle, other selected rows the hot background alone.
// A row dragged here by its cell is moved when the grid allows row moving.
class TGridIndicator : public QHeaderView
{
    Q_OBJECT

public:
    explicit TGridIndicator(TNextGrid *grid);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] TRect CellRect(int row) const;
    // Ends a row drag without moving anything.
    void CancelDrag() { m_dragRow = -1; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintCell(QPainter &painter, int row) const;

    TNextGrid *m_grid;
    int m_dragRow = -1;
};

// The corner boxes beside the header (top) and the footer (bottom): filled and given a right
// and bottom line in the top or bottom box colours.
void PaintCornerBox(QPainter &painter, const TNextGrid &grid, const TRect &box, int boxTopInGrid);
