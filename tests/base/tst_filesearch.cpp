/*
 * Builds a small tree in a temporary folder once, then runs the mask match, the tests of single
 * entries, the folder listing and the whole search against it, comparing full paths in their exact
 * order. Most tests are pairs: a function ending in _data fills a table and its partner runs once
 * per row, fetching the columns by name. The tree under m_root is shared and only read after
 * initTestCase(), so the tests do not depend on each other's order. The names that are not valid
 * UTF-8 live in a second folder beside the root, made on first use, so that the counts expected
 * for the root stay fixed.
 */
#include "base/files.h"
#include "base/filesearch.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file search over a tree with mixed-case names, links to files and folders, a link loop,
// a dangling link, a FIFO and a folder that looks like a file.
class TestFileSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. When a check in it fails, Qt Test skips the test functions, so
    // no test sees half a tree.
    void initTestCase();
    void cleanupTestCase();
    void matchesFileMask_data();
    void matchesFileMask();
    void entryTests_data();
    void entryTests();
    void findFiles_data();
    void findFiles();
    void fillDirList_data();
    void fillDirList();
    void fillDirListInRoot();
    void dirFoundCallbackStopsBeforeAnyFile();
    void fileCallbackGetsCountsAndStops();
    void listingCallbackEndsEachFolder();
    void nonTextNamesAreSetApart();
    void nonTextNamedEntries_data();
    void nonTextNamedEntries();

private:
    // Turns names relative to the root into the full paths the search returns, in the same order.
    [[nodiscard]] QStringList inRoot(const QStringList &relative) const;
    // The folder "raw" beside the root, with names that are not valid UTF-8; made once.
    [[nodiscard]] QString rawFolder();

    // Removes the folder and what is in it when the test object is destroyed.
    QTemporaryDir m_temp;
    // Set by initTestCase(), without a trailing slash; the tests add the slash themselves, and
    // inRoot() relies on that.
    QString m_root;
};

void TestFileSearch::initTestCase()
{
    QVERIFY(m_temp.isValid());
    m_root = m_temp.path() + QStringLiteral("/root");
    QDir top(m_temp.path());
    // x.ini is a folder on purpose: it matches "*.ini" by name, yet must be searched as a folder
    // and not listed as a file. The folder other lies outside the root and is reached from it only
    // through a link.
    for (const char *dir : {"root/alpha", "root/Beta", "root/Zeta/Deep", "root/x.ini", "other"})
        QVERIFY(top.mkpath(QString::fromUtf8(dir)));
    // The upper and lower case names are mixed so that a plain comparison by character code, which
    // puts "Zeta" before "alpha", would give another order than the one expected below.
    for (const char *file : {"root/A.ini", "root/b.ini", "root/note.txt", "root/alpha/a.ini", "root/Beta/b.ini",
                             "root/Zeta/z.ini", "root/Zeta/Deep/d.ini", "root/x.ini/inner.ini", "other/o.ini"})
        QVERIFY2(WriteTestFile(top.filePath(QString::fromUtf8(file)), "data"), file);
    // The link targets are relative and are resolved from the folder that holds the link, so
    // linked.ini leads to root/note.txt. Its own name matches "*.ini" while the name of its target
    // does not, which shows that the mask is applied to the link's name.
    QVERIFY(QFile::link(QStringLiteral("note.txt"), m_root + QStringLiteral("/linked.ini")));
    QVERIFY(QFile::link(QStringLiteral("missing"), m_root + QStringLiteral("/dangling.ini")));
    // Leads back to the root itself. Followed without a memory of visited folders, it would give
    // root/loop/loop/... down to the depth limit.
    QVERIFY(QFile::link(QStringLiteral("."), m_root + QStringLiteral("/loop")));
    QVERIFY(QFile::link(QStringLiteral("alpha"), m_root + QStringLiteral("/alphaLink")));
    QVERIFY(QFile::link(QStringLiteral("../other"), m_root + QStringLiteral("/outside")));
    // A FIFO is neither a folder nor a regular file, and opening one for reading can block, so it
    // has to be told apart by its type and not by its name.
    QCOMPARE(::mkfifo(QFile::encodeName(m_root + QStringLiteral("/fifo.ini")).constData(), 0644), 0);
}

