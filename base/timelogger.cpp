/*
 * Reads the steady clock in whole milliseconds and keeps two readings as a stopwatch. Restarting
 * moves only the start; the earlier end stays until EndLog.
 */
#include "base/timelogger.h"

#include <chrono>

qint64 GetPerfCounterMs()
{
    // std::chrono::round rounds halves to even.
    const auto sinceOrigin = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::round<std::chrono::milliseconds>(sinceOrigin).count();
}

TClassTimeLogger::TClassTimeLogger()
    : m_startMs(GetPerfCounterMs())
{
}

void TClassTimeLogger::StartLog()
{
    m_startMs = GetPerfCounterMs();
}

void TClassTimeLogger::EndLog()
{
    m_endMs = GetPerfCounterMs();
}
