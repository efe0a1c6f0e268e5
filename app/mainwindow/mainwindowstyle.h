#pragma once

#include "app/filelist/filegrid.h"
#include "core/stylecolors.h"

#include "base/tcolor.h"

#include <QString>

#include <functional>

class QMenuBar;
class QToolBar;
class TEncoderPanels;
class TNextGrid;
class TSkinManager;
class TVyAdvSplitter;
class TVyColumnComboBox;
class TVyNxFlipPanel;
class TVypHtmlHint;
class TVypPanel;
class TVypPngButton;
struct TGridColumn;

// How the main window looks under a visual style: the colour set handed to its self-drawn
// controls, the toolbar skin, the image list and the hint's colours.

// The skin of the tool bar and the menus under a style: "main" for the system look; for the
// upper-cased name CARBON, AURIC or AURIC MOD, CHARCOAL DARK SLATE (MOD), COBALT XEMEDIA,
// ICEBERG CLASSICO, LUNA (MOD), SILVER, SLATE CLASSICO (MOD), TABLETDARK or TABLET DARK the skin of
// that style; any other name keeps currentSkin.
[[nodiscard]] QString ToolbarSkinFor(const QString &styleName, const QString &currentSkin);

// The designed look of the window's flip panels, which the "Windows" set takes from the audio
// panel: light grey headers with a one-pixel top gradient that light up under the mouse, on the
// button face.
void SetDesignedFlipPanelLook(TVyNxFlipPanel &panel);
// The designed look of the grid's panel: flat, with a light grey line at its top that only the
// system look draws.
void SetDesignedGridPanelLook(TVypPanel &panel);

// Completes the "Windows" set with the main window's fixed colours and the designed colours of
// the number column's header, the audio flip panel and the splitter (the grip keeps the splitter's
// own grey). The grid's and the cells'
// background and text are the palette's window and window-text colours (white and black on a
// light desktop).
void CompleteWindowsStyleColors(TStyleColors &colors, const TGridColumn &numberColumn, TVyNxFlipPanel &audioPanel,
                                TVyAdvSplitter &splitter);

// The splitter's colours from the set.
void ApplySplitterColors(TVyAdvSplitter &splitter, const TStyleColors &colors);
// The light colours of the hint from the set: the arrow strip, its border and the text frame in
// scIndicatorHot, the arrow in scIndicatorHotTriangle, the text on scGrid in scCellFont.
void ApplyHintColors(TVypHtmlHint &hint, const TStyleColors &colors);
// The grid lines and the selection of a multi-column list under a style: vertical lines in
// scGridLines darkened by 5 %; the selected row's lines and border in the highlight colour
// (TabletDark, Auric), lightened by 20 % (Carbon) or 15 % (other dark styles), else darkened by
// 15 %; horizontal lines in the vertical lines' colour, shown only under the system look.
void SetColumnComboColors(TVyColumnComboBox &comboBox, const TStyleColors &colors, const QString &styleName);

// How the file list draws its rows under a visual style: unchecked rows on the set's
// scUncheckedCell with grey text (RGB 130 under a dark style), the selected cells' lines from the
// "Windows" set.
[[nodiscard]] TFileRowLook StyleFileRowLook(const QString &styleName, const TStyleColors &colors,
                                            const TStyleColors &windowsColors);

// What the settings column takes from a style: its navigation images and tool bar look, its
// border and the colour of the separators below the panels.
struct TSettingsColumnStyle
{
    bool WindowsStyle = true;
    bool DarkStyle = false;
    bool CarbonStyle = false;
    TColor SeparatorColor{};
};

// The parts of the main window whose look follows the style.
struct TMainWindowStyleParts
{
    TNextGrid *Grid = nullptr;
    TVypPanel *GridPanel = nullptr;
    TEncoderPanels *Panels = nullptr;   // the audio, video, additional and output panels with their controls
    TVyNxFlipPanel *ProfilePanel = nullptr;
    TVyAdvSplitter *Splitter = nullptr; // null while the window has none
    TVypHtmlHint *Hint = nullptr;
    TSkinManager *Skins = nullptr;
    QToolBar *ToolBar = nullptr;
    QMenuBar *MenuBar = nullptr;
    // The pictures of the tool bar and the menus: from the dark image list or the main one.
    std::function<void(bool dark)> UseDarkImages;
    // The settings column's navigation bar, border and separators; none while the window has no
    // navigation bar.
    std::function<void(const TSettingsColumnStyle &)> StyleSettingsColumn;
};

// Gives the window the look of the style with the style's colour set: the skin, the grid, the
// flip panels, the splitter, the browse button, the video pages, the image list, the hint, the
// grid panel's border, the panels' right captions, the audio-quality list and the settings column.
void ApplyMainWindowStyle(const QString &styleName, const TStyleColors &colors, const TMainWindowStyleParts &parts);
