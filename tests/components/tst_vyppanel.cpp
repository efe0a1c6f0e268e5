#include "components/vypbasicpanel.h"
#include "components/vyppanel.h"
#include "components/vypstyleservices.h"

#include "imagetesting.h"
#include "stylescope.h"

#include "base/colors.h"

#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QUrl>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

const TColor Red{0x0000FF};
const TColor Blue{0xFF0000};
const TColor Green{0x00FF00};

// The panel's own painting on the test background, without the window background or children.
QImage Render(QWidget &widget)
{
    QImage image = FilledImage(widget.width(), widget.height());
    widget.render(&image, QPoint(), QRegion(), {});
    return image;
}

// Every pixel of row y from x = from to x = to - 1 has the colour.
bool RowIs(const QImage &image, int y, TColor color, int from = 0, int to = -1)
{
    to = to < 0 ? image.width() : to;
    for (int x = from; x < to; ++x)
        if (PixelAt(image, x, y) != color)
            return false;
    return true;
}

void HideBorders(TVypPanelAppearance &appearance)
{
    TVypPanelBorders &borders = appearance.Borders();
    for (TVypPanelBorder *border : {&borders.Left(), &borders.Right(), &borders.Top(), &borders.Bottom()})
        border->SetVisible(false);
}

void FlatGradients(TVypPanelAppearance &appearance, TColor upper, TColor bottom)
{
    appearance.UpperGradient().SetColorFrom(upper);
    appearance.UpperGradient().SetColorTo(upper);
    appearance.BottomGradient().SetColorFrom(bottom);
    appearance.BottomGradient().SetColorTo(bottom);
}

// A visual style that gives the panel colours of its own.
class PanelStyle : public TVypStyleServices
{
public:
    QString Name() const override { return QStringLiteral("Carbon"); }
    TColor PanelColor() const override { return Green; }
    TColor PanelHighlightColor() const override { return Red; }
    TColor PanelShadowColor() const override { return clNone; }
};

} // namespace

Q_DECLARE_METATYPE(TVypHorizontalBarPosition)

// The panels: background modes, borders, the decorations in their order, the styled path through
// a fake style, and the events.
class TestVypPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultGradientColours();
    void flatWithDefaultBorders();
    void gradientSplit_data();
    void gradientSplit();
    void gradientMarginLeavesTheErase();
    void parentBackgroundPaintsOnlyBorders();
    void styledBackground();
    void textIsNeverPainted();
    void paintEventsInOrder();
    void changesRepaint();
    void barPlace_data();
    void barPlace();
    void defaultBar();
    void lines();
    void captions();
    void decorationOrder();
    void mouseWheel();
    void droppedFiles();
    void anchoredControlDeleted();
};

void TestVypPanel::defaultGradientColours()
{
    TVypPanelAppearance appearance;
    QCOMPARE(appearance.UpperGradient().ColorFrom(), ColorSetPercentBrightness(clBtnFace, 5, true));
    QCOMPARE(appearance.UpperGradient().ColorTo(), ColorSetPercentBrightness(clBtnFace, 5, false));
    QCOMPARE(appearance.BottomGradient().ColorFrom(), appearance.UpperGradient().ColorTo());
    QCOMPARE(appearance.BottomGradient().ColorTo(), ColorSetPercentBrightness(clBtnFace, 10, false));
    QCOMPARE(appearance.UpperGradientPercent(), quint8(50));
    QCOMPARE(appearance.Borders().Left().Pen().Color(), clBtnHighlight);
    QCOMPARE(appearance.Borders().Bottom().Pen().Color(), clBtnShadow);
}

