/*
 * Takes ffprobe output from raw lines to parsed name and value pairs and to display text, first
 * with text in memory, then with a fake ffprobe script, last with the installed tool. Raw lines
 * pass through CleanFFprobeOutput, are joined and go to ParseIniString; ReadFile runs the tool and
 * fills the same structures, and AsText prints them. ReadFile lets the event loop run while it
 * waits, which is how timers can stop, replace or destroy a read in flight. The tests share one
 * temporary directory, and the run log in it is removed before each test.
 */
#include "core/ffprobe.h"

#include "core/consolerunner.h"
#include "tests/support/mediafixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The ffprobe reports: cleaning and parsing of recorded and made-up reports, their texts, the runs
// (with a stand-in script that logs them), stopping runs in flight, and the real ffprobe on a
// generated file.
class TestFFprobe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void cleanOutput_data();
    void cleanOutput();
    void recordedFormatReport();
    void recordedStreamsReport();
    void streamTypes_data();
    void streamTypes();
    void parsingAppendsItemsAndReplacesTheFormat();
    void atMost201Items();
    void asText();

    void runsFollowTheSwitches_data();
    void runsFollowTheSwitches();
    void failedRunLeavesItsPartEmpty();
    void missingFileOrTool_data();
    void missingFileOrTool();
    void readKeepsTheNameItStartedWith_data();
    void readKeepsTheNameItStartedWith();
    void terminateStopsTheReadInFlight();
    void newReadSupersedesTheOneInFlight();
    void destroyedObjectStopsItsRead();
    void realFFprobe();
    void oneRunReportsWhatSeparateRunsReport_data();
    void oneRunReportsWhatSeparateRunsReport();

private:
    [[nodiscard]] QStringList loggedRuns() const;
    // The caller must keep the timer: destroying it cancels the action.
    [[nodiscard]] std::unique_ptr<QTimer> onceRunsLogged(qsizetype runs, const std::function<void()> &action) const;
    [[nodiscard]] QString mediaPath(const QString &name) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_fakeProbe;
    QString m_logFile;
    QString m_realProbe;
    // Stays empty when ffmpeg or ffprobe is missing; the tests with the real tool check it and
    // skip.
    QString m_mediaFile;
    QString m_plainMediaFile;
};

namespace {

const QString Sep = QStringLiteral("  ");

QStringList Fixture(const QString &name)
{
    return RecordedText(QStringLiteral(KAVRIN_TEST_DATA_DIR "/ffprobe/") + name).split(u'\n');
}

QString Ini(const QStringList &lines)
{
    return lines.join(u'\n');
}

// Prints a one-section report per run; names holding "slow" wait, names holding "fail" fail.
const char *FakeProbeBody = R"(
printf '%s\n' "$*" >> "$(dirname "$0")/runs.log"
for last; do :; done
case "$last" in *slow*) echo 'Input #0'; exec sleep 30;; esac
for option; do
case "$option" in
-show_format) printf '[format]\nfilename=%s\n' "$last";;
-show_streams) printf '[streams.stream.0]\ncodec_type=audio\n';;
-show_chapters) printf '[chapters.chapter.0]\nid=1\n';;
esac
done
case "$last" in *fail*) exit 1;; esac
)";

// Aborts the program through qFatal on failure, since a helper that returns a value cannot use
// QVERIFY. The file is closed when the function returns, so the caller can change its permissions
// or run it straight away.
QString WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

