/*
 * Turns the design's font descriptions into Qt fonts and finds families fit for text in columns.
 * ToQFont() sends the stored name through MapFontFamily(), while FixedWidthFont() tries families
 * in order of preference with a cached measurement. TFont's setters and Assign() compare before
 * they write and end in Changed(), so an owner can rely on OnChange to refresh what it derived
 * from the font.
 */
#include "components/vypfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

QString MapFontFamily(const QString &designName)
{
    static const QStringList proportional{QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"),
                                          QStringLiteral("Verdana"), QStringLiteral("Arial")};
    static const QStringList monospace{QStringLiteral("Consolas"), QStringLiteral("Courier New"),
                                       QStringLiteral("Lucida Console"), QStringLiteral("Fira Mono")};
    // Blanks around the name and its case do not matter for the lists; a name in neither list is
    // returned trimmed.
    const QString name = designName.trimmed();
    if (proportional.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("DejaVu Sans");
    if (monospace.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("DejaVu Sans Mono");
    return name;
}

bool HasEqualAdvances(const QFont &font)
{
    // Mixes narrow and wide glyphs, so a proportional font soon differs from the advance of the
    // leading "i". The tolerance of 0.01 absorbs fractional rounding.
    static const QString sample = QStringLiteral("iMW0l .:|_m1");
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(sample.front());
    if (advance <= 0)
        return false;
    return std::all_of(sample.begin(), sample.end(), [&](QChar c) {
        return std::abs(metrics.horizontalAdvance(c) - advance) < 0.01;
    });
}

namespace {

// Whether a family's glyphs advance alike, measured once per family for the life of the program.
bool familyHasEqualAdvances(const QString &family)
{
    static QHash<QString, bool> measured;
    const auto known = measured.constFind(family);
    if (known != measured.cend())
        return *known;
    QFont font(family);
    // A family that is not installed resolves to some other one; only the family asked for counts.
    const bool equal = QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0 && HasEqualAdvances(font);
    // A negative answer is stored too, so a family found missing or uneven is not measured again.
    measured.insert(family, equal);
    return equal;
}

} // namespace

QFont FixedWidthFont(QFont font)
{
    // QFontInfo gives the family really in use, which can differ from the one requested. The
    // search stops at the first match, so later candidates are not measured.
    QStringList candidates{QFontInfo(font).family(), QStringLiteral("DejaVu Sans Mono"),
                           QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family()};
    const auto chosen = std::find_if(candidates.cbegin(), candidates.cend(), familyHasEqualAdvances);
    if (chosen != candidates.cend()) {
        font.setFamily(*chosen);
        return font;
    }
    const QStringList families = QFontDatabase::families();
    const auto any = std::find_if(families.cbegin(), families.cend(), familyHasEqualAdvances);
    if (any != families.cend())
        font.setFamily(*any);
    // When no family qualifies, the font goes back with the family it came with.
    return font;
}

// Written by hand because a default copy would take OnChange along, and a handler usually captures
// the owner of the original font.
TFont::TFont(const TFont &other)
    : m_name(other.m_name), m_size(other.m_size), m_style(other.m_style), m_color(other.m_color)
{
}

TFont &TFont::operator=(const TFont &source)
{
    Assign(source);
    return *this;
}

// All four values are in place before the single notification, so a handler never sees a
// half-copied font. A new field must be added here, in the copy constructor and in operator==, or
// its changes go unnoticed.
void TFont::Assign(const TFont &source)
{
    if (*this == source)
        return;
    m_name = source.m_name;
    m_size = source.m_size;
    m_style = source.m_style;
    m_color = source.m_color;
    Changed();
}

template<typename T>
void TFont::Store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TFont::SetName(const QString &value)
{
    Store(m_name, value);
}

void TFont::SetSize(int value)
{
    Store(m_size, value);
}

void TFont::SetStyle(TFontStyles value)
{
    Store(m_style, value);
}

void TFont::SetColor(TColor value)
{
    Store(m_color, value);
}

// Qt takes positive sizes only, hence the negation for pixels and no call at all for 0. The colour
// is not part of a QFont; painters must take it from the TFont.
QFont TFont::ToQFont() const
{
    QFont font(MapFontFamily(m_name));
    if (m_size > 0)
        font.setPointSize(m_size);
    else if (m_size < 0)
        font.setPixelSize(-m_size);
    font.setBold(m_style.testFlag(fsBold));
    font.setItalic(m_style.testFlag(fsItalic));
    font.setUnderline(m_style.testFlag(fsUnderline));
    font.setStrikeOut(m_style.testFlag(fsStrikeOut));
    return font;
}

bool TFont::operator==(const TFont &other) const
{
    return m_name == other.m_name && m_size == other.m_size && m_style == other.m_style
           && m_color == other.m_color;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange(this);
}
