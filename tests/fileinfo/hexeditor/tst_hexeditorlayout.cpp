/*
 * Checks how the hex editor turns data size, byte offsets and layout settings into column widths,
 * row counts, gutter text, selections and bookmarks. Each test builds its own TestableHexEditor,
 * so no state passes from one test to the next; where data matters it is loaded first, then a
 * setting is changed and the result read back. Positions in the data map to grid cells: two fixed
 * columns and two fixed rows come first, then two digit columns per byte, one more column and the
 * text field. Refused values are expected as EVyHexEditor exceptions, with the message compared
 * and the old state still in place.
 */
#include "tests/fileinfo/hexeditor/hexeditortesting.h"

#include <QTest>

#include <limits>

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test: it runs before the slot with the same stem and supplies its rows. The two
// names must stay in step, or the test finds no data to fetch.
class TestHexEditorLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Needs 10240 bytes so that the last row starts at 10224, which is 27F0 in hex and takes four
    // digits.
    void showsOffsetsInTheGutter();
    void sizesTheHeaderRow_data();
    void sizesTheHeaderRow();
    void measuresANewFont();
    void sizesBlockGapsInTheTextField();
    void keepsTheOffsetFormatOnErrors_data();
    void keepsTheOffsetFormatOnErrors();
    void showsNoNumberForOffsetZeroAtWidthZero();
    void dividesByRowsOf256Bytes();
    void asksTheOffsetHandler();
    void showsAnyOffsetWithoutAFormat();
    void selects_data();
    void selects();
    void rejectsSelectionEnds();
    void seeks_data();
    void seeks();
    void selectsAll();
    void togglesAndVisitsBookmarks();
    void shiftsBookmarksAfterAChange();
    void refusesBookmarksBeyondTheData_data();
    void refusesBookmarksBeyondTheData();
    void changesBytesPerRow();
    void rejectsLayoutValues_data();
    void rejectsLayoutValues();
    void switchesUnicodeMode();
    void rebuildsRulers();
    void movesBetweenFields();
    void addsARowForTheEndInInsertMode();
    void choosesBytesPerRowFromTheWidth();
};

void TestHexEditorLayout::showsOffsetsInTheGutter()
{
    TestableHexEditor editor;
    editor.loadCounting(10240);
    // The minus sign leaves the number width to the data size, 10 is the radix in hex, so 16, and
    // the text before the bar is a prefix. With the four digits of 27F0, offset 160 becomes $00A0.
    editor.SetOffsetFormat(QStringLiteral("-!10:$|"));
    QCOMPARE(editor.ParsedOffsetFormat().MinWidth, 4);
    QCOMPARE(editor.GetOffsetString(0), QStringLiteral("$0000"));
    QCOMPARE(editor.GetOffsetString(160), QStringLiteral("$00A0"));
    editor.SetHexLowerCase(true);
    QCOMPARE(editor.GetOffsetString(160), QStringLiteral("$00a0"));
    // The widest text, $27F0, has five characters; the gutter allows one more, which makes six
    // character widths, plus 21 pixels.
    QCOMPARE(editor.ColWidths(0), 6 * editor.Layout().charWidth + 21);

    editor.Appearance().Gutter().SetAutoSize(false);
    // With auto size off the measured text no longer counts and the set size applies, 80 until
    // SetSize changes it.
    QCOMPARE(editor.ColWidths(0), 80);
    editor.Appearance().Gutter().SetSize(50);
    QCOMPARE(editor.ColWidths(0), 50);
    editor.Appearance().Gutter().SetVisible(false);
    // Hiding wins over the set size: the column stays in the grid with width 0, so the numbers of
    // the columns after it do not shift.
    QCOMPARE(editor.ColWidths(0), 0);
}

void TestHexEditorLayout::sizesTheHeaderRow_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("throughAssign");
    // Added to 20 for the height set on a separate appearance object, so the assigned row expects
    // 20 + 7 = 27 and cannot pass with the default height of 20.
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("fixedHeight");

    // fixedHeight -1: the row height and 3 more.
    QTest::newRow("auto size") << true << true << false << 0 << -1;
    QTest::newRow("fixed height") << true << false << false << 0 << 20;
    QTest::newRow("hidden") << false << false << false << 0 << 0;
    QTest::newRow("assigned appearance") << true << false << true << 7 << 27;
}

