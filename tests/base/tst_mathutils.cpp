/*
 * Checks the percentage, rounding and angle helpers with small tables of worked values. The
 * integer helpers are tested mainly where they are easy to get wrong: at exact halves, which go to
 * the even neighbour, and at the ends of the int range.
 */
#include "base/mathutils.h"

#include <QTest>

#include <limits>
#include <numbers>

// Percentages, multiples and angles.
class TestMathUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentages_data();
    void percentages();
    void intPercentValue_data();
    void intPercentValue();
    void roundToMultiple_data();
    void roundToMultiple();
    void degreesToRadians();
};

void TestMathUtils::percentages_data()
{
    QTest::addColumn<double>("actual");
    QTest::addColumn<double>("expected");
    // The helpers are called while the table is filled, so one test body can serve two different
    // functions.
    QTest::newRow("PercentValue") << PercentValue(25, 80) << 20.0;
    QTest::newRow("PercentOfTotal") << PercentOfTotal(50, 200) << 25.0;
    // A total of zero gives 0 instead of a division by zero.
    QTest::newRow("PercentOfTotal of nothing") << PercentOfTotal(50, 0) << 0.0;
}

void TestMathUtils::percentages()
{
    QFETCH(double, actual);
    QFETCH(double, expected);
    QCOMPARE(actual, expected);
}

void TestMathUtils::intPercentValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 200 << 50.0 << 100;
    // Half of 5 is 2.5, which goes to the even 2; in the next row 3.5 goes to 4. Plain rounding
    // away from zero would give 3 here.
    QTest::newRow("half to even down") << 5 << 50.0 << 2;
    QTest::newRow("half to even up") << 7 << 50.0 << 4;
    QTest::newRow("negative half") << -5 << 50.0 << -2;
    QTest::newRow("above half") << 10 << 33.0 << 3;
    // Twice the largest int does not fit, so the result stops at the limit.
    QTest::newRow("beyond int") << std::numeric_limits<int>::max() << 200.0 << std::numeric_limits<int>::max();
}

void TestMathUtils::intPercentValue()
{
    QFETCH(int, value);
    QFETCH(double, percent);
    QFETCH(int, expected);
    QCOMPARE(IntPercentValue(value, percent), expected);
}

void TestMathUtils::roundToMultiple_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    QTest::newRow("divides") << 10 << 5 << 10;
    QTest::newRow("down") << 12 << 5 << 10;
    QTest::newRow("up") << 13 << 5 << 15;
    QTest::newRow("half to even down") << 5 << 2 << 4;
    QTest::newRow("half to even up") << 7 << 2 << 8;
    // -7 / 3 is about -2.33, which rounds to -2, and -2 * 3 gives -6.
    QTest::newRow("negative value") << -7 << 3 << -6;
    // 7 / -2 is -3.5, the even neighbour is -4, and -4 * -2 gives 8.
    QTest::newRow("negative step") << 7 << -2 << 8;
    QTest::newRow("zero step") << 7 << 0 << 0;
    // The quotient 2147483648 does not fit in an int, although the final product does.
    QTest::newRow("int min by -1") << std::numeric_limits<int>::min() << -1 << std::numeric_limits<int>::min();
    // The nearest multiple would be 2147483650, beyond the range, so the last one that fits is
    // expected. The next row is the same at the lower end.
    QTest::newRow("nearest beyond int max") << std::numeric_limits<int>::max() << 10 << 2147483640;
    QTest::newRow("nearest beyond int min") << std::numeric_limits<int>::min() + 1 << 10 << -2147483640;
}

void TestMathUtils::roundToMultiple()
{
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, expected);
    QCOMPARE(RoundToMultiple(value, step), expected);
}

void TestMathUtils::degreesToRadians()
{
    // For doubles QCOMPARE allows a tiny relative difference, so the last bits need not agree.
    QCOMPARE(DegreesToRadians(180), std::numbers::pi);
    QCOMPARE(DegreesToRadians(-90), -std::numbers::pi / 2);
}

QTEST_GUILESS_MAIN(TestMathUtils)
#include "tst_mathutils.moc"
