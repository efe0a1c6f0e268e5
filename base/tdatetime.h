#pragma once

#include <QDateTime>

// A local date-time as days since 1899-12-30, with the time of day as the fraction.
// For days before that origin the fraction still counts forward from midnight:
// -1.25 is 1899-12-29 06:00.
using TDateTime = double;

// The origin of TDateTime as a Julian day number.
inline constexpr qint64 DateTimeOriginJulianDay = 2415019;
inline constexpr qint64 MsPerDay = 86400000;

// Local time; rounded to the nearest millisecond.
[[nodiscard]] QDateTime TDateTimeToQDateTime(TDateTime value);
// Converted to local time first.
[[nodiscard]] TDateTime QDateTimeToTDateTime(const QDateTime &value);

[[nodiscard]] TDateTime NowDateTime();
