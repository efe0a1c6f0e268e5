#pragma once

#include "components/notifyevent.h"
#include "components/vypcommon.h"

#include <QObject>
#include <QTimer>

// The program's one timer: ticks on the user-interface thread every Interval ms while Enabled,
// counts them, and with a RepeatCountLimit above 0 stops itself after that many ticks and reports
// it (a limit of 1 makes a one-shot delay).
// Like the platform timer it replaces, it is enabled from creation (Interval 1000), an Interval
// of 0 never ticks, changing the Interval of a running timer starts its period anew, and enabling
// a running timer changes nothing. Ticks come whether or not OnTimer is assigned.
// A handler may delete the timer; the tick then ends at once.
class TVypCustomTimer : public QObject
{
    Q_OBJECT

public:
    explicit TVypCustomTimer(QObject *owner = nullptr);

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Milliseconds; values above INT_MAX tick every INT_MAX ms.
    [[nodiscard]] quint32 Interval() const { return m_interval; }
    void SetInterval(quint32 value);
    // Ticks handled since the last reset.
    [[nodiscard]] quint32 Counter() const { return m_counter; }
    void SetCounter(quint32 value) { m_counter = value; }
    // 0 = no limit. A new limit takes effect at the next tick.
    [[nodiscard]] quint32 RepeatCountLimit() const { return m_repeatCountLimit; }
    void SetRepeatCountLimit(quint32 value) { m_repeatCountLimit = value; }
    // Whether Start resets Counter.
    [[nodiscard]] bool ClearCounterOnStart() const { return m_clearCounterOnStart; }
    void SetClearCounterOnStart(bool value) { m_clearCounterOnStart = value; }
    [[nodiscard]] TVypTagExt &TagExt() { return m_tagExt; }
    [[nodiscard]] const TVypTagExt &TagExt() const { return m_tagExt; }
    void SetTagExt(const TVypTagExt &value) { m_tagExt.Assign(value); }

    // Counter = 0 when ClearCounterOnStart, then Enabled = true (a running timer keeps its period).
    void Start();
    // Enabled = false; Counter keeps its value.
    void Stop();
    // Stop, then Start: the period starts anew.
    void Restart();

    // Called with this timer after Counter was increased.
    TNotifyEvent OnTimer;
    // Called with this timer when it has stopped itself at the limit; the handler may start it again.
    TNotifyEvent OnRepeatCountLimitReached;

private:
    void Tick();
    [[nodiscard]] bool LimitReached() const;
    // Stops, then reports through OnRepeatCountLimitReached.
    void StopAtLimit();
    void UpdateTimer();

    QTimer m_timer;
    bool m_enabled = true;
    quint32 m_interval = 1000;
    quint32 m_counter = 0;
    quint32 m_repeatCountLimit = 0;
    bool m_clearCounterOnStart = true;
    TVypTagExt m_tagExt;
};

// The repeat-limited timer as forms and other components use it.
class TVypTimer final : public TVypCustomTimer
{
    Q_OBJECT

public:
    using TVypCustomTimer::TVypCustomTimer;
};
