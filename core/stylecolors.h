#pragma once

#include "base/tcolor.h"

#include <QString>

#include <array>

class THeaderPanel;
class TLevelProgressBar;
class TNextGrid;
class TVyNxFlipPanel;
class TVypCustomLinkLabel;
class TVypPngButton;

// The colours the program's self-drawn controls take under each known visual style.

// The entries of a style's colour set, numbered as the colour sets number them.
enum TStyleColor : int {
    scGrid,                        // grid background; background of the main window's hints
    scHeader,                      // column header background; corner boxes
    scHeaderGrid,                  // grid header frame line; top corner box border
    scHeaderFont,                  // column header font
    scCell,                        // cells of every column; audio-quality list cells
    scGridLines,                   // grid lines
    scCellFont,                    // cell font; text of the main window's hints
    scHighlightText,               // selected text
    scSelection,                   // selection
    scInactiveSelection,           // selection of an unfocused grid
    scUnread10,                    // read by nothing
    scUnread11,                    // read by nothing
    scUncheckedCell,               // cells of the file list's unchecked rows
    scFooter,                      // column footer background
    scFooterAreaSplitter,          // footer area splitter
    scSummedFooter,                // footer of the file list's summed columns
    scFooterBorder,                // footer border; bottom corner box border
    scIndicatorColumn,             // indicator column background
    scIndicatorColumnGrid,         // indicator column grid
    scIndicatorColumnGridSelected, // indicator column grid of the selected row
    scIndicatorHot,                // indicator hot background; hint arrow strip and border
    scIndicatorHotTriangle,        // indicator hot triangle; hint arrow
    scSortDarker,                  // sort darkening
    scFlipPanel,                   // flip panel body
    scFlipHeader,                  // flip panel header gradient start
    scFlipHeaderTo,                // flip panel header gradient end
    scFlipBorder,                  // flip panel border (styled look)
    scFlipHotBorder,               // flip panel hot header border (styled look)
    scFlipHotPercent,              // no colour: by how many percent the hot gradient end is paled (negative: darkened)
    scFlipHeaderFont,              // flip panel header font
    scFlipHotHeader,               // flip panel hot header
    scToggleTriangle,              // toggle triangle
    scToggleTriangleHot,           // toggle triangle under the mouse
    scHeaderPanel,                 // header panel body
    scHeaderPanelHeader,           // header panel header
    scHeaderPanelBorder,           // header panel border
    scSplitter,                    // splitter
    scSplitterHot,                 // splitter under the mouse
    scSplitterGrip,                // splitter grip
    scLinkNormal,                  // link label fonts: normal, hot, disabled, visited, visited hot
    scLinkHot,
    scLinkDisabled,
    scLinkVisited,
    scLinkVisitedHot,
    scProgressBackground,          // progress bar background, border and percentage font
    scProgressBorder,
    scProgressFont,
    scProgressLevel0From,          // progress bar levels 0..2, each from and to
    scProgressLevel0To,
    scProgressLevel1From,
    scProgressLevel1To,
    scProgressLevel2From,
    scProgressLevel2To,
    StyleColorCount
};

// One style's colour set. Every entry is a colour but scFlipHotPercent, a signed percentage.
// A fresh set is all black (0).
struct TStyleColors
{
    std::array<TColor, StyleColorCount> Entries{};

    [[nodiscard]] TColor operator[](TStyleColor entry) const { return Entries[size_t(entry)]; }
    TColor &operator[](TStyleColor entry) { return Entries[size_t(entry)]; }
    [[nodiscard]] int FlipHotPercent() const { return Entries[scFlipHotPercent].toInt(); }
    void SetFlipHotPercent(int percent) { Entries[scFlipHotPercent] = TColor::fromInt(percent); }

    friend bool operator==(const TStyleColors &, const TStyleColors &) = default;
};

// The sets of AppColors, in their order.
enum TStyleColorSet : int {
    scsAuric,
    scsCarbon,
    scsCharcoal,
    scsIceberg,
    scsLuna,
    scsSilver,
    scsSlate,
    scsTabletDark,
    scsWindows,
    scsCobalt,
    StyleColorSetCount
};

using TAppColors = std::array<TStyleColors, StyleColorSetCount>;

