/*
 * Checks how the hex editor changes its bytes: inserting, appending, replacing, deleting, shifting
 * half bytes, converting hex and text, and growing the data block. Tests that need an editor build
 * a fresh one, load known bytes, make a change and compare the bytes afterwards. Selection,
 * cursor, bookmark and recorded undo steps are compared too where an edit has to keep them in step
 * with the data. Refused changes are expected as exceptions, mostly with their exact text. No test
 * relies on state left by another, so they can run singly or in any order.
 */
#include "tests/fileinfo/hexeditor/hexeditortesting.h"

#include <QTest>

namespace {

// Has two roles. As input it means that no selection end or cursor is set; as an expected value it
// means that there is no selection or that bookmark 0 is unset, because an unset bookmark reports
// position -1.
constexpr qint64 kNone = -1;

} // namespace

// QTest runs the private slots as tests. A slot ending in _data is not a test itself: it fills the
// table for the slot of the same name without the suffix, which then runs once per row.
class TestHexEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editsWithUndoSteps_data();
    void editsWithUndoSteps();
    void marksOverwrittenBytes();
    void shiftsHalfBytes_data();
    void shiftsHalfBytes();
    void convertsHexText_data();
    void convertsHexText();
    void takesTextThroughTheTranslation();
    void refusesOwnerDataMoves();
    void recordsNothingForAGrowthThatCannotBeAllocated();
    void growsTheDataBlockGeometrically();
};

// Column names and types must match the QFETCH calls in editsWithUndoSteps, and the values of a
// row must follow the column order. Selection ends are inclusive, so start 2 and end 6 cover five
// bytes. A new operation text also needs its own branch in the test function.
void TestHexEditing::editsWithUndoSteps_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("selStart");
    QTest::addColumn<qint64>("selEnd");
    QTest::addColumn<bool>("insertMode");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<qint64>("resultSelStart");
    QTest::addColumn<qint64>("resultSelEnd");
    QTest::addColumn<qint64>("cursor");
    QTest::addColumn<qint64>("bookmark");
    QTest::addColumn<QString>("error");

    const QByteArray digits("0123456789AB");
    // selStart without selEnd places the cursor; the bookmark starts at 8 when the data reaches it.
    QTest::newRow("insert moves the bookmark behind")
        << digits << qint64(0) << kNone << false << false << 1 << "insert XY at 2" << QByteArray("01XY23456789AB")
        << qint64(2) << qint64(3) << qint64(3) << qint64(10) << QString();
    // With no bytes there is no place for the bookmark, so it stays unset. The two new bytes
    // become the selection 0 to 1 and the cursor stands on the last of them.
    QTest::newRow("insert into empty data")
        << QByteArray() << kNone << kNone << false << false << 1 << "insert XY at 0" << QByteArray("XY") << qint64(0)
        << qint64(1) << qint64(1) << kNone << QString();
    // The data has 12 bytes, so position 12 would still be its end and 13 is the first position
    // outside. The refusal must leave bytes, cursor and bookmark as they were and must not create
    // a selection.
    QTest::newRow("insert beyond the end is refused")
        << digits << qint64(0) << kNone << false << false << 1 << "insert XY at 13" << digits << kNone << kNone
        << qint64(0) << qint64(8) << QStringLiteral("Data position/length out of data bounds");
    // The appended bytes at 12 and 13 are selected, but the cursor goes to the first of them,
    // whereas an insert leaves it on the last. The bookmark at 8 lies before the new bytes and
    // does not move.
    QTest::newRow("append") << digits << qint64(0) << kNone << false << false << 1 << "append XY"
                            << QByteArray("0123456789ABXY") << qint64(12) << qint64(13) << qint64(12) << qint64(8)
                            << QString();
    // Five bytes (2 to 6) give way to three, so what follows moves back by two: the bookmark goes
    // from 8 to 6 and the data shrinks from 12 to 10 bytes.
    QTest::newRow("replace a selection by a shorter buffer")
        << digits << qint64(2) << qint64(6) << false << false << 1 << "replace selection by abc"
        << QByteArray("01abc789AB") << qint64(2) << qint64(4) << qint64(4) << qint64(6) << QString();
    // Only as many selected bytes as the buffer holds are overwritten: 2 to 4 become abc, while 5
    // and 6 keep their values. Nothing behind them moves, so the bookmark remains at 8.
    QTest::newRow("fixed size shrinks the selection to a shorter buffer")
        << digits << qint64(2) << qint64(6) << false << true << 1 << "replace selection by abc"
        << QByteArray("01abc56789AB") << qint64(2) << qint64(4) << qint64(4) << qint64(8) << QString();
    // Seven new bytes meet a selection of five, so f and g are dropped instead of pushing the rest
    // back or overwriting the byte at 7.
    QTest::newRow("fixed size cuts a longer buffer")
        << digits << qint64(2) << qint64(6) << false << true << 1 << "replace selection by abcdefg"
        << QByteArray("01abcde789AB") << qint64(2) << qint64(6) << qint64(6) << qint64(8) << QString();
    // Only four bytes lie between position 8 and the end at 12, so an old count of 10 is reduced
    // to 4. The bookmark sits exactly at the start of the replaced range and stays there.
    QTest::newRow("replace cuts the old count at the end")
        << digits << qint64(0) << kNone << false << false << 1 << "replace 10 at 8 by wxyz"
        << QByteArray("01234567wxyz") << kNone << kNone << qint64(8) << qint64(8) << QString();
    // Removing the five bytes 2 to 6 moves the bookmark from 8 to 3, and the cursor falls back to
    // the start of the gap.
    QTest::newRow("delete the selection")
        << digits << qint64(2) << qint64(6) << false << false << 1 << "delete selection" << QByteArray("01789AB")
        << kNone << kNone << qint64(2) << qint64(3) << QString();
    QTest::newRow("delete on empty data is refused")
        << QByteArray() << kNone << kNone << false << false << 1 << "delete selection" << QByteArray() << kNone
        << kNone << qint64(0) << kNone << QStringLiteral("Cannot update undo storage");
    // With 4 bytes per unit the cursor at 5 belongs to the unit starting at 4, of which only two
    // bytes exist. Both go, and the cursor moves to 3, the last byte left.
    QTest::newRow("delete forwards a part unit at the end")
        << QByteArray("012345") << qint64(5) << kNone << false << false << 4 << "delete forwards"
        << QByteArray("0123") << kNone << kNone << qint64(3) << kNone << QString();
    // The byte before the cursor goes, here the 2 at position 2, so the cursor moves from 3 to 2
    // and the bookmark from 8 to 7.
    QTest::newRow("backspace in insert mode")
        << digits << qint64(3) << kNone << true << false << 1 << "backspace" << QByteArray("013456789AB") << kNone
        << kNone << qint64(2) << qint64(7) << QString();
    // There is no byte before position 0. The call returns without an error, and because result
    // equals the input the check at the end expects no undo step.
    QTest::newRow("backspace at the start does nothing")
        << digits << qint64(0) << kNone << true << false << 1 << "backspace" << digits << kNone << kNone << qint64(0)
        << qint64(8) << QString();
}

