/*
 * Paints small shapes into an in-memory image through TVypCanvas and then inspects single pixels.
 * The table-driven tests share one path: a row supplies an action or a rectangle, the test runs it
 * on a canvas over a fresh image, and the changed pixels are compared with an exact list, a
 * bounding box or a colour count. Pixels are read only once painting is over, which is why many
 * painters live in an inner block. Ellipse outlines are checked through a shared helper that draws
 * the same circle with different pens.
 */
#include "components/vypcanvas.h"

#include "imagetesting.h"

#include "base/colors.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

#include <functional>

using PointList = QList<QPoint>;
using CanvasAction = std::function<void(TVypCanvas &)>;
// Needed so that rows can carry whole painting actions, and pen styles, as column values.
Q_DECLARE_METATYPE(CanvasAction)
Q_DECLARE_METATYPE(TPenStyle)

namespace {

// A circle 21 pixels across, outlined in blue with the given pen over a red fill.
QImage PaintCircle(int penWidth, TPenStyle penStyle)
{
    QImage image = FilledImage(21, 21);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    canvas.Pen.SetColor(clBlue);
    canvas.Pen.SetWidth(penWidth);
    canvas.Pen.SetStyle(penStyle);
    canvas.Brush.Color = clRed;
    // Right and bottom are exclusive, so 21 here covers pixels 0 to 20 and the circle has a true
    // middle pixel at 10.
    canvas.Ellipse({0, 0, 21, 21});
    return image;
}

// Counts exact matches only; a blended shade would count for neither colour.
qsizetype CountPixels(const QImage &image, TColor color)
{
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += PixelAt(image, x, y) == color ? 1 : 0;
    return count;
}

} // namespace

// The pixel rules of the painting layer: exclusive right and bottom edges, lines without
// their end pixel, empty inverted rectangles, text by the top of its cell, colours
// resolved when painted, and clips that come back.
class TestVypCanvas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pixels_data();
    void pixels();
    void linePixelsLeaveOutTheEnd_data();
    void linePixelsLeaveOutTheEnd();
    void ellipseStaysInside_data();
    void ellipseStaysInside();
    void ellipseOutlineHasPenWidth_data();
    void ellipseOutlineHasPenWidth();
    void ellipseOutlineHasPenStyle_data();
    void ellipseOutlineHasPenStyle();
    void textByTopOfCell();
    void systemColourResolvedWhenPainted();
    void clipComesBack();
};

