/*
 * Turns the text ffmpeg prints about an input file into a TVideoFileInfo, and computes frame sizes
 * and bit rates for the encoder settings. ReadVideoFileInfoFFmpeg drives the reading: it gets the
 * output, has ParseFFmpegBanner take it apart, lets the library's answers complete the facts and
 * last derives the video stream's size. That order matters, because the duration line leaves a
 * length and a bit-rate estimate which the stream lines then use or replace. The stream-line
 * parsers leave a number alone when its text does not parse, so an earlier value survives. The
 * calculations at the end keep no state.
 */
#include "core/ffmpegbanner.h"

#include "base/asidework.h"
#include "base/conversion.h"
#include "base/files.h"
#include "base/rounding.h"
#include "base/strings.h"
#include "core/appstate.h"
#include "core/bannerreadahead.h"
#include "core/consolerunner.h"
#include "core/mediainfofacts.h"

#include <QFileInfo>
#include <QtNumeric>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

const QString DurationMarker = QStringLiteral("Duration:");
const QString StreamMarker = QStringLiteral("Stream #");
const QString VideoMarker = QStringLiteral("Video:");
const QString AudioMarker = QStringLiteral("Audio:");
const QString KbpsMarker = QStringLiteral("kb/s");

// The bit rate the duration line's estimate leaves for audio, and the overall rate above which
// it does so.
constexpr int AudioShareKbps = 60;
// The comparison is strict: an overall rate of 100 stays 100, while 101 becomes 41. A threshold
// above AudioShareKbps keeps the difference positive.
constexpr int AudioShareThresholdKbps = 100;
// mpeg1video streams often claim absurd bit rates ("104857 kb/s").
constexpr int MaxBelievedMpeg1Kbps = 9999;

// Must stay in ascending order, since GetStdAudioBitrate searches it with std::lower_bound.
constexpr std::array StdAudioBitrates{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 576, 640};

