// Time of converting one clip through the program's conversion run beside ffmpeg started directly
// with the same arguments, alternating, several rounds. The run adds the reading of the input's
// facts (one more ffmpeg start), the output naming and the console runner's line handling; the
// reading alone is timed too. Goal: a ratio of at most 1.03.
// Usage: QT_QPA_PLATFORM=offscreen bench_conversionrun [rounds] [seconds of the clip]
#include "app/conversionrun.h"
#include "app/filegrid.h"
#include "components/nextgrid.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/ffmpegbanner.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

double secondsOf(const std::function<bool()> &work)
{
    QElapsedTimer timer;
    timer.start();
    if (!work())
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const double clipSeconds = argc > 2 ? std::max(1.0, atof(argv[2])) : 10.0;
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mkv"));
    const QString failure = GenerateTestMedia(
        clip, {clipSeconds, true, 320, 240, 25, 1, 44100, {}, {"-c:v", "ffv1", "-c:a", "pcm_s16le"}});
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "cannot make the clip: %s\n", qPrintable(failure));
        return 1;
    }
    InitAppParams(AppParams, dir.path());

    TNextGrid ng;
    SetupFileGrid(ng);
    const int row = ng.Model().AddRow();
    ng.Model().SetText(colFullFileName, row, clip);
    ng.Model().SetChecked(colActive, row, true);
    TEncoderSettings settings;
    settings.OutputExists = oeOverwrite;
    TConversionHost host;
    QStringList arguments;
    QString ffmpeg;
    const auto throughRun = [&] {
        TConversionRun run(ng.Model(), settings, host, dir.path());
        const TConversionOutcome outcome = run.Execute();
        arguments = run.EncParams().Args_OnePass;
        ffmpeg = run.EncParams().ffmpeg;
        return outcome.ReachedEnd && outcome.ErrorCount == 0;
    };
    const auto direct = [&] {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(ffmpeg, arguments);
        process.closeWriteChannel();
        while (process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(-1);
            process.readAll();
        }
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    // One run of each first, so both find the files in the cache.
    if (!throughRun() || !direct()) {
        std::fprintf(stderr, "the conversion failed\n");
        return 1;
    }
    double runTotal = 0;
    double directTotal = 0;
    double runBest = 1e9;
    double directBest = 1e9;
    double analysisTotal = 0;
    // The reading of the input's facts that the run makes before each file, alone.
    const auto analysis = [&] {
        auto facts = std::make_unique<TVideoFileInfo>();
        ReadVideoFileInfoFFmpeg(clip, ffmpeg, *facts);
        return facts->NumberOfVideoStreams == 1;
    };
    for (int i = 0; i < rounds; ++i) {
        const double a = secondsOf(throughRun);
        const double b = secondsOf(direct);
        const double c = secondsOf(analysis);
        analysisTotal += c;
        if (a < 0 || b < 0 || c < 0) {
            std::fprintf(stderr, "the conversion failed\n");
            return 1;
        }
        std::printf("round %d: run %.3f s, direct %.3f s, reading the facts %.3f s\n", i + 1, a, b, c);
        runTotal += a;
        directTotal += b;
        runBest = std::min(runBest, a);
        directBest = std::min(directBest, b);
    }
    std::printf("clip %.0f s, %d rounds: mean run %.3f s, direct %.3f s, ratio %.3f; best run %.3f s, direct %.3f s, "
                "ratio %.3f (goal <= 1.03)\n",
                clipSeconds, rounds, runTotal / rounds, directTotal / rounds, runTotal / directTotal, runBest, directBest,
                runBest / directBest);
    std::printf("without the reading of the facts: ratio %.3f\n", (runTotal - analysisTotal) / directTotal);
    return 0;
}
