/*
 * Starts the built program as a child process on small generated media and checks its exit status,
 * the files it leaves and that no ffmpeg stays behind. initTestCase fills one temporary folder
 * with a copy of the program and the inputs, and the later runs work in that folder. Two tests
 * call UnattendedExitStatus and TStoppedPlatformServices directly, without a child process. The
 * rows of paths run in order, and some need the files of earlier rows. The code relies on /proc
 * and on POSIX signals.
 */
#include "app/unattendedrun.h"
#include "base/msgdialogs.h"
#include "tests/support/mediafixtures.h"

#include <QtTest>

#include <csignal>

Q_DECLARE_METATYPE(TUnattendedOutcome)

namespace {

// A process of the running system, as /proc shows it.
struct TProc
{
    qint64 pid = 0;
    qint64 parent = 0;
    QStringList arguments;
};

// Takes a snapshot: processes may start or end while the folders are read, so a caller waiting for
// a change asks again through waitFor.
QList<TProc> processes()
{
    QList<TProc> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // A process may end between the listing and these opens; it is then left out and not
        // treated as an error.
        if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray statText = stat.readAll();
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
        // For "12 (a) b) S 7 1" the fields are S, 7 and 1: the state first, the parent second. An
        // empty read gives a single field and is dropped here. State Z is a process that has ended
        // and waits for its parent to collect it, so it does not count as running.
        if (fields.size() < 2 || fields[0] == "Z")
            continue;
        TProc proc{pid, fields[1].toLongLong(), {}};
        // The arguments are separated by zero bytes with one more at the end, so the split yields
        // an empty last piece, which is dropped.
        for (const QByteArray &argument : cmdline.readAll().split('\0'))
            if (!argument.isEmpty())
                proc.arguments << QString::fromLocal8Bit(argument);
        result << proc;
    }
    return result;
}

// Live ffmpeg processes whose command line mentions text (a folder of this test).
QList<TProc> ffmpegsMentioning(const QString &text)
{
    QList<TProc> result;
    // The first argument must end in ffmpeg, with or without a folder before it. Without that test
    // the program itself would match, since the folder stands in its own arguments too.
    for (const TProc &proc : processes())
        if (!proc.arguments.isEmpty() && proc.arguments[0].endsWith(QLatin1String("ffmpeg"))
            && proc.arguments.join(QLatin1Char(' ')).contains(text))
            result << proc;
    return result;
}

