/*
 * Tests the splitter bar on two levels. Free functions that pick the neighbour, compute bounds,
 * check a size, place gradient bands or locate the INI entry get plain values, so their arithmetic
 * is tested without a window. Drags, double clicks, persistence and painting run on a real
 * TVyAdvSplitter inside a Window, whose starting state the expected widths rest on: window 400,
 * panel 100, bar 6, minimum 80, auto-snap off. Mouse events go in; the panel's width and
 * Sizes().Last come out. A stored size passes from one Window to the next through an INI file in a
 * temporary folder.
 */
#include "components/vyadvsplitter.h"

#include "tests/components/imagetesting.h"

#include "base/colors.h"
#include "base/meminifile.h"

#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// QFETCH and addColumn carry values through Qt's meta-type system, so each custom column type has
// to be declared to it. The macro specialises a Qt template and therefore stands at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TAlign)
Q_DECLARE_METATYPE(TSplitterGripStyle)
Q_DECLARE_METATYPE(TDblClickAction)

using Siblings = std::vector<TSplitterSibling>;
Q_DECLARE_METATYPE(Siblings)

namespace {

// Red sits in the low byte of a TColor, so the pen is pure red, the brush pure blue and the border
// pure green. The five values differ from each other, so a sampled pixel tells which setting
// painted it.
constexpr TColor BarColor{0xDFDFDFu};
constexpr TColor HotColor{0xC7C6C5u};
constexpr TColor PenColor{0x0000FFu};
constexpr TColor BrushColor{0xFF0000u};
constexpr TColor BorderColor{0x00FF00u};

// How the window's children are placed: by the window's layout, by a layout nested in it (as a
// window's body row under its tool bar), or by hand.
enum TPlacement { ByLayout, ByNestedLayout, Alone };

// A 400 x 200 window: a filler on the left and a 100-pixel panel on the right, with a
// 6-pixel right-aligned splitter between them, as the main window has it. A layout places
// them, or they stand alone at their places. panelMinimum gives the panel contents that need
// that width.
struct Window
{
    // Leaves the window shown and laid out, so a test can read widths and send mouse events at
    // once. Each placement gives the same picture: the filler or empty space takes 400 - 6 - 100 =
    // 294 pixels, the bar starts at 294 and the panel at 300.
    explicit Window(TPlacement placement = ByLayout, int panelMinimum = 0)
    {
        parent.resize(400, 200);
        splitter->setObjectName(QStringLiteral("spTest"));
        // Right alignment makes the panel after the bar the one that is resized, so moving the bar
        // to the left widens it.
        splitter->SetAlign(alRight);
        splitter->SetMinSize(80);
        // Auto-snap starts switched off, so a drag below 80 stops at 80. Tests that want the
        // collapse to zero turn it on themselves.
        splitter->SetAutoSnap(false);
        if (panelMinimum > 0) {
            auto *contents = new QWidget(panel);
            contents->setMinimumWidth(panelMinimum);
            (new QHBoxLayout(panel))->addWidget(contents);
            // Without margins the panel's own minimum is exactly the width of its contents, so a
            // panelMinimum of 95 means a panel of at least 95.
            panel->layout()->setContentsMargins(0, 0, 0, 0);
        }
        if (placement == Alone) {
            // No layout gives the filler a place here, so it is hidden and does not count as a
            // visible neighbour of the bar.
            filler->hide();
            panel->setGeometry(300, 0, 100, 200);
            splitter->setGeometry(294, 0, 6, 200);
        } else {
            // When nested, the window's own layout is a vertical box and the three widgets sit in
            // a row inside it, so the bar's neighbours are not items of the window's top layout.
            // Otherwise both pointers name the same box, and the loop below merely sets it twice.
            const bool nested = placement == ByNestedLayout;
            auto *layout = new QBoxLayout(nested ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, &parent);
            QBoxLayout *row = nested ? new QHBoxLayout : layout;
            for (QBoxLayout *box : {layout, row}) {
                box->setContentsMargins(0, 0, 0, 0);
                box->setSpacing(0);
            }
            if (nested)
                layout->addLayout(row);
            // The stretch of 1 lets the filler absorb whatever width the bar and the panel give up
            // or take.
            row->addWidget(filler, 1);
            row->addWidget(splitter);
            row->addWidget(panel);
            // Fixed widths hold the bar at 6 and the panel at 100 however the layout shares out
            // the rest. A drag in a layout therefore has to change the panel's width constraint
            // too, or the next layout run would undo it.
            splitter->setFixedWidth(6);
            panel->setFixedWidth(100);
        }
        parent.show();
        // Running the layout now gives the children their places before the test body reads them,
        // instead of waiting for the event loop.
        if (parent.layout())
            parent.layout()->activate();
    }

    [[nodiscard]] int panelWidth() const { return panel->width(); }