void TestVypPanel::flatWithDefaultBorders()
{
    TVypPanel panel;
    panel.resize(30, 20);
    panel.Appearance().SetDrawGradient(false);
    panel.Appearance().SetBackgroundColor(Blue);
    const QImage image = Render(panel);
    const TColor light = ColorToRGB(clBtnHighlight);
    const TColor dark = ColorToRGB(clBtnShadow);
    QVERIFY(RowIs(image, 0, light, 0, 29));
    QVERIFY(RowIs(image, 19, dark, 1));
    for (int y = 1; y < 19; ++y) {
        QCOMPARE(PixelAt(image, 0, y), light);
        QCOMPARE(PixelAt(image, 29, y), dark);
        QVERIFY(RowIs(image, y, Blue, 1, 29));
    }
}

void TestVypPanel::gradientSplit_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("split");

    QTest::newRow("0 %") << 0 << 0;
    QTest::newRow("50 %") << 50 << 10;
    QTest::newRow("100 %") << 100 << 20;
    QTest::newRow("above 100 % stays inside") << 150 << 20;
}

void TestVypPanel::gradientSplit()
{
    QFETCH(int, percent);
    QFETCH(int, split);

    TVypPanel panel;
    panel.resize(12, 20);
    panel.Appearance().SetDrawBorder(false);
    FlatGradients(panel.Appearance(), Red, Blue);
    panel.Appearance().SetUpperGradientPercent(quint8(percent));
    const QImage image = Render(panel);
    for (int y = 0; y < 20; ++y)
        QVERIFY2(RowIs(image, y, y < split ? Red : Blue), qPrintable(QString::number(y)));
}

void TestVypPanel::gradientMarginLeavesTheErase()
{
    TVypPanel panel;
    panel.resize(20, 20);
    panel.SetColor(Green);
    HideBorders(panel.Appearance());
    panel.Appearance().Borders().Top().SetVisible(true);
    panel.Appearance().SetBorderToGradientMargin(2);
    FlatGradients(panel.Appearance(), Red, Red);
    const QImage image = Render(panel);
    QVERIFY(RowIs(image, 0, ColorToRGB(clBtnHighlight)));
    QVERIFY(RowIs(image, 1, Green));
    QVERIFY(RowIs(image, 2, Green));
    QVERIFY(RowIs(image, 3, Red, 2, 18)); // the sides: margin 2, their borders hidden
    QCOMPARE(PixelAt(image, 1, 3), Green);
    QVERIFY(RowIs(image, 17, Red, 2, 18));
    QVERIFY(RowIs(image, 18, Green));
}

void TestVypPanel::parentBackgroundPaintsOnlyBorders()
{
    TVypPanel panel;
    panel.resize(20, 20);
    panel.SetParentBackground(true);
    auto &bar = panel.HorizontalBars().Add();
    bar.SetPosY(5);
    bar.SetHeight(4);
    const QImage image = Render(panel);
    QCOMPARE(PixelAt(image, 10, 15), TestBackground); // the parent shows through
    QCOMPARE(PixelAt(image, 10, 0), ColorToRGB(clBtnHighlight));
    QCOMPARE(PixelAt(image, 10, 6 + 1), PixelAt(image, 10, 7)); // the bar is there
    QVERIFY(PixelAt(image, 10, 7) != TestBackground);

    TVypBasicPanel basic;
    basic.resize(20, 20);
    basic.SetParentBackground(true);
    const QImage basicImage = Render(basic);
    QCOMPARE(PixelAt(basicImage, 10, 10), TestBackground);
    QCOMPARE(PixelAt(basicImage, 19, 10), ColorToRGB(clBtnShadow));
}

