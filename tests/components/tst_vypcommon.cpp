/*
 * Checks the value objects that the controls share: the change report of TVypPersistent, the tag
 * values, and the focus-rectangle settings with their pen. A report is a call of OnChange with a
 * sender pointer, and the tests record these senders to learn which object spoke and in what
 * order. The focus settings pass their pen's reports on through the same handler, with the pen as
 * sender.
 */
#include "components/vypcommon.h"

#include <QTest>

#include <functional>

// The settings base, the tag values and the focus-rectangle options.
class TestVypCommon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void propsChangedNeedsHandler();
    void tagExtDefaultsAndAssign();
    void focusRectDefaults();
    void focusRectSetters_data();
    void focusRectSetters();
    void focusRectAssign();
};

void TestVypCommon::propsChangedNeedsHandler()
{
    TVypPersistent persistent;
    persistent.PropsChanged(&persistent); // no handler: nothing happens

    // A pointer unrelated to the object shows that PropsChanged hands on the sender it was given
    // and does not put itself in its place.
    int marker = 0;
    QList<void *> senders;
    persistent.OnChange = [&senders](void *sender) { senders.append(sender); };
    persistent.PropsChanged(&marker);
    QCOMPARE(senders, QList<void *>{&marker});
}

void TestVypCommon::tagExtDefaultsAndAssign()
{
    // A new tag takes the current time as its date, so the clock is read on both sides of the
    // construction and the value must lie between.
    const TDateTime before = NowDateTime();
    TVypTagExt tag;
    const TDateTime after = NowDateTime();
    QCOMPARE(tag.IntValue(), 0);
    QVERIFY(tag.StrValue().isEmpty());
    QCOMPARE(tag.RealValue(), 0.0);
    QCOMPARE(tag.PointerValue(), nullptr);
    QVERIFY(tag.DateValue() >= before && tag.DateValue() <= after);

    int pointee = 0;
    TVypTagExt source;
    source.SetIntValue(-7);
    source.SetStrValue(QStringLiteral("x"));
    source.SetRealValue(2.5);
    source.SetPointerValue(&pointee);
    source.SetDateValue(44259.5);
    tag.Assign(source);
    QCOMPARE(tag.IntValue(), -7);
    QCOMPARE(tag.StrValue(), QStringLiteral("x"));
    QCOMPARE(tag.RealValue(), 2.5);
    QCOMPARE(tag.PointerValue(), &pointee);
    QCOMPARE(tag.DateValue(), 44259.5);
}

// These starting values matter to the setter rows below: frtNone and a default pen are what the
// rows named "same" write again.
void TestVypCommon::focusRectDefaults()
{
    const TVypFocusRectParams params;
    QCOMPARE(params.FocusType(), frtNone);
    QVERIFY(params.Pen() == TPen());
    QCOMPARE(params.Spacing(), 2);
}

using ParamsWrite = std::function<void(TVypFocusRectParams &)>;
// Lets a function travel through a test table column, so a row can hold the write to perform.
Q_DECLARE_METATYPE(ParamsWrite)

void TestVypCommon::focusRectSetters_data()
{
    QTest::addColumn<ParamsWrite>("write");
    QTest::addColumn<QString>("senders"); // one letter per report: "s" the settings object, "p" its pen

    TPen red;
    red.SetColor(clRed);
    QTest::newRow("focus type") << ParamsWrite([](TVypFocusRectParams &p) { p.SetFocusType(frtCustom); }) << "s";
    // The settings object reports each write without comparing values, so code listening to it
    // must expect calls that change nothing.
    QTest::newRow("same focus type still reports")
        << ParamsWrite([](TVypFocusRectParams &p) { p.SetFocusType(frtNone); }) << "s";
    QTest::newRow("spacing") << ParamsWrite([](TVypFocusRectParams &p) { p.SetSpacing(5); }) << "s";
    QTest::newRow("pen in place") << ParamsWrite([](TVypFocusRectParams &p) { p.Pen().SetWidth(2); }) << "p";
    QTest::newRow("pen replaced: the pen's change, then the write")
        << ParamsWrite([red](TVypFocusRectParams &p) { p.SetPen(red); }) << "ps";
    // A default pen equals the one already held, so the pen stays silent and just the settings
    // object reports. With a red pen the pen speaks first, giving "ps".
    QTest::newRow("same pen replaced still reports")
        << ParamsWrite([](TVypFocusRectParams &p) { p.SetPen(TPen()); }) << "s";
}

void TestVypCommon::focusRectSetters()
{
    QFETCH(ParamsWrite, write);
    QFETCH(QString, senders);

    TVypFocusRectParams params;
    QString reported;
    params.OnChange = [&params, &reported](void *sender) {
        // An unknown sender adds a question mark, so a wrong pointer fails the comparison instead
        // of being dropped.
        reported += sender == &params ? u's' : sender == &params.Pen() ? u'p' : u'?';
    };
    write(params);
    QCOMPARE(reported, senders);
}

void TestVypCommon::focusRectAssign()
{
    TVypFocusRectParams source;
    source.SetFocusType(frtSystem);
    source.SetSpacing(0);
    source.Pen().SetColor(clGreen);

    TVypFocusRectParams target;
    int calls = 0;
    target.OnChange = [&calls](void *) { ++calls; };
    // Assign must copy values into the pen the target already owns. References taken from Pen()
    // before the call then stay good, and so does the pen's link to its owner.
    const TPen *ownedPen = &target.Pen();
    target.Assign(source);
    QCOMPARE(target.FocusType(), frtSystem);
    QCOMPARE(target.Spacing(), 0);
    QCOMPARE(target.Pen().Color(), clGreen);
    QCOMPARE(&target.Pen(), ownedPen);
    // The number of reports during Assign is left open; at least one has to come.
    QVERIFY(calls >= 1);

    // The copied pen still reports through its owner.
    calls = 0;
    target.Pen().SetWidth(3);
    QCOMPARE(calls, 1);
}

// Pens, colours and settings are plain values here, so the run needs no display and no GUI
// application object.
QTEST_GUILESS_MAIN(TestVypCommon)
#include "tst_vypcommon.moc"
