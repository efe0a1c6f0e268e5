#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all: the data goes to a temporary file beside the target that commit()
// renames over it, so a failed write keeps the old file whole. A name that is a symbolic link (or a chain
// of them) writes the file the link points to, in that file's folder, and the link stays. A target that
// exists and is not a regular file (a device, a pipe, a socket, a folder), and a chain of links that
// never ends, are left alone: open() fails and says why. Every file the program saves in one step goes
// through it.
class TAtomicFile : public QSaveFile
{
public:
    explicit TAtomicFile(const QString &fileName);
    bool open(OpenMode mode) override;
};

// Replaces (or creates) the file with the bytes in one step through TAtomicFile. Raises EFCreateError
// with the file name and the reason on any failure.
void WriteFileAtomically(const QString &fileName, const QByteArray &data);
