/*
 * Checks how encoder settings and the facts of a source turn into option groups and full command
 * lines, both as display text and as argument lists. The data functions fill rows with settings, a
 * source name and the expected result; the matching test passes them to build(), which makes the
 * source in memory, calls GetEncodingParams and returns the parameters with the messages reported
 * on the way. Later tests put whole lines together, split a start offset around the input, and
 * check what a failed group does to the lines. The tests share no state except the global
 * AppStrings, which the last one sets and clears again.
 */
#include "app/conversion/commandlines.h"

#include "core/appstrings.h"
#include "core/commandline.h"

#include <QScopeGuard>
#include <QTest>

#include <memory>

// The test columns carry these two types through Qt's meta-type system, for which they are
// declared here. The macro has to stand at global scope, so it cannot move into the unnamed
// namespace below.
Q_DECLARE_METATYPE(TEncoderSettings)
Q_DECLARE_METATYPE(TTimeOffset)

namespace {

// A 1280 x 720 source at 25 frames per second: video stream 0 (2000 kbit/s), audio streams 1 and 2
// (stereo, 44.1 kHz, 128 kbit/s); a second video stream 3.
std::unique_ptr<TVideoFileInfo> hdSource()
{
    auto info = std::make_unique<TVideoFileInfo>();
    info->Seconds = 60;
    info->NumberOfVideoStreams = 2;
    for (int i = 0; i < 2; ++i) {
        TVideoStreamInfo &video = info->VideoStreams[i];
        video.Exists = true;
        video.Width = 1280;
        video.Height = 720;
        video.FPS = 25;
        video.Bitrate = 2000;
        // 2,000,000 bits per second over 23,040,000 pixels per second, about 0.087. The 2000.0
        // keeps the division in floating point; with integers the result would be 0.
        video.BitsPerPixel = 2000.0 * 1000 / (1280 * 720 * 25);
        video.ScanType = QStringLiteral("Progressive");
        // The stream index is the position in the file, not among the video streams: the audio
        // streams take 1 and 2, so the second video stream is 3 and has to appear as -map 0:3.
        video.StreamIndex = i == 0 ? 0 : 3;
    }
    info->NumberOfAudioStreams = 2;
    for (int i = 0; i < 2; ++i) {
        TAudioStreamInfo &audio = info->AudioStreams[i];
        audio.Exists = true;
        audio.Bitrate = 128;
        audio.Channels = 2;
        audio.SamplingRate = 44100;
        audio.StreamIndex = quint8(i + 1);
    }
    return info;
}

// The named variation of the source.
std::unique_ptr<TVideoFileInfo> source(const QString &name)
{
    // The branches below change only the first video and the first audio stream. A name that
    // matches no branch, such as "hd", returns the source as it is.
    auto info = hdSource();
    TVideoStreamInfo &video = info->VideoStreams[0];
    TAudioStreamInfo &audio = info->AudioStreams[0];
    if (name == QLatin1String("unknown rates")) {
        video.FPS = 0;
        video.Bitrate = 0;
        video.BitsPerPixel = 0;
        audio.Bitrate = 0;
    } else if (name == QLatin1String("low rates")) {
        // Both rates lie below what the automatic choice gives: the rows expect 150k for video and
        // 80k for audio.
        video.Bitrate = 100;
        video.BitsPerPixel = 0.004;
        audio.Bitrate = 70;
    } else if (name == QLatin1String("interlaced")) {
        // The blanks around the word belong to the case: automatic deinterlacing still has to
        // recognise it.
        video.ScanType = QStringLiteral(" Interlaced ");
    } else if (name == QLatin1String("721x405") || name == QLatin1String("720x405")) {
        // The width is read from the first three characters, 721 or 720. The height is odd in both
        // cases, so one name tests two odd sides and the other an odd height alone.
        video.Width = name.left(3).toUShort();
        video.Height = 405;
    } else if (name.startsWith(QLatin1String("audio "))) {
        // "audio <kbit/s> <channels> <Hz>"
        const QStringList parts = name.split(QLatin1Char(' '));
        // "audio 470 2 44100" gives 470 kbit/s, 2 channels and 44100 Hz. The name needs its three
        // numbers, because at() requires an existing index.
        audio.Bitrate = parts.at(1).toInt();
        audio.Channels = quint8(parts.at(2).toInt());
        audio.SamplingRate = parts.at(3).toInt();
    } else if (name.startsWith(QLatin1String("duration "))) {
        // "duration <ms>": the playing time the facts know
        info->Duration = name.section(QLatin1Char(' '), 1).toDouble();
    } else if (name == QLatin1String("no streams")) {
        // The counts and the entries are both cleared, so that no stream data from hdSource stays
        // behind a count of zero.
        info->NumberOfVideoStreams = 0;
        info->NumberOfAudioStreams = 0;
        info->VideoStreams = {};
        info->AudioStreams = {};
    }
    return info;
}

// What one call of build() leaves behind: the finished parameters, and the messages in the order
// they were reported.
struct Built
{
    TEncodingParams params;
    QStringList messages;
};

// Runs the settings against a named source. The chapter is only lent for the call, and null means
// the whole file. Messages points into the result, so reported errors come back with the
// parameters instead of being shown anywhere.
Built build(const TEncoderSettings &settings, const QString &sourceName, const TMediaChapter *chapter = nullptr)
{
    const auto info = source(sourceName);
    Built built;
    // The blank in both paths makes the tests notice an argument that is not quoted or that is
    // split in two. The paths are set before the call because the lines are built from them.
    built.params.fIn = QStringLiteral("/media/in put.mp4");
    built.params.fOut = QStringLiteral("/media/in put.ogv");
    TCommandLineSource commandSource{settings, *info};
    commandSource.Chapter = chapter;
    commandSource.FFmpeg = QStringLiteral("/usr/bin/ffmpeg");
    commandSource.FFplay = QStringLiteral("/usr/bin/ffplay");
    commandSource.Messages = &built.messages;
    GetEncodingParams(built.params, commandSource);
    return built;
}

// Splits whole seconds into hours, minutes, seconds and milliseconds: 90 becomes 0, 1, 30, 0, and
// 3700 becomes 1, 1, 40, 0.
TTimeOffset seconds(int s)
{
    return TTimeOffset{s / 3600, s / 60 % 60, s % 60, 0};
}

} // namespace

