#include "app/conversion/commandlines.h"

#include "core/appstate.h"
#include "core/commandline.h"
#include "core/ffmpegbanner.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <memory>
#include <vector>

namespace {

struct Conversion
{
    QString name;
    QString source;
    TEncoderSettings settings;
    QString expected; // ffprobe's streams: "theora 160x120,vorbis 1"
    bool bannerOnly = false; // the source's facts read without the MediaInfo library
};

// One conversion in flight: its passes run one after another in a folder of its own (the two-pass
// log lands there).
struct Run
{
    Conversion conversion;
    QList<QStringList> passes;
    QString output;
    QString workDir;
    std::unique_ptr<QProcess> process;
    int pass = 0;
    QString failure;
};

} // namespace

// Every kind of line the builders make, converted by the real ffmpeg from one-second clips (mono,
// stereo with an odd size, 5.1, 7.1, rates from 8 to 96 kHz, and a Theora/Vorbis file to copy from);
// the streams of each result are read back with ffprobe.
class TestConversionMatrix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyLineConverts();
    void encoderTakesTheAudioOptions();

private:
    void startPass(Run &run);
    [[nodiscard]] std::unique_ptr<QProcess> startProbe(const QString &fileName) const;
    [[nodiscard]] static QString probedStreams(QProcess &probe);
    [[nodiscard]] QList<Conversion> conversions() const;

    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QString m_ffprobe;
    std::map<QString, std::unique_ptr<TVideoFileInfo>> m_sources;
    std::map<QString, std::unique_ptr<TVideoFileInfo>> m_bannerFacts;
};

