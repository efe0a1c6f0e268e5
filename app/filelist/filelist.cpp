/*
 * Turns names from dialogs, folders, list files and drops into rows of the file grid, and builds
 * the actions that start this. queueFile filters a name, resolves its path and submits an
 * analysis; applyAnalyses takes finished analyses from the front of the queue and writes a file
 * row, with chapter rows below it where there are several chapters. A batch object spans each
 * adding call: nested calls join the outermost one, which resets the shared state and makes the
 * final report. Events are processed between files, so the list can change or AppClosing can be
 * set in mid-batch, and the loops check for both.
 */
#include "app/filelist/filelist.h"

#include "app/filelist/filegrid.h"
#include "app/shared/programstate.h"
#include "app/shared/runparams.h"
#include "base/conversion.h"
#include "base/exceptionguard.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/filesearch.h"
#include "base/mathutils.h"
#include "base/msgdialogs.h"
#include "base/paths.h"
#include "base/platformservices.h"
#include "base/rounding.h"
#include "base/textencoding.h"
#include "base/textfiles.h"
#include "components/gridmodel.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/fileicons.h"
#include "core/mediafiles.h"
#include "core/types.h"

#include <QAction>
#include <QCollator>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int FolderScanDepth = 20;
constexpr int FilesPerPump = 10;
constexpr int ListingCallsPerPump = 30;
// Files queued per reading thread: the next file is ready for a thread as soon as it is free.
constexpr int ReadAheadPerThread = 2;

QString groupedNumber(int value)
{
    return IntToStrSep(value, QLatin1Char(' '));
}

// Compares without regard to case or outer blanks. A scan type other than the two known ones is
// shown as it came, but trimmed and in lower case.
QString scanTypeText(const QString &scanType)
{
    const QString type = scanType.trimmed().toLower();
    if (type == QLatin1String("interlaced"))
        return AppStrings->FileInfo.ScanType_Interlaced;
    if (type == QLatin1String("progressive"))
        return AppStrings->FileInfo.ScanType_Progressive;
    return type;
}

void fillVideoColumns(TGridModel &model, int row, const TVideoStreamInfo &video, TTextTable &texts)
{
    const auto set = [&](int column, const QString &text) { model.SetText(column, row, texts.shared(text)); };
    // A negative bit rate becomes 0, which also keeps it out of the summary below.
    const int bitrate = std::max(video.Bitrate, 0);
    // With either dimension at 0 the text stays empty, and the summary then leaves the resolution
    // out.
    const QString resolution = (video.Width == 0 || video.Height == 0)
        ? QString()
        : groupedNumber(video.Width) + QStringLiteral(" x ") + groupedNumber(video.Height);
    set(colVideoCodec, video.Codec);
    set(colVideoCodecID, video.CodecID);
    set(colVideoProfile, video.Profile);
    model.SetNumber(colVideoBitrate, row, bitrate);
    model.SetNumber(colVideoWidth, row, video.Width);
    model.SetNumber(colVideoHeight, row, video.Height);
    set(colVideoResolution, resolution);
    set(colVideoDisplayAspect, video.DARStr);
    model.SetNumber(colVideoFPS, row, video.FPS);
    model.SetNumber(colVideoBpp, row, video.BitsPerPixel);
    model.SetNumber(colVideoStreamSize, row, double(video.StreamSize));
    set(colVideoScanType, scanTypeText(video.ScanType));
    // Codec "AVC", 800 kbit/s and 640 by 480 give "AVC, 800 kbit/s, 640 x 480"; a zero bit rate or
    // an empty resolution drops out together with its separator.
    QString summary = video.Codec;
    if (groupedNumber(bitrate) != QLatin1String("0"))
        summary += QStringLiteral(", ") + groupedNumber(bitrate) + QStringLiteral(" kbit/s");
    if (!resolution.isEmpty())
        summary += QStringLiteral(", ") + resolution;
    set(colVideo, summary);
}

