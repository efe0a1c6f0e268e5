/*
 * Checks the program's texts: the English ones built into TAppStrings, the language files that
 * LoadFromFile() lays over them, and the escapes and placeholders that FormatLangStr() fills in.
 * Texts are loaded, written back and read again, so that reader, writer and LanguageFileKeys() are
 * tested against each other. KeysOfFile() and TextsOfFile() read the shipped files without the ini
 * class, so they also see keys the program does not know. The files made here share one temporary
 * folder, and writeFile() gives each of its files a new name.
 */
#include "core/appstrings.h"

#include "base/meminifile.h"
#include "base/textencoding.h"
#include "tests/support/filepermissions.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using TextOf = QString (*)(const TAppStrings &);
// Makes the function pointer type usable as a data column, so a row can carry the way to its field
// and one test body serves them all.
Q_DECLARE_METATYPE(TextOf)

// The built-in texts, language files laid over them, the shipped English file and the expansion
// of escapes and placeholders.
class TestAppStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadOverlaysTexts_data();
    void loadOverlaysTexts();
    void infoOnlyFileKeepsEnglishAndNamesTheLanguage();
    void fileWithoutInfoLeavesLanguageNameEmpty();
    void unusableFileChangesNothing_data();
    void unusableFileChangesNothing();
    void setENRestoresEnglishAfterLoad();
    void everyKeyReachesItsOwnText();
    void shippedLanguageFilesMatchBuiltInTexts_data();
    void shippedLanguageFilesMatchBuiltInTexts();
    void englishSpeaksOfNoWindowsThing_data();
    void englishSpeaksOfNoWindowsThing();
    void englishNamesTheLinuxWay_data();
    void englishNamesTheLinuxWay();
    void formatLangStr_data();
    void formatLangStr();

private:
    QString writeFile(const QByteArray &bytes);

    QTemporaryDir m_dir;
    int m_fileCount = 0;
};

namespace {

// MAIN and Yes give MAIN.Yes. Letter case is kept, so a key spelled differently counts as another
// one.
QString SectionKey(const QString &section, const QString &key)
{
    return section + u'.' + key;
}

// The "section.key" names of a language file's text, read line by line.
QSet<QString> KeysOfFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> keys;
    QString section;
    for (const QString &rawLine : SplitTextLines(DecodeText(file.readAll(), TTextEncoding::Detect))) {
        const QString line = rawLine.trimmed();
        // Tested before the "=" so that a bracketed line starts a section even if it contains one.
        // [MAIN] followed by "Yes = Tak" gives MAIN.Yes.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(u'='))
            keys.insert(SectionKey(section, line.left(line.indexOf(u'=')).trimmed()));
    }
    return keys;
}

// The texts of a language file by "section.key", read line by line.
QHash<QString, QString> TextsOfFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> texts;
    QString section;
    for (const QString &rawLine : SplitTextLines(DecodeText(file.readAll(), TTextEncoding::Detect))) {
        const QString line = rawLine.trimmed();
        // The value is all that follows the first "=", so "Yes = a=b" gives " a=b" with its
        // leading space. Of a key that occurs twice, the last text stays.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(u'='))
            texts.insert(SectionKey(section, line.left(line.indexOf(u'=')).trimmed()), line.mid(line.indexOf(u'=') + 1));
    }
    return texts;
}

// KAVRIN_SOURCE_DIR has to be a string literal, because it is joined with the rest at compile
// time. The file checked is the one in the source tree.
const QString ShippedEnglish = QStringLiteral(KAVRIN_SOURCE_DIR "/resources/lang/English.ini");

