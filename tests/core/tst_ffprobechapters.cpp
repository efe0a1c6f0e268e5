/*
 * Checks in stages how escaped ffprobe output turns into chapter entries: single strings are
 * unescaped, then escaped keys and values pass through the in-memory INI reader, then whole
 * reports are parsed into a TVideoFileInfo. Data-driven tests take their rows from the method of
 * the same name ending in _data. initTestCase runs first and fills the shared paths; the tests
 * that start ffprobe skip themselves when it left m_mediaFile empty.
 */
#include "base/meminifile.h"
#include "core/ffprobechapters.h"
#include "tests/support/mediafixtures.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// ffprobe's INI escapes, the chapter list read from its report: recorded and made-up reports, and the
// real ffprobe on a generated file.
class TestFFprobeChapters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void unescape_data();
    void unescape();
    void escapesSurviveTheIniReader_data();
    void escapesSurviveTheIniReader();
    void parseChapters_data();
    void parseChapters();
    void atMost256Chapters();
    void realFFprobe();
    void missingFileOrTool_data();
    void missingFileOrTool();

private:
    QString m_ffprobe;
    // Stays empty unless both ffprobe and ffmpeg were found, so it also serves as the flag for
    // skipping.
    QString m_mediaFile;
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QString TrickyTitle = QStringLiteral("Intro: a#b=c \\ back\nline 2; end");

// The filled chapters as "id|start|end|duration|title", up to the first entry that does not exist.
QStringList ChapterTexts(const TVideoFileInfo &info)
{
    QStringList texts;
    for (const TMediaChapter &chapter : info.Chapters) {
        if (!chapter.Exists)
            break;
        // The title is filled in last: a "%1" inside it would otherwise be replaced by a later
        // arg().
        texts << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(chapter.IDStr)
                     .arg(chapter.StartTimeMs)
                     .arg(chapter.EndTimeMs)
                     .arg(chapter.DurationMs)
                     .arg(chapter.Title);
    }
    return texts;
}

// Sections count from 0 but ids from 1: n = 0 gives [chapters.chapter.0] with id=1. The times are
// text so that a row can hold a comma or "N/A"; without a tags section there is no title.
QStringList ChapterSection(int n, const QString &start, const QString &end)
{
    return {QStringLiteral("[chapters.chapter.%1]").arg(n), QStringLiteral("id=%1").arg(n + 1),
            QStringLiteral("start_time=") + start, QStringLiteral("end_time=") + end};
}

} // namespace

void TestFFprobeChapters::initTestCase()
{
    m_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A missing tool is no failure: m_mediaFile stays empty and the tests on made-up reports still
    // run.
    if (m_ffprobe.isEmpty() || TestFFmpegPath().isEmpty())
        return;
    m_mediaFile = m_dir->filePath(QStringLiteral("chapters 'q\" Grüße.mkv"));
    TestMediaSpec spec;
    spec.chapters = {{TrickyTitle, 0, 300}, {QStringLiteral("Second"), 300, 650}, {QString(), 650, 1000}};
    const QString error = GenerateTestMedia(m_mediaFile, spec);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestFFprobeChapters::unescape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Grüße, 1/2" << "Grüße, 1/2";
    QTest::newRow("colon") << R"(0\:00\:01.003)" << "0:00:01.003";
    QTest::newRow("hash, equals, backslash") << R"(a\#b\=c \\ d)" << R"(a#b=c \ d)";
    QTest::newRow("line break, return, tab") << R"(a\nb\rc\td)" << "a\nb\rc\td";
    QTest::newRow("backspace, form feed") << R"(a\bb\fc)" << "a\bb\fc";
    // \x00 takes two more hex digits, so the b after 01 is plain text. The expected literal is
    // split because a C++ hex escape has no length limit: "\x01b" would be the single character
    // 0x1B.
    QTest::newRow("other control characters") << R"(a\x0001b\x001Fc)" << "a\x01" "b\x1F" "c";
    QTest::newRow("escaped backslash before n is no line break") << R"(C\:\\new)" << R"(C:\new)";
    QTest::newRow("escaped backslash before x00") << R"(\\x0041)" << R"(\x0041)";
    QTest::newRow("quotes and question mark") << R"(\'a\" b\?)" << R"('a" b?)";
    QTest::newRow("x00 without two hex digits") << R"(\x00g1)" << "x00g1";
    QTest::newRow("backslash at the end stays") << R"(a\)" << R"(a\)";
    QTest::newRow("empty") << "" << "";
}