void TestHexEditorLayout::sizesTheHeaderRow()
{
    QFETCH(bool, visible);
    QFETCH(bool, autoSize);
    QFETCH(bool, throughAssign);
    QFETCH(int, extra);
    QFETCH(int, fixedHeight);
    TestableHexEditor editor;
    // Two ways to the same settings: a whole appearance object copied in by SetAppearance, or
    // changes made directly on the editor's own. The first way leaves visibility at its default,
    // which has to be visible for the expected 27.
    if (throughAssign) {
        THexEditorAppearance appearance;
        appearance.Header().SetAutoSize(autoSize);
        appearance.Header().SetHeight(20 + extra);
        editor.SetAppearance(appearance);
    } else {
        editor.Appearance().Header().SetAutoSize(autoSize);
        editor.Appearance().Header().SetVisible(visible);
    }
    QCOMPARE(editor.RowHeights(0), fixedHeight < 0 ? editor.RowHeight() + 3 : fixedHeight);
    // The second fixed row takes no height in any of the cases, whatever the header does.
    QCOMPARE(editor.RowHeights(1), 0);
    // The editor keeps its own tree: later changes still reach it.
    editor.Appearance().Header().SetVisible(!visible);
    // The flip above hides a visible header and shows a hidden one, so the height is 0 exactly
    // when the header was visible before. A height still at its old value would show that the
    // change notice was lost.
    QCOMPARE(editor.RowHeights(0) == 0, visible);
}

void TestHexEditorLayout::measuresANewFont()
{
    TestableHexEditor editor;
    const int narrow = editor.Layout().charWidth;
    // Column 2 is the first digit of the first byte in a row. It has no gap after it, so its width
    // is one character.
    const int digitWidth = editor.ColWidths(2);
    QFont font = editor.font();
    font.setPointSize(font.pointSize() * 2);
    // Setting the font alone must be enough: character width, column widths and row heights are
    // all measured again without a further call.
    editor.setFont(font);
    QVERIFY(editor.Layout().charWidth > narrow);
    QCOMPARE(editor.ColWidths(2), editor.Layout().charWidth);
    QVERIFY(editor.ColWidths(2) > digitWidth);
    QCOMPARE(editor.RowHeights(2), editor.RowHeight());
}

void TestHexEditorLayout::sizesBlockGapsInTheTextField()
{
    TestableHexEditor editor;
    const int cw = editor.Layout().charWidth;
    // The fourth text column, which closes the first block once a block has four bytes. It is
    // taken before the block size is set; the gaps change widths, not column numbers.
    const int blockEndCol = editor.Layout().firstTextCol() + 3;
    editor.SetBytesPerBlock(4);
    // A plain text column is one character plus one pixel wide. The block gap adds a further
    // character, giving 2 * cw + 1.
    QCOMPARE(editor.ColWidths(blockEndCol), 2 * cw + 1);
    // Column 9 is the second digit of byte 3, as 2 + 2 * 3 + 1 = 9. The byte ends both a column of
    // two bytes and a block of four, so the digit is followed by two more character widths.
    QCOMPARE(editor.ColWidths(9), 3 * cw);
    // Switching the gaps off narrows the columns again at once.
    editor.SetSeparateBlocksInCharField(false);
    QCOMPARE(editor.ColWidths(blockEndCol), cw + 1);
    editor.SetSeparateBlocksInCharField(true);
    QCOMPARE(editor.ColWidths(blockEndCol), 2 * cw + 1);
    // A block size of -1 means no blocks, so the gap goes even though gaps in the text field are
    // still switched on.
    editor.SetBytesPerBlock(-1);
    QCOMPARE(editor.ColWidths(blockEndCol), cw + 1);
}

void TestHexEditorLayout::keepsTheOffsetFormatOnErrors_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("message");

    // Each row breaks one part of the format: the bar, the radix, the radix range and the unit
    // size. Numbers in a format are hex, so 11 is read as 17, just above the highest radix of 10h.
    QTest::newRow("no bar") << "10:" << "Missing char in offset format: |";
    QTest::newRow("no radix") << ":|" << "Missing char in offset format: number radix";
    QTest::newRow("radix 17") << "11:|" << "Invalid radix in offset format (11h), allowed: 02h..10h";
    QTest::newRow("units 3") << "3%10:|" << "Invalid bytes per unit value 3, allowed: 1,2,4,8";
}