void TestFileSearch::cleanupTestCase()
{
    // The names in this folder do not survive the conversion to QString and back, so it is removed
    // by the support function before m_temp clears the rest.
    QVERIFY(RemoveTestTree(m_temp.path() + QStringLiteral("/raw")));
}

QStringList TestFileSearch::inRoot(const QStringList &relative) const
{
    QStringList paths;
    for (const QString &name : relative)
        paths.append(m_root + u'/' + name);
    return paths;
}

void TestFileSearch::matchesFileMask_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");
    QTest::newRow("extension") << "a.ini" << "*.ini" << true;
    QTest::newRow("extension ignores case") << "A.INI" << "*.ini" << true;
    QTest::newRow("longer extension") << "a.ini.bak" << "*.ini" << false;
    // "*.*" is not taken literally: it stands for every name, with or without a dot.
    QTest::newRow("*.* takes a name without dot") << "README" << "*.*" << true;
    QTest::newRow("* takes everything") << ".hidden" << "*" << true;
    QTest::newRow("? is one character") << "abc" << "a?c" << true;
    QTest::newRow("? is not zero characters") << "ac" << "a?c" << false;
    // The star first tries to end at the first "b", where "c" follows instead of "d". The match
    // must then go back and let the star take "bc", so that "bd" meets the end of the name.
    QTest::newRow("star backtracks") << "abcbd" << "a*bd" << true;
    QTest::newRow("two stars") << "aXbYc" << "a*b*c" << true;
    QTest::newRow("trailing stars") << "ab" << "ab**" << true;
    QTest::newRow("prefix only") << "abc" << "ab" << false;
    QTest::newRow("non-ASCII case") << "Größe.VSF" << "größe.vsf" << true;
    // An empty mask is not a wildcard; it does not match a name that has characters.
    QTest::newRow("empty mask") << "a" << "" << false;
}

void TestFileSearch::matchesFileMask()
{
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    QCOMPARE(MatchesFileMask(name, mask), matches);
}

void TestFileSearch::entryTests_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("attr");
    // For a link this tells about the target: true when it leads to a regular file, false when it
    // dangles or leads to a folder.
    QTest::addColumn<bool>("regular");
    QTest::addColumn<bool>("acceptLinks");
    QTest::addColumn<bool>("validFile");
    QTest::addColumn<bool>("validDir");
    QTest::newRow("file") << "a" << faNormal << true << false << true << false;
    QTest::newRow("read-only hidden file") << ".a" << (faReadOnly | faHidden) << true << false << true << false;
    QTest::newRow("FIFO") << "f" << faNormal << false << true << false << false;
    QTest::newRow("link to file refused") << "l" << faSymLink << true << false << false << false;
    QTest::newRow("link to file accepted") << "l" << faSymLink << true << true << true << false;
    QTest::newRow("dangling link") << "l" << faSymLink << false << true << false << false;
    QTest::newRow("folder") << "d" << faDirectory << false << false << false << true;
    // Both dot entries are refused even with links accepted. Taken as folders, they would lead the
    // search back to the same folder or up out of the tree.
    QTest::newRow("dot") << "." << faDirectory << false << true << false << false;
    QTest::newRow("dot dot") << ".." << faDirectory << false << true << false << false;
    // A link to a folder carries both attribute bits, so the folder bit alone does not decide:
    // acceptLinks has to be true as well.
    QTest::newRow("link to folder refused") << "d" << (faDirectory | faSymLink) << false << false << false << false;
    QTest::newRow("link to folder accepted") << "d" << (faDirectory | faSymLink) << false << true << false << true;
}

void TestFileSearch::entryTests()
{
    QFETCH(QString, name);
    QFETCH(quint32, attr);
    QFETCH(bool, regular);
    QFETCH(bool, acceptLinks);
    QFETCH(bool, validFile);
    QFETCH(bool, validDir);
    // The fields are given by position: name, attributes, regular. Both tests look at this record
    // alone, so no such file needs to exist.
    const TSearchRec entry{name, attr, regular};
    QCOMPARE(IsValidFileRec(entry, acceptLinks), validFile);
    QCOMPARE(IsValidDirRec(entry, acceptLinks), validDir);
}