// Tries done first and looks at the clock after a failed try, so a condition that already holds
// succeeds even with a timeout of 0. The thread sleeps between tries and handles no events
// meanwhile.
template<typename Predicate>
bool waitFor(Predicate done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

// The unattended run as scripts use it: the built program, started without a display, ends on
// every path with the exit status that tells what happened.
class TestUnattendedRun : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_program;

    [[nodiscard]] QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    // Takes the test's own environment without the variables that would lead to a display or
    // choose a Qt platform. Without tools, PATH as a whole is replaced by the empty folder, so a
    // search along it finds no ffmpeg.
    [[nodiscard]] QProcessEnvironment environment(bool withTools) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        if (!withTools)
            env.insert(QStringLiteral("PATH"), path(QStringLiteral("empty")));
        return env;
    }

    void start(QProcess &program, const QStringList &arguments, bool withTools = true) const
    {
        QStringList expanded = arguments;
        for (QString &argument : expanded)
            argument.replace(QStringLiteral("%T"), m_folder);
        program.setProcessEnvironment(environment(withTools));
        // Relative names resolve against this folder: named.ogv lands in work, and ../clip.mkv is
        // the clip in the temporary folder.
        program.setWorkingDirectory(path(QStringLiteral("work")));
        program.start(m_program, expanded);
        QVERIFY(program.waitForStarted());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = QDir(m_dir.path()).canonicalPath();
        // A program folder of its own, so the runs leave nothing in the build's.
        const QString built = QStringLiteral(QT_TESTCASE_BUILDDIR "/../../kavrin/");
        // Prefers the 64 name when both exist. If neither does, the copy below fails and its
        // message shows the path that was tried.
        const QString name = QFileInfo::exists(built + "kavrinApp64") ? "kavrinApp64" : "kavrinApp";
        QVERIFY(QDir().mkpath(path(QStringLiteral("program"))));
        m_program = path(QStringLiteral("program/") + name);
        QVERIFY2(QFile::copy(built + name, m_program), qPrintable(built + name));
        // The folder empty must stay without files, as it is the whole PATH of the runs without
        // tools.
        for (const char *folder : {"work", "empty"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
        QVERIFY(!TestFFmpegPath().isEmpty());
        TestMediaSpec tiny;
        tiny.width = 64;
        tiny.height = 48;
        QCOMPARE(GenerateTestMedia(path(QStringLiteral("clip.mkv")), tiny), QString());
        QCOMPARE(GenerateTestMedia(path(QStringLiteral("clip2.mkv")), tiny), QString());
        TestMediaSpec longer = tiny;
        longer.seconds = 300.0;
        QCOMPARE(GenerateTestMedia(path(QStringLiteral("long.mkv")), longer), QString());
        QFile broken(path(QStringLiteral("broken.mp4")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        // One UTF-8 path on a line. The text may sit in the buffer of list until the end of this
        // function closes it, which is before the program first reads it.
        QFile list(path(QStringLiteral("inputs.LST")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(path(QStringLiteral("clip2.mkv")).toUtf8() + '\n');
        // A plain file where -OUTDIR=%T/a file/sub needs a folder, so that output folder cannot be
        // created.
        QFile aFile(path(QStringLiteral("a file")));
        QVERIFY(aFile.open(QIODevice::WriteOnly));
    }

    // The rows also fix which cause wins when several apply: a signal over a finished or an empty
    // run, a missing ffmpeg over the number of rows, an abort over an error.
    void exitStatus_data()
    {
        QTest::addColumn<TUnattendedOutcome>("outcome");
        QTest::addColumn<int>("status");
        const TUnattendedOutcome converted{.CheckedRows = 2, .ReachedEnd = true};
        QTest::newRow("converted") << converted << int(esConverted);
        QTest::newRow("no rows") << TUnattendedOutcome{} << int(esNoInput);
        QTest::newRow("no ffmpeg") << TUnattendedOutcome{.FFmpegFound = false} << int(esNoFFmpeg);
        QTest::newRow("no ffmpeg, rows") << TUnattendedOutcome{.FFmpegFound = false, .CheckedRows = 1} << int(esNoFFmpeg);
        QTest::newRow("failed") << TUnattendedOutcome{.CheckedRows = 2, .ReachedEnd = true, .ErrorCount = 1}
                                << int(esConversionFailed);
        QTest::newRow("stopped early") << TUnattendedOutcome{.CheckedRows = 2} << int(esRunStopped);
        QTest::newRow("aborted") << TUnattendedOutcome{.CheckedRows = 2, .ErrorCount = 1, .Aborted = true}
                                 << int(esAborted);
        // SIGINT is 2, so 128 + 2 = 130, although this run had reached its end; SIGTERM is 15 and
        // gives 143.
        QTest::newRow("SIGINT") << TUnattendedOutcome{.Signal = SIGINT, .CheckedRows = 2, .ReachedEnd = true} << 130;
        QTest::newRow("SIGTERM, nothing") << TUnattendedOutcome{.Signal = SIGTERM} << 143;
    }
    void exitStatus()
    {
        QFETCH(TUnattendedOutcome, outcome);
        QFETCH(int, status);
        QCOMPARE(UnattendedExitStatus(outcome), status);
    }

    // After a stop nothing waits for a person: a question is answered No, a box only with OK is OK.
    void stoppedServicesRefuse_data()
    {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<int>("answer");
        // The parentheses are needed: the stream operator binds tighter than the bitwise or, so
        // the flags would not be joined before entering the row. The icon bits must not change the
        // answer.
        QTest::newRow("yes/no") << (MB_YESNO | MB_ICONQUESTION) << IDNO;
        QTest::newRow("yes/no/cancel") << MB_YESNOCANCEL << IDNO;
        QTest::newRow("ok/cancel") << MB_OKCANCEL << IDCANCEL;
        QTest::newRow("ok") << (MB_OK | MB_ICONWARNING) << IDOK;
    }
    void stoppedServicesRefuse()
    {
        QFETCH(unsigned, flags);
        QFETCH(int, answer);
        TStoppedPlatformServices services;
        QCOMPARE(services.messageBox(QStringLiteral("Delete?"), QStringLiteral("Kavrin"), nullptr, flags), answer);
        QVERIFY(!services.powerOff());
        QVERIFY(services.browseForFolder(QString(), QString(), nullptr).isEmpty());
    }

    // Every path of an unattended run ends by itself with its status; what it leaves is checked too.
    void paths_data()
    {
        // Arguments name files with %T, which start() replaces, while present and absent hold
        // names relative to the temporary folder. The rows share that folder and run from top to
        // bottom, so a new row must not reuse an output name by accident.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withTools");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("present"); // files the run must leave
        QTest::addColumn<QStringList>("absent");  // and files it must not
        const QStringList unattended{"-AUTOCONVERT", "-AUTOCLOSE"};
        QTest::newRow("no such file") << unattended + QStringList{"%T/missing.mkv"} << true << int(esNoInput)
                                      << QStringList{} << QStringList{};
        QTest::newRow("a folder only") << unattended + QStringList{"%T"} << true << int(esNoInput) << QStringList{}
                                       << QStringList{};
        QTest::newRow("no ffmpeg") << unattended + QStringList{"%T/clip.mkv", "-OUTDIR=%T/noff"} << false
                                   << int(esNoFFmpeg) << QStringList{} << QStringList{"noff/clip.ogv"};
        QTest::newRow("folder cannot be made") << unattended + QStringList{"%T/clip.mkv", "-OUTDIR=%T/a file/sub"} << true
                                               << int(esRunStopped) << QStringList{} << QStringList{};
        QTest::newRow("folder cannot be made, silent 2")
            << unattended + QStringList{"%T/clip.mkv", "-OUTDIR=%T/a file/sub", "-SILENT=2"} << true << int(esRunStopped)
            << QStringList{} << QStringList{};
        QTest::newRow("converted") << unattended + QStringList{"%T/clip.mkv", "-OUTDIR=%T/out"} << true << int(esConverted)
                                   << QStringList{"out/clip.ogv"} << QStringList{};
        QTest::newRow("from a list") << unattended + QStringList{"%T/inputs.LST", "-OUTDIR=%T/listed"} << true
                                     << int(esConverted) << QStringList{"listed/clip2.ogv"} << QStringList{};
        QTest::newRow("not closing by itself needs a display")
            << QStringList{"-AUTOCONVERT", "%T/clip.mkv", "-OUTDIR=%T/shown"} << true << int(esNoDisplay) << QStringList{}
            << QStringList{"shown/clip.ogv"};
        QTest::newRow("relative output file") << unattended + QStringList{"-OUTFILE=named.ogv", "../clip.mkv"} << true
                                              << int(esConverted) << QStringList{"work/named.ogv"} << QStringList{};
        // out/clip.ogv is there from the row "converted". Skipping keeps it, makes no numbered
        // second file and still counts as esConverted.
        QTest::newRow("existing output skipped") << unattended + QStringList{"%T/clip.mkv", "-OUTDIR=%T/out", "-OVERWRITE=SKIP"}
                                                 << true << int(esConverted) << QStringList{"out/clip.ogv"}
                                                 << QStringList{"out/clip_001.ogv"};
        // Both inputs lead to the same output name, so the second result goes to both_001.ogv
        // instead of replacing the first.
        QTest::newRow("two inputs, one output file")
            << unattended + QStringList{"%T/clip.mkv", "%T/clip2.mkv", "-OUTFILE=%T/one/both.ogv", "-OVERWRITE=1"} << true
            << int(esConverted) << QStringList{"one/both.ogv", "one/both_001.ogv"} << QStringList{};
        // The two paths are spelled differently but name one file, so the result goes to
        // clip_001.ogv and the input survives. Keep this row after the skipping one, which
        // requires clip_001.ogv to be absent.
        QTest::newRow("output file is the input")
            << unattended + QStringList{"%T/out/clip.ogv", "-OUTFILE=%T/out/../out/clip.ogv", "-OVERWRITE=OVERWRITE"} << true
            << int(esConverted) << QStringList{"out/clip.ogv", "out/clip_001.ogv"} << QStringList{};
        // The good clip follows the broken one and must still be converted, while the status
        // reports the failure. These rows share the folder failed.
        for (const char *silence : {"-SILENT=0", "-SILENT", "-SILENT=NOERRORS"})
            QTest::newRow(qPrintable(QStringLiteral("ffmpeg fails, %1").arg(QLatin1String(silence))))
                << unattended + QStringList{"%T/broken.mp4", "%T/clip.mkv", "-OUTDIR=%T/failed", silence} << true
                << int(esConversionFailed) << QStringList{"failed/clip.ogv"} << QStringList{"failed/broken.ogv"};
    }
    void paths()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withTools);
        QFETCH(int, status);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QProcess program;
        start(program, arguments, withTools);
        const bool ended = program.waitForFinished(60000);
        // Killed before the check, because a failing QVERIFY2 leaves the function at once.
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the run did not end by itself");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == status,
                 qPrintable(QStringLiteral("status %1, expected %2; %3")
                                .arg(program.exitCode())
                                .arg(status)
                                .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
        // The size of a missing file is 0, so this catches missing and empty files alike.
        for (const QString &name : present)
            QVERIFY2(QFileInfo(path(name)).size() > 0, qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!QFileInfo::exists(path(name)), qPrintable(name));
        QVERIFY(ffmpegsMentioning(m_folder).isEmpty());
    }

    // A signal while ffmpeg writes: ffmpeg is frozen once the output holds data, so the output is
    // certainly unfinished (and not merely empty, which the run removes anyway) when the program is
    // told to stop. The program must kill it, remove what it wrote and end with 128 + the signal.
    void stopBySignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl+C") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void stopBySignal()
    {
        QFETCH(int, signal);
        const QString outDir = path(QStringLiteral("stopped%1").arg(signal));
        const QString output = outDir + QStringLiteral("/long.ogv");
        QProcess program;
        start(program, {"-AUTOCONVERT", "-AUTOCLOSE", "%T/long.mkv", "-OUTDIR=" + outDir});
        QList<TProc> converting;
        const bool writing = waitFor([&] {
            converting = ffmpegsMentioning(outDir);
            return (!converting.isEmpty() && QFileInfo(output).size() > 0) || program.state() == QProcess::NotRunning;
        }, 60000);
        if (program.state() == QProcess::NotRunning) {
            // Only a conversion that was over before it could be caught goes untested; an early end
            // of any other kind (a crash at start) is a fault.
            if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == esConverted)
                QSKIP("the conversion ended before it could be caught");
            QFAIL(qPrintable(QStringLiteral("the program ended before the signal: %1 status %2; %3")
                                 .arg(program.exitStatus() == QProcess::NormalExit ? "exit" : "crash")
                                 .arg(program.exitCode())
                                 .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
        }
        QVERIFY2(writing, "the output was not written in time");
        // The list has an entry here: the program still runs, so waitFor can have succeeded only
        // through its first condition, which needs a found ffmpeg.
        const qint64 ffmpeg = converting.constFirst().pid;
        QCOMPARE(converting.constFirst().parent, program.processId());
        // Freezing comes before the signal to the program, or the conversion could go on
        // meanwhile. A stopped process acts on SIGTERM only once it is continued, while SIGKILL
        // ends it at once, so a mere request to quit is not enough here.
        QCOMPARE(::kill(pid_t(ffmpeg), SIGSTOP), 0);
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        const bool ended = program.waitForFinished(60000);
        const bool ffmpegGone = waitFor([&] { return ffmpegsMentioning(outDir).isEmpty(); }, 10000);
        // Cleans up before the checks below can leave the function: a frozen ffmpeg would
        // otherwise never end by itself.
        if (!ffmpegGone)
            ::kill(pid_t(ffmpeg), SIGKILL);
        QVERIFY2(ended, "the program did not end after the signal");
        QVERIFY2(ffmpegGone, "ffmpeg outlived the program");
        // A process ended by the signal itself would be reported as a crash, so a normal exit
        // shows that the program handled the signal.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), int(esSignalBase) + signal);
        QVERIFY2(!QFileInfo::exists(output), "the unfinished output was left behind");
    }
};

QTEST_GUILESS_MAIN(TestUnattendedRun)
#include "tst_unattendedrun.moc"
