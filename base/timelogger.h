#pragma once

#include <QtGlobal>

// Milliseconds on a monotonic clock from an arbitrary origin, rounded to the nearest
// millisecond (halves to even); only differences between two values mean anything.
[[nodiscard]] qint64 GetPerfCounterMs();

// A stopwatch over GetPerfCounterMs: started when created and by StartLog, stopped by EndLog.
class TClassTimeLogger
{
public:
    TClassTimeLogger();

    void StartLog();
    void EndLog();
    // EndMs - StartMs; meaningful once EndLog has been called.
    [[nodiscard]] qint64 ElapsedTimeMs() const { return m_endMs - m_startMs; }

    [[nodiscard]] qint64 StartMs() const { return m_startMs; }
    [[nodiscard]] qint64 EndMs() const { return m_endMs; }

private:
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;
};
