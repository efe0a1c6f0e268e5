/*
 * Checks what the layout builder makes of marked-up text, without a widget or any painting.
 * TFixture holds the options, its layout method passes the text through ReadText and TBuilder, and
 * the tests then read the rectangles, fonts, links and totals of the result. Options have to be
 * set before layout is called, since the builder gets them at that moment. Expected positions are
 * mostly sums of measured word widths and line heights, so they hold for whatever font the system
 * puts in place of the one asked for.
 */
#include "components/htmltextlayout.h"
#include "components/markuplimits.h"

#include <QFontMetrics>
#include <QTest>

// The layout of the marked-up label against the real font metrics, computed here from the same
// fonts: wrapping, line breaks, tab stops, alignment, sub- and superscript, rules and links.
class TestHtmlTextLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptTables_data();
    void scriptTables();
    void wrapsAtBlanksAndDropsThem();
    void longWordMovesToNewLine();
    void emptyText_data();
    void emptyText();
    void alignment_data();
    void alignment();
    void floatTabIndentsWrappedLines();
    void subscriptShrinksAndLowers();
    void superscriptRaises();
    void scriptSizeNeverDropsBelowOne();
    void autoWidthWithoutMaxWidthNeverWraps();
    void autoWidthWrapsAtMaxWidth();
    void links();
    void ruleWidth_data();
    void ruleWidth();
    void invalidTagsShowAsText();
    void listItemsStartAtTheirMargin();
    void fontTagsNest();
    void headers();
    void spacing();
    void hugeTagNumbersStayInRange_data();
    void hugeTagNumbersStayInRange();
};

namespace {

// The width used when a test gives none; right-aligned text is expected to end here and centred
// text to lie around its half.
constexpr int BitmapWidth = 300;

// The options and the measuring functions both start from this font. If they differed, the
// expected widths would no longer match the layout.
TFont baseFont(int size = 10)
{
    TFont font;
    font.SetName(QStringLiteral("Verdana"));
    font.SetSize(size);
    font.SetColor(clBlack);
    return font;
}

struct TFixture
{
    TQHTextOptions options;

    TFixture() { options.Font = baseFont(); }

    // A new builder is made for each call from the options as they are then, so one fixture can
    // lay out several texts, as headers does.
    TQHLayout layout(const QString &text, int width = BitmapWidth)
    {
        return TBuilder(options, width).Build(ReadText(text));
    }
};

QFontMetrics metricsOf(int size, TFontStyles style = {})
{
    TFont font = baseFont(size);
    font.SetStyle(style);
    return QFontMetrics(font.ToQFont());
}

// Measures the text in one piece. Tests that check a line's width add up its words and blanks
// separately instead, as kerning or rounding could make the two results differ.
int widthOf(const QString &text, int size = 10)
{
    return metricsOf(size).horizontalAdvance(text);
}

// The ascent plus the descent, without the font's own leading; lines are expected to follow each
// other at this distance.
int lineHeight(int size = 10)
{
    return metricsOf(size).height();
}

// The text words (no blanks) of a layout, in order.
std::vector<TQHWord> textWords(const TQHLayout &layout)
{
    std::vector<TQHWord> words;
    for (const TQHWord &word : layout.Words) {
        // Bullets and rules drop out through their TagID. The words are copied, so the result does
        // not depend on the layout staying alive.
        if (word.TagID == wkText && !word.Space && !word.Text.isEmpty())
            words.push_back(word);
    }
    return words;
}

// Returns the first match, so a text under test should hold the word once. The reference points
// into the layout, which therefore has to be a variable and not a temporary.
const TQHWord &wordOf(const TQHLayout &layout, const QString &text)
{
    for (const TQHWord &word : layout.Words) {
        if (word.Text == text)
            return word;
    }
    qFatal("no word %s", qPrintable(text));
}

} // namespace