void TestHexEditorLayout::keepsTheOffsetFormatOnErrors()
{
    QFETCH(QString, format);
    QFETCH(QString, message);
    TestableHexEditor editor;
    editor.loadCounting(100);
    // Sets a format that differs from the default first, so that a fall back to the default after
    // the error would be noticed.
    editor.SetOffsetFormat(QStringLiteral("-!10:$|"));
    try {
        editor.SetOffsetFormat(format);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(editor.OffsetFormat(), QStringLiteral("-!10:$|"));
    // Reading the property back is not enough: the parsed format must also be the old one. With
    // 100 bytes the last row starts at 96, which is 60 in hex, so two digits are enough and 16
    // shows as $10.
    QCOMPARE(editor.GetOffsetString(16), QStringLiteral("$10"));
}

void TestHexEditorLayout::showsNoNumberForOffsetZeroAtWidthZero()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    // Width 0 asks for no leading zeros at all and radix A is ten. Zero then has no digit left to
    // show and gives an empty string, while 32 keeps both of its digits.
    editor.SetOffsetFormat(QStringLiteral("0!A:|"));
    QCOMPARE(editor.GetOffsetString(0), QString());
    QCOMPARE(editor.GetOffsetString(32), QStringLiteral("32"));
}

void TestHexEditorLayout::dividesByRowsOf256Bytes()
{
    // Row units follow BytesPerRow up to 256, which must divide, not wrap to 0.
    TestableHexEditor editor;
    editor.loadCounting(1024);
    editor.SetBytesPerRow(1);
    // R makes the unit one row. The format is set while a row has one byte, so the next call also
    // has to bring the unit up to date: 512 / 256 = 2.
    editor.SetOffsetFormat(QStringLiteral("R%A:|"));
    editor.SetBytesPerRow(256);
    QCOMPARE(editor.GetOffsetString(512), QStringLiteral("2"));
}

void TestHexEditorLayout::asksTheOffsetHandler()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    QList<bool> maxFlags;
    // The handler may replace the text that is passed by reference. It also notes whether the call
    // comes from measuring the gutter, which asks for the largest offset, or from a plain request.
    editor.OnGetOffsetText = [&](void *, qint64 number, QString &text) {
        maxFlags.append(editor.IsMaxOffset());
        // A call from inside the handler gets the formatted text.
        text = QStringLiteral("<%1>").arg(editor.GetOffsetString(number));
    };
    QCOMPARE(editor.GetOffsetString(32), QStringLiteral("<0x20>"));
    editor.CalcGutterWidth();
    // One entry per outer call. The GetOffsetString call inside the handler adds none, so it does
    // not enter the handler again; otherwise this would recurse without end.
    QCOMPARE(maxFlags, (QList<bool>{false, true}));
    // The flag is set only for the time of the measuring call and must be down again afterwards,
    // or later requests would look like measuring.
    QVERIFY(!editor.IsMaxOffset());
    // The largest row offset is 96 = "<0x60>": six characters and one more.
    QCOMPARE(editor.ColWidths(0), 7 * editor.Layout().charWidth + 21);
}

void TestHexEditorLayout::showsAnyOffsetWithoutAFormat()
{
    TestableHexEditor editor;
    editor.SetOffsetFormat(QString());
    // With an empty format the gutter text is empty for any offset, yet GetAnyOffsetString still
    // has to give a readable number, here plain hex without prefix or padding.
    QCOMPARE(editor.GetOffsetString(255), QString());
    QCOMPARE(editor.GetAnyOffsetString(255), QStringLiteral("FF"));
    // Text after the bar is a suffix and 4 is a fixed width, so 255 becomes 00FF with h added. No
    // data is loaded, so the width cannot come from the data size.
    editor.SetOffsetFormat(QStringLiteral("4!10:|h"));
    QCOMPARE(editor.GetAnyOffsetString(255), QStringLiteral("00FFh"));
}

