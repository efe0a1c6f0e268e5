/*
 * Checks how hint text becomes a window of a certain size, placed beside a cursor, kept on a
 * screen and painted. The size and placement tests feed plain functions with tables of numbers.
 * The window tests call ActivateHint directly while a hint component lives beside the window, so
 * they need no mouse. The timing tests go the whole way: they activate a THintedWindow, move the
 * real cursor onto a label and poll the text shown. TVypHtmlHint::Current() is shared state, so
 * each test keeps its hints local and lets them die before the next test begins.
 */
#include "components/markuplimits.h"
#include "components/vyphtmlhint.h"

#include "tests/components/imagetesting.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <memory>

// The hint component and its window: sizes and places over a screen as pure functions, the
// application's tooltips shown as hints while a component lives, and the window's pixels in
// both colour modes.
class TestVypHtmlHint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowSize_data();
    void windowSize();
    void placement_data();
    void placement();
    void destroyedHintUnregisters();
    void tooltipShowsHint_data();
    void tooltipShowsHint();
    void lineInOpenStyleFitsTheWindow();
    void hintStaysOnScreen();
    void hugeIndentsHoldAtTheLargestSize();
    void designedPauses();
    void hintWaitsForTheMouseToRest_data();
    void hintWaitsForTheMouseToRest();
    void shortPauseWhileAHintShows();
    void paint_data();
    void paint();
};

// Lets these types be columns of the test tables. The macro has to stand at global scope, so it
// stays outside the unnamed namespace below.
Q_DECLARE_METATYPE(TPoint)
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TArrowPos)

namespace {

// Right and bottom are exclusive: the last pixel is 999, 799. The quadrants that choose the arrow
// corner meet at 500, 400.
const TRect testScreen{0, 0, 1000, 800};

// Sends the tooltip event Qt sends when the mouse rests on the widget.
bool sendToolTip(QWidget &widget)
{
    // Delivered at once, with no pause and without showing the widget, so a caller can look at the
    // hint window right after the call. The first point is in widget coordinates, the second in
    // global ones.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), QPoint(100, 100));
    return QApplication::sendEvent(&widget, &event);
}

// Two labels with hints in an active window.
struct THintedWindow
{
    // Must stay the first member: members are built in this order, and the labels take the window
    // as their parent. The parent also deletes them, so the struct has no destructor.
    QWidget Window;
    QLabel *First = new QLabel(QStringLiteral("first"), &Window);
    QLabel *Second = new QLabel(QStringLiteral("second"), &Window);

    THintedWindow()
    {
        auto *layout = new QHBoxLayout(&Window);
        for (QLabel *label : {First, Second}) {
            label->setMinimumSize(80, 40);
            // Gives "first tip" and "second tip", the texts the timing tests wait for.
            label->setToolTip(label->text() + QStringLiteral(" tip"));
            layout->addWidget(label);
        }
    }
    // Shows and activates the window with the mouse away from it.
    [[nodiscard]] bool activate()
    {
        Window.show();
        Window.activateWindow();
        // Qt sends its own tooltip events only for widgets in an active window, so a caller has to
        // stop when activation times out.
        if (!QTest::qWaitForWindowActive(&Window))
            return false;
        // A cursor already resting on a label could start a hint too early. From out here the
        // later move onto a label is a real entry.
        QCursor::setPos(Window.frameGeometry().bottomRight() + QPoint(50, 50));
        return true;
    }
};

// Counts the tooltip events that reach the widget while it lives: Qt's own, and the hint's when the
// mouse has rested for the hint's pause. Installed after the hint, it sees them before the hint takes
// them.
class TToolTipEvents : public QObject
{
public:
    // A filter on the application sees the events of all its objects, hence the comparison with
    // m_widget in eventFilter().
    explicit TToolTipEvents(QWidget &widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~TToolTipEvents() override { qApp->removeEventFilter(this); }

    int Count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget && event->type() == QEvent::ToolTip)
            ++Count;
        // Only counts: returning false passes the event on to the hint's filter and to the widget.
        return false;
    }

private:
    QWidget &m_widget;
};

