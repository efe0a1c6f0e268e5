/*
 * Exercises the INI class from both ends: text loaded from a file or a list of lines and read back
 * by section and key, and values written in memory and compared byte for byte after UpdateFile()
 * or the destructor has saved them. Each test and each data row gets its own empty folder from
 * init(), so files with the same name do not meet. Tests that need no file give the object an
 * empty file name and work in memory only. The last tests cover when the object writes by itself
 * and what happens when a write fails.
 */
#include "base/exceptions.h"
#include "base/meminifile.h"
#include "tests/support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The in-memory INI file: loading, value parsing, the written layout, and when it writes.
class TestMemIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and, for those with a table, before each row.
    void init();
    void loadFromFile_data();
    void loadFromFile();
    void fileLargerThanTheBound();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void updateFileLayout_data();
    void updateFileLayout();
    void currentSection_data();
    void currentSection();
    void setStringsAndReadSection();
    void caseSensitive();
    void updateOnExit_data();
    void updateOnExit();
    void failedWrites();

private:
    [[nodiscard]] QString path(const QString &name) const { return m_dir->filePath(name); }

    // Held by pointer so that init() can replace it; the folder before it is deleted at that
    // moment.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// The text in UTF-16 of the given byte order, after its byte-order mark.
QByteArray Utf16WithMark(const QString &text, bool littleEndian)
{
    // Neither mark holds a zero byte, so building it from a C string is enough. The text after it
    // is added byte by byte because it does contain zeros: "A" becomes 41 00 in little-endian
    // order.
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar ch : text) {
        const char high = char(ch.unicode() >> 8);
        const char low = char(ch.unicode() & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}
// A default that no test stores, so a missing key can be told from one with an empty value.
const QString Default = QStringLiteral("<default>");

} // namespace

void TestMemIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestMemIniFile::loadFromFile_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("ident");
    QTest::addColumn<QString>("expected");
    // Covers two rules at once: blanks around key and value are dropped, and both the section and
    // the key are found in another case.
    QTest::newRow("blanks trimmed, names ignore case") << QByteArray("[main]\r\n  left  =  10  \r\n") << "MAIN" << "Left" << "10";
    QTest::newRow("byte-order mark skipped") << Bom + QStringLiteral("[A]\r\nk=Größe\r\n").toUtf8() << "A" << "k" << "Größe";
    QTest::newRow("LF line ends") << QByteArray("[A]\nk=1\nj=2") << "A" << "j" << "2";
    QTest::newRow("section name trimmed") << QByteArray("[  A  ]\r\nk=1\r\n") << "A" << "k" << "1";
    // "[a]" opens the section A again and adds to it. It neither starts a second section nor
    // replaces the first.
    QTest::newRow("section met again continues") << QByteArray("[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n") << "A" << "y" << "2";
    QTest::newRow("duplicate key reads last") << QByteArray("[A]\r\nk=1\r\nk=2\r\n") << "A" << "k" << "2";
    // Later equals signs belong to the value, and only the blanks at its ends are removed.
    QTest::newRow("split at the first equals sign") << QByteArray("[A]\r\nk= a = b \r\n") << "A" << "k" << "a = b";
    QTest::newRow("empty value is a value") << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "";
    // QString::trimmed() would remove this character as well, so the trimming has to be narrower
    // than that.
    QTest::newRow("no-break space is not a blank") << QStringLiteral("[A]\r\nk=x\u00A0\r\n").toUtf8() << "A" << "k" << QStringLiteral("x\u00A0");
    // Without an equals sign the key has no value, unlike "k=" above, which has an empty one.
    QTest::newRow("line without equals sign") << QByteArray("[A]\r\nflag\r\n") << "A" << "flag" << Default;
    // Asks for the key ";k", which would exist if the comment were read as an ordinary line.
    QTest::newRow("comment skipped") << QByteArray("[A]\r\n;k=1\r\n") << "A" << ";k" << Default;
    QTest::newRow("key before first section ignored") << QByteArray("k=1\r\n[A]\r\n") << "A" << "k" << Default;
    QTest::newRow("missing section") << QByteArray("[A]\r\nk=1\r\n") << "B" << "k" << Default;
    QTest::newRow("missing file") << QByteArray() << "A" << "k" << Default;
}

