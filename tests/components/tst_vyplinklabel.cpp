/*
 * Drives a link label through its states and clicks, and checks which font it shows and what it
 * asks of the desktop. Enter and Leave stand in for the mouse by sending the events directly. The
 * click tests create a FakePlatformServices, which records the calls a click makes and gives back
 * the answers queued in resultAnswers. The label is never handed this fake, so it has to exist
 * before the click. Visited is the state that joins the two halves: an effective click sets it,
 * and it then chooses the font.
 */
#include "components/vyplinklabel.h"

#include "tests/support/fakeplatformservices.h"

#include <QAction>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

// The link label: its five fonts by state, what a click opens or runs, and the helpers that set
// all five fonts at once.
class TestVypLinkLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void fontFollowsState_data();
    void fontFollowsState();
    void clickOpensLocalPathsIntact_data();
    void clickOpensLocalPathsIntact();
    void clickOpensAddress();
    void clickThatTheDesktopCannotOpenSaysWhy_data();
    void clickThatTheDesktopCannotOpenSaysWhy();
    void clickRunsAction();
    void ineffectiveClicks_data();
    void ineffectiveClicks();
    void visitedFontsAfterClick();
    void hotFontWrittenWhileOverShowsAtNextEnter();
    void fontNormalChangeReapplies();
    void allFontHelpers();
    void mouseClick();
};

namespace {

void Enter(TVypLinkLabel &label)
{
    // Sent directly, so the label changes before the call returns. The real cursor plays no part
    // and the label need not be shown.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &event);
}

void Leave(TVypLinkLabel &label)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &event);
}

} // namespace

void TestVypLinkLabel::defaults()
{
    TVypLinkLabel label;
    QCOMPARE(label.FontNormal().Color(), clBlue);
    QCOMPARE(label.FontNormal().Style(), TFontStyles());
    QCOMPARE(label.FontHot().Color(), clBlue);
    QCOMPARE(label.FontHot().Style(), TFontStyles(fsUnderline));
    QCOMPARE(label.FontDisabled().Color(), clBtnShadow);
    QCOMPARE(label.FontDisabled().Style(), TFontStyles(fsUnderline));
    QCOMPARE(label.FontVisitedNormal().Color(), clPurple);
    QCOMPARE(label.FontVisitedNormal().Style(), TFontStyles());
    QCOMPARE(label.FontVisitedHot().Color(), clPurple);
    QCOMPARE(label.FontVisitedHot().Style(), TFontStyles(fsUnderline));
    // A new label already shows its normal font, without waiting for a first state change.
    QVERIFY(label.Font() == label.FontNormal());
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label.ClickActionType(), catGoToURL);
    QVERIFY(label.Enabled());
    QVERIFY(!label.Visited());
}

void TestVypLinkLabel::fontFollowsState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visited");
    QTest::addColumn<bool>("over");
    QTest::addColumn<QString>("expectedFont");
    QTest::addColumn<int>("expectedCursor");
    const int hand = Qt::PointingHandCursor;
    QTest::newRow("normal") << true << false << false << "normal" << hand;
    QTest::newRow("hot") << true << false << true << "hot" << hand;
    QTest::newRow("visited") << true << true << false << "visitedNormal" << hand;
    QTest::newRow("visited hot") << true << true << true << "visitedHot" << hand;
    QTest::newRow("disabled") << false << false << false << "disabled" << int(Qt::ArrowCursor);
    // Disabled outranks both other states: neither the mouse nor an earlier visit changes its font
    // or cursor.
    QTest::newRow("disabled, over, visited") << false << true << true << "disabled" << int(Qt::ArrowCursor);
}

void TestVypLinkLabel::fontFollowsState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, visited);
    QFETCH(bool, over);
    QFETCH(QString, expectedFont);
    QFETCH(int, expectedCursor);

    TVypLinkLabel label;
    // Distinct sizes tell the five fonts apart.
    label.FontNormal().SetSize(9);
    label.FontHot().SetSize(10);
    label.FontDisabled().SetSize(11);
    label.FontVisitedNormal().SetSize(12);
    label.FontVisitedHot().SetSize(13);
    // State is set after the fonts and the mouse enters last, so the font checked below is the
    // result of all three flags.
    label.SetVisited(visited);
    label.SetEnabled(enabled);
    if (over)
        Enter(label);

    // Points at the label's own fonts, so the comparison uses their present values and not copies.
    const QHash<QString, TFont *> fonts{{"normal", &label.FontNormal()},
                                        {"hot", &label.FontHot()},
                                        {"disabled", &label.FontDisabled()},
                                        {"visitedNormal", &label.FontVisitedNormal()},
                                        {"visitedHot", &label.FontVisitedHot()}};
    QVERIFY(label.Font() == *fonts.value(expectedFont));
    // The font Qt draws with must follow too, not only the label's own Font().
    QCOMPARE(label.font().pointSize(), fonts.value(expectedFont)->Size());
    QCOMPARE(int(label.cursor().shape()), expectedCursor);
    // The widget itself stays enabled so that it keeps its clicks.
    QVERIFY(label.isEnabled());
}

