/*
 * Checks how folder lists are written, read and pruned as INI-like text in which an entry is a
 * section with an Active flag and a bracketed Value. Data functions supply the rows, and the test
 * function of the same name fetches them by column name. Files live in a temporary folder that
 * init() replaces before each test, so nothing carries over. Writing is compared byte for byte and
 * reading starts from hand-made bytes, so a mistake made alike on both sides cannot hide in the
 * round trips.
 */
#include "core/folderlists.h"
#include "tests/support/testfiles.h"

#include "base/exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Items = QList<TListFileRec>;

// Folder-list files: the written layout, reading hand-made files, round trips and de-duplication.
class TestFolderLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void writtenLayout_data();
    void writtenLayout();
    void sectionsAreNumberedFromOne();
    void roundTrip_data();
    void roundTrip();
    void loadHandMadeFile_data();
    void loadHandMadeFile();
    void loadAppendsAndMissingFileAddsNothing();
    void failedSaveKeepsOldFile();
    void folderWithLineBreakIsRefused_data();
    void folderWithLineBreakIsRefused();
    void removeDuplicates_data();
    void removeDuplicates();
    void longListIsNotDeduplicated();

private:
    // Usable only after init() has made the folder.
    [[nodiscard]] QString path(const QString &name) const { return m_dir->filePath(name); }
    // Assigning a new folder deletes the former one with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Kept out of the rows because writtenLayout() puts it in front of the expected bytes; the row for
// an empty list therefore still expects these three bytes.
const QByteArray Bom("\xEF\xBB\xBF");

} // namespace

void TestFolderLists::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFolderLists::writtenLayout_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("addEncodingLine");
    QTest::addColumn<bool>("trimDirs");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QByteArray>("expected");

    // The second path ends in a blank, not a slash, so trimming leaves it alone; blanks are part
    // of a folder's name.
    const Items two{{true, "/home/u/Videos/"}, {false, " /mnt/x "}};
    // The comment starts with a line break, so its first line is empty and becomes the lone ";"
    // below the encoding line. Lines that already begin with ";" get no second one.
    QTest::newRow("history with comment") << two << true << true << QStringLiteral("\r\n;List of directories\r\n;")
                                          << QByteArray(";Encoding: UTF-8\r\n;\r\n;List of directories\r\n;\r\n"
                                                        "[Item_01]\r\nActive=1\r\nValue=[/home/u/Videos]\r\n\r\n"
                                                        "[Item_02]\r\nActive=0\r\nValue=[ /mnt/x ]\r\n\r\n");
    QTest::newRow("no encoding line, paths kept") << two << false << false << QString()
                                                  << QByteArray("[Item_01]\r\nActive=1\r\nValue=[/home/u/Videos/]\r\n\r\n"
                                                                "[Item_02]\r\nActive=0\r\nValue=[ /mnt/x ]\r\n\r\n");
    // Without the mark, the comment line "[Item_01]" would be read back as a section.
    QTest::newRow("comment lines get their mark") << Items{} << false << false << QStringLiteral("first\n[Item_01]\n;third")
                                                  << QByteArray(";first\r\n;[Item_01]\r\n;third\r\n");
    // Trimming the only slash would leave an empty path, which the reader skips, so the root would
    // be lost.
    QTest::newRow("root stays") << Items{{true, "/"}} << false << true << QString()
                                << QByteArray("[Item_01]\r\nActive=1\r\nValue=[/]\r\n\r\n");
    QTest::newRow("empty list") << Items{} << false << false << QString() << QByteArray();
}

void TestFolderLists::writtenLayout()
{
    QFETCH(Items, items);
    QFETCH(bool, addEncodingLine);
    QFETCH(bool, trimDirs);
    QFETCH(QString, comment);
    QFETCH(QByteArray, expected);
    const QString file = path("list.dirlist");
    QVERIFY(SaveListFile(file, items, addEncodingLine, trimDirs, comment));
    QCOMPARE(ReadTestFile(file), Bom + expected);
}

void TestFolderLists::sectionsAreNumberedFromOne()
{
    Items items;
    // Even numbers are active, so entries 9 and 99 expect Active=0 and entry 100 expects Active=1.
    for (int i = 1; i <= 100; ++i)
        AddListFileRec(i % 2 == 0, QStringLiteral("/d/%1").arg(i), items);
    const QString file = path("long.dirlist");
    QVERIFY(SaveListFile(file, items, true, true, QString()));
    const QByteArray bytes = ReadTestFile(file);
    // Numbers are padded to two digits and simply grow to three at 100.
    QVERIFY(bytes.contains("[Item_09]\r\nActive=0\r\nValue=[/d/9]\r\n"));
    QVERIFY(bytes.contains("[Item_99]\r\nActive=0\r\nValue=[/d/99]\r\n"));
    QVERIFY(bytes.contains("[Item_100]\r\nActive=1\r\nValue=[/d/100]\r\n"));
    Items loaded;
    LoadListFile(file, loaded, true);
    // The file order must be kept over the step from two to three digits: sorted as text, Item_100
    // would come before Item_11.
    QCOMPARE(loaded, items);
}

