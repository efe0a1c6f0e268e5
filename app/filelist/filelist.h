#pragma once

#include "app/filelist/fileanalysis.h"
#include "app/filelist/filefacts.h"
#include "base/texttable.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

class QAction;
class QWidget;
class TNextGrid;
struct TGridInfo;
struct TVideoFileInfo;

// Milliseconds of a steady clock; the adder measures its stretches of work with it.
using TMsClock = std::function<qint64()>;
[[nodiscard]] qint64 SteadyClockMs();

// Adding input files to the file grid: one by one, from a folder, from a ".LST" list or from a
// drop, each file read as deep as AppParams.FileAnalysis asks. The files of one operation are read
// several at a time beside the user-interface thread (one thread per core) and their rows added on it
// in the order of the files, as if they had been read one after another. Every loop processes the
// window's events at least every PumpIntervalMs of work (so the window repaints, the footer counts
// and the rows appear, and a close or a stop signal is seen), and stops before its next file once
// AppClosing is set; the reads under way then end at once, their tools killed, and their files are
// not added. No row index is held across a step that processes events: rows may be removed
// meanwhile, so a file's rows are added only once everything about it has been read.
// An analysis tool that cannot be started costs only that file its facts: its row is added, the
// error is reported once per batch (a message box titled "Kavrin") and the loop goes on.
class TFileListAdder
{
public:
    static constexpr qint64 PumpIntervalMs = 50;

    // analysisThreads: how many files are read at a time; mediaInfoReader: the reader program that
    // reads the MediaInfo library for each of them.
    explicit TFileListAdder(TNextGrid &ng, TMsClock clock = SteadyClockMs,
                            int analysisThreads = QThread::idealThreadCount(),
                            const QString &mediaInfoReader = MediaInfoReaderPath());

    // Called after every batch of added files (the form recomputes its footer and controls).
    std::function<void()> OnListChanged;

    // How many files and folders this adder met whose names are not valid UTF-8: named in a warning
    // (on standard error without a display), never added, so never converted.
    [[nodiscard]] int NonTextNameCount() const { return m_nonTextNameCount; }

    // Adds one file unless the media filter refuses it, it is missing or not a regular file, or
    // its canonical path is already listed (the same file reached through a link included).
    void AddToList(const QString &fileName, bool active);
    // Adds what each name brings, in the order given: a ".LST" list its files, a folder its media
    // files, anything else itself. A list that cannot be read is reported and the rest still added.
    void AddFiles(const QStringList &fileNames);
    // Adds the media files of a folder and its sub-folders (20 levels, links followed).
    void AddFolder(const QString &folder);
    // Adds the files of a list, and says which of its entries name no file; raises EFOpenError when
    // it cannot be read (rows added stay).
    void LoadFileList(const QString &lstFile);
    // Writes the path of every row, in grid order; false when the file could not be written.
    [[nodiscard]] bool SaveFileList(const QString &lstFile) const;
    // What a drop brings, sorted by name: lists are loaded, folders scanned (when
    // AppParams.DragAcceptDirectories), anything else added as a file.
    void AddDroppedNames(QStringList names);

private:
    // Queues the file for reading unless it is filtered out, missing, listed or queued already.
    void queueFile(const QString &fileName, bool active);
    // Adds the rows of the read files at the front of the queue, in order; then, while more than
    // pending reads are outstanding, waits for them (processing events). Once a close is under way
    // the reads are stopped and dropped instead.
    void applyAnalyses(qsizetype pending);
    // How many reads a loop keeps outstanding.
    [[nodiscard]] qsizetype readAhead() const;
    void addAnalysedFile(const TFileAnalysisQueue::TAnalysedFile &file);
    void reportToolFailure(const std::exception_ptr &failure);
    // A list's entries that name no file are not taken silently: one warning names them.
    void reportMissingEntries(const QString &lstFile, const QStringList &missing);
    // The files and folders met in the outermost add operation whose names the program cannot handle
    // (not valid UTF-8) are named in one warning at its end, and counted.
    void reportNonTextNames();
    void addName(const QString &name, bool scanFolders);
    // chapters: the facts with the chapters read, or null when none were read. The row keeps info
    // for the steps after the add when read says it is a full read of the file at its stamp.
    void addFileRow(const QString &path, bool active, const TVideoFileInfo &info, const TVideoFileInfo *chapters,
                    qint64 fileSize, const TReadOfFile &read);
    void addChapterRows(int fileRow, const QString &path, const TVideoFileInfo &chapters, qint64 fileSize);
    [[nodiscard]] QStringList mediaFilesOfFolder(const QString &folder);
    void addFolderEntries(const QStringList &entries, bool suspendRepaint);
    // Before each file of a loop: processes the events when PumpIntervalMs of work have passed;
    // false once a close is under way.
    [[nodiscard]] bool nextFile();
    [[nodiscard]] bool pumpDue() const;
    void pumpMessages();
    // The folder loop's pump: the grid repaints, scrolls to its end and shows its footer.
    void showFolderProgress(bool suspendRepaint);
    void listChanged();

