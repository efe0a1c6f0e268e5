/*
 * Converts colours between the packed 0x00BBGGRR value, text, QColor and HSL, and derives paler,
 * brighter, darker or readable variants. The derivations first resolve system colours through
 * ColorToRGB, which asks the application's palette or falls back to fixed values. The text parsers
 * write their result only on success, so a caller's colour survives bad input. The integer HSL
 * functions share global scales, so numbers from ColorToHsl fit HslToColor only while those scales
 * stay the same.
 */
#include "base/colors.h"

#include "base/conversion.h"
#include "base/rounding.h"
#include "base/strings.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

// Full scale of each integer HSL component: ColorToHsl multiplies its fractions by these and
// HslToColor divides by them. A change affects every later call of either.
int HslHueMax = 360;
int HslSatMax = 100;
int HslLumMax = 100;

namespace {

// Where each system colour comes from: the palette entry that plays its part in Qt, and
// the standard value used when there is no QGuiApplication.
struct SystemColorSource
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    quint32 fallback; // 0x00BBGGRR
};

// NoRole is the mark ColorToRGB tests for to answer black instead of asking the palette.
constexpr SystemColorSource kUnused{QPalette::Active, QPalette::NoRole, 0x000000u};

// Indexed by the system-colour index of tcolor.h.
constexpr std::array<SystemColorSource, 31> kSystemColors{{
    {QPalette::Active, QPalette::Mid, 0xC8C8C8u},              // clScrollBar
    {QPalette::Active, QPalette::Dark, 0x000000u},             // clBackground
    {QPalette::Active, QPalette::Highlight, 0xD1B499u},        // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight, 0xDBCDBFu},      // clInactiveCaption
    {QPalette::Active, QPalette::Window, 0xF0F0F0u},           // clMenu
    {QPalette::Active, QPalette::Base, 0xFFFFFFu},             // clWindow
    {QPalette::Active, QPalette::Shadow, 0x646464u},           // clWindowFrame
    {QPalette::Active, QPalette::WindowText, 0x000000u},       // clMenuText
    {QPalette::Active, QPalette::Text, 0x000000u},             // clWindowText
    {QPalette::Active, QPalette::HighlightedText, 0x000000u},  // clCaptionText
    {QPalette::Active, QPalette::Button, 0xB4B4B4u},           // clActiveBorder
    {QPalette::Inactive, QPalette::Button, 0xFCF7F4u},         // clInactiveBorder
    {QPalette::Active, QPalette::Dark, 0xABABABu},             // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight, 0xD77800u},        // clHighlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFFu},  // clHighlightText
    {QPalette::Active, QPalette::Button, 0xF0F0F0u},           // clBtnFace
    {QPalette::Active, QPalette::Dark, 0xA0A0A0u},             // clBtnShadow
    {QPalette::Disabled, QPalette::Text, 0x6D6D6Du},           // clGrayText
    {QPalette::Active, QPalette::ButtonText, 0x000000u},       // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText, 0x000000u}, // clInactiveCaptionText
    {QPalette::Active, QPalette::Light, 0xFFFFFFu},            // clBtnHighlight
    {QPalette::Active, QPalette::Shadow, 0x696969u},           // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight, 0xE3E3E3u},         // cl3DLight
    {QPalette::Active, QPalette::ToolTipText, 0x000000u},      // clInfoText
    {QPalette::Active, QPalette::ToolTipBase, 0xE1FFFFu},      // clInfoBk
    kUnused,                                                   // index 25 names no colour
    {QPalette::Active, QPalette::Link, 0xCC6600u},             // clHotLight
    {QPalette::Active, QPalette::Highlight, 0xEAD1B9u},        // clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight, 0xF2E4D7u},      // clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight, 0xFF9933u},        // clMenuHighlight
    {QPalette::Active, QPalette::Window, 0xF0F0F0u},           // clMenuBar
}};

// The alpha channel is dropped, as the packed form built here has no place for it.
TColor QColorToTColor(const QColor &c)
{
    return RGBToColor(quint8(c.red()), quint8(c.green()), quint8(c.blue()));
}

// Takes a wide integer so that a computed channel is limited before it is narrowed: 300 becomes
// 255 and -20 becomes 0, where a plain cast would wrap.
quint8 ClampChannel(qint64 value)
{
    return quint8(std::clamp<qint64>(value, 0, 255));
}