void TestHexEditorLayout::selects_data()
{
    QTest::addColumn<qint64>("cursor");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("selStart");
    QTest::addColumn<qint64>("selEnd");
    QTest::addColumn<qint64>("selCount");

    // Both ends belong to the selection, so the count is the distance plus one: 10 to 20 gives 11,
    // and backwards 10 to 4 gives 7. A backward selection keeps its start above its end.
    QTest::newRow("sel end forwards") << qint64(10) << 1 << "end" << qint64(20) << qint64(10) << qint64(20) << qint64(11);
    QTest::newRow("sel end backwards") << qint64(10) << 1 << "end" << qint64(4) << qint64(10) << qint64(4) << qint64(7);
    // An end of -1 means no selection. Start and end then both report the cursor, here 10, and the
    // count is 0 rather than 1.
    QTest::newRow("sel end -1") << qint64(10) << 1 << "end" << qint64(-1) << qint64(10) << qint64(10) << qint64(0);
    QTest::newRow("count past the end") << qint64(0) << 1 << "count" << qint64(1000) << qint64(0) << qint64(99) << qint64(100);
    // Adding the largest 64-bit value to the cursor at 40 would overflow, so the count has to be
    // limited to the bytes that are left: 40 to 99, which is 60.
    QTest::newRow("largest count") << qint64(40) << 1 << "count" << std::numeric_limits<qint64>::max() << qint64(40)
                                   << qint64(99) << qint64(60);
    QTest::newRow("count 0") << qint64(10) << 1 << "count" << qint64(0) << qint64(10) << qint64(10) << qint64(0);
    QTest::newRow("count below 0") << qint64(10) << 1 << "count" << qint64(-5) << qint64(10) << qint64(10) << qint64(0);
    // Ends are widened to whole units. With four bytes per unit, 5 lies in 4..7 and 2 in 0..3, so
    // the selection runs from 0 to 7 and counts 8 bytes.
    QTest::newRow("range in units") << qint64(2) << 4 << "range" << qint64(5) << qint64(0) << qint64(7) << qint64(8);
    QTest::newRow("sel start") << qint64(10) << 1 << "start" << qint64(30) << qint64(30) << qint64(30) << qint64(0);
}

void TestHexEditorLayout::selects()
{
    QFETCH(qint64, cursor);
    QFETCH(int, unit);
    QFETCH(QString, action);
    QFETCH(qint64, value);
    TestableHexEditor editor;
    editor.loadCounting(100);
    editor.SetBytesPerUnit(unit);
    editor.Seek(cursor, 0);
    // Any earlier selection goes first.
    editor.SetSelectionRange(60, 50);
    if (action == QLatin1String("end")) {
        editor.SetSelEnd(value);
    } else if (action == QLatin1String("count")) {
        editor.ResetSelection(false);
        editor.SetSelCount(value);
    } else if (action == QLatin1String("range")) {
        editor.SetSelectionRange(value, cursor);
    } else {
        editor.SetSelStart(value);
    }
    QTEST(editor.SelStart(), "selStart");
    QTEST(editor.SelEnd(), "selEnd");
    QTEST(editor.SelCount(), "selCount");
}

void TestHexEditorLayout::rejectsSelectionEnds()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    // Runs one call and compares its error text. The action is passed as a function so that the
    // exception arises inside the try block and each call gets its own check.
    const auto expectError = [](const std::function<void()> &action, const QString &message) {
        try {
            action();
            QFAIL("no error");
        } catch (const EVyHexEditor &error) {
            QCOMPARE(error.message(), message);
        }
    };
    expectError([&] { editor.SetSelStart(100); }, QStringLiteral("Invalid selection start"));
    expectError([&] { editor.SetSelStart(-1); }, QStringLiteral("Invalid selection start"));
    expectError([&] { editor.SetSelEnd(100); }, QStringLiteral("Invalid selection end"));
    // -2 is the first negative end that is refused, since -1 clears the selection. A start has no
    // such special value, so -1 already fails there.
    expectError([&] { editor.SetSelEnd(-2); }, QStringLiteral("Invalid selection end"));
}

