/*
 * Pins down the texts made from sizes and numbers, and which texts the parsers accept. Formatting
 * rows expect exact strings, at unit boundaries, at rounding ties and at the ends of the integer
 * ranges. Parsing rows compare both the verdict and the output variable, which must keep its old
 * value on failure. Where a locale matters the row names it, and the test holds a DefaultLocale
 * object while it calls the helper. Several parsers differ in small ways, so a text accepted by
 * one may be refused by another.
 */
#include "base/conversion.h"
#include "base/exceptions.h"
#include "tests/support/defaultlocale.h"

#include <QLocale>
#include <QTest>

#include <limits>

// Size and number texts and number parsing.
class TestConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileSizeToStr_data();
    void fileSizeToStr();
    void intToStrSep_data();
    void intToStrSep();
    void insertNumSep_data();
    void insertNumSep();
    void floatToStrEx_data();
    void floatToStrEx();
    void textToInt_data();
    void textToInt();
    void localeFloats_data();
    void localeFloats();
    void validNumberChars_data();
    void validNumberChars();
    void hexTexts_data();
    void hexTexts();
    void tryStrToByte_data();
    void tryStrToByte();
    void intInRange_data();
    void intInRange();
};

void TestConversion::fileSizeToStr_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // A byte count is padded with a blank to two characters.
    QTest::newRow("zero padded to two") << qint64(0) << "C" << " 0 bytes";
    // The sign stands outside the padded number, so the blank falls between minus and digit.
    QTest::newRow("minus one") << qint64(-1) << "C" << "- 1 bytes";
    QTest::newRow("1023") << qint64(1023) << "C" << "1023 bytes";
    QTest::newRow("1024") << qint64(1024) << "C" << "1.00 KB";
    QTest::newRow("1536") << qint64(1536) << "C" << "1.50 KB";
    QTest::newRow("point in a comma locale") << qint64(1536) << "de" << "1.50 KB";
    // 1152 / 1024 is exactly 1.125, a true tie that goes to the even 1.12; 1408 gives 1.375 and
    // goes up to 1.38.
    QTest::newRow("half to even down") << qint64(1152) << "C" << "1.12 KB";
    QTest::newRow("half to even up") << qint64(1408) << "C" << "1.38 KB";
    QTest::newRow("just above half") << qint64(1153) << "C" << "1.13 KB";
    // The unit is chosen from the byte count before rounding. This size is one byte short of a
    // megabyte, stays in KB and rounds to 1024.00, not to 1.00 MB.
    QTest::newRow("1048575") << qint64(1048575) << "C" << "1024.00 KB";
    QTest::newRow("1048576") << qint64(1048576) << "C" << "1.00 MB";
    QTest::newRow("1073741823") << qint64(1073741823) << "C" << "1024.00 MB";
    QTest::newRow("1073741824") << qint64(1073741824) << "C" << "1.00 GB";
    QTest::newRow("negative MB") << qint64(-3145728) << "C" << "-3.00 MB";
    // GB is the largest unit, so even 2^63 bytes are written in it.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "C" << "8589934592.00 GB";
    // The lowest qint64 cannot be negated within its own type, so its size must be obtained
    // another way.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "C" << "-8589934592.00 GB";
}

void TestConversion::fileSizeToStr()
{
    QFETCH(qint64, size);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // The object needs a name to live until the comparison; a temporary would be gone by then. The
    // braces matter too, since with parentheses the line would declare a function.
    const DefaultLocale defaultLocale{QLocale(locale)};
    QCOMPARE(FileSizeToStr(size, QStringLiteral(" bytes")), expected);
}