void TestMemIniFile::loadFromFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, ident);
    QFETCH(QString, expected);
    const QString fileName = path(QStringLiteral("a.ini"));
    // The test is for null, not for empty: only a row made with QByteArray() leaves the file out.
    if (!bytes.isNull())
        QVERIFY(WriteTestFile(fileName, bytes));
    const TVypMemIniFile ini(fileName, TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString(section, ident, Default), expected);
    // Value() has no default and reports a missing key as nullopt. The empty value must come back
    // as an optional that holds an empty text.
    QCOMPARE(ini.Value(section, ident), expected == Default ? std::nullopt : std::optional(expected));
}

// A runaway file is refused as a whole, not read into memory without end.
void TestMemIniFile::fileLargerThanTheBound()
{
    const QString fileName = path(QStringLiteral("large.ini"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("[A]\r\nk=1\r\n") > 0);
    // Growing the file fills it with zero bytes, so no large buffer has to be written.
    QVERIFY(file.resize(TVypMemIniFile::MaxFileBytes + 1));
    file.close();
    QVERIFY_THROWS_EXCEPTION(EFOpenError, TVypMemIniFile(fileName, TTextEncoding::Utf8));
    // The bound itself is still allowed: one byte less and the same file loads. The zero bytes
    // behind the line do not hide the key in front of them.
    QVERIFY(file.resize(TVypMemIniFile::MaxFileBytes));
    const TVypMemIniFile ini(fileName, TTextEncoding::Utf8);
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), Default), QStringLiteral("1"));
}

void TestMemIniFile::readInteger_data()
{
    QTest::addColumn<QString>("stored"); // null: no key
    QTest::addColumn<qint32>("expected");
    QTest::newRow("decimal") << "31" << 31;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("0x") << "0x1F" << 31;
    QTest::newRow("0X, lower-case digits") << "0X1f" << 31;
    QTest::newRow("dollar") << "$1F" << 31;
    QTest::newRow("minus dollar") << "-$1F" << -31;
    // Hex may use all 32 bits and is then read as a signed number: 0xFF00000F is 4278190095, less
    // 4294967296 gives -16777201. Colours are stored this way.
    QTest::newRow("colour above 0x7FFFFFFF") << "$FF00000F" << -16777201;
    QTest::newRow("colour as 0x") << "0xFF00000F" << -16777201;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // 2147483648 does not fit in an int, so the smallest value is built from two numbers that do.
    QTest::newRow("smallest") << "-2147483648" << qint32(-2147483647 - 1);
    // Decimal does not wrap the way hex does: one past the largest value is no integer, and the
    // default is returned.
    QTest::newRow("decimal too large") << "2147483648" << 7;
    QTest::newRow("decimal too small") << "-2147483649" << 7;
    // This needs 33 bits, so it is refused and not cut to 0.
    QTest::newRow("hex beyond 32 bits") << "$100000000" << 7;
    QTest::newRow("0x alone") << "0x" << 7;
    QTest::newRow("dollar alone") << "$" << 7;
    QTest::newRow("not a number") << "abc" << 7;
    QTest::newRow("trailing text") << "12px" << 7;
    QTest::newRow("fraction") << "1.5" << 7;
    QTest::newRow("bad hex digit") << "$1G" << 7;
    // Blanks are trimmed when a file is loaded, not when a number is parsed. A value written in
    // memory keeps its blank and is refused.
    QTest::newRow("blank inside the text") << " 5" << 7;
    // An empty text is stored as a value, while the null string in the next row means that no key
    // is written. Both end at the default.
    QTest::newRow("empty") << "" << 7;
    QTest::newRow("missing key") << QString() << 7;
}

