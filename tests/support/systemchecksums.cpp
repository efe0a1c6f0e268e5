/*
 * Runs a command-line tool on the file and cuts the checksum out of its standard output. A missing
 * tool, a timeout or a non-zero exit code gives empty output, which both checksum functions turn
 * into an empty text.
 */
#include "tests/support/systemchecksums.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

QByteArray toolOutput(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QString SystemMd5(const QString &fileName)
{
    return QString::fromLatin1(toolOutput(QStringLiteral("md5sum"), {fileName}).left(32));
}

QString SystemCrc32(const QString &fileName)
{
    const QByteArray gz = toolOutput(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-1"), fileName});
    if (gz.size() < 8)
        return {};
    // The trailer ends with the CRC (little-endian) and the size.
    const auto *trailer = reinterpret_cast<const uchar *>(gz.constData() + gz.size() - 8);
    // The lowest byte comes first: 78 56 34 12 gives 0x12345678. Smaller values are padded with
    // zeros, so 0xab becomes "000000ab".
    const quint32 crc = quint32(trailer[0]) | quint32(trailer[1]) << 8 | quint32(trailer[2]) << 16 | quint32(trailer[3]) << 24;
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}