// A number with "." or "," before its fraction.
std::optional<double> DecimalNumber(const QString &text)
{
    // NaN marks the failure because 0 and negative numbers can be real values, such as a start
    // time.
    const double value = StrToFloatAnySep(text.trimmed(), std::numeric_limits<double>::quiet_NaN());
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

// text up to the first occurrence of marker; all of it when there is none.
QString TextBefore(const QString &text, const QString &marker)
{
    const qsizetype pos = text.indexOf(marker);
    return pos < 0 ? text : text.left(pos);
}

// text after the first occurrence of marker; empty when there is none.
QString TextAfter(const QString &text, const QString &marker)
{
    const qsizetype pos = text.indexOf(marker);
    return pos < 0 ? QString() : text.mid(pos + marker.size());
}

// The number before "kb/s" of a piece that holds it.
std::optional<int> KbpsOfPiece(const QString &piece)
{
    // Without this test TextBefore would hand over the whole piece, and a bare number would pass
    // for a bit rate.
    if (!piece.contains(KbpsMarker))
        return std::nullopt;
    return WholeNumber(TextBefore(piece, KbpsMarker));
}

// "25 fps", "23.98 tbr": the number before the unit.
void ReadFramesPerSecond(const QString &piece, double &fps)
{
    // Each cut leaves the text alone when its unit is absent, so one expression serves both units.
    // A piece with another unit, such as "90k tbn", reaches DecimalNumber whole and leaves fps as
    // it was.
    const QString number = TextBefore(TextBefore(piece, QStringLiteral("fps")), QStringLiteral("tbr"));
    if (const std::optional<double> value = DecimalNumber(number))
        fps = *value;
}

// "160x120 [SAR 1:1 DAR 4:3]".
void ReadFrameSize(const QString &piece, TVideoStreamInfo &stream)
{
    const qsizetype x = piece.indexOf(u'x');
    if (x < 0)
        return;
    // Width and height are stored independently: when one does not parse, the other is still
    // taken.
    if (const std::optional<quint16> width = WholeNumber<quint16>(piece.left(x)))
        stream.Width = *width;
    if (const std::optional<quint16> height = WholeNumber<quint16>(TextBefore(piece.mid(x + 1), QStringLiteral("["))))
        stream.Height = *height;
}

// "s16" gives 16, "s32 (24 bit)" 32; "fltp" and "u8" give nothing.
void ReadBitsPerSample(const QString &piece, TAudioStreamInfo &stream)
{
    // The bracketed part goes first, so "s32 (24 bit)" becomes "s32" and then "32". A planar
    // "s16p" leaves "16p", which is no number, and sets nothing.
    const QString format = RemovePrefix(TextBefore(piece, QStringLiteral("(")).trimmed(), QStringLiteral("s"));
    if (const std::optional<quint8> bits = WholeNumber<quint8>(format))
        stream.BitsPerSample = *bits;
}

// "44100 Hz".
std::optional<int> SampleRateOfPiece(const QString &piece)
{
    const QString unit = QStringLiteral(" Hz");
    // The unit includes its leading blank, so "44100 Hz" loses three characters and leaves
    // "44100". The piece has to end with the unit; a longer text that merely holds it does not
    // count.
    return piece.endsWith(unit) ? WholeNumber(piece.chopped(unit.size())) : std::nullopt;
}

// The channel count of a layout as the banner names it: "mono", "quad", "5.1(side)", "7.1",
// "3 channels", "4 channels (FL+FR+LFE+BC)"; nothing for any other piece.
std::optional<quint8> ChannelsOfLayout(const QString &piece)
{
    static const struct
    {
        QLatin1StringView name;
        quint8 channels;
    } named[] = {{QLatin1StringView("mono"), 1},      {QLatin1StringView("stereo"), 2},
                 {QLatin1StringView("downmix"), 2},   {QLatin1StringView("quad"), 4},
                 {QLatin1StringView("hexagonal"), 6}, {QLatin1StringView("octagonal"), 8},
                 {QLatin1StringView("cube"), 8},      {QLatin1StringView("hexadecagonal"), 16}};
    // Drops the speaker details, so that "5.1(side)" is treated as "5.1" and "4 channels
    // (FL+FR+LFE+BC)" as "4 channels".
    const QString layout = TextBefore(piece, QStringLiteral("(")).trimmed();
    for (const auto &entry : named) {
        if (layout == entry.name)
            return entry.channels;
    }
    const QString channelsUnit = QStringLiteral(" channels");
    if (layout.endsWith(channelsUnit))
        return WholeNumber<quint8>(layout.chopped(channelsUnit.size()));
    // "5.1", "7.1", "5.1.4": the front, low-frequency and height groups add up.
    const QStringList groups = layout.split(u'.');
    // A single group is refused, so a plain number in another piece is not mistaken for a layout.
    if (groups.size() < 2 || groups.size() > 3)
        return std::nullopt;
    // Summed as int so that the range check below sees the true total: 200 + 100 would wrap to 44
    // in a quint8. "5.1.4" gives 5 + 1 + 4 = 10.
    int channels = 0;
    for (const QString &group : groups) {
        const std::optional<quint8> count = WholeNumber<quint8>(group);
        if (!count)
            return std::nullopt;
        channels += *count;
    }
    if (channels > std::numeric_limits<quint8>::max())
        return std::nullopt;
    return quint8(channels);
}

// What every stream line starts with: sets StreamIndex, and Codec (the text after marker in the
// first piece) and Exists when the line has pieces. Gives the pieces.
template <typename Stream>
QStringList ReadStreamLineStart(const QString &line, const QString &marker, Stream &stream)
{
    if (const std::optional<quint8> index = BannerStreamIndex(line))
        stream.StreamIndex = *index;
    QStringList pieces = SplitBannerStreamLine(line);
    if (!pieces.isEmpty()) {
        // The first piece still carries the stream number and language: "Stream #0:1[0x2](und):
        // Audio: aac (LC)" gives the codec "aac (LC)".
        stream.Codec = TextAfter(pieces[0], marker).trimmed();
        stream.Exists = true;
    }
    return pieces;
}

} // namespace

