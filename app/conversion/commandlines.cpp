/*
 * Turns the encoder settings and the facts about an input file into FFmpeg and ffplay command
 * lines, kept twice in one record: as text and as argument lists. GetEncodingParams drives the
 * work. It sets the codec flags, has the filter, video, audio and additional groups built in that
 * order, splits the start offset, and then puts together the two previews and the one-pass and
 * two-pass lines. Later steps read fields that earlier ones filled, so the order matters. A group
 * that fails carries ParamsError as its text, and the argument lists made from it are left empty.
 */
#include "app/conversion/commandlines.h"

#include "base/conversion.h"
#include "base/datetimetexts.h"
#include "base/exceptions.h"
#include "base/msgdialogs.h"
#include "core/appstrings.h"
#include "core/commandline.h"
#include "core/coreutils.h"
#include "core/ffmpegbanner.h"

#include <QFileInfo>

#include <algorithm>
#include <numbers>

namespace {

// Serves both as the title of message boxes and as the start of the player windows' titles.
const QString WindowTitleApp = QStringLiteral("Kavrin");

// Bits per pixel the automatic video bit rate allows at most.
constexpr double MaxAutoBpp = 0.4;
// In kbit/s, as the rate later gets a "k" appended. It binds only the automatic rate: a lower
// number typed by the user is kept.
constexpr int MinAutoVideoBitrate = 150;
// FFmpeg's factor between a quality scale and its lambda (FF_QP2LAMBDA).
constexpr int QualityToLambda = 118;

// Read anew on each call, so that the comparison in isAuto follows the strings current at that
// moment.
QString autoText()
{
    return CurrentAppStrings().Main.Auto;
}

// True when the combo box text selects the Auto item (compared trimmed and upper-cased).
bool isAuto(const QString &comboText)
{
    return comboText.trimmed().toUpper() == autoText().toUpper();
}

// The form used for "-t" in the additional group, for both "-ss" options of the encoding line and
// for the times in error messages.
QString shortSeconds(qint64 ms)
{
    return MsToSecStr(ms, 0, 3);
}

// The form used for the times that the ffplay line and the conversion preview write themselves.
QString paddedSeconds(qint64 ms)
{
    return MsToSecStr(ms, 4, 3);
}

// The list and the message box are independent of each other. With neither asked for, the message
// is dropped and only the ParamsError text of the group shows the failure.
void reportError(TCommandLineSource &source, const QString &message)
{
    if (source.Messages)
        source.Messages->append(message);
    if (source.ShowErrors)
        WinMsgBox(message, WindowTitleApp, source.Owner, MB_ICONWARNING | MB_TOPMOST);
}

const TVideoStreamInfo &firstVideo(const TVideoFileInfo &input)
{
    return input.VideoStreams[0];
}

const TAudioStreamInfo &firstAudio(const TVideoFileInfo &input)
{
    return input.AudioStreams[0];
}

// The text of a group: its arguments joined with blanks.
QString joined(const QStringList &args)
{
    // No quoting happens here. File names and window titles, which may hold blanks, get their
    // quotes from the builders that add them to the text; the argument lists need none.
    return args.join(QLatin1Char(' '));
}

// Fills the filter fields of ep and returns the filter chain without "-vf" (empty when none).
QString buildFilterChain(TEncodingParams &ep, const TCommandLineSource &source)
{
    // The fields of ep are filled even when the video is copied or left out, but the returned
    // chain is then empty. bVideoConvert must already be set.
    const TEncoderSettings &s = source.Settings;
    const TVideoStreamInfo &video = firstVideo(source.Input);
    const bool convert = ep.bVideoConvert;
    ep.Resolution.OriginalWidth = video.Width;
    ep.Resolution.OriginalHeight = video.Height;

    ep.FiltersDeinterlace.clear();
    if (convert) {
        const bool interlaced = video.ScanType.trimmed().toLower() == QLatin1String("interlaced");
        // The Auto item goes by the scan type the file reports, in any letter case, while
        // icDeinterlace adds the filter whatever the file says.
        if (s.Interlacing == icDeinterlace || (s.Interlacing == icAuto && interlaced))
            ep.FiltersDeinterlace = QStringLiteral("yadif");
    }

    TCropParams &crop = ep.FiltersCrop;
    // Replacing the whole record also empties CropStr, so a crop from an earlier call cannot slip
    // into the new chain.
    crop = TCropParams{s.CropTop, s.CropBottom, s.CropLeft, s.CropRight, {}};
    int width = video.Width;
    int height = video.Height;
    // Example: 1920x1080 with 10 pixels off the top and 10 off the bottom gives
    // "crop=1920:1060:0:10". The reduced width and height are kept for the even-size check below.
    if (convert && (crop.Top > 0 || crop.Bottom > 0 || crop.Left > 0 || crop.Right > 0)) {
        width -= crop.Left + crop.Right;
        height -= crop.Top + crop.Bottom;
        crop.CropStr = QStringLiteral("crop=%1:%2:%3:%4").arg(width).arg(height).arg(crop.Left).arg(crop.Top);
    }

    TResolutionParams &resolution = ep.Resolution;
    resolution.ScaleStr.clear();
    // Relies on the order of the enumeration: values above rcSource ask for another size. A copied
    // stream keeps its size, as scaling needs decoded pictures.
    resolution.Scaling = s.Resolution > rcSource && convert;
    if (resolution.Scaling && s.Resolution == rcCustom) {
        resolution.NewWidth = s.ResWidth;
        resolution.NewHeight = s.ResHeight;
    } else if (resolution.Scaling) {
        const QSize size = ParseResolutionStr(s.ResolutionEntry, source.Input);
        resolution.NewWidth = size.width();
        resolution.NewHeight = size.height();
    } else if (convert && ((width > 0 && width % 2 == 1) || (height > 0 && height % 2 == 1))) {
        // Theora takes only even sizes; the size after cropping is the one that must be even.
        resolution.Scaling = true;
        // Rounds up to the next even number. Cropping 5 pixels from a width of 1920 leaves 1915,
        // which is scaled to 1916; an even side stays as it is.
        resolution.NewWidth = width > 0 && width % 2 == 1 ? width + 1 : width;
        resolution.NewHeight = height > 0 && height % 2 == 1 ? height + 1 : height;
    }

    // The slider position counts tenths: position 15 becomes 1.5. Both the position and the value
    // are stored.
    ep.FiltersSaturationPos = s.SaturationPos;
    ep.FiltersSaturation = s.SaturationPos / 10.0;
    ep.bFiltersSaturation = s.Saturation && convert;
    ep.FiltersBrightnessPos = s.BrightnessPos;
    ep.FiltersBrightness = s.BrightnessPos / 10.0;
    ep.bFiltersBrightness = s.Brightness && convert;

    // The numbers are the red, green and blue shares of each output colour, with a 0 for alpha
    // between the groups. The second matrix gives all three colours the same mix, which makes the
    // picture grey.
    ep.FiltersConvertColors = s.ColorConversion == ccSepia
                                  ? QStringLiteral("colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131")
                                  : QStringLiteral("colorchannelmixer=.3:.4:.3:0:.3:.4:.3:0:.3:.4:.3");
    ep.bFiltersConvertColors = s.ConvertColors && convert;

    // Unlike the flags above, these four repeat the settings even when the video is not encoded;
    // the early return below keeps them out of the chain then.
    ep.bFiltersFlipHorizontal = s.FlipHorizontal;
    ep.bFiltersFlipVertical = s.FlipVertical;
    ep.bFiltersNegative = s.Negative;
    ep.bFiltersRotate = s.Rotate;
    // Text that is not a whole number counts as 0 degrees.
    ep.FiltersRotate = WholeNumber(s.RotateAngle.trimmed()).value_or(0);

    QString aspect = s.VideoAspect.trimmed().toUpper();
    // In a filter chain a comma separates filters and a colon separates options, so neither may
    // stay in the value: "2,35" becomes "2.35" and "16:9" becomes "16/9".
    aspect.replace(QLatin1Char(','), QLatin1Char('.')).replace(GetLocaleDecimalSep(), QStringLiteral("."));
    aspect.replace(QLatin1Char(':'), QLatin1Char('/'));
    ep.VideoAspect = isAuto(s.VideoAspect) ? QString() : aspect;

    // FFmpeg cannot filter a stream that it only copies, so the chain is made for encoding alone.
    if (!convert)
        return {};
    // The order of the filters matters. Deinterlacing needs the untouched lines of the source, the
    // crop is measured in source pixels and so precedes scaling, and the display aspect is set
    // last, on the finished picture.
    QStringList filters;
    if (!ep.FiltersDeinterlace.isEmpty())
        filters << ep.FiltersDeinterlace;
    if (!crop.CropStr.isEmpty())
        filters << crop.CropStr;
    if (resolution.Scaling)
        filters << QStringLiteral("scale=%1:%2").arg(resolution.NewWidth).arg(resolution.NewHeight);
    // Saturation and brightness are two options of one filter: positions 15 and 5 together give
    // "hue=s=1.5:b=0.5".
    QStringList hue;
    if (ep.bFiltersSaturation)
        hue << QStringLiteral("s=") + QString::number(ep.FiltersSaturation, 'f', 1);
    if (ep.bFiltersBrightness)
        hue << QStringLiteral("b=") + QString::number(ep.FiltersBrightness, 'f', 1);
    if (!hue.isEmpty())
        filters << QStringLiteral("hue=") + hue.join(QLatin1Char(':'));
    if (ep.bFiltersConvertColors)
        filters << ep.FiltersConvertColors;
    if (ep.bFiltersFlipHorizontal)
        filters << QStringLiteral("hflip");
    if (ep.bFiltersFlipVertical)
        filters << QStringLiteral("vflip");
    if (ep.bFiltersNegative)
        filters << QStringLiteral("negate");
    // The filter takes radians: 90 degrees become "rotate=1.5708".
    if (ep.bFiltersRotate)
        filters << QStringLiteral("rotate=") + QString::number(ep.FiltersRotate * std::numbers::pi / 180, 'f', 4);
    if (!ep.VideoAspect.isEmpty())
        filters << QStringLiteral("setdar=") + ep.VideoAspect;
    return filters.join(QLatin1Char(','));
}

// The automatic video bit rate for the output size decided by the filter chain.
int autoVideoBitrate(const TEncodingParams &ep, const TVideoFileInfo &input)
{
    const TVideoStreamInfo &video = firstVideo(input);
    int bitrate = 0;
    // Reads the size that buildFilterChain stored, so the filters must have been built before.
    if (ep.Resolution.Scaling)
        bitrate = CalcVideoBitrate(ep.Resolution.NewWidth, ep.Resolution.NewHeight, video.Width, video.Height,
                                   video.FPS, video.FPS, std::min(video.BitsPerPixel, MaxAutoBpp), video.Bitrate);
    else
        bitrate = GetVideoBitrateForBpp(input, 1500, MaxAutoBpp);
    // Also lifts a result of 0 to the minimum, so that the line does not ask for "0k".
    return std::max(bitrate, MinAutoVideoBitrate);
}

// The channel count and sampling rate of the encoded audio; 0 when the facts do not tell.
int outputChannels(const TEncodingParams &ep, const TVideoFileInfo &input)
{
    // Without a chosen count the field holds -1, and the source's own count applies.
    return ep.AudioChannels > 0 ? ep.AudioChannels : firstAudio(input).Channels;
}

int outputSampleRate(const TEncodingParams &ep, const TVideoFileInfo &input)
{
    return ep.AudioSampling > 0 ? ep.AudioSampling : firstAudio(input).SamplingRate;
}

// Makes the automatic bit rate one the encoder accepts for the output's layout; where it accepts
// none (or the layout is unknown), the panel's quality encodes instead. Without an audio stream
// nothing is encoded, and the line keeps the bit rate it shows as an example.
void fitAutoAudioBitrate(TEncodingParams &ep, const TCommandLineSource &source)
{
    if (source.Input.NumberOfAudioStreams == 0)
        return;
    // The channel count and sampling rate must already be in ep. At 8000 Hz in stereo the range is
    // 16 to 80, so an automatic 128 is lowered to 80.
    const TBitrateRange range =
        VorbisBitrateRange(outputChannels(ep, source.Input), outputSampleRate(ep, source.Input));
    if (range.Max > 0) {
        ep.AudioBitrate = std::clamp(ep.AudioBitrate, range.Min, range.Max);
    } else if (ep.bAudioBitrateMode) {
        // Changing the mode here is enough, because GetAudioParamsStr writes the options only
        // afterwards, from these fields.
        ep.bAudioBitrateMode = false;
        ep.AudioQuality = source.Settings.AudioQualityItem - 1;
    }
}

// Sets the range of ep from the chapter or from the panel's offsets; false, after the message, when
// the start lies at or past the end of the file (when its playing time is known), or an end is given
// that does not lie after the start.
bool setRange(TEncodingParams &ep, TCommandLineSource &source)
{
    const TEncoderSettings &s = source.Settings;
    const int startOffset = s.TimeStart ? s.TimeStartOffset.toMs() : 0;
    const int endOffset = s.TimeEndOffset.toMs();
    // Offsets within a chapter count from the chapter's start. For a chapter from 60 s to 180 s, a
    // start offset of 5 s and an end offset of 30 s give 65 s to 90 s, thus 25 s of playing time.
    // The end never passes the chapter's own end.
    if (source.Chapter) {
        const TMediaChapter &chapter = *source.Chapter;
        int start = chapter.StartTimeMs;
        if (startOffset > 0)
            start += startOffset;
        int end = chapter.EndTimeMs;
        if (s.TimeEnd && endOffset > 0)
            end = std::min(chapter.StartTimeMs + endOffset, chapter.EndTimeMs);
        ep.StartOffsetMs = start;
        ep.EndOffsetMs = end;
        ep.DurationMs = std::max(end - start, 0);
    } else if (!source.PreviewFromPercent) {
        // Here the offsets are positions in the file, and -1 means not given. A start of 10 s and
        // an end of 25 s give 15 s; without an end the duration stays -1 and no "-t" is written.
        // For a preview from a percentage the caller's range is left alone.
        ep.DurationMs = -1;
        ep.StartOffsetMs = startOffset > 0 ? startOffset : -1;
        ep.EndOffsetMs = -1;
        if (s.TimeEnd) {
            ep.EndOffsetMs = endOffset;
            ep.DurationMs = std::max(ep.EndOffsetMs - std::max(ep.StartOffsetMs, 0), 0);
        }
    }
    // A start at or past the end, or an end at or before the start, would give a file of headers only.
    const double fileMs = source.Input.Duration;
    // A playing time of 0 means unknown and skips this check.
    if (fileMs > 0 && ep.StartOffsetMs >= fileMs) {
        reportError(source, FormatLangStr(CurrentAppStrings().Main.StartTimeNotBeforeEnd, shortSeconds(ep.StartOffsetMs),
                                          shortSeconds(qint64(fileMs))));
        return false;
    }
    const bool endGiven = source.Chapter || (!source.PreviewFromPercent && s.TimeEnd);
    // A missing start (-1) is taken as 0, so an end of 0 is refused as well.
    if (endGiven && ep.EndOffsetMs <= std::max(ep.StartOffsetMs, 0)) {
        reportError(source, FormatLangStr(CurrentAppStrings().Main.EndTimeNotAfterStart, shortSeconds(std::max(ep.EndOffsetMs, 0)),
                                          shortSeconds(std::max(ep.StartOffsetMs, 0))));
        return false;
    }
    return true;
}

// "-ss" options before (quick) and after (exact) the input; fills the two offsets of ep.
void splitStartOffset(TEncodingParams &ep, QStringList &quick, QStringList &slow)
{
    constexpr int exactSeekMs = 40000;
    if (ep.StartOffsetMs <= 0)
        return;
    // FFmpeg jumps quickly with "-ss" before the input, and decodes and discards with "-ss" after
    // it. The last 40 s are left to the slow way: a start at 60 s gives 20 s quick and 40 s slow.
    // A start at 30 s is wholly slow, and the quick offset stays negative, which readers take as
    // unused.
    ep.StartOffsetQuickMs = ep.StartOffsetMs - exactSeekMs;
    if (ep.StartOffsetQuickMs <= 0) {
        ep.StartOffsetSlowMs = ep.StartOffsetMs;
    } else {
        quick = {QStringLiteral("-ss"), shortSeconds(ep.StartOffsetQuickMs)};
        ep.StartOffsetSlowMs = exactSeekMs;
    }
    slow = {QStringLiteral("-ss"), shortSeconds(ep.StartOffsetSlowMs)};
}

// GetEncodingParams does not look at what the group builders return. Their failures reach it, and
// the conversion preview, through these texts.
bool anyGroupFailed(const TEncodingParams &ep)
{
    return ep.ParamsVideo == ParamsError || ep.ParamsAudio == ParamsError || ep.ParamsFilters == ParamsError
           || ep.ParamsAdditional == ParamsError;
}

} // namespace