void TestMemIniFile::readInteger()
{
    QFETCH(QString, stored);
    QFETCH(qint32, expected);
    // The braces matter: with QString() in their place this line would declare a function.
    TVypMemIniFile ini(QString{});
    if (!stored.isNull())
        ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), stored);
    QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k"), 7), expected);
    // The value as stored, and the integer in it when there is one (7 stands for none here).
    QCOMPARE(ini.Value(QStringLiteral("A"), QStringLiteral("k")), stored.isNull() ? std::nullopt : std::optional(stored));
    if (!stored.isNull())
        QCOMPARE(IniInteger(stored).value_or(7), expected);
}

void TestMemIniFile::readBool_data()
{
    QTest::addColumn<QString>("stored"); // null: no key
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("any non-zero") << "2" << false << true;
    QTest::newRow("negative") << "-1" << false << true;
    // The default is true here, so false can only come from the parsed zero.
    QTest::newRow("hex zero") << "0x0" << true << false;
    // The two rows with the same text and opposite defaults show that the default is handed
    // through and not replaced by a fixed value.
    QTest::newRow("text gives default true") << "abc" << true << true;
    QTest::newRow("text gives default false") << "abc" << false << false;
    QTest::newRow("missing key") << QString() << true << true;
}

void TestMemIniFile::readBool()
{
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    TVypMemIniFile ini(QString{});
    if (!stored.isNull())
        ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("Maximized"), stored);
    QCOMPARE(ini.ReadBool(QStringLiteral("MAIN"), QStringLiteral("Maximized"), defaultValue), expected);
}

void TestMemIniFile::updateFileLayout_data()
{
    QTest::addColumn<QByteArray>("initial"); // null: no file
    // A flat list of triples. Values go in through WriteString() in this order, and an empty list
    // means that the file is only loaded and written.
    QTest::addColumn<QStringList>("writes"); // section, key, value, section, key, value, ...
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("expected");
    // "main" finds the section MAIN, so Height goes there and the header keeps its first spelling.
    // An empty line ends each section, the last one too.
    QTest::newRow("new file in utf-8, sections in order of first write")
        << QByteArray() << QStringList{"MAIN", "Width", "1", "PROGRESS", "Left", "5", "main", "Height", "2"}
        << int(TTextEncoding::Utf8)
        << Bom + "[MAIN]\r\nWidth=1\r\nHeight=2\r\n\r\n[PROGRESS]\r\nLeft=5\r\n\r\n";
    QTest::newRow("ansi has no byte-order mark")
        << QByteArray() << QStringList{"A", "k", "v"} << int(TTextEncoding::Ansi) << QByteArray("[A]\r\nk=v\r\n\r\n");
    // Only the value changes; neither the place of the line nor the spelling of its key does.
    QTest::newRow("key of other case replaced in place, keeps its first case")
        << QByteArray("[MAIN]\r\nLeft=1\r\nTop=2\r\n") << QStringList{"main", "LEFT", "9"} << int(TTextEncoding::Ansi)
        << QByteArray("[MAIN]\r\nLeft=9\r\nTop=2\r\n\r\n");
    // The last duplicate is also the one that reading returns, so a write followed by a read gives
    // the new value. The LF line ends of the input become CRLF.
    QTest::newRow("duplicate key: both kept, a write changes the last")
        << QByteArray("[A]\nk=1\nk=2\n") << QStringList{"A", "K", "3"} << int(TTextEncoding::Ansi)
        << QByteArray("[A]\r\nk=1\r\nk=3\r\n\r\n");
    QTest::newRow("line without equals sign kept, a write gives it a value")
        << QByteArray("[A]\nflag\nother\n") << QStringList{"A", "other", "1"} << int(TTextEncoding::Ansi)
        << QByteArray("[A]\r\nflag\r\nother=1\r\n\r\n");
    // With Detect, the encoding and the mark found on loading are used again for writing.
    QTest::newRow("no encoding given: the utf-8 mark is kept")
        << Bom + "[A]\r\nk=1\r\n" << QStringList{"A", "k", "Größe"} << int(TTextEncoding::Detect)
        << Bom + QStringLiteral("[A]\r\nk=Größe\r\n\r\n").toUtf8();
    QTest::newRow("no encoding given: utf-16le and its mark are kept")
        << Utf16WithMark(QStringLiteral("[A]\r\nk=1\r\n"), true) << QStringList{"A", "k", "Größe"}
        << int(TTextEncoding::Detect) << Utf16WithMark(QStringLiteral("[A]\r\nk=Größe\r\n\r\n"), true);
    QTest::newRow("no encoding given: utf-16be and its mark are kept")
        << Utf16WithMark(QStringLiteral("[A]\r\nk=1\r\n"), false) << QStringList{"A", "k", "2"}
        << int(TTextEncoding::Detect) << Utf16WithMark(QStringLiteral("[A]\r\nk=2\r\n\r\n"), false);
    QTest::newRow("no encoding given, no mark: none written")
        << QByteArray("[A]\r\nk=1\r\n") << QStringList{"A", "k", "2"} << int(TTextEncoding::Detect)
        << QByteArray("[A]\r\nk=2\r\n\r\n");
    // An encoding that is named wins over the mark in the file when writing.
    QTest::newRow("ansi given: a utf-8 mark is read past, not written")
        << Bom + "[A]\r\nk=1\r\n" << QStringList{"A", "k", "2"} << int(TTextEncoding::Ansi)
        << QByteArray("[A]\r\nk=2\r\n\r\n");
    // No value is written here, yet the file changes: UpdateFile() writes the content it holds in
    // its own layout, even when nothing was set. The key c moves up to the first section A.
    QTest::newRow("comments, empty lines and keys before sections dropped, sections merged")
        << QByteArray("x=0\n; note\n\n[A]\na=1\n[B]\nb=1\n[ a ]\nc=1\n") << QStringList() << int(TTextEncoding::Ansi)
        << QByteArray("[A]\r\na=1\r\nc=1\r\n\r\n[B]\r\nb=1\r\n\r\n");
}

