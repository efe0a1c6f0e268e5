#pragma once

#include "base/rects.h"

#include <QtGlobal>

#include <map>
#include <vector>

// A cell of the grid: column and row; -1 each for a point outside every cell.
struct TGridCoord
{
    int X = -1;
    qint64 Y = -1;

    friend constexpr bool operator==(const TGridCoord &, const TGridCoord &) = default;
};

// The arithmetic of a grid that scrolls by whole rows and columns: counts, fixed rows and
// columns (never scrolled, at the top and left), per-column widths, per-row heights over a
// default height, the client extent and the top-left scrolled cell.
// Coordinates are client pixels. The fixed cells take the space from (0, 0); the scrolled
// cells follow from TopRow and LeftCol. Only the visible rows are ever walked, so a grid of
// millions of rows costs no more than one of ten.
class GridMetrics
{
public:
    [[nodiscard]] int colCount() const { return int(m_colWidths.size()); }
    // New columns take the default width 64.
    void setColCount(int count);
    [[nodiscard]] qint64 rowCount() const { return m_rowCount; }
    void setRowCount(qint64 count);
    [[nodiscard]] int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);
    [[nodiscard]] qint64 fixedRows() const { return m_fixedRows; }
    void setFixedRows(qint64 count);

    [[nodiscard]] int colWidth(int col) const;
    void setColWidth(int col, int width);
    // Every row without a height of its own has the default height; setting the default drops
    // the heights of single rows.
    [[nodiscard]] int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height);
    [[nodiscard]] int rowHeight(qint64 row) const;
    void setRowHeight(qint64 row, int height);

    [[nodiscard]] int clientWidth() const { return m_clientWidth; }
    [[nodiscard]] int clientHeight() const { return m_clientHeight; }
    void setClientSize(int width, int height);

    // The first scrolled row and column shown; held within the fixed count .. the largest value
    // that still fills the client (maxTopRow, maxLeftCol).
    [[nodiscard]] qint64 topRow() const { return m_topRow; }
    void setTopRow(qint64 row);
    [[nodiscard]] int leftCol() const { return m_leftCol; }
    void setLeftCol(int col);
    [[nodiscard]] qint64 maxTopRow() const;
    [[nodiscard]] int maxLeftCol() const;

    // Scrolled rows and columns that are shown whole from TopRow and LeftCol (at least 1 while
    // there are scrolled cells).
    [[nodiscard]] qint64 visibleRowCount() const;
    [[nodiscard]] int visibleColCount() const;

    // Drawing geometry: the right edge of the fixed columns, the bottom of the fixed rows, and
    // the right and bottom edges of the last (maybe partly) visible cell, clipped to the client.
    [[nodiscard]] int fixedWidth() const;
    [[nodiscard]] int fixedHeight() const;
    [[nodiscard]] int gridWidth() const;
    [[nodiscard]] int gridHeight() const;
    // The last row and column with any visible pixel (the fixed count - 1 when none).
    [[nodiscard]] qint64 lastVisibleRow() const;
    [[nodiscard]] int lastVisibleCol() const;

    // The client rectangle of a cell; empty when no part of it is visible.
    [[nodiscard]] TRect cellRect(int col, qint64 row) const;
    // The cell under a client point; -1, -1 outside every visible cell.
    [[nodiscard]] TGridCoord mouseCoord(int x, int y) const;
    // Scrolls as little as possible so that the cell is shown whole (or starts at the fixed
    // edge when it is larger than the space). Returns whether TopRow or LeftCol changed.
    bool scrollIntoView(int col, qint64 row);

private:
    // Left edge of a visible column (scrolled columns from LeftCol); -1 when not visible.
    [[nodiscard]] int colLeft(int col) const;
    [[nodiscard]] int rowTop(qint64 row) const;
    // The visible column or row at a client coordinate; -1 when none.
    [[nodiscard]] int colAt(int x) const;
    [[nodiscard]] qint64 rowAt(int y) const;
    void clampTopLeft();

    std::vector<int> m_colWidths;
    std::map<qint64, int> m_rowHeights;
    qint64 m_rowCount = 0;
    int m_fixedCols = 0;
    qint64 m_fixedRows = 0;
    int m_defaultRowHeight = 24;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    qint64 m_topRow = 0;
    int m_leftCol = 0;
};
