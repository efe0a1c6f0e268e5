/*
 * Writes desktop entries into a temporary home and reads the files back line by line. QtTest calls
 * init before each test function and again before each data row, so a row starts with an empty
 * home, without even a Desktop folder. The environment variables set there steer where the entries
 * land. The checks address lines by index, counted from 0: Name is 2, then comes Comment if there
 * is a description, then Exec, Path and, if an icon is given, Icon. Two tests put a plain file
 * where the folder should be, to compare the call that swallows errors with the one that raises
 * them.
 */
#include "base/shortcuts.h"

#include "base/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Shortcuts as desktop entries: where they go, what they hold and how the program path is quoted.
// Every test gets a home folder of its own, so the real desktop is never touched.
class TestShortcuts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void createsExecutableEntry();
    void linkNames_data();
    void linkNames();
    void execQuoting_data();
    void execQuoting();
    void otherFolders_data();
    void otherFolders();
    void failureIsSwallowed();
    void entryInAGivenFolder();
    void writeFailureIsRaised();

private:
    // Built by hand rather than asked from QStandardPaths, so that init can compare the two. The
    // folder itself is not created here.
    [[nodiscard]] QString desktop() const { return m_home->path() + QStringLiteral("/Desktop"); }
    [[nodiscard]] static QStringList entryLines(const QString &fileName);

    // Replaced by init for each run. The old QTemporaryDir is destroyed on assignment and takes
    // its folder tree with it; the last one goes with the test object.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestShortcuts::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // All three variables have to be set before any folder is looked up. HOME alone is not enough:
    // an XDG_CONFIG_HOME inherited from the user could lead to a user-dirs file naming the real
    // desktop, and XDG_DATA_HOME decides where the applications folder is.
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.local/share")));
    // Guards the real desktop: when Qt resolves another folder, init fails and QtTest does not run
    // the test function, so nothing is written.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop());
}

QStringList TestShortcuts::entryLines(const QString &fileName)
{
    QFile file(fileName);
    // A missing file gives an empty list. Callers read single lines with value(), which then
    // returns an empty string, so the comparison fails instead of indexing out of range.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A final line feed leaves an empty string as the last element; "a\nb\n" becomes "a", "b", "".
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

void TestShortcuts::createsExecutableEntry()
{
    QVERIFY(!ShortcutExists(QStringLiteral("Desktop"), QStringLiteral("Kavrin.lnk")));
    CreateShortcut(QStringLiteral("/opt/kavrin/kavrinApp64"), QStringLiteral("Desktop"),
                   QStringLiteral("Kavrin 1.3 [64-bit]"), QStringLiteral("Kavrin.lnk"));
    QVERIFY(ShortcutExists(QStringLiteral("Desktop"), QStringLiteral("Kavrin.lnk")));
    const QString fileName = desktop() + QStringLiteral("/Kavrin.desktop");
    // The whole file in its exact order. Name comes from the link name without its extension, the
    // description goes to Comment only, and the empty last element stands for the closing line
    // feed.
    const QStringList expected = {
        QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"), QStringLiteral("Name=Kavrin"),
        QStringLiteral("Comment=Kavrin 1.3 [64-bit]"), QStringLiteral("Exec=\"/opt/kavrin/kavrinApp64\""),
        QStringLiteral("Path=/opt/kavrin"), QString()};
    QCOMPARE(entryLines(fileName), expected);
    // Mode 0755: the owner may write, everybody may read and execute.
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Qt also reports the rights of the current user in the User flags. They are masked out, so
    // that only the owner, group and other bits are compared.
    QCOMPARE(QFile::permissions(fileName) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), executable);

    // A second call replaces the entry; without a description there is no comment.
    CreateShortcut(QStringLiteral("/opt/kavrin/kavrinApp64"), QStringLiteral("Desktop"), QString(),
                   QStringLiteral("Kavrin.lnk"));
    QVERIFY(!entryLines(fileName).join(u'\n').contains(QStringLiteral("Comment=")));
}