void ClearVideoFileInfo(TVideoFileInfo &info)
{
    // The empty values come from the type's own member defaults, so they have to be right there;
    // no field is listed here.
    info = TVideoFileInfo{};
}

bool IsBannerDurationLine(const QString &line)
{
    return line.trimmed().startsWith(DurationMarker);
}

bool IsBannerStreamLine(const QString &line)
{
    return line.trimmed().startsWith(StreamMarker);
}

// For "Duration: 00:01:40.04, start: 0.500000, bitrate: 1280 kb/s" the length is 100.04 s. Start
// becomes 0, because a half rounds to the even number, Seconds becomes 100 (from 99.54) and the
// first video stream's estimate 1220.
void ParseBannerDurationLine(const QString &line, TVideoFileInfo &info)
{
    const QString afterMarker = TextAfter(line, DurationMarker);
    info.DurationStr = TextBefore(afterMarker, QStringLiteral(",")).trimmed();
    double seconds = ParseTimeStr(info.DurationStr);
    // Duration keeps the whole printed length; the start offset below shortens only Seconds.
    info.Duration = seconds * 1000;
    info.Seconds = RoundHalfEvenToUInt32(seconds);

    const qsizetype comma = afterMarker.indexOf(u',');
    if (comma < 0)
        return;
    const QString rest = afterMarker.mid(comma + 1);
    if (rest.contains(QStringLiteral("start:"))) {
        const QString startText = TextBefore(TextAfter(rest, QStringLiteral("start:")).trimmed(), QStringLiteral(","));
        if (const std::optional<double> start = DecimalNumber(startText)) {
            info.Start = RoundHalfEvenToUInt32(*start);
            // Subtracts from the unrounded length and rounds once afterwards, so two rounding
            // errors cannot add up. A start beyond the end gives 0.
            seconds = std::max(0.0, seconds - *start);
            info.Seconds = RoundHalfEvenToUInt32(seconds);
        }
    }
    if (rest.contains(QStringLiteral("bitrate:"))) {
        const QString bitrateText = TextBefore(TextAfter(rest, QStringLiteral("bitrate:")), KbpsMarker);
        if (const std::optional<int> overall = WholeNumber(bitrateText)) {
            const int estimate = *overall > AudioShareThresholdKbps ? *overall - AudioShareKbps : *overall;
            // Only the first video stream gets the estimate. ParseBannerVideoLine replaces it when
            // the stream's own line states a believable rate.
            info.VideoStreams[0].Bitrate = std::max(0, estimate);
        }
    }
}

QStringList SplitBannerStreamLine(const QString &line)
{
    QStringList pieces;
    int depth = 0;
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (ch == u'(' || ch == u'[') {
            ++depth;
        } else if (ch == u')' || ch == u']') {
            // An unmatched closing bracket must not take the depth below 0, or later commas at the
            // top level would no longer split. The two bracket kinds share one counter and are not
            // matched against each other.
            depth = std::max(0, depth - 1);
        } else if (ch == u',' && depth == 0) {
            pieces << line.mid(pieceStart, i - pieceStart).trimmed();
            pieceStart = i + 1;
        }
    }
    // After an opening bracket that is never closed, the whole rest of the line ends up in this
    // last piece.
    const QString last = line.mid(pieceStart).trimmed();
    if (!last.isEmpty())
        pieces << last;
    return pieces;
}

std::optional<quint8> BannerStreamIndex(const QString &line)
{
    const qsizetype hash = line.indexOf(u'#');
    if (hash < 0)
        return std::nullopt;
    // Searched from the "#" on, so the colon found is the one between the file number and the
    // stream number.
    const qsizetype colon = line.indexOf(u':', hash + 1);
    if (colon < 0)
        return std::nullopt;
    QString digits = line.mid(colon + 1);
    const qsizetype nonDigit = FirstNonDigitPos(digits);
    // Without a non-digit the text runs to the end of the line and is used whole.
    if (nonDigit >= 0)
        digits.truncate(nonDigit);
    quint8 index = 0;
    return TryStrToByte(digits, index) ? std::optional<quint8>(index) : std::nullopt;
}