void TestConversion::intToStrSep_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << qint64(0) << QChar(u' ') << "0";
    QTest::newRow("999") << qint64(999) << QChar(u' ') << "999";
    QTest::newRow("1000") << qint64(1000) << QChar(u' ') << "1 000";
    QTest::newRow("123456") << qint64(123456) << QChar(u' ') << "123 456";
    QTest::newRow("1234567") << qint64(1234567) << QChar(u' ') << "1 234 567";
    // The minus is not a digit and must not count towards a group of three, or a separator would
    // follow it.
    QTest::newRow("-123") << qint64(-123) << QChar(u' ') << "-123";
    QTest::newRow("-1234") << qint64(-1234) << QChar(u' ') << "-1 234";
    QTest::newRow("-12345") << qint64(-12345) << QChar(u' ') << "-12 345";
    QTest::newRow("-123456") << qint64(-123456) << QChar(u' ') << "-123 456";
    QTest::newRow("comma, none first") << qint64(123456789) << QChar(u',') << "123,456,789";
    QTest::newRow("comma, none after minus") << qint64(-123456789) << QChar(u',') << "-123,456,789";
    QTest::newRow("int min") << qint64(std::numeric_limits<int>::min()) << QChar(u' ') << "-2 147 483 648";
    // Negating this value would overflow, so the digits have to be grouped without that step.
    QTest::newRow("int64 min") << std::numeric_limits<qint64>::min() << QChar(u' ')
                               << "-9 223 372 036 854 775 808";
}

void TestConversion::intToStrSep()
{
    QFETCH(qint64, value);
    QFETCH(QChar, sep);
    QFETCH(QString, expected);
    QCOMPARE(Int64ToStrSep(value, sep), expected);
    // The int version gets only the rows whose value fits; narrowing the 64-bit minimum would test
    // a different number.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        QCOMPARE(IntToStrSep(int(value), sep), expected);
}

void TestConversion::insertNumSep_data()
{
    QTest::addColumn<QString>("numStr");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("groupLen");
    QTest::addColumn<int>("maxGroups");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("crc32 pairs") << "1a2b3c4d" << " " << 2 << 255 << "C" << "1a 2b 3c 4d";
    // Groups are split off from the right, and the limit counts the separators: one gives 1a2b3c
    // 4d, with the rest left whole.
    QTest::newRow("one group at most") << "1a2b3c4d" << " " << 2 << 1 << "C" << "1a2b3c 4d";
    QTest::newRow("no groups") << "1a2b3c4d" << " " << 2 << 0 << "C" << "1a2b3c4d";
    QTest::newRow("md5 fours") << "0123456789abcdef0123456789abcdef" << " " << 4 << 255 << "C"
                               << "0123 4567 89ab cdef 0123 4567 89ab cdef";
    // Only the digits before the decimal separator are grouped.
    QTest::newRow("fraction untouched") << "1234567.891" << "," << 3 << 255 << "C" << "1,234,567.891";
    // In a German locale the comma starts the fraction, so the point after 891 belongs to it and
    // does not stop the grouping.
    QTest::newRow("locale separator first") << "1234567,891.5" << "." << 3 << 255 << "de" << "1.234.567,891.5";
    // There is no comma here, so the point is taken as the decimal separator although the locale
    // uses another.
    QTest::newRow("point when locale has none") << "1234567.891" << "," << 3 << 255 << "de" << "1,234,567.891";
    QTest::newRow("negative") << "-123456" << " " << 3 << 255 << "C" << "-123 456";
    QTest::newRow("multi-character separator") << "123456" << "--" << 3 << 255 << "C" << "123--456";
    QTest::newRow("short") << "12" << " " << 3 << 255 << "C" << "12";
    QTest::newRow("empty") << "" << " " << 3 << 255 << "C" << "";
    // With a group length of zero there is no group to form, and the text must come back
    // unchanged.
    QTest::newRow("zero group length") << "123456" << " " << 0 << 255 << "C" << "123456";
    // The blank of the input stays and no second one may be left in front of 123. The next row
    // asks the same after a minus.
    QTest::newRow("leading separator removed once") << " 123" << " " << 3 << 255 << "C" << " 123";
    QTest::newRow("separator after a leading minus removed once") << "- 123456" << " " << 3 << 255 << "C"
                                                                    << "- 123 456";
}

