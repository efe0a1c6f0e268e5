/*
 * Checks small string routines, mostly by tables. The rows for edits, file names and positions
 * call the routine while the table is being built, so the matching test function merely compares
 * two stored values. The random hex routine is called in the test bodies instead, once per row for
 * its shape and once with many bytes for its range of values.
 */
#include "base/strings.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Small text edits.
class TestStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edits_data();
    void edits();
    void fileNames_data();
    void fileNames();
    void positions_data();
    void positions();
    void randomHexStrShape_data();
    void randomHexStrShape();
    void randomHexStrNeverFF();
};

// Each row holds a routine's result and the text it must be.
void TestStrings::edits_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // A column of type QString also takes a plain C string: QtTest converts it, so the expected
    // texts need no wrapping.
    QTest::newRow("RemovePrefix present") << RemovePrefix("abc", "ab") << "c";
    QTest::newRow("RemovePrefix is case-sensitive") << RemovePrefix("abc", "AB") << "abc";
    QTest::newRow("BoundStr") << BoundStr("x", u'[', u']') << "[x]";
    QTest::newRow("UnboundStr both") << UnboundStr("<<x>>", "<<", ">>") << "x";
    QTest::newRow("UnboundStr right only") << UnboundStr("x]", "[", "]") << "x";
    // The left mark is taken off first. The rest is empty, so there is no right mark to remove.
    QTest::newRow("UnboundStr left leaves nothing for right") << UnboundStr("[", "[", "]") << "";
    // Blanks and tabs are trimmed at the ends, but only a to z are raised, so ä stays. TrimLow in
    // the next row does lower Ä.
    QTest::newRow("TrimUp only a to z") << TrimUp(" abcä\t") << "ABCä";
    QTest::newRow("TrimLow with the locale") << TrimLow(" ÄBC ") << "äbc";
    // The last argument is true to ignore case. Both X and x go here; the exact row below keeps
    // the capital.
    QTest::newRow("RemoveAll ignoring case") << RemoveAll("aXbxc", "x", true) << "abc";
    QTest::newRow("RemoveAll exact") << RemoveAll("aXbxc", "x", false) << "aXbc";
    // An empty text matches at every position, so it has to leave the input as it is. The same
    // holds for the two replacing routines.
    QTest::newRow("RemoveAll empty") << RemoveAll("abc", "", false) << "abc";
    QTest::newRow("RemoveStr") << RemoveStr("a--b--", "--", false) << "ab";
    QTest::newRow("ReplaceAll") << ReplaceAll("a.b.c", ".", "::", false) << "a::b::c";
    // Matches do not overlap: Ab and aB each become one x.
    QTest::newRow("ReplaceAll ignoring case") << ReplaceAll("AbaB", "ab", "x", true) << "xx";
    QTest::newRow("ReplaceAll exact") << ReplaceAll("AbaB", "ab", "x", false) << "AbaB";
    QTest::newRow("ReplaceAll empty old text") << ReplaceAll("abc", "", "x", false) << "abc";
    QTest::newRow("ReplaceFirst") << ReplaceFirst("abab", "ab", "x", false) << "xab";
    QTest::newRow("ReplaceFirst ignoring case") << ReplaceFirst("ABab", "ab", "x", true) << "xab";
    // The exact search passes over AB and replaces the first true match, at index 2.
    QTest::newRow("ReplaceFirst exact") << ReplaceFirst("ABab", "ab", "x", false) << "ABx";
    QTest::newRow("ReplaceFirst empty old text") << ReplaceFirst("abc", "", "x", false) << "abc";
    // Blanks go from the middle as well as from the ends; the tab is not a blank here.
    QTest::newRow("RemoveSpaces keeps tabs") << RemoveSpaces(" a b\tc ") << "ab\tc";
    QTest::newRow("StripSpaces") << StripSpaces("1 000 000") << "1000000";
    QTest::newRow("RemoveTrailingChar present") << RemoveTrailingChar("ab;", u';') << "ab";
    QTest::newRow("RemoveTrailingChar only one") << RemoveTrailingChar("ab;;", u';') << "ab;";
    QTest::newRow("RemoveTrailingChar absent") << RemoveTrailingChar("ab", u';') << "ab";
    // The flag chooses the mark to remove: true for double quotes, false for apostrophes. Each end
    // is handled by itself, so a lone leading mark goes too.
    QTest::newRow("UnquoteStr double") << UnquoteStr("\"a b\"", true) << "a b";
    QTest::newRow("UnquoteStr double leaves apostrophes") << UnquoteStr("'a'", true) << "'a'";
    QTest::newRow("UnquoteStr apostrophe") << UnquoteStr("'a'", false) << "a";
    QTest::newRow("UnquoteStr leading only") << UnquoteStr("\"a", true) << "a";
    // The number is the full width, not the count of added characters: 3 - 1 gives two zeros.
    // Longer text is never cut.
    QTest::newRow("PadLeft") << PadLeft("7", 3, u'0') << "007";
    QTest::newRow("PadLeft longer kept") << PadLeft("1234", 3, u'0') << "1234";
}

