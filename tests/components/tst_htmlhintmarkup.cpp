/*
 * Checks hint markup in stages: the split into tokens, the style that holds after the last tag,
 * the lookup of colour names per mode, and the position and width of each run. The parse rows
 * compare token lists, while the tags and layout rows both go through LayoutHtmlHint() and look at
 * different parts of its result. Helpers supply the start font, the light and dark colours and
 * fixed text metrics, so the expected pixels can be worked out by hand. The slots share no state,
 * as each one builds its own colours and fonts.
 */
#include "components/htmlhintmarkup.h"
#include "components/markuplimits.h"

#include "tests/components/imagetesting.h"

#include <QTest>

// The hint markup as pure functions: splitting into tags, runs and breaks; what each tag does
// to the style; and the layout over font metrics that tests supply (a regular character is 6
// pixels wide, a bold one 10, a line twice the point size high).
class TestHtmlHintMarkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void tags_data();
    void tags();
    void namedColors_data();
    void namedColors();
    void layout_data();
    void layout();
};

namespace {

using TTokens = std::vector<THtmlHintToken>;

// A text token has no tag of its own, so its kind is just filled with htBold and its value left
// empty, as in lineBreak().
THtmlHintToken text(const QString &s)
{
    return {THtmlHintToken::tkText, s, htBold, {}};
}

THtmlHintToken tag(THtmlHintTagKind kind, const QString &value = {})
{
    return {THtmlHintToken::tkTag, {}, kind, value};
}

THtmlHintToken lineBreak()
{
    return {THtmlHintToken::tkBreak, {}, htBold, {}};
}

// Fixed sizes make the expected pixels independent of the installed fonts: "ab" is 12 wide, or 20
// in bold, and a line at size 8 is 16 high.
THtmlHintMetrics fakeMetrics()
{
    return {[](const QFont &font, const QString &s) { return int(s.size()) * (font.bold() ? 10 : 6); },
            [](const QFont &font, const QString &) { return font.pointSize() * 2; }};
}

TFont hintFont()
{
    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetSize(8);
    return font;
}

// A default-constructed colour set serves as the light mode; only the dark one needs a call to
// fill it.
struct TModes
{
    TVypHtmlHintModeColors light;
    TVypHtmlHintModeColors dark;
    TModes() { dark.SetDarkDefaults(); }
};

} // namespace

// Lets a test data column hold a token list. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace and before the first use of the column type.
Q_DECLARE_METATYPE(TTokens)

void TestHtmlHintMarkup::parse_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<TTokens>("expected");

    QTest::newRow("plain") << "abc" << TTokens{text("abc")};
    // Text and tags alternate: there is a text token before each tag and after the last one, even
    // when it is empty. So "<B>x</I>" in the next row gives five tokens, the first and last of
    // them empty texts.
    QTest::newRow("bold middle") << "a<b>b</b>c"
                                 << TTokens{text("a"), tag(htBold), text("b"), tag(htBoldOff), text("c")};
    QTest::newRow("any case") << "<B>x</I>" << TTokens{text(""), tag(htBold), text("x"), tag(htItalicOff), text("")};
    // A < that starts no known tag is ordinary text and does not split the run, so the whole
    // string stays one token. "<bold>" begins like "<b>" but lacks the > right after the letter.
    QTest::newRow("no tag after <") << "a < b <bold> <" << TTokens{text("a < b <bold> <")};
    QTest::newRow("plain tag needs >") << "<bx>" << TTokens{text("<bx>")};
    QTest::newRow("value tags") << "<c:mclRed>x<bg:#fff><fs:+4><fn:\"Courier New\"><ind:-3><aind:40>"
                                << TTokens{text(""), tag(htColor, "mclRed"), text("x"), tag(htBackground, "#fff"),
                                           text(""), tag(htFontSize, "+4"), text(""),
                                           tag(htFontName, "\"Courier New\""), text(""), tag(htIndent, "-3"),
                                           text(""), tag(htAbsoluteIndent, "40"), text("")};
    QTest::newRow("empty value") << "<c:>x" << TTokens{text(""), tag(htColor, ""), text("x")};
    // Without a closing > the value takes all the remaining characters, here "red x", and the text
    // token after the tag is empty.
    QTest::newRow("unclosed value runs to the end") << "a<c:red x"
                                                    << TTokens{text("a"), tag(htColor, "red x"), text("")};
    QTest::newRow("closing tags") << "</c></bg></fn></fs></u></s>"
                                  << TTokens{text(""), tag(htColorOff), text(""), tag(htBackgroundOff), text(""),
                                             tag(htFontNameOff), text(""), tag(htFontSizeOff), text(""),
                                             tag(htUnderlineOff), text(""), tag(htStrikeOutOff), text("")};
    // "\r\n" counts as one break, but "\n\r" as two with an empty text between them. The five
    // breaks in the expected list come from "\r\n", "\n", "\r", and then "\n" and "\r" singly.
    QTest::newRow("breaks") << "a\r\nb\nc\rd\n\re"
                            << TTokens{text("a"), lineBreak(), text("b"), lineBreak(), text("c"), lineBreak(),
                                       text("d"), lineBreak(), text(""), lineBreak(), text("e")};
    QTest::newRow("break after tag") << "<b>\r\nx"
                                     << TTokens{text(""), tag(htBold), text(""), lineBreak(), text("x")};
}

