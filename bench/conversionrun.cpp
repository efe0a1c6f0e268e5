// Converting through the program's conversion run beside ffmpeg started directly with the same
// arguments, alternating, several rounds: clips of 1, 10 and 60 s in one and two passes, and a batch
// of 40 short files beside a shell loop of the same encodes. Each is run on a list whose files were
// added with full analysis (the run keeps their facts) and on a list whose files were not analysed
// (the run reads every file's facts with "ffmpeg -i", as every run did before the rows kept them).
// Then the processes the run starts per file, and the time of a script export of 40 added files.
// Goals: at most 1.5x at 1 s, 1.05x at 10 s, 1.02x at 60 s, 1.1x for the batch; the encodes only
// for files added with full analysis; an export under 0.2 s.
// Usage: QT_QPA_PLATFORM=offscreen bench_conversionrun [rounds] [longest clip in seconds]
#include "app/conversion/conversionrun.h"
#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "components/gridmodel.h"
#include "components/nextgrid.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int BatchFiles = 40;

double secondsOf(const std::function<bool()> &work)
{
    QElapsedTimer timer;
    timer.start();
    if (!work())
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

bool runProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.closeWriteChannel();
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(-1);
        process.readAll();
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A file list of the files: added with the analysis given (faNone: listed, nothing read).
std::unique_ptr<TNextGrid> listOf(const QStringList &files, TFileAnalysis analysis)
{
    auto ng = std::make_unique<TNextGrid>();
    SetupFileGrid(*ng);
    AppParams.FileAnalysis = analysis;
    TFileListAdder adder(*ng);
    adder.AddFiles(files);
    return ng;
}

struct TRunResult
{
    bool ok = false;
    QList<QStringList> commands; // the ffmpeg arguments of every pass, in order
    QString ffmpeg;
    QStringList scriptLines;
};

TRunResult convert(TGridModel &model, const TEncoderSettings &settings, const QString &programDir,
                   const QString &scriptFile = QString())
{
    TConversionHost host;
    TConversionRun run(model, settings, host, programDir, scriptFile);
    const TConversionOutcome outcome = run.Execute();
    TRunResult result;
    result.ok = outcome.ReachedEnd && outcome.ErrorCount == 0;
    result.ffmpeg = run.EncParams().ffmpeg;
    result.scriptLines = run.Script().Lines();
    return result;
}

// The passes of every file, from the lines of the script an export wrote.
QList<QStringList> exportedCommands(TGridModel &model, const TEncoderSettings &settings, const QString &programDir,
                                    const QString &scriptFile, QString &ffmpeg)
{
    const TRunResult exported = convert(model, settings, programDir, scriptFile);
    ffmpeg = exported.ffmpeg;
    QList<QStringList> commands;
    for (const QString &line : exported.scriptLines) {
        if (!line.startsWith(QLatin1String("\"$ffmpeg\" ")))
            continue;
        // The script quotes every argument in single quotes; the bench's names need no escapes.
        QStringList arguments;
        for (const QString &word : line.mid(10).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            arguments << (word.startsWith(QLatin1Char('\'')) ? word.mid(1, word.size() - 2) : word);
        commands << arguments;
    }
    return commands;
}

// The same encodes as one shell loop: one script of the commands, no waiting at its end.
QString shellLoopScript(const QStringList &scriptLines)
{
    QStringList lines = scriptLines;
    lines.removeLast(); // the wait for Enter
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The lines of the log (of those holding `part`, when given).
int startsIn(const QString &log, const char *part = nullptr)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        count += !line.isEmpty() && (!part || line.contains(part)) ? 1 : 0;
    return count;
}

struct TRatios
{
    double before = 0; // the run reading every file's facts
    double after = 0;  // the run with the facts kept from the add
    double direct = 0; // ffmpeg alone
};

void printRatios(const char *what, int rounds, const TRatios &total, const char *goal)
{
    std::printf("%-28s run before %.3f s, after %.3f s, ffmpeg alone %.3f s: ratio before %.3f, after %.3f "
                "(goal %s)\n",
                what, total.before / rounds, total.after / rounds, total.direct / rounds, total.before / total.direct,
                total.after / total.direct, goal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 2;
    const int longest = argc > 2 ? std::max(1, atoi(argv[2])) : 60;
    QTemporaryDir dir;
    InitAppParams(AppParams, dir.path());
    AppParams.MediaInfoDll = InstalledMediaInfoLibrary(dir.path());
    AppParams.ffmpeg = GetFFmpegPath(AppParams, dir.path());
    AppStrings = std::make_unique<TAppStrings>();
    std::printf("%d cores, %d rounds\n", QThread::idealThreadCount(), rounds);

    // ffmpeg's own codecs for Matroska: the library leaves the video bit rate open, so a full analysis
    // reads the banner too, as it does for many files.
    const auto makeClip = [&dir](const QString &name, double seconds, int width, int height) {
        const QString clip = dir.filePath(name);
        const QString failure = GenerateTestMedia(clip, {seconds, true, width, height, 25, 1, 44100, {}, {}});
        if (!failure.isEmpty())
            std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(name), qPrintable(failure));
        return failure.isEmpty() ? clip : QString();
    };
    TEncoderSettings settings;
    settings.OutputExists = oeOverwrite;

    // Clips one by one.
    for (const int seconds : {1, 10, longest}) {
        if (seconds > longest)
            continue;
        const QString clip = makeClip(QStringLiteral("clip%1.mkv").arg(seconds), seconds, 160, 120);
        if (clip.isEmpty())
            return 1;
        const auto after = listOf({clip}, faFull);
        for (const bool twoPass : {false, true}) {
            settings.Video2Pass = twoPass;
            QString ffmpeg;
            const QList<QStringList> commands =
                exportedCommands(after->Model(), settings, dir.path(), dir.filePath(QStringLiteral("x.sh")), ffmpeg);
            const auto direct = [&] {
                return std::all_of(commands.begin(), commands.end(),
                                   [&](const QStringList &arguments) { return runProcess(ffmpeg, arguments); });
            };
            const auto through = [&](TNextGrid &ng) { return convert(ng.Model(), settings, dir.path()).ok; };
            // One run first, so all find the files in the cache.
            if (!direct()) {
                std::fprintf(stderr, "the conversion failed\n");
                return 1;
            }
            TRatios total;
            for (int i = 0; i < rounds; ++i) {
                // A list that keeps no facts yet, as every list did before.
                const auto before = listOf({clip}, faNone);
                const double b = secondsOf([&] { return through(*before); });
                const double a = secondsOf([&] { return through(*after); });
                const double d = secondsOf(direct);
                if (a < 0 || b < 0 || d < 0) {
                    std::fprintf(stderr, "the conversion failed\n");
                    return 1;
                }
                total.before += b;
                total.after += a;
                total.direct += d;
            }
            const QByteArray what = QStringLiteral("clip %1 s, %2:").arg(seconds).arg(twoPass ? "two passes" : "one pass").toUtf8();
            const char *goal = seconds == 1 ? "<= 1.5" : seconds == 10 ? "<= 1.05" : "<= 1.02";
            printRatios(what.constData(), rounds, total, goal);
        }
    }
    settings.Video2Pass = false;

    // A batch of short files.
    QStringList batch;
    for (int i = 0; i < BatchFiles; ++i) {
        const QString file = makeClip(QStringLiteral("batch%1.mkv").arg(i, 2, 10, QLatin1Char('0')), 1, 160, 120);
        if (file.isEmpty())
            return 1;
        batch << file;
    }
    const auto batchAfter = listOf(batch, faFull);
    const QString script = dir.filePath(QStringLiteral("batch.sh"));
    {
        QFile file(script);
        const TRunResult exported = convert(batchAfter->Model(), settings, dir.path(), script);
        if (!exported.ok || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(shellLoopScript(exported.scriptLines).toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write the shell loop\n");
            return 1;
        }
    }
    const auto shellLoop = [&] { return runProcess(QStringLiteral("/bin/sh"), {script}); };
    const auto batchThrough = [&](TNextGrid &ng) { return convert(ng.Model(), settings, dir.path()).ok; };
    if (!shellLoop()) {
        std::fprintf(stderr, "the batch failed\n");
        return 1;
    }
    TRatios batchTotal;
    for (int i = 0; i < rounds; ++i) {
        const auto batchBefore = listOf(batch, faNone);
        batchTotal.before += secondsOf([&] { return batchThrough(*batchBefore); });
        batchTotal.after += secondsOf([&] { return batchThrough(*batchAfter); });
        batchTotal.direct += secondsOf(shellLoop);
    }
    printRatios("batch of 40 files:", rounds, batchTotal, "<= 1.1");
    std::printf("(after: the facts kept since the first step of the list that read them)\n");

    // An ffmpeg that logs its starts, to count the processes.
    const QString log = dir.filePath(QStringLiteral("starts.log"));
    const QString logging = dir.filePath(QStringLiteral("logging-ffmpeg"));
    {
        QFile file(logging);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\nexec '%2' \"$@\"\n")
                              .arg(log, TestFFmpegPath())
                              .toUtf8())
                   < 0)
            return 1;
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString realFFmpeg = AppParams.ffmpeg;
    AppParams.ffmpeg = logging;
    // The processes per file of a first and a second run, for files listed without analysis, added
    // with quick analysis and with full analysis; the batch's files are described by the library
    // alone, smaller ones with fewer frames per second are not (their full analysis reads the banner).
    const QStringList few = batch.mid(0, 5);
    QStringList gappy;
    for (int i = 0; i < few.size(); ++i) {
        gappy << makeClip(QStringLiteral("gappy%1.mkv").arg(i), 1, 96, 64);
        if (gappy.last().isEmpty())
            return 1;
    }
    const auto count = [&](TFileAnalysis analysis, const QStringList &files, const char *name) {
        QFile::remove(log);
        const auto ng = listOf(files, analysis);
        const int addStarts = startsIn(log);
        for (const char *run : {"first run ", "second run"}) {
            QFile::remove(log);
            if (!convert(ng->Model(), settings, dir.path()).ok)
                return false;
            const int starts = startsIn(log);
            const int encodes = startsIn(log, " -f ogv ");
            std::printf("processes per file, %-34s %s %.1f (%.1f encodes, %.1f reads; the add started %.1f)\n",
                        name, run, double(starts) / files.size(), double(encodes) / files.size(),
                        double(starts - encodes) / files.size(), double(addStarts) / files.size());
        }
        return true;
    };
    if (!count(faNone, few, "not analysed:") || !count(faQuick, few, "quick analysis:")
        || !count(faFull, few, "full analysis:") || !count(faFull, gappy, "full analysis, library with gaps:"))
        return 1;
    AppParams.ffmpeg = realFFmpeg;

    // A script export of the 40 added files.
    double exportBefore = 1e9;
    double exportAfter = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto batchBefore = listOf(batch, faNone);
        exportBefore = std::min(exportBefore, secondsOf([&] {
                                    return convert(batchBefore->Model(), settings, dir.path(), script).ok;
                                }));
        exportAfter = std::min(exportAfter, secondsOf([&] {
                                   return convert(batchAfter->Model(), settings, dir.path(), script).ok;
                               }));
    }
    std::printf("script export of 40 files: before %.3f s, after %.3f s (goal < 0.2 s)\n", exportBefore,
                exportAfter);
    AppStrings.reset();
    return 0;
}