// The colour with each resolved channel c replaced by f(c).
template<typename ChannelFunction>
TColor MapChannels(TColor color, ChannelFunction f)
{
    const TColor rgb = ColorToRGB(color);
    return RGBToColor(ClampChannel(f(rgb.red())), ClampChannel(f(rgb.green())),
                      ClampChannel(f(rgb.blue())));
}

// Part of a scale as a fraction; a scale of 0 or less gives 0 instead of a division by zero.
double ScaleFraction(int value, int scaleMax)
{
    return scaleMax > 0 ? double(value) / scaleMax : 0.0;
}

// Exactly two hexadecimal digits (TryHexToByte alone would also take "$F").
bool TryHexPairToByte(const QString &pair, quint8 &value)
{
    return !pair.startsWith(u'$') && TryHexToByte(pair, value);
}

// value + delta clamped to 0..maxValue, without overflowing for extreme deltas.
int ShiftInRange(int value, int delta, int maxValue)
{
    return int(std::clamp<qint64>(qint64(value) + delta, 0, maxValue));
}

} // namespace

TColor RGBToColor(quint8 r, quint8 g, quint8 b)
{
    // Red goes in the lowest byte, so (255, 128, 0) packs to 0x000080FF.
    return TColor(quint32(r) | (quint32(g) << 8) | (quint32(b) << 16));
}

TColor GrayColor(quint8 v)
{
    return RGBToColor(v, v, v);
}

void ColorToRGBBytes(TColor color, quint8 &r, quint8 &g, quint8 &b)
{
    r = color.red();
    g = color.green();
    b = color.blue();
}

void ColorToRGBInts(TColor color, int &r, int &g, int &b)
{
    r = color.red();
    g = color.green();
    b = color.blue();
}

TColor ColorToRGB(TColor color)
{
    if (!color.isSystemColor())
        return color;
    const auto index = std::size_t(color.systemColorIndex());
    // The bounds test must come first, since the index is taken from the colour value and may lie
    // beyond the table. Such an index and the unused entry both give black.
    if (index >= kSystemColors.size() || kSystemColors[index].role == QPalette::NoRole)
        return clBlack;
    const SystemColorSource &source = kSystemColors[index];
    // The cast also fails for a plain QCoreApplication, which has no palette, so console use gets
    // the fixed values too.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return TColor(source.fallback);
    // Read afresh on every call and not cached, so a palette change shows in the next conversion.
    return QColorToTColor(QGuiApplication::palette().color(source.group, source.role));
}

QColor TColorToQColor(TColor color)
{
    // The two special values are settled before anything is resolved to channels: clNone becomes
    // fully transparent and clDefault an invalid QColor.
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return QColor();
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb.red(), rgb.green(), rgb.blue());
}

TColor PaleColorPercent(TColor color, int percent)
{
    // Moves each channel the given part of its way to 255: at 50 percent a channel of 100 gains
    // 77.5, rounded to 78, and becomes 178. 0 changes nothing and 100 gives white.
    return MapChannels(color, [percent](int c) {
        return c + RoundHalfEven(double(percent) * (255 - c) / 100.0);
    });
}

TColor PaleColor(TColor color, int percent)
{
    return PaleColorPercent(color, percent);
}

TColor ColorSetPercentBrightness(TColor color, int percent, bool lighten)
{
    return MapChannels(color, [percent, lighten](int c) {
        // The step is a share of the channel itself, cut to a whole number, so black stays black
        // even when lightened. 20 percent of 200 is 40, giving 240 or 160; lightening 200 by 50
        // percent reaches 300 and is clamped to 255.
        const qint64 delta = qint64(percent) * c / 100;
        return lighten ? c + delta : c - delta;
    });
}

// Guesses the notation from the text, and the order of the tests decides ambiguous cases. The
// explicit prefixes come first, then hexadecimal letters, then separators, and last plain digits.
bool TryStrToColor(const QString &text, TColor &color)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (s.startsWith(u'$'))
        return TryHexStrToColor(s, color);
    if (s.startsWith(u'#'))
        return TryHtmlStrToColor(s, color);
    // Must precede the HasHexLetters test, because the "b" in "rgb" counts as a hexadecimal
    // letter.
    if (s.startsWith(u"rgb", Qt::CaseInsensitive))
        return TryRgbStrToColor(s, color);
    // Without "#" the digits are the packed value, blue first: "FF8000" has blue 255 and red 0,
    // while "#FF8000" has red 255 and blue 0.
    if (HasHexLetters(s))
        return TryHexStrToColor(s, color);
    if (s.contains(u',') || s.contains(u' '))
        return TryRgbStrToColor(s, color);
    // Digits alone are hexadecimal as well: "255" means 0x255, not a grey of 255.
    if (IsValidIntStr(s, true))
        return TryHexStrToColor(s, color);
    return false;
}

