/*
 * Drives the hex editor with synthetic keyboard, mouse, input-method and drag input, then checks
 * bytes, cursor column, selection, bookmarks and caret. Tests build an ActiveEditor, a shown and
 * focused editor with its bytes already loaded, and act on it through key strings or cell centres.
 * With 16 bytes to a row, byte n of a row has its digits in columns 2+2n and 3+2n, column 34
 * separates the fields, and its character is in column 35+n. Data starts at row 2, below two
 * header rows. A position of -1 stands for no selection, no bookmark or no drop marker.
 */
#include "tests/fileinfo/hexeditor/hexeditortesting.h"

#include <QTest>

namespace {

// An editor shown in an active offscreen window, with the keyboard focus.
class ActiveEditor : public TestableHexEditor
{
public:
    // The widget is shown, activated and focused, and those events are processed, before any data
    // is loaded. Key handling and the caret checks depend on that focus.
    explicit ActiveEditor(const QByteArray &bytes)
    {
        resize(700, 300);
        show();
        activateWindow();
        setFocus();
        QCoreApplication::processEvents();
        load(bytes);
        // The handler captures this, so it counts into the editor that owns it.
        OnInvalidKey = [this](void *) { ++invalidKeys; };
    }
    // Goes through the cell mapping, so callers can name a byte and a field instead of a column
    // and row.
    void placeCursor(qint64 position, bool inText)
    {
        int col = 0;
        qint64 row = 0;
        CellAtPosition(position, inText, col, row);
        MoveColRow(col, row, true, true);
    }
    // The result is in viewport coordinates, which is why mouse events built from it go to
    // viewport() and not to the editor itself. The centre keeps clear of cell borders and grid
    // lines.
    [[nodiscard]] QPoint cellCentre(int col, qint64 row) const
    {
        const TRect r = CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Starts at 0 for each editor, so every data row counts its own rejected keys.
    int invalidKeys = 0;
};

// Sends keys written as typed text, or in angle brackets with modifiers: <S-Right>, <C-S-3>.
void sendKeys(QWidget *widget, const QString &keys)
{
    // Names that are not in this table are read as digits further down, so a new named key has to
    // be added here first.
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Left"), Qt::Key_Left},   {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Home"), Qt::Key_Home},   {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Tab"), Qt::Key_Tab},     {QStringLiteral("Ins"), Qt::Key_Insert},
        {QStringLiteral("Del"), Qt::Key_Delete},  {QStringLiteral("BS"), Qt::Key_Backspace},
        {QStringLiteral("PgDn"), Qt::Key_PageDown}};
    // Spaces only separate tokens and empty parts are dropped, so a space cannot be sent as typed
    // text. "a <Del> <Right>" gives three tokens.
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!token.startsWith(QLatin1Char('<'))) {
            for (const QChar c : token) {
                // The key code is Key_unknown, so the editor can learn the character only from the
                // event's text. This lets characters without a key constant, such as the euro
                // sign, be typed too.
                QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            continue;
        }
        // Drops both angle brackets: "<S-Right>" becomes "S-Right".
        QString name = token.mid(1, token.size() - 2);
        Qt::KeyboardModifiers modifiers;
        // Peels off one modifier prefix per pass: "C-S-3" sets Control and leaves "S-3", which
        // sets Shift and leaves "3". The size test keeps name[1] in range and stops at a bare
        // digit. Any prefix letter other than C counts as Shift.
        while (name.size() > 2 && name[1] == QLatin1Char('-')) {
            modifiers |= name[0] == QLatin1Char('C') ? Qt::ControlModifier : Qt::ShiftModifier;
            name = name.mid(2);
        }
        // "3" becomes Key_0 + 3, which is Key_3. The name must be in the table or be a digit,
        // because toInt() gives 0 for other text and the key sent would be 0.
        const Qt::Key key = named.contains(name) ? named.value(name) : Qt::Key(Qt::Key_0 + name.toInt());
        QTest::keyClick(widget, key, modifiers);
    }
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once for each row of the matching _data
// slot.
class TestHexInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handlesKeys_data();
    void handlesKeys();
    void keepsTabInTheEditor();
    void addsARowForTheEndPosition();
    void handlesTheMouse_data();
    void handlesTheMouse();
    void paintsTheCaretAtTheCursor();
    void takesInputMethodText();
    void showsTheDropMarker();
};

