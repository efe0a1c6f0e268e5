/*
 * Turns the stored margins and positions of lines, captions and bars into pixel coordinates and
 * draws them on a canvas. Each Paint leaves early when its item has nothing to show, and otherwise
 * places it from the panel size and border widths it is handed. No coordinate is kept between
 * paints, so a new geometry takes effect at the next one. The constructors route changes of a
 * nested pen, font or gradient into the item's own PropsChanged.
 */
#include "components/vyppanelitems.h"

#include "components/vypgraphics.h"

#include "base/rounding.h"

namespace {

bool PenDraws(const TPen &pen)
{
    return pen.Style() != psClear && pen.Width() > 0;
}

// A share of the height inside the top and bottom borders, rounded halves to even.
int PercentOfInnerHeight(int percent, const TVypPanelGeometry &panel)
{
    // The double keeps the fraction for the rounding: 25 percent of an inner height of 102 is 25.5
    // and gives 26, of 98 it is 24.5 and gives 24.
    return int(RoundHalfEven(percent * double(panel.Height - panel.TopBorder - panel.BottomBorder) / 100));
}

} // namespace

TVypPanelVerticalLine::TVypPanelVerticalLine()
{
    // The handler captures this item's address, so the item must not move in memory;
    // TVypPanelItems holds it through a unique_ptr, which keeps it in place as the list grows.
    m_pen.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypPanelVerticalLine::Assign(const TVypPanelVerticalLine &source)
{
    // A pen that differs reports already here, before the other fields are copied; the final
    // PropsChanged covers the finished state.
    m_pen.Assign(source.m_pen);
    m_topMargin = source.m_topMargin;
    m_bottomMargin = source.m_bottomMargin;
    m_visible = source.m_visible;
    m_posX = source.m_posX;
    m_linePosition = source.m_linePosition;
    PropsChanged(this);
}

void TVypPanelVerticalLine::Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel) const
{
    if (!m_visible || !PenDraws(m_pen))
        return;
    canvas.Pen = m_pen;
    // This value stands for vlpFromLeft. vlpFromRight counts inward: width 200, PosX 10 and a
    // right border of 2 give 188.
    int x = m_posX + panel.LeftBorder;
    if (m_linePosition == vlpCenter)
        x = panel.Width / 2 + panel.LeftBorder - panel.RightBorder;
    else if (m_linePosition == vlpFromRight)
        x = panel.Width - m_posX - panel.RightBorder;
    canvas.MoveTo(x, panel.TopBorder + m_topMargin);
    canvas.LineTo(x, panel.Height - panel.BottomBorder - m_bottomMargin);
}

TVypPanelHorizontalLine::TVypPanelHorizontalLine()
{
    m_pen.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypPanelHorizontalLine::Assign(const TVypPanelHorizontalLine &source)
{
    m_pen.Assign(source.m_pen);
    m_leftMargin = source.m_leftMargin;
    m_rightMargin = source.m_rightMargin;
    m_visible = source.m_visible;
    m_posY = source.m_posY;
    m_linePosition = source.m_linePosition;
    PropsChanged(this);
}

void TVypPanelHorizontalLine::Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel) const
{
    if (!m_visible || !PenDraws(m_pen))
        return;
    canvas.Pen = m_pen;
    int y = m_posY + panel.TopBorder;
    if (m_linePosition == hlpCenter)
        y = panel.Height / 2 + panel.TopBorder - panel.BottomBorder;
    else if (m_linePosition == hlpFromBottom)
        y = panel.Height - m_posY - panel.BottomBorder;
    canvas.MoveTo(panel.LeftBorder + m_leftMargin, y);
    canvas.LineTo(panel.Width - panel.RightBorder - m_rightMargin, y);
}

TVypPanelCaption::TVypPanelCaption()
{
    m_font.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypPanelCaption::Assign(const TVypPanelCaption &source)
{
    m_font.Assign(source.m_font);
    m_posX = source.m_posX;
    m_posY = source.m_posY;
    m_marginX = source.m_marginX;
    m_marginY = source.m_marginY;
    m_verticalPosition = source.m_verticalPosition;
    m_horizontalPosition = source.m_horizontalPosition;
}

void TVypPanelCaption::Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel) const
{
    // Set before the test, so a hidden or blank caption leaves the brush clear too; a bar sets its
    // own solid brush before filling.
    canvas.Brush.Style = bsClear;
    if (!m_visible || m_text.trimmed().isEmpty())
        return;
    canvas.SetFont(m_font);
    const int tw = canvas.TextWidth(m_text);
    const int th = canvas.TextHeight();
    // From the right, the text width comes off as well: width 200, PosX 10, border 2, margin 3 and
    // text 50 wide give 135, so the text ends at 185.
    int x = m_posX + panel.LeftBorder + m_marginX;
    if (m_horizontalPosition == thpCenter)
        x = panel.Width / 2 - tw / 2 + panel.LeftBorder - panel.RightBorder;
    else if (m_horizontalPosition == thpFromRight)
        x = panel.Width - m_posX - panel.RightBorder - m_marginX - tw;
    int y = m_posY + panel.TopBorder + m_marginY;
    if (m_verticalPosition == tvpCenter)
        y = panel.Height / 2 - th / 2 + panel.TopBorder - panel.BottomBorder;
    else if (m_verticalPosition == tvpFromBottom)
        y = panel.Height - m_posY - panel.BottomBorder - m_marginY - th;
    canvas.TextOut(x, y, m_text);
}

TVypPanelHorizontalBar::TVypPanelHorizontalBar()
{
    m_border.OnChange = [this](void *) { PropsChanged(this); };
    m_gradient.OnChange = [this](void *) { PropsChanged(this); };
}

TRect TVypPanelHorizontalBar::BarRect(const TVypPanelGeometry &panel) const
{
    int y = panel.TopBorder + m_posY;
    switch (m_barPosition) {
    case hbpFromTop:
        break;
    case hbpCenter:
        y = panel.Height / 2 - m_height / 2 + panel.TopBorder - panel.BottomBorder;
        break;
    case hbpFromBottom:
        y = panel.Height - panel.BottomBorder - m_posY - m_height;
        break;
    case hbpPercentFromTop:
        // PosY is a percentage here, not pixels: Height 104, borders of 2 and PosY 25 give 2 + 25
        // = 27.
        y = panel.TopBorder + PercentOfInnerHeight(m_posY, panel);
        break;
    case hbpPercentFromBottom:
        // The percentage places the lower edge: with the same numbers and a bar 20 high, the top
        // is 57 and the bottom 77.
        y = panel.Height - panel.BottomBorder - PercentOfInnerHeight(m_posY, panel) - m_height;
        break;
    }
    return {panel.LeftBorder + m_leftMargin, y, panel.Width - panel.RightBorder - m_rightMargin, y + m_height};
}

void TVypPanelHorizontalBar::Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel)
{
    if (!m_visible || m_height <= 0)
        return;
    TRect bar = BarRect(panel);
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = m_backgroundColor;
    canvas.FillRect(bar);
    if (m_drawGradient)
        m_gradient.Draw(canvas, bar);
    if (m_border.Width() > 0) {
        // The frame comes last, over fill and gradient, and the solid fill brush is replaced
        // first.
        canvas.Brush.Style = bsClear;
        canvas.Pen = m_border;
        DrawRectangle(canvas, bar, m_border.Color(), m_border.Width());
    }
}
