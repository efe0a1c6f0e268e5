/*
 * Tests how text printed by ffmpeg becomes a TVideoFileInfo record, and how figures derived from
 * that record come out. The first tests hand single lines or whole recorded banners to the parse
 * functions and need no tool. The middle ones run ReadVideoFileInfoFFmpeg() on files that
 * initTestCase() generates once in a shared temporary folder, and those that need ffmpeg are
 * skipped without it. They also borrow process-wide state (ConsoleOutputParser, AppParams, the
 * current folder) and must put it back before the next row runs. The last tests check plain
 * arithmetic on times, sizes and bit rates.
 */
#include "core/ffmpegbanner.h"

#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/consolerunner.h"

#include "tests/support/defaultlocale.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

// Banner parsing fed with output recorded from Debian's ffmpeg 5.1, the whole reader against the
// real ffmpeg and MediaInfo library on generated files, and the time and bit-rate helpers.
class TestFFmpegBanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs initTestCase() once before the other slots, and a failure there stops the whole
    // run. A slot ending in _data builds the table of rows, and its namesake is then called once
    // per row.
    void initTestCase();
    void durationLine_data();
    void durationLine();
    void splitStreamLine_data();
    void splitStreamLine();
    void videoLine_data();
    void videoLine();
    void audioLine_data();
    void audioLine();
    void wholeBanner_data();
    void wholeBanner();
    void bannerBeyondTheCapacities();
    void streamLinesBeyondTheirCapacity();
    void deriveVideoStreamSize_data();
    void deriveVideoStreamSize();
    void realFFmpeg_data();
    void realFFmpeg();
    void relativeNameIsNoProtocol();
    void nameChangedDuringTheRunIsNotFollowed();
    void missingFileOrToolLeavesOnlyNameAndSize_data();
    void missingFileOrToolLeavesOnlyNameAndSize();
    void parseTimeStr_data();
    void parseTimeStr();
    void calcScaledSize_data();
    void calcScaledSize();
    void calcVideoBitrate_data();
    void calcVideoBitrate();
    void getVideoBitrateForBpp_data();
    void getVideoBitrateForBpp();
    void getMaxAudioBitrate_data();
    void getMaxAudioBitrate();
    void getStdAudioBitrate_data();
    void getStdAudioBitrate();

private:
    // Shared by all rows and deleted with its contents when the test object goes. Tests that write
    // into it must not reuse the names of the generated files.
    QTemporaryDir m_dir;
    // Empty means that no ffmpeg was found; tests that need it check this first and skip.
    QString m_ffmpeg;
    // Empty means that the media files were made. It is kept rather than checked in
    // initTestCase(), so a failed generation fails the tests that use the files and leaves the
    // pure parsing tests running.
    QString m_generationError;
};

namespace {

// Decodes as UTF-8 because one banner holds letters beyond ASCII. The recorded texts end with a
// newline, so the list ends with an empty line that the parser has to pass over.
QStringList Lines(const char *text)
{
    return QString::fromUtf8(text).split(u'\n');
}

// The record is large; keep it off the stack.
std::unique_ptr<TVideoFileInfo> NewInfo()
{
    return std::make_unique<TVideoFileInfo>();
}

// A file name that holds the banner's markers, quotes, a "$" and letters beyond ASCII.
const QString TrickyName = QStringLiteral(
    "it's a \"Stream #0:5: Video: x\" $HOME Ünïcødé, Duration: 09:00:00.00.ogg");

// A relative name that ffmpeg would read as a protocol prefix.
const QString RelativeName = QStringLiteral("rel:name.wav");

// Recorded with "ffmpeg -hide_banner -i" of files made by the test fixtures.
const char *const BannerMp4 = R"(Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.mp4':
  Metadata:
    major_brand     : isom
    minor_version   : 512
    compatible_brands: isomiso2avc1mp41
    encoder         : Lavf59.27.100
  Duration: 00:00:01.00, start: 0.000000, bitrate: 122 kb/s
  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 160x120 [SAR 1:1 DAR 4:3], 35 kb/s, 10 fps, 10 tbr, 10240 tbn (default)
    Metadata:
      handler_name    : VideoHandler
      vendor_id       : [0][0][0][0]
      encoder         : Lavc59.37.100 libx264
  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 70 kb/s (default)
    Metadata:
      handler_name    : SoundHandler
      vendor_id       : [0][0][0][0]
At least one output file must be specified
)";

// Its video line has no kb/s piece, unlike the MP4 one, so a video bit rate can come only from the
// estimate made out of the duration line. The indented DURATION tags are further text that must
// not be taken for the banner's duration.
const char *const BannerMkvTwoAudio = R"(Input #0, matroska,webm, from 'a.mkv':
  Metadata:
    ENCODER         : Lavf59.27.100
  Duration: 00:00:01.00, start: 0.000000, bitrate: 132 kb/s
  Stream #0:0: Video: h264 (High), yuv420p(tv, progressive), 160x120 [SAR 1:1 DAR 4:3], 10 fps, 10 tbr, 1k tbn
    Metadata:
      ENCODER         : Lavc59.37.100 libx264
      DURATION        : 00:00:01.003000000
  Stream #0:1: Audio: vorbis, 44100 Hz, mono, fltp (default)
    Metadata:
      ENCODER         : Lavc59.37.100 libvorbis
      DURATION        : 00:00:01.003000000
  Stream #0:2: Audio: vorbis, 44100 Hz, mono, fltp
    Metadata:
      ENCODER         : Lavc59.37.100 libvorbis
      DURATION        : 00:00:01.003000000
At least one output file must be specified
)";

// The start lies after the duration (1.43 s against 1.02 s), which leaves no whole second to play,
// and the "cpb: bitrate" line repeats a word of the duration line.
const char *const BannerTransportStream = R"(Input #0, mpegts, from 'ts.ts':
  Duration: 00:00:01.02, start: 1.429089, bitrate: 711 kb/s
  Program 1 
    Metadata:
      service_name    : Service01
      service_provider: FFmpeg
  Stream #0:0[0x100]: Video: mpeg2video (Main) ([2][0][0][0] / 0x0002), yuv420p(tv, progressive), 160x120 [SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 90k tbn
    Side data:
      cpb: bitrate max/min/avg: 0/0/0 buffer size: 49152 vbv_delay: N/A
  Stream #0:1[0x101]: Audio: mp2 ([3][0][0][0] / 0x0003), 44100 Hz, mono, fltp, 384 kb/s
At least one output file must be specified
)";

// The first line contains "Stream #0.0" ahead of the real stream line, and the duration line has
// no start part.
const char *const BannerWav = R"(Guessed Channel Layout for Input Stream #0.0 : mono
Input #0, wav, from 'a.wav':
  Metadata:
    encoder         : Lavf59.27.100
  Duration: 00:00:01.00, bitrate: 706 kb/s
  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 44100 Hz, mono, s16, 705 kb/s
At least one output file must be specified
)";

// Neither duration nor bit rate is known here, so the numeric fields have to stay at their empty
// values while the video stream is still read.
const char *const BannerRawH264 = R"(Input #0, h264, from 'raw.h264':
  Duration: N/A, bitrate: N/A
  Stream #0:0: Video: h264 (High), yuv420p(progressive), 160x120 [SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 1200k tbn
At least one output file must be specified
)";

// The name and a title hold the markers: only the real duration and stream lines count.
const char *const BannerTrickyName = R"(Input #0, ogg, from 'it's a "Stream #0:5: Video: x" $HOME Ünïcødé, Duration: 09:00:00.00.ogg':
  Duration: 00:00:01.00, start: 0.000000, bitrate: 42 kb/s
  Stream #0:0: Audio: vorbis, 44100 Hz, mono, fltp, 80 kb/s
    Metadata:
      encoder         : Lavc59.37.100 libvorbis
      title           : Duration: 02:00:00.00, Stream #0:3: Video: fake
At least one output file must be specified
)";

} // namespace

