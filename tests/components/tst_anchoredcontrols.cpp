/*
 * Places small widgets beside an owner widget and compares exact pixel positions, first through
 * the plain placement function and then through the settings of the owner's four sides. The main
 * chain is that a side gets a control, moves it into the owner's parent and positions it from the
 * owner's geometry, the spacing and the shift; later setting changes and owner moves position it
 * again. Positions are relative to the common parent, so the expected numbers follow from the
 * owner's rectangle. Tests that depend on showing, hiding or move events wait until the window is
 * exposed.
 */
#include "components/anchoredcontrols.h"

#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// A plain widget that carries anchored controls the way the pack's controls do.
class OwnerWidget : public QWidget
{
public:
    // Many expected positions below come from these default bounds, the 75 by 25 control and the
    // default spacing of 3: a control at the left top sits at x = 200 - 75 - 3 = 122, y = 50.
    // Changing a default here means recalculating them.
    explicit OwnerWidget(QWidget *parent, const QRect &bounds = {200, 50, 30, 25})
        : QWidget(parent)
    {
        setGeometry(bounds);
    }

    // As a member, the set is destroyed before the QWidget base of its owner, so it goes while the
    // base object still exists.
    TVypAnchoredControls AnchoredControls{this};
};

QWidget *NewControl(QWidget *parent, const QSize &size = {75, 25})
{
    auto *control = new QWidget(parent);
    control->resize(size);
    return control;
}

// Puts control on the side that place belongs to, at place, in the side's default mode.
TVypAnchoredControl &AnchorAt(TVypAnchoredControls &set, TVypControlPos place, QWidget *control)
{
    TVypAnchoredControl *side = nullptr;
    // This relies on the places being numbered in blocks of five, in the order top, bottom, left,
    // right, with the same order along a side as in that side's own enum. A value of 13, for
    // example, gives block 13 / 5 = 2, the left side, and 13 % 5 = 3, its fourth position.
    // Reordering an enum would break the mapping without a compile error.
    const int along = place % 5;
    switch (place / 5) {
    case 0: set.Top().SetPosition(TVypTopControlPos(along)); side = &set.Top(); break;
    case 1: set.Bottom().SetPosition(TVypBottomControlPos(along)); side = &set.Bottom(); break;
    case 2: set.Left().SetPosition(TVypLeftControlPos(along)); side = &set.Left(); break;
    default: set.Right().SetPosition(TVypRightControlPos(along)); side = &set.Right(); break;
    }
    // The position is set before the control, so the control goes straight to the wanted place.
    side->SetControl(control);
    return *side;
}

} // namespace

using SideCall = std::function<void(TVypLeftAnchoredControl &)>;

// Test data columns store their values in QVariant, which needs the type to be declared as a
// metatype.
Q_DECLARE_METATYPE(TVypControlPos)
Q_DECLARE_METATYPE(SideCall)

// Where anchored controls go, which settings re-place them, and how they follow their owner.
class TestAnchoredControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void places_data();
    void places();
    void settingChanges_data();
    void settingChanges();
    void ignoredControls_data();
    void ignoredControls();
    void movedIntoOwnersParent_data();
    void movedIntoOwnersParent();
    void setSideCopies();
    void followsOwner();
    void ownersAnchoredToEachOther();
};

