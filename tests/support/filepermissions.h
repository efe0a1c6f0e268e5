#pragma once

#include <array>
#include <cstdint>

// Holds the calling thread to file permissions while it lives, as they hold for an ordinary user,
// even when the tests run as root: the capabilities that override read, write and search
// permissions are dropped from the thread's effective set, and raised again at the end. The thread
// keeps its user, so files and folders it made stay its own (a folder of mode 0700 stays usable).
class FilePermissionsEnforced
{
public:
    FilePermissionsEnforced();
    ~FilePermissionsEnforced();
    FilePermissionsEnforced(const FilePermissionsEnforced &) = delete;
    FilePermissionsEnforced &operator=(const FilePermissionsEnforced &) = delete;

    // True when no permission override is left in effect; a test must check it before it relies on
    // an unreadable file.
    [[nodiscard]] bool active() const { return m_active; }

private:
    std::array<std::uint32_t, 2> m_savedEffective{};
    bool m_saved = false;
    bool m_active = false;
};
