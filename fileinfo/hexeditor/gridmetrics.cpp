/*
 * Computes where the cells of a scrolling grid lie, which of them are visible and how far the grid
 * may scroll. Each setter that changes a count, a size or the client extent ends in
 * clampTopLeft(), so the top-left scrolled cell stays within its limits after every change. The
 * queries walk from the fixed cells on to the scrolled ones, adding up widths or heights until the
 * client is full. Columns and rows follow the same scheme in twin methods.
 */
#include "fileinfo/hexeditor/gridmetrics.h"

#include <algorithm>

namespace {

constexpr int kDefaultColWidth = 64;

} // namespace

void GridMetrics::setColCount(int count)
{
    // Shrinking drops the widths of the removed columns; columns added later start at the default
    // again. A negative count acts as 0.
    m_colWidths.resize(size_t(std::max(count, 0)), kDefaultColWidth);
    m_fixedCols = std::min(m_fixedCols, colCount());
    clampTopLeft();
}

void GridMetrics::setRowCount(qint64 count)
{
    m_rowCount = std::max<qint64>(count, 0);
    // Heights of removed rows are erased, so that rows added again later do not inherit them. The
    // fixed count must shrink before the clamp, which uses it as its lower limit.
    m_rowHeights.erase(m_rowHeights.lower_bound(m_rowCount), m_rowHeights.end());
    m_fixedRows = std::min(m_fixedRows, m_rowCount);
    clampTopLeft();
}

void GridMetrics::setFixedCols(int count)
{
    m_fixedCols = std::clamp(count, 0, colCount());
    clampTopLeft();
}

void GridMetrics::setFixedRows(qint64 count)
{
    m_fixedRows = std::clamp<qint64>(count, 0, m_rowCount);
    clampTopLeft();
}

int GridMetrics::colWidth(int col) const
{
    return col >= 0 && col < colCount() ? m_colWidths[size_t(col)] : 0;
}

void GridMetrics::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount())
        return;
    m_colWidths[size_t(col)] = std::max(width, 0);
    clampTopLeft();
}

void GridMetrics::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
    m_rowHeights.clear();
    clampTopLeft();
}

int GridMetrics::rowHeight(qint64 row) const
{
    if (row < 0 || row >= m_rowCount)
        return 0;
    // Only rows with a height of their own are in the map. find() is used because operator[] would
    // add an entry on each query.
    const auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? m_defaultRowHeight : it->second;
}

void GridMetrics::setRowHeight(qint64 row, int height)
{
    if (row < 0 || row >= m_rowCount)
        return;
    m_rowHeights[row] = std::max(height, 0);
    clampTopLeft();
}

void GridMetrics::setClientSize(int width, int height)
{
    m_clientWidth = std::max(width, 0);
    m_clientHeight = std::max(height, 0);
    clampTopLeft();
}

void GridMetrics::setTopRow(qint64 row)
{
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    m_topRow = std::clamp<qint64>(row, m_fixedRows, std::max(maxTopRow(), m_fixedRows));
}

void GridMetrics::setLeftCol(int col)
{
    m_leftCol = std::clamp(col, m_fixedCols, std::max(maxLeftCol(), m_fixedCols));
}

// Walks back from the last row for as long as the rows still fit under the fixed ones. With 100
// rows of 24, one of them fixed, and a client height of 100, the space is 76: rows 99, 98 and 97
// use 72, a fourth would need 96, so the result is 97. The last row counts even when it is taller
// than the space.
qint64 GridMetrics::maxTopRow() const
{
    const int space = m_clientHeight - fixedHeight();
    qint64 row = m_rowCount - 1;
    int used = rowHeight(row);
    while (row - 1 >= m_fixedRows && used + rowHeight(row - 1) <= space) {
        --row;
        used += rowHeight(row);
    }
    return std::max(row, m_fixedRows);
}

int GridMetrics::maxLeftCol() const
{
    const int space = m_clientWidth - fixedWidth();
    int col = colCount() - 1;
    int used = colWidth(col);
    while (col - 1 >= m_fixedCols && used + colWidth(col - 1) <= space) {
        --col;
        used += colWidth(col);
    }
    return std::max(col, m_fixedCols);
}

qint64 GridMetrics::visibleRowCount() const
{
    qint64 count = 0;
    int y = fixedHeight();
    for (qint64 row = m_topRow; row < m_rowCount && y + rowHeight(row) <= m_clientHeight; ++row) {
        y += rowHeight(row);
        ++count;
    }
    // A first row too tall to be shown whole still counts as 1, so a caller paging by this number
    // keeps moving.
    return m_topRow < m_rowCount ? std::max<qint64>(count, 1) : 0;
}

int GridMetrics::visibleColCount() const
{
    int count = 0;
    int x = fixedWidth();
    for (int col = m_leftCol; col < colCount() && x + colWidth(col) <= m_clientWidth; ++col) {
        x += colWidth(col);
        ++count;
    }
    return m_leftCol < colCount() ? std::max(count, 1) : 0;
}

int GridMetrics::fixedWidth() const
{
    int width = 0;
    for (int col = 0; col < m_fixedCols; ++col)
        width += colWidth(col);
    return width;
}

int GridMetrics::fixedHeight() const
{
    int height = 0;
    for (qint64 row = 0; row < m_fixedRows; ++row)
        height += rowHeight(row);
    return height;
}

int GridMetrics::gridWidth() const
{
    int x = fixedWidth();
    for (int col = m_leftCol; col < colCount() && x < m_clientWidth; ++col)
        x += colWidth(col);
    // The walk ends with the cell that crosses the client edge, so x may lie beyond it and is cut
    // back here.
    return std::min(x, m_clientWidth);
}

