/*
 * Checks the hex editor as a widget around its data: initial state, loading with progress and
 * cancel, bounds, resizing, the modified state, owner data, bookmark pictures and selection
 * reports. Each test builds its own editor, usually fills it with counting bytes and then looks at
 * both the data and the grid, which must agree after every load or resize. Callbacks such as
 * OnProgress, OnData and OnSelectionChanged are set to lambdas that record calls or force a
 * failure. Selection reports arrive through the event loop, so those tests must process events
 * before they count. Undo steps are read directly from the undo object the test editor exposes.
 */
#include "tests/fileinfo/hexeditor/hexeditortesting.h"

#include "tests/support/fakeplatformservices.h"

#include "fileinfo/hexeditor/bookmarkimages.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include <limits>

class TestHexEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAsDesigned();
    void createsEmptyData();
    void keepsLoadedDataWhenShown();
    void loadsAnEmptyStream();
    void loadsWithProgress_data();
    void loadsWithProgress();
    void cancelsALoadAtABlockBoundary_data();
    void cancelsALoadAtABlockBoundary();
    void failsAShortRead();
    void refusesToLoadOwnerData();
    void dropsTheOldSelectionOnLoad();
    void reachesDataInBounds();
    void allowsChanges_data();
    void allowsChanges();
    void refusesStepsAnUndoRecordCannotHold_data();
    void refusesStepsAnUndoRecordCannotHold();
    void resizesTheData();
    void keepsAFixedSize();
    void marksChangedBytes();
    void clearsModifiedState();
    void servesOwnerData();
    void checksTheBookmarkBitmap();
    void reportsSelectionChangesOncePerBurst();
    void reportsToAHandlerAssignedLater();
    void keepsAnErrorOfTheHandlerInside();
    void refusesToSaveReadOnlyData();
};

// Pins the defaults of a new editor that has not loaded anything. Empty data still takes three
// grid rows: two fixed ones and one data row for the cursor.
void TestHexEditor::startsAsDesigned()
{
    TestableHexEditor editor;
    QCOMPARE(editor.Filename(), QStringLiteral("Untitled"));
    QVERIFY(editor.ReadOnlyFile());
    QVERIFY(!editor.HasFile());
    QCOMPARE(editor.BytesPerRow(), 16);
    QCOMPARE(editor.BytesPerColumn(), 2);
    QCOMPARE(editor.OffsetFormat(), QStringLiteral("-!10:0x|"));
    QCOMPARE(editor.ColCountRO(), qint64(51));
    QCOMPARE(editor.RowCountRO(), qint64(3));
    QCOMPARE(editor.FixedCols(), 2);
    QCOMPARE(editor.FixedRows(), qint64(2));
    QCOMPARE(editor.GetCursorPos(), qint64(0));
    QCOMPARE(editor.UndoDescription(), QStringLiteral("No undo"));
    QCOMPARE(editor.MaskChar(), '.');
    // Codes 31 and 32 are the two sides of the border: the last control character is masked, the
    // space is not.
    QVERIFY(editor.MaskedChars().test(31));
    QVERIFY(!editor.MaskedChars().test(32));
    QCOMPARE(editor.CaretKind(), ckAuto);
    QCOMPARE(editor.MaxUndo(), 1048576);
    QCOMPARE(editor.RulerString(), QStringLiteral("000102030405060708090A0B0C0D0E0F"));
    QCOMPARE(editor.RulerCharString(), QStringLiteral("0123456789ABCDEF"));
    for (int i = 0; i < kBookmarkCount; ++i)
        QCOMPARE(editor.GetBookmark(i).mPosition, qint64(-1));
    // The width depends on the font of the machine, so only a positive value can be expected.
    QVERIFY(editor.Layout().charWidth > 0);
    // Row 2 is the first data row. Of the fixed rows above it, row 0 is three pixels higher and
    // row 1 has no height at all.
    QCOMPARE(editor.RowHeight(), editor.RowHeights(2));
    QCOMPARE(editor.RowHeights(0), editor.RowHeight() + 3);
    QCOMPARE(editor.RowHeights(1), 0);
}