// Moves the mouse onto the middle of the widget. The cursor really moves there (a mouse event
// alone would leave it elsewhere, and a window shown meanwhile would draw it off the widget).
void moveMouseOnto(const QWidget &widget)
{
    // The global position is only right once the window is shown and its layout has placed the
    // widget, so activate() comes first.
    QCursor::setPos(widget.mapToGlobal(widget.rect().center()));
}

// The text of the hint shown, empty when none shows.
QString shownHint(const TVypHtmlHint &hint)
{
    // The window may be null, so it is tested before its visibility.
    const TVypHtmlHintWindow *window = hint.HintWindow();
    return window && window->isVisible() ? window->Text() : QString();
}

bool isInside(const QRect &inner, const TRect &outer)
{
    // QRect::right() is the last pixel inside, TRect::Right the first one outside, hence "<" and
    // not "<=". A window as wide as the test screen has right() 999, which is below 1000.
    return inner.left() >= outer.Left && inner.top() >= outer.Top && inner.right() < outer.Right
           && inner.bottom() < outer.Bottom;
}

} // namespace

void TestVypHtmlHint::windowSize_data()
{
    QTest::addColumn<bool>("showArrow");
    QTest::addColumn<int>("extraBottom");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QSize>("expected");

    // With the arrow 126 x 23: the text is 100 wide, the frame adds 4 and the arrow side 22.
    // Without it, 7 replaces the 22, which gives 111.
    QTest::newRow("arrow") << true << 0 << 1 << QSize(100 + 4 + 22, 15 + 4 + 4);
    QTest::newRow("no arrow") << false << 0 << 1 << QSize(100 + 4 + 7, 15 + 4 + 4);
    // The extra margin is added once, not for every line: 3 * 15 + 4 + 6 + 4 = 59.
    QTest::newRow("three lines, extra margin") << true << 6 << 3 << QSize(100 + 4 + 22, 45 + 4 + 6 + 4);
}

void TestVypHtmlHint::windowSize()
{
    QFETCH(bool, showArrow);
    QFETCH(int, extraBottom);
    QFETCH(int, lines);
    QFETCH(QSize, expected);
    TVypHtmlHintAppearance appearance;
    appearance.SetShowArrow(showArrow);
    appearance.SetExtraBottomMargin(extraBottom);
    QCOMPARE(HtmlHintWindowSize(100, lines, 15, appearance), expected);
}

