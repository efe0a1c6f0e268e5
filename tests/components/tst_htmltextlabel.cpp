/*
 * Drives the label as a user would and checks what comes out of it. A test gives the label
 * marked-up text, calls CheckMouse at the middle of a laid-out word, and then reads the link
 * state, the raised events and the recorded platform calls. The order matters: text, then hover,
 * then Click, because Click acts on the link that the last mouse check found. Tests that click
 * first create a FakePlatformServices, whose list of calls shows opened addresses and message
 * boxes. The painting tests render with PaintToImage and probe single pixels, mostly just inside
 * and just outside an edge worked out from the word rectangles.
 */
#include "components/htmltextlabel.h"

#include "tests/components/imagetesting.h"
#include "tests/support/fakeplatformservices.h"

#include "base/msgdialogs.h"

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

// The marked-up label as a control: the mouse over links, clicks and what they open through the
// platform seam, a rebuild forgetting the hovered link, sizing itself, and painting bands, lines
// and the border.
class TestHtmlTextLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hoverAndClick();
    void clickOpensOnlyAllowedSchemes_data();
    void clickOpensOnlyAllowedSchemes();
    void failedOpenIsTold();
    void handledOrNoAutoOpenKeepsLinkClosed();
    void rightClickRaisesItsEvent();
    void rebuildForgetsHoveredLink_data();
    void rebuildForgetsHoveredLink();
    void ownCursorComesBack();
    void autoSize();
    void verticalAlignmentMovesHitTest_data();
    void verticalAlignmentMovesHitTest();
    void paintsBandsLinesAndBorder();
    void images();
    void paintsRules();
    void paintsBackColourBehindBulletsAndText();
};

namespace {

// Turns the label's events into strings, so one comparison covers their order, number and
// arguments; entering a link gives, for example, "enter 0 here now".
struct TEvents
{
    QStringList log;
    // Copied into the handled flag at the moment of a click, so a test can change it between two
    // clicks without attaching again.
    bool handle = false;

    // The handlers capture this, so the object has to stay where it is for as long as the label
    // can raise events.
    void attach(TQmHTMLText2 &label)
    {
        label.OnLinkEnter = [this](void *, int id, const TQHLinkData &data) {
            log << QStringLiteral("enter %1 %2").arg(id).arg(data.Text);
        };
        label.OnLinkLeave = [this](void *, int id, const TQHLinkData &) { log << QStringLiteral("leave %1").arg(id); };
        label.OnLinkClick = [this](void *, int id, const TQHLinkData &data, bool &handled) {
            log << QStringLiteral("click %1 %2").arg(id).arg(data.Target);
            // True tells the label that the click has been dealt with, and it then opens nothing.
            handled = handle;
        };
        label.OnLinkRightClick = [this](void *, int id, const TQHLinkData &, bool &) {
            log << QStringLiteral("right %1").arg(id);
        };
        label.OnClick = [this](void *) { log << QStringLiteral("onclick"); };
    }
};

// The middle of the first word with this text.
QPoint centreOf(const TQmHTMLText2 &label, const QString &text)
{
    // The result is in the layout's own coordinates, which leave out any shift from vertical
    // alignment; verticalAlignmentMovesHitTest adds that shift itself.
    for (const TQHWord &word : label.Words()) {
        if (word.Text == text)
            return QPoint((word.Rect.Left + word.Rect.Right) / 2, (word.Rect.Top + word.Rect.Bottom) / 2);
    }
    // qFatal ends the program, which is why no return follows and why a mistyped word cannot pass
    // for a missed link.
    qFatal("no word %s", qPrintable(text));
}

// Goes straight to CheckMouse without a Qt event. It hits the word only while the text starts at
// the top of the label, since centreOf knows nothing of the vertical shift.
void hover(TQmHTMLText2 &label, const QString &text)
{
    const QPoint point = centreOf(label, text);
    label.CheckMouse(point.x(), point.y());
}

// Keeps the order of the calls and drops the other kinds, such as message boxes, so a size of 1
// means exactly one attempt to open, whether it succeeded or not.
QStringList openedUrls(const FakePlatformServices &services)
{
    QStringList urls;
    for (const FakePlatformServices::Call &call : services.calls) {
        if (call.kind == QLatin1String("openUrl"))
            urls << call.text;
    }
    return urls;
}

int messageBoxes(const FakePlatformServices &services)
{
    return int(std::count_if(services.calls.begin(), services.calls.end(),
                             [](const FakePlatformServices::Call &call) { return call.kind == QLatin1String("messageBox"); }));
}

// The painting tests rely on this size: with 400 by 100 the last column is 399 and the last row is
// 99.
void setUp(TQmHTMLText2 &label, const QString &text)
{
    label.resize(400, 100);
    label.SetText(text);
}

} // namespace