// Shortens the codec name for display: "WMA2 (Windows Media Audio)" becomes "WMA2", and either
// spelling of MP3 becomes plain "MP3". The result can be empty, which the caller handles.
QString audioCodecText(const TAudioStreamInfo &audio)
{
    QString codec = audio.Codec;
    const qsizetype wma = codec.indexOf(QLatin1String("(Windows Media Audio)"));
    if (wma >= 0)
        codec.remove(wma, qsizetype(sizeof("(Windows Media Audio)") - 1));
    codec = codec.trimmed();
    // "MPEG Audio - Version 1" also covers the other layers, so it counts as MP3 only when the
    // profile says "Layer 3".
    if ((codec.contains(QLatin1String("MPEG Audio - Version 1")) && audio.Profile == QLatin1String("Layer 3"))
        || codec.contains(QLatin1String("(MP3)")))
        codec = QStringLiteral("MP3");
    return codec;
}

void fillAudioColumns(TGridModel &model, int row, const TAudioStreamInfo &audio, TTextTable &texts)
{
    const auto set = [&](int column, const QString &text) { model.SetText(column, row, texts.shared(text)); };
    const QString codec = audioCodecText(audio);
    set(colAudioCodecID, audio.CodecID);
    set(colAudioProfile, audio.Profile);
    if (!codec.isEmpty())
        set(colAudioCodec, codec);
    QString summary = codec;
    // The bit rate mode is shown only behind a bit rate; without one it would have nothing to
    // qualify.
    if (audio.Bitrate != 0) {
        summary += QStringLiteral(", ") + groupedNumber(audio.Bitrate) + QStringLiteral(" kbit/s");
        if (!audio.BitrateMode.isEmpty())
            summary += QLatin1Char(' ') + audio.BitrateMode;
    }
    if (audio.Channels != 0)
        summary += QStringLiteral(", ") + AppStrings->FileInfo.lblChannels + QLatin1Char(' ')
                   + QString::number(audio.Channels);
    // The parts above put the separator in front of themselves, so an empty codec leaves one at
    // the start: ", 128 kbit/s CBR" becomes "128 kbit/s CBR".
    const QLatin1String separator(", ");
    if (summary.startsWith(separator))
        summary.remove(0, separator.size());
    if (summary.endsWith(separator))
        summary.chop(separator.size());
    set(colAudio, summary);
    model.SetNumber(colAudioBitrate, row, audio.Bitrate);
    model.SetNumber(colAudioChannels, row, audio.Channels);
    model.SetNumber(colAudioSampling, row, audio.SamplingRate);
    model.SetNumber(colAudioStreamSize, row, double(audio.StreamSize));
}

// Only the first video and the first audio stream reach the grid. The counts are checked before
// index 0 is read, and a missing kind of stream leaves its columns untouched.
void fillMediaColumns(TGridModel &model, int row, const TVideoFileInfo &info, TTextTable &texts)
{
    model.SetNumber(colDuration, row, info.Duration);
    if (info.NumberOfVideoStreams > 0)
        fillVideoColumns(model, row, info.VideoStreams[0], texts);
    if (info.NumberOfAudioStreams > 0)
        fillAudioColumns(model, row, info.AudioStreams[0], texts);
}

bool isListFile(const QString &name)
{
    return name.endsWith(QLatin1String(".lst"), Qt::CaseInsensitive);
}

// The first names of a list for a message, one a line, and how many more there are.
QString namedList(const QStringList &names)
{
    // 13 names give ten lines and then "(and 3 more)", which keeps a message box at a readable
    // height.
    constexpr qsizetype Named = 10;
    QString text = names.mid(0, Named).join(QLatin1Char('\n'));
    if (names.size() > Named)
        text += QStringLiteral("\n(and %1 more)").arg(names.size() - Named);
    return text;
}

} // namespace

// The timer starts at the first call, so the value is only good for differences between two calls.
// Changes to the system time do not matter to it where Qt has a monotonic clock.
qint64 SteadyClockMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

// All pacing of event processing and progress display reads the clock passed in here, so it has to
// count in milliseconds, as PumpIntervalMs is compared with its differences.
TFileListAdder::TFileListAdder(TNextGrid &ng, TMsClock clock, int analysisThreads, const QString &mediaInfoReader)
    : m_ng(ng), m_clock(std::move(clock)), m_analyses(analysisThreads, mediaInfoReader)
{
}

