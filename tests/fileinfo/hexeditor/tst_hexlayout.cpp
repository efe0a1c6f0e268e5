/*
 * Checks the arithmetic that relates byte positions to grid cells and gives column counts, row
 * counts and pixel widths. No editor or widget is involved: each test fills a HexLayout with the
 * layout() helper and compares its answers with numbers from data tables. Columns run gutter,
 * spacer, two digits per byte, separator, characters; rows 0 and 1 are headers. In unicode mode
 * one character cell covers two bytes, which halves the text columns and makes the way back from a
 * cell less exact.
 */
#include "fileinfo/hexeditor/hexlayout.h"

#include <QTest>

// Rows of the _data slots feed the test slot of the same name. QTEST compares a value with the
// column named in its second argument.
class TestHexLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsColumnsAndRows_data();
    void countsColumnsAndRows();
    void mapsCellsToPositions_data();
    void mapsCellsToPositions();
    void roundTripsEveryPosition_data();
    void roundTripsEveryPosition();
    void findsTheOtherField_data();
    void findsTheOtherField();
    void sizesColumns_data();
    void sizesColumns();
    void measuresTheWidthOfARow();
};

namespace {

// Only these fields are set and the rest keep their HexLayout defaults. A character width of 8 is
// the base of the pixel sums below.
HexLayout layout(int bytesPerRow = 16, bool unicode = false)
{
    HexLayout l;
    l.bytesPerRow = bytesPerRow;
    l.unicode = unicode;
    l.charWidth = 8;
    return l;
}

} // namespace

// Columns are 2 + 2 per byte + 1 separator + the characters: 2+32+1+16 = 51, or 2+32+1+8 = 43 in
// unicode. Rows are the two headers plus the started data rows, and at least one data row even
// when empty.
void TestHexLayout::countsColumnsAndRows_data()
{
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<bool>("insertMode");
    QTest::addColumn<int>("cols");
    QTest::addColumn<qint64>("rows");

    QTest::newRow("empty") << 16 << false << qint64(0) << false << 51 << qint64(3);
    QTest::newRow("empty, insert mode") << 16 << false << qint64(0) << true << 51 << qint64(3);
    QTest::newRow("two whole rows") << 16 << false << qint64(32) << false << 51 << qint64(4);
    // The end position 32 needs a row of its own here. With 33 bytes, as in the next row, the end
    // position fits into the row already begun, so the count is also 5.
    QTest::newRow("two whole rows, insert mode") << 16 << false << qint64(32) << true << 51 << qint64(5);
    QTest::newRow("a started row") << 16 << false << qint64(33) << true << 51 << qint64(5);
    QTest::newRow("unicode") << 16 << true << qint64(10) << false << 43 << qint64(3);
    QTest::newRow("one byte per row") << 1 << false << qint64(5) << false << 6 << qint64(7);
    // 2^40 bytes in rows of 16 are 2^36 rows plus two headers, which a 32-bit row number could not
    // hold.
    QTest::newRow("beyond 32 bits") << 16 << false << (qint64(1) << 40) << false << 51 << (qint64(1) << 36) + 2;
}

void TestHexLayout::countsColumnsAndRows()
{
    QFETCH(int, bytesPerRow);
    QFETCH(bool, unicode);
    QFETCH(qint64, dataSize);
    QFETCH(bool, insertMode);
    const HexLayout l = layout(bytesPerRow, unicode);
    QTEST(l.colCount(), "cols");
    QTEST(l.rowCount(dataSize, insertMode), "rows");
}

// A digit cell maps to (row - 2) * 16 + (col - 2) / 2, so column 4 of row 3 is 16 + 1 = 17.
void TestHexLayout::mapsCellsToPositions_data()
{
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<int>("col");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("inText");

    QTest::newRow("first text column") << false << 35 << qint64(2) << qint64(0) << true;
    QTest::newRow("second digit of byte 0") << false << 3 << qint64(2) << qint64(0) << false;
    QTest::newRow("byte 17") << false << 4 << qint64(3) << qint64(17) << false;
    // The separator counts as a digit column past the last byte: (34 - 2) / 2 = 16, the position
    // that begins the next row.
    QTest::newRow("separator") << false << 34 << qint64(2) << qint64(16) << false;
    QTest::newRow("unicode character 1") << true << 36 << qint64(2) << qint64(2) << true;
    // Row 0 lies above the data and is held at position 0 instead of giving a negative one.
    QTest::newRow("header row") << false << 2 << qint64(0) << qint64(0) << false;
}

void TestHexLayout::mapsCellsToPositions()
{
    QFETCH(bool, unicode);
    QFETCH(int, col);
    QFETCH(qint64, row);
    bool inText = false;
    QTEST(layout(16, unicode).positionAtCell(col, row, &inText), "position");
    QTEST(inText, "inText");
}

