/*
 * Checks the conversions from counts of milliseconds or seconds, and from day-based date-time
 * values, to text. Each test has a data function that fills a table and a body that makes the call
 * and compares the result with the expected column. The rows concentrate on borders: where
 * rounding carries, where a field outgrows its padding, where 64-bit arithmetic would overflow and
 * where a date leaves the years 1 to 9999. Values in a row must have exactly the type of their
 * column, hence the many qint64 casts.
 */
#include "base/datetimetexts.h"

#include <QTest>

#include <limits>

// Duration and date-time texts: rounding, cutting, padding that never cuts, and negative counts.
class TestDateTimeTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void msToTimeStr_data();
    void msToTimeStr();
    void msToTimeStrFmt_data();
    void msToTimeStrFmt();
    void secToTimeStr_data();
    void secToTimeStr();
    void secToMs_data();
    void secToMs();
    void msToSecStr_data();
    void msToSecStr();
    void dateTimeStr_data();
    void dateTimeStr();
    void dateTimeStrOfValuesBeyondTheCalendar_data();
    void dateTimeStrOfValuesBeyondTheCalendar();
};

namespace {
// Milliseconds in an hour, held as qint64 so that products such as 100 * Hour already have the
// type of the "ms" column.
constexpr qint64 Hour = 3600000;
}

void TestDateTimeTexts::msToTimeStr_data()
{
    QTest::addColumn<bool>("shortForm");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short: below half a second down") << true << qint64(59499) << "00:00:59";
    // The carry must reach the higher fields: 59500 ms rounds to 60 seconds, which has to appear
    // as 00:01:00 and not as 00:00:60.
    QTest::newRow("short: half a second up, carry to minutes") << true << qint64(59500) << "00:01:00";
    QTest::newRow("short: carry to hours") << true << qint64(Hour - 500) << "01:00:00";
    // 2500 ms is exactly between 2 and 3 seconds; rounding to even would give 2.
    QTest::newRow("short: half rounds up, not to even") << true << qint64(2500) << "00:00:03";
    QTest::newRow("short: zero") << true << qint64(0) << "00:00:00";
    QTest::newRow("short: negative") << true << qint64(-1500) << "00:00:00";
    QTest::newRow("short: 100 hours not cut") << true << 100 * Hour << "100:00:00";
    // The largest count is 9223372036854775 s and 807 ms, which rounds up to ...776 s. That is
    // 2562047788015 hours and 776 s, or 12:56. Adding 500 before dividing would overflow here.
    QTest::newRow("short: largest count rounds without overflow")
        << true << std::numeric_limits<qint64>::max() << "2562047788015:12:56";
    QTest::newRow("long: exact") << false << qint64(Hour + 2 * 60000 + 3004) << "01:02:03.004";
    // The long form shows the milliseconds, so it must not round: 59999 stays at 59.999 where the
    // short form would give a minute.
    QTest::newRow("long: no rounding") << false << qint64(59999) << "00:00:59.999";
    QTest::newRow("long: zero") << false << qint64(0) << "00:00:00.000";
    QTest::newRow("long: negative") << false << qint64(-1) << "00:00:00.000";
    QTest::newRow("long: 100 hours not cut") << false << 100 * Hour + 1 << "100:00:00.001";
}

void TestDateTimeTexts::msToTimeStr()
{
    QFETCH(bool, shortForm);
    QFETCH(qint64, ms);
    QFETCH(QString, expected);
    QCOMPARE(MsToTimeStr(shortForm, ms), expected);
}

