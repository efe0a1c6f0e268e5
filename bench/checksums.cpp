// Throughput of GetFileCrc32 and GetFileMd5 beside the system's cksum and md5sum on the same file.
// Usage: bench_checksums [size in MiB, default 512]
#include "base/exceptions.h"
#include "base/filechecksums.h"
#include "bench/besttime.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int Runs = 3;
// The verdict texts in PrintRatio spell out 1.2x themselves, so a new goal has to be changed there
// too.
constexpr double GoalRatio = 1.2;

bool WriteRandomFile(const QString &fileName, qint64 sizeMiB)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // One MiB per chunk, so the loop counter counts MiB. The bytes may start uninitialized because
    // fillRange overwrites them all: 1,048,576 / 4 = 262,144 values of 32 bits.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 i = 0; i < sizeMiB; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        if (file.write(chunk) != chunk.size())
            return false;
    }
    // QFile buffers writes, and its destructor could not report an error. Flushing here lets a
    // failure of the last bytes reach the caller.
    return file.flush();
}

// The fastest of a few runs in seconds (the file stays in the page cache between them), or
// nothing when a run failed.
std::optional<double> BestSeconds(const std::function<bool()> &run)
{
    TBestTime best;
    // After a failed run TBestTime ignores the remaining turns, so the loop needs no early exit.
    for (int i = 0; i < Runs; ++i)
        best.Time(run);
    return best.Seconds();
}

// Gives nothing both when the program is not found and when a run of it fails. Each successful run
// replaces output, which stays untouched if none succeeds.
std::optional<double> ToolSeconds(const QString &program, const QString &fileName, QByteArray *output)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    return BestSeconds([&] {
        // The process start falls inside the timed run, so it weighs on the tool's figure, the
        // more so the smaller the file.
        QProcess process;
        process.start(path, {fileName});
        // -1 lifts the default limit of 30 s, which a large file could exceed. A program that does
        // not start also ends up here as a failed run.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return false;
        *output = process.readAllStandardOutput();
        return true;
    });
}

void PrintRow(const char *name, std::optional<double> seconds, qint64 sizeMiB, const QString &value)
{
    if (!seconds) {
        std::printf("%-14s  not available\n", name);
        return;
    }
    std::printf("%-14s %8.3f s %9.1f MiB/s  %s\n", name, *seconds, double(sizeMiB) / *seconds, qPrintable(value));
}

void PrintRatio(const char *what, std::optional<double> ours, std::optional<double> theirs)
{
    if (!ours || !theirs)
        return;
    // Below 1 the program's own routine is the faster one: 1.1 s against 1.0 s gives 1.10, within
    // the goal, and 1.3 s gives 1.30, over it.
    const double ratio = *ours / *theirs;
    std::printf("%-6s time ours / tool = %.2f  (%s)\n", what, ratio, ratio <= GoalRatio ? "within 1.2x" : "SLOWER than 1.2x");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    // Without an argument ok keeps its initial true; text that is not a whole number, such as
    // "12x", sets it to false.
    const qint64 sizeMiB = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong(&ok) : 512;
    if (!ok || sizeMiB <= 0) {
        std::fprintf(stderr, "usage: bench_checksums [size in MiB, default 512]\n");
        return 2;
    }
    // Removes the folder and the generated file when main returns, on the error paths as well.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.bin"));
    if (!dir.isValid() || !WriteRandomFile(fileName, sizeMiB)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        return 1;
    }
    std::printf("%lld MiB in %s, best of %d runs\n", sizeMiB, qPrintable(fileName), Runs);

    try {
        quint32 crc = 0;
        // The lambda always reports success, so a failure can show only as an exception, which
        // skips all the rows below.
        const auto crcSeconds = BestSeconds([&] {
            crc = GetFileCrc32(fileName);
            return true;
        });
        THashResultRec md5;
        const auto md5Seconds = BestSeconds([&] { return GetFileMd5(fileName, md5); });
        QByteArray cksumOut;
        QByteArray md5sumOut;
        const auto cksumSeconds = ToolSeconds(QStringLiteral("cksum"), fileName, &cksumOut);
        const auto md5sumSeconds = ToolSeconds(QStringLiteral("md5sum"), fileName, &md5sumOut);

        // Eight hex digits, padded with zeros: 0xBEEF shows as 0000beef. It is not compared with
        // cksum, whose POSIX CRC also takes in the file's length and is printed in decimal.
        PrintRow("GetFileCrc32", crcSeconds, sizeMiB, QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')));
        PrintRow("cksum", cksumSeconds, sizeMiB, QString::fromLocal8Bit(cksumOut.split(' ').value(0)));
        PrintRow("GetFileMd5", md5Seconds, sizeMiB, md5.StrValueLower);
        // md5sum prints 32 hex digits and then the file name; the first 32 characters are the hash
        // alone.
        PrintRow("md5sum", md5sumSeconds, sizeMiB, QString::fromLocal8Bit(md5sumOut.left(32)));
        PrintRatio("CRC32", crcSeconds, cksumSeconds);
        PrintRatio("MD5", md5Seconds, md5sumSeconds);
        // Compared only when md5sum ran; a mismatch is printed and leaves the exit code at 0.
        if (md5sumSeconds && md5sumOut.left(32) != md5.StrValueLower.toLatin1())
            std::printf("MD5 MISMATCH with md5sum\n");
    } catch (const EBaseException &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
