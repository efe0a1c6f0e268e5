/*
 * Paints gradients into small images and compares the pixels with values that can be worked out by
 * hand. A table row often carries a GradientCall, a closure with the painter's arguments already
 * bound. Paint() runs it on a newly filled image, and the test reads the result as uniform bands
 * through Bands(), as single pixels, or as the bounds and set of pixels that changed. Each _data()
 * slot fills the table that the slot of the same name fetches from, so column names and types must
 * agree between the two.
 */
#include "components/vypgradient.h"

#include "imagetesting.h"

#include <QTest>
#include <QWidget>

#include <functional>
#include <initializer_list>

using ColorList = QList<quint32>;
using GradientCall = std::function<void(TVypCanvas &, const TRect &)>;
// QTest columns and QFETCH pass values through the meta-type system, so these types are declared
// to it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(GradientCall)
Q_DECLARE_METATYPE(TDgradOrientation)
Q_DECLARE_METATYPE(TDgradBalanceMode)

namespace {

constexpr TColor Gray(int level)
{
    // The product copies the level into all three channels: Gray(10) is 0x0A0A0A. The level must
    // stay within 0..255, since a larger one would carry into the next channel.
    return TColor(quint32(level) * 0x010101u);
}

GradientCall Ex(TColor from, TColor to, TDgradOrientation orientation, quint16 balance = 50,
                TDgradBalanceMode mode = bmNormal, quint8 maxDegrade = 255, int speed = 100, quint16 angle = 45,
                bool angleClipRect = true)
{
    // Everything is captured by value, because the closure is stored in a test table and runs
    // after Ex() has returned. The angle comes before the mode in DrawGradientEx() but after the
    // speed in Ex().
    return [=](TVypCanvas &canvas, const TRect &rect) {
        DrawGradientEx(canvas, rect, from, to, orientation, balance, angle, mode, maxDegrade, speed, angleClipRect);
    };
}

QImage Paint(const GradientCall &call, int width, int height, const TRect &rect)
{
    QImage image = FilledImage(width, height);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    call(canvas, rect);
    return image;
}

// The colour of every row (vertical) or column, after checking that each one is uniform.
ColorList Bands(const QImage &image, bool vertical)
{
    ColorList bands;
    const int count = vertical ? image.height() : image.width();
    const int across = vertical ? image.width() : image.height();
    for (int i = 0; i < count; ++i) {
        const TColor first = vertical ? PixelAt(image, 0, i) : PixelAt(image, i, 0);
        // An uneven band gives an empty list and no failure here, because QCOMPARE can only return
        // from a void function. The caller's comparison with a non-empty list then fails.
        for (int j = 1; j < across; ++j)
            if ((vertical ? PixelAt(image, j, i) : PixelAt(image, i, j)) != first)
                return {};
        bands.append(first.value());
    }
    return bands;
}

// The colours of the given grey levels, in order.
ColorList Grays(std::initializer_list<int> levels)
{
    ColorList colors;
    for (const int level : levels)
        colors.append(Gray(level).value());
    return colors;
}

// Counts stretches of equal neighbours, not distinct colours: 0, 0, 5, 0 gives 3, and an empty
// list gives 0. Testing i == 0 first also keeps colours[-1] from being read.
int Runs(const ColorList &colors)
{
    int runs = 0;
    for (qsizetype i = 0; i < colors.size(); ++i)
        runs += i == 0 || colors[i] != colors[i - 1];
    return runs;
}

} // namespace

// The gradient painters: band rows and colours, rings, turned squares, and that every
// gradient stays inside its rectangle and leaves the caller's clip as it was.
class TestVypGradient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bands_data();
    void bands();
    void stepBudgetIsShared();
    void staysInsideAndCovers_data();
    void staysInsideAndCovers();
    void emptyRectPaintsNothing_data();
    void emptyRectPaintsNothing();
    void radial_data();
    void radial();
    void concentricRectangles();
    void angleTurnsClockwise_data();
    void angleTurnsClockwise();
    void angleClipRectChoosesTheArea_data();
    void angleClipRectChoosesTheArea();
    void callerClipComesBack_data();
    void callerClipComesBack();
    void equalColoursFillSolid();
    void paintsOnWidgets();
};

