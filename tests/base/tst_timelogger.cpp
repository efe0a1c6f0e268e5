#include "base/timelogger.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <optional>

// The stopwatch measures in milliseconds from its start. Each measured span lies between two spans
// of the same monotonic clock taken around it, so no check depends on how fast the machine runs; the
// short sleep makes the span long enough to tell milliseconds from any other unit.
class TestTimeLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresMillisecondsFromStart();
};

namespace {

constexpr int SleepMs = 10;

// The watch's span from start() (which starts the watch and gives it) to EndLog, in whole
// milliseconds, lies within one of the span around it and the span within it (each of the watch's
// readings is rounded to the nearest millisecond).
void measureAround(const std::function<TClassTimeLogger &()> &start)
{
    QElapsedTimer outer;
    outer.start();
    TClassTimeLogger &logger = start();
    QElapsedTimer inner;
    inner.start();
    QTest::qSleep(SleepMs);
    const qint64 innerMs = inner.elapsed();
    logger.EndLog();
    const qint64 outerMs = outer.elapsed();
    QCOMPARE(logger.ElapsedTimeMs(), logger.EndMs() - logger.StartMs());
    QVERIFY2(innerMs >= SleepMs, qPrintable(QString::number(innerMs)));
    QVERIFY2(logger.ElapsedTimeMs() >= innerMs - 1 && logger.ElapsedTimeMs() <= outerMs + 1,
             qPrintable(QStringLiteral("%1 ms, between %2 and %3").arg(logger.ElapsedTimeMs()).arg(innerMs).arg(outerMs)));
}

} // namespace

void TestTimeLogger::measuresMillisecondsFromStart()
{
    // The constructor starts the watch.
    std::optional<TClassTimeLogger> logger;
    measureAround([&logger]() -> TClassTimeLogger & { return logger.emplace(); });
    // StartLog restarts it: the span before no longer counts (the upper bound would not hold).
    measureAround([&logger]() -> TClassTimeLogger & {
        logger->StartLog();
        return *logger;
    });
}

QTEST_GUILESS_MAIN(TestTimeLogger)
#include "tst_timelogger.moc"
