#include "app/mainwindow/mainwindowstyle.h"

#include "app/encoderpanels/encoderpanels.h"
#include "app/settings/skins.h"
#include "base/colors.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vyadvsplitter.h"
#include "components/vycolumncombobox.h"
#include "components/vynxflippanel.h"
#include "components/vyphtmlhint.h"
#include "components/vyppanel.h"
#include "components/vyppngbutton.h"

#include <QLayout>
#include <QMenuBar>
#include <QToolBar>

#include <utility>

namespace {

// 6 % of the way from the window's colour to its text's: the designed grey 240 between white rows
// with black text, and a line as faint between the rows of a dark palette.
TColor GridLinesBetweenRows()
{
    const QColor window = TColorToQColor(ColorToRGB(clWindow));
    const QColor text = TColorToQColor(ColorToRGB(clWindowText));
    const auto step = [](int from, int to) { return quint8(qRound(from + (to - from) * 0.06)); };
    return RGBToColor(step(window.red(), text.red()), step(window.green(), text.green()),
                      step(window.blue(), text.blue()));
}

// The skins by upper-cased style name.
const std::pair<const char *, const char *> SkinsByStyleName[]{
    {"CARBON", "Carbon"},
    {"AURIC", "Auric"},
    {"AURIC MOD", "Auric"},
    {"CHARCOAL DARK SLATE", "Charcoal"},
    {"CHARCOAL DARK SLATE MOD", "Charcoal"},
    {"COBALT XEMEDIA", "Cobalt"},
    {"ICEBERG CLASSICO", "Iceberg"},
    {"LUNA", "Luna"},
    {"LUNA MOD", "Luna"},
    {"SILVER", "Silver"},
    {"SLATE CLASSICO", "Slate"},
    {"SLATE CLASSICO MOD", "Slate"},
    {"TABLETDARK", "TabletDark"},
    {"TABLET DARK", "TabletDark"},
};

// The designed flip panels' header colours.
constexpr TColor FlipHeaderDesignColor{0xB6B6B6u};
constexpr TColor FlipHeaderDesignColorTo{0xCDCDCDu};

// The right captions' colour under the system look.
const TColor SystemLookRightCaptionColor = GrayColor(71);

// The file list's columns whose footers show sums and averages.
constexpr TFileGridColumn SummedColumns[] = {colNo, colActive, colSize, colDuration, colAudioStreamSize, colAudioBitrate,
                                             colVideoStreamSize, colVideoBitrate, colVideoFPS, colVideoBpp};

// The skin selected for the style. The system look keeps Qt's own drawing of the tool bar and
// the menus; a visual style draws them with its skin's sheet.
void applySkin(const QString &styleName, TSkinManager &skins, QToolBar &toolBar, QMenuBar &menuBar)
{
    const TSkin *current = skins.SelectedSkin();
    skins.SelectSkin(ToolbarSkinFor(styleName, current ? current->Name : QString()));
    const TSkin *skin = skins.SelectedSkin();
    const QString sheet = IsWindowsStyle(styleName) || !skin ? QString() : skin->StyleSheet();
    toolBar.setStyleSheet(sheet);
    menuBar.setStyleSheet(sheet);
}

void applyFileGridColors(TNextGrid &grid, const TStyleColors &colors)
{
    // The grid repaints later, once the summed columns have their footer colour too.
    ApplyGridColors(grid, colors);
    for (const TFileGridColumn column : SummedColumns)
        grid.Columns()[column].FooterColor = colors[scSummedFooter];
    KeepGridHeadersReadable(grid);
}

QList<TVyNxFlipPanel *> flipPanels(const TMainWindowStyleParts &parts)
{
    const TEncoderPanels &panels = *parts.Panels;
    return {panels.fpOutput, panels.fpVideo, panels.fpAudio, panels.fpAdditional, parts.ProfilePanel};
}

// The audio panel's right caption colour, which the video, output and additional panels copy.
void applyRightCaptionColors(TEncoderPanels &panels, bool windowsStyle)
{
    panels.fpAudio->RightCaptionFont().SetColor(windowsStyle ? SystemLookRightCaptionColor : clWindowText);
    const TColor color = panels.fpAudio->RightCaptionFont().Color();
    for (TVyNxFlipPanel *panel : {panels.fpVideo, panels.fpOutput, panels.fpAdditional})
        panel->RightCaptionFont().SetColor(color);
}

// The lines and border of a multi-column list's selected row.
TColor selectedRowLineColor(const QString &styleName)
{
    if (IsTabletDarkStyle(styleName) || IsAuricStyle(styleName))
        return clHighlight;
    if (IsCarbonStyle(styleName))
        return ColorSetPercentBrightness(clHighlight, 20, true);
    if (IsDarkStyle(styleName))
        return ColorSetPercentBrightness(clHighlight, 15, true);
    return ColorSetPercentBrightness(clHighlight, 15, false);
}

// The grid fills its panel: it leaves the line at the top free while the line is drawn.
void showGridPanelBorder(TVypPanel &panel, bool show)
{
    panel.Appearance().SetDrawBorder(show);
    panel.layout()->setContentsMargins(0, show ? panel.Appearance().Borders().Top().EffectiveWidth() : 0, 0, 0);
}

} // namespace