void TestFFprobe::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The script text starts with a line break, which ends the "#!/bin/sh" line; without it the
    // first command would become part of that line.
    m_fakeProbe = WriteFile(m_dir->filePath(QStringLiteral("ffprobe")), QByteArray("#!/bin/sh") + FakeProbeBody);
    QFile(m_fakeProbe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Must match the path the script writes to, runs.log beside itself.
    m_logFile = m_dir->filePath(QStringLiteral("runs.log"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("media")));
    // The names steer the script: "slow" makes it sleep, "fail" makes it exit with 1 after
    // printing. It does not open the files, so one byte will do, but they have to exist, as
    // ReadFile refuses a missing one.
    for (const char *name : {"a b.mkv", "slow.mkv", "fail.mkv"})
        WriteFile(mediaPath(QString::fromLatin1(name)), "x");

    m_realProbe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    // Returning before m_mediaFile is set is what makes the real-tool tests skip, while the others
    // still run.
    if (m_realProbe.isEmpty() || TestFFmpegPath().isEmpty())
        return;
    m_mediaFile = mediaPath(QStringLiteral("streams 'q\" Grüße.mkv"));
    TestMediaSpec spec;
    spec.audioStreams = 2;
    // Times are in milliseconds: the second chapter ends at 1000, reported later as
    // 0:00:01.000000. The colon, hash, line break and equals sign in the titles have a meaning in
    // INI text, so they put the unescaping to the test.
    spec.chapters = {{QStringLiteral("One: #1"), 0, 500}, {QStringLiteral("Two\n= 2"), 500, 1000}};
    spec.outputOptions = {QStringLiteral("-metadata"), QStringLiteral("title=A: b=c #d \\ e")};
    m_plainMediaFile = mediaPath(QStringLiteral("plain.mp4"));
    const QString error = GenerateTestMedia({{m_mediaFile, spec}, {m_plainMediaFile, {}}});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Qt Test calls this before each test function and each data row, so no count includes runs of an
// earlier row.
void TestFFprobe::init()
{
    QFile::remove(m_logFile);
}

QStringList TestFFprobe::loggedRuns() const
{
    QFile file(m_logFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The script ends each run with a line break; skipping empty parts drops the piece after the
    // last one, so the size is the number of runs.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A timer that calls action once, from the event loop, as soon as the fake ffprobe has logged that
// many runs: a slow run is then surely in flight, however long a busy machine takes to start it.
std::unique_ptr<QTimer> TestFFprobe::onceRunsLogged(qsizetype runs, const std::function<void()> &action) const
{
    auto timer = std::make_unique<QTimer>();
    // The lambda holds the raw pointer because the unique_ptr moves out to the caller; the timer
    // it points to stays put.
    QTimer *poll = timer.get();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, runs, action] {
        if (loggedRuns().size() < runs)
            return;
        // Stop first: the action may run an event loop of its own, as a nested ReadFile does, and
        // the timer would fire again inside it and repeat the action.
        poll->stop();
        action();
    });
    poll->start();
    return timer;
}

QString TestFFprobe::mediaPath(const QString &name) const
{
    return m_dir->filePath(QStringLiteral("media/") + name);
}

// A line is kept if it is a complete section header or a name=value pair that starts in the first
// column. Lines that begin with Input are dropped even when they hold an equals sign.
void TestFFprobe::cleanOutput_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("report lines stay") << QStringList{"[format]", "a=1", "[format.tags]", "title=x\\=y"}
                                       << QStringList{"[format]", "a=1", "[format.tags]", "title=x\\=y"};
    // It holds an equals sign, so the leading blank is what gives it away.
    QTest::newRow("warning beginning with a blank") << QStringList{"[format]", "  Duration: 1, bitrate=5", "a=1"}
                                                    << QStringList{"[format]", "a=1"};
    QTest::newRow("line beginning with a tab") << QStringList{"\tx=1"} << QStringList{};
    // Without its closing bracket the header is dropped, but b=2 stays and now follows the lines
    // of stream 0.
    QTest::newRow("section header cut before its bracket")
        << QStringList{"[streams.stream.0]", "a=1", "[streams.stream.1", "b=2"}
        << QStringList{"[streams.stream.0]", "a=1", "b=2"};
    QTest::newRow("input lines, any case") << QStringList{"Input #0, ogg, from 'a=b.ogv':", "INPUT #1 x=y"}
                                           << QStringList{};
    // Starts with a bracket and holds equals signs, but does not end with the closing bracket, so
    // it counts neither as a header nor as a pair.
    QTest::newRow("tool warning in brackets")
        << QStringList{"[mov,mp4 @ 0x55] Packet corrupt (stream = 0, dts = 0).", "[format]"}
        << QStringList{"[format]"};
    QTest::newRow("comment, empty and bare lines") << QStringList{"# ffprobe output", "", "bare", "[format]"}
                                                   << QStringList{"[format]"};
}

void TestFFprobe::cleanOutput()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, kept);
    QCOMPARE(CleanFFprobeOutput(lines), kept);
}