// Prepares what the later tests share. The folder and the MediaInfo library are required and fail
// the run when absent, while a missing ffmpeg merely ends the preparation early.
void TestFFmpegBanner::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Fills the global AppParams, which the library lookup on the next line receives and which
    // realFFmpeg() later reads and changes.
    InitAppParams(AppParams, m_dir.path());
    QVERIFY2(!GetMediaInfoDllPath(AppParams, m_dir.path()).isEmpty(), "the MediaInfo library is installed");
    m_ffmpeg = TestFFmpegPath();
    // Returning is no failure: the parsing and arithmetic tests still run, and the tests that need
    // generated files see the empty path and skip.
    if (m_ffmpeg.isEmpty())
        return;
    // A default specification gives one video and one audio stream, as the expectations for av.mp4
    // in realFFmpeg_data() show; the variants change one property each.
    TestMediaSpec twoAudio;
    twoAudio.audioStreams = 2;
    TestMediaSpec audioOnly;
    audioOnly.video = false;
    // Copied after video was switched off, so the stereo file is audio only as well. Moving this
    // line above that assignment would add a video stream and break the "mka, stereo" row.
    TestMediaSpec stereo = audioOnly;
    stereo.outputOptions = {QStringLiteral("-ac"), QStringLiteral("2")};
    QList<TestMediaFile> files{
        {QStringLiteral("av.mp4"), {}},
        {QStringLiteral("two-audio.mkv"), twoAudio},
        {QStringLiteral("av.ogv"), {}},
        {QStringLiteral("av.avi"), {}},
        {QStringLiteral("sine.wav"), audioOnly},
        {QStringLiteral("stereo.mka"), stereo},
        {TrickyName, audioOnly},
        {RelativeName, audioOnly},
    };
    // Turns the bare names into full paths inside the temporary folder. The loop variable has to
    // be a reference, or the change would be made to copies. The tests build the same paths again
    // with m_dir.filePath().
    for (TestMediaFile &file : files)
        file.fileName = m_dir.filePath(file.fileName);
    m_generationError = GenerateTestMedia(files);
}

// The video bit-rate column is an estimate taken from the overall rate: above 100 kb/s the
// expected value is 60 lower, so 1280 gives 1220 and 101 gives 41, while lower rates stay as they
// are. A value of -1 means that the line gave no number and the field was left alone.
void TestFFmpegBanner::durationLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("durationStr");
    QTest::addColumn<double>("durationMs");
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<uint>("start");
    QTest::addColumn<int>("videoBitrate");

    QTest::newRow("start rounds to even, seconds after the start")
        << "  Duration: 00:01:40.04, start: 0.500000, bitrate: 1280 kb/s" << "00:01:40.04" << 100040.0 << 100u
        << 0u << 1220;
    QTest::newRow("mp3 start offset")
        << "  Duration: 00:00:01.04, start: 0.025057, bitrate: 65 kb/s" << "00:00:01.04" << 1040.0 << 1u << 0u << 65;
    // The remaining time is negative here, 1.02 - 1.43 = -0.41 s. The field is unsigned, so the
    // result has to be held at 0 before it is converted.
    QTest::newRow("transport stream start beyond the duration: seconds stay at 0")
        << "  Duration: 00:00:01.02, start: 1.429089, bitrate: 711 kb/s" << "00:00:01.02" << 1020.0 << 0u << 1u
        << 651;
    // 10.00 s less the start leaves 8 whole seconds, and the overall rate of 101 is the smallest
    // one in this table that is reduced.
    QTest::newRow("start 2.5 rounds to 2")
        << "  Duration: 00:00:10.00, start: 2.500000, bitrate: 101 kb/s" << "00:00:10.00" << 10000.0 << 8u << 2u
        << 41;
    QTest::newRow("webm opus: negative start")
        << "  Duration: 00:00:01.01, start: -0.007000, bitrate: 83 kb/s" << "00:00:01.01" << 1010.0 << 1u << 0u << 83;
    // The signed start still counts for the playing time, 10 - (-2) = 12, although the unsigned
    // Start field shows 0. Subtracting the stored field would give 10.
    QTest::newRow("start before zero never wraps") << "  Duration: 00:00:10.00, start: -2.000000, bitrate: 83 kb/s"
                                                   << "00:00:10.00" << 10000.0 << 12u << 0u << 83;
    QTest::newRow("wav: no start") << "  Duration: 00:00:01.00, bitrate: 706 kb/s" << "00:00:01.00" << 1000.0 << 1u
                                   << 0u << 646;
    QTest::newRow("100 kb/s and below are kept whole")
        << "  Duration: 00:00:01.00, start: 0.000000, bitrate: 80 kb/s" << "00:00:01.00" << 1000.0 << 1u << 0u << 80;
    // The subtraction has to happen on the floating-point values: 1e300 - 1e300 gives 0.
    // Subtracting a start already held at 4294967295 would leave a huge number and a wrong maximum
    // in the seconds.
    QTest::newRow("seconds beyond every integer range hold at the most")
        << "  Duration: 00:00:1e300, start: 1e300" << "00:00:1e300" << 1e303 << 0u << 4294967295u << -1;
    // 2000000 hours are 7.2e9 seconds, more than the 4294967295 that 32 unsigned bits can hold,
    // while the milliseconds, being a double, keep the true 7.2e12.
    QTest::newRow("duration beyond 32 bits of seconds holds at the most")
        << "  Duration: 2000000:00:00.00" << "2000000:00:00.00" << 7.2e12 << 4294967295u << 0u << -1;
    QTest::newRow("raw stream: N/A") << "  Duration: N/A, bitrate: N/A" << "N/A" << 0.0 << 0u << 0u << -1;
    QTest::newRow("duration alone") << "  Duration: 01:00:00.00" << "01:00:00.00" << 3600000.0 << 3600u << 0u << -1;
}

// Parses one line into a fresh record and checks the text, the numbers and the bit-rate estimate,
// which lands in the first video stream.
void TestFFmpegBanner::durationLine()
{
    QFETCH(QString, line);
    QFETCH(QString, durationStr);
    QFETCH(double, durationMs);
    QFETCH(uint, seconds);
    QFETCH(uint, start);
    QFETCH(int, videoBitrate);

    // The line must be recognised as well as parsed, since a whole banner is searched for it; this
    // holds even for the N/A row, which gives no number.
    QVERIFY(IsBannerDurationLine(line));
    const auto info = NewInfo();
    info->VideoStreams[0].Bitrate = -1; // stays when the line has no bit rate
    ParseBannerDurationLine(line, *info);
    QCOMPARE(info->DurationStr, durationStr);
    QCOMPARE(info->Duration, durationMs);
    QCOMPARE(info->Seconds, seconds);
    QCOMPARE(info->Start, start);
    QCOMPARE(info->VideoStreams[0].Bitrate, videoBitrate);
}

// A comma splits only outside parentheses and brackets, which keeps a pixel format such as
// "yuv420p(tv, bt709, progressive)" in one piece. The parsers of video and audio lines depend on
// pieces that belong together staying together.
void TestFFmpegBanner::splitStreamLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("commas inside parentheses")
        << "Stream #0:0: Video: h264 (High), yuv420p(tv, bt709, progressive), 1920x1080 [SAR 1:1 DAR 16:9], 25 fps"
        << QStringList{"Stream #0:0: Video: h264 (High)", "yuv420p(tv, bt709, progressive)",
                       "1920x1080 [SAR 1:1 DAR 16:9]", "25 fps"};
    QTest::newRow("commas inside brackets") << "Stream #0:0: Video: x, [a, b], 2x2"
                                            << QStringList{"Stream #0:0: Video: x", "[a, b]", "2x2"};
    // The blank piece in the middle keeps its place, so the pieces after it do not move up; a
    // blank remainder after the last comma is not a piece.
    QTest::newRow("empty piece kept, empty end dropped")
        << "Stream #0:1: Audio: a, , mono, " << QStringList{"Stream #0:1: Audio: a", "", "mono"};
    // The closing parenthesis has no partner. If it took the nesting depth below zero, the commas
    // after it would no longer count as top level and the line would stay whole.
    QTest::newRow("stray closing parenthesis") << "a), b, c" << QStringList{"a)", "b", "c"};
}

void TestFFmpegBanner::splitStreamLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);
    QCOMPARE(SplitBannerStreamLine(line), pieces);
}