// The values do not change evenly with the size: the subscript shift is 1 at 17, 0 at 18 and -3 at
// 22. Later tests rely on two rows: a size of 10 loses 2 points as a subscript, and a size of 12
// loses 4 as a superscript with a lift of -5.
void TestHtmlTextLayout::scriptTables_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("subShift");
    QTest::addColumn<int>("subReduction");
    QTest::addColumn<int>("supLift");
    QTest::addColumn<int>("supReduction");

    QTest::newRow("1") << 1 << -2 << 1 << -2 << 1;
    QTest::newRow("8") << 8 << -2 << 1 << -2 << 1;
    QTest::newRow("9") << 9 << -1 << 2 << -3 << 2;
    QTest::newRow("10") << 10 << 0 << 2 << -5 << 3;
    QTest::newRow("11") << 11 << 1 << 2 << -4 << 3;
    QTest::newRow("12") << 12 << 1 << 3 << -5 << 4;
    QTest::newRow("14") << 14 << -1 << 3 << -6 << 5;
    QTest::newRow("17") << 17 << 1 << 4 << -7 << 6;
    QTest::newRow("18") << 18 << 0 << 4 << -8 << 5;
    QTest::newRow("19") << 19 << 0 << 5 << -8 << 5;
    QTest::newRow("20") << 20 << -1 << 5 << -9 << 6;
    QTest::newRow("22") << 22 << -3 << 5 << -10 << 7;
    QTest::newRow("29") << 29 << 0 << 7 << -13 << 10;
    QTest::newRow("30") << 30 << 0 << 9 << -14 << 11;
}

void TestHtmlTextLayout::scriptTables()
{
    QFETCH(int, size);
    QFETCH(int, subShift);
    QFETCH(int, subReduction);
    QFETCH(int, supLift);
    QFETCH(int, supReduction);
    QCOMPARE(SubscriptShift(size), subShift);
    QCOMPARE(SubscriptReduction(size), subReduction);
    QCOMPARE(SuperscriptLift(size), supLift);
    QCOMPARE(SuperscriptReduction(size), supReduction);
}

void TestHtmlTextLayout::wrapsAtBlanksAndDropsThem()
{
    TFixture fixture;
    // Room for "aaa bbb" and not for the blank and "ccc" after it.
    const int width = widthOf("aaa bbb") + widthOf(" ");
    const TQHLayout layout = fixture.layout(QStringLiteral("aaa bbb ccc ddd"), width);
    QCOMPARE(layout.Lines, 2);
    const std::vector<TQHWord> words = textWords(layout);
    QCOMPARE(words.size(), size_t(4));
    QCOMPARE(words[2].Text, QStringLiteral("ccc"));
    // The blank before "ccc" is dropped at the break, so the word starts at 0 and not one blank
    // further in.
    QCOMPARE(words[2].Rect.Left, 0);
    QCOMPARE(words[2].Rect.Top, lineHeight());
    QCOMPARE(words[3].Rect.Left, widthOf("ccc") + widthOf(" "));
    // No line begins with a blank and no line width counts the blank that ended it.
    for (const TQHWord &word : layout.Words)
        QVERIFY(!(word.Space && word.Rect.Left == 0));
    // The trailing blank is left out although the width had room for it.
    QCOMPARE(layout.CalcWidth, widthOf("aaa") + widthOf(" ") + widthOf("bbb"));
    QCOMPARE(layout.CalcHeight, 2 * lineHeight());
}

void TestHtmlTextLayout::longWordMovesToNewLine()
{
    TFixture fixture;
    // The word is wider than the page. It is not split: it moves to a second line, sticks out past
    // the width there, and the empty first line still counts towards Lines and the top position.
    const TQHLayout layout = fixture.layout(QStringLiteral("overflowing"), widthOf("over"));
    QCOMPARE(layout.Lines, 2);
    QCOMPARE(layout.Words.size(), size_t(1));
    QCOMPARE(layout.Words[0].Rect, (TRect{0, lineHeight(), widthOf("overflowing"), 2 * lineHeight()}));
}

void TestHtmlTextLayout::emptyText_data()
{
    QTest::addColumn<bool>("margins");
    QTest::addColumn<int>("width");
    QTest::newRow("without margins") << false << 0;
    // The default margins alone make up these 16 pixels; an empty text adds no line and no height.
    QTest::newRow("with margins") << true << 16;
}

