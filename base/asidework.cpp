/*
 * Runs a function on a worker thread while a local event loop keeps the user interface responsive,
 * or directly on the calling thread when no loop is needed. An exception travels back through a
 * local variable both threads see.
 */
#include "base/asidework.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <thread>

bool OnUserInterfaceThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

void RunAsideWithEvents(const std::function<void()> &work)
{
    if (!QCoreApplication::instance() || !OnUserInterfaceThread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: the loop below is running, or runs next, on this object's thread.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The join completes the worker's write to failure before it is read.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
