/*
 * Turns a style's name into a set of colours and paints the program's controls with it.
 * InitStyleColorSets must fill the table first; StyleColorsFor then picks a set by the first word
 * of the style name, or builds one from palette roles for a dark style without a set, and the
 * Apply functions copy its entries to grids, panels, bars and labels. PNG buttons go another way:
 * they are chosen by the full style name and take no colours from the set.
 */
#include "core/stylecolors.h"

#include "base/colors.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vyplinklabel.h"
#include "components/vyppngbutton.h"
#include "core/levelprogressbar.h"

#include <QStringList>

#include <algorithm>

// One set per TStyleColorSet value. InitStyleColorSets writes the nine named ones and leaves
// scsWindows as it finds it. The functions below work on the table passed to them, not on this
// variable directly.
TAppColors AppColors;

namespace {

struct TRgb
{
    // The zero defaults make the empty row 28 of the table below valid: it reads as black in every
    // column.
    quint8 R = 0, G = 0, B = 0;
};

// The nine named sets, in the order of their columns below.
constexpr TStyleColorSet NamedSets[] = {scsAuric, scsCarbon, scsCharcoal, scsIceberg, scsLuna,
                                        scsSilver, scsSlate, scsTabletDark, scsCobalt};
// Sizes the columns of the colour table and the list of percentages, so a set added to NamedSets
// needs a value at the same place in every row and in that list. A value left out would silently
// read as zero.
constexpr int NamedSetCount = int(std::size(NamedSets));

// One row per entry, one column per named set (Auric, Carbon, Charcoal, Iceberg, Luna, Silver,
// Slate, TabletDark, Cobalt). Black stands also where a set leaves the entry alone.
constexpr TRgb NamedSetColors[StyleColorCount][NamedSetCount] = {
    {{72,72,72}, {32,32,32}, {50,50,50}, {255,255,255}, {255,255,255}, {245,245,245}, {255,255,255}, {57,66,100}, {4,7,14}}, // 0
    {{94,94,94}, {56,56,56}, {56,56,56}, {209,222,233}, {236,240,242}, {234,234,234}, {234,234,234}, {47,45,60}, {19,23,30}}, // 1
    {{50,50,50}, {35,35,35}, {35,35,35}, {171,196,216}, {218,226,234}, {206,207,208}, {206,207,208}, {31,29,40}, {0,0,0}}, // 2
    {{200,200,200}, {200,200,200}, {200,200,200}, {200,200,200}, {200,200,200}, {200,200,200}, {200,200,200}, {200,200,200}, {0,0,0}}, // 3
    {{66,66,66}, {25,25,25}, {35,35,35}, {255,255,255}, {255,255,255}, {255,255,255}, {255,255,255}, {57,66,100}, {16,27,54}}, // 4
    {{50,50,50}, {50,50,50}, {62,62,62}, {190,209,224}, {227,238,253}, {190,190,190}, {216,216,216}, {43,41,55}, {1,1,1}}, // 5
    {{230,230,230}, {200,200,200}, {200,200,200}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {230,230,230}, {218,218,218}}, // 6
    {{20,20,20}, {255,255,255}, {255,255,255}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {255,255,255}}, // 7
    {{245,216,137}, {38,95,120}, {105,105,105}, {240,216,116}, {255,232,149}, {240,226,151}, {243,218,113}, {26,188,156}, {13,63,117}}, // 8
    {{40,40,40}, {56,56,56}, {65,65,65}, {222,231,245}, {227,238,253}, {227,231,234}, {216,216,216}, {43,41,55}, {46,46,67}}, // 9
    {{0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}}, // 10
    {{0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}}, // 11
    {{47,47,47}, {44,44,44}, {58,58,58}, {217,228,237}, {217,228,237}, {214,214,214}, {226,226,226}, {53,51,68}, {4,4,4}}, // 12
    {{94,94,94}, {60,60,60}, {58,58,58}, {203,218,231}, {233,242,254}, {229,229,229}, {229,229,229}, {43,41,55}, {19,23,30}}, // 13
    {{50,50,50}, {51,51,51}, {62,62,62}, {217,228,237}, {227,238,253}, {214,214,214}, {216,216,216}, {43,41,55}, {2,2,2}}, // 14
    {{60,60,60}, {30,30,30}, {35,35,35}, {255,255,255}, {255,255,255}, {255,255,255}, {255,255,255}, {57,66,100}, {11,18,36}}, // 15
    {{45,45,45}, {45,45,45}, {45,45,45}, {171,196,216}, {218,226,234}, {206,207,208}, {206,207,208}, {31,29,40}, {0,0,0}}, // 16
    {{94,94,94}, {56,56,56}, {56,56,56}, {209,222,233}, {236,240,242}, {234,234,234}, {234,234,234}, {47,45,60}, {0,0,0}}, // 17
    {{50,50,50}, {35,35,35}, {35,35,35}, {171,196,216}, {218,226,234}, {206,207,208}, {206,207,208}, {31,29,40}, {0,0,0}}, // 18
    {{129,97,12}, {20,58,101}, {20,58,101}, {12,57,107}, {108,138,200}, {162,162,162}, {162,162,162}, {31,29,40}, {0,0,0}}, // 19
    {{235,180,35}, {62,152,191}, {20,20,20}, {20,97,182}, {70,106,185}, {106,106,106}, {106,106,106}, {16,114,95}, {20,97,182}}, // 20
    {{20,20,20}, {30,30,30}, {220,220,220}, {220,220,220}, {227,234,242}, {234,234,234}, {234,234,234}, {169,243,228}, {220,220,220}}, // 21
    {{50,50,50}, {50,50,50}, {50,50,50}, {234,240,244}, {234,240,244}, {239,239,239}, {239,239,239}, {72,81,125}, {0,0,0}}, // 22
    {{88,88,88}, {51,51,51}, {62,62,62}, {217,228,237}, {227,238,253}, {214,214,214}, {216,216,216}, {43,41,55}, {1,1,1}}, // 23
    {{75,75,75}, {45,45,45}, {60,60,60}, {216,225,235}, {209,226,246}, {230,230,230}, {234,234,234}, {57,66,100}, {21,26,36}}, // 24
    {{65,65,65}, {35,35,35}, {46,46,46}, {184,204,220}, {203,218,238}, {180,180,180}, {190,190,190}, {57,66,100}, {14,21,32}}, // 25
    {{50,50,50}, {25,25,25}, {40,40,40}, {176,199,217}, {184,203,227}, {190,190,190}, {190,190,190}, {54,56,82}, {10,15,22}}, // 26
    {{61,61,61}, {38,95,120}, {40,40,40}, {193,211,225}, {193,211,225}, {170,170,170}, {170,170,170}, {44,50,78}, {23,29,38}}, // 27
    {}, // 28: the percentages below
    {{200,200,200}, {200,200,200}, {200,200,200}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {220,220,220}, {218,218,218}}, // 29
    {{61,61,61}, {38,95,120}, {80,80,80}, {209,222,233}, {203,218,238}, {215,215,215}, {225,225,225}, {57,66,100}, {37,46,63}}, // 30
    {{220,220,220}, {85,85,85}, {85,85,85}, {85,85,85}, {85,85,85}, {85,85,85}, {85,85,85}, {12,13,20}, {16,80,150}}, // 31
    {{255,217,58}, {132,191,217}, {15,15,15}, {71,117,224}, {71,117,224}, {242,209,96}, {235,170,20}, {29,176,151}, {19,94,176}}, // 32
    {{82,82,82}, {58,58,58}, {68,68,68}, {226,235,241}, {237,244,254}, {225,225,225}, {225,225,225}, {50,48,65}, {5,5,5}}, // 33
    {{65,65,65}, {35,35,35}, {46,46,46}, {184,204,220}, {203,218,238}, {180,180,180}, {190,190,190}, {57,66,100}, {21,26,36}}, // 34
    {{50,50,50}, {25,25,25}, {40,40,40}, {176,199,217}, {184,203,227}, {190,190,190}, {190,190,190}, {54,56,82}, {24,49,83}}, // 35
    {{66,66,66}, {45,45,45}, {56,56,56}, {217,228,237}, {208,228,253}, {200,200,200}, {200,200,200}, {36,34,47}, {7,13,27}}, // 36
    {{55,55,55}, {65,65,65}, {75,75,75}, {196,214,227}, {196,214,227}, {180,180,180}, {180,180,180}, {28,26,36}, {14,26,52}}, // 37
    {{0,0,0}, {0,0,0}, {0,0,0}, {63,103,133}, {63,103,133}, {90,90,90}, {90,90,90}, {0,0,0}, {0,0,0}}, // 38
    {{255,228,121}, {87,168,202}, {255,255,255}, {0,0,255}, {0,0,255}, {0,0,255}, {0,0,255}, {26,188,156}, {87,168,202}}, // 39
    {{255,228,121}, {87,168,202}, {255,255,255}, {0,0,255}, {0,0,255}, {0,0,255}, {0,0,255}, {26,188,156}, {87,168,202}}, // 40
    {{0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}}, // 41
    {{248,211,158}, {82,132,207}, {215,214,215}, {128,0,128}, {128,0,128}, {128,0,128}, {128,0,128}, {206,206,232}, {82,132,207}}, // 42
    {{248,211,158}, {82,132,207}, {215,214,215}, {128,0,128}, {128,0,128}, {128,0,128}, {128,0,128}, {206,206,232}, {82,132,207}}, // 43
    {{75,75,75}, {75,75,75}, {49,49,49}, {211,219,225}, {213,228,244}, {194,194,194}, {206,206,206}, {20,18,27}, {14,66,124}}, // 44
    {{20,20,20}, {20,20,20}, {41,41,41}, {124,170,201}, {117,155,193}, {160,160,160}, {175,175,175}, {26,24,34}, {7,36,67}}, // 45
    {{0,0,0}, {0,0,0}, {200,200,200}, {10,10,10}, {25,25,25}, {25,25,25}, {25,25,25}, {57,66,100}, {255,255,255}}, // 46
    {{243,204,101}, {46,120,152}, {120,120,120}, {188,211,226}, {173,202,233}, {248,231,171}, {247,226,147}, {26,188,156}, {10,45,84}}, // 47
    {{239,188,52}, {36,95,121}, {105,105,105}, {177,204,222}, {163,194,231}, {247,224,147}, {243,218,113}, {23,174,145}, {9,37,72}}, // 48
    {{238,183,38}, {34,90,115}, {100,100,100}, {167,198,218}, {154,188,228}, {247,219,125}, {242,214,98}, {19,149,123}, {9,34,66}}, // 49
    {{227,170,17}, {30,79,100}, {92,92,92}, {146,184,209}, {137,176,224}, {244,210,91}, {240,207,77}, {17,138,114}, {7,29,54}}, // 50
    {{220,164,16}, {27,68,86}, {80,80,80}, {135,177,205}, {125,169,221}, {242,204,72}, {238,201,53}, {14,116,96}, {6,26,47}}, // 51
    {{196,146,15}, {23,60,74}, {70,70,70}, {124,170,201}, {111,158,217}, {240,197,47}, {236,196,32}, {12,99,82}, {4,20,36}}, // 52
};

// scFlipHotPercent of the named sets, in the same order.
constexpr int NamedSetFlipHotPercents[NamedSetCount] = {-20, -20, -20, -140, -80, -150, -150, -10, -10};

// The set of a base name, upper-cased.
struct TNamedSet
{
    // Must be upper case and a single word, because it is compared exactly with the result of
    // upperBaseName.
    const char *BaseName;
    TStyleColorSet Set;
};
// Searched by name, so the order of its rows is free, unlike that of NamedSets, which has to match
// the table's columns.
constexpr TNamedSet SetsByBaseName[] = {{"AURIC", scsAuric},     {"CARBON", scsCarbon}, {"CHARCOAL", scsCharcoal},
                                        {"ICEBERG", scsIceberg}, {"LUNA", scsLuna},     {"SILVER", scsSilver},
                                        {"SLATE", scsSlate},     {"TABLETDARK", scsTabletDark},
                                        {"COBALT", scsCobalt}};

// The styles that come with a PNG-button style of their own.
const QStringList &pngButtonStyleNames()
{
    // Full names in upper case, not base names: "LUNA MOD" is listed, so a style called just
    // "Luna" has no button style here although it has a colour set.
    static const QStringList names{"AURIC MOD", "CHARCOAL DARK SLATE MOD", "ICEBERG CLASSICO", "LUNA MOD",
                                   "SLATE CLASSICO MOD", "COBALT XEMEDIA", "GLOSSY", "JET"};
    return names;
}

QString upperBaseName(const QString &styleName)
{
    return GetStyleBaseName(styleName).toUpper();
}

bool hasBaseName(const QString &styleName, QLatin1StringView baseName)
{
    return upperBaseName(styleName) == baseName;
}

} // namespace

