/*
 * Checks the markup reader through tables of input and expected result. Qt Test fills a table from
 * each _data slot, then runs the slot of the same name once per row, which fetches the columns by
 * name and compares them with what ReadText, ReadTag or ParamToColor returns. The small builders
 * below make the expected tokens, and the toString overloads print them when a comparison fails.
 * ReadText covers splitting, ReadTag a single tag without its angle brackets, and ParamToColor the
 * colour notations that several tags share.
 */
#include "components/htmltexttokens.h"
#include "components/markuplimits.h"

#include "tests/components/imagetesting.h"

#include <QTest>

// Test table columns hold their values through Qt's metatype system, so both token types are
// declared to it before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(TToken)
Q_DECLARE_METATYPE(TListToken)

// A token as QCOMPARE prints it.
char *toString(const TToken &token)
{
    // qstrdup allocates with new[], and the caller takes ownership of the string.
    return qstrdup(QStringLiteral("{kind %1%2 \"%3\" %4}")
                       .arg(int(token.Kind))
                       .arg(token.TagClose ? QStringLiteral(" closing") : QString())
                       .arg(token.Text)
                       .arg(token.Value)
                       .toUtf8()
                       .constData());
}

// Joins the printed tokens without a separator, as each already stands in braces; an empty list
// prints as an empty string.
char *toString(const TListToken &tokens)
{
    QByteArray all;
    for (const TToken &token : tokens) {
        char *one = toString(token);
        all += one;
        // Each piece came from qstrdup, so it needs the array form of delete once it has been
        // copied.
        delete[] one;
    }
    return qstrdup(all.constData());
}

// The tag language of the marked-up label: splitting a text into tokens, reading each tag with
// its parameter rules, and the colour parameters.
class TestHtmlTextTokens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readText_data();
    void readText();
    void readTag_data();
    void readTag();
    void paramToColor_data();
    void paramToColor();
};

namespace {

// The initialisers follow the member order kind, closing, text, value.
TToken text(const QString &s)
{
    return {ttText, false, s, 0};
}

TToken blank()
{
    return {ttSpace, false, QStringLiteral(" "), 0};
}

// A text parameter such as a font name goes into s, a number or colour into value; the defaults
// describe an opening tag without a parameter.
TToken tag(TTokenKind kind, bool closing = false, const QString &s = {}, qint32 value = 0)
{
    return {kind, closing, s, value};
}

// A default token is the expected result for whatever the reader refuses.
TToken invalid()
{
    return {};
}

} // namespace

void TestHtmlTextTokens::readText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<TListToken>("tokens");

    // Empty input gives no tokens at all, not one empty text token.
    QTest::newRow("empty") << QString() << TListToken{};
    QTest::newRow("words and blanks") << QStringLiteral("ab  c")
                                      << TListToken{text("ab"), blank(), blank(), text("c")};
    // Each separator becomes a text token of its own, so this source of five characters gives five
    // tokens.
    QTest::newRow("slash and backslash break a path")
        << QStringLiteral("a/b\\c") << TListToken{text("a"), text("/"), text("b"), text("\\"), text("c")};
    QTest::newRow("CR LF is a break, a lone LF or CR is text")
        << QStringLiteral("a\r\nb\nc\rd")
        << TListToken{text("a"), tag(ttBreak), text(QStringLiteral("b\nc\rd"))};
    QTest::newRow("tag between words") << QStringLiteral("x<b>y</b>")
                                       << TListToken{text("x"), tag(ttBold), text("y"), tag(ttBold, true)};
    // No greater-than follows, so just the one character becomes an invalid token and reading goes
    // on with the blank after it.
    QTest::newRow("lone less-than between blanks") << QStringLiteral("a < b")
                                                   << TListToken{text("a"), blank(), invalid(), blank(), text("b")};
    QTest::newRow("greater-than alone") << QStringLiteral("a>b") << TListToken{text("a"), invalid(), text("b")};
    // Everything up to the greater-than is taken as one tag; "a b" is no known name, so the whole
    // bracket yields a single invalid token.
    QTest::newRow("less-than whose greater-than comes later is a tag")
        << QStringLiteral("<a b>c") << TListToken{invalid(), text("c")};
    QTest::newRow("unknown tag") << QStringLiteral("<blink>x") << TListToken{invalid(), text("x")};
    // The decoded "<b>" stays text and does not turn into a bold tag.
    QTest::newRow("entities in a run") << QStringLiteral("&lt;b&gt; &copy;")
                                       << TListToken{text("<b>"), blank(), text(QStringLiteral("\u00A9"))};
    QTest::newRow("escaped ampersand is read once") << QStringLiteral("&amp;copy;") << TListToken{text("&copy;")};
    // Slashes inside a tag belong to its parameter and do not split it as they split plain text.
    QTest::newRow("link with target") << QStringLiteral("<A:https://x.org>go</A>")
                                      << TListToken{tag(ttLink, false, "https://x.org"), text("go"), tag(ttLink, true)};
}

