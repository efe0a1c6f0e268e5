#include "components/vyptimer.h"
#include "tests/support/fakeplatformservices.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// Records every tick and limit report of a timer as "timer <counter>" or "limit <counter>",
// with " off" when the timer was already disabled at that moment.
struct EventLog
{
    explicit EventLog(TVypCustomTimer &timer)
    {
        timer.OnTimer = [this, &timer](void *) { add(timer, "timer"); };
        timer.OnRepeatCountLimitReached = [this, &timer](void *) { add(timer, "limit"); };
    }

    void add(const TVypCustomTimer &timer, const char *what)
    {
        entries << QStringLiteral("%1 %2%3").arg(QLatin1String(what)).arg(timer.Counter())
                       .arg(timer.Enabled() ? "" : " off");
    }

    QStringList entries;
};

// Short enough to keep the whole test quick, long enough for the checks between ticks.
constexpr quint32 shortInterval = 10;
// What a timer that has stopped is given to prove it stays stopped: had it gone on, it would have
// had ticks due within this time.
constexpr int quietMs = 4 * shortInterval;

// How long a test waits for a tick that must come. Only a failing test waits that long; a busy
// machine may delay a tick by far more than its interval.
constexpr int tickDeadlineMs = 10000;

// Lets events run in 1 ms steps until done() holds (QTRY_* would poll only every 50 ms); false
// when the tick deadline passes first.
bool WaitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(tickDeadlineMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(1);
    }
    return true;
}

// Lets events run until a timer started now has fired after ms. Qt fires due timers in the order
// they fall due, so every tick that a timer still running had due by then has come first, however
// late a busy machine lets the events run; false when the tick deadline passes first.
bool RunEventsFor(int ms)
{
    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    bool fired = false;
    QObject::connect(&later, &QTimer::timeout, [&fired] { fired = true; });
    later.start(ms);
    return WaitFor([&fired] { return fired; });
}

} // namespace

// The counter and its limit, Start/Stop/Restart, and the platform timer's rules for Enabled and Interval.
class TestVypTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void limit_data();
    void limit();
    void noLimitTicksOn();
    void handlerLowersLimit();
    void limitHandlerStartsAgain();
    void zeroIntervalNeverTicks();
    void repeatedCalls_data();
    void repeatedCalls();
    void handlerDeletesTimer();
    void handlerErrorIsReported_data();
    void handlerErrorIsReported();
};

void TestVypTimer::defaults()
{
    TVypTimer timer;
    QVERIFY(timer.Enabled());
    QCOMPARE(timer.Interval(), 1000u);
    QCOMPARE(timer.Counter(), 0u);
    QCOMPARE(timer.RepeatCountLimit(), 0u);
    QVERIFY(timer.ClearCounterOnStart());

    // Enabled from creation: a shorter interval is all it needs to tick.
    int ticks = 0;
    timer.OnTimer = [&ticks](void *) { ++ticks; };
    timer.SetInterval(shortInterval);
    QVERIFY(WaitFor([&] { return ticks >= 2; }));
}

void TestVypTimer::limit_data()
{
    QTest::addColumn<quint32>("limit");
    QTest::addColumn<bool>("clearOnStart");
    QTest::addColumn<quint32>("counterBefore");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one shot: one tick, then stopped and reported")
        << 1u << true << 0u << QStringList{"timer 1", "limit 1 off"};
    QTest::newRow("three ticks") << 3u << true << 0u << QStringList{"timer 1", "timer 2", "timer 3", "limit 3 off"};
    QTest::newRow("start clears the counter") << 2u << true << 5u << QStringList{"timer 1", "timer 2", "limit 2 off"};
    QTest::newRow("kept counter below the limit")
        << 3u << false << 1u << QStringList{"timer 2", "timer 3", "limit 3 off"};
    QTest::newRow("kept counter at the limit: no tick event") << 2u << false << 2u << QStringList{"limit 2 off"};
    QTest::newRow("kept counter above the limit") << 2u << false << 7u << QStringList{"limit 7 off"};
}

