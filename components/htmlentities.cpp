/*
 * Translates between characters and their named entities. ReplaceHtmlEntities copies the text
 * character by character; at each "&" entityAt compares the name before the next ";" with the
 * table and reports how much of the text the entity takes up. EscapeHtmlEntities goes the other
 * way, for the three characters that matter to markup.
 */
#include "components/htmlentities.h"

#include <QStringView>

#include <array>
#include <utility>

namespace {

struct TEntity
{
    QStringView name; // between "&" and ";"
    char16_t character;
};

constexpr std::array<TEntity, 34> entities{{
    {u"lt", u'<'},         {u"gt", u'>'},        {u"euro", u'\u20AC'},     {u"cent", u'\u00A2'},
    {u"pound", u'\u00A3'}, {u"yen", u'\u00A5'},  {u"amp", u'&'},           {u"copy", u'\u00A9'},
    {u"reg", u'\u00AE'},   {u"sect", u'\u00A7'}, {u"deg", u'\u00B0'},      {u"sup2", u'\u00B2'},
    {u"sup3", u'\u00B3'},  {u"Integral", u'\u222B'}, {u"micro", u'\u00B5'}, {u"para", u'\u00B6'},
    {u"middot", u'\u00B7'}, {u"plusmn", u'\u00B1'}, {u"times", u'\u00D7'}, {u"divide", u'\u00F7'},
    {u"Omega", u'\u03A9'}, {u"alpha", u'\u03B1'}, {u"beta", u'\u03B2'},    {u"gamma", u'\u03B3'},
    {u"Gamma", u'\u0393'}, {u"delta", u'\u03B4'}, {u"Delta", u'\u0394'},   {u"pi", u'\u03C0'},
    {u"Pi", u'\u03A0'},    {u"Sigma", u'\u03A3'}, {u"bull", u'\u2022'},    {u"ndash", u'\u2013'},
    {u"trade", u'\u2122'}, {u"SmallCircle", u'\u2218'},
}};

// Must grow with the table: a longer name would never be found.
constexpr qsizetype longestName = 11; // "SmallCircle"

// The character of the entity whose name runs from "&" at pos to the next ";", or 0.
char16_t entityAt(const QString &text, qsizetype pos, qsizetype &length)
{
    // Only as far as the longest name reaches, so a text full of "&" stays linear.
    const qsizetype nameLength = QStringView(text).mid(pos + 1, longestName + 1).indexOf(u';');
    // The searched piece is 12 characters, so the ";" behind an 11-character name is still seen.
    if (nameLength < 0)
        return 0;
    const QStringView name = QStringView(text).mid(pos + 1, nameLength);
    for (const TEntity &entity : entities) {
        if (entity.name == name) {
            // The "&" and ";" count too: "&lt;" has a name of 2 and a length of 4.
            length = nameLength + 2;
            return entity.character;
        }
    }
    return 0;
}

} // namespace

QString ReplaceHtmlEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString result;
    // Enough for any result, as an entity shrinks to one character.
    result.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype length = 0;
        const char16_t character = text.at(pos) == u'&' ? entityAt(text, pos, length) : 0;
        if (character != 0) {
            result += QChar(character);
            pos += length;
        } else {
            result += text.at(pos);
            ++pos;
        }
    }
    return result;
}

QString EscapeHtmlEntities(const QString &text)
{
    QString result = text;
    // "&" must go first, or the "&" of a new "&lt;" would itself be escaped.
    result.replace(u'&', QStringLiteral("&amp;"));
    result.replace(u'<', QStringLiteral("&lt;"));
    result.replace(u'>', QStringLiteral("&gt;"));
    return result;
}
