/*
 * Exercises a table that numbers distinct texts from 0 and hands back one stored copy for equal
 * ones. The tests compare character pointers and capacities as well as contents, because a table
 * that merely returned equal strings would save no memory.
 */
#include "base/texttable.h"

#include <QTest>

// The table of distinct texts: one index and one copy of the characters per distinct text.
class TestTextTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equalTextsShareOneIndexAndTheirCharacters();
    void keptTextsHaveNoSpareRoom();
    void unknownTextsAndIndexes();
    void clearForgetsEveryText();
};

void TestTextTable::equalTextsShareOneIndexAndTheirCharacters()
{
    TTextTable table;
    const QString avc = QStringLiteral("AVC");
    // Appending gives this text a buffer of its own, so it equals avc without sharing its
    // characters.
    QString built = QStringLiteral("AV");
    built += u'C';
    QCOMPARE(table.indexOf(avc), 0U);
    QCOMPARE(table.indexOf(QStringLiteral("AAC")), 1U);
    QCOMPARE(table.indexOf(built), 0U);
    QCOMPARE(table.at(0), avc);
    const QString first = table.shared(built);
    QCOMPARE(first, avc);
    QVERIFY(first.constData() != built.constData());
    QCOMPARE(table.shared(QStringLiteral("AVC")).constData(), first.constData());
    QCOMPARE(table.count(), 2);
}

// A text built by appending has room to grow; the table keeps only its characters.
void TestTextTable::keptTextsHaveNoSpareRoom()
{
    TTextTable table;
    QString summary = QStringLiteral("AVC");
    for (int i = 0; i < 10; ++i)
        summary += QStringLiteral(", part");
    // Without spare room here, the capacity check at the end would prove nothing.
    QVERIFY(summary.capacity() > summary.size());
    const QString kept = table.shared(summary);
    QCOMPARE(kept, summary);
    QCOMPARE(kept.capacity(), kept.size());
}

void TestTextTable::unknownTextsAndIndexes()
{
    TTextTable table;
    QCOMPARE(table.find(QStringLiteral("AVC")), std::nullopt);
    // An index past the end gives an empty text: here on an empty table, below with 7 against a
    // single entry.
    QCOMPARE(table.at(0), QString());
    QCOMPARE(table.shared(QString()), QString());
    QCOMPARE(table.count(), 0); // an empty text is not kept
    QCOMPARE(table.indexOf(QStringLiteral("AVC")), 0U);
    QCOMPARE(table.find(QStringLiteral("AVC")), std::optional<quint32>(0));
    QCOMPARE(table.at(7), QString());
}

void TestTextTable::clearForgetsEveryText()
{
    TTextTable table;
    QCOMPARE(table.indexOf(QStringLiteral("AVC")), 0U);
    table.clear();
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.find(QStringLiteral("AVC")), std::nullopt);
    // Numbering starts again at 0, so an index obtained before clear may now stand for another
    // text.
    QCOMPARE(table.indexOf(QStringLiteral("AAC")), 0U);
}

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