// The earlierBitrate column plays the part of the estimate that the duration line leaves in the
// stream before its own line is parsed. The 62 of the mp4 row, for example, is the 122 kb/s of the
// recorded banner less 60.
void TestFFmpegBanner::videoLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("earlierBitrate");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<double>("fps");

    QTest::newRow("bit rate, fps confirmed by the next piece")
        << "Stream #0:0: Video: h264 (High), yuv420p, 1280x720 [SAR 1:1 DAR 16:9], 1000 kb/s, 25 fps, 25 tbr, 12800 tbn"
        << 0 << 0 << "h264 (High)" << "yuv420p" << 1280 << 720 << 1000 << 25.0;
    // The stream's own 35 kb/s replaces the estimate of 62. The stream index is the 0 after the
    // colon, not the hexadecimal id in brackets.
    QTest::newRow("mp4: stream id and language after the index")
        << "Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 160x120 [SAR 1:1 DAR "
           "4:3], 35 kb/s, 10 fps, 10 tbr, 10240 tbn (default)"
        << 62 << 0 << "h264 (High) (avc1 / 0x31637661)" << "yuv420p(progressive)" << 160 << 120 << 35 << 10.0;
    QTest::newRow("mkv: commas in the pixel format, no bit rate: the estimate stays")
        << "Stream #0:0: Video: h264 (High), yuv420p(tv, progressive), 160x120 [SAR 1:1 DAR 4:3], 10 fps, 10 tbr, 1k tbn"
        << 72 << 0 << "h264 (High)" << "yuv420p(tv, progressive)" << 160 << 120 << 72 << 10.0;
    // There is no fps piece, so the tbr value serves as the frame rate.
    QTest::newRow("ogv: frame rate only as tbr")
        << "Stream #0:0: Video: theora, yuv420p, 160x120 [SAR 1:1 DAR 4:3], 10 tbr, 10 tbn" << 105 << 0 << "theora"
        << "yuv420p" << 160 << 120 << 105 << 10.0;
    QTest::newRow("transport stream")
        << "Stream #0:0[0x100]: Video: mpeg2video (Main) ([2][0][0][0] / 0x0002), yuv420p(tv, progressive), 160x120 "
           "[SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 90k tbn"
        << 651 << 0 << "mpeg2video (Main) ([2][0][0][0] / 0x0002)" << "yuv420p(tv, progressive)" << 160 << 120 << 651
        << 25.0;
    // The stated 104857 kb/s is dropped for this codec and the estimate of 202 stays. The next row
    // shows that a high rate is accepted for another codec.
    QTest::newRow("mpeg1video: an absurd bit rate is not believed")
        << "Stream #0:0[0x1e0]: Video: mpeg1video, yuv420p(tv), 160x120 [SAR 1:1 DAR 4:3], 104857 kb/s, 25 fps, 25 "
           "tbr, 90k tbn"
        << 202 << 0 << "mpeg1video" << "yuv420p(tv)" << 160 << 120 << 202 << 25.0;
    QTest::newRow("other codecs keep a high bit rate")
        << "Stream #0:0[0x1](und): Video: mpeg2video (Main) (mp4v / 0x7634706D), yuv420p(tv, progressive), 160x120 "
           "[SAR 1:1 DAR 4:3], 11500 kb/s, 25 fps, 25 tbr, 12800 tbn (default)"
        << 0 << 0 << "mpeg2video (Main) (mp4v / 0x7634706D)" << "yuv420p(tv, progressive)" << 160 << 120 << 11500
        << 25.0;
    // The index is read as a whole number, 10, not as its first digit. With neither an estimate
    // nor a kb/s piece the bit rate remains 0.
    QTest::newRow("two-digit index")
        << "Stream #0:10: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 32x24 [SAR 1:1 DAR 4:3], 5 tbr, "
           "81920 tbn"
        << 0 << 10 << "mpeg4 (Simple Profile) (FMP4 / 0x34504D46)" << "yuv420p" << 32 << 24 << 0 << 5.0;
    QTest::newRow("fractional frame rate")
        << "Stream #0:0[0x1e0]: Video: mpeg2video (Main), yuv420p(tv, progressive), 160x120 [SAR 1:1 DAR 4:3], 29.97 "
           "fps, 29.97 tbr, 90k tbn"
        << 0 << 0 << "mpeg2video (Main)" << "yuv420p(tv, progressive)" << 160 << 120 << 0 << 29.97;
    // "90k tbr" is no usable frame rate: reading the 90 would give a still picture 90 frames per
    // second. The result stays 0, which also keeps the bits per pixel at 0.
    QTest::newRow("attached picture: no frame rate")
        << "Stream #0:1: Video: png, rgb24(pc), 32x24 [SAR 1:1 DAR 4:3], 90k tbr, 90k tbn (attached pic)" << 0 << 1
        << "png" << "rgb24(pc)" << 32 << 24 << 0 << 0.0;
}

// Presets the estimate, parses the line and compares the fields. The order matters, because the
// parser either replaces the preset rate or leaves it.
void TestFFmpegBanner::videoLine()
{
    QFETCH(QString, line);
    QFETCH(int, earlierBitrate);
    QFETCH(int, index);
    QFETCH(QString, codec);
    QFETCH(QString, pixelFormat);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitrate);
    QFETCH(double, fps);

    TVideoStreamInfo stream;
    stream.Bitrate = earlierBitrate;
    ParseBannerVideoLine(line, stream);
    QVERIFY(stream.Exists);
    QCOMPARE(stream.StreamIndex, index);
    QCOMPARE(stream.Codec, codec);
    QCOMPARE(stream.PixelFormat, pixelFormat);
    QCOMPARE(stream.Width, width);
    QCOMPARE(stream.Height, height);
    QCOMPARE(stream.Bitrate, bitrate);
    QCOMPARE(stream.FPS, fps);
    // Bits per pixel is the rate in bits per second over the pixels per second. For the mp4 row
    // that is 35 * 1000 / (10 * 160 * 120), about 0.18. Without a bit rate or frame rate the
    // parser must leave 0 rather than divide by zero.
    const double bitsPerPixel = bitrate > 0 && fps > 0 ? bitrate * 1000.0 / (fps * width * height) : 0;
    QCOMPARE(stream.BitsPerPixel, bitsPerPixel);
}