// An empty result means that the stream is left out; the group builders turn it into "-vn" or
// "-an".
QString GetVideoCodecStr(int videoCodecItem)
{
    switch (videoCodecItem) {
    case ccConvert: return QStringLiteral("libtheora");
    case ccCopy: return QStringLiteral("copy");
    default: return {};
    }
}

QString GetAudioCodecStr(int audioCodecItem)
{
    switch (audioCodecItem) {
    case ccConvert: return QStringLiteral("libvorbis");
    case ccCopy: return QStringLiteral("copy");
    default: return {};
    }
}

QString GetMapParams_Video(const TEncoderSettings &settings, const TVideoFileInfo &input)
{
    const int item = settings.VideoStream;
    if (item < 0 || settings.VideoCodec == ccDontCopy || input.NumberOfVideoStreams == 0)
        return {};
    // Items 0 and 1 both mean the first stream, and item 2 the second. The list position only
    // finds the entry; the number written after "0:" is the stream's index within the file, which
    // counts streams of every kind.
    const int stream = std::max(item, 1) - 1;
    if (stream >= std::min<int>(input.NumberOfVideoStreams, MaxVideoStreams))
        return {};
    return QStringLiteral("-map 0:") + QString::number(input.VideoStreams[stream].StreamIndex);
}

