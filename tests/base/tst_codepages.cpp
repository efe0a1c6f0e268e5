/*
 * Checks the Windows-1252 and code page 850 conversions by running each data row both ways, then
 * covers all 256 bytes of code page 850 and characters without a counterpart.
 */
#include "base/codepages.h"

#include <QSet>
#include <QTest>

class TestCodePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windows1252_data();
    void windows1252();
    void crossTables_data();
    void crossTables();
    void cp850IsAPermutation();
};

void TestCodePages::windows1252_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    QTest::newRow("ascii") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("undefined stays a control") << 0x81 << 0x81;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestCodePages::windows1252()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    QCOMPARE(int(Windows1252ToUnicode(quint8(byte))), codePoint);
    QCOMPARE(UnicodeToWindows1252(char32_t(codePoint)), byte);
}

void TestCodePages::crossTables_data()
{
    QTest::addColumn<int>("ansi");
    QTest::addColumn<int>("oem");
    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("e acute") << 0xE9 << 0x82;
    QTest::newRow("A diaeresis") << 0xC4 << 0x8E;
    QTest::newRow("section sign") << 0xA7 << 0xF5;
}

void TestCodePages::crossTables()
{
    QFETCH(int, ansi);
    QFETCH(int, oem);
    QCOMPARE(int(Windows1252ToCodePage850(quint8(ansi))), oem);
    QCOMPARE(int(CodePage850ToWindows1252(quint8(oem))), ansi);
}

void TestCodePages::cp850IsAPermutation()
{
    // 256 bytes that give 256 different characters leave no two bytes sharing one, so the way back
    // is unambiguous.
    QSet<char16_t> seen;
    for (int b = 0; b < 256; ++b)
        seen.insert(CodePage850ToUnicode(quint8(b)));
    QCOMPARE(seen.size(), 256);
    // A box-drawing line has no place in Windows-1252; -1 lies outside 0 to 255, so the int must
    // be tested before it is narrowed to a byte.
    QCOMPARE(UnicodeToWindows1252(0x2500), -1);
    // The euro sign is missing from code page 850 and becomes a question mark.
    QCOMPARE(int(Windows1252ToCodePage850(0x80)), int('?'));
}

QTEST_GUILESS_MAIN(TestCodePages)
#include "tst_codepages.moc"