void TestHtmlTextTokens::readText()
{
    QFETCH(QString, source);
    QFETCH(TListToken, tokens);
    QCOMPARE(ReadText(source), tokens);
}

void TestHtmlTextTokens::readTag_data()
{
    QTest::addColumn<QString>("tagText");
    QTest::addColumn<TToken>("token");

    // Red lies in the lowest byte of a colour value, so the notations for pure red below all
    // expect this one number.
    const qint32 red = clRed.toInt();
    QTest::newRow("BR") << "br" << tag(ttBreak);
    QTest::newRow("closing BR") << "/BR" << invalid();
    QTest::newRow("B") << "B" << tag(ttBold);
    QTest::newRow("closing B") << "/b" << tag(ttBold, true);
    QTest::newRow("B with a parameter") << "B:1" << invalid();
    QTest::newRow("closing B with a parameter") << "/B:1" << invalid();
    QTest::newRow("I U S") << "s" << tag(ttStrike);
    QTest::newRow("FN") << "FN:Verdana" << tag(ttFontName, false, "Verdana");
    QTest::newRow("FN without a name") << "FN:" << invalid();
    QTest::newRow("FN without a parameter") << "FN" << invalid();
    QTest::newRow("closing FN") << "/FN" << tag(ttFontName, true);
    QTest::newRow("FS") << "fs:12" << tag(ttFontSize, false, {}, 12);
    QTest::newRow("FS 0") << "FS:0" << invalid();
    QTest::newRow("FS no number") << "FS:big" << invalid();
    // A size that is too large is cut down to the limit, while 0 or a word makes the tag invalid.
    QTest::newRow("FS beyond the largest size") << "FS:2147483647" << tag(ttFontSize, false, {}, MaxMarkupFontSize);
    QTest::newRow("closing FS") << "/FS" << tag(ttFontSize, true);
    QTest::newRow("FC rgb") << "FC:rgb(255,0,0)" << tag(ttFontColor, false, {}, red);
    QTest::newRow("FC rgb with blanks after the commas") << "FC:rgb(255, 0, 0)" << invalid();
    QTest::newRow("FC short html") << "FC:#F00" << tag(ttFontColor, false, {}, red);
    QTest::newRow("FC html") << "FC:#FF0000" << tag(ttFontColor, false, {}, red);
    QTest::newRow("FC colour value") << "FC:$0000FF" << tag(ttFontColor, false, {}, red);
    QTest::newRow("FC colour name") << "FC:clRed" << tag(ttFontColor, false, {}, red);
    QTest::newRow("FC unknown name") << "FC:clNoSuch" << invalid();
    // ParamToColor also returns clNone for unreadable input, so a tag that asks for it counts as
    // one without a colour.
    QTest::newRow("FC none") << "FC:clNone" << invalid();
    QTest::newRow("closing FC") << "/FC" << tag(ttFontColor, true);
    QTest::newRow("BC") << "BC:#FFFF00" << tag(ttBackColor, false, {}, clYellow.toInt());
    QTest::newRow("A without target") << "A" << tag(ttLink);
    QTest::newRow("A with a colon and nothing after it") << "A:" << invalid();
    QTest::newRow("A keeps the rest after the first colon")
        << "a:mailto:x@y.org" << tag(ttLink, false, "mailto:x@y.org");
    QTest::newRow("L C R") << "/C" << tag(ttAlignCenter, true);
    QTest::newRow("T") << "T:100" << tag(ttTab, false, {}, 100);
    QTest::newRow("T 0") << "T:0" << invalid();
    QTest::newRow("T beyond the coordinates") << "T:2147483647" << tag(ttTab, false, {}, MaxLayoutCoordinate);
    QTest::newRow("closing T") << "/T" << invalid();
    QTest::newRow("TF") << "TF:40" << tag(ttTabF, false, {}, 40);
    QTest::newRow("closing TF") << "/TF" << invalid();
    QTest::newRow("HR") << "HR" << tag(ttHorizontalLine);
    QTest::newRow("HR with width") << "HR:-20" << tag(ttHorizontalLine, false, {}, -20);
    // Unlike FS, HR falls back to its plain form with value 0 when the number cannot be read.
    QTest::newRow("HR with no number") << "HR:wide" << tag(ttHorizontalLine);
    // The smallest 32-bit number has no positive counterpart, so it tests the lower limit at its
    // extreme.
    QTest::newRow("HR beyond the coordinates") << "HR:-2147483648"
                                               << tag(ttHorizontalLine, false, {}, -MaxLayoutCoordinate);
    QTest::newRow("H2 ignores a parameter") << "H2:x" << tag(ttHeader2);
    QTest::newRow("closing H3") << "/H3" << tag(ttHeader3, true);
    QTest::newRow("LC") << "LC:#0000FF" << tag(ttLineColor, false, {}, clBlue.toInt());
    QTest::newRow("LC without colour") << "LC" << invalid();
    QTest::newRow("closing LC") << "/LC" << invalid();
    QTest::newRow("LI") << "LI" << tag(ttListItem);
    QTest::newRow("LI2 with bullet") << "LI2:*" << tag(ttListItem2, false, "*");
    QTest::newRow("IMG") << "IMG:0" << tag(ttImage, false, "0");
    QTest::newRow("IMG with a colon and nothing after it") << "IMG:" << invalid();
    // The bytes change places: red FD goes lowest, green F4 stays in the middle, blue B7 goes
    // highest.
    QTest::newRow("BBC") << "BBC:#FDF4B7" << tag(ttBodyBackgroundColor, false, {}, 0xB7F4FD);
    QTest::newRow("closing BBC") << "/BBC" << invalid();
    QTest::newRow("SUB") << "sub" << tag(ttSubscript);
    QTest::newRow("closing SUP") << "/SUP" << tag(ttSuperscript, true);
    QTest::newRow("LN is black without a parameter") << "LN" << tag(ttLine, false, {}, clBlack.toInt());
    QTest::newRow("LN with a colour") << "LN:#9ED9FC" << tag(ttLine, false, {}, 0xFCD99E);
    QTest::newRow("unknown") << "XYZ" << invalid();
    QTest::newRow("empty") << "" << invalid();
    QTest::newRow("only a slash") << "/" << invalid();
}