void TestConversion::insertNumSep()
{
    QFETCH(QString, numStr);
    QFETCH(QString, separator);
    QFETCH(int, groupLen);
    QFETCH(int, maxGroups);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const DefaultLocale defaultLocale{QLocale(locale)};
    QCOMPARE(InsertNumSep(numStr, separator, groupLen, maxGroups), expected);
}

void TestConversion::floatToStrEx_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("decSep");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // An empty decSep leaves the locale's own separator in place.
    QTest::newRow("1.5") << 1.5 << 2 << "" << "C" << "1.5";
    // Rounding comes first: 2.999 becomes 3.00, and then the zeros and the separator go.
    QTest::newRow("rounds up to whole") << 2.999 << 2 << "" << "C" << "3";
    QTest::newRow("0.25") << 0.25 << 2 << "" << "C" << "0.25";
    QTest::newRow("whole") << 2.0 << 2 << "" << "C" << "2";
    // Stripping zeros must stop at the separator; going on through 100.00 would leave 1.
    QTest::newRow("zeros before the point stay") << 100.001 << 2 << "" << "C" << "100";
    QTest::newRow("large whole, no grouping") << 12345678.0 << 2 << "" << "C" << "12345678";
    QTest::newRow("negative") << -1.25 << 2 << "" << "C" << "-1.25";
    // The rounded value is zero, so the minus of the input must go as well.
    QTest::newRow("rounds to zero, no minus") << -0.001 << 2 << "" << "C" << "0";
    QTest::newRow("three decimals") << 3.14159 << 3 << "" << "C" << "3.142";
    // Asking for no decimals still gives one: 3.1, not 3.
    QTest::newRow("zero decimals use one") << 3.14159 << 0 << "" << "C" << "3.1";
    QTest::newRow("comma locale") << 1.5 << 2 << "" << "de" << "1,5";
    QTest::newRow("comma locale, no grouping") << 1234.5 << 2 << "" << "de" << "1234,5";
    QTest::newRow("decSep replaces") << 1.5 << 2 << "." << "de" << "1.5";
    // A whole result has no separator left, so there is nothing to replace.
    QTest::newRow("decSep on whole") << 2.0 << 2 << "." << "de" << "2";
}

void TestConversion::floatToStrEx()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QString, decSep);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const DefaultLocale defaultLocale{QLocale(locale)};
    QCOMPARE(FloatToStrEx(x, decimals, decSep), expected);
}

void TestConversion::textToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("negative") << "-12" << true << -12;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("white space around") << " 42\t" << true << 42;
    QTest::newRow("int max") << "2147483647" << true << std::numeric_limits<int>::max();
    QTest::newRow("int min") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    // One above the largest int is refused and not wrapped round to a negative number.
    QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("grouped") << "1,234" << false << 0;
    // The base is fixed at ten, so a 0x prefix is not understood.
    QTest::newRow("hex") << "0x10" << false << 0;
}

