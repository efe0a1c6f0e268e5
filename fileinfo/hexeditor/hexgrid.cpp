/*
 * Turns scroll-bar, mouse, wheel and resize events into changes of the grid metrics and the
 * current cell. Whatever alters the metrics runs through changeMetrics, which brings the current
 * cell, the scroll bars and the picture back in line with them. Mouse, wheel and timer moves of
 * the current cell run through MoveColRow, where a subclass can refuse them in SelectCell. A left
 * press starts a drag, and a timer carries it on while the mouse is outside the scrolled cells.
 */
#include "fileinfo/hexeditor/hexgrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

constexpr quint32 kAutoScrollInterval = 60;

} // namespace

HexGrid::HexGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    // Off until dragTo starts it for a drag that leaves the scrolled cells.
    m_autoScrollTimer.SetEnabled(false);
    m_autoScrollTimer.SetInterval(kAutoScrollInterval);
    m_autoScrollTimer.OnTimer = [this](void *) { onAutoScrollTimer(); };
}

template <typename Change>
void HexGrid::changeMetrics(Change change)
{
    // Compared at the end, so TopLeftChanged runs only after a real scroll, when the current cell
    // and the scroll bars already fit the new metrics.
    const qint64 oldTop = m_metrics.topRow();
    const int oldLeft = m_metrics.leftCol();
    change();
    keepCurrentInside();
    updateScrollBars();
    viewport()->update();
    if (m_metrics.topRow() != oldTop || m_metrics.leftCol() != oldLeft)
        TopLeftChanged();
}

void HexGrid::SetColCount(int count)
{
    changeMetrics([&] { m_metrics.setColCount(count); });
}

void HexGrid::SetRowCount(qint64 count)
{
    changeMetrics([&] { m_metrics.setRowCount(count); });
}

void HexGrid::SetFixedCols(int count)
{
    changeMetrics([&] { m_metrics.setFixedCols(count); });
}

void HexGrid::SetFixedRows(qint64 count)
{
    changeMetrics([&] { m_metrics.setFixedRows(count); });
}

void HexGrid::SetColWidths(int col, int width)
{
    changeMetrics([&] { m_metrics.setColWidth(col, width); });
}

void HexGrid::SetRowHeights(qint64 row, int height)
{
    changeMetrics([&] { m_metrics.setRowHeight(row, height); });
}

void HexGrid::SetDefaultRowHeight(int height)
{
    changeMetrics([&] { m_metrics.setDefaultRowHeight(height); });
}

void HexGrid::SetTopRow(qint64 row)
{
    changeMetrics([&] { m_metrics.setTopRow(row); });
}

void HexGrid::SetLeftCol(int col)
{
    changeMetrics([&] { m_metrics.setLeftCol(col); });
}

void HexGrid::MoveColRow(int col, qint64 row, bool moveAnchor, bool show)
{
    Q_UNUSED(moveAnchor)
    if (col < m_metrics.fixedCols() || col >= m_metrics.colCount() || row < m_metrics.fixedRows()
        || row >= m_metrics.rowCount())
        return;
    if (!SelectCell(col, row))
        return;
    // Stored before scrolling, because changeMetrics may call TopLeftChanged, which must see the
    // new cell.
    m_col = col;
    m_row = row;
    if (show)
        changeMetrics([&] { m_metrics.scrollIntoView(col, row); });
    viewport()->update();
}

bool HexGrid::SelectCell(int col, qint64 row)
{
    Q_UNUSED(col)
    Q_UNUSED(row)
    return true;
}

void HexGrid::Paint(QPainter &painter)
{
    Q_UNUSED(painter)
}

void HexGrid::keepCurrentInside()
{
    // std::clamp needs a lower bound no greater than the upper one. With 2 columns, both fixed,
    // the upper bound would be 1 and the lower 2; std::max lifts the upper to 2.
    m_col = std::clamp(m_col, m_metrics.fixedCols(), std::max(m_metrics.colCount() - 1, m_metrics.fixedCols()));
    m_row = std::clamp<qint64>(m_row, m_metrics.fixedRows(), std::max(m_metrics.rowCount() - 1, m_metrics.fixedRows()));
}

void HexGrid::updateScrollBars()
{
    // The calls below can enter scrollContentsBy at once. Without this flag they would start
    // another changeMetrics and could round the top row down to a whole step.
    m_updatingScrollBars = true;
    const qint64 rowSteps = m_metrics.maxTopRow() - m_metrics.fixedRows();
    // 5,000,000,000 row steps give 2 + 1 = 3 rows per bar step and a bar range up to
    // 1,666,666,666. The added 1 also keeps the divisor from being 0.
    m_rowsPerStep = rowSteps / std::numeric_limits<int>::max() + 1;
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, int(rowSteps / m_rowsPerStep));
    vertical->setPageStep(int(std::max<qint64>(m_metrics.visibleRowCount() / m_rowsPerStep, 1)));
    vertical->setValue(int((m_metrics.topRow() - m_metrics.fixedRows()) / m_rowsPerStep));
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, m_metrics.maxLeftCol() - m_metrics.fixedCols());
    horizontal->setPageStep(std::max(m_metrics.visibleColCount(), 1));
    horizontal->setValue(m_metrics.leftCol() - m_metrics.fixedCols());
    m_updatingScrollBars = false;
}