// As the outermost call it waits until the file has its row. Within a running batch it may return
// while the file is still being read, and the outer call's applyAnalyses(0) finishes the work.
void TFileListAdder::AddToList(const QString &fileName, bool active)
{
    const auto batch = startBatch();
    queueFile(fileName, active);
    // Inside a loop the reads go on beside the next files; keep a few more queued than run.
    applyAnalyses(batch.outermost() ? 0 : readAhead());
    if (batch.outermost())
        reportNonTextNames();
}

// The number of analyses that may stay unfinished while a loop goes on to its next name: 4 threads
// give 2 * 4 = 8.
qsizetype TFileListAdder::readAhead() const
{
    return qsizetype(ReadAheadPerThread) * m_analyses.ThreadCount();
}

void TFileListAdder::queueFile(const QString &fileName, bool active)
{
    // While this flag is set, names that IsSupportedMediaFile refuses are dropped without a
    // message. Folder scans have already filtered their names before they get here.
    if (AppParams.AcceptAllMediaFiles && !IsSupportedMediaFile(fileName))
        return;
    const QString path = CanonicalFile(fileName);
    if (path.isEmpty()) {
        // A name read from bytes that are not UTF-8 leads nowhere, but the file is there.
        m_nonTextNames += NonTextNamedEntries(fileName);
        return;
    }
    // Both places must be asked: a file named twice in one batch may still be in the queue and
    // have no row yet when its second name arrives.
    if (IsFileOnList(m_ng.Model(), path) || m_analyses.Contains(path))
        return;
    m_analyses.Submit(AnalysisRequestFor(path, active));
}

// Adds rows until at most the given number of analyses is left and the front one is not ready.
// With 0 it returns only when the queue is empty or AppClosing is set. Ready results are taken
// even when fewer than the allowed number are queued.
void TFileListAdder::applyAnalyses(qsizetype pending)
{
    for (;;) {
        if (AppClosing) {
            m_analyses.Stop();
            return;
        }
        // Only the front of the queue is taken, so rows appear in the order the files were queued,
        // even if a later, smaller file was read first.
        if (m_analyses.FrontReady()) {
            addAnalysedFile(m_analyses.TakeFront());
            // The update is held to one per interval, since a footer recomputed after each row
            // would slow down long lists. The clock is read again afterwards, so the time spent in
            // the update does not count towards the next interval.
            if (m_clock() - m_lastProgress >= PumpIntervalMs) {
                listChanged();
                m_lastProgress = m_clock();
            }
        } else if (m_analyses.Count() > pending) {
            // The front file is still being read: events are handled meanwhile to keep the window
            // alive. Noting the time here spares the loops a second pump straight afterwards.
            TFileAnalysisQueue::ProcessEventsOnce();
            m_lastPump = m_clock();
        } else
            return;
    }
}

// A failed tool does not keep a file off the list: the failure is reported and the row is still
// added. facts.Info must therefore be set in either case, while facts.Chapters may be null.
void TFileListAdder::addAnalysedFile(const TFileAnalysisQueue::TAnalysedFile &file)
{
    const TFileFacts &facts = file.Facts;
    reportToolFailure(facts.InfoFailure);
    reportToolFailure(facts.ChaptersFailure);
    // Events were processed while the file was read: a drop meanwhile may have listed it already.
    if (IsFileOnList(m_ng.Model(), file.Request.Path))
        return;
    addFileRow(file.Request.Path, file.Request.Active, *facts.Info, facts.Chapters.get(), facts.FileSize,
               facts.Read);
}

// Rethrows the exception carried over from the analysis inside GuardExceptions, so it is handled
// like one thrown here. The flag is reset only by an outermost batch, so list files loaded within
// a batch share its single report.
void TFileListAdder::reportToolFailure(const std::exception_ptr &failure)
{
    // The same tool fails for every file: one report per batch tells the user.
    if (failure && !m_toolFailureReported)
        m_toolFailureReported = !GuardExceptions([&failure] { std::rethrow_exception(failure); });
}

