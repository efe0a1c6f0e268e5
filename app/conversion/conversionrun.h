#pragma once

#include "app/conversion/outputnames.h"
#include "app/conversion/scriptexport.h"
#include "app/settings/encodersettings.h"
#include "base/fileclaim.h"
#include "base/tcolor.h"
#include "core/types.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QWidget;
class TGridModel;

// The conversion of every checked row of the file list, one after the other, by running ffmpeg once
// or, for a two-pass encoding, twice; or, in a script export, the same calls written as a shell
// script instead of being run.

// What the run shows and asks through the windows around it: the main window, the progress window
// and the error window. Every member does nothing by default.
class TConversionHost
{
public:
    virtual ~TConversionHost();

    // The main window: disabled during the run, enabled again at its end.
    virtual void DisableAll() {}
    virtual void EnableAll() {}
    // When the file list has rows and none is selected, selects the first.
    virtual void SelectFirstRow() {}
    // Stops a running preview and forgets a start-from percentage.
    virtual void ClosePreview() {}
    // The application title and the main window's caption.
    virtual void SetCaption(const QString &caption) { Q_UNUSED(caption); }
    // Owner of the message boxes.
    [[nodiscard]] virtual QWidget *Owner() const { return nullptr; }
    // Hides the main window and the progress window and closes the main window.
    virtual void CloseProgram() {}

    // The progress window.
    virtual void ShowProgress() {}
    virtual void HideProgress() {}
    [[nodiscard]] virtual bool CloseProgressAfterConversion() const { return false; }
    virtual void SetProgressPosition(int percent) { Q_UNUSED(percent); }
    virtual void SetAbortCaption(const QString &caption) { Q_UNUSED(caption); }
    // A file begins: its input and its output (a skipped file's existing output; empty when there is
    // none), "Please wait..." in the window text colour, and the values, the bar, the caption and the
    // output memo of the file before emptied, all together.
    virtual void BeginFile(const QString &input, const QString &output)
    {
        Q_UNUSED(input);
        Q_UNUSED(output);
    }
    virtual void ShowStatus(const QString &status, TColor color)
    {
        Q_UNUSED(status);
        Q_UNUSED(color);
    }
    // Removes the noise from FFmpegOutput and shows the rest in the memo (FilterFFmpegOutput).
    virtual void ShowFilteredOutput() {}
    // The progress window's own caption.
    virtual void ResetProgressCaption() {}

    // The error window.
    virtual void ClearErrorLog() {}
    virtual void AddErrorToLog(const QString &errorText, const QString &inputFile, const QString &outputFile,
                               const QString &parameters, int errorNo)
    {
        Q_UNUSED(errorText);
        Q_UNUSED(inputFile);
        Q_UNUSED(outputFile);
        Q_UNUSED(parameters);
        Q_UNUSED(errorNo);
    }
    virtual void SetErrorsCaption(const QString &caption) { Q_UNUSED(caption); }
    // Shows the error window, modally when asked (an automatic run that closes after it).
    virtual void ShowErrors(bool modal) { Q_UNUSED(modal); }
};

// How a run ended, for the steps after it.
struct TConversionOutcome
{
    bool ReachedEnd = false;   // not ended early (missing ffmpeg, nothing checked, a stop)
    int CheckedCount = 0;
    int ErrorCount = 0;
    bool Aborted = false;      // an abort of either kind happened during the run
    bool AbortForced = false;
};

// What follows the end of a run.
struct TAfterRunSteps
{
    bool ShowErrors = false;
    bool ErrorsModal = false;
    bool SetErrorsCaption = false;
    bool CloseProgram = false;
    bool PowerOff = false;

    friend bool operator==(const TAfterRunSteps &, const TAfterRunSteps &) = default;
};
// afterConversion: the item of the after-conversion choice (0 nothing, 1 close, 2 power off).
[[nodiscard]] TAfterRunSteps AfterRunSteps(const TConversionOutcome &outcome, const TRunParams &runParams,
                                           int afterConversion);

// The status texts of a failed run: "Error (1)" after one pass, "Error = 1" after a pass of two.
[[nodiscard]] QString OnePassErrorStatus(int exitCode);
[[nodiscard]] QString TwoPassErrorStatus(int exitCode);

// The two-pass log files of the work folder, the preview script and then the work folder itself
// are deleted (each only when it exists; a folder that cannot be removed stays). An empty work
// folder name touches no folder.
void ClearLogs(const QString &workDir, const QString &previewScript);

