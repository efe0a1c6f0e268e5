#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Whole-file reads and writes for tests that prepare or inspect files.

// Creates or replaces the file with bytes; false unless every byte was written.
[[nodiscard]] bool WriteTestFile(const QString &fileName, QByteArrayView bytes);
// The same, for a script that stands in for a program: the owner may also run it.
[[nodiscard]] bool WriteTestScript(const QString &fileName, QByteArrayView bytes);
// The file's bytes; empty when it cannot be read.
[[nodiscard]] QByteArray ReadTestFile(const QString &fileName);

// Removes the folder and everything in it, also names that are not valid UTF-8, which
// QDir::removeRecursively (and so QTemporaryDir) cannot reach; true when nothing is left.
[[nodiscard]] bool RemoveTestTree(const QString &folder);
