/*
 * Writes small shell scripts into a temporary folder, runs them through RunConsoleApp and compares
 * the returned code and the collected lines with the expected ones. Tests that must act while a
 * child is running set the global ConsoleOutputParser to a lambda; it is called from within the
 * run, so it can look at ConsoleProcessInfo, write to the child's standard input, start a nested
 * run or throw. Such a lambda holds references to locals of its test, so cleanup() has to clear
 * the parser before the next test runs. Where both kinds of thread must agree, runOn() repeats the
 * same call on the calling thread and on a worker.
 */
#include "base/exceptions.h"
#include "base/winsystem.h"
#include "core/consolerunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs work on a thread of its own, as the file adder's readers do, and raises what it raised.
void onWorkerThread(const std::function<void()> &work)
{
    // An exception that leaves a thread's function would end the whole program, so it is kept here
    // and raised again on the calling thread. No lock is needed: the worker writes it before it
    // ends, and it is read after wait() has returned.
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->start();
    // Blocks without an event loop, so work must not depend on events handled by the calling
    // thread. The wait also keeps the locals captured by reference alive for as long as the worker
    // uses them.
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

// The run on the user-interface thread, or on a worker thread; both must give the same.
int runOn(bool worker, const QString &exe, const QStringList &params, QStringList &output,
          const QString &workDir = QString())
{
    if (!worker)
        return RunConsoleApp(exe, params, output, workDir);
    // If the run throws, onWorkerThread throws again and the return is not reached, so a caller
    // never gets this -1 in place of an exception.
    int code = -1;
    onWorkerThread([&] { code = RunConsoleApp(exe, params, output, workDir); });
    return code;
}

} // namespace

// Console children: lines, exit codes, arguments, folders, standard input and nested runs, with small
// shell scripts standing in for the tools, and once with the real ffmpeg.
class TestConsoleRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void outputBecomesLines_data();
    void outputBecomesLines();
    void parserGetsEveryCompletedLine();
    void runIsActiveUntilItReturns();
    void exitCodes_data();
    void exitCodes();
    void exitCodeDecision_data();
    void exitCodeDecision();
    void argumentsArriveUnchanged_data();
    void argumentsArriveUnchanged();
    void workingFolder_data();
    void workingFolder();
    void startFailureRaises_data();
    void startFailureRaises();
    void nestedRunsKeepTheOuterChildReachable();
    void parserExceptionEndsTheRun();
    void controlStopsItsRunOnly();
    void workerRunStaysOffTheUserInterface();
    void workerRunEndsOnItsStop();
    void realFFmpeg();
    void realFFmpegStopsOnQ();

private:
    QString script(const QString &name, const QByteArray &body);
    // Lives as long as the test object, so the rows of one test write the same script name again
    // and again; opening it for writing empties the old content first.
    QTemporaryDir m_dir;
};

QString TestConsoleRunner::script(const QString &name, const QByteArray &body)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // QVERIFY can't be used here, because on failure it returns without a value; qFatal ends the
    // program instead, as no test can go on without its script.
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + '\n') < 0)
        qFatal("cannot write %s", qPrintable(path));
    // Adds the owner's execute right to the rights the file already has; without it the start
    // would fail. The QFile closes on return, so the script is completely written and no longer
    // open for writing when a test runs it.
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

void TestConsoleRunner::cleanup()
{
    // Qt Test calls this after each row of a test too, also when the row failed. The checks below
    // then hold a run to leaving nothing behind: no process id, no active run, and a write to
    // standard input that reports false.
    ConsoleOutputParser = nullptr;
    QCOMPARE(ConsoleProcessInfo().ProcessId, 0);
    QVERIFY(!ConsoleRunActive());
    QVERIFY(!WriteToChildStdin(QStringLiteral("q")));
}