void TestHtmlTextLabel::hoverAndClick()
{
    FakePlatformServices services;
    // The answer to the one open this test expects; true stands for success, so no message box
    // follows.
    services.resultAnswers = {true};
    TQmHTMLText2 label;
    TEvents events;
    events.attach(label);
    setUp(label, QStringLiteral("go <A:https://x.org/p>here now</A> end"));
    // Link numbers count from 0, so -1 stands for no link.
    QCOMPARE(label.SelectedLinkID(), -1);

    hover(label, QStringLiteral("go"));
    QVERIFY(!label.IsLinkHover());
    hover(label, QStringLiteral("here"));
    QVERIFY(label.IsLinkHover());
    QCOMPARE(label.SelectedLinkID(), 0);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    hover(label, QStringLiteral("now")); // the same link: no second enter
    QCOMPARE(events.log, QStringList{QStringLiteral("enter 0 here now")});

    label.Click();
    QCOMPARE(openedUrls(services), QStringList{QStringLiteral("https://x.org/p")});
    // mid(1) skips the enter entry. The link's own event comes before the control's general click.
    QCOMPARE(events.log.mid(1), (QStringList{QStringLiteral("click 0 https://x.org/p"), QStringLiteral("onclick")}));

    // A point outside the label counts as leaving the link, which raises the leave event and puts
    // the cursor back.
    label.CheckMouse(-1, -1);
    QVERIFY(!label.IsLinkHover());
    QCOMPARE(events.log.last(), QStringLiteral("leave 0"));
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);

    label.Click(); // off any link: only the control's own click
    // The count is still 1 from the first click, so the second click opened nothing.
    QCOMPARE(openedUrls(services).size(), 1);
    QCOMPARE(events.log.last(), QStringLiteral("onclick"));
}

void TestHtmlTextLabel::clickOpensOnlyAllowedSchemes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << "https://example.org/a?b=c#d" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("mailto") << "mailto:someone@example.org" << true;
    QTest::newRow("file") << "file:///usr/share/doc" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://example.org" << true;
    // Capitals make no difference to an allowed or a refused scheme, and leading blanks do not get
    // a refused one through. A target without a scheme is refused as well.
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("javascript in capitals") << "JavaScript:alert(1)" << false;
    QTest::newRow("javascript after blanks") << "  javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("ftp") << "ftp://example.org" << false;
    QTest::newRow("no scheme") << "www.example.org" << false;
    QTest::newRow("a path") << "/etc/passwd" << false;
    QTest::newRow("no target") << "" << false;
}

void TestHtmlTextLabel::clickOpensOnlyAllowedSchemes()
{
    QFETCH(QString, target);
    QFETCH(bool, opened);
    FakePlatformServices services;
    services.resultAnswers = {true};
    TQmHTMLText2 label;
    // An empty target uses the bare tag. That still makes a link that can be hovered, but a click
    // on it ends in the message box.
    setUp(label, target.isEmpty() ? QStringLiteral("<A>link</A>") : QStringLiteral("<A:%1>link</A>").arg(target));
    hover(label, QStringLiteral("link"));
    QVERIFY(label.IsLinkHover());
    label.Click();
    QCOMPARE(openedUrls(services).size(), opened ? 1 : 0);
    // A refused link is never silent.
    QCOMPARE(messageBoxes(services), opened ? 0 : 1);
    // The free function has to give the same verdict as the click, so callers can ask beforehand.
    QCOMPARE(IsOpenableLinkTarget(target), opened);
}