void TestHtmlTextLayout::emptyText()
{
    QFETCH(bool, margins);
    QFETCH(int, width);
    TFixture fixture;
    fixture.options.InternalMargins.SetEnabled(margins);
    const TQHLayout layout = fixture.layout(QString());
    QCOMPARE(layout.Lines, 0);
    QCOMPARE(layout.CalcHeight, 0);
    QCOMPARE(layout.CalcWidth, width);
}

void TestHtmlTextLayout::alignment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("left");

    const int cd = widthOf("cd");
    // The centre tag stands after the break, so the first line keeps its left alignment, which the
    // next row checks on the same text.
    QTest::newRow("centre starts with the second line")
        << QStringLiteral("ab<BR><C>cd") << QStringLiteral("cd") << (BitmapWidth - cd) / 2;
    QTest::newRow("first line stays left") << QStringLiteral("ab<BR><C>cd") << QStringLiteral("ab") << 0;
    QTest::newRow("right ends at the bitmap's edge") << QStringLiteral("<R>ab cd") << QStringLiteral("cd")
                                                     << BitmapWidth - cd;
    // A tab closes the group of words before it: "cd" is aligned against the tab position 150 and
    // not against the edge of the bitmap.
    QTest::newRow("right group before a tab ends at the tab")
        << QStringLiteral("<R>cd<T:150>ef") << QStringLiteral("cd") << 150 - cd;
    // Alignments nest, so closing the centre tag brings back the right alignment that was open
    // around it.
    QTest::newRow("closing tag returns to the alignment before")
        << QStringLiteral("<R><C>x</C><BR>cd") << QStringLiteral("cd") << BitmapWidth - cd;
    // Surplus closing tags must leave the left alignment at the bottom in place and not fail on an
    // empty stack.
    QTest::newRow("closing tag never removes the base") << QStringLiteral("</L></L>cd") << QStringLiteral("cd") << 0;
}

void TestHtmlTextLayout::alignment()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, left);
    TFixture fixture;
    const TQHLayout layout = fixture.layout(text);
    QCOMPARE(wordOf(layout, word).Rect.Left, left);
}

void TestHtmlTextLayout::floatTabIndentsWrappedLines()
{
    TFixture fixture;
    // Room for two words after the indent of 100, which gives the lines "aaa bbb", "ccc ddd" and
    // "eee fff". Their first words must start at 100, while "zz" comes after a real break, which
    // ends the indent.
    const int width = 100 + widthOf("aaa bbb") + widthOf(" ");
    const TQHLayout layout = fixture.layout(QStringLiteral("<TF:100>aaa bbb ccc ddd eee fff<BR>zz"), width);
    for (const TQHWord &word : textWords(layout)) {
        if (word.Text == QLatin1String("zz"))
            QCOMPARE(word.Rect.Left, 0);
        else if (word.Text == QLatin1String("aaa") || word.Text == QLatin1String("ccc")
                 || word.Text == QLatin1String("eee"))
            QCOMPARE(word.Rect.Left, 100);
    }
    // Confirms that wrapping took place. Without it, the checks in the loop could pass on a
    // different division into lines.
    QCOMPARE(wordOf(layout, "eee").Rect.Top, 2 * lineHeight());
}

void TestHtmlTextLayout::subscriptShrinksAndLowers()
{
    TFixture fixture;
    const TQHLayout layout = fixture.layout(QStringLiteral("a<SUB>b c</SUB>d"));
    // Size 10 loses 2 points and moves down by its shift (0) and half the smaller font's height.
    const int small = lineHeight(8);
    for (const QString &text : {QStringLiteral("b"), QStringLiteral("c")}) {
        const TQHWord &word = wordOf(layout, text);
        QCOMPARE(word.Font.pointSize(), 8);
        // The top is at small / 2 and the height is small: with a small font 13 high the bottom is
        // 13 + 6 = 19.
        QCOMPARE(word.Rect.Bottom, small + small / 2);
    }
    QCOMPARE(wordOf(layout, "d").Font.pointSize(), 10);
    QCOMPARE(wordOf(layout, "d").Rect.Bottom, lineHeight());
    // The blank between "b" and "c" lies inside the subscript, so it too is measured at 8 points.
    QCOMPARE(wordOf(layout, "d").Rect.Left, widthOf("a") + metricsOf(8).horizontalAdvance("b")
                                                + metricsOf(8).horizontalAdvance(" ") + metricsOf(8).horizontalAdvance("c"));
}