void TestVypHtmlHint::placement_data()
{
    QTest::addColumn<TPoint>("cursor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TRect>("screen");
    QTest::addColumn<TRect>("bounds");
    QTest::addColumn<TArrowPos>("arrow");

    const QSize small(100, 50);
    // Only this corner keeps 12 pixels from the cursor, in both directions; the other three keep
    // 5. The arrow names the corner of the window nearest to the cursor.
    QTest::newRow("top left: 12 away") << TPoint{100, 100} << small << testScreen << TRect{112, 112, 212, 162} << NW;
    // The window opens to the left here: its right edge is 900 - 5 = 895 and its left edge 895 -
    // 100 = 795.
    QTest::newRow("top right") << TPoint{900, 100} << small << testScreen << TRect{795, 105, 895, 155} << NE;
    QTest::newRow("bottom left") << TPoint{100, 700} << small << testScreen << TRect{105, 645, 205, 695} << SW;
    QTest::newRow("bottom right") << TPoint{900, 700} << small << testScreen << TRect{795, 645, 895, 695} << SE;
    // A cursor exactly on a middle line belongs to the right or bottom half, so only values below
    // 500 and 400 count as left and top.
    QTest::newRow("middle counts as bottom right")
        << TPoint{500, 400} << small << testScreen << TRect{395, 345, 495, 395} << SE;
    // Would span 462 to 1062, so it moves left by 62. The arrow still follows the cursor's
    // quadrant, not the final place.
    QTest::newRow("wide: moved left into the screen")
        << TPoint{450, 100} << QSize(600, 50) << testScreen << TRect{400, 112, 1000, 162} << NW;
    QTest::newRow("tall: moved up into the screen")
        << TPoint{100, 390} << QSize(100, 500) << testScreen << TRect{112, 300, 212, 800} << NW;
    QTest::newRow("wide to the left: moved right")
        << TPoint{600, 100} << QSize(700, 50) << testScreen << TRect{0, 105, 700, 155} << NE;
    // The bottom edge would be 445 and the top -155, so the window moves down to 0 and covers the
    // cursor's height.
    QTest::newRow("tall upwards: moved down")
        << TPoint{100, 450} << QSize(100, 600) << testScreen << TRect{105, 0, 205, 600} << SW;
    // Moving cannot help when 1200 pixels meet a screen of 1000, so the width is cut to the
    // screen.
    QTest::newRow("wider than the screen: cut")
        << TPoint{100, 100} << QSize(1200, 50) << testScreen << TRect{0, 112, 1000, 162} << NW;
    // The middle is taken from this screen's own edges: 1100 lies left of 1500, although it is
    // beyond the whole first screen.
    QTest::newRow("second screen") << TPoint{1100, 100} << small << TRect{1000, 0, 2000, 800}
                                   << TRect{1112, 112, 1212, 162} << NW;
    QTest::newRow("second screen, right edge") << TPoint{1990, 10} << QSize(300, 50) << TRect{1000, 0, 2000, 800}
                                               << TRect{1685, 15, 1985, 65} << NE;
}

void TestVypHtmlHint::placement()
{
    QFETCH(TPoint, cursor);
    QFETCH(QSize, size);
    QFETCH(TRect, screen);
    QFETCH(TRect, bounds);
    QFETCH(TArrowPos, arrow);
    const THtmlHintPlacement placement = PlaceHtmlHint(cursor, size, screen);
    QCOMPARE(placement.Bounds, bounds);
    QCOMPARE(placement.Arrow, arrow);
}

void TestVypHtmlHint::destroyedHintUnregisters()
{
    // Fails if an earlier test left a hint alive, which would spoil the checks below.
    QCOMPARE(TVypHtmlHint::Current(), nullptr);
    auto first = std::make_unique<TVypHtmlHint>();
    auto second = std::make_unique<TVypHtmlHint>();
    // The oldest living hint is the current one; creating another does not replace it.
    QCOMPARE(TVypHtmlHint::Current(), first.get());
    // The older one goes first on purpose: the survivor has to take over and must still receive
    // tooltips afterwards.
    first.reset();
    QCOMPARE(TVypHtmlHint::Current(), second.get());

    QLabel label;
    label.setToolTip(QStringLiteral("<b>tip</b>"));
    QVERIFY(sendToolTip(label));
    QVERIFY(second->HintWindow()->isVisible());
    second.reset();
    QCOMPARE(TVypHtmlHint::Current(), nullptr);
    // Closes a plain Qt tooltip that may be open, so that it does not last into the next test.
    QToolTip::hideText();
}

void TestVypHtmlHint::tooltipShowsHint_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("shown");

    QTest::newRow("enabled") << true << false << true;
    QTest::newRow("disabled: plain tooltips") << false << false << false;
    // A refusing handler is still asked, so askedFor is filled although nothing shows. A disabled
    // hint does not ask at all.
    QTest::newRow("refused by the handler") << true << true << false;
}

void TestVypHtmlHint::tooltipShowsHint()
{
    QFETCH(bool, enabled);
    QFETCH(bool, refuse);
    QFETCH(bool, shown);

    TVypHtmlHint hint;
    hint.SetEnabled(enabled);
    QString askedFor;
    hint.OnShowHint = [&](QString &text, bool &canShow, QWidget *) {
        // Kept before the handler adds its own words, so it holds the text as it came in.
        askedFor = text;
        text += QStringLiteral(" more");
        canShow = !refuse;
    };
    QLabel label;
    label.setToolTip(QStringLiteral("a <b>bold</b> tip"));
    sendToolTip(label);
    QCOMPARE(hint.HintWindow() && hint.HintWindow()->isVisible(), shown);
    QCOMPARE(askedFor.isEmpty(), !enabled);
    QToolTip::hideText();
}