void TestVypPanel::styledBackground()
{
    PanelStyle style;
    const StyleScope scope(&style);
    TVypBasicPanel panel;
    panel.resize(20, 20);
    panel.SetBevelOuter(bvRaised);
    panel.Appearance().SetDrawBorder(false);
    QImage image = Render(panel);
    QCOMPARE(PixelAt(image, 10, 0), Red);                       // the style's light edge
    QCOMPARE(PixelAt(image, 19, 10), ColorToRGB(clBtnShadow)); // no dark edge from the style
    QCOMPARE(PixelAt(image, 10, 10), Green);                    // the style's fill, not the gradients

    // The appearance's borders are still drawn on top.
    panel.Appearance().SetDrawBorder(true);
    panel.Appearance().Borders().Top().Pen().SetColor(Blue);
    image = Render(panel);
    QCOMPARE(PixelAt(image, 10, 0), Blue);

    // Without the client element the panel keeps its own look.
    panel.SetStyleElements(seFont | seBorder);
    panel.Appearance().SetDrawGradient(false);
    panel.Appearance().SetBackgroundColor(Red);
    image = Render(panel);
    QCOMPARE(PixelAt(image, 10, 10), Red);
}

void TestVypPanel::textIsNeverPainted()
{
    TVypPanel panel;
    panel.resize(80, 30);
    panel.Appearance().SetDrawGradient(false);
    panel.Appearance().SetDrawBorder(false);
    panel.Appearance().SetBackgroundColor(Blue);
    panel.SetText(QStringLiteral("Caption"));
    panel.SetShowCaption(true);
    QCOMPARE(ChangedPixels(Render(panel), Blue).size(), 0);
}

void TestVypPanel::paintEventsInOrder()
{
    TVypPanel panel;
    panel.resize(10, 10);
    QStringList events;
    panel.OnAfterDrawBackground = [&](void *sender) { events << (sender == &panel ? "background" : "?"); };
    panel.OnPaint = [&](void *sender) { events << (sender == &panel ? "paint" : "?"); };
    Render(panel);
    QCOMPARE(events, (QStringList{"background", "paint"}));
}

void TestVypPanel::changesRepaint()
{
    // Every change path ends in the panel's repaint; a change reported by a border reaches the
    // appearance, and the percentage calls the gradients' handlers before its own.
    TVypPanelAppearance appearance;
    QStringList reports;
    appearance.OnChange = [&](void *) { reports << "appearance"; };
    appearance.UpperGradient().OnChange = [&](void *) { reports << "upper"; };
    appearance.BottomGradient().OnChange = [&](void *) { reports << "bottom"; };
    appearance.Borders().Right().Pen().SetWidth(2);
    appearance.SetBackgroundColor(clBtnFace); // stored without an equality test
    appearance.SetUpperGradientPercent(30);
    QCOMPARE(reports, (QStringList{"appearance", "appearance", "bottom", "upper", "appearance"}));
}

void TestVypPanel::barPlace_data()
{
    QTest::addColumn<TVypHorizontalBarPosition>("position");
    QTest::addColumn<int>("posY");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");

    // A panel of 100 x height with 1-pixel top and bottom borders and a bar 10 high.
    QTest::newRow("from top") << hbpFromTop << 20 << 101 << 21;
    QTest::newRow("centre") << hbpCenter << 20 << 101 << 101 / 2 - 5;
    QTest::newRow("from bottom") << hbpFromBottom << 20 << 101 << 101 - 1 - 20 - 10;
    QTest::newRow("percent from top, 49.5 rounds up") << hbpPercentFromTop << 50 << 101 << 51;
    QTest::newRow("percent from top, 48.5 rounds down") << hbpPercentFromTop << 50 << 99 << 49;
    QTest::newRow("percent from bottom") << hbpPercentFromBottom << 50 << 101 << 101 - 1 - 50 - 10;
}

void TestVypPanel::barPlace()
{
    QFETCH(TVypHorizontalBarPosition, position);
    QFETCH(int, posY);
    QFETCH(int, height);
    QFETCH(int, top);

    TVypPanelHorizontalBar bar;
    bar.SetBarPosition(position);
    bar.SetPosY(posY);
    bar.SetHeight(10);
    bar.SetLeftMargin(3);
    const TVypPanelGeometry panel{100, height, 2, 0, 1, 1};
    QCOMPARE(bar.BarRect(panel), (TRect{5, top, 100, top + 10}));
}

