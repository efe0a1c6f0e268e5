#pragma once

#include <QList>
#include <QString>

// This program's own child processes, found through /proc.

// The process ids, ascending, of this program's direct children whose executable is the file
// exePath; "the same file" is decided by device and inode, so any spelling of the path or a link to
// the file matches. Children that have already ended (zombies) are not listed. Empty when exePath
// does not exist.
[[nodiscard]] QList<qint64> FindChildProcesses(const QString &exePath);

// Kills (SIGKILL) the children FindChildProcesses lists and returns how many were signalled. Each one
// is signalled through a process file descriptor opened before its parent and executable are checked
// again, so a process id that was freed and reused meanwhile is never hit. Processes that cannot be
// opened or signalled are skipped.
int TerminateChildProcesses(const QString &exePath);
