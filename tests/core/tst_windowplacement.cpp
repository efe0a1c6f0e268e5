#include "core/appstate.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "base/winsystem.h"

#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

// The progress and error windows open centred on the window the user works in, or on the screen when
// no window is active, each time they are shown; never at the screen's corner.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void opensCentred_data();
    void opensCentred();
    void largerThanTheScreenOpensWithinIt_data();
    void largerThanTheScreenOpensWithinIt();
    void stayOnTopSwitchKeepsTheWindowWhereItIs_data();
    void stayOnTopSwitchKeepsTheWindowWhereItIs();
};

namespace {

using TWindowMaker = std::function<std::unique_ptr<QWidget>()>;

// The centres may differ by the half pixel that an odd width or height leaves.
bool nearlyEqual(const QPoint &a, const QPoint &b)
{
    return (a - b).manhattanLength() <= 2;
}

} // namespace

Q_DECLARE_METATYPE(TWindowMaker)

void TestWindowPlacement::init()
{
    AppParams = TAppParams();
}

void TestWindowPlacement::opensCentred_data()
{
    QTest::addColumn<TWindowMaker>("make");
    QTest::addColumn<bool>("withOwner");
    const TWindowMaker progress = [] { return std::unique_ptr<QWidget>(new TFormProgress()); };
    const TWindowMaker errors = [] { return std::unique_ptr<QWidget>(new TFormErrors()); };
    QTest::newRow("progress window over the active window") << progress << true;
    QTest::newRow("error window over the active window") << errors << true;
    QTest::newRow("progress window without an active window") << progress << false;
    QTest::newRow("error window without an active window") << errors << false;
}

void TestWindowPlacement::opensCentred()
{
    QFETCH(TWindowMaker, make);
    QFETCH(bool, withOwner);
    // The owner sits off the screen's centre, so that either centre tells which one was taken.
    QWidget owner;
    owner.setGeometry(150, 250, 400, 300);
    if (withOwner) {
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint expected = withOwner ? owner.frameGeometry().center() : screen.center();
    QVERIFY(!nearlyEqual(owner.frameGeometry().center(), screen.center()));

    const std::unique_ptr<QWidget> window = make();
    window->resize(window->minimumSize());
    for (int shown = 0; shown < 2; ++shown) {
        window->show();
        QVERIFY2(nearlyEqual(window->frameGeometry().center(), expected),
                 qPrintable(QStringLiteral("shown %1 times at %2,%3").arg(shown + 1).arg(window->x()).arg(window->y())));
        QVERIFY(screen.contains(window->frameGeometry()));
        // Moved away and shown again: centred again.
        window->hide();
        window->move(0, 0);
    }
}

void TestWindowPlacement::largerThanTheScreenOpensWithinIt_data()
{
    QTest::addColumn<TWindowMaker>("make");
    QTest::newRow("progress window") << TWindowMaker([] { return std::unique_ptr<QWidget>(new TFormProgress()); });
    QTest::newRow("error window") << TWindowMaker([] { return std::unique_ptr<QWidget>(new TFormErrors()); });
}

// A size kept from a larger screen (or written into the settings by hand) never puts a window's
// bottom or right side, with its buttons, off this screen.
void TestWindowPlacement::largerThanTheScreenOpensWithinIt()
{
    QFETCH(TWindowMaker, make);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const std::unique_ptr<QWidget> window = make();
    window->resize(screen.size() + QSize(300, 500));
    window->show();
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3,%4 on %5 x %6")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->x())
                            .arg(window->y())
                            .arg(screen.width())
                            .arg(screen.height())));
}

void TestWindowPlacement::stayOnTopSwitchKeepsTheWindowWhereItIs_data()
{
    QTest::addColumn<bool>("topMost");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

// Switching the band recreates a shown window and shows it again: that is no new opening, so the
// window stays where the user put it.
void TestWindowPlacement::stayOnTopSwitchKeepsTheWindowWhereItIs()
{
    QFETCH(bool, topMost);
    TFormErrors window;
    window.resize(window.minimumSize());
    SetTopMost(&window, !topMost);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint placed(7, 9);
    window.move(placed);
    QCOMPARE(window.pos(), placed);
    SetTopMost(&window, topMost);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topMost);
    QCOMPARE(window.pos(), placed);
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
