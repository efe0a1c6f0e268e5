/*
 * Fixes the exact results of the small value helpers at their limits: halves, values outside an
 * integer's range, NaN, dates before the origin, odd paths and names that are not UTF-8. Most
 * tests are a table and a partner that Qt Test runs once per row, with one helper call compared to
 * the expected column. The helpers saturate or return a fixed value instead of failing, so the
 * rows record which value that is. The two roundings differ on purpose in these tables:
 * RoundHalfEven goes to the even neighbour, MulDiv away from zero.
 */
#include "base/exceptions.h"
#include "base/paths.h"
#include "base/rounding.h"
#include "base/tcolor.h"
#include "base/tdatetime.h"

#include <QTest>
#include <QTimeZone>

#include <cerrno>
#include <limits>

// The value conventions every later unit relies on: rounding, MulDiv, TDateTime, TColor, paths.
class TestConventions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundHalfEven_data();
    void roundHalfEven();
    void roundHalfEvenToUInt32_data();
    void roundHalfEvenToUInt32();
    void roundHalfEvenToInt32_data();
    void roundHalfEvenToInt32();
    void mulDiv_data();
    void mulDiv();
    void dateTimeFromValue_data();
    void dateTimeFromValue();
    void dateTimeRoundTrip();
    void colorParts();
    void joinPath_data();
    void joinPath();
    void fileDirAndName_data();
    void fileDirAndName();
    void nonTextNames_data();
    void nonTextNames();
    void exceptionsCarryMessage();
};

void TestConventions::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("0.5 to even 0") << 0.5 << qint64(0);
    QTest::newRow("1.5 to even 2") << 1.5 << qint64(2);
    QTest::newRow("2.5 to even 2") << 2.5 << qint64(2);
    QTest::newRow("-2.5 to even -2") << -2.5 << qint64(-2);
    QTest::newRow("127.5 to 128") << 127.5 << qint64(128);
    QTest::newRow("2.51 up") << 2.51 << qint64(3);
    QTest::newRow("-0.4 to 0") << -0.4 << qint64(0);
    // A double still holds this half exactly, so it is a true tie and goes down to the even
    // number.
    QTest::newRow("large") << 1e12 + 0.5 << qint64(1000000000000);
    // This is 2^63 - 1024, the largest double below 2^63, and must come through unchanged.
    QTest::newRow("largest below 2^63") << 9223372036854774784.0 << qint64(9223372036854774784);
    // 2^63 is one more than qint64 can hold, and casting such a double is undefined in C++, so the
    // limit must be tested before the cast.
    QTest::newRow("2^63 saturates") << 9223372036854775808.0 << std::numeric_limits<qint64>::max();
    QTest::newRow("far beyond saturates") << 1e300 << std::numeric_limits<qint64>::max();
    // The range is lopsided: -2^63 does fit, so it is a real result and not a saturated one.
    QTest::newRow("-2^63 exact") << -9223372036854775808.0 << std::numeric_limits<qint64>::min();
    QTest::newRow("far below saturates") << -1e300 << std::numeric_limits<qint64>::min();
    QTest::newRow("infinity saturates") << std::numeric_limits<double>::infinity() << std::numeric_limits<qint64>::max();
    QTest::newRow("NaN gives 0") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void TestConventions::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(RoundHalfEven(value), expected);
}

void TestConventions::roundHalfEvenToUInt32_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("half to even") << 2.5 << quint32(2);
    QTest::newRow("below zero holds at 0") << -1.0 << quint32(0);
    // The value is below the maximum and rounds up onto it, which is still in range.
    QTest::newRow("rounds up to the top") << 4294967294.6 << quint32(4294967295);
    QTest::newRow("2^32 holds at the top") << 4294967296.0 << quint32(4294967295);
    // Cutting a 64-bit result to 32 bits would give 1316134912 here; the value has to be held at
    // the top before narrowing.
    QTest::newRow("1e13 holds at the top, no wrap") << 1e13 << quint32(4294967295);
    QTest::newRow("beyond 64 bits holds at the top") << 1e300 << quint32(4294967295);
    QTest::newRow("NaN gives 0") << std::numeric_limits<double>::quiet_NaN() << quint32(0);
}

void TestConventions::roundHalfEvenToUInt32()
{
    QFETCH(double, value);
    QFETCH(quint32, expected);
    QCOMPARE(RoundHalfEvenToUInt32(value), expected);
}

