#pragma once

#include "base/tdatetime.h"

#include <QString>

// Duration texts for the file grid, the progress window and the ffmpeg command lines. Every
// field is zero-padded and never cut, so 100 hours or more are written in full. A negative
// count is treated as 0 everywhere: it must never reach ffmpeg as a broken time value.

// hh:mm:ss rounded to the nearest second (500 ms and more round up) when shortForm is true,
// else hh:mm:ss.zzz exactly.
[[nodiscard]] QString MsToTimeStr(bool shortForm, qint64 ms);

// The fields are cut from ms without rounding. format 0: h:m (hours always written);
// 1: h:m:s; 2: h:m:s.tenths; 4 and every other value: h:m:s.zzz. With omitZeroHours, a zero
// hours field and its colon are left out, except in format 0.
[[nodiscard]] QString MsToTimeStrFmt(qint64 ms, int format, bool omitZeroHours);

// hh:mm:ss with the hours always written; sec is counted as SecToMs does.
[[nodiscard]] QString SecToTimeStr(qint64 sec);

// The whole seconds padded to secDigits, ".", the milliseconds padded to msDigits:
// (12345, 0, 3) gives "12.345".
[[nodiscard]] QString MsToSecStr(qint64 ms, int secDigits, int msDigits);

// A count beyond the 64-bit range of milliseconds gives the nearest end of that range.
[[nodiscard]] qint64 SecToMs(qint64 sec);

// Date-time texts for file and folder names: year (unpadded), dateSep, month, dateSep, day,
// dateTimeSep, hour, timeSep, minute, timeSep, second; with includeMs, msSep and the
// milliseconds padded to 3 follow. dateTime is read as TDateTimeToQDateTime reads it, and NaN as
// the origin, 1899-12-30 00:00.
[[nodiscard]] QString DateTimeToStrEx(const QString &dateSep, const QString &timeSep, const QString &dateTimeSep,
                                      TDateTime dateTime, const QString &msSep, bool includeMs);
// The same text with the arguments in another order.
[[nodiscard]] QString GetDateTimeStr(bool includeMs, const QString &dateSep, const QString &timeSep,
                                     TDateTime dateTime, const QString &dateTimeSep, const QString &msSep);