// The first word of the name, with comma, full stop and colon counting as spaces: "Cobalt,
// XEMedia" gives "Cobalt". The case is kept. The trim comes before the replacement, so a name that
// starts with one of these marks, such as ".Luna", has an empty first word and gives an empty
// result.
QString GetStyleBaseName(const QString &styleName)
{
    QString name = styleName.trimmed();
    for (QChar &ch : name)
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.') || ch == QLatin1Char(':'))
            ch = QLatin1Char(' ');
    return name.section(QLatin1Char(' '), 0, 0);
}

// An empty base name counts as Windows too, so a style that was never set gets the plain look.
bool IsWindowsStyle(const QString &styleName)
{
    const QString base = upperBaseName(styleName);
    return base.isEmpty() || base == QLatin1StringView("WINDOWS");
}

// The last four names, GLOSSY, GLOW, ONYX and JET, have no colour set of their own; being listed
// here is what makes StyleColorsFor build their colours from the palette. A new dark style without
// a set has to be added here, or it gets the Windows set unchanged.
bool IsDarkStyle(const QString &styleName)
{
    static const QStringList dark{"AURIC", "CARBON", "CHARCOAL", "TABLETDARK", "COBALT", "GLOSSY", "GLOW", "ONYX", "JET"};
    return dark.contains(upperBaseName(styleName));
}

