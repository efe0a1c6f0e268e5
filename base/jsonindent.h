#pragma once

#include <QString>

// JSON text laid out one value per line, four blanks per level, "key": value, in the order the
// text has (a document model would sort the keys). Only the white space between tokens changes:
// strings and other tokens are copied as they are, so even a broken text loses nothing.
// An empty object or array stays on one line ("{}", "[]").
[[nodiscard]] QString IndentJson(const QString &json);