// Writes the row of one file and, below it, its chapter rows. The caller has already made sure
// that the path is not listed.
void TFileListAdder::addFileRow(const QString &path, bool active, const TVideoFileInfo &info,
                                const TVideoFileInfo *chapters, qint64 fileSize, const TReadOfFile &read)
{
    TGridModel &model = m_ng.Model();
    TFileFactsStore::of(model).keep(path, info, read, AppParams.ffmpeg);
    const int row = model.AddRow();
    // AddRow has already counted the new row, so RowCount is its number starting from 1.
    model.SetNumber(colNo, row, model.RowCount());
    model.SetChecked(colActive, row, active);
    model.SetImageIndex(colIcon, row, -1);
    model.SetText(colFullFileName, row, path);
    model.SetText(colFileName, row, ExtractFileName(path));
    model.SetText(colDirectory, row, m_sharedTexts.shared(ExtractFileDir(path)));
    model.SetNumber(colFileType, row, 0);
    // -1 marks "no chapter" in these three columns; 0 would not do, as a first chapter can start
    // at 0 ms.
    model.SetNumber(colChapterNo, row, -1);
    model.SetNumber(colChapterStart, row, -1);
    model.SetNumber(colChapterEnd, row, -1);
    // Without analysis the media columns stay unset; the size below does not depend on it.
    if (AppParams.FileAnalysis != faNone)
        fillMediaColumns(model, row, info, m_sharedTexts);
    model.SetNumber(colSize, row, double(fileSize));
    model.SetText(colStatus, row, AppStrings->Main.Ready);
    model.SetImageIndex(colIcon, row, FileIcons ? FileIcons->GetFileIconIndex(path) : -1);
    // A single chapter would only repeat the file's own row, so chapter rows start at two.
    if (chapters && chapters->ChapterCount > 1)
        addChapterRows(row, path, *chapters, fileSize);
}

// Appends one checked row per chapter directly after the file's row. Chapter rows carry the
// indented path of their file, so code that needs the real path has to use GetNgFullFileName
// rather than the cell.
void TFileListAdder::addChapterRows(int fileRow, const QString &path, const TVideoFileInfo &info, qint64 fileSize)
{
    TGridModel &model = m_ng.Model();
    model.SetNumber(colMenu, fileRow, 1);
    // Overrides the state the caller asked for: with the chapters checked, a checked file row
    // would make the footer's sums count the same material twice.
    model.SetChecked(colActive, fileRow, false);
    model.SetNumber(colChapterCount, fileRow, info.ChapterCount);
    const double duration = info.Duration;
    for (int i = 0; i < int(info.Chapters.size()); ++i) {
        const TMediaChapter &chapter = info.Chapters[size_t(i)];
        // The first entry that does not exist ends the list; anything behind it is ignored.
        if (!chapter.Exists)
            break;
        const int row = model.AddRow();
        model.SetNumber(colNo, row, model.RowCount());
        model.SetChecked(colActive, row, true);
        model.SetText(colFileName, row, ChapterRowIndent + ExtractFileName(path));
        model.SetText(colFullFileName, row, ChapterRowIndent + path);
        model.SetText(colDirectory, row, m_sharedTexts.shared(ExtractFileDir(path)));
        model.SetText(colChapterTitle, row, m_sharedTexts.shared(chapter.Title));
        model.SetNumber(colChapterNo, row, i + 1);
        model.SetNumber(colDuration, row, chapter.DurationMs);
        model.SetNumber(colChapterStart, row, chapter.StartTimeMs);
        model.SetNumber(colChapterEnd, row, chapter.EndTimeMs);
        model.SetNumber(colFileType, row, ChapterRowFileType);
        model.SetImageIndex(colIcon, row, ChapterIconIndex);
        // The size of a chapter is estimated from its share of the playing time: 25000 of 100000
        // ms in a file of 8000 bytes is 25 percent, so 2000 bytes. A chapter without a duration,
        // or one as long as the whole file or longer, gets no size.
        if (duration > 0 && chapter.DurationMs > 0 && duration > chapter.DurationMs && fileSize > 0) {
            const double percent = PercentOfTotal(chapter.DurationMs, duration);
            model.SetNumber(colSize, row, double(RoundHalfEven(PercentValue(percent, double(fileSize)))));
        }
        model.SetText(colStatus, row, AppStrings->Main.Ready);
    }
}