void TestFileSearch::findFiles_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("startSuffix");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("linkDirs");
    QTest::addColumn<bool>("linkFiles");
    QTest::addColumn<QStringList>("expected");
    // dangling.ini, fifo.ini and the folder x.ini match the mask too and are left out because of
    // what they are. The order ignores case.
    const QStringList topIni{"A.ini", "b.ini", "linked.ini"};
    // One file for each folder directly below the root. alphaLink and loop add nothing, because
    // alpha and the root have been searched under their own names by then; outside is the only way
    // to other and so does count.
    const QStringList level1{"alpha/a.ini", "Beta/b.ini", "outside/o.ini", "x.ini/inner.ini", "Zeta/z.ini"};
    QTest::newRow("depth 0, only regular files and file links")
        << "*.ini" << "" << 0 << true << true << topIni;
    QTest::newRow("trailing slash changes nothing") << "*.ini" << "/" << 0 << true << true << topIni;
    QTest::newRow("negative depth is the start folder") << "*.ini" << "" << -3 << true << true << topIni;
    QTest::newRow("file links refused") << "*.ini" << "" << 0 << true << false << QStringList{"A.ini", "b.ini"};
    QTest::newRow("*.* takes names without dot")
        << "*.*" << "" << 0 << true << false << QStringList{"A.ini", "b.ini", "note.txt"};
    QTest::newRow("depth 1: own files, then folders by name, each folder once")
        << "*.ini" << "" << 1 << true << true << topIni + level1;
    QTest::newRow("depth 1 without folder links")
        << "*.ini" << "" << 1 << false << true
        << topIni + QStringList{"alpha/a.ini", "Beta/b.ini", "x.ini/inner.ini", "Zeta/z.ini"};
    // The depth is far greater than the tree needs, so the search can end only by not entering a
    // folder twice. Compared with depth 1, just Zeta/Deep is new.
    QTest::newRow("depth 20 ends in spite of the loop")
        << "*.ini" << "/" << 20 << true << true << topIni + level1 + QStringList{"Zeta/Deep/d.ini"};
}

void TestFileSearch::findFiles()
{
    QFETCH(QString, mask);
    QFETCH(QString, startSuffix);
    QFETCH(int, depth);
    QFETCH(bool, linkDirs);
    QFETCH(bool, linkFiles);
    QFETCH(QStringList, expected);
    // The entry put in beforehand shows that the search appends to the list and does not clear it.
    QStringList files{QStringLiteral("kept")};
    FindFiles(mask, m_root + startSuffix, files, depth, linkDirs, linkFiles);
    QCOMPARE(files, QStringList{QStringLiteral("kept")} + inRoot(expected));
}

void TestFileSearch::fillDirList_data()
{
    // The call number at which the callback refuses. Counting starts at 1, so 0 means that it does
    // not refuse.
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<bool>("acceptLinks");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("without links") << 0 << false << QStringList{"alpha", "Beta", "x.ini", "Zeta"};
    QTest::newRow("with links")
        << 0 << true << QStringList{"alpha", "alphaLink", "Beta", "loop", "outside", "x.ini", "Zeta"};
    QTest::newRow("stop at the first call takes nothing") << 1 << true << QStringList();
    // In name order the first three entries are A.ini, alpha and alphaLink. Refusing the third
    // call leaves alphaLink out, so the callback is asked before an entry is taken.
    QTest::newRow("stop at the third keeps what was taken") << 3 << true << QStringList{"alpha"};
}

void TestFileSearch::fillDirList()
{
    QFETCH(int, stopAt);
    QFETCH(bool, acceptLinks);
    QFETCH(QStringList, expected);
    QList<int> counts;
    QStringList dirs;
    // The argument is a folder path with a mask at its end, not a bare folder. The callback counts
    // files and refused links as well as the folders that are taken.
    FillDirList(m_root + QStringLiteral("/*"), dirs, acceptLinks, [&](int count) {
        counts.append(count);
        return count != stopAt;
    });
    QCOMPARE(dirs, inRoot(expected));
    // Every entry of the folder is counted once, from 1 on: 13 names in the root.
    const int calls = stopAt > 0 ? stopAt : 13;
    QCOMPARE(counts.size(), calls);
    QCOMPARE(counts.last(), calls);
}

