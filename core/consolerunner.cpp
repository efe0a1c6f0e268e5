#include "core/consolerunner.h"

#include "base/asidework.h"
#include "base/exceptions.h"
#include "base/winsystem.h"
#include "core/commandline.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>

#include <vector>

#include <errno.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

TConsoleLineEvent ConsoleOutputParser;

namespace {

// How long WriteToChildStdin waits for the pipe to take the text.
constexpr int StdinWriteWaitMs = 1000;

// The children of the running runs, innermost last (a child may have ended while its run still
// hands over its last lines).
std::vector<QProcess *> RunningChildren;

// The stop that worker runs on this thread watch; null outside a TWorkerRunScope.
thread_local const TToolRunStop *WorkerRunStop = nullptr;

// Keeps a run's child on RunningChildren for the run's lifetime, and kills the child when the run ends
// early because the parser raised an exception.
class RunningChildEntry
{
public:
    explicit RunningChildEntry(QProcess &process) : m_process(process)
    {
        RunningChildren.push_back(&process);
    }
    ~RunningChildEntry()
    {
        RunningChildren.pop_back();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    RunningChildEntry(const RunningChildEntry &) = delete;
    RunningChildEntry &operator=(const RunningChildEntry &) = delete;

private:
    QProcess &m_process;
};

// The number of bytes at the end of bytes that start a UTF-8 character without completing it.
qsizetype IncompleteUtf8Tail(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype tail = 1; tail <= 3 && tail <= size; ++tail) {
        const uchar c = uchar(bytes.at(size - tail));
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead byte
        const qsizetype needed = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return needed > tail ? tail : 0;
    }
    return 0;
}

// Turns the child's output bytes into entries of the output list and calls of the parser.
class ConsoleLineBuilder
{
public:
    // withParser: each line also goes to ConsoleOutputParser (on the user-interface thread only).
    ConsoleLineBuilder(QStringList &output, qint64 processId, bool withParser)
        : m_output(output), m_processId(processId), m_withParser(withParser)
    {
        m_line.reserve(ConsoleLineSize);
    }

    void addBytes(const char *data, qint64 size)
    {
        for (qint64 i = 0; i < size; ++i) {
            const char c = data[i];
            const Previous previous = m_previous;
            m_previous = Previous::Other;
            if (c == '\n') {
                // After a CR or a cut the line has been handed over already.
                if (previous == Previous::Other)
                    flush(m_line.size());
                m_newLine = true;
            } else if (c == '\r') {
                // A line that ended exactly at a cut has been handed over already; the next line
                // still replaces its last piece.
                if (previous == Previous::Cut)
                    m_newLine = false;
                else
                    flush(m_line.size());
                m_previous = Previous::Cr;
            } else {
                m_line.append(c);
                if (m_line.size() == ConsoleLineSize)
                    cut();
            }
        }
    }

    // The text after the last line end; after a line end other than a lone CR an empty last entry.
    void finish()
    {
        if (m_newLine || !m_line.isEmpty())
            flush(m_line.size());
    }

private:
    enum class Previous { Other, Cr, Cut };

    // A full buffer becomes an entry of its own, and so does the text after it. A character that the
    // size limit would split stays for the next piece.
    void cut()
    {
        m_newLine = true;
        flush(m_line.size() - IncompleteUtf8Tail(m_line));
        m_newLine = true;
        if (m_line.isEmpty())
            m_previous = Previous::Cut;
    }

    void flush(qsizetype length)
    {
        const QString text = QString::fromUtf8(m_line.constData(), length);
        m_line.remove(0, length);
        if (m_newLine || m_output.isEmpty())
            m_output.append(text);
        else
            m_output.last() = text;
        m_newLine = false;
        if (!m_withParser)
            return;
        // A copy: the parser may replace itself.
        const TConsoleLineEvent parser = ConsoleOutputParser;
        if (parser)
            parser(m_processId, text.left(text.indexOf(QChar(0))));
    }

