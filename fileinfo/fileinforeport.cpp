#include "fileinfo/fileinforeport.h"

#include "base/conversion.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString Separator(71, u'-');

// "<description> <value>".
QString line(const QString &description, const QString &value)
{
    return description + u' ' + value;
}

void addSectionStart(QStringList &lines, const QString &heading)
{
    lines << QString() << Separator << heading;
}

void addHead(QStringList &lines, const TFileInfoReportInput &input, const TFileInfoModuleStrings &texts)
{
    lines << FormatLangStr(texts.Report_Info, input.ProductCaption, QString()) << QString()
          << line(texts.Report_File, input.Path) << QString() << Separator << texts.Report_GeneralInfo << QString();
}

void addGeneral(QStringList &lines, const TFileInfoReportInput &input, qint64 size, const TFileInfoModuleStrings &texts)
{
    lines << line(texts.lblFileSize,
                  Int64ToStrSep(size, u' ') + QStringLiteral(" bytes (") + SizeInUnitText(size) + u')');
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
    const int count = std::min<int>(info.NumberOfVideoStreams, MaxVideoStreams);
    for (int i = 0; i < count; ++i) {
        const TVideoStreamTexts v = VideoStreamTexts(info.VideoStreams[size_t(i)], texts);
        addSectionStart(lines, count <= 1 ? texts.Report_VideoStream
                                          : texts.Report_VideoStream + u' ' + QString::number(i + 1));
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
    for (qsizetype r = 0; r < rows.size(); ++r)
        lines << QStringLiteral("  %1: ").arg(r + 1, 2) + rows[r].Stream + QStringLiteral(" - ") + rows[r].Details;
}

// A text of several lines adds each of its lines, whatever ended them.
void addTextSection(QStringList &lines, const QString &heading, const QString &text)
{
    addSectionStart(lines, heading);
    lines << QString();
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines << normalised.split(u'\n');
}

void addOptionalTextSection(QStringList &lines, const QString &heading, const QString &text)
{
    if (!text.isEmpty())
        addTextSection(lines, heading, text);
}

} // namespace

QString FileInfoReport(const TFileInfoReportInput &input, const TFileInfoModuleStrings &texts)
{
    static const TVideoFileInfo cleared;
    const TVideoFileInfo &fresh = input.Fresh ? *input.Fresh : cleared;
    QStringList lines;
    addHead(lines, input, texts);
    addGeneral(lines, input, fresh.FileSize, texts);
    addVideoStreams(lines, fresh, texts);
    addAudioStreams(lines, fresh, texts);
    addStreamRows(lines, input.StreamRows, texts);
    addOptionalTextSection(lines, QStringLiteral("MediaInfo"), input.MediaInfoText);
    addOptionalTextSection(lines, QStringLiteral("FFprobe"), input.FFprobeText);
    addTextSection(lines, QStringLiteral("TOOLS INFO"), input.ToolsReport);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