void TestAnchoredControls::places_data()
{
    QTest::addColumn<TVypControlPos>("place");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("control");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("button at the left of an owner, defaults")
        << cpLeftTop << QRect(200, 50, 30, 25) << QSize(75, 25) << 3 << QPoint(0, 0) << QPoint(122, 50);

    // Odd sizes, so halves truncate; spacing 4, shifted by (2, -1).
    const QRect owner(100, 80, 41, 21);
    // For the top and bottom rows x starts from the owner's left edge: the left corner is 100 - 15
    // + 2 = 87, the center 100 + (41 - 15) / 2 + 2 = 115, the right corner 100 + 41 + 2 = 143.
    // Across the side, top gives y = 80 - 9 - 4 - 1 = 66 and bottom y = 80 + 21 + 4 - 1 = 104. The
    // left and right rows swap the roles of x and y.
    const QSize control(15, 9);
    const struct {
        const char *name;
        TVypControlPos place;
        QPoint expected;
    } rows[] = {
        {"top left corner", cpTopLeftCorner, {87, 66}},
        {"top left", cpTopLeft, {102, 66}},
        {"top center", cpTopCenter, {115, 66}},
        {"top right", cpTopRight, {128, 66}},
        {"top right corner", cpTopRightCorner, {143, 66}},
        {"bottom left corner", cpBottomLeftCorner, {87, 104}},
        {"bottom left", cpBottomLeft, {102, 104}},
        {"bottom center", cpBottomCenter, {115, 104}},
        {"bottom right", cpBottomRight, {128, 104}},
        {"bottom right corner", cpBottomRightCorner, {143, 104}},
        {"left top corner", cpLeftTopCorner, {83, 70}},
        {"left top", cpLeftTop, {83, 79}},
        {"left center", cpLeftCenter, {83, 85}},
        {"left bottom", cpLeftBottom, {83, 91}},
        {"left bottom corner", cpLeftBottomCorner, {83, 100}},
        {"right top corner", cpRightTopCorner, {147, 70}},
        {"right top", cpRightTop, {147, 79}},
        {"right center", cpRightCenter, {147, 85}},
        {"right bottom", cpRightBottom, {147, 91}},
        {"right bottom corner", cpRightBottomCorner, {147, 100}},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.place << owner << control << 4 << QPoint(2, -1) << row.expected;
}

void TestAnchoredControls::places()
{
    QFETCH(TVypControlPos, place);
    QFETCH(QRect, owner);
    QFETCH(QSize, control);
    QFETCH(int, spacing);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, expected);

    QCOMPARE(AnchoredControlPlace(place, owner, control, spacing, delta.x(), delta.y()), expected);

    // The same place through a side's Position ...
    QWidget parent;
    auto *byPosition = new OwnerWidget(&parent, owner);
    QWidget *first = NewControl(&parent, control);
    TVypAnchoredControl &side = AnchorAt(byPosition->AnchoredControls, place, first);
    // These setters run after the control was assigned, so each has to place it again for the
    // final position to be right. The parent is not shown, so this must also work on hidden
    // widgets.
    side.SetDeltaPosX(delta.x());
    side.SetDeltaPosY(delta.y());
    side.SetSpacing(spacing);
    QCOMPARE(first->pos(), expected);
    QCOMPARE(first->size(), control);

    // ... and through CustomPosition, which overrides the Position of another side.
    auto *byCustom = new OwnerWidget(&parent, owner);
    // The custom place has to belong to a different side than the one carrying it, or a side that
    // ignored CustomPosition could still pass. Right is used in general, and Top for the places in
    // the right-hand block.
    TVypAnchoredControl &other = place / 5 == 3 ? static_cast<TVypAnchoredControl &>(byCustom->AnchoredControls.Top())
                                                : byCustom->AnchoredControls.Right();
    other.SetControlPositionMode(cpmCustom);
    other.SetCustomPosition(place);
    other.SetSpacing(spacing);
    other.SetDeltaPosX(delta.x());
    other.SetDeltaPosY(delta.y());
    QWidget *second = NewControl(&parent, control);
    // Here the control comes last, the reverse of the first half, so this one call has to apply
    // all settings made before it.
    other.SetControl(second);
    QCOMPARE(second->pos(), expected);
}

void TestAnchoredControls::settingChanges_data()
{
    QTest::addColumn<SideCall>("call");
    QTest::addColumn<QPoint>("expected");

    // The left control sits at (122, 50) and is then moved to (0, 0) by hand.
    const QPoint untouched(0, 0);
    // The control stays 75 wide, so x = 200 - 75 - 10 = 115. The rows that set a value already in
    // force expect no placement at all, which leaves the control at (0, 0).
    QTest::newRow("new spacing") << SideCall([](auto &s) { s.SetSpacing(10); }) << QPoint(115, 50);
    QTest::newRow("same spacing") << SideCall([](auto &s) { s.SetSpacing(3); }) << untouched;
    QTest::newRow("new delta x") << SideCall([](auto &s) { s.SetDeltaPosX(-2); }) << QPoint(120, 50);
    QTest::newRow("same delta x") << SideCall([](auto &s) { s.SetDeltaPosX(0); }) << untouched;
    QTest::newRow("new delta y") << SideCall([](auto &s) { s.SetDeltaPosY(5); }) << QPoint(122, 55);
    QTest::newRow("same delta y") << SideCall([](auto &s) { s.SetDeltaPosY(0); }) << untouched;
    QTest::newRow("new position") << SideCall([](auto &s) { s.SetPosition(lcpLeftBottomCorner); }) << QPoint(122, 75);
    QTest::newRow("same position") << SideCall([](auto &s) { s.SetPosition(lcpLeftTop); }) << untouched;
    // No custom position was set, so the initial one applies: above the owner and flush with its
    // left edge, at y = 50 - 25 - 3 = 22.
    QTest::newRow("custom mode") << SideCall([](auto &s) { s.SetControlPositionMode(cpmCustom); }) << QPoint(200, 22);
    // The place does not change in default mode, yet setting a new value still brings the control
    // back from (0, 0).
    QTest::newRow("custom position, unused in default mode")
        << SideCall([](auto &s) { s.SetCustomPosition(cpBottomLeft); }) << QPoint(122, 50);
    QTest::newRow("same control again") << SideCall([](auto &s) { s.SetControl(s.Control()); }) << QPoint(122, 50);
    // Disabling leaves the control where it is; enabling again, in the next row, places it.
    QTest::newRow("disabled") << SideCall([](auto &s) { s.SetEnabled(false); }) << untouched;
    QTest::newRow("disabled, then enabled") << SideCall([](auto &s) {
        s.SetEnabled(false);
        s.SetEnabled(true);
    }) << QPoint(122, 50);
}

