/*
 * Checks the arithmetic of a scrollable grid with fixed columns and rows, without a widget: which
 * cells fit the client, how far it scrolls, where a cell lies and which cell a point hits. Every
 * test starts from the same grid(), changes its scroll position, client size or row count where
 * needed, and compares the results with numbers worked out from the cell sizes.
 */
#include "fileinfo/hexeditor/gridmetrics.h"

#include <QTest>

// Lets the two types serve as test columns; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TGridCoord)

class TestGridMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresTheVisibleCells();
    void holdsTopRowAndLeftCol_data();
    void holdsTopRowAndLeftCol();
    void mapsCellsAndPoints_data();
    void mapsCellsAndPoints();
    void scrollsCellsIntoView_data();
    void scrollsCellsIntoView();
    void scrollsBackToACellAbove();
    void countsAtLeastOneCellInATinyClient();
    void walksOnlyVisibleRowsOfAHugeGrid();
};

namespace {

// Ten columns and a hundred rows of 10 x 10 pixels; two fixed columns (10 each) and two fixed
// rows (20 and 0 high); a client of 75 x 85 pixels, so column 7 and row 8 show in part.
GridMetrics grid()
{
    GridMetrics m;
    m.setColCount(10);
    for (int col = 0; col < 10; ++col)
        m.setColWidth(col, 10);
    m.setRowCount(100);
    m.setDefaultRowHeight(10);
    m.setRowHeight(0, 20);
    m.setRowHeight(1, 0);
    m.setFixedCols(2);
    m.setFixedRows(2);
    m.setClientSize(75, 85);
    return m;
}

} // namespace

void TestGridMetrics::measuresTheVisibleCells()
{
    const GridMetrics m = grid();
    QCOMPARE(m.fixedWidth(), 20);
    QCOMPARE(m.fixedHeight(), 20);
    QCOMPARE(m.topRow(), qint64(2));
    QCOMPARE(m.leftCol(), 2);
    // Beside the fixed cells 75 - 20 = 55 pixels remain for columns and 85 - 20 = 65 for rows.
    // That is 5 whole columns and 6 whole rows; the counts leave out the cut cells, but the last
    // visible column 7 and row 8 are those cut cells.
    QCOMPARE(m.visibleColCount(), 5);
    QCOMPARE(m.visibleRowCount(), qint64(6));
    QCOMPARE(m.lastVisibleCol(), 7);
    QCOMPARE(m.lastVisibleRow(), qint64(8));
    // The extent stops at the client: all ten columns together would be 100 pixels wide.
    QCOMPARE(m.gridWidth(), 75);
    QCOMPARE(m.gridHeight(), 85);
    // At the furthest scroll position the last cells still fill the client with whole cells: 100 -
    // 6 = 94 rows and 10 - 5 = 5 columns.
    QCOMPARE(m.maxTopRow(), qint64(94));
    QCOMPARE(m.maxLeftCol(), 5);
}

void TestGridMetrics::holdsTopRowAndLeftCol_data()
{
    QTest::addColumn<qint64>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<qint64>("heldTop");
    QTest::addColumn<int>("heldLeft");

    QTest::newRow("inside") << qint64(10) << 3 << qint64(10) << 3;
    // Scroll positions are held, not refused: 0 is raised to the first cell after the fixed ones,
    // and 1000 is lowered to the maximum of 94.
    QTest::newRow("into the fixed cells") << qint64(0) << 0 << qint64(2) << 2;
    QTest::newRow("beyond the end") << qint64(1000) << 50 << qint64(94) << 5;
}

void TestGridMetrics::holdsTopRowAndLeftCol()
{
    QFETCH(qint64, top);
    QFETCH(int, left);
    GridMetrics m = grid();
    m.setTopRow(top);
    m.setLeftCol(left);
    QTEST(m.topRow(), "heldTop");
    QTEST(m.leftCol(), "heldLeft");
}

void TestGridMetrics::mapsCellsAndPoints_data()
{
    QTest::addColumn<qint64>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("col");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<TGridCoord>("atCentre");

    QTest::newRow("first scrolled cell") << qint64(2) << 2 << 2 << qint64(2) << TRect{20, 20, 30, 30}
                                         << TGridCoord{2, 2};
    QTest::newRow("fixed corner") << qint64(2) << 2 << 0 << qint64(0) << TRect{0, 0, 10, 20} << TGridCoord{0, 0};
    // A cut cell keeps its full rectangle: column 7 starts at 20 + 5 * 10 = 70 and ends at 80,
    // past the client's 75.
    QTest::newRow("partly visible") << qint64(2) << 2 << 7 << qint64(8) << TRect{70, 80, 80, 90}
                                    << TGridCoord{7, 8};
    // Column 8 would start at 80, outside the client, so its rectangle is empty. The test then
    // asks for no point, and the last column goes unused.
    QTest::newRow("right of the client") << qint64(2) << 2 << 8 << qint64(2) << TRect{} << TGridCoord{};
    QTest::newRow("scrolled away") << qint64(10) << 4 << 2 << qint64(2) << TRect{} << TGridCoord{};
    // One column and two rows after the first scrolled cell (4, 10), so the left is 20 + 10 = 30
    // and the top 20 + 20 = 40.
    QTest::newRow("scrolled cell") << qint64(10) << 4 << 5 << qint64(12) << TRect{30, 40, 40, 50}
                                   << TGridCoord{5, 12};
    QTest::newRow("fixed column of a scrolled row") << qint64(10) << 4 << 1 << qint64(11) << TRect{10, 30, 20, 40}
                                                    << TGridCoord{1, 11};
}

