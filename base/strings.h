#pragma once

#include <QString>

// Small text edits. Routines that return a position return a 0-based index, or -1 for none (as
// QString::indexOf does). "Trimmed" means QString::trimmed(). With ignoreCase false the
// comparisons are exact.

// s without prefix when s starts with it (case-sensitive), else s.
[[nodiscard]] QString RemovePrefix(const QString &s, const QString &prefix);
// byteCount random values 00..FE (FF never occurs) as upper-case hexadecimal pairs joined by
// separator, or all in lower case.
[[nodiscard]] QString RandomHexStr(int byteCount, const QString &separator, bool lowerCase);
// leftChar + s + rightChar.
[[nodiscard]] QString BoundStr(const QString &s, QChar leftChar, QChar rightChar);
// s without a leading leftText, then without a trailing rightText, each only when present.
[[nodiscard]] QString UnboundStr(const QString &s, const QString &leftText, const QString &rightText);
// s with a..z upper-cased (no other letter), trimmed.
[[nodiscard]] QString TrimUp(const QString &s);
// s lower-cased with the locale, trimmed.
[[nodiscard]] QString TrimLow(const QString &s);

// s without any occurrence of toRemove; an empty toRemove changes nothing.
[[nodiscard]] QString RemoveAll(const QString &s, const QString &toRemove, bool ignoreCase);
[[nodiscard]] QString RemoveStr(const QString &s, const QString &toRemove, bool ignoreCase);
// s with every (or the first) occurrence of oldText replaced; an empty oldText changes nothing.
[[nodiscard]] QString ReplaceAll(const QString &s, const QString &oldText, const QString &newText, bool ignoreCase);
[[nodiscard]] QString ReplaceFirst(const QString &s, const QString &oldText, const QString &newText, bool ignoreCase);
// s without any blank " "; tabs and other white space stay.
[[nodiscard]] QString RemoveSpaces(const QString &s);
[[nodiscard]] QString StripSpaces(const QString &s);

// Index of the first character that is not 0..9; -1 when s is empty or all digits.
[[nodiscard]] qsizetype FirstNonDigitPos(const QString &s);
// True for 0..9 only.
[[nodiscard]] bool CharIsDigit(QChar ch);
[[nodiscard]] qsizetype CharCount(QChar ch, const QString &s);
// Index of the last ch; -1 when there is none.
[[nodiscard]] qsizetype LastCharPos(const QString &s, QChar ch);

// The extension of a file name from its last "." after the last "/", with the dot (or without it
// when noDot); empty when there is none. "a.tar.gz" -> ".gz", "/x.d/name" -> "".
[[nodiscard]] QString GetFileExt(const QString &fileName, bool noDot);
// s without its last character when that is ch.
[[nodiscard]] QString RemoveTrailingChar(const QString &s, QChar ch);
// s without a leading, then without a trailing quote: '"' when doubleQuote, else '\''.
[[nodiscard]] QString UnquoteStr(const QString &s, bool doubleQuote);
// s with padChar in front up to length len; a longer s is kept whole.
[[nodiscard]] QString PadLeft(const QString &s, int len, QChar padChar);
// s with ? * : / \ < > | each replaced by replacement; before that, when quoteToApostrophe,
// every '"' becomes '\''.
[[nodiscard]] QString ReplaceInvalidFileNameChars(const QString &s, const QString &replacement, bool quoteToApostrophe);
// dir without one trailing "/", keeping the root "/". A trailing "." is part of a name and stays.
[[nodiscard]] QString TrimDirName(const QString &dir);
