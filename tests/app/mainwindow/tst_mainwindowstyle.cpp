/*
 * Checks how a style name and a set of colours turn into the look of the main window. The first
 * tests call the single steps directly, such as the choice of the toolbar skin, the completion of
 * the "Windows" set and the colouring of splitter, hint, combo boxes and file rows. The later ones
 * build a StyledWindow, hand its parts to ApplyMainWindowStyle and read the result back from the
 * same parts. The "Windows" set is taken from the designed colours of the parts, so it has to be
 * read before a style is applied over them. Style names drive decisions of their own beside the
 * colours, which is why both are passed.
 */
#include "app/mainwindow/mainwindowstyle.h"

#include "app/encoderpanels/encoderpanels.h"
#include "app/filelist/filegrid.h"
#include "app/settings/skins.h"
#include "base/colors.h"
#include "components/nextgrid.h"
#include "components/vyadvsplitter.h"
#include "components/vycolumncombobox.h"
#include "components/vynxflippanel.h"
#include "components/vyphtmlhint.h"
#include "components/vyppanel.h"
#include "components/vyppngbutton.h"

#include <QApplication>
#include <QLayout>
#include <QPalette>
#include <QScopeGuard>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

// TColor needs a metatype to be stored in a test table column and fetched again with QFETCH.
Q_DECLARE_METATYPE(TColor)

namespace {

// The main window's styled parts, built as the window builds them, with what the image list and
// the settings column were told.
struct StyledWindow
{
    // The parts are plain members and not children of one window. The style code receives pointers
    // to them, so a StyledWindow must stay alive and in place for as long as those pointers are
    // used.
    TNextGrid grid;
    TVypPanel gridPanel;
    TEncoderPanels panels;
    TVyNxFlipPanel profilePanel;
    TVyAdvSplitter splitter;
    TVypHtmlHint hint;
    TSkinManager skins;
    QToolBar toolBar;
    QMenuBar menuBar;
    // Both optionals start empty and are filled by the callbacks in apply. An empty one after
    // apply means that the callback was not called, which a plain bool could not tell from false.
    std::optional<bool> darkImages;
    std::optional<TSettingsColumnStyle> columnStyle;

    StyledWindow()
    {
        // The designed look is set up first, because windowsColors reads colours from these parts
        // and the style is later applied on top of them. The grid needs its columns before colNo
        // can be looked up.
        SetupFileGrid(grid);
        (new QVBoxLayout(&gridPanel))->addWidget(new QWidget);
        SetDesignedGridPanelLook(gridPanel);
        for (TVyNxFlipPanel *panel : flipPanels())
            SetDesignedFlipPanelLook(*panel);
        // An empty return means the skin was loaded. All skins are added before one is selected,
        // so a test can start from any of them.
        for (const QString &name : SkinResourceNames())
            QVERIFY(AddSkinFromResource(skins, name).isEmpty());
        skins.SelectSkin(QStringLiteral("main"));
    }

    [[nodiscard]] QList<TVyNxFlipPanel *> flipPanels()
    {
        // The order is that of this list only; the tests that walk it expect the same look from
        // each panel.
        return {panels.fpOutput, panels.fpVideo, panels.fpAudio, panels.fpAdditional, &profilePanel};
    }

    [[nodiscard]] TStyleColors windowsColors()
    {
        TStyleColors colors;
        // The set is completed from the number column's header, the audio panel and the splitter.
        // Call this before apply, since apply recolours such parts and a later call would read the
        // applied style back instead of the design.
        CompleteWindowsStyleColors(colors, grid.Columns()[colNo], *panels.fpAudio, splitter);
        return colors;
    }