    // Has to be declared before the three pointers, because their initialisers pass its address as
    // the parent. It owns the widgets and deletes them when the Window goes out of scope, which
    // ends the splitter's life as well.
    QWidget parent;
    QWidget *panel = new QWidget(&parent);
    TVyAdvSplitter *splitter = new TVyAdvSplitter(&parent);
    QWidget *filler = new QWidget(&parent);
};

// Turns a position and a size into the edges that TRect holds. Right and bottom are exclusive:
// bounds(100, 0, 6, 200) ends at 106, which is also where a touching neighbour begins.
TRect bounds(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so a test that cares
// whether the file exists has to ask that separately.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The splitter bar: its colours, the geometry of finding and resizing its control, the resize
// check, drags and double clicks, persistence in an INI file, and the painted bar.
class TestVyAdvSplitter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots in the order of declaration. A slot ending in _data is not a test
    // itself: it fills the rows for the slot of the same name, which then runs once per row.
    void appearanceDefaults();
    void appearanceWrites_data();
    void appearanceWrites();
    void appearanceAssign();
    void findControl_data();
    void findControl();
    void resizedBounds_data();
    void resizedBounds();
    void resizeCheck_data();
    void resizeCheck();
    void snapFix_data();
    void snapFix();
    void drag_data();
    void drag();
    void doubleClick_data();
    void doubleClick();
    void moveAfterADoubleClickKeepsItsSize_data();
    void moveAfterADoubleClickKeepsItsSize();
    void gradientAxis_data();
    void gradientAxis();
    void gradientBandsRoundHalvesToEven_data();
    void gradientBandsRoundHalvesToEven();
    void gradientBandsSpanTheColours();
    void iniPlace_data();
    void iniPlace();
    void sizeSurvivesARestart();
    void nothingStoredLeavesTheSize_data();
    void nothingStoredLeavesTheSize();
    void painting_data();
    void painting();
    void version();
};

void TestVyAdvSplitter::appearanceDefaults()
{
    // The other appearance tests lean on these defaults: a write counts as unchanged when it
    // repeats one of them, and Assign is checked against the ones it leaves alone.
    const TSplitterAppearance a;
    QCOMPARE(a.BorderColor(), clNone);
    QCOMPARE(a.BorderColorHot(), clNone);
    QCOMPARE(a.Color(), TColor(0xFFFFFFu));
    QCOMPARE(a.ColorTo(), TColor(0xC0C0C0u));
    QCOMPARE(a.ColorHot(), TColor(0xFFFFFFu));
    QCOMPARE(a.ColorHotTo(), TColor(0x808080u));
    QCOMPARE(a.Direction(), gdHorizontal);
    QCOMPARE(a.DirectionType(), dtAuto);
    QCOMPARE(a.GripBrushColor(), TColor(0xA5A5A5u));
    QCOMPARE(a.GripPenColor(), TColor(0xA5A5A5u));
    QCOMPARE(a.Steps(), 64);
}

using AppearanceWrite = std::function<void(TSplitterAppearance &)>;
// Each row carries its setter call as a function, so one test body serves every property.
Q_DECLARE_METATYPE(AppearanceWrite)

void TestVyAdvSplitter::appearanceWrites_data()
{
    QTest::addColumn<AppearanceWrite>("write");
    QTest::addColumn<bool>("fires");

    QTest::newRow("Color") << AppearanceWrite([](auto &a) { a.SetColor(clRed); }) << true;
    // White is already the default, so this write changes nothing and must not notify. The same
    // holds for the horizontal direction below.
    QTest::newRow("Color unchanged") << AppearanceWrite([](auto &a) { a.SetColor(TColor(0xFFFFFFu)); }) << false;
    QTest::newRow("ColorTo") << AppearanceWrite([](auto &a) { a.SetColorTo(clRed); }) << true;
    QTest::newRow("ColorHot") << AppearanceWrite([](auto &a) { a.SetColorHot(clRed); }) << true;
    QTest::newRow("ColorHotTo") << AppearanceWrite([](auto &a) { a.SetColorHotTo(clRed); }) << true;
    QTest::newRow("BorderColor") << AppearanceWrite([](auto &a) { a.SetBorderColor(clRed); }) << true;
    QTest::newRow("BorderColorHot") << AppearanceWrite([](auto &a) { a.SetBorderColorHot(clRed); }) << true;
    QTest::newRow("Direction") << AppearanceWrite([](auto &a) { a.SetDirection(gdVertical); }) << true;
    QTest::newRow("Direction unchanged") << AppearanceWrite([](auto &a) { a.SetDirection(gdHorizontal); }) << false;
    // These three rows do change the stored value, yet no notification is expected. Code that
    // alters them must not count on OnChange to bring about a repaint.
    QTest::newRow("DirectionType stores") << AppearanceWrite([](auto &a) { a.SetDirectionType(dtFixed); }) << false;
    QTest::newRow("GripPenColor stores") << AppearanceWrite([](auto &a) { a.SetGripPenColor(clRed); }) << false;
    QTest::newRow("GripBrushColor stores") << AppearanceWrite([](auto &a) { a.SetGripBrushColor(clRed); }) << false;
}

void TestVyAdvSplitter::appearanceWrites()
{
    QFETCH(AppearanceWrite, write);
    QFETCH(bool, fires);

    TSplitterAppearance a;
    int changes = 0;
    // A failing QCOMPARE leaves just this lambda, before the increment, so a wrong sender also
    // shows up as a missing change in the count below.
    a.OnChange = [&](void *sender) {
        QCOMPARE(sender, static_cast<void *>(&a));
        ++changes;
    };
    write(a);
    QCOMPARE(changes, fires ? 1 : 0);
}

void TestVyAdvSplitter::appearanceAssign()
{
    TSplitterAppearance source;
    // Each value differs from its default, so a property that Assign skips keeps a recognisable
    // value in the target.
    source.SetColor(clRed);
    source.SetColorTo(clLime);
    source.SetColorHot(clBlue);
    source.SetColorHotTo(clYellow);
    source.SetBorderColor(clAqua);
    source.SetBorderColorHot(clFuchsia);
    source.SetDirection(gdVertical);
    source.SetDirectionType(dtFixed);
    source.SetGripPenColor(clNavy);
    source.SetGripBrushColor(clTeal);

    TSplitterAppearance target;
    int changes = 0;
    target.OnChange = [&](void *) { ++changes; };
    target.Assign(source);
    // Seven values are copied but the listener hears of it once, so Assign cannot simply let every
    // setter notify on its own.
    QCOMPARE(changes, 1);
    QCOMPARE(target.Color(), clRed);
    QCOMPARE(target.ColorTo(), clLime);
    QCOMPARE(target.ColorHot(), clBlue);
    QCOMPARE(target.ColorHotTo(), clYellow);
    QCOMPARE(target.BorderColor(), clAqua);
    QCOMPARE(target.BorderColorHot(), clFuchsia);
    QCOMPARE(target.Direction(), gdVertical);
    // The direction type and the grip colours are the target's own.
    QCOMPARE(target.DirectionType(), dtAuto);
    QCOMPARE(target.GripPenColor(), TColor(0xA5A5A5u));
    QCOMPARE(target.GripBrushColor(), TColor(0xA5A5A5u));
}

// Each row gives the alignment, the bar and its siblings, and expects the index of the sibling
// that the bar resizes, or -1 for none. A match means that the sibling's edge touches the bar on
// the aligned side.
void TestVyAdvSplitter::findControl_data()
{
    QTest::addColumn<TAlign>("align");
    QTest::addColumn<TRect>("splitter");
    QTest::addColumn<Siblings>("siblings");
    QTest::addColumn<int>("expected");

    // The vertical bar covers x from 100 to 106 and the horizontal one y from 100 to 106. So a
    // left or top neighbour has to end at 100, and a right or bottom one has to begin at 106.
    const TRect vertical = bounds(100, 0, 6, 200);
    const TRect horizontal = bounds(0, 100, 400, 6);
    QTest::newRow("left: the control before it")
        << alLeft << vertical << Siblings{{bounds(106, 0, 50, 200)}, {bounds(0, 0, 100, 200)}} << 1;
    QTest::newRow("right: the control after it")
        << alRight << vertical << Siblings{{bounds(0, 0, 100, 200)}, {bounds(106, 0, 50, 200)}} << 1;
    QTest::newRow("top: the control above it")
        << alTop << horizontal << Siblings{{bounds(0, 106, 400, 50)}, {bounds(0, 0, 400, 100)}} << 1;
    QTest::newRow("bottom: the control below it")
        << alBottom << horizontal << Siblings{{bounds(0, 0, 400, 100)}, {bounds(0, 106, 400, 50)}} << 1;
    // The two flags of a sibling are visible and enabled, in that order, and both are true when
    // left out. The first two entries touch the bar but fail one flag each, so index 2 is found.
    QTest::newRow("hidden and disabled ones are passed over")
        << alRight << vertical
        << Siblings{{bounds(106, 0, 50, 200), false, true}, {bounds(106, 0, 50, 200), true, false},
                    {bounds(106, 0, 50, 200)}}
        << 2;
    QTest::newRow("the first in child order wins")
        << alRight << vertical << Siblings{{bounds(106, 0, 50, 200)}, {bounds(106, 0, 60, 200)}} << 0;
    // A control collapsed to nothing must still be found, since otherwise the bar could not open
    // it again.
    QTest::newRow("right: a neighbour collapsed to zero width")
        << alRight << vertical << Siblings{{bounds(106, 0, 0, 200)}} << 0;
    QTest::newRow("left: a neighbour collapsed to zero width")
        << alLeft << vertical << Siblings{{bounds(100, 0, 0, 200)}} << 0;
    QTest::newRow("top: a neighbour collapsed to zero height")
        << alTop << horizontal << Siblings{{bounds(0, 100, 400, 0)}} << 0;
    QTest::newRow("bottom: a neighbour collapsed to zero height")
        << alBottom << horizontal << Siblings{{bounds(0, 106, 400, 0)}} << 0;
    // One pixel is enough to break the contact: the control begins at 107 while the bar ends at
    // 106.
    QTest::newRow("a gap leaves no control")
        << alRight << vertical << Siblings{{bounds(107, 0, 50, 200)}} << -1;
    QTest::newRow("no alignment, no control") << alNone << vertical << Siblings{{bounds(106, 0, 50, 200)}} << -1;
    QTest::newRow("client alignment, no control")
        << alClient << vertical << Siblings{{bounds(0, 0, 100, 200)}, {bounds(106, 0, 50, 200)}} << -1;
}

void TestVyAdvSplitter::findControl()
{
    QFETCH(TAlign, align);
    QFETCH(TRect, splitter);
    QFETCH(Siblings, siblings);
    QFETCH(int, expected);

    QCOMPARE(FindSplitterControl(align, splitter, siblings), expected);
}

// The edge away from the bar stays put and the edge at the bar moves. For a right-aligned control
// from 300 to 400 and a new size of 150, the left edge becomes 400 - 150 = 250 and the 6-pixel bar
// goes to 244.
void TestVyAdvSplitter::resizedBounds_data()
{
    QTest::addColumn<TAlign>("align");
    QTest::addColumn<TRect>("control");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<TRect>("expected");
    QTest::addColumn<TRect>("splitterAfter");

    QTest::newRow("left grows to the right")
        << alLeft << bounds(0, 0, 100, 200) << 150 << bounds(0, 0, 150, 200) << bounds(150, 0, 6, 200);
    QTest::newRow("right keeps its right edge")
        << alRight << bounds(300, 0, 100, 200) << 150 << bounds(250, 0, 150, 200) << bounds(244, 0, 6, 200);
    QTest::newRow("top grows downwards")
        << alTop << bounds(0, 0, 400, 100) << 40 << bounds(0, 0, 400, 40) << bounds(0, 40, 400, 6);
    QTest::newRow("bottom keeps its bottom edge")
        << alBottom << bounds(0, 150, 400, 50) << 80 << bounds(0, 120, 400, 80) << bounds(0, 114, 400, 6);
    // At size zero the control keeps its right edge as an empty rectangle at 400, and the bar ends
    // there too.
    QTest::newRow("right collapsed to zero")
        << alRight << bounds(300, 0, 100, 200) << 0 << bounds(400, 0, 0, 200) << bounds(394, 0, 6, 200);
}

void TestVyAdvSplitter::resizedBounds()
{
    QFETCH(TAlign, align);
    QFETCH(TRect, control);
    QFETCH(int, newSize);
    QFETCH(TRect, expected);
    QFETCH(TRect, splitterAfter);

    const TRect resized = ResizedControlBounds(align, control, newSize);
    QCOMPARE(resized, expected);
    // Reading the size back from the new bounds has to give the requested size, so the two
    // functions agree on which dimension an alignment resizes.
    QCOMPARE(SplitterControlSize(align, resized), newSize);
    const bool vertical = align == alLeft || align == alRight;
    // The bar starts far away at 1000, so its final place can come only from the resized control.
    // Its thickness of 6 and its length have to survive the move.
    const TRect splitter = vertical ? bounds(1000, 0, 6, 200) : bounds(0, 1000, 400, 6);
    QCOMPARE(SplitterBoundsBeside(align, resized, splitter), splitterAfter);
}

// Fixes the order of the check: the handler sees the proposed size first and may change or refuse
// it, and the snap is then applied to what the handler left.
void TestVyAdvSplitter::resizeCheck_data()
{
    QTest::addColumn<TCanResizeEvent>("handler");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<bool>("autoSnap");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("expected");

    // An unset handler accepts the size as it is.
    const TCanResizeEvent none;
    const TCanResizeEvent refuse = [](void *, int &, bool &accept) { accept = false; };
    const TCanResizeEvent atLeast120 = [](void *, int &size, bool &) { size = std::max(size, 120); };
    const TCanResizeEvent halve = [](void *, int &size, bool &) { size /= 2; };
    QTest::newRow("above the minimum") << none << 100 << true << true << 100;
    // The limit is inclusive: with auto-snap on, a size of exactly 80 already collapses to 0.
    QTest::newRow("at the minimum snaps") << none << 80 << true << true << 0;
    QTest::newRow("below the minimum snaps") << none << 30 << true << true << 0;
    QTest::newRow("no snap without auto-snap") << none << 30 << false << true << 30;
    // After a refusal the size keeps the value it came in with.
    QTest::newRow("the handler refuses") << refuse << 100 << true << false << 100;
    QTest::newRow("the handler raises the size") << atLeast120 << 30 << true << true << 120;
    // The handler makes 75 out of 150, which is below the minimum of 80, so the result is 0.
    // Snapping before the handler would have given 75.
    QTest::newRow("the handler's size is snapped") << halve << 150 << true << true << 0;
}

void TestVyAdvSplitter::resizeCheck()
{
    QFETCH(TCanResizeEvent, handler);
    QFETCH(int, newSize);
    QFETCH(bool, autoSnap);
    QFETCH(bool, accepted);
    QFETCH(int, expected);

    // The size goes in and comes out through the same argument. QFETCH made a local copy of the
    // column, so the call can change it and leave the row's data alone.
    QCOMPARE(CheckSplitterResize(this, handler, newSize, 80, autoSnap), accepted);
    QCOMPARE(newSize, expected);
}

// An index of -1 in a row means that no fix is expected, and the empty rectangle beside it is then
// not compared.
void TestVyAdvSplitter::snapFix_data()
{
    QTest::addColumn<TAlign>("align");
    QTest::addColumn<TRect>("splitter");
    QTest::addColumn<int>("minSize");
    QTest::addColumn<bool>("autoSnap");
    QTest::addColumn<Siblings>("siblings");
    QTest::addColumn<int>("index");
    QTest::addColumn<TRect>("moved");

    // A splitter at the window's left edge whose panel was collapsed to zero width just
    // beyond it: the panel comes back to one pixel before the splitter.
    const TRect atLeftEdge = bounds(0, 0, 6, 200);
    // The same case turned by a quarter: the panel has no height instead of no width and comes
    // back to y = -1.
    const TRect atTopEdge = bounds(0, 0, 400, 6);
    QTest::newRow("left: the collapsed panel is brought before the splitter")
        << alLeft << atLeftEdge << 30 << true << Siblings{{bounds(200, 0, 50, 200)}, {bounds(6, 0, 0, 200)}} << 1
        << bounds(-1, 0, 0, 200);
    QTest::newRow("top: the collapsed panel is brought above the splitter")
        << alTop << atTopEdge << 30 << true << Siblings{{bounds(0, 6, 400, 0)}} << 0 << bounds(0, -1, 400, 0);
    QTest::newRow("without auto-snap nothing moves")
        << alLeft << atLeftEdge << 30 << false << Siblings{{bounds(6, 0, 0, 200)}} << -1 << TRect{};
    // The bar stands at 40 while the minimum size is 30, so it is too far from the edge for the
    // fix to apply. In the rows above it stands at 0.
    QTest::newRow("a minimum size below the splitter's position moves nothing")
        << alLeft << bounds(40, 0, 6, 200) << 30 << true << Siblings{{bounds(46, 0, 0, 200)}} << -1 << TRect{};
    QTest::newRow("a panel with a width is no collapsed one")
        << alLeft << atLeftEdge << 30 << true << Siblings{{bounds(6, 0, 10, 200)}} << -1 << TRect{};
    QTest::newRow("a hidden panel moves not")
        << alLeft << atLeftEdge << 30 << true << Siblings{{bounds(6, 0, 0, 200), false, true}} << -1 << TRect{};
}

void TestVyAdvSplitter::snapFix()
{
    QFETCH(TAlign, align);
    QFETCH(TRect, splitter);
    QFETCH(int, minSize);
    QFETCH(bool, autoSnap);
    QFETCH(Siblings, siblings);
    QFETCH(int, index);
    QFETCH(TRect, moved);

    const std::optional<TSnapFix> fix = SplitterSnapFix(align, splitter, minSize, autoSnap, siblings);
    QCOMPARE(fix.has_value(), index >= 0);
    // Without a fix there is no value to look into, so the fields are compared just when one was
    // returned.
    if (fix) {
        QCOMPARE(fix->Index, index);
        QCOMPARE(fix->Bounds, moved);
    }
}

// The panel starts at 100 and a drag changes it by -dx, so 40 to the right asks for 60. Without
// snap that becomes the minimum of 80, and with snap 0. A drag of -400 asks for 500 but stops at
// 400 - 6 - 80 = 314, which leaves the far side its own minimum of 80.
void TestVyAdvSplitter::drag_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("panelMinimum");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("autoSnap");
    QTest::addColumn<int>("expected");

