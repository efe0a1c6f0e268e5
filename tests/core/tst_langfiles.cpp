/*
 * Tests TLangIniList by writing small INI files into temporary folders, listing them with
 * AddIniFilesFromDir and comparing the resulting items. The initTestCase slot fills one shared
 * folder before the other slots run; tests that need a locked or an oversized file make a folder
 * of their own. The look-up tests touch no disk: they search a fixed list of three items built by
 * LookupList. Wherever a folder is listed, the section and key of the display name are set first,
 * because they decide which files get in.
 */
#include "base/meminifile.h"
#include "core/langfiles.h"
#include "tests/support/filepermissions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

// The list of language files of a folder and the look-ups over it.
class TestLangFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void addIniFilesFromDir_data();
    void addIniFilesFromDir();
    void missingFolderAddsNothing();
    void unreadableFileIsPassedOver();
    void onlyTheStartOfAFileIsRead_data();
    void onlyTheStartOfAFileIsRead();
    void getItemByNativeName_data();
    void getItemByNativeName();
    void getItemByShortFileName_data();
    void getItemByShortFileName();
    void getItemOutsideTheListRaises();

private:
    void writeFile(const QString &name, const QByteArray &bytes);
    [[nodiscard]] static TLangIniList LookupList();

    // Filled once by initTestCase and only read afterwards. A file added here changes what
    // addIniFilesFromDir finds, so its expected rows must change too.
    QTemporaryDir m_dir;
};

// QVERIFY and QCOMPARE return from this helper only. After a failure the caller carries on, though
// the test is already marked as failed.
void TestLangFiles::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestLangFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    writeFile(QStringLiteral("Polish.ini"), "[INFO]\nLangName_InEnglish=Polish\nLangName_Native=Polski\n[MAIN]\nYes=Tak\n");
    // A byte order mark, CR LF line ends and an upper-case extension must all be accepted. The
    // mark stands right before the section header, so a reader that kept it would not find the
    // section.
    writeFile(QStringLiteral("english.INI"), "\xEF\xBB\xBF[INFO]\r\nLangName_InEnglish=English\r\nLangName_Native=English\r\n");
    // Section and key are in lower case here and must still match. There is no native name, so
    // that field is expected empty.
    writeFile(QStringLiteral("Latvian.ini"), "[info]\nlangname_inenglish=Latvian\n");
    // German.ini lacks the English name and Blank.ini has it empty. Both are left out when the
    // English name is the display name, and both are listed when the native name is.
    writeFile(QStringLiteral("German.ini"), "[INFO]\nLangName_Native=Deutsch\n");
    writeFile(QStringLiteral("Blank.ini"), "[INFO]\nLangName_InEnglish=\nLangName_Native=Blank\n");
    writeFile(QStringLiteral("Czech.txt"), "[INFO]\nLangName_InEnglish=Czech\n");
    // Files in a subfolder are not listed, so Dutch is in no expected row.
    writeFile(QStringLiteral("sub/Dutch.ini"), "[INFO]\nLangName_InEnglish=Dutch\n");
    // A language file installed as a link to a shared copy is listed like any other.
    writeFile(QStringLiteral("sub/Welsh.ini"), "[INFO]\nLangName_InEnglish=Welsh\n");
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("sub/Welsh.ini")), m_dir.filePath(QStringLiteral("Welsh.ini"))));
}

