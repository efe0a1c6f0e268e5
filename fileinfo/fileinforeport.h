#pragma once

#include "core/appstrings.h"
#include "core/types.h"
#include "fileinfo/fileinfotexts.h"

#include <QList>
#include <QString>

// The plain-text report of the file information window: what the window shows of a file, the
// stream blocks of a fresh reading of its banner, and the tools report.

struct TFileInfoReportInput
{
    QString ProductCaption;
    QString Path;
    // A fresh reading of the file; its size and streams make the size line and the stream blocks.
    const TVideoFileInfo *Fresh = nullptr;
    // What the window shows.
    TGeneralTexts General;
    QString Crc32;
    QString Md5;
    QList<TStreamRowTexts> StreamRows;
    QString MediaInfoText;
    QString FFprobeText;
    QString ToolsReport;
};

// The report's lines, each ended by CR LF, whatever ended it in the text it came from. The
// descriptions come from texts (those the window's labels show); a checksum, the stream list, the
// MediaInfo and the ffprobe section appear only when not empty. The file's path stays on one line,
// in the head and in the tools' texts: a CR in it shows as ␍ (U+240D), an LF as ␊ (U+240A).
[[nodiscard]] QString FileInfoReport(const TFileInfoReportInput &input, const TFileInfoModuleStrings &texts);