// A truncated file: a tool warning and the input description before the report.
void TestFFprobe::recordedFormatReport()
{
    TFFFormat format;
    format.ParseIniString(Ini(CleanFFprobeOutput(Fixture(QStringLiteral("format-truncated-mp4.txt")))));
    QCOMPARE(format.FormatInfo.size(), 10);
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(format.FormatInfo.first(), (TFFPair{"filename", "trunc.mp4"}));
    QCOMPARE(format.FormatInfo.at(6), (TFFPair{"duration", "0:00:01.008000"}));
    QCOMPARE(format.FormatInfo.last(), (TFFPair{"probe_score", "100"}));
    // Values arrive unescaped: the title contains a colon, a backslash, a hash and an equals sign,
    // which the INI form writes with a backslash before each.
    QCOMPARE(format.FormatTags,
             (TFFPairs{{"major_brand", "isom"},
                       {"minor_version", "512"},
                       {"compatible_brands", "isomiso2mp41"},
                       {"title", "Mix: A\\B #1 = best"},
                       {"encoder", "Lavf59.27.100"}}));
}

void TestFFprobe::recordedStreamsReport()
{
    TFFStreams streams;
    streams.ParseIniString(Ini(CleanFFprobeOutput(Fixture(QStringLiteral("streams-audio-subtitle.txt")))));
    QCOMPARE(streams.Items.size(), 2);
    const TFFStream &audio = streams.Items.at(0);
    const TFFStream &subtitle = streams.Items.at(1);
    QCOMPARE(audio.StreamType, ffstAudio);
    QCOMPARE(subtitle.StreamType, ffstSubtitle);
    QCOMPARE(audio.StreamInfo.size(), 26);
    QCOMPARE(audio.StreamInfo.at(8), (TFFPair{"sample_rate", "44.100000 KHz"}));
    QCOMPARE(audio.StreamDisposition.size(), 17);
    QCOMPARE(subtitle.StreamDisposition.at(6), (TFFPair{"forced", "1"}));
    QCOMPARE(subtitle.StreamTags,
             (TFFPairs{{"language", "ger"},
                       {"title", "Notes: a\\b"},
                       {"ENCODER", "Lavc59.37.100 srt"},
                       {"DURATION", "00:00:00.500000000"}}));
}

void TestFFprobe::streamTypes_data()
{
    QTest::addColumn<QString>("typeLine");
    QTest::addColumn<int>("type");
    QTest::newRow("audio") << "codec_type=audio" << int(ffstAudio);
    // Both the name and the value are matched without regard to case.
    QTest::newRow("video, any case") << "CODEC_TYPE=Video" << int(ffstVideo);
    QTest::newRow("subtitle") << "codec_type=subtitle" << int(ffstSubtitle);
    QTest::newRow("data") << "codec_type=data" << int(ffstUnknown);
    QTest::newRow("no type") << "codec_name=aac" << int(ffstUnknown);
}

void TestFFprobe::streamTypes()
{
    QFETCH(QString, typeLine);
    QFETCH(int, type);
    TFFStreams streams;
    streams.ParseIniString(Ini({"[streams.stream.0]", "index=0", typeLine}));
    QCOMPARE(streams.Items.size(), 1);
    QCOMPARE(int(streams.Items.first().StreamType), type);
}

void TestFFprobe::parsingAppendsItemsAndReplacesTheFormat()
{
    TFFStreams streams;
    TFFChapters chapters;
    TFFFormat format;
    // The second round finds the objects filled. Streams and chapters grow to two items although
    // the section number is 0 both times; the format is replaced, so its lists stay at one pair. A
    // caller that wants fresh lists must clear them first.
    for (int run = 0; run < 2; ++run) {
        streams.ParseIniString(Ini({"[streams.stream.0]", "index=0", "[streams.stream.0.tags]", "title=t"}));
        chapters.ParseIniString(Ini({"[chapters.chapter.0]", "id=1", "[chapters.chapter.0.tags]", "title=c\\:1"}));
        // The pair whose name is blank is dropped, so a=1 remains alone in FormatInfo.
        format.ParseIniString(Ini({"[format]", "a=1", " = blank key", "[format.tags]", "t=2"}));
    }
    QCOMPARE(streams.Items.size(), 2);
    QCOMPARE(streams.Items.last().StreamTags, (TFFPairs{{"title", "t"}}));
    QCOMPARE(chapters.Items.size(), 2);
    QCOMPARE(chapters.Items.last().ChapterInfo, (TFFPairs{{"id", "1"}}));
    QCOMPARE(chapters.Items.last().ChapterTags, (TFFPairs{{"title", "c:1"}}));
    QCOMPARE(format.FormatInfo, (TFFPairs{{"a", "1"}}));
    QCOMPARE(format.FormatTags, (TFFPairs{{"t", "2"}}));
}