void TestFolderLists::roundTrip_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("trimDirs");
    QTest::addColumn<Items>("expected");

    // Paths that could be damaged on the way: the root, outer blanks, brackets like those around
    // the value, a final dot and letters outside ASCII.
    const Items paths{{true, "/"},
                      {false, "/media/films/"},
                      {true, "  /leading and trailing blanks  "},
                      {true, "/[bracketed]"},
                      {false, "/ends in dot."},
                      {true, "/tmp/ü ß/"}};
    // Only the two paths that end in a slash after a name change; the root keeps its slash.
    QTest::newRow("trimmed") << paths << true
                             << Items{{true, "/"},
                                      {false, "/media/films"},
                                      {true, "  /leading and trailing blanks  "},
                                      {true, "/[bracketed]"},
                                      {false, "/ends in dot."},
                                      {true, "/tmp/ü ß"}};
    QTest::newRow("as given") << paths << false << paths;
}

void TestFolderLists::roundTrip()
{
    QFETCH(Items, items);
    QFETCH(bool, trimDirs);
    QFETCH(Items, expected);
    const QString file = path("directories.ini");
    // The same trimDirs goes to the writer and the reader, so the untrimmed row shows that neither
    // side trims unasked.
    QVERIFY(SaveListFile(file, items, true, trimDirs, QStringLiteral("\r\n;List of directories\r\n;")));
    Items loaded;
    LoadListFile(file, loaded, trimDirs);
    QCOMPARE(loaded, expected);
}

void TestFolderLists::loadHandMadeFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("trimDirs");
    QTest::addColumn<Items>("expected");

    // The entry from [zeta] comes first although [alpha] sorts before it, and an entry without an
    // Active line counts as active.
    QTest::newRow("any section name, file order")
        << QByteArray("[zeta]\nActive=0\nValue=[/z]\n[alpha]\nValue=[/a]\n") << false
        << Items{{false, "/z"}, {true, "/a"}};
    // Brackets are optional on reading, and the byte order mark must not become part of the first
    // section's name.
    QTest::newRow("value without brackets") << QByteArray("\xEF\xBB\xBF[Item_01]\r\nActive=1\r\nValue=/srv/video\r\n")
                                            << false << Items{{true, "/srv/video"}};
    // Item_01, Item_02 and Item_03 name no folder in three different ways, so only Item_04 gives a
    // record.
    QTest::newRow("empty brackets and missing value are skipped")
        << QByteArray("[Item_01]\nValue=[]\n[Item_02]\nActive=1\n[Item_03]\nValue=\n[Item_04]\nValue=[/kept]\n")
        << false << Items{{true, "/kept"}};
    QTest::newRow("blank section name is skipped") << QByteArray("[ ]\nValue=[/x]\n[b]\nValue=[/y]\n") << false
                                                   << Items{{true, "/y"}};
    // A number other than 0 means active, as 7 does; "no" is not a number and gives the same
    // result as a missing line.
    QTest::newRow("active read as a number") << QByteArray("[a]\nActive=7\nValue=[/x]\n[b]\nActive=no\nValue=[/y]\n")
                                             << false << Items{{true, "/x"}, {true, "/y"}};
    QTest::newRow("trailing slash trimmed on read") << QByteArray("[a]\nValue=[/x/]\n[b]\nValue=[/]\n") << true
                                                    << Items{{true, "/x"}, {true, "/"}};
    // Only the outer pair belongs to the file format: [[x]] gives the folder [x].
    QTest::newRow("only one bracket pair removed") << QByteArray("[a]\nValue=[[x]]\n") << false
                                                   << Items{{true, "[x]"}};
}

void TestFolderLists::loadHandMadeFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, trimDirs);
    QFETCH(Items, expected);
    const QString file = path("hand.dirlist");
    QVERIFY(WriteTestFile(file, content));
    Items loaded;
    LoadListFile(file, loaded, trimDirs);
    QCOMPARE(loaded, expected);
}

void TestFolderLists::loadAppendsAndMissingFileAddsNothing()
{
    // The list starts with an entry so that a load which cleared it first would be noticed.
    Items items{{false, "/before"}};
    LoadListFile(path("missing.dirlist"), items, true);
    QCOMPARE(items, (Items{{false, "/before"}}));

    const QString file = path("one.dirlist");
    QVERIFY(SaveListFile(file, Items{{true, "/after"}}, true, true, QString()));
    LoadListFile(file, items, true);
    QCOMPARE(items, (Items{{false, "/before"}, {true, "/after"}}));
    // The result is the new entry's index: two entries were there, so the third has index 2.
    QCOMPARE(AddListFileRec(true, QStringLiteral("/third"), items), qsizetype(2));
    ClearListFileRecs(items);
    QVERIFY(items.isEmpty());
}

