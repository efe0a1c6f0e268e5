/*
 * Checks single border sides and frames with a colour per side by comparing the exact set of
 * changed pixels. For border sides SidePixels() computes the expected points without using the
 * drawing routines; for frames the table lists them one by one. Both tests sort the expected
 * points row by row to match ChangedPixels(), so the order in which they were listed doesn't
 * matter. A separate test looks at the state in which the canvas pen is left.
 */
#include "components/vypgraphics.h"

#include "imagetesting.h"

#include <QTest>

#include <functional>

using PointList = QList<QPoint>;
using BorderRoutine = void (*)(TVypCanvas &, const TRect &, const TPen &, bool);
Q_DECLARE_METATYPE(BorderRoutine)

namespace {

// borderSide_data() indexes its table of routines with these values, so the order here and there
// must match.
enum SideKind { Top, Right, Bottom, Left };

// The pixels of a side of the 10 x 10 square at (0, 0): line d (0 = outermost) runs along
// the side from p = first to p = last.
PointList SidePixels(SideKind side, int lines, bool border3D)
{
    PointList pixels;
    for (int d = 0; d < lines; ++d) {
        const int first = border3D ? d : 0;
        const int last = border3D ? 9 - d : 9;
        for (int p = first; p <= last; ++p) {
            switch (side) {
            case Top:
                pixels.append({p, d});
                break;
            case Bottom:
                pixels.append({p, 9 - d});
                break;
            case Left:
                pixels.append({d, p});
                break;
            case Right:
                pixels.append({9 - d, p});
                break;
            }
        }
    }
    return pixels;
}

} // namespace

// Border sides (flat and mitred) and frames with a colour per side.
class TestVypGraphics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void borderSide_data();
    void borderSide();
    void borderKeepsCanvasPenWidth();
    void rectEx_data();
    void rectEx();
};

void TestVypGraphics::borderSide_data()
{
    QTest::addColumn<BorderRoutine>("routine");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("border3D");

    const std::pair<const char *, BorderRoutine> routines[] = {
        {"top", DrawTopBorder}, {"right", DrawRightBorder}, {"bottom", DrawBottomBorder}, {"left", DrawLeftBorder}};
    for (int side = Top; side <= Left; ++side) {
        for (const bool border3D : {false, true}) {
            for (const int lines : {1, 3}) {
                QTest::addRow("%s %d %s", routines[side].first, lines, border3D ? "3D" : "flat")
                    << routines[side].second << side << lines << border3D;
            }
        }
    }
    // A QTest value must have exactly its column's type, hence the casts to the function pointer
    // type and to int. SidePixels() returns an empty list for 0 lines.
    QTest::newRow("width 0 draws nothing") << BorderRoutine(DrawTopBorder) << int(Top) << 0 << true;
}

void TestVypGraphics::borderSide()
{
    QFETCH(BorderRoutine, routine);
    QFETCH(int, side);
    QFETCH(int, lines);
    QFETCH(bool, border3D);

    QImage image = FilledImage(12, 12);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        TPen pen;
        pen.SetColor(clRed);
        pen.SetWidth(lines);
        routine(canvas, {0, 0, 10, 10}, pen, border3D);
    }
    PointList expected = SidePixels(SideKind(side), lines, border3D);
    SortRowWise(expected);
    QCOMPARE(ChangedPixels(image), expected);
}

void TestVypGraphics::borderKeepsCanvasPenWidth()
{
    QImage image = FilledImage(12, 12);
    QPainter painter(&image);
    TVypCanvas canvas(painter);
    canvas.Pen.SetWidth(4);
    TPen pen;
    pen.SetWidth(2);
    pen.SetColor(clBlue);
    pen.SetStyle(psDot);
    DrawLeftBorder(canvas, {0, 0, 10, 10}, pen, false);
    // Only the width goes back to the canvas's own 4; the colour and style of the passed pen stay
    // on the canvas.
    QCOMPARE(canvas.Pen.Width(), 4);
    QCOMPARE(canvas.Pen.Color(), clBlue);
    QCOMPARE(canvas.Pen.Style(), psDot);
}

void TestVypGraphics::rectEx_data()
{
    QTest::addColumn<QList<quint32>>("colors"); // left, right, top, bottom
    QTest::addColumn<int>("width");
    QTest::addColumn<PointList>("red");
    QTest::addColumn<PointList>("blue");
    QTest::addColumn<TRect>("inside");

    const quint32 none = clNone.value();
    const quint32 red = clRed.value();
    const quint32 blue = clBlue.value();
    // On the 5 x 4 rectangle at (1, 1).
    QTest::newRow("left and top left out")
        << QList<quint32>{none, red, none, blue} << 1 << PointList{{5, 1}, {5, 2}, {5, 3}}
        << PointList{{2, 4}, {3, 4}, {4, 4}, {5, 4}} << TRect{2, 2, 5, 4};
    QTest::newRow("corners belong to one side each")
        << QList<quint32>{blue, red, red, blue} << 1
        << PointList{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}
        << PointList{{1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}} << TRect{2, 2, 5, 4};
    // The outer ring takes 14 pixels and the inner one the remaining 6, so all 20 are red. The
    // inside, {3, 3, 4, 3}, has no height left.
    QTest::newRow("two rings")
        << QList<quint32>{red, red, red, red} << 2
        << PointList{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2},
                     {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}
        << PointList{} << TRect{3, 3, 4, 3};
    QTest::newRow("width 0") << QList<quint32>{red, red, red, red} << 0 << PointList{} << PointList{}
                             << TRect{1, 1, 6, 5};
}

void TestVypGraphics::rectEx()
{
    QFETCH(QList<quint32>, colors);
    QFETCH(int, width);
    QFETCH(PointList, red);
    QFETCH(PointList, blue);
    QFETCH(TRect, inside);

    QImage image = FilledImage(8, 7);
    // Not const, since DrawRectEx() shrinks the rectangle it is given to the area inside the
    // frame.
    TRect rect{1, 1, 6, 5};
    {
        QPainter painter(&image);
        TVypCanvas canvas(painter);
        DrawRectEx(canvas, rect, TColor(colors[0]), TColor(colors[1]), TColor(colors[2]), TColor(colors[3]), width);
    }
    QCOMPARE(rect, inside);
    PointList all = red + blue;
    SortRowWise(all);
    QCOMPARE(ChangedPixels(image), all);
    for (const QPoint &p : red)
        QCOMPARE(PixelAt(image, p.x(), p.y()), clRed);
    for (const QPoint &p : blue)
        QCOMPARE(PixelAt(image, p.x(), p.y()), clBlue);
}

QTEST_GUILESS_MAIN(TestVypGraphics)
#include "tst_vypgraphics.moc"