void TestMemIniFile::updateFileLayout()
{
    QFETCH(QByteArray, initial);
    QFETCH(QStringList, writes);
    QFETCH(int, encoding);
    QFETCH(QByteArray, expected);
    const QString fileName = path(QStringLiteral("a.ini"));
    if (!initial.isNull())
        QVERIFY(WriteTestFile(fileName, initial));
    {
        // Has its own block, so that the object is gone before the file is read and loaded a
        // second time.
        TVypMemIniFile ini(fileName, TTextEncoding(encoding));
        // Stops at the last complete triple.
        for (qsizetype i = 0; i + 2 < writes.size(); i += 3)
            ini.WriteString(writes.at(i), writes.at(i + 1), writes.at(i + 2));
        ini.UpdateFile();
    }
    QCOMPARE(ReadTestFile(fileName), expected);

    // What was written loads back to the same content.
    TVypMemIniFile(fileName, TTextEncoding(encoding)).UpdateFile();
    // Equal bytes after loading and writing once more show that the layout is stable: no empty
    // lines or marks pile up with each save.
    QCOMPARE(ReadTestFile(fileName), expected);
}

void TestMemIniFile::currentSection_data()
{
    QTest::addColumn<QString>("assigned"); // null: never assigned
    QTest::addColumn<QString>("expected");
    QTest::newRow("never assigned") << QString() << "MAIN";
    // A name of blanks only counts as none, so the default section is used.
    QTest::newRow("blank") << "   " << "MAIN";
    QTest::newRow("named") << "FileInfo" << "FileInfo";
    QTest::newRow("kept untrimmed") << " FileInfo " << " FileInfo ";
}