// Works like GetMapParams_Video but does not look at the codec, so the caller has to skip it when
// the audio is left out.
QString GetMapParams(const TEncoderSettings &settings, const TVideoFileInfo &input)
{
    const int item = settings.AudioTrack;
    if (item < 0 || input.NumberOfAudioStreams == 0)
        return {};
    const int stream = std::max(item, 1) - 1;
    if (stream >= std::min<int>(input.NumberOfAudioStreams, MaxAudioStreams))
        return {};
    return QStringLiteral("-map 0:") + QString::number(input.AudioStreams[stream].StreamIndex);
}

TBitrateRange VorbisBitrateRange(int channels, int sampleRate)
{
    // The encoder's tables by sampling-rate band, as measured with libvorbis 1.3: the stereo
    // (coupled) tables in kbit/s, and the single-channel tables, which count per channel for every
    // other channel count. Each range is the part every rate of its band accepts.
    struct Band
    {
        int maxRate;
        TBitrateRange stereo;
        TBitrateRange perChannel;
    };
    // Must stay sorted by rate, as the search takes the first band whose limit is not exceeded:
    // 22050 Hz falls into the band up to 25999.
    static constexpr Band bands[] = {
        {8999, {16, 80}, {8, 38}},    {14999, {16, 96}, {16, 44}},   {18999, {24, 192}, {16, 85}},
        {25999, {32, 160}, {16, 80}}, {39999, {40, 320}, {32, 153}}, {50000, {45, 500}, {32, 224}},
    };
    // Outside these limits the result is an empty range, and fitAutoAudioBitrate recognises it by
    // a Max of 0.
    constexpr int minRate = 8000;
    if (channels < 1 || sampleRate < minRate || sampleRate > bands[std::size(bands) - 1].maxRate)
        return {}; // no bit rate is accepted: only the quality mode encodes here
    // The check above keeps the rate within the last band, so the search always finds an entry.
    const Band &band = *std::find_if(std::begin(bands), std::end(bands),
                                     [sampleRate](const Band &b) { return sampleRate <= b.maxRate; });
    if (channels == 2)
        return band.stereo;
    // Example: 6 channels at 48000 Hz give 6 times 32 to 224, thus 192 to 1344, and the lower end
    // is then reduced to 96. One channel at the same rate gives 32 to 224.
    TBitrateRange range{band.perChannel.Min * channels, band.perChannel.Max * channels};
    // 5.1 at 44.1 and 48 kHz has a coupled table of its own that starts lower.
    if (channels == 6 && sampleRate >= 40000)
        range.Min = 96;
    return range;
}

