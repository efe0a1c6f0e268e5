/*
 * Turns durations and date-time values into texts built from zero-padded number fields. Hour-based
 * duration texts pass through SplitMs, which cuts a count into fields, and are then joined by the
 * formatters; MsToSecStr does its own split because it has no minutes or hours. Counts in seconds
 * are first scaled by SecToMs, which saturates. No state is kept between calls.
 */
#include "base/datetimetexts.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 MsPerSecond = 1000;
constexpr qint64 MsPerMinute = 60 * MsPerSecond;
constexpr qint64 MsPerHour = 60 * MsPerMinute;

// Zero-padded to at least width digits; a longer number is written in full.
QString Padded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// The parts of a duration, cut without rounding.
struct Duration
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    qint64 ms = 0;
};

Duration SplitMs(qint64 ms)
{
    // Clamped before the split, since the remainder of a negative count is negative and would put
    // a minus sign inside a field.
    ms = qMax<qint64>(ms, 0);
    // Each remainder drops the larger units before the next division: 3723004 ms gives 1 h, 2 min,
    // 3 s and 4 ms.
    return {ms / MsPerHour, ms % MsPerHour / MsPerMinute, ms % MsPerMinute / MsPerSecond, ms % MsPerSecond};
}

QString HoursMinutesSeconds(const Duration &d)
{
    return Padded(d.hours, 2) + u':' + Padded(d.minutes, 2) + u':' + Padded(d.seconds, 2);
}

} // namespace

QString MsToTimeStr(bool shortForm, qint64 ms)
{
    if (shortForm) {
        // Rounded in whole seconds, so that no sum can overflow at the top of the range.
        const Duration d = SplitMs(ms);
        // Rounding the total, not the seconds field, lets the carry run upwards: 59999 ms becomes
        // 60 s and so 00:01:00, not 00:00:60.
        const qint64 seconds = (d.hours * 60 + d.minutes) * 60 + d.seconds + (d.ms >= MsPerSecond / 2 ? 1 : 0);
        return HoursMinutesSeconds({seconds / 3600, seconds % 3600 / 60, seconds % 60, 0});
    }
    const Duration d = SplitMs(ms);
    return HoursMinutesSeconds(d) + u'.' + Padded(d.ms, 3);
}

QString MsToTimeStrFmt(qint64 ms, int format, bool omitZeroHours)
{
    const Duration d = SplitMs(ms);
    const QString hours = format != 0 && omitZeroHours && d.hours == 0 ? QString() : Padded(d.hours, 2) + u':';
    const QString minutes = Padded(d.minutes, 2);
    switch (format) {
    case 0:
        return hours + minutes;
    case 1:
        return hours + minutes + u':' + Padded(d.seconds, 2);
    case 2:
        // Tenths are cut, not rounded, so 1999 ms ends in 01.9 and no carry into the seconds is
        // needed.
        return hours + minutes + u':' + Padded(d.seconds, 2) + u'.' + Padded(d.ms / 100, 1);
    default:
        return hours + minutes + u':' + Padded(d.seconds, 2) + u'.' + Padded(d.ms, 3);
    }
}

QString SecToTimeStr(qint64 sec)
{
    return MsToTimeStrFmt(SecToMs(sec), 1, false);
}

QString MsToSecStr(qint64 ms, int secDigits, int msDigits)
{
    ms = qMax<qint64>(ms, 0);
    // The digit counts are minimum widths: with msDigits 3, 7 ms is written 007, while a smaller
    // msDigits does not shorten 345.
    return Padded(ms / MsPerSecond, secDigits) + u'.' + Padded(ms % MsPerSecond, msDigits);
}

qint64 SecToMs(qint64 sec)
{
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    constexpr qint64 Smallest = std::numeric_limits<qint64>::min();
    // Compared by division because the product itself could overflow; a count equal to the
    // truncated quotient still fits when multiplied.
    if (sec > Largest / MsPerSecond)
        return Largest;
    if (sec < Smallest / MsPerSecond)
        return Smallest;
    return sec * MsPerSecond;
}

QString DateTimeToStrEx(const QString &dateSep, const QString &timeSep, const QString &dateTimeSep,
                        TDateTime dateTime, const QString &msSep, bool includeMs)
{
    // date() and time() keep the wall-clock fields even for a local time in a daylight-saving gap.
    const QDateTime value = TDateTimeToQDateTime(std::isnan(dateTime) ? 0 : dateTime);
    const QDate date = value.date();
    const QTime time = value.time();
    QString text = QString::number(date.year()) + dateSep + Padded(date.month(), 2) + dateSep + Padded(date.day(), 2)
        + dateTimeSep + Padded(time.hour(), 2) + timeSep + Padded(time.minute(), 2) + timeSep
        + Padded(time.second(), 2);
    if (includeMs)
        text += msSep + Padded(time.msec(), 3);
    return text;
}

QString GetDateTimeStr(bool includeMs, const QString &dateSep, const QString &timeSep, TDateTime dateTime,
                       const QString &dateTimeSep, const QString &msSep)
{
    return DateTimeToStrEx(dateSep, timeSep, dateTimeSep, dateTime, msSep, includeMs);
}