void HexGrid::scrollContentsBy(int dx, int dy)
{
    // The deltas aren't needed: the new place is read from the bars, and the viewport is repainted
    // instead of shifted.
    Q_UNUSED(dx)
    Q_UNUSED(dy)
    if (!m_updatingScrollBars)
        onScrollBarMoved();
}

void HexGrid::onScrollBarMoved()
{
    const QScrollBar *vertical = verticalScrollBar();
    // The division in updateScrollBars drops a remainder, so the bar's end must mean the last top
    // row. With 5,000,000,000 row steps at 3 rows each, multiplying back would stop 2 rows short.
    const qint64 top = vertical->value() == vertical->maximum()
                           ? m_metrics.maxTopRow()
                           : m_metrics.fixedRows() + qint64(vertical->value()) * m_rowsPerStep;
    const int left = m_metrics.fixedCols() + horizontalScrollBar()->value();
    // Both directions change in one call, so a subclass hears of one scroll at most.
    changeMetrics([&] {
        m_metrics.setTopRow(top);
        m_metrics.setLeftCol(left);
    });
}

void HexGrid::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(viewport());
    Paint(painter);
}

void HexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    changeMetrics([&] { m_metrics.setClientSize(viewport()->width(), viewport()->height()); });
}

bool HexGrid::insideScrolledCells(const QPoint &point) const
{
    // AutoScrollStep tests the same four edges, so a point outside gives it at least one
    // direction.
    return point.x() >= m_metrics.fixedWidth() && point.x() < m_metrics.gridWidth()
           && point.y() >= m_metrics.fixedHeight() && point.y() < m_metrics.gridHeight();
}

void HexGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const TGridCoord cell = MouseCoord(point.x(), point.y());
    // A press on a fixed cell takes the focus but starts no drag.
    if (cell.X < m_metrics.fixedCols() || cell.Y < m_metrics.fixedRows())
        return;
    MoveColRow(cell.X, cell.Y, true, true);
    // Set after the move, so IsMouseSelecting is still false while SelectCell is asked about the
    // press, and true for the moves of the drag.
    m_mouseSelecting = true;
    m_lastMouse = point;
}

void HexGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking is on, so moves also arrive with no button down.
    if (!m_mouseSelecting || !(event->buttons() & Qt::LeftButton))
        return;
    dragTo(event->position().toPoint());
}

void HexGrid::dragTo(const QPoint &point)
{
    // Kept for the timer, since a mouse held still sends no further moves.
    m_lastMouse = point;
    if (!insideScrolledCells(point)) {
        if (!m_autoScrollTimer.Enabled())
            m_autoScrollTimer.Start();
        return;
    }
    m_autoScrollTimer.Stop();
    const TGridCoord cell = MouseCoord(point.x(), point.y());
    // Moves within the current cell are dropped, which saves a SelectCell call and a repaint for
    // each.
    if (cell.X >= 0 && (cell.X != m_col || cell.Y != m_row))
        MoveColRow(cell.X, cell.Y, false, true);
}

void HexGrid::onAutoScrollTimer()
{
    if (!m_mouseSelecting || insideScrolledCells(m_lastMouse)) {
        m_autoScrollTimer.Stop();
        return;
    }
    AutoScrollStep(m_lastMouse);
}

void HexGrid::AutoScrollStep(const QPoint &mouse)
{
    // Rows and columns are stepped apart, so a mouse beyond a corner moves the cell diagonally. At
    // the edge nothing changes: row 99 of 100 gives min(100, 99) = 99, and no move is made.
    int col = m_col;
    qint64 row = m_row;
    if (mouse.y() < m_metrics.fixedHeight())
        row = std::max(row - 1, m_metrics.fixedRows());
    else if (mouse.y() >= m_metrics.gridHeight())
        row = std::min(row + 1, m_metrics.rowCount() - 1);
    if (mouse.x() < m_metrics.fixedWidth())
        col = std::max(col - 1, m_metrics.fixedCols());
    else if (mouse.x() >= m_metrics.gridWidth())
        col = std::min(col + 1, m_metrics.colCount() - 1);
    if (col != m_col || row != m_row)
        MoveColRow(col, row, false, true);
}

void HexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button leaves the drag running.
    if (event->button() == Qt::LeftButton) {
        m_mouseSelecting = false;
        m_autoScrollTimer.Stop();
    }
}

void HexGrid::wheelEvent(QWheelEvent *event)
{
    // The wheel moves the current cell, one row per event however large the delta, and the view
    // follows.
    const int delta = event->angleDelta().y();
    if (delta < 0 && m_row < m_metrics.rowCount() - 1)
        MoveColRow(m_col, m_row + 1, true, true);
    else if (delta > 0 && m_row > m_metrics.fixedRows())
        MoveColRow(m_col, m_row - 1, true, true);
    // Accepted even at the first or last row, so the event isn't passed on to the parent widget.
    event->accept();
}
