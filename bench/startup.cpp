// Starts of the program, each against a bare Qt widget program started the same way, offscreen; each
// run is a new process and the best of the runs counts. Then whole unattended conversions.
// - Cold start to the shown main window: timed from the process's start to the line it prints once
//   its window has been shown and painted (its shutdown is not timed).
// - An unattended conversion of a one-second clip (the program kavrinApp64 beside this benchmark's
//   folder, with -AUTOCONVERT -AUTOCLOSE -SILENT): timed from the process's start until its first
//   child process exists (a child of any of its threads), against a bare program that starts ffmpeg
//   at once.
// - An unattended conversion of a 10-second clip from the program's start to its end, against the
//   ffmpeg runs it makes (the facts read with "ffmpeg -i", then the encode) started directly one
//   after the other, alternating, several rounds. Each round's ratio compares two runs made back to
//   back; the median of the rounds' ratios, which a round disturbed by other work on the machine
//   does not move, is held to the goal: at most 1.10. The ratio of the totals is printed beside it.
// Usage: bench_startup [runs, default 10]
#include "app/mainwindow/formmain.h"
#include "app/program/program.h"
#include "app/shared/appimages.h"
#include "bench/besttime.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double GoalRatio = 1.5;
constexpr double WholeRunGoalRatio = 1.10;

// Child mode: shows the window, reports it once painted, ends.
int showAndReport(QApplication &application, QWidget &window)
{
    window.show();
    QTimer::singleShot(0, &application, [&] {
        window.repaint();
        std::puts("shown");
        std::fflush(stdout);
        application.quit();
    });
    return application.exec();
}

int runBare(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1045, 676);
    return showAndReport(application, window);
}

int runProgram(int argc, char **argv)
{
    const std::jthread toolsAside = PrepareToolsAside(false);
    QApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    CreateWindows();
    const int status = showAndReport(application, *FormMain);
    FreeMainGlobals();
    DestroyWindows();
    return status;
}

// Child mode: a bare Qt program whose first act is to run ffmpeg.
int runBareChild(int argc, char **argv)
{
    QApplication application(argc, argv);
    QProcess ffmpeg;
    ffmpeg.start(TestFFmpegPath(), {QStringLiteral("-version")});
    return ffmpeg.waitForFinished(30000) ? 0 : 1;
}

std::optional<double> timeShownWindows(const QString &mode, int runs)
{
    TBestTime best;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        best.Time([&] {
            child.start(QCoreApplication::applicationFilePath(), {mode});
            return child.waitForReadyRead(30000) && child.readAll().startsWith("shown");
        });
        child.waitForFinished(30000);
    }
    return best.Seconds();
}

// Whether the process has a child now (a child of any of its threads, as the kernel lists them).
bool hasChild(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty())
            return true;
    }
    return false;
}

// From the start of the program until its first child exists; polled every 0.2 ms.
std::optional<double> timeFirstChildren(const QString &program, const QStringList &arguments, int runs)
{
    TBestTime best;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        best.Time([&] {
            child.start(program, arguments);
            if (!child.waitForStarted(30000))
                return false;
            while (child.state() == QProcess::Running && !hasChild(child.processId()))
                QThread::usleep(200);
            return child.state() == QProcess::Running;
        });
        child.waitForFinished(60000);
    }
    return best.Seconds();
}

// Runs the program to its end; false when it fails.
bool runToEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// The ffmpeg runs an unattended conversion makes, in order, as an ffmpeg that notes its arguments
// (one a line, a run ended by an empty line) records them.
QList<QStringList> ffmpegRunsOf(const QString &program, const QStringList &arguments, const QString &dir)
{
    const QString log = dir + QStringLiteral("/runs.log");
    const QString noting = dir + QStringLiteral("/noting-ffmpeg");
    QFile script(noting);
    if (!script.open(QIODevice::WriteOnly)
        || script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >>'%1'; done\n"
                                       "echo >>'%1'\nexec '%2' \"$@\"\n")
                            .arg(log, TestFFmpegPath())
                            .toLocal8Bit())
               < 0)
        return {};
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!runToEnd(program, arguments + QStringList{QStringLiteral("-FFMPEG=") + noting}))
        return {};
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> runs{{}};
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            runs.append(QStringList());
        else
            runs.last().append(QString::fromLocal8Bit(line));
    }
    runs.removeAll(QStringList());
    return runs;
}