// The codec column is the full text after "Audio:", and codecFF is its first word, the bare name
// ffmpeg uses. Zero stands for a bit rate, bit depth, channel count or sampling rate that the line
// does not give.
void TestFFmpegBanner::audioLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("codecFF");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("bitsPerSample");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");

    QTest::newRow("aac: planar float gives no bit depth")
        << "Stream #0:1: Audio: aac (LC), 48000 Hz, stereo, fltp, 128 kb/s" << 1 << "aac (LC)" << "aac" << 128 << 0 << 2
        << 48000;
    QTest::newRow("mp4: stream id, language, default mark")
        << "Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 70 kb/s (default)" << 1
        << "aac (LC) (mp4a / 0x6134706D)" << "aac" << 70 << 0 << 1 << 44100;
    QTest::newRow("vorbis without bit rate") << "Stream #0:2: Audio: vorbis, 44100 Hz, mono, fltp" << 2 << "vorbis"
                                             << "vorbis" << 0 << 0 << 1 << 44100;
    QTest::newRow("wav s16") << "Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 44100 Hz, mono, s16, 705 kb/s"
                             << 0 << "pcm_s16le ([1][0][0][0] / 0x0001)" << "pcm_s16le" << 705 << 16 << 1 << 44100;
    // The depth comes from the sample format s32, giving 32, and not from the "(24 bit)" note
    // behind it.
    QTest::newRow("24 bit in s32") << "Stream #0:1: Audio: pcm_s24le, 96000 Hz, stereo, s32 (24 bit), 4608 kb/s"
                                   << 1 << "pcm_s24le" << "pcm_s24le" << 4608 << 32 << 2 << 96000;
    // Layouts written with a dot count both parts: 5.1 gives 6 channels, 7.1 gives 8 and 2.1 gives
    // 3. The "(side)" suffix must not disturb that.
    QTest::newRow("5.1(side)") << "Stream #0:0: Audio: ac3, 44100 Hz, 5.1(side), fltp, 448 kb/s" << 0 << "ac3" << "ac3"
                               << 448 << 0 << 6 << 44100;
    QTest::newRow("7.1") << "Stream #0:1: Audio: pcm_s16le, 48000 Hz, 7.1, s16, 6144 kb/s" << 1 << "pcm_s16le"
                         << "pcm_s16le" << 6144 << 16 << 8 << 48000;
    QTest::newRow("2.1") << "Stream #0:1: Audio: flac, 22050 Hz, 2.1, s16" << 1 << "flac" << "flac" << 0 << 16 << 3
                         << 22050;
    QTest::newRow("quad") << "Stream #0:1: Audio: pcm_s16le, 11025 Hz, quad, s16, 705 kb/s" << 1 << "pcm_s16le"
                          << "pcm_s16le" << 705 << 16 << 4 << 11025;
    QTest::newRow("channels without a layout")
        << "Stream #0:1: Audio: pcm_s16le, 8000 Hz, 3 channels, s16, 384 kb/s" << 1 << "pcm_s16le" << "pcm_s16le" << 384
        << 16 << 3 << 8000;
    QTest::newRow("channels in a custom order")
        << "Stream #0:1: Audio: opus, 48000 Hz, 4 channels (FL+FR+LFE+BC), fltp" << 1 << "opus" << "opus" << 0 << 0 << 4
        << 48000;
    // A layout that cannot be turned into a number gives 0 channels, and the digit in "ambisonic
    // 1" must not be taken for a count. The pieces after it are still read.
    QTest::newRow("unknown layout name") << "Stream #0:1: Audio: opus, 48000 Hz, ambisonic 1, fltp" << 1 << "opus"
                                         << "opus" << 0 << 0 << 0 << 48000;
    QTest::newRow("transport stream") << "Stream #0:1[0x101]: Audio: mp2 ([3][0][0][0] / 0x0003), 44100 Hz, mono, "
                                         "fltp, 384 kb/s"
                                      << 1 << "mp2 ([3][0][0][0] / 0x0003)" << "mp2" << 384 << 0 << 1 << 44100;
    // The codec text contains "[8]" and a hexadecimal tag, neither of which may leak into the
    // numbers. The u8 format leaves the bit depth at 0.
    QTest::newRow("three-digit index, u8")
        << "Stream #0:111: Audio: pcm_u8 (PUD[8] / 0x8445550), 8000 Hz, mono, u8, 64 kb/s" << 111
        << "pcm_u8 (PUD[8] / 0x8445550)" << "pcm_u8" << 64 << 0 << 1 << 8000;
    // With no Hz piece the layout moves up to second place, so the parser cannot rely on fixed
    // positions.
    QTest::newRow("no rate") << "Stream #0:1: Audio: none, stereo" << 1 << "none" << "none" << 0 << 0 << 2 << 0;
}

// Starts from a fresh stream, so a zero in the result means that the line supplied nothing.
void TestFFmpegBanner::audioLine()
{
    QFETCH(QString, line);
    QFETCH(int, index);
    QFETCH(QString, codec);
    QFETCH(QString, codecFF);
    QFETCH(int, bitrate);
    QFETCH(int, bitsPerSample);
    QFETCH(int, channels);
    QFETCH(int, rate);

    TAudioStreamInfo stream;
    ParseBannerAudioLine(line, stream);
    QVERIFY(stream.Exists);
    QCOMPARE(stream.StreamIndex, index);
    QCOMPARE(stream.Codec, codec);
    QCOMPARE(stream.CodecFF, codecFF);
    QCOMPARE(stream.Bitrate, bitrate);
    QCOMPARE(stream.BitsPerSample, bitsPerSample);
    QCOMPARE(stream.Channels, channels);
    QCOMPARE(stream.SamplingRate, rate);
}

// The frames column follows from the whole seconds times the frame rate: 1 s at 10 fps gives 10.
// The transport stream has 25 fps but 0 whole seconds and therefore 0 frames.
void TestFFmpegBanner::wholeBanner_data()
{
    QTest::addColumn<QStringList>("banner");
    QTest::addColumn<QStringList>("streamLines");
    QTest::addColumn<int>("videoStreams");
    QTest::addColumn<int>("audioStreams");
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<uint>("frames");
    QTest::addColumn<QStringList>("audioCodecs");

    QTest::newRow("mp4") << Lines(BannerMp4)
                         << QStringList{"Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
                                        "yuv420p(progressive), 160x120 [SAR 1:1 DAR 4:3], 35 kb/s, 10 fps, 10 tbr, "
                                        "10240 tbn (default)",
                                        "Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, "
                                        "fltp, 70 kb/s (default)"}
                         << 1 << 1 << 1u << 10u << QStringList{"aac"};
    QTest::newRow("mkv with two audio streams")
        << Lines(BannerMkvTwoAudio)
        << QStringList{"Stream #0:0: Video: h264 (High), yuv420p(tv, progressive), 160x120 [SAR 1:1 DAR 4:3], 10 fps, "
                       "10 tbr, 1k tbn",
                       "Stream #0:1: Audio: vorbis, 44100 Hz, mono, fltp (default)",
                       "Stream #0:2: Audio: vorbis, 44100 Hz, mono, fltp"}
        << 1 << 2 << 1u << 10u << QStringList{"vorbis", "vorbis"};
    // Seconds are 0 because the start lies beyond the duration; both streams are still counted and
    // stored.
    QTest::newRow("transport stream: the side data line is no duration line")
        << Lines(BannerTransportStream)
        << QStringList{"Stream #0:0[0x100]: Video: mpeg2video (Main) ([2][0][0][0] / 0x0002), yuv420p(tv, "
                       "progressive), 160x120 [SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 90k tbn",
                       "Stream #0:1[0x101]: Audio: mp2 ([3][0][0][0] / 0x0003), 44100 Hz, mono, fltp, 384 kb/s"}
        << 1 << 1 << 0u << 0u << QStringList{"mp2"};
    QTest::newRow("wav: the guessed layout line is no stream line")
        << Lines(BannerWav)
        << QStringList{"Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 44100 Hz, mono, s16, 705 kb/s"} << 0
        << 1 << 1u << 0u << QStringList{"pcm_s16le"};
    QTest::newRow("raw stream without duration")
        << Lines(BannerRawH264)
        << QStringList{"Stream #0:0: Video: h264 (High), yuv420p(progressive), 160x120 [SAR 1:1 DAR 4:3], 25 fps, 25 "
                       "tbr, 1200k tbn"}
        << 1 << 0 << 0u << 0u << QStringList{};
    // The file name and the title would add two video streams and durations of nine and two hours
    // if the markers were searched for anywhere in a line. The expected single audio stream and 1
    // second rule that out.
    QTest::newRow("markers in the file name and a title")
        << Lines(BannerTrickyName) << QStringList{"Stream #0:0: Audio: vorbis, 44100 Hz, mono, fltp, 80 kb/s"} << 0
        << 1 << 1u << 0u << QStringList{"vorbis"};
    QTest::newRow("no banner") << QStringList{"a.mp4: No such file or directory", ""} << QStringList{} << 0 << 0 << 0u
                               << 0u << QStringList{};
}

// Feeds a complete banner to the parser and checks that the stored stream lines, the counts and
// the parsed streams agree with each other.
void TestFFmpegBanner::wholeBanner()
{
    QFETCH(QStringList, banner);
    QFETCH(QStringList, streamLines);
    QFETCH(int, videoStreams);
    QFETCH(int, audioStreams);
    QFETCH(uint, seconds);
    QFETCH(uint, frames);
    QFETCH(QStringList, audioCodecs);

    const auto info = NewInfo();
    ParseFFmpegBanner(banner, *info);
    QStringList stored;
    // The array has a fixed size, so unused entries are told apart by their flag and not by a
    // length. Lines are stored without their leading blanks, in banner order.
    for (const TSTreamInfoStr &entry : info->StreamsStr) {
        if (entry.StreamExists)
            stored << entry.Str1;
    }
    QCOMPARE(stored, streamLines);
    QCOMPARE(info->NumberOfVideoStreams, videoStreams);
    QCOMPARE(info->NumberOfAudioStreams, audioStreams);
    QCOMPARE(info->Seconds, seconds);
    QCOMPARE(info->VideoStreams[0].Exists, videoStreams > 0);
    QCOMPARE(info->VideoStreams[0].Frames, frames);
    QStringList codecs;
    // Collected from the flags of the entries rather than from the count, so a count that does not
    // match the stored streams would show up.
    for (const TAudioStreamInfo &audio : info->AudioStreams) {
        if (audio.Exists)
            codecs << audio.CodecFF;
    }
    QCOMPARE(codecs, audioCodecs);
}