// Expected columns follow from the layout: 2+2n for the first digit of byte n, one more for its
// second digit, and 16*2+3+n for its character. A selStart and selEnd of -1 mean that no selection
// is left.
void TestHexInput::handlesKeys_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("cursor");
    QTest::addColumn<bool>("inText");
    QTest::addColumn<bool>("insertMode");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("col");
    QTest::addColumn<qint64>("selStart");
    QTest::addColumn<qint64>("selEnd");
    QTest::addColumn<int>("invalidKeys");

    const QByteArray four = QByteArray::fromHex("12345678");
    // Only the high nibble of 0x12 is replaced, giving 0xa2, and the cursor steps to the low digit
    // in column 3.
    QTest::newRow("high digit") << four << qint64(0) << false << false << false << "a"
                                << QByteArray::fromHex("a2345678") << 3 << qint64(-1) << qint64(-1) << 0;
    // The second digit completes the byte, so the cursor goes on to the first digit of byte 1,
    // column 4.
    QTest::newRow("both digits") << four << qint64(0) << false << false << false << "a5"
                                 << QByteArray::fromHex("a5345678") << 4 << qint64(-1) << qint64(-1) << 0;
    // The first digit inserts 0x40 before 0x33 and leaves the cursor on its low digit, column 9.
    // The next row shows that a second digit fills that same byte and inserts no further one.
    QTest::newRow("insert mode inserts a byte, then fills it")
        << QByteArray::fromHex("00112233") << qint64(3) << false << true << false << "4"
        << QByteArray::fromHex("0011224033") << 9 << qint64(-1) << qint64(-1) << 0;
    QTest::newRow("insert mode, second digit")
        << QByteArray::fromHex("00112233") << qint64(3) << false << true << false << "41"
        << QByteArray::fromHex("0011224133") << 10 << qint64(-1) << qint64(-1) << 0;
    QTest::newRow("no hexadecimal digit") << four << qint64(0) << false << false << false << "g" << four << 2
                                          << qint64(-1) << qint64(-1) << 1;
    // Only <Right> has an effect, moving from column 2 to 3. The typed digit neither moves the
    // cursor nor counts as an invalid key.
    QTest::newRow("read-only view types nothing") << four << qint64(0) << false << false << true << "a <Del> <Right>"
                                                  << four << 3 << qint64(-1) << qint64(-1) << 0;
    QTest::newRow("left at the start") << four << qint64(0) << false << false << false << "<Left>" << four << 2
                                       << qint64(-1) << qint64(-1) << 0;
    // Byte 3 starts at column 8. The first press reaches its low digit in column 9 and the second
    // has nowhere to go in overwrite mode.
    QTest::newRow("right at the end") << four << qint64(3) << false << false << false << "<Right> <Right>" << four
                                      << 9 << qint64(-1) << qint64(-1) << 0;
    // With Shift the cursor moves by whole bytes, through columns 4, 6 and 8, and the byte under
    // the cursor belongs to the selection, hence 0 to 3.
    QTest::newRow("shift right selects") << four << qint64(0) << false << false << false
                                         << "<S-Right> <S-Right> <S-Right>" << four << 8 << qint64(0) << qint64(3) << 0;
    // <S-Right> lands on column 4. The plain key then moves on by a single digit to column 5 and
    // ends the selection.
    QTest::newRow("a plain key drops the selection") << four << qint64(0) << false << false << false
                                                     << "<S-Right> <Right>" << four << 5 << qint64(-1) << qint64(-1)
                                                     << 0;
    // U+20AC is byte 0x80 in Windows-1252, so 0x34 at position 1 is replaced and the cursor moves
    // to character 2.
    QTest::newRow("text field types Windows-1252")
        << four << qint64(1) << true << false << false << QStringLiteral("\u20AC") << QByteArray::fromHex("12805678")
        << 16 * 2 + 3 + 2 << qint64(-1) << qint64(-1) << 0;
    // U+03A9 has no Windows-1252 byte: the data and the cursor stay as they were and one invalid
    // key is counted.
    QTest::newRow("a character outside Windows-1252 is invalid")
        << four << qint64(1) << true << false << false << QStringLiteral("\u03A9") << four << 16 * 2 + 3 + 1
        << qint64(-1) << qint64(-1) << 1;
    // The row holds only four bytes, so End stops at the low digit of byte 3, column 9, and not at
    // column 33.
    QTest::newRow("end of the row") << four << qint64(0) << false << false << false << "<End>" << four << 9
                                    << qint64(-1) << qint64(-1) << 0;
    // Removes 0x34 under the cursor even in overwrite mode. The cursor stays in column 4, now on
    // 0x56.
    QTest::newRow("ctrl delete removes a byte") << four << qint64(1) << false << false << false << "<C-Del>"
                                                << QByteArray::fromHex("125678") << 4 << qint64(-1) << qint64(-1) << 0;
    // Removes the byte before the cursor, 0x34 at position 1, and the cursor follows to that
    // position in the text field.
    QTest::newRow("backspace in insert mode") << four << qint64(2) << true << true << false << "<BS>"
                                              << QByteArray::fromHex("125678") << 16 * 2 + 3 + 1 << qint64(-1)
                                              << qint64(-1) << 0;
}