    for (const TPlacement placement : {ByLayout, ByNestedLayout, Alone}) {
        const char *placed = placement == ByLayout ? "in a layout" : placement == ByNestedLayout ? "in a nested layout" : "alone";
        QTest::addRow("%s: to the left widens the right panel", placed) << int(placement) << 0 << -50 << false << 150;
        QTest::addRow("%s: to the right narrows it", placed) << int(placement) << 0 << 10 << false << 90;
        QTest::addRow("%s: past the minimum without snap stops at it", placed) << int(placement) << 0 << 40 << false << 80;
        QTest::addRow("%s: past the minimum with snap", placed) << int(placement) << 0 << 40 << true << 0;
        QTest::addRow("%s: never past the far side's minimum", placed) << int(placement) << 0 << -400 << false << 314;
    }
    // A layout cannot place the panel narrower than its contents: the drag stops there.
    for (const TPlacement placement : {ByLayout, ByNestedLayout}) {
        const char *placed = placement == ByLayout ? "in a layout" : "in a nested layout";
        QTest::addRow("%s: never below what the panel's contents need", placed) << int(placement) << 95 << 40 << false << 95;
        // Contents of 60 need less than the splitter's minimum of 80, so the drag is stopped by
        // the splitter's limit and not by the layout.
        QTest::addRow("%s: contents that fit leave the drag alone", placed) << int(placement) << 60 << 40 << false << 80;
    }
}