void TestFFmpegBanner::bannerBeyondTheCapacities()
{
    // 11 video and 99 audio streams, each audio stream after a "Guessed Channel Layout" line.
    const auto info = NewInfo();
    // The macro has to expand to a string literal, since it is joined with the file name at
    // compile time.
    ParseFFmpegBanner(RecordedText(QStringLiteral(KAVRIN_TEST_DATA_DIR "/ffmpeg_banner_many_streams.txt")).split(u'\n'),
                      *info);
    // The counts tell how many streams the banner lists and may exceed what the arrays hold, so
    // code that uses them as loop limits has to respect the array sizes too.
    QCOMPARE(info->NumberOfVideoStreams, 11);
    QCOMPARE(info->NumberOfAudioStreams, 99);
    // 11 + 99 = 110 stream lines fill entries 0 to 109, and the next one must be untouched.
    QVERIFY(info->StreamsStr[109].StreamExists);
    QVERIFY(!info->StreamsStr[110].StreamExists);
    for (int i = 0; i < MaxVideoStreams; ++i) {
        QVERIFY(info->VideoStreams[i].Exists);
        QCOMPARE(info->VideoStreams[i].StreamIndex, i);
        QCOMPARE(info->VideoStreams[i].Width, 32);
    }
    // Audio starts after the 11 video streams, at index 11. The last kept one has index 108, while
    // 99 audio streams run up to index 109: the surplus stream is counted but not stored, and it
    // must not overwrite the last entry.
    QCOMPARE(info->AudioStreams[0].StreamIndex, 11);
    QCOMPARE(info->AudioStreams[MaxAudioStreams - 1].StreamIndex, 108);
    QCOMPARE(info->AudioStreams[MaxAudioStreams - 1].CodecFF, QStringLiteral("pcm_u8"));
}

// Here the array of stream lines itself overflows. 300 lines are more than it holds, and the
// parser has to stop without writing past its end.
void TestFFmpegBanner::streamLinesBeyondTheirCapacity()
{
    QStringList banner{QStringLiteral("  Duration: 00:00:01.00, start: 0.000000, bitrate: 4244 kb/s")};
    for (int i = 0; i < 300; ++i)
        banner << QStringLiteral("  Stream #0:%1: Audio: pcm_s24le, 44100 Hz, stereo, s32 (24 bit), 2116 kb/s").arg(i);
    const auto info = NewInfo();
    ParseFFmpegBanner(banner, *info);
    // banner[0] is the duration line, so stream n stands at banner[n + 1]. The last stored line is
    // therefore stream MaxStreamLines - 2, and the final entry of the array stays empty.
    QCOMPARE(info->StreamsStr[MaxStreamLines - 2].Str1, banner[MaxStreamLines - 1].trimmed());
    QVERIFY(!info->StreamsStr[MaxStreamLines - 1].StreamExists);
    // Lines that found no room are not counted either, so the number stops at MaxStreamLines - 1
    // and not at 300. It can still be larger than MaxAudioStreams.
    QCOMPARE(info->NumberOfAudioStreams, MaxStreamLines - 1);
    QCOMPARE(info->AudioStreams[MaxAudioStreams - 1].StreamIndex, MaxAudioStreams - 1);
}

// The video size is worked out as the file size less the sum of the audio sizes, and only for a
// single video stream of unknown size. Where it cannot be known, size, text and percentage keep
// their empty values.
void TestFFmpegBanner::deriveVideoStreamSize_data()
{
    QTest::addColumn<int>("videoStreams");
    QTest::addColumn<qint64>("videoSize");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<QList<qint64>>("audioSizes");
    QTest::addColumn<qint64>("expectedVideoSize");
    QTest::addColumn<QString>("expectedSizeStr");
    QTest::addColumn<int>("expectedPercent");

    using Sizes = QList<qint64>;
    // 10000 - (1000 + 1500) = 7500 bytes, which is 75 percent of the file and, divided by 1024,
    // 7.32 KB.
    QTest::newRow("file minus audio") << 1 << qint64(0) << qint64(10000) << Sizes{1000, 1500} << qint64(7500)
                                      << "7.32 KB" << 75;
    QTest::newRow("known video size stays") << 1 << qint64(300) << qint64(10000) << Sizes{1000} << qint64(300) << ""
                                            << 0;
    QTest::newRow("two video streams: unknown") << 2 << qint64(0) << qint64(10000) << Sizes{1000} << qint64(0) << ""
                                                << 0;
    QTest::newRow("no audio size: unknown") << 1 << qint64(0) << qint64(10000) << Sizes{} << qint64(0) << "" << 0;
    // 1000 - 1200 would give -200, which must not be stored as a size.
    QTest::newRow("audio claims the whole file: unknown, not negative")
        << 1 << qint64(0) << qint64(1000) << Sizes{600, 600} << qint64(0) << "" << 0;
    // The sum of -500 and 600 is a harmless looking 100 and would give 900 bytes, so each audio
    // size has to be checked and not just their total.
    QTest::newRow("negative audio size: unknown") << 1 << qint64(0) << qint64(1000) << Sizes{-500, 600} << qint64(0)
                                                  << "" << 0;
    // Adding 600 to the largest 64-bit value would overflow, which is undefined for signed
    // numbers. The limit has to be tested before the addition.
    QTest::newRow("audio sizes beyond 64 bits: unknown")
        << 1 << qint64(0) << qint64(1000) << Sizes{std::numeric_limits<qint64>::max(), 600} << qint64(0) << "" << 0;
    QTest::newRow("unreadable file size: unknown") << 1 << qint64(0) << qint64(-1) << Sizes{600} << qint64(0) << ""
                                                   << 0;
    // 200 - 199 leaves 1 byte, which is 0.5 percent and rounds to the even 0. A percentage of 0
    // therefore does not prove that the size is unknown.
    QTest::newRow("percent rounds half to even") << 1 << qint64(0) << qint64(200) << Sizes{199} << qint64(1)
                                                 << " 1 bytes" << 0;
}

// Builds the record by hand with just the fields the calculation reads, then checks the first
// video stream.
void TestFFmpegBanner::deriveVideoStreamSize()
{
    QFETCH(int, videoStreams);
    QFETCH(qint64, videoSize);
    QFETCH(qint64, fileSize);
    QFETCH(QList<qint64>, audioSizes);
    QFETCH(qint64, expectedVideoSize);
    QFETCH(QString, expectedSizeStr);
    QFETCH(int, expectedPercent);

    const auto info = NewInfo();
    info->FileSize = fileSize;
    info->NumberOfVideoStreams = quint8(videoStreams);
    info->VideoStreams[0].StreamSize = videoSize;
    // The count has to be set along with the sizes below, because it tells how many audio entries
    // belong to the file.
    info->NumberOfAudioStreams = quint8(audioSizes.size());
    for (qsizetype i = 0; i < audioSizes.size(); ++i)
        info->AudioStreams[i].StreamSize = audioSizes[i];
    DeriveVideoStreamSize(*info);
    QCOMPARE(info->VideoStreams[0].StreamSize, expectedVideoSize);
    QCOMPARE(info->VideoStreams[0].StreamSizeStr, expectedSizeStr);
    QCOMPARE(info->VideoStreams[0].StreamSizeInPercent, expectedPercent);
}

