#include "base/atomicfile.h"
#include "base/exceptions.h"
#include "base/textencoding.h"
#include "tests/support/fulldisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// One entry of a test folder per path in the folder, with what it is (see describe).
using TFolderEntries = QList<std::pair<QString, QString>>;

// Reading and writing text files: byte-order marks, line ends, and the atomic replacement, also through
// symbolic links.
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
    void fullDiskKeepsTheOldFile();
    void savingThroughLinks_data();
    void savingThroughLinks();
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
    // A mark names the encoding whatever the reader expected: a settings file that an editor saved
    // as UTF-16 keeps its values instead of reading (and being written back) as garbled UTF-8.
    QTest::newRow("utf-16le mark, read as utf-8") << QByteArray("\xFF\xFE" "a\0b\0", 6) << int(TTextEncoding::Utf8) << QStringLiteral("ab");
    QTest::newRow("utf-16be mark, read as ansi") << QByteArray("\xFE\xFF\0a\0b", 6) << int(TTextEncoding::Ansi) << QStringLiteral("ab");
    QTest::newRow("utf-16be mark, read as utf-16le") << QByteArray("\xFE\xFF\0a\0b", 6) << int(TTextEncoding::Utf16LE) << QStringLiteral("ab");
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

// A few bytes stay in a write buffer until the commit: their failed write must fail the save too,
// not leave a cut file in place of the old one.
void TestTextFileIo::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.ini"));
    WriteFileAtomically(name, QByteArray("old content"));
    bool raised = false;
    QVERIFY(RunOnAFullDisk([&] {
        try {
            WriteFileAtomically(name, QByteArray("new"));
        } catch (const EFCreateError &) {
            raised = true;
        }
    }));
    QVERIFY(raised);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old content"));
}

namespace {

// Entries of a test folder are named by their path in the folder and described as "file: <content>",
// "link: <target's path in the folder>", "folder", "pipe", or "device" (the null device's numbers).
QString describe(const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link: ") + dir.relativeFilePath(QFile::symLinkTarget(path));
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("pipe");
    if (S_ISCHR(status.st_mode))
        return QStringLiteral("device");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    return QStringLiteral("file: ") + QString::fromUtf8(file.readAll());
}

// Every entry of the folder, its subfolders included, without following links.
TFolderEntries describeAll(const QDir &dir)
{
    TFolderEntries entries;
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = dir.relativeFilePath(it.next());
        entries.append({name, describe(dir, name)});
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// False when the system refuses (a device needs the right to make one).
bool make(const QDir &dir, const QString &name, const QString &what)
{
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    if (what.startsWith(QLatin1StringView("file: "))) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(what.mid(6).toUtf8()) >= 0;
    }
    if (what.startsWith(QLatin1StringView("link: ")))
        return QFile::link(QDir(QFileInfo(path).path()).relativeFilePath(dir.filePath(what.mid(6))), path);
    if (what == QLatin1StringView("folder"))
        return dir.mkdir(name);
    if (what == QLatin1StringView("pipe"))
        return ::mkfifo(native.constData(), 0600) == 0;
    if (what == QLatin1StringView("device"))
        return ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    return false;
}

} // namespace

void TestTextFileIo::savingThroughLinks_data()
{
    // The folder before the save, the name saved to, whether the save succeeds, and the whole folder after it.
    QTest::addColumn<TFolderEntries>("before");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<TFolderEntries>("after");
    QTest::newRow("plain file") << TFolderEntries{{"a.ini", "file: old"}} << "a.ini" << true
                                << TFolderEntries{{"a.ini", "file: new"}};
    QTest::newRow("link to a file")
        << TFolderEntries{{"real.ini", "file: old"}, {"a.ini", "link: real.ini"}} << "a.ini" << true
        << TFolderEntries{{"a.ini", "link: real.ini"}, {"real.ini", "file: new"}};
    QTest::newRow("link to a link to a file")
        << TFolderEntries{{"real.ini", "file: old"}, {"b.ini", "link: real.ini"}, {"a.ini", "link: b.ini"}} << "a.ini"
        << true << TFolderEntries{{"a.ini", "link: b.ini"}, {"b.ini", "link: real.ini"}, {"real.ini", "file: new"}};
    QTest::newRow("link to a file in another folder")
        << TFolderEntries{{"sub", "folder"}, {"sub/real.ini", "file: old"}, {"a.ini", "link: sub/real.ini"}} << "a.ini"
        << true << TFolderEntries{{"a.ini", "link: sub/real.ini"}, {"sub", "folder"}, {"sub/real.ini", "file: new"}};
    QTest::newRow("link to a missing file") << TFolderEntries{{"a.ini", "link: real.ini"}} << "a.ini" << true
                                            << TFolderEntries{{"a.ini", "link: real.ini"}, {"real.ini", "file: new"}};
    QTest::newRow("link to a pipe") << TFolderEntries{{"fifo", "pipe"}, {"a.ini", "link: fifo"}} << "a.ini" << false
                                    << TFolderEntries{{"a.ini", "link: fifo"}, {"fifo", "pipe"}};
    QTest::newRow("pipe") << TFolderEntries{{"fifo", "pipe"}} << "fifo" << false << TFolderEntries{{"fifo", "pipe"}};
    QTest::newRow("link to a device") << TFolderEntries{{"null", "device"}, {"a.ini", "link: null"}} << "a.ini"
                                      << false << TFolderEntries{{"a.ini", "link: null"}, {"null", "device"}};
    QTest::newRow("device") << TFolderEntries{{"null", "device"}} << "null" << false
                            << TFolderEntries{{"null", "device"}};
    QTest::newRow("link to a folder") << TFolderEntries{{"sub", "folder"}, {"a.ini", "link: sub"}} << "a.ini"
                                      << false << TFolderEntries{{"a.ini", "link: sub"}, {"sub", "folder"}};
    QTest::newRow("links in a circle") << TFolderEntries{{"a.ini", "link: b.ini"}, {"b.ini", "link: a.ini"}}
                                       << "a.ini" << false
                                       << TFolderEntries{{"a.ini", "link: b.ini"}, {"b.ini", "link: a.ini"}};
}

// Saving through a link writes the regular file at the end of the links and keeps them; anything else
// there is left as it was, and the save fails with the name and the reason. No temporary file stays.
void TestTextFileIo::savingThroughLinks()
{
    QFETCH(TFolderEntries, before);
    QFETCH(QString, saved);
    QFETCH(bool, succeeds);
    QFETCH(TFolderEntries, after);
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    for (const auto &[name, what] : before)
        if (!make(dir, name, what))
            QSKIP(qPrintable(QStringLiteral("this system does not let the test make a %1").arg(what)));
    const QString name = dir.filePath(saved);
    if (succeeds) {
        WriteFileAtomically(name, QByteArray("new"));
    } else {
        try {
            WriteFileAtomically(name, QByteArray("new"));
            QFAIL("the save succeeded");
        } catch (const EFCreateError &e) {
            QVERIFY2(e.message().contains(name), qPrintable(e.message()));
        }
    }
    QCOMPARE(describeAll(dir), after);
}

QTEST_GUILESS_MAIN(TestTextFileIo)
#include "tst_textfileio.moc"
