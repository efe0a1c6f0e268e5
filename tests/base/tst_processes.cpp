/*
 * Checks that a process id leads to the canonical path of the program it runs, and to an empty
 * string when no such process exists. The rows cover the test's own process and ids that cannot
 * belong to one; a separate test follows a child process from its start until after its end.
 */
#include "base/processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Finding the executable of a running process.
class TestProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exePath_data();
    void exePath();
    void childProcess();
};

void TestProcesses::exePath_data()
{
    QTest::addColumn<qint64>("processId");
    QTest::addColumn<QString>("expected");
    // The expected path is made canonical because the test may have been started through a
    // symbolic link, while the lookup yields the resolved file.
    QTest::newRow("own process") << QCoreApplication::applicationPid()
                                 << QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // Process ids stay below pid_max, so this one can never exist.
    QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
    QVERIFY(pidMax.open(QIODevice::ReadOnly));
    // With a limit of 32768 the highest id is 32767, so the limit itself is free. trimmed() drops
    // the line break that ends the file.
    QTest::newRow("no such process") << pidMax.readAll().trimmed().toLongLong() << QString();
    QTest::newRow("zero") << qint64(0) << QString();
    QTest::newRow("negative") << qint64(-1) << QString();
}

void TestProcesses::exePath()
{
    QFETCH(qint64, processId);
    QFETCH(QString, expected);
    QCOMPARE(GetProcessExePath(processId), expected);
}

void TestProcesses::childProcess()
{
    // The program found on the PATH may be a symbolic link, hence the canonical path in the
    // comparison below.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(!sleep.isEmpty());
    QProcess child;
    // Thirty seconds outlast the checks; the child is killed and not waited out.
    child.start(sleep, {QStringLiteral("30")});
    QVERIFY(child.waitForStarted());
    // Saved now because QProcess reports 0 once the child has ended, and the last check would then
    // look up the wrong id.
    const qint64 processId = child.processId();
    QCOMPARE(GetProcessExePath(processId), QFileInfo(sleep).canonicalFilePath());
    child.kill();
    QVERIFY(child.waitForFinished());
    // Once ended and reaped, the process is gone.
    QCOMPARE(GetProcessExePath(processId), QString());
}

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
