#include "core/mediainforeader.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>

// The MediaInfo library read by the program's reader program: the same answers as in the program's
// own process, and a reader that ends, fails or is stopped never leaves the caller waiting or a
// process behind.
class TestMediaInfoReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void answersAsTheLibraryInThisProcess_data();
    void answersAsTheLibraryInThisProcess();
    void aReaderThatCannotStartIsNone();
    void aReaderThatGivesNoAnswerIsGone_data();
    void aReaderThatGivesNoAnswerIsGone();
    void stopEndsAReadAtOnce();
    void readersAnswerFromSeveralThreads();
    void readersWithoutAProgramLeaveTheReadToTheCaller();

private:
    [[nodiscard]] QString media(const QString &name) const { return m_dir->filePath(name); }
    // An executable shell script in the test folder; its path.
    [[nodiscard]] QString script(const QString &name, const QByteArray &body) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_library;
    QString m_reader;
    // One reader program answers every row of the table, as a program answers file after file.
    std::unique_ptr<TMediaInfoReaderProcess> m_process;
};

namespace {

const QString WeirdName = QStringLiteral("a b \"quoted\" 'single'\n\u00e9t\u00e9 \u65e5\u672c.mp4");

// Longer than any answer about the small test files takes on a busy machine.
constexpr auto Answered = std::chrono::seconds(30);

TMediaInfoAnswers answersInThisProcess(const QString &file, const QString &library)
{
    TMediaInfoAnswers answers;
    auto info = std::make_unique<TVideoFileInfo>();
    ReadVideoFileInfoMI(file, library, *info, answers);
    return answers;
}

} // namespace

void TestMediaInfoReader::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_library = InstalledMediaInfoLibrary(m_dir->path());
    QVERIFY2(!m_library.isEmpty(), "the MediaInfo library is installed");
    // The program this build made, and its reader beside it.
    m_reader = QFileInfo(QStringLiteral(KAVRIN_PROGRAM)).dir().filePath(MediaInfoReaderName());
    QVERIFY2(QFileInfo(m_reader).isExecutable(), qPrintable(m_reader));
    m_process = TMediaInfoReaderProcess::start(m_reader);
    QVERIFY(m_process);

    TestMediaSpec audioOnly;
    audioOnly.video = false;
    TestMediaSpec chapters;
    chapters.audioStreams = 2;
    chapters.chapters = {{QStringLiteral("Intro"), 0, 500}, {QStringLiteral("Rest"), 500, 1000}};
    const QString error = GenerateTestMedia({{media(QStringLiteral("av.mp4")), {}},
                                                  {media(QStringLiteral("audio.wav")), audioOnly},
                                                  {media(QStringLiteral("chapters.mkv")), chapters},
                                                  {media(WeirdName), {}}});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QFile empty(media(QStringLiteral("empty.mkv")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    QFile text(media(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    QVERIFY(text.write(QByteArray("No media here.\n").repeated(100)) > 0);
}

void TestMediaInfoReader::answersAsTheLibraryInThisProcess_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("withLibrary");
    QTest::addColumn<bool>("read");
    QTest::newRow("mp4") << QStringLiteral("av.mp4") << true << true;
    QTest::newRow("audio only") << QStringLiteral("audio.wav") << true << true;
    QTest::newRow("two audio streams and chapters") << QStringLiteral("chapters.mkv") << true << true;
    QTest::newRow("name with blanks, quotes, a line break, non-ASCII") << WeirdName << true << true;
    QTest::newRow("no media") << QStringLiteral("notes.txt") << true << true;
    QTest::newRow("empty file") << QStringLiteral("empty.mkv") << true << false;
    QTest::newRow("missing file") << QStringLiteral("missing.mp4") << true << false;
    QTest::newRow("no library") << QStringLiteral("av.mp4") << false << false;
}

void TestMediaInfoReader::answersAsTheLibraryInThisProcess()
{
    QFETCH(QString, file);
    QFETCH(bool, withLibrary);
    QFETCH(bool, read);
    const QString library = withLibrary ? m_library : media(QStringLiteral("no library.so"));
    const TMediaInfoAnswers expected = answersInThisProcess(media(file), library);
    QCOMPARE(expected.Read, read);

    TMediaInfoAnswers answers;
    answers.Text = QStringLiteral("left from before");
    const TToolRunStop stop;
    QVERIFY(m_process->read(library, media(file), answers, stop));
    QVERIFY(m_process->running());
    QCOMPARE(answers.Read, expected.Read);
    QCOMPARE(answers.Text, expected.Text);
    QCOMPARE(answers.Values, expected.Values);
    if (read)
        QVERIFY(answers.Values.size() > 10);
}

void TestMediaInfoReader::aReaderThatCannotStartIsNone()
{
    QVERIFY(!TMediaInfoReaderProcess::start(media(QStringLiteral("no reader"))));
    QVERIFY(!TMediaInfoReaderProcess::start(media(QStringLiteral("notes.txt")))); // not executable
}

QString TestMediaInfoReader::script(const QString &name, const QByteArray &body) const
{
    const QString fileName = m_dir->filePath(name);
    return WriteTestScript(fileName, "#!/bin/sh\n" + body) ? fileName : QString();
}

void TestMediaInfoReader::aReaderThatGivesNoAnswerIsGone_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("waitsForStop"); // only a half answer leaves the read waiting for the rest
    QTest::addColumn<bool>("crashes");
    QTest::newRow("ends at once") << QByteArray("exit 0\n") << false << false;
    QTest::newRow("crashes on the file") << QByteArray("head -c 1 >/dev/null\nkill -SEGV $$\n") << false << true;
    QTest::newRow("answers garbage") << QByteArray("exec cat\n") << false << false;
    QTest::newRow("answers half a frame") << QByteArray("printf '\\000\\000\\001\\000abc'\nexec sleep 600\n")
                                          << true << false;
}

// Then the caller reads the file itself; the program must be gone, not left waiting. A file the
// library crashed on is kept from the library in this program, until it changes.
void TestMediaInfoReader::aReaderThatGivesNoAnswerIsGone()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, waitsForStop);
    QFETCH(bool, crashes);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString path = script(tag, body);
    QVERIFY(!path.isEmpty());
    // A copy of its own: a file kept from the library stays so for the rest of this test program.
    const QString file = media(tag + QStringLiteral(".mp4"));
    QVERIFY(QFile::copy(media(QStringLiteral("av.mp4")), file));
    auto process = TMediaInfoReaderProcess::start(path);
    QVERIFY(process);
    TToolRunStop stop;
    auto read = std::async(std::launch::async, [&] {
        TMediaInfoAnswers answers;
        return process->read(m_library, file, answers, stop);
    });
    // A half frame leaves the reader waiting for the rest until the stop; every other end is seen at once.
    if (waitsForStop) {
        QVERIFY(read.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout);
        stop.Stop();
    }
    QVERIFY(read.wait_for(Answered) == std::future_status::ready);
    QVERIFY(!read.get());
    QVERIFY(!process->running());
    QCOMPARE(answersInThisProcess(file, m_library).Read, !crashes);
    QFile changed(file);
    QVERIFY(changed.open(QIODevice::Append) && changed.write("\0", 1) == 1);
    changed.close();
    QVERIFY(answersInThisProcess(file, m_library).Read);
}

