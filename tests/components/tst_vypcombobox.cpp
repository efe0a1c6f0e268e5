/*
 * Drives a real TVypComboBox and checks four things: where its bound label sits, how its
 * background colour follows state, how its flash timer behaves, and how Enter moves the focus.
 * Placement rows go to BoundLabelPos first and then to a live box and label, so the arithmetic and
 * its use are checked apart. Flash tests start with FlashBackground, record colours through
 * OnFlashColorChanged and spin the event loop until the flash has ended. Widgets are built anew in
 * each test; the application style sheet is shared by the whole run, so the test that changes it
 * puts it back.
 */
#include "components/vypcombobox.h"

#include "base/colors.h"

#include <QLineEdit>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(TColor)

namespace {

// TColor keeps red in its lowest byte, the reverse of the usual RRGGBB order: 0x0000FF is expected
// as #ff0000 in the style sheet test below.
const TColor Red{0x0000FF};
const TColor Green{0x00FF00};

// Reads the colour the widget would really paint with, so a test can tell a stored Color() from
// one that reached the palette.
QColor PaletteBase(const QWidget &widget)
{
    return widget.palette().color(QPalette::Base);
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs a slot with the one of the same
// name ending in _data, calling it once per row. Renaming one of a pair without the other breaks
// that link.
class TestVypComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelPlacement_data();
    void labelPlacement();
    void labelFollowsBox();
    void labelVisibility();
    void enabledStateColours();
    void colourUnderStyleSheet();
    void flashCountSetsRepeatLimit();
    void flashAlternatesAndRestoresColourAtStart();
    void disablingEndsFlash();
    void flashAgainWhileFlashing_data();
    void flashAgainWhileFlashing();
    void enterMovesFocus_data();
    void enterMovesFocus();
    void tabOnEnterSwallowsCharacters();
};

void TestVypComboBox::labelPlacement_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("expected");
    // Box (100, 50) 80 x 21, label 30 x 14, spacing 4.
    QTest::newRow("above") << int(lpAbove) << QPoint(100, 32);
    // Below starts at 50 + 21 + 4 = 75 and above at 50 - 14 - 4 = 32, both flush with the box's
    // left edge. Beside the box the label is centred in height: 50 + (21 - 14) / 2 = 53, the half
    // pixel dropped.
    QTest::newRow("below") << int(lpBelow) << QPoint(100, 75);
    QTest::newRow("left") << int(lpLeft) << QPoint(66, 53);
    QTest::newRow("right") << int(lpRight) << QPoint(184, 53);
}

void TestVypComboBox::labelPlacement()
{
    QFETCH(int, position);
    QFETCH(QPoint, expected);
    QCOMPARE(BoundLabelPos(TLabelPosition(position), QRect(100, 50, 80, 21), QSize(30, 14), 4), expected);

    // The live label's size depends on the font, so the second half compares with the function's
    // result for that size instead of fixed numbers. Spacing is not set here, which pins the
    // default at 4.
    QWidget form;
    auto *box = new TVypComboBox(&form);
    box->setGeometry(100, 50, 80, 21);
    box->BoundLabel()->SetCaption(QStringLiteral("Audio encoder:"));
    box->SetBoundLabelPosition(TLabelPosition(position));
    const TVypControlBoundLabel &label = *box->BoundLabel();
    QCOMPARE(label.pos(), BoundLabelPos(TLabelPosition(position), box->geometry(), label.size(), 4));
}

// Covers the label's whole life beside its box: it follows a move, changes parent with the box,
// and may be deleted before the box.
void TestVypComboBox::labelFollowsBox()
{
    QWidget form;
    auto *box = new TVypComboBox(&form);
    form.show();
    box->setGeometry(100, 50, 80, 21);
    box->SetBoundLabelPosition(lpAbove);
    box->SetBoundLabelSpacing(3);
    TVypControlBoundLabel *label = box->BoundLabel();
    label->SetCaption(QStringLiteral("Frame rate:"));
    box->move(120, 90);
    // With spacing 3 the label's bottom edge is 3 pixels above the box's new top at 90; the
    // label's own height is read because it depends on the font.
    QCOMPARE(label->pos(), QPoint(120, 90 - label->height() - 3));
    QCOMPARE(label->buddy(), box);

    QWidget other;
    box->setParent(&other);
    QCOMPARE(label->parentWidget(), &other);
    // The label can be destroyed on its own. The box must notice and return null from then on, or
    // the calls below would reach a dead object.
    delete label;
    QVERIFY(!box->BoundLabel());
    // Without a label a new position is ignored and the old lpAbove stays. The last move checks
    // that following is skipped too.
    box->SetBoundLabelPosition(lpBelow);
    QCOMPARE(box->BoundLabelPosition(), lpAbove);
    box->move(0, 0);
}

