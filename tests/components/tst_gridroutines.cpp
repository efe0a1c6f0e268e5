/*
 * Checks that a font set on a grid reaches both its cells and its header under the mapped family
 * name, and that a row index is accepted only inside the grid. Qt Test calls each _data slot
 * first, then runs the slot of the same name once per row. Each run builds its own grid, so no row
 * depends on an earlier one.
 */
#include "components/gridroutines.h"
#include "components/nextgrid.h"

#include <QTest>

// The two grid helpers: the font of cells and headers, and the row-index check.
class TestGridRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setGridFont_data();
    void setGridFont();
    void isValidGridRowIndex_data();
    void isValidGridRowIndex();
};

void TestGridRoutines::setGridFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("installed family") << "DejaVu Sans Mono" << "DejaVu Sans Mono";
    // A design's font name becomes the installed family it stands for.
    QTest::newRow("design sans") << "Segoe UI" << "DejaVu Sans";
    QTest::newRow("design mono") << "Consolas" << "DejaVu Sans Mono";
}

void TestGridRoutines::setGridFont()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    TNextGrid grid;
    SetGridFont(grid, name, 13);
    // QFont::family() gives the name that was asked for, not the font matched to it, so this
    // checks the name mapping itself.
    QCOMPARE(grid.font().family(), family);
    QCOMPARE(grid.font().pointSize(), 13);
    QCOMPARE(grid.HeaderFont().family(), family);
    QCOMPARE(grid.HeaderFont().pointSize(), 13);
    // The cells are painted with the grid's font.
    QCOMPARE(grid.View()->font().pointSize(), 13);
}

void TestGridRoutines::isValidGridRowIndex_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("valid");
    QTest::newRow("first") << 3 << 0 << true;
    QTest::newRow("last") << 3 << 2 << true;
    // Indexes start at 0, so 3 rows allow 0 to 2 and the count is already out.
    QTest::newRow("row count") << 3 << 3 << false;
    QTest::newRow("negative") << 3 << -1 << false;
    QTest::newRow("empty grid") << 0 << 0 << false;
}

void TestGridRoutines::isValidGridRowIndex()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(bool, valid);
    TNextGrid grid;
    grid.Model().AddColumn(TGridColumn());
    grid.Model().AddRows(rows);
    QCOMPARE(IsValidGridRowIndex(grid, row), valid);
}

QTEST_MAIN(TestGridRoutines)
#include "tst_gridroutines.moc"