void TestVypPanel::defaultBar()
{
    TVypPanel panel;
    panel.resize(40, 100);
    HideBorders(panel.Appearance());
    panel.Appearance().SetDrawGradient(false);
    panel.Appearance().SetBackgroundColor(Blue);
    panel.HorizontalBars().Add();
    QImage image = Render(panel);
    QVERIFY(RowIs(image, 19, Blue));
    QVERIFY(RowIs(image, 20, clBlack));
    QVERIFY(RowIs(image, 39, clBlack));
    QVERIFY(RowIs(image, 40, Blue));
    QCOMPARE(PixelAt(image, 0, 30), clBlack);
    QCOMPARE(PixelAt(image, 39, 30), clBlack);
    // Inside the frame: the default gradient (white to the button face) over the bar.
    QImage expected = FilledImage(40, 100);
    {
        QPainter painter(&expected);
        TVypCanvas canvas(painter);
        TVypGradientEx().Draw(canvas, TRect{0, 20, 40, 40});
    }
    for (int y = 21; y < 39; ++y)
        QCOMPARE(PixelAt(image, 10, y), PixelAt(expected, 10, y));
    QVERIFY(PixelAt(image, 10, 21) != PixelAt(image, 10, 38));

    // Height 0 or hidden: skipped entirely.
    panel.HorizontalBars().Items(0).SetHeight(0);
    QCOMPARE(ChangedPixels(Render(panel), Blue).size(), 0);
    panel.HorizontalBars().Items(0).SetHeight(20);
    panel.HorizontalBars().Items(0).SetVisible(false);
    QCOMPARE(ChangedPixels(Render(panel), Blue).size(), 0);
}

void TestVypPanel::lines()
{
    TVypPanel panel;
    panel.resize(41, 30);
    HideBorders(panel.Appearance());
    panel.Appearance().Borders().Left().SetVisible(true);
    panel.Appearance().Borders().Left().Pen().SetWidth(2);
    panel.Appearance().Borders().Left().Pen().SetColor(Green);
    panel.Appearance().SetDrawGradient(false);
    panel.Appearance().SetBackgroundColor(Blue);

    auto &centred = panel.VerticalLines().Add();
    centred.SetLinePosition(vlpCenter);
    centred.Pen().SetColor(Red);
    auto &clear = panel.VerticalLines().Add();
    clear.Pen().SetStyle(psClear);
    auto &thin = panel.VerticalLines().Add();
    thin.Pen().SetWidth(0);
    auto &wide = panel.HorizontalLines().Add();
    wide.SetPosY(20);
    wide.Pen().SetWidth(3);
    QImage image = Render(panel);
    // The centred line sits at W div 2 + left border - right border, from top to bottom.
    for (int y = 0; y < 30; ++y)
        if (y < 19 || y > 21)
            QCOMPARE(PixelAt(image, 20 + 2, y), Red);
    QCOMPARE(PixelAt(image, 21, 5), Blue);
    // Clear and zero-width pens draw nothing at PosX 10 + 2.
    QCOMPARE(PixelAt(image, 12, 5), Blue);
    // The 3-pixel horizontal line is one line 3 pixels wide around y = 22.
    int rows = 0;
    for (int y = 0; y < 30; ++y)
        rows += PixelAt(image, 30, y) == clBlack ? 1 : 0;
    QCOMPARE(rows, 3);
}