// The option groups and command lines made from the encoder settings, as texts and argument lists.
class TestCommandLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: it calls videoOptions_data() first and then videoOptions()
    // once for each row. Renaming one of a pair means renaming the other.
    void videoOptions_data();
    void videoOptions();
    void audioOptions_data();
    void audioOptions();
    void vorbisBitrateRange_data();
    void vorbisBitrateRange();
    void filterChain_data();
    void filterChain();
    void rangeAndExtraOptions_data();
    void rangeAndExtraOptions();
    void startAtOrPastTheEnd_data();
    void startAtOrPastTheEnd();
    void commandLines();
    void startOffsetSplit_data();
    void startOffsetSplit();
    void failedGroupLeavesNoArguments();
    void autoTextOfTheLanguage();
};

void TestCommandLines::videoOptions_data()
{
    QTest::addColumn<TEncoderSettings>("settings");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const TEncoderSettings defaults;
    // Each row stores a copy of s, so later changes do not reach it. Changes do carry over into
    // the rows that follow until s is set back to the defaults, which makes the order of these
    // statements part of the cases.
    TEncoderSettings s = defaults;
    QTest::newRow("auto") << s << "hd" << "-c:v libtheora -r 25.000 -b:v 2000k -g 40 -sn -map 0:0" << "";
    QTest::newRow("unknown source rates: no -r, 1500k") << s << "unknown rates" << "-c:v libtheora -b:v 1500k -g 40 -sn -map 0:0" << "";
    // The source has 100 kbit/s and the automatic rate stops at 150. The GOP size is 60 here,
    // where about 0.087 bits per pixel, and also the unknown value 0, give 40.
    QTest::newRow("auto below 150 is raised") << s << "low rates" << "-c:v libtheora -r 25.000 -b:v 150k -g 60 -sn -map 0:0" << "";
    s.VideoCodec = ccCopy;
    QTest::newRow("copy") << s << "hd" << "-c:v copy -sn -map 0:0" << "";
    // The codec is still set to copy from the row before. None of the three texts is a number, yet
    // neither an error nor a message is expected, because a copied stream uses none of them; the
    // same holds for the row without video.
    s.VideoFPS = QStringLiteral("fast");
    s.VideoBitrate = QStringLiteral("much");
    s.GOPSize = QStringLiteral("x");
    QTest::newRow("copy ignores bad numbers") << s << "hd" << "-c:v copy -sn -map 0:0" << "";
    s.VideoCodec = ccDontCopy;
    QTest::newRow("no video") << s << "hd" << "-vn -sn" << "";
    s = defaults;
    // Blanks are trimmed, a decimal comma becomes a point, and the typed digits are kept: 29.97,
    // not 29.970. The typed 100 also stays below the 150 that the automatic rate is raised to.
    // Stream numbers count from one, so 2 selects the second stream, file index 3.
    s.VideoFPS = QStringLiteral(" 29,97 ");
    s.VideoBitrate = QStringLiteral("100");
    s.GOPSize = QStringLiteral("12");
    s.VideoStream = 2;
    QTest::newRow("typed values, second stream") << s << "hd" << "-c:v libtheora -r 29.97 -b:v 100k -g 12 -sn -map 0:3" << "";
    s = defaults;
    s.VideoFPS = QStringLiteral("0");
    QTest::newRow("typed rate 0: no -r") << s << "hd" << "-c:v libtheora -b:v 2000k -g 40 -sn -map 0:0" << "";
    s.VideoFPS = QStringLiteral("auto");
    // Without a selected stream there is no -map, but the blank that precedes it stays in the
    // text. The expected string ends in that blank on purpose.
    s.VideoStream = -1;
    QTest::newRow("auto in any case, no stream selected") << s << "hd" << "-c:v libtheora -r 25.000 -b:v 2000k -g 40 -sn " << "";
    s = defaults;
    QTest::newRow("no video stream") << s << "no streams" << "-c:v libtheora -b:v 1500k -g 40 -sn " << "";
    s.VideoFPS = QStringLiteral("25 fps");
    QTest::newRow("rate not a number") << s << "hd" << "ERROR" << "Video FPS: 25 fps\r\nFPS must be a float value!";
    s = defaults;
    s.VideoBitrate = QStringLiteral("1.5M");
    QTest::newRow("bit rate not an integer") << s << "hd" << "ERROR" << "Video bitrate: 1.5M\r\nBitrate must be an integer value!";
    s = defaults;
    s.GOPSize = QStringLiteral("12.5");
    QTest::newRow("GOP not an integer") << s << "hd" << "ERROR" << "GOP size: 12.5\r\nGOP size must be an integer value!";
}

