#pragma once

#include "fileinfo/hexeditor/gridmetrics.h"

#include "components/vyptimer.h"

#include "base/rects.h"

#include <QAbstractScrollArea>

class QPainter;

// The grid the hex editor stands on: a scroll area that scrolls by whole rows and columns,
// with fixed rows and columns, per-column widths and per-row heights, a current cell, mouse
// and cell mapping, click-and-drag moving of the current cell with auto-scroll, and scroll
// bars that track the thumb. It draws nothing itself: a subclass paints everything in Paint.
// The arithmetic is GridMetrics; coordinates are those of the viewport (the client area).
class HexGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit HexGrid(QWidget *parent = nullptr);

    [[nodiscard]] const GridMetrics &Metrics() const { return m_metrics; }

    [[nodiscard]] int ColCount() const { return m_metrics.colCount(); }
    void SetColCount(int count);
    [[nodiscard]] qint64 RowCount() const { return m_metrics.rowCount(); }
    void SetRowCount(qint64 count);
    [[nodiscard]] int FixedCols() const { return m_metrics.fixedCols(); }
    void SetFixedCols(int count);
    [[nodiscard]] qint64 FixedRows() const { return m_metrics.fixedRows(); }
    void SetFixedRows(qint64 count);
    [[nodiscard]] int ColWidths(int col) const { return m_metrics.colWidth(col); }
    void SetColWidths(int col, int width);
    [[nodiscard]] int RowHeights(qint64 row) const { return m_metrics.rowHeight(row); }
    void SetRowHeights(qint64 row, int height);
    [[nodiscard]] int DefaultRowHeight() const { return m_metrics.defaultRowHeight(); }
    void SetDefaultRowHeight(int height);

    // The current cell. It always lies in the scrolled part; a count change that removes it
    // moves it to the nearest remaining cell without asking SelectCell.
    [[nodiscard]] int Col() const { return m_col; }
    [[nodiscard]] qint64 Row() const { return m_row; }
    void SetCol(int col) { MoveColRow(col, m_row, true, true); }
    void SetRow(qint64 row) { MoveColRow(m_col, row, true, true); }
    // Makes (col, row) the current cell when SelectCell allows it; with show the view scrolls
    // so that the cell is visible. A cell outside the scrolled part is ignored. moveAnchor is
    // kept for the callers' sake: the grid keeps no range of its own.
    void MoveColRow(int col, qint64 row, bool moveAnchor, bool show);

    [[nodiscard]] qint64 TopRow() const { return m_metrics.topRow(); }
    void SetTopRow(qint64 row);
    [[nodiscard]] int LeftCol() const { return m_metrics.leftCol(); }
    void SetLeftCol(int col);
    [[nodiscard]] qint64 VisibleRowCount() const { return m_metrics.visibleRowCount(); }
    [[nodiscard]] int VisibleColCount() const { return m_metrics.visibleColCount(); }

    [[nodiscard]] TGridCoord MouseCoord(int x, int y) const { return m_metrics.mouseCoord(x, y); }
    [[nodiscard]] TRect CellRect(int col, qint64 row) const { return m_metrics.cellRect(col, row); }

    // Whether a mouse drag is moving the current cell.
    [[nodiscard]] bool IsMouseSelecting() const { return m_mouseSelecting; }
    // Whether the current cell moves on by itself towards a drag outside the scrolled cells.
    [[nodiscard]] bool IsAutoScrolling() const { return m_autoScrollTimer.Enabled(); }

protected:
    // Asked before the current cell changes; false keeps the old cell.
    virtual bool SelectCell(int col, qint64 row);
    // After TopRow or LeftCol changed.
    virtual void TopLeftChanged() {}
    // Paints the client area; the painter is on the viewport.
    virtual void Paint(QPainter &painter);
    // One step of the auto-scroll while a drag is outside the scrolled cells: the current cell
    // moves one row and/or column towards the mouse.
    virtual void AutoScrollStep(const QPoint &mouse);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Runs a change of the metrics, then reports a scroll, fixes the current cell and the
    // scroll bars, and repaints.
    template <typename Change>
    void changeMetrics(Change change);
    void keepCurrentInside();
    void updateScrollBars();
    void onScrollBarMoved();
    [[nodiscard]] bool insideScrolledCells(const QPoint &point) const;
    void dragTo(const QPoint &point);
    void onAutoScrollTimer();

    GridMetrics m_metrics;
    int m_col = 0;
    qint64 m_row = 0;
    bool m_mouseSelecting = false;
    bool m_updatingScrollBars = false;
    // Rows per scroll-bar step, so that any row count fits the bar's int range.
    qint64 m_rowsPerStep = 1;
    QPoint m_lastMouse;
    TVypTimer m_autoScrollTimer;
};
