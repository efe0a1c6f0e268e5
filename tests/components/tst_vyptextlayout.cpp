/*
 * Tests how text is split into lines, placed, shortened and stripped of accelerator marks, then
 * how the canvas measures and draws it. The layout tests call LayoutText directly and compare its
 * lines with widths and heights taken from the same font, so few pixel positions are fixed in
 * advance. The canvas tests draw into a small image and look at which pixels changed. Tests with a
 * _data partner run once for each of its rows.
 */
#include "components/vypcanvas.h"
#include "components/vyptextlayout.h"

#include "imagetesting.h"

#include <QFontMetrics>
#include <QTest>

namespace {

// The size is set in pixels because a size in points would change with the screen's resolution.
// Expected values must be measured with this same font, which is what Width and LineHeight do.
QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

int Width(const QString &text)
{
    return QFontMetrics(TestFont()).horizontalAdvance(text);
}

int LineHeight()
{
    return QFontMetrics(TestFont()).height();
}

QStringList Texts(const TLaidOutText &layout)
{
    QStringList texts;
    for (const TTextLine &line : layout.Lines)
        texts.append(line.Text);
    return texts;
}

} // namespace

// Text layout measured against the font's own metrics, and the canvas drawing it.
class TestVypTextLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void wordBreak();
    void lineBreaks_data();
    void lineBreaks();
    void ellipsis_data();
    void ellipsis();
    void prefixes_data();
    void prefixes();
    void tabs();
    void calcRectMeasures();
    void drawTextClipsAndUnderlines();
    void focusRectDotsAndRestores();
};

void TestVypTextLayout::placement_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    // With a text 30 wide and 14 high in the 100 by 40 rectangle, centring gives left 10 + 35 = 45
    // and top 5 + 13 = 18, while right and bottom alignment give left 80 and top 31. Integer
    // division rounds an odd remainder down, towards the left or top.
    const int w = Width(QStringLiteral("Save"));
    const int h = LineHeight();
    QTest::newRow("left top") << int(tfSingleLine) << 10 << 5;
    QTest::newRow("centre") << int(tfSingleLine | tfCenter) << 10 + (100 - w) / 2 << 5;
    QTest::newRow("right") << int(tfSingleLine | tfRight) << 110 - w << 5;
    QTest::newRow("vertical centre") << int(tfSingleLine | tfVerticalCenter) << 10 << 5 + (40 - h) / 2;
    QTest::newRow("bottom") << int(tfSingleLine | tfBottom) << 10 << 45 - h;
}

void TestVypTextLayout::placement()
{
    QFETCH(int, format);
    QFETCH(int, left);
    QFETCH(int, top);

    const TLaidOutText layout =
        LayoutText(TestFont(), QStringLiteral("Save"), TRect{10, 5, 110, 45}, TTextFormat(format));
    // A failed QCOMPARE leaves the test function, so Lines[0] is not reached when the layout is
    // empty.
    QCOMPARE(layout.Lines.size(), size_t(1));
    QCOMPARE(layout.Lines[0].Left, left);
    QCOMPARE(layout.Lines[0].Top, top);
    QCOMPARE(layout.Lines[0].Width, Width(QStringLiteral("Save")));
}

void TestVypTextLayout::wordBreak()
{
    const QString text = QStringLiteral("one two three four");
    // Room for "one two" but not for "one two three".
    const int width = Width(QStringLiteral("one two")) + 2;
    const TLaidOutText layout = LayoutText(TestFont(), text, TRect{0, 0, width, 100}, tfWordBreak | tfCenter);
    // Guards the expectation below: if "three four" fitted the width, the two words would share a
    // line and the text would take two lines instead of three.
    QVERIFY(Width(QStringLiteral("three four")) > width);
    QCOMPARE(Texts(layout), (QStringList{"one two", "three", "four"}));
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        QCOMPARE(layout.Lines[i].Top, int(i) * LineHeight());
        QVERIFY(layout.Lines[i].Width <= width);
    }
    QCOMPARE(RectHeight(layout.Bounds), int(layout.Lines.size()) * LineHeight());

    // A word wider than the rectangle gets a line of its own.
    const TLaidOutText narrow = LayoutText(TestFont(), QStringLiteral("a enormousword b"), TRect{0, 0, 20, 100}, tfWordBreak);
    QCOMPARE(Texts(narrow), (QStringList{"a", "enormousword", "b"}));
}

void TestVypTextLayout::lineBreaks_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("lines");

    // "\r\n" counts as one break, and a lone "\n" or "\r" as one each. The break at the end opens
    // a last, empty line, hence four entries.
    QTest::newRow("breaks") << 0 << QStringList{"a", "b", "c", ""};
    QTest::newRow("single line") << int(tfSingleLine) << QStringList{"a\r\nb\nc\r"};
}

