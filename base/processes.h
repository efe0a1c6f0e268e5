#pragma once

#include <QString>

// Running processes.

// The absolute path of the executable of process processId (from /proc/<pid>/exe); empty when the
// process does not exist, has no executable (a kernel thread) or may not be inspected.
[[nodiscard]] QString GetProcessExePath(qint64 processId);