void TestFFprobe::atMost201Items()
{
    QStringList streamLines;
    QStringList chapterLines;
    // Indexes 0 to 200 are kept, which makes 201 items; the sections from 201 to 249 are dropped,
    // and their lines must not spill into the last kept item, whose info is just index=200.
    for (int n = 0; n < 250; ++n) {
        streamLines << QStringLiteral("[streams.stream.%1]").arg(n) << QStringLiteral("index=%1").arg(n);
        chapterLines << QStringLiteral("[chapters.chapter.%1]").arg(n) << QStringLiteral("id=%1").arg(n);
    }
    TFFStreams streams;
    streams.ParseIniString(Ini(streamLines));
    TFFChapters chapters;
    chapters.ParseIniString(Ini(chapterLines));
    QCOMPARE(streams.Items.size(), 201);
    QCOMPARE(streams.Items.last().StreamInfo, (TFFPairs{{"index", "200"}}));
    QCOMPARE(chapters.Items.size(), 201);
}

void TestFFprobe::asText()
{
    TFFProbe probe;
    probe.Format.FormatInfo = {{"format_name", "ogg"}};
    TFFStream video;
    // Empty parts print no heading: this stream has no disposition or tags, the next no info.
    video.StreamInfo = {{"index", "0"}, {"codec_type", "video"}};
    TFFStream audio;
    audio.StreamDisposition = {{"default", "1"}};
    audio.StreamTags = {{"language", "eng"}};
    probe.Streams.Items = {video, audio};
    // Lines end with a carriage return and line feed, and STREAMS (2) has a blank before them.
    // Streams are numbered from 1 although their index starts at 0. Pairs stand two steps deep
    // under FORMAT but four steps deep under a stream. With no chapters there is no CHAPTERS
    // heading.
    const QString withoutChapters = "FORMAT\r\n"
                                    "  FORMAT INFO\r\n"
                                    "    format_name=ogg\r\n"
                                    "\r\n"
                                    "STREAMS (2) \r\n"
                                    "  STREAM 1\r\n"
                                    "    STREAM INFO\r\n"
                                    "        index=0\r\n"
                                    "        codec_type=video\r\n"
                                    "\r\n"
                                    "  STREAM 2\r\n"
                                    "    STREAM DISPOSITION\r\n"
                                    "        default=1\r\n"
                                    "    STREAM TAGS\r\n"
                                    "        language=eng\r\n"
                                    "\r\n";
    QCOMPARE(probe.AsText(Sep), withoutChapters);

    TFFChapter chapter;
    chapter.ChapterInfo = {{"id", "1"}};
    chapter.ChapterTags = {{"title", "Intro"}};
    probe.Chapters.Items = {chapter};
    probe.Format.FormatTags = {{"title", "x"}};
    // A visible separator lets the steps be counted: "----index=0" is four. With chapters present,
    // one more empty line comes before their heading.
    QCOMPARE(probe.AsText(QStringLiteral("-")),
             "FORMAT\r\n-FORMAT INFO\r\n--format_name=ogg\r\n-FORMAT TAGS\r\n--title=x\r\n\r\n"
             "STREAMS (2) \r\n-STREAM 1\r\n--STREAM INFO\r\n----index=0\r\n----codec_type=video\r\n\r\n"
             "-STREAM 2\r\n--STREAM DISPOSITION\r\n----default=1\r\n--STREAM TAGS\r\n----language=eng\r\n\r\n"
             "\r\n"
             "CHAPTERS (1) \r\n-CHAPTER 1\r\n--CHAPTER INFO\r\n----id=1\r\n--CHAPTER TAGS\r\n----title=Intro\r\n\r\n");

    probe.ClearAll();
    QCOMPARE(probe.AsText(Sep), QStringLiteral("FORMAT\r\n\r\nSTREAMS (0) \r\n"));
}

