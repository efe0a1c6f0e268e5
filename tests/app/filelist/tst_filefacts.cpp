#include "app/conversion/conversionrun.h"
#include "app/conversion/previews.h"
#include "app/filelist/filefacts.h"
#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "app/shared/programstate.h"
#include "components/gridmodel.h"
#include "components/nextgrid.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/replayingtool.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(TFileAnalysis)
using TSharedFacts = std::shared_ptr<const TVideoFileInfo>;
Q_DECLARE_METATYPE(TSharedFacts)

namespace {

// A full read with every field the kept facts hold set to a value of its own: two video streams
// and a third entry the banner saw beyond the library's count, three audio streams, stream lines
// with non-ASCII texts and empty parts, numbers at their bounds.
TSharedFacts everyFieldSet()
{
    auto info = std::make_shared<TVideoFileInfo>();
    info->FileSize = (qint64(1) << 40) + 7;
    info->Seconds = 4'294'967'295U;
    info->Duration = 3723450.5;
    info->DurationStr = QStringLiteral("01:02:03.45");
    info->Start = 2;
    info->Format = QStringLiteral("Matroska");
    info->FormatInfo = QStringLiteral("Matroska \u00e9t\u00e9");
    info->OverallBitrate = -1;
    info->NumberOfVideoStreams = 2;
    info->NumberOfAudioStreams = 3;
    info->NumberOfDataStreams = 65535;
    info->EncodedApplication = QStringLiteral("Lavf59.27.100");
    info->MenuExists = true;
    for (int i = 0; i < 3; ++i) {
        TVideoStreamInfo &video = info->VideoStreams[size_t(i)];
        video = {true, QStringLiteral("AVC %1").arg(i), QStringLiteral("V_MPEG4/ISO/AVC"), QStringLiteral("High@L4.1"),
                 QStringLiteral("yuv420p(tv, progressive)"), 1.7777777 + i, QStringLiteral("16:9"),
                 QStringLiteral("Progressive"), quint16(1920 + i), 65535, 8000 + i, 29.97, 0.123456789,
                 4'294'967'295U, 5'000'000'000LL + i, QStringLiteral("1.2 GB"), quint8(97 + i),
                 QStringLiteral("x264 - core 164"), quint8(i)};
    }
    for (int i = 0; i < 3; ++i) {
        TAudioStreamInfo &audio = info->AudioStreams[size_t(i)];
        audio = {true, QStringLiteral("AAC LC"), QStringLiteral("A_AAC-2"), QStringLiteral("aac"), QStringLiteral("LC"),
                 48000 + i, quint8(6 + i), QStringLiteral("6 channels"), 24, 123456, 192 + i, QStringLiteral("VBR"),
                 QStringLiteral("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"), -40 - i, 12345678 + i,
                 QStringLiteral("11.8 MB"), quint8(3), QStringLiteral("Lavc59.37.100 aac"), quint8(3 + i), 1003 + i};
    }
    const QStringList lines{QStringLiteral("Stream #0:0: Video: h264 (High), yuv420p(tv, progressive), 1920x1080, 25 fps"),
                            QStringLiteral("Stream #0:1(gre): Audio: aac (LC), 48000 Hz, 5.1, fltp, , 192 kb/s, "),
                            QStringLiteral(", Stream #0:2: Subtitle: \u65e5\u672c, , ")};
    for (qsizetype i = 0; i < lines.size(); ++i)
        info->StreamsStr[size_t(i)] = {true, lines[i]};
    return info;
}

} // namespace

