#pragma once

#include <QList>

#include <functional>

// An ordered list of key/value pairs. Add and SetValue change the first pair with the key, or
// append one; Append always appends, so a key may repeat. Keys are compared with KeyEqual.
template <typename Key, typename Value, typename KeyEqual = std::equal_to<Key>>
class TPairs
{
public:
    struct TPair
    {
        Key key;
        Value value;
        friend bool operator==(const TPair &, const TPair &) = default;
    };

    explicit TPairs(KeyEqual keyEqual = KeyEqual()) : m_keyEqual(std::move(keyEqual)) {}

    void Add(const Key &key, const Value &value) { SetValue(key, value); }
    void SetValue(const Key &key, const Value &value)
    {
        const qsizetype index = IndexOfKey(key);
        if (index < 0)
            Append(key, value);
        else
            m_pairs[index].value = value;
    }
    void Append(const Key &key, const Value &value) { m_pairs.append(TPair{key, value}); }

    // The index of the first pair with the key; -1 when there is none.
    [[nodiscard]] qsizetype IndexOfKey(const Key &key) const
    {
        for (qsizetype i = 0; i < m_pairs.size(); ++i) {
            if (m_keyEqual(m_pairs[i].key, key))
                return i;
        }
        return -1;
    }

    [[nodiscard]] qsizetype count() const { return m_pairs.size(); }
    [[nodiscard]] bool isEmpty() const { return m_pairs.isEmpty(); }
    [[nodiscard]] const TPair &at(qsizetype index) const { return m_pairs.at(index); }
    [[nodiscard]] auto begin() const { return m_pairs.cbegin(); }
    [[nodiscard]] auto end() const { return m_pairs.cend(); }
    void clear() { m_pairs.clear(); }

    friend bool operator==(const TPairs &a, const TPairs &b) { return a.m_pairs == b.m_pairs; }

private:
    QList<TPair> m_pairs;
    KeyEqual m_keyEqual;
};