void TestStrings::edits()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestStrings::fileNames_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The flag tells whether to drop the dot from the result.
    QTest::newRow("GetFileExt last dot") << GetFileExt("/a/b.tar.gz", false) << ".gz";
    QTest::newRow("GetFileExt no dot") << GetFileExt("/a/b.tar.gz", true) << "gz";
    // Only the part after the last slash is searched; otherwise this would give ".d/name".
    QTest::newRow("GetFileExt dot in folder only") << GetFileExt("/a.d/name", false) << "";
    QTest::newRow("GetFileExt none") << GetFileExt("name", false) << "";
    QTest::newRow("GetFileExt trailing dot") << GetFileExt("name.", false) << ".";
    QTest::newRow("GetFileExt colon is no delimiter") << GetFileExt("a.b:c", false) << ".b:c";
    QTest::newRow("GetFileExt backslash is no delimiter") << GetFileExt("a.b\\c", true) << "b\\c";
    // With the flag set, double quotes turn into apostrophes. The colon is replaced by the given
    // text, which is empty here, so it vanishes.
    QTest::newRow("ReplaceInvalidFileNameChars quoted word and colon")
        << ReplaceInvalidFileNameChars("Say \"hi\": now", "", true) << "Say 'hi' now";
    QTest::newRow("ReplaceInvalidFileNameChars every character")
        << ReplaceInvalidFileNameChars("a?b*c:d/e\\f<g>h|i\"j", "_", false) << "a_b_c_d_e_f_g_h_i\"j";
    QTest::newRow("TrimDirName one slash") << TrimDirName("/home/u/") << "/home/u";
    QTest::newRow("TrimDirName only one slash") << TrimDirName("/home/u//") << "/home/u/";
    // Cutting this slash would leave an empty name, which no longer means the root.
    QTest::newRow("TrimDirName keeps root") << TrimDirName("/") << "/";
    QTest::newRow("TrimDirName keeps a trailing dot") << TrimDirName("/home/u.") << "/home/u.";
    QTest::newRow("TrimDirName keeps a dot folder") << TrimDirName("/home/u/.") << "/home/u/.";
    QTest::newRow("TrimDirName without slash") << TrimDirName("/home/u") << "/home/u";
    QTest::newRow("TrimDirName empty") << TrimDirName("") << "";
}

void TestStrings::fileNames()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestStrings::positions_data()
{
    QTest::addColumn<qsizetype>("actual");
    QTest::addColumn<qsizetype>("expected");
    // The cast is needed: QtTest compares the value's type with the column's, and a plain int
    // would not match qsizetype.
    QTest::newRow("FirstNonDigitPos") << FirstNonDigitPos("123a5") << qsizetype(3);
    QTest::newRow("FirstNonDigitPos first") << FirstNonDigitPos("a1") << qsizetype(0);
    QTest::newRow("FirstNonDigitPos all digits") << FirstNonDigitPos("123") << qsizetype(-1);
    QTest::newRow("FirstNonDigitPos empty") << FirstNonDigitPos("") << qsizetype(-1);
    // The second character is an Arabic digit, which Unicode counts as a digit. The routine
    // accepts ASCII digits only and stops at index 1.
    QTest::newRow("FirstNonDigitPos other digits are not 0..9") << FirstNonDigitPos("1٣") << qsizetype(1);
    // Positions count from 0: in a/b/c the slashes are at 1 and 3.
    QTest::newRow("LastCharPos") << LastCharPos("a/b/c", u'/') << qsizetype(3);
    QTest::newRow("LastCharPos none") << LastCharPos("abc", u'/') << qsizetype(-1);
    QTest::newRow("CharCount") << CharCount(u'/', "a/b/c") << qsizetype(2);
}

void TestStrings::positions()
{
    QFETCH(qsizetype, actual);
    QFETCH(qsizetype, expected);
    QCOMPARE(actual, expected);
}

void TestStrings::randomHexStrShape_data()
{
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("pattern");
    // Four bytes give one pair and three more with a separator before each, so none leads or
    // trails.
    QTest::newRow("lower case with colons") << 4 << ":" << true << "[0-9a-f]{2}(:[0-9a-f]{2}){3}";
    // A lower-case separator shows that upper case applies to the digits only.
    QTest::newRow("upper case, separator kept") << 3 << "x" << false << "[0-9A-F]{2}(x[0-9A-F]{2}){2}";
    QTest::newRow("no separator") << 2 << "" << false << "[0-9A-F]{4}";
    // Zero bytes must give an empty text; anchored, the empty pattern matches nothing else.
    QTest::newRow("nothing") << 0 << "-" << false << "";
}

void TestStrings::randomHexStrShape()
{
    QFETCH(int, byteCount);
    QFETCH(QString, separator);
    QFETCH(bool, lowerCase);
    QFETCH(QString, pattern);
    const QString text = RandomHexStr(byteCount, separator, lowerCase);
    // Anchoring makes the pattern cover the whole text, so extra characters at either end fail.
    // The text is printed on failure, as a random value could not be reproduced.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch(), qPrintable(text));
}

void TestStrings::randomHexStrNeverFF()
{
    // 20000 draws miss one of the 255 allowed values with a chance far below 1e-30.
    const QStringList pairs = RandomHexStr(20000, QStringLiteral(" "), true).split(u' ');
    // The set drops repeats, leaving the distinct pairs.
    const QSet<QString> seen(pairs.cbegin(), pairs.cend());
    QVERIFY(!seen.contains(QStringLiteral("ff")));
    // 256 byte values less ff. A stray separator at either end would add an empty piece and make
    // it 256.
    QCOMPARE(seen.size(), 255);
}

QTEST_GUILESS_MAIN(TestStrings)
#include "tst_strings.moc"
