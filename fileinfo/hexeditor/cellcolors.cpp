/*
 * Picks a cell's colours in layers: field and cursor state first, then the change mark, then the
 * selection. A focused selection builds on the colours found so far, while an unfocused one
 * replaces them all. Without a visible selection the first two layers stand.
 */
#include "fileinfo/hexeditor/cellcolors.h"

#include "base/colors.h"

HexCellColors ChooseCellColors(const HexCellState &state, const THexEditorAppearance &appearance)
{
    const THexEditorInputArea &area = state.text ? static_cast<const THexEditorInputArea &>(appearance.TextInputArea())
                                                 : appearance.HexInputArea();
    HexCellColors colors;
    colors.cellBackground = appearance.BackgroundColor();
    if (state.areaActive && !state.lastCol && !state.lastDigitCol)
        colors.cellBackground = area.ActiveColor();
    colors.charBackground = state.areaActive ? area.ActiveColor() : appearance.BackgroundColor();
    colors.text = state.text       ? clWindowText
                  : state.oddGroup ? appearance.HexInputArea().OddColumnTextColor()
                                   : appearance.HexInputArea().EvenColumnTextColor();
    if (state.changed) {
        colors.charBackground = appearance.ChangedBgColor();
        colors.text = appearance.ChangedTextColor();
    }
    if (!state.selected || (state.hideSelection && !state.focused))
        return colors;
    if (state.focused) {
        colors.charBackground = area.SelectionColor();
        if (!state.lastDigitCol && !state.lastCol && !state.selectionEnd)
            colors.cellBackground = area.SelectionColor();
        // Flips every colour bit, so 0x0000FF becomes 0xFFFF00; ColorToRGB comes first because a
        // system colour such as clWindowText is no plain RGB value.
        colors.text = TColor(ColorToRGB(colors.text).value() ^ 0xFFFFFFu);
        return colors;
    }
    colors.charBackground = colors.cellBackground = area.InactiveSelectionColor();
    colors.text = area.InactiveTextColor();
    // The gap after these cells stays unselected; unlike the focused case, selectionEnd plays no
    // part.
    if (state.lastDigitCol || state.lastCol)
        colors.cellBackground = appearance.BackgroundColor();
    return colors;
}