// Sets the editor up from the row, runs the one operation the row names and compares the whole
// visible state. An exception is kept as text rather than ending the test, so refused rows pass
// through the same comparisons as successful ones.
void TestHexEditing::editsWithUndoSteps()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, selStart);
    QFETCH(qint64, selEnd);
    QFETCH(bool, insertMode);
    QFETCH(bool, fixedSize);
    QFETCH(int, unit);
    QFETCH(QString, operation);
    QFETCH(QByteArray, result);
    QFETCH(qint64, resultSelStart);
    QFETCH(qint64, resultSelEnd);
    QFETCH(qint64, cursor);
    QFETCH(qint64, bookmark);
    QFETCH(QString, error);

    TestableHexEditor editor;
    editor.load(bytes);
    editor.SetBytesPerUnit(unit);
    // A bookmark at 8 needs a byte there, so at least nine bytes. Shorter rows skip this and
    // expect kNone.
    if (bytes.size() > 8)
        editor.SetBookmarkAt(0, false, 8);
    if (selStart >= 0)
        editor.SetSelStart(selStart);
    if (selEnd >= 0)
        editor.SetSelEnd(selEnd);
    editor.SetInsertMode(insertMode);
    editor.SetNoSizeChange(fixedSize);

    QString raised;
    try {
        if (operation == QLatin1String("insert XY at 2"))
            editor.InsertBuffer("XY", 2, 2, QString(), true);
        else if (operation == QLatin1String("insert XY at 0"))
            editor.InsertBuffer("XY", 2, 0, QString(), true);
        else if (operation == QLatin1String("insert XY at 13"))
            editor.InsertBuffer("XY", 2, 13, QString(), true);
        else if (operation == QLatin1String("append XY"))
            editor.AppendBuffer("XY", 2, QString(), true);
        else if (operation.startsWith(QLatin1String("replace selection by ")))
            editor.ReplaceSelection(operation.mid(21).toLatin1().constData(), operation.size() - 21, QString(), true);
        else if (operation == QLatin1String("replace 10 at 8 by wxyz"))
            QCOMPARE(editor.Replace("wxyz", 8, 10, 10, QString(), true), qint64(4));
        else if (operation == QLatin1String("delete selection"))
            editor.DeleteSelection();
        else if (operation == QLatin1String("delete forwards"))
            editor.DeleteAtCursor(false);
        else if (operation == QLatin1String("backspace"))
            editor.DeleteAtCursor(true);
        else
            QFAIL("unknown operation");
    } catch (const EBaseException &e) {
        raised = QString::fromUtf8(e.what());
    }
    // An unexpected exception shows here as a text that differs from the empty string, and a
    // missing one as an empty string where a text was expected.
    QCOMPARE(raised, error);
    QCOMPARE(editor.AsText(), result);
    QCOMPARE(editor.Selection().exists() ? editor.Selection().start() : kNone, resultSelStart);
    QCOMPARE(editor.Selection().exists() ? editor.Selection().end() : kNone, resultSelEnd);
    QCOMPARE(editor.GetCursorPos(), cursor);
    QCOMPARE(editor.GetBookmark(0).mPosition, bookmark);
    // A refused change leaves no undo step; a made one exactly one.
    QCOMPARE(editor.undo->steps.size(), error.isEmpty() && result != bytes ? 1 : 0);
}