void TestCommandLines::videoOptions()
{
    QFETCH(TEncoderSettings, settings);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    const Built built = build(settings, source);
    QCOMPARE(built.params.ParamsVideo, expected);
    QCOMPARE(built.messages.join(QLatin1Char('|')), message);
    // The argument list is checked against the expected text after splitting, so the two forms
    // cannot drift apart. A failed group has only the ERROR mark as its text, which is not an
    // option to split.
    if (expected != ParamsError)
        QCOMPARE(built.params.ArgsVideo, SplitParams(expected));
}

void TestCommandLines::audioOptions_data()
{
    QTest::addColumn<TEncoderSettings>("settings");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const TEncoderSettings defaults;
    TEncoderSettings s = defaults;
    QTest::newRow("auto 128") << s << "hd" << "-c:a libvorbis -b:a 128k -async 1 -map 0:1" << "";
    QTest::newRow("auto, unknown source") << s << "unknown rates" << "-c:a libvorbis -b:a 80k -async 1 -map 0:1" << "";
    QTest::newRow("auto, 70 kbit/s") << s << "low rates" << "-c:a libvorbis -b:a 80k -async 1 -map 0:1" << "";
    // The automatic rate goes up to the next step: 130 becomes 160 and 70 becomes 80, while 128 is
    // a step itself and stays.
    QTest::newRow("auto, 130 kbit/s") << s << "audio 130 2 44100" << "-c:a libvorbis -b:a 160k -async 1 -map 0:1" << "";
    // The step list gives 512 and the cap 500; the encoder takes at most 500 for stereo, 224 for mono.
    QTest::newRow("auto, 470 kbit/s stereo") << s << "audio 470 2 44100" << "-c:a libvorbis -b:a 500k -async 1 -map 0:1" << "";
    QTest::newRow("auto, 600 kbit/s stereo") << s << "audio 600 2 48000" << "-c:a libvorbis -b:a 500k -async 1 -map 0:1" << "";
    QTest::newRow("auto, 600 kbit/s mono") << s << "audio 600 1 44100" << "-c:a libvorbis -b:a 224k -async 1 -map 0:1" << "";
    // The limits of the layout come after the step. 64 kbit/s is too little for six channels at
    // 44.1 kHz and is raised to 96; in the next row 128 is too much for mono at 8 kHz and is
    // lowered to 38.
    QTest::newRow("auto, 5.1 at 44.1 kHz") << s << "audio 64 6 44100" << "-c:a libvorbis -b:a 96k -async 1 -map 0:1" << "";
    QTest::newRow("auto, mono at 8 kHz") << s << "audio 128 1 8000" << "-c:a libvorbis -b:a 38k -async 1 -map 0:1" << "";
    QTest::newRow("auto, 7.1 at 48 kHz") << s << "audio 6144 8 48000" << "-c:a libvorbis -b:a 500k -async 1 -map 0:1" << "";
    // No bit rate is accepted above 50 kHz or below 8 kHz, nor known for an unknown layout: the
    // quality of the panel encodes instead.
    QTest::newRow("auto, 96 kHz: quality") << s << "audio 3072 2 96000" << "-c:a libvorbis -q:a 5 -async 1 -map 0:1" << "";
    QTest::newRow("auto, 7 kHz: quality") << s << "audio 112 1 7000" << "-c:a libvorbis -q:a 5 -async 1 -map 0:1" << "";
    QTest::newRow("auto, rate unknown: quality") << s << "audio 128 2 0" << "-c:a libvorbis -q:a 5 -async 1 -map 0:1" << "";
    QTest::newRow("auto, channels unknown: quality") << s << "audio 128 0 44100" << "-c:a libvorbis -q:a 5 -async 1 -map 0:1" << "";
    // The quality item is one above the quality it stands for, so item 3 means -q:a 2. It has no
    // effect in the next row: the limits follow the output rate, and at 48 kHz a bit rate is
    // possible again.
    s.AudioQualityItem = 3;
    s.AudioSampling = QStringLiteral("48000");
    QTest::newRow("auto, 96 kHz made 48 kHz") << s << "audio 3072 2 96000" << "-c:a libvorbis -b:a 500k -ar 48000 -async 1 -map 0:1" << "";
    s.AudioSampling = QStringLiteral("96000");
    QTest::newRow("auto, made 96 kHz: the panel's quality") << s << "hd" << "-c:a libvorbis -q:a 2 -ar 96000 -async 1 -map 0:1" << "";
    // Item 0 is quality -1. It is not written with -q:a but as the qscale flag and a lambda value,
    // quality times 118, hence -118.
    s.AudioQualityItem = 0;
    QTest::newRow("auto, made 96 kHz: quality -1") << s << "hd" << "-c:a libvorbis -flags:a +qscale -global_quality:a -118 -ar 96000 -async 1 -map 0:1" << "";
    // A typed bit rate is taken as it stands, even at 96 kHz, where the automatic choice switches
    // to quality.
    s.AudioBitrate = QStringLiteral("128");
    QTest::newRow("typed bit rate kept at 96 kHz") << s << "hd" << "-c:a libvorbis -b:a 128k -ar 96000 -async 1 -map 0:1" << "";
    s = defaults;
    // The number at the start of the entry becomes -ac 1. The limit is that of the output layout
    // too: 320 kbit/s from a stereo source is cut to the 224 that mono allows.
    s.AudioChannels = QStringLiteral("1 - Mono");
    QTest::newRow("auto, stereo made mono") << s << "audio 320 2 44100" << "-c:a libvorbis -b:a 224k -ac 1 -async 1 -map 0:1" << "";
    s = defaults;
    s.AudioBitrateMode = false;
    s.AudioQualityItem = 6;
    s.AudioSampling = QStringLiteral("44100");
    s.AudioChannels = QStringLiteral("2 - Stereo");
    // The volume is a percentage written as a factor: 150 gives 1.50, and the 0 further down gives
    // 0.00. At the default volume no -af appears.
    s.AudioVolume = 150;
    QTest::newRow("quality 5, rate, channels, volume") << s << "hd" << "-c:a libvorbis -q:a 5 -ar 44100 -ac 2 -af volume=1.50 -async 1 -map 0:1" << "";
    s = defaults;
    s.AudioBitrateMode = false;
    s.AudioQualityItem = 0;
    QTest::newRow("quality -1 as a lambda") << s << "hd" << "-c:a libvorbis -flags:a +qscale -global_quality:a -118 -async 1 -map 0:1" << "";
    s = defaults;
    // 512 lies outside the range for stereo at 44.1 kHz but was typed, so it is not lowered. Track
    // 2 counts from one and is file index 2.
    s.AudioBitrate = QStringLiteral("512");
    s.AudioTrack = 2;
    s.AudioVolume = 0;
    QTest::newRow("typed bit rate kept, second track, silent") << s << "hd" << "-c:a libvorbis -b:a 512k -af volume=0.00 -async 1 -map 0:2" << "";
    s = defaults;
    s.AudioCodec = ccCopy;
    QTest::newRow("copy") << s << "hd" << "-c:a copy -map 0:1" << "";
    // Unlike the video group, the audio group reports the bad number even when the stream is
    // copied or left out. The options stay valid all the same, so the group does not become ERROR.
    s.AudioBitrate = QStringLiteral("lots");
    QTest::newRow("copy hides a failure") << s << "hd" << "-c:a copy -map 0:1" << "Audio bitrate: lots\r\nBitrate must be an integer value!";
    s.AudioCodec = ccDontCopy;
    QTest::newRow("no audio") << s << "hd" << "-an" << "Audio bitrate: lots\r\nBitrate must be an integer value!";
    s = defaults;
    QTest::newRow("no audio stream") << s << "no streams" << "-c:a libvorbis -b:a 80k -async 1" << "";
    s.AudioBitrate = QStringLiteral("12k");
    QTest::newRow("bit rate not an integer") << s << "hd" << "ERROR" << "Audio bitrate: 12k\r\nBitrate must be an integer value!";
    s = defaults;
    s.AudioSampling = QStringLiteral("44.1");
    QTest::newRow("rate not an integer") << s << "hd" << "ERROR" << "Audio sampling frequency: 44.1\r\nFrequency must be an integer value!";
    s = defaults;
    // An entry without a leading number means that the channels are left as they are: no -ac and
    // no message, whereas the bad sampling rate above fails the group.
    s.AudioChannels = QStringLiteral("many");
    QTest::newRow("channels not a number: kept") << s << "hd" << "-c:a libvorbis -b:a 128k -async 1 -map 0:1" << "";
}

