/*
 * Checks the tree of hex editor appearance settings: its starting values, and how a change deep in
 * the tree travels up to the two handlers set on the root. A table of setters drives the chain
 * test, where each setter runs twice on one appearance with a fresh Listener for each run, and the
 * reports are compared with the table. The last test assigns a whole gutter and checks that its
 * values are copied while the source and the tree keep handlers of their own.
 */
#include "fileinfo/hexeditor/appearance.h"

#include <QTest>

#include <functional>
#include <vector>

class TestAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheDesignedValues();
    void reportsNothingUntilAValueChanges();
    void reportsThroughTheChain_data();
    void reportsThroughTheChain();
    void copiesObjectValuesIn();
};

namespace {

enum Report { None, Change, Visible };

// Counts the two notifications of one appearance tree.
struct Listener
{
    // The handlers capture the address of this listener, so it must stay alive and in place for as
    // long as the appearance can report.
    explicit Listener(THexEditorAppearance &appearance)
    {
        appearance.SetOnChange([this](void *sender) {
            ++changes;
            lastSender = sender;
        });
        appearance.SetOnVisibleChange([this](void *sender) {
            ++visibleChanges;
            lastSender = sender;
        });
    }
    [[nodiscard]] Report report() const
    {
        if (changes + visibleChanges > 1)
            return Report(-1);
        // At most one of the counters is 1 here, so the order of the two checks does not matter;
        // both at 0 give None.
        return changes ? Change : visibleChanges ? Visible : None;
    }
    int changes = 0;
    int visibleChanges = 0;
    void *lastSender = nullptr;
};

using Setter = std::function<void(THexEditorAppearance &)>;

// One row of the chain test. The setter first meets an appearance with its starting values, then
// the same appearance as the first run left it.
struct Case
{
    const char *name;
    Setter set;
    // Reports of the first assignment (a new value) and of the same assignment once more.
    Report reportFirst;
    Report reportAgain;
};

// The static list is built once, on the first call, so an index stored by the data function means
// the same row in the test.
const std::vector<Case> &cases()
{
    // A scalar row needs a value other than the starting one, or its first assignment would have
    // nothing to report: the gutter size goes from 80 to 90, the header height from 20 to 30. The
    // two rows that set a colour or font size inside a current offset expect silence even for a
    // new value, while assigning the whole current offset reports Change both times. Assigning
    // whole borders is silent both times.
    static const std::vector<Case> all{
        {"background colour", [](auto &a) { a.SetBackgroundColor(clRed); }, Change, None},
        {"grid lines", [](auto &a) { a.SetGridLinesVisible(true); }, Change, None},
        {"gutter font size", [](auto &a) { a.Gutter().Font().SetSize(12); }, Change, None},
        {"gutter current offset font", [](auto &a) { a.Gutter().CurrentOffsetFont().SetColor(clRed); }, Change, None},
        {"gutter size", [](auto &a) { a.Gutter().SetSize(90); }, Visible, None},
        {"gutter visible", [](auto &a) { a.Gutter().SetVisible(false); }, Visible, None},
        {"gutter right edge", [](auto &a) { a.Gutter().RightEdge().SetWidth(2); }, Change, None},
        {"gutter gradient", [](auto &a) { a.Gutter().SetDrawGradient(true); }, Change, None},
        {"header height", [](auto &a) { a.Header().SetHeight(30); }, Visible, None},
        {"header auto size", [](auto &a) { a.Header().SetAutoSize(false); }, Visible, None},
        {"header caption", [](auto &a) { a.Header().HexArea().SetCaption("Hex"); }, Change, None},
        {"title caption mode", [](auto &a) { a.Header().TitleArea().SetCaptionMode(hcmOffset); }, Change, None},
        {"title borders", [](auto &a) { a.Header().TitleArea().Borders().SetVisible(true); }, Change, None},
        {"caption margins", [](auto &a) { a.Header().TextArea().CaptionMargins().SetLeft(3); }, Change, None},
        {"blank area font", [](auto &a) { a.Header().BlankArea().Font().SetBold(true); }, Change, None},
        {"current offset mark", [](auto &a) { a.Header().HexArea().CurrentOffset().SetColor(clRed); }, None, None},
        {"current offset font", [](auto &a) { a.Header().TextArea().CurrentOffset().Font().SetSize(14); }, None,
         None},
        {"hex input edge", [](auto &a) { a.HexInputArea().RightEdge().SetLine3D(true); }, Change, None},
        {"odd column colour", [](auto &a) { a.HexInputArea().SetOddColumnTextColor(clRed); }, Change, None},
        {"char highlighter", [](auto &a) { a.TextInputArea().CharHighlighter().SetEnabled(true); }, Change, None},
        // Object-valued properties report on every assignment, as their property says.
        {"gutter object", [](auto &a) { a.SetGutter(THexEditorGutter()); }, Visible, Visible},
        {"header object", [](auto &a) { a.SetHeader(THexEditorHeader()); }, Visible, Visible},
        {"title area object", [](auto &a) { a.Header().SetTitleArea(THexEditorHeaderTitleArea()); }, Visible,
         Visible},
        {"hex area object", [](auto &a) { a.Header().SetHexArea(THexEditorHeaderHexArea()); }, Change, Change},
        {"text input object", [](auto &a) { a.SetTextInputArea(THexEditorTextInputArea()); }, Change, Change},
        {"current offset object",
         [](auto &a) { a.Header().HexArea().SetCurrentOffset(THexEditorCurrentOffset()); }, Change, Change},
        {"gutter font object", [](auto &a) { a.Gutter().SetFont(THexEditorFont()); }, Change, Change},
        {"borders object", [](auto &a) { a.Header().TitleArea().SetBorders(THexEditorBorders()); }, None, None},
    };
    return all;
}

} // namespace

