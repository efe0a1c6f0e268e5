// Time of adding files to the file grid: 1,000 files without analysis, then 100 with full analysis
// beside the bare analysis of the same files one after another (the MediaInfo library, then
// "ffmpeg -i" where the file adder would run it), read one at a time and on every core. Goals: under
// 1 s without analysis; on every core at most 0.6 times the bare analysis with 8 cores, and not above
// 1.05 times it with one core (taskset -c 0).
// Then the longest stretch without processing the window's events while 300 and 6,000 files are
// added with full analysis that the library alone answers (no ffmpeg run, whose wait processes
// events): what a user waits for a repaint, a close or Ctrl+C. Goal: about 50 ms, one file more.
// Usage: QT_QPA_PLATFORM=offscreen bench_filelist
#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "bench/besttime.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/ffmpegbanner.h"
#include "core/mediainfofacts.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

constexpr int Runs = 4;

QStringList CopiesOf(const QString &clip, const QTemporaryDir &dir, const QString &prefix, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString file = dir.filePath(QStringLiteral("%1 %2.mkv").arg(prefix).arg(i, 4, 10, QLatin1Char('0')));
        if (!QFile::copy(clip, file))
            return {};
        files.append(file);
    }
    return files;
}

// Hard links: thousands of distinct files that take the room of one.
QStringList LinksTo(const QString &clip, const QTemporaryDir &dir, const QString &prefix, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString file = dir.filePath(QStringLiteral("%1 %2.mp4").arg(prefix).arg(i, 4, 10, QLatin1Char('0')));
        if (::link(QFile::encodeName(clip).constData(), QFile::encodeName(file).constData()) != 0)
            return {};
        files.append(file);
    }
    return files;
}

// The longest time between two passes of the event loop while work runs, in milliseconds: a
// zero-interval timer fires on every pass.
qint64 LongestStretchWithoutEvents(const std::function<void()> &work)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    const auto pass = [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, pass);
    clock.start();
    tick.start(0);
    work();
    pass();
    return longest;
}

bool NeedsFFmpeg(const TVideoFileInfo &info)
{
    return info.Duration == 0
           || (info.NumberOfVideoStreams > 0 && (info.VideoStreams[0].Bitrate < 1 || !(info.VideoStreams[0].FPS > 0)));
}

bool AddAll(const QStringList &files, int threads = QThread::idealThreadCount())
{
    TNextGrid ng;
    SetupFileGrid(ng);
    TFileListAdder adder(ng, SteadyClockMs, threads);
    adder.AddFiles(files);
    return ng.RowCount() == files.size();
}

bool AnalyseAll(const QStringList &files)
{
    for (const QString &file : files) {
        auto info = std::make_unique<TVideoFileInfo>();
        ReadVideoFileInfoMI(file, AppParams.MediaInfoDll, *info);
        if (NeedsFFmpeg(*info))
            ReadVideoFileInfoFFmpeg(file, AppParams.ffmpeg, *info);
    }
    return true;
}

void Print(const char *what, const TBestTime &time)
{
    if (time.Seconds())
        std::printf("%-40s %8.3f s\n", what, *time.Seconds());
    else
        std::printf("%-40s failed\n", what);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppStrings = std::make_unique<TAppStrings>();
    AppParams.ffmpeg = TestFFmpegPath();
    AppParams.ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    AppParams.MediaInfoDll = InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath());
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mkv"));
    const QString error = GenerateTestMedia(clip);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot make a clip: %s\n", qPrintable(error));
        return 1;
    }
    const QStringList plain = CopiesOf(clip, dir, QStringLiteral("plain"), 1000);
    const QStringList analysed = CopiesOf(clip, dir, QStringLiteral("analysed"), 100);
    if (plain.isEmpty() || analysed.isEmpty())
        return 1;

    TBestTime none;
    AppParams.FileAnalysis = faNone;
    for (int run = 0; run < Runs; ++run)
        none.Time([&] { return AddAll(plain); });
    TBestTime full;
    TBestTime oneAtATime;
    TBestTime bare;
    AppParams.FileAnalysis = faFull;
    // The three take turns at going first, so that a busy machine does not favour any.
    const std::function<void()> timings[] = {[&] { bare.Time([&] { return AnalyseAll(analysed); }); },
                                             [&] { oneAtATime.Time([&] { return AddAll(analysed, 1); }); },
                                             [&] { full.Time([&] { return AddAll(analysed); }); }};
    for (int run = 0; run < Runs; ++run)
        for (int i = 0; i < 3; ++i)
            timings[(run + i) % 3]();
    std::printf("%-40s %8d\n", "cores", QThread::idealThreadCount());
    Print("1,000 files, no analysis", none);
    Print("100 files, full analysis, every core", full);
    Print("100 files, full analysis, one at a time", oneAtATime);
    Print("100 files, bare analysis", bare);
    if (full.Seconds() && oneAtATime.Seconds() && bare.Seconds()) {
        std::printf("%-40s %8.2f\n", "ratio every core / bare", *full.Seconds() / *bare.Seconds());
        std::printf("%-40s %8.2f\n", "ratio one at a time / bare", *oneAtATime.Seconds() / *bare.Seconds());
    }

    // An MP4 clip: the library gives its duration, bit rate and frame rate, so no ffmpeg runs.
    const QString mp4 = dir.filePath(QStringLiteral("clip.mp4"));
    const QString mp4Error = GenerateTestMedia(mp4);
    auto facts = std::make_unique<TVideoFileInfo>();
    ReadVideoFileInfoMI(mp4, AppParams.MediaInfoDll, *facts);
    if (!mp4Error.isEmpty() || NeedsFFmpeg(*facts)) {
        std::fprintf(stderr, "no clip that the library alone answers: %s\n", qPrintable(mp4Error));
        return 1;
    }
    for (const int count : {300, 6000}) {
        const QStringList files = LinksTo(mp4, dir, QStringLiteral("linked %1").arg(count), count);
        if (files.isEmpty())
            return 1;
        TNextGrid ng;
        SetupFileGrid(ng);
        TFileListAdder adder(ng);
        QElapsedTimer total;
        total.start();
        const qint64 longest = LongestStretchWithoutEvents([&] { adder.AddFiles(files); });
        std::printf("%-40s %8lld ms without events of %lld ms, %d rows\n",
                    qPrintable(QStringLiteral("%1 files, library facts").arg(count)), longest, total.elapsed(), ng.RowCount());
    }
    AppStrings.reset();
    return 0;
}