void TestConsoleRunner::outputBecomesLines_data()
{
    // 10240 is the length at which a line is cut; the long rows below are built around it.
    const QString x10240(10240, u'x');
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");
    // The raw strings hand the backslashes to the shell's printf, which turns them into the real
    // characters. A line end opens a further entry, so two ended lines give three entries, the
    // last one empty.
    QTest::newRow("CR LF adds a last empty entry") << QByteArray(R"(printf 'a\r\nb\r\n')")
                                                   << QStringList{"a", "b", ""};
    QTest::newRow("LF") << QByteArray(R"(printf 'a\nb\n')") << QStringList{"a", "b", ""};
    QTest::newRow("no last line end") << QByteArray(R"(printf 'a\nb')") << QStringList{"a", "b"};
    QTest::newRow("empty lines") << QByteArray(R"(printf '\n\r\n')") << QStringList{"", "", ""};
    // A child that prints nothing still leaves one empty entry, not an empty list.
    QTest::newRow("no output") << QByteArray("true") << QStringList{""};
    // A lone CR lets the next line overwrite the entry: p1 becomes p2, then p3. The CR at the very
    // end adds no empty entry, unlike an LF.
    QTest::newRow("CR lines replace each other")
        << QByteArray(R"(printf 'p1\rp2\rp3\r')") << QStringList{"p3"};
    QTest::newRow("after LF the first CR line is new")
        << QByteArray(R"(printf 'head\np1\rp2\rp3\r')") << QStringList{"head", "p3"};
    // What counts is how the line before ended, not the line itself: frame=3 ends with LF but
    // follows a CR, so it replaces frame=2, and video:1kB follows an LF, so it gets an entry of
    // its own.
    QTest::newRow("ffmpeg: progress ended by LF replaces, report follows")
        << QByteArray(R"(printf 'Stream #0\nframe=1\rframe=2\rframe=3\nvideo:1kB\n')")
        << QStringList{"Stream #0", "frame=3", "video:1kB", ""};
    QTest::newRow("lone CR then CR LF") << QByteArray(R"(printf 'p1\rp2\r\nnext\r\n')")
                                        << QStringList{"p2", "next", ""};
    // 25000 characters without a line end give 10240 + 10240 + 4520. This is no raw string, so the
    // backslash for tr is doubled.
    QTest::newRow("long line cut into new entries")
        << QByteArray("head -c 25000 /dev/zero | tr '\\0' x")
        << QStringList{x10240, x10240, QString(4520, u'x')};
    // The piece is full just as the LF arrives; the LF must then end that piece and not add an
    // empty entry before "next".
    QTest::newRow("line of exactly the limit, LF")
        << QByteArray(R"(head -c 10240 /dev/zero | tr '\0' x; printf '\nnext\n')")
        << QStringList{x10240, "next", ""};
    QTest::newRow("line of exactly the limit, CR LF")
        << QByteArray(R"(head -c 10240 /dev/zero | tr '\0' x; printf '\r\nnext\r\n')")
        << QStringList{x10240, "next", ""};
    QTest::newRow("line of exactly the limit, lone CR: the next line replaces it")
        << QByteArray(R"(printf 'head\n'; head -c 10240 /dev/zero | tr '\0' x; printf '\rp2\rp3\r')")
        << QStringList{"head", "p3"};
    // 20480 characters make two full pieces. The CR belongs to the second one, so p2 replaces that
    // and the first stays; p2 itself ends with CR LF, so "next" is a new entry.
    QTest::newRow("line of twice the limit, lone CR: the next line replaces the last piece")
        << QByteArray(R"(head -c 20480 /dev/zero | tr '\0' x; printf '\rp2\r\nnext\n')")
        << QStringList{x10240, "p2", "next", ""};
    // A line over the limit does not replace what a CR left behind: p1 stays, and the 10241
    // characters follow as pieces of 10240 and 1.
    QTest::newRow("long line after CR lines")
        << QByteArray(R"(printf 'p1\r'; head -c 10241 /dev/zero | tr '\0' x; printf '\n')")
        << QStringList{"p1", x10240, "x", ""};
    // The limit counts bytes: 10239 x and the two bytes of é make 10241, so a cut at 10240 would
    // split the é. The first piece stops at 10239 instead.
    QTest::newRow("character at the cut moves whole to the next piece")
        << QByteArray(R"(head -c 10239 /dev/zero | tr '\0' x; printf '\303\251z\n')")
        << QStringList{QString(10239, u'x'), "éz", ""};
    // The euro sign is the three bytes 342 202 254 in octal. The pause makes it likely that the
    // first two arrive in a read of their own, so they must be held until the third comes.
    QTest::newRow("character split across reads")
        << QByteArray(R"(printf '\342\202'; sleep 0.1; printf '\254 5\n')") << QStringList{"€ 5", ""};
    // The byte 377 octal (0xFF) occurs nowhere in valid UTF-8, so it becomes U+FFFD and the text
    // around it is kept.
    QTest::newRow("invalid UTF-8 is replaced") << QByteArray(R"(printf 'a\377b\n')")
                                               << QStringList{QStringLiteral("a\uFFFDb"), ""};
}