// A set has no fixed order, so sorting keeps the keys in a failure message the same from run to
// run.
QStringList Sorted(QSet<QString> set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

void TestAppStrings::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestAppStrings::writeFile(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("lang%1.ini").arg(++m_fileCount));
    // QVERIFY cannot be used in a function that returns a value, so a failed write ends the whole
    // program here.
    if (!WriteTestFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestAppStrings::loadOverlaysTexts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TextOf>("text");
    QTest::addColumn<QString>("expected");

    // A lambda without captures converts to the function pointer. Rows that write one in place
    // need the TextOf() cast, or << would take the lambda's own type instead of the column's.
    const TextOf yes = [](const TAppStrings &s) { return s.Main.Yes; };
    QTest::newRow("key of MAIN") << QByteArray("[MAIN]\r\nYes=Tak\r\n") << yes << "Tak";
    QTest::newRow("section and key in other letter case") << QByteArray("[main]\nYES = Tak\n") << yes << "Tak";
    QTest::newRow("other window")
        << QByteArray("[FILEINFO]\ncaption=Informacje\n")
        << TextOf([](const TAppStrings &s) { return s.FileInfo.Caption; }) << "Informacje";
    QTest::newRow("last section")
        << QByteArray("[CheckUpdate]\nCheckNow=Sprawdz\n")
        << TextOf([](const TAppStrings &s) { return s.CheckUpdate.CheckNow; }) << "Sprawdz";
    QTest::newRow("missing key keeps English")
        << QByteArray("[MAIN]\nYes=Tak\n")
        << TextOf([](const TAppStrings &s) { return s.Main.AudioCodec_DontCopy; }) << "Do not copy audio stream";
    // An empty value is not a missing key: the text becomes empty instead of keeping its English
    // value.
    QTest::newRow("empty value empties the text")
        << QByteArray("[Progress]\nlblSpeed=\n")
        << TextOf([](const TAppStrings &s) { return s.Progress.lblSpeed; }) << "";
    // Loading leaves both characters of an escape alone; turning them into a line break or tab is
    // left to FormatLangStr().
    QTest::newRow("escapes and placeholders stay as written")
        << QByteArray("[CheckUpdate]\nNoUpdates=Brak.\\n%s\\tkoniec\n")
        << TextOf([](const TAppStrings &s) { return s.CheckUpdate.NoUpdates; }) << "Brak.\\n%s\\tkoniec";
    QTest::newRow("unknown section and key ignored")
        << QByteArray("[Foo]\nYes=x\n[MAIN]\nBar=y\n") << yes << "Yes";

    const TextOf keepDates = [](const TAppStrings &s) { return s.Main.chKeepDates; };
    // The field chKeepDates is filled from the key chKeepFileDates, and KeepDates from
    // KeepFileDates. Renaming the keys after the fields would make existing language files lose
    // these texts.
    QTest::newRow("keep-dates box under its file key")
        << QByteArray("[MAIN]\nchKeepFileDates=Zachowaj daty\n") << keepDates << "Zachowaj daty";
    QTest::newRow("keep-dates box not under its field name")
        << QByteArray("[MAIN]\nchKeepDates=x\n") << keepDates << "Keep file dates";
    QTest::newRow("keep-dates hint under its file key")
        << QByteArray("[MAIN]\nKeepFileDates=Daty\n")
        << TextOf([](const TAppStrings &s) { return s.Main.KeepDates; }) << "Daty";

    // From here to the update window's close button, the rows offer a value for a text that is not
    // read from language files and expect the built-in one to stay.
    QTest::newRow("UAuto is never read")
        << QByteArray("[MAIN]\nUAuto=x\n")
        << TextOf([](const TAppStrings &s) { return s.Main.UAuto; }) << "AUTO";
    // The comparison stops after 12 characters, the length of "GOP size: %s", so the rest of the
    // text may change freely.
    QTest::newRow("GOP message is never read")
        << QByteArray("[MAIN]\nGOPSizeMustBeInteger=x\n")
        << TextOf([](const TAppStrings &s) { return s.Main.GOPSizeMustBeInteger.left(12); }) << "GOP size: %s";
    QTest::newRow("video aspect label is never read")
        << QByteArray("[FileInfo]\nlblVideoAspect=x\n")
        << TextOf([](const TAppStrings &s) { return s.FileInfo.lblVideoAspect; }) << "";
    QTest::newRow("detailed tab is never read")
        << QByteArray("[FileInfo]\ntabDetailedInfo=x\n")
        << TextOf([](const TAppStrings &s) { return s.FileInfo.tabDetailedInfo; }) << "Detailed info";
    QTest::newRow("tools window close is never read")
        << QByteArray("[ToolsInfo]\nactClose=x\n")
        << TextOf([](const TAppStrings &s) { return s.ToolsInfo.actClose; }) << "Close";
    QTest::newRow("update window close is never read")
        << QByteArray("[CheckUpdate]\nactClose=x\n")
        << TextOf([](const TAppStrings &s) { return s.CheckUpdate.actClose; }) << "Close";

    const TextOf optionsCaption = [](const TAppStrings &s) { return s.Options.Caption; };
    // These three letters lie outside Latin-1, so reading the file as Latin-1 could not produce
    // them.
    const QString polish = QStringLiteral("Opcje \u0105\u0119\u0142");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 with byte-order mark")
        << QByteArray(utf16.encode(QStringLiteral("[Options]\r\nCaption=") + polish + QStringLiteral("\r\n"))) << optionsCaption
        << polish;
    QTest::newRow("UTF-8 without byte-order mark")
        << (QByteArray("[Options]\nCaption=") + polish.toUtf8() + '\n') << optionsCaption << polish;
}

void TestAppStrings::loadOverlaysTexts()
{
    QFETCH(QByteArray, file);
    QFETCH(TextOf, text);
    QFETCH(QString, expected);

    TAppStrings strings;
    strings.LoadFromFile(writeFile(file));
    QCOMPARE(text(strings), expected);
}

void TestAppStrings::infoOnlyFileKeepsEnglishAndNamesTheLanguage()
{
    TAppStrings strings;
    strings.LoadFromFile(writeFile("[INFO]\nLangName_InEnglish=Polish\nLangName_Native=Polski\n"));
    QCOMPARE(strings.LanguageName, QStringLiteral("Polish"));
    // The language name takes part in the comparison, so it is set back first. Any difference left
    // is then a text that the file should not have touched.
    strings.LanguageName = QStringLiteral("English");
    QVERIFY(strings == TAppStrings());
}

void TestAppStrings::fileWithoutInfoLeavesLanguageNameEmpty()
{
    TAppStrings strings;
    // LanguageName starts as "English", so the empty name shows that loading cleared it and a file
    // without a name does not pass for English.
    strings.LoadFromFile(writeFile("[MAIN]\nYes=Tak\n"));
    QCOMPARE(strings.LanguageName, QString());
}

void TestAppStrings::unusableFileChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("unreadable file") << "unreadable";
}