void TestHtmlHintMarkup::parse()
{
    QFETCH(QString, markup);
    QFETCH(TTokens, expected);
    const TTokens tokens = ParseHtmlHintMarkup(markup);
    // QCOMPARE leaves the method when the sizes differ, so the loop below can index both lists
    // with the same i.
    QCOMPARE(tokens.size(), expected.size());
    for (size_t i = 0; i < tokens.size(); ++i)
        QVERIFY2(tokens[i] == expected[i], qPrintable(QStringLiteral("token %1").arg(i)));
}

void TestHtmlHintMarkup::tags_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("valueTagsAct");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("style");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("background");

    const TModes modes;
    const QString tahoma = QStringLiteral("Tahoma");
    const int none = 0;
    // This local hides the helper function text() for the rest of the method, so rows here cannot
    // call it.
    const TColor text = modes.light.Text;
    const TColor back = modes.light.Background;
    QTest::newRow("nothing") << "x" << false << true << tahoma << 8 << none << text << back;
    // The cast to int matches the column type; Qt Test stops the run when a value has another type
    // than its column.
    QTest::newRow("styles on") << "<b><i><u><s>" << false << true << tahoma << 8
                               << int(fsBold | fsItalic | fsUnderline | fsStrikeOut) << text << back;
    QTest::newRow("styles off") << "<b><i></b><u></u>" << false << true << tahoma << 8 << int(fsItalic) << text
                                << back;
    // A sign makes the size relative to the current one: 8 + 4 = 12, and 8 - 3 = 5 in the next
    // row, where the blanks around the number are ignored. Without a sign it is absolute, with 0
    // raised to 2 and 500 lowered to 100.
    QTest::newRow("size plus") << "<fs:+4>" << false << true << tahoma << 12 << none << text << back;
    QTest::newRow("size minus") << "<fs: -3 >" << false << true << tahoma << 5 << none << text << back;
    QTest::newRow("size zero is 2") << "<fs:0>" << false << true << tahoma << 2 << none << text << back;
    QTest::newRow("size capped") << "<fs:500>" << false << true << tahoma << 100 << none << text << back;
    // Relative steps add up from tag to tag: 8 + 11 * 100 would be 1108, which is more than the
    // largest size, so the result stops at that limit.
    QTest::newRow("growing size held at the largest") << QString("<fs:+100>").repeated(11) << false << true << tahoma
                                                      << MaxMarkupFontSize << none << text << back;
    QTest::newRow("size word") << "<fs:big>" << false << true << tahoma << 8 << none << text << back;
    QTest::newRow("size empty") << "<fs:>" << false << true << tahoma << 8 << none << text << back;
    QTest::newRow("size back") << "<fs:20></fs>" << false << true << tahoma << 8 << none << text << back;
    QTest::newRow("font name quoted") << "<fn:\"Courier New\">" << false << true << "Courier New" << 8 << none
                                      << text << back;
    // The word "default" is not taken as a font name but brings back the font of the context.
    QTest::newRow("font name default") << "<fn:Arial><fn:default>" << false << true << tahoma << 8 << none << text
                                       << back;
    QTest::newRow("font name back") << "<fn:Arial></fn>" << false << true << tahoma << 8 << none << text << back;
    // TColor keeps red in its lowest byte, so 0x2222FF is a red. The same name gives another shade
    // in the dark row below.
    QTest::newRow("mcl light") << "<c:mclred>" << false << true << tahoma << 8 << none << TColor(0x2222FF) << back;
    QTest::newRow("mcl dark") << "<c:mclred>" << true << true << tahoma << 8 << none << TColor(0x6F6FFF)
                              << modes.dark.Background;
    QTest::newRow("unknown mcl") << "<c:mclpink>" << false << true << tahoma << 8 << none << text << back;
    // The blanks around "default" are ignored, and the colour it gives is the text colour of the
    // mode in use, not a fixed one.
    QTest::newRow("default in dark") << "<c:$0000FF><c: default >" << true << true << tahoma << 8 << none
                                     << modes.dark.Text << modes.dark.Background;
    QTest::newRow("html colour") << "<c:#ff0000>" << false << true << tahoma << 8 << none << clRed << back;
    QTest::newRow("colour name") << "<c:Blue>" << false << true << tahoma << 8 << none << clBlue << back;
    QTest::newRow("colour name with cl") << "<c:clLime>" << false << true << tahoma << 8 << none << clLime << back;
    // A value that names no colour leaves the current one, here the red of the tag before, rather
    // than going back to the start colour.
    QTest::newRow("no colour keeps") << "<c:Red><c:nonsense>" << false << true << tahoma << 8 << none << clRed
                                     << back;
    QTest::newRow("colour back") << "<c:Red></c>" << false << true << tahoma << 8 << none << text << back;
    QTest::newRow("background") << "<bg:$00FF00>" << false << true << tahoma << 8 << none << text << clLime;
    QTest::newRow("background back") << "<bg:$00FF00></bg>" << false << true << tahoma << 8 << none << text << back;
    // With value tags switched off, colour, background, size and font name all keep their start
    // values, while <b> still takes effect.
    QTest::newRow("selected: value tags idle") << "<c:Red><bg:Blue><fs:20><fn:Arial><b>" << false << false << tahoma
                                               << 8 << int(fsBold) << text << back;
}

