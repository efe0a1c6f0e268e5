#pragma once

#include "base/platformservices.h"
#include "core/bannerreadahead.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
struct TConversionOutcome;

// The unattended run (-AUTOCONVERT -AUTOCLOSE): the program's job from scripts. It ends after the
// run on every path and tells its caller through the exit status whether every file converted.

// The program's exit statuses.
enum TExitStatus : int {
    esConverted = 0,        // every checked file converted (or was skipped as asked); a normal close
    esConversionFailed = 1, // ffmpeg failed on at least one file, or a file found has a name the
                            // program cannot handle
    esNoDisplay = 2,        // no display for a run that needs one
    esNoInput = 3,          // no file to convert
    esNoFFmpeg = 4,         // the ffmpeg executable was not found
    esRunStopped = 5,       // the run ended before its end: invalid settings, an output folder that
                            // cannot be created
    esAborted = 6,          // the user aborted the run
    esStartFailed = 7,      // the program could not start
    esSignalBase = 128      // + the signal number: stopped by a signal (130 Ctrl+C, 143 SIGTERM)
};

// What an automatic run left behind, as the exit status sees it.
struct TUnattendedOutcome
{
    int Signal = 0;          // the signal that stopped the program, or 0
    bool FFmpegFound = true;
    int CheckedRows = 0;
    bool ReachedEnd = false; // the run was not ended early
    int ErrorCount = 0;
    bool Aborted = false;
    int NonTextNames = 0;    // files and folders found whose names are not valid UTF-8: not converted
};

// The exit status of an outcome: a signal first, then the reasons in the order the run meets them.
[[nodiscard]] int UnattendedExitStatus(const TUnattendedOutcome &outcome);

// The outcome of the automatic run that has just ended (signal excepted); the ffmpeg it looked for
// is AppParams.ffmpeg.
[[nodiscard]] TUnattendedOutcome UnattendedOutcome(const TConversionOutcome &run);

// Whether the arguments ask for an automatic run that closes by itself (-AUTOCONVERT and -AUTOCLOSE,
// as the run parameters read them).
[[nodiscard]] bool IsUnattendedRun(const QStringList &arguments);

// What an unattended run reads ahead while its windows are built: the banners of the media files
// named directly on its command line, at most maxFiles of them by their canonical names, read by the
// ffmpeg that -FFMPEG= names or else LikelyFFmpegPath (where the run uses another, the reads go
// unused). Nothing for arguments that make no unattended run or that name an ffmpeg that is not there.
[[nodiscard]] TBannerReadPlan RunReadAhead(const QStringList &arguments, const QString &currentDir,
                                           const QString &programDir, int maxFiles);

// The stop signal that the living TSignalStop has received, or 0: the program is being stopped and
// nobody is there to answer a question.
[[nodiscard]] int StopSignalReceived();

// Ignores SIGPIPE from now on: a reader of standard error that has gone (a pipe into head) makes a
// message fail instead of ending the program. Children still start with SIGPIPE at its default.
void IgnoreBrokenPipes();

// Says on standard error that a stop signal ended the conversion of input: in place of the error
// record of its killed ffmpeg, since the conversion did not fail.
void ReportConversionStopped(const QString &input);

// Until a TSignalStop is made, SIGINT, SIGTERM and SIGHUP end the program at once with the status
// esSignalBase + the signal and say so on standard error: while the program starts, no event loop
// would see them (a display that does not answer, a message box about a failed start) and nothing
// it has done needs undoing.
void EndOnStopSignals();

// Catches SIGINT, SIGTERM and SIGHUP while it lives and turns them into a stop the program can
// survive: the running ffmpeg and console children are killed, the conversion is aborted (and
// deletes the output it started writing, see StopSignalReceived), every later message box answers
// "no" by itself, and stopped is emitted on the user-interface thread. One instance at a time.
class TSignalStop : public QObject
{
    Q_OBJECT
public:
    TSignalStop();
    ~TSignalStop() override;

    // The signal received, or 0.
    [[nodiscard]] int Signal() const { return m_signal; }

Q_SIGNALS:
    void stopped(int signal);

private:
    void onSignal();

    QSocketNotifier *m_notifier = nullptr;
    int m_signal = 0;
    PlatformServices *m_previousServices = nullptr;
};

// The platform services after a stop: nothing waits for a person or acts on the machine. A message
// box writes its text to standard error and answers No, else Cancel, else its default button.
class TStoppedPlatformServices : public PlatformServices
{
public:
    int messageBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags) override;
    QString browseForFolder(const QString &title, const QString &startFolder, QWidget *owner) override;
    QString openFileName(const QString &startFolder, const QString &filter, QWidget *owner) override;
    QStringList openFileNames(const QString &startFolder, const QString &filter, QWidget *owner) override;
    QString saveFileName(const QString &startFolder, const QString &filter, const QString &defaultSuffix,
                         QWidget *owner) override;
    bool openUrl(const QUrl &url) override;
    bool showInFileManager(const QString &fileName) override;
    bool powerOff() override;
    bool hasSystemTray() override;
    // No desktop: nothing is put on it.
    QString desktopFolder() override;
};