void TestConsoleRunner::outputBecomesLines()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);
    const QString exe = script(QStringLiteral("lines.sh"), body);
    for (const bool worker : {false, true}) {
        QStringList output;
        QCOMPARE(runOn(worker, exe, {}, output), 0);
        QCOMPARE(output.size(), lines.size());
        QCOMPARE(output, lines);
    }
}

// The parser also sees lines that a later one replaces, and lines are cut at a zero character.
void TestConsoleRunner::parserGetsEveryCompletedLine()
{
    // The shell prints its own process id first, which is later compared with the id the parser
    // was given.
    const QString exe = script(QStringLiteral("parser.sh"), R"(echo "pid $$"; printf 'a\r\nb\rc\n\000z\n')");
    QStringList seen;
    QStringList output;
    qint64 pid = -1;
    ConsoleOutputParser = [&](qint64 processId, const QString &line) {
        seen.append(line);
        if (line.startsWith(u"pid "))
            pid = processId;
        // The line is already the last entry of output when the parser is called. Only the start
        // is compared, because the entry can be longer than the line: for a zero character
        // followed by z the parser gets an empty text.
        QCOMPARE(output.last().left(line.size()), line);
    };
    QCOMPARE(RunConsoleApp(exe, {}, output), 0);
    // The b is seen here although c then replaces it in output. The first empty text is the line
    // cut at its zero character, the second is the empty entry after the last LF.
    QCOMPARE(seen.mid(1), (QStringList{"a", "b", "c", "", ""}));
    QCOMPARE(output.mid(1), (QStringList{"a", "c", QString(QChar(0)) + u'z', ""}));
    QCOMPARE(seen.first(), "pid " + QString::number(pid));
}

void TestConsoleRunner::exitCodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("0") << QByteArray("exit 0") << 0;
    QTest::newRow("3") << QByteArray("echo failing; exit 3") << 3;
    QTest::newRow("255") << QByteArray("exit 255") << 255;
    // The shell kills itself, so there is no exit status of its own; the result is 128 plus the
    // signal number, as shells report it, here 137.
    QTest::newRow("killed") << QByteArray("kill -KILL $$") << 128 + 9;
    QTest::newRow("terminated") << QByteArray("kill -TERM $$") << 128 + 15;
    QTest::newRow("hung up") << QByteArray("kill -HUP $$") << 128 + 1;
}

void TestConsoleRunner::exitCodes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    const QString exe = script(QStringLiteral("exit.sh"), body);
    for (const bool worker : {false, true}) {
        QStringList output;
        QCOMPARE(runOn(worker, exe, {}, output), code);
    }
}

// Tests the rule alone, without a process. With a crash exitCode stands for the signal, so 9 gives
// 137; a crash with 0 gives 128 and so can't be mistaken for success.
void TestConsoleRunner::exitCodeDecision_data()
{
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("result");
    QTest::newRow("exited 0") << false << 0 << 0;
    QTest::newRow("exited 1") << false << 1 << 1;
    QTest::newRow("signal 9") << true << 9 << 137;
    QTest::newRow("crash without a signal number") << true << 0 << 128;
}

void TestConsoleRunner::exitCodeDecision()
{
    QFETCH(bool, crashed);
    QFETCH(int, exitCode);
    QFETCH(int, result);
    QCOMPARE(ConsoleExitCode(crashed ? QProcess::CrashExit : QProcess::NormalExit, exitCode), result);
}

void TestConsoleRunner::argumentsArriveUnchanged_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("file names") << QStringList{"-i", "/tmp/my video.avi", "out \"1\".ogv", "it's"};
    // A shell would expand or split on these characters; they arrive as they are only if no shell
    // handles the arguments on the way.
    QTest::newRow("shell characters") << QStringList{"$HOME", "`id`", "100%", "a&b", "x;y", "*", "~"};
    QTest::newRow("empty and non-ASCII") << QStringList{"", "Ünïcödé 日本"};
}

void TestConsoleRunner::argumentsArriveUnchanged()
{
    QFETCH(QStringList, arguments);
    // Prints the number of arguments and then each one in brackets, so that an empty argument
    // shows as []. Some shells' echo changes backslashes, which is why a row with a backslash
    // would need another way of printing.
    const QString exe = script(QStringLiteral("args.sh"), R"(echo $#; for a in "$@"; do echo "[$a]"; done)");
    QStringList expected{QString::number(arguments.size())};
    for (const QString &argument : arguments)
        expected.append(u'[' + argument + u']');
    // The LF after the last line leaves one more empty entry, also when there are no arguments and
    // the number is the only line.
    expected.append(QString());
    QStringList output;
    QCOMPARE(RunConsoleApp(exe, arguments, output), 0);
    QCOMPARE(output, expected);
}