    void apply(const QString &styleName, const TStyleColors &colors)
    {
        TMainWindowStyleParts parts;
        parts.Grid = &grid;
        parts.GridPanel = &gridPanel;
        parts.Panels = &panels;
        parts.ProfilePanel = &profilePanel;
        parts.Splitter = &splitter;
        parts.Hint = &hint;
        parts.Skins = &skins;
        parts.ToolBar = &toolBar;
        parts.MenuBar = &menuBar;
        // The two callbacks capture this and record what they are told, standing in for the image
        // list and the settings column that the window would pass on to.
        parts.UseDarkImages = [this](bool dark) { darkImages = dark; };
        parts.StyleSettingsColumn = [this](const TSettingsColumnStyle &style) { columnStyle = style; };
        ApplyMainWindowStyle(styleName, colors, parts);
    }
};

TStyleColors namedColors(TStyleColorSet set)
{
    TAppColors sets;
    // All sets are filled on each call and one is returned by value, so a test may change its copy
    // without touching another test's colours.
    InitStyleColorSets(sets);
    return sets[size_t(set)];
}

// A set whose entries all differ, so that a colour taken from the wrong entry shows.
TStyleColors distinctColors()
{
    TStyleColors colors;
    // Each step adds 1, 2 and 3 to the three colour bytes: entry 0 is 0x204060, entry 1 is
    // 0x214263 and entry 2 is 0x224466. Neighbouring entries therefore differ in every byte.
    for (int entry = 0; entry < StyleColorCount; ++entry)
        colors.Entries[size_t(entry)] = TColor(0x204060u + quint32(entry) * 0x010203u);
    return colors;
}

} // namespace