void TestHtmlTextLabel::failedOpenIsTold()
{
    FakePlatformServices services;
    // The open is attempted and reported as failed, so both an openUrl call and a message box are
    // expected, the box last and naming the address.
    services.resultAnswers = {false};
    TQmHTMLText2 label;
    setUp(label, QStringLiteral("<A:https://x.org>link</A>"));
    hover(label, QStringLiteral("link"));
    label.Click();
    QCOMPARE(openedUrls(services).size(), 1);
    QCOMPARE(messageBoxes(services), 1);
    QVERIFY(services.calls.last().text.contains(QLatin1String("https://x.org")));
    QCOMPARE(services.calls.last().flags, MB_OK | MB_ICONWARNING);
}

void TestHtmlTextLabel::handledOrNoAutoOpenKeepsLinkClosed()
{
    FakePlatformServices services;
    // No answer should be used up here; they are present so that an unwanted open would succeed
    // and show in openedUrls.
    services.resultAnswers = {true, true};
    TQmHTMLText2 label;
    TEvents events;
    events.attach(label);
    setUp(label, QStringLiteral("<A:https://x.org>link</A>"));
    hover(label, QStringLiteral("link"));
    // Two separate ways to keep the link closed: first the handler claims the click while
    // automatic opening is on, then the handler declines while automatic opening is off. The hover
    // from before the first click still holds for the second.
    events.handle = true;
    label.Click();
    QVERIFY(openedUrls(services).isEmpty());
    events.handle = false;
    label.SetAutoOpenLink(false);
    label.Click();
    QVERIFY(openedUrls(services).isEmpty());
    QCOMPARE(events.log.count(QStringLiteral("click 0 https://x.org")), 2);
    // The control's own click is raised in both cases, even when the link's handler has claimed
    // the click.
    QCOMPARE(events.log.count(QStringLiteral("onclick")), 2);
}

void TestHtmlTextLabel::rightClickRaisesItsEvent()
{
    FakePlatformServices services;
    TQmHTMLText2 label;
    TEvents events;
    events.attach(label);
    setUp(label, QStringLiteral("a <A:https://x.org>link</A>"));
    const QPoint point = centreOf(label, QStringLiteral("link"));
    // Real Qt events are sent here, so the widget's event handlers are covered too. The move has
    // to come first, as it makes the link the hovered one; the release then raises the event
    // without a press before it.
    QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, point, point, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &release);
    QCOMPARE(events.log, (QStringList{QStringLiteral("enter 0 link"), QStringLiteral("right 0")}));
    QVERIFY(services.calls.isEmpty());
}

void TestHtmlTextLabel::rebuildForgetsHoveredLink_data()
{
    QTest::addColumn<QString>("newText");
    QTest::newRow("a text without links") << QStringLiteral("plain words");
    // Here a new link lies under the same point and would also get number 0, so this row tells
    // forgetting the old hover apart from keeping a number that happens to be valid.
    QTest::newRow("a text with another link in the same place") << QStringLiteral("<A:https://other.org>link</A>");
    QTest::newRow("empty") << QString();
}

void TestHtmlTextLabel::rebuildForgetsHoveredLink()
{
    QFETCH(QString, newText);
    FakePlatformServices services;
    services.resultAnswers = {true};
    TQmHTMLText2 label;
    TEvents events;
    events.attach(label);
    setUp(label, QStringLiteral("<A:https://x.org>link</A>"));
    hover(label, QStringLiteral("link"));
    QVERIFY(label.IsLinkHover());

    // SetText itself has to raise the leave event and restore the cursor. With no mouse check in
    // between, the click that follows finds no link to open.
    label.SetText(newText);
    QVERIFY(!label.IsLinkHover());
    QCOMPARE(label.SelectedLinkID(), -1);
    QCOMPARE(events.log.last(), QStringLiteral("leave 0"));
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    label.Click();
    QVERIFY(openedUrls(services).isEmpty());
    for (const TQHWord &word : label.Words())
        QVERIFY(!word.Hover);
}

void TestHtmlTextLabel::ownCursorComesBack()
{
    TQmHTMLText2 label;
    setUp(label, QStringLiteral("<A:https://x.org>link</A>"));
    // Set before the hover, so the label has to remember the cursor it replaces; putting back a
    // fixed arrow would fail here.
    label.setCursor(Qt::IBeamCursor);
    hover(label, QStringLiteral("link"));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    label.CheckMouse(-1, -1);
    QCOMPARE(label.cursor().shape(), Qt::IBeamCursor);
}

