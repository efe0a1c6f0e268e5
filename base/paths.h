#pragma once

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
