/*
 * Formats an error record as text lines and writes such lines to standard error or to a file.
 * ErrorRecordLines builds the list without line ends; each writer adds its own, LF for standard
 * error and CR LF for the file. Both encode as UTF-8.
 */
#include "core/errorlog.h"

#include "base/atomicfile.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdio>

namespace {

// The locale's time format without the time zone that its long form may carry.
QString localeTimeText(const QTime &time)
{
    // Takes out each run of t with the blanks before it: "HH:mm:ss t" becomes "HH:mm:ss".
    static const QRegularExpression timeZone(QStringLiteral("\\s*t+"));
    const QLocale locale;
    return locale.toString(time, locale.timeFormat(QLocale::LongFormat).remove(timeZone).trimmed());
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

QStringList ErrorRecordLines(const TErrorRecord &record, const QDateTime &when)
{
    QStringList lines;
    // Only a positive number gets the separator line and heading.
    if (record.ErrorNumber > 0)
        lines << QStringLiteral("//") + QString(60, u'-') << QString()
              << QStringLiteral("Error # %1").arg(record.ErrorNumber) << QString();
    lines << QStringLiteral("Date & Time: ") + QLocale().toString(when.date(), QLocale::ShortFormat)
                 + QStringLiteral(" / ") + localeTimeText(when.time());
    lines << QStringLiteral("Input file: ") + quoted(record.InputFile);
    lines << QStringLiteral("Output file: ") + quoted(record.OutputFile);
    if (!record.Parameters.isEmpty())
        lines << QStringLiteral("Parameters: ") + record.Parameters;
    lines << QString();
    // CR LF stands first so that the pair counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // "a\n" splits into "a" and an empty entry, which is dropped; an empty text keeps its single
    // empty line.
    QStringList errorLines = record.ErrorText.split(lineBreak);
    // A text that ends with a line break (as FFmpeg's output does) adds no empty line of its own.
    if (errorLines.size() > 1 && errorLines.last().isEmpty())
        errorLines.removeLast();
    return lines + errorLines;
}

void WriteErrorLogToStandardError(const QStringList &lines)
{
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + '\n';
    std::fputs(data.constData(), stderr);
    std::fflush(stderr);
}

void SaveErrorLog(const QStringList &lines, const QString &fileName)
{
    // The UTF-8 byte order mark, which must come before all text.
    QByteArray data("\xEF\xBB\xBF");
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    WriteFileAtomically(fileName, data);
}