void TestHexEditorLayout::seeks_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("origin");
    QTest::addColumn<qint64>("result");

    // Without data there is no byte to stand on, and Seek answers -1 instead of a position.
    QTest::newRow("empty data") << qint64(0) << qint64(5) << qint64(0) << qint64(-1);
    QTest::newRow("from the start") << qint64(100) << qint64(5) << qint64(0) << qint64(5);
    // Origin 1 counts from the cursor, which the test puts at 10, so 3 leads to 13. Origin 2
    // counts from the last byte and not from the size: 99 - 3 = 96.
    QTest::newRow("from the cursor") << qint64(100) << qint64(3) << qint64(1) << qint64(13);
    QTest::newRow("from the end") << qint64(100) << qint64(-3) << qint64(2) << qint64(96);
    // Targets outside the data are moved to the nearest byte, 0 or 99, and are no error.
    QTest::newRow("past the end") << qint64(100) << qint64(1000) << qint64(0) << qint64(99);
    QTest::newRow("before the start") << qint64(100) << qint64(-5) << qint64(0) << qint64(0);
    // 10 plus the largest value, or 99 plus the smallest, must end at the nearest byte as well; a
    // sum that wrapped round would land at the wrong end.
    QTest::newRow("largest offset from the cursor") << qint64(100) << std::numeric_limits<qint64>::max() << qint64(1)
                                                    << qint64(99);
    QTest::newRow("smallest offset from the end") << qint64(100) << std::numeric_limits<qint64>::min() << qint64(2)
                                                  << qint64(0);
    // An origin other than 0, 1 and 2 leaves the cursor where it is, at 10, and ignores the
    // offset.
    QTest::newRow("unknown origin") << qint64(100) << qint64(50) << qint64(7) << qint64(10);
}

void TestHexEditorLayout::seeks()
{
    QFETCH(qint64, size);
    QFETCH(qint64, offset);
    QFETCH(qint64, origin);
    QFETCH(qint64, result);
    TestableHexEditor editor;
    editor.loadCounting(size);
    // The empty case is left without a cursor move, so the first Seek it sees is the one under
    // test.
    if (size > 10)
        editor.Seek(10, 0);
    editor.SetSelectionRange(2, 1);
    QCOMPARE(editor.Seek(offset, origin), result);
    // The cursor position reads 0 for empty data although Seek returned -1, so the two results
    // differ in that one case.
    QCOMPARE(editor.GetCursorPos(), std::max<qint64>(result, 0));
    // A seek drops the selection made just above. This is asked only where there is data.
    QCOMPARE(editor.SelCount(), size == 0 ? editor.SelCount() : qint64(0));
    if (result >= 0)
        QCOMPARE(editor.CurrentValue(), int(result));
    else
        QCOMPARE(editor.CurrentValue(), -1);
}

void TestHexEditorLayout::selectsAll()
{
    TestableHexEditor editor;
    editor.SelectAll();
    // Selecting everything in an empty editor selects nothing and raises no error.
    QCOMPARE(editor.SelCount(), qint64(0));
    editor.loadCounting(100);
    editor.SelectAll();
    QCOMPARE(editor.Selection().start(), qint64(0));
    QCOMPARE(editor.Selection().end(), qint64(99));
    QCOMPARE(editor.GetCursorPos(), qint64(99));
    editor.SetInsertMode(true);
    editor.SelectAll();
    // In insert mode the cursor may stand one position after the last byte, so it goes to 100
    // instead of 99. No byte lies there, hence the value -1 below.
    QCOMPARE(editor.PositionAtCell(editor.Col(), editor.Row()), qint64(100));
    QCOMPARE(editor.CurrentValue(), -1);
}

void TestHexEditorLayout::togglesAndVisitsBookmarks()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    int reports = 0;
    editor.OnBookmarkChanged = [&](void *) { ++reports; };
    editor.SetBookmark(3, {40, true});
    QCOMPARE(editor.GetBookmark(3), (TVyHBookmark{40, true}));
    // Setting the same bookmark a second time removes it. An unset bookmark has position -1, and
    // both the setting and the removal are reported.
    editor.SetBookmark(3, {40, true});
    QCOMPARE(editor.GetBookmark(3).mPosition, qint64(-1));
    QCOMPARE(reports, 2);
    // There are ten bookmarks, 0 to 9. Reading one outside that range throws, while GotoBookmark
    // further down answers false for 10 and -1.
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, (void)editor.GetBookmark(10));

    editor.SetBookmarkAt(1, true, 40);
    editor.SetSelectionRange(5, 2);
    // Visiting restores the field as well as the position: the bookmark was set in the text field,
    // so the cursor goes there, and the old selection is dropped.
    QVERIFY(editor.GotoBookmark(1));
    QCOMPARE(editor.GetCursorPos(), qint64(40));
    QVERIFY(editor.InCharField());
    QCOMPARE(editor.SelCount(), qint64(0));
    QVERIFY(!editor.GotoBookmark(2));
    QVERIFY(!editor.GotoBookmark(10));
    QVERIFY(!editor.GotoBookmark(-1));

    // A bookmark that the data no longer reaches is cleared when visited.
    editor.SetBookmarkAt(4, false, 90);
    editor.SetDataSize(50);
    // Starts the count again, so that the single report below belongs to the clearing alone and
    // not to the setting of bookmark 4.
    reports = 0;
    QVERIFY(!editor.GotoBookmark(4));
    QCOMPARE(editor.GetBookmark(4).mPosition, qint64(-1));
    QCOMPARE(reports, 1);
}