void SetDesignedFlipPanelLook(TVyNxFlipPanel &panel)
{
    panel.SetAdaptiveColors(false);
    panel.SetBorderColor(TColor(0xDADADAu));
    panel.SetColor(clBtnFace);
    panel.SetHeaderColor(FlipHeaderDesignColor);
    panel.SetHeaderColorTo(FlipHeaderDesignColorTo);
    panel.SetHeaderHotColor(FlipHeaderDesignColor);
    panel.SetHeaderHotColorTo(FlipHeaderDesignColor);
    panel.SetHeaderHotTrack(true);
    panel.SetHeaderHotBorderColor(FlipHeaderDesignColor);
    panel.SetHeaderTopGradientSize(1);
    panel.SetToggleTriangleHotColor(TColor(0x616161u));
    panel.SetHeaderStyle(hsTopGradient);
}

void SetDesignedGridPanelLook(TVypPanel &panel)
{
    TVypPanelAppearance &appearance = panel.Appearance();
    appearance.SetDrawGradient(false);
    appearance.SetBackgroundColor(TColor(0xDADADAu));
    TVypPanelBorders &borders = appearance.Borders();
    for (TVypPanelBorder *side : {&borders.Left(), &borders.Right(), &borders.Bottom()})
        side->SetVisible(false);
    borders.Top().Pen().SetColor(TColor(0xC5C5C5u));
    borders.Top().Pen().SetWidth(1);
    showGridPanelBorder(panel, false);
}

QString ToolbarSkinFor(const QString &styleName, const QString &currentSkin)
{
    if (IsWindowsStyle(styleName))
        return QStringLiteral("main");
    const QString name = styleName.toUpper();
    for (const auto &[style, skin] : SkinsByStyleName)
        if (name == QLatin1StringView(style))
            return QString::fromLatin1(skin);
    return currentSkin;
}

void CompleteWindowsStyleColors(TStyleColors &colors, const TGridColumn &numberColumn, TVyNxFlipPanel &audioPanel,
                                TVyAdvSplitter &splitter)
{
    // The system look follows the desktop's palette: where the set holds the white and black of a
    // light desktop's windows and their text, it holds those system colours, which are white and
    // black under a light palette and stay readable under a dark one.
    colors[scGrid] = clWindow;
    colors[scHeader] = numberColumn.HeaderColor;
    colors[scFooter] = numberColumn.HeaderColor;
    colors[scIndicatorColumn] = numberColumn.HeaderColor;
    colors[scHeaderGrid] = GrayColor(200);
    colors[scIndicatorColumnGrid] = GrayColor(200);
    colors[scHeaderFont] = clWindowText;
    colors[scHighlightText] = clBlack;
    colors[scCell] = clWindow;
    colors[scSummedFooter] = clWindow;
    colors[scGridLines] = GridLinesBetweenRows();
    colors[scUncheckedCell] = GrayColor(240);
    colors[scCellFont] = clWindowText;
    colors[scSelection] = TColor(0xEBDBA5u);
    colors[scInactiveSelection] = TColor(0xEEE8DDu);
    colors[scUnread10] = TColor(0x00FF00u);
    colors[scUnread11] = TColor(0xEEC8A6u);
    colors[scFooterAreaSplitter] = GrayColor(230);
    colors[scFooterBorder] = GrayColor(210);
    colors[scIndicatorHot] = TColor(0x8D7323u);
    colors[scIndicatorColumnGridSelected] = ColorSetPercentBrightness(colors[scIndicatorHot], 40, true);
    colors[scIndicatorHotTriangle] = clWhite;
    colors[scSortDarker] = clBtnFace;
    colors[scFlipPanel] = audioPanel.Color();
    colors[scFlipHeader] = audioPanel.HeaderColor();
    colors[scFlipHeaderTo] = audioPanel.HeaderColorTo();
    colors[scFlipBorder] = audioPanel.BorderColor();
    colors[scFlipHeaderFont] = audioPanel.HeaderFont().Color();
    colors[scFlipHotHeader] = audioPanel.HeaderHotColor();
    colors[scToggleTriangle] = audioPanel.ToggleTriangleColor();
    colors[scToggleTriangleHot] = audioPanel.ToggleTriangleHotColor();
    // The options window's header panel keeps its designed look under the system look.
    colors[scHeaderPanel] = HeaderPanelDesignedColor;
    colors[scHeaderPanelHeader] = HeaderPanelDesignedHeaderColor;
    colors[scHeaderPanelBorder] = HeaderPanelDesignedBorderColor;
    colors[scSplitter] = splitter.Appearance().Color();
    colors[scSplitterHot] = splitter.Appearance().ColorHot();
    colors[scSplitterGrip] = splitter.Appearance().GripBrushColor();
}

