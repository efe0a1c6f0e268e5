#pragma once

#include <QByteArray>
#include <QString>

// Paths use "/" and carry no trailing "/", except the root "/" itself.
inline constexpr QChar PathDelim = u'/';

// Dir + "/" + Name; no doubled delimiter after the root or a trailing "/", and Name alone
// when Dir is empty.
[[nodiscard]] QString JoinPath(const QString &dir, const QString &name);

// Dir without its trailing "/" characters, keeping the root "/".
[[nodiscard]] QString ExcludeTrailingPathDelimiter(const QString &dir);

// The folder part of a path (no trailing "/"; "/" for a file in the root, empty for a bare name).
[[nodiscard]] QString ExtractFileDir(const QString &path);
// The name after the last "/".
[[nodiscard]] QString ExtractFileName(const QString &path);

// File names are bytes, the program's paths text. A name that is not valid UTF-8 has no text that
// leads back to it: Qt reads each such byte as U+FFFD, under every locale, and writes U+FFFD back as
// other bytes. No path of the program can name such a file, so it is reported, never taken.
[[nodiscard]] bool IsTextFileName(const QByteArray &nativeName);
// A name or path as bytes, for a message: valid UTF-8 as it is, every other byte as "\xHH".
[[nodiscard]] QString NativeNameForDisplay(const QByteArray &nativeName);