void TestCommandLines::audioOptions()
{
    QFETCH(TEncoderSettings, settings);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    const Built built = build(settings, source);
    QCOMPARE(built.params.ParamsAudio, expected);
    QCOMPARE(built.messages.join(QLatin1Char('|')), message);
    if (expected != ParamsError)
        QCOMPARE(built.params.ArgsAudio, SplitParams(expected));
}

// Each row names one bit rate inside the range and one outside it, so it pins one end. Stereo at
// 44.1 kHz takes 500 but not 512, which tests the top; stereo at 48 kHz takes 45 but not 40, which
// tests the bottom. An accepted value of 0 stands for no range at all.
void TestCommandLines::vorbisBitrateRange_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("refused");

    QTest::newRow("stereo 44.1 kHz") << 2 << 44100 << 500 << 512;
    QTest::newRow("stereo 48 kHz") << 2 << 48000 << 45 << 40;
    QTest::newRow("mono 44.1 kHz") << 1 << 44100 << 224 << 256;
    QTest::newRow("mono 32 kHz") << 1 << 32000 << 128 << 192;
    QTest::newRow("mono 22.05 kHz") << 1 << 22050 << 80 << 96;
    QTest::newRow("5.1 48 kHz") << 6 << 48000 << 512 << 80;
    QTest::newRow("5 channels 32 kHz") << 5 << 32000 << 160 << 128;
    QTest::newRow("mono 8 kHz") << 1 << 8000 << 38 << 44;
    QTest::newRow("mono 11.025 kHz") << 1 << 11025 << 44 << 56;
    QTest::newRow("stereo 22.05 kHz") << 2 << 22050 << 160 << 192;
    QTest::newRow("7.1 48 kHz") << 8 << 48000 << 256 << 224;
    // Exactly 50000 Hz still has a range and 50001 Hz has none. The mono rows at 8000 and 7999 Hz
    // do the same for the lower edge.
    QTest::newRow("stereo 50 kHz") << 2 << 50000 << 500 << 512;
    QTest::newRow("stereo 50.001 kHz: none") << 2 << 50001 << 0 << 45;
    QTest::newRow("stereo 96 kHz: none") << 2 << 96000 << 0 << 128;
    QTest::newRow("mono 7.999 kHz: none") << 1 << 7999 << 0 << 16;
    QTest::newRow("no channels: none") << 0 << 44100 << 0 << 128;
}

// The table agrees with what the encoder accepted when it was made; checked with the real one in
// tst_conversionmatrix.
void TestCommandLines::vorbisBitrateRange()
{
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, accepted);
    QFETCH(int, refused);
    const TBitrateRange range = VorbisBitrateRange(channels, rate);
    // No range is reported as 0 to 0. The refused value is not looked at in these rows.
    if (accepted == 0) {
        QCOMPARE(range.Min, 0);
        QCOMPARE(range.Max, 0);
        return;
    }
    QVERIFY2(range.Min <= accepted && accepted <= range.Max, qPrintable(QStringLiteral("%1..%2").arg(range.Min).arg(range.Max)));
    QVERIFY(refused < range.Min || refused > range.Max);
}

