/*
 * Checks how offset format texts are parsed, how positions are written with them, how numbers
 * convert to and from a radix and how the two ruler lines are built. Qt Test runs each function
 * ending in _data first, then calls its partner once per row added there. Formats are parsed
 * against a set of byte units, since a format may name the row or the column instead of giving a
 * number. Refused input has to raise EVyHexEditor, and the whole message is compared.
 */
#include "fileinfo/hexeditor/offsetformat.h"

#include <QTest>

#include <limits>

class TestOffsetFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesValidFormats_data();
    void parsesValidFormats();
    void rejectsInvalidFormats_data();
    void rejectsInvalidFormats();
    void formatsOffsets_data();
    void formatsOffsets();
    void convertsRadix_data();
    void convertsRadix();
    void rejectsDigitsOutsideTheRadix();
    void countsDigitsOfTheLargestOffset();
    void buildsRulers_data();
    void buildsRulers();
};

namespace {

// The row size of 16 is not an allowed unit (1, 2, 4 or 8), which the "row of 16" case relies on
// to be refused.
const OffsetUnits kUnits{16, 2, 1};
// Rows of 4 bytes, so that "R%" is a valid unit.
const OffsetUnits kShortRows{4, 2, 1};

} // namespace

void TestOffsetFormat::parsesValidFormats_data()
{
    // Column names and types have to match the later QFETCH and QTEST calls exactly, so the flags
    // are stored as int and converted on both sides.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("radix");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");

    // "-" asks for a calculated width, so the stored minimum stays 1.
    QTest::newRow("default") << "-!10:0x|" << int(offCalcWidth | offBytesPerUnit) << 1 << 1 << 16 << "0x" << "";
    QTest::newRow("dollar") << "-!10:$|" << int(offCalcWidth | offBytesPerUnit) << 1 << 1 << 16 << "$" << "";
    // Reads as 4 bytes per unit, at least 8 digits, radix A = 10. The radix is itself written in
    // hexadecimal, so "10" elsewhere means 16. With a unit number given, offBytesPerUnit is not
    // set; it marks the formats without one.
    QTest::newRow("units width radix") << "4%8!A:|" << 0 << 4 << 8 << 10 << "" << "";
    QTest::newRow("lone percent") << "%2:b|h" << int(offBytesPerUnit) << 1 << 1 << 2 << "b" << "h";
    // The letter works in either case. The unit is taken from the row size of kShortRows, 4, and
    // offCalcRow is set instead of offBytesPerUnit.
    QTest::newRow("row units") << "r%8:|" << int(offCalcRow) << 4 << 1 << 8 << "" << "";
    QTest::newRow("column units") << "C%!10:|" << int(offCalcColumn) << 2 << 1 << 16 << "" << "";
    QTest::newRow("zero width") << "0!A:|" << int(offBytesPerUnit) << 1 << 0 << 10 << "" << "";
    // The first bar ends the prefix; later ones belong to the suffix, so "<|>|" splits into "<"
    // and ">|".
    QTest::newRow("bars in suffix") << "10:<|>|" << int(offBytesPerUnit) << 1 << 1 << 16 << "<" << ">|";
    // FFFFh = 65535 digits are not refused but cut to 64.
    QTest::newRow("width held at 64") << "FFFF!2:|" << int(offBytesPerUnit) << 1 << 64 << 2 << "" << "";
}

void TestOffsetFormat::parsesValidFormats()
{
    QFETCH(QString, text);
    const TVyHOffsetFormat format = ParseOffsetFormat(text, kShortRows);
    QCOMPARE(format.Format, text);
    QFETCH(int, flags);
    QCOMPARE(int(format.Flags.toInt()), flags);
    QTEST(format._BytesPerUnit, "units");
    QTEST(format.MinWidth, "minWidth");
    QTEST(int(format.Radix), "radix");
    QTEST(format.Prefix, "prefix");
    QTEST(format.Suffix, "suffix");
}

void TestOffsetFormat::rejectsInvalidFormats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("no bar") << "10:" << "Missing char in offset format: |";
    QTest::newRow("no radix") << ":|" << "Missing char in offset format: number radix";
    QTest::newRow("no colon") << "-!10|" << "Missing char in offset format: :";
    // 11h is 17, one above the highest radix. The message shows the radix in hexadecimal too.
    QTest::newRow("radix 17") << "11:|" << "Invalid radix in offset format (11h), allowed: 02h..10h";
    QTest::newRow("radix 1") << "1:|" << "Invalid radix in offset format (1h), allowed: 02h..10h";
    QTest::newRow("units 3") << "3%10:|" << "Invalid bytes per unit value 3, allowed: 1,2,4,8";
    // A unit taken from the row passes the same check as a written number: R becomes 16 here and
    // is refused.
    QTest::newRow("row of 16") << "R%10:|" << "Invalid bytes per unit value 16, allowed: 1,2,4,8";
}