void TestConversion::textToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    QCOMPARE(IsIntegerStr(text), valid);
    // No row expects -99, so this shows whether a failed call wrote to its output.
    int tried = -99;
    QCOMPARE(TryTextToInt(text, tried), valid);
    QCOMPARE(tried, valid ? expected : -99);
    if (valid) {
        QCOMPARE(TextToInt(text), expected);
        // Writing the number and reading it back must give the same value, the lowest int
        // included.
        QCOMPARE(TextToInt(IntToText(expected)), expected);
        return;
    }
    try {
        (void)TextToInt(text);
        // Reached only when nothing was thrown. QFAIL records the failure and returns, so the
        // handler below does not see it.
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        // The message quotes the text as it was passed in; for an empty text that leaves two
        // quotes side by side.
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void TestConversion::localeFloats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<double>("anySep");
    QTest::newRow("point in C") << "2.5" << "C" << true << 2.5;
    // The two functions part here: IsFloatStr demands the locale's separator, while
    // StrToFloatAnySep takes a point or a comma in any of these locales.
    QTest::newRow("comma in C") << "2,5" << "C" << false << 2.5;
    QTest::newRow("comma in de") << "2,5" << "de" << true << 2.5;
    QTest::newRow("point in de") << "2.5" << "de" << false << 2.5;
    QTest::newRow("exponent") << "1e3" << "C" << true << 1000.0;
    QTest::newRow("white space around") << " -2.5 " << "C" << true << -2.5;
    // With a comma and a point together neither reading fits, so the fallback 7.0 is returned.
    QTest::newRow("grouped") << "1,234.5" << "C" << false << 7.0;
    QTest::newRow("letters") << "abc" << "C" << false << 7.0;
    QTest::newRow("empty") << "" << "C" << false << 7.0;
    // Qt's own number parsing accepts inf and nan, so these words have to be refused separately.
    QTest::newRow("infinity") << "inf" << "C" << false << 7.0;
    QTest::newRow("not a number") << "nan" << "C" << false << 7.0;
    // Swedish writes exponents differently, so 1e3 is no number to the locale, yet
    // StrToFloatAnySep still reads 1000.
    QTest::newRow("exponent where the locale writes it otherwise") << "1e3" << "sv_SE" << false << 1000.0;
    QTest::newRow("negative exponent and point in sv_SE") << "-2.5e-1" << "sv_SE" << false << -0.25;
    QTest::newRow("comma in sv_SE") << "2,5" << "sv_SE" << true << 2.5;
}

void TestConversion::localeFloats()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(bool, isFloat);
    QFETCH(double, anySep);
    const DefaultLocale defaultLocale{QLocale(locale)};
    // Of the locales in the table only C uses a point.
    QCOMPARE(GetDecimalSeparator(), locale == u"C" ? QStringLiteral(".") : QStringLiteral(","));
    QCOMPARE(IsFloatStr(text), isFloat);
    // 7.0 is the fallback for unreadable text; no readable row has that value, so the two cannot
    // be confused.
    QCOMPARE(StrToFloatAnySep(text, 7.0), anySep);
}

void TestConversion::validNumberChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreSpaces");
    QTest::addColumn<bool>("validFloat");
    QTest::addColumn<bool>("validInt");
    // Only the characters are judged, not whether a number is there, so an empty text passes here
    // although IsIntegerStr and IsFloatStr refuse it.
    QTest::newRow("empty") << "" << false << true << true;
    QTest::newRow("digits") << "123" << false << true << true;
    QTest::newRow("leading minus") << "-5" << false << true << true;
    QTest::newRow("leading plus and exponent") << "+1.5E3" << false << true << false;
    QTest::newRow("lower-case exponent") << "1.5e3" << false << true << false;
    QTest::newRow("comma") << "1,5" << false << true << false;
    // A point and a comma count as the same thing, and a text may hold just one of them.
    QTest::newRow("point and comma") << "1.5,3" << false << false << false;
    QTest::newRow("two points") << "1.2.3" << false << false << false;
    QTest::newRow("two exponents") << "1E3E" << false << false << false;
    QTest::newRow("minus later") << "1-5" << false << false << false;
    // A minus is allowed only in first place, so a negative exponent fails here even though
    // StrToFloatAnySep can read one.
    QTest::newRow("negative exponent") << "1E-5" << false << false << false;
    QTest::newRow("two minus") << "--5" << false << false << false;
    QTest::newRow("two plus") << "++5" << false << false << false;
    QTest::newRow("plus then minus") << "+-5" << false << false << false;
    QTest::newRow("letters") << "12a" << false << false << false;
    QTest::newRow("blank kept") << "1 000" << false << false << false;
    QTest::newRow("blank ignored") << "1 000" << true << true << true;
    QTest::newRow("blank before minus kept") << " -5" << false << false << false;
    // Ignored blanks do not count as a position, so the minus is still first.
    QTest::newRow("blank before minus ignored") << " -5" << true << true << true;
}