void TestAppStrings::unusableFileChangesNothing()
{
    QFETCH(QString, kind);
    // Kept until the function ends, as the unreadable row needs the permissions in force while
    // LoadFromFile() runs.
    const FilePermissionsEnforced permissions;
    QVERIFY(permissions.active());

    TAppStrings strings;
    // Starting from a loaded language shows both kinds of damage: a fall back to English and a
    // partly read file would each differ from this state.
    strings.LoadFromFile(writeFile("[INFO]\nLangName_InEnglish=Polish\n[MAIN]\nYes=Tak\n"));
    const TAppStrings before = strings;

    QString path = m_dir.filePath(QStringLiteral("absent.ini"));
    if (kind == u"folder") {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.ini")));
        path = m_dir.filePath(QStringLiteral("folder.ini"));
    } else if (kind == u"unreadable") {
        path = writeFile("[INFO]\nLangName_InEnglish=German\n[MAIN]\nYes=Ja\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Confirms that the file really cannot be read; otherwise the row would test an ordinary
        // load.
        QVERIFY(!QFile(path).open(QIODevice::ReadOnly));
    }
    strings.LoadFromFile(path);
    QVERIFY(strings == before);
}

void TestAppStrings::setENRestoresEnglishAfterLoad()
{
    TAppStrings strings;
    // The texts without an English value are emptied too, so that a language file lacking them
    // does not show the previous language's words.
    strings.LoadFromFile(writeFile("[INFO]\nLangName_InEnglish=Polish\n[MAIN]\nYes=Tak\nNo=\n[About]\nCaption=O\n"
                                   "[FileInfo]\nlblBitsPerPixel=Bity/piksel\n[DirectoryList]\ncolActive=Aktywny\n"));
    // These checks prove that the load took effect, as SetEN() would otherwise have nothing to
    // undo.
    QCOMPARE(strings.Main.Yes, QStringLiteral("Tak"));
    QCOMPARE(strings.FileInfo.lblBitsPerPixel, QStringLiteral("Bity/piksel"));
    QCOMPARE(strings.DirectoryList.colActive, QStringLiteral("Aktywny"));
    strings.SetEN();
    QVERIFY(strings == TAppStrings());
    QCOMPARE(strings.LanguageName, QStringLiteral("English"));
}

// Each key of a language file must land in a field of its own and be written back from it.
void TestAppStrings::everyKeyReachesItsOwnText()
{
    const QList<TLangFileKey> keys = LanguageFileKeys();
    QHash<QString, int> perSection;
    QSet<QString> names;
    for (const TLangFileKey &key : keys) {
        ++perSection[key.Section];
        names.insert(SectionKey(key.Section, key.Key));
    }
    // A set keeps one of two equal names, so equal sizes mean that no section and key pair occurs
    // twice.
    QCOMPARE(names.size(), keys.size());
    // Adding or removing a key means changing its section's number here. The numbers add up to
    // 349.
    const QHash<QString, int> expectedCounts{
        {QStringLiteral("MAIN"), 215},     {QStringLiteral("Errors"), 5},   {QStringLiteral("FileInfo"), 61},
        {QStringLiteral("Options"), 22},   {QStringLiteral("About"), 1},    {QStringLiteral("Progress"), 19},
        {QStringLiteral("ToolsInfo"), 1},  {QStringLiteral("DirectoryList"), 14},
        {QStringLiteral("CheckUpdate"), 11},
    };
    QCOMPARE(perSection, expectedCounts);

    // Each key gets its own name as its text, such as MAIN.Yes=MAIN.Yes. If two keys shared a
    // field, the later one would win and the other would come back with the wrong name.
    const QString marked = m_dir.filePath(QStringLiteral("marked.ini"));
    {
        TVypMemIniFile ini(marked, TTextEncoding::Utf8);
        for (const TLangFileKey &key : keys)
            ini.WriteString(key.Section, key.Key, SectionKey(key.Section, key.Key));
        ini.UpdateFile();
    }
    TAppStrings strings;
    strings.LoadFromFile(marked);
    const QString written = m_dir.filePath(QStringLiteral("written.ini"));
    WriteLanguageFile(strings, QStringLiteral("Native"), written);

    const TVypMemIniFile back(written);
    // The marked file names no language, so the written name must be empty. The default "?" would
    // appear if the key itself were missing.
    QCOMPARE(back.ReadString(LangInfoSection, LangNameInEnglishKey, QStringLiteral("?")), QString());
    QCOMPARE(back.ReadString(LangInfoSection, LangNameNativeKey, QString()), QStringLiteral("Native"));
    for (const TLangFileKey &key : keys)
        QCOMPARE(back.ReadString(key.Section, key.Key, QString()), SectionKey(key.Section, key.Key));
}

// The English file and the translators' template the program ships are the writer's output for
// the built-in texts (the template names no language, so it is not offered as one). Set
// KAVRIN_WRITE_ENGLISH_LANG_FILE=1 to rewrite both after a built-in text has changed.
void TestAppStrings::shippedLanguageFilesMatchBuiltInTexts_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("languageName");
    QTest::addColumn<QString>("nativeName");
    QTest::newRow("English") << "English.ini" << "English" << "English";
    QTest::newRow("template") << "_Template.ini" << "" << "";
}