void TestMediaInfoReader::stopEndsAReadAtOnce()
{
    const QString path = script(QStringLiteral("never answers"), "exec sleep 600\n");
    auto process = TMediaInfoReaderProcess::start(path);
    QVERIFY(process);
    TToolRunStop stop;
    auto read = std::async(std::launch::async, [&] {
        TMediaInfoAnswers answers;
        return process->read(m_library, media(QStringLiteral("av.mp4")), answers, stop);
    });
    QVERIFY(read.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout);
    QElapsedTimer clock;
    clock.start();
    stop.Stop();
    QVERIFY(read.wait_for(Answered) == std::future_status::ready);
    QVERIFY(!read.get());
    QVERIFY(!process->running());
    // Polled, not waited out: the sleep would take ten minutes.
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
}

// Reads of several threads share the pool's programs; each gets the answers about its own file.
void TestMediaInfoReader::readersAnswerFromSeveralThreads()
{
    TMediaInfoReaders readers(m_reader);
    const QStringList files{media(QStringLiteral("av.mp4")), media(QStringLiteral("audio.wav")),
                            media(QStringLiteral("chapters.mkv")), media(WeirdName)};
    QList<QHash<QString, QString>> expected;
    for (const QString &file : files)
        expected << answersInThisProcess(file, m_library).Values;
    std::vector<std::future<bool>> threads;
    const TToolRunStop stop;
    for (int thread = 0; thread < 4; ++thread)
        threads.push_back(std::async(std::launch::async, [&, thread] {
            for (int round = 0; round < 5; ++round) {
                const qsizetype file = (thread + round) % files.size();
                TMediaInfoAnswers answers;
                if (!readers.read(m_library, files[file], answers, stop) || answers.Values != expected[file])
                    return false;
            }
            return true;
        }));
    for (auto &thread : threads)
        QVERIFY(thread.get());
    readers.release();
}

void TestMediaInfoReader::readersWithoutAProgramLeaveTheReadToTheCaller()
{
    TMediaInfoReaders readers(media(QStringLiteral("no reader")));
    TMediaInfoAnswers answers;
    const TToolRunStop stop;
    QVERIFY(!readers.read(m_library, media(QStringLiteral("av.mp4")), answers, stop));
    QVERIFY(!answers.Read);
}

QTEST_GUILESS_MAIN(TestMediaInfoReader)
#include "tst_mediainforeader.moc"