void TestHexEditorLayout::shiftsBookmarksAfterAChange()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    editor.SetBookmarkAt(0, false, 95);
    editor.SetBookmarkAt(1, false, 5);
    int reports = 0;
    editor.OnBookmarkChanged = [&](void *) { ++reports; };
    // Ten bytes inserted at 10: the data has grown before the bookmarks move, so the one near
    // the end stays.
    editor.SetDataSize(110);
    editor.ShiftBookmarks(10, 10);
    // 95 lies behind the insertion point 10 and moves to 105, which is inside the data only
    // because the size is already 110. The bookmark at 5 lies before that point and stays.
    QCOMPARE(editor.GetBookmark(0).mPosition, qint64(105));
    QCOMPARE(editor.GetBookmark(1).mPosition, qint64(5));
    QCOMPARE(reports, 1);
    editor.ShiftBookmarks(10, 200);
    // A shift by 200 would take 105 to 305, far beyond the 110 bytes. No change is reported for
    // it.
    QCOMPARE(reports, 1);
}

void TestHexEditorLayout::refusesBookmarksBeyondTheData_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the last byte") << qint64(99) << true;
    // The highest position allowed equals the data size, one after the last byte, because a cursor
    // in insert mode can stand there. The editor need not be in insert mode for that.
    QTest::newRow("the end position of insert mode") << qint64(100) << true;
    QTest::newRow("one beyond the end position") << qint64(101) << false;
    // Lies within 10 of the largest 64-bit value, so the later insertion of ten bytes would
    // overflow it if it had been accepted.
    QTest::newRow("near the end of the 64-bit range") << std::numeric_limits<qint64>::max() - 5 << false;
    QTest::newRow("negative") << qint64(-2) << false;
}

void TestHexEditorLayout::refusesBookmarksBeyondTheData()
{
    QFETCH(qint64, position);
    QFETCH(bool, accepted);
    TestableHexEditor editor;
    editor.loadCounting(100);
    bool refused = false;
    try {
        editor.SetBookmarkAt(0, false, position);
    } catch (const EVyHexEditor &e) {
        QCOMPARE(e.message(), QStringLiteral("Invalid bookmark position"));
        refused = true;
    }
    QCOMPARE(refused, !accepted);
    // Data inserted before it moves an accepted bookmark along.
    editor.InsertBuffer("0123456789", 10, 0, QString(), false);
    // Ten bytes go in at offset 0, so 99 becomes 109 and 100 becomes 110. A refused bookmark was
    // never stored and still reads -1 after the shift.
    QCOMPARE(editor.GetBookmark(0).mPosition, accepted ? position + 10 : qint64(-1));
}

void TestHexEditorLayout::changesBytesPerRow()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    editor.Seek(37, 0);
    // Goes from the first digit of byte 37 to its second, so that the test can tell whether the
    // digit survives the change of row length, not just the byte.
    editor.MoveColRow(editor.Col() + 1, editor.Row(), true, true);
    editor.SetSelectionRange(45, 40);
    editor.SetBytesPerRow(8);
    QCOMPARE(editor.BytesPerRow(), 8);
    // Two fixed columns, 16 digits, one more column and 8 characters make 27. The 100 bytes need
    // 13 rows of 8, the last one only half full, plus the two fixed rows.
    QCOMPARE(editor.ColCountRO(), qint64(27));
    QCOMPARE(editor.RowCountRO(), qint64(13 + 2));
    QCOMPARE(editor.GetCursorPos(), qint64(37));
    // 37 is byte 5 of its new row, since 37 = 4 * 8 + 5. Its first digit is in column 2 + 2 * 5
    // and the added 1 is the second digit.
    QCOMPARE(editor.Col(), 2 + 2 * 5 + 1);
    // The range was given as 45 to 40; Selection() returns it in rising order, and the new row
    // length leaves it untouched.
    QCOMPARE(editor.Selection().start(), qint64(40));
    QCOMPARE(editor.Selection().end(), qint64(45));
    QCOMPARE(editor.RulerString(), QStringLiteral("0001020304050607"));

    editor.SelectAll();
    editor.SetInsertMode(true);
    editor.SeekToEOF();
    editor.SetBytesPerRow(10);
    // The cursor stood at the end position 100. After the row length changes it is on the last
    // byte, 99.
    QCOMPARE(editor.PositionAtCell(editor.Col(), editor.Row()), qint64(99));
}