void TestConversion::validNumberChars()
{
    QFETCH(QString, text);
    QFETCH(bool, ignoreSpaces);
    QFETCH(bool, validFloat);
    QFETCH(bool, validInt);
    QCOMPARE(IsValidFloatStr(text, ignoreSpaces), validFloat);
    QCOMPARE(IsValidIntStr(text, ignoreSpaces), validInt);
}

void TestConversion::hexTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("FF") << "FF" << true << qint64(255);
    QTest::newRow("dollar, lower case") << "$ff" << true << qint64(255);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("above a byte") << "100" << true << qint64(256);
    QTest::newRow("largest") << "7FFFFFFFFFFFFFFF" << true << std::numeric_limits<qint64>::max();
    // Twenty digits are fine when the value is small: the limit is on the value, not on the
    // length.
    QTest::newRow("leading zeros") << "00000000000000000001" << true << qint64(1);
    // This is 2^63, one above the largest qint64. It must fail and not turn negative.
    QTest::newRow("beyond 63 bits") << "8000000000000000" << false << qint64(0);
    // This is 2^64; shifted into 64 bits it would lose its only set digit and pass as 0.
    QTest::newRow("seventeen digits") << "10000000000000000" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("dollar only") << "$" << false << qint64(0);
    QTest::newRow("two dollars") << "$$1" << false << qint64(0);
    QTest::newRow("not hex") << "G1" << false << qint64(0);
    // A leading dollar is the one prefix accepted here, whereas TryStrToColor also takes 0x.
    QTest::newRow("0x prefix") << "0x1F" << false << qint64(0);
    QTest::newRow("minus") << "-1" << false << qint64(0);
    QTest::newRow("blank") << " 1" << false << qint64(0);
}

void TestConversion::hexTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, expected);
    qint64 value = -7;
    QCOMPARE(TryHexToInt64(text, value), valid);
    QCOMPARE(value, valid ? expected : -7);

    quint8 byte = 7;
    // The byte version has a tighter limit: 100 is 256, valid above but refused here, with the old
    // 7 kept.
    const bool validByte = valid && expected <= 255;
    QCOMPARE(TryHexToByte(text, byte), validByte);
    QCOMPARE(byte, validByte ? quint8(expected) : quint8(7));
}

void TestConversion::tryStrToByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("255") << "255" << true << 255;
    QTest::newRow("white space") << " 7 " << true << 7;
    QTest::newRow("256") << "256" << false << 0;
    // Cut to a byte, -1 would become 255 and 256 would become 0, so the range is checked before
    // narrowing.
    QTest::newRow("-1") << "-1" << false << 0;
    // This is 2^32 + 1, which would pass as 1 if the upper bits were dropped.
    QTest::newRow("beyond 32 bits") << "4294967297" << false << 0;
    QTest::newRow("hex") << "FF" << false << 0;
}

void TestConversion::tryStrToByte()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    quint8 value = 99;
    QCOMPARE(TryStrToByte(text, value), valid);
    QCOMPARE(int(value), valid ? expected : 99);
}

void TestConversion::intInRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << 5 << 1 << 10 << 5;
    // Both limits belong to the range.
    QTest::newRow("at min") << 1 << 1 << 10 << 1;
    QTest::newRow("at max") << 10 << 1 << 10 << 10;
    QTest::newRow("below") << -3 << 1 << 10 << 1;
    QTest::newRow("above") << 11 << 1 << 10 << 10;
}

void TestConversion::intInRange()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, expected);
    // This must run before FixIntInRange, which changes its argument in place; afterwards the
    // value would already be within the limits and the check would prove nothing.
    QCOMPARE(GetIntInRange(value, min, max), expected);
    FixIntInRange(value, min, max);
    QCOMPARE(value, expected);
}

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
