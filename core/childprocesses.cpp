#include "core/childprocesses.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileId
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId &) const = default;
};

bool GetFileId(const QByteArray &path, FileId &id)
{
    struct stat status;
    if (::stat(path.constData(), &status) != 0)
        return false;
    id = {status.st_dev, status.st_ino};
    return true;
}

QByteArray ProcPath(qint64 processId, const char *entry)
{
    return "/proc/" + QByteArray::number(processId) + '/' + entry;
}

// The parent process id from /proc/<pid>/stat: the second field after the command name, which is
// in parentheses and may itself hold blanks and parentheses.
qint64 ParentProcessId(qint64 processId)
{
    QFile file(QString::fromLatin1(ProcPath(processId, "stat")));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    bool ok = false;
    const qint64 parent = fields.size() > 1 ? fields.at(1).toLongLong(&ok) : -1;
    return ok ? parent : -1;
}

// A child of this program running the executable exe (stat on /proc/<pid>/exe follows the link to
// the running file, even when that has been renamed).
bool IsChildRunning(qint64 processId, const FileId &exe)
{
    FileId id;
    return ParentProcessId(processId) == ::getpid() && GetFileId(ProcPath(processId, "exe"), id)
           && id == exe;
}

bool GetExeId(const QString &exePath, FileId &id)
{
    return GetFileId(QFile::encodeName(exePath), id);
}

// The processes the kernel lists as children of this program's threads; nothing where it keeps no
// such lists. Reading a few lists instead of the status of every process keeps the look quick on a
// busy machine.
std::optional<QList<qint64>> ListedChildren()
{
    if (!QFile::exists(QStringLiteral("/proc/self/task/%1/children").arg(::getpid())))
        return std::nullopt;
    QList<qint64> children;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(tasks.filePath(task) + QStringLiteral("/children"));
        if (!list.open(QIODevice::ReadOnly))
            continue; // a thread that has ended meanwhile
        for (const QByteArray &id : list.readAll().simplified().split(' ')) {
            bool isNumber = false;
            const qint64 processId = id.toLongLong(&isNumber);
            if (isNumber)
                children.append(processId);
        }
    }
    return children;
}

QList<qint64> AllProcesses()
{
    QList<qint64> processes;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 processId = entry.toLongLong(&isNumber);
        if (isNumber)
            processes.append(processId);
    }
    return processes;
}

QList<qint64> FindChildrenRunning(const FileId &exe)
{
    const std::optional<QList<qint64>> listed = ListedChildren();
    QList<qint64> children;
    for (const qint64 processId : listed ? *listed : AllProcesses())
        if (IsChildRunning(processId, exe))
            children.append(processId);
    std::sort(children.begin(), children.end());
    return children;
}

} // namespace

QList<qint64> FindChildProcesses(const QString &exePath)
{
    FileId exe;
    return GetExeId(exePath, exe) ? FindChildrenRunning(exe) : QList<qint64>();
}

int TerminateChildProcesses(const QString &exePath)
{
    FileId exe;
    if (!GetExeId(exePath, exe))
        return 0;
    int terminated = 0;
    for (const qint64 processId : FindChildrenRunning(exe)) {
        const int pidFd = int(::syscall(SYS_pidfd_open, pid_t(processId), 0));
        if (pidFd < 0)
            continue;
        // Checked after the descriptor is open: if the id now names another process, the check fails;
        // if the checked process has ended since, the descriptor still refers to it and the signal
        // goes nowhere.
        if (IsChildRunning(processId, exe) && ::syscall(SYS_pidfd_send_signal, pidFd, SIGKILL, nullptr, 0) == 0)
            ++terminated;
        ::close(pidFd);
    }
    return terminated;
}
