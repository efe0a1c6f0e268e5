#include "tdatetime.h"

#include "rounding.h"

#include <cmath>

QDateTime TDateTimeToQDateTime(TDateTime value)
{
    double wholeDays = 0;
    const double fraction = std::fabs(std::modf(value, &wholeDays));
    qint64 day = qint64(wholeDays);
    qint64 ms = RoundHalfEven(fraction * MsPerDay);
    if (ms >= MsPerDay) {
        // A fraction that rounds up to midnight is the start of the next day
        // (the fraction counts forward in time, also before the origin).
        ms -= MsPerDay;
        ++day;
    }
    const QDate date = QDate::fromJulianDay(DateTimeOriginJulianDay + day);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::LocalTime);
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
