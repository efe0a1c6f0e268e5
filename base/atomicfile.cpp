#include "atomicfile.h"

#include "exceptions.h"

#include <QSaveFile>

void WriteFileAtomically(const QString &fileName, const QByteArray &data)
{
    QSaveFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!written)
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}
