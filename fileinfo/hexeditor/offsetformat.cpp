/*
 * Turns offset format texts into TVyHOffsetFormat values, writes positions as offset texts with
 * them, and builds the header ruler numbers. ParseOffsetFormat passes one shrinking string through
 * takeUnits, takeWidth and takeRadix, in that order; each cuts off what it recognised, and the
 * remainder splits into prefix and suffix. IntToRadix and RadixToInt do the conversions over the
 * shared digit table kDigits.
 */
#include "fileinfo/hexeditor/offsetformat.h"

#include <algorithm>
#include <limits>

namespace {

const QString kDigits = QStringLiteral("0123456789ABCDEF");

[[nodiscard]] bool isHexDigit(QChar c)
{
    return kDigits.contains(c.toUpper());
}

// The leading hexadecimal digits of text.
[[nodiscard]] QString leadingHexDigits(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && isHexDigit(text.at(n)))
        ++n;
    return text.left(n);
}

[[noreturn]] void raiseMissingChar(const QString &what)
{
    throw EVyHexEditor(QStringLiteral("Missing char in offset format: %1").arg(what));
}

[[nodiscard]] bool validUnits(qint64 units)
{
    return units == 1 || units == 2 || units == 4 || units == 8;
}

// The units part: sets the flags and returns the units; removes what it took from rest.
qint64 takeUnits(QString &rest, const OffsetUnits &units, TVyHOffsetFormatFlags &flags)
{
    const QString head = rest.left(2).toUpper();
    // C is also a hexadecimal digit, so "C%" has to be tested before digits are read; otherwise it
    // would mean 12 bytes.
    if (head == QLatin1String("R%") || head == QLatin1String("C%")) {
        rest.remove(0, 2);
        flags |= head.at(0) == QLatin1Char('R') ? offCalcRow : offCalcColumn;
        return head.at(0) == QLatin1Char('R') ? units.bytesPerRow : units.bytesPerColumn;
    }
    const QString digits = leadingHexDigits(rest);
    // Digits count as units only when a percent sign follows. Without one they stay in rest for
    // the width or the radix: in "10:|" they are the radix.
    if (rest.mid(digits.size(), 1) == QLatin1String("%")) {
        rest.remove(0, digits.size() + 1);
        if (!digits.isEmpty())
            return RadixToInt(digits, 16);
    }
    flags |= offBytesPerUnit;
    return units.usedRulerUnit;
}

// The width part: sets the flags and returns the minimum width; removes what it took.
int takeWidth(QString &rest, TVyHOffsetFormatFlags &flags)
{
    if (rest.startsWith(QLatin1String("-!"))) {
        rest.remove(0, 2);
        // Only the flag records this request. The real width depends on the largest offset, which
        // is not known while parsing, so 1 is returned.
        flags |= offCalcWidth;
        return 1;
    }
    const QString digits = leadingHexDigits(rest);
    if (rest.mid(digits.size(), 1) != QLatin1String("!"))
        return 1;
    rest.remove(0, digits.size() + 1);
    if (digits.isEmpty())
        return 1;
    return int(std::min<qint64>(RadixToInt(digits, 16), kMaxOffsetWidth));
}

int takeRadix(QString &rest)
{
    const QString digits = leadingHexDigits(rest);
    if (digits.isEmpty())
        raiseMissingChar(QStringLiteral("number radix"));
    if (rest.mid(digits.size(), 1) != QLatin1String(":"))
        raiseMissingChar(QStringLiteral(":"));
    // The radix is itself written in hexadecimal: "10" means 16 and "A" means 10. An oversized
    // number saturates in RadixToInt and then fails the range check instead of wrapping into it.
    const qint64 radix = RadixToInt(digits, 16);
    if (radix < 2 || radix > 16)
        throw EVyHexEditor(QStringLiteral("Invalid radix in offset format (%1h), allowed: 02h..10h")
                               .arg(QString::number(radix, 16).toUpper()));
    rest.remove(0, digits.size() + 1);
    return int(radix);
}

} // namespace

