#pragma once

#include "base/tcolor.h"
#include "core/ffmpegprogress.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>

class QAction;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TLevelProgressBar;
class TOutputMemo;
struct TStyleColors;
class TVypBasicPngButton;
class TVypTimer;

// How long Abort waits for FFmpeg to obey "q" before the abort is forced.
inline constexpr int AbortTimeoutMs = 2500;
// How long a forced abort gives FFmpeg after repeating "q", before its children are ended.
inline constexpr int ForcedAbortGraceMs = 500;
// The window shows the output at most this often (25 times a second): FFmpeg may print a thousand lines
// a second, and drawing the window for each would cost more than the conversion.
inline constexpr qint64 RefreshIntervalMs = 40;

// The progress window of a conversion: the encoder's output, the file being converted, time, size,
// bit rate, speed, a percentage bar and Abort. Its parser conev runs after every output line of
// every console child: it keeps the user interface alive, carries out a forced abort, filters
// FFmpegOutput and shows the newest progress line found there, at once when it last did so
// RefreshIntervalMs ago or longer, else when that time is up. Each step looks only at the entries that
// are new or changed since it last looked, so a run's cost per line stays the same however long its
// output grows. The conversion run fills the file labels and the conversion state (core/appstate.h)
// that conev reads.
// It lives from the start of the program to its end in FormProgress and only hides when closed.
class TFormProgress : public QWidget
{
    Q_OBJECT
public:
    explicit TFormProgress(QWidget *parent = nullptr);
    ~TFormProgress() override;

    // Applies the texts of the loaded language; while no conversion runs the button reads Close.
    void SetLang();
    // Applies the colours of the visual style to the bar and the panels.
    void SetStyleColors(const QString &styleName);
    // Reads section "PROGRESS" of the settings file AppParams.IniName, when it exists.
    void LoadSettings();

    // The parser the console runner calls after each line (the line itself is not read: the window
    // refreshes from FFmpegOutput). Installed as ConsoleOutputParser while the window lives.
    void conev(qint64 processId, const QString &line);
    // Removes FFmpeg's noise from FFmpegOutput (from the entries that are new or changed since it last did).
    void FilterFFmpegOutput();
    // Abort: "q" to FFmpeg and the abort timer while a conversion runs; otherwise hides the window.
    // A second press changes nothing.
    void actAbortExecute();
    // The abort timer: the abort becomes forced while it is still requested.
    void tmAbortTimer();
    void ScrollMemoToBottom();

    // What the conversion run shows.
    // A file begins, in one update: its input and output names, "Please wait..." in the window text
    // colour, the time, size, bit-rate and speed labels, the bar and the output emptied, and the window's
    // own caption. Nothing of the file before stays beside them, not even a refresh that was waiting.
    void BeginFile(const QString &input, const QString &output);
    // The status label in color (a system colour or an RGB value).
    void SetStatus(const QString &text, TColor color = clWindowText);
    void SetProgressPosition(int percent);
    // The caption of actAbort and its button ("Abort" during a run, "Close" otherwise).
    void SetAbortCaption(const QString &caption);
    // Empties FFmpegOutput and the memo.
    void ClearOutput();
    // Filters FFmpegOutput and shows it in the memo, at its end when so configured.
    void ShowFilteredOutput();
    // The check box "Close this window after conversion".
    [[nodiscard]] bool CloseAfterConversion() const;
    // The check box "hide the encoder output".
    [[nodiscard]] bool HideEncoderOutput() const;

    // Receives the caption for the main window while a conversion shows its progress; the main
    // window, which this layer cannot reach, installs it.
    std::function<void(const QString &caption)> OnMainCaption;

    [[nodiscard]] QAction *AbortAction() const { return actAbort; }
    [[nodiscard]] TVypTimer *AbortTimer() const { return tmAbort; }
    [[nodiscard]] QString MemoText() const;
    [[nodiscard]] QString StatusText() const;
    [[nodiscard]] QString ValueText(const char *labelName) const;
    [[nodiscard]] int ProgressPosition() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    [[nodiscard]] QWidget *createTopPanel();
    [[nodiscard]] QWidget *createBottomPanel();
    // The window is never narrower than its texts need, so that a longer translation is not cut.
    void fitMinimumSizeToTexts();
    void forcedAbort();
    // Takes in what changed in FFmpegOutput since the last line, filtering it when asked.
    void followOutput(bool filter);
    // Shows the newest progress and the output.
    void refresh();
    void showProgress(const TFFmpegProgress &progress);
    // The output, or "Please wait" while it is hidden and the run has not finished.
    void showMemo(int percent, bool finished);
    // The output, and its end when followEnd and the memo follows the end.
    void showOutput(bool followEnd);
    // The bar's designed colours are the system look's bar colours.
    void storeDesignedBarColors(TStyleColors &windowsColors);
    void applyStatusColor();

    QFrame *pnTop = nullptr;
    QLabel *lblEncoderOutput = nullptr;
    QCheckBox *chHideEncoderOutput = nullptr;
    QCheckBox *chCloseAfterConversion = nullptr;
    QPlainTextEdit *me = nullptr;
    QFrame *pnBottom = nullptr;
    QLabel *lblStatusDesc = nullptr;
    QLabel *lblInputFileDesc = nullptr;
    QLabel *lblOutputFileDesc = nullptr;
    QLabel *lblTimeDesc = nullptr;
    QLabel *lblSizeDesc = nullptr;
    QLabel *lblBitrateDesc = nullptr;
    QLabel *lblSpeedDesc = nullptr;
    QLabel *lblProgress = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblInputFile = nullptr;
    QLabel *lblOutputFile = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblSize = nullptr;
    QLabel *lblBitrate = nullptr;
    QLabel *lblSpeed = nullptr;
    TLevelProgressBar *pbFile = nullptr;
    TVypBasicPngButton *btnAbort = nullptr;
    QAction *actAbort = nullptr;
    TVypTimer *tmAbort = nullptr;
    QTimer *m_refreshTimer = nullptr; // the refresh that waits for RefreshIntervalMs to pass
    QElapsedTimer m_sinceRefresh;     // since the last refresh; invalid before the first
    std::unique_ptr<TOutputMemo> m_outputMemo;
    TColor m_statusColor = clWindowText;

    // What FFmpegOutput held when last looked at, and from which entry on it changed since.
    static constexpr qsizetype NothingChanged = std::numeric_limits<qsizetype>::max();
    TConsoleOutputTail m_outputTail;
    qsizetype m_cleanCount = 0;                   // leading entries known to be free of noise
    qsizetype m_changedFrom = 0;                  // since the last refresh
    qsizetype m_memoChangedFrom = 0;              // since the memo last showed the output
    TProgressTracker m_progress;                  // the newest progress line
    TClosingStatisticsWatch m_closingStatistics;  // FFmpeg's closing statistics
};

extern TFormProgress *FormProgress;

// The status line of a conversion for the progress found: "Converting file: n / t", and for video
// " (pass p)" when two passes run, speed, frame and percentage, in the texts of AppStrings.
[[nodiscard]] QString ConversionStatusText(const TFFmpegProgress &progress);

// Ends this program's child processes whose executable is exePath (made absolute first), found
// through /proc. True when at least one was ended.
bool TerminateApp(const QString &exePath);