QString GetFiltersStr(TEncodingParams &ep, TCommandLineSource &source)
{
    const QString chain = buildFilterChain(ep, source);
    // The whole chain is a single argument after "-vf", however many filters it holds.
    ep.ArgsFilters = chain.isEmpty() ? QStringList() : QStringList{QStringLiteral("-vf"), chain};
    ep.ParamsFilters = joined(ep.ArgsFilters);
    return ep.ParamsFilters;
}

QString GetVideoParamsStr(TEncodingParams &ep, TCommandLineSource &source)
{
    const TEncoderSettings &s = source.Settings;
    const TVideoStreamInfo &video = firstVideo(source.Input);
    ep.VideoCodec = GetVideoCodecStr(s.VideoCodec);
    // Failures are collected instead of returning at the first one, so that one call reports every
    // unreadable number. When the video is not encoded these numbers are not used, and bad text in
    // them is ignored.
    bool failed = false;

    double fps = video.FPS;
    if (!isAuto(s.VideoFPS)) {
        const QString sep = GetLocaleDecimalSep();
        QString text = s.VideoFPS.trimmed().toUpper();
        // The check expects the separator of the locale while FFmpeg expects a dot, so the text is
        // converted to the one and afterwards to the other: "29,97" ends as "29.97" under any
        // locale.
        text.replace(QLatin1Char('.'), sep).replace(QLatin1Char(','), sep);
        if (!IsFloatStr(text) && ep.bVideoConvert) {
            reportError(source, FormatLangStr(CurrentAppStrings().Main.FPSMustBeFloat, s.VideoFPS, {}));
            failed = true;
        }
        text.replace(QLatin1Char(','), QLatin1Char('.')).replace(sep, QStringLiteral("."));
        ep.VideoFPS = text;
        fps = StrToFloatAnySep(text, 0);
    } else {
        ep.VideoFPS = QString::number(fps, 'f', 3);
    }

    // The automatic rate depends on the output size, so GetFiltersStr must have run on the same
    // record.
    if (isAuto(s.VideoBitrate)) {
        ep.VideoBitrate = autoVideoBitrate(ep, source.Input);
    } else if (int value = 0; TryTextToInt(s.VideoBitrate.trimmed(), value)) {
        ep.VideoBitrate = value;
    } else if (ep.bVideoConvert) {
        reportError(source, FormatLangStr(CurrentAppStrings().Main.VideoBitrateMustBeInteger, s.VideoBitrate, {}));
        failed = true;
    }

    ep.bVideo2Pass = s.Video2Pass && ep.bVideoConvert;
    // While bGOPSize is false, 120 is only the value of the field. The line then gets a distance
    // chosen by bit rate instead.
    ep.bGOPSize = false;
    ep.GOPSize = 120;
    if (!isAuto(s.GOPSize)) {
        if (int value = 0; TryTextToInt(s.GOPSize.trimmed(), value)) {
            ep.GOPSize = value;
            ep.bGOPSize = true;
        } else if (ep.bVideoConvert) {
            reportError(source, FormatLangStr(CurrentAppStrings().Main.GOPSizeMustBeInteger, s.GOPSize, {}));
            failed = true;
        }
    }

    if (failed) {
        ep.ArgsVideo.clear();
        ep.ParamsVideo = ParamsError;
        return ep.ParamsVideo;
    }

    QStringList args;
    if (ep.VideoCodec.isEmpty()) {
        args << QStringLiteral("-vn");
    } else {
        args << QStringLiteral("-c:v") << ep.VideoCodec;
        if (ep.bVideoConvert) {
            // FFmpeg refuses a frame rate that is not positive; the source's rate then stays.
            if (!ep.VideoFPS.isEmpty() && fps > 0)
                args << QStringLiteral("-r") << ep.VideoFPS;
            args << QStringLiteral("-b:v") << QString::number(ep.VideoBitrate) + QLatin1Char('k');
            // A typed distance wins. Otherwise 350 kbit/s and more give a key frame at least every
            // 40 frames, and 349 gives 60.
            const int gop = ep.bGOPSize ? ep.GOPSize : (ep.VideoBitrate >= 350 ? 40 : 60);
            args << QStringLiteral("-g") << QString::number(gop);
        }
    }
    args << QStringLiteral("-sn");
    QString text = joined(args);
    if (!ep.bVideoDontCopy) {
        const QString map = GetMapParams_Video(s, source.Input);
        text += QLatin1Char(' ') + map;
        // The option and its value have to be separate arguments: "-map 0:1" becomes "-map" and
        // "0:1".
        if (!map.isEmpty())
            args << map.split(QLatin1Char(' '));
    }
    text.remove(QLatin1Char('"'));
    ep.ArgsVideo = args;
    ep.ParamsVideo = text;
    return text;
}

