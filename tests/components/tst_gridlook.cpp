/*
 * Asks a TGridLook for the colours it resolves and compares them with marker values or standard
 * colours. distinctLook() gives its settings different small numbers, so an expected value points
 * to the one setting it must come from. Gated colours are asked for with customization enabled and
 * again with it disabled; the ungated ones must come out the same both ways. The indicator
 * triangle and the corner test are free functions of numbers and need no look.
 */
#include "components/gridlook.h"

#include "base/colors.h"
#include "imagetesting.h"

#include <QTest>

#include <functional>

// The colours a grid paints its fixed parts with: each gated colour acts only while
// customization is enabled, the others always; the indicator triangle and the corner boxes.
class TestGridLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gatedColours_data();
    void gatedColours();
    void ungatedColours();
    void sortedCells_data();
    void sortedCells();
    void indicatorTriangle();
    void cornerBoxes();
};

namespace {

using TLookColor = std::function<TColor(const TGridLook &)>;

} // namespace

// The macro specializes a Qt template, so it must stand outside the unnamed namespace. The type
// wraps a getter with its arguments filled in, which lets one test function serve getters of
// different signatures.
Q_DECLARE_METATYPE(TLookColor)

void TestGridLook::gatedColours_data()
{
    // A cell must have exactly the type of its column, so the lambdas below are wrapped in
    // TLookColor and not streamed bare.
    QTest::addColumn<TLookColor>("colour");
    QTest::addColumn<TColor>("enabled");
    QTest::addColumn<TColor>("disabled");
    // Every addition set to its own value, so a mix-up shows.
    QTest::newRow("header lines") << TLookColor([](const TGridLook &l) { return l.HeaderLineColor(); })
                                  << TColor(0x000008u) << clGrayText;
    QTest::newRow("footer lines with grid lines")
        << TLookColor([](const TGridLook &l) { return l.FooterLineColor(true); }) << TColor(0x000002u) << clBtnFace;
    // Without grid lines the customized FooterBorder does not count, so both cells are clBtnFace.
    QTest::newRow("footer lines without grid lines")
        << TLookColor([](const TGridLook &l) { return l.FooterLineColor(false); }) << clBtnFace << clBtnFace;
    QTest::newRow("footer splitter") << TLookColor([](const TGridLook &l) { return l.FooterSplitterColor(); })
                                     << TColor(0x000009u) << clBtnFace;
    QTest::newRow("indicator background") << TLookColor([](const TGridLook &l) { return l.IndicatorBackground(); })
                                          << TColor(0x000005u) << clBtnFace;
    QTest::newRow("indicator lines") << TLookColor([](const TGridLook &l) { return l.IndicatorLineColor(false); })
                                     << TColor(0x000006u) << clGrayText;
    QTest::newRow("indicator lines, selected row")
        << TLookColor([](const TGridLook &l) { return l.IndicatorLineColor(true); }) << TColor(0x000007u)
        << clGrayText;
    // The getters take true for the top box and false for the bottom one. Disabled, the fills fall
    // back to clBtnFace and the borders to clGrayText.
    QTest::newRow("top corner box") << TLookColor([](const TGridLook &l) { return l.CornerBoxFill(true); })
                                    << TColor(0x00000Au) << clBtnFace;
    QTest::newRow("top corner box border") << TLookColor([](const TGridLook &l) { return l.CornerBoxLine(true); })
                                           << TColor(0x00000Bu) << clGrayText;
    QTest::newRow("bottom corner box") << TLookColor([](const TGridLook &l) { return l.CornerBoxFill(false); })
                                       << TColor(0x00000Cu) << clBtnFace;
    QTest::newRow("bottom corner box border")
        << TLookColor([](const TGridLook &l) { return l.CornerBoxLine(false); }) << TColor(0x00000Du) << clGrayText;
}

namespace {

// CustomizationEnabled and BorderColor keep their defaults. gatedColours() relies on the first
// being true, ungatedColours() on the second giving a frame of 0x808080.
TGridLook distinctLook()
{
    TGridLook look;
    look.SortDarker = TColor(0x000001u);
    look.FooterBorder = TColor(0x000002u);
    look.IndicatorHotBackground = TColor(0x000003u);
    look.IndicatorHotTriangle = TColor(0x000004u);
    look.IndicatorColumnBackground = TColor(0x000005u);
    look.IndicatorColumnGrid = TColor(0x000006u);
    look.IndicatorColumnGridSelected = TColor(0x000007u);
    look.HeaderGrid = TColor(0x000008u);
    look.FooterAreaSplitter = TColor(0x000009u);
    look.CornerBoxTop = TColor(0x00000Au);
    look.CornerBoxTopBorder = TColor(0x00000Bu);
    look.CornerBoxBottom = TColor(0x00000Cu);
    look.CornerBoxBottomBorder = TColor(0x00000Du);
    return look;
}

} // namespace