void TestVyAdvSplitter::drag()
{
    QFETCH(int, placement);
    QFETCH(int, panelMinimum);
    QFETCH(int, dx);
    QFETCH(bool, autoSnap);
    QFETCH(int, expected);

    Window w(TPlacement(placement), panelMinimum);
    w.splitter->SetAutoSnap(autoSnap);
    int moved = 0;
    w.splitter->OnMoved = [&](void *) { ++moved; };
    // Points are in the bar's own coordinates. The press lands in the middle of the 6-pixel bar,
    // and the move is measured from there.
    QTest::mousePress(w.splitter, Qt::LeftButton, {}, QPoint(3, 100));
    QTest::mouseMove(w.splitter, QPoint(3 + dx, 100));
    // Checked before the release, because the panel follows the mouse during the drag and not just
    // at its end.
    QCOMPARE(w.panelWidth(), expected);
    // The bar has moved by now, so the same local point lies further along on the screen. A
    // release that resized once more would show in the width checked below.
    QTest::mouseRelease(w.splitter, Qt::LeftButton, {}, QPoint(3 + dx, 100));
    // The window's layout, run again (as any resize runs it), keeps what the drag set.
    if (w.parent.layout()) {
        // A layout that is still valid would not be calculated again, so it is invalidated first
        // to make activate do real work.
        w.parent.layout()->invalidate();
        w.parent.layout()->activate();
    }
    QCOMPARE(w.panelWidth(), expected);
    // QRect::right() is the last pixel inside, hence 399 for a window 400 wide and the + 1 in the
    // next check. The pair shows that the panel kept to the window's edge and the bar still
    // touches it, even at width 0.
    QCOMPARE(w.panel->geometry().right(), 399);
    QCOMPARE(w.splitter->geometry().right() + 1, w.panel->x());
    QCOMPARE(w.splitter->Sizes().Last, expected);
    // One drag reports one move, however the width was limited.
    QCOMPARE(moved, 1);
}

