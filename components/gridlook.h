#pragma once

#include "base/rects.h"
#include "base/tcolor.h"

#include <array>

// How the cells of the sorted column are drawn.
enum TGridSortedStyle : quint8 { soNormal, soDarker, soWhite };

// The colours and switches a grid paints with: its own (cells, lines, selection) and the
// additions that give the fixed parts (header, footer, indicator column, corner boxes, border)
// their colours. The gated colours act only while CustomizationEnabled is set; each getter
// below answers with the colour to paint, so the rules live here and nowhere else.
struct TGridLook
{
    TColor Color = clWindow;
    TColor GridLinesColor = clBtnFace;
    TColor SelectionColor = clHighlight;
    TColor InactiveSelectionColor = clBtnFace;
    TColor HighlightTextColor = clHighlightText;
    TGridSortedStyle SortedStyle = soDarker;

    bool CustomizationEnabled = true;
    TColor SortDarker = clBtnFace;
    TColor FooterBorder{0xC0C0C0u};
    TColor IndicatorHotBackground{0x333333u};
    TColor IndicatorHotTriangle{0xFFFFFFu};
    TColor IndicatorColumnBackground = clBtnFace;
    TColor IndicatorColumnGrid = clGrayText;
    TColor IndicatorColumnGridSelected = clGrayText;
    TColor HeaderGrid = clGrayText;
    TColor FooterAreaSplitter = clBtnFace;
    TColor CornerBoxTop = clBtnFace;
    TColor CornerBoxTopBorder = clGrayText;
    TColor CornerBoxBottom = clBtnFace;
    TColor CornerBoxBottomBorder = clGrayText;
    TColor BorderColor{0x808080u};
    bool DoNotDrawFocusRect = false;
    bool DontDrawHeaderVertGridOnLastCol = false;
    TColor LastColVerticalGridColor = clNone;
    TColor LastRowHorizontalGridColor = clNone;

    // Background of an unselected cell of the sorted column whose own colour is cellColor.
    [[nodiscard]] TColor SortedCellColor(TColor cellColor) const;
    [[nodiscard]] TColor HeaderLineColor() const;
    [[nodiscard]] TColor FooterLineColor(bool gridLines) const;
    [[nodiscard]] TColor FooterSplitterColor() const;
    [[nodiscard]] TColor IndicatorBackground() const;
    [[nodiscard]] TColor IndicatorLineColor(bool selectedOrHighlighted) const;
    [[nodiscard]] TColor CornerBoxFill(bool top) const;
    [[nodiscard]] TColor CornerBoxLine(bool top) const;
    // The frame colour: BorderColor, or the standard border when it is clNone.
    [[nodiscard]] TColor FrameColor() const;
    // Bottom and right line of a cell whose grid-line colour is gridColor.
    [[nodiscard]] TColor CellBottomLineColor(TColor gridColor, bool lastRow) const;
    [[nodiscard]] TColor CellRightLineColor(TColor gridColor, bool lastColumn) const;
};

// The standard border of a grid without its own border colour.
inline constexpr TColor StandardGridBorder = clBtnShadow;

// The corner of the points of the indicator triangle: a 6 by 11 box centred in the cell.
[[nodiscard]] TPoint IndicatorTriangleOrigin(const TRect &cell);
// The three points of the indicator triangle of a cell.
[[nodiscard]] std::array<TPoint, 3> IndicatorTriangle(const TRect &cell);
// A corner box less than 5 pixels below the grid's top is the top box, any other the bottom box.
[[nodiscard]] bool IsTopCornerBox(int boxTop, int gridTop);