void TestConsoleRunner::workingFolder_data()
{
    QTest::addColumn<QString>("workDir");
    QTest::addColumn<QString>("folder");
    // pwd -P prints the path with links resolved, so the expected folder is resolved as well; the
    // temporary folder may be reached through a link.
    QTest::newRow("given") << m_dir.path() << QDir(m_dir.path()).canonicalPath();
    QTest::newRow("empty: the program's folder") << QString() << QDir(GetExeDir()).canonicalPath();
}

void TestConsoleRunner::workingFolder()
{
    QFETCH(QString, workDir);
    QFETCH(QString, folder);
    QStringList output;
    QCOMPARE(RunConsoleApp(script(QStringLiteral("pwd.sh"), "pwd -P"), {}, output, workDir), 0);
    QCOMPARE(output.value(0), folder);
}

void TestConsoleRunner::startFailureRaises_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("workDir");
    QTest::newRow("missing executable") << m_dir.filePath(QStringLiteral("missing")) << QString();
    // Only the path is given here; the test itself creates the file, without the execute right.
    QTest::newRow("not executable") << m_dir.filePath(QStringLiteral("plain.txt")) << QString();
    // The program exists, so the folder alone makes the start fail; the run must not go on in some
    // other folder.
    QTest::newRow("missing folder") << QStringLiteral("/bin/true") << m_dir.filePath(QStringLiteral("nowhere"));
}

void TestConsoleRunner::startFailureRaises()
{
    QFETCH(QString, exe);
    QFETCH(QString, workDir);
    QFile plain(m_dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const bool worker : {false, true}) {
        QStringList output;
        QVERIFY_THROWS_EXCEPTION(EOSError, runOn(worker, exe, {QStringLiteral("-x")}, output, workDir));
        // A failed start adds nothing to output, not even the empty entry that a silent child
        // leaves.
        QVERIFY(output.isEmpty());
    }
}

// A run started from the parser describes its own child while that runs; once it has ended the outer
// child is current again and "q" reaches it.
void TestConsoleRunner::nestedRunsKeepTheOuterChildReachable()
{
    // The child prints its name and process id, waits for a single byte, reports it and exits with
    // its second argument. Because head -c 1 stops after one byte, the text needs no line end and
    // standard input may stay open.
    const QByteArray body = R"(echo "$1 $$"; x=$(head -c 1); echo "$1 got $x"; exit $2)";
    const QString exe = script(QStringLiteral("child.sh"), body);
    QStringList outerOutput;
    QStringList innerOutput;
    qint64 outerPid = 0;
    int innerResult = -1;
    // This lambda is entered again while its first call is still going on: the outer child's line
    // starts the inner run, and the inner child's lines come here before RunConsoleApp returns to
    // that first call.
    ConsoleOutputParser = [&](qint64 processId, const QString &line) {
        if (line == "inner " + QString::number(processId)) {
            QCOMPARE(ConsoleProcessInfo().ProcessId, processId);
            QVERIFY(WriteToChildStdin(QStringLiteral("i")));
        } else if (line.isEmpty() && processId != outerPid) {
            QCOMPARE(ConsoleProcessInfo().ProcessId, outerPid); // the inner child has ended
        } else if (line == "outer " + QString::number(processId)) {
            // Must be set before the inner run starts, since the branch above tells the inner
            // child's empty last line from the outer's own by this id.
            outerPid = processId;
            QCOMPARE(ConsoleProcessInfo().ProcessId, processId);
            innerResult = RunConsoleApp(exe, {QStringLiteral("inner"), QStringLiteral("2")}, innerOutput);
            QCOMPARE(ConsoleProcessInfo().ProcessId, processId);
            QVERIFY(WriteToChildStdin(QStringLiteral("q")));
        }
    };
    // The two codes differ, 4 outside and 2 inside, so a mix-up of the runs' results would show.
    QCOMPARE(RunConsoleApp(exe, {QStringLiteral("outer"), QStringLiteral("4")}, outerOutput), 4);
    QCOMPARE(innerResult, 2);
    QCOMPARE(innerOutput.value(1), QStringLiteral("inner got i"));
    QCOMPARE(outerOutput.value(1), QStringLiteral("outer got q"));
}