// Both modes are set before the cursor is placed and the keys are sent, so the whole key string
// runs under the row's modes.
void TestHexInput::handlesKeys()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, cursor);
    QFETCH(bool, inText);
    QFETCH(bool, insertMode);
    QFETCH(bool, readOnly);
    QFETCH(QString, keys);
    QFETCH(QByteArray, result);
    QFETCH(int, col);
    QFETCH(qint64, selStart);
    QFETCH(qint64, selEnd);
    QFETCH(int, invalidKeys);

    ActiveEditor editor(bytes);
    QVERIFY(editor.hasFocus());
    editor.SetReadOnlyView(readOnly);
    editor.SetInsertMode(insertMode);
    editor.placeCursor(cursor, inText);
    sendKeys(&editor, keys);
    QCOMPARE(editor.AsText().toHex(), result.toHex());
    QCOMPARE(editor.Col(), col);
    QCOMPARE(editor.Selection().start(), selStart);
    QCOMPARE(editor.Selection().end(), selEnd);
    QCOMPARE(editor.invalidKeys, invalidKeys);
}

// Tab must switch between the digit and character fields at the same byte instead of passing the
// focus to another widget.
void TestHexInput::keepsTabInTheEditor()
{
    ActiveEditor editor(QByteArray(40, 'x'));
    editor.placeCursor(5, false);
    sendKeys(&editor, QStringLiteral("<Tab>"));
    QVERIFY(editor.hasFocus());
    QVERIFY(editor.InCharField());
    QCOMPARE(editor.GetCursorPos(), qint64(5));
    // Ctrl+Shift+3 stores byte 5 with its field, and Ctrl+3 returns there. The page-down in
    // between takes the cursor elsewhere, so the final position check depends on the jump.
    sendKeys(&editor, QStringLiteral("<C-S-3> <PgDn> <C-3>"));
    QCOMPARE(editor.GetBookmark(3).mPosition, qint64(5));
    QVERIFY(editor.GetBookmark(3).mInCharField);
    QCOMPARE(editor.GetCursorPos(), qint64(5));
    // Ctrl+Shift+3 comes as "#" on a US layout: still bookmark 3 (set again, it is cleared).
    QTest::keyClick(&editor, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.GetBookmark(3).mPosition, qint64(-1));
}

// 32 bytes fill two rows exactly, which makes 4 rows with the headers. Insert mode also needs a
// cell for the position after the last byte, 32, and that starts a fifth row.
void TestHexInput::addsARowForTheEndPosition()
{
    ActiveEditor editor(QByteArray(32, 'x'));
    QCOMPARE(editor.RowCount(), qint64(4));
    sendKeys(&editor, QStringLiteral("<Ins>"));
    QVERIFY(editor.InsertMode());
    QCOMPARE(editor.RowCount(), qint64(5));
    sendKeys(&editor, QStringLiteral("<Ins>"));
    QCOMPARE(editor.RowCount(), qint64(4));
}

// Column 33 is the low digit of byte 15, 12 is byte 5 and 6 is byte 2. In the last case the column
// stays 2, so pressing inside a selection must not move the cursor before it is known whether a
// drag follows.
void TestHexInput::handlesTheMouse_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("col");
    QTest::addColumn<qint64>("selStart");
    QTest::addColumn<qint64>("selEnd");
    QTest::newRow("separator click goes to the last digit") << "click separator" << 33 << qint64(-1) << qint64(-1);
    QTest::newRow("drag selects") << "drag 0 to 5" << 12 << qint64(0) << qint64(5);
    QTest::newRow("click in the selection collapses it") << "click in selection" << 6 << qint64(-1) << qint64(-1);
    QTest::newRow("drag from the selection keeps it") << "drag from selection" << 2 << qint64(0) << qint64(3);
}

