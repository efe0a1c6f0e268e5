/*
 * Builds the plain text report on a media file from data gathered beforehand. The add functions
 * append to one shared list of lines in the order in which the report shows them: head, general
 * data, video, audio, stream rows, then the texts of the tools. An entry may itself hold several
 * lines, so line ends are made uniform only once, after everything has been joined. Paths are put
 * on one line before that step, as a line break inside a path would otherwise split it.
 */
#include "fileinfo/fileinforeport.h"

#include "base/conversion.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

const QString Separator(71, u'-');

// The file's path on one line of its own: a CR or LF in it shows as its control picture.
QString oneLinePath(const QString &path)
{
    // Works on a copy, since replace changes its string in place. Each control character gives way
    // to exactly one other, so the length stays the same.
    QString shown = path;
    return shown.replace(u'\r', QChar(0x240D)).replace(u'\n', QChar(0x240A));
}

// Every line ends with CR LF, whatever ended it in the text it came from (CR LF, a lone CR or LF).
QString withCrLfLineEnds(const QStringList &lines)
{
    // CR LF must be the first alternative: otherwise its CR and LF would match separately and one
    // line break would become two. The pattern is static, so it is built only once.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return lines.join(u'\n').replace(lineEnd, QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// "<description> <value>".
QString line(const QString &description, const QString &value)
{
    return description + u' ' + value;
}

// Adds no blank line after the heading; sections that want one add it themselves, as the video
// section does and the audio section does not.
void addSectionStart(QStringList &lines, const QString &heading)
{
    lines << QString() << Separator << heading;
}

void addHead(QStringList &lines, const TFileInfoReportInput &input, const TFileInfoModuleStrings &texts)
{
    lines << FormatLangStr(texts.Report_Info, input.ProductCaption, QString()) << QString()
          << line(texts.Report_File, oneLinePath(input.Path)) << QString() << Separator << texts.Report_GeneralInfo
          << QString();
}

void addGeneral(QStringList &lines, const TFileInfoReportInput &input, qint64 size, const TFileInfoModuleStrings &texts)
{
    lines << line(texts.lblFileSize,
                  Int64ToStrSep(size, u' ') + QStringLiteral(" bytes (") + SizeInUnitText(size) + u')');
    // A checksum that is not there leaves out its whole line, while the lines further down are
    // written even when their value is empty.
    if (!input.Crc32.isEmpty())
        lines << QStringLiteral("CRC32: ") + input.Crc32;
    if (!input.Md5.isEmpty())
        lines << QStringLiteral("MD5: ") + input.Md5;
    const TGeneralTexts &g = input.General;
    lines << line(texts.lblDuration, g.Duration) << line(texts.lblOverallBitrate, g.OverallBitrate)
          << line(texts.lblFormat, g.Format) << line(texts.lblEncodedApplication, g.EncodedApplication)
          << line(texts.lblNumberOfDataStreams, g.NumberOfDataStreams)
          << line(texts.lblNumberOfVideoStreams, g.NumberOfVideoStreams)
          << line(texts.lblNumberOfAudioStreams, g.NumberOfAudioStreams);
}

void addVideoStreams(QStringList &lines, const TVideoFileInfo &info, const TFileInfoModuleStrings &texts)
{
    // The count may exceed what the stream array is meant to hold, so it is capped before it
    // serves as the index limit; streams beyond the cap are not reported.
    const int count = std::min<int>(info.NumberOfVideoStreams, MaxVideoStreams);
    for (int i = 0; i < count; ++i) {
        const TVideoStreamTexts v = VideoStreamTexts(info.VideoStreams[size_t(i)], texts);
        // A single video stream gets the bare heading; with two or more they are numbered from 1.
        // Audio headings carry a number even for a single stream.
        addSectionStart(lines, count <= 1 ? texts.Report_VideoStream
                                          : texts.Report_VideoStream + u' ' + QString::number(i + 1));
        // The frames label is joined to its value directly, without the blank that line() puts
        // between the two; the audio section does the same.
        lines << QString() << line(texts.lblVideoCodec, v.Codec) << line(texts.lblVideoProfile, v.Profile)
              << line(texts.lblVideoBitrate, v.Bitrate) << line(texts.lblResolution, v.Resolution)
              << line(texts.lblDisplayAspectRatio, v.DisplayAspectRatio) << line(texts.lblFPS, v.FPS)
              << line(texts.lblScanType, v.ScanType) << line(texts.lblPixelFormat, v.PixelFormat)
              << line(texts.lblBitsPerPixel, v.BitsPerPixel) << texts.lblVideoFrames + v.Frames
              << line(texts.lblVideoStreamSize, v.StreamSize)
              << line(texts.lblVideoEncodedLibrary, v.EncodedLibrary)
              << line(texts.lblVideoStreamIndex, v.StreamIndex);
    }
}

void addAudioStreams(QStringList &lines, const TVideoFileInfo &info, const TFileInfoModuleStrings &texts)
{
    // Capped like the video count, for the same reason.
    const int count = std::min<int>(info.NumberOfAudioStreams, MaxAudioStreams);
    for (int i = 0; i < count; ++i) {
        const TAudioStreamTexts a = AudioStreamTexts(info.AudioStreams[size_t(i)]);
        addSectionStart(lines, texts.Report_AudioStream + u' ' + QString::number(i + 1));
        lines << line(texts.lblAudioCodec, a.Codec) << line(texts.lblAudioProfile, a.Profile)
              << line(texts.lblAudioBitrate, a.Bitrate) << line(texts.lblChannels, a.Channels)
              << line(texts.lblSamplingRate, a.SamplingRate) << line(texts.lblBitsPerSample, a.BitsPerSample)
              << texts.lblAudioFrames + a.Frames << line(texts.lblVideoDelay, a.VideoDelay)
              << line(texts.lblAudioLanguage, a.Language) << line(texts.lblAudioStreamSize, a.StreamSize)
              << line(texts.lblAudioEncodedLibrary, a.EncodedLibrary)
              << line(texts.lblAudioStreamIndex, a.StreamIndex);
    }
}

void addStreamRows(QStringList &lines, const QList<TStreamRowTexts> &rows, const TFileInfoModuleStrings &texts)
{
    if (rows.isEmpty())
        return;
    addSectionStart(lines, texts.Report_DataStreams + QStringLiteral("   (FFmpeg)"));
    // The number is padded to two places so the rows line up: "   1: " above "  10: ". Only the
    // literal goes through arg(), so a percent sign in the stream texts stays as it is.
    for (qsizetype r = 0; r < rows.size(); ++r)
        lines << QStringLiteral("  %1: ").arg(r + 1, 2) + rows[r].Stream + QStringLiteral(" - ") + rows[r].Details;
}

// A text of several lines; its lines become the report's when the lines are joined.
void addTextSection(QStringList &lines, const QString &heading, const QString &text)
{
    addSectionStart(lines, heading);
    lines << QString() << text;
}

// A tool's text names the file as it is: the path keeps to one line there too.
void addOptionalFileSection(QStringList &lines, const QString &heading, const QString &text, const QString &path)
{
    // A tool without output gets no heading either.
    if (text.isEmpty())
        return;
    const QString shownPath = oneLinePath(path);
    // The two paths differ only when the path holds a CR or LF. Only then is the text copied and
    // searched; otherwise it goes in unchanged.
    addTextSection(lines, heading, shownPath == path ? text : QString(text).replace(path, shownPath));
}

} // namespace

QString FileInfoReport(const TFileInfoReportInput &input, const TFileInfoModuleStrings &texts)
{
    // Stands in when input.Fresh is null, so the functions below can take a plain reference. Being
    // static, it outlives the reference bound to it.
    static const TVideoFileInfo cleared;
    const TVideoFileInfo &fresh = input.Fresh ? *input.Fresh : cleared;
    QStringList lines;
    addHead(lines, input, texts);
    addGeneral(lines, input, fresh.FileSize, texts);
    addVideoStreams(lines, fresh, texts);
    addAudioStreams(lines, fresh, texts);
    addStreamRows(lines, input.StreamRows, texts);
    addOptionalFileSection(lines, QStringLiteral("MediaInfo"), input.MediaInfoText, input.Path);
    addOptionalFileSection(lines, QStringLiteral("FFprobe"), input.FFprobeText, input.Path);
    // Unlike the two sections before it, this one is written even when its text is empty.
    addTextSection(lines, QStringLiteral("TOOLS INFO"), input.ToolsReport);
    // Has to come last: the tools' texts bring their own line ends, which are converted here
    // together with those of the joined list.
    return withCrLfLineEnds(lines);
}