// These values must hold without any setter call. The header areas do not start alike: the title
// area shows its text, while the hex and text areas start with hcmOffset.
void TestAppearance::startsWithTheDesignedValues()
{
    const THexEditorAppearance a;
    QCOMPARE(a.Header().TitleArea().Caption(), QStringLiteral("Offset"));
    QCOMPARE(a.Header().TitleArea().CaptionMode(), hcmText);
    QCOMPARE(a.Header().HexArea().CaptionMode(), hcmOffset);
    QCOMPARE(a.Header().TextArea().CaptionMode(), hcmOffset);
    QCOMPARE(a.Header().HexArea().CaptionAlignment(), taCenter);
    QCOMPARE(a.Header().HexArea().GradientDirection(), hegdVertical);
    QCOMPARE(a.Header().Height(), 20);
    QCOMPARE(a.Gutter().Size(), 80);
    QCOMPARE(a.Gutter().GradientDirection(), hegdHorizontal);
    QCOMPARE(a.Gutter().CurrentOffsetFont().Color(), clHighlightText);
    QCOMPARE(a.Gutter().Font().Name(), QString::fromLatin1(kHexEditorFontFamily));
    QCOMPARE(a.Gutter().Font().Size(), 10);
    QCOMPARE(a.Gutter().RightEdge().Width(), 0);
    QCOMPARE(a.Header().BlankArea().Borders().LeftWidth(), 1);
    QVERIFY(a.Header().BlankArea().Borders().Borders3D());
    QVERIFY(!a.Header().BlankArea().Borders().Visible());
    QCOMPARE(a.HexInputArea().EvenColumnTextColor(), clMaroon);
    QCOMPARE(a.TextInputArea().ActiveColor(), clInfoBk);
    QVERIFY(a.TextInputArea().CharHighlighter().Bold());
    QCOMPARE(a.ChangedBgColor(), TColor(0xD5DAEEu));
}

// Writing back the value just read must stay silent. The listener is not reset between the steps,
// so Change at the end also proves that exactly one report came from both assignments together.
void TestAppearance::reportsNothingUntilAValueChanges()
{
    THexEditorAppearance a;
    Listener listener(a);
    a.SetBackgroundColor(a.BackgroundColor());
    QCOMPARE(listener.report(), None);
    a.SetBackgroundColor(clYellow);
    QCOMPARE(listener.report(), Change);
    // The sender arrives as an untyped pointer; for a property of the root it is the address of
    // the appearance itself.
    QCOMPARE(listener.lastSender, static_cast<void *>(&a));
}

void TestAppearance::reportsThroughTheChain_data()
{
    QTest::addColumn<int>("index");
    // A row carries only its index into cases(), so the setter and the expected reports are looked
    // up in the test and need no columns of their own.
    for (size_t i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << int(i);
}

void TestAppearance::reportsThroughTheChain()
{
    QFETCH(int, index);
    const Case &c = cases()[size_t(index)];
    THexEditorAppearance a;
    {
        // The handlers set here point to a listener that is gone after this block. The second
        // Listener must therefore be set up before the setter runs again; it also starts counting
        // from 0.
        Listener listener(a);
        c.set(a);
        QCOMPARE(listener.report(), c.reportFirst);
    }
    Listener listener(a);
    c.set(a);
    QCOMPARE(listener.report(), c.reportAgain);
}

void TestAppearance::copiesObjectValuesIn()
{
    THexEditorAppearance a;
    Listener listener(a);
    THexEditorGutter source;
    int sourceReports = 0;
    source.SetOnChange([&](void *) { ++sourceReports; });
    source.SetSize(120);
    source.RightEdge().SetColor(clRed);
    // Assigning a gutter reports through the visible-change handler, so listener.changes is still
    // 0 after this line.
    a.SetGutter(source);
    QCOMPARE(a.Gutter().Size(), 120);
    QCOMPARE(a.Gutter().RightEdge().Color(), clRed);

    // The source stays apart: its later changes neither show nor report here, and the owned
    // gutter keeps the tree's handlers.
    source.SetSize(200);
    source.RightEdge().SetColor(clBlue);
    QCOMPARE(a.Gutter().Size(), 120);
    QCOMPARE(listener.changes, 0);
    a.Gutter().RightEdge().SetColor(clLime);
    QCOMPARE(listener.changes, 1);
    // The two reports are the edge colours clRed and clBlue set on the source. Its sizes 120 and
    // 200 are not counted, as a new size goes to the visible-change handler, and clLime on the
    // owned gutter must not reach the source.
    QCOMPARE(sourceReports, 2);
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
