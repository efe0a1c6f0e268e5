#include "base/conversion.h"

#include "base/exceptions.h"
#include "base/strings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The locale as the user's number texts use it: no group separators in or out.
QLocale NumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

bool TryToFloat(const QLocale &locale, const QString &text, double &value)
{
    bool ok = false;
    const double parsed = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// magnitude / unit as "<whole>.<two digits>", the hundredths rounded half to even. Integer
// arithmetic throughout, so even the largest 64-bit size has no rounding error.
QString UnitsWithTwoDecimals(quint64 magnitude, quint64 unit)
{
    const quint64 scaledRest = magnitude % unit * 100;
    quint64 hundredths = magnitude / unit * 100 + scaledRest / unit;
    const quint64 twiceRemainder = scaledRest % unit * 2;
    if (twiceRemainder > unit || (twiceRemainder == unit && hundredths % 2 == 1))
        ++hundredths;
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Separators before every groupLen characters of text[0, intPartLength), from the right, at
// most maxGroups times. Then one separator at the very start is removed, and one right after a
// leading "-": the text may have started with a separator of its own.
QString InsertGroupSeparators(QString text, qsizetype intPartLength, const QString &separator, int groupLen,
                              int maxGroups)
{
    const qsizetype groups = intPartLength / groupLen;
    for (qsizetype i = 1; i <= groups && i <= maxGroups; ++i)
        text.insert(intPartLength - groupLen * i, separator);
    if (separator.isEmpty())
        return text;
    if (text.startsWith(separator))
        text.remove(0, separator.size());
    if (text.startsWith(u'-' + separator))
        text.remove(1, separator.size());
    return text;
}

QString DecimalWithSeparators(const QString &digits, QChar sepChar)
{
    return InsertGroupSeparators(digits, digits.size(), QString(sepChar), 3, std::numeric_limits<int>::max())
        .trimmed();
}

// The common character rules of IsValidFloatStr and IsValidIntStr: blanks, "-" and "+".
// Returns false when the "-" rule fails; text is left ready for the per-kind checks.
bool PrepareSignedText(QString &text, bool ignoreSpaces)
{
    if (ignoreSpaces)
        text.remove(u' ');
    const qsizetype minus = text.indexOf(u'-');
    if (minus > 0 || (minus == 0 && text.count(u'-') > 1))
        return false;
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    return true;
}

} // namespace

int HexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

QString FileSizeToStr(qint64 size, const QString &bytesSuffix)
{
    // 0 - size in unsigned arithmetic is the magnitude even for the most negative value.
    const quint64 magnitude = size < 0 ? 0 - quint64(size) : quint64(size);
    QString text;
    if (magnitude < 1024)
        text = QStringLiteral("%1").arg(magnitude, 2) + bytesSuffix;
    else if (magnitude < 1048576)
        text = UnitsWithTwoDecimals(magnitude, 1024) + QStringLiteral(" KB");
    else if (magnitude < 1073741824)
        text = UnitsWithTwoDecimals(magnitude, 1048576) + QStringLiteral(" MB");
    else
        text = UnitsWithTwoDecimals(magnitude, 1073741824) + QStringLiteral(" GB");
    return size < 0 ? QStringLiteral("-") + text : text;
}

QString SizeInUnitText(qint64 size)
{
    return FileSizeToStr(size, QStringLiteral(" bytes")).trimmed();
}

QString IntToStrSep(int value, QChar sepChar)
{
    return DecimalWithSeparators(QString::number(value), sepChar);
}

QString Int64ToStrSep(qint64 value, QChar sepChar)
{
    return DecimalWithSeparators(QString::number(value), sepChar);
}

QString InsertNumSep(const QString &numStr, const QString &separator, int groupLen, int maxGroups)
{
    if (groupLen < 1)
        return numStr;
    qsizetype intPartLength = numStr.indexOf(GetDecimalSeparator());
    if (intPartLength < 0)
        intPartLength = numStr.indexOf(u'.');
    if (intPartLength < 0)
        intPartLength = numStr.size();
    return InsertGroupSeparators(numStr, intPartLength, separator, groupLen, maxGroups);
}

QString FloatToStrEx(double x, int decimals, const QString &decSep)
{
    const QLocale locale = NumberLocale();
    const QString decimalPoint = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    double whole = 0;
    QString text;
    if (std::modf(x, &whole) != 0) {
        text = locale.toString(x, 'f', std::max(decimals, 1));
        while (text.endsWith(zero))
            text.chop(zero.size());
    } else {
        text = locale.toString(x, 'f', 0);
    }
    if (text.endsWith(decimalPoint))
        text.chop(decimalPoint.size());
    // A small negative value rounds to zero and must not show as "-0".
    if (text == locale.negativeSign() + zero)
        text = zero;
    if (!decSep.isEmpty()) {
        const qsizetype point = text.indexOf(decimalPoint);
        if (point >= 0)
            text.replace(point, decimalPoint.size(), decSep);
    }
    return text;
}

QString IntToText(int value)
{
    return QString::number(value);
}

QString Int64ToText(qint64 value)
{
    return QString::number(value);
}

bool TryTextToInt(const QString &text, int &value)
{
    const std::optional<int> parsed = WholeNumber(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

int TextToInt(const QString &text)
{
    int value = 0;
    if (!TryTextToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

bool IsIntegerStr(const QString &text)
{
    int value = 0;
    return TryTextToInt(text, value);
}

bool IsFloatStr(const QString &text)
{
    double value = 0;
    return TryToFloat(NumberLocale(), text, value);
}

double StrToFloatAnySep(const QString &text, double defaultValue)
{
    // With every separator made the same, read in the C locale: some locales spell the exponent
    // ("×10^" in Swedish) or the minus sign differently, and the value must not depend on that.
    QString pointText = text;
    pointText.replace(u',', u'.');
    double value = defaultValue;
    return TryToFloat(QLocale::c(), pointText, value) ? value : defaultValue;
}

bool IsValidFloatStr(const QString &text, bool ignoreSpaces)
{
    QString rest = text;
    if (!PrepareSignedText(rest, ignoreSpaces))
        return false;
    rest = rest.toUpper();
    const qsizetype points = rest.count(u'.');
    const qsizetype commas = rest.count(u',');
    if (rest.count(u'E') > 1 || points > 1 || commas > 1 || (points > 0 && commas > 0))
        return false;
    return std::all_of(rest.cbegin(), rest.cend(), [](QChar ch) {
        return CharIsDigit(ch) || ch == u'-' || ch == u'E' || ch == u'.' || ch == u',';
    });
}

bool IsValidIntStr(const QString &text, bool ignoreSpaces)
{
    QString rest = text;
    if (!PrepareSignedText(rest, ignoreSpaces))
        return false;
    return std::all_of(rest.cbegin(), rest.cend(), [](QChar ch) { return CharIsDigit(ch) || ch == u'-'; });
}

bool TryHexToInt64(const QString &text, qint64 &value)
{
    const QStringView digits = QStringView(text).mid(text.startsWith(u'$') ? 1 : 0);
    if (digits.isEmpty())
        return false;
    qint64 parsed = 0;
    for (const QChar ch : digits) {
        const int digit = HexDigitValue(ch);
        // One more digit can only overflow when the value so far exceeds max / 16.
        if (digit < 0 || parsed > std::numeric_limits<qint64>::max() / 16)
            return false;
        parsed = parsed * 16 + digit;
    }
    value = parsed;
    return true;
}

bool TryHexToByte(const QString &text, quint8 &value)
{
    qint64 parsed = 0;
    if (!TryHexToInt64(text, parsed) || parsed > 255)
        return false;
    value = quint8(parsed);
    return true;
}

bool TryStrToByte(const QString &text, quint8 &value)
{
    const std::optional<quint8> parsed = WholeNumber<quint8>(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

int GetIntInRange(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

void FixIntInRange(int &value, int min, int max)
{
    value = GetIntInRange(value, min, max);
}

QString IfThenStr(bool condition, const QString &trueText, const QString &falseText)
{
    return condition ? trueText : falseText;
}

QString GetDecimalSeparator()
{
    return QLocale().decimalPoint();
}