void TestConventions::roundHalfEvenToInt32_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("half to even") << -2.5 << -2;
    QTest::newRow("2^31 holds at the top") << 2147483648.0 << 2147483647;
    // The lowest int is written as a subtraction because 2147483648 is no int literal, and the
    // column needs an int.
    QTest::newRow("below the range holds at the bottom") << -1e13 << int(-2147483647 - 1);
    QTest::newRow("NaN gives 0") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestConventions::roundHalfEvenToInt32()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(RoundHalfEvenToInt32(value), expected);
}

void TestConventions::mulDiv_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 10 << 96 << 48 << 20;
    // 5 / 2 = 2.5 gives 3, where RoundHalfEven would give 2. The two cannot be swapped.
    QTest::newRow("half away from zero") << 5 << 1 << 2 << 3;
    QTest::newRow("negative half away from zero") << -5 << 1 << 2 << -3;
    QTest::newRow("negative denominator") << 5 << 1 << -2 << -3;
    QTest::newRow("both negative") << -5 << 1 << -2 << 3;
    QTest::newRow("below half") << 4 << 1 << 3 << 1;
    // The product 6000000000 does not fit 32 bits, though the quotient 1500000000 does, so the
    // multiplication needs 64 bits.
    QTest::newRow("64-bit product") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("zero denominator") << 7 << 3 << 0 << -1;
    // 8000000000 / 2 is beyond an int, so the answer is -1, as for a zero denominator. An ordinary
    // division can also give -1, so that value alone does not prove a failure.
    QTest::newRow("overflow") << 2000000000 << 4 << 2 << -1;
    // The lowest int has no positive int counterpart, so its sign cannot be removed in 32 bits.
    QTest::newRow("most negative operand") << int(-2147483647 - 1) << 1 << 2 << -1073741824;
}

void TestConventions::mulDiv()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(number, numerator, denominator), expected);
}

void TestConventions::dateTimeFromValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QDateTime>("expected");
    // Day 0 is 30 December 1899; the whole part counts days from there and the fraction is the
    // time of day.
    QTest::newRow("origin") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime);
    QTest::newRow("noon of day 2") << 2.5 << QDateTime(QDate(1900, 1, 1), QTime(12, 0), Qt::LocalTime);
    // Before the origin only the whole part runs backwards: -1 is 29 December, and .25 is still
    // 6:00 in the morning. Plain subtraction would give 18:00 on the 28th.
    QTest::newRow("before the origin") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::LocalTime);
    QTest::newRow("2021-03-04 05:06:07.089")
        << 44259.0 + (5 * 3600000.0 + 6 * 60000.0 + 7089.0) / 86400000.0
        << QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 89), Qt::LocalTime);
    // The value is less than a thousandth of a millisecond short of midnight. Rounding gives a
    // full 86400000 ms, which must carry into the date.
    QTest::newRow("rounds into the next day")
        << 44259.99999999999 << QDateTime(QDate(2021, 3, 5), QTime(0, 0), Qt::LocalTime);
    QTest::newRow("not a number names no time") << std::numeric_limits<double>::quiet_NaN() << QDateTime();
    // The day count does not fit 64 bits, so it has to be limited before it is converted to an
    // integer.
    QTest::newRow("beyond 64 bits: last millisecond of 9999")
        << 1e19 << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime);
    QTest::newRow("negative infinity: first day of year 1")
        << -std::numeric_limits<double>::infinity() << QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::LocalTime);
}

void TestConventions::dateTimeFromValue()
{
    QFETCH(double, value);
    QFETCH(QDateTime, expected);
    QCOMPARE(TDateTimeToQDateTime(value), expected);
}

void TestConventions::dateTimeRoundTrip()
{
    // The last millisecond of a leap day: an error of one millisecond upwards would change the
    // date as well.
    const QDateTime local(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::LocalTime);
    QCOMPARE(TDateTimeToQDateTime(QDateTimeToTDateTime(local)), local);
    QCOMPARE(QDateTimeToTDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::LocalTime)), -1.25);

    // A UTC value is taken as the same instant in local time.
    const QDateTime utc = local.toUTC();
    // Comparing with the local value proves that the conversion shifted the time and did not just
    // copy the UTC clock reading.
    QCOMPARE(TDateTimeToQDateTime(QDateTimeToTDateTime(utc)), local);
}

void TestConventions::colorParts()
{
    constexpr TColor c(0x00332211u);
    QCOMPARE(c.red(), quint8(0x11));
    QCOMPARE(c.green(), quint8(0x22));
    QCOMPARE(c.blue(), quint8(0x33));
    QVERIFY(!c.isSystemColor());
    QVERIFY(clBtnFace.isSystemColor());
    QCOMPARE(clBtnFace.systemColorIndex(), 15);
    QVERIFY(!clNone.isSystemColor());
    // INI files store a system colour as a negative integer.
    QCOMPARE(clBtnFace.toInt(), qint32(-16777201));
    // 0xFF00000F read as a signed number is 15 - 16777216 = -16777201, and the way back must
    // restore the same bits.
    QCOMPARE(TColor::fromInt(-16777201), clBtnFace);
}