void TestCommandLines::filterChain_data()
{
    QTest::addColumn<TEncoderSettings>("settings");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const TEncoderSettings defaults;
    TEncoderSettings s = defaults;
    QTest::newRow("nothing to do") << s << "hd" << "";
    // An odd side is rounded up to the next even number, 721 to 722 and 405 to 406. A size that is
    // even already, as in the row before, adds no scale filter.
    QTest::newRow("odd width and height") << s << "721x405" << "-vf scale=722:406";
    QTest::newRow("odd height") << s << "720x405" << "-vf scale=720:406";
    QTest::newRow("auto deinterlace") << s << "interlaced" << "-vf yadif";
    s.Interlacing = icKeepOriginal;
    QTest::newRow("keep interlacing") << s << "interlaced" << "";
    s.Interlacing = icDeinterlace;
    QTest::newRow("deinterlace") << s << "hd" << "-vf yadif";
    s = defaults;
    // The crop filter takes width, height, left and top: 1280 - 8 = 1272, 720 - 16 - 8 = 696, then
    // 8 and 16. Right and bottom show only in the size.
    s.CropLeft = 8;
    s.CropTop = 16;
    s.CropBottom = 8;
    QTest::newRow("crop") << s << "hd" << "-vf crop=1272:696:8:16";
    s.CropRight = 1;
    s.CropBottom = 9;
    // The cropped size is the one made even, not the source's.
    QTest::newRow("crop to an odd size") << s << "hd" << "-vf crop=1271:695:8:16,scale=1272:696";
    // 721 - 8 = 713 and 405 - 16 - 8 = 381 are both odd, so the scale that follows makes them 714
    // and 382.
    s.CropRight = 0;
    s.CropBottom = 8;
    QTest::newRow("crop of an odd source to an even size") << s << "721x405" << "-vf crop=713:381:8:16,scale=714:382";
    s = defaults;
    s.Resolution = rcCustom;
    s.ResWidth = 640;
    s.ResHeight = 360;
    QTest::newRow("custom size") << s << "hd" << "-vf scale=640:360";
    // The list entry replaces the custom size, although 640 and 360 are still set. Its empty width
    // becomes -2, with which ffmpeg derives an even width from the height and the proportions.
    s.Resolution = rcFirstListEntry;
    s.ResolutionEntry = QStringLiteral("|:480");
    QTest::newRow("list entry") << s << "hd" << "-vf scale=-2:480";
    s = defaults;
    s.Saturation = true;
    // The slider positions are tenths: 15 gives 1.5, and the brightness of -4 gives -0.4. Both
    // values go into one hue filter when both are switched on.
    s.SaturationPos = 15;
    QTest::newRow("saturation") << s << "hd" << "-vf hue=s=1.5";
    s.Saturation = false;
    s.Brightness = true;
    s.BrightnessPos = -4;
    QTest::newRow("brightness") << s << "hd" << "-vf hue=b=-0.4";
    s.Saturation = true;
    QTest::newRow("both") << s << "hd" << "-vf hue=s=1.5:b=-0.4";
    s = defaults;
    // The angle is given in degrees and written in radians, 180 as 3.1416. Text that is not a
    // number turns the picture by 0 instead of failing the group.
    s.Rotate = true;
    QTest::newRow("rotate 180") << s << "hd" << "-vf rotate=3.1416";
    s.RotateAngle = QStringLiteral("a lot");
    QTest::newRow("rotate not a number") << s << "hd" << "-vf rotate=0.0000";
    s = defaults;
    // Colon and comma separate options and filters in ffmpeg's filter syntax. The ratio is
    // therefore written with a slash, and a decimal comma becomes a point.
    s.VideoAspect = QStringLiteral(" 16:9 ");
    QTest::newRow("aspect") << s << "hd" << "-vf setdar=16/9";
    s.VideoAspect = QStringLiteral("1,85");
    QTest::newRow("aspect with comma") << s << "hd" << "-vf setdar=1.85";
    // Switches on each kind of filter at once to fix their order, which changes the picture: the
    // crop counts source pixels and so has to come before the scale. The size 854 x 480 and the
    // saturation of 1.0 are defaults, as this block does not set them.
    s = defaults;
    s.Interlacing = icDeinterlace;
    s.CropTop = 8;
    s.Resolution = rcCustom;
    s.Saturation = true;
    s.Brightness = true;
    s.BrightnessPos = 5;
    s.ConvertColors = true;
    s.ColorConversion = ccSepia;
    s.FlipHorizontal = true;
    s.FlipVertical = true;
    s.Negative = true;
    s.Rotate = true;
    s.RotateAngle = QStringLiteral("90");
    s.VideoAspect = QStringLiteral("4:3");
    QTest::newRow("every filter, in order")
        << s << "hd"
        << "-vf yadif,crop=1280:712:0:8,scale=854:480,hue=s=1.0:b=0.5,"
           "colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131,hflip,vflip,negate,rotate=1.5708,setdar=4/3";
    s.ConvertColors = true;
    s.ColorConversion = ccGrayscale;
    // The filters of the row before are still switched on and the source is interlaced, yet the
    // group is empty: ffmpeg cannot filter a stream that it copies.
    s.VideoCodec = ccCopy;
    QTest::newRow("copied video has no filters") << s << "interlaced" << "";
    s = defaults;
    s.ConvertColors = true;
    QTest::newRow("grayscale") << s << "hd" << "-vf colorchannelmixer=.3:.4:.3:0:.3:.4:.3:0:.3:.4:.3";
}