// What a finished ffmpeg run left at its output: converted media, nothing, an empty file, or a file
// without a video frame or an audio sample (an Ogg file of headers only, or no Ogg file at all). Only
// the page headers are read, up to the first page that completes a frame or samples (a granule
// position above 0). A file that cannot be read, and anything but a regular file (a device the user
// chose), counts as media: nothing shows the contrary.
enum class TOutputState { Media, Missing, Empty, NoMedia };
[[nodiscard]] TOutputState ConvertedOutputState(const QString &fileName);

// One run over the rows of a file list. It writes the conversion state of core/appstate.h and
// AppParams.LogDir and KeepFileDates, and the status cells of the rows.
class TConversionRun
{
public:
    // scriptFile: not empty for a script export, which writes the script there instead of
    // converting.
    TConversionRun(TGridModel &model, const TEncoderSettings &settings, TConversionHost &host,
                   const QString &programDir, const QString &scriptFile = QString());

    // The whole run with the steps after it (error window, automatic close, the after-conversion
    // choice). Sets ConversionRunning and disables the window before anything can pump events.
    TConversionOutcome Execute();

    // The lines of the script a script export made (a conversion adds only its files' comment lines).
    [[nodiscard]] const TConversionScript &Script() const { return m_script; }
    // The parameters of the last file.
    [[nodiscard]] const TEncodingParams &EncParams() const { return m_encParams; }

private:
    enum class RowResult { Next, Stop, EndRun };

    void run();
    void finish();
    [[nodiscard]] RowResult convertRow(int row, int fileNo);
    // The passes of a file; true when the output was made (or the commands written to the script).
    [[nodiscard]] bool runTwoPasses(const QString &input, const QString &output, QString &status);
    [[nodiscard]] bool runOnePass(const QString &input, const QString &output, QString &status);
    // One ffmpeg run writing output; false when it failed (its error steps done) or an abort is pending.
    bool runPass(const QStringList &arguments, const QString &parameters, const QString &workDir,
                 QString (*errorStatus)(int), const QString &input, const QString &output, QString &status);
    // After the last pass ended with 0: false, after the error steps, when the output holds no media.
    [[nodiscard]] bool outputMade(const QString &input, const QString &output, const QString &passLine,
                                  QString &status);
    // The output is finished: no longer deleted on abort, the input's dates and the HTML page follow. What
    // of those fails becomes a record of the error log; the output stays.
    void finishOutput(const QString &input, const QString &output, const TFileDates *dates);
    void reportUnfinishedExtra(const QString &reason, const QString &input, const QString &output);
    // Runs ffmpeg with the arguments; the code of a child that could not start is -1 and its reason
    // becomes the output.
    [[nodiscard]] int runFFmpeg(const QStringList &arguments, const QString &workDir);
    // reason: a line that says what went wrong beside the exit code, or empty.
    void errorSteps(int exitCode, const QString &reason, const QString &input, const QString &output,
                    const QString &passLine);
    void askDeleteUnfinished();
    // Whether the output is not what lay at its path before the file's first pass: only a file that
    // ffmpeg wrote is deleted.
    [[nodiscard]] bool outputWritten(const QString &output) const;
    void afterRun();
    [[nodiscard]] bool scriptExport() const { return !m_scriptFile.isEmpty(); }
    [[nodiscard]] TMediaChapter chapterOf(int row) const;
    void setRowStatus(int row, const QString &status);

    TGridModel &m_model;
    TEncoderSettings m_settings;
    TConversionHost &m_host;
    QString m_programDir;
    QString m_scriptFile;
    TConversionScript m_script;
    TEncodingParams m_encParams;
    QSet<QString> m_takenNames;
    TRunInputs m_runInputs; // what the checked rows read
    TFileClaim m_claim;     // the current file's output and page, held while they are written
    TConversionOutcome m_outcome;
    // The output an ffmpeg run of this run started writing and that has not been finished: the only
    // file the abort question may delete.
    QString m_unfinishedOutput;
    // The output of the current file once an ffmpeg run for it has started.
    QString m_startedOutput;
    // Device, inode, size and modification time of what lay at the output's path before the current
    // file's first pass; none when nothing was there.
    std::optional<std::array<qint64, 5>> m_outputBefore;
    bool m_workDirCreated = false;
};
