#include "components/vynxflippanel.h"
#include "components/vypstyleservices.h"

#include "imagetesting.h"
#include "stylescope.h"

#include "base/colors.h"

#include <QApplication>
#include <QPalette>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>


namespace {

const TColor Red{0x0000FF};
const TColor Blue{0xFF0000};
const TColor Green{0x00FF00};
const TColor Halfway{0x800080}; // Red and Blue at 5 of 10 rows: 127.5 rounds to 128

QImage Render(QWidget &widget)
{
    QImage image = FilledImage(widget.width(), widget.height());
    widget.render(&image, QPoint(), QRegion(), {});
    return image;
}

class CarbonStyle : public TVypStyleServices
{
public:
    QString Name() const override { return QStringLiteral("Carbon"); }
    TColor PanelColor() const override { return Green; }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A 50 x 30 panel with a 10-pixel header in Red to Blue over a Green body, nothing in the header.
void SetUpPlain(TVyNxFlipPanel &panel)
{
    panel.resize(50, 30);
    panel.SetHeaderHeight(10);
    panel.SetAdaptiveColors(false);
    panel.SetHeaderColor(Red);
    panel.SetHeaderColorTo(Blue);
    panel.SetColor(Green);
    panel.SetShowButtons(false);
}

} // namespace

class TestVyNxFlipPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void collapseKeepsFullHeight();
    void collapseRaisesFullHeightToMinimum();
    void nestedPanelsFollow();
    void autoCollapseActsOnSiblingsOnly();
    void disallowedFlipIsIgnored();
    void collapsedPanelExpandsToGivenFullHeight();
    void expandingTakesHeightFromContents();
    void flippingTwiceKeepsEveryHeight_data();
    void flippingTwiceKeepsEveryHeight();
    void scalingScalesHeights();
    void headerFontFollowsFontUntilSetItself();
    void borderAndMarginsLeaveTheBodyToChildren();
    void clickFlips_data();
    void clickFlips();
    void headerStyles_data();
    void headerStyles();
    void hotHeaderHasFrameAndHotColours();
    void mouseRepaintsHeaderWhenItsHotLookChanges_data();
    void mouseRepaintsHeaderWhenItsHotLookChanges();
    void drawnButtonBox();
    void themedBranches();
    void captionStaysReadable();
    void flipRelayoutsAtOnceAndRepaintsOnlyWhatMoved_data();
    void flipRelayoutsAtOnceAndRepaintsOnlyWhatMoved();
    void acceleratorFlips();
    void sameRightCaptionDoesNotRepaint();
};

void TestVyNxFlipPanel::collapseKeepsFullHeight()
{
    TVyNxFlipPanel panel;
    panel.SetHeaderHeight(26);
    panel.SetHeight(150);
    int changes = 0;
    panel.OnChange = [&](void *sender) {
        QCOMPARE(sender, &panel);
        ++changes;
    };
    panel.Flip();
    QCOMPARE(panel.Expanded(), false);
    QCOMPARE(panel.Height(), 26);
    QCOMPARE(panel.FullHeight(), 150);
    panel.SetExpanded(true);
    QCOMPARE(panel.Height(), 150);
    QCOMPARE(changes, 2);
    panel.SetExpanded(true);
    QCOMPARE(changes, 2);
}

void TestVyNxFlipPanel::collapseRaisesFullHeightToMinimum()
{
    TVyNxFlipPanel panel;
    panel.SetHeaderHeight(18);
    panel.InnerMargins().SetTop(4);
    panel.SetHeight(10);
    panel.SetExpanded(false);
    QCOMPARE(panel.Height(), 22);
    QCOMPARE(panel.FullHeight(), 22);
    panel.SetExpanded(true);
    QCOMPARE(panel.Height(), 22);
}