void TestVypTimer::limit()
{
    QFETCH(quint32, limit);
    QFETCH(bool, clearOnStart);
    QFETCH(quint32, counterBefore);
    QFETCH(QStringList, expected);

    TVypTimer timer;
    timer.SetEnabled(false);
    timer.SetInterval(shortInterval);
    timer.SetRepeatCountLimit(limit);
    timer.SetClearCounterOnStart(clearOnStart);
    timer.SetCounter(counterBefore);
    EventLog log(timer);
    timer.Start();
    QCOMPARE(timer.Counter(), clearOnStart ? 0u : counterBefore);

    QVERIFY(WaitFor([&] { return !timer.Enabled(); }));
    QVERIFY(RunEventsFor(quietMs));
    QCOMPARE(log.entries, expected);
}

void TestVypTimer::noLimitTicksOn()
{
    TVypTimer timer;
    timer.SetInterval(shortInterval);
    EventLog log(timer);
    QVERIFY(WaitFor([&] { return timer.Counter() >= 5; }));
    QVERIFY(timer.Enabled());
    QVERIFY(!log.entries.join(' ').contains("limit"));

    // Stop keeps the counter; Start clears it.
    timer.Stop();
    const quint32 stoppedAt = timer.Counter();
    QVERIFY(RunEventsFor(quietMs));
    QCOMPARE(timer.Counter(), stoppedAt);
    timer.Start();
    QCOMPARE(timer.Counter(), 0u);
}

void TestVypTimer::handlerLowersLimit()
{
    TVypTimer timer;
    timer.SetInterval(shortInterval);
    timer.SetRepeatCountLimit(10);
    EventLog log(timer);
    timer.OnTimer = [&](void *) {
        log.add(timer, "timer");
        if (timer.Counter() == 3)
            timer.SetRepeatCountLimit(2);
    };
    QVERIFY(WaitFor([&] { return !timer.Enabled(); }));
    QVERIFY(RunEventsFor(quietMs));
    QCOMPARE(log.entries, (QStringList{"timer 1", "timer 2", "timer 3", "limit 3 off"}));
}

void TestVypTimer::limitHandlerStartsAgain()
{
    // The timer is stopped before the report, so a handler that starts it again really restarts it.
    TVypTimer timer;
    timer.SetInterval(shortInterval);
    timer.SetRepeatCountLimit(1);
    EventLog log(timer);
    int rounds = 0;
    timer.OnRepeatCountLimitReached = [&](void *) {
        log.add(timer, "limit");
        if (++rounds == 1)
            timer.Start();
    };
    QVERIFY(WaitFor([&] { return rounds == 2; }));
    QVERIFY(RunEventsFor(quietMs));
    QCOMPARE(log.entries, (QStringList{"timer 1", "limit 1 off", "timer 1", "limit 1 off"}));
    QVERIFY(!timer.Enabled());
}

void TestVypTimer::zeroIntervalNeverTicks()
{
    TVypTimer timer;
    timer.SetInterval(0);
    timer.Restart();
    QVERIFY(timer.Enabled());
    QVERIFY(RunEventsFor(quietMs));
    QCOMPARE(timer.Counter(), 0u);

    timer.SetInterval(shortInterval);
    QVERIFY(WaitFor([&] { return timer.Counter() > 0; }));
}

using TimerCall = std::function<void(TVypCustomTimer &)>;
Q_DECLARE_METATYPE(TimerCall)

void TestVypTimer::repeatedCalls_data()
{
    QTest::addColumn<TimerCall>("call");
    QTest::addColumn<bool>("restartsPeriod");

    QTest::newRow("enabling a running timer") << TimerCall([](TVypCustomTimer &t) { t.SetEnabled(true); }) << false;
    QTest::newRow("Start on a running timer") << TimerCall([](TVypCustomTimer &t) { t.Start(); }) << false;
    QTest::newRow("the same interval") << TimerCall([](TVypCustomTimer &t) { t.SetInterval(t.Interval()); })
                                       << false;
    QTest::newRow("a new interval")
        << TimerCall([](TVypCustomTimer &t) { t.SetInterval(t.Interval() == 60 ? 61 : 60); }) << true;
    QTest::newRow("Restart") << TimerCall([](TVypCustomTimer &t) { t.Restart(); }) << true;
}

