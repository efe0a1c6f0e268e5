#pragma once

#include <csignal>
#include <sys/resource.h>

// Runs action as on a full disk: meanwhile no file of the process may grow (a file size limit of 0,
// which holds for root too), so every write to a file fails. A write beyond the limit raises
// SIGXFSZ, which is ignored meanwhile so that the write only fails. Returns false, without running
// action, when the limit cannot be set. Nothing the test logs should be written inside action.
template <typename Action>
bool RunOnAFullDisk(Action action)
{
    rlimit saved{};
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return false;
    const rlimit full{0, saved.rlim_max};
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &full) != 0) {
        std::signal(SIGXFSZ, previousHandler);
        return false;
    }
    struct Restore
    {
        const rlimit &limit;
        decltype(previousHandler) handler;
        ~Restore()
        {
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore{saved, previousHandler};
    action();
    return true;
}
