/*
 * Looks up special folders by number and tests whether paths are folders, both against a temporary
 * tree. initTestCase runs once before the other tests: it writes the user-dirs file, points HOME
 * and XDG_CONFIG_HOME at it and creates a folder, a file and two links. The data rows then only
 * read this shared state, so their order does not matter.
 */
#include "base/specialfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The user's special folders, read from a user-dirs file of the test's own, and the folder test.
class TestSpecialFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void specialFolder_data();
    void specialFolder();
    void dirExists_data();
    void dirExists();

private:
    // A member, so that the tree outlives initTestCase and is removed with the test object.
    QTemporaryDir m_temp;
};

void TestSpecialFolders::initTestCase()
{
    QVERIFY(m_temp.isValid());
    const QString home = m_temp.path() + QStringLiteral("/home");
    const QString config = m_temp.path() + QStringLiteral("/config");
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(config));
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // The desktop line ends in a slash on purpose, as the result must come without one. None of
    // the four folders is created, so a lookup has to work for folders that do not exist.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch/\"\n"
               "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n"
               "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // Closing flushes the text to disk before any lookup reads it.
    dirs.close();
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

    QDir top(m_temp.path());
    QVERIFY(top.mkdir(QStringLiteral("folder")));
    QFile file(top.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A relative target is resolved from the folder holding the link, so this one reaches "folder"
    // whatever the current folder is. The next link is created just as well although nothing is
    // called "missing".
    QVERIFY(QFile::link(QStringLiteral("folder"), top.filePath(QStringLiteral("folderLink"))));
    QVERIFY(QFile::link(QStringLiteral("missing"), top.filePath(QStringLiteral("dangling"))));
}

void TestSpecialFolders::specialFolder_data()
{
    QTest::addColumn<int>("csidl");
    QTest::addColumn<QString>("expected"); // below the home folder; "-" for the default
    QTest::newRow("desktop, no trailing slash") << CSIDL_DESKTOPDIRECTORY << "Schreibtisch";
    QTest::newRow("desktop namespace") << CSIDL_DESKTOP << "Schreibtisch";
    QTest::newRow("videos") << CSIDL_MYVIDEO << "Filme";
    QTest::newRow("documents") << CSIDL_PERSONAL << "Dokumente";
    // The user-dirs file does have a music line, yet the caller's default must come back.
    QTest::newRow("music is not asked for") << 0x0D << "-";
    QTest::newRow("unknown number") << 0x7FFF << "-";
}

void TestSpecialFolders::specialFolder()
{
    QFETCH(int, csidl);
    QFETCH(QString, expected);
    const QString fallback = QStringLiteral("/fallback");
    const QString home = m_temp.path() + QStringLiteral("/home/");
    // For videos this expects the home folder plus "Filme"; for "-" it expects the default,
    // unchanged.
    QCOMPARE(GetSpecialFolder(csidl, fallback), expected == u"-" ? fallback : home + expected);
    // GetDesktopDir takes no number, so it is checked once, along with the desktop row.
    if (csidl == CSIDL_DESKTOPDIRECTORY)
        QCOMPARE(GetDesktopDir(), home + expected);
}

void TestSpecialFolders::dirExists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("folder with trailing slash") << "folder/" << true;
    // Links are followed: what counts is the target, so the dangling one below is no folder.
    QTest::newRow("link to folder") << "folderLink" << true;
    QTest::newRow("file") << "file" << false;
    QTest::newRow("dangling link") << "dangling" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TestSpecialFolders::dirExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(DirExists(m_temp.path() + u'/' + name), exists);
    QVERIFY(DirExists(QStringLiteral("/")));
    // An empty name must not be taken for the current folder.
    QVERIFY(!DirExists(QString()));
}

QTEST_GUILESS_MAIN(TestSpecialFolders)
#include "tst_specialfolders.moc"