// The list holds the panel's width after each double click in turn. Open-close goes from 100 to
// 81, one pixel above the minimum of 80, then back to the remembered 100, then to 81 again, so the
// size before the collapse has to outlive it.
void TestVyAdvSplitter::doubleClick_data()
{
    QTest::addColumn<TDblClickAction>("action");
    QTest::addColumn<int>("defaultSize");
    QTest::addColumn<QList<int>>("widthsAfterEachClick");

    QTest::newRow("open-close collapses, then reopens") << dbaOpenClose << 0 << QList<int>{81, 100, 81};
    QTest::newRow("default jumps to the default size") << dbaDefault << 160 << QList<int>{160, 160};
    // A default size of 0 stands for none set, so the panel keeps its 100 instead of collapsing.
    QTest::newRow("default without a size does nothing") << dbaDefault << 0 << QList<int>{100, 100};
}

void TestVyAdvSplitter::doubleClick()
{
    QFETCH(TDblClickAction, action);
    QFETCH(int, defaultSize);
    QFETCH(QList<int>, widthsAfterEachClick);

    Window w;
    w.splitter->SetDblClickAction(action);
    w.splitter->SetDefaultSize(defaultSize);
    // The last known size as a click leaves it.
    QTest::mouseClick(w.splitter, Qt::LeftButton, {}, QPoint(3, 100));
    for (int width : widthsAfterEachClick) {
        QTest::mouseDClick(w.splitter, Qt::LeftButton, {}, QPoint(3, 100));
        QTest::mouseRelease(w.splitter, Qt::LeftButton, {}, QPoint(3, 100));
        QCOMPARE(w.panelWidth(), width);
        // The last known size has to follow the double click as well, since it is the size that
        // persistence stores.
        QCOMPARE(w.splitter->Sizes().Last, width);
    }
}