void TestVyNxFlipPanel::nestedPanelsFollow()
{
    TVyNxFlipPanel outer;
    outer.SetHeight(300);
    auto *middle = new TVyNxFlipPanel(&outer);
    middle->SetHeight(200);
    auto *inner = new TVyNxFlipPanel(middle);
    inner->SetHeight(100);
    inner->SetExpanded(false);
    QCOMPARE(inner->Height(), 18);
    QCOMPARE(middle->Height(), 118);
    QCOMPARE(outer.Height(), 218);
    inner->SetExpanded(true);
    QCOMPARE(inner->Height(), 100);
    QCOMPARE(middle->Height(), 200);
    QCOMPARE(outer.Height(), 300);
}

void TestVyNxFlipPanel::autoCollapseActsOnSiblingsOnly()
{
    QWidget column;
    auto *first = new TVyNxFlipPanel(&column);
    auto *second = new TVyNxFlipPanel(&column);
    auto *nested = new TVyNxFlipPanel(first);
    QWidget other;
    auto *elsewhere = new TVyNxFlipPanel(&other);
    first->SetAutoCollapse(true);
    first->SetExpanded(false);
    QVERIFY(second->Expanded());
    QVERIFY(nested->Expanded());
    first->SetExpanded(true);
    QVERIFY(!second->Expanded());
    QVERIFY(nested->Expanded());
    QVERIFY(elsewhere->Expanded());
    // Collapsing never collapses others.
    second->SetExpanded(true);
    QVERIFY(first->Expanded());
}

void TestVyNxFlipPanel::disallowedFlipIsIgnored()
{
    TVyNxFlipPanel panel;
    bool changed = false;
    panel.OnChange = [&](void *) { changed = true; };
    panel.SetAllowFlip(false);
    panel.Flip();
    QVERIFY(panel.Expanded());
    QCOMPARE(panel.Height(), 200);
    QVERIFY(!changed);
}

void TestVyNxFlipPanel::collapsedPanelExpandsToGivenFullHeight()
{
    // A window builds a panel collapsed at its header height, then gives it its designed height.
    TVyNxFlipPanel panel;
    panel.SetHeaderHeight(26);
    panel.SetHeight(26);
    panel.SetExpanded(false);
    panel.SetFullHeight(386);
    QCOMPARE(panel.Height(), 26);
    panel.SetExpanded(true);
    QCOMPARE(panel.Height(), 386);
}

// A panel with a layout expands to what its contents need now, not to a height it remembered.
void TestVyNxFlipPanel::expandingTakesHeightFromContents()
{
    TVyNxFlipPanel panel;
    panel.SetHeaderHeight(26);
    auto *body = new QVBoxLayout(&panel);
    auto *content = new QWidget;
    content->setFixedHeight(100);
    body->addWidget(content);
    panel.SetHeight(60);
    panel.SetExpanded(false);
    content->setFixedHeight(150);
    panel.SetExpanded(true);
    const int needed = panel.contentsMargins().top() + body->contentsMargins().top() + 150
        + body->contentsMargins().bottom() + panel.contentsMargins().bottom();
    QCOMPARE(panel.Height(), needed);
    QCOMPARE(panel.FullHeight(), needed);
    // Contents that shrink while the panel is open count at the next expand.
    content->setFixedHeight(80);
    panel.Flip();
    panel.Flip();
    QCOMPARE(panel.Height(), needed - 70);
}

void TestVyNxFlipPanel::flippingTwiceKeepsEveryHeight_data()
{
    QTest::addColumn<int>("flipped");
    for (int i = 0; i < 5; ++i)
        QTest::newRow(QByteArray::number(i)) << i;
}

