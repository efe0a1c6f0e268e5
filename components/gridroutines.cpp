/*
 * Changes only family and size of the grid's current font, so its other attributes stay, and
 * range-checks a row before use.
 */
#include "components/gridroutines.h"

#include "components/nextgrid.h"
#include "components/vypfont.h"

#include <QFont>

void SetGridFont(TNextGrid &grid, const QString &fontName, int fontSize)
{
    QFont font = grid.font();
    font.setFamily(MapFontFamily(fontName));
    font.setPointSize(fontSize);
    grid.setFont(font);
    grid.SetHeaderFont(font);
}

bool IsValidGridRowIndex(const TNextGrid &grid, int row)
{
    return row >= 0 && row < grid.RowCount();
}
