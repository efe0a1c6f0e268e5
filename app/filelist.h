#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QScopedValueRollback>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QWidget;
class TNextGrid;
struct TGridInfo;
struct TVideoFileInfo;

// Adding input files to the file grid: one by one, from a folder, from a ".LST" list or from a
// drop, each file read as deep as AppParams.FileAnalysis asks. Every loop stops before its next
// file once AppClosing is set, and pumps the window's messages so that a close can be asked for.
// An analysis tool that cannot be started costs only that file its facts: its row is added, the
// error is reported once per batch (a message box titled "Kavrin") and the loop goes on.
class TFileListAdder
{
public:
    explicit TFileListAdder(TNextGrid &ng);

    // Called after every batch of added files (the form recomputes its footer and controls).
    std::function<void()> OnListChanged;

    // Adds one file unless the media filter refuses it, it is missing or not a regular file, or
    // its canonical path is already listed (the same file reached through a link included).
    void AddToList(const QString &fileName, bool active);
    // Adds files in the order given.
    void AddFiles(const QStringList &fileNames);
    // Adds the media files of a folder and its sub-folders (20 levels, links followed).
    void AddFolder(const QString &folder);
    // Adds the files of a list; raises EFOpenError when it cannot be read (rows added stay).
    void LoadFileList(const QString &lstFile);
    // Writes the path of every row, in grid order; false when the file could not be written.
    [[nodiscard]] bool SaveFileList(const QString &lstFile) const;
    // What a drop brings, sorted by name: lists are loaded, folders scanned (when
    // AppParams.DragAcceptDirectories), anything else added as a file.
    void AddDroppedNames(QStringList names);

private:
    void addFileRow(const QString &path, bool active, const TVideoFileInfo &info, qint64 fileSize);
    void addChapterRows(int fileRow, const QString &path, const TVideoFileInfo &info, qint64 fileSize);
    [[nodiscard]] QStringList mediaFilesOfFolder(const QString &folder);
    void addFolderEntries(const QStringList &entries, bool suspendRepaint);
    void listChanged();
    // Runs an analysis step; false when it raised (reported unless this batch reported one).
    bool guardTool(const std::function<void()> &work);
    // The outermost add operation starts a batch of its own.
    [[nodiscard]] QScopedValueRollback<bool> startBatch();

    TNextGrid &m_ng;
    bool m_inBatch = false;
    bool m_toolFailureReported = false;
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

// The lines of a ".LST" list: UTF-8 or UTF-16 by its byte-order mark (UTF-8 without one), LF or
// CR LF; names are kept as they are, blanks at either end included. Raises EFOpenError.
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
QList<QAction *> CreateFileListActions(QWidget *window, TFileListAdder &adder);
