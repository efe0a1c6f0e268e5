/*
 * Drives a small HexGrid subclass through code calls, scroll bars, mouse and wheel events and
 * checks where the current cell and the visible part end up. The subclass records what the grid
 * asks and reports through its two virtual methods, SelectCell before a move and TopLeftChanged
 * after scrolling. Current cell and view are separate: moving the cell may pull the view along,
 * while scrolling leaves the cell alone. All numbers follow from the fixed cell size of 20 by 10
 * pixels and the two fixed rows and columns.
 */
#include "fileinfo/hexeditor/hexgrid.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

class TestHexGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movesTheCurrentCellIntoView();
    void followsTheScrollBars();
    void asksBeforeMovingTheCurrentCell();
    void keepsTheCurrentCellInsideTheGrid();
    void scrollsAHugeGridToItsEnd();
    void dragsAndScrollsWhileTheMouseIsOutside();
    void movesARowPerWheelStep();
};

namespace {

// Twenty columns of 20 pixels and a thousand rows of 10, two of each fixed.
class Grid : public HexGrid
{
public:
    Grid()
    {
        SetColCount(20);
        for (int col = 0; col < 20; ++col)
            SetColWidths(col, 20);
        SetRowCount(1000);
        SetDefaultRowHeight(10);
        SetFixedCols(2);
        SetFixedRows(2);
        // Puts the current cell on the first one that is not fixed, after the sizes are known.
        // Calls made here already reach this class's overrides, so tests that count must clear
        // their records first.
        MoveColRow(2, 2, true, false);
        resize(300, 200);
        show();
    }

    // Notes each question before answering it, so refused moves are recorded too.
    bool SelectCell(int col, qint64 row) override
    {
        asked.append({col, row});
        return !refuse;
    }
    void TopLeftChanged() override { ++scrolls; }