// Must run after the duration line was read, because the bits per pixel at the end may rest on the
// estimate left in Bitrate.
void ParseBannerVideoLine(const QString &line, TVideoStreamInfo &stream)
{
    const QStringList pieces = ReadStreamLineStart(line, VideoMarker, stream);
    if (pieces.isEmpty())
        return;
    if (pieces.size() > 1)
        stream.PixelFormat = pieces[1];
    if (pieces.size() > 2)
        ReadFrameSize(pieces[2], stream);
    if (pieces.size() > 3) {
        const QString &piece = pieces[3];
        // A printed rate of 0 is not taken, so the duration line's estimate stays.
        if (const std::optional<int> kbps = KbpsOfPiece(piece); kbps && *kbps > 0) {
            if (*kbps <= MaxBelievedMpeg1Kbps || stream.Codec != QStringLiteral("mpeg1video"))
                stream.Bitrate = *kbps;
        }
        // A line without a bit rate has its frame rate one place earlier, here instead of in piece
        // 4, hence the test for the unit.
        if (piece.contains(QStringLiteral("tbr")) || piece.contains(QStringLiteral("fps")))
            ReadFramesPerSecond(piece, stream.FPS);
    }
    // A number here replaces one from piece 3, while piece 5 below counts only as long as no frame
    // rate is known.
    if (pieces.size() > 4)
        ReadFramesPerSecond(pieces[4], stream.FPS);
    if (pieces.size() > 5 && stream.FPS == 0)
        ReadFramesPerSecond(pieces[5], stream.FPS);
    if (stream.Bitrate > 0 && stream.Width != 0 && stream.Height != 0 && stream.FPS > 0)
        stream.BitsPerPixel = stream.Bitrate * 1000.0 / (stream.FPS * stream.Width * stream.Height);
}

void ParseBannerAudioLine(const QString &line, TAudioStreamInfo &stream)
{
    const QStringList pieces = ReadStreamLineStart(line, AudioMarker, stream);
    if (pieces.isEmpty())
        return;
    // The first word alone, without the profile: "aac (LC)" gives "aac".
    stream.CodecFF = TextBefore(stream.Codec, QStringLiteral(" ")).trimmed();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces[i];
        // The bit rate is looked for in each piece, and the last one found wins. The sampling rate
        // and the layout below keep the first one found.
        if (const std::optional<int> kbps = KbpsOfPiece(piece))
            stream.Bitrate = *kbps;
        if (i == 3)
            ReadBitsPerSample(piece, stream);
        if (i == 0)
            continue; // the codec's own words are no layout
        if (const std::optional<int> rate = SampleRateOfPiece(piece); rate && stream.SamplingRate == 0)
            stream.SamplingRate = *rate;
        if (const std::optional<quint8> channels = ChannelsOfLayout(piece); channels && stream.Channels == 0)
            stream.Channels = *channels;
    }
}

