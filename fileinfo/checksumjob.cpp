/*
 * Reads a file in blocks and works out its CRC32 and MD5 together, then offers both sums as
 * grouped text for display. The result starts out invalid and is marked valid only after the end
 * of the file is reached, so a failed open, a read error or a stop leaves the sums unset.
 */
#include "fileinfo/checksumjob.h"

#include "base/crc32.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Large enough that the stop check and the two updates cost nothing beside the read.
constexpr qint64 BlockSize = 1024 * 1024;

QString spacedGroups(const QString &digits, int groupSize)
{
    QString result;
    // One blank per group is a slight surplus: 32 digits in fours reserve 40 characters and use
    // 39.
    result.reserve(digits.size() + digits.size() / groupSize);
    for (qsizetype i = 0; i < digits.size(); i += groupSize) {
        if (i > 0)
            result += u' ';
        result += digits.mid(i, groupSize);
    }
    return result;
}

} // namespace

TFileChecksums ComputeFileChecksums(const QString &fileName, const std::atomic_bool &stop)
{
    TFileChecksums result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = file.errorString();
        return result;
    }
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray block(BlockSize, Qt::Uninitialized);
    quint32 crc = 0;
    for (;;) {
        if (stop)
            return result;
        const qint64 count = file.read(block.data(), BlockSize);
        // A negative count is a read error, while zero below is the normal end.
        if (count < 0) {
            result.Error = file.errorString();
            return result;
        }
        if (count == 0)
            break;
        crc = Crc32Update(crc, reinterpret_cast<const uchar *>(block.constData()), count);
        md5.addData(QByteArrayView(block.constData(), count));
    }
    result.Valid = true;
    result.Crc32 = crc;
    result.Md5 = QString::fromLatin1(md5.result().toHex());
    return result;
}

QString Crc32Text(quint32 crc)
{
    // Zero padding to eight digits keeps four full pairs: 0x1a2b gives "00 00 1a 2b".
    return spacedGroups(QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')), 2);
}

QString Md5Text(const QString &md5)
{
    return spacedGroups(md5, 4);
}