void TestShortcuts::linkNames_data()
{
    QTest::addColumn<QString>("linkFileName");
    QTest::addColumn<QString>("entryFileName");
    QTest::addColumn<QString>("name");
    QTest::newRow("lnk upper case") << QStringLiteral("Kavrin.LNK") << QStringLiteral("Kavrin.desktop") << QStringLiteral("Kavrin");
    QTest::newRow("no extension") << QStringLiteral("Kavrin") << QStringLiteral("Kavrin.desktop") << QStringLiteral("Kavrin");
    // An extension that is already right must not be doubled to "Kavrin.desktop.desktop".
    QTest::newRow("desktop kept") << QStringLiteral("Kavrin.desktop") << QStringLiteral("Kavrin.desktop") << QStringLiteral("Kavrin");
    // The file name keeps the leading blank and the single backslash. Only the value in the file
    // is escaped: the leading blank becomes \s and the backslash becomes two.
    QTest::newRow("blanks and escapes in the name")
        << QStringLiteral(" Kav\\rin.lnk") << QStringLiteral(" Kav\\rin.desktop") << QStringLiteral("\\sKav\\\\rin");
}

void TestShortcuts::linkNames()
{
    QFETCH(QString, linkFileName);
    QFETCH(QString, entryFileName);
    QFETCH(QString, name);
    CreateShortcut(QStringLiteral("/opt/kavrin/kavrinApp64"), QStringLiteral("Desktop"), QString(), linkFileName);
    // Asked with the link name, not the entry name, so the lookup has to map names just as the
    // writer does.
    QVERIFY(ShortcutExists(QStringLiteral("Desktop"), linkFileName));
    // Comparing the full listing also catches a second file, such as one left under the .lnk name.
    QCOMPARE(QDir(desktop()).entryList(QDir::Files), QStringList{entryFileName});
    QCOMPARE(entryLines(desktop() + u'/' + entryFileName).value(2), QStringLiteral("Name=") + name);
}

void TestShortcuts::execQuoting_data()
{
    // The Exec argument is quoted (with '"', '`', '$', '\' escaped and '%' doubled), and the whole
    // value is then escaped as a string, which doubles every backslash once more.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("path");
    QTest::newRow("blank") << QStringLiteral("/opt/my apps/run me") << QStringLiteral("\"/opt/my apps/run me\"")
                           << QStringLiteral("/opt/my apps");
    // Traced: a"b is quoted to a\"b, then string escaping doubles the backslash, giving a\\"b in
    // the file. Path is not an argument and skips the first step, so its quote stays bare.
    QTest::newRow("double quote") << QStringLiteral("/opt/a\"b/run") << QStringLiteral("\"/opt/a\\\\\"b/run\"")
                                  << QStringLiteral("/opt/a\"b");
    // One backslash becomes two by quoting and four by string escaping. Path goes through the
    // second step only and holds two.
    QTest::newRow("backslash") << QStringLiteral("/opt/a\\b/run") << QStringLiteral("\"/opt/a\\\\\\\\b/run\"")
                               << QStringLiteral("/opt/a\\\\b");
    QTest::newRow("dollar") << QStringLiteral("/opt/$HOME/run") << QStringLiteral("\"/opt/\\\\$HOME/run\"")
                            << QStringLiteral("/opt/$HOME");
    QTest::newRow("backtick") << QStringLiteral("/opt/`id`/run") << QStringLiteral("\"/opt/\\\\`id\\\\`/run\"")
                              << QStringLiteral("/opt/`id`");
    // A single % would start a field code, and %f or %u would be replaced by the launcher. Path
    // knows no field codes and keeps its single %.
    QTest::newRow("percent") << QStringLiteral("/opt/100%f/run %u") << QStringLiteral("\"/opt/100%%f/run %%u\"")
                             << QStringLiteral("/opt/100%f");
    QTest::newRow("shell characters") << QStringLiteral("/opt/a;b&c|d>e/run") << QStringLiteral("\"/opt/a;b&c|d>e/run\"")
                                      << QStringLiteral("/opt/a;b&c|d>e");
    // A raw line feed would end the value and start a new line in the entry. It is written as the
    // two characters \n, with one backslash, because quoting has not touched it before.
    QTest::newRow("newline") << QStringLiteral("/opt/a\nb/run") << QStringLiteral("\"/opt/a\\nb/run\"")
                             << QStringLiteral("/opt/a\\nb");
    QTest::newRow("non-ascii") << QStringLiteral("/opt/Видео ü/kavrin") << QStringLiteral("\"/opt/Видео ü/kavrin\"")
                               << QStringLiteral("/opt/Видео ü");
}