void TestMemIniFile::currentSection()
{
    QFETCH(QString, assigned);
    QFETCH(QString, expected);
    TVypMemIniFile ini(QString{});
    if (!assigned.isNull())
        ini.SetCurrentSection(assigned);
    // The overloads without a section go to the current one. The checks below first read with the
    // section named, which shows where the values really are, and then through the short form.
    ini.WriteString(QStringLiteral("Width"), QStringLiteral("1"));
    ini.WriteInteger(QStringLiteral("Left"), -3);
    QCOMPARE(ini.CurrentSection(), expected);
    QCOMPARE(ini.ReadString(expected, QStringLiteral("Width"), Default), QStringLiteral("1"));
    QCOMPARE(ini.ReadString(expected, QStringLiteral("Left"), Default), QStringLiteral("-3"));
    QCOMPARE(ini.ReadString(QStringLiteral("Width"), Default), QStringLiteral("1"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Left"), 0), -3);
}

void TestMemIniFile::setStringsAndReadSection()
{
    TVypMemIniFile ini(QString{});
    // Keys may contain a colon, since the line is split at the equals sign only. The two title
    // keys differ just in case, so for this object they are duplicates.
    ini.SetStrings({"[FORMAT]", "filename=/media/a.mkv", "TAG:title=first", "nb_streams=2", "TAG:TITLE=second",
                    "[STREAM]", "index=0"});
    QVERIFY(ini.SectionExists(QStringLiteral("format")));
    QVERIFY(!ini.SectionExists(QStringLiteral("CHAPTER")));
    // The stale entry must disappear: the list is replaced, not added to.
    QStringList keys{"stale"};
    ini.ReadSection(QStringLiteral("Format"), keys);
    // Both duplicates are listed, each in its own spelling and place, though ReadString() gives
    // only the last.
    QCOMPARE(keys, (QStringList{"filename", "TAG:title", "nb_streams", "TAG:TITLE"}));
    QCOMPARE(ini.ReadString(QStringLiteral("FORMAT"), QStringLiteral("tag:title"), Default), QStringLiteral("second"));
    QStringList sections{"stale"};
    ini.ReadSections(sections);
    QCOMPARE(sections, (QStringList{"FORMAT", "STREAM"}));
    // A missing section still clears the list, so no keys of an earlier call are left in it.
    ini.ReadSection(QStringLiteral("CHAPTER"), keys);
    QVERIFY(keys.isEmpty());

    // Replaces the whole content and does not merge: FORMAT is gone afterwards.
    ini.SetStrings({"[STREAM]", "index=1"});
    QVERIFY(!ini.SectionExists(QStringLiteral("FORMAT")));
    QCOMPARE(ini.ReadInteger(QStringLiteral("STREAM"), QStringLiteral("index"), -1), 1);
}

void TestMemIniFile::caseSensitive()
{
    TVypMemIniFile ini(QString{});
    ini.SetStrings({"[Main]", "Left=1"});
    QVERIFY(!ini.CaseSensitive());
    // Takes effect on content that is already loaded, for section names as well as keys.
    ini.SetCaseSensitive(true);
    QVERIFY(ini.CaseSensitive());
    QCOMPARE(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("Left"), Default), Default);
    QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("left"), Default), Default);
    QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Left"), Default), QStringLiteral("1"));
    // The key now differs from "Left", so this adds a second one instead of changing the first.
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("left"), QStringLiteral("2"));
    QStringList keys;
    ini.ReadSection(QStringLiteral("Main"), keys);
    QCOMPARE(keys, (QStringList{"Left", "left"}));

    // Back to ignoring case: the two keys are one again, read as the last.
    ini.SetCaseSensitive(false);
    QCOMPARE(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("LEFT"), Default), QStringLiteral("2"));
}

void TestMemIniFile::updateOnExit_data()
{
    QTest::addColumn<bool>("fromConstructor");
    // 0 switches writing on exit off and 1 switches it on, overriding what the constructor was
    // given.
    QTest::addColumn<int>("assigned"); // -1: not assigned
    QTest::addColumn<bool>("written");
    QTest::newRow("off") << false << -1 << false;
    QTest::newRow("from the constructor") << true << -1 << true;
    QTest::newRow("assigned") << false << 1 << true;
    QTest::newRow("switched off again") << true << 0 << false;
}

