/*
 * Keeps a list that gives the text for an index and a hash that gives the index for a text. Both
 * must grow and be cleared together, and clear makes earlier indexes meaningless.
 */
#include "base/texttable.h"

quint32 TTextTable::indexOf(const QString &text)
{
    if (const std::optional<quint32> known = find(text))
        return *known;
    QString kept = text;
    kept.squeeze();
    // Taken before the append, the size is the new text's position.
    const auto index = quint32(m_texts.size());
    m_texts.append(kept);
    m_indexes.insert(kept, index);
    return index;
}

std::optional<quint32> TTextTable::find(const QString &text) const
{
    const auto found = m_indexes.constFind(text);
    return found != m_indexes.cend() ? std::optional<quint32>(*found) : std::nullopt;
}

QString TTextTable::shared(const QString &text)
{
    return text.isEmpty() ? text : m_texts.at(qsizetype(indexOf(text)));
}

void TTextTable::clear()
{
    m_texts.clear();
    m_indexes.clear();
}