QString GetAudioParamsStr(TEncodingParams &ep, TCommandLineSource &source)
{
    const TEncoderSettings &s = source.Settings;
    const TMainModuleStrings &strings = CurrentAppStrings().Main;
    ep.AudioCodec = GetAudioCodecStr(s.AudioCodec);
    ep.bAudioBitrateMode = s.AudioBitrateMode;
    ep.AudioBitrate = -1;
    bool failed = false;
    bool autoBitrate = false;

    if (isAuto(s.AudioBitrate)) {
        autoBitrate = true;
        ep.AudioBitrate = GetStdAudioBitrate(firstAudio(source.Input).Bitrate, 128, 80,
                                             GetMaxAudioBitrate(QStringLiteral("libvorbis"), 500));
        // A result of 0 is no usable rate, so 128 kbit/s takes its place.
        if (ep.AudioBitrate == 0)
            ep.AudioBitrate = 128;
    } else if (int value = 0; TryTextToInt(s.AudioBitrate.trimmed(), value)) {
        ep.AudioBitrate = value;
    } else {
        reportError(source, FormatLangStr(strings.AudioBitrateMustBeInteger, s.AudioBitrate, {}));
        failed = true;
    }

    // The list of qualities starts at -1: item 0 is quality -1, written below as a lambda of -118,
    // and item 4 is quality 3. In bit rate mode the field keeps its earlier value unless
    // fitAutoAudioBitrate sets it.
    if (!s.AudioBitrateMode)
        ep.AudioQuality = s.AudioQualityItem - 1;

    ep.AudioSampling = -1;
    if (!isAuto(s.AudioSampling)) {
        if (int value = 0; TryTextToInt(s.AudioSampling.trimmed(), value)) {
            ep.AudioSampling = value;
        } else {
            reportError(source, FormatLangStr(strings.AudioSamplingMustBeInteger, s.AudioSampling, {}));
            failed = true;
        }
    }

    ep.AudioChannels = -1;
    // Only the text before the first blank counts, so an item such as "2 (stereo)" gives 2.
    // Anything that is not a number acts like Auto.
    if (!isAuto(s.AudioChannels))
        ep.AudioChannels = WholeNumber(s.AudioChannels.trimmed().section(QLatin1Char(' '), 0, 0)).value_or(-1);

    ep.AudioVolume = s.AudioVolume;

    // Has to wait until the sampling rate and the channels are read, because the accepted range
    // depends on both.
    if (autoBitrate)
        fitAutoAudioBitrate(ep, source);

    QStringList args;
    if (ep.AudioCodec.isEmpty()) {
        args << QStringLiteral("-an");
    } else {
        args << QStringLiteral("-c:a") << ep.AudioCodec;
        if (ep.bAudioConvert) {
            if (ep.bAudioBitrateMode) {
                // Catches a negative number typed by the user, which was read without an error.
                if (ep.AudioBitrate < 0)
                    ep.AudioBitrate = 128;
                args << QStringLiteral("-b:a") << QString::number(ep.AudioBitrate) + QLatin1Char('k');
            } else if (ep.AudioQuality < 0) {
                // FFmpeg ignores a negative "-q:a" and encodes at quality 3: the quality goes to the
                // encoder as a lambda instead.
                args << QStringLiteral("-flags:a") << QStringLiteral("+qscale") << QStringLiteral("-global_quality:a")
                     << QString::number(ep.AudioQuality * QualityToLambda);
            } else {
                args << QStringLiteral("-q:a") << QString::number(ep.AudioQuality);
            }
            if (ep.AudioSampling > 0)
                args << QStringLiteral("-ar") << QString::number(ep.AudioSampling);
            if (ep.AudioChannels > 0)
                args << QStringLiteral("-ac") << QString::number(ep.AudioChannels);
            // A volume of 100 changes nothing, so no filter is added for it.
            if (ep.AudioVolume != 100)
                args << QStringLiteral("-af") << QStringLiteral("volume=") + VolumeToFactorStr(ep.AudioVolume);
            args << QStringLiteral("-async") << QStringLiteral("1");
        }
    }
    // Bad numbers were reported for any codec choice, but they spoil the group only when the audio
    // is really encoded.
    if (failed && ep.bAudioConvert) {
        ep.ArgsAudio.clear();
        ep.ParamsAudio = ParamsError;
        return ep.ParamsAudio;
    }
    if (!ep.bAudioDontCopy) {
        const QString map = GetMapParams(s, source.Input);
        if (!map.isEmpty())
            args << map.split(QLatin1Char(' '));
    }
    ep.ArgsAudio = args;
    ep.ParamsAudio = joined(args);
    return ep.ParamsAudio;
}

