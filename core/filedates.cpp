/*
 * Reads and writes a file's timestamps as TDateTime values, through GetFileTimes one way and
 * utimensat the other. Both directions report failure by returning false.
 */
#include "core/filedates.h"

#include "base/files.h"
#include "base/tdatetime.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool ToTimespec(TDateTime value, timespec &result)
{
    const QDateTime dateTime = TDateTimeToQDateTime(value);
    if (!dateTime.isValid())
        return false;
    const qint64 ms = dateTime.toMSecsSinceEpoch();
    // Floor division, so a time before 1970 keeps a non-negative nanosecond part.
    qint64 seconds = ms / 1000;
    qint64 rest = ms % 1000;
    // For -1500 ms the division gives -1 and -500, corrected to -2 s and 500000000 ns.
    if (rest < 0) {
        --seconds;
        rest += 1000;
    }
    result.tv_sec = time_t(seconds);
    result.tv_nsec = long(rest * 1000000);
    return true;
}

} // namespace

bool GetFileDates(const QString &fileName, TFileDates &dates)
{
    // Read into a local first, so a failure leaves the caller's dates as they were.
    TFileDates read;
    if (!GetFileTimes(fileName, read.CreationTime, read.LastAccessTime, read.LastWriteTime))
        return false;
    dates = read;
    return true;
}

bool SetFileDates(const QString &fileName, const TFileDates &dates)
{
    const QByteArray native = QFile::encodeName(fileName);
    timespec times[2]{};
    // utimensat expects the access time first, then the modification time; CreationTime is not
    // written.
    if (native.isEmpty() || !ToTimespec(dates.LastAccessTime, times[0]) || !ToTimespec(dates.LastWriteTime, times[1]))
        return false;
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}
