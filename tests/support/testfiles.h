#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Whole-file reads and writes for tests that prepare or inspect files.

// Creates or replaces the file with bytes; false unless every byte was written.
[[nodiscard]] bool WriteTestFile(const QString &fileName, QByteArrayView bytes);
// The file's bytes; empty when it cannot be read.
[[nodiscard]] QByteArray ReadTestFile(const QString &fileName);