// An empty name falls back to Untitled, a given one is taken as it is. In neither case does a file
// stand behind the data.
void TestHexEditor::createsEmptyData()
{
    TestableHexEditor editor;
    editor.loadCounting(40);
    editor.CreateEmptyFile(QString());
    QCOMPARE(editor.Filename(), QStringLiteral("Untitled"));
    QCOMPARE(editor.DataSize(), qint64(0));
    QVERIFY(!editor.HasFile());
    // Without a file the read-only flag cannot be cleared; the call is accepted but has no effect.
    editor.SetReadOnlyFile(false);
    QVERIFY(editor.ReadOnlyFile());
    editor.CreateEmptyFile(QStringLiteral("dump"));
    QCOMPARE(editor.Filename(), QStringLiteral("dump"));
}

// Showing the widget must not replace data that was loaded while it was still hidden.
void TestHexEditor::keepsLoadedDataWhenShown()
{
    TestableHexEditor editor;
    editor.loadCounting(40);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.DataSize(), qint64(40));
}

void TestHexEditor::loadsAnEmptyStream()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    // The 100 bytes loaded before filled seven data rows. Loading nothing must shrink the grid to
    // its minimum and put the cursor back in the first data cell, column 2 and row 2.
    editor.load(QByteArray());
    QCOMPARE(editor.RowCountRO(), qint64(3));
    QCOMPARE(editor.Col(), 2);
    QCOMPARE(editor.Row(), qint64(2));
    QCOMPARE(editor.GetCursorPos(), qint64(0));
}

// Data is read in blocks of 61440 bytes with one report per block. The last block reports 100, the
// earlier ones the rounded share read before them. For 200000 bytes there are four blocks: 0, then
// 61440 / 200000 = 30.72 as 31, then 122880 / 200000 = 61.44 as 61, then 100.
void TestHexEditor::loadsWithProgress_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QList<int>>("reports");

    QTest::newRow("empty") << qint64(0) << QList<int>{};
    QTest::newRow("one block") << qint64(61440) << QList<int>{100};
    QTest::newRow("one byte more") << qint64(61441) << QList<int>{0, 100};
    QTest::newRow("three blocks") << qint64(3 * 61440) << QList<int>{0, 33, 100};
    QTest::newRow("200000 bytes") << qint64(200000) << QList<int>{0, 31, 61, 100};
}

void TestHexEditor::loadsWithProgress()
{
    QFETCH(qint64, size);
    QFETCH(QList<int>, reports);
    TestableHexEditor editor;
    // The name must be set before the load because the progress reports carry it. Loading from a
    // stream leaves it unchanged.
    editor.SetFilename(QStringLiteral("movie.mkv"));
    QList<int> seen;
    editor.OnProgress = [&](void *sender, TVyHProgressKind kind, const QString &name, quint8 percent, bool &) {
        QCOMPARE(sender, static_cast<void *>(&editor));
        QCOMPARE(kind, pkLoad);
        QCOMPARE(name, QStringLiteral("movie.mkv"));
        seen.append(percent);
    };
    editor.loadCounting(size);
    QCOMPARE(seen, reports);
    QCOMPARE(editor.DataSize(), size);
    // Rows of 16 bytes are rounded up and the two fixed rows added: 61441 bytes need 3841 + 2 =
    // 3843 rows. Empty data is the exception, as the plain formula would give 2 and leave the
    // cursor no row.
    QCOMPARE(editor.RowCountRO(), size == 0 ? qint64(3) : (size + 15) / 16 + 2);
    if (size > 0) {
        QCOMPARE(editor.GetDataAt(size - 1), quint8(size - 1));
        // For sizes above one block this is the first byte of the second block, where an error in
        // joining blocks would show. For exactly 61440 bytes the remainder is 0, which keeps the
        // index in range.
        QCOMPARE(editor.GetDataAt(61440 % size), quint8(61440 % size));
    }
    QCOMPARE(editor.Filename(), QStringLiteral("movie.mkv"));
    QVERIFY(!editor.Modified());
}

// The number counts reports, not bytes. The last row cancels at the report of 100 percent, which
// must still undo the load.
void TestHexEditor::cancelsALoadAtABlockBoundary_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("cancelAt");

    QTest::newRow("first report") << qint64(61440) << 1;
    QTest::newRow("second block") << qint64(3 * 61440) << 2;
    QTest::newRow("last block") << qint64(3 * 61440) << 3;
}

