/*
 * Holds file names by creating or opening each file and keeping its descriptor, normally locked,
 * in m_held. Claim adds paths one by one and takes back its own additions when one fails; Release,
 * which the destructor also runs, empties the list. MakeNewFolder keeps no state and relies on
 * mkdir refusing a name that exists.
 */
#include "base/fileclaim.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t NewFileMode = 0666; // less the umask, as ffmpeg creates its outputs
constexpr mode_t NewFolderMode = 0700;
constexpr int MaxFolderTries = 1000;

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TFileClaim::~TFileClaim()
{
    Release();
}

TFileClaim::TResult TFileClaim::Claim(const QStringList &paths, bool replace)
{
    const qsizetype before = m_held.size();
    for (const QString &path : paths) {
        const TResult result = claimOne(path, replace);
        if (result != Claimed) {
            // Undoes only what this call added: with 2 names held before and the third new path
            // failing, the list goes from 4 back to 2.
            while (m_held.size() > before)
                release(m_held.takeLast());
            return result;
        }
    }
    return Claimed;
}

TFileClaim::TResult TFileClaim::claimOne(const QString &path, bool replace)
{
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the check and the creation one step, so two processes cannot both create the
    // name.
    int handle = ::open(native.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    const bool created = handle >= 0;
    if (!created) {
        if (errno != EEXIST)
            return Failed;
        if (!replace)
            return Taken;
        struct stat info {};
        if (::stat(native.constData(), &info) != 0)
            return Taken; // gone again: someone else is at work on it
        if (!S_ISREG(info.st_mode)) {
            m_held.append(THeld{path, -1, false});
            return Claimed;
        }
        // O_NONBLOCK keeps the open from waiting if a FIFO has replaced the file since the stat.
        handle = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (handle < 0) {
            // Not even readable: nobody can lock it, and writing it meets its own error.
            m_held.append(THeld{path, -1, false});
            return Claimed;
        }
    }
    // A file system without locks leaves the exclusive creation alone to hold a new name.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(handle);
        return Taken;
    }
    m_held.append(THeld{path, handle, created});
    return Claimed;
}

bool TFileClaim::Created(const QString &path) const
{
    for (const THeld &held : m_held)
        if (held.Path == path)
            return held.Created;
    return false;
}

void TFileClaim::Release()
{
    while (!m_held.isEmpty())
        release(m_held.takeLast());
}

void TFileClaim::release(const THeld &held)
{
    if (held.Created && held.Handle >= 0) {
        const QByteArray native = QFile::encodeName(held.Path);
        struct stat claimed {};
        struct stat now {};
        // Device and inode show whether the name still leads to the claimed file; lstat does not
        // follow a link put in its place.
        if (::fstat(held.Handle, &claimed) == 0 && ::lstat(native.constData(), &now) == 0 && sameFile(claimed, now)
            && now.st_size == 0)
            ::unlink(native.constData());
    }
    // Closing gives up the lock, so it comes after the check and the unlink.
    if (held.Handle >= 0)
        ::close(held.Handle);
}

bool MakeNewFolder(QString &path)
{
    for (int number = 1; number <= MaxFolderTries; ++number) {
        // For "out" the tries are "out", "out_2" and so on up to "out_1000".
        const QString candidate = number == 1 ? path : path + QStringLiteral("_%1").arg(number);
        if (::mkdir(QFile::encodeName(candidate).constData(), NewFolderMode) == 0) {
            path = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}