void TestVypGradient::bands_data()
{
    QTest::addColumn<GradientCall>("call");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<ColorList>("expected");

    const TColor to(0x785028u); // r 40, g 80, b 120
    // Packs red into the low byte and blue into the third, as in the TColor above: c(40, 80, 120)
    // is 0x785028.
    const auto c = [](int r, int g, int b) { return quint32(r | g << 8 | b << 16); };
    // Step i of n lies i/n of the way along, so the first row has already left ColorFrom: blue
    // goes 90 * 1/3 = 30, then 60, then 90.
    QTest::newRow("three rows, last is ColorTo")
        << Ex(clBlack, TColor(0x5A3C1Eu), dgdVertical) << QSize(5, 3) << true
        << ColorList{c(10, 20, 30), c(20, 40, 60), c(30, 60, 90)};
    // The steps end at 2.5, 5, 7.5 and 10 rows, rounded to 3, 5, 8 and 10, which makes bands of 3,
    // 2, 3 and 2 rows.
    QTest::newRow("four steps over ten rows")
        << Ex(clBlack, to, dgdVertical, 50, bmNormal, 4) << QSize(2, 10) << true
        << ColorList{c(10, 20, 30), c(10, 20, 30), c(10, 20, 30), c(20, 40, 60), c(20, 40, 60),
                     c(30, 60, 90), c(30, 60, 90), c(30, 60, 90), c(40, 80, 120), c(40, 80, 120)};
    QTest::newRow("columns left to right")
        << Ex(clBlack, to, dgdHorizontal, 50, bmNormal, 2) << QSize(4, 3) << false
        << ColorList{c(20, 40, 60), c(20, 40, 60), c(40, 80, 120), c(40, 80, 120)};
    QTest::newRow("speed 50 gives two flat halves")
        << Ex(Gray(10), Gray(200), dgdVertical, 50, bmNormal, 255, 50) << QSize(3, 6) << true
        << Grays({10, 10, 10, 200, 200, 200});
    QTest::newRow("speed 0 keeps channels inside 0..255")
        << Ex(Gray(10), Gray(200), dgdVertical, 50, bmNormal, 255, 0) << QSize(3, 4) << true
        << Grays({5, 0, 227, 200});
    // The first half has no rows, so the second starts from the midpoint colour 20 and climbs to
    // 40 in four steps of 5.
    QTest::newRow("balance 0: the second half covers all")
        << Ex(clBlack, Gray(40), dgdVertical, 0) << QSize(3, 4) << true
        << Grays({25, 30, 35, 40});
    // From here to "invert reverse", each half gets two of the four rows or columns, and the mode
    // picks the colours a half runs between. Mirror goes 0 to 40 and back to 0, so 20, 40, 20, 0.
    // Reverse goes 0 to 20 and then 40 to 20, so 10, 20, 30, 20.
    QTest::newRow("mirror")
        << Ex(clBlack, Gray(40), dgdVertical, 50, bmMirror) << QSize(3, 4) << true
        << Grays({20, 40, 20, 0});
    QTest::newRow("reverse")
        << Ex(clBlack, Gray(40), dgdVertical, 50, bmReverse) << QSize(2, 4) << true
        << Grays({10, 20, 30, 20});
    QTest::newRow("invert reverse from colour")
        << Ex(clBlack, Gray(40), dgdVertical, 50, bmInvertReverseFromColor) << QSize(2, 4) << true
        << Grays({20, 40, 10, 0});
    QTest::newRow("reverse from colour")
        << Ex(clBlack, Gray(40), dgdHorizontal, 50, bmReverseFromColor) << QSize(4, 2) << false
        << Grays({10, 20, 20, 0});
    QTest::newRow("invert reverse")
        << Ex(clBlack, Gray(40), dgdVertical, 50, bmInvertReverse) << QSize(2, 4) << true
        << Grays({30, 40, 10, 0});
    // Three rows climb to the midpoint 50 in steps of 50/3, the other seven from 50 to 100 in
    // steps of 50/7: 16.7 rounds to 17 and 78.6 to 79.
    QTest::newRow("top bar meets at 30 %")
        << GradientCall([](TVypCanvas &canvas, const TRect &rect) {
               DrawGradient(canvas, rect, clBlack, Gray(100), gtTopBar, 255);
           })
        << QSize(2, 10) << true
        << Grays({17, 33, 50, 57, 64, 71, 79, 86, 93, 100});
    QTest::newRow("vertical bar changes across")
        << GradientCall([](TVypCanvas &canvas, const TRect &rect) {
               DrawGradient(canvas, rect, clBlack, Gray(40), gtVerticalBar, 255);
           })
        << QSize(4, 3) << false
        << Grays({20, 40, 20, 0});
}