// A cancelled load does not return to the old content: it ends with empty data, no file, no
// selection and the cursor at the start. The test therefore begins with data, a selection and the
// file flag set, so that each has something to lose.
void TestHexEditor::cancelsALoadAtABlockBoundary()
{
    QFETCH(qint64, size);
    QFETCH(int, cancelAt);
    TestableHexEditor editor;
    editor.loadCounting(50);
    editor.SetSelCount(10);
    editor.SetHasFile(true);
    int calls = 0;
    // Assigned after the first load, whose own reports would otherwise be counted and could cancel
    // it.
    editor.OnProgress = [&](void *, TVyHProgressKind, const QString &, quint8, bool &cancel) {
        cancel = ++calls == cancelAt;
    };
    const int clearsBefore = editor.undo->clears;
    try {
        editor.loadCounting(size);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("Operation cancelled"));
    }
    QCOMPARE(calls, cancelAt);
    QCOMPARE(editor.DataSize(), qint64(0));
    QVERIFY(!editor.HasFile());
    // Taken as a difference because the first load may have cleared the undo storage as well.
    QCOMPARE(editor.undo->clears, clearsBefore + 1);
    // The grid shows the empty data, not the rows of the part read before the cancel.
    QCOMPARE(editor.RowCountRO(), qint64(3));
    QCOMPARE(editor.SelCount(), qint64(0));
    QCOMPARE(editor.Col(), 2);
    QCOMPARE(editor.Row(), qint64(2));
}

namespace {

// A device that promises more bytes than it has.
class ShortBuffer : public QBuffer
{
public:
    // LoadFromStream plans its reads by the size, so the extra 100 bytes are requested but cannot
    // be delivered.
    [[nodiscard]] qint64 size() const override { return QBuffer::size() + 100; }
};

} // namespace

void TestHexEditor::failsAShortRead()
{
    TestableHexEditor editor;
    ShortBuffer buffer;
    // 70000 bytes are more than one block: the first 61440 arrive in full and the second block
    // gets 8560 of the 8660 it expects. The failure thus comes with data already read, which must
    // be thrown away. QBuffer ignores setData once it is open, so this has to precede open.
    buffer.setData(QByteArray(70000, 'x'));
    buffer.open(QIODevice::ReadOnly);
    QVERIFY_THROWS_EXCEPTION(EReadError, editor.LoadFromStream(buffer));
    QCOMPARE(editor.DataSize(), qint64(0));
    QCOMPARE(editor.RowCountRO(), qint64(3));
}

void TestHexEditor::refusesToLoadOwnerData()
{
    TestableHexEditor editor;
    editor.SetOwnerData(true);
    try {
        editor.load(QByteArray("abc"));
        QFAIL("no error");
    } catch (const EVyHexEditor &) {
        QFAIL("raised as a hex editor error");
    } catch (const EBaseException &error) {
        QCOMPARE(error.message(), QStringLiteral("Not allowed in owner data mode!"));
    }
}

// The selected 50 bytes no longer exist in the new data of 10. Position 5 is valid in both, so an
// old range that was merely cut to the new size would be noticed there.
void TestHexEditor::dropsTheOldSelectionOnLoad()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    editor.SetSelCount(50);
    QCOMPARE(editor.SelCount(), qint64(50));
    editor.loadCounting(10);
    QCOMPARE(editor.SelCount(), qint64(0));
    QVERIFY(!editor.IsSelected(5));
}

void TestHexEditor::reachesDataInBounds()
{
    TestableHexEditor editor;
    editor.loadCounting(10);
    char buffer[3] = {};
    // Position 7 plus 3 bytes ends exactly at the size of 10 and is allowed; starting at 8 would
    // need an eleventh byte.
    editor.ReadBuffer(buffer, 7, 3);
    QCOMPARE(QByteArray(buffer, 3), QByteArray("\x07\x08\x09", 3));
    try {
        editor.ReadBuffer(buffer, 8, 3);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("Data position/length out of data bounds"));
    }
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, (void)editor.GetFastPointer(-1, 1));
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, (void)editor.GetDataAt(10));
    int changes = 0;
    editor.OnChange = [&](void *) { ++changes; };
    // SetDataAt and WriteBuffer are plain writes: each call raises OnChange once, whatever its
    // byte count, but sets no change marks and records no undo step.
    editor.SetDataAt(2, 0xAB);
    editor.WriteBuffer("\x01\x02", 8, 2);
    QCOMPARE(editor.GetDataAt(2), quint8(0xAB));
    QCOMPARE(editor.GetDataAt(9), quint8(2));
    QCOMPARE(changes, 2);
    QVERIFY(!editor.HasChanged(2));
    QVERIFY(editor.undo->steps.isEmpty());
}

