/*
 * Runs the system helpers on real surroundings where that has no lasting effect, and on a fake
 * where it would: folder lookups use the real file system with TMPDIR changed for one call, the
 * stays-on-top switch works on a real widget, and powering off goes to fake services that record
 * the call. An event filter counts hide events, since a window hidden and shown again would look
 * unchanged afterwards. The program's folder is also asked for during static initialisation,
 * before an application object exists.
 */
#include "base/winsystem.h"
#include "tests/support/fakeplatformservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// Counts the events of one type that reach an object.
class TEventCounter : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so the counter may go before
    // the object it watches.
    TEventCounter(QObject &watched, QEvent::Type type) : m_type(type) { watched.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(watched);
        if (event->type() == m_type)
            ++Count;
        // Returning false passes the event on, so counting does not change how the watched object
        // behaves.
        return false;
    }

private:
    QEvent::Type m_type;
};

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
    // The value taken during static initialisation must be the same, so the lookup may not depend
    // on QCoreApplication.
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
    // qgetenv gives an empty array for an unset variable and for an empty one, so this flag
    // decides whether to restore the value or remove the variable.
    const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(root + u'/' + tmpdir));
    // The result is kept and the variable put back before the comparison, because a failing
    // QCOMPARE returns at once and would leave the changed TMPDIR to later tests.
    const QString result = GetTempDir(defaultDir);
    if (wasSet)
        qputenv("TMPDIR", saved);
    else
        qunsetenv("TMPDIR");
    // A relative "t" becomes root/t, while "/fallback" and an empty text are compared as they
    // stand.
    QCOMPARE(result, expected.startsWith(u'/') || expected.isEmpty() ? expected : root + u'/' + expected);
}

void TestWinSystem::setTopMost_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("shown") << true << Qt::WindowNoState;
    QTest::newRow("hidden") << false << Qt::WindowNoState;
    QTest::newRow("maximised") << true << Qt::WindowMaximized;
    QTest::newRow("hidden, maximised") << false << Qt::WindowMaximized;
}

// The window keeps its place, size, state and visibility. It is never hidden on the way, nor is its
// native window made anew: a window manager would place that anew and might forget its state.
void TestWinSystem::setTopMost()
{
    QFETCH(bool, visible);
    QFETCH(Qt::WindowState, state);
    QWidget window;
    QWidget child(&window);
    window.setGeometry(120, 90, 400, 300);
    window.setWindowState(state);
    window.setVisible(visible);
    QCoreApplication::processEvents();
    const QRect geometry = window.geometry();
    // Unlike winId, internalWinId does not create a native window and gives 0 where there is none.
    // If it is 0 here, the check in the loop also shows that the switch made none.
    const WId id = window.internalWinId();
    TEventCounter hides(window, QEvent::Hide);
    // The values cover switching on, repeating the same setting, switching off and switching on
    // again.
    for (const bool topMost : {true, true, false, true}) {
        // The child is passed but the flag is checked on its window, so the call has to find the
        // top-level widget itself.
        QVERIFY(SetTopMost(&child, topMost));
        QCoreApplication::processEvents();
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topMost);
        if (window.windowHandle())
            QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), topMost);
        QCOMPARE(window.geometry(), geometry);
        QCOMPARE(window.windowState(), state);
        QCOMPARE(window.isVisible(), visible);
        QCOMPARE(hides.Count, 0);
        QCOMPARE(window.internalWinId(), id);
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
    // With no answer queued in the fake, the power-off must not be reported as done.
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