QString GetAdditionalParamsStr(TEncodingParams &ep, TCommandLineSource &source)
{
    // Besides building its own group, this call settles the start, end and duration in ep, so it
    // must come before the offset is split and the previews are made. A bad range does not stop it
    // at once; the user's parameters are still checked and reported.
    bool valid = setRange(ep, source);
    QStringList args;
    // The caller's own range for a preview from a percentage adds no "-t" here, unless a chapter
    // is given.
    if (ep.DurationMs >= 0 && (source.Chapter || !source.PreviewFromPercent))
        args << QStringLiteral("-t") << shortSeconds(ep.DurationMs);
    QString userText;
    // Line breaks act as blanks, and a carriage return at the end of a line is removed: "-ar
    // 44100" and "-ac 2" on two lines become one run of four arguments.
    for (QString line : source.Settings.Params.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        userText += QLatin1Char(' ') + line;
    }
    try {
        // Parameters that cannot be split arrive as an exception, which is turned into a message
        // and a failed group.
        args << SplitParams(userText);
    } catch (const EConvertError &error) {
        reportError(source, QString::fromUtf8(error.what()));
        valid = false;
    }
    if (!valid) {
        ep.ArgsAdditional.clear();
        ep.ParamsAdditional = ParamsError;
        return ep.ParamsAdditional;
    }
    const QString range = args.isEmpty() || args.first() != QLatin1String("-t") ? QString()
                                                                                : QStringLiteral(" -t ") + args.at(1);
    ep.ArgsAdditional = args;
    ep.ParamsAdditional = (range + userText).trimmed();
    return ep.ParamsAdditional;
}

