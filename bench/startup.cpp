// Cold start of the program to its shown main window, offscreen, against a bare Qt widget program
// started the same way: each run is a new process, timed from its start to the line it prints once
// its window has been shown and painted. The best of the runs counts.
// Usage: bench_startup [runs, default 10]
#include "app/appimages.h"
#include "app/formmain.h"
#include "app/program.h"
#include "bench/besttime.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

constexpr double GoalSeconds = 0.5;
constexpr double GoalRatio = 3;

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
    QApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    CreateWindows();
    const int status = showAndReport(application, *FormMain);
    FreeMainGlobals();
    DestroyWindows();
    return status;
}

std::optional<double> timeStarts(const QString &mode, int runs)
{
    TBestTime best;
    for (int run = 0; run < runs; ++run)
        best.Time([&] {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {mode});
            return child.waitForReadyRead(30000) && child.readAll().startsWith("shown") && child.waitForFinished(30000);
        });
    return best.Seconds();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
    const std::optional<double> bare = timeStarts(QStringLiteral("--bare"), runs);
    const std::optional<double> program = timeStarts(QStringLiteral("--program"), runs);
    if (!bare || !program) {
        std::fputs("bench_startup: a start failed\n", stderr);
        return 1;
    }
    const double ratio = *program / *bare;
    std::printf("bare Qt widget program: %.3f s\n", *bare);
    std::printf("program to main window: %.3f s (goal %.1f s)\n", *program, GoalSeconds);
    std::printf("ratio: %.2f (goal under %.0f)\n", ratio, GoalRatio);
    return *program < GoalSeconds && ratio < GoalRatio ? 0 : 2;
}