void TestAnchoredControls::settingChanges()
{
    QFETCH(SideCall, call);
    QFETCH(QPoint, expected);

    QWidget parent;
    auto *owner = new OwnerWidget(&parent);
    QWidget *left = NewControl(&parent);
    QWidget *right = NewControl(&parent);
    owner->AnchoredControls.Left().SetControl(left);
    owner->AnchoredControls.Right().SetControl(right);
    QCOMPARE(left->pos(), QPoint(122, 50));
    left->move(0, 0);
    // The right control is moved away as well, so that a change on the left side which also placed
    // the other sides would be noticed.
    right->move(1, 1);

    call(owner->AnchoredControls.Left());
    QCOMPARE(left->pos(), expected);
    QCOMPARE(right->pos(), QPoint(1, 1));
}

void TestAnchoredControls::ignoredControls_data()
{
    QTest::addColumn<int>("levelsUp");

    // 0 is the owner itself, 1 its parent, 2 its grandparent.
    QTest::newRow("the owner itself") << 0;
    QTest::newRow("the owner's parent") << 1;
    QTest::newRow("the owner's grandparent") << 2;
}

void TestAnchoredControls::ignoredControls()
{
    QFETCH(int, levelsUp);

    QWidget window;
    auto *panel = new QWidget(&window);
    auto *owner = new OwnerWidget(panel);
    QWidget *anchored = NewControl(panel);
    TVypLeftAnchoredControl &left = owner->AnchoredControls.Left();
    left.SetControl(anchored);
    int changes = 0;
    // The handler is attached after the first control was accepted, so it counts only what the
    // refused assignment causes.
    left.OnChange = [&changes](void *) { ++changes; };

    QWidget *refused = owner;
    for (int i = 0; i < levelsUp; ++i)
        refused = refused->parentWidget();
    // Assigning a control moves it into the owner's parent, so accepting the owner's parent or
    // grandparent would put a widget inside itself. The refusal keeps the earlier control and
    // reports no change.
    left.SetControl(refused);
    QCOMPARE(left.Control(), anchored);
    QCOMPARE(changes, 0);
    QCOMPARE(owner->parentWidget(), panel);
    QCOMPARE(panel->parentWidget(), &window);
}

void TestAnchoredControls::movedIntoOwnersParent_data()
{
    QTest::addColumn<bool>("hiddenBefore");

    QTest::newRow("shown control") << false;
    QTest::newRow("control hidden on purpose") << true;
}

void TestAnchoredControls::movedIntoOwnersParent()
{
    QFETCH(bool, hiddenBefore);

    QWidget window;
    auto *panel = new QWidget(&window);
    auto *elsewhere = new QWidget(&window);
    auto *owner = new OwnerWidget(panel);
    QWidget *anchored = NewControl(elsewhere);
    anchored->setHidden(hiddenBefore);
    window.show();
    // The window is on screen before the control changes parent, because QWidget::setParent hides
    // a visible widget. The side must show it again afterwards, but not if it had been hidden on
    // purpose.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    owner->AnchoredControls.Left().SetControl(anchored);
    QCOMPARE(anchored->parentWidget(), panel);
    QCOMPARE(anchored->pos(), QPoint(122, 50));
    QCOMPARE(anchored->isVisible(), !hiddenBefore);
}