void TestCommandLines::filterChain()
{
    QFETCH(TEncoderSettings, settings);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    const Built built = build(settings, source);
    QCOMPARE(built.params.ParamsFilters, expected);
    QCOMPARE(built.params.ArgsFilters, SplitParams(expected));
}

void TestCommandLines::rangeAndExtraOptions_data()
{
    QTest::addColumn<TEncoderSettings>("settings");
    QTest::addColumn<bool>("chapter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<QString>("message");

    const TEncoderSettings defaults;
    TEncoderSettings s = defaults;
    // A start of -1 means that none is set, and the 60000 is the source's 60 seconds. The start
    // does not show up in this group's text, only in StartOffsetMs; its -ss is placed next to the
    // input when the whole line is built.
    QTest::newRow("whole file") << s << false << "" << QStringList() << -1 << 60000 << "";
    s.TimeStart = true;
    s.TimeStartOffset = seconds(30);
    QTest::newRow("start only") << s << false << "" << QStringList() << 30000 << -1 << "";
    // The end is a position in the file, but -t takes a length: 45 - 30 gives 15.000. An end at or
    // before the start fails the group, and the duration is then 0, not negative.
    s.TimeEnd = true;
    s.TimeEndOffset = seconds(45);
    QTest::newRow("start and end") << s << false << "-t 15.000" << QStringList{"-t", "15.000"} << 30000 << 15000 << "";
    s.TimeStart = false;
    QTest::newRow("end only") << s << false << "-t 45.000" << QStringList{"-t", "45.000"} << -1 << 45000 << "";
    s.TimeStart = true;
    s.TimeEndOffset = seconds(30);
    QTest::newRow("end at the start") << s << false << "ERROR" << QStringList() << 30000 << 0
                                      << "End time: 30.000\r\nThe end must lie after the start (30.000)!";
    s.TimeEndOffset = seconds(20);
    QTest::newRow("end before the start") << s << false << "ERROR" << QStringList() << 30000 << 0
                                          << "End time: 20.000\r\nThe end must lie after the start (30.000)!";
    s.TimeStart = false;
    s.TimeEndOffset = TTimeOffset{};
    QTest::newRow("end at zero") << s << false << "ERROR" << QStringList() << -1 << 60000
                                 << "End time: 0.000\r\nThe end must lie after the start (0.000)!";
    s = defaults;
    QTest::newRow("chapter") << s << true << "-t 10.000" << QStringList{"-t", "10.000"} << 10000 << 10000 << "";
    // Within a chapter, which here runs from 10 to 20 seconds, both offsets count from its start.
    // 2.5 becomes 12.5 and 5 becomes 15, which leaves 2.5 seconds. The end of 50 in the next row
    // would be 60 and is held at 20, leaving 7.5.
    s.TimeStart = true;
    s.TimeStartOffset = TTimeOffset{0, 0, 2, 500};
    s.TimeEnd = true;
    s.TimeEndOffset = seconds(5);
    QTest::newRow("chapter with offsets") << s << true << "-t 2.500" << QStringList{"-t", "2.500"} << 12500 << 2500 << "";
    s.TimeEndOffset = seconds(50);
    QTest::newRow("chapter end caps the end") << s << true << "-t 7.500" << QStringList{"-t", "7.500"} << 12500 << 7500 << "";
    // 10 + 12 = 22 lies behind the chapter's end. The message names 20.000 as the end, the capped
    // value and not the typed one.
    s.TimeStartOffset = seconds(12);
    QTest::newRow("chapter start beyond its end") << s << true << "ERROR" << QStringList() << 22000 << 0
                                                  << "End time: 20.000\r\nThe end must lie after the start (22.000)!";
    s = defaults;
    // The line break becomes a blank and the blanks at the end go. The text keeps the quotes,
    // while the argument list drops them and holds the title as one argument.
    s.Params = QStringLiteral("-metadata title=\"My film\"\r\n-threads 2  ");
    QTest::newRow("extra options") << s << false << "-metadata title=\"My film\" -threads 2"
                                   << QStringList{"-metadata", "title=My film", "-threads", "2"} << -1 << 60000 << "";
    s.TimeEnd = true;
    s.TimeEndOffset = seconds(1);
    QTest::newRow("end and extra options") << s << false << "-t 1.000 -metadata title=\"My film\" -threads 2"
                                           << QStringList{"-t", "1.000", "-metadata", "title=My film", "-threads", "2"} << -1
                                           << 1000 << "";
    s = defaults;
    s.Params = QStringLiteral("-metadata title=\"open");
    QTest::newRow("unclosed quote") << s << false << "ERROR" << QStringList() << -1 << 60000 << "Unterminated quote";
}

void TestCommandLines::rangeAndExtraOptions()
{
    QFETCH(TEncoderSettings, settings);
    QFETCH(bool, chapter);
    QFETCH(QString, expected);
    QFETCH(QStringList, args);
    QFETCH(int, startMs);
    QFETCH(int, durationMs);
    QFETCH(QString, message);
    // The chapter that the rows with a true flag refer to. build() gets only its address, so it
    // has to live until that call returns.
    TMediaChapter range;
    range.StartTimeMs = 10000;
    range.EndTimeMs = 20000;
    const Built built = build(settings, QStringLiteral("hd"), chapter ? &range : nullptr);
    QCOMPARE(built.params.ParamsAdditional, expected);
    QCOMPARE(built.params.ArgsAdditional, args);
    QCOMPARE(built.params.StartOffsetMs, startMs);
    QCOMPARE(built.params.DurationMs, durationMs);
    // For the unclosed quote the expected text serves only as a mark: the test asks for exactly
    // one message and leaves its wording open.
    if (message.startsWith(QLatin1String("Unterminated")))
        QCOMPARE(built.messages.size(), 1);
    else
        QCOMPARE(built.messages.join(QLatin1Char('|')), message);
}

void TestCommandLines::startAtOrPastTheEnd_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<TTimeOffset>("start");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const QString refused = QStringLiteral("Start time: %1\r\nThe start must lie before the end of the file (60.000)!");
    QTest::newRow("just before the end") << "duration 60000" << TTimeOffset{0, 0, 59, 999} << "" << "";
    QTest::newRow("at the end") << "duration 60000" << seconds(60) << "ERROR" << refused.arg("60.000");
    QTest::newRow("past the end") << "duration 60000" << TTimeOffset{0, 1, 30, 0} << "ERROR" << refused.arg("90.000");
    // Only a known Duration limits the start. This source has 60 in Seconds but no Duration set,
    // so a start at 90 seconds goes through.
    QTest::newRow("duration unknown") << "hd" << seconds(90) << "" << "";
}

