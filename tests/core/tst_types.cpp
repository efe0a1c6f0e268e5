/*
 * Pins the limits of TVideoFileInfo: how long a stored file name may be, what a fresh record holds
 * and how large its arrays are. Lengths are counted in UTF-16 units, as QString does, and a name
 * that is too long is cut without splitting a two-unit character.
 */
#include "core/types.h"

#include <QTest>

// The capacities of the shared records.
class TestTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNameKeepsAtMost511Characters_data();
    void fileNameKeepsAtMost511Characters();
    void clearedRecordHasUnsetChapters();
    void arraysHaveTheirBounds();
};

void TestTypes::fileNameKeepsAtMost511Characters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("stored");
    // The slash counts towards the length: path(20) is "/" and 19 letters.
    const auto path = [](int length) { return QStringLiteral("/") + QString(length - 1, u'x'); };
    QTest::newRow("short") << path(20) << 20;
    QTest::newRow("at the limit") << path(511) << 511;
    QTest::newRow("one more") << path(512) << 511;
    QTest::newRow("600") << path(600) << 511;
    // U+1F600 takes two UTF-16 units, the 511th and the 512th.
    QTest::newRow("two-unit character across the limit") << path(510) + QStringLiteral("\U0001F600") << 510;
    // 509 + 2 + 1 = 512 units: the character fills the 510th and 511th and stays, the "y" is
    // dropped.
    QTest::newRow("two-unit character within the limit") << path(509) + QStringLiteral("\U0001F600y") << 511;
}

void TestTypes::fileNameKeepsAtMost511Characters()
{
    QFETCH(QString, path);
    QFETCH(int, stored);
    TVideoFileInfo info;
    info.FileName = path;
    QCOMPARE(info.FileName.text().size(), stored);
    QCOMPARE(info.FileName.text(), path.left(stored));
    const TVideoFileInfo copy = info;
    QCOMPARE(copy.FileName.text(), info.FileName.text());
}

void TestTypes::clearedRecordHasUnsetChapters()
{
    TVideoFileInfo info;
    info.Chapters[3].StartTimeMs = 5;
    info.Chapters[3].Exists = true;
    // Assigning a fresh record must also undo the values set in chapter 3.
    info = TVideoFileInfo{};
    for (const TMediaChapter &chapter : info.Chapters) {
        QCOMPARE(chapter.StartTimeMs, -1);
        QCOMPARE(chapter.EndTimeMs, -1);
        QCOMPARE(chapter.DurationMs, -1);
        QVERIFY(!chapter.Exists);
    }
}

void TestTypes::arraysHaveTheirBounds()
{
    const TVideoFileInfo info;
    QCOMPARE(qsizetype(info.VideoStreams.size()), qsizetype(10));
    QCOMPARE(qsizetype(info.AudioStreams.size()), qsizetype(98));
    QCOMPARE(qsizetype(info.StreamsStr.size()), qsizetype(256));
    QCOMPARE(qsizetype(info.Chapters.size()), qsizetype(256));
}

QTEST_GUILESS_MAIN(TestTypes)
#include "tst_types.moc"
