#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Console children (ffmpeg, ffprobe, ffplay) run synchronously on the user-interface thread: their
// merged output becomes lines of a text list and calls of the progress parser, while the event loop
// keeps the windows alive. Independent tool runs (the analysis of added files) may also run on
// worker threads, where they touch neither the event loop nor the parser nor the globals below.

// Longest piece of a line: longer lines are cut into pieces of at most this many bytes.
inline constexpr int ConsoleLineSize = 10240;
// Bytes taken from the child's output per read.
inline constexpr int ConsoleReadSize = 10241;

// The child of the innermost RunConsoleApp whose child still runs: its QProcess (the handle to end it
// with kill()) and its process id. When a nested run's child has ended, the outer run's child is
// described again. Null and 0 when no run has a running child.
struct TConsoleProcessInfo
{
    QProcess *Process = nullptr;
    qint64 ProcessId = 0;
};

// Receives the child's process id and each completed output line (cut before a zero character).
using TConsoleLineEvent = std::function<void(qint64 processId, const QString &line)>;

// The progress parser that every run calls after each line; empty until the progress window installs
// it. It may pump events and start a nested run.
extern TConsoleLineEvent ConsoleOutputParser;

class TConsoleRunControl;

// Runs exeFile with the arguments (no shell) in workDir (empty: the program's folder) with merged
// standard output and error and a pipe on standard input, and returns when the child has ended.
// LF, CR LF and CR end a line. A line ended by CR alone is followed by a line that replaces it in
// output (progress lines); any other line, and every piece of a line longer than ConsoleLineSize bytes,
// is a new entry. A CR alone right after a piece of exactly ConsoleLineSize bytes ends that line, so
// the next line replaces that last piece. A last line end other than a lone CR adds a final empty entry. Output is decoded as
// UTF-8; a multi-byte character is never cut. Returns ConsoleExitCode. Raises EOSError when the child
// cannot be started (a program given by its path that is not an executable file, or a working folder
// that does not exist, is told without starting one); when the parser raises an exception, the child is killed and the exception passes.
// Runs started from the parser nest: each returns before the one that started it goes on.
// A control, when given, reaches this run's child while the run waits (see TConsoleRunControl).
// Off the user-interface thread a run blocks its own thread instead: it processes no events, calls no
// parser, is not seen by ConsoleProcessInfo, StopConsoleChildren or a control, and is ended by the
// stop of the thread's TWorkerRunScope or the end of the program, however it ends; its lines and
// exit code are the same as on the UI thread.
int RunConsoleApp(const QString &exeFile, const QStringList &params, QStringList &output,
                  const QString &workDir = QString(), TConsoleRunControl *control = nullptr);

// Raises EOSError (ENOENT) unless exeFile is an executable file.
void RequireExecutableFile(const QString &exeFile);

// Lets the caller of a run end that run's child from elsewhere (a timer or a nested call while the run
// waits in its loop): through the run itself, never through a process id that may have been reused.
// A control serves one run at a time and must outlive it.
class TConsoleRunControl
{
public:
    TConsoleRunControl() = default;
    TConsoleRunControl(const TConsoleRunControl &) = delete;
    TConsoleRunControl &operator=(const TConsoleRunControl &) = delete;

    // Kills the child of the run; nothing when no run has this control or its child has ended. The run
    // then returns the code of a killed child (never 0).
    void Stop();
    [[nodiscard]] bool IsRunning() const;

private:
    friend int RunConsoleApp(const QString &, const QStringList &, QStringList &, const QString &,
                             TConsoleRunControl *);
    QProcess *m_process = nullptr;
};

// A stop request for tool runs on worker threads; any thread may raise it, once, for good.
class TToolRunStop
{
public:
    void Stop() { m_stopped.store(true); }
    [[nodiscard]] bool IsStopped() const { return m_stopped.load(); }

private:
    std::atomic_bool m_stopped = false;
};

// While it lives on a worker thread, RunConsoleApp calls on that thread kill their child within
// WorkerStopPollMs once stop is raised, and return the code of a killed child. Scopes nest; stop
// must outlive the scope.
class TWorkerRunScope
{
public:
    explicit TWorkerRunScope(const TToolRunStop &stop);
    ~TWorkerRunScope();
    TWorkerRunScope(const TWorkerRunScope &) = delete;
    TWorkerRunScope &operator=(const TWorkerRunScope &) = delete;

private:
    const TToolRunStop *m_outer;
};

// How often a worker run looks at its stop while its child is silent.
inline constexpr int WorkerStopPollMs = 20;

// Whether the stop of the calling thread's innermost TWorkerRunScope is raised; false outside one.
[[nodiscard]] bool WorkerRunStopped();

// Kills the child of every run that waits for one, innermost first (closing the program stops a
// preview's ffplay and the analysis nested inside it alike); each run then returns the code of a
// killed child (never 0). Nothing when no child runs.
void StopConsoleChildren();

// The current child; see TConsoleProcessInfo.
[[nodiscard]] TConsoleProcessInfo ConsoleProcessInfo();

// Whether a run on the user-interface thread has not returned yet, its child running or not: after the
// child's end the run still hands over its last lines, and the parser pumps events meanwhile. What
// must not happen under a run (closing the program) waits until this is false.
[[nodiscard]] bool ConsoleRunActive();

// Writes text (in practice "q"), encoded as UTF-8, to the standard input of ConsoleProcessInfo's child
// and waits until the pipe has taken it. False, writing nothing, when no child runs or text is empty;
// false when the write fails.
bool WriteToChildStdin(const QString &text);

// The code a run returns for a child that ended with this status and code: its exit code, or 128 + the
// signal number when a signal ended it. Never 0 unless the child itself exited with 0.
[[nodiscard]] int ConsoleExitCode(QProcess::ExitStatus status, int exitCode);
