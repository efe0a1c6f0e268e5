/*
 * Works out the exit status and the read-ahead plan of a run without a user, and stops the program
 * on SIGINT, SIGTERM and SIGHUP. EndOnStopSignals installs a handler that ends the process itself;
 * TSignalStop replaces it with one that writes the signal's number to a pipe, whose read end wakes
 * onSignal in the event loop. There the abort flags are set, the children are ended and the
 * platform services are swapped for ones that ask nobody. The pipe and the received signal are
 * file-wide, so two living TSignalStop objects would overwrite each other's state.
 */
#include "app/conversion/unattendedrun.h"

#include "app/conversion/conversionrun.h"
#include "app/shared/runparams.h"
#include "base/files.h"
#include "base/msgdialogs.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/childprocesses.h"
#include "core/consolerunner.h"
#include "core/mediafiles.h"

#include <QSocketNotifier>

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// Ctrl+C, a polite kill, and a closed terminal or ssh session.
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The first stop signal the living TSignalStop received, or 0.
int ReceivedSignal = 0;

// The pipe from the signal handler to the event loop: a handler may do no more than write to it.
int SignalPipe[2] = {-1, -1};

extern "C" void writeSignalToPipe(int signal)
{
    // The handler can interrupt code between a failed call and its look at errno, so the write
    // must leave errno as it was.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = savedErrno;
}

// Says "Kavrin: stopped by signal <n>." with nothing but what a signal handler may call (the stop
// signals have two digits at most), then ends the program.
extern "C" void endOnSignal(int signal)
{
    static constexpr char Prefix[] = "Kavrin: stopped by signal ";
    char message[sizeof(Prefix) + 4];
    std::memcpy(message, Prefix, sizeof(Prefix) - 1);
    size_t length = sizeof(Prefix) - 1;
    // Signal 15 gives '1' from 15 / 10 % 10 and then '5' from 15 % 10; signal 2 skips the tens.
    // Two digits, the full stop and the line break are the four characters added to the buffer's
    // size.
    if (signal >= 10)
        message[length++] = char('0' + signal / 10 % 10);
    message[length++] = char('0' + signal % 10);
    message[length++] = '.';
    message[length++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, length);
    ::_exit(esSignalBase + signal);
}

void setStopHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are restarted where the system allows it, instead of
    // failing with EINTR in code that does not expect it.
    action.sa_flags = SA_RESTART;
    for (const int signal : StopSignals)
        ::sigaction(signal, &action, nullptr);
}

TStoppedPlatformServices StoppedServices;

} // namespace

int UnattendedExitStatus(const TUnattendedOutcome &outcome)
{
    if (outcome.Signal > 0)
        return esSignalBase + outcome.Signal;
    if (!outcome.FFmpegFound)
        return esNoFFmpeg;
    // A file that was found but could not be taken is one not converted.
    if (outcome.CheckedRows == 0)
        return outcome.NonTextNames > 0 ? esConversionFailed : esNoInput;
    if (outcome.Aborted)
        return esAborted;
    // Stands after the abort test: a run with two errors that was then aborted gives esAborted.
    if (outcome.ErrorCount > 0)
        return esConversionFailed;
    if (!outcome.ReachedEnd)
        return esRunStopped;
    return outcome.NonTextNames > 0 ? esConversionFailed : esConverted;
}

TUnattendedOutcome UnattendedOutcome(const TConversionOutcome &run)
{
    const std::optional<TPathInfo> ffmpeg = PathInfo(AppParams.ffmpeg);
    // Signal and NonTextNames keep their default of 0 here; a caller that knows them sets them
    // before it asks for the exit status.
    TUnattendedOutcome outcome;
    outcome.FFmpegFound = !AppParams.ffmpeg.isEmpty() && ffmpeg && ffmpeg->RegularFile;
    outcome.CheckedRows = run.CheckedCount;
    outcome.ReachedEnd = run.ReachedEnd;
    outcome.ErrorCount = run.ErrorCount;
    outcome.Aborted = run.Aborted || run.AbortForced;
    return outcome;
}

bool IsUnattendedRun(const QStringList &arguments)
{
    bool autoConvert = false;
    bool autoClose = false;
    for (const QString &argument : arguments) {
        const QString key = RunParamKey(argument);
        autoConvert = autoConvert || key == QLatin1StringView("-AUTOCONVERT");
        autoClose = autoClose || key == QLatin1StringView("-AUTOCLOSE");
    }
    return autoConvert && autoClose;
}

void EndOnStopSignals()
{
    setStopHandler(endOnSignal);
}