// A start that leaves nothing to convert is refused as an end before the start is.
void TestCommandLines::startAtOrPastTheEnd()
{
    QFETCH(QString, source);
    QFETCH(TTimeOffset, start);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    TEncoderSettings settings;
    settings.TimeStart = true;
    settings.TimeStartOffset = start;
    const Built built = build(settings, source);
    QCOMPARE(built.params.ParamsAdditional, expected);
    QCOMPARE(built.messages.join(QLatin1Char('|')), message);
    // The expected text is either empty or ERROR. An error has to leave the argument list empty,
    // and a valid start must not.
    QCOMPARE(built.params.Args_OnePass.isEmpty(), !expected.isEmpty());
}

void TestCommandLines::commandLines()
{
    TEncoderSettings settings;
    settings.VideoAspect = QStringLiteral("16:9");
    Built built = build(settings, QStringLiteral("hd"));
    // A reference into built, not a copy: the assignment to built further down changes what it
    // shows.
    const TEncodingParams &ep = built.params;
    const QString groups = QStringLiteral("-c:v libtheora -r 25.000 -b:v 2000k -g 40 -sn -map 0:0 "
                                          "-c:a libvorbis -b:a 128k -async 1 -map 0:1 -vf setdar=16/9 ");
    QCOMPARE(ep.ParamsALL, groups);
    // The text form keeps a blank for each empty part. The two blanks after -y enclose the place
    // of a start offset before the input; the two before -f come from the empty additional
    // options. The argument lists below have no such gaps.
    QCOMPARE(ep.Params_OnePass, "-y  -i \"/media/in put.mp4\" " + groups + " -f ogv \"/media/in put.ogv\"");
    QCOMPARE(ep.Params_1stPass, "-y  -i \"/media/in put.mp4\" " + groups + " -pass 1 -f ogv \"/media/in put.ogv\"");
    QCOMPARE(ep.Params_2ndPass, "-y  -i \"/media/in put.mp4\" " + groups + " -pass 2 -f ogv \"/media/in put.ogv\"");
    const QString args = QStringLiteral("-i \"/media/in put.mp4\" -c:v libtheora -r 25.000 -b:v 2000k -g 40 -sn -map 0:0 "
                                        "-c:a libvorbis -b:a 128k -async 1 -map 0:1 -vf setdar=16/9");
    QCOMPARE(DisplayArgs(ep.Args_OnePass), "-y " + args + " -f ogv \"/media/in put.ogv\"");
    QCOMPARE(DisplayArgs(ep.Args_2ndPass), "-y " + args + " -pass 2 -f ogv \"/media/in put.ogv\"");
    QVERIFY(PosixQuoteArgs(ep.Args_1stPass).startsWith("-y -i '/media/in put.mp4' -c:v libtheora -r 25.000 "));
    // The player's line takes the filters and the length but none of the encoder's options. Its
    // times are padded to four digits before the point, so 60 seconds read 0060.000.
    QCOMPARE(ep.ParamsFFplay, " -i \"/media/in put.mp4\" -vf setdar=16/9 -t 0060.000 -sn -window_title \"Kavrin - in put.mp4 - Press Q to exit!\"");
    QCOMPARE(ep.ArgsFFplay, (QStringList{"-i", "/media/in put.mp4", "-vf", "setdar=16/9", "-t", "0060.000", "-sn", "-window_title",
                                         "Kavrin - in put.mp4 - Press Q to exit!"}));
    // The preview encodes to standard output and the player reads that. As text this is one line
    // with a pipe; as arguments it is two lists, one for each program, without the pipe sign.
    QCOMPARE(ep.ParamsPreviewEncoding, " -i \"/media/in put.mp4\" " + groups
                                           + " -f ogv - | \"/usr/bin/ffplay\" -i - -window_title \"Kavrin - Conversion Preview - Press Q to exit!\"");
    QCOMPARE(DisplayArgs(ep.ArgsPreviewEncoding), args + " -f ogv -");
    QCOMPARE(ep.ArgsPreviewPlayer, (QStringList{"-i", "-", "-window_title", "Kavrin - Conversion Preview - Press Q to exit!"}));
    QCOMPARE(ep.ffmpeg, "/usr/bin/ffmpeg");

    // A line without filters and additional options keeps the blanks between the empty groups.
    settings.VideoCodec = ccDontCopy;
    settings.AudioCodec = ccCopy;
    // Copied audio cannot change its volume, so the encoding line shows no -af. The player's line
    // still gets volume=0.50.
    settings.AudioVolume = 50;
    built = build(settings, QStringLiteral("hd"));
    QCOMPARE(built.params.Params_OnePass, "-y  -i \"/media/in put.mp4\" -vn -sn -c:a copy -map 0:1   -f ogv \"/media/in put.ogv\"");
    QCOMPARE(built.params.ParamsFFplay,
             " -i \"/media/in put.mp4\"  -t 0060.000 -af volume=0.50  -sn -window_title \"Kavrin - in put.mp4 - Press Q to exit!\"");
}