bool IsAuricStyle(const QString &styleName)
{
    return hasBaseName(styleName, QLatin1StringView("AURIC"));
}

bool IsTabletDarkStyle(const QString &styleName)
{
    return hasBaseName(styleName, QLatin1StringView("TABLETDARK"));
}

bool IsCarbonStyle(const QString &styleName)
{
    return hasBaseName(styleName, QLatin1StringView("CARBON"));
}

bool IsCobaltStyle(const QString &styleName)
{
    return hasBaseName(styleName, QLatin1StringView("COBALT"));
}

// The row number is the index in Entries, while the column leads through NamedSets to the set's
// place in appColors. Row 8, column 4 is {255,232,149}, which becomes entry 8 of scsLuna. Sets
// that are not in NamedSets are not touched.
void InitStyleColorSets(TAppColors &appColors)
{
    for (int column = 0; column < NamedSetCount; ++column) {
        TStyleColors &colors = appColors[size_t(NamedSets[column])];
        for (int entry = 0; entry < StyleColorCount; ++entry) {
            const TRgb &rgb = NamedSetColors[entry][column];
            colors.Entries[size_t(entry)] = RGBToColor(rgb.R, rgb.G, rgb.B);
        }
        // Set after the loop, which has just written black from the empty row 28, the row whose
        // place the percentages take. Column 3, Iceberg, gets -140.
        colors.SetFlipHotPercent(NamedSetFlipHotPercents[column]);
    }
}