void TestVypGradient::bands()
{
    QFETCH(GradientCall, call);
    QFETCH(QSize, size);
    QFETCH(bool, vertical);
    QFETCH(ColorList, expected);

    // The rectangle covers the whole image, since Bands() reads complete rows or columns and a
    // margin would make them uneven.
    const QImage image = Paint(call, size.width(), size.height(), {0, 0, size.width(), size.height()});
    QCOMPARE(Bands(image, vertical), expected);
}

void TestVypGradient::stepBudgetIsShared()
{
    // 255 steps at balance 50: 128 for the first half, 127 for the second.
    const QImage image = Paint(Ex(clBlack, Gray(255), dgdVertical, 50, bmMirror), 1, 600, {0, 0, 1, 600});
    // Each half has 300 rows, more than its share of steps, so every step gets at least one row. A
    // step changes the level by about 2, which keeps neighbouring bands distinct for Runs().
    const ColorList rows = Bands(image, true);
    QCOMPARE(Runs(rows.mid(0, 300)), 128);
    QCOMPARE(Runs(rows.mid(300)), 127);
}

void TestVypGradient::staysInsideAndCovers_data()
{
    QTest::addColumn<GradientCall>("call");
    const TColor from(0x2080C0u);
    const TColor to(0xC04010u);
    for (TDgradOrientation orientation : {dgdVertical, dgdHorizontal, dgdAngle, dgdRadial, dgdRectangle}) {
        for (TDgradBalanceMode mode : {bmNormal, bmMirror, bmInvertReverseFromColor}) {
            for (quint16 angle : {quint16(0), quint16(45), quint16(100), quint16(300)}) {
                // The other orientations get a single angle, so these loops add 24 rows instead of
                // 60.
                if (orientation != dgdAngle && angle != 45)
                    continue;
                QTest::addRow("orientation %d mode %d angle %d", orientation, mode, angle)
                    << Ex(from, to, orientation, 40, mode, 255, 80, angle);
            }
        }
        // A balance beyond 100 from a direct caller would size the first half past the rectangle.
        QTest::addRow("orientation %d balance 250", orientation) << Ex(from, to, orientation, 250, bmMirror);
    }
}

void TestVypGradient::staysInsideAndCovers()
{
    QFETCH(GradientCall, call);
    const TRect rect{7, 5, 48, 26};
    const QImage image = Paint(call, 60, 40, rect);
    // The bounds catch painting outside the rectangle, and the count catches holes inside it: 41 x
    // 21 makes 861 pixels.
    QCOMPARE(ChangedBounds(image), TRectToQRect(rect));
    QCOMPARE(ChangedPixels(image).size(), RectWidth(rect) * RectHeight(rect));
}

void TestVypGradient::emptyRectPaintsNothing_data()
{
    QTest::addColumn<TDgradOrientation>("orientation");
    QTest::addColumn<TRect>("rect");
    for (TDgradOrientation orientation : {dgdVertical, dgdHorizontal, dgdAngle, dgdRadial, dgdRectangle}) {
        QTest::addRow("%d zero height", orientation) << orientation << TRect{2, 2, 12, 2};
        // Width and height are both -10 here. Their product is positive, so a check on the area
        // alone would let this rectangle through.
        QTest::addRow("%d inverted", orientation) << orientation << TRect{12, 12, 2, 2};
        QTest::addRow("%d inverted across", orientation) << orientation << TRect{12, 2, 2, 12};
    }
}

