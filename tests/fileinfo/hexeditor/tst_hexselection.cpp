/*
 * Checks the selection and bookmark bookkeeping on its own, without an editor. HexSelection turns
 * a moving end and an anchor into an inclusive range of whole units within the data, and
 * HexBookmarks keeps numbered marks that follow insertions and removals. The caller passes in the
 * data size, and -1 stands for an unset position in both classes.
 */
#include "fileinfo/hexeditor/selection.h"

#include <QTest>

// Each test makes its own selection or bookmark object, so no state passes from one row to the
// next.
class TestHexSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectsWholeUnits_data();
    void selectsWholeUnits();
    void storesWithinTheData();
    void togglesBookmarks();
    void rejectsBookmarkIndices_data();
    void rejectsBookmarkIndices();
    void shiftsBookmarks_data();
    void shiftsBookmarks();
};

void TestHexSelection::selectsWholeUnits_data()
{
    QTest::addColumn<qint64>("moving");
    QTest::addColumn<qint64>("anchor");
    QTest::addColumn<int>("unit");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qint64>("selAnchor");

    // Bytes 5 and 2 lie in the units 4 to 7 and 0 to 3, so both are taken whole. The anchor goes
    // to the outer edge of its own unit, here 0.
    QTest::newRow("units of 4") << qint64(5) << qint64(2) << 4 << qint64(8) << qint64(0) << qint64(7) << qint64(0);
    // When moving backwards the anchor is the upper end, so 6 is widened to 7 and not to 4.
    QTest::newRow("moving backwards") << qint64(1) << qint64(6) << 4 << qint64(8) << qint64(0) << qint64(7) << qint64(7);
    QTest::newRow("bytes") << qint64(9) << qint64(3) << 1 << qint64(20) << qint64(3) << qint64(9) << qint64(3);
    // Byte 9 belongs to the unit 8 to 11, but ten bytes end at position 9.
    QTest::newRow("last unit cut at the end") << qint64(9) << qint64(0) << 4 << qint64(10) << qint64(0) << qint64(9)
                                              << qint64(0);
    QTest::newRow("one byte") << qint64(4) << qint64(4) << 1 << qint64(10) << qint64(4) << qint64(4) << qint64(4);
}

// The end is part of the range, so the count is end - start + 1 and the position after the end
// must not be contained.
void TestHexSelection::selectsWholeUnits()
{
    QFETCH(qint64, moving);
    QFETCH(qint64, anchor);
    QFETCH(int, unit);
    QFETCH(qint64, dataSize);
    HexSelection selection;
    selection.setRange(moving, anchor, unit, dataSize);
    QTEST(selection.start(), "start");
    QTEST(selection.end(), "end");
    QTEST(selection.anchor(), "selAnchor");
    QCOMPARE(selection.count(), selection.end() - selection.start() + 1);
    QVERIFY(selection.contains(selection.start()));
    QVERIFY(selection.contains(selection.end()));
    QVERIFY(!selection.contains(selection.end() + 1));
}

void TestHexSelection::storesWithinTheData()
{
    HexSelection selection;
    QVERIFY(!selection.exists());
    QCOMPARE(selection.count(), qint64(0));
    // 50 is cut to the last byte, 9, and -7 is raised to -1. One unset end is enough for no
    // selection to exist.
    selection.store(50, -7, 3, 10);
    QCOMPARE(selection.end(), qint64(9));
    QCOMPARE(selection.start(), qint64(-1));
    QVERIFY(!selection.exists());
    // The anchor 5 is one end of the range 2 to 5, so the moving end is the other one, 2.
    selection.store(5, 2, 5, 10);
    QCOMPARE(selection.movingEnd(), qint64(2));
    selection.clear();
    QVERIFY(!selection.contains(2));
}

// Toggling the same position in the same field clears a mark, which shows as position -1.
void TestHexSelection::togglesBookmarks()
{
    HexBookmarks marks;
    marks.toggle(3, true, 40);
    QCOMPARE(marks.at(3), (TVyHBookmark{40, true}));
    marks.toggle(3, true, 40);
    QCOMPARE(marks.at(3).mPosition, qint64(-1));
    // Another field is another place: set, not cleared.
    marks.toggle(3, true, 40);
    marks.toggle(3, false, 40);
    QCOMPARE(marks.at(3), (TVyHBookmark{40, false}));
}

// The values just outside the valid indices 0 to 9.
void TestHexSelection::rejectsBookmarkIndices_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("10") << 10;
    QTest::newRow("-1") << -1;
}

void TestHexSelection::rejectsBookmarkIndices()
{
    QFETCH(int, index);
    HexBookmarks marks;
    try {
        (void)marks.at(index);
        // Reached only when at() did not throw. QFAIL then ends the test.
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("Invalid bookmark index"));
    }
}

// Marks at or behind "from" move by count, and the last column tells whether any mark changed. In
// the first row the mark at 10 sits exactly at the insertion point and moves to 20, while the one
// at 0 stays.
void TestHexSelection::shiftsBookmarks_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::addColumn<bool>("reported");

    // Bookmarks at 0, 10, 20 and 95 before each change; the data size is the new one.
    QTest::newRow("insert 10 at 10") << qint64(10) << qint64(10) << qint64(110)
                                     << QList<qint64>{0, 20, 30, 105} << true;
    // 20 becomes 15 and 95 becomes 90; the marks at 0 and 10 lie before 15 and stay.
    QTest::newRow("remove 5 behind 15") << qint64(-5) << qint64(15) << qint64(95)
                                        << QList<qint64>{0, 10, 15, 90} << true;
    // No mark is at or behind 96, so none moves and nothing is reported.
    QTest::newRow("remove the tail") << qint64(-10) << qint64(96) << qint64(90)
                                     << QList<qint64>{0, 10, 20, 95} << false;
    // 95 would become 94, which is past the new size of 93, so the mark is cleared. That counts as
    // a change too.
    QTest::newRow("shrink past a mark") << qint64(-1) << qint64(95) << qint64(93)
                                        << QList<qint64>{0, 10, 20, -1} << true;
    // A negative start leaves all marks alone.
    QTest::newRow("negative from") << qint64(3) << qint64(-1) << qint64(103)
                                   << QList<qint64>{0, 10, 20, 95} << false;
}

// The marks fill slots 0 to 3 in the order of the list. Slot 9 is never set and must still read
// -1, so a shift may not move unset marks.
void TestHexSelection::shiftsBookmarks()
{
    QFETCH(qint64, count);
    QFETCH(qint64, from);
    QFETCH(qint64, dataSize);
    QFETCH(QList<qint64>, expected);
    HexBookmarks marks;
    const QList<qint64> before{0, 10, 20, 95};
    for (int i = 0; i < before.size(); ++i)
        marks.set(i, false, before[i]);
    QTEST(marks.shift(count, from, dataSize), "reported");
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(marks.at(i).mPosition, expected[i]);
    QCOMPARE(marks.at(9).mPosition, qint64(-1));
}

// Neither class needs a GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestHexSelection)
#include "tst_hexselection.moc"
