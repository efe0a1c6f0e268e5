#pragma once

#include <QElapsedTimer>

#include <functional>
#include <optional>

// The fastest of the runs timed so far, in seconds; nothing once a run has failed, after which no
// further run is made.
class TBestTime
{
public:
    void Time(const std::function<bool()> &run)
    {
        if (m_failed)
            return;
        QElapsedTimer timer;
        timer.start();
        if (!run()) {
            m_failed = true;
            m_best.reset();
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!m_best || seconds < *m_best)
            m_best = seconds;
    }

    [[nodiscard]] std::optional<double> Seconds() const { return m_best; }

private:
    std::optional<double> m_best;
    bool m_failed = false;
};