void TestVypCanvas::pixels_data()
{
    QTest::addColumn<CanvasAction>("action");
    QTest::addColumn<PointList>("expected");

    // The settings are captured by value because the action runs later, in pixels(), when these
    // parameters no longer exist.
    const auto line = [](int x0, int y0, int x1, int y1, TPenStyle style = psSolid, TColor color = clRed) {
        return CanvasAction([=](TVypCanvas &c) {
            c.Pen.SetStyle(style);
            c.Pen.SetColor(color);
            c.MoveTo(x0, y0);
            c.LineTo(x1, y1);
        });
    };
    QTest::newRow("line right") << line(1, 1, 4, 1) << PointList{{1, 1}, {2, 1}, {3, 1}};
    QTest::newRow("line left") << line(4, 1, 1, 1) << PointList{{2, 1}, {3, 1}, {4, 1}};
    QTest::newRow("line down") << line(2, 0, 2, 2) << PointList{{2, 0}, {2, 1}};
    QTest::newRow("line up") << line(2, 2, 2, 0) << PointList{{2, 1}, {2, 2}};
    QTest::newRow("diagonal") << line(0, 0, 3, 3) << PointList{{0, 0}, {1, 1}, {2, 2}};
    // Start and end are the same pixel, and the end is left out, so nothing remains.
    QTest::newRow("zero length") << line(3, 3, 3, 3) << PointList{};
    QTest::newRow("clear pen") << line(0, 0, 5, 0, psClear) << PointList{};
    QTest::newRow("no colour") << line(0, 0, 5, 0, psSolid, clNone) << PointList{};
    // The dots run three pixels on, three off: x = 0 to 2 painted, 3 to 5 empty, 6 and 7 painted.
    // The second line must start a new dot at x = 0; had the pattern carried on after eight
    // pixels, only x = 0 of that line would be painted.
    QTest::newRow("dotted restarts per line")
        << CanvasAction([](TVypCanvas &c) {
               c.Pen.SetColor(clRed);
               c.Pen.SetStyle(psDot);
               c.MoveTo(0, 0);
               c.LineTo(8, 0);
               c.MoveTo(0, 1);
               c.LineTo(4, 1);
           })
        << PointList{{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1}};
    // The first line stops before (2, 0) and the second starts there, so the corner is painted
    // once, by the second line. The final end (2, 2) stays empty.
    QTest::newRow("joined lines cover each corner once")
        << CanvasAction([](TVypCanvas &c) {
               c.Pen.SetColor(clRed);
               c.MoveTo(0, 0);
               c.LineTo(2, 0);
               c.LineTo(2, 2);
           })
        << PointList{{0, 0}, {1, 0}, {2, 0}, {2, 1}};

    const auto fill = [](TRect r, TBrushStyle style = bsSolid) {
        return CanvasAction([=](TVypCanvas &c) {
            c.Brush.Color = clRed;
            c.Brush.Style = style;
            c.FillRect(r);
        });
    };
    // From 1 up to but not including 3 in both directions gives columns 1 and 2 on rows 1 and 2.
    QTest::newRow("fill leaves right and bottom out")
        << fill({1, 1, 3, 3}) << PointList{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    QTest::newRow("fill inverted") << fill({3, 3, 1, 1}) << PointList{};
    QTest::newRow("fill zero height") << fill({1, 1, 4, 1}) << PointList{};
    QTest::newRow("fill clear brush") << fill({1, 1, 3, 3}, bsClear) << PointList{};

    const auto rectangle = [](TRect r) {
        return CanvasAction([=](TVypCanvas &c) {
            c.Pen.SetColor(clRed);
            c.Brush.Style = bsClear;
            c.Rectangle(r);
        });
    };
    // Eight of the nine pixels: the clear brush leaves the middle one, (1, 1), untouched.
    QTest::newRow("rectangle outline") << rectangle({0, 0, 3, 3})
                                       << PointList{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // All four sides fall on the same pixel, which must still be painted. The next row does the
    // same for a single line of pixels.
    QTest::newRow("rectangle of one pixel") << rectangle({2, 2, 3, 3}) << PointList{{2, 2}};
    QTest::newRow("rectangle one pixel high") << rectangle({1, 2, 4, 3}) << PointList{{1, 2}, {2, 2}, {3, 2}};
    QTest::newRow("rectangle inverted") << rectangle({3, 3, 0, 0}) << PointList{};
    // Uses the canvas's initial pen and brush, since no pixel at all may change.
    QTest::newRow("ellipse inverted") << CanvasAction([](TVypCanvas &c) { c.Ellipse({4, 4, 1, 1}); })
                                      << PointList{};
}

void TestVypCanvas::pixels()
{
    QFETCH(CanvasAction, action);
    QFETCH(PointList, expected);

    QImage image = FilledImage(10, 6);
    {
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        action(canvas);
    }
    PointList changed = ChangedPixels(image);
    // Sorting makes the order in which a row lists its points irrelevant; only the set of pixels
    // counts.
    SortRowWise(expected);
    QCOMPARE(changed, expected);
    // Each row that expects pixels paints in red, so one colour check serves them all. Rows
    // expecting none skip the loop.
    for (const QPoint &p : changed)
        QCOMPARE(PixelAt(image, p.x(), p.y()), clRed);
}

void TestVypCanvas::linePixelsLeaveOutTheEnd_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(7, 3);
    QTest::newRow("steep") << QPoint(5, 9) << QPoint(2, -4);
    QTest::newRow("backwards") << QPoint(6, 2) << QPoint(-3, 0);
}

void TestVypCanvas::linePixelsLeaveOutTheEnd()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    // Works on coordinates alone, without an image, so the rows may run into negative values.
    const std::vector<TPoint> pixels = LinePixels({from.x(), from.y()}, {to.x(), to.y()});
    // A line has one pixel per step along its longer direction: (5, 9) to (2, -4) spans 3 across
    // and 13 down, so 13 pixels with the end left out. No row has length zero, so front() and
    // back() are valid once the size matches.
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(int(pixels.size()), length);
    QCOMPARE(pixels.front(), (TPoint{from.x(), from.y()}));
    // Neighbours may differ by at most one in each direction, which rules out gaps in the line.
    for (size_t i = 1; i < pixels.size(); ++i) {
        QVERIFY(std::abs(pixels[i].X - pixels[i - 1].X) <= 1);
        QVERIFY(std::abs(pixels[i].Y - pixels[i - 1].Y) <= 1);
    }
    // The next step would reach the end point.
    QVERIFY(std::abs(pixels.back().X - to.x()) <= 1 && std::abs(pixels.back().Y - to.y()) <= 1);
}