// The last line comes after the child's end: no child runs then, but the run has not returned.
void TestConsoleRunner::runIsActiveUntilItReturns()
{
    // "last" has no line end, so it isn't known to be complete until the child's output ends; that
    // is what delays it past the child's end.
    const QString exe = script(QStringLiteral("last.sh"), R"(printf 'first\nlast')");
    QStringList seen;
    ConsoleOutputParser = [&seen](qint64, const QString &line) {
        seen << line + (ConsoleProcessInfo().Process ? " child" : " no child") + (ConsoleRunActive() ? ", active" : "");
    };
    QStringList output;
    QCOMPARE(RunConsoleApp(exe, {}, output), 0);
    QCOMPARE(seen.last(), QStringLiteral("last no child, active"));
    QVERIFY(!ConsoleRunActive());
}

// The exception passes to the caller, and the child does not outlive its run.
void TestConsoleRunner::parserExceptionEndsTheRun()
{
    // exec puts sleep in the place of the shell, so killing the child ends sleep too and no
    // grandchild is left holding the output open.
    const QString exe = script(QStringLiteral("wait.sh"), "echo started; exec sleep 30");
    ConsoleOutputParser = [](qint64, const QString &) { throw EConvertError(QStringLiteral("parser")); };
    QStringList output;
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(EConvertError, RunConsoleApp(exe, {}, output));
    // Well under the 30 seconds of the sleep, so a run that waited for its child instead of ending
    // it fails here.
    QVERIFY(timer.elapsed() < 5000);
    // The line was stored before the parser threw, and the list stays as it was then, without an
    // empty entry at the end.
    QCOMPARE(output, QStringList{QStringLiteral("started")});
}

// A control given to the outer run ends the outer child from a nested run's loop; the nested run goes
// on, and a control whose run has ended stops nothing. The nested child ends when it reads a line,
// which it gets once the outer child was stopped.
void TestConsoleRunner::controlStopsItsRunOnly()
{
    const QString outer = script(QStringLiteral("outer.sh"), R"(echo outer; exec sleep 30)");
    const QString inner = script(QStringLiteral("inner.sh"), R"(echo inner; exec head -n 1)");
    TConsoleRunControl outerControl;
    TConsoleRunControl innerControl;
    QStringList innerOutput;
    int innerResult = -1;
    ConsoleOutputParser = [&](qint64, const QString &line) {
        if (line != QStringLiteral("outer"))
            return;
        // Only queued here; it fires once an event loop turns, which is that of the inner run
        // started right below. By then the inner child is the current one, so the text written
        // goes to it and not to the outer child being stopped.
        QTimer::singleShot(0, [&] {
            QVERIFY(outerControl.IsRunning());
            outerControl.Stop();
            QVERIFY(WriteToChildStdin(QStringLiteral("go on\n")));
        });
        innerResult = RunConsoleApp(inner, {}, innerOutput, {}, &innerControl);
    };
    // A stop before the run has begun must not carry over to it: the inner run still ends with 0
    // below.
    innerControl.Stop();
    QStringList outerOutput;
    QElapsedTimer timer;
    timer.start();
    // Stop() shows as signal 9, so the result is 137. The outer run can return only after the
    // nested one, which is called from its parser.
    QCOMPARE(RunConsoleApp(outer, {}, outerOutput, {}, &outerControl), 128 + 9);
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(innerResult, 0);
    QCOMPARE(innerOutput, (QStringList{"inner", "go on", ""}));
    QVERIFY(!outerControl.IsRunning());
    outerControl.Stop();
}

// A run on a worker thread hands its lines to no parser (which belongs to the windows).
void TestConsoleRunner::workerRunStaysOffTheUserInterface()
{
    const QString exe = script(QStringLiteral("worker.sh"), R"(echo one; echo two)");
    QStringList seen;
    ConsoleOutputParser = [&seen](qint64, const QString &line) { seen.append(line); };
    QStringList output;
    int code = -1;
    // The parser is set during this run, so an empty list afterwards shows that it was not called,
    // while the lines still reach output.
    onWorkerThread([&] { code = RunConsoleApp(exe, {}, output); });
    QCOMPARE(code, 0);
    QCOMPARE(output, (QStringList{"one", "two", ""}));
    QVERIFY(seen.isEmpty());
}