void TestVypTextLayout::lineBreaks()
{
    QFETCH(int, format);
    QFETCH(QStringList, lines);
    const TLaidOutText layout = LayoutText(TestFont(), QStringLiteral("a\r\nb\nc\r"), TRect{0, 0, 200, 100}, TTextFormat(format));
    QCOMPARE(Texts(layout), lines);
}

void TestVypTextLayout::ellipsis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("shown");

    const QString path = QStringLiteral("/home/user/videos/holiday.ogv");
    const QString words = QStringLiteral("alpha beta gamma delta");
    const QString fitsPath = QStringLiteral(".../holiday.ogv");
    QTest::newRow("fits untouched") << "short" << int(tfEndEllipsis) << "short";
    // An empty shown text means that the exact result depends on the font, so the test checks
    // properties of the line instead.
    QTest::newRow("end") << words << int(tfEndEllipsis) << QString();
    QTest::newRow("path keeps the file name") << path << int(tfPathEllipsis) << QString();
    QTest::newRow("word") << words << int(tfWordEllipsis) << QString();
    QTest::newRow("no flag overflows") << words << 0 << words;
    QTest::newRow("path without separator loses its middle") << QStringLiteral("abcdefghijklmnopqrstuvwxyz")
                                                             << int(tfPathEllipsis) << QString();
}

void TestVypTextLayout::ellipsis()
{
    QFETCH(QString, text);
    QFETCH(int, format);
    QFETCH(QString, shown);

    // Wide enough for "alpha beta gam", so the words text must be shortened within "gamma", while
    // "short" fits as it is.
    const int width = Width(QStringLiteral("alpha beta gam"));
    const TLaidOutText layout =
        LayoutText(TestFont(), text, TRect{0, 0, width, 20}, TTextFormat(format) | tfSingleLine);
    // The single-line flag was added in the call and not to format, which is why the comparisons
    // with one ellipsis flag below still match.
    const QString line = layout.Lines.at(0).Text;
    if (!shown.isEmpty()) {
        QCOMPARE(line, shown);
        return;
    }
    QVERIFY(Width(line) <= width);
    if (format == tfEndEllipsis) {
        QVERIFY(line.endsWith(QStringLiteral("...")));
        // Without its three dots the line must be an unchanged start of the text. A line of n
        // characters holds n - 3 of them, so left(n - 2) tries one more: "alpha bet..." has 12,
        // and the next candidate is "alpha beta...".
        QVERIFY(text.startsWith(line.chopped(3)));
        // One more character would not fit.
        QVERIFY(Width(text.left(line.size() - 2) + QStringLiteral("...")) > width);
    } else if (format == tfPathEllipsis && text.contains(u'/')) {
        QVERIFY(line.endsWith(QStringLiteral(".../holiday.ogv")));
        // The part before the dots may be empty, since every string starts with the empty one; a
        // line of just ".../holiday.ogv" passes.
        QVERIFY(text.startsWith(line.left(line.indexOf(QStringLiteral("...")))));
    } else if (format == tfPathEllipsis) {
        const qsizetype dots = line.indexOf(QStringLiteral("..."));
        QVERIFY(dots > 0);
        QVERIFY(text.startsWith(line.left(dots)));
        QVERIFY(text.endsWith(line.mid(dots + 3)));
        // Some text must remain after the dots as well as before them: in "abcde...vwxyz" the dots
        // are at 5 and 13 - 3 - 5 leaves 5 characters.
        QVERIFY(line.size() - 3 - dots > 0);
    } else {
        QCOMPARE(line, QStringLiteral("alpha beta..."));
    }
}

void TestVypTextLayout::prefixes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("accel");

    QTest::newRow("accelerator") << "&Save" << 0 << "Save" << 0;
    // The index counts in the shown text, after the ampersand is removed: "v" is at 2 in "Save". A
    // value of -1 stands for no accelerator.
    QTest::newRow("inner accelerator") << "Sa&ve" << 0 << "Save" << 2;
    QTest::newRow("double ampersand") << "Tom && Jerry" << 0 << "Tom & Jerry" << -1;
    QTest::newRow("first accelerator wins") << "&a&b" << 0 << "ab" << 0;
    QTest::newRow("trailing ampersand") << "end&" << 0 << "end" << -1;
    QTest::newRow("no prefix") << "&Save" << int(tfNoPrefix) << "&Save" << -1;
    // The marked "f" lies in the part that is cut away, so its index must not survive and point
    // into or past the shortened line.
    QTest::newRow("accelerator cut off by the ellipsis") << "Open the long list of &files" << int(tfEndEllipsis)
                                                          << "" << -1;
    QTest::newRow("accelerator kept before the ellipsis") << "&Open the long list of files" << int(tfEndEllipsis)
                                                           << "" << 0;
}