void TestConventions::joinPath_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/home/u" << "a.ini" << "/home/u/a.ini";
    // The root already ends in a slash, so none is added.
    QTest::newRow("root") << "/" << "tmp" << "/tmp";
    QTest::newRow("trailing slash") << "/home/u/" << "a" << "/home/u/a";
    // An empty folder adds no slash either; otherwise a relative name would turn into the absolute
    // /a.
    QTest::newRow("empty dir") << "" << "a" << "a";
    QTest::newRow("dot folder") << "/home/u/." << "a" << "/home/u/./a";
}

void TestConventions::joinPath()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(JoinPath(dir, name), expected);
}

void TestConventions::fileDirAndName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("withoutTrailing");
    QTest::newRow("file") << "/a/b/c.ogv" << "/a/b" << "c.ogv" << "/a/b/c.ogv";
    // The folder of a file in the root keeps its slash, since cutting it would leave an empty,
    // relative folder.
    QTest::newRow("in root") << "/c.ogv" << "/" << "c.ogv" << "/c.ogv";
    QTest::newRow("root") << "/" << "/" << "" << "/";
    QTest::newRow("bare name") << "c.ogv" << "" << "c.ogv" << "c.ogv";
    // All trailing slashes go, not just one, and the file name after them is empty.
    QTest::newRow("trailing slashes") << "/a/b//" << "/a/b" << "" << "/a/b";
}

void TestConventions::fileDirAndName()
{
    QFETCH(QString, path);
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, withoutTrailing);
    QCOMPARE(ExtractFileDir(path), dir);
    QCOMPARE(ExtractFileName(path), name);
    QCOMPARE(ExcludeTrailingPathDelimiter(path), withoutTrailing);
}

void TestConventions::nonTextNames_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("movie.mp4") << true << "movie.mp4";
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xf0\x9f\x98\x80.mp4") << true << "caf\u00e9 \U0001F600.mp4";
    // The replacement character is valid text when it is properly encoded, so finding U+FFFD after
    // decoding does not prove bad bytes.
    QTest::newRow("U+FFFD written out") << QByteArray("\xef\xbf\xbd.mp4") << true << "\uFFFD.mp4";
    QTest::newRow("a Latin-1 byte") << QByteArray("ok\xe9.mp4") << false << "ok\\xE9.mp4";
    QTest::newRow("bytes of a byte-order mark") << QByteArray("\xff\xfe.mp4") << false << "\\xFF\\xFE.mp4";
    QTest::newRow("a cut sequence") << QByteArray("a\xc3") << false << "a\\xC3";
    // These two bytes spell a slash in a longer form than UTF-8 permits; they must not be shown as
    // a slash.
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << false << "\\xC0\\xAF";
    // The bytes follow the three-byte pattern but encode U+D800, half of a surrogate pair, so each
    // is written out.
    QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << false << "\\xED\\xA0\\x80";
    // Only the bad byte is escaped; the valid character before it stays readable.
    QTest::newRow("good beside bad") << QByteArray("\xc3\xa9\xe9") << false << "\u00e9\\xE9";
}

// A name whose bytes are not UTF-8 does not come back from its text; a message shows its bytes.
void TestConventions::nonTextNames()
{
    QFETCH(QByteArray, native);
    QFETCH(bool, text);
    QFETCH(QString, shown);
    QCOMPARE(IsTextFileName(native), text);
    QCOMPARE(NativeNameForDisplay(native), shown);
}

void TestConventions::exceptionsCarryMessage()
{
    // Thrown as the derived type and caught by the base reference: the message, with its non-ASCII
    // sign, must be reachable that way.
    try {
        throw EConvertError(QStringLiteral("'x€' is not a valid integer value"));
    } catch (const EBaseException &e) {
        QCOMPARE(e.message(), QStringLiteral("'x€' is not a valid integer value"));
    }
    const EOSError os = EOSError::fromErrno(ENOENT);
    QCOMPARE(os.errorCode(), ENOENT);
    // The wording of a system error varies, so only the error number is looked for in the message.
    QVERIFY(os.message().contains(QString::number(ENOENT)));
}

QTEST_GUILESS_MAIN(TestConventions)
#include "tst_conventions.moc"