// Only the batch that finds none running is the outermost and resets the shared state; a nested
// one changes nothing, so the reports and timers of the outer call go on.
TFileListAdder::TBatch::TBatch(TFileListAdder &adder) : m_adder(adder), m_outermost(!adder.m_inBatch)
{
    if (!m_outermost)
        return;
    // A list emptied since the last batch shows none of the texts kept for its rows.
    if (m_adder.m_ng.RowCount() == 0)
        m_adder.m_sharedTexts.clear();
    m_adder.m_inBatch = true;
    m_adder.m_toolFailureReported = false;
    m_adder.m_nonTextNames.clear();
    // Both intervals start now, so the first timed pump and the first progress update come one
    // interval after the start.
    m_adder.m_lastPump = m_adder.m_clock();
    m_adder.m_lastProgress = m_adder.m_lastPump;
}

// Runs on exceptions too, so a failed batch cannot leave m_inBatch set and make later calls behave
// as nested ones.
TFileListAdder::TBatch::~TBatch()
{
    if (!m_outermost)
        return;
    m_adder.m_inBatch = false;
    m_adder.m_analyses.EndBatch();
}

bool TFileListAdder::pumpDue() const
{
    return m_clock() - m_lastPump >= PumpIntervalMs;
}

// Handlers of any kind can run in here, including those that close the window or drop more files.
// Callers must look at AppClosing and at the list again afterwards.
void TFileListAdder::pumpMessages()
{
    QCoreApplication::processEvents();
    m_lastPump = m_clock();
}

// Called before each name of a loop; false means stop. The flag is read after the pump because the
// pump is where it can get set.
bool TFileListAdder::nextFile()
{
    if (pumpDue())
        pumpMessages();
    return !AppClosing;
}

void TFileListAdder::AddFiles(const QStringList &fileNames)
{
    const auto batch = startBatch();
    for (const QString &name : fileNames) {
        if (!nextFile())
            break;
        addName(name, true);
    }
    // The loop leaves up to readAhead() files unfinished. After a stop this call ends the queue
    // instead of waiting for it.
    applyAnalyses(0);
    m_ng.RefreshGrid();
    listChanged();
    if (batch.outermost())
        reportNonTextNames();
}

// Sorts out one name: an existing .lst file is loaded as a list, a folder is scanned if allowed
// and otherwise skipped, and the rest is queued as a file. A folder whose name ends in ".lst"
// fails the isFile test and is treated as a folder.
void TFileListAdder::addName(const QString &name, bool scanFolders)
{
    const QFileInfo info(name);
    if (isListFile(name) && info.isFile())
        // One list that cannot be read costs only its own files.
        GuardExceptions([&] { LoadFileList(name); });
    else if (info.isDir()) {
        if (scanFolders)
            addFolderEntries(mediaFilesOfFolder(name), false);
    } else {
        queueFile(name, true);
        applyAnalyses(readAhead());
    }
}

// Collects the media files below a folder before the first one is queued. Events are processed
// during the listing, on every 30th callback or when the interval is over, so a large tree does
// not freeze the window.
QStringList TFileListAdder::mediaFilesOfFolder(const QString &folder)
{
    int listingCalls = 0;
    const TDirListingCallback onListing = [this, &listingCalls](int) {
        if (++listingCalls % ListingCallsPerPump == 0 || pumpDue())
            pumpMessages();
        return !AppClosing;
    };
    QStringList files;
    TNonTextNames nonText;
    FindFiles(QStringLiteral("*.*"), folder, files, FolderScanDepth, true, true, {}, {}, onListing, &nonText);
    // Folder scans always apply the media filter.
    const auto notMedia = [](const QString &file) { return !IsSupportedMediaFile(file); };
    files.removeIf(notMedia);
    nonText.Files.removeIf(notMedia);
    // Folder names have no media extension to judge by, so all of them are kept for the report.
    m_nonTextNames += nonText.Files + nonText.Folders;
    return files;
}

