#pragma once

#include "base/textencoding.h"

#include <QString>
#include <QStringList>

// Writing a text to a file, and splitting a text into a list.

// Writes the lines of text (split at CR LF, CR or LF) to fileName in encoding, each line, the
// last too, ended by CR LF, after the encoding's byte-order mark. An existing file is replaced in
// one step, unless it holds those bytes already (then it is not written at all); on any failure it
// stays as it was and the result is false (nothing is raised).
[[nodiscard]] bool SaveStringToFile(const QString &fileName, const QString &text, TTextEncoding encoding);

// The lines of a text file in encoding (see DecodeText and SplitTextLines), read as ReadRegularFile
// reads it: a file that is missing, no regular file or larger than maxBytes raises EFOpenError at once.
[[nodiscard]] QStringList LoadTextFileLines(const QString &fileName, TTextEncoding encoding, qint64 maxBytes);

// Appends to *list the trimmed pieces of s between delimiters, empty ones too; the rest after the
// last delimiter only when it is not empty once trimmed. An empty delimiter makes s the one
// piece. A null list does nothing.
void SplitStrToList(const QString &s, QStringList *list, const QString &delimiter);