namespace {

// The facts of a record that the library completes, one line each, for comparing two records.
QStringList describeFacts(const TVideoFileInfo &info)
{
    // Fields are turned into text so that a failed comparison shows the first line that differs. A
    // newly added field is compared only once it is listed here.
    QStringList lines{info.FileName.text(),
                      QStringLiteral("%1 %2 %3 %4").arg(info.FileSize).arg(info.Seconds).arg(info.Duration).arg(info.Start),
                      info.DurationStr, info.Format, info.FormatInfo, QString::number(info.OverallBitrate),
                      QStringLiteral("%1 %2 %3 %4")
                          .arg(info.NumberOfVideoStreams)
                          .arg(info.NumberOfAudioStreams)
                          .arg(info.NumberOfDataStreams)
                          .arg(info.MenuExists),
                      info.EncodedApplication, info.MediaInfoFull_Text};
    // The counts index the arrays directly, so this suits records whose counts stay within the
    // array sizes. The generated files have at most one video and two audio streams.
    for (int i = 0; i < info.NumberOfVideoStreams; ++i) {
        const TVideoStreamInfo &v = info.VideoStreams[size_t(i)];
        // Passing the texts to one arg() call fills their places in a single pass, so a percent
        // sign inside one text is not taken as a place for the next. The later calls each fill the
        // lowest number that is left.
        lines << QStringLiteral("video %1 %2 %3 %4x%5 %6 %7 %8 %9")
                     .arg(v.Codec, v.CodecID, v.Profile)
                     .arg(v.Width)
                     .arg(v.Height)
                     .arg(v.Bitrate)
                     .arg(v.FPS)
                     .arg(v.Frames)
                     .arg(v.StreamSize)
              << QStringLiteral("%1 %2 %3 %4 %5").arg(v.PixelFormat, v.DARStr, v.ScanType, v.EncodedLibrary).arg(v.BitsPerPixel);
    }
    for (int i = 0; i < info.NumberOfAudioStreams; ++i) {
        const TAudioStreamInfo &a = info.AudioStreams[size_t(i)];
        lines << QStringLiteral("audio %1 %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(a.Codec, a.CodecID, a.CodecFF, a.ChannelsStr, a.BitrateMode)
                     .arg(a.SamplingRate)
                     .arg(a.Channels)
                     .arg(a.Bitrate)
                     .arg(a.DurationMs)
              << QStringLiteral("%1 %2 %3 %4").arg(a.Language, a.EncodedLibrary).arg(a.Frames).arg(a.StreamSize);
    }
    return lines;
}

} // namespace

// File names refer to the list in initTestCase(). An empty video codec goes with 0 video streams
// and is not compared.
void TestFFmpegBanner::realFFmpeg_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("videoStreams");
    QTest::addColumn<int>("audioStreams");
    QTest::addColumn<QString>("videoCodec"); // the library's name
    QTest::addColumn<QString>("audioCodecFF");
    QTest::addColumn<int>("channels");

    QTest::newRow("mp4") << "av.mp4" << 1 << 1 << "AVC" << "aac" << 1;
    QTest::newRow("mkv, two audio streams") << "two-audio.mkv" << 1 << 2 << "AVC" << "vorbis" << 1;
    QTest::newRow("ogv") << "av.ogv" << 1 << 1 << "Theora" << "vorbis" << 1;
    QTest::newRow("avi") << "av.avi" << 1 << 1 << "MPEG-4 Visual" << "mp3" << 1;
    QTest::newRow("wav, audio only") << "sine.wav" << 0 << 1 << "" << "pcm_s16le" << 1;
    QTest::newRow("mka, stereo") << "stereo.mka" << 0 << 1 << "" << "vorbis" << 2;
    QTest::newRow("markers, quotes, $ and letters beyond ASCII in the name") << TrickyName << 0 << 1 << "" << "vorbis"
                                                                             << 1;
}

// The banner's facts, completed by the MediaInfo library. The library's answers kept from a reading a
// moment ago complete the same banner exactly as that reading did, and without a second one: with
// them, a library that is gone meanwhile changes nothing.
void TestFFmpegBanner::realFFmpeg()
{
    QFETCH(QString, fileName);
    QFETCH(int, videoStreams);
    QFETCH(int, audioStreams);
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodecFF);
    QFETCH(int, channels);

    if (m_ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    // Asked here and not at the start of the run, so the message of the generator appears at the
    // tests that depend on its files.
    QVERIFY2(m_generationError.isEmpty(), qPrintable(m_generationError));
    const QString path = m_dir.filePath(fileName);
    QStringList banner;
    // Collects the lines ffmpeg prints while the reader works, for replaying them below. The
    // function holds a reference to a local list, so it must be gone before this test returns.
    ConsoleOutputParser = [&banner](qint64, const QString &line) { banner << line; };
    // A failing check leaves the function at once, and this guard then clears the parser. It is
    // declared after the list, so it runs before the list is destroyed.
    const auto resetParser = qScopeGuard([] { ConsoleOutputParser = nullptr; });
    const auto info = NewInfo();
    ReadVideoFileInfoFFmpeg(path, m_ffmpeg, *info);
    // Cleared already here, since the replay below would otherwise append its own output to the
    // list.
    ConsoleOutputParser = nullptr;

    QCOMPARE(info->FileName.text(), path);
    QCOMPARE(info->FileSize, QFileInfo(path).size());
    QVERIFY2(info->DurationStr.startsWith(QStringLiteral("00:00:01.")), qPrintable(info->DurationStr));
    QVERIFY(info->Duration >= 1000 && info->Duration < 1200);
    QCOMPARE(info->Seconds, 1u);
    QCOMPARE(info->Start, 0u);
    QCOMPARE(info->NumberOfVideoStreams, videoStreams);
    QCOMPARE(info->NumberOfAudioStreams, audioStreams);
    QVERIFY(!info->Format.isEmpty());
    QVERIFY(info->OverallBitrate > 0);
    QVERIFY(info->MediaInfoFull_Text.startsWith(u"General"));
    if (videoStreams > 0) {
        const TVideoStreamInfo &video = info->VideoStreams[0];
        QCOMPARE(video.StreamIndex, 0);
        QCOMPARE(video.Codec, videoCodec);
        // Some containers add details, as in "yuv420p(tv, progressive)", so just the common first
        // seven characters are compared.
        QCOMPARE(video.PixelFormat.left(7), QStringLiteral("yuv420p"));
        QCOMPARE(video.Width, 160);
        QCOMPARE(video.Height, 120);
        QCOMPARE(video.FPS, 10.0);
        // The number of frames may differ by one between containers, and both values are accepted.
        QVERIFY2(video.Frames == 10 || video.Frames == 11, qPrintable(QString::number(video.Frames)));
        QVERIFY(video.Bitrate > 0);
        QVERIFY(video.BitsPerPixel > 0);
    }
    for (int i = 0; i < audioStreams; ++i) {
        const TAudioStreamInfo &audio = info->AudioStreams[i];
        // The video stream comes first in the generated files, so audio indices start after it: 1
        // and 2 for two-audio.mkv, 0 for the files without video.
        QCOMPARE(audio.StreamIndex, videoStreams + i);
        QCOMPARE(audio.CodecFF, audioCodecFF);
        QCOMPARE(audio.Channels, channels);
        QCOMPARE(audio.SamplingRate, 44100);
        QVERIFY(audio.Bitrate > 0);
    }

    // A stand-in prints the banner that ffmpeg printed.
    const QString bannerFile = m_dir.filePath(QStringLiteral("banner.txt"));
    // The script prints the file lying next to it, whatever arguments it gets. That makes the
    // second reading see the same banner without running ffmpeg again.
    const QString replay = m_dir.filePath(QStringLiteral("replay-ffmpeg"));
    QVERIFY(WriteTestFile(bannerFile, banner.join(u'\n').toUtf8()));
    QVERIFY(WriteTestScript(replay, "#!/bin/sh\nexec cat \"$(dirname \"$0\")/banner.txt\"\n"));
    TMediaInfoAnswers answers;
    const auto libraryFacts = NewInfo();
    // Has to run while AppParams still names the real library, since it fills the answers used
    // after the path is changed.
    ReadVideoFileInfoMI(path, AppParams.MediaInfoDll, *libraryFacts, answers);
    QVERIFY(answers.Read);
    const QString library = AppParams.MediaInfoDll;
    // Puts the library path back even when a check below fails; otherwise the following rows would
    // look for a library that is not there. It refers to the copy above, which outlives it.
    const auto restore = qScopeGuard([&library] { AppParams.MediaInfoDll = library; });
    // The folder "gone" is not created, so an attempt to load the library from here fails. Equal
    // facts in the end therefore show that the kept answers were enough.
    AppParams.MediaInfoDll = m_dir.filePath(QStringLiteral("gone/libmediainfo.so.0"));
    const auto readOnce = NewInfo();
    ReadVideoFileInfoFFmpeg(path, replay, *readOnce, &answers);
    QCOMPARE(describeFacts(*readOnce), describeFacts(*info));
}

