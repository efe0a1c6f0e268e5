#include "base/timelogger.h"

#include <QTest>

// The stopwatch measures in milliseconds from its start.
class TestTimeLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresMillisecondsFromStart();
};

void TestTimeLogger::measuresMillisecondsFromStart()
{
    // The constructor starts the watch; StartLog restarts it.
    TClassTimeLogger logger;
    QTest::qSleep(60);
    logger.EndLog();
    const qint64 sinceCreation = logger.ElapsedTimeMs();
    QVERIFY2(sinceCreation >= 59 && sinceCreation < 10000, qPrintable(QString::number(sinceCreation)));

    logger.StartLog();
    QTest::qSleep(30);
    logger.EndLog();
    QCOMPARE(logger.ElapsedTimeMs(), logger.EndMs() - logger.StartMs());
    // Without the restart it would count the first sleep as well: at least sinceCreation + 29.
    QVERIFY2(logger.ElapsedTimeMs() >= 29 && logger.ElapsedTimeMs() < sinceCreation + 29,
             qPrintable(QString::number(logger.ElapsedTimeMs())));
}

QTEST_GUILESS_MAIN(TestTimeLogger)
#include "tst_timelogger.moc"
