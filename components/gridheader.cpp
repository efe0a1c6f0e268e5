/*
 * Draws the column header and the row indicator in place of Qt's styled headers, while QHeaderView
 * still supplies section geometry, scrolling and clicks. Both paint only the visual range touched
 * by the update and look up the logical index for each place, since the order on screen may differ
 * from the column index. A header click asks the grid to sort and the mark is drawn from the
 * model's sort state. In the indicator, a press remembers a row and the release asks the grid to
 * move it.
 */
#include "components/gridheader.h"

#include "components/griddelegate.h"
#include "components/nextgrid.h"

#include "base/colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <utility>

namespace {

// The visual indexes a horizontal or vertical header paints for an area of its viewport.
std::pair<int, int> visualRange(const QHeaderView &header, int from, int to)
{
    // visualIndexAt gives -1 where there is no section, for example right of the last column. Such
    // an end is widened to the first or last section, so the range may be larger than needed but
    // misses nothing.
    int first = header.visualIndexAt(from);
    int last = header.visualIndexAt(to);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = header.count() - 1;
    return {first, last};
}

void paintTriangle(QPainter &painter, const std::array<TPoint, 3> &points, TColor color)
{
    QPolygon polygon;
    for (const TPoint &p : points)
        polygon.append(QPoint(p.X, p.Y));
    // The pen has the fill's colour, so the outline pixels belong to the triangle and its corner
    // points are painted too.
    painter.setPen(TColorToQColor(color));
    painter.setBrush(TColorToQColor(color));
    painter.drawPolygon(polygon);
}

} // namespace

// The caller passes the box's top in the grid's coordinates, not its own, because that position
// decides between the top and bottom colours. The footer adds its y() for this.
void PaintCornerBox(QPainter &painter, const TNextGrid &grid, const TRect &box, int boxTopInGrid)
{
    const bool top = IsTopCornerBox(boxTopInGrid, 0);
    FillGridRect(painter, box, grid.Look().CornerBoxFill(top));
    PaintRightLine(painter, box, grid.Look().CornerBoxLine(top));
    PaintBottomLine(painter, box, grid.Look().CornerBoxLine(top));
}

TGridHeader::TGridHeader(TNextGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // The mark is drawn by paintHeaderSection from the model, so Qt's own indicator stays off.
    setSortIndicatorShown(false);
    // Column widths may go down to 0, which a larger minimum would prevent.
    setMinimumSectionSize(0);
    setDefaultSectionSize(DefaultGridColumnWidth);
    connect(this, &QHeaderView::sectionClicked, this, &TGridHeader::onSectionClicked);
}

QSize TGridHeader::sizeHint() const
{
    return {length(), m_grid->HeaderHeight()};
}

TRect TGridHeader::SectionRect(int logicalIndex) const
{
    const int left = sectionViewportPosition(logicalIndex);
    return {left, 0, left + sectionSize(logicalIndex), viewport()->height()};
}

void TGridHeader::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect area = event->rect();
    FillGridRect(painter, QRectToTRect(area), m_grid->Look().Color);
    if (count() == 0)
        return;
    const auto [first, last] = visualRange(*this, area.left(), area.right());
    painter.setFont(m_grid->HeaderFont());
    for (int visual = first; visual <= last; ++visual) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical))
            paintHeaderSection(painter, logical);
    }
}

void TGridHeader::paintHeaderSection(QPainter &painter, int logicalIndex) const
{
    const TGridColumn &column = m_grid->Columns()[logicalIndex];
    const TGridLook &look = m_grid->Look();
    const TRect r = SectionRect(logicalIndex);
    FillGridRect(painter, r, column.HeaderColor);

    const bool sorted = m_grid->Model().SortedColumn() == logicalIndex;
    constexpr int MarkWidth = 9;
    TRect textRect{r.Left + GridCellPadding, r.Top, r.Right - GridCellPadding - 1, r.Bottom - 1};
    // The caption gives up the mark's width and a padding so that they do not overlap. In a
    // section from 0 to 64 the mark covers 52 to 60 and the caption ends at 48 instead of 60.
    if (sorted) {
        textRect.Right -= MarkWidth + GridCellPadding;
        // A small triangle at the right: pointing up for ascending, down for descending.
        const int x = r.Right - GridCellPadding - MarkWidth;
        const int middle = (r.Top + r.Bottom) / 2;
        const bool up = m_grid->Model().SortAscending();
        const std::array<TPoint, 3> mark = up ? std::array<TPoint, 3>{TPoint{x, middle + 2}, TPoint{x + 8, middle + 2},
                                                                      TPoint{x + 4, middle - 2}}
                                              : std::array<TPoint, 3>{TPoint{x, middle - 2}, TPoint{x + 8, middle - 2},
                                                                      TPoint{x + 4, middle + 2}};
        paintTriangle(painter, mark, column.HeaderFontColor);
    }
    if (!IsRectEmpty(textRect)) {
        painter.setPen(TColorToQColor(column.HeaderFontColor));
        const Qt::Alignment horizontal = column.Alignment & Qt::AlignHorizontal_Mask;
        painter.drawText(TRectToQRect(textRect), int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                         column.Header);
    }

    const TColor line = look.HeaderLineColor();
    // The last visible column gets a bottom line but no right line, and the bottom line begins one
    // pixel early, on the previous section's last column.
    if (look.DontDrawHeaderVertGridOnLastCol && logicalIndex == m_grid->Columns().LastVisibleColumn()) {
        FillGridRect(painter, {r.Left - 1, r.Bottom - 1, r.Right, r.Bottom}, line);
        return;
    }
    PaintRightLine(painter, r, line);
    PaintBottomLine(painter, r, line);
}

