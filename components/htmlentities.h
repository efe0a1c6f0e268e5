#pragma once

#include <QString>

// The named HTML entities the marked-up texts of the pack may hold (hints and tag labels):
// "&lt;", "&gt;", "&amp;", "&copy;", "&deg;", "&micro;", "&Omega;", "&bull;", "&ndash;", ...
// 34 names, matched case-sensitively. The text is read once from left to right, so an
// entity's result is never read again: "&amp;copy;" gives "&copy;", not "©". An "&" that
// starts no known entity stays as it is.
[[nodiscard]] QString ReplaceHtmlEntities(const QString &text);

// The text with "&", "<" and ">" written as entities, so that a marked-up text shows it as it is
// (a file name in a hint): ReplaceHtmlEntities gives the text back.
[[nodiscard]] QString EscapeHtmlEntities(const QString &text);
