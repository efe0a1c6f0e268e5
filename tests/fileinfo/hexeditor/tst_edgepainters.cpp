/*
 * Checks the four edge-drawing functions pixel by pixel on a small image, with lines of full
 * length and with lines stepped in at both ends, and checks that the canvas pen is left as it was.
 * A data row names the side as text, painterFor turns it into the function, and the pixels that
 * changed are compared with the expected list in sorted order.
 */
#include "fileinfo/hexeditor/edgepainters.h"

#include "tests/components/imagetesting.h"

#include <QTest>

#include <functional>

class TestEdgePainters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsEdgeLines_data();
    void drawsEdgeLines();
    void restoresTheCanvasPen();
};

namespace {

using EdgePainter = std::function<void(TVypCanvas &, const TRect &, const TPen &, bool)>;

// Any name but the three compared here gives DrawLeftEdge, so a new data row must spell its side
// exactly.
EdgePainter painterFor(const QString &side)
{
    if (side == QLatin1String("top"))
        return DrawTopEdge;
    if (side == QLatin1String("right"))
        return DrawRightEdge;
    if (side == QLatin1String("bottom"))
        return DrawBottomEdge;
    return DrawLeftEdge;
}

// The pixels of lines from (x1, y) to (x2, y) or (x, y1) to (x, y2), both ends included.
QList<QPoint> rowPixels(int y, int x1, int x2)
{
    QList<QPoint> pixels;
    for (int x = x1; x <= x2; ++x)
        pixels.append(QPoint(x, y));
    return pixels;
}

QList<QPoint> colPixels(int x, int y1, int y2)
{
    QList<QPoint> pixels;
    for (int y = y1; y <= y2; ++y)
        pixels.append(QPoint(x, y));
    return pixels;
}

} // namespace

void TestEdgePainters::drawsEdgeLines_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("inset3D");
    QTest::addColumn<QList<QPoint>>("expected");

    // A pen of width 3 on the rectangle (0, 0, 10, 10).
    QTest::newRow("top") << "top" << false << rowPixels(0, 0, 9) + rowPixels(1, 0, 9) + rowPixels(2, 0, 9);
    // Right and bottom are exclusive, so the rectangle covers pixels 0 to 9. With the inset each
    // further line loses one pixel at both ends: 0 to 9, then 1 to 8, then 2 to 7.
    QTest::newRow("top inset") << "top" << true << rowPixels(0, 0, 9) + rowPixels(1, 1, 8) + rowPixels(2, 2, 7);
    // The right and bottom edges grow inwards from pixel 9, so width 3 fills 9, 8 and 7.
    QTest::newRow("right") << "right" << false << colPixels(9, 0, 9) + colPixels(8, 0, 9) + colPixels(7, 0, 9);
    QTest::newRow("right inset") << "right" << true << colPixels(9, 0, 9) + colPixels(8, 1, 8) + colPixels(7, 2, 7);
    QTest::newRow("bottom") << "bottom" << false << rowPixels(9, 0, 9) + rowPixels(8, 0, 9) + rowPixels(7, 0, 9);
    QTest::newRow("bottom inset") << "bottom" << true << rowPixels(9, 0, 9) + rowPixels(8, 1, 8) + rowPixels(7, 2, 7);
    QTest::newRow("left") << "left" << false << colPixels(0, 0, 9) + colPixels(1, 0, 9) + colPixels(2, 0, 9);
    QTest::newRow("left inset") << "left" << true << colPixels(0, 0, 9) + colPixels(1, 1, 8) + colPixels(2, 2, 7);
}

void TestEdgePainters::drawsEdgeLines()
{
    QFETCH(QString, side);
    QFETCH(bool, inset3D);
    QFETCH(QList<QPoint>, expected);
    // Two pixels larger than the rectangle each way, so a line drawn at 10 or 11 shows up as an
    // unexpected pixel.
    QImage image = FilledImage(12, 12);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        TPen pen;
        pen.SetColor(clRed);
        pen.SetWidth(3);
        painterFor(side)(canvas, TRect{0, 0, 10, 10}, pen, inset3D);
    }
    // The expected pixels are listed from the outer line inwards, and the comparison depends on
    // order.
    SortRowWise(expected);
    QCOMPARE(ChangedPixels(image), expected);
    for (const QPoint &p : expected)
        QCOMPARE(PixelAt(image, p.x(), p.y()), clRed);
}

void TestEdgePainters::restoresTheCanvasPen()
{
    QImage image = FilledImage(12, 12);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    canvas.Pen.SetColor(clBlue);
    canvas.Pen.SetWidth(4);
    canvas.Pen.SetStyle(psDot);
    // Colour and width differ from those of the canvas pen, so an edge that left its own pen
    // behind would fail below.
    TPen pen;
    pen.SetColor(clRed);
    pen.SetWidth(2);
    DrawLeftEdge(canvas, TRect{0, 0, 10, 10}, pen, true);
    QCOMPARE(canvas.Pen.Color(), clBlue);
    QCOMPARE(canvas.Pen.Width(), 4);
    QCOMPARE(canvas.Pen.Style(), psDot);
}

QTEST_MAIN(TestEdgePainters)
#include "tst_edgepainters.moc"