void TestFileSearch::fillDirListInRoot()
{
    QStringList dirs;
    // Lists the real root of the system. Joining "/" and a name carelessly gives "//tmp", which
    // the loop below would catch. Links are accepted because /tmp may be one.
    FillDirList(QStringLiteral("/*"), dirs, true);
    QVERIFY(dirs.contains(QStringLiteral("/tmp")));
    for (const QString &dir : std::as_const(dirs))
        QVERIFY2(!dir.startsWith(QStringLiteral("//")), qPrintable(dir));
}

void TestFileSearch::dirFoundCallbackStopsBeforeAnyFile()
{
    QStringList files{QStringLiteral("kept")};
    int calls = 0;
    // Returning false at the first folder found ends the whole search. Even A.ini in the start
    // folder is not taken, so the folders are collected before the files are matched.
    FindFiles(QStringLiteral("*.*"), m_root, files, 20, true, true, [&](int, const QString &) {
        ++calls;
        return false;
    });
    QCOMPARE(calls, 1);
    QCOMPARE(files, QStringList{QStringLiteral("kept")});
}

void TestFileSearch::fileCallbackGetsCountsAndStops()
{
    QStringList files{QStringLiteral("kept")};
    QStringList dirsFound;
    QStringList calls;
    // Depth 1 without links gives five folders: the start folder is number 1, so the first one
    // reported is 2. The file callback starts only after that, with the folder count already at
    // its final 5.
    FindFiles(
        QStringLiteral("*.ini"), m_root, files, 1, false, false,
        [&](int dirCount, const QString &dirName) {
            // The path is filled in last, so a percent sign in it cannot be taken for a place
            // marker by a later arg().
            dirsFound.append(QStringLiteral("%1 %2").arg(dirCount).arg(dirName));
            return true;
        },
        [&](int dirCount, int fileCount, int dirNo, const QString &fileName) {
            calls.append(QStringLiteral("%1 %2 %3 %4").arg(dirCount).arg(fileCount).arg(dirNo).arg(fileName));
            return calls.size() < 3;
        });
    QCOMPARE(dirsFound, (QStringList{"2 " + m_root + "/alpha", "3 " + m_root + "/Beta", "4 " + m_root + "/x.ini",
                                     "5 " + m_root + "/Zeta"}));
    // The file count is the size of the list, with "kept" in it: A.ini makes 2, b.ini 3 and
    // alpha/a.ini 4. The third number is the folder being searched, 1 for the start folder and 2
    // for alpha.
    QCOMPARE(calls, (QStringList{"5 2 1 " + m_root + "/A.ini", "5 3 1 " + m_root + "/b.ini",
                                 "5 4 2 " + m_root + "/alpha/a.ini"}));
    // The third call refused, yet its file is in the list: a file is added before the callback is
    // asked, unlike a folder in FillDirList().
    QCOMPARE(files, QStringList{QStringLiteral("kept")} + inRoot({"A.ini", "b.ini", "alpha/a.ini"}));
}

void TestFileSearch::listingCallbackEndsEachFolder()
{
    // A cancelled listing keeps refusing: no sub-folder is found, the start folder's files still come.
    QStringList files;
    // The two empty callbacks only hold the places before the listing callback.
    FindFiles(QStringLiteral("*.ini"), m_root, files, 20, true, true, {}, {}, [](int) { return false; });
    QCOMPARE(files, inRoot({"A.ini", "b.ini", "linked.ini"}));
}