bool TryHexStrToColor(const QString &text, TColor &color)
{
    const QString s = ReplaceFirst(RemoveSpaces(text), QStringLiteral("0x"), QString(), true);
    qint64 value = 0;
    // The limit is 32 bits, not 24, so a value with its top byte set is accepted and kept whole.
    if (!TryHexToInt64(s, value) || value > std::numeric_limits<quint32>::max())
        return false;
    color = TColor(quint32(value));
    return true;
}

bool TryHtmlStrToColor(const QString &text, TColor &color)
{
    QString s = RemoveSpaces(text).remove(u'#');
    // The short form doubles each digit: "#F80" becomes "FF8800", that is red 255, green 136, blue
    // 0.
    if (s.size() == 3) {
        const std::array<QChar, 6> doubled{s[0], s[0], s[1], s[1], s[2], s[2]};
        s = QString(doubled.data(), qsizetype(doubled.size()));
    }
    if (s.size() != 6)
        return false;
    // Parsed into locals so that a bad last pair leaves the caller's colour untouched.
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    if (!TryHexPairToByte(s.mid(0, 2), r) || !TryHexPairToByte(s.mid(2, 2), g)
        || !TryHexPairToByte(s.mid(4, 2), b))
        return false;
    color = RGBToColor(r, g, b);
    return true;
}

bool TryRgbStrToColor(const QString &text, TColor &color)
{
    QString s = text;
    // Reduces spaces and commas to single commas. "rgb(10, 20, 30)" first becomes
    // "rgb(10,,20,,30)", then "rgb(10,20,30)", and the removal below leaves "10,20,30".
    s.replace(QStringLiteral("   "), QStringLiteral(" "))
        .replace(QStringLiteral("  "), QStringLiteral(" "))
        .replace(u' ', u',')
        .replace(QStringLiteral(",,"), QStringLiteral(","));
    s.remove(QStringLiteral("rgb"), Qt::CaseInsensitive).remove(u'(').remove(u')');

    const qsizetype firstComma = s.indexOf(u',');
    // A single number is a grey level: "rgb(128)" gives 128 in all three channels. Two numbers are
    // refused further down.
    if (firstComma < 0) {
        quint8 v = 0;
        if (!TryStrToByte(s, v))
            return false;
        color = GrayColor(v);
        return true;
    }
    const qsizetype secondComma = s.indexOf(u',', firstComma + 1);
    if (secondComma < 0)
        return false;
    // Blue is all the rest, so a fourth number makes it fail.
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    if (!TryStrToByte(s.left(firstComma), r)
        || !TryStrToByte(s.mid(firstComma + 1, secondComma - firstComma - 1), g)
        || !TryStrToByte(s.mid(secondComma + 1), b))
        return false;
    color = RGBToColor(r, g, b);
    return true;
}

bool HasHexLetters(const QString &text)
{
    // One letter from A to F anywhere is enough; whether the whole text is valid hexadecimal is
    // left to the parser.
    const QString upper = text.toUpper();
    return std::any_of(upper.cbegin(), upper.cend(),
                       [](QChar ch) { return ch >= u'A' && ch <= u'F'; });
}

void SetHslMaxValues(int hueMax, int satMax, int lumMax)
{
    HslHueMax = hueMax;
    HslSatMax = satMax;
    HslLumMax = lumMax;
}

void SetHslCssMaxValues()
{
    SetHslMaxValues(360, 100, 100);
}