// ffmpeg reads text before a colon as a protocol, so "rel:name.wav" would not be opened as a file
// if it were passed on unchanged. The reader must prevent that and still report the name as the
// caller gave it.
void TestFFmpegBanner::relativeNameIsNoProtocol()
{
    if (m_ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    QVERIFY2(m_generationError.isEmpty(), qPrintable(m_generationError));
    // The current folder belongs to the whole process, so it is remembered here for going back.
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const auto info = NewInfo();
    ReadVideoFileInfoFFmpeg(RelativeName, m_ffmpeg, *info);
    // Restored before the comparisons, because a failing one returns at once and would leave later
    // tests in the temporary folder.
    QVERIFY(QDir::setCurrent(oldCurrent));
    QCOMPARE(info->FileName.text(), RelativeName);
    QCOMPARE(info->NumberOfAudioStreams, 1);
    QCOMPARE(info->AudioStreams[0].CodecFF, QStringLiteral("pcm_s16le"));
}

// The event loop runs while ffmpeg prints its banner; a caller's name that changes meanwhile must
// not make the library read another file into the same facts. What the tool prints is not the point
// here: a stand-in prints a line.
void TestFFmpegBanner::nameChangedDuringTheRunIsNotFollowed()
{
    // The real tool is not run in this test, but av.mp4 and sine.wav exist only if it was found at
    // the start.
    if (m_ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    QVERIFY2(m_generationError.isEmpty(), qPrintable(m_generationError));
    const QString path = m_dir.filePath(QStringLiteral("av.mp4"));
    const QString standIn = m_dir.filePath(QStringLiteral("one-line-ffmpeg"));
    QVERIFY(WriteTestScript(standIn, "#!/bin/sh\necho 'Input #0'\n"));
    // A copy that the parser function may change, so that path keeps the expected name for the
    // checks.
    QString callersName = path;
    // Called for the line the script prints, that is, in the middle of the reading. From then on
    // the caller's variable names another existing file, which has no video stream.
    ConsoleOutputParser = [this, &callersName](qint64, const QString &) {
        callersName = m_dir.filePath(QStringLiteral("sine.wav"));
    };
    const auto resetParser = qScopeGuard([] { ConsoleOutputParser = nullptr; });
    const auto info = NewInfo();
    ReadVideoFileInfoFFmpeg(callersName, standIn, *info);
    QCOMPARE(info->FileName.text(), path);
    QCOMPARE(info->FileSize, QFileInfo(path).size());
    // The printed line tells nothing about format or streams, so these facts come from the
    // library. "MPEG-4" and one video stream show that it read av.mp4, and the size above shows
    // the same for the file data.
    QCOMPARE(info->Format, QStringLiteral("MPEG-4"));
    QCOMPARE(info->NumberOfVideoStreams, 1);
}

// A fileSize of -2 stands for the real size of the file, which is not known when the table is
// written. The empty file name stands for the temporary folder itself.
void TestFFmpegBanner::missingFileOrToolLeavesOnlyNameAndSize_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("useFFmpeg");
    QTest::addColumn<qint64>("fileSize");

    QTest::newRow("missing file") << "missing.mp4" << true << qint64(0);
    QTest::newRow("folder") << "" << true << qint64(0);
    QTest::newRow("missing ffmpeg") << "sine.wav" << false << qint64(-2);
}

// Has no skip: without ffmpeg its path is empty, and the expected results stay the same. Old
// values are put into the record first, to show that the reader clears it even when it cannot go
// on.
void TestFFmpegBanner::missingFileOrToolLeavesOnlyNameAndSize()
{
    QFETCH(QString, fileName);
    QFETCH(bool, useFFmpeg);
    QFETCH(qint64, fileSize);

    const QString path = fileName.isEmpty() ? m_dir.path() : m_dir.filePath(fileName);
    const QString ffmpeg = useFFmpeg ? m_ffmpeg : m_dir.filePath(QStringLiteral("no-ffmpeg"));
    const auto info = NewInfo();
    // Leftovers of an earlier file, spread over a text, a count and entries of two arrays, so that
    // clearing just the top-level fields would be noticed.
    info->DurationStr = QStringLiteral("old");
    info->NumberOfAudioStreams = 3;
    info->StreamsStr[0] = {true, QStringLiteral("old")};
    info->Chapters[5] = {QStringLiteral("old"), {}, {}, {}, 1, 2, 1, true};
    ReadVideoFileInfoFFmpeg(path, ffmpeg, *info);

    QCOMPARE(info->FileName.text(), path);
    // For a missing file QFileInfo gives size 0, so the last row also holds when sine.wav could
    // not be generated.
    QCOMPARE(info->FileSize, fileSize == -2 ? QFileInfo(path).size() : fileSize);
    QVERIFY(info->DurationStr.isEmpty());
    QCOMPARE(info->NumberOfAudioStreams, 0);
    QVERIFY(!info->StreamsStr[0].StreamExists);
    QVERIFY(!info->Chapters[5].Exists);
    // A cleared chapter has -1 for its times and not 0, because 0 is a valid start. Filling the
    // record with zero bytes would fail here.
    QCOMPARE(info->Chapters[5].StartTimeMs, -1);
    QCOMPARE(info->Chapters[5].DurationMs, -1);
}

// Hours, minutes and seconds are separated by two colons: 01:02:03.5 gives 3600 + 120 + 3.5 =
// 3723.5.
void TestFFmpegBanner::parseTimeStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");

    QTest::newRow("hours, minutes, seconds") << "01:02:03.5" << 3723.5;
    QTest::newRow("banner duration") << "00:01:40.04" << 100.04;
    QTest::newRow("comma before the fraction") << "00:00:01,25" << 1.25;
    QTest::newRow("blanks ignored") << " 00 : 00 : 02.00 " << 2.0;
    // Without a second colon the minutes are not read, so only 12 * 3600 = 43200 remains.
    QTest::newRow("one colon: hours only") << "12:30" << 43200.0;
    QTest::newRow("no colon") << "100" << 0.0;
    QTest::newRow("N/A") << "N/A" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Each part is converted on its own, so a bad one counts 0 and does not spoil the others: here
    // one minute is left.
    QTest::newRow("bad hours count 0") << "x:01:00.00" << 60.0;
    QTest::newRow("bad seconds count 0") << "01:01:xx" << 3660.0;
    QTest::newRow("long playing time") << "100:00:00.00" << 360000.0;
}

void TestFFmpegBanner::parseTimeStr()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    QCOMPARE(ParseTimeStr(text), seconds);
}