// Works in two passes: the stream lines are only collected at first, so Seconds and the bit-rate
// estimate are in place before a stream is parsed, wherever the duration line stands.
void ParseFFmpegBanner(const QStringList &lines, TVideoFileInfo &info)
{
    qsizetype streamLines = 0;
    for (const QString &line : lines) {
        if (IsBannerDurationLine(line))
            ParseBannerDurationLine(line, info);
        else if (IsBannerStreamLine(line) && streamLines < MaxStreamLines - 1)
            info.StreamsStr[streamLines++] = TSTreamInfoStr{true, line.trimmed()};
    }

    int videoCount = 0;
    int audioCount = 0;
    for (qsizetype i = 0; i < streamLines; ++i) {
        const QString &line = info.StreamsStr[i].Str1;
        // The video marker is tested first, so a line that holds both markers counts as video.
        // Lines with neither, such as subtitles, stay in StreamsStr but are not counted.
        if (line.contains(VideoMarker)) {
            if (videoCount < MaxVideoStreams) {
                TVideoStreamInfo &stream = info.VideoStreams[videoCount];
                ParseBannerVideoLine(line, stream);
                // Uses the rounded Seconds: 100 s at 25 fps give 2500 frames. An unknown frame
                // rate of 0 gives 0.
                stream.Frames = RoundHalfEvenToUInt32(info.Seconds * stream.FPS);
            }
            // Counted even when the array is full, so the total can exceed the number of entries
            // filled.
            ++videoCount;
        } else if (line.contains(AudioMarker)) {
            if (audioCount < MaxAudioStreams)
                ParseBannerAudioLine(line, info.AudioStreams[audioCount]);
            ++audioCount;
        }
    }
    info.NumberOfVideoStreams = quint8(videoCount);
    info.NumberOfAudioStreams = quint8(audioCount);
}

// A file of 1000000 bytes with 100000 bytes of audio gives a video size of 900000 and 90 percent.
// What the container itself takes up is counted as video.
void DeriveVideoStreamSize(TVideoFileInfo &info)
{
    TVideoStreamInfo &video = info.VideoStreams[0];
    if (info.NumberOfVideoStreams != 1 || video.StreamSize > 0)
        return;
    qint64 audioSize = 0;
    for (const TAudioStreamInfo &audio : info.AudioStreams) {
        // The sizes come from the library: a negative one is no size, and a sum beyond 64 bits no sum.
        if (audio.StreamSize < 0 || qAddOverflow(audio.StreamSize, audioSize, &audioSize))
            return;
    }
    const qint64 videoSize = info.FileSize - audioSize;
    // An audio sum of 0 means that the sizes are unknown. Past this test the file size is above 0,
    // so the percentage can divide by it.
    if (audioSize <= 0 || videoSize <= 0)
        return;
    video.StreamSize = videoSize;
    video.StreamSizeStr = FileSizeToStr(videoSize, QStringLiteral(" bytes"));
    video.StreamSizeInPercent = quint8(std::min<qint64>(100, RoundHalfEven(videoSize * 100.0 / info.FileSize)));
}

void ReadVideoFileInfoFFmpeg(const QString &fileName, const QString &ffmpegPath, TVideoFileInfo &info,
                             const TMediaInfoAnswers *library)
{
    // A copy: the event loop runs while ffmpeg works, and the caller's text may change meanwhile.
    const QString name = fileName;
    // Parsing goes into facts, while info holds only the name and size until the end. Whoever
    // looks at info while events are handled, or after the start of ffmpeg has raised an
    // exception, finds no half-filled record.
    TVideoFileInfo facts;
    facts.FileName = name;
    facts.FileSize = GetFileSizeInt64(name);
    info = facts;
    const auto isFile = [](const QString &path) {
        const std::optional<TPathInfo> pathInfo = PathInfo(path);
        return pathInfo && pathInfo->RegularFile;
    };
    if (!isFile(name) || !isFile(ffmpegPath))
        return;

    // An absolute name starts with "/", so ffmpeg never reads a "name:" prefix as a protocol.
    const QString absoluteName = QFileInfo(name).absoluteFilePath();
    QStringList output;
    // Banner output already at hand for this program and this absolute name spares the run of
    // ffmpeg.
    if (std::optional<QStringList> readAhead = TakeBannerReadAhead(ffmpegPath, absoluteName))
        output = std::move(*readAhead);
    else
        RunConsoleApp(ffmpegPath, {QStringLiteral("-i"), absoluteName}, output);
    ParseFFmpegBanner(output, facts);
    if (library) {
        FillVideoFileInfoMI(*library, facts);
    } else {
        // The library may read a large file for a while: the window goes on meanwhile, as it does
        // while ffmpeg runs.
        const QString libraryPath = AppParams.MediaInfoDll;
        RunAsideWithEvents([&] { ReadVideoFileInfoMI(name, libraryPath, facts); });
    }
    // Has to follow the library: it needs the audio sizes, which the banner parser does not set,
    // and must not act when the library gave a video size.
    DeriveVideoStreamSize(facts);
    info = std::move(facts);
}

