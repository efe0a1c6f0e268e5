#pragma once

#include <QString>

#include <limits>
#include <optional>

// Size and number texts, and number parsing. Texts marked "locale" use QLocale() as it is at the
// call; all others are locale-independent.

// The text of a byte count: "NN" + bytesSuffix below 1024 (at least two characters, blank-padded),
// else the value in KB, MB or GB with two decimals, rounded half to even, always with ".":
// 1536 -> "1.50 KB". A negative size gets "-" in front of the text of its magnitude.
[[nodiscard]] QString FileSizeToStr(qint64 size, const QString &bytesSuffix);
// The size in its unit ("5 bytes", "1.50 MB"): FileSizeToStr's text with " bytes", without the blank
// that pads a size below 10 bytes to its column, which in running text stands alone ("( 0 bytes)").
[[nodiscard]] QString SizeInUnitText(qint64 size);

// The decimal text with sepChar before every group of three digits from the right:
// 1234567 -> "1 234 567", -123456 -> "-123 456". Blanks at both ends are trimmed.
[[nodiscard]] QString IntToStrSep(int value, QChar sepChar);
[[nodiscard]] QString Int64ToStrSep(qint64 value, QChar sepChar);

// numStr with separator before every groupLen characters of its integer part, counted from the
// right, at most maxGroups times; then one separator at the start is removed, and one right
// after a leading "-" (so " 123" with a blank and 3 stays " 123"). The integer part ends at the
// first locale decimal separator, else at the first ".", else at the end. A groupLen below 1
// leaves the text as it is.
[[nodiscard]] QString InsertNumSep(const QString &numStr, const QString &separator, int groupLen, int maxGroups);

// A short locale text of x: at most `decimals` decimals (at least 1 is used), no trailing zeros,
// no trailing decimal separator (2.999 -> "3", 0.25 -> "0.25"); a value that rounds to zero is
// "0", never "-0". A non-empty decSep replaces the locale decimal separator.
[[nodiscard]] QString FloatToStrEx(double x, int decimals, const QString &decSep);

// Decimal texts ("-12").
[[nodiscard]] QString IntToText(int value);
[[nodiscard]] QString Int64ToText(qint64 value);
// An optional sign and decimal digits, white space around them ignored. Raises EConvertError
// "'<text>' is not a valid integer value" for anything else or a value beyond 32 bits.
[[nodiscard]] int TextToInt(const QString &text);
// A TextToInt text as a value of T; nothing for any other text or a value beyond the range of T.
template <typename T = int>
[[nodiscard]] std::optional<T> WholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok || value < qint64(std::numeric_limits<T>::min()) || value > qint64(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(value);
}
// TextToInt without raising: false, with value untouched, for a text TextToInt refuses.
[[nodiscard]] bool TryTextToInt(const QString &text, int &value);
// True when TextToInt accepts the text.
[[nodiscard]] bool IsIntegerStr(const QString &text);

// True when the text is a finite number in the locale format (locale decimal separator, optional
// exponent, no group separators, white space around it ignored).
[[nodiscard]] bool IsFloatStr(const QString &text);
// The number after every "," and "." became the decimal separator ("2,5" and "2.5" both give 2.5),
// with "e" or "E" for the exponent and ASCII signs, the same in every locale; defaultValue when
// that is not a finite number.
[[nodiscard]] double StrToFloatAnySep(const QString &text, double defaultValue);

// Character checks, not full parses; an empty text is valid. ignoreSpaces drops every blank
// first. At most one "-", and only as the first character; one leading "+" is ignored.
// A float text may hold digits, "-", "E"/"e" (once), and one "." or one "," (not both).
[[nodiscard]] bool IsValidFloatStr(const QString &text, bool ignoreSpaces);
// An integer text may hold digits and "-".
[[nodiscard]] bool IsValidIntStr(const QString &text, bool ignoreSpaces);

// 0..15 for an ASCII hexadecimal digit of either case, else -1.
[[nodiscard]] int HexDigitValue(QChar ch);
// Hexadecimal digits with an optional leading "$", up to 7FFFFFFFFFFFFFFF. value is set only
// on success.
[[nodiscard]] bool TryHexToInt64(const QString &text, qint64 &value);
// TryHexToInt64 limited to 0..FF.
[[nodiscard]] bool TryHexToByte(const QString &text, quint8 &value);
// A TextToInt text limited to 0..255; value is set only on success.
[[nodiscard]] bool TryStrToByte(const QString &text, quint8 &value);

// min when value < min, else max when value > max, else value.
[[nodiscard]] int GetIntInRange(int value, int min, int max);
void FixIntInRange(int &value, int min, int max);

[[nodiscard]] QString IfThenStr(bool condition, const QString &trueText, const QString &falseText);

// The locale decimal separator. A QString, as QLocale gives it.
[[nodiscard]] QString GetDecimalSeparator();
