#pragma once

#include <QString>

// Copies source to backup through a temporary file: an existing backup is replaced only by a
// complete copy, which gets the source's permissions, and the source stays in place. Raises
// EVyHexEditor "Cannot create backup %s. (%s)" (backup name, the system's error text) when the
// copy cannot be made.
void MakeBackupCopy(const QString &source, const QString &backup);