void TestHtmlTextLayout::superscriptRaises()
{
    TFixture fixture;
    fixture.options.Font = baseFont(12);
    // Added to the lift from the table: -5 + 1 = -4, so the word rises 4 pixels less than half its
    // height would lift it.
    fixture.options.TagSUPParams.SetPosYDelta(1);
    const TQHLayout layout = fixture.layout(QStringLiteral("x<SUP>2</SUP>"));
    const TQHWord &word = wordOf(layout, "2");
    QCOMPARE(word.Font.pointSize(), 8);
    const int h = lineHeight(8);
    // Lift of 12 is 1 - 6: the offset is -(h div 2) - (-5 + 1).
    QCOMPARE(word.Rect.Bottom, h - h / 2 + 4);
}

void TestHtmlTextLayout::scriptSizeNeverDropsBelowOne()
{
    TFixture fixture;
    // Taking 20 points off a size of 10, or off the size of 1 set later in the text, would end
    // below zero; the font size has to stop at 1.
    fixture.options.TagSUBParams.SetFontSizeDelta(-20);
    fixture.options.TagSUPParams.SetFontSizeDelta(-20);
    const TQHLayout layout = fixture.layout(QStringLiteral("<SUB>a</SUB><SUP>b</SUP><FS:1><SUB>c"));
    for (const QString &text : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        QCOMPARE(wordOf(layout, text).Font.pointSize(), 1);
}

void TestHtmlTextLayout::autoWidthWithoutMaxWidthNeverWraps()
{
    TFixture fixture;
    fixture.options.AutoWidth = true;
    // The width of 10 is narrower than a single word, yet it has no effect here: just the <BR>
    // makes a second line.
    const TQHLayout layout = fixture.layout(QStringLiteral("aaa bbb ccc<BR>dd"), 10);
    QCOMPARE(layout.Lines, 2);
    QCOMPARE(layout.CalcWidth, widthOf("aaa") + widthOf("bbb") + widthOf("ccc") + 2 * widthOf(" "));
}

void TestHtmlTextLayout::autoWidthWrapsAtMaxWidth()
{
    TFixture fixture;
    fixture.options.AutoWidth = true;
    // Wide enough for "aaa bbb" but not for "ccc". The limit has to win over the builder's width
    // of 1000, which would hold all three words.
    fixture.options.MaxWidth = widthOf("aaa bbb") + 1;
    const TQHLayout layout = fixture.layout(QStringLiteral("aaa bbb ccc"), 1000);
    QCOMPARE(layout.Lines, 2);
    QCOMPARE(wordOf(layout, "ccc").Rect.Left, 0);
}

void TestHtmlTextLayout::links()
{
    TFixture fixture;
    // The closing tag at the start has no open link and must neither make one nor disturb the
    // numbers that follow.
    const TQHLayout layout =
        fixture.layout(QStringLiteral("</A>see <A:https://x.org/a>the page</A> and <A:mailto:m@x.org>mail</A>"));
    QCOMPARE(layout.Links.size(), size_t(2));
    QCOMPARE(layout.Links[0].Target, QStringLiteral("https://x.org/a"));
    // The link's text is put together from its words and the blank between them, although the
    // layout holds these as separate entries.
    QCOMPARE(layout.Links[0].Text, QStringLiteral("the page"));
    QCOMPARE(layout.Links[1].Text, QStringLiteral("mail"));
    QCOMPARE(wordOf(layout, "see").LinkID, -1);
    // LinkID is the index into Links, and -1 marks words outside a link, so "and" between two
    // links must fall back to -1.
    QCOMPARE(wordOf(layout, "page").LinkID, 0);
    QVERIFY(wordOf(layout, "page").Link);
    QCOMPARE(wordOf(layout, "and").LinkID, -1);
    QCOMPARE(wordOf(layout, "mail").LinkID, 1);
}

void TestHtmlTextLayout::ruleWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("margins");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    QTest::newRow("full width") << "<HR>" << false << 0 << BitmapWidth;
    QTest::newRow("full width ignores margins") << "<HR>" << true << 0 << BitmapWidth;
    // A negative number counts back from the right edge: 300 - 20 = 280.
    QTest::newRow("negative") << "<HR:-20>" << false << 0 << BitmapWidth - 20;
    // A positive number is the position where the rule ends and not its length: it runs from the
    // end of "ab" to 200.
    QTest::newRow("positive from the text's end") << "ab<HR:200>" << false << widthOf("ab") << 200;
    QTest::newRow("margins") << "<HR:200>" << true << 0 << 200;
    // The float tab moves the start to 40, and the end is 300 - 10 = 290.
    QTest::newRow("after a float tab") << "<TF:40>ab<HR:-10>" << false << 40 << BitmapWidth - 10;
}

