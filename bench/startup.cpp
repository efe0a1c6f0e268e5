// Two starts, each against a bare Qt widget program started the same way, offscreen; each run is a
// new process and the best of the runs counts.
// - Cold start to the shown main window: timed from the process's start to the line it prints once
//   its window has been shown and painted (its shutdown is not timed).
// - An unattended conversion of a one-second clip (the program kavrinApp64 beside this benchmark's
//   folder, with -AUTOCONVERT -AUTOCLOSE -SILENT): timed from the process's start until its first
//   child process exists, against a bare program that starts ffmpeg at once.
// Usage: bench_startup [runs, default 10]
#include "app/mainwindow/formmain.h"
#include "app/program/program.h"
#include "app/shared/appimages.h"
#include "bench/besttime.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

constexpr double GoalRatio = 1.5;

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
    const std::jthread toolWalk = WalkToolFoldersAside();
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

// Whether the process has a child now (its main thread's children, as the kernel lists them).
bool hasChild(qint64 pid)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    return children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty();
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
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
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
    return shownGoal ? 0 : 2;
}