// Returns a copy, so a caller can change entries without altering the table. Every name without a
// set, known or not, falls back to scsWindows; HasOwnColorSet tells such a fallback from a real
// match.
TStyleColors GetStyleColors(const QString &styleName, const TAppColors &appColors)
{
    const QString base = upperBaseName(styleName);
    for (const TNamedSet &named : SetsByBaseName)
        if (base == QLatin1StringView(named.BaseName))
            return appColors[size_t(named.Set)];
    return appColors[scsWindows];
}

bool HasOwnColorSet(const QString &styleName)
{
    const QString base = upperBaseName(styleName);
    return std::any_of(std::begin(SetsByBaseName), std::end(SetsByBaseName),
                       [&base](const TNamedSet &named) { return base == QLatin1StringView(named.BaseName); });
}

// There are three outcomes. "Carbon" has a set and gets it; a light style without one gets the
// Windows set as it stands; "Glossy", dark and without a set, gets the Windows set with the
// entries below replaced by palette roles.
TStyleColors StyleColorsFor(const QString &styleName, const TAppColors &appColors)
{
    TStyleColors colors = GetStyleColors(styleName, appColors);
    // A dark style with a set must leave here, or the roles below would overwrite its own colours.
    if (!IsDarkStyle(styleName) || HasOwnColorSet(styleName))
        return colors;
    // Each entry follows the palette role that plays its part in a window of the style.
    for (const TStyleColor entry : {scHeaderGrid, scGridLines, scFooterAreaSplitter, scFooterBorder, scIndicatorColumnGrid,
                                    scFlipBorder, scFlipHotBorder, scHeaderPanelBorder})
        colors[entry] = clBtnShadow;
    // Entries that no line here names, such as scGrid, scCell and the progress levels, keep their
    // values from the Windows set.
    for (const TStyleColor entry : {scFlipPanel, scFlipHeaderTo, scHeaderPanel, scSplitter})
        colors[entry] = clBtnFace;
    for (const TStyleColor entry : {scFlipHeader, scHeaderPanelHeader, scSplitterHot})
        colors[entry] = cl3DLight;
    for (const TStyleColor entry : {scFlipHeaderFont, scToggleTriangle})
        colors[entry] = clBtnText;
    // Links share one colour in all five states, so in these styles a visited, hot or disabled
    // link does not differ from a normal one by its colour.
    for (const TStyleColor entry : {scLinkNormal, scLinkHot, scLinkDisabled, scLinkVisited, scLinkVisitedHot})
        colors[entry] = clHotLight;
    colors[scSelection] = clHighlight;
    colors[scHighlightText] = clHighlightText;
    colors[scInactiveSelection] = clInactiveCaption;
    colors[scUncheckedCell] = clMenu;
    colors[scFlipHotHeader] = clBtnHighlight;
    colors[scToggleTriangleHot] = clHighlight;
    colors[scSplitterGrip] = cl3DDkShadow;
    return colors;
}

