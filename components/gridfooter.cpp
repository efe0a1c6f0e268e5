/*
 * Paints the strip under the grid body, taking each cell's place from the header so that the two
 * stay aligned through resizing, reordering and scrolling. A paint fills the whole strip, then
 * draws the cells clipped to the right of the indicator column, and last the corner box. It keeps
 * no layout of its own and reads colours, captions and fonts from the grid each time.
 */
#include "components/gridfooter.h"

#include "components/griddelegate.h"
#include "components/gridheader.h"
#include "components/nextgrid.h"

#include "base/colors.h"

#include <QPainter>

TGridFooter::TGridFooter(TNextGrid *grid) : QWidget(grid), m_grid(grid)
{
    // This promises Qt that every paint covers the whole widget, which the first two fills in
    // paintEvent do.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TRect TGridFooter::SplitterRect() const
{
    return {0, 0, width(), SplitterHeight};
}

TRect TGridFooter::CornerBoxRect() const
{
    return {0, SplitterHeight, m_grid->IndicatorWidth(), height()};
}

TRect TGridFooter::CellRect(int column) const
{
    const TGridHeader *header = m_grid->Header();
    if (header->isSectionHidden(column))
        return {};
    // Header positions are relative to the header's viewport and go negative when scrolled, so the
    // indicator's width is added. With an indicator 20 wide, a section at -10 starts at 10 here,
    // and the clip hides its first 10 pixels.
    const int left = m_grid->IndicatorWidth() + header->sectionViewportPosition(column);
    return {left, SplitterHeight, left + header->sectionSize(column), height()};
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const TGridLook &look = m_grid->Look();
    FillGridRect(painter, {0, SplitterHeight, width(), height()}, look.Color);
    FillGridRect(painter, SplitterRect(), look.FooterSplitterColor());
    painter.setFont(m_grid->HeaderFont());
    {
        // Cells scrolled to the left stay out of the corner box.
        painter.save();
        const int indicator = m_grid->IndicatorWidth();
        painter.setClipRect(QRect(indicator, SplitterHeight, width() - indicator, height() - SplitterHeight));
        for (int column = 0; column < m_grid->Columns().Count(); ++column)
            paintCell(painter, column);
        painter.restore();
    }
    const TRect box = CornerBoxRect();
    if (!IsRectEmpty(box))
        PaintCornerBox(painter, *m_grid, box, y() + box.Top);
}

void TGridFooter::paintCell(QPainter &painter, int column) const
{
    const TRect r = CellRect(column);
    // Hidden columns give an empty rectangle, and columns scrolled out of the strip need no
    // drawing.
    if (IsRectEmpty(r) || r.Right <= 0 || r.Left >= width())
        return;
    const TGridColumn &def = m_grid->Columns()[column];
    FillGridRect(painter, r, def.FooterColor);
    if (!def.FooterCaption.isEmpty()) {
        const TRect textRect{r.Left + GridCellPadding, r.Top, r.Right - GridCellPadding - 1, r.Bottom - 1};
        painter.setPen(TColorToQColor(def.FooterFontColor));
        // Only the horizontal part of the column's alignment is used; captions are always centred
        // vertically.
        const Qt::Alignment horizontal = def.Alignment & Qt::AlignHorizontal_Mask;
        painter.drawText(TRectToQRect(textRect), int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                         def.FooterCaption);
    }
    const TColor line = m_grid->Look().FooterLineColor(m_grid->GridLines());
    // The bottom line stops one pixel before the right line.
    FillGridRect(painter, {r.Left, r.Bottom - 1, r.Right - 1, r.Bottom}, line);
    PaintRightLine(painter, r, line);
}