// The rules in the table: empty data refuses an overwrite but accepts an insert, an append or a
// whole replacement. A fixed size refuses removals, half-byte inserts and a replacement of
// different length. For a combined step, count is the number of recorded steps to join, so that
// many must exist.
void TestHexEditor::allowsChanges_data()
{
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<bool>("noSizeChange");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("replaceCount");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("data, change") << qint64(10) << false << int(ufKindBytesChanged) << qint64(1) << qint64(0) << 0 << true;
    QTest::newRow("empty, change") << qint64(0) << false << int(ufKindBytesChanged) << qint64(1) << qint64(0) << 0 << false;
    QTest::newRow("empty, insert") << qint64(0) << false << int(ufKindInsertBuffer) << qint64(1) << qint64(0) << 0 << true;
    QTest::newRow("empty, append") << qint64(0) << false << int(ufKindAppendBuffer) << qint64(1) << qint64(0) << 0 << true;
    QTest::newRow("empty, all data") << qint64(0) << false << int(ufKindAllData) << qint64(1) << qint64(0) << 0 << true;
    QTest::newRow("fixed, remove") << qint64(10) << true << int(ufKindByteRemoved) << qint64(1) << qint64(0) << 0 << false;
    QTest::newRow("fixed, nibble") << qint64(10) << true << int(ufKindNibbleInsert) << qint64(1) << qint64(0) << 0 << false;
    QTest::newRow("fixed, same-size replace") << qint64(10) << true << int(ufKindReplace) << qint64(4) << qint64(4) << 0 << true;
    QTest::newRow("fixed, longer replace") << qint64(10) << true << int(ufKindReplace) << qint64(4) << qint64(5) << 0 << false;
    QTest::newRow("fixed, overwrite") << qint64(10) << true << int(ufKindBytesChanged) << qint64(2) << qint64(0) << 0 << true;
    QTest::newRow("empty, combine 2 of 1") << qint64(0) << false << int(ufKindCombined) << qint64(2) << qint64(0) << 1 << false;
    QTest::newRow("empty, combine 2 of 2") << qint64(0) << false << int(ufKindCombined) << qint64(2) << qint64(0) << 2 << true;
}

void TestHexEditor::allowsChanges()
{
    QFETCH(qint64, dataSize);
    QFETCH(bool, noSizeChange);
    QFETCH(int, kind);
    QFETCH(qint64, count);
    QFETCH(qint64, replaceCount);
    QFETCH(int, records);
    TestableHexEditor editor;
    editor.loadCounting(dataSize);
    editor.SetNoSizeChange(noSizeChange);
    // Steps are put in directly so that the number of records can be chosen without changing the
    // data, which has to stay empty for the combine rows.
    for (int i = 0; i < records; ++i)
        editor.undo->steps.append({ufKindInsertBuffer, 0, 1, 0, QString()});
    // QTEST compares with the column named here, so "allowed" needs no QFETCH. The kind travels
    // through the table as an int and is turned back into the flag.
    QTEST(editor.IsChangeAllowed(TVyHUndoFlag(kind), count, replaceCount), "allowed");
}