void TestAppStrings::shippedLanguageFilesMatchBuiltInTexts()
{
    QFETCH(QString, fileName);
    QFETCH(QString, languageName);
    QFETCH(QString, nativeName);
    TAppStrings english;
    english.LanguageName = languageName;
    const QString shipped = QStringLiteral(KAVRIN_SOURCE_DIR "/resources/lang/") + fileName;
    // Any value switches this on, even 0. The file in the source tree is overwritten before the
    // checks, which then look at the new one.
    if (qEnvironmentVariableIsSet("KAVRIN_WRITE_ENGLISH_LANG_FILE"))
        WriteLanguageFile(english, nativeName, shipped);
    QVERIFY(QFileInfo(shipped).isFile());

    // LanguageFileKeys() covers the texts but not these two, so they are added by hand; otherwise
    // they would be reported as unknown.
    QSet<QString> known{SectionKey(LangInfoSection, LangNameInEnglishKey),
                        SectionKey(LangInfoSection, LangNameNativeKey)};
    for (const TLangFileKey &key : LanguageFileKeys())
        known.insert(SectionKey(key.Section, key.Key));
    const QSet<QString> inFile = KeysOfFile(shipped);
    QCOMPARE(Sorted(inFile - known), QStringList()); // keys the program does not know
    QCOMPARE(Sorted(known - inFile), QStringList()); // texts the file lacks

    // Comparing key by key with a newly written file ignores the order of lines. The key is put
    // before both texts so that a failure names it.
    const QString fresh = m_dir.filePath(fileName);
    WriteLanguageFile(english, nativeName, fresh);
    const TVypMemIniFile shippedIni(shipped);
    const TVypMemIniFile freshIni(fresh);
    QCOMPARE(shippedIni.ReadString(LangInfoSection, LangNameNativeKey, QStringLiteral("?")), nativeName);
    for (const TLangFileKey &key : LanguageFileKeys()) {
        QCOMPARE(SectionKey(key.Section, key.Key) + u'=' + shippedIni.ReadString(key.Section, key.Key, QString()),
                 SectionKey(key.Section, key.Key) + u'=' + freshIni.ReadString(key.Section, key.Key, QString()));
    }

    TAppStrings loaded;
    loaded.LoadFromFile(shipped);
    QCOMPARE(loaded.LanguageName, languageName);
    QVERIFY(loaded == english);
}