void TestVypComboBox::labelVisibility()
{
    QWidget form;
    auto *box = new TVypComboBox(&form);
    // isVisible() is true only when every ancestor is shown as well, so the form has to be shown
    // first.
    form.show();
    TVypControlBoundLabel *label = box->BoundLabel();
    QVERIFY(label->isVisible());
    box->hide();
    QVERIFY(!label->isVisible());
    // Stored while the box is hidden, applied when it shows.
    box->SetShowLabel(false);
    QVERIFY(!box->ShowLabel());
    box->show();
    QVERIFY(!label->isVisible());
    box->SetShowLabel(true);
    QVERIFY(label->isVisible());
}

// Disabling swaps the background for a fixed light grey and enabling brings back the colour given
// to SetColorEnabled. The label's enabled state goes along with the box.
void TestVypComboBox::enabledStateColours()
{
    QWidget form;
    auto *box = new TVypComboBox(&form);
    box->SetColorEnabled(Green);
    box->setEnabled(false);
    QCOMPARE(box->Color(), TColor(0xF0F0F0));
    QCOMPARE(PaletteBase(*box), QColor(0xF0, 0xF0, 0xF0));
    QVERIFY(!box->BoundLabel()->isEnabled());
    box->setEnabled(true);
    QCOMPARE(box->Color(), Green);
    QCOMPARE(PaletteBase(*box), QColor(0, 0xFF, 0));
    QVERIFY(box->BoundLabel()->isEnabled());
}

// An application style sheet can override palette colours, so under one the box carries its colour
// in a style sheet of its own; without one it uses the palette.
void TestVypComboBox::colourUnderStyleSheet()
{
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QLabel { color: gray; }"));
    {
        QWidget form;
        auto *box = new TVypComboBox(&form);
        box->SetColor(Red);
        QVERIFY(box->styleSheet().contains(QStringLiteral("background-color: #ff0000")));
        qApp->setStyleSheet(previous);
        // Writing a colour after the application sheet is restored must also clear the box's own
        // sheet, since a leftover red rule would win over the green palette.
        box->SetColor(Green);
        QCOMPARE(box->styleSheet(), QString());
        QCOMPARE(PaletteBase(*box), QColor(0, 0xFF, 0));
    }
    qApp->setStyleSheet(previous);
}

// One flash takes two ticks, the flash colour and then the box's own, so the timer's limit is
// twice the count: 5 flashes give 10 ticks, and the default limit of 6 stands for 3 flashes.
void TestVypComboBox::flashCountSetsRepeatLimit()
{
    TVypComboBox box;
    QCOMPARE(box.Flash().Timer().RepeatCountLimit(), 6u);
    QVERIFY(!box.Flash().Timer().Enabled());
    box.Flash().SetFlashCount(5);
    QCOMPARE(box.Flash().Timer().RepeatCountLimit(), 10u);
    // Out-of-range values are clamped, not refused: a count of 0 becomes 1, and an interval of
    // 5000 becomes 2000.
    box.Flash().SetFlashCount(0);
    QCOMPARE(box.Flash().FlashCount(), 1);
    box.Flash().SetFlashInterval(5000);
    QCOMPARE(box.Flash().Timer().Interval(), 2000u);
    // The box owns its flash: it never deletes itself.
    box.Flash().SetFreeOnFlashFinished(true);
    QVERIFY(!box.Flash().FreeOnFlashFinished());
}

void TestVypComboBox::flashAlternatesAndRestoresColourAtStart()
{
    TVypComboBox box;
    box.Flash().SetFlashColor(Red);
    box.Flash().SetFlashCount(2);
    box.Flash().SetFlashInterval(20);
    // The colour to restore is the one the box has when the flash starts.
    box.SetColor(Green);
    std::vector<TColor> seen;
    // The box already has the new colour when the handler runs, so the handler can compare the two
    // directly.
    box.Flash().OnFlashColorChanged = [&](void *, TColor color) {
        seen.push_back(color);
        QCOMPARE(box.Color(), color);
    };
    int finished = 0;
    box.Flash().OnFlashFinished = [&](void *) { ++finished; };
    box.FlashBackground();
    QVERIFY(box.Flash().Flashing());
    QTRY_COMPARE(finished, 1);
    // Two flashes make four ticks. The last one shows the box's own colour, so the flash ends with
    // green in place.
    QCOMPARE(seen, (std::vector<TColor>{Red, Green, Red, Green}));
    QVERIFY(!box.Flash().Flashing());
    QVERIFY(!box.Flash().Timer().Enabled());
    QCOMPARE(box.Color(), Green);
}