// The mouse moving a pixel before the release of a double click leaves the size the double click
// set (no drag from the size before it), and the collapse still reopens afterwards.
void TestVyAdvSplitter::moveAfterADoubleClickKeepsItsSize_data()
{
    // The last column checks the state behind the width: after a collapse to 81 the next double
    // click must still reopen to 100, which it could not do if the small move had replaced the
    // remembered size.
    QTest::addColumn<TDblClickAction>("action");
    QTest::addColumn<int>("defaultSize");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("widthAfterTheNextDoubleClick");

    QTest::newRow("collapse, moved right") << dbaOpenClose << 0 << 1 << 81 << 100;
    QTest::newRow("collapse, moved left") << dbaOpenClose << 0 << -1 << 81 << 100;
    QTest::newRow("default size") << dbaDefault << 160 << 1 << 160 << 160;
}

void TestVyAdvSplitter::moveAfterADoubleClickKeepsItsSize()
{
    QFETCH(TDblClickAction, action);
    QFETCH(int, defaultSize);
    QFETCH(int, dx);
    QFETCH(int, width);
    QFETCH(int, widthAfterTheNextDoubleClick);

    Window w;
    w.splitter->SetDblClickAction(action);
    w.splitter->SetDefaultSize(defaultSize);
    const QPoint at(3, 100);
    QTest::mouseClick(w.splitter, Qt::LeftButton, {}, at);
    // A double click as the system delivers it: a press and a release, then the double click.
    QTest::mousePress(w.splitter, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.splitter, Qt::LeftButton, {}, at);
    // Taken on the screen before the double click, because the bar's own coordinates shift as soon
    // as the panel changes its width.
    const QPoint mouse = w.splitter->mapToGlobal(at);
    QTest::mouseDClick(w.splitter, Qt::LeftButton, {}, at);
    // The mouse stays where it was while the bar moves with the new size: it then moves one pixel.
    const QPoint moved = w.splitter->mapFromGlobal(mouse + QPoint(dx, 0));
    // In the collapse rows the panel shrinks from 100 to 81, so the bar goes from 294 to 313. The
    // mouse at 297 in the window is then at -16 in the bar, or -15 after one pixel to the right.
    // Taken as a drag from the old press point, that offset would resize the panel.
    QTest::mouseMove(w.splitter, moved);
    QCOMPARE(w.panelWidth(), width);
    QTest::mouseRelease(w.splitter, Qt::LeftButton, {}, moved);
    QCOMPARE(w.panelWidth(), width);
    QCOMPARE(w.splitter->Sizes().Last, width);

    QTest::mouseDClick(w.splitter, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.splitter, Qt::LeftButton, {}, at);
    QCOMPARE(w.panelWidth(), widthAfterTheNextDoubleClick);
}

// A fixed type follows the direction, while the automatic types follow the alignment. The four
// auto rows with a side carry the direction that would give the opposite answer, so a function
// that still looked at it would fail.
void TestVyAdvSplitter::gradientAxis_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<TAlign>("align");
    QTest::addColumn<bool>("alongX");

    QTest::newRow("fixed horizontal") << int(dtFixed) << int(gdHorizontal) << alTop << true;
    QTest::newRow("fixed vertical") << int(dtFixed) << int(gdVertical) << alLeft << false;
    QTest::newRow("auto, left") << int(dtAuto) << int(gdVertical) << alLeft << true;
    QTest::newRow("auto, right") << int(dtAuto) << int(gdVertical) << alRight << true;
    QTest::newRow("auto, top") << int(dtAuto) << int(gdHorizontal) << alTop << false;
    QTest::newRow("auto, bottom") << int(dtAuto) << int(gdHorizontal) << alBottom << false;
    QTest::newRow("inverse, right") << int(dtAutoInvers) << int(gdHorizontal) << alRight << false;
    QTest::newRow("inverse, top") << int(dtAutoInvers) << int(gdHorizontal) << alTop << true;
    // Without a side to follow, both automatic types answer false, so the inverse type is not
    // simply the negation of the other.
    QTest::newRow("auto, no alignment") << int(dtAuto) << int(gdHorizontal) << alNone << false;
    QTest::newRow("inverse, no alignment") << int(dtAutoInvers) << int(gdHorizontal) << alNone << false;
}

void TestVyAdvSplitter::gradientAxis()
{
    QFETCH(int, type);
    QFETCH(int, direction);
    QFETCH(TAlign, align);
    QFETCH(bool, alongX);

    QCOMPARE(SplitterGradientAlongX(TDirectionType(type), TGradientDirection(direction), align), alongX);
}

void TestVyAdvSplitter::gradientBandsRoundHalvesToEven_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("top");
    QTest::addColumn<TColor>("color");

    // A bar 33 pixels high: 32 after its far edge moves in, so each step is half a pixel, and
    // each band is one pixel plus one, rounded half to even. Red runs from 0 to 128 (2 a step).
    QTest::newRow("step 0") << 0 << 0 << TColor(0x000000u);
    QTest::newRow("step 1: 0.5 rounds to 0") << 1 << 0 << TColor(0x000002u);
    QTest::newRow("step 3: 1.5 rounds to 2") << 3 << 2 << TColor(0x000006u);
    QTest::newRow("step 5: 2.5 rounds to 2") << 5 << 2 << TColor(0x00000Au);
    // The last band covers the row from 32 to 33 and so ends exactly at the bar's lower edge. Its
    // red is 63 * 2 = 126, or 0x7E, one step short of the end colour.
    QTest::newRow("step 63: 31.5 rounds to 32") << 63 << 32 << TColor(0x00007Eu);
}

void TestVyAdvSplitter::gradientBandsRoundHalvesToEven()
{
    QFETCH(int, step);
    QFETCH(int, top);
    QFETCH(TColor, color);

    const std::vector<TGradientBand> bands =
        SplitterGradientBands(bounds(0, 0, 6, 33), TColor(0x000000u), TColor(0x000080u), false, 64);
    // The number of bands equals the number of steps even though the bar has just 33 rows, so
    // bands share rows. The index below depends on this count.
    QCOMPARE(int(bands.size()), 64);
    const TGradientBand &band = bands[std::size_t(step)];
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(band.Rect, (TRect{0, top, 6, top + 1}));
    QCOMPARE(band.Color, color);
}

