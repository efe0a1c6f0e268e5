#pragma once

#include "fileinfo/hexeditor/appearance.h"

#include "base/tcolor.h"

// What decides the colours of one data cell.
struct HexCellState
{
    bool text = false;          // a text cell (else a hexadecimal digit)
    bool areaActive = false;    // the cursor was last in this cell's field
    bool lastCol = false;       // the last column of the grid
    bool lastDigitCol = false;  // the last digit column
    bool changed = false;       // the byte carries a change mark
    bool oddGroup = false;      // first, third, ... column group of the hexadecimal field
    bool selected = false;
    bool selectionEnd = false;  // the upper end of the selection
    bool focused = false;
    bool hideSelection = false;
};

// The cell's background (with the gap to the next character), the character's background and
// the text colour.
struct HexCellColors
{
    TColor cellBackground;
    TColor charBackground;
    TColor text;

    friend bool operator==(const HexCellColors &, const HexCellColors &) = default;
};

[[nodiscard]] HexCellColors ChooseCellColors(const HexCellState &state, const THexEditorAppearance &appearance);
