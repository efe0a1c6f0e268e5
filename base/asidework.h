#pragma once

#include <functional>

// Whether the calling thread is the user-interface thread: the application's own thread, or any thread
// before an application exists.
[[nodiscard]] bool OnUserInterfaceThread();

// Runs work on a thread of its own and returns when it is done, rethrowing what it threw. Called on the
// user-interface thread, the window's events are processed meanwhile (as while a console child runs), so
// that a long library call does not freeze it; elsewhere the work simply runs on the calling thread.
void RunAsideWithEvents(const std::function<void()> &work);
