#include "app/conversion/commandlines.h"

#include "core/appstate.h"
#include "core/commandline.h"
#include "core/ffmpegbanner.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

struct Conversion
{
    QString name;
    QString source;
    TEncoderSettings settings;
    QString expected; // ffprobe's streams: "theora 160x120,vorbis 1"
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

// Half a second of a tone with the channels and rate of a layout, encoded with a line's audio options.
struct Tone
{
    QStringList names; // of the cases that share these options
    int channels;
    int rate;
    QStringList audioOptions;
    QString file;
};

// The audio options of the line that settings make for a file of these facts, without the map of the
// file's audio stream: a tone is the only stream of its input.
QStringList toneOptions(const TEncoderSettings &settings, const TVideoFileInfo &facts)
{
    TEncodingParams ep;
    TCommandLineSource source{settings, facts};
    GetEncodingParams(ep, source);
    QStringList options = ep.ArgsAudio;
    if (const qsizetype map = options.indexOf(QStringLiteral("-map")); map >= 0)
        options.remove(map, 2);
    return options;
}

// The channel count in the Vorbis identification header of an Ogg file ("\x01vorbis", a 32-bit
// version, then the count); 0 without one.
int vorbisChannels(const QByteArray &ogg)
{
    const qsizetype header = ogg.indexOf(QByteArrayView("\x01vorbis", 7));
    return header < 0 || header + 11 >= ogg.size() ? 0 : quint8(ogg.at(header + 11));
}

} // namespace

// Every kind of line the builders make, converted by the real ffmpeg from one-second clips (mono,
// stereo with an odd size, 5.1, and a Theora/Vorbis file to copy from); the streams of each result
// are read back with ffprobe. The lines for every other rate and layout (5.1 and 7.1 without a known
// bit rate, rates from 8 to 96 kHz), from the library's facts and from the banner's alone, differ
// from those in their audio options alone: the encoder takes those from a tone of the layout.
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
    const QList<TestMediaFile> sources{
        {m_dir.filePath("mono.mkv"), {1.0, true, 160, 120, 10, 1, 44100, {}, raw}},
        {m_dir.filePath("stereo.mkv"), {1.0, true, 161, 121, 10, 1, 48000, {}, raw + QStringList{"-ac", "2"}}},
        {m_dir.filePath("surround.mkv"), {1.0, true, 96, 64, 10, 1, 44100, {}, raw + QStringList{"-ac", "6"}}},
        {m_dir.filePath("theora.ogv"),
         {1.0, true, 96, 64, 10, 1, 44100, {}, {"-c:v", "libtheora", "-c:a", "libvorbis", "-ac", "2"}}},
        {m_dir.filePath("8k.mkv"), {1.0, true, 96, 64, 10, 1, 8000, {}, raw}},
        {m_dir.filePath("11k.mkv"), {1.0, true, 96, 64, 10, 1, 11025, {}, raw}},
        {m_dir.filePath("22k.mkv"), {1.0, true, 96, 64, 10, 1, 22050, {}, raw + QStringList{"-ac", "2"}}},
        {m_dir.filePath("96k.mkv"), {1.0, true, 96, 64, 10, 1, 96000, {}, raw + QStringList{"-ac", "2"}}},
        {m_dir.filePath("5.1.mkv"), {1.0, true, 96, 64, 10, 1, 44100, {}, flac + QStringList{"-ac", "6"}}},
        {m_dir.filePath("7.1.mkv"), {1.0, true, 96, 64, 10, 1, 48000, {}, flac + QStringList{"-ac", "8"}}},
    };
    QCOMPARE(GenerateTestMedia(sources), QString());
    // Each file's banner is read once, side by side; a stand-in ffmpeg gives it back to the reading of
    // the facts with the library and to the one without it.
    std::vector<std::unique_ptr<QProcess>> banners;
    for (const TestMediaFile &source : sources) {
        auto read = std::make_unique<QProcess>();
        read->setStandardErrorFile(source.fileName + QStringLiteral(".banner"));
        read->start(m_ffmpeg, {"-i", source.fileName});
        banners.push_back(std::move(read));
    }
    for (const std::unique_ptr<QProcess> &read : banners)
        QVERIFY(read->waitForFinished(60000));
    const QString replay = m_dir.filePath(QStringLiteral("replay"));
    QVERIFY(WriteTestScript(replay, "#!/bin/sh\ncat \"$2.banner\" >&2\nexit 1\n"));
    const QString library = AppParams.MediaInfoDll;
    for (auto *facts : {&m_bannerFacts, &m_sources}) {
        AppParams.MediaInfoDll = facts == &m_sources ? library : QString();
        for (const TestMediaFile &source : sources) {
            const QString name = QFileInfo(source.fileName).fileName();
            auto info = std::make_unique<TVideoFileInfo>();
            ReadVideoFileInfoFFmpeg(source.fileName, replay, *info);
            QVERIFY2(info->NumberOfVideoStreams == 1 && info->NumberOfAudioStreams == 1, qPrintable(name));
            (*facts)[name] = std::move(info);
        }
    }
}