void TestHexEditing::marksOverwrittenBytes()
{
    TestableHexEditor editor;
    editor.load("abcdef");
    // The arguments are the old value, the new value and the position, so the c at position 2
    // becomes z.
    editor.ChangeByte('c', 'z', 2);
    QVERIFY(editor.HasChanged(2));
    QVERIFY(!editor.HasChanged(1));
    QCOMPARE(editor.undo->steps.size(), 1);
    QCOMPARE(editor.undo->steps[0].kind, ufKindBytesChanged);
    // Writing the value that is already there is no change and must not add a second undo step.
    editor.ChangeByte('z', 'z', 2);
    QCOMPARE(editor.undo->steps.size(), 1);
    // The low byte of the word belongs to the lower position: d stands at 3 and e at 4. Since d
    // stays d, only position 4 may be marked although both bytes are written.
    editor.ChangeWord(quint16('d' | ('e' << 8)), quint16('d' | ('q' << 8)), 3);
    QCOMPARE(editor.AsText(), QByteArray("abzdqf"));
    QVERIFY(!editor.HasChanged(3));
    QVERIFY(editor.HasChanged(4));
    // Change marks belong to overwrite mode. Switching insert mode on drops them, and switching it
    // off again does not bring them back.
    editor.SetInsertMode(true);
    editor.SetInsertMode(false);
    QVERIFY(!editor.HasChanged(2));
    QVERIFY(!editor.HasChanged(4));
}

// The bytes are 12 34 56 and the position is 1, so the digits 3 and 4 are the ones around the
// edit. Inserting puts a 0 digit in and makes seven digits; deleting leaves five. Both counts are
// odd, so a 0 digit fills the last byte: 1203456 becomes 12 03 45 60 and 12456 becomes 12 45 60.
void TestHexEditing::shiftsHalfBytes_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("highNibble");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("insert before the high nibble") << true << true << QByteArray::fromHex("12034560");
    QTest::newRow("insert between the nibbles") << true << false << QByteArray::fromHex("12304560");
    QTest::newRow("delete the high nibble") << false << true << QByteArray::fromHex("124560");
    QTest::newRow("delete the low nibble") << false << false << QByteArray::fromHex("123560");
}

void TestHexEditing::shiftsHalfBytes()
{
    QFETCH(bool, insert);
    QFETCH(bool, highNibble);
    QFETCH(QByteArray, result);
    TestableHexEditor editor;
    editor.load(QByteArray::fromHex("123456"));
    if (insert)
        editor.InsertNibbleAt(1, highNibble);
    else
        editor.DeleteNibbleAt(1, highNibble);
    // Comparing as hex makes a failed row print readable digits instead of control characters.
    QCOMPARE(editor.AsText().toHex(), result.toHex());
}

// Pairs of digits form a byte. "4 1-4z2" gives 41 42 after skipping the space, dash and z, and the
// lone third digit of "414" is ignored. With swap the first digit is the low half, so "14" is read
// as hex 41.
void TestHexEditing::convertsHexText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("other characters skipped") << QByteArray("4 1-4z2") << false << QByteArray("AB");
    QTest::newRow("a last single digit dropped") << QByteArray("414") << false << QByteArray("A");
    QTest::newRow("swapped") << QByteArray("14") << true << QByteArray("A");
    QTest::newRow("lower case") << QByteArray("6a") << false << QByteArray("j");
}