void TestHtmlTextLayout::ruleWidth()
{
    QFETCH(QString, text);
    QFETCH(bool, margins);
    QFETCH(int, left);
    QFETCH(int, right);
    TFixture fixture;
    fixture.options.InternalMargins.SetEnabled(margins);
    // Set in all rows but in force only where margins is true, and even there the rule's rectangle
    // does not change.
    fixture.options.InternalMargins.SetLeft(10);
    fixture.options.InternalMargins.SetRight(10);
    const TQHLayout layout = fixture.layout(text);
    // The result is dereferenced unchecked, so a new data row has to contain an <HR> tag.
    const TQHWord &rule = *std::find_if(layout.Words.begin(), layout.Words.end(),
                                        [](const TQHWord &word) { return word.TagID == wkRule; });
    QCOMPARE(rule.Rect.Left, left);
    QCOMPARE(rule.Rect.Right, right);
    // The rectangle is as high as a line of text; the thickness of the drawn rule is a separate
    // setting.
    QCOMPARE(RectHeight(rule.Rect), lineHeight());
}

void TestHtmlTextLayout::invalidTagsShowAsText()
{
    TFixture fixture;
    // One tag has an unknown name and the other a value that <B> does not take. Both turn into the
    // text "<?>", which is measured and placed like a word, giving four words with "a" and "b".
    const TQHLayout layout = fixture.layout(QStringLiteral("a <blink> <B:x> b"));
    QCOMPARE(textWords(layout).size(), size_t(4));
    QCOMPARE(textWords(layout)[1].Text, QStringLiteral("<?>"));
    QCOMPARE(textWords(layout)[2].Text, QStringLiteral("<?>"));
    QCOMPARE(RectWidth(textWords(layout)[1].Rect), widthOf("<?>"));
}

void TestHtmlTextLayout::listItemsStartAtTheirMargin()
{
    TFixture fixture;
    // The margin of 20 plus room for two words, so "ccc" has to wrap and shows whether the margin
    // lasts beyond the first line.
    const int width = 20 + widthOf("aaa bbb") + widthOf(" ");
    const TQHLayout layout = fixture.layout(QStringLiteral("<LI>aaa bbb ccc<BR><LI2:*>x<BR>y"), width);
    QCOMPARE(wordOf(layout, "aaa").Rect.Left, 20);
    QCOMPARE(wordOf(layout, "ccc").Rect.Left, 20); // a wrapped item keeps its margin
    QCOMPARE(wordOf(layout, "*").TagID, int(wkBullet2));
    // The bullet and its word share the same left edge in the layout, here the second level's
    // margin of 35; the bullet is moved left of the word only when painted.
    QCOMPARE(wordOf(layout, "*").Rect.Left, 35);
    QCOMPARE(wordOf(layout, "x").Rect.Left, 35);
    // An ordinary break after a list item goes back to the left edge.
    QCOMPARE(wordOf(layout, "y").Rect.Left, 0);
}