void TestLangFiles::addIniFilesFromDir_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("displayNameID");
    // Per item: file name, display name, English name, native name.
    QTest::addColumn<QList<QStringList>>("expected");

    // The order ignores case: a plain comparison by character code would put english.INI after
    // Welsh.ini.
    const QList<QStringList> byEnglishName{
        {"english.INI", "English", "English", "English"},
        {"Latvian.ini", "Latvian", "Latvian", ""},
        {"Polish.ini", "Polish", "Polish", "Polski"},
        {"Welsh.ini", "Welsh", "Welsh", ""},
    };
    QTest::newRow("extension without dot") << "ini" << "LangName_InEnglish" << byEnglishName;
    QTest::newRow("extension with dot") << ".ini" << "LangName_InEnglish" << byEnglishName;
    // This row shows that items are sorted by file name, not by display name: German.ini follows
    // english.INI although Deutsch sorts before English.
    QTest::newRow("display name from the native name")
        << "ini" << "LangName_Native"
        << QList<QStringList>{
               {"Blank.ini", "Blank", "", "Blank"},
               {"english.INI", "English", "English", "English"},
               {"German.ini", "Deutsch", "", "Deutsch"},
               {"Polish.ini", "Polski", "Polish", "Polski"},
           };
    QTest::newRow("other extension") << "txt" << "LangName_InEnglish"
                                     << QList<QStringList>{{"Czech.txt", "Czech", "Czech", ""}};
}

void TestLangFiles::addIniFilesFromDir()
{
    QFETCH(QString, ext);
    QFETCH(QString, displayNameID);
    QFETCH(QList<QStringList>, expected);

    TLangIniList list;
    list.SectionWithDisplayName = QStringLiteral("INFO");
    list.DisplayNameID = displayNameID;
    list.AddIniFilesFromDir(m_dir.path(), ext);

    QList<QStringList> found;
    for (int i = 0; i < list.Count(); ++i) {
        const TLangIniListItem &item = list.GetItem(i);
        // absolutePath does not resolve links, so the Welsh item must carry the path of the link
        // in the listed folder, not that of its target in sub.
        QCOMPARE(QFileInfo(item.FileName).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
        found.append({QFileInfo(item.FileName).fileName(), item.DisplayName, item.LangName_InEnglish,
                      item.LangName_Native});
    }
    // Comparing the whole list also proves that the files missing from the row were left out.
    QCOMPARE(found, expected);
}

void TestLangFiles::missingFolderAddsNothing()
{
    TLangIniList list;
    list.SectionWithDisplayName = QStringLiteral("INFO");
    list.DisplayNameID = QStringLiteral("LangName_InEnglish");
    list.AddIniFilesFromDir(m_dir.filePath(QStringLiteral("lang")), QStringLiteral("ini"));
    QCOMPARE(list.Count(), 0);
}

void TestLangFiles::unreadableFileIsPassedOver()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString locked = dir.filePath(QStringLiteral("A.ini"));
    for (const QString &path : {locked, dir.filePath(QStringLiteral("B.ini"))}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[INFO]\nLangName_InEnglish=Some\n");
    }
    // Leaves the owner the right to write but not to read.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    const FilePermissionsEnforced permissions;
    QVERIFY(permissions.active());
    // Makes sure that the file really cannot be read; otherwise the count below would not test a
    // failed open.
    QVERIFY(!QFile(locked).open(QIODevice::ReadOnly));

    TLangIniList list;
    list.SectionWithDisplayName = QStringLiteral("INFO");
    list.DisplayNameID = QStringLiteral("LangName_InEnglish");
    list.AddIniFilesFromDir(dir.path(), QStringLiteral("ini"));
    QCOMPARE(list.Count(), 1);
    QCOMPARE(QFileInfo(list.GetItem(0).FileName).fileName(), QStringLiteral("B.ini"));
}

// The list reads the names at the start of each file only: a file far larger than an INI file may
// be is offered all the same (and read only when chosen), one whose names come later is not.
void TestLangFiles::onlyTheStartOfAFileIsRead_data()
{
    QTest::addColumn<qint64>("padding"); // bytes of comment before the names
    QTest::addColumn<bool>("listed");
    QTest::newRow("names at the start of a huge file") << qint64(0) << true;
    // The names take 55 bytes, so they end 5 bytes before the limit.
    QTest::newRow("names end just within the start") << TLangIniList::ListedBytes - 60 << true;
    // Of the last 28 bytes before the limit, "[INFO]" and its line end take 7 and
    // "LangName_InEnglish=" takes 19, which leaves "La" of "Large". Such a cut name must not be
    // shown as if it were whole.
    QTest::newRow("name cut by the end of the start") << TLangIniList::ListedBytes - 28 << false;
    QTest::newRow("names beyond the start") << TLangIniList::ListedBytes << false;
}