void TestHexEditing::convertsHexText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, swap);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TCustomVyHexEditor::HexToBin(text, swap), bytes);
    // The way back must use the same swap setting; otherwise the digits of each byte would come
    // out exchanged.
    QCOMPARE(TCustomVyHexEditor::HexToBin(TCustomVyHexEditor::BinToHex(bytes, swap), swap), bytes);
}

void TestHexEditing::takesTextThroughTheTranslation()
{
    TestableHexEditor editor;
    editor.load("xyz");
    editor.SetTranslation(tkBCD);
    editor.SetAsText("A");
    // In EBCDIC the letter A is hex C1. SetAsText translates on the way in while AsText shows the
    // stored byte, so the conversion itself becomes visible. The old xyz is gone as a whole.
    QCOMPARE(editor.AsText(), QByteArray("\xC1"));
    editor.SetTranslation(tkAsIs);
    editor.SetAsHex("1FA0");
    QCOMPARE(editor.AsHex(), QByteArray("1FA0"));
    // Equal start and end select one byte, here A0. Assigning two bytes to that selection then
    // lengthens the data from two to three bytes.
    editor.SetSelStart(1);
    editor.SetSelEnd(1);
    QCOMPARE(editor.SelectionAsHex(), QByteArray("A0"));
    editor.SetSelectionAsHex("4243");
    // The literal is split because a hex escape takes in every hex digit that follows, so B and C
    // would otherwise become part of it.
    QCOMPARE(editor.AsText(), QByteArray("\x1F" "BC"));
}

void TestHexEditing::refusesOwnerDataMoves()
{
    TestableHexEditor editor;
    // In owner data mode the bytes come from a callback, so there is no block here in which bytes
    // could be moved. Both the half-byte and the buffer insert must fail before an undo step is
    // recorded.
    editor.SetOwnerData(true);
    editor.SetDataSize(10);
    QVERIFY_THROWS_EXCEPTION(EBaseException, editor.InsertNibbleAt(0, true));
    try {
        editor.InsertBuffer("x", 1, 0, QString(), false);
        QFAIL("no error");
    } catch (const EBaseException &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Not allowed in owner data mode!"));
    }
    QVERIFY(editor.undo->steps.isEmpty());
}

void TestHexEditing::recordsNothingForAGrowthThatCannotBeAllocated()
{
    TestableHexEditor editor;
    editor.load("abc");
    // 2 to the power of 62 fits a qint64 even with the three loaded bytes added, so the sum does
    // not overflow and the request fails at the allocation.
    constexpr qint64 huge = qint64(1) << 62;
    // Takes the change as a callable so that all three ways of growing share the check. Catching
    // EVyHexEditor means that a bare std::bad_alloc would not be accepted.
    const auto expectOutOfMemory = [&](auto change) {
        try {
            change();
            QFAIL("no error");
        } catch (const EVyHexEditor &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Out of memory"));
        }
    };
    // The buffer holds far fewer bytes than the count claims, so the growth has to fail before
    // anything is copied from it.
    expectOutOfMemory([&] { editor.InsertBuffer("x", huge, 1, QString(), false); });
    expectOutOfMemory([&] { editor.AppendBuffer("x", huge, QString(), false); });
    expectOutOfMemory([&] { editor.SetDataSize(huge); });
    QVERIFY(editor.undo->steps.isEmpty());
    QCOMPARE(editor.AsText(), QByteArray("abc"));
}

void TestHexEditing::growsTheDataBlockGeometrically()
{
    // Typing in insert mode: one byte after another inserted at the start.
    TestableHexEditor editor;
    editor.loadCounting(4096);
    int moves = 0;
    // The address of the first byte stands for the block. It is compared with the later address
    // and not read through, since a growth may have released the old block.
    const quint8 *block = editor.GetFastPointer(0, 1);
    for (int i = 0; i < 1000; ++i) {
        editor.InsertBuffer("x", 1, 0, QString(), false);
        const quint8 *now = editor.GetFastPointer(0, 1);
        // Counts changes of address only, so a block enlarged in place is not counted as a move.
        moves += now != block ? 1 : 0;
        block = now;
    }
    QCOMPARE(editor.DataSize(), qint64(5096));
    // A block that grows to the exact size each time is copied whole for every byte.
    QVERIFY2(moves <= 10, qPrintable(QStringLiteral("the data moved %1 times").arg(moves)));
}

// The class has Q_OBJECT inside a source file, so the moc output has to be included below it for
// the meta-object code to be built.
QTEST_MAIN(TestHexEditing)
#include "tst_hexediting.moc"
