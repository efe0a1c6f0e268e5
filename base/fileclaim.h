#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// File names this process is about to write, held so that another process (another run of the program)
// that picks a name at the same moment does not write the same file. A new name is created empty and
// exclusively; an existing regular file that is to be replaced is only opened. Each claimed file is
// locked (flock) while it is held, so that a second claim of it fails whichever way it is asked.
class TFileClaim
{
public:
    enum TResult {
        Claimed, // every name is held
        Taken,   // a name was created or is held by someone else since it was seen free: nothing is held
        Failed   // the file system refused a name for another reason (no such folder, no permission, a
                 // name too long): nothing is held, and writing the file will meet the same error
    };

    TFileClaim() = default;
    TFileClaim(const TFileClaim &) = delete;
    TFileClaim &operator=(const TFileClaim &) = delete;
    ~TFileClaim();

    // Claims every path, all or none, adding them to those held. replace: an existing file may be
    // claimed (something that is no regular file, such as a device, is claimed without a lock); otherwise
    // every path must be new.
    [[nodiscard]] TResult Claim(const QStringList &paths, bool replace);
    // Whether the claim created path (nothing was there).
    [[nodiscard]] bool Created(const QString &path) const;
    // Lets go of every name. A file the claim created that is still the same file and still empty (nothing
    // was written into it) is removed: an abandoned claim leaves nothing behind.
    void Release();

private:
    struct THeld
    {
        QString Path;
        int Handle = -1; // -1: held without a lock
        bool Created = false;
    };

    [[nodiscard]] TResult claimOne(const QString &path, bool replace);
    static void release(const THeld &held);

    QList<THeld> m_held;
};

// Makes a folder that is this process's alone (mode 0700): at path, or, where something is there
// already (another process made it first), at path + "_2", "_3", ...; path becomes the folder made.
// False, with path unchanged, when none can be made (no such parent folder, no permission).
[[nodiscard]] bool MakeNewFolder(QString &path);