void ApplySplitterColors(TVyAdvSplitter &splitter, const TStyleColors &colors)
{
    TSplitterAppearance &appearance = splitter.Appearance();
    appearance.SetColor(colors[scSplitter]);
    appearance.SetColorTo(colors[scSplitter]);
    appearance.SetColorHot(colors[scSplitterHot]);
    appearance.SetColorHotTo(colors[scSplitterHot]);
    appearance.SetGripBrushColor(colors[scSplitterGrip]);
    appearance.SetGripPenColor(colors[scSplitterGrip]);
    splitter.update();
}

void ApplyHintColors(TVypHtmlHint &hint, const TStyleColors &colors)
{
    // The hint writes its text in its colour set's text colour: its font's colour draws nothing.
    TVypHtmlHintModeColors &light = hint.Appearance().LightModeColors();
    light.ArrowBackground = colors[scIndicatorHot];
    light.Border = light.ArrowBackground;
    light.Arrow = colors[scIndicatorHotTriangle];
    light.Background = colors[scGrid];
    light.Text = colors[scCellFont];
    light.ArrowRectBorder = light.ArrowBackground;
}

void SetColumnComboColors(TVyColumnComboBox &comboBox, const TStyleColors &colors, const QString &styleName)
{
    const TColor verticalLines = ColorSetPercentBrightness(colors[scGridLines], 5, false);
    comboBox.SetVerticalGridLinesColor(verticalLines);
    const TColor selected = selectedRowLineColor(styleName);
    comboBox.SetVerticalGridLinesColorWhenSelected(selected);
    comboBox.SetColorBorderSelected(selected);
    comboBox.SetHorizontalGridLinesColor(verticalLines);
    comboBox.SetHorizontalGridLinesVisible(IsWindowsStyle(styleName));
}

TFileRowLook StyleFileRowLook(const QString &styleName, const TStyleColors &colors, const TStyleColors &windowsColors)
{
    TFileRowLook look;
    look.WindowsStyle = IsWindowsStyle(styleName);
    look.DarkStyle = IsDarkStyle(styleName);
    look.UncheckedCellColor = colors[scUncheckedCell];
    look.MultiSelectLineColor = windowsColors[scSelection];
    look.InactiveSelectLineColor = windowsColors[scInactiveSelection];
    look.UncheckedTextColor = look.DarkStyle ? GrayColor(130) : WindowsFileRowLook().UncheckedTextColor;
    return look;
}

void ApplyMainWindowStyle(const QString &styleName, const TStyleColors &colors, const TMainWindowStyleParts &parts)
{
    const bool windowsStyle = IsWindowsStyle(styleName);
    const bool darkStyle = IsDarkStyle(styleName);
    applySkin(styleName, *parts.Skins, *parts.ToolBar, *parts.MenuBar);
    applyFileGridColors(*parts.Grid, colors);
    for (TVyNxFlipPanel *panel : flipPanels(parts))
        ApplyFlipPanelColors(*panel, colors, !windowsStyle);
    if (parts.Splitter)
        ApplySplitterColors(*parts.Splitter, colors);
    TEncoderPanels &panels = *parts.Panels;
    RestylePngButton(*panels.btnBrowseOutDir, styleName);
    panels.SetVideoPagesOwnLook(windowsStyle);
    parts.UseDarkImages(darkStyle);
    ApplyHintColors(*parts.Hint, colors);
    showGridPanelBorder(*parts.GridPanel, windowsStyle);
    applyRightCaptionColors(panels, windowsStyle);
    SetColumnComboColors(*panels.cbAudioQuality, colors, styleName);
    panels.SetStyleColors(styleName, colors);
    if (parts.StyleSettingsColumn)
        parts.StyleSettingsColumn({windowsStyle, darkStyle, IsCarbonStyle(styleName),
                               windowsStyle ? colors[scFlipHeader] : colors[scFlipBorder]});
}