void TestHtmlTextLayout::fontTagsNest()
{
    TFixture fixture;
    const TQHLayout layout =
        fixture.layout(QStringLiteral("<FS:14><B><FC:#FF0000>a</FC>b</B><FN:Consolas>c</FN></FS>d</FS>e"));
    QCOMPARE(wordOf(layout, "a").FontColor, clRed);
    QVERIFY(wordOf(layout, "a").Font.bold());
    QCOMPARE(wordOf(layout, "b").FontColor, clBlack);
    QCOMPARE(wordOf(layout, "b").Font.pointSize(), 14);
    QVERIFY(!wordOf(layout, "c").Font.bold());
    // The family asked for may be replaced by another, so the expected name goes through the same
    // mapping.
    QCOMPARE(wordOf(layout, "c").Font.family(), MapFontFamily(QStringLiteral("Consolas")));
    QCOMPARE(wordOf(layout, "d").Font.pointSize(), 10);
    QCOMPARE(wordOf(layout, "e").Font.pointSize(), 10);
    QCOMPARE(layout.Lines, 1);
}

void TestHtmlTextLayout::headers()
{
    TFixture fixture;
    // Right alignment and a filled background differ from the body text, so the checks on "body"
    // show that the closing tag takes both back.
    fixture.options.TagH2Params.SetAlignment(taRightJustify);
    fixture.options.TagH2Params.SetTransparent(false);
    const TQHLayout layout = fixture.layout(QStringLiteral("<B><H2>Title x<SUB>2</SUB>y</H2></B> body<BR><H3>small"));
    const TQHWord &title = wordOf(layout, "Title");
    QCOMPARE(title.Font.pointSize(), 15);
    QVERIFY(title.Font.bold());
    QCOMPARE(title.Font.family(), MapFontFamily(QStringLiteral("Arial")));
    QCOMPARE(title.BColor, clBtnFace);
    QCOMPARE(title.Align, taRightJustify);
    // A subscript in a header shrinks from the header's size and the closing tag gives it back.
    QCOMPARE(wordOf(layout, "2").Font.pointSize(), 15 - SubscriptReduction(15));
    QCOMPARE(wordOf(layout, "y").Font.pointSize(), 15);
    const TQHWord &body = wordOf(layout, "body");
    QCOMPARE(body.Font.pointSize(), 10);
    QVERIFY(!body.Font.bold());
    QCOMPARE(body.BColor, clNone);
    QCOMPARE(body.Align, taLeftJustify);
    QCOMPARE(wordOf(layout, "small").Font.pointSize(), 12);
    // The first line is as high as the header's font: neither the smaller body text nor the
    // lowered subscript adds to it.
    QCOMPARE(wordOf(layout, "small").Rect.Top, QFontMetrics(fixture.options.TagH2Params.Font().ToQFont()).height());

    // A header opened inside another takes its own font; closing a subscript inside a header
    // gives back the header's whole font, so a colour set in the header ends there too.
    const TQHLayout nested = fixture.layout(QStringLiteral("<H1>big<H3>less<BR><H2>x<FC:#FF0000>y<SUB>2</SUB>z"));
    QCOMPARE(wordOf(nested, "big").Font.pointSize(), 18);
    QCOMPARE(wordOf(nested, "less").Font.pointSize(), 12);
    QCOMPARE(wordOf(nested, "y").FontColor, clRed);
    // The font given back is that of <H1>, the first header opened, although "y" and "z" stand
    // after the later <H2>; the size of 18 below confirms it, as <H2> has 15.
    QCOMPARE(wordOf(nested, "z").FontColor, fixture.options.TagH1Params.Font().Color());
    QCOMPARE(wordOf(nested, "z").Font.pointSize(), 18);
}

void TestHtmlTextLayout::spacing()
{
    TFixture fixture;
    fixture.options.ExtraWordSpacing = 3;
    fixture.options.ExtraLineSpacing = 2;
    const TQHLayout layout = fixture.layout(QStringLiteral("ab cd<BR>ef"));
    // The extra 3 pixels are added to blanks as well as to words, so "ab" and the blank after it
    // move "cd" by 6.
    QCOMPARE(wordOf(layout, "cd").Rect.Left, widthOf("ab") + widthOf(" ") + 6);
    QCOMPARE(RectWidth(wordOf(layout, "cd").Rect), widthOf("cd") + 3);
    QCOMPARE(wordOf(layout, "ef").Rect.Top, lineHeight() + 2);
    // The extra line spacing is added after the last line too, not just between lines.
    QCOMPARE(layout.CalcHeight, 2 * (lineHeight() + 2));
}