// Lets the grid repaint in the middle of a suspended update and then suspends it again. The flag
// must be true exactly when the caller holds a BeginUpdate, or the calls no longer pair up.
void TFileListAdder::showFolderProgress(bool suspendRepaint)
{
    if (suspendRepaint)
        m_ng.EndUpdate();
    pumpMessages();
    m_ng.ScrollToRow(m_ng.RowCount() - 1);
    listChanged();
    if (suspendRepaint)
        m_ng.BeginUpdate();
}

void TFileListAdder::addFolderEntries(const QStringList &entries, bool suspendRepaint)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (AppClosing)
            break;
        // Also true for the first entry, so the window is brought up to date before any file is
        // queued. AppClosing is checked again after it because the progress display processes
        // events.
        if (i % FilesPerPump == 0 || pumpDue()) {
            showFolderProgress(suspendRepaint);
            if (AppClosing)
                break;
        }
        queueFile(entries.at(i), true);
        applyAnalyses(readAhead());
    }
}

void TFileListAdder::AddFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const auto batch = startBatch();
    m_ng.BeginUpdate();
    try {
        addFolderEntries(mediaFilesOfFolder(folder), true);
        applyAnalyses(0);
    } catch (...) {
        // Files queued before the error still get their rows; then the repaint is released and the
        // error goes on to the caller.
        applyAnalyses(0);
        m_ng.EndUpdate();
        m_ng.RefreshGrid();
        throw;
    }
    m_ng.EndUpdate();
    m_ng.RefreshGrid();
    listChanged();
    if (batch.outermost())
        reportNonTextNames();
}

// Derives which actions make sense from the grid's counts. With 5 rows of which 5 are checked,
// CheckAll is off and UncheckAll on; with 2 checked, both are on; an empty list turns everything
// off.
TFileListActionStates FileListActionStates(const TGridInfo &info)
{
    TFileListActionStates states;
    states.HasRows = info.RowCount > 0;
    states.UncheckSelected = info.SelectedCheckedCount > 0;
    states.CheckSelected = info.SelectedUncheckedCount > 0;
    states.CheckAll = info.RowCount > 0 && info.CheckedCount < info.RowCount;
    states.UncheckAll = info.RowCount > 0 && info.UncheckedCount < info.RowCount;
    states.Checked = info.CheckedCount > 0;
    return states;
}

// Pairs each action's object name with its state. The names have to match those given with
// setObjectName, such as "actSaveFileList" below. Adding files and loading a list are absent
// because they work on an empty list too.
QList<QPair<QString, bool>> FileListActionEnabling(const TFileListActionStates &states)
{
    return {{QStringLiteral("actSaveFileList"), states.HasRows},     {QStringLiteral("actClearFileList"), states.HasRows},
            {QStringLiteral("actInvertSelection"), states.HasRows},  {QStringLiteral("actShowHideFileInfo"), states.HasRows},
            {QStringLiteral("actUncheckSelected"), states.UncheckSelected},
            {QStringLiteral("actCheckSelected"), states.CheckSelected}, {QStringLiteral("actCheckAll"), states.CheckAll},
            {QStringLiteral("actUncheckAll"), states.UncheckAll},    {QStringLiteral("actConvert"), states.Checked},
            {QStringLiteral("actSaveBAT"), states.Checked},          {QStringLiteral("actRemoveChecked"), states.Checked}};
}

QStringList ReadFileListLines(const QString &lstFile)
{
    return LoadTextFileLines(lstFile, TTextEncoding::Detect, MaxFileListBytes);
}

// Adds the files named in a list, one per line, skipping empty lines. Relative entries are looked
// up from the current directory of the process, not from the folder of the list.
void TFileListAdder::LoadFileList(const QString &lstFile)
{
    const auto batch = startBatch();
    try {
        const QStringList lines = ReadFileListLines(lstFile);
        QStringList missing;
        for (const QString &line : lines) {
            if (!nextFile())
                break;
            if (line.isEmpty())
                continue;
            if (!QFileInfo(line).isFile()) {
                // An entry that is no file may still be there under a name that is not UTF-8.
                // Those go to the batch's report, and only the rest count as missing.
                const QStringList nonText = NonTextNamedEntries(line);
                if (nonText.isEmpty())
                    missing.append(line);
                m_nonTextNames += nonText;
                continue;
            }
            queueFile(line, true);
            applyAnalyses(readAhead());
        }
        applyAnalyses(0);
        // Comes after the queue is emptied, so the rows of the good entries are in place when the
        // warning appears.
        reportMissingEntries(lstFile, missing);
    } catch (...) {
        applyAnalyses(0);
        m_ng.RefreshGrid();
        throw;
    }
    m_ng.RefreshGrid();
    listChanged();
    if (batch.outermost())
        reportNonTextNames();
}