// A click on the column already sorted ascending turns it to descending. Any other case, a
// different column or one sorted descending, gives ascending. Columns marked as not sortable
// ignore the click.
void TGridHeader::onSectionClicked(int logicalIndex)
{
    if (!m_grid->Columns().IsValidIndex(logicalIndex) || !m_grid->Columns()[logicalIndex].Sortable)
        return;
    const TGridModel &model = m_grid->Model();
    const bool ascending = !(model.SortedColumn() == logicalIndex && model.SortAscending());
    m_grid->SortColumn(logicalIndex, ascending);
}

TGridIndicator::TGridIndicator(TNextGrid *grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    // Rows all take the grid's height and cannot be resized by the user. The height is read from
    // the grid during construction, so it must be set there before the indicator is created.
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(grid->RowHeight());
}

QSize TGridIndicator::sizeHint() const
{
    return {m_grid->IndicatorWidth(), length()};
}

TRect TGridIndicator::CellRect(int row) const
{
    const int top = sectionViewportPosition(row);
    return {0, top, viewport()->width(), top + sectionSize(row)};
}

void TGridIndicator::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect area = event->rect();
    FillGridRect(painter, QRectToTRect(area), m_grid->Look().Color);
    if (count() == 0)
        return;
    const auto [first, last] = visualRange(*this, area.top(), area.bottom());
    for (int visual = first; visual <= last; ++visual) {
        const int row = logicalIndex(visual);
        if (!isSectionHidden(row))
            paintCell(painter, row);
    }
}

void TGridIndicator::paintCell(QPainter &painter, int row) const
{
    const TGridLook &look = m_grid->Look();
    const TRect r = CellRect(row);
    const bool current = m_grid->SelectedRow() == row;
    // The current row is kept apart from the other selected rows because only it gets the
    // triangle.
    const bool highlighted = !current && m_grid->Selected(row);
    FillGridRect(painter, r, look.IndicatorBackground());
    PaintRightLine(painter, r, look.IndicatorLineColor(current || highlighted));
    PaintBottomLine(painter, r, look.IndicatorLineColor(current || highlighted));
    if (!current && !highlighted)
        return;
    if (!look.CustomizationEnabled) {
        if (current) {
            paintTriangle(painter, IndicatorTriangle(r), clWindowText);
        } else {
            painter.save();
            // XOR with white inverts every colour bit, so a channel value of F0 becomes 0F. It
            // works on what is already drawn, so it must follow the background and the lines, and
            // the saved state keeps the mode from reaching later cells.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(TRectToQRect(r), Qt::white);
            painter.restore();
        }
        return;
    }
    // The hot fill stops above the bottom line but covers the right line, so it has to come after
    // both lines are drawn.
    const TRect hot{r.Left, r.Top, r.Right, r.Bottom - 1};
    FillGridRect(painter, hot, look.IndicatorHotBackground);
    if (current)
        paintTriangle(painter, IndicatorTriangle(r), look.IndicatorHotTriangle);
}

void TGridIndicator::mousePressEvent(QMouseEvent *event)
{
    // Remembers the row under the mouse, or -1 when moving is not allowed, another button was
    // pressed or no row is there. A new press therefore replaces what an earlier one left behind.
    m_dragRow = m_grid->AllowRowMoving() && event->button() == Qt::LeftButton
        ? logicalIndexAt(event->position().toPoint())
        : -1;
    QHeaderView::mousePressEvent(event);
}

void TGridIndicator::mouseReleaseEvent(QMouseEvent *event)
{
    // Taking the row and resetting it in one step means a drag ends with its release, whether or
    // not a row moves.
    const int from = std::exchange(m_dragRow, -1);
    const int to = logicalIndexAt(event->position().toPoint());
    QHeaderView::mouseReleaseEvent(event);
    // A press on row 2 released on row 5 calls MoveRow(2, 5), and only if that succeeds does the
    // selection follow to row 5. Releasing on the same row or outside the rows is just a click or
    // a dropped drag.
    if (from >= 0 && to >= 0 && from != to && m_grid->MoveRow(from, to))
        m_grid->SetSelectedRow(to);
}