void TestVyAdvSplitter::gradientBandsSpanTheColours()
{
    // Across a 6-pixel bar (the gradient along x): every pixel column is covered, the last band
    // stops one short of the end colour, and no band leaves the bar.
    const TRect bar = bounds(0, 0, 6, 200);
    const std::vector<TGradientBand> bands = SplitterGradientBands(bar, clWhite, TColor(0x404040u), true, 64);
    QCOMPARE(bands.front().Color, clWhite);
    // Each channel falls from 255 towards 64 in 64 steps, and the last band stands at step 63: 191
    // * 63 / 64 = 188, and 255 - 188 = 67, which is 0x43.
    QCOMPARE(bands.back().Color, TColor(0x434343u));
    // With 64 bands on 6 columns many bands overlap, so columns are ticked off rather than
    // counted. A column left false would be a gap in the painted bar.
    QList<bool> covered(6, false);
    for (const TGradientBand &band : bands) {
        QVERIFY(band.Rect.Left >= 0 && band.Rect.Right <= 6);
        for (int x = band.Rect.Left; x < band.Rect.Right; ++x)
            covered[x] = true;
    }
    QCOMPARE(covered, QList<bool>(6, true));
}

void TestVyAdvSplitter::iniPlace_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expectedSection");

    QTest::newRow("defaults: the program's INI, the splitter's section")
        << QString() << QString() << "/opt/kavrin/kavrin" << "/opt/kavrin/kavrin.INI" << "spMain";
    QTest::newRow("a program with an extension has it changed")
        << QString() << QString() << "/opt/kavrin/kavrin.bin" << "/opt/kavrin/kavrin.INI" << "spMain";
    // The dot in the folder name k.v2 and the first dot of kavrin.app.bin have to stay, so the
    // search for the extension runs from the end of the file name.
    QTest::newRow("only the last extension changes")
        << QString() << QString() << "/opt/k.v2/kavrin.app.bin" << "/opt/k.v2/kavrin.app.INI" << "spMain";
    QTest::newRow("given key and section")
        << "/home/u/layout.ini" << "Layout" << "/opt/kavrin/kavrin" << "/home/u/layout.ini" << "Layout";
}

void TestVyAdvSplitter::iniPlace()
{
    QFETCH(QString, key);
    QFETCH(QString, section);
    QFETCH(QString, programPath);
    QFETCH(QString, fileName);
    QFETCH(QString, expectedSection);

    TPersistence persist;
    persist.SetKey(key);
    persist.SetSection(section);
    const TSplitterIniPlace place = SplitterIniPlace(persist, QStringLiteral("spMain"), programPath);
    QCOMPARE(place.FileName, fileName);
    QCOMPARE(place.Section, expectedSection);
    // The entry is named after the splitter even when the section is given, so several splitters
    // can share one section.
    QCOMPARE(place.Ident, QStringLiteral("spMain"));
}

void TestVyAdvSplitter::sizeSurvivesARestart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("layout.ini"));
    {
        Window w;
        // Persistence has to be switched on and given its file before Loaded, which is the call
        // that reads the stored size.
        w.splitter->Persist().SetEnable(true);
        w.splitter->Persist().SetKey(fileName);
        w.splitter->Loaded();
        // No file exists yet, so the last size stays at -1, the mark for not known, and the panel
        // keeps its 100.
        QCOMPARE(w.splitter->Sizes().Last, -1);
        QCOMPARE(w.panelWidth(), 100);
        QTest::mousePress(w.splitter, Qt::LeftButton, {}, QPoint(3, 100));
        // From 3 to -37 is 40 pixels to the left, which widens the panel from 100 to 140.
        QTest::mouseMove(w.splitter, QPoint(-37, 100));
        QTest::mouseRelease(w.splitter, Qt::LeftButton, {}, QPoint(-37, 100));
        QCOMPARE(w.panelWidth(), 140);
    }
    // The inner block has ended and its Window is gone, so this reads what the splitter left on
    // disk. Section and entry both carry the object name spTest, as no section was set.
    const TVypMemIniFile ini(fileName);
    QCOMPARE(ini.ReadInteger(QStringLiteral("spTest"), QStringLiteral("spTest"), -1), 140);

    Window w;
    w.splitter->Persist().SetEnable(true);
    w.splitter->Persist().SetKey(fileName);
    w.splitter->Loaded();
    QCOMPARE(w.splitter->Sizes().Last, 140);
    // A new Window starts at 100, so 140 can come only from the file. The bar has to move along
    // with the restored panel, which the next check covers.
    QCOMPARE(w.panelWidth(), 140);
    QCOMPARE(w.splitter->geometry().right() + 1, w.panel->x());
}

// The stored size is 150 where there is one, unlike the window's own 100, so a value read by
// mistake would show in the panel's width.
void TestVyAdvSplitter::nothingStoredLeavesTheSize_data()
{
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("location");

    const QStringList stored{QStringLiteral("[spTest]"), QStringLiteral("spTest=150")};
    QTest::newRow("no file") << QStringList() << true << int(plInifile);
    QTest::newRow("other section")
        << QStringList{QStringLiteral("[Other]"), QStringLiteral("spTest=150")} << true << int(plInifile);
    QTest::newRow("other key")
        << QStringList{QStringLiteral("[spTest]"), QStringLiteral("spOther=150")} << true << int(plInifile);
    QTest::newRow("persistence off") << stored << false << int(plInifile);
    // The entry is there and persistence is on, but the registry location must not fall back to
    // reading the INI file.
    QTest::newRow("registry has no store here") << stored << true << int(plRegistry);
}