void TestCommandLines::startOffsetSplit_data()
{
    QTest::addColumn<int>("startSeconds");
    QTest::addColumn<QString>("onePassHead");
    QTest::addColumn<QString>("previewHead");
    QTest::addColumn<QString>("ffplayHead");

    QTest::newRow("30 s: after the input") << 30 << "-y  -i \"/media/in put.mp4\" -ss 30.000 -c:v"
                                           << " -i \"/media/in put.mp4\" -ss 0030.000 -c:v" << " -i \"/media/in put.mp4\" -ss 0030.000  -t";
    QTest::newRow("40 s: after the input") << 40 << "-y  -i \"/media/in put.mp4\" -ss 40.000 -c:v"
                                           << " -i \"/media/in put.mp4\" -ss 0040.000 -c:v" << " -i \"/media/in put.mp4\" -ss 0040.000  -t";
    // Beyond a certain start the offset is split: 60 seconds are skipped before the input, where
    // ffmpeg seeks quickly, and the last 40 after it, where it decodes and discards up to the
    // exact place. A start of 40 still goes after the input as a whole. The player's line keeps
    // the full 100 in one piece.
    QTest::newRow("100 s: split") << 100 << "-y -ss 60.000 -i \"/media/in put.mp4\" -ss 40.000 -c:v"
                                  << "-ss 0060.000  -i \"/media/in put.mp4\" -ss 0040.000 -c:v" << " -i \"/media/in put.mp4\" -ss 0100.000  -t";
}

void TestCommandLines::startOffsetSplit()
{
    QFETCH(int, startSeconds);
    QFETCH(QString, onePassHead);
    QFETCH(QString, previewHead);
    QFETCH(QString, ffplayHead);
    TEncoderSettings settings;
    settings.TimeStart = true;
    settings.TimeStartOffset = seconds(startSeconds);
    settings.TimeEnd = true;
    // One second after the start, so that the range is valid for each row and stays clear of the
    // end-before-start error.
    settings.TimeEndOffset = seconds(startSeconds + 1);
    const Built built = build(settings, QStringLiteral("hd"));
    QVERIFY2(built.params.Params_OnePass.startsWith(onePassHead), qPrintable(built.params.Params_OnePass));
    QVERIFY2(built.params.ParamsPreviewEncoding.startsWith(previewHead), qPrintable(built.params.ParamsPreviewEncoding));
    QVERIFY2(built.params.ParamsFFplay.startsWith(ffplayHead), qPrintable(built.params.ParamsFFplay));
    // The argument list has no doubled blanks, so the head is simplified before the comparison.
    // The single blanks inside the quoted path survive that.
    QCOMPARE(DisplayArgs(built.params.Args_OnePass).left(onePassHead.simplified().size()), onePassHead.simplified());
}

// One bad group is enough to empty the argument lists checked here, so there is nothing to start a
// program with. The text line still shows ERROR in the place of the group, where a reader can find
// it.
void TestCommandLines::failedGroupLeavesNoArguments()
{
    TEncoderSettings settings;
    settings.GOPSize = QStringLiteral("often");
    const Built built = build(settings, QStringLiteral("hd"));
    QCOMPARE(built.params.ParamsVideo, ParamsError);
    QVERIFY(built.params.Params_OnePass.contains(QLatin1String(" ERROR ")));
    QVERIFY(built.params.Args_OnePass.isEmpty());
    QVERIFY(built.params.Args_1stPass.isEmpty());
    QVERIFY(built.params.Args_2ndPass.isEmpty());
    QVERIFY(built.params.ArgsPreviewEncoding.isEmpty());
    QVERIFY(built.params.ArgsPreviewPlayer.isEmpty());
}

// The Auto items carry the language's text; "Auto" typed in English is then a value like any other.
void TestCommandLines::autoTextOfTheLanguage()
{
    AppStrings = std::make_unique<TAppStrings>();
    AppStrings->Main.Auto = QStringLiteral("Automatisch");
    // QCOMPARE leaves the function when it fails. The guard clears the global strings on that way
    // out too, so a failure here does not change what "Auto" means for other code in the program.
    const auto restore = qScopeGuard([] { AppStrings.reset(); });
    // The capitals differ from the "Automatisch" set above: the word is matched without regard to
    // case.
    TEncoderSettings settings = DefaultEncoderSettings(QStringLiteral("AUTOMATISCH"));
    QCOMPARE(build(settings, QStringLiteral("hd")).params.ParamsVideo, "-c:v libtheora -r 25.000 -b:v 2000k -g 40 -sn -map 0:0");
    settings.VideoFPS = EnglishAutoText;
    const Built built = build(settings, QStringLiteral("hd"));
    QCOMPARE(built.params.ParamsVideo, ParamsError);
    QCOMPARE(built.messages, QStringList{"Video FPS: Auto\r\nFPS must be a float value!"});
}

// These tests need no window, so the program runs with a core application only. The moc output is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandLines)
#include "tst_commandlines.moc"