void TestHexEditorLayout::rejectsLayoutValues_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");

    // The limits are 1 to 256 for rows and for columns, and the rows here try the first values
    // outside them. Units allow only 1, 2, 4 and 8; the ruler also takes -1.
    QTest::newRow("257 bytes per row") << "row" << 257 << "Invalid bytes per line argument";
    QTest::newRow("0 bytes per row") << "row" << 0 << "Invalid bytes per line argument";
    QTest::newRow("0 bytes per column") << "column" << 0 << "Invalid bytes per column argument";
    QTest::newRow("257 bytes per column") << "column" << 257 << "Invalid bytes per column argument";
    QTest::newRow("3 bytes per unit") << "unit" << 3 << "Invalid bytes per unit value 3, allowed: 1,2,4,8";
    QTest::newRow("ruler unit 0") << "ruler" << 0 << "Invalid ruler bytes per unit value 0, allowed: -1,1,2,4,8";
}

void TestHexEditorLayout::rejectsLayoutValues()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(QString, message);
    TestableHexEditor editor;
    try {
        if (property == QLatin1String("row"))
            editor.SetBytesPerRow(value);
        else if (property == QLatin1String("column"))
            editor.SetBytesPerColumn(value);
        else if (property == QLatin1String("unit"))
            editor.SetBytesPerUnit(value);
        else
            editor.SetRulerBytesPerUnit(value);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), message);
    }
    // A refused value must change nothing, and that goes for the other three settings as well.
    // These are the defaults of a new editor.
    QCOMPARE(editor.BytesPerRow(), 16);
    QCOMPARE(editor.BytesPerColumn(), 2);
    QCOMPARE(editor.BytesPerUnit(), 1);
    QCOMPARE(editor.RulerBytesPerUnit(), -1);
}

void TestHexEditorLayout::switchesUnicodeMode()
{
    TestableHexEditor editor;
    editor.loadCounting(11);
    try {
        // In this mode a character takes two bytes, so 11 bytes would leave half a character at
        // the end. The mode is refused and the editor stays usable for the next load.
        editor.SetUnicodeChars(true);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot use unicode mode with odd-sized files"));
    }
    editor.loadCounting(12);
    editor.SetTranslation(tkMac);
    editor.SetUnicodeChars(true);
    // Switching on resets the translation and sets the unit to 2 by itself. As the next checks
    // show, another translation, an odd row length or a different unit is then refused until the
    // mode is off.
    QCOMPARE(editor.Translation(), tkAsIs);
    QCOMPARE(editor.BytesPerUnit(), 2);
    // The 32 digit columns stay, but 16 bytes are only 8 characters: 2 + 32 + 1 + 8 = 43.
    // Switching back gives 16 characters and 51 columns.
    QCOMPARE(editor.ColCountRO(), qint64(43));
    QCOMPARE(editor.RulerCharString(), QStringLiteral("01234567"));
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.SetTranslation(tkBCD));
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.SetBytesPerRow(15));
    try {
        editor.SetBytesPerUnit(4);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("BytesPerUnit must be set to 2 in unicode mode"));
    }
    editor.SetUnicodeChars(false);
    QCOMPARE(editor.BytesPerUnit(), 1);
    QCOMPARE(editor.ColCountRO(), qint64(51));
}