void TFileListAdder::reportMissingEntries(const QString &lstFile, const QStringList &missing)
{
    if (missing.isEmpty() || !RunShowsErrors(AppParams.RunParams))
        return;
    // The names are appended after the arg() calls, so a percent sign in a file name cannot be
    // taken for a placeholder.
    WinMsgWarning(QStringLiteral("%1 of the entries of \"%2\" name no file and were not added:\n\n")
                          .arg(missing.size())
                          .arg(lstFile)
                      + namedList(missing),
                  QStringLiteral("Kavrin"), nullptr);
}

void TFileListAdder::reportNonTextNames()
{
    if (m_nonTextNames.isEmpty())
        return;
    // Takes the names out before any box is shown, so the same ones are not reported twice. An
    // entry can be met both through a folder and through a list, hence the removal of duplicates.
    QStringList names = std::exchange(m_nonTextNames, {});
    names.removeDuplicates();
    // Adds up over all batches: starting a batch clears the names but not this count.
    m_nonTextNameCount += int(names.size());
    const QString text = QStringLiteral("Not added, because their names are not valid UTF-8, which the program "
                                        "cannot handle (%1):\n\n")
                             .arg(names.size())
                         + namedList(names);
    // Without a display the box is written to standard error; with one, standard error keeps it too
    // for whoever started the program from a terminal or a script.
    if (PlatformServices::hasDisplay())
        std::fprintf(stderr, "Kavrin: %s\n", text.toLocal8Bit().constData());
    if (RunShowsErrors(AppParams.RunParams))
        WinMsgWarning(text, QStringLiteral("Kavrin"), nullptr);
}

// Writes one path per row, checked or not, and returns false if the file could not be written.
// Chapter rows give the path of their file again; on loading, queueFile drops such repeats.
bool TFileListAdder::SaveFileList(const QString &lstFile) const
{
    const TGridModel &model = m_ng.Model();
    QStringList lines;
    lines.reserve(model.RowCount());
    for (int row = 0; row < model.RowCount(); ++row)
        lines.append(GetNgFullFileName(model, row));
    return SaveStringToFile(lstFile, lines.join(QStringLiteral("\r\n")), TTextEncoding::Ansi);
}

// Adds dropped names in alphabetical order, as the order of a drop follows the sending program.
// The list is taken by value because it is cleaned and sorted here.
void TFileListAdder::AddDroppedNames(QStringList names)
{
    const auto batch = startBatch();
    names.removeAll(QString());
    // Compares by the rules of the locale and without regard to case. Numeric mode is left off, so
    // "10" comes before "2".
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    for (const QString &name : std::as_const(names)) {
        if (!nextFile())
            break;
        // The dialogs open where the last dropped file or added folder was.
        if (!isListFile(name)) {
            if (!QFileInfo(name).isDir())
                UpdateInitialFolders(ExtractFileDir(name));
            else if (AppParams.DragAcceptDirectories)
                UpdateInitialFolders(name);
        }
        addName(name, AppParams.DragAcceptDirectories);
    }
    applyAnalyses(0);
    RenumNg(m_ng.Model());
    listChanged();
    if (batch.outermost())
        reportNonTextNames();
}

// A handler in OnListChanged replaces the default, so it has to see to the footer itself if it
// wants one.
void TFileListAdder::listChanged()
{
    if (OnListChanged)
        OnListChanged();
    else
        CalcFooter(m_ng);
}

// The window is the parent and deletes the filter with itself. The adder is used at each drop and
// must live as long as the window.
TFileDropFilter::TFileDropFilter(QObject *window, TFileListAdder &adder) : QObject(window), m_adder(adder)
{
    window->installEventFilter(this);
}