void TestVypCanvas::ellipseStaysInside_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::newRow("circle") << TRect{2, 2, 12, 12};
    QTest::newRow("wide") << TRect{1, 4, 19, 9};
    QTest::newRow("one pixel wide") << TRect{5, 2, 6, 10};
    QTest::newRow("two by two") << TRect{3, 3, 5, 5};
}

void TestVypCanvas::ellipseStaysInside()
{
    QFETCH(TRect, rect);
    QImage image = FilledImage(20, 14);
    {
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        // Two colours, so that the check of the middle can tell fill from outline.
        canvas.Pen.SetColor(clBlue);
        canvas.Brush.Color = clRed;
        canvas.Ellipse(rect);
    }
    const QRect bounds = ChangedBounds(image);
    QVERIFY(!bounds.isEmpty());
    QVERIFY(TRectToQRect(rect).contains(bounds));
    // The middle of each side is reached, the corners are not.
    const int midX = (rect.Left + rect.Right - 1) / 2;
    // The -1 turns the exclusive edge into the last pixel before halving: for top 4 and bottom 9
    // the rows are 4 to 8, and the middle is 12 / 2 = 6.
    const int midY = (rect.Top + rect.Bottom - 1) / 2;
    QVERIFY(PixelAt(image, midX, rect.Top) != TestBackground);
    QVERIFY(PixelAt(image, midX, rect.Bottom - 1) != TestBackground);
    QVERIFY(PixelAt(image, rect.Left, midY) != TestBackground);
    QVERIFY(PixelAt(image, rect.Right - 1, midY) != TestBackground);
    // In very small ellipses the corners belong to the shape: in the two by two case each pixel is
    // a corner. Corners and fill are therefore checked only above four pixels each way.
    if (RectWidth(rect) > 4 && RectHeight(rect) > 4) {
        QCOMPARE(PixelAt(image, rect.Left, rect.Top), TestBackground);
        QCOMPARE(PixelAt(image, rect.Right - 1, rect.Bottom - 1), TestBackground);
        QCOMPARE(PixelAt(image, midX, midY), clRed);
    }
}

void TestVypCanvas::ellipseOutlineHasPenWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("5") << 5;
}

// The outline lies inside the rectangle, as deep as the pen is wide; the fill begins after it.
void TestVypCanvas::ellipseOutlineHasPenWidth()
{
    QFETCH(int, width);
    const QImage image = PaintCircle(width, psSolid);
    const int last = image.width() - 1;
    const int mid = last / 2;
    // Walks inwards from all four sides along the middle row and column. With width 3, depths 0, 1
    // and 2 must be blue and depth 3 red, so the loop runs one step past the pen.
    for (int depth = 0; depth <= width; ++depth) {
        const TColor expected = depth < width ? clBlue : clRed;
        QCOMPARE(PixelAt(image, depth, mid), expected);
        QCOMPARE(PixelAt(image, last - depth, mid), expected);
        QCOMPARE(PixelAt(image, mid, depth), expected);
        QCOMPARE(PixelAt(image, mid, last - depth), expected);
    }
    QCOMPARE(PixelAt(image, 0, 0), TestBackground);
}

void TestVypCanvas::ellipseOutlineHasPenStyle_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<TPenStyle>("style");
    QTest::newRow("dash") << 1 << psDash;
    QTest::newRow("dot") << 1 << psDot;
    QTest::newRow("dash dot") << 1 << psDashDot;
    QTest::newRow("dash dot dot") << 1 << psDashDotDot;
    QTest::newRow("wide dash") << 3 << psDash;
    QTest::newRow("clear") << 1 << psClear;
}

