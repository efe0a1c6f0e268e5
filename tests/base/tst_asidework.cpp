#include "base/asidework.h"

#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

// Work run aside the user-interface thread: the window's events go on meanwhile, and the work's
// failure reaches the caller.
class TestAsideWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A timer of the user-interface thread fires while the work waits for it: events were processed
    // during the work, which ran on another thread.
    void eventsGoOnDuringTheWork()
    {
        std::atomic<bool> timerFired = false;
        QTimer::singleShot(0, [&timerFired] { timerFired = true; });
        QThread *workThread = nullptr;
        bool sawTimer = false;
        RunAsideWithEvents([&] {
            workThread = QThread::currentThread();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!timerFired && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawTimer = timerFired;
        });
        QVERIFY(sawTimer);
        QVERIFY(workThread != QThread::currentThread());
    }

    void failureReachesTheCaller()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 RunAsideWithEvents([] { throw std::runtime_error("the library failed"); }));
    }

    // Off the user-interface thread there are no window events to keep going: the work runs there.
    void elsewhereTheWorkRunsInPlace()
    {
        bool inPlace = false;
        std::thread other([&inPlace] {
            const std::thread::id caller = std::this_thread::get_id();
            RunAsideWithEvents([&] { inPlace = std::this_thread::get_id() == caller; });
        });
        other.join();
        QVERIFY(inPlace);
    }
};

QTEST_GUILESS_MAIN(TestAsideWork)
#include "tst_asidework.moc"