// "00:01:40.04" gives 0 + 60 + 40.04 = 100.04. Text without a colon, such as "N/A", leaves at the
// first test.
double ParseTimeStr(const QString &text)
{
    const QString time = RemoveSpaces(text);
    const qsizetype firstColon = time.indexOf(u':');
    if (firstColon < 0)
        return 0;
    const int hours = WholeNumber(time.left(firstColon)).value_or(0);
    const qsizetype secondColon = time.indexOf(u':', firstColon + 1);
    if (secondColon < 0)
        return hours * 3600.0;
    const int minutes = WholeNumber(time.mid(firstColon + 1, secondColon - firstColon - 1)).value_or(0);
    const double seconds = DecimalNumber(time.mid(secondColon + 1)).value_or(0);
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// A source of 1920x1080 with width -1 and height 720 gives 1280x720. Both sides are computed from
// the parameters, not from each other's result, so two negative sides do not produce a positive
// one.
QSize CalcScaledSize(int srcWidth, int srcHeight, int width, int height)
{
    QSize size(width, height);
    if (width < 0 && srcHeight > 0)
        size.setWidth(RoundHalfEvenToInt32(srcWidth * (height * 100.0 / srcHeight) / 100));
    if (height < 0 && srcWidth > 0)
        size.setHeight(RoundHalfEvenToInt32(srcHeight * (width * 100.0 / srcWidth) / 100));
    return size;
}

int CalcVideoBitrate(int width, int height, int srcWidth, int srcHeight, double fps, double maxFps,
                     double bitsPerPixel, int defaultBitrate)
{
    const QSize size = CalcScaledSize(srcWidth, srcHeight, width, height);
    // Limited before the test below, so a maxFps of 0 or less also leads to defaultBitrate.
    fps = std::min(fps, maxFps);
    if (fps <= 0 || size.width() <= 0 || size.height() <= 0 || bitsPerPixel <= 0)
        return defaultBitrate;
    // 0.1 bits per pixel at 1280x720 and 25 fps give 2304 kb/s.
    return RoundHalfEvenToInt32(bitsPerPixel * size.width() * fps * size.height() / 1000);
}

int GetVideoBitrateForBpp(const TVideoFileInfo &info, int defaultBitrate, double maxBpp)
{
    const TVideoStreamInfo &video = info.VideoStreams[0];
    int bitrate = video.Bitrate;
    if (bitrate > 0 && video.Width != 0 && video.Height != 0 && video.FPS > 0 && video.BitsPerPixel > maxBpp)
        bitrate = RoundHalfEvenToInt32(video.FPS * maxBpp * video.Width * video.Height / 1000);
    // A limit so low that the rate rounds to 0 ends in defaultBitrate as well.
    return bitrate > 0 ? bitrate : defaultBitrate;
}

int GetMaxAudioBitrate(const QString &codec, int defaultBitrate)
{
    // Codec names are ASCII identifiers: compared without the user's locale, which may lower-case
    // "I" to a dotless "ı".
    return codec.trimmed().compare(QLatin1StringView("libmp3lame"), Qt::CaseInsensitive) == 0 ? 320 : defaultBitrate;
}

int GetStdAudioBitrate(int bitrate, int defaultBitrate, int minBitrate, int maxBitrate)
{
    if (bitrate > maxBitrate)
        return maxBitrate;
    if (bitrate < minBitrate)
        return minBitrate;
    // Finds the first step that is not below bitrate: 128 stays 128, 129 becomes 160. The end is
    // reached only when maxBitrate itself lies above 640.
    const auto step = std::lower_bound(StdAudioBitrates.begin(), StdAudioBitrates.end(), bitrate);
    return step == StdAudioBitrates.end() ? defaultBitrate : *step;
}