// A broken pen leaves gaps in the outline where the fill shows; a clear pen leaves only the fill.
void TestVypCanvas::ellipseOutlineHasPenStyle()
{
    QFETCH(int, width);
    QFETCH(TPenStyle, style);
    // The same circle with a solid pen is the yardstick, so no pixel counts have to be written
    // down.
    const QImage solid = PaintCircle(width, psSolid);
    const QImage styled = PaintCircle(width, style);
    const qsizetype outline = CountPixels(styled, clBlue);
    if (style == psClear)
        QCOMPARE(outline, 0);
    else
        QVERIFY(outline > 0 && outline < CountPixels(solid, clBlue));
    // Only the pen's own pixels differ: the fill and the corners are the same.
    QCOMPARE(CountPixels(styled, TestBackground), CountPixels(solid, TestBackground));
    // Each pixel the outline loses must turn up as fill. This holds only if the fill reaches under
    // the outline, out to the rim.
    QCOMPARE(outline + CountPixels(styled, clRed), CountPixels(solid, clBlue) + CountPixels(solid, clRed));
}

void TestVypCanvas::textByTopOfCell()
{
    QImage image = FilledImage(80, 60);
    int cellHeight = 0;
    {
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        canvas.FontColor = clBlack;
        // With a clear brush only the glyph's own ink changes the image, so the bounds below
        // measure the letter and not its cell.
        canvas.Brush.Style = bsClear;
        canvas.TextOut(5, 20, QStringLiteral("H"));
        // The cell height is taken while the painter is active and is used again for the filled
        // cell below.
        cellHeight = canvas.TextHeight();
    }
    const QRect ink = ChangedBounds(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.top() >= 20);
    // QRect::bottom() is the last row inside, so strictly less keeps the ink within the cell. Were
    // y = 20 taken as the baseline, the letter would stand above row 20 and fail the check before
    // this one.
    QVERIFY(ink.bottom() < 20 + cellHeight);

    // A solid brush fills the whole cell first.
    QImage filled = FilledImage(80, 60);
    int width = 0;
    {
        QPainter painter(&filled);
        TVypCanvas canvas(painter);
        canvas.Brush.Color = clYellow;
        canvas.TextOut(5, 20, QStringLiteral("H"));
        width = canvas.TextWidth(QStringLiteral("H"));
    }
    // The changed area must equal the measured cell exactly, which ties TextWidth and TextHeight
    // to what TextOut fills.
    QCOMPARE(ChangedBounds(filled), QRect(5, 20, width, cellHeight));
}

void TestVypCanvas::systemColourResolvedWhenPainted()
{
    // The palette belongs to the whole application, so it is kept to be put back.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette);

    QImage image = FilledImage(4, 4);
    {
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect({0, 0, 2, 2});
    }
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the altered palette to later tests. The pixels are already painted and no longer depend on
    // it.
    QApplication::setPalette(saved);
    // TColor holds red in the lowest byte and blue in the highest of the three, so red 0x12, green
    // 0x34, blue 0x56 reads as 0x563412.
    QCOMPARE(PixelAt(image, 0, 0), TColor(0x563412u));
}

void TestVypCanvas::clipComesBack()
{
    QImage image = FilledImage(10, 10);
    QPainter painter(&image);
    // An outer clip set before the canvas exists, so there is something to come back to.
    painter.setClipRect(QRect(0, 0, 6, 6));
    TVypCanvas canvas(painter);
    canvas.Brush.Color = clRed;
    {
        // Lasts until the closing brace. The fill asks for the whole image, yet only columns and
        // rows 2 and 3 may change.
        TVypCanvasClip clip(canvas, {2, 2, 4, 4});
        canvas.FillRect({0, 0, 10, 10});
    }
    // Asked while the painter is still active. The region must be the outer clip again, neither
    // the narrow one nor no clip at all.
    QCOMPARE(painter.clipRegion(), QRegion(0, 0, 6, 6));
    // Ends painting explicitly before the image is read, since this painter had to outlive the
    // inner block.
    painter.end();
    QCOMPARE(ChangedBounds(image), QRect(2, 2, 2, 2));
}

// Supplies the application object that palettes and fonts depend on. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestVypCanvas)
#include "tst_vypcanvas.moc"
