#include "base/winsystem.h"
#include "tests/support/fakeplatformservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {
// Asked before main() creates the application object, as the program does while it starts.
const QString ExeDirBeforeApplication = GetExeDir();
} // namespace

// The program's folder, the temporary folder, the stays-on-top band and powering off.
class TestWinSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exeDirIsTheProgramsFolder();
    void tempDir_data();
    void tempDir();
    void setTopMost_data();
    void setTopMost();
    void setTopMostWithoutWindow();
    void shutdownAnswersThroughServices_data();
    void shutdownAnswersThroughServices();
};

void TestWinSystem::exeDirIsTheProgramsFolder()
{
    const QString dir = GetExeDir();
    QCOMPARE(dir, QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
    QVERIFY(!dir.endsWith(u'/'));
    QCOMPARE(ExeDirBeforeApplication, dir);
}

void TestWinSystem::tempDir_data()
{
    QTest::addColumn<QString>("tmpdir"); // relative to a temporary folder; empty: unset
    QTest::addColumn<QString>("defaultDir");
    QTest::addColumn<QString>("expected"); // relative to the temporary folder, or absolute
    QTest::newRow("trailing slash removed") << QStringLiteral("t/") << QStringLiteral("/fallback") << QStringLiteral("t");
    QTest::newRow("plain") << QStringLiteral("t") << QString() << QStringLiteral("t");
    QTest::newRow("none reported gives the default")
        << QStringLiteral("missing") << QStringLiteral("/fallback") << QStringLiteral("/fallback");
    QTest::newRow("none reported, no default") << QStringLiteral("missing") << QString() << QString();
}

void TestWinSystem::tempDir()
{
    QFETCH(QString, tmpdir);
    QFETCH(QString, defaultDir);
    QFETCH(QString, expected);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString root = QFileInfo(base.path()).canonicalFilePath();
    QVERIFY(QDir(root).mkdir(QStringLiteral("t")));
    const QByteArray saved = qgetenv("TMPDIR");
    const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(root + u'/' + tmpdir));
    const QString result = GetTempDir(defaultDir);
    if (wasSet)
        qputenv("TMPDIR", saved);
    else
        qunsetenv("TMPDIR");
    QCOMPARE(result, expected.startsWith(u'/') || expected.isEmpty() ? expected : root + u'/' + expected);
}

void TestWinSystem::setTopMost_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestWinSystem::setTopMost()
{
    QFETCH(bool, visible);
    QWidget window;
    QWidget child(&window);
    window.setGeometry(120, 90, 400, 300);
    window.setVisible(visible);
    const QRect geometry = window.geometry();
    for (const bool topMost : {true, true, false}) {
        QVERIFY(SetTopMost(&child, topMost));
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topMost);
        QCOMPARE(window.geometry(), geometry);
        QCOMPARE(window.isVisible(), visible);
    }
}

void TestWinSystem::setTopMostWithoutWindow()
{
    QVERIFY(!SetTopMost(nullptr, true));
}

void TestWinSystem::shutdownAnswersThroughServices_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("expected");
    QTest::newRow("accepted") << QList<bool>{true} << true;
    QTest::newRow("refused") << QList<bool>{false} << false;
    QTest::newRow("no answer is a failure") << QList<bool>() << false;
}

void TestWinSystem::shutdownAnswersThroughServices()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, expected);
    FakePlatformServices fake;
    fake.resultAnswers = answers;
    QCOMPARE(ShutdownWindows(), expected);
    QCOMPARE(fake.calls.size(), 1);
    QCOMPARE(fake.calls.at(0).kind, QStringLiteral("powerOff"));
}

QTEST_MAIN(TestWinSystem)
#include "tst_winsystem.moc"