void TestHtmlHintMarkup::tags()
{
    QFETCH(QString, markup);
    QFETCH(bool, dark);
    QFETCH(bool, valueTagsAct);
    QFETCH(QString, fontName);
    QFETCH(int, fontSize);
    QFETCH(int, style);
    QFETCH(TColor, color);
    QFETCH(TColor, background);

    const TModes modes;
    const TVypHtmlHintModeColors &colors = dark ? modes.dark : modes.light;
    TFont start = hintFont();
    start.SetColor(colors.Text);
    // The context holds the address of the colours, so modes has to live until the layout is done.
    // Its font is what "default" refers to, apart from the start style passed beside it.
    const THtmlHintContext context{&colors, hintFont(), valueTagsAct};
    const THtmlHintLayout layout = LayoutHtmlHint(markup, {}, {start, colors.Background}, context, fakeMetrics());
    QCOMPARE(layout.EndStyle.Font.Name(), fontName);
    QCOMPARE(layout.EndStyle.Font.Size(), fontSize);
    QCOMPARE(int(layout.EndStyle.Font.Style()), style);
    QCOMPARE(layout.EndStyle.Font.Color(), color);
    QCOMPARE(layout.EndStyle.Background, background);
}

void TestHtmlHintMarkup::namedColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TColor>("light");
    QTest::addColumn<TColor>("dark");

    QTest::newRow("dark grey") << " mclDarkGrey " << TColor(0x666666) << TColor(0x707070);
    QTest::newRow("silver") << "MCLSILVER" << TColor(0xBBBBBB) << TColor(0xB9B9B9);
    QTest::newRow("blue") << "mclblue" << TColor(0xFF8204) << TColor(0xFFAE5E);
    QTest::newRow("dark green") << "mcldarkgreen" << TColor(0x589D37) << TColor(0x39AC33);
    QTest::newRow("aqua") << "mclaqua" << TColor(0xF5E732) << TColor(0xFFFF51);
    QTest::newRow("fuchsia") << "mclfuchsia" << TColor(0xFF15FF) << TColor(0xFF84FF);
    QTest::newRow("dark yellow") << "mcldarkyellow" << TColor(0x00B6F2) << TColor(0x00BED9);
    // clNone is the fallback passed by the test, so it means not found. "red" is a colour to the
    // <c:> tag, but this lookup knows only names with the mcl prefix.
    QTest::newRow("no mcl") << "red" << clNone << clNone;
    QTest::newRow("unknown") << "mclorange" << clNone << clNone;
}