TBannerReadPlan RunReadAhead(const QStringList &arguments, const QString &currentDir, const QString &programDir,
                             int maxFiles)
{
    if (!IsUnattendedRun(arguments))
        return {};
    // Profiles play no part in what is read: none is looked for in a profiles folder.
    const TParsedRunParams parsed = ParseRunParams(arguments, currentDir, QString());
    if (!parsed.MissingFFmpeg.isEmpty())
        return {};
    TBannerReadPlan readAhead{parsed.FFmpeg.isEmpty() ? LikelyFFmpegPath(programDir) : parsed.FFmpeg, {}};
    for (const TRunInput &input : parsed.Inputs) {
        // Tested before a file is looked at, so a maxFiles of 0 gives an empty list. Skipped and
        // repeated files do not count towards the limit.
        if (readAhead.Files.size() >= maxFiles)
            break;
        if (input.IsList || input.IsFolder || !IsSupportedMediaFile(input.FileName))
            continue;
        // By the name the file list gives it, which the read is taken by.
        const QString path = CanonicalFile(input.FileName);
        if (!path.isEmpty() && !readAhead.Files.contains(path))
            readAhead.Files.append(path);
    }
    return readAhead;
}

int StopSignalReceived()
{
    return ReceivedSignal;
}

void IgnoreBrokenPipes()
{
    ::signal(SIGPIPE, SIG_IGN);
}

void ReportConversionStopped(const QString &input)
{
    std::fprintf(stderr, "Kavrin: the conversion of \"%s\" was stopped.\n", input.toLocal8Bit().constData());
}

TSignalStop::TSignalStop()
{
    // Without O_NONBLOCK the read loop in onSignal would hang on the emptied pipe, and a full pipe
    // would block the handler. O_CLOEXEC keeps both ends out of started programs. On failure the
    // notifier stays null, the earlier handlers stay installed and the destructor does nothing.
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TSignalStop::onSignal);
    setStopHandler(writeSignalToPipe);
}

TSignalStop::~TSignalStop()
{
    if (!m_notifier)
        return;
    // The handlers go before the pipe is closed, or a late signal would write to a closed or
    // reused descriptor. The signals return to the system's default action, not to endOnSignal.
    setStopHandler(SIG_DFL);
    delete m_notifier;
    ::close(SignalPipe[0]);
    ::close(SignalPipe[1]);
    SignalPipe[0] = SignalPipe[1] = -1;
    if (m_signal)
        PlatformServices::setInstance(m_previousServices);
    ReceivedSignal = 0;
}

void TSignalStop::onSignal()
{
    unsigned char byte = 0;
    // Empties the pipe but keeps the first number: after 2 and then 15, m_signal stays 2. The
    // services are swapped once, so m_previousServices never becomes StoppedServices itself. A
    // later signal still repeats the steps below.
    while (::read(SignalPipe[0], &byte, 1) == 1) {
        if (!m_signal) {
            m_signal = byte;
            ReceivedSignal = byte;
            m_previousServices = PlatformServices::setInstance(&StoppedServices);
        }
    }
    std::fprintf(stderr, "Kavrin: stopped by signal %d.\n", m_signal);
    // Set before the children are ended, so that code which notices a child's end already finds
    // the abort.
    AbortRequested = true;
    AbortForced = true;
    if (!AppParams.ffmpeg.isEmpty())
        TerminateChildProcesses(AppParams.ffmpeg);
    StopConsoleChildren();
    Q_EMIT stopped(m_signal);
}

int TStoppedPlatformServices::messageBox(const QString &text, const QString &caption, QWidget *, unsigned flags)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    const QList<int> buttons = MsgBoxButtons(flags);
    // The order decides for a box with both buttons: Yes/No/Cancel answers IDNO. A box with
    // neither falls through to its default button.
    for (const int refusal : {IDNO, IDCANCEL})
        if (buttons.contains(refusal))
            return refusal;
    return MsgBoxDefaultButton(flags);
}

QString TStoppedPlatformServices::browseForFolder(const QString &, const QString &, QWidget *)
{
    return {};
}

QString TStoppedPlatformServices::openFileName(const QString &, const QString &, QWidget *)
{
    return {};
}

QStringList TStoppedPlatformServices::openFileNames(const QString &, const QString &, QWidget *)
{
    return {};
}

QString TStoppedPlatformServices::saveFileName(const QString &, const QString &, const QString &, QWidget *)
{
    return {};
}

bool TStoppedPlatformServices::openUrl(const QUrl &)
{
    return false;
}

bool TStoppedPlatformServices::showInFileManager(const QString &)
{
    return false;
}

bool TStoppedPlatformServices::powerOff()
{
    return false;
}

bool TStoppedPlatformServices::hasSystemTray()
{
    return false;
}

QString TStoppedPlatformServices::desktopFolder()
{
    return {};
}
