/*
 * Handles whole files through QFile, but removes trees with nftw, which passes on names as raw
 * bytes.
 */
#include "testfiles.h"

#include <QFile>

#include <ftw.h>
#include <stdio.h>

bool WriteTestFile(const QString &fileName, QByteArrayView bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size();
}

bool WriteTestScript(const QString &fileName, QByteArrayView bytes)
{
    return WriteTestFile(fileName, bytes)
           && QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray ReadTestFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool RemoveTestTree(const QString &folder)
{
    const auto removeEntry = [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); };
    // FTW_DEPTH visits contents before their folder, as remove takes only empty folders; FTW_PHYS
    // removes links without following them. A folder that never existed makes nftw fail but still
    // counts as removed.
    return ::nftw(QFile::encodeName(folder).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0
           || !QFile::exists(folder);
}