    QStringList &m_output;
    const qint64 m_processId;
    const bool m_withParser;
    QByteArray m_line;
    bool m_newLine = true; // the next flushed line is a new entry, not a replacement of the last one
    Previous m_previous = Previous::Other; // what the last byte did
};

void StartChild(QProcess &process, const QString &exeFile, const QStringList &params, const QString &workDir)
{
    QString dir = workDir.isEmpty() ? GetExeDir() : workDir;
    if (dir.isEmpty())
        dir = QStringLiteral("/");
    // A start that must fail is not tried: under qemu-user (the 32-bit program on a kernel that cannot
    // start it) a child that cannot run its program may hang on its way out, and its run with it.
    if (exeFile.contains(u'/'))
        RequireExecutableFile(exeFile);
    if (!QFileInfo(dir).isDir())
        throw EOSError(QStringLiteral("Cannot run %1: the folder \"%2\" does not exist.")
                           .arg(DisplayCommandLine(exeFile, params), dir),
                       ENOENT);
    process.setProgram(exeFile);
    process.setArguments(params);
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        throw EOSError(QStringLiteral("Cannot run %1: %2")
                           .arg(DisplayCommandLine(exeFile, params), process.errorString()),
                       0);
}

// Reads the child's output until it ends. waitForMore returns when there may be more to read (or the
// child ended).
void ReadUntilEnd(QProcess &process, ConsoleLineBuilder &lines, const std::function<void()> &waitForMore)
{
    char buffer[ConsoleReadSize];
    for (;;) {
        const qint64 count = process.read(buffer, sizeof buffer);
        if (count > 0)
            lines.addBytes(buffer, count);
        else if (process.state() == QProcess::NotRunning)
            break;
        else
            waitForMore();
    }
    lines.finish();
}

// The child is killed when the program ends before it, even by _exit (a stop signal while the program
// starts). The kernel tells the child when the thread that started it ends: a worker's run keeps its
// thread until the child has ended, so only the program's end comes first.
void EndWithTheProgram(QProcess &process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        // Between fork and exec: nothing but system calls.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
}

// A run off the user-interface thread: the thread blocks, looking at its stop between waits.
int RunBesideUserInterface(const QString &exeFile, const QStringList &params, QStringList &output,
                           const QString &workDir)
{
    QProcess process;
    EndWithTheProgram(process);
    StartChild(process, exeFile, params, workDir);
    ConsoleLineBuilder lines(output, process.processId(), false);
    const TToolRunStop *stop = WorkerRunStop;
    ReadUntilEnd(process, lines, [&process, stop] {
        if (stop && stop->IsStopped()) {
            process.kill();
            process.waitForFinished(-1);
        } else
            process.waitForReadyRead(WorkerStopPollMs);
    });
    return ConsoleExitCode(process.exitStatus(), process.exitCode());
}

} // namespace

bool WorkerRunStopped()
{
    return WorkerRunStop && WorkerRunStop->IsStopped();
}

TWorkerRunScope::TWorkerRunScope(const TToolRunStop &stop) : m_outer(WorkerRunStop)
{
    WorkerRunStop = &stop;
}

TWorkerRunScope::~TWorkerRunScope()
{
    WorkerRunStop = m_outer;
}

int ConsoleExitCode(QProcess::ExitStatus status, int exitCode)
{
    // A crashed child's code is its signal number; a shell reports 128 + it, and never 0.
    return status == QProcess::CrashExit ? 128 + exitCode : exitCode;
}

void RequireExecutableFile(const QString &exeFile)
{
    const QFileInfo info(exeFile);
    if (!info.isFile() || !info.isExecutable())
        throw EOSError(QStringLiteral("Cannot run \"%1\": it is not an executable file.").arg(exeFile), ENOENT);
}

int RunConsoleApp(const QString &exeFile, const QStringList &params, QStringList &output,
                  const QString &workDir, TConsoleRunControl *control)
{
    if (!OnUserInterfaceThread())
        return RunBesideUserInterface(exeFile, params, output, workDir);
    QProcess process;
    StartChild(process, exeFile, params, workDir);
    const RunningChildEntry entry(process);
    if (control)
        control->m_process = &process;
    const auto unbindControl = qScopeGuard([control] {
        if (control)
            control->m_process = nullptr;
    });
    ConsoleLineBuilder lines(output, process.processId(), true);

    // The loop sleeps until the child writes or ends; lines are handled outside it, so a run started
    // from the parser cannot interleave with this one's lines.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    ReadUntilEnd(process, lines, [&loop] { loop.exec(); });
    return ConsoleExitCode(process.exitStatus(), process.exitCode());
}

void TConsoleRunControl::Stop()
{
    if (IsRunning())
        m_process->kill();
}

bool TConsoleRunControl::IsRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void StopConsoleChildren()
{
    for (auto run = RunningChildren.rbegin(); run != RunningChildren.rend(); ++run)
        if ((*run)->state() != QProcess::NotRunning)
            (*run)->kill();
}

TConsoleProcessInfo ConsoleProcessInfo()
{
    for (auto run = RunningChildren.rbegin(); run != RunningChildren.rend(); ++run) {
        QProcess *process = *run;
        if (process->state() == QProcess::Running)
            return {process, process->processId()};
    }
    return {};
}

bool ConsoleRunActive()
{
    return !RunningChildren.empty();
}

bool WriteToChildStdin(const QString &text)
{
    QProcess *process = ConsoleProcessInfo().Process;
    const QByteArray bytes = text.toUtf8();
    if (!process || bytes.isEmpty())
        return false;
    if (process->write(bytes) != bytes.size())
        return false;
    return process->bytesToWrite() == 0 || process->waitForBytesWritten(StdinWriteWaitMs);
}