void TestVypGradient::emptyRectPaintsNothing()
{
    QFETCH(TDgradOrientation, orientation);
    QFETCH(TRect, rect);
    // The cache takes the empty rectangle through the call with its last argument set. The closure
    // refers to locals, which works because Paint() runs it before this function returns.
    QImage cache;
    const GradientCall call = [&](TVypCanvas &canvas, const TRect &r) {
        DrawGradientEx(canvas, r, clBlack, clWhite, orientation, 30, 45, bmNormal, 255, 100, true, &cache);
    };
    QVERIFY(ChangedPixels(Paint(call, 20, 20, rect)).isEmpty());
}

void TestVypGradient::radial_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("100 x 40") << QSize(100, 40);
    QTest::newRow("101 x 41") << QSize(101, 41);
    QTest::newRow("41 x 101") << QSize(41, 101);
}

void TestVypGradient::radial()
{
    QFETCH(QSize, size);
    const int w = size.width();
    const int h = size.height();
    const QImage image = Paint(Ex(clBlack, clWhite, dgdRadial), w, h, {0, 0, w, h});
    // The corners lie outside the largest ellipse and must keep ColorFrom.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(PixelAt(image, corner.x(), corner.y()), clBlack);
    // The largest ellipse reaches the middles of the shorter sides.
    const bool wide = w > h;
    const TColor nearShortSide = wide ? PixelAt(image, 1, h / 2) : PixelAt(image, w / 2, 1);
    QVERIFY(nearShortSide != clBlack);
    // Odd sizes end in a one-pixel centre filled with ColorTo.
    if (w % 2 == 1 && h % 2 == 1)
        QCOMPARE(PixelAt(image, w / 2, h / 2), clWhite);
}

void TestVypGradient::concentricRectangles()
{
    const QImage image = Paint(Ex(clBlack, Gray(40), dgdRectangle), 9, 9, {0, 0, 9, 9});
    // Row 4 runs through the centre and crosses every ring, so it reads the same from both ends.
    // The outer ring keeps ColorFrom, and the one-pixel centre at x = 4 reaches ColorTo.
    ColorList row;
    for (int x = 0; x < 9; ++x)
        row.append(PixelAt(image, x, 4).value());
    QCOMPARE(row, Grays({0, 8, 24, 24, 40, 24, 24, 8, 0}));
}

void TestVypGradient::angleTurnsClockwise_data()
{
    QTest::addColumn<quint16>("angle");
    QTest::addColumn<bool>("alongX");
    QTest::addColumn<bool>("rising");
    QTest::newRow("0: left to right") << quint16(0) << true << true;
    QTest::newRow("90: top to bottom") << quint16(90) << false << true;
    QTest::newRow("180: right to left") << quint16(180) << true << false;
    QTest::newRow("270: bottom to top") << quint16(270) << false << false;
}

void TestVypGradient::angleTurnsClockwise()
{
    QFETCH(quint16, angle);
    QFETCH(bool, alongX);
    QFETCH(bool, rising);

    const QImage image = Paint(Ex(clBlack, clWhite, dgdAngle, 50, bmNormal, 255, 100, angle), 20, 20, {0, 0, 20, 20});
    const ColorList bands = Bands(image, !alongX);
    // Bands() returns an empty list for uneven bands, and the loop below would then check nothing,
    // so the size is checked first.
    QCOMPARE(bands.size(), 20);
    for (qsizetype i = 1; i < bands.size(); ++i)
        QVERIFY(rising ? bands[i] > bands[i - 1] : bands[i] < bands[i - 1]);
}

void TestVypGradient::angleClipRectChoosesTheArea_data()
{
    QTest::addColumn<GradientCall>("call");
    QTest::addColumn<QRect>("painted");
    // Over 40 x 30 the turned square is the diagonal, 50, centred: it reaches 5 and 10 pixels beyond.
    QTest::newRow("clipped") << Ex(clBlack, clWhite, dgdAngle, 50, bmNormal, 255, 100, 30, true)
                             << QRect(20, 25, 40, 30);
    QTest::newRow("not clipped") << Ex(clBlack, clWhite, dgdAngle, 50, bmNormal, 255, 100, 30, false)
                                 << QRect(15, 15, 50, 50);
    QTest::newRow("balanced, not clipped") << Ex(clBlack, clWhite, dgdAngle, 30, bmMirror, 255, 100, 30, false)
                                           << QRect(15, 15, 50, 50);
    // The choice is the angle orientation's alone.
    QTest::newRow("radial, not clipped") << Ex(clBlack, clWhite, dgdRadial, 50, bmNormal, 255, 100, 30, false)
                                         << QRect(20, 25, 40, 30);
}

