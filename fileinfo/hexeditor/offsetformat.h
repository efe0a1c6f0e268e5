#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QString>

// Offset texts of the hex editor's gutter and the numbers of its header rulers.
//
// An offset format reads [units] [width] radix ":" prefix "|" suffix, every number in
// hexadecimal digits:
// - units: "R%" (a row), "C%" (a column group), digits and "%" (that many bytes), "%" alone or
//   nothing (the used ruler unit); the units must be 1, 2, 4 or 8 bytes;
// - width: "-!" (as wide as the largest offset), digits and "!" (at least that many digits,
//   at most kMaxOffsetWidth), "!" alone or nothing (1);
// - radix: 2 to 16.
// Offsets are shown whole (64-bit); nothing wraps at 32 bits.

// The widest minimum width a format may ask for: the digits of the largest offset in radix 2.
inline constexpr int kMaxOffsetWidth = 64;

// The sizes the units of a format refer to.
struct OffsetUnits
{
    int bytesPerRow = 16;
    int bytesPerColumn = 2;
    int usedRulerUnit = 1;
};

// Parses a format; an empty text gives the empty format. Raises EVyHexEditor with the
// designed texts ("Missing char in offset format: %s", "Invalid radix in offset format (%xh),
// allowed: 02h..10h", "Invalid bytes per unit value %d, allowed: 1,2,4,8").
[[nodiscard]] TVyHOffsetFormat ParseOffsetFormat(const QString &text, const OffsetUnits &units);

// value in radix (2 to 16) with the digits "0123456789ABCDEF", at least minWidth digits,
// left-padded with "0".
[[nodiscard]] QString IntToRadix(quint64 value, int radix, int minWidth = 0);
// The value of text in radix; raises "Invalid character %s, cannot convert using radix %xh"
// for a character that is no digit of the radix. A value beyond 64 bits stays at the largest.
[[nodiscard]] qint64 RadixToInt(const QString &text, int radix);

// The offset text of a position (a negative position counts as 0): prefix, the number
// position div units + displayOffset, suffix. With MinWidth 0 position 0 shows no number.
// The empty format gives an empty text.
[[nodiscard]] QString FormatOffset(const TVyHOffsetFormat &format, qint64 position, quint32 displayOffset,
                                   bool lowerCase);
// The number of digits of the largest offset, as offCalcWidth takes it for MinWidth.
[[nodiscard]] int OffsetDigitCount(const TVyHOffsetFormat &format, qint64 largestPosition);

// The header ruler texts: one character per digit column and one per text column.
struct RulerTexts
{
    QString hex;
    QString text;
};

struct RulerSettings
{
    int bytesPerRow = 16;
    int usedRulerUnit = 1;
    quint32 displayOffset = 0;
    int numberBase = 16;
    bool unicode = false;
    bool lowerCase = false;
};

[[nodiscard]] RulerTexts BuildRulerTexts(const RulerSettings &settings);