void TestLangFiles::onlyTheStartOfAFileIsRead()
{
    QFETCH(qint64, padding);
    QFETCH(bool, listed);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Large.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray names = "[INFO]\nLangName_InEnglish=Large\nLangName_Native=Grande\n";
    QCOMPARE(names.size(), 55);
    // Two bytes for "; ", padding - 3 for the fill and one for the line end make exactly padding
    // bytes. The max keeps the fill from going negative for padding 0, where the comment is not
    // written at all.
    const QByteArray comment = "; " + QByteArray(std::max<qint64>(padding - 3, 0), 'x') + '\n';
    QVERIFY(file.write((padding > 0 ? comment : QByteArray()) + names) > 0);
    // Growing the file after the write keeps the names in place and makes it one byte larger than
    // MaxFileBytes.
    QVERIFY(file.resize(TVypMemIniFile::MaxFileBytes + 1));
    file.close();

    TLangIniList list;
    list.SectionWithDisplayName = QStringLiteral("INFO");
    list.DisplayNameID = QStringLiteral("LangName_InEnglish");
    list.AddIniFilesFromDir(dir.path(), QStringLiteral("ini"));
    QCOMPARE(list.Count(), listed ? 1 : 0);
    if (listed)
        QCOMPARE(list.GetItem(0).LangName_Native, QStringLiteral("Grande"));
}

TLangIniList TestLangFiles::LookupList()
{
    TLangIniList list;
    const QStringList files{"/l/pl.ini", "/l/de.ini", "/l/PL2.ini"};
    const QStringList natives{"Polski", "Deutsch", "polski"};
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Each item is filled through the reference before the next Add. The first and third
        // native names differ only in case, which the test for equal names relies on.
        TLangIniListItem &item = list.Add();
        item.FileName = files[i];
        item.LangName_Native = natives[i];
    }
    return list;
}

void TestLangFiles::getItemByNativeName_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("fileName"); // empty: none found
    QTest::newRow("other case and blanks") << "  DEUTSCH " << "/l/de.ini";
    QTest::newRow("first of two equal names") << "POLSKI" << "/l/pl.ini";
    QTest::newRow("unknown") << "Dansk" << "";
}

void TestLangFiles::getItemByNativeName()
{
    QFETCH(QString, wanted);
    QFETCH(QString, fileName);
    const TLangIniList list = LookupList();
    const TLangIniListItem *item = list.GetItemByNativeName(wanted);
    // A null result becomes an empty string, which cannot be mistaken for a hit since every item
    // has a file name.
    QCOMPARE(item ? item->FileName : QString(), fileName);
}

void TestLangFiles::getItemByShortFileName_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("other case and blanks") << " pl2.INI " << "/l/PL2.ini";
    QTest::newRow("exact") << "de.ini" << "/l/de.ini";
    // Only the last part of the stored path is compared, so neither the full path nor the folder
    // name finds an item.
    QTest::newRow("full path is not a short name") << "/l/de.ini" << "";
    QTest::newRow("folder") << "l" << "";
}

void TestLangFiles::getItemByShortFileName()
{
    QFETCH(QString, wanted);
    QFETCH(QString, fileName);
    const TLangIniList list = LookupList();
    const TLangIniListItem *item = list.GetItemByShortFileName(wanted);
    QCOMPARE(item ? item->FileName : QString(), fileName);
}

void TestLangFiles::getItemOutsideTheListRaises()
{
    const TLangIniList list = LookupList();
    // With three items, 2 is the last valid index; 3 and -1 lie just outside on either side.
    QCOMPARE(list.GetItem(2).FileName, QStringLiteral("/l/PL2.ini"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)list.GetItem(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)list.GetItem(-1));
}

QTEST_GUILESS_MAIN(TestLangFiles)
#include "tst_langfiles.moc"
