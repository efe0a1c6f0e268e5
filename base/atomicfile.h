#pragma once

#include <QByteArray>
#include <QString>

// Replaces (or creates) the file with the bytes in one step: the data goes to a temporary file
// beside it that is renamed over the old one, so a failed write keeps the old file whole.
// Raises EFCreateError with the file name and the reason on any failure.
void WriteFileAtomically(const QString &fileName, const QByteArray &data);