void TestShortcuts::execQuoting()
{
    QFETCH(QString, target);
    QFETCH(QString, exec);
    QFETCH(QString, path);
    CreateShortcut(target, QStringLiteral("Desktop"), QString(), QStringLiteral("Kavrin.lnk"));
    const QStringList lines = entryLines(desktop() + QStringLiteral("/Kavrin.desktop"));
    // The description is empty, so there is no Comment line and Exec and Path move up to 3 and 4.
    QCOMPARE(lines.value(3), QStringLiteral("Exec=") + exec);
    QCOMPARE(lines.value(4), QStringLiteral("Path=") + path);
}

void TestShortcuts::otherFolders_data()
{
    QTest::addColumn<QString>("shellFolderName");
    QTest::addColumn<QString>("folder"); // relative to home; empty: unknown name
    QTest::newRow("desktop in any case") << QStringLiteral("DESKTOP") << QStringLiteral("Desktop");
    QTest::newRow("documents") << QStringLiteral("Personal") << QStringLiteral("Documents");
    // Follows from the XDG_DATA_HOME set in init.
    QTest::newRow("applications") << QStringLiteral("Programs") << QStringLiteral(".local/share/applications");
    QTest::newRow("unknown") << QStringLiteral("Fonts") << QString();
}

void TestShortcuts::otherFolders()
{
    QFETCH(QString, shellFolderName);
    QFETCH(QString, folder);
    CreateShortcut(QStringLiteral("/opt/kavrin/kavrinApp64"), shellFolderName, QString(), QStringLiteral("Kavrin.lnk"));
    // An unknown folder name must neither raise nor count as existing.
    QCOMPARE(ShortcutExists(shellFolderName, QStringLiteral("Kavrin.lnk")), !folder.isEmpty());
    // For a known name the folder was missing too, so finding the entry shows that the folder was
    // created. For an unknown one the home listing must stay empty, which rules out a fallback to
    // the desktop.
    if (!folder.isEmpty())
        QVERIFY(QFile::exists(m_home->path() + u'/' + folder + QStringLiteral("/Kavrin.desktop")));
    else
        QCOMPARE(QDir(m_home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestShortcuts::failureIsSwallowed()
{
    // The desktop "folder" is a file: nothing can be created in it, and nothing is raised.
    QFile blocker(desktop());
    // Opening for writing creates the file, which then occupies the name the folder would need.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CreateShortcut(QStringLiteral("/opt/kavrin/kavrinApp64"), QStringLiteral("Desktop"), QString(),
                   QStringLiteral("Kavrin.lnk"));
    QVERIFY(!ShortcutExists(QStringLiteral("Desktop"), QStringLiteral("Kavrin.lnk")));
}

void TestShortcuts::entryInAGivenFolder()
{
    // Any folder, created when missing, with an icon whose path is escaped like every value.
    const QString folder = m_home->path() + QStringLiteral("/some where/desk");
    WriteShortcut(folder, QStringLiteral("/opt/kavrin/kavrinApp64"), QString(), QStringLiteral("Kavrin.lnk"),
                  QStringLiteral("/home/u/icons\\x/kavrin.png"));
    const QString fileName = ShortcutFileName(folder, QStringLiteral("Kavrin.lnk"));
    QCOMPARE(fileName, folder + QStringLiteral("/Kavrin.desktop"));
    const QStringList lines = entryLines(fileName);
    QCOMPARE(lines.value(2), QStringLiteral("Name=Kavrin"));
    // Icon comes after Path, at 5 as there is no Comment. The literal stands for two backslashes
    // in the file, made from the one in the path.
    QCOMPARE(lines.value(5), QStringLiteral("Icon=/home/u/icons\\\\x/kavrin.png"));
    QVERIFY(QFileInfo(fileName).isExecutable());
}

void TestShortcuts::writeFailureIsRaised()
{
    // Where CreateShortcut swallows, the writer says what failed.
    QFile blocker(desktop());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The same blocked folder as in failureIsSwallowed, but passed as a path. The macro fails if
    // nothing is thrown or if the exception is of an unrelated type.
    QVERIFY_THROWS_EXCEPTION(EFCreateError, WriteShortcut(desktop(), QStringLiteral("/opt/kavrin/kavrinApp64"), QString(),
                                                          QStringLiteral("Kavrin.lnk"), QString()));
}

QTEST_GUILESS_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
