/*
 * Table-driven checks that lead from a style name to the colours a control ends up with. Names are
 * first taken apart into a base word and judged light or dark, then resolved to a colour set or to
 * the palette, and finally a set is applied to a grid, flip panel, link label or PNG button and
 * read back through its getters. Two helpers supply sets with recognisable values, so that a
 * swapped entry or set shows up as a wrong colour. Each test builds its own sets and controls, so
 * no test depends on another having run.
 */
#include "core/stylecolors.h"

#include "base/colors.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vyplinklabel.h"
#include "components/vyppngbutton.h"

#include <QtTest>

#include <functional>
#include <map>

// The test tables below have columns of this type, and both addColumn and QFETCH need it known to
// the meta-type system. The macro has to stand at global scope, hence its place before the unnamed
// namespace.
Q_DECLARE_METATYPE(TStyleColorSet)

namespace {

// A set whose entries all differ, so that a colour taken from the wrong entry shows.
TStyleColors distinctColors()
{
    // The step 0x010305 raises the three bytes by different amounts: entry 0 is 0x102030, entry 1
    // is 0x112335, entry 2 is 0x12263A. A multiple of a non-zero step never repeats here, so
    // comparing one colour is enough to identify the entry it came from.
    TStyleColors colors;
    for (int entry = 0; entry < StyleColorCount; ++entry)
        colors.Entries[size_t(entry)] = TColor(0x102030u + quint32(entry) * 0x010305u);
    // The percentage is kept beside the entries and is not covered by the loop, so it gets its
    // value separately.
    colors.SetFlipHotPercent(-20);
    return colors;
}

// Sets told apart by their first entry, the "Windows" set included.
TAppColors markedSets()
{
    // The marks go in after InitStyleColorSets, since that call writes the named sets and would
    // replace marks made before it. Set 0 ends up with 1 in scGrid, set 1 with 2, and so on.
    // Without the marks two sets with equal contents could be mistaken for each other in a
    // whole-set comparison.
    TAppColors sets;
    InitStyleColorSets(sets);
    for (int set = 0; set < StyleColorSetCount; ++set)
        sets[size_t(set)][scGrid] = TColor(quint32(set + 1));
    return sets;
}

} // namespace