void TestVypGradient::angleClipRectChoosesTheArea()
{
    QFETCH(GradientCall, call);
    QFETCH(QRect, painted);
    // The TRect holds edges and the expected QRect a size: {20, 25, 60, 55} is 40 x 30 around (40,
    // 40). The image has room for the whole 50-pixel square, which spans 15 to 65.
    QCOMPARE(ChangedBounds(Paint(call, 80, 80, {20, 25, 60, 55})), painted);
}

void TestVypGradient::callerClipComesBack_data()
{
    QTest::addColumn<TDgradOrientation>("orientation");
    QTest::addColumn<bool>("callerClips");
    for (TDgradOrientation orientation : {dgdAngle, dgdRadial}) {
        QTest::addRow("%d with a clip", orientation) << orientation << true;
        QTest::addRow("%d without a clip", orientation) << orientation << false;
    }
}

void TestVypGradient::callerClipComesBack()
{
    QFETCH(TDgradOrientation, orientation);
    QFETCH(bool, callerClips);

    QImage image = FilledImage(40, 40);
    QPainter painter(&image);
    if (callerClips)
        painter.setClipRect(QRect(0, 0, 10, 40));
    TVypCanvas canvas(painter);
    DrawGradientEx(canvas, {0, 0, 30, 30}, clBlack, clWhite, orientation, 50, 30, bmNormal, 255, 100, true);
    // Compared for both cases, because a clip left behind for a caller that had none would not
    // show in the region check below.
    QCOMPARE(painter.hasClipping(), callerClips);
    if (callerClips)
        QCOMPARE(painter.clipRegion(), QRegion(0, 0, 10, 40));
    // The fill lies below the gradient, which ends at y = 30, and shows the clip in effect. The
    // caller's clip cuts it to 10 columns; without one it spans all 40 and widens the painted
    // bounds from 30 to 40.
    canvas.Brush.Color = clRed;
    canvas.FillRect({0, 35, 40, 40});
    painter.end();
    QCOMPARE(ChangedBounds(image), callerClips ? QRect(0, 0, 10, 40) : QRect(0, 0, 40, 40));
}

void TestVypGradient::equalColoursFillSolid()
{
    // The loop relies on the types from gtVertical to gtBottomBar having consecutive values.
    for (int type = gtVertical; type <= gtBottomBar; ++type) {
        const GradientCall call = [type](TVypCanvas &canvas, const TRect &rect) {
            DrawGradient(canvas, rect, clTeal, clTeal, TVypGradientType(type), 255);
        };
        const QImage image = Paint(call, 30, 20, {2, 3, 25, 17});
        QCOMPARE(ChangedBounds(image), QRect(2, 3, 23, 14));
        for (const QPoint &p : ChangedPixels(image))
            QCOMPARE(PixelAt(image, p.x(), p.y()), clTeal);
    }
}

namespace {

class GradientWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        TVypCanvas canvas(painter);
        DrawGradient(canvas, {0, 0, width(), height()}, clBlack, clWhite, gtVertical, 255);
    }
};

} // namespace

void TestVypGradient::paintsOnWidgets()
{
    GradientWidget widget;
    // With 255 rows and 255 steps each row has a level of its own: row y is y + 1, so row 0 is
    // Gray(1) and row 254 is white.
    widget.resize(8, 255);
    // grab() renders through paintEvent(), so the widget need not be shown. The row numbers below
    // count on one image pixel per widget pixel.
    const QImage image = widget.grab().toImage();
    QCOMPARE(PixelAt(image, 3, 0), Gray(1));
    QCOMPARE(PixelAt(image, 3, 254), clWhite);
}

// Creates the QApplication that a QWidget requires; with the guiless variant GradientWidget could
// not be constructed.
QTEST_MAIN(TestVypGradient)
#include "tst_vypgradient.moc"
