/*
 * Feeds JSON texts to IndentJson() and compares the result, first as exact text for small inputs
 * and then by size for very deep nesting. The input need not be valid JSON: cut texts and stray
 * closers must come through with their tokens intact.
 */
#include "base/jsonindent.h"

#include <QTest>

#include <algorithm>

// Re-indenting JSON keeps the keys in their order and every token as it is.
class TestJsonIndent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indents_data();
    void indents();
    void deepNestingGrowsLinearly_data();
    void deepNestingGrowsLinearly();
};

void TestJsonIndent::indents_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");

    QTest::newRow("keys keep their order") << R"({"b":1,"a":[true,null]})"
                                           << "{\n    \"b\": 1,\n    \"a\": [\n        true,\n        null\n    ]\n}";
    QTest::newRow("library layout") << "{\n\"media\": {\n\"track\": [\n{\n\"@type\": \"General\"\n}\n]\n}\n}\n"
                                    << "{\n    \"media\": {\n        \"track\": [\n            {\n"
                                       "                \"@type\": \"General\"\n            }\n        ]\n    }\n}";
    // Brackets, commas and colons inside a string must not break the line. The escaped quotes do
    // not end the string, while the quote after the double backslash does.
    QTest::newRow("strings are copied") << R"({"k 1":"a, b: {\"x\"} [\\"})" << "{\n    \"k 1\": \"a, b: {\\\"x\\\"} [\\\\\"\n}";
    QTest::newRow("empty containers") << R"({"a":{ },"b":[])" "}" << "{\n    \"a\": {},\n    \"b\": []\n}";
    // The open string and the open containers stay open: no closing character is made up.
    QTest::newRow("cut text loses nothing") << R"({"a":[1,"x)" << "{\n    \"a\": [\n        1,\n        \"x";
    // A closer without an opener leaves the depth at zero, so the indent does not become negative.
    QTest::newRow("stray closers") << "]}1" << "\n]\n}1";
    QTest::newRow("empty text") << "" << "";
}

void TestJsonIndent::indents()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(IndentJson(json), expected);
}

void TestJsonIndent::deepNestingGrowsLinearly_data()
{
    constexpr int Depth = 5000;
    // Four blanks for each level, up to a depth limit beyond which the indent stops growing.
    // Without a limit, 5000 open arrays would need about 4 * 5000 * 5001 / 2, or 50 million
    // blanks.
    constexpr qsizetype DeepestIndent = IndentJsonMaxDepth * 4;
    QTest::addColumn<QString>("json");
    QTest::addColumn<qsizetype>("longestLine");
    QTest::newRow("unclosed arrays") << QString(Depth, u'[') << DeepestIndent + 1;
    QTest::newRow("closed arrays") << QString(Depth, u'[') + u'1' + QString(Depth, u']') << DeepestIndent + 1;
    // The longest line is the deepest indent followed by the six characters of "a": { with its
    // quotes and blank. For the arrays above it is one bracket or digit.
    QTest::newRow("nested objects") << QStringLiteral("{\"a\":").repeated(Depth) + u'1' + QString(Depth, u'}')
                                    << DeepestIndent + 6;
}

void TestJsonIndent::deepNestingGrowsLinearly()
{
    QFETCH(QString, json);
    QFETCH(qsizetype, longestLine);
    const QString out = IndentJson(json);
    // Each token adds at most a line break, the deepest indent and a blank after a colon.
    QVERIFY2(out.size() <= json.size() * (IndentJsonMaxDepth * 4 + 2), qPrintable(QString::number(out.size())));
    qsizetype longest = 0;
    for (const QStringView line : QStringView(out).split(u'\n'))
        longest = std::max(longest, line.size());
    QCOMPARE(longest, longestLine);
    // Only white space was added.
    QString tokens = out;
    // This works because the rows hold no white space of their own, not even inside a string.
    tokens.remove(u'\n').remove(u' ');
    QCOMPARE(tokens, json);
}

QTEST_GUILESS_MAIN(TestJsonIndent)
#include "tst_jsonindent.moc"