void TestConversionMatrix::initTestCase()
{
    m_ffmpeg = TestFFmpegPath();
    m_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (m_ffmpeg.isEmpty() || m_ffprobe.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(m_dir.isValid());
    AppParams.MediaInfoDll = InstalledMediaInfoLibrary(m_dir.path());

    const QStringList raw{"-c:v", "ffv1", "-c:a", "pcm_s16le"};
    // FLAC in Matroska: the banner names no audio bit rate.
    const QStringList flac{"-c:v", "ffv1", "-c:a", "flac"};
    struct Source
    {
        QString name;
        TestMediaSpec spec;
    };
    const QList<Source> sources{
        {"mono.mkv", {1.0, true, 160, 120, 10, 1, 44100, {}, raw}},
        {"stereo.mkv", {1.0, true, 161, 121, 10, 1, 48000, {}, raw + QStringList{"-ac", "2"}}},
        {"surround.mkv", {1.0, true, 96, 64, 10, 1, 44100, {}, raw + QStringList{"-ac", "6"}}},
        {"theora.ogv", {1.0, true, 96, 64, 10, 1, 44100, {}, {"-c:v", "libtheora", "-c:a", "libvorbis", "-ac", "2"}}},
        {"8k.mkv", {1.0, true, 96, 64, 10, 1, 8000, {}, raw}},
        {"11k.mkv", {1.0, true, 96, 64, 10, 1, 11025, {}, raw}},
        {"22k.mkv", {1.0, true, 96, 64, 10, 1, 22050, {}, raw + QStringList{"-ac", "2"}}},
        {"96k.mkv", {1.0, true, 96, 64, 10, 1, 96000, {}, raw + QStringList{"-ac", "2"}}},
        {"5.1.mkv", {1.0, true, 96, 64, 10, 1, 44100, {}, flac + QStringList{"-ac", "6"}}},
        {"7.1.mkv", {1.0, true, 96, 64, 10, 1, 48000, {}, flac + QStringList{"-ac", "8"}}},
    };
    // Made side by side: each is one ffmpeg run of its own.
    std::vector<std::future<QString>> made;
    for (const Source &source : sources)
        made.push_back(std::async(std::launch::async, GenerateTestMedia, m_dir.filePath(source.name), source.spec));
    for (std::future<QString> &failure : made) {
        const QString text = failure.get();
        QVERIFY2(text.isEmpty(), qPrintable(text));
    }
    const QString library = AppParams.MediaInfoDll;
    for (auto *facts : {&m_bannerFacts, &m_sources}) {
        AppParams.MediaInfoDll = facts == &m_sources ? library : QString();
        for (const Source &source : sources) {
            auto info = std::make_unique<TVideoFileInfo>();
            ReadVideoFileInfoFFmpeg(m_dir.filePath(source.name), m_ffmpeg, *info);
            QVERIFY2(info->NumberOfVideoStreams == 1 && info->NumberOfAudioStreams == 1, qPrintable(source.name));
            (*facts)[source.name] = std::move(info);
        }
    }
}

QList<Conversion> TestConversionMatrix::conversions() const
{
    QList<Conversion> list;
    const TEncoderSettings defaults;
    // Most sources are PCM (705 kbit/s per channel at 44.1 kHz): the automatic bit rate meets the top of
    // the encoder's limits. The FLAC ones name no bit rate: it meets the bottom.
    list.append({"defaults, odd size, stereo at 48 kHz", "stereo.mkv", defaults, "theora 162x122,vorbis 2"});
    // The automatic audio bit rate for every rate and layout, from the library's facts and from the
    // banner's alone (a machine without the library).
    const struct
    {
        QString name;
        QString source;
        QString expected;
    } layouts[] = {
        {"mono", "mono.mkv", "theora 160x120,vorbis 1"},
        {"mono at 8 kHz", "8k.mkv", "theora 96x64,vorbis 1"},
        {"mono at 11.025 kHz", "11k.mkv", "theora 96x64,vorbis 1"},
        {"stereo at 22.05 kHz", "22k.mkv", "theora 96x64,vorbis 2"},
        {"stereo at 96 kHz", "96k.mkv", "theora 96x64,vorbis 2"},
        {"5.1", "surround.mkv", "theora 96x64,vorbis 6"},
        {"5.1, bit rate unknown", "5.1.mkv", "theora 96x64,vorbis 6"},
        {"7.1 at 48 kHz, bit rate unknown", "7.1.mkv", "theora 96x64,vorbis 8"},
    };
    for (const auto &layout : layouts) {
        list.append({"defaults, " + layout.name, layout.source, defaults, layout.expected});
        list.append({"defaults, " + layout.name + ", banner only", layout.source, defaults, layout.expected, true});
    }

    TEncoderSettings s = defaults;
    s.CropLeft = 8;
    s.CropTop = 8;
    s.CropBottom = 3;
    s.Interlacing = icDeinterlace;
    s.VideoAspect = QStringLiteral("16:9");
    s.AudioVolume = 150;
    s.AudioBitrateMode = false;
    s.AudioQualityItem = 0;
    list.append({"crop to odd, deinterlace, aspect, volume, quality -1", "mono.mkv", s, "theora 152x110,vorbis 1"});

    s = defaults;
    s.Resolution = rcCustom;
    s.ResWidth = 80;
    s.ResHeight = 48;
    s.Saturation = true;
    s.SaturationPos = 15;
    s.Brightness = true;
    s.BrightnessPos = -4;
    s.ConvertColors = true;
    s.ColorConversion = ccSepia;
    s.FlipHorizontal = true;
    s.FlipVertical = true;
    s.Negative = true;
    s.Rotate = true;
    s.VideoFPS = QStringLiteral("24");
    s.VideoBitrate = QStringLiteral("200");
    s.GOPSize = QStringLiteral("12");
    s.AudioSampling = QStringLiteral("32000");
    s.AudioChannels = QStringLiteral("1 - Mono");
    s.AudioQualityItem = 11;
    s.AudioBitrateMode = false;
    list.append({"scale and every picture filter, typed rates, stereo made mono", "stereo.mkv", s, "theora 80x48,vorbis 1"});

    s = defaults;
    s.Resolution = rcFirstListEntry;
    s.ResolutionEntry = QStringLiteral("|:48");
    s.Video2Pass = true;
    s.AudioChannels = QStringLiteral("2 - Stereo");
    list.append({"two passes, derived width, 5.1 made stereo", "surround.mkv", s, "theora 72x48,vorbis 2"});

    s = defaults;
    s.VideoCodec = ccCopy;
    s.AudioCodec = ccCopy;
    list.append({"copy both", "theora.ogv", s, "theora 96x64,vorbis 2"});

    s = defaults;
    s.AudioCodec = ccDontCopy;
    s.TimeStart = true;
    s.TimeStartOffset = TTimeOffset{0, 0, 0, 200};
    s.TimeEnd = true;
    s.TimeEndOffset = TTimeOffset{0, 0, 0, 800};
    s.Params = QStringLiteral("-metadata title='A title with blanks'");
    list.append({"no audio, range, extra options", "stereo.mkv", s, "theora 162x122"});

    s = defaults;
    s.VideoCodec = ccDontCopy;
    s.AudioBitrate = QStringLiteral("96");
    s.AudioSampling = QStringLiteral("26000");
    list.append({"no video, typed bit rate and rate", "surround.mkv", s, "vorbis 6"});
    return list;
}

void TestConversionMatrix::startPass(Run &run)
{
    run.process = std::make_unique<QProcess>();
    run.process->setWorkingDirectory(run.workDir);
    run.process->setProcessChannelMode(QProcess::MergedChannels);
    run.process->start(m_ffmpeg, QStringList{"-nostdin", "-v", "error"} + run.passes.at(run.pass));
}

std::unique_ptr<QProcess> TestConversionMatrix::startProbe(const QString &fileName) const
{
    auto probe = std::make_unique<QProcess>();
    probe->start(m_ffprobe, {"-v", "error", "-show_entries", "stream=codec_name,width,height,channels", "-of",
                             "compact=p=0:nk=1", fileName});
    return probe;
}

QString TestConversionMatrix::probedStreams(QProcess &probe)
{
    if (!probe.waitForFinished(60000))
        return QStringLiteral("ffprobe did not finish");
    QStringList streams;
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.value(0) == QLatin1String("theora"))
            streams << QStringLiteral("theora %1x%2").arg(fields.value(1), fields.value(2));
        else
            streams << fields.value(0) + QLatin1Char(' ') + fields.value(fields.size() - 1);
    }
    return streams.join(QLatin1Char(','));
}