void TestVypHtmlHint::lineInOpenStyleFitsTheWindow()
{
    TVypHtmlHint hint;
    TVypHtmlHintWindow window;
    const QString line = QStringLiteral("WWWWWWWWWWWWWWWW");
    // The bold tag opens on the first line and closes on the second, so the second line has to be
    // measured in bold although it has no opening tag of its own.
    window.ActivateHint({100, 100}, QStringLiteral("<b>i\r\n") + line + QStringLiteral("</b>"), testScreen);
    TFont bold = hint.Font();
    bold.SetStyle(fsBold);
    const int needed = QFontMetrics(bold.ToQFont()).horizontalAdvance(line);
    QVERIFY2(window.PlainTextWidth() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(window.PlainTextWidth()).arg(needed)));
    // "\r\n" is one line break, not two.
    QCOMPARE(window.LineCount(), 2);
}

void TestVypHtmlHint::hintStaysOnScreen()
{
    TVypHtmlHint hint;
    TVypHtmlHintWindow window;
    const QString longLine(200, u'x');
    window.ActivateHint({900, 100}, longLine + QStringLiteral("\n") + longLine, testScreen);
    QVERIFY2(isInside(window.geometry(), testScreen), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(window.x())
                                                                       .arg(window.y())
                                                                       .arg(window.width())
                                                                       .arg(window.height())));
}

// Indents and line counts beyond any screen give a window of the largest size, placed on the screen.
void TestVypHtmlHint::hugeIndentsHoldAtTheLargestSize()
{
    const TVypHtmlHintAppearance appearance;
    // 200,000,000 lines of 15 pixels are 3,000,000,000, more than an int holds, and the width is
    // at the limit before its margins are added. Both must stop at MaxLayoutCoordinate instead of
    // wrapping round.
    QCOMPARE(HtmlHintWindowSize(MaxLayoutCoordinate, 200'000'000, 15, appearance),
             QSize(MaxLayoutCoordinate, MaxLayoutCoordinate));
    TVypHtmlHint hint;
    TVypHtmlHintWindow window;
    // The indents are the largest int and its negative, and another indent follows the first, so
    // sums and differences are tried at the very ends of the range.
    window.ActivateHint({900, 100}, QStringLiteral("<ind:2147483647><ind:5>x\n<aind:-2147483647>y"), testScreen);
    QVERIFY2(window.PlainTextWidth() > MaxLayoutCoordinate - 10 && window.PlainTextWidth() <= MaxLayoutCoordinate,
             qPrintable(QString::number(window.PlainTextWidth())));
    QVERIFY(isInside(window.geometry(), testScreen));
    // The window has been cut to the test screen, so the image stays small. Painting only has to
    // finish; no pixel is compared.
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
}

void TestVypHtmlHint::designedPauses()
{
    const TVypHtmlHint hint;
    QCOMPARE(hint.HintPause(), 500);
    QCOMPARE(hint.HintShortPause(), 25);
    QCOMPARE(hint.HintHidePause(), 5000);
}

// A hint shows once the mouse has rested on its control for the pause, not after Qt's own (700 ms).
void TestVypHtmlHint::hintWaitsForTheMouseToRest_data()
{
    QTest::addColumn<int>("pause");
    // Qt's own tooltip event, and before it the hint's when the hint's pause is the shorter one.
    QTest::addColumn<int>("toolTipEvents");
    QTest::addColumn<QString>("shownAfterQtsPause");
    // Qt's event alone must not bring up the hint, whose own pause of a minute is far longer than
    // the test waits.
    QTest::newRow("a pause longer than Qt's") << 60000 << 1 << "";
    // The hint's own event comes first and shows the text; Qt's later one must leave that hint
    // standing.
    QTest::newRow("a short pause") << 50 << 2 << "first tip";
}