// A column of panels in a scroll area, taller than its window: whichever panel is collapsed and
// expanded again, the others end at their heights. While the column grows back, its layout
// squeezes the tallest panel for a moment, and a page control inside resizes with it.
void TestVyNxFlipPanel::flippingTwiceKeepsEveryHeight()
{
    QFETCH(int, flipped);
    QScrollArea area;
    area.setWidgetResizable(true);
    auto *column = new QWidget;
    column->setAttribute(Qt::WA_StaticContents);
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    const QList<int> heights{84, 363, 220, 200, 218};
    std::vector<TVyNxFlipPanel *> panels;
    for (const int height : heights) {
        auto *panel = new TVyNxFlipPanel;
        panel->SetHeaderHeight(22);
        auto *body = new QVBoxLayout(panel);
        auto *pages = new QTabWidget;
        auto *page = new QWidget;
        page->setMinimumHeight(height - 80);
        pages->addTab(page, QStringLiteral("Page"));
        body->addWidget(pages);
        panel->SetHeight(height);
        layout->addWidget(panel);
        panels.push_back(panel);
    }
    layout->addStretch(1);
    area.setWidget(column);
    area.resize(500, 763);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCoreApplication::processEvents();
    TVyNxFlipPanel *toggled = panels[size_t(flipped)];
    toggled->Flip();
    QCoreApplication::processEvents();
    toggled->Flip();
    QCoreApplication::processEvents();
    for (size_t i = 0; i < panels.size(); ++i)
        QCOMPARE(panels[i]->height(), panels[i] == toggled ? toggled->FullHeight() : heights[qsizetype(i)]);
    QCOMPARE(toggled->FullHeight(), toggled->layout()->totalSizeHint().height());
}

void TestVyNxFlipPanel::scalingScalesHeights()
{
    TVyNxFlipPanel panel;
    panel.SetHeaderHeight(26);
    panel.InnerMargins().SetTop(5);
    panel.SetHeight(101);
    panel.ChangeScale(3, 2);
    QCOMPARE(panel.HeaderHeight(), 39);
    QCOMPARE(panel.Height(), 151);
    QCOMPARE(panel.InnerMargins().Top(), 7);
    panel.SetExpanded(false);
    QCOMPARE(panel.Height(), 46);
    QCOMPARE(panel.FullHeight(), 151);
}

void TestVyNxFlipPanel::headerFontFollowsFontUntilSetItself()
{
    TVyNxFlipPanel panel;
    panel.Font().SetSize(11);
    QCOMPARE(panel.HeaderFont().Size(), 11);
    QVERIFY(panel.ParentHeaderFont());
    panel.HeaderFont().SetStyle(fsBold);
    QVERIFY(!panel.ParentHeaderFont());
    panel.Font().SetSize(13);
    QCOMPARE(panel.HeaderFont().Size(), 11);
    panel.SetParentHeaderFont(true);
    QCOMPARE(panel.HeaderFont(), panel.Font());
    QVERIFY(panel.ParentHeaderFont());
}

void TestVyNxFlipPanel::borderAndMarginsLeaveTheBodyToChildren()
{
    TVyNxFlipPanel panel;
    SetUpPlain(panel);
    panel.SetBorderWidth(2);
    panel.SetBorderColor(Blue);
    panel.InnerMargins().SetLeft(3);
    panel.InnerMargins().SetTop(4);
    panel.InnerMargins().SetRight(5);
    panel.InnerMargins().SetBottom(6);
    // A layout on the panel places its children in the body, inside the border and the margins.
    QCOMPARE(panel.contentsMargins(), QMargins(5, 16, 7, 8));
    const QImage image = Render(panel);
    QCOMPARE(PixelAt(image, 0, 0), Blue);
    QCOMPARE(PixelAt(image, 1, 29), Blue);
    QCOMPARE(PixelAt(image, 2, 2), Red);
    QCOMPARE(PixelAt(image, 2, 12), Green);
    panel.SetAdaptiveColors(true);
    QCOMPARE(PixelAt(Render(panel), 49, 10), SchemeColor(csDefault, sciBorder));
}

