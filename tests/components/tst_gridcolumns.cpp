/*
 * Exercises TGridColumns as two numberings kept in step: a column's index, given when it is added,
 * and its position on screen, which moves. ColumnAt() leads from position to index and Position()
 * back. OnLayoutChange is set after the columns are added, so the counters see just the calls
 * under test.
 */
#include "components/gridcolumns.h"

#include <QTest>

// The columns of a grid: positions on screen, visibility, widths and the state the settings file
// saves and restores by column name.
class TestGridColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setPosition_data();
    void setPosition();
    void stateByName();
    void lastVisibleColumn();
};

namespace {

// Columns c0..c3 at positions 0..3.
void addColumns(TGridColumns &columns, int count = 4)
{
    for (int i = 0; i < count; ++i) {
        TGridColumn column;
        column.Name = QStringLiteral("c%1").arg(i);
        columns.Add(column, 10 * (i + 1));
    }
}

// Reads the layout as column indexes from the first position to the last.
QList<int> order(const TGridColumns &columns)
{
    QList<int> result;
    for (int position = 0; position < columns.Count(); ++position)
        result.append(columns.ColumnAt(position));
    return result;
}

} // namespace

void TestGridColumns::setPosition_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("expected");
    // The position is counted after the column is taken out: without c0 the order is 1, 2, 3, and
    // putting it in at 2 gives 1, 2, 0, 3.
    QTest::newRow("to the right") << 0 << 2 << QList<int>{1, 2, 0, 3};
    QTest::newRow("to the left") << 3 << 1 << QList<int>{0, 3, 1, 2};
    QTest::newRow("beyond the end is the last") << 1 << 99 << QList<int>{0, 2, 3, 1};
    QTest::newRow("negative is the first") << 2 << -5 << QList<int>{2, 0, 1, 3};
    QTest::newRow("same place") << 1 << 1 << QList<int>{0, 1, 2, 3};
}

void TestGridColumns::setPosition()
{
    QFETCH(int, column);
    QFETCH(int, position);
    QFETCH(QList<int>, expected);

    TGridColumns columns;
    addColumns(columns);
    int changes = 0;
    columns.OnLayoutChange = [&changes] { ++changes; };
    columns.SetPosition(column, position);
    QCOMPARE(order(columns), expected);
    // Position() must undo ColumnAt() for the columns pushed aside too, not just for the one
    // moved.
    for (int p = 0; p < columns.Count(); ++p)
        QCOMPARE(columns.Position(columns.ColumnAt(p)), p);
    // A move that changes nothing must not notify.
    QCOMPARE(changes, expected == QList<int>({0, 1, 2, 3}) ? 0 : 1);
}

void TestGridColumns::stateByName()
{
    TGridColumns source;
    addColumns(source);
    source.SetWidth(source.IndexOf(QStringLiteral("c1")), 77);
    source.SetVisible(source.IndexOf(QStringLiteral("c2")), false);
    // The order is now c3, c0, c1, c2, so c1 stands at position 2 with width 77, the state
    // compared literally below.
    source.SetPosition(source.IndexOf(QStringLiteral("c3")), 0);
    QCOMPARE(source.IndexOf(QStringLiteral("missing")), -1);

    // Restored by name into columns of the same names, in the order a settings file lists them.
    TGridColumns target;
    addColumns(target);
    int changes = 0;
    target.OnLayoutChange = [&changes] { ++changes; };
    // The positions applied are 1, 2, 3, 0. Moving as in setPosition(), the order goes through 1,
    // 0, 2, 3, then 0, 2, 1, 3, then 0, 1, 3, 2, and is right with the last step: 3, 0, 1, 2.
    for (int i = 0; i < source.Count(); ++i) {
        const int column = target.IndexOf(source[i].Name);
        target.SetState(column, source.State(i));
    }
    // One notification for each SetState(), although it sets width, position and visibility.
    QCOMPARE(changes, source.Count());
    for (int i = 0; i < source.Count(); ++i)
        QCOMPARE(target.State(i), source.State(i));
    QCOMPARE(target.State(1), (TGridColumnState{77, 2, true}));
    // A negative width is no width.
    target.SetWidth(0, -3);
    QCOMPARE(target.Width(0), 0);
}

void TestGridColumns::lastVisibleColumn()
{
    TGridColumns columns;
    QCOMPARE(columns.LastVisibleColumn(), -1);
    addColumns(columns, 3);
    QCOMPARE(columns.LastVisibleColumn(), 2);
    // The result is a column index, not a position: the order becomes 1, 2, 0, so column 0 is
    // last, and once it is hidden column 2 at position 1 takes over.
    columns.SetPosition(0, 2);
    QCOMPARE(columns.LastVisibleColumn(), 0);
    columns.SetVisible(0, false);
    QCOMPARE(columns.LastVisibleColumn(), 2);
}

QTEST_GUILESS_MAIN(TestGridColumns)
#include "tst_gridcolumns.moc"