void TestHexLayout::roundTripsEveryPosition_data()
{
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<bool>("unicode");
    QTest::newRow("16 bytes") << 16 << false;
    QTest::newRow("7 bytes") << 7 << false;
    QTest::newRow("unicode") << 16 << true;
}

// Converts each position to a cell and back in both fields. The second digit column of a byte must
// lead to the same position as the first.
void TestHexLayout::roundTripsEveryPosition()
{
    QFETCH(int, bytesPerRow);
    QFETCH(bool, unicode);
    const HexLayout l = layout(bytesPerRow, unicode);
    for (qint64 position = 0; position < 100; ++position) {
        for (const bool text : {false, true}) {
            int col = 0;
            qint64 row = 0;
            l.cellAtPosition(position, text, col, row);
            // Starts with the wrong answer, so the check fails if positionAtCell leaves the flag
            // untouched.
            bool inText = !text;
            const qint64 back = l.positionAtCell(col, row, &inText);
            // A unicode character cell stands for both of its bytes.
            const qint64 expected = text && unicode ? position / 2 * 2 : position;
            // In unicode text, position 5 comes back as 4, the first byte of its character.
            QCOMPARE(back, expected);
            QCOMPARE(inText, text);
            if (!text)
                QCOMPARE(l.positionAtCell(col + 1, row), position);
        }
    }
    // A negative position falls back to the first digit cell, column 2 of row 2, even when the
    // text field was asked for.
    int col = 0;
    qint64 row = 0;
    l.cellAtPosition(-1, true, col, row);
    QCOMPARE(col, 2);
    QCOMPARE(row, qint64(2));
}

// Going to the text field depends only on the byte, so column 5, the low digit of byte 1, leads to
// its character in column 36. In unicode, column 6 is byte 2, which is character 1, also column
// 36.
void TestHexLayout::findsTheOtherField_data()
{
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("other");

    QTest::newRow("text to digits") << false << 35 << 2;
    QTest::newRow("second digit to text") << false << 5 << 36;
    QTest::newRow("unicode digits to text") << true << 6 << 36;
    QTest::newRow("unicode text to digits") << true << 36 << 6;
}

void TestHexLayout::findsTheOtherField()
{
    QFETCH(bool, unicode);
    QFETCH(int, col);
    QTEST(layout(16, unicode).otherFieldCol(col), "other");
}

// A digit is 8 wide and a character 9. The end of a column group adds 8, the end of a ruler unit 4
// and the end of a block 8, and these add up: column 9 ends both a group and a block, so 8 + 8 + 8
// = 24. The last column gets 8 extra as well. A bytesPerBlock of -1 means no blocks.
void TestHexLayout::sizesColumns_data()
{
    QTest::addColumn<qint64>("bytesPerBlock");
    QTest::addColumn<int>("rulerUnit");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("width");

    QTest::newRow("gutter") << qint64(-1) << 1 << 0 << 90;
    QTest::newRow("spacer") << qint64(-1) << 1 << 1 << 6;
    QTest::newRow("first digit") << qint64(-1) << 1 << 2 << 8;
    QTest::newRow("end of a column group") << qint64(-1) << 1 << 5 << 16;
    QTest::newRow("last digit") << qint64(-1) << 1 << 33 << 16;
    QTest::newRow("separator") << qint64(-1) << 1 << 34 << 8;
    QTest::newRow("character") << qint64(-1) << 1 << 35 << 9;
    QTest::newRow("end of a unit") << qint64(-1) << 2 << 36 << 13;
    QTest::newRow("end of a block") << qint64(4) << 1 << 9 << 24;
    QTest::newRow("character at a block end") << qint64(4) << 1 << 38 << 17;
    QTest::newRow("last column") << qint64(-1) << 1 << 50 << 17;
}

void TestHexLayout::sizesColumns()
{
    QFETCH(qint64, bytesPerBlock);
    QFETCH(int, rulerUnit);
    QFETCH(int, col);
    HexLayout l = layout();
    l.bytesPerBlock = bytesPerBlock;
    l.usedRulerUnit = rulerUnit;
    // The argument is the gutter width, which comes back unchanged as the width of column 0.
    const std::vector<int> widths = l.colWidths(90);
    // Must come before the lookup: a failed QCOMPARE leaves the function, so a short vector is not
    // indexed out of range.
    QCOMPARE(int(widths.size()), l.colCount());
    QTEST(widths[size_t(col)], "width");
}

// The sum covers the digits, the separator and the characters; the gutter and the spacer are not
// part of it.
void TestHexLayout::measuresTheWidthOfARow()
{
    // Digit positions 0..4 for two bytes: 8 + 16 + 8 + 16 + 8, then two characters of 9.
    QCOMPARE(layout().widthNeeded(2), 74);
}

// Plain arithmetic needs no GUI application, so the test also runs without a display.
QTEST_GUILESS_MAIN(TestHexLayout)
#include "tst_hexlayout.moc"