// The main window's look under a visual style: the toolbar skin, the "Windows" set from the
// window's designed colours, and every part that a colour set reaches.
class TestMainWindowStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolbarSkinFollowsTheStyleName_data()
    {
        QTest::addColumn<QString>("styleName");
        // The skin in use before the call is an input as well, because a style name without a skin
        // of its own returns it unchanged. The rows choose a current skin that differs from the
        // expected one wherever a change is meant.
        QTest::addColumn<QString>("currentSkin");
        QTest::addColumn<QString>("skin");

        QTest::newRow("system look") << "Windows" << "Carbon" << "main";
        QTest::newRow("empty name is the system look") << "" << "Luna" << "main";
        QTest::newRow("carbon") << "Carbon" << "main" << "Carbon";
        QTest::newRow("auric") << "Auric" << "main" << "Auric";
        QTest::newRow("auric mod") << "Auric Mod" << "main" << "Auric";
        QTest::newRow("charcoal") << "Charcoal Dark Slate" << "main" << "Charcoal";
        QTest::newRow("charcoal mod, upper case") << "CHARCOAL DARK SLATE MOD" << "main" << "Charcoal";
        QTest::newRow("cobalt") << "Cobalt XEMedia" << "main" << "Cobalt";
        QTest::newRow("iceberg") << "Iceberg Classico" << "main" << "Iceberg";
        QTest::newRow("luna") << "Luna" << "main" << "Luna";
        QTest::newRow("luna mod") << "luna mod" << "main" << "Luna";
        QTest::newRow("silver") << "Silver" << "main" << "Silver";
        QTest::newRow("slate") << "Slate Classico" << "main" << "Slate";
        QTest::newRow("slate mod") << "Slate Classico Mod" << "main" << "Slate";
        QTest::newRow("tablet dark") << "TabletDark" << "main" << "TabletDark";
        QTest::newRow("tablet dark in two words") << "Tablet Dark" << "main" << "TabletDark";
        // In the last three rows the result equals the current skin. "Carbon Mod" keeps "Luna"
        // although "Carbon" has a skin, and "Cobalt" alone keeps "main" although "Cobalt XEMedia"
        // has one, so a prefix match is not enough.
        QTest::newRow("a style without a skin keeps the skin") << "Glow" << "Charcoal" << "Charcoal";
        QTest::newRow("the whole name counts") << "Carbon Mod" << "Luna" << "Luna";
        QTest::newRow("only the first word names no skin") << "Cobalt" << "main" << "main";
    }
    void toolbarSkinFollowsTheStyleName()
    {
        QFETCH(QString, styleName);
        QFETCH(QString, currentSkin);
        QFETCH(QString, skin);
        QCOMPARE(ToolbarSkinFor(styleName, currentSkin), skin);
    }

    void windowsSetTakesTheWindowsColours_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<quint32>("color");

        // The designed parts of the fixture below.
        const quint32 numberHeader = 0x00A1B2C3;
        // Each row pairs an entry with its expected RGB value. The values 0x010101 to 0x0B0B0B are
        // the markers given to the panel and the splitter in the test body, one per property, so a
        // property copied into the wrong entry can be recognised by its number. The number
        // column's header colour is expected in three entries: header, footer and indicator
        // column.
        const std::pair<TStyleColor, quint32> entries[]{
            {scGrid, 0xFFFFFF},
            {scHeader, numberHeader},
            {scHeaderGrid, 0xC8C8C8},
            {scHeaderFont, 0x000000},
            {scCell, 0xFFFFFF},
            {scGridLines, 0xF0F0F0},
            {scCellFont, 0x000000},
            {scHighlightText, 0x000000},
            {scSelection, 0xEBDBA5},
            {scInactiveSelection, 0xEEE8DD},
            {scUnread10, 0x00FF00},
            {scUnread11, 0xEEC8A6},
            {scUncheckedCell, 0xF0F0F0},
            {scFooter, numberHeader},
            {scFooterAreaSplitter, 0xE6E6E6},
            {scSummedFooter, 0xFFFFFF},
            {scFooterBorder, 0xD2D2D2},
            {scIndicatorColumn, numberHeader},
            {scIndicatorColumnGrid, 0xC8C8C8},
            // $8D7323 made 40 % lighter: 49, 161, 197.
            {scIndicatorColumnGridSelected, 0xC5A131},
            {scIndicatorHot, 0x8D7323},
            {scIndicatorHotTriangle, 0xFFFFFF},
            {scSortDarker, ColorToRGB(clBtnFace).value()},
            {scFlipPanel, 0x010101},
            {scFlipHeader, 0x020202},
            {scFlipHeaderTo, 0x030303},
            {scFlipBorder, 0x040404},
            {scFlipHeaderFont, 0x050505},
            {scFlipHotHeader, 0x060606},
            {scToggleTriangle, 0x070707},
            {scToggleTriangleHot, 0x080808},
            {scSplitter, 0x090909},
            {scSplitterHot, 0x0A0A0A},
            {scSplitterGrip, 0x0B0B0B},
        };
        // Rows are named by the number of the entry, so a failure report leads back to the
        // enumeration value.
        for (const auto &[entry, color] : entries)
            QTest::addRow("entry %d", int(entry)) << int(entry) << color;
    }
    void windowsSetTakesTheWindowsColours()
    {
        QFETCH(int, entry);
        QFETCH(quint32, color);

        TGridColumn numberColumn;
        // This must be the same value as numberHeader in the data function; the three entries that
        // follow the header are compared with it.
        numberColumn.HeaderColor = TColor(0x00A1B2C3);
        TVyNxFlipPanel audio;
        audio.SetColor(TColor(0x010101));
        audio.SetHeaderColor(TColor(0x020202));
        audio.SetHeaderColorTo(TColor(0x030303));
        audio.SetBorderColor(TColor(0x040404));
        // The hot frame's colour is no border colour.
        audio.SetHeaderHotBorderColor(TColor(0x0C0C0C));
        audio.HeaderFont().SetColor(TColor(0x050505));
        audio.SetHeaderHotColor(TColor(0x060606));
        audio.SetToggleTriangleColor(TColor(0x070707));
        audio.SetToggleTriangleHotColor(TColor(0x080808));
        TVyAdvSplitter splitter;
        splitter.Appearance().SetColor(TColor(0x090909));
        splitter.Appearance().SetColorHot(TColor(0x0A0A0A));
        splitter.Appearance().SetGripBrushColor(TColor(0x0B0B0B));
        // The set starts with a distinct colour in each entry, so an entry that the completion
        // fails to set keeps a value such as 0x204060 and does not match the table.
        TStyleColors colors = distinctColors();
        CompleteWindowsStyleColors(colors, numberColumn, audio, splitter);

        // Under the light palette of the tests.
        QCOMPARE(ColorToRGB(colors[TStyleColor(entry)]).value(), color);
    }

    // A dark desktop palette keeps the grid's text readable under the system look.
    void windowsSetFollowsADarkPalette()
    {
        // The palette belongs to the whole application. The scope guard puts it back even when a
        // QCOMPARE returns early, so the other tests, which expect the light palette, are not
        // affected.
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(220, 220, 220));
        dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
        QApplication::setPalette(dark);

        // Built after the dark palette is set, so both its designed look and the colours read from
        // it come about under that palette.
        StyledWindow window;
        const TStyleColors colors = window.windowsColors();
        // System colours are resolved by ColorToRGB before the comparison, because an entry may
        // hold a palette reference instead of a fixed colour.
        for (const TStyleColor background : {scGrid, scCell, scSummedFooter})
            QCOMPARE(ColorToRGB(colors[background]), RGBToColor(30, 30, 30));
        for (const TStyleColor text : {scCellFont, scHeaderFont})
            QCOMPARE(ColorToRGB(colors[text]), RGBToColor(220, 220, 220));
        // Faint lines between the dark rows, not the light grey of a light palette.
        QCOMPARE(ColorToRGB(colors[scGridLines]), RGBToColor(41, 41, 41));
    }

    void splitterTakesItsEntries()
    {
        TVyAdvSplitter splitter;
        const TStyleColors colors = distinctColors();
        // Three entries feed six properties: each colour is used for both ends of its gradient,
        // which makes the area flat, and the grip colour is used for both brush and pen.
        ApplySplitterColors(splitter, colors);
        TSplitterAppearance &appearance = splitter.Appearance();
        QCOMPARE(appearance.Color(), colors[scSplitter]);
        QCOMPARE(appearance.ColorTo(), colors[scSplitter]);
        QCOMPARE(appearance.ColorHot(), colors[scSplitterHot]);
        QCOMPARE(appearance.ColorHotTo(), colors[scSplitterHot]);
        QCOMPARE(appearance.GripBrushColor(), colors[scSplitterGrip]);
        QCOMPARE(appearance.GripPenColor(), colors[scSplitterGrip]);
    }

    void hintTakesTheLightColours()
    {
        TVypHtmlHint hint;
        TVypHtmlHintModeColors darkBefore;
        // The dark colours are copied before the call. They are compared afterwards to show that
        // only the light set was written.
        darkBefore.Assign(hint.Appearance().DarkModeColors());
        const TStyleColors colors = distinctColors();
        // The light set draws on four entries: the hot indicator colour serves the border and both
        // arrow surroundings, the indicator's triangle colour the arrow itself, and the grid and
        // cell font colours the background and the text.
        ApplyHintColors(hint, colors);

        const TVypHtmlHintModeColors &light = hint.Appearance().LightModeColors();
        QCOMPARE(light.ArrowBackground, colors[scIndicatorHot]);
        QCOMPARE(light.Border, colors[scIndicatorHot]);
        QCOMPARE(light.ArrowRectBorder, colors[scIndicatorHot]);
        QCOMPARE(light.Arrow, colors[scIndicatorHotTriangle]);
        QCOMPARE(light.Background, colors[scGrid]);
        QCOMPARE(light.Text, colors[scCellFont]);
        QCOMPARE(hint.Appearance().DarkModeColors().Background, darkBefore.Background);
        QCOMPARE(hint.Appearance().DarkModeColors().Text, darkBefore.Text);
    }

    void columnComboFollowsTheStyle_data()
    {
        QTest::addColumn<QString>("styleName");
        // How the highlight colour is shaded for the selected row: a percentage, lighter or darker.
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("lighten");
        QTest::addColumn<bool>("horizontalLines");

        // Only the system look shows horizontal lines. Zero percent stands for the plain highlight
        // colour, and the system look and a light style share the same 15 percent darker shade, so
        // the name decides both the shade and the lines.
        QTest::newRow("system look") << "Windows" << 15 << false << true;
        QTest::newRow("light style") << "Iceberg Classico" << 15 << false << false;
        QTest::newRow("tablet dark") << "TabletDark" << 0 << true << false;
        QTest::newRow("auric") << "Auric Mod" << 0 << true << false;
        QTest::newRow("carbon") << "Carbon" << 20 << true << false;
        QTest::newRow("other dark style") << "Charcoal Dark Slate" << 15 << true << false;
    }
    void columnComboFollowsTheStyle()
    {
        QFETCH(QString, styleName);
        QFETCH(int, percent);
        QFETCH(bool, lighten);
        QFETCH(bool, horizontalLines);

        TVyColumnComboBox combo;
        TStyleColors colors;
        // Only the grid line entry is set, since it is the one entry whose effect is checked here;
        // the selected row's colour comes from the system highlight.
        colors[scGridLines] = RGBToColor(200, 100, 40);
        SetColumnComboColors(combo, colors, styleName);

        // 5 % darker, truncated: 190, 95, 38.
        QCOMPARE(combo.VerticalGridLinesColor(), RGBToColor(190, 95, 38));
        QCOMPARE(combo.HorizontalGridLinesColor(), RGBToColor(190, 95, 38));
        QCOMPARE(combo.HorizontalGridLinesVisible(), horizontalLines);
        // Zero is handled apart so that the expected colour is the unresolved clHighlight itself
        // and not a computed RGB value.
        const TColor selected = percent == 0 ? clHighlight : ColorSetPercentBrightness(clHighlight, percent, lighten);
        QCOMPARE(combo.VerticalGridLinesColorWhenSelected(), selected);
        QCOMPARE(combo.ColorBorderSelected(), selected);
    }

    void rowsOfAStyleTakeItsColours_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<TColor>("textColor");
        QTest::newRow("dark style") << "Charcoal Dark Slate" << true << RGBToColor(130, 130, 130);
        // A light style keeps the unchecked text colour of the system look, so the expectation is
        // taken from there instead of being repeated as a number.
        QTest::newRow("light style") << "Iceberg Classico" << false << WindowsFileRowLook().UncheckedTextColor;
    }
    void rowsOfAStyleTakeItsColours()
    {
        QFETCH(QString, styleName);
        QFETCH(bool, dark);
        QFETCH(TColor, textColor);
        const TStyleColors colors = distinctColors();
        // The two sets are equal except for the selection colours, which here are 0x111111 and
        // 0x222222. The look must take these two from the Windows set and the unchecked cell
        // colour from the style.
        TStyleColors windows = distinctColors();
        windows[scSelection] = TColor(0x111111);
        windows[scInactiveSelection] = TColor(0x222222);

        const TFileRowLook look = StyleFileRowLook(styleName, colors, windows);
        QVERIFY(!look.WindowsStyle);
        QCOMPARE(look.DarkStyle, dark);
        QCOMPARE(look.UncheckedCellColor, colors[scUncheckedCell]);
        QCOMPARE(look.UncheckedTextColor, textColor);
        QCOMPARE(look.MultiSelectLineColor, TColor(0x111111));
        QCOMPARE(look.InactiveSelectLineColor, TColor(0x222222));
    }

    void windowTakesTheStyle_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<bool>("windowsStyle");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::newRow("system look") << "Windows" << true << "main" << false;
        QTest::newRow("dark style") << "Charcoal Dark Slate" << false << "Charcoal" << true;
    }
    void windowTakesTheStyle()
    {
        QFETCH(QString, styleName);
        QFETCH(bool, windowsStyle);
        QFETCH(QString, skin);
        QFETCH(bool, dark);

        StyledWindow window;
        // Starting from "Luna" makes both rows prove a change, as neither "main" nor "Charcoal" is
        // selected beforehand.
        window.skins.SelectSkin(QStringLiteral("Luna"));
        // For the system look the colours are read from the window while it still has its design,
        // so this line has to come before apply.
        const TStyleColors colors = windowsStyle ? window.windowsColors() : namedColors(scsCharcoal);
        window.apply(styleName, colors);

        QCOMPARE(window.skins.SelectedSkin()->Name, skin);
        // The system look keeps Qt's own tool bar; a style draws it with its skin.
        QCOMPARE(window.toolBar.styleSheet().isEmpty(), windowsStyle);
        QCOMPARE(window.menuBar.styleSheet(), window.toolBar.styleSheet());
        // Checked before the value is read, because reading an empty optional is undefined. A
        // failed QVERIFY leaves the test function here.
        QVERIFY(window.darkImages);
        QCOMPARE(*window.darkImages, dark);

        QCOMPARE(window.grid.Color(), colors[scGrid]);
        QCOMPARE(window.grid.Columns()[colFileName].FooterColor, colors[scFooter]);
        // These ten columns get the summed footer colour, while a column without a sum, such as
        // the file name, gets the ordinary one checked above.
        for (const TFileGridColumn summed : {colNo, colActive, colSize, colDuration, colAudioStreamSize, colAudioBitrate,
                                             colVideoStreamSize, colVideoBitrate, colVideoFPS, colVideoBpp})
            QCOMPARE(window.grid.Columns()[summed].FooterColor, colors[scSummedFooter]);

        for (TVyNxFlipPanel *panel : window.flipPanels()) {
            QCOMPARE(panel->HeaderColor(), colors[scFlipHeader]);
            QCOMPARE(panel->HeaderStyle(), windowsStyle ? hsTopGradient : hsGradient);
            QCOMPARE(panel->BorderWidth(), windowsStyle ? 0 : 1);
        }
        // The system look uses a fixed grey for the right caption and a style uses the window text
        // colour. The profile panel is left out of the loop below, which covers the four encoder
        // panels.
        const TColor rightCaption = windowsStyle ? GrayColor(71) : clWindowText;
        for (TVyNxFlipPanel *panel : {window.panels.fpAudio, window.panels.fpVideo, window.panels.fpOutput, window.panels.fpAdditional})
            QCOMPARE(panel->RightCaptionFont().Color(), rightCaption);

        QCOMPARE(window.splitter.Appearance().Color(), colors[scSplitter]);
        QCOMPARE(window.hint.Appearance().LightModeColors().Background, colors[scGrid]);
        QCOMPARE(window.hint.Appearance().LightModeColors().Text, colors[scCellFont]);

        // The drawn border and the one pixel top margin go together: under a style both are gone,
        // so the grid reaches the upper edge.
        QCOMPARE(window.gridPanel.Appearance().DrawBorder(), windowsStyle);
        QCOMPARE(window.gridPanel.layout()->contentsMargins().top(), windowsStyle ? 1 : 0);

        // Neither of these two styles changes the browse button, so it stays with default drawing;
        // a style that does is tested at the end of the class.
        QCOMPARE(window.panels.btnBrowseOutDir->StyleElements(), AllStyleElements);
        QCOMPARE(window.panels.btnBrowseOutDir->Appearance().DefaultDrawing(), true);
        const auto *pages = window.panels.findChild<QTabWidget *>(QStringLiteral("pcVideo"));
        // The direction is the reverse of the tool bar's: here the system look sets a style sheet
        // on the video tabs and the dark style leaves it empty.
        QCOMPARE(pages->tabBar()->styleSheet().isEmpty(), !windowsStyle);
        QCOMPARE(window.panels.cbAudioQuality->HorizontalGridLinesVisible(), windowsStyle);

        QVERIFY(window.columnStyle);
        QCOMPARE(window.columnStyle->WindowsStyle, windowsStyle);
        QCOMPARE(window.columnStyle->DarkStyle, dark);
        QVERIFY(!window.columnStyle->CarbonStyle);
        // The separators take the header colour under the system look, where the panels have no
        // border, and the border colour under a style, where the border is one pixel wide.
        QCOMPARE(window.columnStyle->SeparatorColor, windowsStyle ? colors[scFlipHeader] : colors[scFlipBorder]);
    }

    void carbonDrawsTheNavigationBarAsAMenuBar()
    {
        StyledWindow window;
        window.apply(QStringLiteral("Carbon"), namedColors(scsCarbon));
        // The optional is tested first, so a callback that was not called fails the check instead
        // of being read while empty.
        QVERIFY(window.columnStyle && window.columnStyle->CarbonStyle);
    }

    void aButtonStyleReachesTheBrowseButton()
    {
        StyledWindow window;
        // The style name alone must choose the button's colour map. The colours passed are the
        // ordinary Windows set, so they cannot be the cause of the change.
        window.apply(QStringLiteral("Glossy"), namedColors(scsWindows));
        QCOMPARE(window.panels.btnBrowseOutDir->ColorMapType(), cmtVclGlossy);
        QVERIFY(!window.panels.btnBrowseOutDir->Appearance().DefaultDrawing());
    }
};

QTEST_MAIN(TestMainWindowStyle)
#include "tst_mainwindowstyle.moc"