void TestFFprobeChapters::unescape()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(UnescapeFFprobeText(text), expected);
}

void TestFFprobeChapters::escapesSurviveTheIniReader_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("escapes in the value") << R"(title=a\=b \#c\: d\\)" << "title" << R"(a=b #c: d\)";
    // The first unescaped equals sign splits the line; the later one belongs to the value.
    QTest::newRow("escaped equals in the key") << R"(a\=b=c=d)" << "a=b" << "c=d";
    QTest::newRow("escaped backslash ends the key") << R"(k\\=v)" << R"(k\)" << "v";
    // INI readers commonly take a leading semicolon for a comment and brackets for a section
    // header; here both must come out as keys.
    QTest::newRow("key beginning with a semicolon") << ";k=v" << ";k" << "v";
    QTest::newRow("key and value in brackets") << "[k=v]" << "[k" << "v]";
    QTest::newRow("escaped hash key") << R"(\#k=\#v)" << "#k" << "#v";
    QTest::newRow("empty value") << "k=" << "k" << "";
}

void TestFFprobeChapters::escapesSurviveTheIniReader()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TVypMemIniFile ini{QString()};
    // The line sits between a section header and a second key: exactly two keys show that it was
    // neither dropped nor taken for a section.
    LoadFFprobeIni(ini, {QStringLiteral("[s]"), line, QStringLiteral("next=1")});
    QStringList keys;
    ini.ReadSection(QStringLiteral("s"), keys);
    QCOMPARE(keys.size(), 2);
    QCOMPARE(UnescapeFFprobeText(keys.first()), key);
    // The lookup needs the key just as the reader returned it, not its unescaped form. The default
    // "?" tells a lost value from an empty one.
    QCOMPARE(UnescapeFFprobeText(ini.ReadString(QStringLiteral("s"), keys.first(), QStringLiteral("?"))), value);
}

void TestFFprobeChapters::parseChapters_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("countBefore");
    QTest::addColumn<QStringList>("chapters");

    QTest::newRow("recorded report, whole titles; no tags keep the title")
        << RecordedText(QStringLiteral(KAVRIN_TEST_DATA_DIR "/ffprobe/chapters-escaped-titles.txt")).split(u'\n') << 0
        << QStringList{"1|0|300|300|Intro: a#b=c \\ back\nline2;x", "2|300|600|300|Tab\tx:y'z\"q?", "3|600|1000|400|old"};
    // 12.345678 s becomes 12346 ms and 13,0004 s becomes 13000 ms. The duration is the difference
    // of the rounded times, 654; rounding the exact difference of 654.722 would give 655.
    QTest::newRow("milliseconds rounded, comma separator")
        << ChapterSection(0, "12.345678", "13,0004") + ChapterSection(1, "13.0004", "99.9996") << 0
        << QStringList{"1|12346|13000|654|old", "2|13000|100000|87000|old"};
    // A tags section with an empty title gets a numbered name, unlike a chapter without tags: two
    // chapters counted before plus this one give 3.
    QTest::newRow("untitled chapters are numbered after the count")
        << ChapterSection(0, "0", "1") + QStringList{"[chapters.chapter.0.tags]", "title="} << 2
        << QStringList{"1|0|1000|1000|Chapter 3"};
    QTest::newRow("a time that is no number ends the list")
        << ChapterSection(0, "0", "1") + ChapterSection(1, "1", "N/A") + ChapterSection(2, "2", "3") << 0
        << QStringList{"1|0|1000|1000|old"};
    QTest::newRow("a negative time ends the list") << ChapterSection(0, "-1", "1") << 0 << QStringList{};
    QTest::newRow("a gap in the numbers ends the list")
        << ChapterSection(0, "0", "1") + ChapterSection(2, "2", "3") << 0 << QStringList{"1|0|1000|1000|old"};
    QTest::newRow("no chapters") << QStringList{"# ffprobe output", ""} << 5 << QStringList{};
}