// For example, "2%8!10:|h" gives 2 bytes per unit, width 8, radix 16, an empty prefix and the
// suffix "h". With displayOffset 0, FormatOffset then shows position 32 as "00000010h".
TVyHOffsetFormat ParseOffsetFormat(const QString &text, const OffsetUnits &units)
{
    TVyHOffsetFormat format;
    if (text.isEmpty())
        return format;
    QString rest = text;
    const qint64 bytesPerUnit = takeUnits(rest, units, format.Flags);
    if (!validUnits(bytesPerUnit))
        throw EVyHexEditor(QStringLiteral("Invalid bytes per unit value %1, allowed: 1,2,4,8").arg(bytesPerUnit));
    format._BytesPerUnit = int(bytesPerUnit);
    format.MinWidth = takeWidth(rest, format.Flags);
    format.Radix = quint8(takeRadix(rest));
    // The first bar separates prefix from suffix; a later one becomes part of the suffix.
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    if (bar < 0)
        raiseMissingChar(QStringLiteral("|"));
    format.Prefix = rest.left(bar);
    format.Suffix = rest.mid(bar + 1);
    // FormatOffset takes an empty Format as the sign of the empty format, so the source text has
    // to be kept here.
    format.Format = text;
    return format;
}

// The radix must be at least 2: with 1 the value would never shrink, with 0 the division fails.
// The loop body runs once even for 0, which yields "0". minWidth pads but does not cut.
QString IntToRadix(quint64 value, int radix, int minWidth)
{
    QString digits;
    do {
        digits.prepend(kDigits.at(int(value % quint64(radix))));
        value /= quint64(radix);
    } while (value != 0);
    return digits.rightJustified(minWidth, QLatin1Char('0'));
}

qint64 RadixToInt(const QString &text, int radix)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (const QChar c : text.toUpper()) {
        const qsizetype digit = kDigits.indexOf(c);
        if (digit < 0 || digit >= radix)
            throw EVyHexEditor(QStringLiteral("Invalid character %1, cannot convert using radix %2h")
                                   .arg(c)
                                   .arg(QString::number(radix, 16).toUpper()));
        // Tests for overflow before multiplying, since signed overflow is undefined. Once at the
        // largest value the result stays there, but later characters are still checked.
        value = value > (largest - digit) / radix ? largest : value * radix + digit;
    }
    return value;
}

QString FormatOffset(const TVyHOffsetFormat &format, qint64 position, quint32 displayOffset, bool lowerCase)
{
    if (format.Format.isEmpty())
        return {};
    position = std::max<qint64>(position, 0);
    QString number;
    // Width 0, which a format requests with "0!", hides the number at position 0. The test looks
    // at the position alone, so a displayOffset does not bring the number back.
    if (format.MinWidth != 0 || position != 0) {
        const quint64 value = quint64(position / std::max(format._BytesPerUnit, 1)) + displayOffset;
        number = IntToRadix(value, format.Radix, format.MinWidth);
        if (lowerCase)
            number = number.toLower();
    }
    return format.Prefix + number + format.Suffix;
}

int OffsetDigitCount(const TVyHOffsetFormat &format, qint64 largestPosition)
{
    const quint64 value = quint64(std::max<qint64>(largestPosition, 0) / std::max(format._BytesPerUnit, 1));
    return int(IntToRadix(value, format.Radix).size());
}

RulerTexts BuildRulerTexts(const RulerSettings &settings)
{
    const int unit = std::max(settings.usedRulerUnit, 1);
    // A unit of 4 bytes covers 8 digit columns and 4 text columns, or 2 text columns in unicode
    // mode.
    const int charWidth = settings.unicode ? unit / 2 : unit;
    RulerTexts rulers;
    for (int k = 0; k < settings.bytesPerRow / unit; ++k) {
        const quint64 number = quint64(k) + settings.displayOffset;
        // Numbers too long for their columns keep the lowest digits: with unit 1 and base 16,
        // number 17 shows "11" above the digits and "1" above the text.
        rulers.hex += IntToRadix(number, settings.numberBase, 2 * unit).right(2 * unit);
        rulers.text += IntToRadix(number, settings.numberBase).right(charWidth).rightJustified(charWidth, QLatin1Char(' '));
    }
    if (settings.lowerCase) {
        rulers.hex = rulers.hex.toLower();
        rulers.text = rulers.text.toLower();
    } else {
        rulers.hex = rulers.hex.toUpper();
        rulers.text = rulers.text.toUpper();
    }
    return rulers;
}
