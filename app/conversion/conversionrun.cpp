#include "app/conversion/conversionrun.h"

#include "app/conversion/commandlines.h"
#include "app/conversion/htmlpage.h"
#include "app/conversion/outputnames.h"
#include "app/conversion/unattendedrun.h"
#include "app/filelist/filefacts.h"
#include "app/filelist/filegrid.h"
#include "app/shared/programstate.h"
#include "app/shared/runparams.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/msgdialogs.h"
#include "base/paths.h"
#include "base/winsystem.h"
#include "components/gridmodel.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/consolerunner.h"
#include "core/ffmpegbanner.h"
#include "core/filedates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <memory>

#include <sys/stat.h>

namespace {

const QString BoxCaption = QStringLiteral("Kavrin");
const QString SkipAnswer = QStringLiteral("skip");

// The files a two-pass encoding may leave in its work folder.
const QStringList PassLogFiles{QStringLiteral("ffmpeg2pass-0.log"),      QStringLiteral("ffmpeg2pass-0.log.mbtree"),
                               QStringLiteral("x264_2pass.log.temp"),    QStringLiteral("x264_2pass.log.mbtree.temp"),
                               QStringLiteral("x264_2pass.log"),         QStringLiteral("x264_2pass.log.mbtree")};

// Why a run that ended with 0 failed after all: the output the run checks afterwards.
const QString OutputMissing = QStringLiteral("The output file \"%1\" does not exist after the conversion.");
const QString OutputEmpty = QStringLiteral("The output file \"%1\" is empty.");
const QString OutputWithoutMedia = QStringLiteral("The output file \"%1\" holds no video frame and no audio sample.");
// What the user asked for beside a converted file and could not be done.
const QString DatesNotSet = QStringLiteral("The input file's dates could not be given to \"%1\".");
const QString PageNotWritten = QStringLiteral("The HTML page \"%1\" could not be written.");

// An Ogg page starts with "OggS", a version, flags, the granule position (64 bits, little-endian),
// the stream's serial and page numbers, a checksum and the number of segments; then the segment
// sizes and the segments.
constexpr int OggHeaderSize = 27;
constexpr int OggGranuleOffset = 6;
constexpr int OggSegmentCountOffset = 26;

// True when a page of the file completes a frame or audio samples; false at its end or at the first
// bytes that are no page.
bool oggHasMediaPage(QFile &file)
{
    for (;;) {
        const QByteArray header = file.read(OggHeaderSize);
        if (header.size() < OggHeaderSize || !header.startsWith("OggS"))
            return false;
        if (qFromLittleEndian<qint64>(header.constData() + OggGranuleOffset) > 0)
            return true;
        const int segments = quint8(header.at(OggSegmentCountOffset));
        const QByteArray sizes = file.read(segments);
        if (sizes.size() < segments)
            return false;
        qint64 body = 0;
        for (const char size : sizes)
            body += quint8(size);
        if (!file.seek(file.pos() + body))
            return false;
    }
}

// Device, inode, size and modification time of what path leads to; none when nothing is there.
std::optional<std::array<qint64, 5>> fileStamp(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::array<qint64, 5>{qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
                                 qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
}

const TMainModuleStrings &texts()
{
    return CurrentAppStrings().Main;
}

bool abortPending()
{
    return AbortRequested || AbortForced;
}

// Lets the windows repaint and the Abort button work; the main window is locked by then.
void pumpEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

TConversionHost::~TConversionHost() = default;

QString OnePassErrorStatus(int exitCode)
{
    return texts().Error + QStringLiteral(" (") + QString::number(exitCode) + QLatin1Char(')');
}

QString TwoPassErrorStatus(int exitCode)
{
    return texts().Error + QStringLiteral(" = ") + QString::number(exitCode);
}

void ClearLogs(const QString &workDir, const QString &previewScript)
{
    if (!workDir.isEmpty()) {
        for (const QString &name : PassLogFiles) {
            const QString file = JoinPath(workDir, name);
            if (PathInfo(file))
                DelFile(file);
        }
    }
    if (!previewScript.isEmpty() && PathInfo(previewScript))
        DelFile(previewScript);
    if (!workDir.isEmpty() && QFileInfo(workDir).isDir())
        QDir().rmdir(workDir); // a failure is ignored
}

TOutputState ConvertedOutputState(const QString &fileName)
{
    const std::optional<TPathInfo> info = PathInfo(fileName);
    if (!info)
        return TOutputState::Missing;
    // A device or a pipe is nothing to open here (a pipe would wait for a writer).
    if (!info->RegularFile)
        return TOutputState::Media;
    QFile file(fileName);
    if (file.size() == 0)
        return TOutputState::Empty;
    if (!file.open(QIODevice::ReadOnly))
        return TOutputState::Media;
    return oggHasMediaPage(file) ? TOutputState::Media : TOutputState::NoMedia;
}

TAfterRunSteps AfterRunSteps(const TConversionOutcome &outcome, const TRunParams &runParams, int afterConversion)
{
    TAfterRunSteps steps;
    if (!outcome.ReachedEnd)
        return steps;
    const bool errors = outcome.ErrorCount > 0;
    if (runParams.bAutoClose) {
        steps.CloseProgram = true;
        if (errors && runParams.Silent < 2) {
            steps.SetErrorsCaption = true;
            steps.ShowErrors = !outcome.AbortForced;
            steps.ErrorsModal = steps.ShowErrors;
        }
        return steps;
    }
    if (errors) {
        steps.ShowErrors = !outcome.AbortForced;
        steps.SetErrorsCaption = true;
    }
    if (outcome.CheckedCount > 0 && !outcome.Aborted && !errors) {
        steps.CloseProgram = afterConversion == 1 || afterConversion == 2;
        steps.PowerOff = afterConversion == 2;
    }
    return steps;
}

TConversionRun::TConversionRun(TGridModel &model, const TEncoderSettings &settings, TConversionHost &host,
                               const QString &programDir, const QString &scriptFile)
    : m_model(model), m_settings(settings), m_host(host), m_programDir(programDir), m_scriptFile(scriptFile)
{
}

TConversionOutcome TConversionRun::Execute()
{
    // Nothing may pump events before the flag is set and the window locked: Convert cannot start
    // a second run from inside the first.
    AbortForced = false;
    AbortRequested = false;
    ConversionRunning = true;
    m_host.DisableAll();
    m_host.SelectFirstRow();
    BatExportMode = scriptExport();
    {
        const auto closing = qScopeGuard([this] { finish(); });
        run();
    }
    askDeleteUnfinished();
    AbortRequested = false;
    if (m_host.CloseProgressAfterConversion())
        m_host.HideProgress();
    afterRun();
    return m_outcome;
}

void TConversionRun::run()
{
    AudioOnlyConversion = false;
    TwoPassConversion = false;
    m_host.ClearErrorLog();
    ErrorCount = 0;
    m_host.ClosePreview();
    AppParams.KeepFileDates = m_settings.KeepDates;
    m_host.SetErrorsCaption(CurrentAppStrings().Errors.Caption);

    const QString ffmpeg = GetFFmpegPath(AppParams, m_programDir);
    m_encParams = {};
    m_encParams.StartOffsetMs = 0;
    if (ffmpeg.isEmpty() || !QFileInfo(ffmpeg).isFile()) {
        ShowFFmpegNotFoundMsg(m_host.Owner());
        return;
    }
    m_script.SetFFmpeg(ffmpeg);
    AppParams.LogDir = GetUniqueTempDirName();
    m_host.SetProgressPosition(0);
    m_host.SetAbortCaption(texts().Abort);

    CheckedFileCount = GetNgCheckedCount(m_model);
    m_outcome.CheckedCount = CheckedFileCount;
    if (CheckedFileCount == 0)
        return;
    if (!scriptExport() && !(AppParams.RunParams.bAutoConvert && AppParams.RunParams.Silent > 0))
        m_host.ShowProgress();
    AudioOnlyConversion = m_settings.VideoCodec == ccDontCopy && m_settings.AudioCodec != ccDontCopy;
    for (int row = 0; row < m_model.RowCount(); ++row) {
        if (m_model.Checked(colActive, row))
            m_runInputs.add(GetNgFullFileName(m_model, row));
    }

    int fileNo = 0;
    for (int row = 0; row < m_model.RowCount(); ++row) {
        if (!m_model.Checked(colActive, row))
            continue;
        const RowResult result = convertRow(row, ++fileNo);
        if (result == RowResult::EndRun)
            return;
        if (result == RowResult::Stop)
            break;
    }
    m_script.Finish();
    if (scriptExport() && !m_script.SaveToFile(m_scriptFile))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(m_scriptFile));
    m_host.SetAbortCaption(texts().Close);
    m_outcome.ReachedEnd = true;
}

TMediaChapter TConversionRun::chapterOf(int row) const
{
    TMediaChapter chapter;
    chapter.Exists = true;
    chapter.Title = m_model.Text(colChapterTitle, row);
    chapter.StartTimeMs = int(m_model.Number(colChapterStart, row));
    chapter.EndTimeMs = int(m_model.Number(colChapterEnd, row));
    chapter.DurationMs = chapter.EndTimeMs - chapter.StartTimeMs;
    return chapter;
}

void TConversionRun::setRowStatus(int row, const QString &status)
{
    if (!scriptExport() && m_model.IsValidRow(row))
        m_model.SetText(colStatus, row, status);
}

TConversionRun::RowResult TConversionRun::convertRow(int row, int fileNo)
{
    pumpEvents();
    const QString input = GetNgFullFileName(m_model, row);
    ClearVideoFileInfo(InputFileInfo);
    const bool chapterRow = IsChapterRow(m_model, row);
    const TMediaChapter chapter = chapterRow ? chapterOf(row) : TMediaChapter{};

    setRowStatus(row, texts().Converting);
    // A row that ends the run does not go on reading "Converting".
    const auto endRun = [&] {
        setRowStatus(row, texts().Error);
        return RowResult::EndRun;
    };

    QString status = texts().Done;
    QString error;
    TOutputNameSource naming(m_settings, AppParams.RunParams, input);
    naming.TakenNames = &m_takenNames;
    naming.RunInputs = &m_runInputs;
    naming.Owner = m_host.Owner();
    naming.WithPage = m_settings.SaveHtml && !scriptExport();
    // A script converts nothing now: it claims no name.
    if (!scriptExport())
        naming.Claim = &m_claim;
    if (chapterRow) {
        naming.Chapter = &chapter;
        naming.ChapterNumber = int(m_model.Number(colChapterNo, row));
    }
    const QString output = GetOutputFileName(naming, GetExt(true), status, error);
    // Whatever ends this file, its names go free; one that nothing was written into goes.
    const auto releaseClaim = qScopeGuard([this] { m_claim.Release(); });
    // From here on the progress window shows this file, its output with it, and nothing of the file
    // before, whose progress would otherwise show with this file's number while the facts are read.
    CurrentFileNo = fileNo;
    FFmpegOutput.clear();
    m_host.BeginFile(input, error.isEmpty() || error == SkipAnswer ? output : QString());
    if (error == SkipAnswer) {
        setRowStatus(row, status);
        m_host.ShowStatus(status, clWindowText);
        return RowResult::Next;
    }
    if (!error.isEmpty()) {
        // Output naming reports an automatic run's failure itself.
        if (!AppParams.RunParams.bAutoConvert)
            WinMsgBox(error, BoxCaption, m_host.Owner(), MB_ICONWARNING | MB_TOPMOST);
        return endRun();
    }
    const QString folder = ExtractFileDir(output);
    if (!QFileInfo(folder).isDir() && (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())) {
        WinMsgBox(FormatLangStr(texts().CantCreateDirectory, folder, {}), BoxCaption, m_host.Owner(),
                  MB_ICONWARNING | MB_TOPMOST);
        return endRun();
    }

    // Output naming does not look at the facts: a skipped file is not read at all.
    TFileFactsStore::of(m_model).readFull(input, GetFFmpegPath(AppParams, m_programDir), InputFileInfo);
    pumpEvents();

    m_encParams.fIn = input;
    m_encParams.fOut = output;
    TCommandLineSource source(m_settings, InputFileInfo);
    source.FFmpeg = GetFFmpegPath(AppParams, m_programDir);
    source.FFplay = GetFFplayPath(AppParams, m_programDir);
    source.Owner = m_host.Owner();
    // A setting that stops the run says why: in a box unless an unattended run was asked to show no
    // error, and always on standard error when there is no display.
    source.ShowErrors = RunShowsErrors(AppParams.RunParams);
    if (chapterRow)
        source.Chapter = &chapter;
    GetEncodingParams(m_encParams, source);
    CurrentDurationSec = m_encParams.DurationMs / 1000;
    if (m_encParams.StartOffsetMs > 0 && m_encParams.EndOffsetMs < 0)
        CurrentDurationSec = qint64(InputFileInfo.Seconds) - m_encParams.StartOffsetMs / 1000;

    m_script.AddFile(fileNo);
    if (m_encParams.ParamsVideo == ParamsError || m_encParams.ParamsAudio == ParamsError
        || m_encParams.ParamsFilters == ParamsError || m_encParams.ParamsAdditional == ParamsError)
        return endRun();

    m_startedOutput.clear();
    // A file the claim created holds nothing of the user's.
    m_outputBefore = m_claim.Created(output) ? std::nullopt : fileStamp(output);
    const bool made =
        m_encParams.bVideo2Pass ? runTwoPasses(input, output, status) : runOnePass(input, output, status);

    if (abortPending())
        status = texts().Aborted;
    else
        m_host.SetProgressPosition(100);
    const bool succeeded = made && !abortPending();
    m_host.ShowStatus(status, succeeded ? AppParams.ColorOK : AppParams.ColorError);
    setRowStatus(row, status);
    // Only a file this run wrote: an existing empty file that no ffmpeg run touched stays.
    if (m_startedOutput == output && outputWritten(output) && GetFileSizeApi(output) == 0)
        DelFile(output);
    return abortPending() ? RowResult::Stop : RowResult::Next;
}

bool TConversionRun::runTwoPasses(const QString &input, const QString &output, QString &status)
{
    TwoPassConversion = true;
    if (scriptExport()) {
        m_script.AddCommand(m_encParams.Args_1stPass);
        m_script.AddCommand(m_encParams.Args_2ndPass);
        return true;
    }
    // The work folder keeps the encoder's statistics from one pass to the next: made new for the run's
    // first two-pass file, so that no other run at the same moment shares it.
    if (!m_workDirCreated) {
        m_workDirCreated = MakeNewFolder(AppParams.LogDir);
        if (!m_workDirCreated)
            AppParams.LogDir.clear();
    }
    CurrentPass = 1;
    FFmpegOutput.clear();
    if (abortPending()
        || !runPass(m_encParams.Args_1stPass, m_encParams.Params_1stPass, AppParams.LogDir, TwoPassErrorStatus, input,
                    output, status))
        return false;
    CurrentPass = 2;
    FFmpegOutput.clear();
    TFileDates dates;
    const bool datesRead = AppParams.KeepFileDates && GetFileDates(input, dates);
    if (!runPass(m_encParams.Args_2ndPass, m_encParams.Params_2ndPass, AppParams.LogDir, TwoPassErrorStatus, input,
                 output, status)
        || !outputMade(input, output, m_encParams.Params_2ndPass, status))
        return false;
    finishOutput(input, output, datesRead ? &dates : nullptr);
    return true;
}

bool TConversionRun::runOnePass(const QString &input, const QString &output, QString &status)
{
    if (scriptExport()) {
        m_script.AddCommand(m_encParams.Args_OnePass);
        return true;
    }
    FFmpegOutput.clear();
    TFileDates dates;
    const bool datesRead = AppParams.KeepFileDates && GetFileDates(input, dates);
    if (abortPending()
        || !runPass(m_encParams.Args_OnePass, m_encParams.Params_OnePass, QString(), OnePassErrorStatus, input, output,
                    status)
        || !outputMade(input, output, m_encParams.Params_OnePass, status))
        return false;
    finishOutput(input, output, datesRead ? &dates : nullptr);
    return true;
}

bool TConversionRun::runPass(const QStringList &arguments, const QString &parameters, const QString &workDir,
                             QString (*errorStatus)(int), const QString &input, const QString &output,
                             QString &status)
{
    m_unfinishedOutput = output;
    m_startedOutput = output;
    const int exitCode = runFFmpeg(arguments, workDir);
    if (exitCode != 0) {
        status = errorStatus(exitCode);
        errorSteps(exitCode, QString(), input, output, parameters);
        return false;
    }
    return !abortPending();
}

bool TConversionRun::outputMade(const QString &input, const QString &output, const QString &passLine,
                                QString &status)
{
    QString reason;
    switch (ConvertedOutputState(output)) {
    case TOutputState::Media: return true;
    case TOutputState::Missing: reason = OutputMissing; break;
    case TOutputState::Empty: reason = OutputEmpty; break;
    case TOutputState::NoMedia: reason = OutputWithoutMedia; break;
    }
    status = texts().Error;
    errorSteps(0, reason.arg(output), input, output, passLine);
    return false;
}

void TConversionRun::finishOutput(const QString &input, const QString &output, const TFileDates *dates)
{
    m_unfinishedOutput.clear();
    if (dates && !SetFileDates(output, *dates))
        reportUnfinishedExtra(DatesNotSet.arg(output), input, output);
    if (m_settings.SaveHtml && !SaveConversionHtml(output, m_encParams.ffmpeg))
        reportUnfinishedExtra(PageNotWritten.arg(ConversionHtmlPath(output)), input, output);
}

void TConversionRun::reportUnfinishedExtra(const QString &reason, const QString &input, const QString &output)
{
    ++ErrorCount;
    m_outcome.ErrorCount = ErrorCount;
    m_host.AddErrorToLog(reason, input, output, QString(), ErrorCount);
}

int TConversionRun::runFFmpeg(const QStringList &arguments, const QString &workDir)
{
    try {
        return RunConsoleApp(m_encParams.ffmpeg, arguments, FFmpegOutput, workDir);
    } catch (const EOSError &error) {
        FFmpegOutput.append(QString::fromUtf8(error.what()));
        return -1;
    }
}

void TConversionRun::errorSteps(int exitCode, const QString &reason, const QString &input, const QString &output,
                                const QString &passLine)
{
    // A run that a stop signal ended did not fail: its record would only show ffmpeg killed. The
    // unfinished output goes with the abort question, which a stop answers by itself.
    if (StopSignalReceived() != 0) {
        ReportConversionStopped(input);
        return;
    }
    ++ErrorCount;
    m_outcome.ErrorCount = ErrorCount;
    m_host.ShowFilteredOutput();
    const QString newLine = QStringLiteral("\r\n");
    m_host.AddErrorToLog(QStringLiteral("ExitCode: ") + QString::number(exitCode) + newLine
                             + (reason.isEmpty() ? QString() : reason + newLine) + FFmpegOutput.join(newLine),
                         input, output, passLine, ErrorCount);
    // An aborted run's output is the user's to keep or delete (the question after the run).
    if (abortPending())
        return;
    // A file to overwrite that ffmpeg failed before opening stays as it was.
    if (outputWritten(output))
        DelFile(output);
    m_unfinishedOutput.clear();
}

bool TConversionRun::outputWritten(const QString &output) const
{
    return !m_outputBefore || fileStamp(output) != m_outputBefore;
}

void TConversionRun::finish()
{
    m_outcome.Aborted = abortPending();
    m_outcome.AbortForced = AbortForced;
    m_host.ShowFilteredOutput();
    ConversionRunning = false;
    BatExportMode = false;
    m_host.EnableAll();
    if (m_workDirCreated)
        ClearLogs(AppParams.LogDir, AppParams.BatPreview);
    m_host.SetCaption(AppCaption());
    m_host.ResetProgressCaption();
}

void TConversionRun::askDeleteUnfinished()
{
    if (!abortPending() || m_unfinishedOutput.isEmpty() || !PathInfo(m_unfinishedOutput)
        || !outputWritten(m_unfinishedOutput))
        return;
    // A program stopped by a signal leaves no unfinished output behind, and nobody to ask.
    const QString text = FormatLangStr(texts().DeleteUnfinished, m_unfinishedOutput, {});
    if (StopSignalReceived() == 0 && WinMsgQuestion(text, BoxCaption, nullptr, MB_YESNO | MB_TOPMOST) != IDYES)
        return;
    if (!DelFile(m_unfinishedOutput))
        WinMsgBox(FormatLangStr(texts().CannotDeleteFile, m_unfinishedOutput, {}), BoxCaption, nullptr,
                  MB_ICONERROR | MB_TOPMOST);
}

void TConversionRun::afterRun()
{
    const TAfterRunSteps steps = AfterRunSteps(m_outcome, AppParams.RunParams, m_settings.AfterConversion);
    if (steps.SetErrorsCaption)
        m_host.SetErrorsCaption(texts().Errors + QStringLiteral(" (") + QString::number(m_outcome.ErrorCount)
                                + QLatin1Char(')'));
    if (steps.ShowErrors)
        m_host.ShowErrors(steps.ErrorsModal);
    if (steps.PowerOff)
        ShutdownWindows();
    if (steps.CloseProgram)
        m_host.CloseProgram();
}
