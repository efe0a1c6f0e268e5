/*
 * Turns the numbers and strings read from a video file into display texts. The builders for
 * general, video and audio values share the small helpers at the top, so digit grouping, codec IDs
 * and stream sizes follow one form. Values that are tested and found missing leave their text
 * empty instead of showing a zero. The stream list takes a path of its own: banner lines are cut
 * into two columns and keep their order. No state is kept between calls.
 */
#include "fileinfo/fileinfotexts.h"

#include "base/conversion.h"

#include <QLocale>

namespace {

// The separator is a plain space whatever the locale, so 1234567 gives "1 234 567".
QString grouped(qint64 value)
{
    return Int64ToStrSep(value, u' ');
}

QString codecWithId(const QString &codec, const QString &codecId)
{
    return codecId.isEmpty() ? codec : codec + QStringLiteral(" (ID: ") + codecId + u')';
}

// The percentage is a whole number: "700 MiB" with 93 gives "700 MiB (93%)".
QString streamSizeText(const QString &sizeText, quint8 percent)
{
    return sizeText + QStringLiteral(" (") + QString::number(percent) + QStringLiteral("%)");
}

} // namespace

QString FileSizeText(qint64 size)
{
    return SizeInUnitText(size) + QStringLiteral(" (") + grouped(size) + QStringLiteral(" bytes)");
}

TGeneralTexts GeneralTexts(const TVideoFileInfo &info, qint64 fileSize)
{
    TGeneralTexts result;
    result.FileSize = FileSizeText(fileSize);
    result.Duration = info.DurationStr;
    result.OverallBitrate = grouped(info.OverallBitrate) + QStringLiteral(" kbit/s");
    // A format without further information stands alone, so no empty brackets appear after it.
    result.Format = info.FormatInfo.isEmpty() ? info.Format : info.Format + QStringLiteral(" (") + info.FormatInfo + u')';
    result.EncodedApplication = info.EncodedApplication;
    result.NumberOfDataStreams = QString::number(info.NumberOfDataStreams);
    result.NumberOfVideoStreams = QString::number(info.NumberOfVideoStreams);
    result.NumberOfAudioStreams = QString::number(info.NumberOfAudioStreams);
    return result;
}

QString ScanTypeText(const QString &scanType, const TFileInfoModuleStrings &texts)
{
    // The trimmed lower-case key serves the comparison only; an unknown scan type is returned with
    // its own blanks and case.
    const QString key = scanType.trimmed().toLower();
    if (key == QLatin1StringView("interlaced"))
        return texts.ScanType_Interlaced;
    if (key == QLatin1StringView("progressive"))
        return texts.ScanType_Progressive;
    return scanType;
}

TVideoStreamTexts VideoStreamTexts(const TVideoStreamInfo &stream, const TFileInfoModuleStrings &texts)
{
    // The default locale sets the decimal mark of the frame rate and the bits per pixel: 23.976
    // shows as "23.98", or as "23,98" under a German locale. The grouped whole numbers do not
    // depend on it.
    const QLocale locale;
    TVideoStreamTexts result;
    result.Codec = stream.Codec;
    result.CodecWithId = codecWithId(stream.Codec, stream.CodecID);
    result.Profile = stream.Profile;
    // Without a positive bitrate the text stays empty, so the label shows nothing rather than "0
    // kbit/s".
    if (stream.Bitrate > 0)
        result.Bitrate = grouped(stream.Bitrate) + QStringLiteral(" kbit/s");
    result.Resolution = grouped(stream.Width) + QStringLiteral(" x ") + grouped(stream.Height);
    result.DisplayAspectRatio = stream.DARStr;
    result.FPS = locale.toString(stream.FPS, 'f', 2);
    result.ScanType = ScanTypeText(stream.ScanType, texts);
    result.PixelFormat = stream.PixelFormat;
    if (stream.BitsPerPixel > 0)
        result.BitsPerPixel = locale.toString(stream.BitsPerPixel, 'f', 3);
    result.Frames = QStringLiteral("~ ") + grouped(stream.Frames);
    if (stream.StreamSize > 0)
        result.StreamSize = streamSizeText(stream.StreamSizeStr, stream.StreamSizeInPercent);
    result.EncodedLibrary = stream.EncodedLibrary;
    result.StreamIndex = QString::number(stream.StreamIndex);
    return result;
}

TAudioStreamTexts AudioStreamTexts(const TAudioStreamInfo &stream)
{
    TAudioStreamTexts result;
    result.Codec = stream.Codec;
    result.CodecWithId = codecWithId(stream.Codec, stream.CodecID);
    result.Profile = stream.Profile;
    if (stream.Bitrate != 0)
        result.Bitrate = grouped(stream.Bitrate) + QStringLiteral(" kbit/s  ") + stream.BitrateMode;
    result.Channels = QString::number(stream.Channels);
    if (stream.SamplingRate != 0)
        result.SamplingRate = grouped(stream.SamplingRate) + QStringLiteral(" Hz");
    if (stream.BitsPerSample != 0)
        result.BitsPerSample = QString::number(stream.BitsPerSample);
    result.Frames = QStringLiteral("~ ") + grouped(stream.Frames);
    result.VideoDelay = QString::number(stream.VideoDelay) + QStringLiteral(" ms");
    result.Language = stream.Language;
    // The size text itself decides here: when it is empty or exactly "0", the percentage is left
    // out with it.
    if (!stream.StreamSizeStr.isEmpty() && stream.StreamSizeStr != QLatin1StringView("0"))
        result.StreamSize = streamSizeText(stream.StreamSizeStr, stream.StreamSizeInPercent);
    result.EncodedLibrary = stream.EncodedLibrary;
    result.StreamIndex = QString::number(stream.StreamIndex);
    return result;
}

// The first colon belongs to the stream number, so the second one ends the name: "Stream
// #0:1(eng): Audio: aac" gives "Stream #0:1(eng)" and "Audio: aac". Later colons stay in the
// details.
TStreamRowTexts SplitStreamLine(const QString &line)
{
    const qsizetype first = line.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : line.indexOf(u':', first + 1);
    if (second < 0)
        return {QString(), line.trimmed()};
    return {line.left(second).trimmed(), line.mid(second + 1).trimmed()};
}

// Entries without StreamExists are skipped, so a row's number need not be its index in StreamsStr.
QList<TStreamRowTexts> StreamRows(const TVideoFileInfo &info)
{
    QList<TStreamRowTexts> rows;
    for (const TSTreamInfoStr &line : info.StreamsStr) {
        if (line.StreamExists)
            rows.append(SplitStreamLine(line.Str1));
    }
    return rows;
}
