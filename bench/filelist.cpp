// Time of adding files to the file grid: 1,000 files without analysis, then 100 with full analysis
// beside the bare analysis of the same files (the MediaInfo library, then "ffmpeg -i" where the
// file adder would run it). Goals: under 1 s without analysis; at most 1.1 times the analysis.
// Usage: QT_QPA_PLATFORM=offscreen bench_filelist
#include "app/filegrid.h"
#include "app/filelist.h"
#include "bench/besttime.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/ffmpegbanner.h"
#include "core/mediainfofacts.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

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

bool AddAll(const QStringList &files)
{
    TNextGrid ng;
    SetupFileGrid(ng);
    TFileListAdder adder(ng);
    adder.AddFiles(files);
    return ng.RowCount() == files.size();
}

bool AnalyseAll(const QStringList &files)
{
    for (const QString &file : files) {
        auto info = std::make_unique<TVideoFileInfo>();
        ReadVideoFileInfoMI(file, AppParams.MediaInfoDll, *info);
        if (info->Duration == 0 || (info->NumberOfVideoStreams > 0 && (info->VideoStreams[0].Bitrate < 1 || !(info->VideoStreams[0].FPS > 0))))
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
    TBestTime bare;
    AppParams.FileAnalysis = faFull;
    // The two alternate which goes first, so that a busy machine does not favour either.
    for (int run = 0; run < Runs; ++run) {
        if (run % 2 == 0)
            bare.Time([&] { return AnalyseAll(analysed); });
        full.Time([&] { return AddAll(analysed); });
        if (run % 2 != 0)
            bare.Time([&] { return AnalyseAll(analysed); });
    }
    Print("1,000 files, no analysis", none);
    Print("100 files, full analysis", full);
    Print("100 files, bare analysis", bare);
    if (full.Seconds() && bare.Seconds())
        std::printf("%-40s %8.2f\n", "ratio", *full.Seconds() / *bare.Seconds());
    AppStrings.reset();
    return 0;
}
