#include "core/mediainfofacts.h"

#include "base/conversion.h"
#include "base/datetimetexts.h"
#include "base/rounding.h"
#include "base/strings.h"

#include <QDataStream>
#include <QIODevice>
#include <QLocale>
#include <QtNumeric>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Kind = TMediaInfoStreamKind;

constexpr int StreamKindCount = 7;

// The answers for one stream.
class TStreamValues
{
public:
    TStreamValues(const TMediaInfoGetter &get, Kind kind, int number) : m_get(get), m_kind(kind), m_number(number) {}
    QString operator()(const QString &parameter) const { return m_get(m_kind, m_number, parameter); }
    // The answer for parameter, or for fallback when that one is empty.
    QString operator()(const QString &parameter, const QString &fallback) const
    {
        const QString answer = (*this)(parameter);
        return answer.isEmpty() ? (*this)(fallback) : answer;
    }

private:
    const TMediaInfoGetter &m_get;
    Kind m_kind;
    int m_number;
};

// A number as the library writes it; a "," stands for the decimal point too.
std::optional<double> Number(const QString &text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(ReplaceFirst(text.trimmed(), QStringLiteral(","), QStringLiteral("."), false), &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A number rounded to a whole one within the range of int: "1003.000000" gives 1003.
std::optional<int> RoundedNumber(const QString &text)
{
    const std::optional<double> value = Number(text);
    if (!value)
        return std::nullopt;
    const qint64 rounded = RoundHalfEven(*value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

// A rate in bits/s as kbit/s. The library's rates pass 31 bits for a large file of short duration; a
// rate beyond the range of int even in kbit/s (a broken duration) holds at that range's end.
int KbpsOfBps(qint64 bitsPerSecond)
{
    return int(std::clamp<qint64>(bitsPerSecond / 1000, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

template <typename T, typename Converted>
void SetWhenValid(T &field, const std::optional<Converted> &value)
{
    if (value)
        field = T(*value);
}

// The first "." and the first "," as the user's decimal separator, for a text shown as it is.
QString WithLocaleSeparator(const QString &text)
{
    const QString separator = GetDecimalSeparator();
    return ReplaceFirst(ReplaceFirst(text, QStringLiteral("."), separator, false), QStringLiteral(","), separator,
                        false);
}

// The library's count of streams of a kind. No answer means none, but only for a file whose format
// the library knows: for any other file it knows nothing, and the counts from elsewhere stay.
std::optional<int> StreamCount(const TMediaInfoGetter &get, Kind kind, bool formatKnown)
{
    const QString text = get(kind, 0, QStringLiteral("StreamCount"));
    if (text.trimmed().isEmpty())
        return formatKnown ? std::optional<int>(0) : std::nullopt;
    const std::optional<int> count = WholeNumber(text);
    return count && *count >= 0 ? count : std::nullopt;
}

template <typename T>
T ClampedCount(qint64 count)
{
    return T(std::min<qint64>(count, std::numeric_limits<T>::max()));
}

// "12.3 MiB (45%)" gives the text "12.3 MB" and the share 45.
template <typename Stream>
void ReadStreamSize(const TStreamValues &value, Stream &stream)
{
    SetWhenValid(stream.StreamSize, WholeNumber<qint64>(value(QStringLiteral("StreamSize"))));
    QString text = value(QStringLiteral("StreamSize/String"));
    text = ReplaceFirst(text, QStringLiteral("MiB"), QStringLiteral("MB"), true);
    text = ReplaceFirst(text, QStringLiteral("KiB"), QStringLiteral("KB"), true);
    text = ReplaceFirst(text, QStringLiteral("GiB"), QStringLiteral("GB"), true);
    const qsizetype bracket = text.indexOf(u'(');
    if (bracket < 0) {
        stream.StreamSizeStr = text;
        return;
    }
    stream.StreamSizeStr = text.left(bracket).trimmed();
    const std::optional<int> percent = WholeNumber(RemoveAll(text.mid(bracket + 1), QStringLiteral("%)"), false));
    if (percent && *percent >= 0 && *percent <= 100)
        stream.StreamSizeInPercent = quint8(*percent);
}

// Text a, or a + separator + b when b is not empty.
QString WithOptionalPart(const QString &a, const QString &separator, const QString &b)
{
    return b.isEmpty() ? a : a + separator + b;
}

void FillVideoStream(const TStreamValues &value, double fileDurationMs, TVideoStreamInfo &stream)
{
    stream.CodecID = value(QStringLiteral("CodecID/Hint"), QStringLiteral("CodecID"));
    stream.Codec = WithOptionalPart(value(QStringLiteral("Format")), QStringLiteral(" - "),
                                    value(QStringLiteral("Format_Version")));
    stream.Profile = value(QStringLiteral("Format_Profile"));
    if (const std::optional<qint64> bitRate = WholeNumber<qint64>(value(QStringLiteral("BitRate"))))
        stream.Bitrate = std::max(KbpsOfBps(*bitRate), 0);
    SetWhenValid(stream.Width, WholeNumber<quint16>(value(QStringLiteral("Width"))));
    SetWhenValid(stream.Height, WholeNumber<quint16>(value(QStringLiteral("Height"))));
    SetWhenValid(stream.DAR, Number(value(QStringLiteral("DisplayAspectRatio"))));
    stream.DARStr = WithLocaleSeparator(value(QStringLiteral("DisplayAspectRatio/String")));
    SetWhenValid(stream.FPS, Number(value(QStringLiteral("FrameRate"))));

    // Some containers report -1 frames; the duration and the frame rate tell the count then.
    if (const std::optional<qint64> frames = WholeNumber<qint64>(value(QStringLiteral("FrameCount")))) {
        if (*frames >= 0)
            stream.Frames = quint32(std::min<qint64>(*frames, std::numeric_limits<quint32>::max()));
        else if (fileDurationMs > 0)
            stream.Frames = RoundHalfEvenToUInt32(fileDurationMs / 1000 * stream.FPS);
    }

    if (stream.Bitrate > 0 && stream.Width != 0 && stream.Height != 0 && stream.FPS > 0)
        stream.BitsPerPixel = stream.Bitrate * 1000.0 / (double(stream.Width) * stream.Height * stream.FPS);
    SetWhenValid(stream.BitsPerPixel, Number(value(QStringLiteral("Bits-(Pixel*Frame)"))));
    stream.ScanType = value(QStringLiteral("ScanType/String"));
    ReadStreamSize(value, stream);
    stream.EncodedLibrary = value(QStringLiteral("Encoded_Application"), QStringLiteral("Encoded_Library/String"));
}

// An audio bit rate in bits/s; a list of two rates ("128000 / 192000") gives their mean.
qint64 AudioBitRate(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0) {
        const std::optional<qint64> first = WholeNumber<qint64>(text.left(slash).trimmed());
        const std::optional<qint64> second = WholeNumber<qint64>(text.mid(slash + 1).trimmed());
        qint64 sum = 0;
        if (first && second && !qAddOverflow(*first, *second, &sum))
            return sum / 2;
    }
    return WholeNumber<qint64>(text).value_or(0);
}

QString AudioCodecText(const TStreamValues &value)
{
    const QString format = value(QStringLiteral("Format"));
    QString hint = value(QStringLiteral("CodecID/Hint"));
    if (hint.isEmpty() || WholeNumber(hint))
        hint = value(QStringLiteral("CodecID/Info"));
    if (hint == format)
        hint.clear();
    const QString codec = WithOptionalPart(format, QStringLiteral(" - "), value(QStringLiteral("Format_Version")));
    return hint.isEmpty() ? codec : codec + QStringLiteral(" (") + hint + u')';
}

void FillAudioStream(const TStreamValues &value, TVideoFileInfo &info, TAudioStreamInfo &stream)
{
    stream.Codec = AudioCodecText(value);
    stream.CodecID = value(QStringLiteral("CodecID"));

    stream.DurationMs = 0;
    if (const std::optional<int> durationMs = RoundedNumber(value(QStringLiteral("Duration")))) {
        if (info.Duration <= 0) {
            info.Duration = *durationMs;
            info.DurationStr = MsToTimeStr(false, *durationMs);
        }
        stream.DurationMs = *durationMs;
    }
    stream.Profile = value(QStringLiteral("Format_Profile"));

    const qint64 bitRate = AudioBitRate(value(QStringLiteral("BitRate")));
    if (bitRate > 0)
        stream.Bitrate = KbpsOfBps(bitRate);
    stream.Bitrate = std::max(stream.Bitrate, 0);
    stream.BitrateMode = value(QStringLiteral("BitRate_Mode"));
    // A constant rate a little below a standard one (127999 bits/s) means that standard rate.
    if (stream.BitrateMode.compare(QLatin1StringView("CBR"), Qt::CaseInsensitive) == 0 && stream.Bitrate % 2 != 0)
        ++stream.Bitrate;

    SetWhenValid(stream.Channels, WholeNumber<quint8>(value(QStringLiteral("Channel(s)_Original"))));
    if (stream.Channels == 0)
        SetWhenValid(stream.Channels, WholeNumber<quint8>(value(QStringLiteral("Channel(s)"))));
    stream.ChannelsStr = value(QStringLiteral("Channel(s)/String"));
    SetWhenValid(stream.SamplingRate, WholeNumber(value(QStringLiteral("SamplingRate"))));
    SetWhenValid(stream.BitsPerSample, WholeNumber<quint8>(value(QStringLiteral("BitDepth"))));
    // A long recording has more samples than 32 bits count (25 hours at 48 kHz).
    const std::optional<qint64> samples = WholeNumber<qint64>(value(QStringLiteral("SamplingCount")));
    if (samples && *samples >= 0)
        stream.Frames = *samples;
    SetWhenValid(stream.VideoDelay, WholeNumber(value(QStringLiteral("Video_Delay"))));
    stream.Language = value(QStringLiteral("Language/String"));
    ReadStreamSize(value, stream);
    stream.EncodedLibrary = value(QStringLiteral("Encoded_Library"), QStringLiteral("Encoded_Library/String"));
}

void FillGeneralFacts(const TStreamValues &value, TVideoFileInfo &info)
{
    info.Format = value(QStringLiteral("Format"));
    info.FormatInfo = value(QStringLiteral("Format/Info"));
    if (const std::optional<qint64> bitRate = WholeNumber<qint64>(value(QStringLiteral("OverallBitRate"))))
        info.OverallBitrate = KbpsOfBps(*bitRate);
    info.EncodedApplication = value(QStringLiteral("Encoded_Application"), QStringLiteral("Encoded_Library"));
}

QString answerKey(TMediaInfoStreamKind kind, int streamNumber, const QString &parameter)
{
    return QString::number(int(kind)) + u'/' + QString::number(streamNumber) + u'/' + parameter;
}

} // namespace

void FillVideoFileInfoMI(const TMediaInfoGetter &get, TVideoFileInfo &info)
{
    const bool formatKnown = !get(Kind::General, 0, QStringLiteral("Format")).isEmpty();
    std::array<std::optional<int>, StreamKindCount> counts;
    qint64 allStreams = 0; // seven counts of up to 2^31 - 1 each
    for (int kind = 0; kind < StreamKindCount; ++kind) {
        counts[kind] = StreamCount(get, Kind(kind), formatKnown);
        allStreams += counts[kind].value_or(0);
    }
    const auto count = [&counts](Kind kind) { return counts[int(kind)]; };
    // The general stream is no data stream.
    info.NumberOfDataStreams = ClampedCount<quint16>(std::max<qint64>(allStreams - 1, 0));
    if (count(Kind::Video))
        info.NumberOfVideoStreams = ClampedCount<quint8>(*count(Kind::Video));
    if (count(Kind::Audio))
        info.NumberOfAudioStreams = ClampedCount<quint8>(*count(Kind::Audio));
    if (count(Kind::Menu))
        info.MenuExists = *count(Kind::Menu) > 0;

    if (count(Kind::General).value_or(0) > 0)
        FillGeneralFacts(TStreamValues(get, Kind::General, 0), info);
    const int videoStreams = std::min<int>(count(Kind::Video).value_or(0), MaxVideoStreams);
    for (int i = 0; i < videoStreams; ++i)
        FillVideoStream(TStreamValues(get, Kind::Video, i), info.Duration, info.VideoStreams[i]);
    const int audioStreams = std::min<int>(count(Kind::Audio).value_or(0), MaxAudioStreams);
    for (int i = 0; i < audioStreams; ++i)
        FillAudioStream(TStreamValues(get, Kind::Audio, i), info, info.AudioStreams[i]);

    // A file of one audio stream and nothing else: its overall rate is the better audio rate.
    if (info.NumberOfAudioStreams == 1 && info.NumberOfDataStreams == 1
        && info.OverallBitrate >= info.AudioStreams[0].Bitrate)
        info.AudioStreams[0].Bitrate = info.OverallBitrate;
}

void ReadVideoFileInfoMI(const QString &fileName, const QString &libraryPath, TVideoFileInfo &info)
{
    TMediaInfoAnswers answers;
    ReadVideoFileInfoMI(fileName, libraryPath, info, answers);
}

void ReadVideoFileInfoMI(const QString &fileName, const QString &libraryPath, TVideoFileInfo &info,
                         TMediaInfoAnswers &answers)
{
    answers = {};
    // Every facts reader sets the same options: they read side by side.
    const auto library = TMediaInfoHandle::shareLibrary();
    const std::unique_ptr<TMediaInfoHandle> file = TMediaInfoHandle::open(libraryPath, fileName);
    if (!file)
        return;
    // A report may have left the global options at the complete or a non-text form.
    file->setOption(QStringLiteral("Complete"), QStringLiteral("0"));
    file->setOption(QStringLiteral("Output"), MediaInfoOutputText);
    answers.Read = true;
    answers.Text = file->inform();
    info.MediaInfoFull_Text = answers.Text;
    FillVideoFileInfoMI(
        [&file, &answers](TMediaInfoStreamKind kind, int streamNumber, const QString &parameter) {
            QString value = file->get(kind, streamNumber, parameter);
            answers.Values.insert(answerKey(kind, streamNumber, parameter), value);
            return value;
        },
        info);
}

void FillVideoFileInfoMI(const TMediaInfoAnswers &answers, TVideoFileInfo &info)
{
    if (!answers.Read)
        return;
    info.MediaInfoFull_Text = answers.Text;
    FillVideoFileInfoMI(
        [&answers](TMediaInfoStreamKind kind, int streamNumber, const QString &parameter) {
            return answers.Values.value(answerKey(kind, streamNumber, parameter));
        },
        info);
}

QByteArray EncodeMediaInfoAnswers(const TMediaInfoAnswers &answers)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << answers.Read << answers.Text << answers.Values;
    return bytes;
}

std::optional<TMediaInfoAnswers> DecodeMediaInfoAnswers(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    TMediaInfoAnswers answers;
    in >> answers.Read >> answers.Text >> answers.Values;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return answers;
}
