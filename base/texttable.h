#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Each distinct text once, by its index. Records that repeat the same few texts (the codec, the
// profile, the folder of thousands of files) keep an index, or a copy that shares the table's
// characters, instead of characters of their own.
class TTextTable
{
public:
    // The index of text, which the table keeps from now on when it is new (without spare room).
    [[nodiscard]] quint32 indexOf(const QString &text);
    // The index of text when the table has it.
    [[nodiscard]] std::optional<quint32> find(const QString &text) const;
    // The text at index; empty for an index the table does not have.
    [[nodiscard]] QString at(quint32 index) const { return m_texts.value(qsizetype(index)); }
    // The table's text equal to text, sharing its characters; an empty text stays as it is.
    [[nodiscard]] QString shared(const QString &text);
    [[nodiscard]] qsizetype count() const { return m_texts.size(); }
    void clear();

private:
    QList<QString> m_texts;
    QHash<QString, quint32> m_indexes;
};