void TestHtmlHintMarkup::namedColors()
{
    QFETCH(QString, name);
    QFETCH(TColor, light);
    QFETCH(TColor, dark);
    const TModes modes;
    QCOMPARE(ModeColorByName(modes.light, name, clNone), light);
    QCOMPARE(ModeColorByName(modes.dark, name, clNone), dark);
}

void TestHtmlHintMarkup::layout_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QList<int>>("runX"); // x of each non-empty run
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lineCount");

    // Each run, also an empty one, advances by its width + 1: a tag adds one pixel.
    QTest::newRow("bold middle letter") << "a<b>b</b>c" << "abc" << QList<int>{0, 7, 18} << 27 << 1;
    // The width is two more than the point reached after the last run: three characters take 18,
    // the advance adds 1, and 18 + 1 + 2 = 21. The entities count as one character each.
    QTest::newRow("entities measured replaced") << "&lt;x&gt;" << "<x>" << QList<int>{0} << 21 << 1;
    QTest::newRow("widest line") << "abc\nabcdef\nab" << "abcabcdefab" << QList<int>{0, 0, 0} << 39 << 3;
    // A style left open at a break holds on the next line, which is measured in it.
    QTest::newRow("bold across break") << "<b>ab\ncdef</b>" << "abcdef" << QList<int>{1, 0} << 44 << 2;
    // An indent is added to the current position: "a" ends at 7, so "b" starts at 17. An absolute
    // indent replaces the position instead, which puts "b" at 50 two rows below.
    QTest::newRow("indent") << "a<ind:10>b" << "ab" << QList<int>{0, 17} << 26 << 1;
    QTest::newRow("indent ends with line") << "<ind:10>a\nb" << "ab" << QList<int>{11, 0} << 20 << 2;
    QTest::newRow("absolute indent") << "a<aind:50>b" << "ab" << QList<int>{0, 50} << 59 << 1;
    QTest::newRow("bad indent") << "a<ind:x>b" << "ab" << QList<int>{0, 7} << 16 << 1;
    // Indents beyond any page hold at the largest coordinate.
    constexpr int most = MaxLayoutCoordinate;
    // The empty run before the tag has already moved the position to 1, so a plain int addition
    // would overflow. The position is held at the limit, and the further 5 does not move it.
    QTest::newRow("indent beyond the range, then more") << "<ind:2147483647><ind:5>x" << "x" << QList<int>{most}
                                                        << most << 1;
    QTest::newRow("absolute indent beyond the range") << "<aind:2147483647>x" << "x" << QList<int>{most} << most << 1;
    // The limit works in both directions, and a line that ends left of zero adds nothing to the
    // width.
    QTest::newRow("negative indents beyond the range") << "<ind:-2147483647><ind:-2147483647>x" << "x"
                                                       << QList<int>{-most} << 0 << 1;
    // The start is still in range and is kept as it is, but 40 characters add 240 pixels and pass
    // the limit, so only the width is held. The second line starts again at 0.
    QTest::newRow("indent beyond the range, then a long line") << "<aind:16777000>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nx"
                                                               << QString(41, u'x') << QList<int>{16777000, 0} << most << 2;
}

void TestHtmlHintMarkup::layout()
{
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    QFETCH(QList<int>, runX);
    QFETCH(int, width);
    QFETCH(int, lineCount);

    const TModes modes;
    const THtmlHintContext context{&modes.light, hintFont(), true};
    const THtmlHintLayout layout = LayoutHtmlHint(markup, {}, {hintFont(), clWhite}, context, fakeMetrics());
    QCOMPARE(layout.PlainText, plain);
    QList<int> xs;
    for (const THtmlHintRun &run : layout.Runs) {
        // Empty runs are left out of the list, yet they still show in the numbers, since each has
        // moved the later runs by a pixel.
        if (!run.Text.isEmpty())
            xs.append(run.Pos.X);
    }
    QCOMPARE(xs, runX);
    QCOMPARE(layout.Width, width);
    QCOMPARE(layout.LineCount, lineCount);
    // The separate line counter gets only the markup, without fonts or metrics, and has to agree
    // with the full layout.
    QCOMPARE(HtmlHintLineCount(markup), lineCount);
}

// A core application is enough, because text is measured by the supplied functions and no widget
// is created.
QTEST_GUILESS_MAIN(TestHtmlHintMarkup)
#include "tst_htmlhintmarkup.moc"