QString GetFFplayParamsStr(TEncodingParams &ep, TCommandLineSource &source)
{
    // The chain is made again on a copy, so the record's fields and the messages stay as they are.
    TEncodingParams scratch = ep;
    const QString chain = buildFilterChain(scratch, source);
    const QString title =
        WindowTitleApp + QStringLiteral(" - ") + QFileInfo(ep.fIn).fileName() + QStringLiteral(" - Press Q to exit!");

    QStringList args{QStringLiteral("-i"), ep.fIn};
    QString text = QStringLiteral(" -i \"") + ep.fIn + QStringLiteral("\" ");
    // ffplay gets the full start offset in one piece and opens the source file itself, so the
    // split into quick and slow parts plays no role here.
    if (ep.StartOffsetMs > 0) {
        args << QStringLiteral("-ss") << paddedSeconds(ep.StartOffsetMs);
        text += QStringLiteral("-ss ") + paddedSeconds(ep.StartOffsetMs) + QLatin1Char(' ');
    }
    if (!chain.isEmpty()) {
        args << QStringLiteral("-vf") << chain;
        text += QStringLiteral("-vf ") + chain;
    }
    // Without a range the duration is that of the whole file, which GetEncodingParams fills in
    // before this call. A duration of 0 is left out.
    if (ep.DurationMs > 0) {
        args << QStringLiteral("-t") << paddedSeconds(ep.DurationMs);
        text += QStringLiteral(" -t ") + paddedSeconds(ep.DurationMs);
    }
    // Taken from the settings, so the volume is heard here even when the audio is to be copied.
    if (source.Settings.AudioVolume != 100) {
        const QString volume = QStringLiteral("volume=") + VolumeToFactorStr(source.Settings.AudioVolume);
        args << QStringLiteral("-af") << volume;
        text += QStringLiteral(" -af ") + volume + QLatin1Char(' ');
    }
    args << QStringLiteral("-sn") << QStringLiteral("-window_title") << title;
    text += QStringLiteral(" -sn -window_title \"") + title + QLatin1Char('"');
    ep.ArgsFFplay = args;
    ep.ParamsFFplay = text;
    return text;
}

