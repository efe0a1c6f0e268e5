#include "base/atomicfile.h"

#include "base/exceptions.h"

#include <QFileInfo>

namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int MaxLinksFollowed = 40;

// The file that fileName names once its links are followed; empty for a chain of links that never ends.
QString linkTarget(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int followed = 0; info.isSymLink(); ++followed) {
        if (followed == MaxLinksFollowed)
            return {};
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

} // namespace

TAtomicFile::TAtomicFile(const QString &fileName) : QSaveFile(fileName) {}

bool TAtomicFile::open(OpenMode mode)
{
    const QString target = linkTarget(fileName());
    if (target.isEmpty()) {
        setErrorString(QStringLiteral("Too many levels of symbolic links"));
        return false;
    }
    // Renaming over a device or a pipe would replace the node itself with a regular file.
    const QFileInfo info(target);
    if (info.exists() && !info.isFile()) {
        setErrorString(QStringLiteral("\"%1\" is not a regular file").arg(target));
        return false;
    }
    setFileName(target);
    // Unbuffered, so that every failed write is seen: commit() does not report a failure of the
    // last buffered bytes (a full disk) and would put a cut file in place of the old one.
    return QSaveFile::open(mode | QIODevice::Unbuffered);
}

void WriteFileAtomically(const QString &fileName, const QByteArray &data)
{
    TAtomicFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!written)
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}