    // While one lives the adder is in a batch of files. The outermost one starts the batch and, when
    // it goes, ends it (see TFileAnalysisQueue::EndBatch).
    class TBatch
    {
    public:
        explicit TBatch(TFileListAdder &adder);
        ~TBatch();
        TBatch(const TBatch &) = delete;
        TBatch &operator=(const TBatch &) = delete;

        // Whether this one started the batch: the add operation the user asked for, not one inside it.
        [[nodiscard]] bool outermost() const { return m_outermost; }

    private:
        TFileListAdder &m_adder;
        const bool m_outermost;
    };
    [[nodiscard]] TBatch startBatch() { return TBatch(*this); }

    TNextGrid &m_ng;
    TMsClock m_clock;
    TFileAnalysisQueue m_analyses;
    qint64 m_lastPump = 0;
    qint64 m_lastProgress = 0;
    bool m_inBatch = false;
    bool m_toolFailureReported = false;
    QStringList m_nonTextNames; // met in this batch, shown with their bytes
    int m_nonTextNameCount = 0;
    // The texts that describe a kind of file (a folder, a codec, a profile, a resolution): they
    // repeat through a long list, and its rows share their characters.
    TTextTable m_sharedTexts;
};

// Which file-list actions are enabled, from the grid's counters.
struct TFileListActionStates
{
    bool HasRows = false;         // save list, clear list, invert, file information
    bool UncheckSelected = false; // a selected row is checked
    bool CheckSelected = false;   // a selected row is unchecked
    bool CheckAll = false;        // a row is unchecked
    bool UncheckAll = false;      // a row is checked
    bool Checked = false;         // convert, save script, remove checked

    friend bool operator==(const TFileListActionStates &, const TFileListActionStates &) = default;
};
[[nodiscard]] TFileListActionStates FileListActionStates(const TGridInfo &info);
// The window's actions by name and the state that enables each.
[[nodiscard]] QList<QPair<QString, bool>> FileListActionEnabling(const TFileListActionStates &states);

// The most a ".LST" list may hold: a few hundred thousand names.
inline constexpr qint64 MaxFileListBytes = 64 * 1024 * 1024;
// The lines of a ".LST" list: UTF-8 or UTF-16 by its byte-order mark (UTF-8 without one), LF or
// CR LF; names are kept as they are, blanks at either end included. Raises EFOpenError at once for a
// list that is missing, no regular file (a FIFO, a device) or larger than MaxFileListBytes.
[[nodiscard]] QStringList ReadFileListLines(const QString &lstFile);

// Lets a window take drops of files, folders and lists: watches its drag and drop events and gives
// the dropped local names to adder. Owned by the window.
class TFileDropFilter : public QObject
{
public:
    TFileDropFilter(QObject *window, TFileListAdder &adder);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFileListAdder &m_adder;
};

// The actions actAddFiles (Ctrl+O), actAddFolder (Ctrl+F), actLoadFileList (Ctrl+Shift+O) and
// actSaveFileList (Ctrl+Shift+S), added to window so their shortcuts work there; each asks for
// its file or folder and hands it to adder. Without a display the file dialogs answer "cancelled".
// The open dialog's filter of the media files the program takes: caption, then every supported
// extension in lower and upper case (file names tell case apart here).
[[nodiscard]] QString MediaFilesFilter(const QString &caption);
QList<QAction *> CreateFileListActions(QWidget *window, TFileListAdder &adder);