void TestFFprobe::runsFollowTheSwitches_data()
{
    QTest::addColumn<bool>("format");
    QTest::addColumn<bool>("streams");
    QTest::addColumn<bool>("chapters");
    QTest::newRow("all") << true << true << true;
    QTest::newRow("no chapters") << true << true << false;
    QTest::newRow("chapters only") << false << false << true;
    // With no switch on, no process is started, and the read still succeeds.
    QTest::newRow("none") << false << false << false;
}

void TestFFprobe::runsFollowTheSwitches()
{
    QFETCH(bool, format);
    QFETCH(bool, streams);
    QFETCH(bool, chapters);
    TFFProbe probe;
    probe.ReadFormatInfo = format;
    probe.ReadStreamsInfo = streams;
    probe.ReadChapters = chapters;
    const QString file = mediaPath(QStringLiteral("a b.mkv"));
    QVERIFY(probe.ReadFile(m_fakeProbe, file));

    // One run gives every report asked for.
    QStringList reports;
    // std::pair turns each literal into a const char pointer, so the three pairs share one type
    // despite their different lengths. Their order is the order of the options on the command
    // line.
    for (const auto &[enabled, report] : {std::pair{format, "-show_format"}, std::pair{streams, "-show_streams"},
                                          std::pair{chapters, "-show_chapters"}}) {
        if (enabled)
            reports << QString::fromLatin1(report);
    }
    // arg() is applied before the path is appended, so a percent sign in the path could not be
    // taken for a placeholder. The log joins the arguments with blanks, so the name with a blank
    // appears without quotes.
    const QStringList expectedRuns{QStringLiteral("-pretty -hide_banner %1 -print_format ini -i ").arg(reports.join(u' ')) + file};
    QCOMPARE(loggedRuns(), reports.isEmpty() ? QStringList{} : expectedRuns);
    QCOMPARE(probe.FileName, file);
    QCOMPARE(probe.Format.FormatInfo, (format ? TFFPairs{{"filename", file}} : TFFPairs{}));
    QCOMPARE(probe.Streams.Items.size(), streams ? 1 : 0);
    QCOMPARE(probe.Chapters.Items.size(), chapters ? 1 : 0);
    QCOMPARE(probe.AsText(Sep).contains(u"CHAPTERS"), chapters);
}

// A run that fails does not count, even with INI text in its output; the read itself succeeds.
void TestFFprobe::failedRunLeavesItsPartEmpty()
{
    TFFProbe probe;
    QVERIFY(probe.ReadFile(m_fakeProbe, mediaPath(QStringLiteral("fail.mkv"))));
    // One run carries the three reports, so its failure empties the three parts together.
    QCOMPARE(loggedRuns().size(), 1);
    QVERIFY(probe.Format.FormatInfo.isEmpty());
    QVERIFY(probe.Streams.Items.isEmpty());
    QVERIFY(probe.Chapters.Items.isEmpty());
}

void TestFFprobe::missingFileOrTool_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("toolExists");
    QTest::newRow("no file") << false << true;
    QTest::newRow("no ffprobe") << true << false;
}

void TestFFprobe::missingFileOrTool()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, toolExists);
    TFFProbe probe;
    // A successful read comes first, so that the failed one has results to clear.
    QVERIFY(probe.ReadFile(m_fakeProbe, mediaPath(QStringLiteral("a b.mkv"))));
    const QString file = mediaPath(fileExists ? QStringLiteral("a b.mkv") : QStringLiteral("none.mkv"));
    QVERIFY(!probe.ReadFile(toolExists ? m_fakeProbe : m_dir->filePath(QStringLiteral("none")), file));
    QCOMPARE(probe.FileName, file);
    QCOMPARE(probe.AsText(Sep), QStringLiteral("FORMAT\r\n\r\nSTREAMS (0) \r\n"));
}

void TestFFprobe::readKeepsTheNameItStartedWith_data()
{
    QTest::addColumn<bool>("ownFileName");
    QTest::newRow("the object's own FileName, which the read clears first") << true;
    QTest::newRow("a name the caller changes while the event loop runs") << false;
}