void ColorToHsl(TColor color, int &h, int &s, int &l)
{
    const TColor rgb = ColorToRGB(color);
    const double r = rgb.red() / 255.0;
    const double g = rgb.green() / 255.0;
    const double b = rgb.blue() / 255.0;
    const double maxValue = std::max({r, g, b});
    const double minValue = std::min({r, g, b});
    const double d = maxValue - minValue;
    const double lum = (maxValue + minValue) / 2;
    double hue = 0;
    double sat = 0;
    // Greys have no spread between channels, so hue and saturation stay 0. This also keeps the
    // divisions by d, and by the sums in the saturation formula, away from zero.
    if (d != 0) {
        sat = lum < 0.5 ? d / (maxValue + minValue) : d / (2 - maxValue - minValue);
        // The strongest channel picks the third of the colour circle, counted in sixths. For (255,
        // 128, 0) red leads and hue is about 0.502 / 6, which gives 30, 100, 50 on the 360/100/100
        // scales.
        if (maxValue == r)
            hue = (g - b) / d;
        else if (maxValue == g)
            hue = (b - r) / d + 2;
        else
            hue = (r - g) / d + 4;
        hue /= 6;
        // Negative when red leads and blue exceeds green: (255, 0, 128) gives about -0.084, which
        // turns into 0.916, or 330 degrees.
        if (hue < 0)
            hue += 1;
    }
    h = int(RoundHalfEven(HslHueMax * hue));
    s = int(RoundHalfEven(HslSatMax * sat));
    l = int(RoundHalfEven(HslLumMax * lum));
}

TColor HslToColor(int h, int s, int l)
{
    // Hue has only a lower limit here; a value somewhat over the scale is brought round by
    // HueToRgbValue.
    h = std::max(h, 0);
    s = std::clamp(s, 0, std::max(HslSatMax, 0));
    l = std::clamp(l, 0, std::max(HslLumMax, 0));
    // The fraction version takes its arguments in the reverse order: lightness, saturation, hue.
    return HslFracToColor(ScaleFraction(l, HslLumMax), ScaleFraction(s, HslSatMax),
                          ScaleFraction(h, HslHueMax));
}

TColor HslFracToColor(double l, double s, double h)
{
    if (s == 0)
        return GrayColor(ClampChannel(RoundHalfEven(l * 255)));
    // t2 and t1 are the highest and lowest values a channel can take. With l 0.5 and s 1 they are
    // 1 and 0, and hue 0 then yields 255, 0, 0, as the three channels read the same curve a third
    // of a turn apart.
    const double t2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double t1 = 2 * l - t2;
    return RGBToColor(ClampChannel(HueToRgbValue(h + 1.0 / 3, t1, t2)),
                      ClampChannel(HueToRgbValue(h, t1, t2)),
                      ClampChannel(HueToRgbValue(h - 1.0 / 3, t1, t2)));
}

int HueToRgbValue(double h, double t1, double t2)
{
    // Only one turn is added or removed, so h is expected between -1 and 2; the thirds added by
    // HslFracToColor stay within that for a hue from 0 to 1.
    if (h < 0)
        h += 1;
    else if (h > 1)
        h -= 1;
    // The curve climbs from t1 to t2 over the first sixth, holds t2 up to a half, falls back by
    // two thirds and stays at t1 for the rest.
    double v = t1;
    if (6 * h < 1)
        v = t1 + (t2 - t1) * 6 * h;
    else if (2 * h < 1)
        v = t2;
    else if (3 * h < 2)
        v = t1 + (t2 - t1) * (2.0 / 3 - h) * 6;
    return int(RoundHalfEven(v * 255));
}

TColor ModifyColorHsl(TColor color, int deltaH, int deltaS, int deltaL)
{
    // The limits of 360 and 100 used below rely on these scales, which remain set after the
    // return.
    SetHslCssMaxValues();
    int h = 0;
    int s = 0;
    int l = 0;
    ColorToHsl(color, h, s, l);
    // Hue is clamped like the others and does not wrap: 350 plus 20 stops at 360. Even zero deltas
    // pass through rounded integers, so a channel may come back slightly changed.
    return HslToColor(ShiftInRange(h, deltaH, 360), ShiftInRange(s, deltaS, 100),
                      ShiftInRange(l, deltaL, 100));
}

TColor ReadableTextColor(TColor background, TColor text)
{
    const QColor back = TColorToQColor(ColorToRGB(background));
    const TColor resolvedText = ColorToRGB(text);
    // Keeps the wanted colour when its lightness is at least 0.4 away from the background's. On
    // white, a grey of 128 (about 0.50) is kept, while a grey of 192 (about 0.75) is too close and
    // becomes black.
    if (std::abs(back.lightnessF() - TColorToQColor(resolvedText).lightnessF()) >= 0.4)
        return resolvedText;
    return back.lightnessF() >= 0.5 ? clBlack : clWhite;
}