// The English texts (the built-in ones, as the shipped file holds them) speak of what the program
// does on Linux, not of Windows files, programs and places.
void TestAppStrings::englishSpeaksOfNoWindowsThing_data()
{
    QTest::addColumn<QString>("pattern");
    // The \b limits a match to whole words, and letter case counts unless the pattern starts with
    // (?i): EXE is found, but ".exe" is not.
    QTest::newRow("executables") << R"(\bEXE\b)";
    QTest::newRow("libraries") << R"(\bDLL\b)";
    QTest::newRow("batch files") << R"(\bBAT\b)";
    QTest::newRow("the ZIP pack") << R"(\bZIP\b|_Pack\.zip)";
    QTest::newRow("Explorer") << R"(\bExplorer\b)";
    QTest::newRow("registry") << R"((?i)\bregistry\b)";
    QTest::newRow("Windows") << R"(\bWindows\b)";
    QTest::newRow("My folders") << R"(\bMy (Videos|Documents)\b)";
    QTest::newRow("Start menu") << R"((?i)\bstart menu\b)";
    QTest::newRow("creation time") << R"((?i)\bcreation\b)";
}

void TestAppStrings::englishSpeaksOfNoWindowsThing()
{
    QFETCH(QString, pattern);
    const QRegularExpression windowsThing(pattern);
    QVERIFY(windowsThing.isValid());
    const QHash<QString, QString> texts = TextsOfFile(ShippedEnglish);
    // An unreadable file would give no texts and so no matches, and the test would pass without
    // having looked at anything.
    QVERIFY(!texts.isEmpty());
    QStringList found;
    // All matches are collected before failing, so one run shows each text to change. Only values
    // are searched, so a key such as cbAfterConversion_CloseWindows may keep its name.
    for (auto text = texts.cbegin(); text != texts.cend(); ++text)
        if (windowsThing.match(text.value()).hasMatch())
            found << text.key() + u'=' + text.value();
    found.sort();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

// Where a text names a Linux way, it is the one the program takes.
void TestAppStrings::englishNamesTheLinuxWay_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("part");
    QTest::newRow("missing ffmpeg: the package") << "MAIN.FFmpegNotExists" << "sudo apt install ffmpeg";
    QTest::newRow("missing ffmpeg: the tools folder") << "MAIN.FFmpegNotExists" << "into the folder %s.";
    QTest::newRow("script export") << "MAIN.actSaveBAT" << "Save script...";
    QTest::newRow("dropped folders") << "DirectoryList.lblDragInfo" << "from the file manager";
    QTest::newRow("power off") << "MAIN.cbAfterConversion_CloseWindows" << "Shut down the computer";
}

