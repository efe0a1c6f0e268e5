/*
 * Picks the colour to paint for each part of a grid and works out where the row indicator's
 * triangle goes. While CustomizationEnabled is off, the getters for the fixed parts answer with a
 * constant system colour. The frame and the last-row and last-column lines ignore that switch and
 * read clNone as "not set". Nothing here changes state, so the getters can be called in any order.
 */
#include "components/gridlook.h"

#include "base/colors.h"

TColor TGridLook::SortedCellColor(TColor cellColor) const
{
    switch (SortedStyle) {
    case soDarker:
        return CustomizationEnabled ? SortDarker : ColorSetPercentBrightness(cellColor, 10, false);
    case soWhite:
        return clWhite;
    case soNormal:
        break;
    }
    return cellColor;
}

TColor TGridLook::HeaderLineColor() const
{
    return CustomizationEnabled ? HeaderGrid : clGrayText;
}

TColor TGridLook::FooterLineColor(bool gridLines) const
{
    return CustomizationEnabled && gridLines ? FooterBorder : clBtnFace;
}

TColor TGridLook::FooterSplitterColor() const
{
    return CustomizationEnabled ? FooterAreaSplitter : clBtnFace;
}

TColor TGridLook::IndicatorBackground() const
{
    return CustomizationEnabled ? IndicatorColumnBackground : clBtnFace;
}

TColor TGridLook::IndicatorLineColor(bool selectedOrHighlighted) const
{
    if (!CustomizationEnabled)
        return clGrayText;
    return selectedOrHighlighted ? IndicatorColumnGridSelected : IndicatorColumnGrid;
}

TColor TGridLook::CornerBoxFill(bool top) const
{
    if (!CustomizationEnabled)
        return clBtnFace;
    return top ? CornerBoxTop : CornerBoxBottom;
}

TColor TGridLook::CornerBoxLine(bool top) const
{
    if (!CustomizationEnabled)
        return clGrayText;
    return top ? CornerBoxTopBorder : CornerBoxBottomBorder;
}

TColor TGridLook::FrameColor() const
{
    return BorderColor != clNone ? BorderColor : StandardGridBorder;
}

TColor TGridLook::CellBottomLineColor(TColor gridColor, bool lastRow) const
{
    return lastRow && LastRowHorizontalGridColor != clNone ? LastRowHorizontalGridColor : gridColor;
}

TColor TGridLook::CellRightLineColor(TColor gridColor, bool lastColumn) const
{
    return lastColumn && LastColVerticalGridColor != clNone ? LastColVerticalGridColor : gridColor;
}

// Integer halves, so a cell from 0,0 to 20,20 has its middle at 10,10 and its origin at 7,5; the
// triangle then points right through 7,5, 12,10 and 7,15.
TPoint IndicatorTriangleOrigin(const TRect &cell)
{
    return {(cell.Left + cell.Right) / 2 - 3, (cell.Top + cell.Bottom) / 2 - 5};
}

std::array<TPoint, 3> IndicatorTriangle(const TRect &cell)
{
    const TPoint o = IndicatorTriangleOrigin(cell);
    return {TPoint{o.X, o.Y}, TPoint{o.X + 5, o.Y + 5}, TPoint{o.X, o.Y + 10}};
}

// A difference of 4 is still the top box and 5 is not; a box above gridTop gives a negative
// difference and counts as top.
bool IsTopCornerBox(int boxTop, int gridTop)
{
    return boxTop - gridTop < 5;
}
