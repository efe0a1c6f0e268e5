#pragma once

#include "app/encodersettings.h"
#include "base/tdatetime.h"
#include "core/types.h"

#include <QSet>
#include <QString>

class QWidget;

// The path of each converted file: the output folder, the chapter suffix, the file-name prefix and
// suffix, and what happens when the name is taken.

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
    TDateTime Now = NowDateTime(); // the time stamp of <TIMESTAMP>
    QWidget *Owner = nullptr;      // of the warning box of an automatic run
};

// The output path of the source's row. sErr comes back empty (convert), "skip" (the output exists
// and is to be skipped) or a message (the run must stop; the path is then empty); sStatus, passed in
// as the "Done" text, becomes the "OK - Renamed", "OK - Overwritten" or "Skipped" text when that
// applies.
[[nodiscard]] QString GetOutputFileName(const TOutputNameSource &source, const QString &ext, QString &sStatus,
                                        QString &sErr);

// Applies the prefix and suffix of the settings to fileName.
void ProcessFileName(QString &fileName, const TEncoderSettings &settings, TDateTime now);

// The output extension: ".ogv", or "ogv" without the dot.
[[nodiscard]] QString GetExt(bool bIncludeDot);

// The right-hand caption of the output panel: the custom folder, else the text of the folder mode.
[[nodiscard]] QString OutputPanelRightCaption(const TEncoderSettings &settings, const QString &outDirModeText);

// The folder dialog of the output panel, starting at the custom folder when it exists, else at
// programDir; the chosen folder, or empty when cancelled.
[[nodiscard]] QString BrowseOutDir(const TEncoderSettings &settings, const QString &programDir, QWidget *owner);