void TestDateTimeTexts::msToTimeStrFmt_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("omitZeroHours");
    QTest::addColumn<QString>("expected");
    // 3723004 ms, that is 1 h, 2 min, 3 s and 4 ms. The single-digit milliseconds show whether the
    // padding to three digits is kept.
    const qint64 oneTwoThree = Hour + 2 * 60000 + 3004;
    QTest::newRow("0: hours and minutes") << oneTwoThree << 0 << false << "01:02";
    // 123456 ms is 2 min, 3 s and 456 ms. Format 0 keeps the hours, since minutes alone would be
    // left without them; the formats with seconds drop zero hours when asked.
    QTest::newRow("0: zero hours kept despite omit") << qint64(123456) << 0 << true << "00:02";
    QTest::newRow("1: seconds cut, not rounded") << qint64(Hour + 2 * 60000 + 3999) << 1 << false << "01:02:03";
    QTest::newRow("1: zero hours omitted") << qint64(123456) << 1 << true << "02:03";
    QTest::newRow("2: tenths") << oneTwoThree << 2 << false << "01:02:03.0";
    // Tenths are cut from the milliseconds: 456 gives 4, not 5.
    QTest::newRow("2: tenths, zero hours omitted") << qint64(123456) << 2 << true << "02:03.4";
    QTest::newRow("4: milliseconds") << oneTwoThree << 4 << false << "01:02:03.004";
    QTest::newRow("other value: milliseconds") << oneTwoThree << 3 << false << "01:02:03.004";
    QTest::newRow("omit keeps non-zero hours") << oneTwoThree << 4 << true << "01:02:03.004";
    QTest::newRow("zero hours written without omit") << qint64(123456) << 4 << false << "00:02:03.456";
    // 5000000000 ms is more than 32 bits can hold. It is 5000000 s, or 1388 hours with 3200 s
    // left, which is 53:20.
    QTest::newRow("beyond 32 bits, no wrap") << qint64(5000000000) << 1 << false << "1388:53:20";
    QTest::newRow("negative") << qint64(-500) << 4 << false << "00:00:00.000";
    QTest::newRow("negative, omit") << qint64(-500) << 2 << true << "00:00.0";
}

void TestDateTimeTexts::msToTimeStrFmt()
{
    QFETCH(qint64, ms);
    QFETCH(int, format);
    QFETCH(bool, omitZeroHours);
    QFETCH(QString, expected);
    QCOMPARE(MsToTimeStrFmt(ms, format, omitZeroHours), expected);
}

void TestDateTimeTexts::secToTimeStr_data()
{
    QTest::addColumn<qint64>("sec");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("fields") << qint64(3661) << "01:01:01";
    QTest::newRow("100 hours not cut") << qint64(360000) << "100:00:00";
    QTest::newRow("milliseconds beyond 32 bits") << qint64(5000000) << "1388:53:20";
    QTest::newRow("negative") << qint64(-5) << "00:00:00";
    // The count can't be multiplied by 1000 in 64 bits, so the expected text is that of the
    // largest millisecond count. Its odd 807 ms are cut, giving 12:55, whereas the short form of
    // MsToTimeStr rounds the same count to 12:56.
    QTest::newRow("largest count, no overflow") << std::numeric_limits<qint64>::max() << "2562047788015:12:55";
    QTest::newRow("smallest count, no overflow") << std::numeric_limits<qint64>::min() << "00:00:00";
}

void TestDateTimeTexts::secToTimeStr()
{
    QFETCH(qint64, sec);
    QFETCH(QString, expected);
    QCOMPARE(SecToTimeStr(sec), expected);
}

void TestDateTimeTexts::secToMs_data()
{
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    constexpr qint64 Smallest = std::numeric_limits<qint64>::min();
    QTest::addColumn<qint64>("sec");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("one second") << qint64(1) << qint64(1000);
    QTest::newRow("negative") << qint64(-5) << qint64(-5000);
    // Largest / 1000 * 1000 ends in 775000, still under the limit ending in 775807. One second
    // more would end in 776000, so the next row expects the limit itself.
    QTest::newRow("largest exact") << Largest / 1000 << Largest / 1000 * 1000;
    QTest::newRow("one more is held at the top") << Largest / 1000 + 1 << Largest;
    QTest::newRow("largest") << Largest << Largest;
    // Division truncates towards zero, so this is the lowest second count whose product still
    // fits; one second less would pass the minimum.
    QTest::newRow("smallest exact") << Smallest / 1000 << Smallest / 1000 * 1000;
    QTest::newRow("one less is held at the bottom") << Smallest / 1000 - 1 << Smallest;
    QTest::newRow("smallest") << Smallest << Smallest;
}

void TestDateTimeTexts::secToMs()
{
    QFETCH(qint64, sec);
    QFETCH(qint64, ms);
    QCOMPARE(SecToMs(sec), ms);
}

void TestDateTimeTexts::msToSecStr_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("secDigits");
    QTest::addColumn<int>("msDigits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("seconds and milliseconds") << qint64(12345) << 0 << 3 << "12.345";
    QTest::newRow("below a second") << qint64(500) << 0 << 3 << "0.500";
    QTest::newRow("padded milliseconds") << qint64(7) << 0 << 3 << "0.007";
    // The digit counts are minimum widths: three second digits pad 12 to 012, while one
    // millisecond digit still leaves all of 345.
    QTest::newRow("padded seconds, milliseconds not cut") << qint64(12345) << 3 << 1 << "012.345";
    QTest::newRow("negative is zero") << qint64(-500) << 0 << 3 << "0.000";
    // A negative whole second has no remainder, so its sign shows only in the seconds part; -500
    // is the opposite case, with zero whole seconds.
    QTest::newRow("negative whole seconds is zero") << qint64(-3000) << 0 << 3 << "0.000";
}