// A negative side, -1 or -2 alike, is worked out from the other one so that the source proportions
// are kept. 1920 x 1080 at height 720 gives 1920 * 720 / 1080 = 1280.
void TestFFmpegBanner::calcScaledSize_data()
{
    QTest::addColumn<int>("srcWidth");
    QTest::addColumn<int>("srcHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("size");

    QTest::newRow("both given") << 1920 << 1080 << 640 << 360 << QSize(640, 360);
    QTest::newRow("width from height") << 1920 << 1080 << -2 << 720 << QSize(1280, 720);
    QTest::newRow("height from width") << 1920 << 1080 << 640 << -1 << QSize(640, 360);
    // 5 * 1 / 2 is 2.5, which goes to the even 2 and not up to 3.
    QTest::newRow("half rounds to even") << 5 << 2 << -1 << 1 << QSize(2, 1);
    QTest::newRow("odd result") << 160 << 120 << 100 << -2 << QSize(100, 75);
    // The proportions are unknown and dividing by the height would be a division by zero, so the
    // negative side is handed back unchanged and callers have to expect it.
    QTest::newRow("no source height") << 1920 << 0 << -2 << 720 << QSize(-2, 720);
    QTest::newRow("no source width") << 0 << 1080 << 640 << -2 << QSize(640, -2);
    // Width is 200 * -2 / 100 = -4 and height is 100 * -2 / 200 = -1. Using the new width for the
    // height would give -2, so both have to start from the values passed in.
    QTest::newRow("both negative use the given sides") << 200 << 100 << -2 << -2 << QSize(-4, -1);
    // 2000000000 * 1000 no longer fits into 32 bits; the product needs a wider type, and the
    // result is held before it is converted to int.
    QTest::newRow("a side beyond 32 bits holds at the top") << 2000000000 << 1 << -2 << 1000
                                                             << QSize(2147483647, 1000);
}

void TestFFmpegBanner::calcScaledSize()
{
    QFETCH(int, srcWidth);
    QFETCH(int, srcHeight);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, size);
    QCOMPARE(CalcScaledSize(srcWidth, srcHeight, width, height), size);
}

// The rate in kb/s is width * height * frame rate * bits per pixel / 1000. For the first row that
// is 640 * 360 * 25 * 0.1 / 1000 = 576.
void TestFFmpegBanner::calcVideoBitrate_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("fps");
    QTest::addColumn<double>("maxFps");
    QTest::addColumn<double>("bitsPerPixel");
    QTest::addColumn<int>("bitrate");

    // Source 1920 x 1080 throughout; default 999.
    QTest::newRow("plain") << 640 << 360 << 25.0 << 60.0 << 0.1 << 576;
    // The frame rate is first lowered to the maximum of 25, which makes this equal to the row
    // above; with 50 it would be 1152.
    QTest::newRow("frame rate limited") << 640 << 360 << 50.0 << 25.0 << 0.1 << 576;
    // The missing width is worked out from the 1920 x 1080 source as 640 before the rate is
    // calculated.
    QTest::newRow("scaled width") << -2 << 360 << 25.0 << 60.0 << 0.1 << 576;
    QTest::newRow("2.5 rounds to 2") << 100 << 25 << 1.0 << 60.0 << 1.0 << 2;
    QTest::newRow("1.5 rounds to 2") << 100 << 15 << 1.0 << 60.0 << 1.0 << 2;
    QTest::newRow("no frame rate: default") << 640 << 360 << 0.0 << 60.0 << 0.1 << 999;
    QTest::newRow("no bits per pixel: default") << 640 << 360 << 25.0 << 60.0 << 0.0 << 999;
    QTest::newRow("no size: default") << 0 << 360 << 25.0 << 60.0 << 0.1 << 999;
    // 640 * 360 * 25 * 1e6 / 1000 is 5.76e9, too much for an int.
    QTest::newRow("beyond 32 bits holds at the top") << 640 << 360 << 25.0 << 60.0 << 1e6 << 2147483647;
}

void TestFFmpegBanner::calcVideoBitrate()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, fps);
    QFETCH(double, maxFps);
    QFETCH(double, bitsPerPixel);
    QFETCH(int, bitrate);
    QCOMPARE(CalcVideoBitrate(width, height, 1920, 1080, fps, maxFps, bitsPerPixel, 999), bitrate);
}

// A rate is lowered when the stream's bits per pixel exceed the limit of 0.1; the new rate is the
// one that gives exactly the limit.
void TestFFmpegBanner::getVideoBitrateForBpp_data()
{
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<double>("fps");
    QTest::addColumn<double>("bitsPerPixel");
    QTest::addColumn<int>("result");

    // 640 x 360 throughout, default 777, at most 0.1 bits per pixel.
    QTest::newRow("within the limit") << 500 << 25.0 << 0.08 << 500;
    // 640 * 360 * 25 * 0.1 / 1000 = 576 replaces the 2000.
    QTest::newRow("lowered to the limit") << 2000 << 25.0 << 0.35 << 576;
    // The limited rate would be 0 without a frame rate, so the known bit rate is kept.
    QTest::newRow("no frame rate: kept") << 2000 << 0.0 << 0.35 << 2000;
    QTest::newRow("no bit rate: default") << 0 << 25.0 << 0.35 << 777;
    QTest::newRow("negative bit rate: default") << -5 << 25.0 << 0.35 << 777;
    // The stored bits per pixel decide whether to limit, not a value recomputed from rate and
    // size, which would be tiny at this frame rate. The limit itself comes to 2.3e10 and is held
    // at the largest int.
    QTest::newRow("beyond 32 bits holds at the top") << 2000 << 1e9 << 0.35 << 2147483647;
}

// Sets BitsPerPixel by hand, independent of the other fields, because the function reads it from
// the record.
void TestFFmpegBanner::getVideoBitrateForBpp()
{
    QFETCH(int, bitrate);
    QFETCH(double, fps);
    QFETCH(double, bitsPerPixel);
    QFETCH(int, result);

    const auto info = NewInfo();
    TVideoStreamInfo &video = info->VideoStreams[0];
    video.Bitrate = bitrate;
    video.Width = 640;
    video.Height = 360;
    video.FPS = fps;
    video.BitsPerPixel = bitsPerPixel;
    QCOMPARE(GetVideoBitrateForBpp(*info, 777, 0.1), result);
}

// The MP3 encoder has a fixed top of 320 kb/s; for other names, and for an empty one, the caller's
// 500 comes back.
void TestFFmpegBanner::getMaxAudioBitrate_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("bitrate");

    const QLocale c = QLocale::c();
    // Turkish lower-cases "I" to a dotless "ı".
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("lame") << "libmp3lame" << c << 320;
    QTest::newRow("lame, case and blanks") << " LibMp3Lame " << c << 320;
    QTest::newRow("lame, capital I under a Turkish locale") << "LIBMP3LAME" << turkish << 320;
    QTest::newRow("vorbis") << "libvorbis" << c << 500;
    QTest::newRow("empty") << "" << c << 500;
}

void TestFFmpegBanner::getMaxAudioBitrate()
{
    QFETCH(QString, codec);
    QFETCH(QLocale, locale);
    QFETCH(int, bitrate);
    // Has to be a named variable that lives until the call below is done; an unnamed object would
    // be destroyed at the end of its own statement.
    const DefaultLocale defaultLocale(locale);
    QCOMPARE(GetMaxAudioBitrate(codec, 500), bitrate);
}

// The rate is first brought into the range from minimum to maximum and then raised to the next
// standard step, so 100 becomes 112.
void TestFFmpegBanner::getStdAudioBitrate_data()
{
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("minBitrate");
    QTest::addColumn<int>("maxBitrate");
    QTest::addColumn<int>("result");

    // Default 1000.
    QTest::newRow("next step up") << 100 << 32 << 320 << 112;
    QTest::newRow("above the maximum") << 500 << 32 << 320 << 320;
    // The minimum of 48 is itself a step, so it comes back as it is. Looking up the step before
    // applying the minimum would start from 32.
    QTest::newRow("below the minimum") << 20 << 48 << 320 << 48;
    QTest::newRow("exact step") << 128 << 32 << 320 << 128;
    QTest::newRow("0 gives the first step") << 0 << 0 << 320 << 32;
    QTest::newRow("last step") << 600 << 32 << 1000 << 640;
    // There is no step above 640, and the maximum of 2000 does not lower 641 either, so the
    // default is the one value left to return.
    QTest::newRow("above the last step: default") << 641 << 32 << 2000 << 1000;
}

void TestFFmpegBanner::getStdAudioBitrate()
{
    QFETCH(int, bitrate);
    QFETCH(int, minBitrate);
    QFETCH(int, maxBitrate);
    QFETCH(int, result);
    QCOMPARE(GetStdAudioBitrate(bitrate, 1000, minBitrate, maxBitrate), result);
}

// Runs with a QCoreApplication and without a GUI, which gives the readers an event loop on
// machines without a display. The include after it brings in the moc code, needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFFmpegBanner)
#include "tst_ffmpegbanner.moc"