// The call comes every 5 ms, far more often than the 60 ms period, but a busy machine may stretch
// any gap beyond the period. So the test asserts only what the timer guarantees: after a call that
// starts the period anew no tick comes for one period (less the 5 % by which Qt's coarse timers may
// fire early), and calls that keep the period cannot hold the ticks back.
void TestVypTimer::repeatedCalls()
{
    QFETCH(TimerCall, call);
    QFETCH(bool, restartsPeriod);

    constexpr quint32 interval = 60;
    constexpr qint64 earliestTickNs = qint64(interval) * 950'000;
    TVypTimer timer;
    QElapsedTimer clock;
    clock.start();
    timer.SetInterval(interval);
    qint64 lastCallNs = clock.nsecsElapsed();
    QList<qint64> tickGapsNs; // from the last call (or the start) to each tick
    timer.OnTimer = [&](void *) { tickGapsNs.append(clock.nsecsElapsed() - lastCallNs); };
    const auto callUntil = [&](const std::function<bool()> &done) {
        while (!done()) {
            QTest::qWait(5);
            lastCallNs = clock.nsecsElapsed(); // taken before the call: a gap is never overstated
            call(timer);
        }
    };

    const QDeadlineTimer threePeriods(3 * interval);
    callUntil([&] { return threePeriods.hasExpired(); });
    if (restartsPeriod) {
        for (const qint64 gapNs : std::as_const(tickGapsNs))
            QVERIFY2(gapNs >= earliestTickNs, qPrintable(QStringLiteral("tick %1 ms after a call").arg(gapNs / 1e6)));
    } else {
        const QDeadlineTimer deadline(tickDeadlineMs);
        callUntil([&] { return !tickGapsNs.isEmpty() || deadline.hasExpired(); });
        QVERIFY(!tickGapsNs.isEmpty());
    }
}

void TestVypTimer::handlerDeletesTimer()
{
    // The tick goes on after OnTimer (the limit check); it must notice that the timer is gone.
    auto *timer = new TVypTimer;
    QPointer<TVypTimer> guard(timer);
    timer->SetInterval(shortInterval);
    timer->SetRepeatCountLimit(1);
    bool limitReported = false;
    timer->OnTimer = [timer](void *) { delete timer; };
    timer->OnRepeatCountLimitReached = [&limitReported](void *) { limitReported = true; };
    QVERIFY(WaitFor([&] { return guard.isNull(); }));
    QVERIFY(RunEventsFor(quietMs));
    QVERIFY(!limitReported);
}

void TestVypTimer::handlerErrorIsReported_data()
{
    QTest::addColumn<bool>("limitHandlerThrows");
    QTest::newRow("tick handler") << false;
    QTest::newRow("limit handler") << true;
}

void TestVypTimer::handlerErrorIsReported()
{
    // An exception from a handler is reported and stays out of the event loop; the tick goes on.
    QFETCH(bool, limitHandlerThrows);
    FakePlatformServices platform;
    TVypTimer timer;
    timer.SetInterval(shortInterval);
    timer.SetRepeatCountLimit(1);
    const TNotifyEvent failing = [](void *) { throw std::runtime_error("tick failed"); };
    (limitHandlerThrows ? timer.OnRepeatCountLimitReached : timer.OnTimer) = failing;
    QVERIFY(WaitFor([&] { return !timer.Enabled(); }));
    QVERIFY(RunEventsFor(quietMs));
    QCOMPARE(platform.calls.size(), 1);
    QCOMPARE(platform.calls[0].caption, QStringLiteral("Kavrin"));
    QCOMPARE(platform.calls[0].text, QStringLiteral("tick failed"));
}

QTEST_GUILESS_MAIN(TestVypTimer)
#include "tst_vyptimer.moc"