void TestVyNxFlipPanel::clickFlips_data()
{
    QTest::addColumn<int>("flipKind");
    QTest::addColumn<bool>("showButtons");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("flips");
    // Header 18 high, button at (4, 4) size 9 x 9.
    QTest::newRow("header and button: header") << int(fkHeaderAndButton) << true << QPoint(100, 9) << int(Qt::LeftButton) << true;
    QTest::newRow("header and button: bottom edge") << int(fkHeaderAndButton) << true << QPoint(100, 18) << int(Qt::LeftButton) << false;
    QTest::newRow("header and button: body") << int(fkHeaderAndButton) << true << QPoint(100, 50) << int(Qt::LeftButton) << false;
    QTest::newRow("header and button: right button") << int(fkHeaderAndButton) << true << QPoint(100, 9) << int(Qt::RightButton) << false;
    QTest::newRow("button: in the button") << int(fkButton) << true << QPoint(8, 8) << int(Qt::LeftButton) << true;
    QTest::newRow("button: right edge") << int(fkButton) << true << QPoint(13, 8) << int(Qt::LeftButton) << false;
    QTest::newRow("button: header beside it") << int(fkButton) << true << QPoint(100, 9) << int(Qt::LeftButton) << false;
    QTest::newRow("button: hidden buttons") << int(fkButton) << false << QPoint(8, 8) << int(Qt::LeftButton) << false;
    QTest::newRow("none") << int(fkNone) << true << QPoint(8, 8) << int(Qt::LeftButton) << false;
}

void TestVyNxFlipPanel::clickFlips()
{
    QFETCH(int, flipKind);
    QFETCH(bool, showButtons);
    QFETCH(QPoint, point);
    QFETCH(int, button);
    QFETCH(bool, flips);
    TVyNxFlipPanel panel;
    panel.SetFlipKind(TFlipKind(flipKind));
    panel.SetShowButtons(showButtons);
    QTest::mouseClick(&panel, Qt::MouseButton(button), {}, point);
    QCOMPARE(panel.Expanded(), !flips);
}

void TestVyNxFlipPanel::headerStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<TColor>("expected");
    QTest::newRow("solid") << int(hsSolid) << QPoint(0, 9) << Red;
    QTest::newRow("solid body") << int(hsSolid) << QPoint(0, 10) << Green;
    QTest::newRow("auto without a style") << int(hsAuto) << QPoint(10, 5) << Red;
    QTest::newRow("gradient top") << int(hsGradient) << QPoint(10, 0) << Red;
    QTest::newRow("gradient middle") << int(hsGradient) << QPoint(10, 5) << Halfway;
    QTest::newRow("inverse gradient top") << int(hsInverseGradient) << QPoint(10, 0) << Blue;
    QTest::newRow("fade away left") << int(hsFadeAway) << QPoint(0, 5) << Blue;
    QTest::newRow("fade away middle") << int(hsFadeAway) << QPoint(25, 5) << Halfway;
    QTest::newRow("top gradient top") << int(hsTopGradient) << QPoint(0, 0) << Red;
    QTest::newRow("top gradient below it") << int(hsTopGradient) << QPoint(0, 4) << Blue;
    QTest::newRow("top gradient body") << int(hsTopGradient) << QPoint(0, 20) << Green;
    QTest::newRow("transparent") << int(hsTransparent) << QPoint(10, 5) << TestBackground;
    QTest::newRow("vista lower half") << int(hsVista) << QPoint(10, 5) << clBlack;
    QTest::newRow("windows live outer frame") << int(hsWindowsLive) << QPoint(0, 0) << Red;
    QTest::newRow("windows live inner frame") << int(hsWindowsLive) << QPoint(1, 1) << Green;
    QTest::newRow("windows live lower part") << int(hsWindowsLive) << QPoint(10, 6) << Red;
}

void TestVyNxFlipPanel::headerStyles()
{
    QFETCH(int, style);
    QFETCH(QPoint, point);
    QFETCH(TColor, expected);
    TVyNxFlipPanel panel;
    SetUpPlain(panel);
    panel.SetHeaderTopGradientSize(4);
    panel.SetHeaderStyle(THeaderStyle(style));
    const QImage image = Render(panel);
    QCOMPARE(PixelAt(image, point.x(), point.y()), expected);
}