void TestGridLook::gatedColours()
{
    QFETCH(TLookColor, colour);
    QFETCH(TColor, enabled);
    QFETCH(TColor, disabled);

    TGridLook look = distinctLook();
    QCOMPARE(colour(look), enabled);
    // The getter takes the look as its argument, so the same cell can be asked again after the
    // switch.
    look.CustomizationEnabled = false;
    QCOMPARE(colour(look), disabled);
}

void TestGridLook::ungatedColours()
{
    TGridLook look = distinctLook();
    // The grid's own line colour, which the cell getters must hand back when their flag is false.
    const TColor grid(0x111111u);
    look.LastRowHorizontalGridColor = TColor(0x222222u);
    look.LastColVerticalGridColor = TColor(0x333333u);
    // The expected values are the same in both passes; a getter that looked at the switch would
    // fail in one of them.
    for (const bool enabled : {true, false}) {
        look.CustomizationEnabled = enabled;
        QCOMPARE(look.CellBottomLineColor(grid, true), TColor(0x222222u));
        QCOMPARE(look.CellBottomLineColor(grid, false), TColor(0x111111u));
        QCOMPARE(look.CellRightLineColor(grid, true), TColor(0x333333u));
        QCOMPARE(look.CellRightLineColor(grid, false), TColor(0x111111u));
        QCOMPARE(look.FrameColor(), TColor(0x808080u));
    }
    // clNone stands for no colour of its own: cell lines fall back to the colour passed in, the
    // frame to StandardGridBorder. The loop ended with customization disabled, so the fallbacks
    // are checked in that state.
    look.LastRowHorizontalGridColor = clNone;
    look.LastColVerticalGridColor = clNone;
    QCOMPARE(look.CellBottomLineColor(grid, true), TColor(0x111111u));
    QCOMPARE(look.CellRightLineColor(grid, true), TColor(0x111111u));
    look.BorderColor = clNone;
    QCOMPARE(look.FrameColor(), StandardGridBorder);
}

void TestGridLook::sortedCells_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<TColor>("expected");
    // Must equal the colour that sortedCells() passes in, as two of the expected values are made
    // from it.
    const TColor cell(0x6464C8u);
    // The style travels as int and is cast back in the test, so the enum needs no metatype.
    QTest::newRow("darker, enabled") << int(soDarker) << true << TColor(0x000001u);
    // Disabled, soDarker passes over SortDarker and works from the cell's own colour instead.
    QTest::newRow("darker, standard darkening") << int(soDarker) << false << ColorSetPercentBrightness(cell, 10, false);
    QTest::newRow("white") << int(soWhite) << true << clWhite;
    QTest::newRow("normal") << int(soNormal) << true << cell;
}

void TestGridLook::sortedCells()
{
    QFETCH(int, style);
    QFETCH(bool, enabled);
    QFETCH(TColor, expected);
    TGridLook look = distinctLook();
    look.SortedStyle = TGridSortedStyle(style);
    look.CustomizationEnabled = enabled;
    QCOMPARE(look.SortedCellColor(TColor(0x6464C8u)), expected);
}

void TestGridLook::indicatorTriangle()
{
    // A 12 by 20 cell at (0, 40): the box's corner is (6 - 3, 50 - 5).
    const std::array<TPoint, 3> points = IndicatorTriangle({0, 40, 12, 60});
    // The points are top, tip and bottom. The tip points right, 5 across from the corner and
    // halfway down the 10 high box, at 45 + 5 = 50.
    QCOMPARE(points[0], (TPoint{3, 45}));
    QCOMPARE(points[1], (TPoint{8, 50}));
    QCOMPARE(points[2], (TPoint{3, 55}));
    // Odd sums truncate: (1 + 12) div 2 = 6.
    QCOMPARE(IndicatorTriangleOrigin({1, 0, 12, 21}), (TPoint{3, 5}));
}

void TestGridLook::cornerBoxes()
{
    // With the second argument at 0 throughout, the first one decides: 4 still belongs to the top
    // box, 5 no longer does.
    QVERIFY(IsTopCornerBox(0, 0));
    QVERIFY(IsTopCornerBox(4, 0));
    QVERIFY(!IsTopCornerBox(5, 0));
    QVERIFY(!IsTopCornerBox(300, 0));
}

// Colours and points need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestGridLook)
#include "tst_gridlook.moc"