// The colour sets of the visual styles, the style-name predicates and the routines that hand a
// set to the self-drawn controls.
class TestStyleColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a raw name, the first word expected from it, and what the predicates make of
    // that word. The base name keeps the case of the input, as "windows" and "CHARCOAL" show,
    // while the predicates ignore case.
    void styleNamePredicates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<bool>("dark");
        // Which of Auric, TabletDark, Carbon, Cobalt the name is, or "".
        QTest::addColumn<QString>("named");

        // A name with no first word counts as the system look, so an empty setting behaves like
        // "Windows" and not like an unknown style.
        QTest::newRow("empty") << "" << "" << true << false << "";
        QTest::newRow("blanks only") << "   " << "" << true << false << "";
        QTest::newRow("system look") << "Windows" << "Windows" << true << false << "";
        QTest::newRow("system look, blanks and lower case") << "  windows  " << "windows" << true << false << "";
        // The whole first word has to match: "Windows10" begins with the system look's name but is
        // a style of its own, and a light one.
        QTest::newRow("a longer first word") << "Windows10" << "Windows10" << false << false << "";
        QTest::newRow("upper-case words") << "CHARCOAL DARK SLATE" << "CHARCOAL" << false << true << "";
        QTest::newRow("lower-case words") << "charcoal dark slate" << "charcoal" << false << true << "";
        QTest::newRow("comma ends the word") << "Auric,Mod" << "Auric" << false << true << "Auric";
        QTest::newRow("dot ends the word") << "Onyx.Blue" << "Onyx" << false << true << "";
        QTest::newRow("colon ends the word") << "Jet:2" << "Jet" << false << true << "";
        // Trimmed before the punctuation becomes blanks: the leading blank leaves no first word.
        QTest::newRow("leading colon") << ":Jet" << "" << true << false << "";
        QTest::newRow("one word") << "TabletDark" << "TabletDark" << false << true << "TabletDark";
        // Only the first word decides. "Tablet Dark" is reduced to "Tablet", which is neither a
        // dark style nor TabletDark, even though the second word says "Dark".
        QTest::newRow("two words are not one") << "Tablet Dark" << "Tablet" << false << false << "";
        QTest::newRow("carbon") << "Carbon" << "Carbon" << false << true << "Carbon";
        QTest::newRow("cobalt") << "Cobalt XEMedia" << "Cobalt" << false << true << "Cobalt";
        // Being dark and having a colour set are separate properties. Glow is dark here, yet it
        // resolves to the "Windows" set in the tables further down.
        QTest::newRow("dark without a set") << "Glow" << "Glow" << false << true << "";
        QTest::newRow("glossy") << "Glossy" << "Glossy" << false << true << "";
        QTest::newRow("light style") << "Iceberg Classico" << "Iceberg" << false << false << "";
    }
    void styleNamePredicates()
    {
        QFETCH(QString, name);
        QFETCH(QString, baseName);
        QFETCH(bool, windows);
        QFETCH(bool, dark);
        QFETCH(QString, named);

        QCOMPARE(GetStyleBaseName(name), baseName);
        QCOMPARE(IsWindowsStyle(name), windows);
        QCOMPARE(IsDarkStyle(name), dark);
        // The four comparisons work as an exclusive choice: a row naming "Carbon" requires the
        // Carbon predicate to be true and the other three to be false, and a row with "" requires
        // all four to be false.
        QCOMPARE(IsAuricStyle(name), named == u"Auric");
        QCOMPARE(IsTabletDarkStyle(name), named == u"TabletDark");
        QCOMPARE(IsCarbonStyle(name), named == u"Carbon");
        QCOMPARE(IsCobaltStyle(name), named == u"Cobalt");
    }

    // Samples of the colour tables, addressed by entry number and not by enumerator. Inserting or
    // moving a style colour below entry 52 therefore shifts what these rows look at and makes them
    // fail, even if each set still assigns the right colours by name.
    void namedSetHoldsTheDesignedColours_data()
    {
        QTest::addColumn<TStyleColorSet>("set");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");

        // The channels are plain ints so that they fit the int columns; the test narrows them to
        // quint8 when it builds the expected colour.
        struct Sample
        {
            TStyleColorSet set;
            int entry, r, g, b;
        };
        const Sample samples[]{
            {scsAuric, 0, 72, 72, 72},         {scsAuric, 8, 245, 216, 137},     {scsAuric, 32, 255, 217, 58},
            {scsAuric, 52, 196, 146, 15},      {scsCarbon, 8, 38, 95, 120},      {scsCarbon, 19, 20, 58, 101},
            {scsCarbon, 32, 132, 191, 217},    {scsCarbon, 52, 23, 60, 74},      {scsCharcoal, 8, 105, 105, 105},
            {scsCharcoal, 27, 40, 40, 40},     {scsCharcoal, 46, 200, 200, 200}, {scsCharcoal, 52, 70, 70, 70},
            {scsIceberg, 8, 240, 216, 116},    {scsIceberg, 19, 12, 57, 107},    {scsIceberg, 32, 71, 117, 224},
            {scsIceberg, 52, 124, 170, 201},   {scsLuna, 8, 255, 232, 149},      {scsLuna, 19, 108, 138, 200},
            {scsLuna, 46, 25, 25, 25},         {scsLuna, 52, 111, 158, 217},     {scsSilver, 8, 240, 226, 151},
            {scsSilver, 27, 170, 170, 170},    {scsSilver, 32, 242, 209, 96},    {scsSilver, 52, 240, 197, 47},
            {scsSlate, 8, 243, 218, 113},      {scsSlate, 32, 235, 170, 20},     {scsSlate, 52, 236, 196, 32},
            {scsTabletDark, 3, 200, 200, 200}, {scsTabletDark, 8, 26, 188, 156}, {scsTabletDark, 27, 44, 50, 78},
            {scsTabletDark, 46, 57, 66, 100},  {scsTabletDark, 52, 12, 99, 82},  {scsCobalt, 8, 13, 63, 117},
            {scsCobalt, 27, 23, 29, 38},       {scsCobalt, 46, 255, 255, 255},   {scsCobalt, 52, 4, 20, 36},
            // Entries a set leaves alone stay black.
            {scsCobalt, 3, 0, 0, 0},           {scsCobalt, 19, 0, 0, 0},         {scsAuric, 10, 0, 0, 0},
            {scsLuna, 41, 0, 0, 0},
        };
        // The row name is made from the set and entry numbers, which together are unique in the
        // table, so a failure report points to exactly one sample.
        for (const Sample &s : samples)
            QTest::addRow("set %d, entry %d", int(s.set), s.entry) << s.set << s.entry << s.r << s.g << s.b;
    }
    void namedSetHoldsTheDesignedColours()
    {
        QFETCH(TStyleColorSet, set);
        QFETCH(int, entry);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);

        // Starts from newly made sets on purpose: the rows that expect black check what
        // InitStyleColorSets does not write, and that holds only if nothing was stored there
        // before.
        TAppColors sets;
        InitStyleColorSets(sets);
        QCOMPARE(sets[size_t(set)][TStyleColor(entry)], RGBToColor(quint8(red), quint8(green), quint8(blue)));
    }

    // The percentage belongs to the set and later shapes the second hot header colour of the flip
    // panel. Several values lie below -100, such as -140 for Iceberg and -150 for Silver, so
    // storing it must not limit it to the range of an ordinary percentage.
    void namedSetHoldsItsHotHeaderPercentage_data()
    {
        QTest::addColumn<TStyleColorSet>("set");
        QTest::addColumn<int>("percent");
        QTest::newRow("Auric") << scsAuric << -20;
        QTest::newRow("Carbon") << scsCarbon << -20;
        QTest::newRow("Charcoal") << scsCharcoal << -20;
        QTest::newRow("Iceberg") << scsIceberg << -140;
        QTest::newRow("Luna") << scsLuna << -80;
        QTest::newRow("Silver") << scsSilver << -150;
        QTest::newRow("Slate") << scsSlate << -150;
        QTest::newRow("TabletDark") << scsTabletDark << -10;
        QTest::newRow("Cobalt") << scsCobalt << -10;
    }
    void namedSetHoldsItsHotHeaderPercentage()
    {
        QFETCH(TStyleColorSet, set);
        QFETCH(int, percent);
        TAppColors sets;
        InitStyleColorSets(sets);
        QCOMPARE(sets[size_t(set)].FlipHotPercent(), percent);
    }

    void initLeavesTheWindowsSetAlone()
    {
        // The "Windows" set is filled before the call, the reverse of the order in markedSets. If
        // InitStyleColorSets reset or wrote that set, the distinct colours would be lost and the
        // comparison would fail.
        TAppColors sets;
        sets[scsWindows] = distinctColors();
        InitStyleColorSets(sets);
        QCOMPARE(sets[scsWindows], distinctColors());
    }

    // Names resolve by their first word in any case, and everything without a set falls back to
    // scsWindows. That fallback covers three different situations: the system look or an empty
    // name, an unknown style, and a dark style such as Glow that has no set.
    void styleNameChoosesItsSet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TStyleColorSet>("set");
        QTest::newRow("first word names the set") << "ICEBERG CLASSICO" << scsIceberg;
        QTest::newRow("dark style without a set") << "GLOW" << scsWindows;
        QTest::newRow("empty") << "" << scsWindows;
        QTest::newRow("system look") << "Windows" << scsWindows;
        QTest::newRow("unknown") << "Amakrits" << scsWindows;
        QTest::newRow("any case") << "charcoal dark slate" << scsCharcoal;
        QTest::newRow("auric") << "Auric Mod" << scsAuric;
        QTest::newRow("carbon") << "Carbon" << scsCarbon;
        QTest::newRow("luna") << "Luna" << scsLuna;
        QTest::newRow("silver") << "Silver" << scsSilver;
        QTest::newRow("slate") << "Slate Classico Mod" << scsSlate;
        QTest::newRow("tablet dark") << "TabletDark" << scsTabletDark;
        QTest::newRow("tablet dark in two words") << "Tablet Dark" << scsWindows;
        QTest::newRow("cobalt") << "Cobalt XEMedia" << scsCobalt;
    }
    void styleNameChoosesItsSet()
    {
        QFETCH(QString, name);
        QFETCH(TStyleColorSet, set);
        // The marks make this comparison meaningful: returning the wrong set gives a different
        // scGrid, even where the remaining entries happen to agree.
        const TAppColors sets = markedSets();
        QCOMPARE(GetStyleColors(name, sets), sets[size_t(set)]);
    }

    // A dark style without a set of its own draws with the palette where the system look's set holds
    // its light design; every other style draws its set unchanged.
    void windowsTakeTheSetOrThePalette_data()
    {
        // The set column holds what the name resolves to, and fromPalette tells whether that set
        // is then partly replaced. "Amakrits" and "Glow" both resolve to scsWindows, but only Glow
        // is dark, so only Glow has entries replaced.
        QTest::addColumn<QString>("name");
        QTest::addColumn<TStyleColorSet>("set");
        QTest::addColumn<bool>("fromPalette");
        QTest::newRow("dark style with a set") << "Carbon" << scsCarbon << false;
        QTest::newRow("light style") << "Iceberg Classico" << scsIceberg << false;
        QTest::newRow("system look") << "Windows" << scsWindows << false;
        QTest::newRow("unknown light style") << "Amakrits" << scsWindows << false;
        QTest::newRow("glow") << "Glow" << scsWindows << true;
        QTest::newRow("glossy") << "GLOSSY" << scsWindows << true;
        QTest::newRow("jet") << "jet" << scsWindows << true;
        QTest::newRow("onyx") << "Onyx" << scsWindows << true;
    }
    void windowsTakeTheSetOrThePalette()
    {
        QFETCH(QString, name);
        QFETCH(TStyleColorSet, set);
        QFETCH(bool, fromPalette);
        const TAppColors sets = markedSets();
        const TStyleColors colors = StyleColorsFor(name, sets);
        // A missing set alone does not lead to the palette: this is false for "Windows" and
        // "Amakrits" too, and both still draw the "Windows" set unchanged.
        QCOMPARE(HasOwnColorSet(name), set != scsWindows);
        if (!fromPalette) {
            QCOMPARE(colors, sets[size_t(set)]);
            return;
        }
        // The entries that must give way to palette colours under a dark style. They are system
        // colour constants, not fixed RGB values, so they are compared as the constants themselves
        // and need no particular palette to be active.
        const std::pair<TStyleColor, TColor> expected[]{
            {scSelection, clHighlight},      {scHighlightText, clHighlightText}, {scInactiveSelection, clInactiveCaption},
            {scUncheckedCell, clMenu},       {scGridLines, clBtnShadow},         {scHeaderGrid, clBtnShadow},
            {scFlipPanel, clBtnFace},        {scFlipHeader, cl3DLight},          {scFlipHeaderTo, clBtnFace},
            {scFlipHeaderFont, clBtnText},   {scFlipHotHeader, clBtnHighlight},  {scToggleTriangle, clBtnText},
            {scHeaderPanel, clBtnFace},      {scHeaderPanelHeader, cl3DLight},   {scHeaderPanelBorder, clBtnShadow},
            {scSplitter, clBtnFace},         {scSplitterHot, cl3DLight},         {scLinkNormal, clHotLight},
        };
        // The entry number is the failure message, because a bare QVERIFY in a loop would not tell
        // which pair was wrong.
        for (const auto &[entry, color] : expected)
            QVERIFY2(colors[entry] == color, qPrintable(QString::number(entry)));
        // What follows the palette already, or is no light box, stays.
        for (const TStyleColor entry : {scGrid, scCell, scCellFont, scHeader, scIndicatorHot, scProgressLevel0From})
            QCOMPARE(colors[entry], sets[scsWindows][entry]);
    }

    void gridTakesEachColourFromItsEntry_data()
    {
        // Part names are the link between this table and the map in the test function, so a part
        // added here needs the same key there. Some entries feed several parts: scHeader, for
        // example, colours both corner boxes and the column headers.
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("entry");
        const std::pair<const char *, TStyleColor> parts[]{
            {"Color", scGrid},
            {"Vy_HeaderGrid", scHeaderGrid},
            {"GridLinesColor", scGridLines},
            {"SelectionColor", scSelection},
            {"InactiveSelectionColor", scInactiveSelection},
            {"HighlightTextColor", scHighlightText},
            {"Vy_FooterAreaSplitter", scFooterAreaSplitter},
            {"Vy_FooterBorder", scFooterBorder},
            {"Vy_IndicatorColumnBackground", scIndicatorColumn},
            {"Vy_IndicatorColumnGridSelected", scIndicatorColumnGridSelected},
            {"Vy_IndicatorHotBackground", scIndicatorHot},
            {"Vy_IndicatorHotTriangle", scIndicatorHotTriangle},
            {"Vy_IndicatorColumnGrid", scIndicatorColumnGrid},
            {"Vy_SortDarker", scSortDarker},
            {"Vy_CornerBoxBottom", scHeader},
            {"Vy_CornerBoxBottomBorder", scFooterBorder},
            {"Vy_CornerBoxTop", scHeader},
            {"Vy_CornerBoxTopBorder", scHeaderGrid},
            {"column Color", scCell},
            {"column FontColor", scCellFont},
            {"column HeaderFontColor", scHeaderFont},
            {"column HeaderColor", scHeader},
            {"column FooterColor", scFooter},
        };
        for (const auto &[part, entry] : parts)
            QTest::newRow(part) << QString::fromLatin1(part) << int(entry);
    }
    void gridTakesEachColourFromItsEntry()
    {
        QFETCH(QString, part);
        QFETCH(int, entry);
        // Two columns are added and the second one is inspected, so colouring only the first
        // column would be noticed.
        TNextGrid grid;
        grid.Columns().Add(TGridColumn{});
        grid.Columns().Add(TGridColumn{});
        const TStyleColors colors = distinctColors();
        ApplyGridColors(grid, colors);

        const TGridColumn &last = grid.Columns()[1];
        // The map reads every part for each row, although one value is compared. For "column
        // FooterColor" that is last.FooterColor, expected to equal the scFooter entry.
        const std::map<QString, TColor> applied{
            {"Color", grid.Color()},
            {"Vy_HeaderGrid", grid.Vy_HeaderGrid()},
            {"GridLinesColor", grid.GridLinesColor()},
            {"SelectionColor", grid.SelectionColor()},
            {"InactiveSelectionColor", grid.InactiveSelectionColor()},
            {"HighlightTextColor", grid.HighlightTextColor()},
            {"Vy_FooterAreaSplitter", grid.Vy_FooterAreaSplitter()},
            {"Vy_FooterBorder", grid.Vy_FooterBorder()},
            {"Vy_IndicatorColumnBackground", grid.Vy_IndicatorColumnBackground()},
            {"Vy_IndicatorColumnGridSelected", grid.Vy_IndicatorColumnGridSelected()},
            {"Vy_IndicatorHotBackground", grid.Vy_IndicatorHotBackground()},
            {"Vy_IndicatorHotTriangle", grid.Vy_IndicatorHotTriangle()},
            {"Vy_IndicatorColumnGrid", grid.Vy_IndicatorColumnGrid()},
            {"Vy_SortDarker", grid.Vy_SortDarker()},
            {"Vy_CornerBoxBottom", grid.Vy_CornerBoxBottom()},
            {"Vy_CornerBoxBottomBorder", grid.Vy_CornerBoxBottomBorder()},
            {"Vy_CornerBoxTop", grid.Vy_CornerBoxTop()},
            {"Vy_CornerBoxTopBorder", grid.Vy_CornerBoxTopBorder()},
            {"column Color", last.Color},
            {"column FontColor", last.FontColor},
            {"column HeaderFontColor", last.HeaderFontColor},
            {"column HeaderColor", last.HeaderColor},
            {"column FooterColor", last.FooterColor},
        };
        // at() throws for a part name that has no key in the map, so a mismatch between the two
        // lists ends in an error and cannot pass unnoticed.
        QCOMPARE(applied.at(part), colors[TStyleColor(entry)]);
    }

    void gridWithoutColumnsKeepsItsColours()
    {
        // Without columns ApplyGridColors leaves even the grid's own colour as it was. A caller
        // therefore has to add the columns first and apply the colours afterwards.
        TNextGrid grid;
        const TColor before = grid.Color();
        ApplyGridColors(grid, distinctColors());
        QCOMPARE(grid.Color(), before);
    }

    void flipPanelTakesEachColourFromItsEntry_data()
    {
        QTest::addColumn<bool>("styled");
        QTest::newRow("system look") << false;
        QTest::newRow("visual style") << true;
    }
    void flipPanelTakesEachColourFromItsEntry()
    {
        QFETCH(bool, styled);
        TVyNxFlipPanel panel;
        // The hot header is replaced by a grey with equal channels, so the percentage gives the
        // same result in all three and the expected value can be worked out by hand. It depends on
        // both this grey and the -20 set next.
        TStyleColors colors = distinctColors();
        colors[scFlipHotHeader] = RGBToColor(100, 100, 100);
        colors.SetFlipHotPercent(-20);
        ApplyFlipPanelColors(panel, colors, styled);

        QCOMPARE(panel.Color(), colors[scFlipPanel]);
        QCOMPARE(panel.HeaderColor(), colors[scFlipHeader]);
        QCOMPARE(panel.HeaderColorTo(), colors[scFlipHeaderTo]);
        QCOMPARE(panel.HeaderFont().Color(), colors[scFlipHeaderFont]);
        // Applying the colour has to detach the header font from the parent's as well; the colour
        // checked above is the panel's own only while this flag is off.
        QVERIFY(!panel.ParentHeaderFont());
        QCOMPARE(panel.HeaderHotColor(), colors[scFlipHotHeader]);
        QCOMPARE(panel.ToggleTriangleColor(), colors[scToggleTriangle]);
        QCOMPARE(panel.ToggleTriangleHotColor(), colors[scToggleTriangleHot]);
        // The styled flag decides the frame and the hot gradient. With a visual style the panel
        // gets a border of width 1 and a second hot colour derived by percentage; without one the
        // border width is 0 and the hot header colour is used for the gradient end and the hot
        // border alike.
        if (styled) {
            QCOMPARE(panel.HeaderStyle(), hsGradient);
            QCOMPARE(panel.BorderColor(), colors[scFlipBorder]);
            QCOMPARE(panel.BorderWidth(), 1);
            // 100 moves 20 % of the way towards 255 the other way: 100 - 31.
            QCOMPARE(panel.HeaderHotColorTo(), RGBToColor(69, 69, 69));
            QCOMPARE(panel.HeaderHotBorderColor(), colors[scFlipHotBorder]);
        } else {
            QCOMPARE(panel.HeaderStyle(), hsTopGradient);
            QCOMPARE(panel.BorderWidth(), 0);
            QCOMPARE(panel.HeaderHotColorTo(), colors[scFlipHotHeader]);
            QCOMPARE(panel.HeaderHotBorderColor(), colors[scFlipHotHeader]);
        }
    }

    // As with the grid, the font names are keys into the map of the test function and have to
    // match it exactly.
    void linkLabelTakesEachFontColourFromItsEntry_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("entry");
        QTest::newRow("normal") << "normal" << int(scLinkNormal);
        QTest::newRow("hot") << "hot" << int(scLinkHot);
        QTest::newRow("disabled") << "disabled" << int(scLinkDisabled);
        QTest::newRow("visited") << "visited" << int(scLinkVisited);
        QTest::newRow("visited hot") << "visited hot" << int(scLinkVisitedHot);
    }
    void linkLabelTakesEachFontColourFromItsEntry()
    {
        QFETCH(QString, font);
        QFETCH(int, entry);
        // Five fonts are coloured by one call, each from its own entry. As the entries all differ,
        // exchanging, say, the hot and the visited hot font fails in both rows.
        TVypLinkLabel label;
        const TStyleColors colors = distinctColors();
        ApplyLinkLabelColors(label, colors);
        const std::map<QString, TColor> applied{
            {"normal", label.FontNormal().Color()},         {"hot", label.FontHot().Color()},
            {"disabled", label.FontDisabled().Color()},     {"visited", label.FontVisitedNormal().Color()},
            {"visited hot", label.FontVisitedHot().Color()},
        };
        QCOMPARE(applied.at(font), colors[TStyleColor(entry)]);
        // The label shows the new colour at once, not only after the mouse passed over it.
        QCOMPARE(label.palette().color(QPalette::WindowText), TColorToQColor(colors[scLinkNormal]));
    }

    // A switch shows the button as a fresh one under the new style, whatever the style before drew.
    void restyledButtonForgetsTheStyleBefore_data()
    {
        // The pairs cover leaving a button style, changing from one to another, and entering one
        // from a style that has none. "Carbon" counts as none here although it has a colour set:
        // button styles are looked up separately from colour sets.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("styleName");
        QTest::newRow("button style to none") << "Glossy" << "Carbon";
        QTest::newRow("button style to another") << "Jet" << "Luna Mod";
        QTest::newRow("button style to the system look") << "Cobalt XEMedia" << "Windows";
        QTest::newRow("none to a button style") << "Onyx" << "Iceberg Classico";
    }
    void restyledButtonForgetsTheStyleBefore()
    {
        QFETCH(QString, before);
        QFETCH(QString, styleName);
        // The program's PNG buttons are designed in the system look's drawing.
        TVypPngButton fresh;
        // Both buttons start from default drawing, so any difference at the end comes from the
        // style applied in between. The fresh one sees only the final style, the switched one goes
        // through the earlier style first.
        fresh.Appearance().SetDefaultDrawing(true);
        ApplyPngButtonStyle(fresh, styleName);
        TVypPngButton switched;
        switched.Appearance().SetDefaultDrawing(true);
        RestylePngButton(switched, before);
        RestylePngButton(switched, styleName);
        QCOMPARE(switched.Appearance().DefaultDrawing(), fresh.Appearance().DefaultDrawing());
        QCOMPARE(switched.StyleElements(), fresh.StyleElements());
        // The colour map is compared only where the button draws itself. Under default drawing a
        // map left from the style before is accepted.
        if (!fresh.Appearance().DefaultDrawing())
            QCOMPARE(int(switched.ColorMapType()), int(fresh.ColorMapType()));
    }

    // Button styles are matched by the full name, trimmed and in any case: " auric mod " finds
    // one, "Auric" does not. This differs from the colour sets, where the first word is
    // sufficient.
    void pngButtonFollowsTheStyle_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<bool>("defaultDrawing");
        QTest::addColumn<int>("colorMap");
        QTest::addColumn<QString>("fontName");

        const QString keptFont = keptFontName();
        QTest::newRow("system look") << "Windows" << true << int(cmtCustom) << keptFont;
        QTest::newRow("empty name") << "" << true << int(cmtCustom) << keptFont;
        QTest::newRow("button style") << "Glossy" << false << int(cmtVclGlossy) << "Segoe UI";
        QTest::newRow("button style, any case and blanks") << " auric mod " << false << int(cmtVclAuric) << "Segoe UI";
        QTest::newRow("several words") << "Slate Classico Mod" << false << int(cmtVclSlateClassico) << "Segoe UI";
        QTest::newRow("style without a button style") << "Carbon" << true << int(cmtCustom) << keptFont;
        QTest::newRow("first word alone is not enough") << "Auric" << true << int(cmtCustom) << keptFont;
    }
    void pngButtonFollowsTheStyle()
    {
        QFETCH(QString, styleName);
        QFETCH(bool, defaultDrawing);
        QFETCH(int, colorMap);
        QFETCH(QString, fontName);

        TVypPngButton button;
        // The starting state is the opposite of what the default drawing rows expect, so
        // AllStyleElements can only come from ApplyPngButtonStyle. The font is set to Tahoma at
        // size 10 for the same purpose: a button style must replace it, and the other rows must
        // leave it alone.
        button.SetStyleElements({});
        SetPngButtonFonts(button, keptFontName(), 10);
        button.Appearance().SetDefaultDrawing(true);
        ApplyPngButtonStyle(button, styleName);

        // A button style draws the button itself: no style element is left to the visual style.
        QCOMPARE(button.StyleElements(), defaultDrawing ? AllStyleElements : TStyleElements{});
        QCOMPARE(button.Appearance().DefaultDrawing(), defaultDrawing);
        QCOMPARE(int(button.ColorMapType()), colorMap);
        QCOMPARE(button.Font().Name(), fontName);
        QCOMPARE(button.Appearance().Disabled().Font().Name(), fontName);
        // The expected size follows from the font name: rows that keep Tahoma keep size 10, and
        // rows that switch to Segoe UI get size 8.
        QCOMPARE(button.Font().Size(), fontName == keptFontName() ? 10 : 8);
    }

private:
    // Stands outside the private slots, as Qt Test would otherwise run it as a test. The name must
    // differ from "Segoe UI", or the checks could not tell a kept font from a replaced one.
    static QString keptFontName() { return QStringLiteral("Tahoma"); }
};

// The controls need a GUI application object before they are created, so the guiless variant of
// this macro would not do. The moc output is included after it because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(TestStyleColors)
#include "tst_stylecolors.moc"