// Turning the flash off from inside its own colour handler must stop the timer and restore the
// colour. The restoring is not reported: only red is seen, yet the box ends green.
void TestVypComboBox::disablingEndsFlash()
{
    TVypComboBox box;
    box.SetColor(Green);
    box.Flash().SetFlashColor(Red);
    box.Flash().SetFlashInterval(20);
    std::vector<TColor> seen;
    box.Flash().OnFlashColorChanged = [&](void *, TColor color) {
        seen.push_back(color);
        box.Flash().SetEnabled(false);
    };
    box.FlashBackground();
    QTRY_VERIFY(!box.Flash().Flashing());
    QCOMPARE(seen, std::vector<TColor>{Red});
    QCOMPARE(box.Color(), Green);
    QVERIFY(!box.Flash().Timer().Enabled());
}

void TestVypComboBox::flashAgainWhileFlashing_data()
{
    QTest::addColumn<int>("againAtTick");
    // Row 1 restarts while red is showing, so the colour to restore can't be read from the box at
    // that moment. Row 2 restarts inside the last tick of a one-flash run, before that run has
    // reported its end.
    QTest::newRow("showing the flash colour") << 1;
    QTest::newRow("showing its own colour") << 2;
}

// A flash started while one runs starts the ticks anew and still restores the colour the box
// had before the first one.
void TestVypComboBox::flashAgainWhileFlashing()
{
    QFETCH(int, againAtTick);
    TVypComboBox box;
    box.SetColor(Green);
    box.Flash().SetFlashColor(Red);
    box.Flash().SetFlashCount(1);
    box.Flash().SetFlashInterval(20);
    std::vector<TColor> seen;
    box.Flash().OnFlashColorChanged = [&](void *, TColor color) {
        seen.push_back(color);
        // The list keeps growing after the restart, so equality matches once and the flash is
        // restarted a single time.
        if (int(seen.size()) == againAtTick)
            box.FlashBackground();
    };
    int finished = 0;
    box.Flash().OnFlashFinished = [&](void *) { ++finished; };
    box.FlashBackground();
    QTRY_COMPARE(finished, 1);
    // The ticks before the restart are kept and one full flash follows. Restarting at tick 1 gives
    // red, red, green; at tick 2 it gives red, green, red, green. Either way the end is reported
    // once.
    std::vector<TColor> expected(seen.begin(), seen.begin() + againAtTick);
    expected.insert(expected.end(), {Red, Green});
    QCOMPARE(seen, expected);
    QCOMPARE(box.Color(), Green);
    QCOMPARE(box.Flash().OriginalColor(), Green);
}

void TestVypComboBox::enterMovesFocus_data()
{
    QTest::addColumn<bool>("tabOnEnter");
    QTest::addColumn<int>("modifiers");
    // An index into the widgets array of the test: 0 is the edit before the box, 1 the box itself,
    // 2 the edit after it.
    QTest::addColumn<int>("focused");
    QTest::newRow("off") << false << int(Qt::NoModifier) << 1;
    QTest::newRow("enter") << true << int(Qt::NoModifier) << 2;
    QTest::newRow("shift enter") << true << int(Qt::ShiftModifier) << 0;
}

void TestVypComboBox::enterMovesFocus()
{
    QFETCH(bool, tabOnEnter);
    QFETCH(int, modifiers);
    QFETCH(int, focused);
    QWidget form;
    // Tab order follows the order of creation, so the box must be made between the two edits for
    // the indexes to hold.
    auto *before = new QLineEdit(&form);
    auto *box = new TVypComboBox(&form);
    auto *after = new QLineEdit(&form);
    const QWidget *widgets[] = {before, box, after};
    box->SetTabOnEnter(tabOnEnter);
    form.show();
    form.activateWindow();
    // Keyboard focus is given only inside an active window; without this wait focusWidget() could
    // still be null.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), widgets[focused]);
}

// With TabOnEnter set, typed characters do not reach the edit field of an editable box, and
// clearing it lets them through again. The keys go to the box itself, the path on which it can
// hold them back.
void TestVypComboBox::tabOnEnterSwallowsCharacters()
{
    TVypComboBox box;
    box.setEditable(true);
    box.SetTabOnEnter(true);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QCOMPARE(box.currentText(), QString());
    box.SetTabOnEnter(false);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QCOMPARE(box.currentText(), QStringLiteral("ab"));
}

QTEST_MAIN(TestVypComboBox)
#include "tst_vypcombobox.moc"