void TestVypLinkLabel::clickOpensLocalPathsIntact_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << QStringLiteral("/home/user/video.mkv");
    // Read as an address, "#" would start a fragment and the path would end at "take ". "?" would
    // cut the next one in the same way, by starting a query.
    QTest::newRow("hash") << QStringLiteral("/home/user/take #2.mkv");
    QTest::newRow("question mark") << QStringLiteral("/home/user/what?.mkv");
    // "%20" is part of the file name here. Decoding it would give a blank and so another file, and
    // "% d" is no valid escape at all.
    QTest::newRow("percent") << QStringLiteral("/home/user/100% done %20.mkv");
    QTest::newRow("blanks and all") << QStringLiteral("/media/My Videos/a #1 ?x=%41 b.ogv");
    QTest::newRow("folder") << QStringLiteral("/media/My Videos");
    // The leading slash makes this a local path, although "http:/" appears further on.
    QTest::newRow("scheme-like name") << QStringLiteral("/tmp/http:/x");
}

void TestVypLinkLabel::clickOpensLocalPathsIntact()
{
    QFETCH(QString, path);
    FakePlatformServices platform;
    // The answer to the one openUrl call expected: the desktop could open it.
    platform.resultAnswers = {true};
    TVypLinkLabel label;
    label.SetURL(path);
    label.Click();
    QCOMPARE(platform.calls.size(), 1);
    QCOMPARE(platform.calls[0].kind, QStringLiteral("openUrl"));
    // The recorded text is parsed as a URL and turned back into a path, so it must have been
    // escaped exactly once to match.
    const QUrl url(platform.calls[0].text);
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), path);
    QVERIFY(label.Visited());
}

void TestVypLinkLabel::clickOpensAddress()
{
    FakePlatformServices platform;
    platform.resultAnswers = {true};
    TVypLinkLabel label;
    label.SetURL(QStringLiteral("https://example.org/a?b=1#c"));
    label.Click();
    QCOMPARE(platform.calls.size(), 1);
    // Here "?" and "#" keep their meaning as query and fragment, unlike in the local paths above.
    QCOMPARE(QUrl(platform.calls[0].text), QUrl(QStringLiteral("https://example.org/a?b=1#c")));
}

void TestVypLinkLabel::clickThatTheDesktopCannotOpenSaysWhy_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("file") << QStringLiteral("/home/user/take #2.mkv");
    QTest::newRow("address") << QStringLiteral("https://example.org/a");
}

// A desktop without a program for the file (or without any opener) opens nothing: the user is told.
void TestVypLinkLabel::clickThatTheDesktopCannotOpenSaysWhy()
{
    QFETCH(QString, target);
    FakePlatformServices platform;
    // The desktop refuses, which must lead to a second call, the message box.
    platform.resultAnswers = {false};
    TVypLinkLabel label;
    label.setWindowTitle(QStringLiteral("File info"));
    label.SetURL(target);
    label.Click();
    QCOMPARE(platform.calls.size(), 2);
    QCOMPARE(platform.calls[0].kind, QStringLiteral("openUrl"));
    QCOMPARE(platform.calls[1].kind, QStringLiteral("messageBox"));
    // The message holds the target as it was set: "take #2.mkv", not an escaped form of it.
    QVERIFY2(platform.calls[1].text.contains(target), qPrintable(platform.calls[1].text));
    // The box takes its caption from the label's window title.
    QCOMPARE(platform.calls[1].caption, QStringLiteral("File info"));
    // A failed opening still counts as a visit.
    QVERIFY(label.Visited());
}

void TestVypLinkLabel::clickRunsAction()
{
    FakePlatformServices platform;
    TVypLinkLabel label;
    QAction action;
    QSignalSpy triggered(&action, &QAction::triggered);
    label.SetAction(&action);
    // The URL is set as well, to show that the action type alone decides: the action runs and
    // nothing is opened.
    label.SetURL(QStringLiteral("/tmp/x"));
    label.SetClickActionType(catExecuteAction);
    label.Click();
    QCOMPARE(triggered.size(), 1);
    QVERIFY(platform.calls.isEmpty());
    QVERIFY(label.Visited());
    // The click itself switches to the visited hot font, even though no Enter was sent before it.
    QVERIFY(label.Font() == label.FontVisitedHot());
}

void TestVypLinkLabel::ineffectiveClicks_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("clickActionType");
    QTest::newRow("disabled link") << false << QStringLiteral("/tmp/x") << int(catGoToURL);
    QTest::newRow("empty URL") << true << QString() << int(catGoToURL);
    // The URL is usable, but a missing action must not fall back to opening it.
    QTest::newRow("no action") << true << QStringLiteral("/tmp/x") << int(catExecuteAction);
}