void TestHtmlTextLabel::autoSize()
{
    TQmHTMLText2 label;
    setUp(label, QStringLiteral("one<BR>two three"));
    label.SetAutoWidth(true);
    label.SetAutoHeight(true);
    QCOMPARE(label.width(), label.TextWidth());
    QCOMPARE(label.height(), label.TextHeight());
    QCOMPARE(label.Lines(), 2);
    // The longer text must still fit on one line, so the width taken from the earlier, shorter
    // text must not become a limit for wrapping.
    label.SetText(QStringLiteral("one two three four five"));
    QCOMPARE(label.Lines(), 1);
    QCOMPARE(label.width(), label.TextWidth());
}

void TestHtmlTextLabel::verticalAlignmentMovesHitTest_data()
{
    QTest::addColumn<int>("alignment");
    // A marker and not a coordinate: 0 means no shift, -1 centred, -2 at the bottom. The real
    // shift depends on the text height, which is known only after layout.
    QTest::addColumn<int>("top");
    QTest::newRow("top") << int(vaTop) << 0;
    QTest::newRow("centre") << int(vaCenter) << -1;
    QTest::newRow("bottom") << int(vaBottom) << -2;
}

void TestHtmlTextLabel::verticalAlignmentMovesHitTest()
{
    QFETCH(int, alignment);
    QFETCH(int, top);
    TQmHTMLText2 label;
    setUp(label, QStringLiteral("<A:https://x.org>link</A>"));
    label.SetVerticalAlignment(TQHVerticalAlignment(alignment));
    const int textHeight = label.TextHeight();
    // With a text 16 high in the label of 100, centring gives 50 - 8 = 42 and the bottom gives 100
    // - 16 = 84. The two halves are divided separately, which matters for odd heights.
    const int offset = top == 0 ? 0 : top == -1 ? label.height() / 2 - textHeight / 2 : label.height() - textHeight;
    const QPoint point = centreOf(label, QStringLiteral("link"));
    label.CheckMouse(point.x(), point.y() + offset);
    QVERIFY(label.IsLinkHover());
    // One text height further up lies just above the text, at a negative y for the top alignment,
    // so the link must be lost.
    label.CheckMouse(point.x(), point.y() + offset - textHeight);
    QCOMPARE(label.IsLinkHover(), false);
}

void TestHtmlTextLabel::paintsBandsLinesAndBorder()
{
    TQmHTMLText2 label;
    label.SetColor(clWhite);
    label.Border().SetVisible(true);
    label.Border().Pen().SetColor(TColor(0x3F3F3F));
    // Markup colours are written red first, while TColor holds blue in the high byte: #FDF4B7 is
    // expected below as 0xB7F4FD.
    setUp(label, QStringLiteral("<BBC:#FDF4B7><LN:#9ED9FC><BR>a<BR><LC:#00FF00>"));
    const QImage image = label.PaintToImage();
    const int lineTop = label.Words()[2].Rect.Top; // the second line, where the text is
    QCOMPARE(PixelAt(image, 0, 0), TColor(0x3F3F3F));
    QCOMPARE(PixelAt(image, 399, 99), TColor(0x3F3F3F));
    QCOMPARE(PixelAt(image, 100, 0), TColor(0x3F3F3F)); // the border over the line
    QCOMPARE(PixelAt(image, 100, 1), TColor(0xB7F4FD)); // the band below the line
    // Column 300 is far to the right of the single letter, so the band has to cover the width of
    // the line and not just the text.
    QCOMPARE(PixelAt(image, 300, lineTop + 2), TColor(0xB7F4FD));
    const TQHWord &band = label.Words().back();
    QCOMPARE(band.TagID, int(wkLineColor));
    QCOMPARE(PixelAt(image, 200, band.Rect.Top + 1), clLime);
    // Rect.Bottom is exclusive: it is the first row after the line, where the band colour shows
    // again.
    QCOMPARE(PixelAt(image, 200, band.Rect.Bottom), TColor(0xB7F4FD));
}