// Prepares two processes: FFmpeg writes Ogg to its standard output and the player reads it from
// its standard input. The text shows them joined by a pipe, while each has an argument list of its
// own. The offsets must already be split.
QString GetPreviewParams_Encoding(TEncodingParams &ep)
{
    const QString title = WindowTitleApp + QStringLiteral(" - Conversion Preview - Press Q to exit!");
    QStringList args;
    QString text;
    if (ep.StartOffsetQuickMs > 0) {
        args << QStringLiteral("-ss") << paddedSeconds(ep.StartOffsetQuickMs);
        text += QStringLiteral("-ss ") + paddedSeconds(ep.StartOffsetQuickMs) + QLatin1Char(' ');
    }
    args << QStringLiteral("-i") << ep.fIn;
    text += QStringLiteral(" -i \"") + ep.fIn + QStringLiteral("\" ");
    if (ep.StartOffsetSlowMs > 0) {
        args << QStringLiteral("-ss") << paddedSeconds(ep.StartOffsetSlowMs);
        text += QStringLiteral("-ss ") + paddedSeconds(ep.StartOffsetSlowMs) + QLatin1Char(' ');
    }
    args << ep.ArgsVideo << ep.ArgsAudio << ep.ArgsFilters << ep.ArgsAdditional;
    // Standard output has no file extension to tell the format, so it is named here.
    args << QStringLiteral("-f") << QStringLiteral("ogv") << QStringLiteral("-");
    text += ep.ParamsVideo + QLatin1Char(' ') + ep.ParamsAudio + QLatin1Char(' ') + ep.ParamsFilters + QLatin1Char(' ')
            + ep.ParamsAdditional + QStringLiteral(" -f ogv - | \"") + ep.ffplay
            + QStringLiteral("\" -i - -window_title \"")
            + title + QLatin1Char('"');
    const bool failed = anyGroupFailed(ep);
    // After a failure both lists are empty, so there is nothing to run, yet the text is still made
    // and shows ParamsError in the place of the failed group.
    ep.ArgsPreviewEncoding = failed ? QStringList() : args;
    ep.ArgsPreviewPlayer = {QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-window_title"), title};
    if (failed)
        ep.ArgsPreviewPlayer.clear();
    ep.ParamsPreviewEncoding = text;
    return text;
}

// The caller must have set fIn and fOut, and for a preview from a percentage the offsets and the
// duration too. The codec flags come first because the group builders read them.
void GetEncodingParams(TEncodingParams &ep, TCommandLineSource &source)
{
    const TEncoderSettings &s = source.Settings;
    ep.bVideoConvert = s.VideoCodec == ccConvert;
    ep.bVideoCopy = s.VideoCodec == ccCopy;
    ep.bVideoDontCopy = s.VideoCodec == ccDontCopy;
    ep.DisableSubtitles = true;
    ep.ForceFormat = QStringLiteral("ogg");
    ep.ffmpeg = source.FFmpeg;
    ep.ffplay = source.FFplay;
    ep.bAudioConvert = s.AudioCodec == ccConvert;
    ep.bAudioCopy = s.AudioCodec == ccCopy;
    ep.bAudioDontCopy = s.AudioCodec == ccDontCopy;
    ep.bAudioAsync = true;
    // splitStartOffset returns early when there is no start, so values from an earlier call would
    // otherwise remain and add "-ss" to the preview.
    ep.StartOffsetQuickMs = -1;
    ep.StartOffsetSlowMs = -1;

    GetFiltersStr(ep, source);
    GetVideoParamsStr(ep, source);
    GetAudioParamsStr(ep, source);
    GetAdditionalParamsStr(ep, source);

    QStringList quick;
    QStringList slow;
    splitStartOffset(ep, quick, slow);
    // Done after the additional group is built, so the playing time of the whole file reaches the
    // ffplay line but adds no "-t" to the encoding.
    if (ep.StartOffsetMs <= 0 && ep.EndOffsetMs <= 0)
        ep.DurationMs = int(source.Input.Seconds) * 1000;

    GetFFplayParamsStr(ep, source);
    GetPreviewParams_Encoding(ep);

    const QString groups = ep.ParamsVideo + QLatin1Char(' ') + ep.ParamsAudio + QLatin1Char(' ') + ep.ParamsFilters
                           + QLatin1Char(' ') + ep.ParamsAdditional;
    ep.ParamsALL = groups;
    // The place of "-ss" gives it its meaning. A start at 60 s puts 20 s before "-i" and 40 s
    // after it.
    const QString head = QStringLiteral("-y ") + joined(quick) + QStringLiteral(" -i \"") + ep.fIn
                         + QStringLiteral("\" ")
                         + (slow.isEmpty() ? QString() : joined(slow) + QLatin1Char(' ')) + groups;
    const QString tail = QStringLiteral(" -f ogv \"") + ep.fOut + QLatin1Char('"');
    // All three variants are made whatever bVideo2Pass says. Both passes name the same output
    // file, and "-y" lets the second overwrite what the first wrote.
    ep.Params_OnePass = head + tail;
    ep.Params_1stPass = head + QStringLiteral(" -pass 1") + tail;
    ep.Params_2ndPass = head + QStringLiteral(" -pass 2") + tail;

    // Cleared before the check, so that after a failure no arguments of an earlier call can be
    // run. The texts above are still filled.
    ep.Args_OnePass.clear();
    ep.Args_1stPass.clear();
    ep.Args_2ndPass.clear();
    if (anyGroupFailed(ep))
        return;
    // Must keep the same order as the text in head. File names stand here without quotes, since
    // each entry is one argument.
    const QStringList argsHead = QStringList{QStringLiteral("-y")} + quick + QStringList{QStringLiteral("-i"), ep.fIn}
                                 + slow + ep.ArgsVideo + ep.ArgsAudio + ep.ArgsFilters + ep.ArgsAdditional;
    const QStringList argsTail{QStringLiteral("-f"), QStringLiteral("ogv"), ep.fOut};
    ep.Args_OnePass = argsHead + argsTail;
    ep.Args_1stPass = argsHead + QStringList{QStringLiteral("-pass"), QStringLiteral("1")} + argsTail;
    ep.Args_2ndPass = argsHead + QStringList{QStringLiteral("-pass"), QStringLiteral("2")} + argsTail;
}
