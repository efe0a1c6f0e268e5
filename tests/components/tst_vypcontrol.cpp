/*
 * Checks the behaviour that the TVypControl template adds to any widget class, using a plain
 * QFrame as the base. Mouse events are sent directly and must come out as handler calls with the
 * control as sender. OnVisibleChanging must run before the visibility flag turns, and only when it
 * really will turn.
 */
#include "components/vypcontrol.h"

#include <QEnterEvent>
#include <QFrame>
#include <QTest>

namespace {

using TestControl = TVypControl<QFrame>;

} // namespace

// What every control of the pack shares: mouse enter and leave events, the event before a
// visibility change, and the owned tag values and anchored controls.
class TestVypControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownedParts();
    void mouseEnterAndLeave();
    void visibleChanging_data();
    void visibleChanging();
    void visibleChangingTopLevel();
};

// The anchored controls know the control that owns them, and a tag given to SetTagExt can be read
// back through TagExt.
void TestVypControl::ownedParts()
{
    TestControl control;
    QCOMPARE(control.StyleElements(), AllStyleElements);
    QCOMPARE(control.AnchoredControls().Owner(), &control);
    TVypTagExt tag;
    tag.SetIntValue(7);
    control.SetTagExt(tag);
    QCOMPARE(control.TagExt().IntValue(), 7);
}

void TestVypControl::mouseEnterAndLeave()
{
    TestControl control;
    QStringList events;
    control.OnMouseEnter = [&](void *sender) { events << (sender == &control ? "enter" : "?"); };
    control.OnMouseLeave = [&](void *sender) { events << (sender == &control ? "leave" : "?"); };
    // The events are made by hand and sendEvent delivers them at once, so the test does not depend
    // on where the real pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&control, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&control, &leave);
    QCOMPARE(events, (QStringList{"enter", "leave"}));
}

void TestVypControl::visibleChanging_data()
{
    QTest::addColumn<bool>("hideFirst");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("fires");

    // The rows cover both starting states with both requests; the handler fires in the two where
    // the request differs from the flag.
    QTest::newRow("hide a visible control") << false << false << true;
    QTest::newRow("show a visible control") << false << true << false;
    QTest::newRow("show a hidden control") << true << true << true;
    QTest::newRow("hide a hidden control") << true << false << false;
}

void TestVypControl::visibleChanging()
{
    QFETCH(bool, hideFirst);
    QFETCH(bool, visible);
    QFETCH(bool, fires);

    QWidget parent; // never shown: the flag is what counts, not being on screen
    auto *control = new TestControl(&parent);
    // A child that was never hidden explicitly counts as visible even under an unshown parent, so
    // the other starting state needs this call.
    if (hideFirst)
        control->hide();
    QList<bool> flagsSeen;
    control->OnVisibleChanging = [&](void *) { flagsSeen.append(control->VisibleFlag()); };
    control->setVisible(visible);
    // The flag is read inside the handler and must still be the old one, the opposite of the
    // request. An empty list means the handler was not called.
    QCOMPARE(flagsSeen, fires ? QList<bool>{!visible} : QList<bool>{}); // called before the change
    QCOMPARE(control->VisibleFlag(), visible);
}

// A window of its own starts hidden, unlike a child. The second show changes nothing, so three
// calls give two reports.
void TestVypControl::visibleChangingTopLevel()
{
    TestControl window;
    int calls = 0;
    window.OnVisibleChanging = [&](void *) { ++calls; };
    window.show();
    window.show();
    window.hide();
    QCOMPARE(calls, 2);
}

QTEST_MAIN(TestVypControl)
#include "tst_vypcontrol.moc"