int GridMetrics::gridHeight() const
{
    int y = fixedHeight();
    for (qint64 row = m_topRow; row < m_rowCount && y < m_clientHeight; ++row)
        y += rowHeight(row);
    return std::min(y, m_clientHeight);
}

qint64 GridMetrics::lastVisibleRow() const
{
    qint64 last = m_fixedRows - 1;
    int y = fixedHeight();
    // The test looks at where a row starts, not where it ends, so a partly shown row counts here,
    // unlike in visibleRowCount().
    for (qint64 row = m_topRow; row < m_rowCount && y < m_clientHeight; ++row) {
        y += rowHeight(row);
        last = row;
    }
    return last;
}

int GridMetrics::lastVisibleCol() const
{
    int last = m_fixedCols - 1;
    int x = fixedWidth();
    for (int col = m_leftCol; col < colCount() && x < m_clientWidth; ++col) {
        x += colWidth(col);
        last = col;
    }
    return last;
}

int GridMetrics::colLeft(int col) const
{
    if (col < 0 || col >= colCount())
        return -1;
    int x = 0;
    // Fixed columns are measured from 0, whatever the scroll position is.
    if (col < m_fixedCols) {
        for (int c = 0; c < col; ++c)
            x += colWidth(c);
        return x < m_clientWidth ? x : -1;
    }
    // A scrolled column left of m_leftCol is hidden behind the fixed ones and has no position.
    if (col < m_leftCol)
        return -1;
    x = fixedWidth();
    for (int c = m_leftCol; c < col && x < m_clientWidth; ++c)
        x += colWidth(c);
    return x < m_clientWidth ? x : -1;
}

int GridMetrics::rowTop(qint64 row) const
{
    if (row < 0 || row >= m_rowCount)
        return -1;
    int y = 0;
    if (row < m_fixedRows) {
        for (qint64 r = 0; r < row; ++r)
            y += rowHeight(r);
        return y < m_clientHeight ? y : -1;
    }
    if (row < m_topRow)
        return -1;
    y = fixedHeight();
    for (qint64 r = m_topRow; r < row && y < m_clientHeight; ++r)
        y += rowHeight(r);
    return y < m_clientHeight ? y : -1;
}

TRect GridMetrics::cellRect(int col, qint64 row) const
{
    const int left = colLeft(col);
    const int top = rowTop(row);
    if (left < 0 || top < 0)
        return {};
    return {left, top, left + colWidth(col), top + rowHeight(row)};
}

TGridCoord GridMetrics::mouseCoord(int x, int y) const
{
    // This test must come first: colAt() and rowAt() compare only with the far edge of a cell, so
    // a negative coordinate would hit the first one.
    if (x < 0 || y < 0 || x >= m_clientWidth || y >= m_clientHeight)
        return {};
    const int col = colAt(x);
    const qint64 row = rowAt(y);
    if (col < 0 || row < 0)
        return {};
    return {col, row};
}

int GridMetrics::colAt(int x) const
{
    int left = 0;
    for (int col = 0; col < m_fixedCols; ++col) {
        left += colWidth(col);
        // left is already the right edge of col here. A column of width 0 leaves it unchanged and
        // so can never be hit.
        if (x < left)
            return col;
    }
    for (int col = m_leftCol; col < colCount() && left < m_clientWidth; ++col) {
        left += colWidth(col);
        if (x < left)
            return col;
    }
    return -1;
}

qint64 GridMetrics::rowAt(int y) const
{
    int top = 0;
    for (qint64 row = 0; row < m_fixedRows; ++row) {
        top += rowHeight(row);
        if (y < top)
            return row;
    }
    // top carries on from the fixed rows, so the first scrolled row is taken to start directly
    // below them.
    for (qint64 row = m_topRow; row < m_rowCount && top < m_clientHeight; ++row) {
        top += rowHeight(row);
        if (y < top)
            return row;
    }
    return -1;
}

// A cell before the top-left one becomes the first shown. For a cell further on, the walk goes
// back from it while the cells between still fit, and stops at the current top or left at the
// latest, so a cell already shown whole moves nothing. With space 76, rows of 24 and top row 1,
// row 10 makes row 8 the top. Fixed cells and indexes out of range do not scroll their direction.
bool GridMetrics::scrollIntoView(int col, qint64 row)
{
    const qint64 oldTop = m_topRow;
    const int oldLeft = m_leftCol;
    if (row >= m_fixedRows && row < m_rowCount) {
        if (row < m_topRow) {
            setTopRow(row);
        } else {
            const int space = m_clientHeight - fixedHeight();
            qint64 top = row;
            int used = rowHeight(row);
            while (top - 1 >= m_topRow && used + rowHeight(top - 1) <= space)
                used += rowHeight(--top);
            setTopRow(top);
        }
    }
    if (col >= m_fixedCols && col < colCount()) {
        if (col < m_leftCol) {
            setLeftCol(col);
        } else {
            const int space = m_clientWidth - fixedWidth();
            int left = col;
            int used = colWidth(col);
            while (left - 1 >= m_leftCol && used + colWidth(left - 1) <= space)
                used += colWidth(--left);
            setLeftCol(left);
        }
    }
    return m_topRow != oldTop || m_leftCol != oldLeft;
}

void GridMetrics::clampTopLeft()
{
    setTopRow(m_topRow);
    setLeftCol(m_leftCol);
}
