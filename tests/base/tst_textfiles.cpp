/*
 * Saves texts to files in a temporary folder and compares the raw bytes, so a wrong byte-order
 * mark or line end shows, and splits texts into a list that already has an entry. Other saves
 * check that one which fails, or would change nothing, leaves the existing file in place. The
 * table-driven tests take their rows from the _data slot of the same name, which Qt Test runs
 * first.
 */
#include "base/textfiles.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Writing a text to a file, and splitting a text into a list.
class TestTextFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveStringToFile_data();
    void saveStringToFile();
    void failedSaveKeepsOldFile();
    void sameTextIsNotWrittenAgain();
    void splitStrToList_data();
    void splitStrToList();
    void splitStrToNoList();
};

void TestTextFiles::saveStringToFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    // The literal is split after the mark because a hex escape takes in the hex digits that follow
    // it: \xBF with the letter a directly behind it would be read as one longer escape.
    QTest::newRow("utf-8 mark, last line ended") << "a\nb" << int(TTextEncoding::Utf8) << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n");
    QTest::newRow("ansi without mark") << "a\r\nb\r\n" << int(TTextEncoding::Ansi) << QByteArray("a\r\nb\r\n");
    QTest::newRow("detect writes as ansi, lone CR") << "x\ry" << int(TTextEncoding::Detect) << QByteArray("x\r\ny\r\n");
    QTest::newRow("empty lines kept") << "a\n\nb" << int(TTextEncoding::Ansi) << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("non-ASCII as UTF-8") << "Größe" << int(TTextEncoding::Ansi) << QByteArray("Gr\xC3\xB6\xC3\x9F" "e\r\n");
    // An empty text has no line to end, so no CR LF follows the mark.
    QTest::newRow("empty text, mark only") << "" << int(TTextEncoding::Utf8) << QByteArray("\xEF\xBB\xBF");
}

void TestTextFiles::saveStringToFile()
{
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("out.txt"));
    // The older content is longer than the expected results, so a save that overwrote it without
    // shortening the file would leave a tail and fail the comparison.
    QVERIFY(WriteTestFile(fileName, "an older and much longer content\r\n"));
    QVERIFY(SaveStringToFile(fileName, text, TTextEncoding(encoding)));
    QCOMPARE(ReadTestFile(fileName), bytes);
}

void TestTextFiles::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(!SaveStringToFile(dir.filePath(QStringLiteral("missing/out.txt")), QStringLiteral("x"), TTextEncoding::Ansi));

    // A name so long that no temporary name beside it fits: the replacement fails at its last
    // step, after the new content was written.
    const QString fileName = dir.filePath(QString(250, u'n'));
    QVERIFY(WriteTestFile(fileName, "old\r\n"));
    QVERIFY(!SaveStringToFile(fileName, QStringLiteral("new"), TTextEncoding::Ansi));
    QCOMPARE(ReadTestFile(fileName), QByteArray("old\r\n"));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString(250, u'n')});
}

// A file that holds the bytes already is left as it is (the same file, not a copy put in its place:
// a replacement would have another inode); a file that holds more is written.
void TestTextFiles::sameTextIsNotWrittenAgain()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    const auto inode = [&fileName] {
        struct stat st {};
        return ::stat(QFile::encodeName(fileName).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    QVERIFY(SaveStringToFile(fileName, QStringLiteral("a\nb"), TTextEncoding::Utf8));
    const ino_t first = inode();
    // The lambda gives 0 when stat fails; without this check two failed calls would pass as the
    // same file.
    QVERIFY(first != 0);
    // The line breaks differ but the bytes to write do not: both texts become the mark and
    // "a\r\nb\r\n".
    QVERIFY(SaveStringToFile(fileName, QStringLiteral("a\r\nb\r\n"), TTextEncoding::Utf8));
    QCOMPARE(inode(), first);
    // The file now begins with exactly the bytes to be saved, so a comparison of only that many
    // would wrongly take it as unchanged.
    QVERIFY(WriteTestFile(fileName, "\xEF\xBB\xBF" "a\r\nb\r\nc\r\n"));
    QVERIFY(SaveStringToFile(fileName, QStringLiteral("a\nb"), TTextEncoding::Utf8));
    QCOMPARE(ReadTestFile(fileName), QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n"));
}

void TestTextFiles::splitStrToList_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("trimmed pieces") << " a , b ,c " << "," << QStringList{"a", "b", "c"};
    QTest::newRow("empty piece between delimiters") << "a,,b" << "," << QStringList{"a", "", "b"};
    QTest::newRow("empty first piece") << ",a" << "," << QStringList{"", "a"};
    // The blank rest after the last delimiter is dropped, while the empty pieces of the two rows
    // above are kept.
    QTest::newRow("no empty rest") << "a, " << "," << QStringList{"a"};
    QTest::newRow("multi-character delimiter") << "a;;b;c" << ";;" << QStringList{"a", "b;c"};
    QTest::newRow("no delimiter") << " a " << "," << QStringList{"a"};
    QTest::newRow("empty delimiter") << " a,b " << "" << QStringList{"a,b"};
    QTest::newRow("empty") << "" << "," << QStringList();
    QTest::newRow("blank") << "  " << "," << QStringList();
}

void TestTextFiles::splitStrToList()
{
    QFETCH(QString, s);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, pieces);
    // The entry already there shows that pieces are appended and the list is not cleared.
    QStringList list{QStringLiteral("kept")};
    SplitStrToList(s, &list, delimiter);
    QCOMPARE(list, QStringList{QStringLiteral("kept")} + pieces);
}

void TestTextFiles::splitStrToNoList()
{
    // There is nothing to compare: the test passes when a null list causes no crash.
    SplitStrToList(QStringLiteral("a,b"), nullptr, QStringLiteral(","));
}

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
