/*
 * Runs file names through IsSupportedMediaFile and checks the table returned by
 * SupportedMediaExtensions. The names are plain strings with no files behind them, so only the
 * spelling of the extension decides.
 */
#include "core/mediafiles.h"

#include <QSet>
#include <QTest>

// The media-extension test of added files.
class TestMediaFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isSupportedMediaFile_data();
    void isSupportedMediaFile();
    void tableHoldsDistinctUpperCaseEntries();
};

void TestMediaFiles::isSupportedMediaFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("supported");
    QTest::newRow("mixed case") << "/v/clip.Mkv" << true;
    QTest::newRow("first entry") << "/v/clip.webm" << true;
    QTest::newRow("last entry") << "/v/clip.MXF" << true;
    QTest::newRow("with a dash") << "/v/rec.dvr-ms" << true;
    QTest::newRow("several dots") << "/v/a.b.ogv" << true;
    // Only the part after the last dot counts: "part" is refused here, while "a.b.ogv" above is
    // accepted.
    QTest::newRow("partial download") << "/v/clip.mkv.part" << false;
    QTest::newRow("no extension") << "/v/clip" << false;
    // The dot belongs to the folder, so the file itself has no extension.
    QTest::newRow("dot in the folder only") << "/v/x.mkv/clip" << false;
    QTest::newRow("trailing dot") << "/v/clip." << false;
    QTest::newRow("other file") << "/v/notes.txt" << false;
    QTest::newRow("extension inside a word") << "/v/clip.mkvx" << false;
}

void TestMediaFiles::isSupportedMediaFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, supported);
    QCOMPARE(IsSupportedMediaFile(fileName), supported);
}

void TestMediaFiles::tableHoldsDistinctUpperCaseEntries()
{
    const QStringList &extensions = SupportedMediaExtensions();
    // Adding or removing an extension means changing both counts. The set drops repeats, so a
    // duplicate entry makes the second comparison fail.
    QCOMPARE(extensions.size(), qsizetype(79));
    QCOMPARE(QSet<QString>(extensions.cbegin(), extensions.cend()).size(), qsizetype(79));
    for (const QString &extension : extensions)
        QCOMPARE(extension, extension.toUpper());
}

QTEST_GUILESS_MAIN(TestMediaFiles)
#include "tst_mediafiles.moc"