void TestMemIniFile::updateOnExit()
{
    QFETCH(bool, fromConstructor);
    QFETCH(int, assigned);
    QFETCH(bool, written);
    const QString fileName = path(QStringLiteral("settings.ini"));
    {
        // The file is written by the destructor, so the object must leave its block before the
        // file is read.
        TVypMemIniFile ini(fileName, TTextEncoding::Utf8, fromConstructor);
        if (assigned >= 0)
            ini.SetUpdateOnExit(assigned == 1);
        QCOMPARE(ini.FileName(), fileName);
        // A bool is stored as 1, which is what ReadBool() understands. There is no UpdateFile()
        // here on purpose.
        ini.WriteBool(QStringLiteral("MAIN"), QStringLiteral("Maximized"), true);
    }
    // For the rows that do not write, there is no file, and it is expected to read as empty.
    QCOMPARE(ReadTestFile(fileName), written ? Bom + "[MAIN]\r\nMaximized=1\r\n\r\n" : QByteArray());
}

void TestMemIniFile::failedWrites()
{
    // The folder missing is not created by anyone, so no file can be made in it. Loading from this
    // name is not an error; only the write throws.
    const QString badName = path(QStringLiteral("missing/settings.ini"));
    TVypMemIniFile ini(badName, TTextEncoding::Utf8);
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("k"), QStringLiteral("v"));
    QVERIFY_THROWS_EXCEPTION(EFCreateError, ini.UpdateFile());

    TVypMemIniFile unnamed(QString{});
    // An object without a file name has nowhere to write, and a direct call says so with the same
    // exception.
    QVERIFY_THROWS_EXCEPTION(EFCreateError, unnamed.UpdateFile());

    // The destructor swallows the failure instead of terminating the program, and tells the
    // owner when asked to.
    {
        // No handler is set, so the failure must pass silently. An exception that left the
        // destructor would end the program.
        TVypMemIniFile onExit(badName, TTextEncoding::Utf8, true);
        onExit.WriteString(QStringLiteral("MAIN"), QStringLiteral("k"), QStringLiteral("v"));
    }
    QVERIFY(!QFile::exists(badName));
    // Declared outside the blocks, because the handler is called from the destructor and refers to
    // this list.
    QStringList messages;
    {
        TVypMemIniFile onExit(badName, TTextEncoding::Utf8, true);
        onExit.SetOnExitWriteError([&messages](const QString &message) { messages.append(message); });
    }
    QCOMPARE(messages.size(), 1);
    // Only the start is compared; it has to name the file that could not be written.
    QVERIFY2(messages.constFirst().startsWith(QStringLiteral("Cannot create file \"%1\".").arg(badName)),
             qPrintable(messages.constFirst()));
    {
        TVypMemIniFile onExit(path(QStringLiteral("settings.ini")), TTextEncoding::Utf8, true);
        onExit.SetOnExitWriteError([&messages](const QString &message) { messages.append(message); });
    }
    // Still one message: the handler is not called after a write that succeeds.
    QCOMPARE(messages.size(), 1);

    // A name so long that no temporary name beside it fits: the write fails at its last step, and
    // the settings written before stay whole.
    const QString longName = path(QString(250, u'n'));
    const QByteArray saved = Bom + "[MAIN]\r\nk=old\r\n\r\n";
    QVERIFY(WriteTestFile(longName, saved));
    TVypMemIniFile existing(longName, TTextEncoding::Utf8);
    existing.WriteString(QStringLiteral("MAIN"), QStringLiteral("k"), QStringLiteral("new"));
    QVERIFY_THROWS_EXCEPTION(EFCreateError, existing.UpdateFile());
    // The old content is compared byte for byte, so a file that was cut short or partly replaced
    // would be noticed.
    QCOMPARE(ReadTestFile(longName), saved);
}

QTEST_GUILESS_MAIN(TestMemIniFile)
#include "tst_meminifile.moc"
