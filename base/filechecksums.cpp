#include "base/filechecksums.h"

#include "base/crc32.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/mathutils.h"
#include "base/rounding.h"
#include "base/timelogger.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

namespace {

// Share of done in total, rounded halves to even and kept within 0..100; 0 when total is 0.
int ProgressPercent(qint64 done, qint64 total)
{
    return int(std::clamp<qint64>(RoundHalfEven(PercentOfTotal(double(done), double(total))), 0, 100));
}

[[noreturn]] void RaiseReadError(const QIODevice &stream, const QString &reason)
{
    const auto *file = qobject_cast<const QFileDevice *>(&stream);
    const QString what = file ? QStringLiteral("file \"%1\"").arg(file->fileName()) : QStringLiteral("the data");
    throw EReadError(QStringLiteral("Cannot read %1. %2").arg(what, reason));
}

// The number of bytes from startPos to the end, fixed once so that a file that changes while it
// is read cannot make the reading run on.
qint64 BytesToHash(const QIODevice &stream, qint64 startPos)
{
    const qint64 size = stream.size();
    if (startPos < 0 || startPos > size)
        RaiseReadError(stream, QStringLiteral("The start position %1 lies outside the data.").arg(startPos));
    return size - startPos;
}

// Reads up to size bytes, going on after a partial read; -1 when a read fails.
qint64 ReadFully(QIODevice &stream, char *data, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const qint64 n = stream.read(data + got, size - got);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// Reads total bytes from startPos in blocks through one reused buffer, hands each block to
// consume and reports progress after it. False when the callback stopped the reading.
template<typename Consume>
bool ReadBlocks(QIODevice &stream, qint64 startPos, qint64 total, qint64 blockSize,
                const THashProgressCallback &callback, Consume consume)
{
    if (!stream.seek(startPos))
        RaiseReadError(stream, stream.errorString());
    QByteArray buffer(qMin(blockSize, total), Qt::Uninitialized);
    qint64 done = 0;
    int blockNo = 0;
    while (done < total) {
        ++blockNo;
        const qint64 wanted = qMin(blockSize, total - done);
        const qint64 n = ReadFully(stream, buffer.data(), wanted);
        if (n < 0)
            RaiseReadError(stream, stream.errorString());
        if (n < wanted)
            RaiseReadError(stream, QStringLiteral("It became shorter while it was read."));
        done += n;
        consume(buffer.constData(), n);
        if (callback && !callback(ProgressPercent(done, total), blockNo))
            return false;
    }
    return true;
}

// Linux has no share modes: another process may keep the file open for anything. Only a regular
// file is read: the checksums run on the user-interface thread, where a FIFO would wait for a writer
// and a device might never end.
void OpenForReading(QFile &file)
{
    // Unbuffered: the blocks go straight into our buffer, without a copy through QIODevice's.
    OpenRegularFileForReading(file, QIODevice::Unbuffered);
}

} // namespace

quint32 GetStreamCrc32(QIODevice &stream, const THashProgressCallback &callback, qint64 startPos)
{
    quint32 crc = 0;
    ReadBlocks(stream, startPos, BytesToHash(stream, startPos), Crc32BlockSize, callback,
               [&crc](const char *data, qint64 size) {
                   crc = Crc32Update(crc, reinterpret_cast<const uchar *>(data), size);
               });
    return crc;
}

quint32 GetFileCrc32(const QString &fileName, const THashProgressCallback &callback)
{
    QFile file(fileName);
    OpenForReading(file);
    return GetStreamCrc32(file, callback, 0);
}

bool GetStreamMd5(QIODevice &stream, THashResultRec &hashResult, const THashProgressCallback &callback,
                  qint64 startPos)
{
    TClassTimeLogger logger;
    ClearHashResult(hashResult);
    hashResult.HashType = TVyHashType::htMd5;
    hashResult.StreamSize = BytesToHash(stream, startPos);
    QCryptographicHash md5(QCryptographicHash::Md5);
    const bool completed = ReadBlocks(stream, startPos, hashResult.StreamSize, Md5BlockSize, callback,
                                      [&md5](const char *data, qint64 size) {
                                          md5.addData(QByteArrayView(data, size));
                                      });
    if (!completed)
        return false;
    const QString hex = Md5DigestToHex(md5.resultView());
    hashResult.StrValueUpper = hex.toUpper();
    hashResult.StrValueLower = hex;
    logger.EndLog();
    hashResult.ElapsedTimeMs = quint32(logger.ElapsedTimeMs());
    hashResult.SpeedMBperSec = float(CalcSpeedMBperSec(hashResult.ElapsedTimeMs, 0, hashResult.StreamSize));
    hashResult.ValidHash = true;
    return true;
}

bool GetFileMd5(const QString &fileName, THashResultRec &hashResult, const THashProgressCallback &callback)
{
    QFile file(fileName);
    OpenForReading(file);
    return GetStreamMd5(file, hashResult, callback, 0);
}

QString Md5DigestToHex(QByteArrayView digest)
{
    return QString::fromLatin1(digest.toByteArray().toHex());
}

double CalcSpeedMBperSec(quint32 elapsedMs, double defaultValue, qint64 bytes)
{
    const double seconds = elapsedMs / 1000.0;
    if (seconds > 0)
        return double(bytes) / 1024 / 1024 / seconds;
    return defaultValue;
}

void ClearHashResult(THashResultRec &hashResult)
{
    hashResult = THashResultRec();
}
