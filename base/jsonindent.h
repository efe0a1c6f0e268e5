#pragma once

#include <QString>

// JSON text laid out one value per line, four blanks per level, "key": value, in the order the
// text has (a document model would sort the keys). Only the white space between tokens changes:
// strings and other tokens are copied as they are, so even a broken text loses nothing.
// An empty object or array stays on one line ("{}", "[]").
//
// Levels deeper than IndentJsonMaxDepth are indented as that level: the text comes from a library's
// report on any file a user picks, and deep nesting must not make the output grow with the square
// of its depth. Every line is then at most IndentJsonMaxDepth * 4 blanks longer than its token.
inline constexpr int IndentJsonMaxDepth = 32;
[[nodiscard]] QString IndentJson(const QString &json);