void TestOffsetFormat::rejectsInvalidFormats()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        (void)ParseOffsetFormat(text, kUnits);
        // Reached only when parsing threw nothing.
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestOffsetFormat::formatsOffsets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<quint32>("displayOffset");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hex") << "10:0x|" << qint64(255) << 0u << false << "0xFF";
    QTest::newRow("lower case") << "4!10:$|" << qint64(160) << 0u << true << "$00a0";
    // Position 100 in units of 4 is 25, padded with zeros to 8 digits.
    QTest::newRow("units of 4, decimal") << "4%8!A:|" << qint64(100) << 0u << false << "00000025";
    // The display offset is added before conversion: 16 + 16 = 32 = 20h.
    QTest::newRow("display offset") << "10:|" << qint64(16) << 16u << false << "20";
    // With a minimum width of 0 the number zero is left out, so only prefix and suffix remain.
    // Other values keep their digits, as the next row shows with 48.
    QTest::newRow("zero width at 0") << "0!A:<|>" << qint64(0) << 0u << false << "<>";
    QTest::newRow("zero width elsewhere") << "0!A:|" << qint64(48) << 0u << false << "48";
    // The position needs more than 32 bits, so a narrowing step on the way would lose the leading
    // 1.
    QTest::newRow("beyond 32 bits") << "10:|" << qint64(0x123456789) << 0u << false << "123456789";
    // An empty text is not an error; it parses to a format that writes nothing.
    QTest::newRow("empty format") << "" << qint64(5) << 0u << false << "";
}

void TestOffsetFormat::formatsOffsets()
{
    QFETCH(QString, text);
    QFETCH(qint64, position);
    QFETCH(quint32, displayOffset);
    QFETCH(bool, lowerCase);
    QTEST(FormatOffset(ParseOffsetFormat(text, kUnits), position, displayOffset, lowerCase), "expected");
}

void TestOffsetFormat::convertsRadix_data()
{
    QTest::addColumn<quint64>("value");
    QTest::addColumn<int>("radix");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << quint64(0) << 16 << 0 << "0";
    QTest::newRow("padded") << quint64(10) << 16 << 4 << "000A";
    QTest::newRow("binary") << quint64(5) << 2 << 0 << "101";
    QTest::newRow("wider than the minimum") << quint64(0x27F0) << 16 << 2 << "27F0";
    QTest::newRow("64 bits") << quint64(0xFFFFFFFFFFFFFFFFull) << 16 << 0 << "FFFFFFFFFFFFFFFF";
}

void TestOffsetFormat::convertsRadix()
{
    QFETCH(quint64, value);
    QFETCH(int, radix);
    QFETCH(int, minWidth);
    QFETCH(QString, text);
    QCOMPARE(IntToRadix(value, radix, minWidth), text);
    // RadixToInt is compared as a signed 64-bit value, so the row with all 64 bits set is
    // converted one way only. The way back uses small letters and keeps the padding: "000a" has to
    // give 10 again.
    if (value <= quint64(std::numeric_limits<qint64>::max()))
        QCOMPARE(RadixToInt(text.toLower(), radix), qint64(value));
}

void TestOffsetFormat::rejectsDigitsOutsideTheRadix()
{
    // The 1 is a valid binary digit; the 2 is the first one outside the radix and the one the
    // message names.
    try {
        (void)RadixToInt(QStringLiteral("12"), 2);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QCOMPARE(error.message(), QStringLiteral("Invalid character 2, cannot convert using radix 2h"));
    }
}

void TestOffsetFormat::countsDigitsOfTheLargestOffset()
{
    // 10240 bytes at 16 per row: the last row starts at 10224 = 27F0h.
    const TVyHOffsetFormat format = ParseOffsetFormat(QStringLiteral("-!10:$|"), kUnits);
    QCOMPARE(OffsetDigitCount(format, 10224), 4);
    // Zero still takes one digit, so the column never shrinks to nothing for this format.
    QCOMPARE(OffsetDigitCount(format, 0), 1);
}

void TestOffsetFormat::buildsRulers_data()
{
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<int>("unit");
    QTest::addColumn<quint32>("displayOffset");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("text");

    // Each byte takes two digits in the hex ruler and one in the text ruler.
    QTest::newRow("16 bytes") << 16 << 1 << 0u << 16 << false << false << "000102030405060708090A0B0C0D0E0F"
                              << "0123456789ABCDEF";
    QTest::newRow("lower case") << 4 << 1 << 10u << 16 << false << true << "0a0b0c0d" << "abcd";
    // Eight bytes make four units. A unit of 2 bytes spans four hex digits, and in the text ruler
    // two characters, so its number is padded with a blank.
    QTest::newRow("units of 2") << 8 << 2 << 0u << 10 << false << false << "0000000100020003" << " 0 1 2 3";
    // In Unicode mode a 2-byte unit is one character of text, so the blanks of the row above go.
    QTest::newRow("unicode") << 8 << 2 << 0u << 16 << true << false << "0000000100020003" << "0123";
}

void TestOffsetFormat::buildsRulers()
{
    QFETCH(int, bytesPerRow);
    QFETCH(int, unit);
    QFETCH(quint32, displayOffset);
    QFETCH(int, base);
    QFETCH(bool, unicode);
    QFETCH(bool, lowerCase);
    const RulerTexts rulers = BuildRulerTexts({bytesPerRow, unit, displayOffset, base, unicode, lowerCase});
    QTEST(rulers.hex, "hex");
    QTEST(rulers.text, "text");
}

QTEST_GUILESS_MAIN(TestOffsetFormat)
#include "tst_offsetformat.moc"
