#include "base/atomicfile.h"
#include "base/exceptions.h"
#include "base/textencoding.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Reading and writing text files: byte-order marks, line ends, and the atomic replacement.
class TestTextFileIo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitTextLines_data();
    void splitTextLines();
    void decodeText_data();
    void decodeText();
    void encodeText();
    void writeReplacesWholeFile();
    void failedWriteRaisesAndKeepsNothingHalfWritten();
};

void TestTextFileIo::splitTextLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("no break") << "a" << QStringList{"a"};
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("lone CR") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << "a\n\n\r\nb" << QStringList{"a", "", "", "b"};
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
}

void TestTextFileIo::splitTextLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitTextLines(text), lines);
}

void TestTextFileIo::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    const QString word = QStringLiteral("Größe");
    QTest::newRow("utf-8 with mark, detect") << QByteArray("\xEF\xBB\xBF") + word.toUtf8() << int(TTextEncoding::Detect) << word;
    QTest::newRow("utf-8 with mark, utf-8") << QByteArray("\xEF\xBB\xBF") + word.toUtf8() << int(TTextEncoding::Utf8) << word;
    QTest::newRow("utf-8 without mark") << word.toUtf8() << int(TTextEncoding::Utf8) << word;
    QTest::newRow("utf-8 without mark, detect") << word.toUtf8() << int(TTextEncoding::Detect) << word;
    QTest::newRow("ansi is utf-8") << word.toUtf8() << int(TTextEncoding::Ansi) << word;
    QTest::newRow("utf-16le detected") << QByteArray("\xFF\xFE" "a\0b\0", 6) << int(TTextEncoding::Detect) << QStringLiteral("ab");
    QTest::newRow("utf-16be detected") << QByteArray("\xFE\xFF\0a\0b", 6) << int(TTextEncoding::Detect) << QStringLiteral("ab");
    // A text that itself starts with a zero-width no-break space: only the mark written before it goes.
    const QString spaced = QChar(0xFEFF) + QStringLiteral("ab");
    for (const TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE})
        for (const TTextEncoding reading : {encoding, TTextEncoding::Detect})
            QTest::addRow("leading U+FEFF, written as %d, read as %d", int(encoding), int(reading))
                << EncodeText(spaced, encoding) << int(reading) << spaced;
}

void TestTextFileIo::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QCOMPARE(DecodeText(bytes, TTextEncoding(encoding)), text);
}

void TestTextFileIo::encodeText()
{
    QCOMPARE(EncodeText(QStringLiteral("ä"), TTextEncoding::Utf8), QByteArray("\xEF\xBB\xBF\xC3\xA4"));
    QCOMPARE(EncodeText(QStringLiteral("ä"), TTextEncoding::Ansi), QByteArray("\xC3\xA4"));
}

void TestTextFileIo::writeReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.ini"));
    WriteFileAtomically(name, QByteArray("a much longer first content"));
    WriteFileAtomically(name, QByteArray("short"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("short"));
}

void TestTextFileIo::failedWriteRaisesAndKeepsNothingHalfWritten()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("missing/a.ini"));
    QVERIFY_THROWS_EXCEPTION(EFCreateError, WriteFileAtomically(name, QByteArray("x")));
    QVERIFY(!QFile::exists(name));
    try {
        WriteFileAtomically(name, QByteArray("x"));
    } catch (const EFCreateError &e) {
        QVERIFY(e.message().contains(name));
    }
}

QTEST_GUILESS_MAIN(TestTextFileIo)
#include "tst_textfileio.moc"