void TestHexEditor::refusesStepsAnUndoRecordCannotHold_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("replaceCount");
    QTest::addColumn<qint64>("cursor");
    QTest::addColumn<bool>("fits");

    // Held as qint64 so that adding 1 yields 4294967296 and 2147483648 instead of wrapping around.
    // Position and counts may fill 32 unsigned bits, the cursor only 31.
    const qint64 u32 = std::numeric_limits<quint32>::max();
    const qint64 i32 = std::numeric_limits<qint32>::max();
    QTest::newRow("small") << qint64(5) << qint64(2) << qint64(0) << qint64(5) << true;
    QTest::newRow("largest position") << u32 << qint64(1) << qint64(0) << i32 << true;
    QTest::newRow("position past 32 bits") << u32 + 1 << qint64(1) << qint64(0) << qint64(0) << false;
    QTest::newRow("count past 32 bits") << qint64(0) << u32 + 1 << qint64(0) << qint64(0) << false;
    QTest::newRow("replace count past 32 bits") << qint64(0) << qint64(1) << u32 + 1 << qint64(0) << false;
    QTest::newRow("cursor past 31 bits") << qint64(0) << qint64(1) << qint64(0) << i32 + 1 << false;
}

// Tests the limit twice: in the function that decides and in AddUndo, which has to refuse with an
// error before it stores a step or marks the data as modified.
void TestHexEditor::refusesStepsAnUndoRecordCannotHold()
{
    QFETCH(qint64, position);
    QFETCH(qint64, count);
    QFETCH(qint64, replaceCount);
    QFETCH(qint64, cursor);
    QFETCH(bool, fits);
    QCOMPARE(UndoRecordFits(position, count, replaceCount, cursor, -1), fits);

    TestableHexEditor editor;
    editor.loadCounting(10);
    try {
        // AddUndo takes no cursor; it has that of the editor, which is 0 here. The expectation is
        // therefore recomputed with 0, and the row with a cursor past 31 bits is refused above yet
        // recorded here. Positions far beyond the ten bytes are accepted, since only the number
        // range is checked.
        editor.AddUndo(ufKindBytesChanged, QString(), position, count, replaceCount);
        QVERIFY(UndoRecordFits(position, count, replaceCount, 0, -1));
        QCOMPARE(editor.undo->steps.size(), 1);
        QCOMPARE(editor.undo->steps.first().position, position);
    } catch (const EVyHexEditor &error) {
        QVERIFY(!UndoRecordFits(position, count, replaceCount, 0, -1));
        QCOMPARE(error.message(), QStringLiteral("Cannot update undo storage"));
        QVERIFY(editor.undo->steps.isEmpty());
        QVERIFY(!editor.Modified());
    }
}

void TestHexEditor::resizesTheData()
{
    TestableHexEditor editor;
    editor.loadCounting(10);
    editor.SetSetDataSizeFillByte(0xFF);
    // Growing is recorded as an append at the old end: ten bytes from position 10, each set to the
    // fill byte. The 20 bytes need two data rows, so the grid has four.
    editor.SetDataSize(20);
    QCOMPARE(editor.DataSize(), qint64(20));
    for (qint64 i = 10; i < 20; ++i)
        QCOMPARE(editor.GetDataAt(i), quint8(0xFF));
    QCOMPARE(editor.GetDataAt(9), quint8(9));
    QVERIFY(editor.Modified());
    QCOMPARE(editor.RowCountRO(), qint64(4));
    QCOMPARE(editor.undo->steps.size(), 1);
    QCOMPARE(editor.undo->steps.last().kind, ufKindAppendBuffer);
    QCOMPARE(editor.undo->steps.last().position, qint64(10));
    QCOMPARE(editor.undo->steps.last().count, qint64(10));

    editor.Seek(18, 0);
    // Shrinking from 20 to 5 is recorded as a removal of 15 bytes from position 5. The cursor at
    // 18 lost its byte and moves to 4, the last one left.
    editor.SetDataSize(5);
    QCOMPARE(editor.undo->steps.last().kind, ufKindByteRemoved);
    QCOMPARE(editor.undo->steps.last().position, qint64(5));
    QCOMPARE(editor.undo->steps.last().count, qint64(15));
    QCOMPARE(editor.GetCursorPos(), qint64(4));

    // A cursor just after the new end moves back onto the data outside insert mode.
    editor.SetDataSize(20);
    editor.Seek(10, 0);
    editor.SetDataSize(10);
    // Asks the grid cell rather than the stored position, so that the cell the cursor stands in is
    // checked as well.
    QCOMPARE(editor.PositionAtCell(editor.Col(), editor.Row()), qint64(9));

    // Without data there is no last byte to move to, so the cursor returns to the first data
    // column.
    editor.SetDataSize(0);
    QCOMPARE(editor.Col(), 2);
    QCOMPARE(editor.RowCountRO(), qint64(3));
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.SetDataSize(-1));
}

