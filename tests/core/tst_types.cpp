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
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("stored");
    QTest::newRow("short") << 20 << 20;
    QTest::newRow("at the limit") << 511 << 511;
    QTest::newRow("one more") << 512 << 511;
    QTest::newRow("600") << 600 << 511;
}

void TestTypes::fileNameKeepsAtMost511Characters()
{
    QFETCH(int, length);
    QFETCH(int, stored);
    const QString path = QStringLiteral("/") + QString(length - 1, u'x');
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