void TestHtmlTextTokens::readTag()
{
    QFETCH(QString, tagText);
    QFETCH(TToken, token);
    QCOMPARE(ReadTag(tagText), token);
}

void TestHtmlTextTokens::paramToColor_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<TColor>("color");

    QTest::newRow("html six") << "#FF8000" << TColor(0x0080FF);
    // Each digit is doubled: F, 8, 0 become FF, 88, 00, stored as 0x0088FF.
    QTest::newRow("html three") << "#F80" << TColor(0x0088FF);
    // The blanks do not count towards the length, which leaves six digits.
    QTest::newRow("html with blanks") << "# FF 80 00" << TColor(0x0080FF);
    QTest::newRow("html bad length") << "#FF80" << clNone;
    QTest::newRow("html not hex") << "#GG0000" << clNone;
    QTest::newRow("rgb") << "rgb(1,2,3)" << TColor(0x030201);
    QTest::newRow("RGB upper") << "RGB(1,2,3)" << TColor(0x030201);
    QTest::newRow("commas") << "1,2,3" << TColor(0x030201);
    QTest::newRow("blanks") << "1 2 3" << TColor(0x030201);
    // A blank may replace the comma as separator but may not follow it.
    QTest::newRow("blank after comma") << "1, 2, 3" << clNone;
    // A single channel is used for all three: 128 is 0x80, hence 0x808080.
    QTest::newRow("gray") << "rgb(128)" << TColor(0x808080);
    QTest::newRow("channel above 255") << "rgb(256,0,0)" << clNone;
    QTest::newRow("two channels") << "1,2" << clNone;
    QTest::newRow("value") << "$00FF00" << clLime;
    QTest::newRow("value of a system colour") << "$FF000005" << clWindow;
    // A ninth digit must be refused, as cutting it off would give the valid system colour of the
    // row above.
    QTest::newRow("value beyond 32 bits") << "$1FF000005" << clNone;
    QTest::newRow("name") << "clBtnFace" << clBtnFace;
    QTest::newRow("name any case") << "CLWHITE" << clWhite;
    QTest::newRow("name without cl") << "Red" << clNone;
    // Without rgb() a lone decimal is a whole colour value: 255 is 0x0000FF, red, not a gray.
    QTest::newRow("decimal value") << "255" << clRed;
    QTest::newRow("garbage") << "abc" << clNone;
    QTest::newRow("empty") << "" << clNone;
}

void TestHtmlTextTokens::paramToColor()
{
    QFETCH(QString, param);
    QFETCH(TColor, color);
    QCOMPARE(ParamToColor(param), color);
}

// Reading tags and colours needs no window, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestHtmlTextTokens)
#include "tst_htmltexttokens.moc"
