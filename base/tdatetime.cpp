#include "base/tdatetime.h"

#include "base/rounding.h"

#include <cmath>

namespace {

// The local date-time of a day counted from the origin and a time of day in milliseconds.
QDateTime LocalDateTime(qint64 day, qint64 msOfDay)
{
    const QDate date = QDate::fromJulianDay(DateTimeOriginJulianDay + day);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msOfDay)), Qt::LocalTime);
}

} // namespace

QDateTime TDateTimeToQDateTime(TDateTime value)
{
    // Refused or held within the years 1 to 9999 before any conversion to an integer, which would be
    // undefined for NaN and for values beyond the 64-bit range.
    if (std::isnan(value))
        return QDateTime();
    double wholeDays = 0;
    const double fraction = std::fabs(std::modf(value, &wholeDays));
    if (wholeDays < double(FirstDateTimeDay))
        return LocalDateTime(FirstDateTimeDay, 0);
    if (wholeDays > double(LastDateTimeDay))
        return LocalDateTime(LastDateTimeDay, MsPerDay - 1);
    qint64 day = qint64(wholeDays);
    qint64 ms = RoundHalfEven(fraction * MsPerDay);
    if (ms >= MsPerDay) {
        // A fraction that rounds up to midnight is the start of the next day
        // (the fraction counts forward in time, also before the origin).
        ms -= MsPerDay;
        ++day;
    }
    if (day > LastDateTimeDay)
        return LocalDateTime(LastDateTimeDay, MsPerDay - 1);
    return LocalDateTime(day, ms);
}

TDateTime QDateTimeToTDateTime(const QDateTime &value)
{
    const QDateTime local = value.toLocalTime();
    const double day = double(local.date().toJulianDay() - DateTimeOriginJulianDay);
    const double fraction = double(local.time().msecsSinceStartOfDay()) / MsPerDay;
    return day >= 0 ? day + fraction : day - fraction;
}

TDateTime NowDateTime()
{
    return QDateTimeToTDateTime(QDateTime::currentDateTime());
}