void TestHexEditor::keepsAFixedSize()
{
    TestableHexEditor editor;
    editor.loadCounting(10);
    editor.SetNoSizeChange(true);
    try {
        editor.SetDataSize(11);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot change fixed filesize"));
    }
    QCOMPARE(editor.DataSize(), qint64(10));
    // Empty data may take a size; the fixed size is in force again afterwards.
    editor.SetDataSize(0);
    // Going from 10 to 0 passed above as well, while 10 to 11 was refused.
    editor.SetDataSize(8);
    QCOMPARE(editor.DataSize(), qint64(8));
    // A refused removal shows that the fixed size survived the two resizes.
    QVERIFY(!editor.IsChangeAllowed(ufKindByteRemoved, 1, 0));
}

void TestHexEditor::marksChangedBytes()
{
    TestableHexEditor editor;
    editor.loadCounting(10);
    editor.SetChanged(3, true);
    QVERIFY(editor.HasChanged(3));
    QVERIFY(!editor.HasChanged(2));
    // A position beyond the data counts as unchanged and raises no error, unlike reading a byte
    // there.
    QVERIFY(!editor.HasChanged(100));
    editor.SetChanged(100, false);
    QVERIFY(!editor.HasChanged(100));
    editor.SetInsertMode(true);
    QVERIFY(editor.InsertMode());
    QVERIFY(!editor.HasChanged(3));
    editor.SetInsertMode(false);
    QVERIFY(!editor.HasChanged(3));
    // A shrink drops the marks beyond the data.
    editor.SetChanged(9, true);
    editor.SetDataSize(5);
    // Growing again makes position 9 valid once more. The new byte must not inherit the mark of
    // the one that was cut off.
    editor.SetDataSize(10);
    QVERIFY(!editor.HasChanged(9));
}

void TestHexEditor::clearsModifiedState()
{
    TestableHexEditor editor;
    editor.loadCounting(10);
    editor.SetModified(true);
    editor.SetChanged(1, true);
    QVERIFY(editor.Modified());
    const int resets = editor.undo->redoResets;
    // Clearing the flag does more than reset a boolean: it drops the marks on single bytes and
    // resets redo exactly once.
    editor.SetModified(false);
    QVERIFY(!editor.Modified());
    QCOMPARE(editor.undo->redoResets, resets + 1);
    QVERIFY(!editor.HasChanged(1));
    // Without data and without a file of that name nothing counts as modified.
    editor.CreateEmptyFile(QStringLiteral("/nonexistent/dump.bin"));
    editor.SetModified(true);
    QVERIFY(!editor.Modified());
}

// In this mode the editor stores a size but no bytes and asks OnData for each value. The tests
// cover a missing handler, a working one and one that fails.
void TestHexEditor::servesOwnerData()
{
    TestableHexEditor editor;
    editor.SetOwnerData(false);
    // The view is read-only after the call even though the argument was false.
    QVERIFY(editor.ReadOnlyView());
    editor.SetOwnerData(true);
    editor.SetDataSize(100);
    QCOMPARE(editor.DataSize(), qint64(100));
    QCOMPARE(editor.RowCountRO(), qint64(9));
    // With no handler assigned a byte reads as 0.
    QCOMPARE(editor.GetDataAt(5), quint8(0));
    editor.OnData = [](void *, qint64 offset, quint8 &data) {
        if (offset == 7)
            throw EVyHexEditor(QStringLiteral("gone"));
        data = quint8(offset * 2);
    };
    QCOMPARE(editor.GetDataAt(5), quint8(10));
    // The handler throws for offset 7. The error does not reach the reader, who gets 0 instead of
    // the 14 the formula would give.
    QCOMPARE(editor.GetDataAt(7), quint8(0));
    // Setting the mode again starts afresh, so the size of 100 is lost even though the mode was
    // already on.
    editor.SetOwnerData(true);
    QCOMPARE(editor.DataSize(), qint64(0));
}