QString TestFileSearch::rawFolder()
{
    const QString raw = m_temp.path() + QStringLiteral("/raw");
    // A second mkdir of the same folder would fail, so later callers take the one that is there.
    if (QFileInfo::exists(raw))
        return raw;
    // The names are built as bytes and handed to the system calls directly, since a QString cannot
    // hold bytes that are not valid UTF-8.
    const QByteArray native = QFile::encodeName(raw);
    const auto file = [&native](const QByteArray &name) {
        // A failed open gives -1, and closing -1 fails too, so this one comparison covers both
        // calls.
        return ::close(::open((native + '/' + name).constData(), O_CREAT | O_WRONLY, 0644)) == 0;
    };
    const auto folder = [&native](const QByteArray &name) { return ::mkdir((native + '/' + name).constData(), 0755) == 0; };
    // The order counts: the empty name makes raw itself, and each folder comes before the file
    // inside it. The literal "\xff" "dir" is split because the "d" would otherwise be read as a
    // further hex digit. The last name is valid UTF-8 for U+FFFD, the character that unreadable
    // bytes are turned into, and must not be mistaken for them. A failure ends the program, as
    // QVERIFY cannot be used in a function that returns a value.
    if (!(folder({}) && file("fine.mp4") && file("ok\xe9.mp4") && file("\xff\xfe.mp4") && file("\xe9.txt")
          && folder("sub") && file("sub/\xfe.mp4") && folder("\xff" "dir") && file("\xff" "dir/inside.mp4")
          && file("real \xef\xbf\xbd.mp4")))
        qFatal("cannot make the names in %s", native.constData());
    return raw;
}

// An entry whose name is not valid UTF-8 is never listed as a path (its text leads nowhere); the
// search hands it apart, shown with its bytes: files that match the mask, folders it cannot enter.
void TestFileSearch::nonTextNamesAreSetApart()
{
    const QString raw = rawFolder();
    TNonTextNames nonText;
    QStringList files;
    FindFiles(QStringLiteral("*.mp4"), raw, files, 20, true, true, {}, {}, {}, &nonText);
    QCOMPARE(files, (QStringList{raw + "/fine.mp4", raw + QStringLiteral("/real \uFFFD.mp4")}));
    // The backslashes are part of the text shown: byte E9 appears as the four characters \xE9. The
    // .txt file with such a name is missing here because the mask does not match it.
    QCOMPARE(nonText.Files, (QStringList{raw + "/ok\\xE9.mp4", raw + "/\\xFF\\xFE.mp4", raw + "/sub/\\xFE.mp4"}));
    // The folder is reported, but inside.mp4 in it is not, since the search could not go in.
    QCOMPARE(nonText.Folders, QStringList{raw + "/\\xFFdir"});
    // Without a place for them they are left out all the same.
    QStringList plain;
    FindFiles(QStringLiteral("*.mp4"), raw, plain, 20, true, true);
    QCOMPARE(plain, files);
}

void TestFileSearch::nonTextNamedEntries_data()
{
    QTest::addColumn<QString>("name"); // below raw/, as the program reads it
    QTest::addColumn<QStringList>("entries"); // below raw/
    const QString unreadable(QChar::ReplacementCharacter);
    QTest::newRow("a file") << "ok" + unreadable + ".mp4" << QStringList{"ok\\xE9.mp4"};
    QTest::newRow("a folder") << unreadable + "dir" << QStringList{"\\xFFdir"};
    // The folder part of the path is matched in the same way as the file name, so both levels are
    // resolved.
    QTest::newRow("a file in such a folder") << unreadable + "dir/inside.mp4" << QStringList{"\\xFFdir/inside.mp4"};
    // Each invalid byte is read as its own U+FFFD, so two of them do not match a name with only
    // one such byte.
    QTest::newRow("two bytes read as two") << unreadable + unreadable + ".mp4" << QStringList{"\\xFF\\xFE.mp4"};
    // This file exists under exactly the name given, so the name stands for no unreadable entry.
    QTest::newRow("U+FFFD written out") << "real " + unreadable + ".mp4" << QStringList();
    QTest::newRow("nothing there") << "gone" + unreadable + ".mp4" << QStringList();
    QTest::newRow("no U+FFFD") << "fine.mp4" << QStringList();
}

// What a name read from bytes that are not UTF-8 stands for: the entries whose names read the same.
void TestFileSearch::nonTextNamedEntries()
{
    QFETCH(QString, name);
    QFETCH(QStringList, entries);
    const QString raw = rawFolder();
    QStringList expected;
    for (const QString &entry : entries)
        expected << raw + u'/' + entry;
    QCOMPARE(NonTextNamedEntries(raw + u'/' + name), expected);
    // A relative name is taken against the current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(raw));
    const QStringList relative = NonTextNamedEntries(name);
    // The current folder belongs to the whole process. It is put back before the comparison,
    // because a failing QCOMPARE leaves the function at once.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(relative, expected);
}

// Makes a main() with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFileSearch)
#include "tst_filesearch.moc"