void TestVyNxFlipPanel::hotHeaderHasFrameAndHotColours()
{
    TVyNxFlipPanel panel;
    SetUpPlain(panel);
    panel.SetHeaderHotTrack(true);
    panel.SetHeaderHotColor(Green);
    panel.SetHeaderHotBorderColor(Blue);
    panel.SetHeaderExpandedBottomLineColor(Red);
    panel.MouseInControl = true;
    panel.MouseInHeader = true;
    QImage image = Render(panel);
    QVERIFY(panel.HotPainted);
    QCOMPARE(PixelAt(image, 0, 0), Blue);
    QCOMPARE(PixelAt(image, 49, 9), Blue);
    QCOMPARE(PixelAt(image, 10, 5), Green);

    panel.MouseInHeader = false;
    image = Render(panel);
    QVERIFY(!panel.HotPainted);
    QCOMPARE(PixelAt(image, 0, 0), Red);
    QCOMPARE(PixelAt(image, 10, 9), Red); // the bottom line while expanded
}

void TestVyNxFlipPanel::mouseRepaintsHeaderWhenItsHotLookChanges_data()
{
    QTest::addColumn<bool>("hotTrack");
    QTest::newRow("hot track") << true;
    // The triangle alone turns hot; leaving the header must still repaint it.
    QTest::newRow("triangle only") << false;
}

void TestVyNxFlipPanel::mouseRepaintsHeaderWhenItsHotLookChanges()
{
    QFETCH(bool, hotTrack);
    QWidget window;
    auto *panel = new TVyNxFlipPanel(&window);
    panel->SetHeaderHotTrack(hotTrack);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    PaintCounter counter(panel);
    const auto paintsAfterMoveTo = [&](QPoint pos) {
        counter.count = 0;
        QTest::mouseMove(panel, pos);
        QCoreApplication::processEvents();
        return counter.count;
    };
    QVERIFY(paintsAfterMoveTo(QPoint(50, 8)) > 0);
    QVERIFY(panel->MouseInControl);
    QCOMPARE(panel->HotPainted, hotTrack);
    QCOMPARE(paintsAfterMoveTo(QPoint(60, 9)), 0);
    QVERIFY(paintsAfterMoveTo(QPoint(60, 100)) > 0);
    QVERIFY(!panel->HotPainted);
    QCOMPARE(paintsAfterMoveTo(QPoint(70, 110)), 0);
}

void TestVyNxFlipPanel::drawnButtonBox()
{
    TVyNxFlipPanel panel;
    SetUpPlain(panel);
    panel.SetHeaderHeight(20);
    panel.SetShowButtons(true);
    panel.SetToggleTriangle(false);
    // Box at (4, 5): the frame, the minus while expanded, the plus while collapsed.
    QImage image = Render(panel);
    QCOMPARE(PixelAt(image, 4, 5), ColorToRGB(clGrayText));
    QCOMPARE(PixelAt(image, 12, 13), ColorToRGB(clGrayText));
    QCOMPARE(PixelAt(image, 6, 9), clBlack);
    QCOMPARE(PixelAt(image, 10, 9), clBlack);
    QCOMPARE(PixelAt(image, 11, 9), Red);
    QCOMPARE(PixelAt(image, 8, 7), Red);
    panel.SetExpanded(false);
    image = Render(panel);
    QCOMPARE(PixelAt(image, 8, 7), clBlack);
    QCOMPARE(PixelAt(image, 8, 11), clBlack);
    // Right to left: the box at the right end, 4 pixels in from the edge.
    panel.SetDrawDirection(diRightToLeft);
    image = Render(panel);
    QCOMPARE(PixelAt(image, 37, 5), ColorToRGB(clGrayText));
    QCOMPARE(PixelAt(image, 45, 13), ColorToRGB(clGrayText));
    QCOMPARE(PixelAt(image, 4, 5), Red);
}

