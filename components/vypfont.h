#pragma once

#include "components/notifyevent.h"

#include "base/tcolor.h"

#include <QFlags>
#include <QFont>
#include <QString>

enum TFontStyle : quint8 { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// The installed family that a font name of the design stands for: the proportional and the
// monospace families the design names map onto DejaVu Sans and DejaVu Sans Mono; any other name
// is kept. Every place that turns a design font name into a QFont goes through here.
[[nodiscard]] QString MapFontFamily(const QString &designName);

// True when the font's letters, digits, blanks and punctuation all advance alike, as columns of text
// need. The glyphs are measured: some monospace families leave their spacing flag empty, so
// QFontInfo::fixedPitch() says false for them.
[[nodiscard]] bool HasEqualAdvances(const QFont &font);

// The font with a family whose glyphs advance alike, size and style kept: its own family when they
// do, else DejaVu Sans Mono (which the set-up installs), else the desktop's fixed-width font, else
// the first installed family that does. Each family is measured once.
[[nodiscard]] QFont FixedWidthFont(QFont font);

// A font as the component pack describes it: Name, Size, Style and Color, defaulting to the
// design's "Tahoma", 8 points, no style, clWindowText. Size counts points when positive and is a
// character height of -Size pixels when negative (a design's font "of height -12" is Size -12);
// 0 is the mapped family's default size.
// Like TPen it is a value: a copy takes the values only, never OnChange; OnChange(this) fires
// after every write that changes a value, and once for an Assign that changes anything.
class TFont
{
public:
    TFont() = default;
    TFont(const TFont &other);
    TFont &operator=(const TFont &source);
    void Assign(const TFont &source);

    [[nodiscard]] QString Name() const { return m_name; }
    void SetName(const QString &value);
    [[nodiscard]] int Size() const { return m_size; }
    void SetSize(int value);
    [[nodiscard]] TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);

    // The QFont to paint with: the mapped family, the size in points or pixels, the style.
    [[nodiscard]] QFont ToQFont() const;

    // Compares the values, not the handlers.
    [[nodiscard]] bool operator==(const TFont &other) const;

    TNotifyEvent OnChange;

private:
    template<typename T>
    void Store(T &field, const T &value);
    void Changed();

    QString m_name = QStringLiteral("Tahoma");
    int m_size = 8;
    TFontStyles m_style;
    TColor m_color = clWindowText;
};