// What shows once Qt has sent its own tooltip event, after its own pause.
void TestVypHtmlHint::hintWaitsForTheMouseToRest()
{
    QFETCH(int, pause);
    QFETCH(int, toolTipEvents);
    QFETCH(QString, shownAfterQtsPause);
    TVypHtmlHint hint;
    hint.SetHintPause(pause);
    THintedWindow hinted;
    QVERIFY(hinted.activate());
    // Must exist before the mouse moves, or a first event after only 50 ms might go uncounted. Qt
    // runs the filter installed last first.
    const TToolTipEvents events(*hinted.First);
    moveMouseOnto(*hinted.First);
    QTRY_COMPARE(events.Count, toolTipEvents);
    QCOMPARE(shownHint(hint), shownAfterQtsPause);
}

// While a hint shows, the next control's hint follows after the short pause; a hint goes after the
// hide pause.
void TestVypHtmlHint::shortPauseWhileAHintShows()
{
    TVypHtmlHint hint;
    hint.SetHintPause(50);
    THintedWindow hinted;
    QVERIFY(hinted.activate());
    moveMouseOnto(*hinted.First);
    QTRY_COMPARE(shownHint(hint), QStringLiteral("first tip"));

    // With a minute as the normal pause, the second hint can appear in time only through the short
    // one.
    hint.SetHintPause(60000);
    hint.SetHintHidePause(300);
    moveMouseOnto(*hinted.Second);
    QTRY_COMPARE(shownHint(hint), QStringLiteral("second tip"));
    // The mouse stays on the second label, so it is the hide pause of 300 that takes the hint
    // away.
    QTRY_COMPARE(shownHint(hint), QString());
}

void TestVypHtmlHint::paint_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<TPoint>("cursor");

    // The four cursors reach each corner once, and either mode sees the strip on both sides and
    // the arrow at both ends.
    QTest::newRow("light, top left") << false << TPoint{100, 100};
    QTest::newRow("light, bottom right") << false << TPoint{900, 700};
    QTest::newRow("dark, top right") << true << TPoint{900, 100};
    QTest::newRow("dark, bottom left") << true << TPoint{100, 700};
}

void TestVypHtmlHint::paint()
{
    QFETCH(bool, dark);
    QFETCH(TPoint, cursor);

    TVypHtmlHint hint;
    // Set before the window is activated, so that it is painted in the mode whose colours are
    // compared.
    hint.Appearance().SetColorMode(dark ? hhcmDark : hhcmLight);
    const TVypHtmlHintModeColors &colors = hint.ModeColors();
    TVypHtmlHintWindow window;
    window.ActivateHint(cursor, QStringLiteral("Size: <b>12 MB</b>\n<c:mclred>red</c> &amp; <i>plain</i>"),
                        testScreen);
    const QImage image = window.grab().toImage();
    const int w = image.width();
    const int h = image.height();
    const TArrowPos arrow = window.ArrowPos();
    const bool arrowLeft = arrow == NW || arrow == SW;
    const bool south = arrow == SW || arrow == SE;
    // The strip is 14 pixels wide and lies just inside the one-pixel border: columns 1 to 14 on
    // the left, w - 15 to w - 2 on the right. stripRight is the column after it.
    const int stripLeft = arrowLeft ? 1 : w - 15;
    const int stripRight = stripLeft + 14;
    const int arrowX = arrowLeft ? stripLeft + 2 : stripRight - 3;
    const int arrowY = south ? h - 4 : 3;
    // The end of the strip away from the arrow, where its plain background can be read.
    const int freeStripY = south ? 2 : h - 2;
    QCOMPARE(PixelAt(image, 0, 0), colors.Border);
    QCOMPARE(PixelAt(image, w - 1, h - 1), colors.Border);
    QCOMPARE(PixelAt(image, arrowX, arrowY), colors.Arrow);
    QCOMPARE(PixelAt(image, arrowLeft ? stripLeft + 1 : stripRight - 2, freeStripY), colors.ArrowBackground);
    // The line between strip and text is the strip's inner column: 14 when the strip is on the
    // left, w - 15 when it is on the right.
    QCOMPARE(PixelAt(image, arrowLeft ? stripRight - 1 : stripLeft, freeStripY), colors.ArrowRectBorder);
    QCOMPARE(PixelAt(image, arrowLeft ? w - 2 : 1, h - 2), colors.Background);
}

QTEST_MAIN(TestVypHtmlHint)
#include "tst_vyphtmlhint.moc"
