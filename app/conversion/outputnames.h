#pragma once

#include "app/settings/encodersettings.h"
#include "base/tdatetime.h"
#include "core/types.h"

#include <QSet>
#include <QString>

#include <set>
#include <utility>

class QWidget;
class TFileClaim;

// The path of each converted file: the output folder, the chapter suffix, the file-name prefix and
// suffix, and what happens when the name is taken.

// The files the checked rows of a run read, which no output of the run may be.
class TRunInputs
{
public:
    void add(const QString &fileName);
    // True for one of them: the same device and inode, or, for a path that does not exist (yet),
    // the same path with its folder resolved.
    [[nodiscard]] bool contains(const QString &path) const;

private:
    std::set<std::pair<quint64, quint64>> m_files; // device and inode
    QSet<QString> m_paths;
};

// What GetOutputFileName reads besides the settings.
struct TOutputNameSource
{
    TOutputNameSource(const TEncoderSettings &settings, const TRunParams &runParams, const QString &inputFile)
        : Settings(settings), RunParams(runParams), InputFile(inputFile)
    {
    }

    const TEncoderSettings &Settings;
    const TRunParams &RunParams;
    QString InputFile; // the file-list row's full file name
    // The chapter of a chapter row and its number (from 1), or none.
    const TMediaChapter *Chapter = nullptr;
    int ChapterNumber = 0;
    // The outputs handed out earlier in this run: never handed out again, whatever is on disk. The
    // new output is added.
    QSet<QString> *TakenNames = nullptr;
    // The inputs of the run's other rows; an output that would be one of them is renamed, whatever
    // the rule for an existing output (the row's own input is never overwritten either).
    const TRunInputs *RunInputs = nullptr;
    // The HTML page is written beside the output: its name follows the output's (renamed, skipped or
    // replaced with it, never replaced under another rule).
    bool WithPage = false;
    // Claims the name (and its page) for this process, so that another run of the program choosing at
    // the same moment takes another name; a name claimed by another process meanwhile counts as
    // existing. Null: nothing is claimed (a script export).
    TFileClaim *Claim = nullptr;
    TDateTime Now = NowDateTime(); // the time stamp of <TIMESTAMP>
    QWidget *Owner = nullptr;      // of the warning box of an automatic run
};

// The output path of the source's row, clean. sErr comes back empty (convert), "skip" (the output
// exists and is to be skipped) or a message (the run must stop; the path is then empty: a folder
// that cannot be made, an output file named that is a folder); sStatus, passed in as the "Done"
// text, becomes the "OK - Renamed", "OK - Overwritten" or "Skipped" text when that applies. A name
// longer than its file system takes (in bytes) loses the end of its stem; the extension and a
// rename's counter stay.
[[nodiscard]] QString GetOutputFileName(const TOutputNameSource &source, const QString &ext, QString &sStatus,
                                        QString &sErr);

// Applies the prefix and suffix of the settings to fileName.
void ProcessFileName(QString &fileName, const TEncoderSettings &settings, TDateTime now);

// The output extension: ".ogv", or "ogv" without the dot.
[[nodiscard]] QString GetExt(bool bIncludeDot);

// The right-hand caption of the output panel: the custom folder, else the text of the folder mode,
// each "&" doubled so that the header shows it as it is.
[[nodiscard]] QString OutputPanelRightCaption(const TEncoderSettings &settings, const QString &outDirModeText);

// The folder dialog of the output panel, starting at the custom folder (trimmed) when it exists, else at
// programDir; the chosen folder, or empty when cancelled.
[[nodiscard]] QString BrowseOutDir(const TEncoderSettings &settings, const QString &programDir, QWidget *owner);