void TestVyAdvSplitter::nothingStoredLeavesTheSize()
{
    QFETCH(QStringList, content);
    QFETCH(bool, enable);
    QFETCH(int, location);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("layout.ini"));
    // An empty list means no file at all, and that case must stay apart from a file without a
    // matching entry.
    if (!content.isEmpty()) {
        TVypMemIniFile ini(fileName);
        ini.SetStrings(content);
        ini.UpdateFile();
    }
    // Kept to compare after the window has closed, since a splitter with persistence on writes its
    // size when it goes away.
    const QByteArray before = fileBytes(fileName);
    TPersistence persist;
    persist.SetEnable(enable);
    persist.SetKey(fileName);
    persist.SetLocation(TPersistenceLocation(location));
    QCOMPARE(LoadSplitterPosition(persist, QStringLiteral("spTest"), QStringLiteral("/opt/kavrin/kavrin")), -1);

    {
        Window w;
        w.splitter->SetPersist(persist);
        w.splitter->Loaded();
        // With nothing loaded the last size remains unknown, so the panel stays at 100 and there
        // is nothing to write back.
        QCOMPARE(w.panelWidth(), 100);
    }
    // No size was known, so closing the window leaves the file as it was.
    QCOMPARE(QFileInfo::exists(fileName), !content.isEmpty());
    QCOMPARE(fileBytes(fileName), before);
}

void TestVyAdvSplitter::painting_data()
{
    QTest::addColumn<TSplitterGripStyle>("style");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("expected");

    // A 6 x 200 bar: the grip starts (200 - 34) div 2 + 1 = 84 down, around x = 3.
    const TColor shadow = ColorToRGB(clBtnShadow);
    // The pixel at (0, 10) lies on the edge of the bar. It has the bar's colour here and the
    // border's colour in the hot frame row, because the normal border colour is left at its
    // default of none.
    QTest::newRow("bar") << sgNone << false << QPoint(0, 10) << BarColor;
    QTest::newRow("no grip") << sgNone << false << QPoint(2, 84) << BarColor;
    QTest::newRow("hot bar") << sgNone << true << QPoint(2, 10) << HotColor;
    QTest::newRow("hot frame") << sgNone << true << QPoint(0, 10) << BorderColor;
    QTest::newRow("hot frame, far edge") << sgNone << true << QPoint(5, 199) << BorderColor;
    QTest::newRow("flat dot") << sgFlatDots << false << QPoint(2, 84) << PenColor;
    // The grip is 34 pixels long, from 84 to 84 + 34 - 1 = 117, so 117 is its last row and 118
    // shows the bar again.
    QTest::newRow("flat dot, last") << sgFlatDots << false << QPoint(3, 117) << PenColor;
    QTest::newRow("flat dots, gap") << sgFlatDots << false << QPoint(2, 86) << BarColor;
    QTest::newRow("flat dots, past the last") << sgFlatDots << false << QPoint(2, 118) << BarColor;
    QTest::newRow("dots: white square") << sgDots << false << QPoint(3, 85) << clWhite;
    QTest::newRow("dots: shade above and left") << sgDots << false << QPoint(1, 83) << clBlack;
    QTest::newRow("double line, left") << sgDoubleLine << false << QPoint(2, 100) << PenColor;
    QTest::newRow("double line, middle") << sgDoubleLine << false << QPoint(3, 100) << BarColor;
    QTest::newRow("double line, right") << sgDoubleLine << false << QPoint(4, 100) << PenColor;
    // With 36 pixels ending at 118 the lines start at 83, one pixel above the place where the dots
    // begin.
    QTest::newRow("double line, 36 long") << sgDoubleLine << false << QPoint(2, 118) << PenColor;
    QTest::newRow("double line, end") << sgDoubleLine << false << QPoint(2, 119) << BarColor;
    QTest::newRow("single line, light") << sgSingleLine << false << QPoint(2, 100) << clWhite;
    QTest::newRow("single line, shadow") << sgSingleLine << false << QPoint(3, 100) << shadow;
    QTest::newRow("hot flat dot") << sgFlatDots << true << QPoint(2, 84) << PenColor;
}

void TestVyAdvSplitter::painting()
{
    QFETCH(TSplitterGripStyle, style);
    QFETCH(bool, hot);
    QFETCH(QPoint, at);
    QFETCH(TColor, expected);

    Window w;
    TSplitterAppearance &a = w.splitter->Appearance();
    // Start and end colour are the same, so the gradient is flat and a sampled pixel does not
    // depend on its band. The hot pair is set in the same way.
    a.SetColor(BarColor);
    a.SetColorTo(BarColor);
    a.SetColorHot(HotColor);
    a.SetColorHotTo(HotColor);
    a.SetBorderColorHot(BorderColor);
    a.SetGripPenColor(PenColor);
    // No row expects this colour, so a grip painted with the brush instead of the pen would be
    // noticed.
    a.SetGripBrushColor(BrushColor);
    w.splitter->SetGripStyle(style);
    if (hot) {
        // The event is sent straight to the bar, so the hot state does not depend on where the
        // real mouse pointer is. sendEvent returns after the bar has handled it, and the state can
        // be checked at once.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(w.splitter, &enter);
    }
    QCOMPARE(w.splitter->MouseInControl(), hot);
    // grab() paints the widget into a pixmap there and then, so the test need not wait for a paint
    // event or read the screen.
    const QImage image = w.splitter->grab().toImage();
    QCOMPARE(PixelAt(image, at.x(), at.y()), expected);
}

void TestVyAdvSplitter::version()
{
    // Text and number state the same version: the leading 1 and 5 are the two high bytes of the
    // number. A change to one needs the matching change to the other.
    QCOMPARE(TVyAdvSplitter::Version(), QStringLiteral("1.5.0.0"));
    QCOMPARE(TVyAdvSplitter::GetVersionNr(), 0x01050000);
}

// Widgets need a full QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestVyAdvSplitter)
#include "tst_vyadvsplitter.moc"