    QList<TGridCoord> asked;
    bool refuse = false;
    int scrolls = 0;
};

// sendEvent delivers at once, so the caller can check the grid on the next line. The buttons
// argument is the state after the event, hence none for a release.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

void TestHexGrid::movesTheCurrentCellIntoView()
{
    Grid grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.MoveColRow(15, 500, true, true);
    QCOMPARE(grid.Col(), 15);
    QCOMPARE(grid.Row(), qint64(500));
    const TRect cell = grid.CellRect(15, 500);
    QVERIFY(cell.Right <= grid.viewport()->width());
    QVERIFY(cell.Bottom <= grid.viewport()->height());
    // The cell must not lie under the fixed ones, which cover 2 * 20 = 40 pixels on the left and 2
    // * 10 = 20 at the top.
    QVERIFY(cell.Left >= 40 && cell.Top >= 20);
    QVERIFY(grid.scrolls > 0);
    // The scroll bars count from the first row and column that can scroll, so they are 2 below
    // TopRow and LeftCol.
    QCOMPARE(grid.verticalScrollBar()->value(), int(grid.TopRow() - 2));
    QCOMPARE(grid.horizontalScrollBar()->value(), grid.LeftCol() - 2);
    // Without show the view stays.
    const qint64 top = grid.TopRow();
    grid.MoveColRow(2, 2, true, false);
    QCOMPARE(grid.TopRow(), top);
}

void TestHexGrid::followsTheScrollBars()
{
    Grid grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.scrolls = 0;
    grid.verticalScrollBar()->setValue(100);
    QCOMPARE(grid.TopRow(), qint64(102));
    grid.horizontalScrollBar()->setValue(3);
    QCOMPARE(grid.LeftCol(), 5);
    // One report for each bar that moved, none doubled by the grid setting its bars again.
    QCOMPARE(grid.scrolls, 2);
    QCOMPARE(grid.verticalScrollBar()->maximum(), int(grid.Metrics().maxTopRow() - 2));
    QVERIFY(grid.verticalScrollBar()->hasTracking());
    // The current cell stays where it was.
    QCOMPARE(grid.Row(), qint64(2));
}

void TestHexGrid::asksBeforeMovingTheCurrentCell()
{
    Grid grid;
    grid.asked.clear();
    grid.refuse = true;
    grid.MoveColRow(5, 7, true, true);
    QCOMPARE(grid.asked, (QList<TGridCoord>{{5, 7}}));
    QCOMPARE(grid.Col(), 2);
    grid.refuse = false;
    // Column 0 is fixed and row 1000 is one past the last. Both are turned down before SelectCell
    // is asked, so the count stays at 1.
    grid.MoveColRow(0, 7, true, true);
    grid.MoveColRow(5, 1000, true, true);
    QCOMPARE(grid.asked.size(), 1);
    QCOMPARE(grid.Col(), 2);
}

void TestHexGrid::keepsTheCurrentCellInsideTheGrid()
{
    Grid grid;
    grid.MoveColRow(19, 500, true, true);
    grid.SetRowCount(10);
    grid.SetColCount(8);
    // The cell at 19, 500 is pulled back to the last row and column left. The eight free rows then
    // need just 80 pixels, so the view returns to row 2.
    QCOMPARE(grid.Row(), qint64(9));
    QCOMPARE(grid.Col(), 7);
    QCOMPARE(grid.TopRow(), qint64(2));
}

void TestHexGrid::scrollsAHugeGridToItsEnd()
{
    Grid grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // 2 to the power of 40 rows do not fit the int range of a scroll bar, so its values have to be
    // scaled. The ends must still match exactly; the middle only roughly.
    const qint64 rows = qint64(1) << 40;
    grid.SetRowCount(rows);
    QScrollBar *bar = grid.verticalScrollBar();
    bar->setValue(bar->maximum());
    QCOMPARE(grid.TopRow(), grid.Metrics().maxTopRow());
    bar->setValue(bar->maximum() / 2);
    QVERIFY(grid.TopRow() > rows / 3 && grid.TopRow() < rows * 2 / 3);
    grid.MoveColRow(2, rows - 1, true, true);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestHexGrid::dragsAndScrollsWhileTheMouseIsOutside()
{
    Grid grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QWidget *viewport = grid.viewport();
    // With the view unscrolled, 65 / 20 and 35 / 10 both give 3. The move below leads to column 5
    // and row 7 in the same way.
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(65, 35), Qt::LeftButton);
    QCOMPARE(grid.Col(), 3);
    QCOMPARE(grid.Row(), qint64(3));
    QVERIFY(grid.IsMouseSelecting());
    sendMouse(viewport, QEvent::MouseMove, QPoint(105, 75), Qt::LeftButton);
    QCOMPARE(grid.Col(), 5);
    QCOMPARE(grid.Row(), qint64(7));
    // Below the cells the drag keeps moving down on its own.
    sendMouse(viewport, QEvent::MouseMove, QPoint(105, viewport->height() + 20), Qt::LeftButton);
    // The scrolling goes on without further mouse events, so the test has to let the event loop
    // run and wait.
    QTRY_VERIFY_WITH_TIMEOUT(grid.TopRow() > 2, 10000);
    QVERIFY(grid.Row() > 7);
    QVERIFY(grid.IsAutoScrolling());
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(105, viewport->height() + 20), Qt::NoButton);
    QVERIFY(!grid.IsMouseSelecting());
    // The release ends the moving at once: nothing moves the cell after it.
    QVERIFY(!grid.IsAutoScrolling());
    const qint64 row = grid.Row();
    // Gives a scroll step that is still pending the chance to run, which would move the row.
    QCoreApplication::processEvents();
    QCOMPARE(grid.Row(), row);
    // A press on a fixed cell moves nothing.
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    QCOMPARE(grid.Row(), row);
    QVERIFY(!grid.IsMouseSelecting());
}

void TestHexGrid::movesARowPerWheelStep()
{
    Grid grid;
    // An angle of 120 is one wheel step, and a negative one goes down, from row 2 to 3.
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &down);
    QCOMPARE(grid.Row(), qint64(3));
    QWheelEvent up(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &up);
    // The second step up would lead from row 2 into the fixed rows, so the cell stays at 2.
    QCoreApplication::sendEvent(grid.viewport(), &up);
    QCOMPARE(grid.Row(), qint64(2));
}

QTEST_MAIN(TestHexGrid)
#include "tst_hexgrid.moc"