void TestHexEditor::checksTheBookmarkBitmap()
{
    TestableHexEditor editor;
    QCOMPARE(editor.BookmarkImages().size(), size_t(20));
    QCOMPARE(editor.BookmarkImages().front().size(), QSize(10, 10));
    // The default strip's corners are transparent, its middle is not.
    QCOMPARE(qAlpha(editor.BookmarkImages().front().pixel(0, 0)), 0);
    QCOMPARE(qAlpha(editor.BookmarkImages().back().pixel(5, 5)), 255);
    QVERIFY(editor.BookmarkImages()[3] != editor.BookmarkImages()[4]);
    QVERIFY(editor.BookmarkImages()[3] != editor.BookmarkImages()[13]);

    try {
        editor.SetBookmarkBitmap(QImage(10, 200, QImage::Format_RGB32));
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("Invalid bookmark bitmap (must be 10 x 200 px)"));
    }
    QImage strip(200, 10, QImage::Format_RGB32);
    strip.fill(Qt::white);
    // The strip is 200 pixels wide and 10 high and is cut into 20 squares, so x = 15 falls into
    // picture 1 at x = 5. The white around the red pixel becomes transparent.
    strip.setPixel(15, 5, qRgb(255, 0, 0));
    editor.SetBookmarkBitmap(strip);
    QCOMPARE(editor.BookmarkImages()[1].pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(editor.BookmarkImages()[1].pixel(0, 5)), 0);
    // A null image is not refused for its size; it brings back the default strip.
    editor.SetBookmarkBitmap(QImage());
    QCOMPARE(editor.BookmarkBitmap(), DefaultBookmarkBitmap());
}

void TestHexEditor::reportsSelectionChangesOncePerBurst()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    int reports = 0;
    editor.OnSelectionChanged = [&](void *) { ++reports; };
    // Delivers what loading may have left pending, so that the count below starts at zero and
    // covers only the four changes of the burst.
    QCoreApplication::processEvents();
    reports = 0;
    editor.SetSelectionRange(5, 2);
    editor.SetSelectionRange(9, 2);
    editor.Seek(40, 0);
    editor.SetSelEnd(50);
    // Nothing is reported while the changes are made. The handler runs from the event loop, once
    // for the whole burst, and a second pass brings no further call.
    QCOMPARE(reports, 0);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 1);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 1);
}

void TestHexEditor::reportsToAHandlerAssignedLater()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    // This change is processed while nobody listens. It must leave nothing behind that would hold
    // back the report of the next one.
    editor.SetSelectionRange(5, 2);
    QCoreApplication::processEvents();
    int reports = 0;
    editor.OnSelectionChanged = [&](void *) { ++reports; };
    editor.SetSelectionRange(7, 2);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 1);
}

// The handler is called from the event loop, and Qt does not support exceptions passing through
// it. The error is therefore caught and shown as a message, and later reports still reach the
// handler.
void TestHexEditor::keepsAnErrorOfTheHandlerInside()
{
    TestableHexEditor editor;
    int reports = 0;
    editor.OnSelectionChanged = [&](void *) {
        ++reports;
        throw EVyHexEditor(QStringLiteral("handler failed"));
    };
    // Records the message box calls instead of showing them, so it must exist before the events
    // are processed.
    FakePlatformServices platform;
    editor.NotifySelectionChanged();
    QCoreApplication::processEvents();
    QCOMPARE(reports, 1);
    QCOMPARE(platform.calls.size(), 1);
    QCOMPARE(platform.calls.first().caption, QStringLiteral("Kavrin"));
    QCOMPARE(platform.calls.first().text, QStringLiteral("handler failed"));
    editor.NotifySelectionChanged();
    QCoreApplication::processEvents();
    QCOMPARE(reports, 2);
}

void TestHexEditor::refusesToSaveReadOnlyData()
{
    TestableHexEditor editor;
    // Data created this way has no file and stays read-only, which is what CheckBeforeSave
    // refuses. The name given here reappears in the error text.
    editor.CreateEmptyFile(QStringLiteral("clip.bin"));
    try {
        editor.CheckBeforeSave();
        QFAIL("no error");
    } catch (const EFOpenError &error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot save readonly file clip.bin."));
    }
}

QTEST_MAIN(TestHexEditor)
#include "tst_hexeditor.moc"