// Numbers of tags and sums of widths beyond any page hold at the largest coordinate instead of
// leaving the range of int.
void TestHtmlTextLayout::hugeTagNumbersStayInRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoWidth");
    QTest::addColumn<int>("left"); // of the word "w"; INT_MIN: not checked
    constexpr int any = std::numeric_limits<int>::min();
    constexpr int most = MaxLayoutCoordinate;
    // With automatic width and no maximum nothing wraps, so the word stays at the tab, which is
    // held at the largest coordinate.
    QTest::newRow("tab beyond the range") << "<T:2147483647>w" << true << most;
    // The same text at a fixed width: the word does not fit after the tab and wraps to 0. The left
    // margin of 100 does not show, as word positions leave it out.
    QTest::newRow("tab beyond the bitmap wraps to the line's start") << "<T:2147483647>w" << false << 0;
    // The wrapped "w" starts at the float tab again, so the limit has to hold for the indent as
    // well.
    QTest::newRow("float tab beyond the range") << "<TF:2147483647>x w" << false << most;
    QTest::newRow("aligned right after a huge tab") << "<R>a<T:2147483647>w<BR>b" << true << any;
    QTest::newRow("centred words beyond the range") << "<C><T:2147483647>w <T:2147483647>w" << true << any;
    QTest::newRow("rule beyond the range") << "<HR:2147483647>w" << false << 0;
    // The smallest int cannot be negated within int, so this value tests more than a merely large
    // negative one.
    QTest::newRow("rule of the most negative width") << "<HR:-2147483648>w" << false << 0;
    QTest::newRow("list item after a huge tab") << "<T:2147483647><LI:w>v" << true << any;
    QTest::newRow("font size beyond the range") << "<FS:2147483647>w" << false << 0;
    QTest::newRow("subscript of the largest size") << "<FS:2147483647><SUB>w" << false << 0;
    QTest::newRow("superscript of the largest size") << "<FS:2147483647><SUP>w" << false << 0;
}

void TestHtmlTextLayout::hugeTagNumbersStayInRange()
{
    QFETCH(QString, text);
    QFETCH(bool, autoWidth);
    QFETCH(int, left);
    TFixture fixture;
    fixture.options.AutoWidth = autoWidth;
    fixture.options.InternalMargins.SetEnabled(true);
    fixture.options.InternalMargins.SetLeft(100);
    fixture.options.InternalMargins.SetRight(0);
    // Large deltas come on top of the largest font sizes and tabs, so that sums as well as single
    // numbers are pushed past the range.
    fixture.options.TagSUBParams.SetFontSizeDelta(127);
    fixture.options.TagSUPParams.SetFontSizeDelta(127);
    fixture.options.TagSUBParams.SetPosYDelta(127);
    fixture.options.TagSUPParams.SetPosYDelta(-128);
    fixture.options.ExtraWordSpacing = 255;
    const TQHLayout layout = fixture.layout(text);
    for (const TQHWord &word : layout.Words) {
        // The edge is widened to qint64 before std::abs, because the absolute value of the
        // smallest int does not fit in an int and the check itself would overflow.
        for (const int edge : {word.Rect.Left, word.Rect.Top, word.Rect.Right, word.Rect.Bottom})
            QVERIFY2(std::abs(qint64(edge)) <= MaxLayoutCoordinate, qPrintable(word.Text + u' ' + QString::number(edge)));
    }
    // The left margin of 100 may come on top of the limit, as word positions do not contain it;
    // the right margin is 0.
    QVERIFY(layout.CalcWidth >= 0 && layout.CalcWidth <= MaxLayoutCoordinate + 100);
    QVERIFY(layout.CalcHeight >= 0 && layout.CalcHeight <= MaxLayoutCoordinate);
    // Rows with the marker check the range alone, as their exact position depends on the measured
    // font.
    if (left != std::numeric_limits<int>::min())
        QCOMPARE(wordOf(layout, "w").Rect.Left, left);
}

// The application object made by this main is needed even without a widget, since Qt's font
// metrics do not work without one.
QTEST_MAIN(TestHtmlTextLayout)
#include "tst_htmltextlayout.moc"
