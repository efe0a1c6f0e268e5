// One update of the file information window for a generated file of about 200 MiB (the largest
// that gets checksums), as the main window makes it ("ffmpeg -i" and the library, then the window:
// the library's reports, ffprobe, the hex head and the checksums until they show), beside the same
// tool work done bare, one run after another: "ffmpeg -i", ffprobe with the program's arguments
// (one run gives all three reports), the library's reports of the file, cksum and md5sum. Also the
// longest stretch in which the user-interface thread handled no event during the update.
// Run with QT_QPA_PLATFORM=offscreen. Usage: bench_fileinfo [rounds, default 3]
#include "bench/besttime.h"
#include "core/appstate.h"
#include "core/ffmpegbanner.h"
#include "core/mediainfo.h"
#include "fileinfo/formfileinfo.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return false;
    (void)process.readAll();
    return true;
}

bool bareRuns(const QString &fileName)
{
    const QString ffprobe = AppParams.ffprobe;
    const QStringList probe{QStringLiteral("-pretty"), QStringLiteral("-hide_banner"), QStringLiteral("-show_format"),
                            QStringLiteral("-show_streams"), QStringLiteral("-show_chapters"), QStringLiteral("-print_format"),
                            QStringLiteral("ini"), QStringLiteral("-i"), fileName};
    if (!runTool(AppParams.ffmpeg, {QStringLiteral("-i"), fileName}) || !runTool(ffprobe, probe))
        return false;
    const TMediaInfo library(AppParams.MediaInfoDll, fileName, false);
    if (!library.Valid())
        return false;
    return runTool(QStandardPaths::findExecutable(QStringLiteral("cksum")), {fileName})
           && runTool(QStandardPaths::findExecutable(QStringLiteral("md5sum")), {fileName});
}

// The longest gap between two ticks of a timer that asks for every turn of the event loop,
// since the last Restart.
class TGapMeter
{
public:
    TGapMeter()
    {
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { tick(); });
        m_ticks.start(1);
        m_clock.start();
    }
    void Restart()
    {
        m_last = m_clock.elapsed();
        m_longest = 0;
    }
    [[nodiscard]] qint64 LongestMs()
    {
        tick();
        return m_longest;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

struct TGaps
{
    qint64 whole = 0;  // the caller's reading of the facts and the window's update
    qint64 window = 0; // the window's update alone
};

// Times one update as the main window makes it, until every part shows.
bool windowUpdate(TFormFileInfo &form, const QString &fileName, TGaps &gaps)
{
    TGapMeter whole;
    whole.Restart();
    auto facts = std::make_unique<TVideoFileInfo>();
    ReadVideoFileInfoFFmpeg(fileName, AppParams.ffmpeg, *facts);
    TGapMeter window;
    window.Restart();
    form.UpdateList(*facts, 1, 1);
    while (form.Pending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    gaps.whole = std::max(gaps.whole, whole.LongestMs());
    gaps.window = std::max(gaps.window, window.LongestMs());
    return form.Failures().isEmpty() && !form.findChild<QWidget *>(QStringLiteral("dlblMd5"))->toolTip().isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    AppParams.ffmpeg = TestFFmpegPath();
    AppParams.ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    AppParams.MediaInfoDll = InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath());
    if (AppParams.ffmpeg.isEmpty() || AppParams.ffprobe.isEmpty() || AppParams.MediaInfoDll.isEmpty()) {
        std::fprintf(stderr, "ffmpeg, ffprobe or the MediaInfo library is missing\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("large.mkv"));
    // Raw 640 x 480 video: 460,800 bytes a frame, 420 frames, with PCM sound: just under 200 MiB.
    TestMediaSpec spec;
    spec.seconds = 16.8;
    spec.frameRate = 25;
    spec.width = 640;
    spec.height = 480;
    spec.outputOptions = {QStringLiteral("-c:v"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                          QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")};
    const QString error = GenerateTestMedia(fileName, spec);
    const qint64 size = QFileInfo(fileName).size();
    if (!error.isEmpty() || size > 209715200) {
        std::fprintf(stderr, "cannot make the file (%lld bytes): %s\n", size, qPrintable(error));
        return 1;
    }
    std::printf("file: %.1f MiB\n", double(size) / 1048576.0);

    TFormFileInfo form;
    form.show();
    TBestTime window;
    TBestTime bare;
    TGaps gaps;
    for (int round = 0; round < rounds; ++round) {
        window.Time([&] { return windowUpdate(form, fileName, gaps); });
        bare.Time([&] { return bareRuns(fileName); });
    }
    if (!window.Seconds() || !bare.Seconds()) {
        std::fprintf(stderr, "a run failed: %s\n", qPrintable(form.Failures().join(QStringLiteral("; "))));
        return 1;
    }
    std::printf("window update: %.3f s (best of %d)\n", *window.Seconds(), rounds);
    std::printf("bare tool runs: %.3f s (best of %d)\n", *bare.Seconds(), rounds);
    std::printf("ratio: %.2fx (goal at most 1.1x)\n", *window.Seconds() / *bare.Seconds());
    std::printf("longest gap between events: %lld ms in the window's update (goal under 100 ms), %lld ms with the "
                "caller's reading of the facts\n",
                gaps.window, gaps.whole);
    return 0;
}
