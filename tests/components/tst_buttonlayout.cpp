/*
 * Checks the placement arithmetic of CalcButtonLayout against coordinates worked out by hand. Each
 * data row holds the seven arguments of one call, followed by the glyph position and text
 * rectangle it must give. The test function runs once per row, so a new case needs a row and no
 * code. Column names and types have to agree between the data function and the fetches, as QtTest
 * matches them at run time.
 */
#include "components/buttonlayout.h"

#include <QTest>

// QtTest stores the cells as metatypes, so these declarations must come before the types are used
// as columns.
Q_DECLARE_METATYPE(TButtonLayout)
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TPoint)

// The placing of a button's glyph and caption: centred blocks, fixed margins, shared gaps, the
// four layouts, missing parts and the pressed shift.
class TestButtonLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
};

void TestButtonLayout::layout_data()
{
    QTest::addColumn<TRect>("client");
    QTest::addColumn<QSize>("glyph");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<TButtonLayout>("kind");
    // A margin of -1 centres the block; a spacing of -1 shares out the free space.
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<TPoint>("offset");
    QTest::addColumn<TPoint>("glyphPos");
    QTest::addColumn<TRect>("textBounds");

    // The edges are left, top, right, bottom, the last two exclusive: {35, 6, 75, 21} holds the 40
    // by 15 caption.
    const TRect wide{0, 0, 90, 26};
    const TRect square{0, 0, 60, 60};
    const QSize glyph(16, 16);
    const QSize text(40, 15);
    const QSize none(0, 0);
    const TPoint still{0, 0};
    // Block of 16 + 4 + 40 = 60 in 90: margin (30 + 1) div 2 = 15; across (26 - 16 + 1) div 2 = 5.
    QTest::newRow("centred, glyph left") << wide << glyph << text << blGlyphLeft << -1 << 4 << still << TPoint{15, 5}
                                         << TRect{35, 6, 75, 21};
    // Without a caption the spacing drops out: the glyph starts at (90 - 16 + 1) div 2 = 37 and
    // the empty text rectangle at 37 + 16 = 53, not 57.
    QTest::newRow("no caption centres the glyph") << wide << glyph << none << blGlyphLeft << -1 << 4 << still
                                                  << TPoint{37, 5} << TRect{53, 13, 53, 13};
    QTest::newRow("no glyph centres the caption") << wide << none << text << blGlyphLeft << -1 << 4 << still
                                                  << TPoint{25, 13} << TRect{25, 6, 65, 21};
    QTest::newRow("fixed margin") << wide << glyph << text << blGlyphLeft << 4 << 4 << still << TPoint{4, 5}
                                  << TRect{24, 6, 64, 21};
    // Free space 34 in three gaps of 11.
    QTest::newRow("margin and spacing -1") << wide << glyph << text << blGlyphLeft << -1 << -1 << still
                                           << TPoint{11, 5} << TRect{38, 6, 78, 21};
    // Spacing (90 - 5 - 16 - 40) div 2 = 14.
    QTest::newRow("fixed margin, spacing -1") << wide << glyph << text << blGlyphLeft << 5 << -1 << still
                                              << TPoint{5, 5} << TRect{35, 6, 75, 21};
    // Mirrored: the glyph starts at 90 - 15 - 16 = 59 and the caption at 59 - 4 - 40 = 15.
    QTest::newRow("glyph right") << wide << glyph << text << blGlyphRight << -1 << 4 << still << TPoint{59, 5}
                                 << TRect{15, 6, 55, 21};
    // Block of 16 + 4 + 15 = 35 in 60: margin 13; across (60 - 16 + 1) div 2 = 22, (60 - 40 + 1) div 2 = 10.
    QTest::newRow("glyph top") << square << glyph << text << blGlyphTop << -1 << 4 << still << TPoint{22, 13}
                               << TRect{10, 33, 50, 48};
    QTest::newRow("glyph bottom") << square << glyph << text << blGlyphBottom << -1 << 4 << still << TPoint{22, 31}
                                  << TRect{10, 12, 50, 27};
    // The client is 90 by 26 as in the first row, so across 15 becomes 10 + 15 + 1 = 26 and down 5
    // becomes 20 + 5 + 1 = 26.
    QTest::newRow("pressed shift and client origin") << TRect{10, 20, 100, 46} << glyph << text << blGlyphLeft << -1
                                                     << 4 << TPoint{1, 1} << TPoint{26, 26} << TRect{46, 27, 86, 42};
    // A block wider than the button starts left of it rather than being cut at the glyph.
    QTest::newRow("too wide") << TRect{0, 0, 40, 26} << glyph << text << blGlyphLeft << -1 << 4 << still
                              << TPoint{-9, 5} << TRect{11, 6, 51, 21};
}

void TestButtonLayout::layout()
{
    QFETCH(TRect, client);
    QFETCH(QSize, glyph);
    QFETCH(QSize, text);
    QFETCH(TButtonLayout, kind);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(TPoint, offset);
    QFETCH(TPoint, glyphPos);
    QFETCH(TRect, textBounds);

    const TButtonLayoutResult result = CalcButtonLayout(client, glyph, text, kind, margin, spacing, offset);
    // QCOMPARE leaves the function on a mismatch, so a wrong glyph position keeps the text
    // rectangle from being compared.
    QCOMPARE(result.GlyphPos, glyphPos);
    QCOMPARE(result.TextBounds, textBounds);
}

QTEST_GUILESS_MAIN(TestButtonLayout)
#include "tst_buttonlayout.moc"
