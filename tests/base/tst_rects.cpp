/*
 * Checks the arithmetic on TRect, whose four values are left, top, right and bottom, with right
 * and bottom lying just past the area covered. The tests cover the height, whether a point on an
 * edge counts as inside, and the conversion to QRect, which stores a width and height instead.
 */
#include "base/rects.h"

#include <QTest>

// Lets TPoint be used as the type of a test data column.
Q_DECLARE_METATYPE(TPoint)

// Rectangle height, the two point-in-rectangle tests and the conversion to and from QRect.
class TestRects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rectHeight();
    void pointInRect_data();
    void pointInRect();
    void qrectRoundTrip();
};

void TestRects::rectHeight()
{
    // Bottom minus top: 35 - 10 = 25.
    QCOMPARE(RectHeight(TRect{5, 10, 50, 35}), 25);
    // Negative coordinates work the same way, -5 - (-20) = 15, and the zero width has no
    // influence.
    QCOMPARE(RectHeight(TRect{0, -20, 0, -5}), 15);
}

void TestRects::pointInRect_data()
{
    QTest::addColumn<TPoint>("point");
    QTest::addColumn<bool>("withEdges");
    QTest::addColumn<bool>("withoutEdges");

    // The rectangle is (10, 20) - (30, 40).
    QTest::newRow("inside") << TPoint{15, 25} << true << true;
    // The left and top edges belong to the rectangle in both modes.
    QTest::newRow("top-left corner") << TPoint{10, 20} << true << true;
    // Right and bottom edges count only when edges are included. Without them x runs from 10 to 29
    // and y from 20 to 39, so (30, 40) is outside.
    QTest::newRow("right-bottom corner") << TPoint{30, 40} << true << false;
    QTest::newRow("on the right edge") << TPoint{30, 25} << true << false;
    QTest::newRow("on the bottom edge") << TPoint{15, 40} << true << false;
    QTest::newRow("left of it") << TPoint{9, 25} << false << false;
    QTest::newRow("above it") << TPoint{15, 19} << false << false;
    QTest::newRow("right of it") << TPoint{31, 25} << false << false;
    QTest::newRow("below it") << TPoint{15, 41} << false << false;
}

void TestRects::pointInRect()
{
    QFETCH(TPoint, point);
    QFETCH(bool, withEdges);
    QFETCH(bool, withoutEdges);
    const TRect rect{10, 20, 30, 40};
    QCOMPARE(PointInRect(point, rect, true), withEdges);
    QCOMPARE(PointInRect(point, rect, false), withoutEdges);
}

void TestRects::qrectRoundTrip()
{
    const TRect rect{-3, 4, 17, 9};
    // The width is 17 - (-3) = 20 and the height 9 - 4 = 5.
    QCOMPARE(TRectToQRect(rect), QRect(-3, 4, 20, 5));
    // QRect::right() would give -3 + 20 - 1 = 16, so the way back has to use left plus width to
    // arrive at 17 again.
    QCOMPARE(QRectToTRect(TRectToQRect(rect)), rect);
    // Each side moves by the amount given, and a negative amount shrinks: left -3 + 2 = -1, right
    // 17 - 2 = 15, top 4 - 1 = 3, bottom 9 + 1 = 10.
    QCOMPARE(InflatedRect(rect, -2, 1), (TRect{-1, 3, 15, 10}));
}

QTEST_GUILESS_MAIN(TestRects)
#include "tst_rects.moc"