void TestHtmlTextLabel::images()
{
    QImage red = FilledImage(10, 6, clRed);
    TQmHTMLText2 label;
    label.SetColor(clWhite);
    // The collection has one picture, at index 0, so 1 and -1 are the nearest indexes outside it
    // and give a null image.
    label.SetPngCollection({red});
    QVERIFY(label.GetPngImage(1).isNull());
    QVERIFY(label.GetPngImage(-1).isNull());
    QVERIFY(TQmHTMLText2::GetPngImageFromFile(QStringLiteral("/no/such/file.png")).isNull());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("blue.png"));
    QVERIFY(FilledImage(4, 4, clBlue).save(file, "PNG"));
    QCOMPARE(TQmHTMLText2::GetPngImageFromFile(file).size(), QSize(4, 4));
    // Index 7 has no picture and takes up no width, so the picture from the file starts at column
    // 0 of the third line.
    setUp(label, QStringLiteral("<R><IMG:0><BR><C><IMG:0></C></R><BR><IMG:7><IMG:%1>").arg(file));
    const QImage image = label.PaintToImage();
    // Right: its right edge at the line's end; centre: its middle in the middle.
    QCOMPARE(PixelAt(image, 399, 0), clRed);
    // The picture is 10 wide, so it covers columns 390 to 399 and column 389 is still background.
    QCOMPARE(PixelAt(image, 390, 0), clRed);
    QCOMPARE(PixelAt(image, 389, 0), clWhite);
    const int second = label.Words()[1].Rect.Top;
    // Centred, the picture starts at (400 - 10) / 2 = 195 and ends with column 204.
    QCOMPARE(PixelAt(image, 195, second), clRed);
    QCOMPARE(PixelAt(image, 204, second), clRed);
    QCOMPARE(PixelAt(image, 194, second), clWhite);
    QCOMPARE(PixelAt(image, 205, second), clWhite);
    const int third = label.Words()[2].Rect.Top;
    QCOMPARE(PixelAt(image, 0, third), clBlue);
    QCOMPARE(PixelAt(image, 3, third + 3), clBlue);
}

void TestHtmlTextLabel::paintsRules()
{
    TQmHTMLText2 label;
    label.SetColor(clWhite);
    label.TagHRParams().SetLineHeight(2);
    setUp(label, QStringLiteral("<FC:#FF0000><HR:-100>"));
    const QImage image = label.PaintToImage();
    const TQHWord &rule = label.Words()[0];
    const int top = rule.Rect.Top + (RectHeight(rule.Rect) - 2) / 2;
    QCOMPARE(PixelAt(image, 0, top), clRed);
    // A width of -100 stops the rule 100 short of the right edge, so 299 is its last column. Its
    // colour comes from the font colour tag.
    QCOMPARE(PixelAt(image, 299, top + 1), clRed);
    QCOMPARE(PixelAt(image, 300, top), clWhite);
    QCOMPARE(PixelAt(image, 10, top - 1), clWhite);
    QCOMPARE(PixelAt(image, 10, top + 2), clWhite);
}

void TestHtmlTextLabel::paintsBackColourBehindBulletsAndText()
{
    TQmHTMLText2 label;
    label.SetColor(clWhite);
    // The back colour opens before the bullet and closes right after the "a", which gives three
    // words: the bullet, the "a" and an uncoloured blank.
    setUp(label, QStringLiteral("<BC:#FFFF00><LI>a</BC> b"));
    const QImage image = label.PaintToImage();
    const TQHWord &bullet = label.Words()[0];
    QCOMPARE(bullet.TagID, int(wkBullet1));
    // The bullet ends Spacing pixels left of its word; the colour fills its cell, as behind text.
    const int bulletRight = bullet.Rect.Left - label.TagLIParams().Spacing();
    // The bullet's rectangle starts where its word starts, so the cell is found by going left from
    // there. bulletRight is exclusive: the column before it is coloured and the gap from it to the
    // word is not.
    QCOMPARE(PixelAt(image, bulletRight - 1, bullet.Rect.Top), clYellow);
    QCOMPARE(PixelAt(image, bulletRight, bullet.Rect.Top), clWhite);
    const TQHWord &text = label.Words()[1];
    QCOMPARE(PixelAt(image, text.Rect.Left, text.Rect.Top), clYellow);
    const TQHWord &after = label.Words()[2];
    QVERIFY(after.Space);
    QCOMPARE(PixelAt(image, after.Rect.Left, after.Rect.Top), clWhite);
}

// Supplies main with an application object, which widgets need, and runs the private slots in the
// order of their declaration, once for each data row where a _data partner exists.
QTEST_MAIN(TestHtmlTextLabel)
#include "tst_htmltextlabel.moc"
