#pragma once

#include <QString>

class TNextGrid;

// Gives the grid's cells, headers and footer the font of that name (a design name becomes its
// installed family, as MapFontFamily says) and size in points.
void SetGridFont(TNextGrid &grid, const QString &fontName, int fontSize);
// Whether 0 <= row < the grid's row count.
[[nodiscard]] bool IsValidGridRowIndex(const TNextGrid &grid, int row);