// Every report of one read is about the file the read started with.
void TestFFprobe::readKeepsTheNameItStartedWith()
{
    QFETCH(bool, ownFileName);
    const QString file = mediaPath(QStringLiteral("a b.mkv"));
    TFFProbe probe;
    probe.FileName = file;
    QString callersName = file;
    // The callback gets output while the run is going on and changes the caller's variable under
    // the read. If the read used the new name, it would show up in the log or in FileName.
    if (!ownFileName)
        ConsoleOutputParser = [this, &callersName](qint64, const QString &) {
            callersName = mediaPath(QStringLiteral("fail.mkv"));
        };
    // Resets the global callback even when a check leaves the function early; it holds a reference
    // to a local variable and must not outlive it.
    const auto resetParser = qScopeGuard([] { ConsoleOutputParser = nullptr; });

    // Both operands are variables, so the conditional passes the variable itself and not a copy,
    // which is what the test relies on.
    QVERIFY(probe.ReadFile(m_fakeProbe, ownFileName ? probe.FileName : callersName));
    QCOMPARE(probe.FileName, file);
    const QStringList runs = loggedRuns();
    QCOMPARE(runs.size(), 1);
    QVERIFY2(runs.constFirst().endsWith(u' ' + file), qPrintable(runs.constFirst()));
}

// A timer stops the waiting run through the object's own run; no further report is started.
void TestFFprobe::terminateStopsTheReadInFlight()
{
    // Stopping with nothing in flight must not affect the next read; the log shows later that it
    // did start.
    TerminateFFprobeRuns();
    TFFProbe probe;
    // Invalid until start() is called, so isValid() below proves that the timer fired.
    QElapsedTimer sinceStop;
    const auto stop = onceRunsLogged(1, [&sinceStop] {
        sinceStop.start();
        TerminateFFprobeRuns();
    });
    // Blocks here, with the event loop running, while the script sleeps. The script uses exec, so
    // stopping the process ends the sleep itself and leaves no child behind.
    QVERIFY(!probe.ReadFile(m_fakeProbe, mediaPath(QStringLiteral("slow.mkv"))));
    // Five seconds is far below the script's 30, so the read cannot have ended by itself.
    QVERIFY(sinceStop.isValid() && sinceStop.elapsed() < 5000);
    QCOMPARE(loggedRuns().size(), 1);
    TerminateFFprobeRuns();
}

// A read started while another waits (the window shows the next file) stops the older one, which then
// leaves the newer read's results alone.
void TestFFprobe::newReadSupersedesTheOneInFlight()
{
    TFFProbe probe;
    const QString newer = mediaPath(QStringLiteral("a b.mkv"));
    bool newerRead = false;
    // This read is nested in the event loop of the outer ReadFile: it finishes first, and the
    // outer call returns false after it.
    const auto readNewer = onceRunsLogged(1, [&] { newerRead = probe.ReadFile(m_fakeProbe, newer); });
    QVERIFY(!probe.ReadFile(m_fakeProbe, mediaPath(QStringLiteral("slow.mkv"))));
    QVERIFY(newerRead);
    QCOMPARE(probe.FileName, newer);
    QCOMPARE(probe.Format.FormatInfo, (TFFPairs{{"filename", newer}}));
    QCOMPARE(probe.Streams.Items.size(), 1);
    QCOMPARE(probe.Chapters.Items.size(), 1);
    QCOMPARE(loggedRuns().size(), 2);
}

// The window that owns the object may go while the object waits for ffprobe.
void TestFFprobe::destroyedObjectStopsItsRead()
{
    auto probe = std::make_unique<TFFProbe>();
    QElapsedTimer sinceStop;
    const auto destroy = onceRunsLogged(1, [&] {
        sinceStop.start();
        // Destroys the object while its ReadFile is still on the call stack, so after the wait
        // ReadFile may not touch any member.
        probe.reset();
    });
    QVERIFY(!probe->ReadFile(m_fakeProbe, mediaPath(QStringLiteral("slow.mkv"))));
    QVERIFY(sinceStop.isValid() && sinceStop.elapsed() < 5000);
    QVERIFY(!probe);
    QCOMPARE(loggedRuns().size(), 1);
}