// The ffmpeg runs one after the other, as a script would make them; the facts read ("ffmpeg -i"
// alone) ends with a status of its own.
bool runDirectly(const QList<QStringList> &runs)
{
    for (const QStringList &arguments : runs) {
        QProcess ffmpeg;
        ffmpeg.setStandardOutputFile(QProcess::nullDevice());
        ffmpeg.setStandardErrorFile(QProcess::nullDevice());
        ffmpeg.start(TestFFmpegPath(), arguments);
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit)
            return false;
    }
    return true;
}

double secondsOf(const std::function<bool()> &work)
{
    QElapsedTimer timer;
    timer.start();
    return work() ? double(timer.nsecsElapsed()) / 1e9 : -1;
}

// The whole unattended conversion against its ffmpeg runs made directly, alternating.
bool timeWholeRun(const QString &program, const QString &dir, int rounds)
{
    const QString clip = dir + QStringLiteral("/clip10.mkv");
    if (const QString failure = GenerateTestMedia(clip, {10.0, true, 160, 120, 25, 1, 44100, {}, {}}); !failure.isEmpty()) {
        std::fprintf(stderr, "bench_startup: cannot make the clip: %s\n", qPrintable(failure));
        return false;
    }
    const QStringList arguments{QStringLiteral("-AUTOCONVERT"), QStringLiteral("-AUTOCLOSE"), QStringLiteral("-SILENT"),
                                QStringLiteral("-OVERWRITE=OVERWRITE"), QStringLiteral("-OUTDIR=") + dir, clip};
    const QList<QStringList> runs = ffmpegRunsOf(program, arguments, dir);
    if (runs.isEmpty()) {
        std::fprintf(stderr, "bench_startup: the unattended conversion failed\n");
        return false;
    }
    double programTotal = 0;
    double directTotal = 0;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double whole = secondsOf([&] { return runToEnd(program, arguments); });
        const double direct = secondsOf([&] { return runDirectly(runs); });
        if (whole < 0 || direct < 0) {
            std::fprintf(stderr, "bench_startup: a conversion failed\n");
            return false;
        }
        programTotal += whole;
        directTotal += direct;
        ratios.push_back(whole / direct);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios.size() % 2 == 1 ? ratios[ratios.size() / 2]
                                                 : (ratios[ratios.size() / 2 - 1] + ratios[ratios.size() / 2]) / 2;
    std::printf("unattended conversion of a 10 s clip, start to end: program %.3f s, its %lld ffmpeg runs alone "
                "%.3f s; median ratio of %d rounds %.3f (goal at most %.2f), ratio of the totals %.3f\n",
                programTotal / rounds, qlonglong(runs.size()), directTotal / rounds, rounds, median, WholeRunGoalRatio,
                programTotal / directTotal);
    return median <= WholeRunGoalRatio;
}

bool printRatio(const char *what, std::optional<double> bare, std::optional<double> program)
{
    if (!bare || !program) {
        std::fprintf(stderr, "bench_startup: a start failed (%s)\n", what);
        return false;
    }
    const double ratio = *program / *bare;
    std::printf("%s: program %.3f s, bare Qt program %.3f s, ratio %.2f (goal at most %.1f)\n", what, *program, *bare,
                ratio, GoalRatio);
    return ratio <= GoalRatio;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--bare-child") == 0)
        return runBareChild(argc, argv);
    QCoreApplication application(argc, argv);
    const int runs = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 10);
    std::printf("cores: %d\n", QThread::idealThreadCount());

    const std::optional<double> bareShown = timeShownWindows(QStringLiteral("--bare"), runs);
    const std::optional<double> programShown = timeShownWindows(QStringLiteral("--program"), runs);
    const bool shownGoal = printRatio("start to the shown main window", bareShown, programShown);

    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mkv"));
    if (const QString failure = GenerateTestMedia(clip); !failure.isEmpty()) {
        std::fprintf(stderr, "bench_startup: cannot make the clip: %s\n", qPrintable(failure));
        return 1;
    }
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../kavrin/kavrinApp64"));
    const QStringList unattended{QStringLiteral("-AUTOCONVERT"), QStringLiteral("-AUTOCLOSE"), QStringLiteral("-SILENT"),
                                 QStringLiteral("-OVERWRITE=OVERWRITE"), QStringLiteral("-OUTDIR=") + dir.path(), clip};
    const std::optional<double> bareChild =
        timeFirstChildren(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-child")}, runs);
    const std::optional<double> programChild = timeFirstChildren(program, unattended, runs);
    printRatio("unattended start to the first child", bareChild, programChild);
    const bool wholeRunGoal = timeWholeRun(program, dir.path(), runs);
    return shownGoal && wholeRunGoal ? 0 : 2;
}