// Colours the grid itself first and then each of its columns, which carry cell, header and footer
// colours of their own. The header font colours come straight from the set;
// KeepGridHeadersReadable adjusts them afterwards where needed.
void ApplyGridColors(TNextGrid &grid, const TStyleColors &colors)
{
    TGridColumns &columns = grid.Columns();
    // A grid without columns is left entirely as it is, its own colours included, so the columns
    // have to exist before this call.
    if (columns.Count() == 0)
        return;
    // Paired with EndUpdate below; a return added in between would leave the update open.
    grid.BeginUpdate();
    grid.SetColor(colors[scGrid]);
    grid.SetVy_HeaderGrid(colors[scHeaderGrid]);
    grid.SetGridLinesColor(colors[scGridLines]);
    grid.SetSelectionColor(colors[scSelection]);
    grid.SetInactiveSelectionColor(colors[scInactiveSelection]);
    grid.SetHighlightTextColor(colors[scHighlightText]);
    grid.SetVy_FooterAreaSplitter(colors[scFooterAreaSplitter]);
    grid.SetVy_FooterBorder(colors[scFooterBorder]);
    grid.SetVy_IndicatorColumnBackground(colors[scIndicatorColumn]);
    grid.SetVy_IndicatorColumnGridSelected(colors[scIndicatorColumnGridSelected]);
    grid.SetVy_IndicatorHotBackground(colors[scIndicatorHot]);
    grid.SetVy_IndicatorHotTriangle(colors[scIndicatorHotTriangle]);
    grid.SetVy_IndicatorColumnGrid(colors[scIndicatorColumnGrid]);
    grid.SetVy_SortDarker(colors[scSortDarker]);
    // The two halves of the corner box have no entries of their own: both take the header's
    // background, the lower one with the footer's border and the upper one with the header's grid
    // colour.
    grid.SetVy_CornerBoxBottom(colors[scHeader]);
    grid.SetVy_CornerBoxBottomBorder(colors[scFooterBorder]);
    grid.SetVy_CornerBoxTop(colors[scHeader]);
    grid.SetVy_CornerBoxTopBorder(colors[scHeaderGrid]);
    // The columns have no fonts of their own here: cells, headers and footers always take the
    // grid's fonts, so only their colours change.
    for (int index = 0; index < columns.Count(); ++index) {
        // A reference, since a copy would take the colours and then be thrown away. Columns added
        // later are not coloured until this function runs again.
        TGridColumn &column = columns[index];
        column.Color = colors[scCell];
        column.FontColor = colors[scCellFont];
        column.HeaderFontColor = colors[scHeaderFont];
        column.HeaderColor = colors[scHeader];
        column.FooterColor = colors[scFooter];
    }
    grid.EndUpdate();
    // The column colours are plain members, and assigning them tells the grid nothing, so the
    // refresh has to come after the loop.
    grid.RefreshGrid();
}

// Judges each header font against the background the column has now. It must run after
// ApplyGridColors, which would overwrite the corrected fonts, and again whenever that function has
// run.
void KeepGridHeadersReadable(TNextGrid &grid)
{
    TGridColumns &columns = grid.Columns();
    for (int index = 0; index < columns.Count(); ++index) {
        TColor &font = columns[index].HeaderFontColor;
        const TColor readable = ReadableTextColor(columns[index].HeaderColor, font);
        // Compared as RGB because the font may hold a system colour such as clBtnText. When the
        // colour is fine already, the member is not written, so it stays a palette role and does
        // not turn into a fixed value.
        if (readable != ColorToRGB(font))
            font = readable;
    }
}