void TestConversionMatrix::everyLineConverts()
{
    std::vector<Run> runs;
    int number = 0;
    for (const Conversion &conversion : conversions()) {
        Run run;
        run.conversion = conversion;
        run.workDir = m_dir.filePath(QStringLiteral("run%1").arg(++number));
        QVERIFY(QDir().mkpath(run.workDir));
        run.output = run.workDir + QStringLiteral("/out.ogv");
        TEncodingParams ep;
        ep.fIn = m_dir.filePath(conversion.source);
        ep.fOut = run.output;
        QStringList messages;
        const auto &facts = conversion.bannerOnly ? m_bannerFacts : m_sources;
        TCommandLineSource source{conversion.settings, *facts.at(conversion.source)};
        source.FFmpeg = m_ffmpeg;
        source.Messages = &messages;
        GetEncodingParams(ep, source);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        run.passes = ep.bVideo2Pass ? QList<QStringList>{ep.Args_1stPass, ep.Args_2ndPass}
                                    : QList<QStringList>{ep.Args_OnePass};
        runs.push_back(std::move(run));
    }
    // A few at a time: the machine is shared.
    constexpr std::size_t inFlight = 4;
    for (std::size_t i = 0; i < std::min(inFlight, runs.size()); ++i)
        startPass(runs[i]);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run &run = runs[i];
        while (run.failure.isEmpty() && run.pass < run.passes.size()) {
            QProcess &process = *run.process;
            const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
                            && process.exitCode() == 0;
            if (!ok) {
                run.failure = QStringLiteral("ffmpeg %1\n%2").arg(DisplayArgs(run.passes.at(run.pass)),
                                                                  QString::fromUtf8(process.readAll()));
            } else if (++run.pass < run.passes.size()) {
                startPass(run);
            }
        }
        if (i + inFlight < runs.size())
            startPass(runs[i + inFlight]);
    }
    // Every failure is named (its command and ffmpeg's words go to the log): one fault shows at once
    // which rates and layouts share it.
    QStringList failures;
    for (const Run &run : runs) {
        if (run.failure.isEmpty())
            continue;
        failures << run.conversion.name;
        qWarning().noquote() << run.conversion.name + QStringLiteral(": ") + run.failure;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    std::vector<std::unique_ptr<QProcess>> probes;
    for (const Run &run : runs)
        probes.push_back(startProbe(run.output));
    for (std::size_t i = 0; i < runs.size(); ++i)
        QCOMPARE(probedStreams(*probes[i]), runs[i].conversion.expected);
}

