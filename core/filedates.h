#pragma once

#include "core/types.h"

#include <QString>

// Copying the dates of one file to another (the "keep file dates" option). Links are followed.

// Reads the creation, last-access and last-write times as local date-times. The creation time
// is NoDateTime (base/files.h) where the file system keeps none. False, with dates untouched,
// when the file cannot be found.
bool GetFileDates(const QString &fileName, TFileDates &dates);

// Sets the last-access and last-write times, to the millisecond. A creation time cannot be set
// on Linux, so dates.CreationTime is ignored and the result is true when those two were set.
bool SetFileDates(const QString &fileName, const TFileDates &dates);