void TestVypLinkLabel::ineffectiveClicks()
{
    QFETCH(bool, enabled);
    QFETCH(QString, url);
    QFETCH(int, clickActionType);
    FakePlatformServices platform;
    TVypLinkLabel label;
    label.SetEnabled(enabled);
    label.SetURL(url);
    label.SetClickActionType(TVypLinkLabelClickActionType(clickActionType));
    // A copy, so that a font change made by the click would show in the comparison at the end.
    const TFont shown = label.Font();
    int clicks = 0;
    label.OnClick = [&clicks](void *) { ++clicks; };
    label.Click();
    // OnClick runs on every click, even when the link is disabled or has nothing to open. Only the
    // link's own effect is left out.
    QCOMPARE(clicks, 1);
    QVERIFY(platform.calls.isEmpty());
    QVERIFY(!label.Visited());
    QVERIFY(label.Font() == shown);
}

void TestVypLinkLabel::visitedFontsAfterClick()
{
    FakePlatformServices platform;
    TVypLinkLabel label;
    // Tells the two visited fonts apart by size as well as by underline.
    label.FontVisitedHot().SetSize(13);
    label.SetURL(QStringLiteral("/tmp/x"));
    Enter(label);
    label.Click();
    QVERIFY(label.Font() == label.FontVisitedHot());
    Leave(label);
    QVERIFY(label.Font() == label.FontVisitedNormal());
    // Clearing the flag takes effect at once, without waiting for the mouse.
    label.SetVisited(false);
    QVERIFY(label.Font() == label.FontNormal());
}

void TestVypLinkLabel::hotFontWrittenWhileOverShowsAtNextEnter()
{
    TVypLinkLabel label;
    Enter(label);
    // A copy: the label's hot font stays as it is until SetFontHot() below.
    TFont bigger = label.FontHot();
    bigger.SetSize(20);
    label.SetFontHot(bigger);
    // The hot font is applied when the mouse enters, so the label keeps the size 8 it took then.
    // The new 20 appears only after leaving and entering again.
    QCOMPARE(label.Font().Size(), 8);
    Leave(label);
    Enter(label);
    QCOMPARE(label.Font().Size(), 20);
}

void TestVypLinkLabel::fontNormalChangeReapplies()
{
    TVypLinkLabel label;
    // Written straight into the label's own font, without a setter; the label has to notice the
    // change by itself.
    label.FontNormal().SetColor(clRed);
    QCOMPARE(label.Font().Color(), clRed);
    // Disabled, the change waits for the link to be enabled again.
    label.SetEnabled(false);
    label.FontNormal().SetColor(clGreen);
    QVERIFY(label.Font() == label.FontDisabled());
    // The link is visited before it is enabled again, so its visited font is now the one shown,
    // and a change to that font must appear at once too.
    label.SetVisited(true);
    label.SetEnabled(true);
    label.FontVisitedNormal().SetColor(clNavy);
    QCOMPARE(label.Font().Color(), clNavy);
}

void TestVypLinkLabel::allFontHelpers()
{
    TVypLinkLabel label;
    // The colours go in the order normal, hot, disabled, visited normal, visited hot. All five
    // differ, so a swapped pair would be caught.
    SetLinkLabelFontColors(label, clRed, clGreen, clGray, clNavy, clMaroon);
    QCOMPARE(label.FontNormal().Color(), clRed);
    QCOMPARE(label.FontHot().Color(), clGreen);
    QCOMPARE(label.FontDisabled().Color(), clGray);
    QCOMPARE(label.FontVisitedNormal().Color(), clNavy);
    QCOMPARE(label.FontVisitedHot().Color(), clMaroon);
    SetLinkLabelFonts(label, QStringLiteral("Consolas"), -13);
    for (TFont *font : {&label.FontNormal(), &label.FontHot(), &label.FontDisabled(), &label.FontVisitedNormal(),
                        &label.FontVisitedHot()}) {
        QCOMPARE(font->Name(), QStringLiteral("Consolas"));
        QCOMPARE(font->Size(), -13);
    }
    // The five fonts keep the name "Consolas" they were given; only the Qt font drawn with gets
    // the replacement family.
    QCOMPARE(label.font().family(), QStringLiteral("DejaVu Sans Mono"));
}

void TestVypLinkLabel::mouseClick()
{
    FakePlatformServices platform;
    platform.resultAnswers = {true};
    TVypLinkLabel label;
    label.SetCaption(QStringLiteral("video.mkv"));
    label.SetURL(QStringLiteral("/tmp/video.mkv"));
    label.resize(100, 20);
    // Goes to the middle of the label, as the left click does, so only the button differs. It must
    // neither open the URL nor use up the queued answer.
    QTest::mouseClick(&label, Qt::RightButton);
    QVERIFY(platform.calls.isEmpty());
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(platform.calls.size(), 1);
}

QTEST_MAIN(TestVypLinkLabel)
#include "tst_vyplinklabel.moc"