bool TFileDropFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast holds for both kinds. Drags
        // without URLs are passed on to the default handling.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        QStringList names;
        // URLs that are not local files have no path to open and are left out.
        for (const QUrl &url : drop->mimeData()->urls())
            if (url.isLocalFile())
                names.append(url.toLocalFile());
        drop->acceptProposedAction();
        // A flag still set from an earlier stop would end the adding loops at their first file.
        AppClosing = false;
        // Qt does not support exceptions that leave an event handler, so they are caught here.
        GuardExceptions([&] { m_adder.AddDroppedNames(names); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

QString listFilter(const QString &filter)
{
    return DialogFilter(filter, QStringLiteral("*.lst"));
}

// Creates an action owned by the window. The work is copied into the connection because it runs
// long after this call, and it may throw: GuardExceptions catches it before it reaches Qt.
QAction *fileListAction(QWidget *window, const char *name, const QString &caption, const char *shortcut,
                        const std::function<void()> &work)
{
    auto *action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(QKeySequence(QLatin1String(shortcut)));
    QObject::connect(action, &QAction::triggered, window, [work] {
        AppClosing = false;
        GuardExceptions(work);
    });
    // A shortcut works only once its action belongs to a widget, even if no menu shows it.
    window->addAction(action);
    return action;
}

} // namespace

// Lists each extension in lower case and as the table spells it, since file name masks can be
// case-sensitive on Linux: an entry "MKV" gives "*.mkv *.MKV".
QString MediaFilesFilter(const QString &caption)
{
    QStringList masks;
    for (const QString &extension : SupportedMediaExtensions())
        masks << QStringLiteral("*.") + extension.toLower() << QStringLiteral("*.") + extension;
    return caption + QStringLiteral(" (") + masks.join(u' ') + u')';
}

// The actions hold the adder by reference, so it has to outlive them; the window owns them. An
// empty result from a dialog means that nothing was chosen and ends the action without a change.
QList<QAction *> CreateFileListActions(QWidget *window, TFileListAdder &adder)
{
    // Each dialog opens where the last one chose (UpdateInitialFolders).
    QAction *addFiles = fileListAction(window, "actAddFiles", QStringLiteral("Add files..."), "Ctrl+O", [=, &adder] {
        const QStringList files = PlatformServices::instance().openFileNames(
            AppParams.LastDir, MediaFilesFilter(CurrentAppStrings().Main.dlgOpen_Filter1), window);
        if (files.isEmpty())
            return;
        // All names of one choice share a folder, so the first is enough. It is stored before the
        // adding, so a stopped or failed run still remembers it.
        UpdateInitialFolders(ExtractFileDir(files.constFirst()));
        adder.AddFiles(files);
    });
    addFiles->setToolTip(QStringLiteral("Add files to list..."));
    QAction *addFolder = fileListAction(window, "actAddFolder", QStringLiteral("Add folder..."), "Ctrl+F", [=, &adder] {
        const QString folder = PlatformServices::instance().browseForFolder(QString(), AppParams.LastDir, window);
        if (folder.isEmpty())
            return;
        UpdateInitialFolders(folder);
        adder.AddFolder(folder);
    });
    QAction *loadList = fileListAction(window, "actLoadFileList", QStringLiteral("Load file list..."), "Ctrl+Shift+O", [=, &adder] {
        const QString file = PlatformServices::instance().openFileName(
            AppParams.LastDir, listFilter(AppStrings->Main.dlgOpenFileList_Filter), window);
        if (file.isEmpty())
            return;
        UpdateInitialFolders(ExtractFileDir(file));
        adder.LoadFileList(file);
    });
    QAction *saveList = fileListAction(window, "actSaveFileList", QStringLiteral("Save file list..."), "Ctrl+Shift+S", [=, &adder] {
        const QString file = PlatformServices::instance().saveFileName(
            AppParams.LastDir, listFilter(AppStrings->Main.dlgSaveFileList_Filter), QStringLiteral("lst"), window);
        // The exception ends up in the guard of fileListAction, which is how a failed save reaches
        // the user.
        if (!file.isEmpty() && !adder.SaveFileList(file))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(file));
    });
    return {addFiles, addFolder, loadList, saveList};
}