void TestAnchoredControls::setSideCopies()
{
    QWidget parent;
    auto *owner = new OwnerWidget(&parent);
    auto *other = new OwnerWidget(&parent);
    QWidget *anchored = NewControl(&parent);
    TVypAnchoredControls &set = owner->AnchoredControls;
    int setChanges = 0;
    set.OnChange = [&](void *sender) {
        // A failing QCOMPARE returns only from this lambda, before the increment, so a wrong
        // sender also upsets the count checked later.
        QCOMPARE(sender, static_cast<void *>(&set));
        ++setChanges;
    };

    TVypBottomAnchoredControl source(other);
    source.SetControl(anchored);
    source.SetPosition(bcpBottomRight);
    source.SetSpacing(7);
    // The source side belongs to other, but the copy has to place the control from the geometry of
    // owner: x = 200 + 30 - 75 = 155 and y = 50 + 25 + 7 = 82.
    set.SetBottom(&source);
    QCOMPARE(set.Bottom().Control(), anchored);
    QCOMPARE(set.Bottom().Position(), bcpBottomRight);
    QCOMPARE(set.Bottom().Spacing(), 7);
    QCOMPARE(anchored->pos(), QPoint(155, 82));
    // Control, position and spacing are copied together and reported as one change, not one per
    // setting.
    QCOMPARE(setChanges, 1);

    // A null source is ignored: it neither clears the side nor reports a change.
    set.SetBottom(nullptr);
    QCOMPARE(set.Bottom().Control(), anchored);
    QCOMPARE(setChanges, 1);

    // The owner cannot be anchored to itself through a copy either.
    TVypTopAnchoredControl ownerAsControl(other);
    // This side belongs to other, so owner is an acceptable control for it; only the copy into
    // owner's own set has to refuse it.
    ownerAsControl.SetControl(owner);
    set.SetTop(&ownerAsControl);
    QCOMPARE(set.Top().Control(), nullptr);
    QCOMPARE(owner->pos(), QPoint(200, 50));
}

void TestAnchoredControls::followsOwner()
{
    QWidget window;
    window.resize(600, 400);
    auto *owner = new OwnerWidget(&window);
    QPointer<QWidget> left = NewControl(&window);
    QPointer<QWidget> right = NewControl(&window, {20, 10});
    owner->AnchoredControls.Left().SetControl(left);
    owner->AnchoredControls.Right().SetControl(right);
    owner->AnchoredControls.Right().SetPosition(rcpRightCenter);

    // Moves of a hidden owner reach the controls when it is shown.
    owner->move(300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(left->pos(), QPoint(222, 100));
    // The owner is 25 high and the control 10, so the centered y is 100 + 15 / 2 = 107 with the
    // half dropped; x is 300 + 30 + 3 = 333.
    QCOMPARE(right->pos(), QPoint(333, 107));

    owner->move(250, 200);
    QCOMPARE(left->pos(), QPoint(172, 200));
    owner->resize(60, 41);
    // A resize alone has to move the control too: x = 250 + 60 + 3 = 313 and y = 200 + (41 - 10) /
    // 2 = 215. The controls keep their own sizes.
    QCOMPARE(right->pos(), QPoint(313, 215));
    QCOMPARE(left->size(), QSize(75, 25));
    QCOMPARE(right->size(), QSize(20, 10));

    delete left;
    // A deleted control must be forgotten by its side, or the owner's next move would reach a
    // dangling pointer. The other side goes on following.
    QCOMPARE(owner->AnchoredControls.Left().Control(), nullptr);
    owner->move(10, 10);
    QCOMPARE(right->pos(), QPoint(73, 25));

    delete owner;
    // The control is a child of the window and outlives the owner. With the owner gone, nothing
    // may pull it back from where it is put.
    right->move(5, 5);
    QCOMPARE(right->pos(), QPoint(5, 5));
}

void TestAnchoredControls::ownersAnchoredToEachOther()
{
    // Their spacings disagree, so without a guard each would chase the other for ever.
    QWidget window;
    window.resize(600, 400);
    auto *a = new OwnerWidget(&window, {300, 100, 30, 25});
    auto *b = new OwnerWidget(&window, {0, 0, 30, 25});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    a->AnchoredControls.Left().SetControl(b);
    b->AnchoredControls.Right().SetSpacing(10);
    // From here a wants b at a.x - 30 - 3, while b wants a at b.x + 30 + 10. A full round would
    // push a 7 pixels to the right and start the next one.
    b->AnchoredControls.Right().SetControl(a);
    a->move(400, 150);
    b->move(50, 50);
    // Only y is compared, because x depends on which owner placed the other last. Reaching this
    // line at all shows that the moves came to an end.
    QCOMPARE(a->y(), b->y());
}

QTEST_MAIN(TestAnchoredControls)
#include "tst_anchoredcontrols.moc"