void TestHexEditorLayout::rebuildsRulers()
{
    TestableHexEditor editor;
    editor.SetRulerNumberBase(10);
    // The text ruler has one character per byte and shows the last digit of the number, so after 9
    // it starts again at 0.
    QCOMPARE(editor.RulerCharString(), QStringLiteral("0123456789012345"));
    // A base of 1 cannot write numbers. It is replaced by 16 without an error, unlike the layout
    // values that throw.
    editor.SetRulerNumberBase(1);
    QCOMPARE(editor.RulerNumberBase(), quint8(16));
    // The display offset shifts only what is shown: the first byte of a row is labelled 10 in hex,
    // and offset 0 reads as 0x10 in the gutter.
    editor.SetDisplayOffset(16);
    QVERIFY(editor.RulerString().startsWith(QLatin1String("1011")));
    QCOMPARE(editor.GetOffsetString(0), QStringLiteral("0x10"));
    editor.SetRulerBytesPerUnit(4);
    // Four bytes take eight digits, so each label is padded to eight. The labels count units up
    // from the display offset: 10, then 11 in hex.
    QCOMPARE(editor.RulerString().left(16), QStringLiteral("0000001000000011"));
    QCOMPARE(editor.HexChars()[10], 'A');
    editor.SetHexLowerCase(true);
    // In the text ruler the same unit is four characters wide, and the label is filled with spaces
    // on the left instead of zeros.
    QCOMPARE(editor.RulerCharString().left(4), QStringLiteral("  10"));
    QCOMPARE(editor.HexChars()[10], 'a');
}

void TestHexEditorLayout::movesBetweenFields()
{
    TestableHexEditor editor;
    editor.loadCounting(100);
    editor.Seek(21, 0);
    QVERIFY(!editor.InCharField());
    editor.SetInCharField(true);
    QVERIFY(editor.InCharField());
    QCOMPARE(editor.GetCursorPos(), qint64(21));
    // 21 is byte 5 of its row of 16. From the text field the way back leads to the first digit of
    // that byte, column 12.
    QCOMPARE(editor.OtherFieldCol(editor.Col(), true), 2 + 2 * 5);
}

void TestHexEditorLayout::addsARowForTheEndInInsertMode()
{
    TestableHexEditor editor;
    editor.loadCounting(32);
    // 32 bytes fill two rows of 16 exactly, plus the two fixed rows. The end position 32 then has
    // no cell left and needs a row of its own in insert mode.
    QCOMPARE(editor.RowCountRO(), qint64(4));
    editor.SetInsertMode(true);
    QCOMPARE(editor.RowCountRO(), qint64(5));
    editor.SeekToEOF();
    QCOMPARE(editor.Row(), qint64(4));
    editor.SetInsertMode(false);
    QCOMPARE(editor.RowCountRO(), qint64(4));
    // Leaving insert mode removes the extra row, so the cursor standing in it has to go back to
    // the last byte, 31.
    QCOMPARE(editor.GetCursorPos(), qint64(31));
    editor.SetNoSizeChange(true);
    // While the size may not change, the request for insert mode is ignored without an error.
    editor.SetInsertMode(true);
    QVERIFY(!editor.InsertMode());
}

void TestHexEditorLayout::choosesBytesPerRowFromTheWidth()
{
    TestableHexEditor editor;
    editor.loadCounting(10);
    editor.resize(1200, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The space taken by the frame around the viewport. It can be measured only once the window is
    // shown, and it turns a wanted viewport width into a widget width for resize.
    const int frame = editor.width() - editor.viewport()->width();
    // Just wide enough for 16 bytes: the width that 18 bytes need is one pixel short.
    const int needed18 = editor.Layout().widthNeeded(18);
    editor.resize(editor.ColWidths(0) + editor.ColWidths(1) + 8 + needed18 - 1 + frame, 300);
    editor.SetAutoBytesPerRow(true);
    QCOMPARE(editor.BytesPerRow(), 16);
    // While the automatic choice is on, a row length set by hand does not last: 16 still applies.
    editor.SetBytesPerRow(4);
    QCOMPARE(editor.BytesPerRow(), 16);
    editor.resize(editor.width() + 1, 300);
    // One pixel more is enough for 18 bytes. The check is repeated for a while because the resize
    // may be handled only when the event loop runs.
    QTRY_COMPARE(editor.BytesPerRow(), 18);
    editor.resize(100, 300);
    // However narrow the window gets, a row keeps at least two bytes, the size of one column here.
    QTRY_COMPARE(editor.BytesPerRow(), 2);
}

// Creates the application object that widgets need and runs the slots. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestHexEditorLayout)
#include "tst_hexeditorlayout.moc"