void TestHexInput::handlesTheMouse()
{
    QFETCH(QString, gesture);
    QFETCH(int, col);
    QFETCH(qint64, selStart);
    QFETCH(qint64, selEnd);
    ActiveEditor editor(QByteArray(64, 'x'));
    QWidget *view = editor.viewport();
    const qint64 row = 2;
    // The gesture strings must match those in the data rows exactly. Both gestures that begin
    // inside a selection share the last branch.
    if (gesture == QLatin1String("click separator")) {
        QTest::mouseClick(view, Qt::LeftButton, {}, editor.cellCentre(editor.Layout().separatorCol(), row));
    } else if (gesture == QLatin1String("drag 0 to 5")) {
        QTest::mousePress(view, Qt::LeftButton, {}, editor.cellCentre(2, row));
        QTest::mouseMove(view, editor.cellCentre(12, row));
        QTest::mouseRelease(view, Qt::LeftButton, {}, editor.cellCentre(12, row));
    } else {
        // Bytes 0 to 3 are selected and the press lands on byte 2. A release at the same point is
        // a click and collapses the selection, while a move to another row first makes it a drag
        // and keeps it.
        editor.SetSelStart(0);
        editor.SetSelEnd(3);
        QPoint point = editor.cellCentre(6, row);
        QTest::mousePress(view, Qt::LeftButton, {}, point);
        if (gesture == QLatin1String("drag from selection")) {
            point = editor.cellCentre(20, row + 1);
            QTest::mouseMove(view, point);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, point);
    }
    QCOMPARE(editor.Col(), col);
    QCOMPARE(editor.Selection().start(), selStart);
    QCOMPARE(editor.Selection().end(), selEnd);
}

// The states build on each other: insert mode is still on when the read-only view is set, so the
// last shape check also shows that read-only takes precedence.
void TestHexInput::paintsTheCaretAtTheCursor()
{
    ActiveEditor editor(QByteArray(64, 'x'));
    editor.placeCursor(17, false);
    QVERIFY(editor.CaretShown());
    // Byte 17 is in column 4 of row 3, and the caret must start at that cell's top left corner.
    const TRect cell = editor.CellRect(editor.Col(), editor.Row());
    QCOMPARE(editor.CaretPos(), (TPoint{cell.Left, cell.Top}));
    QCOMPARE(RectWidth(editor.caretShape()), editor.Layout().charWidth);
    editor.SetInsertMode(true);
    QCOMPARE(RectWidth(editor.caretShape()), 2);
    editor.SetReadOnlyView(true);
    QCOMPARE(RectHeight(editor.caretShape()), 2);
    editor.clearFocus();
    QVERIFY(!editor.CaretShown());
}

// A single commit event carries several characters without any key events. Each one must be
// written and move the cursor, so "Hi" at position 0 ends at position 2.
void TestHexInput::takesInputMethodText()
{
    ActiveEditor editor(QByteArray::fromHex("00000000"));
    editor.placeCursor(0, true);
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("Hi"));
    QCoreApplication::sendEvent(&editor, &event);
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end.
    QCOMPARE(editor.AsText(), QByteArray("Hi\0\0", 4));
    QCOMPARE(editor.GetCursorPos(), qint64(2));
}

void TestHexInput::showsTheDropMarker()
{
    ActiveEditor editor(QByteArray(64, 'x'));
    QCOMPARE(editor.GetDropPosition(), qint64(-1));
    // Column 12 of the first data row, the first digit of byte 5.
    const QPoint byte5 = editor.cellCentre(2 + 2 * 5, 2);
    // The call returns the drop position and also stores it, as the next check shows.
    QCOMPARE(editor.ShowDragCell(byte5.x(), byte5.y()), qint64(5));
    QCOMPARE(editor.GetDropPosition(), qint64(5));
    // A point on the selection drops at its start.
    editor.SetSelStart(3);
    editor.SetSelEnd(7);
    QCOMPARE(editor.ShowDragCell(byte5.x(), byte5.y()), qint64(3));
    // Two-byte units drop the odd-sized selection; byte 5 drops at its unit's start.
    editor.SetBytesPerUnit(2);
    QCOMPARE(editor.ShowDragCell(byte5.x(), byte5.y()), qint64(4));
    editor.HideDragCell();
    QCOMPARE(editor.GetDropPosition(), qint64(-1));
}

// QTEST_MAIN creates the application object that widgets need. The moc output is included
// afterwards because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHexInput)
#include "tst_hexinput.moc"
