/*
 * Copies a file in blocks into an atomic output, turning a failure at any step into one exception
 * that carries that step's error text.
 */
#include "fileinfo/hexeditor/backupcopy.h"

#include "base/atomicfile.h"
#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QFile>

namespace {

constexpr qint64 kCopyBlock = 1024 * 1024;

} // namespace

void MakeBackupCopy(const QString &source, const QString &backup)
{
    // This throws, so the code after each check can rely on that step having succeeded.
    const auto fail = [&](const QString &reason) {
        throw EVyHexEditor(QStringLiteral("Cannot create backup %1. (%2)").arg(backup, reason));
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(in.errorString());
    TAtomicFile out(backup);
    if (!out.open(QIODevice::WriteOnly))
        fail(out.errorString());
    // Before any byte is written: the backup of a private file is no less private.
    if (!out.setPermissions(in.permissions()))
        fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        // An empty block alone is no proof of failure, so the error state decides.
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            fail(in.errorString());
        if (out.write(block) != block.size())
            fail(out.errorString());
    }
    if (!out.commit())
        fail(out.errorString());
}