// Sets the plain colours first, with one hot colour for both gradient ends and the border. A
// styled panel then replaces the second hot colour and the hot border, so the styled block has to
// stay after the common lines.
void ApplyFlipPanelColors(TVyNxFlipPanel &panel, const TStyleColors &colors, bool styled)
{
    panel.SetColor(colors[scFlipPanel]);
    panel.SetHeaderColor(colors[scFlipHeader]);
    panel.SetHeaderColorTo(colors[scFlipHeaderTo]);
    panel.HeaderFont().SetColor(colors[scFlipHeaderFont]);
    panel.SetHeaderHotColor(colors[scFlipHotHeader]);
    panel.SetHeaderHotColorTo(colors[scFlipHotHeader]);
    panel.SetHeaderHotBorderColor(colors[scFlipHotHeader]);
    panel.SetToggleTriangleColor(colors[scToggleTriangle]);
    panel.SetToggleTriangleHotColor(colors[scToggleTriangleHot]);
    if (styled) {
        panel.SetHeaderStyle(hsGradient);
        panel.SetBorderColor(colors[scFlipBorder]);
        panel.SetBorderWidth(1);
        // The second end of the hot gradient is derived from the first by the set's own
        // percentage, for example -80 for Luna and -20 for Carbon.
        panel.SetHeaderHotColorTo(PaleColor(colors[scFlipHotHeader], colors.FlipHotPercent()));
        panel.SetHeaderHotBorderColor(colors[scFlipHotBorder]);
    } else {
        // The border colour is not reset here; with a width of 0, one left from an earlier styled
        // call does not matter.
        panel.SetHeaderStyle(hsTopGradient);
        panel.SetBorderWidth(0);
    }
}

// Each of the three levels is a pair of colours, from and to, and the pairs must be passed in the
// order of the levels.
void ApplyProgressBarColors(TLevelProgressBar &bar, const TStyleColors &colors)
{
    bar.SetColors(colors[scProgressBackground], colors[scProgressBorder],
                  {{{colors[scProgressLevel0From], colors[scProgressLevel0To]},
                    {colors[scProgressLevel1From], colors[scProgressLevel1To]},
                    {colors[scProgressLevel2From], colors[scProgressLevel2To]}}});
}

// Unlike the colour sets, this matches the whole trimmed name without regard to case: "Luna Mod"
// is found, while "Luna" and "Luna, Mod" are not. For a name that is not found the button keeps
// the style it had, and only its style elements are set.
void ApplyPngButtonStyle(TVypPngButton &button, const QString &styleName)
{
    button.SetStyleElements(AllStyleElements);
    if (IsWindowsStyle(styleName)) {
        // Leaves before the fonts are set; only the listed styles get Segoe UI 8.
        SetPngButtonStyle(button, QStringLiteral("WINDOWS"));
        return;
    }
    const QString name = styleName.trimmed().toUpper();
    if (!pngButtonStyleNames().contains(name))
        return;
    SetPngButtonStyle(button, name);
    SetPngButtonFonts(button, QStringLiteral("Segoe UI"), 8);
}

void ApplyHeaderPanelColors(THeaderPanel &panel, const TStyleColors &colors)
{
    panel.SetColors(colors[scHeaderPanel], colors[scHeaderPanelHeader], colors[scHeaderPanelBorder]);
}

// The five colours are passed by position as normal, hot, disabled, visited and visited hot; a
// swapped pair would still compile.
void ApplyLinkLabelColors(TVypCustomLinkLabel &label, const TStyleColors &colors)
{
    SetLinkLabelFontColors(label, colors[scLinkNormal], colors[scLinkHot], colors[scLinkDisabled], colors[scLinkVisited],
                           colors[scLinkVisitedHot]);
}

// The way to change the style of a button that already has one. ApplyPngButtonStyle leaves a
// button alone when it does not know the style, so without the reset a change from "Glossy" to
// "Carbon" would keep the Glossy look. With the reset such a button ends up in the Windows style.
void RestylePngButton(TVypPngButton &button, const QString &styleName)
{
    SetPngButtonStyle(button, QStringLiteral("WINDOWS"));
    ApplyPngButtonStyle(button, styleName);
}
