/*
 * Turns the timeouts of one QTimer into counted ticks: Tick counts, calls the handler and stops at
 * the limit, while UpdateTimer alone starts or stops the QTimer to match the enabled state and
 * interval.
 */
#include "components/vyptimer.h"

#include "base/exceptionguard.h"

#include <QPointer>

#include <algorithm>
#include <climits>

TVypCustomTimer::TVypCustomTimer(QObject *owner)
    : QObject(owner)
{
    connect(&m_timer, &QTimer::timeout, this, &TVypCustomTimer::Tick);
    UpdateTimer();
}

void TVypCustomTimer::SetEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    UpdateTimer();
}

void TVypCustomTimer::SetInterval(quint32 value)
{
    if (value == m_interval)
        return;
    m_interval = value;
    UpdateTimer();
}

void TVypCustomTimer::Start()
{
    if (m_clearCounterOnStart)
        m_counter = 0;
    SetEnabled(true);
}

void TVypCustomTimer::Stop()
{
    SetEnabled(false);
}

void TVypCustomTimer::Restart()
{
    // SetEnabled ignores an equal value, so without Stop a running timer would keep its period.
    Stop();
    Start();
}

void TVypCustomTimer::Tick()
{
    // With the counter at 5 and the limit lowered to 3 between ticks, this tick stops the timer
    // uncounted, without OnTimer.
    if (LimitReached()) {
        StopAtLimit();
        return;
    }
    ++m_counter;
    if (OnTimer) {
        const QPointer<TVypCustomTimer> alive(this);
        // A copy, so a handler may replace OnTimer while it runs.
        const TNotifyEvent handler = OnTimer;
        GuardExceptions([&] { handler(this); });
        if (!alive)
            return;
    }
    // Read again: the handler may have changed the limit or the counter.
    if (LimitReached())
        StopAtLimit();
}

bool TVypCustomTimer::LimitReached() const
{
    return m_repeatCountLimit > 0 && m_counter >= m_repeatCountLimit;
}

void TVypCustomTimer::StopAtLimit()
{
    // Stopped before the handler runs, so that a Start made there lasts.
    Stop();
    if (OnRepeatCountLimitReached) {
        const TNotifyEvent handler = OnRepeatCountLimitReached;
        GuardExceptions([&] { handler(this); });
    }
}

void TVypCustomTimer::UpdateTimer()
{
    m_timer.stop();
    // QTimer fires an interval of 0 on every event loop pass, so 0 stays stopped here.
    if (m_enabled && m_interval != 0)
        m_timer.start(int(std::min<quint32>(m_interval, INT_MAX)));
}