// A stop raised from another thread kills the child of every worker run that watches it; the runs
// return the code of a killed child.
void TestConsoleRunner::workerRunEndsOnItsStop()
{
    const QString exe = script(QStringLiteral("long.sh"), R"(echo started; exec sleep 30)");
    TToolRunStop stop;
    constexpr int Runs = 3;
    // Both vectors have their full size before the first thread starts and each thread writes its
    // own element, so they need no lock.
    std::vector<QStringList> outputs(Runs);
    std::vector<int> codes(Runs, -1);
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic_int started = 0;
    for (int i = 0; i < Runs; ++i) {
        // i is captured by value because the loop goes on changing it; the rest by reference,
        // which the waits below keep valid.
        threads.emplace_back(QThread::create([&, i] {
            // Ties stop to the runs of this thread, as RunConsoleApp isn't given it as a
            // parameter; the scope must therefore last until the run returns.
            const TWorkerRunScope scope(stop);
            ++started;
            codes[size_t(i)] = RunConsoleApp(exe, {}, outputs[size_t(i)]);
        }));
        threads.back()->start();
    }
    // Counts threads that have entered their scope, not children that have started, so the stop
    // may come before or after a child's start; the expected code is 137 either way.
    QTRY_COMPARE(started.load(), Runs);
    stop.Stop();
    for (const auto &thread : threads)
        QVERIFY(thread->wait());
    for (const int code : codes)
        QCOMPARE(code, 128 + 9);
}

void TestConsoleRunner::realFFmpeg()
{
    const QString ffmpeg = QStringLiteral("/usr/bin/ffmpeg");
    if (!QFile::exists(ffmpeg))
        QSKIP("ffmpeg is not installed");
    // The blank in the name must survive as part of one argument; the output line checked below
    // shows the name whole.
    const QString clip = m_dir.filePath(QStringLiteral("clip 1.ogv"));
    QStringList output;
    QCOMPARE(RunConsoleApp(ffmpeg,
                           {"-nostdin", "-f", "lavfi", "-i", "testsrc=duration=1:size=160x120:rate=10", "-f",
                            "lavfi", "-i", "sine=duration=1", "-c:v", "libtheora", "-c:a", "libvorbis", "-y", clip},
                           output),
             0);
    QVERIFY(output.first().startsWith(u"ffmpeg version"));
    QCOMPARE(output.filter("Output #0, ogv, to '" + clip + "':").size(), 1);

    output.clear();
    // With an input but no output file ffmpeg prints what it found in the input and exits with 1,
    // so 1 is the expected result here.
    QCOMPARE(RunConsoleApp(ffmpeg, {"-i", clip}, output), 1);
    QCOMPARE(output.filter(QStringLiteral("Duration: 00:00:01")).size(), 1);
    QCOMPARE(output.filter(QStringLiteral("Stream #0:0")).size(), 1);
    QCOMPARE(output.filter(QStringLiteral("Stream #0:1")).size(), 1);
}

// "q" on standard input ends ffmpeg cleanly.
void TestConsoleRunner::realFFmpegStopsOnQ()
{
    const QString ffmpeg = QStringLiteral("/usr/bin/ffmpeg");
    if (!QFile::exists(ffmpeg))
        QSKIP("ffmpeg is not installed");
    bool wroteQ = false;
    QElapsedTimer timer;
    ConsoleOutputParser = [&](qint64, const QString &line) {
        // Writes at the first progress line. If the write fails, wroteQ stays false and the next
        // progress line tries again, with the timer started anew.
        if (!wroteQ && line.startsWith(u"frame=")) {
            timer.start();
            wroteQ = WriteToChildStdin(QStringLiteral("q"));
        }
    };
    QStringList output;
    // Progress lines every 50 ms: the first comes at once.
    QCOMPARE(RunConsoleApp(ffmpeg,
                           {"-stats_period", "0.05", "-re", "-f", "lavfi", "-i", "testsrc=duration=60:size=160x120:rate=10",
                            "-f", "null", "-"},
                           output),
             0);
    // Checked before the time, since the timer is started only along with the write. The -re
    // option reads the 60-second source at its own speed, so an end within 5 seconds can only come
    // from the q.
    QVERIFY(wroteQ);
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(output.contains(QStringLiteral("[q] command received. Exiting.")));
}

// Gives the tests a QCoreApplication, whose event loop needs no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConsoleRunner)
#include "tst_consolerunner.moc"
