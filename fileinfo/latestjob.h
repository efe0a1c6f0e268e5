#pragma once

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

// Runs work beside the user-interface thread and hands its result over on the thread that created
// the job. Start drops the result of the work still running (and sets its stop flag, which long work
// checks), so only the newest result is ever handed over. Destroying the job stops its work, waits
// for it and drops every result not handed over yet.
template<typename Result>
class TLatestJob
{
public:
    using Work = std::function<Result(const std::atomic_bool &stop)>;
    using Done = std::function<void(const Result &result)>;

    TLatestJob() { m_pool.setMaxThreadCount(2); }
    ~TLatestJob()
    {
        Cancel();
        m_pool.waitForDone();
    }
    TLatestJob(const TLatestJob &) = delete;
    TLatestJob &operator=(const TLatestJob &) = delete;

    void Start(Work work, Done done)
    {
        Cancel();
        auto run = std::make_shared<Run>();
        m_current = run;
        m_pool.start([this, run, work = std::move(work), done = std::move(done)] {
            Result result = work(run->stop);
            QMetaObject::invokeMethod(
                &m_receiver,
                [this, run, done, result = std::move(result)] {
                    if (run != m_current)
                        return;
                    m_current.reset();
                    done(result);
                },
                Qt::QueuedConnection);
        });
    }

    // Drops the result of the work still running and asks it to stop.
    void Cancel()
    {
        if (m_current)
            m_current->stop = true;
        m_current.reset();
    }

    // Whether a result is still to come.
    [[nodiscard]] bool Pending() const { return m_current != nullptr; }

private:
    struct Run
    {
        std::atomic_bool stop = false;
    };

    // Results reach the job through events posted to it; they go with it.
    QObject m_receiver;
    QThreadPool m_pool;
    std::shared_ptr<Run> m_current;
};