void TestDateTimeTexts::msToSecStr()
{
    QFETCH(qint64, ms);
    QFETCH(int, secDigits);
    QFETCH(int, msDigits);
    QFETCH(QString, expected);
    QCOMPARE(MsToSecStr(ms, secDigits, msDigits), expected);
}

void TestDateTimeTexts::dateTimeStr_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("dateSep");
    QTest::addColumn<QString>("timeSep");
    QTest::addColumn<QString>("dateTimeSep");
    QTest::addColumn<QString>("msSep");
    QTest::addColumn<bool>("includeMs");
    QTest::addColumn<QString>("expected");
    // Every field but the year needs padding, the 89 ms to three digits, so a lost zero shows up
    // in the text.
    const QDateTime march4(QDate(2021, 3, 4), QTime(5, 6, 7, 89));
    QTest::newRow("work folder") << march4 << "-" << "_" << "@" << "." << true << "2021-03-04@05_06_07.089";
    QTest::newRow("output name") << march4 << "-" << ";" << "_" << "." << true << "2021-03-04_05;06;07.089";
    QTest::newRow("without milliseconds") << march4 << "-" << ":" << " " << "." << false << "2021-03-04 05:06:07";
    QTest::newRow("distinct separators") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)) << "/" << ":" << "T"
                                         << "," << true << "1999/12/31T23:59:59,999";
}

void TestDateTimeTexts::dateTimeStr()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, dateSep);
    QFETCH(QString, timeSep);
    QFETCH(QString, dateTimeSep);
    QFETCH(QString, msSep);
    QFETCH(bool, includeMs);
    QFETCH(QString, expected);
    // The expected text also depends on this conversion: a time such as 23:59:59.999 must come
    // through it without losing or gaining a millisecond.
    const TDateTime value = QDateTimeToTDateTime(dateTime);
    QCOMPARE(DateTimeToStrEx(dateSep, timeSep, dateTimeSep, value, msSep, includeMs), expected);
    // Takes the same parts as DateTimeToStrEx in another order, with the flag first and the value
    // fourth. Several parameters take strings, so a swap would compile and only show in the text.
    QCOMPARE(GetDateTimeStr(includeMs, dateSep, timeSep, value, dateTimeSep, msSep), expected);
}

void TestDateTimeTexts::dateTimeStrOfValuesBeyondTheCalendar_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const double infinity = std::numeric_limits<double>::infinity();
    // Day 0 is 1899-12-30 and the whole part of a value counts days from there. Not-a-number fails
    // every ordered comparison, so limiting by comparisons alone would let it through.
    QTest::newRow("not a number is the origin") << std::numeric_limits<double>::quiet_NaN() << "1899-12-30 00:00:00.000";
    QTest::newRow("huge") << 1e300 << "9999-12-31 23:59:59.999";
    // More than a signed 64-bit integer can hold; converting such a double without limiting it
    // first is undefined behaviour.
    QTest::newRow("beyond 64 bits") << 1e19 << "9999-12-31 23:59:59.999";
    QTest::newRow("infinity") << infinity << "9999-12-31 23:59:59.999";
    QTest::newRow("huge negative") << -1e300 << "1-01-01 00:00:00.000";
    QTest::newRow("negative infinity") << -infinity << "1-01-01 00:00:00.000";
    QTest::newRow("last day") << 2958465.5 << "9999-12-31 12:00:00.000";
    // The value is about 0.35 ms short of midnight, so the nearest millisecond belongs to the next
    // day, in year 10000. The text must stay at .999 instead.
    QTest::newRow("last millisecond does not round into year 10000") << 2958465.999999996 << "9999-12-31 23:59:59.999";
    // Below zero the fraction still counts forward from midnight: -693593 is the first day and .5
    // makes it noon. Taking the floor would land on the day before year 1. The year is written
    // without padding.
    QTest::newRow("first day") << -693593.5 << "1-01-01 12:00:00.000";
}

void TestDateTimeTexts::dateTimeStrOfValuesBeyondTheCalendar()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(DateTimeToStrEx(QStringLiteral("-"), QStringLiteral(":"), QStringLiteral(" "), value,
                             QStringLiteral("."), true),
             expected);
}

QTEST_GUILESS_MAIN(TestDateTimeTexts)
#include "tst_datetimetexts.moc"