void TestVyNxFlipPanel::themedBranches()
{
    CarbonStyle style;
    StyleScope scope(&style);
    TVyNxFlipPanel panel;
    SetUpPlain(panel);
    panel.SetHeaderHeight(20);
    panel.SetHeaderStyle(hsAuto);
    panel.SetShowButtons(true);
    panel.SetToggleTriangle(false);
    QImage picture(9, 9, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    panel.SetCollapseGlyph(picture);
    // The style's panel colour fills the header; the button is the collapse picture at
    // (4, 20 / 2 - 9 / 2 - 1).
    const QImage image = Render(panel);
    QCOMPARE(PixelAt(image, 30, 2), Green);
    QCOMPARE(PixelAt(image, 4, 5), Blue);
    QCOMPARE(PixelAt(image, 12, 13), Blue);
    QCOMPARE(PixelAt(image, 13, 5), Green);
}

void TestVyNxFlipPanel::captionStaysReadable()
{
    // A dark palette's light text on the light grey header is written in black instead; a colour
    // of the panel's own is kept.
    const QPalette previous = QApplication::palette();
    QPalette dark = previous;
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    QApplication::setPalette(dark);
    TVyNxFlipPanel panel;
    SetUpPlain(panel);
    panel.resize(120, 30);
    panel.SetHeaderHeight(20);
    panel.SetHeaderColor(TColor(0xC0C0C0));
    panel.SetCaption(QStringLiteral("WWW"));
    const auto countPixels = [](const QImage &image, TColor color) {
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < image.width(); ++x)
                count += PixelAt(image, x, y) == color ? 1 : 0;
        return count;
    };
    QVERIFY(countPixels(Render(panel), clBlack) > 0);
    panel.HeaderFont().SetColor(Red);
    const QImage image = Render(panel);
    QVERIFY(countPixels(image, Red) > 0);
    QCOMPARE(countPixels(image, clBlack), 0);
    QApplication::setPalette(previous);
}

void TestVyNxFlipPanel::flipRelayoutsAtOnceAndRepaintsOnlyWhatMoved_data()
{
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("column") << false;
    QTest::newRow("column in a scroll area") << true;
}

void TestVyNxFlipPanel::flipRelayoutsAtOnceAndRepaintsOnlyWhatMoved()
{
    QFETCH(bool, scrolled);
    QScrollArea area;
    area.setWidgetResizable(true);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    std::vector<TVyNxFlipPanel *> panels;
    for (int i = 0; i < 5; ++i) {
        auto *panel = new TVyNxFlipPanel;
        panel->SetHeaderHeight(26);
        panel->SetHeight(100);
        layout->addWidget(panel);
        panels.push_back(panel);
    }
    layout->addStretch();
    std::unique_ptr<QWidget> alone;
    QWidget *window = column;
    if (scrolled) {
        // The content resizes with the panels: only its new or changed parts need painting.
        column->setAttribute(Qt::WA_StaticContents);
        area.setWidget(column);
        window = &area;
    } else {
        alone.reset(column);
    }
    window->resize(240, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    PaintCounter above(panels[0]);
    PaintCounter flipped(panels[2]);

    panels[2]->SetExpanded(false);
    // No event has run yet, and the panels below already sit under the collapsed one.
    QCOMPARE(panels[2]->height(), 26);
    QCOMPARE(panels[3]->y(), panels[2]->y() + 26);
    QCOMPARE(panels[4]->y(), panels[3]->y() + 100);
    QTRY_VERIFY(flipped.count > 0);
    QCOMPARE(above.count, 0);

    panels[2]->SetExpanded(true);
    QCOMPARE(panels[3]->y(), panels[2]->y() + 100);
}

void TestVyNxFlipPanel::acceleratorFlips()
{
    QWidget window;
    auto *panel = new TVyNxFlipPanel(&window);
    panel->SetCaption(QStringLiteral("&Video"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    QVERIFY(!panel->Expanded());
    panel->SetCaption(QStringLiteral("&Audio"));
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    QVERIFY(!panel->Expanded());
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    QVERIFY(panel->Expanded());
}

void TestVyNxFlipPanel::sameRightCaptionDoesNotRepaint()
{
    QWidget window;
    auto *panel = new TVyNxFlipPanel(&window);
    panel->SetRightCaption(QStringLiteral("Theora"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    PaintCounter counter(panel);
    panel->SetRightCaption(QStringLiteral("Theora"));
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, 0);
    panel->SetRightCaption(QStringLiteral("Vorbis"));
    QTRY_VERIFY(counter.count > 0);
}

QTEST_MAIN(TestVyNxFlipPanel)
#include "tst_vynxflippanel.moc"
