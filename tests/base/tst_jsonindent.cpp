#include "base/jsonindent.h"

#include <QTest>

// Re-indenting JSON keeps the keys in their order and every token as it is.
class TestJsonIndent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indents_data();
    void indents();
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
    QTest::newRow("strings are copied") << R"({"k 1":"a, b: {\"x\"} [\\"})" << "{\n    \"k 1\": \"a, b: {\\\"x\\\"} [\\\\\"\n}";
    QTest::newRow("empty containers") << R"({"a":{ },"b":[])" "}" << "{\n    \"a\": {},\n    \"b\": []\n}";
    QTest::newRow("cut text loses nothing") << R"({"a":[1,"x)" << "{\n    \"a\": [\n        1,\n        \"x";
    QTest::newRow("stray closers") << "]}1" << "\n]\n}1";
    QTest::newRow("empty text") << "" << "";
}

void TestJsonIndent::indents()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(IndentJson(json), expected);
}

QTEST_GUILESS_MAIN(TestJsonIndent)
#include "tst_jsonindent.moc"