// Two audio streams after the video, a name with blanks, quotes and non-ASCII letters, and escaped
// characters in a format tag and in chapter titles.
void TestFFprobe::realFFprobe()
{
    if (m_mediaFile.isEmpty())
        QSKIP("ffmpeg or ffprobe is not installed");
    TFFProbe probe;
    QVERIFY(probe.ReadFile(m_realProbe, m_mediaFile));
    QList<int> types;
    for (const TFFStream &stream : std::as_const(probe.Streams.Items))
        types << stream.StreamType;
    QCOMPARE(types, (QList<int>{ffstVideo, ffstAudio, ffstAudio}));
    const QString text = probe.AsText(Sep);
    QVERIFY(text.contains(u"\r\n\r\nSTREAMS (3) \r\n  STREAM 1\r\n"));
    QVERIFY(probe.Format.FormatInfo.contains(TFFPair{"filename", m_mediaFile}));
    QVERIFY(probe.Format.FormatInfo.contains(TFFPair{"nb_streams", "3"}));
    QVERIFY(probe.Format.FormatTags.contains(TFFPair{"title", "A: b=c #d \\ e"}));
    QCOMPARE(probe.Chapters.Items.size(), 2);
    QCOMPARE(probe.Chapters.Items.at(0).ChapterTags, (TFFPairs{{"title", "One: #1"}}));
    QCOMPARE(probe.Chapters.Items.at(1).ChapterTags, (TFFPairs{{"title", "Two\n= 2"}}));
    QVERIFY(probe.Chapters.Items.at(1).ChapterInfo.contains(TFFPair{"end_time", "0:00:01.000000"}));
}

void TestFFprobe::oneRunReportsWhatSeparateRunsReport_data()
{
    QTest::addColumn<bool>("chapters");
    QTest::newRow("streams, tags and chapters") << true;
    QTest::newRow("no chapters") << false;
}

// The reports of one ffprobe run, part by part, are those of a run per report.
void TestFFprobe::oneRunReportsWhatSeparateRunsReport()
{
    QFETCH(bool, chapters);
    if (m_mediaFile.isEmpty())
        QSKIP("ffmpeg or ffprobe is not installed");
    const QString file = chapters ? m_mediaFile : m_plainMediaFile;
    // Returns an empty text if the run fails or takes more than 30 s. The channels are merged, so
    // warnings are mixed with the report and the cleaning has to remove them.
    const auto separateReport = [&](const char *report) {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(m_realProbe, {"-pretty", "-hide_banner", report, "-print_format", "ini", "-i", file});
        const bool ended = probe.waitForFinished(30000) && probe.exitCode() == 0;
        const QStringList lines = QString::fromUtf8(probe.readAll()).split(u'\n');
        return ended ? CleanFFprobeOutput(lines).join(u'\n') : QString();
    };
    TFFProbe separate;
    separate.Format.ParseIniString(separateReport("-show_format"));
    separate.Streams.ParseIniString(separateReport("-show_streams"));
    separate.Chapters.ParseIniString(separateReport("-show_chapters"));
    QVERIFY(!separate.Format.FormatInfo.isEmpty());
    QCOMPARE(separate.Chapters.Items.isEmpty(), !chapters);

    TFFProbe probe;
    QVERIFY(probe.ReadFile(m_realProbe, file));
    QCOMPARE(probe.Format.FormatInfo, separate.Format.FormatInfo);
    QCOMPARE(probe.Format.FormatTags, separate.Format.FormatTags);
    // Must come before the loop, which indexes both lists with the same i.
    QCOMPARE(probe.Streams.Items.size(), separate.Streams.Items.size());
    for (qsizetype i = 0; i < probe.Streams.Items.size(); ++i) {
        const TFFStream &stream = probe.Streams.Items.at(i);
        const TFFStream &expected = separate.Streams.Items.at(i);
        QCOMPARE(stream.StreamType, expected.StreamType);
        QCOMPARE(stream.StreamInfo, expected.StreamInfo);
        QCOMPARE(stream.StreamDisposition, expected.StreamDisposition);
        QCOMPARE(stream.StreamTags, expected.StreamTags);
    }
    QCOMPARE(probe.Chapters.Items.size(), separate.Chapters.Items.size());
    // The chapters are compared by count and then through the text, which contains their pairs.
    QCOMPARE(probe.AsText(Sep), separate.AsText(Sep));
}

QTEST_GUILESS_MAIN(TestFFprobe)
#include "tst_ffprobe.moc"