void TestGridMetrics::mapsCellsAndPoints()
{
    QFETCH(qint64, top);
    QFETCH(int, left);
    QFETCH(int, col);
    QFETCH(qint64, row);
    QFETCH(TRect, rect);
    GridMetrics m = grid();
    m.setTopRow(top);
    m.setLeftCol(left);
    QCOMPARE(m.cellRect(col, row), rect);
    if (rect != TRect{}) {
        // The rectangle is cut at the client's edge before its centre is taken, so that the point
        // lies inside the client. For column 7 and row 8 this gives (70 + 75) / 2 = 72 and (80 +
        // 85) / 2 = 82.
        const TGridCoord centre = m.mouseCoord((rect.Left + std::min(rect.Right, 75)) / 2, (rect.Top + std::min(rect.Bottom, 85)) / 2);
        QTEST(centre, "atCentre");
        QCOMPARE(m.mouseCoord(rect.Left, rect.Top), centre);
    }
}

void TestGridMetrics::scrollsCellsIntoView_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<int>("left");

    QTest::newRow("already whole") << 4 << qint64(5) << false << qint64(2) << 2;
    // The grid scrolls just far enough to show the cell whole. From left column 3 the five whole
    // columns end at 7, and from top row 3 the six whole rows end at 8.
    QTest::newRow("partly visible") << 7 << qint64(8) << true << qint64(3) << 3;
    QTest::newRow("far down and right") << 9 << qint64(50) << true << qint64(45) << 5;
    // Fixed cells do not scroll, so asking for one moves nothing.
    QTest::newRow("fixed cell") << 0 << qint64(0) << false << qint64(2) << 2;
}

void TestGridMetrics::scrollsCellsIntoView()
{
    QFETCH(int, col);
    QFETCH(qint64, row);
    GridMetrics m = grid();
    QTEST(m.scrollIntoView(col, row), "scrolled");
    QTEST(m.topRow(), "top");
    QTEST(m.leftCol(), "left");
    if (col >= 2 && row >= 2) {
        const TRect r = m.cellRect(col, row);
        QVERIFY(r.Right <= 75 && r.Bottom <= 85);
    }
}

// A cell above and left of the view becomes the first scrolled cell, whereas one below or to the
// right becomes the last whole one.
void TestGridMetrics::scrollsBackToACellAbove()
{
    GridMetrics m = grid();
    m.setTopRow(60);
    m.setLeftCol(5);
    QVERIFY(m.scrollIntoView(3, 10));
    QCOMPARE(m.topRow(), qint64(10));
    QCOMPARE(m.leftCol(), 3);
    QCOMPARE(m.cellRect(3, 10), (TRect{20, 20, 30, 30}));
}

// Only 25 - 20 = 5 pixels remain, less than one cell, yet the counts stay at 1. The last cell can
// then be scrolled to the front: 10 - 1 = 9 and 100 - 1 = 99.
void TestGridMetrics::countsAtLeastOneCellInATinyClient()
{
    GridMetrics m = grid();
    m.setClientSize(25, 25);
    QCOMPARE(m.visibleColCount(), 1);
    QCOMPARE(m.visibleRowCount(), qint64(1));
    QCOMPARE(m.maxLeftCol(), 9);
    QCOMPARE(m.maxTopRow(), qint64(99));
}

void TestGridMetrics::walksOnlyVisibleRowsOfAHugeGrid()
{
    GridMetrics m = grid();
    // Row numbers of this size do not fit 32 bits, and a loop over all the rows would take far too
    // long for a test.
    const qint64 rows = qint64(1) << 40;
    m.setRowCount(rows);
    QCOMPARE(m.maxTopRow(), rows - 6);
    m.setTopRow(rows / 2);
    // The point lies 5 pixels inside the first scrolled cell, whose corner is at (20, 20).
    QCOMPARE(m.mouseCoord(25, 25), (TGridCoord{2, rows / 2}));
    QCOMPARE(m.cellRect(2, rows / 2 + 1), (TRect{20, 30, 30, 40}));
    QVERIFY(m.scrollIntoView(2, rows - 1));
    QCOMPARE(m.topRow(), rows - 6);
}

QTEST_GUILESS_MAIN(TestGridMetrics)
#include "tst_gridmetrics.moc"