// The bit-rate table's ends for a few layouts, and quality -1 against quality 0 (a smaller file, so
// the encoder did not fall back to its default quality), from half a second of a tone.
void TestConversionMatrix::encoderTakesTheAudioOptions()
{
    struct Encoding
    {
        QString name;
        int channels;
        int rate;
        QStringList audioOptions;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Encoding> encodings;
    // The ends that the automatic bit rate meets: the top for mono and stereo, the bottom for 5.1.
    struct End
    {
        int channels;
        int rate;
        bool top;
    };
    for (const End &end : {End{1, 44100, true}, End{1, 22050, true}, End{2, 48000, true}, End{6, 48000, false},
                           End{1, 8000, false}, End{1, 8000, true}, End{1, 11025, true}, End{2, 22050, true},
                           End{8, 48000, false}, End{8, 48000, true}}) {
        const TBitrateRange range = VorbisBitrateRange(end.channels, end.rate);
        const int bitrate = end.top ? range.Max : range.Min;
        encodings.push_back({QStringLiteral("%1 channels at %2 Hz, %3 kbit/s").arg(end.channels).arg(end.rate).arg(bitrate),
                             end.channels, end.rate, {"-c:a", "libvorbis", "-b:a", QString::number(bitrate) + "k"}, nullptr});
    }
    for (const int qualityItem : {0, 1}) {
        TEncoderSettings settings;
        settings.VideoCodec = ccDontCopy;
        settings.AudioBitrateMode = false;
        settings.AudioQualityItem = qualityItem;
        settings.AudioTrack = -1;
        TEncodingParams ep;
        TCommandLineSource source{settings, *m_sources.at(QStringLiteral("stereo.mkv"))};
        GetEncodingParams(ep, source);
        encodings.push_back({QStringLiteral("quality %1").arg(qualityItem - 1), 2, 44100, ep.ArgsAudio, nullptr});
    }
    int number = 0;
    for (Encoding &encoding : encodings) {
        encoding.process = std::make_unique<QProcess>();
        encoding.process->setProcessChannelMode(QProcess::MergedChannels);
        encoding.process->start(m_ffmpeg, QStringList{"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                                      QStringLiteral("sine=frequency=440:duration=0.5:sample_rate=%1").arg(encoding.rate),
                                                      "-ac", QString::number(encoding.channels)}
                                              + encoding.audioOptions
                                              + QStringList{"-f", "ogg", m_dir.filePath(QStringLiteral("tone%1.ogg").arg(++number))});
    }
    for (Encoding &encoding : encodings) {
        QProcess &process = *encoding.process;
        QVERIFY2(process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(encoding.name + QLatin1Char('\n') + QString::fromUtf8(process.readAll())));
    }
    const qint64 lowest = QFileInfo(m_dir.filePath(QStringLiteral("tone%1.ogg").arg(number - 1))).size();
    const qint64 low = QFileInfo(m_dir.filePath(QStringLiteral("tone%1.ogg").arg(number))).size();
    QVERIFY2(lowest < low, qPrintable(QStringLiteral("%1 >= %2").arg(lowest).arg(low)));
}

QTEST_GUILESS_MAIN(TestConversionMatrix)
#include "tst_conversionmatrix.moc"