void TestVypPanel::captions()
{
    TVypPanel panel;
    panel.resize(120, 40);
    HideBorders(panel.Appearance());
    panel.Appearance().SetDrawGradient(false);
    panel.Appearance().SetBackgroundColor(clWhite);
    auto &blank = panel.Captions().Add();
    blank.SetText(QStringLiteral("   "));
    blank.Font().SetColor(clBlack);
    QCOMPARE(ChangedPixels(Render(panel), clWhite).size(), 0);

    auto &caption = panel.Captions().Add();
    caption.SetText(QStringLiteral("  A"));
    caption.Font().SetColor(clBlack);
    caption.SetMarginX(5);
    const QImage image = Render(panel);
    const QRect drawn = ChangedBounds(image, clWhite);
    const QFontMetrics metrics(caption.Font().ToQFont());
    QVERIFY(!drawn.isEmpty());
    // The leading spaces are written too (a pixel of smoothing may reach left of the letter).
    QVERIFY(drawn.left() >= 10 + 5 + metrics.horizontalAdvance(QStringLiteral("  ")) - 1);
    QVERIFY(drawn.top() >= 10);
    QVERIFY(drawn.bottom() < 10 + metrics.height());

    // Copying a caption takes its font and places, not its text.
    TVypPanelCaption copy;
    copy.Assign(caption);
    QCOMPARE(copy.MarginX(), 5);
    QVERIFY(copy.Text().isEmpty());
}

void TestVypPanel::decorationOrder()
{
    // Bars, vertical lines, horizontal lines, captions, then the borders: each paints over the
    // ones before it.
    TVypPanel panel;
    panel.resize(40, 40);
    panel.Appearance().SetDrawGradient(false);
    auto &bar = panel.HorizontalBars().Add();
    bar.SetPosY(0);
    bar.SetHeight(40);
    bar.SetDrawGradient(false);
    bar.SetBackgroundColor(Blue);
    bar.Border().SetWidth(0);
    auto &vertical = panel.VerticalLines().Add();
    vertical.Pen().SetColor(Red);
    auto &horizontal = panel.HorizontalLines().Add();
    horizontal.Pen().SetColor(Green);
    const QImage image = Render(panel);
    QCOMPARE(PixelAt(image, 20, 20), Blue);
    QCOMPARE(PixelAt(image, 11, 5), Red);  // PosX 10 + left border 1
    QCOMPARE(PixelAt(image, 11, 11), Green); // the horizontal line crosses over the vertical one
    QCOMPARE(PixelAt(image, 20, 0), ColorToRGB(clBtnHighlight)); // the border over the bar
}

void TestVypPanel::mouseWheel()
{
    TVypPanel panel;
    int delta = 0;
    Qt::KeyboardModifiers modifiers;
    QPoint position;
    panel.OnMouseWheel = [&](void *, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos, bool &) {
        delta = wheelDelta;
        modifiers = shift;
        position = mousePos;
    };
    QWheelEvent wheel(QPointF(3, 4), QPointF(103, 204), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&panel, &wheel);
    QCOMPARE(delta, -120);
    QCOMPARE(modifiers, Qt::KeyboardModifiers(Qt::ShiftModifier));
    QCOMPARE(position, QPoint(103, 204));
}

void TestVypPanel::droppedFiles()
{
    TVypBasicPanel panel;
    QStringList received;
    panel.OnDragDropFiles = [&](void *sender, const QStringList &fileNames) {
        if (sender == &panel)
            received = fileNames;
    };
    panel.setAcceptDrops(true); // the owner of the event makes the panel a drop target
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.mkv")), QUrl(QStringLiteral("https://example.org/x")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/c.ogv"))});
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the panel: outside a real drag the application does not route drops.
    static_cast<QObject &>(panel).event(&drop);
    QCOMPARE(received, (QStringList{"/tmp/a b.mkv", "/tmp/c.ogv"}));
    QVERIFY(drop.isAccepted());
}

void TestVypPanel::anchoredControlDeleted()
{
    QWidget parent;
    auto *panel = new TVypPanel(&parent);
    auto *label = new QWidget(&parent);
    panel->AnchoredControls().Top().SetControl(label);
    delete label;
    QVERIFY(!panel->AnchoredControls().Top().Control());
    panel->setGeometry(10, 10, 50, 20); // re-placing with the control gone does nothing
    QVERIFY(!Render(*panel).isNull());
}

QTEST_MAIN(TestVypPanel)
#include "tst_vyppanel.moc"
