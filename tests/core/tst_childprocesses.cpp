#include "core/childprocesses.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <memory>
#include <thread>
#include <vector>

// Finding and ending this program's children by their executable.
class TestChildProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void findsDirectChildrenOfTheExecutable_data();
    void findsDirectChildrenOfTheExecutable();
    void terminatesOnlyTheMatchingChildren();
    void findsTheChildrenOfEveryThread();

private:
    QProcess *start(const QString &program, const QStringList &arguments);
    QTemporaryDir m_dir;
    QString m_sleep;     // the system's sleep
    QString m_copy;      // a copy of it: another file
    std::vector<std::unique_ptr<QProcess>> m_children;
};

void TestChildProcesses::initTestCase()
{
    m_sleep = QStringLiteral("/usr/bin/sleep");
    m_copy = m_dir.filePath(QStringLiteral("sleep copy"));
    QVERIFY(QFile::copy(m_sleep, m_copy));
}

void TestChildProcesses::cleanup()
{
    // The shells end by themselves once their cat has seen the end of its input, so no orphan is left.
    for (const auto &child : m_children) {
        child->closeWriteChannel();
        if (child->program() != u"/bin/sh")
            child->kill();
        child->waitForFinished();
    }
    m_children.clear();
}

QProcess *TestChildProcesses::start(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(program, arguments);
    if (!process->waitForStarted())
        return nullptr;
    m_children.push_back(std::move(process));
    return m_children.back().get();
}

void TestChildProcesses::findsDirectChildrenOfTheExecutable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ofSleep");
    QTest::addColumn<bool>("ofCopy");
    QTest::newRow("the file") << QStringLiteral("/usr/bin/sleep") << true << false;
    QTest::newRow("another spelling") << QStringLiteral("/usr/bin/../bin//sleep") << true << false;
    QTest::newRow("the copy") << m_dir.filePath(QStringLiteral("sleep copy")) << false << true;
    QTest::newRow("another program") << QStringLiteral("/bin/sh") << false << false;
    QTest::newRow("a grandchild's program") << QStringLiteral("/usr/bin/cat") << false << false;
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing")) << false << false;
}

void TestChildProcesses::findsDirectChildrenOfTheExecutable()
{
    QFETCH(QString, path);
    QFETCH(bool, ofSleep);
    QFETCH(bool, ofCopy);
    QProcess *sleep = start(m_sleep, {QStringLiteral("30")});
    QProcess *copy = start(m_copy, {QStringLiteral("30")});
    // The cat that this shell starts is a grandchild and never listed; the shell itself is listed for
    // /bin/sh. The cat ends when the shell's standard input closes.
    QProcess *shell = start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat; exit 0")});
    QVERIFY(sleep && copy && shell);
    QList<qint64> expected;
    if (ofSleep)
        expected.append(sleep->processId());
    if (ofCopy)
        expected.append(copy->processId());
    if (path == u"/bin/sh")
        expected.append(shell->processId());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(FindChildProcesses(path), expected);
}

void TestChildProcesses::terminatesOnlyTheMatchingChildren()
{
    QProcess *first = start(m_sleep, {QStringLiteral("30")});
    QProcess *second = start(m_sleep, {QStringLiteral("30")});
    QProcess *copy = start(m_copy, {QStringLiteral("30")});
    QVERIFY(first && second && copy);
    QCOMPARE(TerminateChildProcesses(m_sleep), 2);
    QVERIFY(first->waitForFinished());
    QVERIFY(second->waitForFinished());
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);
    QCOMPARE(copy->state(), QProcess::Running);
    QVERIFY(FindChildProcesses(m_sleep).isEmpty());
    QCOMPARE(TerminateChildProcesses(m_sleep), 0);
    QCOMPARE(FindChildProcesses(m_copy), QList<qint64>{copy->processId()});
}

// A child started by another thread of the program (the file analysis starts ffmpeg on its own
// threads) is the program's child all the same.
void TestChildProcesses::findsTheChildrenOfEveryThread()
{
    std::promise<qint64> started;
    std::promise<void> checked;
    std::thread other([&] {
        QProcess sleep;
        sleep.start(m_sleep, {QStringLiteral("30")});
        // Started means the program runs: under an emulator a fork is not yet the program it execs.
        started.set_value(sleep.waitForStarted() ? sleep.processId() : 0);
        checked.get_future().wait();
        sleep.kill();
        sleep.waitForFinished();
    });
    const auto done = qScopeGuard([&] {
        checked.set_value();
        other.join();
    });
    const qint64 pid = started.get_future().get();
    QVERIFY(pid > 0);
    QCOMPARE(FindChildProcesses(m_sleep), QList<qint64>{pid});
}

QTEST_GUILESS_MAIN(TestChildProcesses)
#include "tst_childprocesses.moc"
