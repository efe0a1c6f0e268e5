/*
 * Resolves a process id to its executable by reading a symbolic link under /proc.
 */
#include "base/processes.h"

#include <QFile>

#include <climits>
#include <unistd.h>

QString GetProcessExePath(qint64 processId)
{
    const QByteArray link = "/proc/" + QByteArray::number(processId) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    // A completely filled buffer may hold a cut path.
    if (length <= 0 || length == ssize_t(sizeof target))
        return QString();
    return QFile::decodeName(QByteArray(target, length));
}
