#pragma once

#include "base/tcolor.h"

#include <QColor>
#include <QString>

// Colour values, channels and system colours.
//
// A system colour (high bit set) is resolved onto the application palette: through
// QGuiApplication::palette() when a QGuiApplication exists, otherwise from fixed standard
// values, so the arithmetic also works in programs without a GUI.

[[nodiscard]] TColor RGBToColor(quint8 r, quint8 g, quint8 b);
[[nodiscard]] TColor GrayColor(quint8 v);

// The three low bytes as they stand; system colours are not resolved.
void ColorToRGBBytes(TColor color, quint8 &r, quint8 &g, quint8 &b);
void ColorToRGBInts(TColor color, int &r, int &g, int &b);

// The current RGB value of a system colour; any other colour (clNone and clDefault
// included) is returned unchanged. A system-colour index without a meaning gives black.
[[nodiscard]] TColor ColorToRGB(TColor color);

// The colour to paint with: system colours resolved, clNone fully transparent, and
// clDefault an invalid QColor (the painter's own default applies).
[[nodiscard]] QColor TColorToQColor(TColor color);

// Shades. Both resolve system colours first and clamp each channel to 0..255.
// Each channel moves percent % of the way towards 255: c + round(percent * (255 - c) / 100),
// halves to even.
[[nodiscard]] TColor PaleColorPercent(TColor color, int percent);
[[nodiscard]] TColor PaleColor(TColor color, int percent);
// Each channel c becomes c +/- (percent * c / 100) with the division truncated, so a black
// channel stays black when lightened.
[[nodiscard]] TColor ColorSetPercentBrightness(TColor color, int percent, bool lighten);

// The colour to write text in on background: text itself when the two differ enough in
// lightness (0.4 of the full scale), else black on a light background and white on a dark one.
// System colours are resolved first; the result is an RGB colour. Colours a design fixes for a
// light desktop (a grey header, a flash colour) so keep their text readable under a dark palette.
[[nodiscard]] TColor ReadableTextColor(TColor background, TColor text);

// Colour texts. Each returns false and leaves color unchanged when the text is not a colour.
//
// TryStrToColor trims the text and picks a reader: "$..." hexadecimal, "#..." HTML,
// "rgb..." (any case) an RGB list; otherwise a text with a letter A-F is hexadecimal, one
// with "," or a blank an RGB list, and a text of digits with an optional sign hexadecimal
// too (so "255" is the value 0x255).
bool TryStrToColor(const QString &text, TColor &color);
// The colour value itself, read as hexadecimal after removing blanks and the first "0x"
// ("$FF0000" is blue). Values above $7FFFFFFF are taken as the 32-bit pattern, so system
// colours read back; values beyond 32 bits fail.
bool TryHexStrToColor(const QString &text, TColor &color);
// "#rrggbb" or "#rgb" (each digit doubled), blanks ignored.
bool TryHtmlStrToColor(const QString &text, TColor &color);
// "rgb(r, g, b)", "r g b", "r,g,b", or a single number 0..255 for a gray.
bool TryRgbStrToColor(const QString &text, TColor &color);
// Whether the text holds any of the letters A-F in either case.
[[nodiscard]] bool HasHexLetters(const QString &text);

// HSL. The full scales of hue, saturation and lightness are process-wide; 360, 100 and 100
// unless changed.
extern int HslHueMax;
extern int HslSatMax;
extern int HslLumMax;
void SetHslMaxValues(int hueMax, int satMax, int lumMax);
void SetHslCssMaxValues();

// Hue, saturation and lightness of a colour (system colours resolved), each rounded
// (halves to even) on the scales above.
void ColorToHsl(TColor color, int &h, int &s, int &l);
// s and l are capped at their scales and negative values count as 0; a scale of 0 or
// less gives the fraction 0.
[[nodiscard]] TColor HslToColor(int h, int s, int l);
// From fractions 0..1 of lightness, saturation and hue.
[[nodiscard]] TColor HslFracToColor(double l, double s, double h);
// One channel 0..255 of hue h between the levels t1 and t2 (h may stray by one turn).
[[nodiscard]] int HueToRgbValue(double h, double t1, double t2);
// The colour shifted in HSL on the scales 360, 100 and 100 (which it sets process-wide):
// h clamped to 0..360, s and l to 0..100. System colours are resolved first.
[[nodiscard]] TColor ModifyColorHsl(TColor color, int deltaH, int deltaS, int deltaL);