// The facts a file's rows keep from the add: the steps after it (the script export, the conversion
// run, the command-line window and the previews) build the same command lines as from facts read
// afresh, and start "ffmpeg -i" for a file only when the add did not read it as deep as they need,
// once per run whatever the number of its rows, and not at all for a row that is skipped.
class TestFileFacts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<FakePlatformServices> m_platform;
    QString m_log; // one line per start of the stand-in ffmpeg: its arguments
    // Stand-ins: the real tool reads each file once, later reads of it get that answer. The ffmpeg
    // one logs every start.
    QString m_ffmpeg;
    QString m_ffprobe;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The starts of ffmpeg that read a file's facts (no conversion) since the log was emptied.
    int factReads() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        int reads = 0;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith("-i ") && !line.contains(" -f ogv "))
                ++reads;
        }
        return reads;
    }
    void clearLog() const { QFile::remove(m_log); }

    QStringList exportScript(TGridModel &model, const TEncoderSettings &settings)
    {
        TConversionHost host;
        TConversionRun run(model, settings, host, m_programDir->path(), path(QStringLiteral("convert.sh")));
        const TConversionOutcome outcome = run.Execute();
        if (!outcome.ReachedEnd)
            return {QStringLiteral("the export did not reach its end")};
        return run.Script().Lines();
    }

    // The command lines of the command-line window and of a preview from the middle of the file.
    QStringList viewerAndPreviewLines(const TEncoderSettings &settings, TGridModel &model, int row,
                                      TFileFactsStore *facts)
    {
        TSelectedRowSource source(settings);
        source.FileName = GetNgFullFileName(model, row);
        source.Chapter = RowChapter(model, row);
        source.FFmpeg = AppParams.ffmpeg;
        source.FFplay = QStringLiteral("/usr/bin/ffplay");
        source.Facts = facts;
        TVideoFileInfo info;
        const TEncodingParams viewer = CmdLineParams(source, info);
        const TEncodingParams preview = PreparePreview(source, {50, true}, info);
        return viewer.Args_OnePass + viewer.Args_2ndPass + preview.Args_OnePass
               + QStringList{preview.ParamsFFplay, preview.ParamsPreviewEncoding};
    }

    static void setModified(const QString &fileName, const QDateTime &time)
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<TSharedFacts>();
        if (TestFFmpegPath().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty()
            || InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath()).isEmpty())
            QSKIP("ffmpeg, ffprobe and the MediaInfo library are needed");
        AppStrings = std::make_unique<TAppStrings>();
        m_log = path(QStringLiteral("ffmpeg.log"));
        m_ffmpeg = path(QStringLiteral("bin/ffmpeg"));
        m_ffprobe = path(QStringLiteral("bin/ffprobe"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("bin"))));
        QVERIFY(WriteReplayingTool(m_ffmpeg, TestFFmpegPath(), path(QStringLiteral("recordings")), m_log));
        QVERIFY(WriteReplayingTool(m_ffprobe, QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
                                   path(QStringLiteral("recordings"))));
        QDir().mkpath(path(QStringLiteral("media")));
        const QStringList lossless{"-c:v", "ffv1", "-c:a", "pcm_s16le"};
        const auto media = [this](const char *name) { return path(QStringLiteral("media/") + QLatin1String(name)); };
        QCOMPARE(GenerateTestMedia({
                     {media("clip.mkv"), {1.0, true, 64, 48, 10, 1, 44100, {}, lossless}},
                     {media("clip.mp4"), {1.0, true, 64, 48, 10, 1, 44100, {}, {}}},
                     // With ffmpeg's own codecs for Matroska the library leaves gaps that a full analysis
                     // fills from the banner.
                     {media("banner.mkv"), {1.0, true, 64, 48, 10, 1, 44100, {}, {}}},
                     {media("chapters.mkv"),
                      {1.0, true, 64, 48, 10, 1, 44100,
                       {{QStringLiteral("One"), 0, 200}, {QStringLiteral("Two"), 200, 500}, {QStringLiteral("Three"), 500, 1000}},
                       {}}},
                     {media("sound.ogg"), {1.0, false, 0, 0, 0, 1, 44100, {}, {}}},
                     {media("streams.mkv"), {1.0, true, 64, 48, 10, 2, 22050, {}, lossless}},
                 }),
                 QString());
    }
    void cleanupTestCase() { AppStrings.reset(); }

    void init()
    {
        m_programDir = std::make_unique<QTemporaryDir>();
        m_platform = std::make_unique<FakePlatformServices>();
        ConversionRunning = false;
        InitAppParams(AppParams, m_programDir->path());
        AppParams.ffmpeg = m_ffmpeg;
        AppParams.ffprobe = m_ffprobe;
        AppParams.MediaInfoDll = InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath());
        AppParams.SplitChapters = true;
        AppClosing = false;
        clearLog();
    }
    void cleanup() { m_platform.reset(); }

    void sameCommandLinesAsFromFreshFacts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<TFileAnalysis>("analysis");
        QTest::addColumn<bool>("twoPass");
        QTest::addColumn<int>("audioTrack");
        QTest::newRow("video and audio, quick") << "clip.mkv" << faQuick << false << 0;
        QTest::newRow("video and audio, full") << "clip.mkv" << faFull << false << 0;
        QTest::newRow("video and audio, full, banner read") << "banner.mkv" << faFull << false << 0;
        QTest::newRow("mp4, full, two passes") << "clip.mp4" << faFull << true << 0;
        QTest::newRow("chapters, full") << "chapters.mkv" << faFull << false << 0;
        QTest::newRow("chapters, quick, two passes") << "chapters.mkv" << faQuick << true << 0;
        QTest::newRow("audio only, full") << "sound.ogg" << faFull << false << 0;
        QTest::newRow("two audio streams, the second, full") << "streams.mkv" << faFull << false << 2;
        QTest::newRow("two audio streams, quick") << "streams.mkv" << faQuick << false << 0;
    }
    // Exports with the facts kept from the add or from the first export, then, after the file's
    // modification time changed, one that must read the file again: the same script. An export reads
    // the file at most once, not at all when the add or an export before read it fully; the same
    // holds for the command-line window and the previews.
    void sameCommandLinesAsFromFreshFacts()
    {
        QFETCH(QString, file);
        QFETCH(TFileAnalysis, analysis);
        QFETCH(bool, twoPass);
        QFETCH(int, audioTrack);
        const QString input = path(QStringLiteral("media/") + file);
        TNextGrid ng;
        SetupFileGrid(ng);
        TFileListAdder adder(ng);
        AppParams.FileAnalysis = analysis;
        adder.AddFiles({input});
        const bool addReadFully = factReads() == 1;
        TGridModel &model = ng.Model();
        QVERIFY(model.RowCount() >= 1);
        for (int row = 0; row < model.RowCount(); ++row)
            model.SetChecked(colActive, row, true);
        TEncoderSettings settings;
        settings.Video2Pass = twoPass;
        settings.AudioTrack = audioTrack;

        clearLog();
        const QStringList first = exportScript(model, settings);
        QCOMPARE(factReads(), addReadFully ? 0 : 1);
        clearLog();
        const QStringList kept = exportScript(model, settings);
        QCOMPARE(kept, first);
        const QStringList keptViewer = viewerAndPreviewLines(settings, model, model.RowCount() - 1,
                                                             &TFileFactsStore::of(model));
        QCOMPARE(factReads(), 0);

        setModified(input, QFileInfo(input).lastModified().addSecs(-10));
        clearLog();
        QCOMPARE(exportScript(model, settings), kept);
        QCOMPARE(factReads(), 1);
        QCOMPARE(viewerAndPreviewLines(settings, model, model.RowCount() - 1, nullptr), keptViewer);
    }

    // The full analysis of a file that the library alone does not describe reads the banner, and
    // those facts serve the export.
    void fullAnalysisServesTheExport()
    {
        TNextGrid ng;
        SetupFileGrid(ng);
        TFileListAdder adder(ng);
        AppParams.FileAnalysis = faFull;
        adder.AddFiles({path(QStringLiteral("media/banner.mkv")), path(QStringLiteral("media/chapters.mkv"))});
        QVERIFY2(factReads() == 2, "the library described the files alone: the full analysis read no banner");
        TGridModel &model = ng.Model();
        QCOMPARE(model.RowCount(), 5);
        clearLog();
        const QStringList lines = exportScript(model, TEncoderSettings());
        QCOMPARE(factReads(), 0);
        QCOMPARE(lines.filter(QStringLiteral("\"$ffmpeg\" ")).size(), 4); // the clip and three chapters
    }

    // A list of thousands of files keeps each full read packed: it gives back the record as read,
    // field by field, but for the text report and the chapters, which no later step reads there.
    void keptFactsGiveBackTheRecord_data()
    {
        QTest::addColumn<TSharedFacts>("read");
        QTest::newRow("every field set") << everyFieldSet();
        QTest::newRow("nothing found") << std::make_shared<const TVideoFileInfo>();
        auto withReport = std::make_shared<TVideoFileInfo>(*everyFieldSet());
        withReport->MediaInfoFull_Text = QStringLiteral("General\nFormat : Matroska");
        QTest::newRow("with the library's report") << TSharedFacts(withReport);
    }
    void keptFactsGiveBackTheRecord()
    {
        QFETCH(TSharedFacts, read);
        const QString file = path(QStringLiteral("media/clip.mkv"));
        TGridModel model;
        TFileFactsStore &store = TFileFactsStore::of(model);
        // A second file's facts first: the two share the list's texts.
        store.keep(path(QStringLiteral("media/clip.mp4")), *everyFieldSet(),
                   {TFactsDepth::Full, TFileStamp::of(path(QStringLiteral("media/clip.mp4")))}, AppParams.ffmpeg);
        store.keep(file, *read, {TFactsDepth::Full, TFileStamp::of(file)}, AppParams.ffmpeg);
        auto expected = std::make_unique<TVideoFileInfo>(*read);
        expected->FileName = file;
        expected->MediaInfoFull_Text.clear();
        auto kept = std::make_unique<TVideoFileInfo>();
        kept->Format = QStringLiteral("left from before");
        clearLog();
        store.readFull(file, AppParams.ffmpeg, *kept);
        QCOMPARE(factReads(), 0);
        QVERIFY(*kept == *expected);
    }

    // A row whose output exists and is to be skipped is decided before its facts are needed.
    void skippedRowIsNotRead()
    {
        const QString folder = path(QStringLiteral("skip"));
        QDir().mkpath(folder);
        const QString input = folder + QStringLiteral("/movie.mkv");
        QFile::remove(input);
        QVERIFY(QFile::copy(path(QStringLiteral("media/clip.mkv")), input));
        QFile existing(folder + QStringLiteral("/movie.ogv"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        TNextGrid ng;
        SetupFileGrid(ng);
        TFileListAdder adder(ng);
        AppParams.FileAnalysis = faNone;
        adder.AddFiles({input});
        clearLog();
        TEncoderSettings settings;
        settings.OutputExists = oeSkip;
        TConversionHost host;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        QVERIFY(run.Execute().ReachedEnd);
        QCOMPARE(ng.Model().Text(colStatus, 0), QStringLiteral("Skipped"));
        QCOMPARE(factReads(), 0);
    }
};

QTEST_MAIN(TestFileFacts)
#include "tst_filefacts.moc"