void TestAppStrings::englishNamesTheLinuxWay()
{
    QFETCH(QString, key);
    QFETCH(QString, part);
    // A key missing from the file gives an empty text, which contains none of the parts and so
    // fails too.
    const QString text = TextsOfFile(ShippedEnglish).value(key);
    QVERIFY2(text.contains(part), qPrintable(key + u'=' + text));
}

void TestAppStrings::formatLangStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("arg1");
    QTest::addColumn<QString>("arg2");
    QTest::addColumn<QString>("expected");

    // A line break comes out as a carriage return and a line feed, so the two breaks in this text
    // give four characters.
    QTest::newRow("line breaks and one argument")
        << TAppStrings().Main.CannotDeleteFile << "/home/u/a b.ogv" << ""
        << "Cannot delete file:\r\n\r\n/home/u/a b.ogv";
    QTest::newRow("two arguments in order, third placeholder stays")
        << "%s and %s and %s" << "A" << "B" << "A and B and %s";
    QTest::newRow("tab") << "a\\tb" << "" << "" << "a\tb";
    QTest::newRow("empty argument removes its placeholder") << "Start from %s" << "" << "" << "Start from ";
    QTest::newRow("no placeholder ignores the arguments") << "Ready" << "A" << "B" << "Ready";
    // Inserted text must not be searched again. Replacing the first %s twice in a row would put B
    // into the first argument and give Open "/v/100B" with %s.
    QTest::newRow("placeholder inside the first argument is not filled")
        << "Open \"%s\" with %s" << "/v/100%s" << "B" << "Open \"/v/100%s\" with B";
    // Escapes are expanded in the text itself but not in what is put into it, so a backslash in a
    // file name survives.
    QTest::newRow("escapes inside an argument stay")
        << "%s" << "a\\nb\\tc" << "" << "a\\nb\\tc";
    QTest::newRow("placeholder in the product caption text")
        << TAppStrings().FileInfo.Report_Info << "Kavrin 1.3  [64-bit]" << ""
        << "Kavrin 1.3  [64-bit] - Video file information report";
}

void TestAppStrings::formatLangStr()
{
    QFETCH(QString, text);
    QFETCH(QString, arg1);
    QFETCH(QString, arg2);
    QFETCH(QString, expected);
    QCOMPARE(FormatLangStr(text, arg1, arg2), expected);
}

// No test here creates a widget, so the guiless variant is enough and the run needs no display.
QTEST_GUILESS_MAIN(TestAppStrings)
#include "tst_appstrings.moc"
