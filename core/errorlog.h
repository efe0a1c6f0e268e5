#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The error log of a conversion: one text record per failed FFmpeg run, kept as the lines of the
// error window and saved as a UTF-8 text file.

// The default name of a saved log.
inline constexpr char ErrorLogFileName[] = "kavrinApp_Errors.log";

// One failed run. The conversion passes "ExitCode: " + code + CR LF + the cleaned FFmpeg output as
// ErrorText and the FFmpeg parameter line as Parameters; these texts are fixed English.
struct TErrorRecord
{
    QString ErrorText;
    QString InputFile;
    QString OutputFile;
    QString Parameters;
    int ErrorNumber = 0; // the run's number among the failed runs; 0 leaves out the separator and the number
};

// The record as log lines, dated at when (local date in the locale's short format, " / ", the
// locale's time):
//   //------------------------------------------------------------   (separator, number > 0 only)
//   <empty>
//   Error # <number>
//   <empty>
//   Date & Time: <date> / <time>
//   Input file: "<input>"
//   Output file: "<output>"
//   Parameters: <parameters>                                          (only when not empty)
//   <empty>
//   <error text, one line per line of its own>
// Empty texts give empty quotes; nothing here can fail.
[[nodiscard]] QStringList ErrorRecordLines(const TErrorRecord &record, const QDateTime &when);

// Writes the lines to standard error in UTF-8, each ended by LF: where there is no display, nobody
// reads the error window.
void WriteErrorLogToStandardError(const QStringList &lines);

// Writes the lines to fileName in UTF-8 with a byte-order mark, each ended by CR LF, replacing the
// file in one step. Raises EFCreateError with the reason when it cannot; the old file then stays.
void SaveErrorLog(const QStringList &lines, const QString &fileName);
