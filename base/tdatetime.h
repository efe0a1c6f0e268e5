#pragma once

#include <QDateTime>

// A local date-time as days since 1899-12-30, with the time of day as the fraction.
// For days before that origin the fraction still counts forward from midnight:
// -1.25 is 1899-12-29 06:00.
using TDateTime = double;

// The origin of TDateTime as a Julian day number.
inline constexpr qint64 DateTimeOriginJulianDay = 2415019;
inline constexpr qint64 MsPerDay = 86400000;

// The first and the last day that a date-time may name: 0001-01-01 and 9999-12-31.
inline constexpr qint64 FirstDateTimeDay = -693593;
inline constexpr qint64 LastDateTimeDay = 2958465;

// Local time; rounded to the nearest millisecond. A value before 0001-01-01 gives the start of that
// day, one after 9999-12-31 the last millisecond of that day; NaN names no time and gives an
// invalid QDateTime.
[[nodiscard]] QDateTime TDateTimeToQDateTime(TDateTime value);
// Converted to local time first.
[[nodiscard]] TDateTime QDateTimeToTDateTime(const QDateTime &value);

[[nodiscard]] TDateTime NowDateTime();