void TestFFprobeChapters::parseChapters()
{
    QFETCH(QStringList, lines);
    QFETCH(int, countBefore);
    QFETCH(QStringList, chapters);
    TVideoFileInfo info;
    info.ChapterCount = countBefore;
    // Filled with leftovers beforehand: "old" shows up where the parser leaves a title alone, and
    // Exists = true lets the last check prove that the entry after the final chapter was cleared.
    for (TMediaChapter &chapter : info.Chapters) {
        chapter.Title = QStringLiteral("old");
        chapter.Exists = true;
    }
    ParseChaptersFFprobe(lines, info);
    QCOMPARE(ChapterTexts(info), chapters);
    QCOMPARE(info.ChapterCount, countBefore + chapters.size());
    QVERIFY(!info.Chapters[chapters.size()].Exists);
}

void TestFFprobeChapters::atMost256Chapters()
{
    QStringList lines;
    for (int n = 0; n < 300; ++n)
        lines << ChapterSection(n, QString::number(n), QString::number(n + 1));
    TVideoFileInfo info;
    ParseChaptersFFprobe(lines, info);
    // The 300 sections are numbered 0 to 299. The last one kept is number 255, which starts at 255
    // s.
    QCOMPARE(info.ChapterCount, 256);
    QVERIFY(info.Chapters.back().Exists);
    QCOMPARE(info.Chapters.back().StartTimeMs, 255000);
}

// A file whose name holds blanks, quotes and non-ASCII letters, with a title holding a colon, "#", "=",
// a backslash, a semicolon and a line break.
void TestFFprobeChapters::realFFprobe()
{
    if (m_mediaFile.isEmpty())
        QSKIP("ffmpeg or ffprobe is not installed");
    TVideoFileInfo info;
    ReadChaptersFFprobe(m_mediaFile, m_ffprobe, info);
    QCOMPARE(ChapterTexts(info),
             (QStringList{"1|0|300|300|" + TrickyTitle, "2|300|650|350|Second", "3|650|1000|350|Chapter 3"}));
    QCOMPARE(info.ChapterCount, 3);
    QVERIFY(!info.Chapters[3].Exists);
}

void TestFFprobeChapters::missingFileOrTool_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("toolExists");
    QTest::newRow("no file") << false << true;
    QTest::newRow("no ffprobe") << true << false;
}

void TestFFprobeChapters::missingFileOrTool()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, toolExists);
    if (m_mediaFile.isEmpty())
        QSKIP("ffmpeg or ffprobe is not installed");
    TVideoFileInfo info;
    info.ChapterCount = 7;
    info.Chapters[0].Exists = true;
    info.Chapters[0].Title = QStringLiteral("kept");
    info.Chapters[1].Exists = true;
    ReadChaptersFFprobe(fileExists ? m_mediaFile : m_dir->filePath(QStringLiteral("none.mkv")),
                        toolExists ? m_ffprobe : m_dir->filePath(QStringLiteral("ffprobe")), info);
    QCOMPARE(info.ChapterCount, 7);
    // Both failures clear the first entry's flag. That ends the list for a reader such as
    // ChapterTexts, which stops there, while the count, the title and the second entry remain as
    // they were.
    QVERIFY(!info.Chapters[0].Exists);
    QCOMPARE(info.Chapters[0].Title, QStringLiteral("kept"));
    QVERIFY(info.Chapters[1].Exists);
}

QTEST_GUILESS_MAIN(TestFFprobeChapters)
#include "tst_ffprobechapters.moc"
