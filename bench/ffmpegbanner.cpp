// Time of ReadVideoFileInfoFFmpeg over small generated files beside plain "ffmpeg -i" runs of the same
// files (output read, not parsed): the cost of the runner and the banner parsing on top of ffmpeg.
// First without the MediaInfo completion (no library path), then with it, against "ffmpeg -i" plus
// the library's own report of each file.
// Usage: bench_ffmpegbanner [file count, default 50]
#include "base/exceptions.h"
#include "bench/besttime.h"
#include "core/appstate.h"
#include "core/ffmpegbanner.h"
#include "core/mediainfolib.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int Runs = 5;

// The containers the files cycle through, with audio only for the last.
const QStringList Extensions{QStringLiteral("mp4"), QStringLiteral("mkv"), QStringLiteral("ogv"),
                             QStringLiteral("avi"), QStringLiteral("wav")};

std::optional<QStringList> GenerateFiles(const QTemporaryDir &dir, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString extension = Extensions[i % Extensions.size()];
        const QString fileName = dir.filePath(QStringLiteral("file %1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(extension));
        TestMediaSpec spec;
        spec.video = extension != QStringLiteral("wav");
        const QString error = GenerateTestMedia(fileName, spec);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(fileName), qPrintable(error));
            return std::nullopt;
        }
        files << fileName;
    }
    return files;
}

bool RunPlainFFmpeg(const QString &ffmpeg, const QStringList &files)
{
    for (const QString &fileName : files) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(ffmpeg, {QStringLiteral("-i"), fileName});
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return false;
        (void)process.readAll();
    }
    return true;
}

// What the library costs on its own: each file opened and its text report made.
bool RunPlainMediaInfo(const QString &library, const QStringList &files)
{
    for (const QString &fileName : files) {
        const auto handle = TMediaInfoHandle::open(library, fileName);
        if (!handle || handle->inform().isEmpty())
            return false;
    }
    return true;
}

bool ReadAllFacts(const QString &ffmpeg, const QStringList &files)
{
    const auto info = std::make_unique<TVideoFileInfo>();
    for (const QString &fileName : files) {
        ReadVideoFileInfoFFmpeg(fileName, ffmpeg, *info);
        if (info->NumberOfAudioStreams == 0)
            return false;
    }
    return true;
}

void PrintRow(const char *name, std::optional<double> seconds, qsizetype files)
{
    if (!seconds) {
        std::printf("%-26s  failed\n", name);
        return;
    }
    std::printf("%-26s %8.3f s %8.1f ms per file\n", name, *seconds, *seconds * 1000 / double(files));
}

// The fastest of a few runs of each, printed in seconds ("failed" for one whose run failed), and the
// ratio of the second to the first. The two take turns, so a change of the machine's load weighs on
// both alike.
void CompareInTurn(const char *firstName, const std::function<bool()> &first, const char *secondName,
                   const std::function<bool()> &second, const char *ratioName, qsizetype files)
{
    TBestTime firstBest;
    TBestTime secondBest;
    for (int i = 0; i < Runs; ++i) {
        firstBest.Time(first);
        secondBest.Time(second);
    }
    PrintRow(firstName, firstBest.Seconds(), files);
    PrintRow(secondName, secondBest.Seconds(), files);
    if (firstBest.Seconds() && secondBest.Seconds())
        std::printf("%s = %.2f\n", ratioName, *secondBest.Seconds() / *firstBest.Seconds());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 50;
    if (!ok || count <= 0) {
        std::fprintf(stderr, "usage: bench_ffmpegbanner [file count, default 50]\n");
        return 2;
    }
    const QString ffmpeg = TestFFmpegPath();
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "ffmpeg is not installed\n");
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const std::optional<QStringList> files = GenerateFiles(dir, count);
    if (!files)
        return 1;
    std::printf("%d files (%s) in %s, best of %d runs\n", count, qPrintable(Extensions.join(u',')),
                qPrintable(dir.path()), Runs);

    try {
        AppParams.MediaInfoDll.clear();
        CompareInTurn("ffmpeg -i (QProcess)", [&] { return RunPlainFFmpeg(ffmpeg, *files); },
                      "ReadVideoFileInfoFFmpeg", [&] { return ReadAllFacts(ffmpeg, *files); },
                      "ratio ReadVideoFileInfoFFmpeg / ffmpeg -i", files->size());

        const QString library = InstalledMediaInfoLibrary(dir.path());
        if (library.isEmpty()) {
            std::printf("the MediaInfo library is not installed: no comparison with it\n");
            return 0;
        }
        AppParams.MediaInfoDll = library;
        CompareInTurn("ffmpeg -i + library report",
                      [&] { return RunPlainFFmpeg(ffmpeg, *files) && RunPlainMediaInfo(library, *files); },
                      "ReadVideoFileInfoFFmpeg", [&] { return ReadAllFacts(ffmpeg, *files); },
                      "ratio with the library", files->size());
    } catch (const EBaseException &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
