/*
 * Checks that a key/value list keeps insertion order and finds its keys through a replaceable
 * comparer.
 */
#include "base/pairs.h"

#include <QTest>

// The ordered key/value list: Add replaces the first pair of a key, Append lets keys repeat.
class TestPairs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addReplacesFirstPairOfKey();
    void appendKeepsRepeatedKeys();
    void keysCompareWithTheGivenComparer();
};

namespace {

// Flattens the list to "key=value" texts in list order, so one comparison covers order, keys and
// values.
QStringList Texts(const TPairs<QString, int> &pairs)
{
    QStringList texts;
    for (const auto &pair : pairs)
        texts << pair.key + u'=' + QString::number(pair.value);
    return texts;
}

struct CaseInsensitive
{
    bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) == 0; }
};

} // namespace

void TestPairs::addReplacesFirstPairOfKey()
{
    TPairs<QString, int> pairs;
    pairs.Add(QStringLiteral("b"), 1);
    pairs.Add(QStringLiteral("a"), 2);
    // "b" already sits at index 0, so its value becomes 3 there and "a" stays at index 1.
    pairs.Add(QStringLiteral("b"), 3);
    QCOMPARE(Texts(pairs), (QStringList{"b=3", "a=2"}));
    QCOMPARE(pairs.IndexOfKey(QStringLiteral("a")), 1);
    QCOMPARE(pairs.IndexOfKey(QStringLiteral("c")), -1);
}

void TestPairs::appendKeepsRepeatedKeys()
{
    TPairs<QString, int> pairs;
    pairs.Append(QStringLiteral("a"), 1);
    pairs.Append(QStringLiteral("a"), 2);
    // SetValue changes just the first "a", from 1 to 3; the second keeps 2.
    pairs.SetValue(QStringLiteral("a"), 3);
    QCOMPARE(Texts(pairs), (QStringList{"a=3", "a=2"}));
    QCOMPARE(pairs.IndexOfKey(QStringLiteral("a")), 0);
}

void TestPairs::keysCompareWithTheGivenComparer()
{
    TPairs<QString, int, CaseInsensitive> pairs;
    pairs.Add(QStringLiteral("Format"), 1);
    // The comparer finds both spellings equal, so 2 replaces 1 and the count stays 1.
    pairs.Add(QStringLiteral("FORMAT"), 2);
    QCOMPARE(pairs.count(), 1);
    QCOMPARE(pairs.at(0).value, 2);
    QCOMPARE(pairs.IndexOfKey(QStringLiteral("format")), 0);
}

QTEST_GUILESS_MAIN(TestPairs)
#include "tst_pairs.moc"