void TestFolderLists::failedSaveKeepsOldFile()
{
    // Missing parent folders are not created; the save reports failure by its result.
    QVERIFY(!SaveListFile(path("no/such/folder/list.dirlist"), Items{{true, "/x"}}, true, true, QString()));

    // A folder in the way of the file: the write fails and nothing is lost.
    const QString blocked = path("blocked");
    QVERIFY(QDir().mkpath(blocked));
    QVERIFY(!SaveListFile(blocked, Items{{true, "/x"}}, true, true, QString()));
    QVERIFY(QFileInfo(blocked).isDir());
}

void TestFolderLists::folderWithLineBreakIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    // The writer would add the closing bracket to "Value=[/home" and so complete a second entry
    // for /home.
    QTest::newRow("LF") << QStringLiteral("/media/a\n[Item_02]\nValue=[/home");
    QTest::newRow("CR") << QStringLiteral("/media/a\rb");
    QTest::newRow("CR LF") << QStringLiteral("/media/a\r\nb");
    QTest::newRow("at the end") << QStringLiteral("/media/a\n");
}

// A line break would end the entry: the file would read back as other, perhaps existing, folders.
// Such a folder is refused with an error that names it, and the file stays as it was.
void TestFolderLists::folderWithLineBreakIsRefused()
{
    QFETCH(QString, folder);
    const QString file = path("directories.ini");
    // The file gets known content first, so that a partly done or emptied file would differ from
    // it.
    QVERIFY(SaveListFile(file, Items{{true, "/kept"}}, true, true, QString()));
    const QByteArray before = ReadTestFile(file);

    // The bad folder is in the middle: a writer that checked entries while writing would already
    // have put /first into the file.
    const Items items{{true, "/first"}, {false, folder}, {true, "/last"}};
    // Trimming must neither skip the check nor quietly remove the line break at the end of a
    // folder.
    for (const bool trimDirs : {false, true}) {
        try {
            (void)SaveListFile(file, items, true, trimDirs, QString());
            QFAIL("the folder was accepted");
        } catch (const EConvertError &error) {
            QVERIFY2(error.message().contains(folder), qPrintable(error.message()));
        }
        QCOMPARE(ReadTestFile(file), before);
    }
}

void TestFolderLists::removeDuplicates_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<Items>("expected");

    // The survivor keeps its own place, spelling and flag: /Video with its active flag goes, and
    // the inactive /video/ stays last.
    QTest::newRow("last of equal folders stays")
        << Items{{true, "/Video"}, {false, "/films/"}, {false, "/video/"}} << true
        << Items{{false, "/films/"}, {false, "/video/"}};
    QTest::newRow("case counts unless ignored")
        << Items{{true, "/Video"}, {false, "/films/"}, {false, "/video/"}} << false
        << Items{{true, "/Video"}, {false, "/films/"}, {false, "/video/"}};
    // Blanks and the trailing slash are dropped for the comparison only: " /a " equals "/a/", and
    // the kept entry is still written "/a/".
    QTest::newRow("blanks and trailing slash do not count")
        << Items{{false, " /a "}, {true, "/b"}, {true, "/a/"}, {false, "/b/"}} << false
        << Items{{true, "/a/"}, {false, "/b/"}};
    QTest::newRow("root") << Items{{true, "/"}, {false, "/"}} << false << Items{{false, "/"}};
    QTest::newRow("one entry") << Items{{true, "/x"}} << false << Items{{true, "/x"}};
    QTest::newRow("empty") << Items{} << true << Items{};
}

void TestFolderLists::removeDuplicates()
{
    QFETCH(Items, items);
    QFETCH(bool, ignoreCase);
    QFETCH(Items, expected);
    RemoveListFileDuplicates(items, ignoreCase);
    QCOMPARE(items, expected);
}

void TestFolderLists::longListIsNotDeduplicated()
{
    Items items;
    for (int i = 0; i < 1000; ++i)
        AddListFileRec(true, QStringLiteral("/same"), items);
    // Copied before the extra entry is added, so the two lists lie on either side of the limit,
    // with 1000 and 1001 entries.
    Items longer = items;
    AddListFileRec(true, QStringLiteral("/same"), longer);

    RemoveListFileDuplicates(longer, false);
    // Above 1000 entries the list is left untouched, while exactly 1000 are still reduced to one.
    QCOMPARE(longer.size(), qsizetype(1001));
    RemoveListFileDuplicates(items, false);
    QCOMPARE(items, (Items{{true, "/same"}}));
}

// The lists need no window, so the tests run with a plain core application.
QTEST_GUILESS_MAIN(TestFolderLists)
#include "tst_folderlists.moc"