void TestVypTextLayout::prefixes()
{
    QFETCH(QString, text);
    QFETCH(int, format);
    QFETCH(QString, shown);
    QFETCH(int, accel);

    const int width = Width(QStringLiteral("Open the long"));
    const TLaidOutText layout = LayoutText(TestFont(), text, TRect{0, 0, width, 20}, TTextFormat(format) | tfSingleLine);
    // For the two ellipsis rows the shown text is left unchecked, as it depends on the font; their
    // accelerator index is still compared.
    if (!shown.isEmpty())
        QCOMPARE(layout.Lines.at(0).Text, shown);
    QCOMPARE(layout.Lines.at(0).AccelIndex, accel);
}

void TestVypTextLayout::tabs()
{
    const QFont font = TestFont();
    // Tab stops lie eight average character widths apart. A tab moves to the next stop instead of
    // adding a fixed width, so "b" after "a" and one tab starts at one stop, and after two tabs at
    // two.
    const int stop = 8 * QFontMetrics(font).averageCharWidth();
    QCOMPARE(LineTextOffset(font, QStringLiteral("a\tb"), 2, true), stop);
    QCOMPARE(LineTextOffset(font, QStringLiteral("a\t\tb"), 3, true), 2 * stop);
    QCOMPARE(LineTextWidth(font, QStringLiteral("a\tb"), true), stop + Width(QStringLiteral("b")));
    QCOMPARE(LineTextWidth(font, QStringLiteral("ab"), false), Width(QStringLiteral("ab")));
}

void TestVypTextLayout::calcRectMeasures()
{
    QImage image = FilledImage(200, 100);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    canvas.Font = TestFont();
    // The bottom is deliberately too small, one pixel below the top. Measuring must move it down
    // to fit the text, while the width of 55 remains the limit for breaking lines.
    TRect rect{5, 7, 60, 8};
    const int height = canvas.DrawText(QStringLiteral("one two three"), rect, tfWordBreak | tfCalcRect);
    painter.end();
    QCOMPARE(ChangedPixels(image).size(), 0); // the measuring pass draws nothing
    QCOMPARE(rect.Left, 5);
    QCOMPARE(rect.Top, 7);
    QCOMPARE(height, RectHeight(rect));
    QVERIFY(RectWidth(rect) <= 55);
    // At least two lines prove that the width forced a break and that the height was not taken
    // from the rectangle passed in.
    QVERIFY(height >= 2 * LineHeight());
}

void TestVypTextLayout::drawTextClipsAndUnderlines()
{
    const auto draw = [](const QString &text, TTextFormat format) {
        QImage image = FilledImage(120, 40);
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        canvas.Font = TestFont();
        canvas.FontColor = clBlack;
        // With no background fill, the changed pixels come from the letters and the underline,
        // which the comparisons of bounds below depend on.
        canvas.Brush.Style = bsClear;
        TRect rect{10, 10, 40, 30};
        canvas.DrawText(text, rect, format | tfSingleLine);
        return image;
    };
    const QImage clipped = draw(QStringLiteral("WWWWWWWW"), {});
    QVERIFY(QRect(10, 10, 30, 20).contains(ChangedBounds(clipped)));
    const QImage unclipped = draw(QStringLiteral("WWWWWWWW"), tfNoClip);
    // The rectangle's right edge of 40 is exclusive, so its last column is 39 and a change at 40
    // or beyond lies outside.
    QVERIFY(ChangedBounds(unclipped).right() >= 40);

    // The underline of the accelerator reaches below the letters of the plain text.
    const QImage plain = draw(QStringLiteral("Wx"), tfNoPrefix);
    const QImage marked = draw(QStringLiteral("&Wx"), {});
    QVERIFY(ChangedBounds(marked).bottom() > ChangedBounds(plain).bottom());
}

void TestVypTextLayout::focusRectDotsAndRestores()
{
    // The black ground makes inverted pixels show up as white.
    QImage image = FilledImage(10, 8, clBlack);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    canvas.DrawFocusRect(TRect{1, 1, 7, 6});
    // On the border the dots fall where x + y is even: (1, 1), (3, 1) and (1, 3) turn white, while
    // (2, 1) and (1, 2) stay black.
    QCOMPARE(PixelAt(image, 1, 1), clWhite);
    QCOMPARE(PixelAt(image, 2, 1), clBlack);
    QCOMPARE(PixelAt(image, 3, 1), clWhite);
    QCOMPARE(PixelAt(image, 1, 2), clBlack);
    QCOMPARE(PixelAt(image, 1, 3), clWhite);
    QCOMPARE(PixelAt(image, 3, 3), clBlack); // inside stays
    QVERIFY(QRect(1, 1, 6, 5).contains(ChangedBounds(image, clBlack)));
    // Drawing the same rectangle a second time must invert the same dots back, so a focus frame is
    // erased by repeating the call with unchanged coordinates.
    canvas.DrawFocusRect(TRect{1, 1, 7, 6});
    painter.end();
    QCOMPARE(ChangedPixels(image, clBlack).size(), 0);
}

QTEST_MAIN(TestVypTextLayout)
#include "tst_vyptextlayout.moc"