QList<Conversion> TestConversionMatrix::conversions() const
{
    QList<Conversion> list;
    const TEncoderSettings defaults;
    list.append({"defaults, odd size, stereo at 48 kHz", "stereo.mkv", defaults, "theora 162x122,vorbis 2"});
    list.append({"defaults, mono", "mono.mkv", defaults, "theora 160x120,vorbis 1"});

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
        TCommandLineSource source{conversion.settings, *m_sources.at(conversion.source)};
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

// The audio options of the lines for every rate and layout, the bit-rate table's ends for a few
// layouts, and quality -1 against quality 0 (a smaller file, so the encoder did not fall back to its
// default quality): the encoder takes each set of options from half a second of a tone of its layout,
// once for cases that share it, and writes the layout's channels.
void TestConversionMatrix::encoderTakesTheAudioOptions()
{
    std::vector<Tone> tones;
    // The file of the tone with these options, added unless a case shares it.
    const auto tone = [this, &tones](const QString &name, int channels, int rate, const QStringList &options) {
        for (Tone &shared : tones) {
            if (shared.channels == channels && shared.rate == rate && shared.audioOptions == options) {
                shared.names << name;
                return shared.file;
            }
        }
        const QString file = m_dir.filePath(QStringLiteral("tone%1.ogg").arg(tones.size()));
        tones.push_back({{name}, channels, rate, options, file});
        return file;
    };
    const TEncoderSettings defaults;
    // The automatic bit rate, from the library's facts and from the banner's alone (a machine without
    // the library). Most sources are PCM (705 kbit/s per channel at 44.1 kHz): it meets the top of the
    // encoder's limits. The FLAC ones name no bit rate: it meets the bottom. At 96 kHz the encoder
    // takes no bit rate: the quality encodes.
    const struct
    {
        QString name;
        QString source;
        int channels;
        int rate;
    } layouts[] = {
        {"mono", "mono.mkv", 1, 44100},
        {"mono at 8 kHz", "8k.mkv", 1, 8000},
        {"mono at 11.025 kHz", "11k.mkv", 1, 11025},
        {"stereo at 22.05 kHz", "22k.mkv", 2, 22050},
        {"stereo at 96 kHz", "96k.mkv", 2, 96000},
        {"5.1", "surround.mkv", 6, 44100},
        {"5.1, bit rate unknown", "5.1.mkv", 6, 44100},
        {"7.1 at 48 kHz, bit rate unknown", "7.1.mkv", 8, 48000},
    };
    for (const auto &layout : layouts) {
        tone("defaults, " + layout.name, layout.channels, layout.rate, toneOptions(defaults, *m_sources.at(layout.source)));
        tone("defaults, " + layout.name + ", banner only", layout.channels, layout.rate,
             toneOptions(defaults, *m_bannerFacts.at(layout.source)));
    }
    // The table's ends that the automatic bit rate meets: the top for mono and stereo, the bottom for
    // 5.1. They are typed: a typed bit rate is taken as it is, whatever the facts.
    const TVideoFileInfo &stereo = *m_sources.at(QStringLiteral("stereo.mkv"));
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
        TEncoderSettings typed = defaults;
        typed.AudioBitrate = QString::number(end.top ? range.Max : range.Min);
        tone(QStringLiteral("%1 channels at %2 Hz, %3 kbit/s").arg(end.channels).arg(end.rate).arg(typed.AudioBitrate),
             end.channels, end.rate, toneOptions(typed, stereo));
    }
    QStringList qualities;
    for (const int qualityItem : {0, 1}) {
        TEncoderSettings quality = defaults;
        quality.AudioBitrateMode = false;
        quality.AudioQualityItem = qualityItem;
        qualities << tone(QStringLiteral("quality %1").arg(qualityItem - 1), 2, 44100, toneOptions(quality, stereo));
    }
    // One ffmpeg encodes every tone, each from an input of its own into an output of its own: an
    // encoder that refuses its options fails the run, and ffmpeg names its output.
    QStringList arguments{"-nostdin", "-v", "error", "-y"};
    for (const Tone &encoding : tones)
        arguments << QStringList{"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=0.5:sample_rate=%1").arg(encoding.rate)};
    for (std::size_t i = 0; i < tones.size(); ++i)
        arguments << QStringList{"-map", QString::number(i), "-ac", QString::number(tones[i].channels)} << tones[i].audioOptions
                  << QStringList{"-f", "ogg", tones[i].file};
    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.start(m_ffmpeg, arguments);
    if (!encoder.waitForFinished(60000) || encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0) {
        QString outputs;
        for (std::size_t i = 0; i < tones.size(); ++i)
            outputs += QStringLiteral("\noutput %1: %2").arg(i).arg(tones[i].names.join(QStringLiteral("; ")));
        QFAIL(qPrintable(QString::fromUtf8(encoder.readAll()) + outputs));
    }
    for (const Tone &encoding : tones)
        QVERIFY2(vorbisChannels(ReadTestFile(encoding.file)) == encoding.channels, qPrintable(encoding.names.join(QStringLiteral("; "))));
    const qint64 lowest = QFileInfo(qualities.at(0)).size();
    const qint64 low = QFileInfo(qualities.at(1)).size();
    QVERIFY2(lowest < low, qPrintable(QStringLiteral("%1 >= %2").arg(lowest).arg(low)));
}

QTEST_GUILESS_MAIN(TestConversionMatrix)
#include "tst_conversionmatrix.moc"