// The colour sets of the whole program: the nine named sets from InitStyleColorSets at start,
// the "Windows" set from the windows' designed colours while they are created; read-only after.
extern TAppColors AppColors;

// A style name's first word: the name trimmed, ",", "." and ":" made blanks, cut at the first
// blank ("Charcoal Dark Slate" gives "Charcoal"). The predicates compare it upper-cased.
[[nodiscard]] QString GetStyleBaseName(const QString &styleName);
// The system look: an empty base name or "WINDOWS".
[[nodiscard]] bool IsWindowsStyle(const QString &styleName);
// AURIC, CARBON, CHARCOAL, TABLETDARK, COBALT, GLOSSY, GLOW, ONYX or JET.
[[nodiscard]] bool IsDarkStyle(const QString &styleName);
[[nodiscard]] bool IsAuricStyle(const QString &styleName);
[[nodiscard]] bool IsTabletDarkStyle(const QString &styleName);
[[nodiscard]] bool IsCarbonStyle(const QString &styleName);
[[nodiscard]] bool IsCobaltStyle(const QString &styleName);

// Fills the nine named sets; entries a set does not name stay black. The "Windows" set is left
// as it is.
void InitStyleColorSets(TAppColors &appColors);
// The set of the style's base name (AURIC, CARBON, CHARCOAL, ICEBERG, LUNA, SILVER, SLATE,
// TABLETDARK, COBALT); the "Windows" set for the system look and for every other name.
[[nodiscard]] TStyleColors GetStyleColors(const QString &styleName, const TAppColors &appColors);
// Whether the style's base name has a set of its own (not the "Windows" set).
[[nodiscard]] bool HasOwnColorSet(const QString &styleName);
// The set the windows apply under the style: GetStyleColors, except that a dark style without a set
// of its own (GLOSSY, GLOW, JET, ONYX) takes the palette's colours where the "Windows" set holds
// the light colours of the system look's design (lines, selection, unchecked rows, flip panels,
// header panels, splitter, links): a light box in a dark window would glare, and its text would
// not read.
[[nodiscard]] TStyleColors StyleColorsFor(const QString &styleName, const TAppColors &appColors);

// The grid's own colours, its additions and every column's colours from the set, in one update
// of the grid; a grid without columns is left alone.
void ApplyGridColors(TNextGrid &grid, const TStyleColors &colors);
// Makes each column's header font readable on its header: the light sets' grey header font would
// vanish on their light headers and black there reads; a readable colour of the palette stays, so
// that it follows the palette.
void KeepGridHeadersReadable(TNextGrid &grid);
// A flip panel's colours from the set. styled: the look of a visual style (a gradient header, a
// one-pixel border, a hot gradient end paled by scFlipHotPercent); else the system look's top
// gradient without a border.
void ApplyFlipPanelColors(TVyNxFlipPanel &panel, const TStyleColors &colors, bool styled);
// The progress bar's background, border and level colour pairs from the set (the bar shows no
// percentage, so scProgressFont is not used).
void ApplyProgressBarColors(TLevelProgressBar &bar, const TStyleColors &colors);
// A PNG button under a style: every style element; the system look's button drawing for the system
// look; the button style and a "Segoe UI" 8-point font for the styles that have a button style
// (AURIC MOD, CHARCOAL DARK SLATE MOD, ICEBERG CLASSICO, LUNA MOD, SLATE CLASSICO MOD,
// COBALT XEMEDIA, GLOSSY, JET); any other style keeps the button's look.
void ApplyPngButtonStyle(TVypPngButton &button, const QString &styleName);

// The set's header panel body (scHeaderPanel), band (scHeaderPanelHeader) and border
// (scHeaderPanelBorder) on the panel.
void ApplyHeaderPanelColors(THeaderPanel &panel, const TStyleColors &colors);
// The set's five link colours (scLinkNormal .. scLinkVisitedHot) as the label's fonts' colours:
// normal, hot, disabled, visited, visited hot.
void ApplyLinkLabelColors(TVypCustomLinkLabel &label, const TStyleColors &colors);
// ApplyPngButtonStyle from the button's designed look (the system look's drawing): a style without a
// button style of its own then shows the designed button in its palette, never the look of the style
// before it. A window's SetStyleColors, run again on every switch, uses this one.
void RestylePngButton(TVypPngButton &button, const QString &styleName);
