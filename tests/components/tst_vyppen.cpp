/*
 * Checks a pen value through its setters, its comparison and its change handler, on pens that live
 * inside one test. A table pairs a write with whether it should notify and the pen it should
 * leave, so one body covers changed and unchanged values. Two further tests set copy construction,
 * which starts without a handler, against assignment, which keeps the target's handler and reports
 * through it.
 */
#include "components/vyppen.h"

#include <QTest>

#include <functional>

// The pen value: defaults, change reports, and copies that never carry the handler.
class TestVypPen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void setters_data();
    void setters();
    void copyTakesValuesOnly();
    void assignReportsOnce();
};

void TestVypPen::defaults()
{
    const TPen pen;
    QCOMPARE(pen.Color(), clBlack);
    QCOMPARE(pen.Width(), 1);
    QCOMPARE(pen.Style(), psSolid);
    QVERIFY(!pen.OnChange);
}

using PenWrite = std::function<void(TPen &)>;
// The callable travels through the test table as a QVariant, which needs it registered as a meta
// type.
Q_DECLARE_METATYPE(PenWrite)

void TestVypPen::setters_data()
{
    QTest::addColumn<PenWrite>("write");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<TPen>("expected");

    TPen red;
    red.SetColor(clRed);
    TPen wide;
    wide.SetWidth(3);
    TPen dotted;
    dotted.SetStyle(psDot);
    QTest::newRow("colour changed") << PenWrite([](TPen &p) { p.SetColor(clRed); }) << true << red;
    QTest::newRow("colour same") << PenWrite([](TPen &p) { p.SetColor(clBlack); }) << false << TPen();
    QTest::newRow("width changed") << PenWrite([](TPen &p) { p.SetWidth(3); }) << true << wide;
    QTest::newRow("width same") << PenWrite([](TPen &p) { p.SetWidth(1); }) << false << TPen();
    QTest::newRow("style changed") << PenWrite([](TPen &p) { p.SetStyle(psDot); }) << true << dotted;
    QTest::newRow("style same") << PenWrite([](TPen &p) { p.SetStyle(psSolid); }) << false << TPen();
}

void TestVypPen::setters()
{
    QFETCH(PenWrite, write);
    QFETCH(bool, fires);
    QFETCH(TPen, expected);

    TPen pen;
    QList<void *> senders;
    pen.OnChange = [&senders](void *sender) { senders.append(sender); };
    write(pen);
    QVERIFY(pen == expected);
    // The list checks number and sender together: a changed write leaves one entry, this pen's
    // address, an unchanged one leaves none.
    QCOMPARE(senders, fires ? QList<void *>{&pen} : QList<void *>{});
}

void TestVypPen::copyTakesValuesOnly()
{
    int calls = 0;
    TPen original;
    original.OnChange = [&calls](void *) { ++calls; };
    original.SetWidth(4);
    QCOMPARE(calls, 1);

    TPen copy(original);
    QVERIFY(copy == original);
    QVERIFY(!copy.OnChange);
    copy.SetColor(clRed);
    QCOMPARE(calls, 1);
}

void TestVypPen::assignReportsOnce()
{
    TPen source;
    source.SetColor(clBlue);
    source.SetWidth(2);
    source.SetStyle(psDash);

    int calls = 0;
    TPen target;
    target.OnChange = [&calls](void *) { ++calls; };
    target = source;
    QVERIFY(target == source);
    // Colour, width and style all differ, yet assignment has to report once and not per field.
    QCOMPARE(calls, 1);
    QVERIFY(target.OnChange);

    // Source and target are equal by now, so the count stays at 1.
    target.Assign(source);
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestVypPen)
#include "tst_vyppen.moc"
