/*
 * Gives the application palette known colours, then checks that system colours resolve to them in
 * conversions and in colour arithmetic. The palette belongs to the whole process, so initTestCase
 * has to set it before the other tests run.
 */
#include "base/colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

// Lets TColor be stored in a data column and fetched again.
Q_DECLARE_METATYPE(TColor)

char *toString(const TColor &color)
{
    // QtTest releases the text with delete[], so it must be a heap copy. A value of 0x1E prints as
    // $0000001E.
    return qstrdup(QByteArray("$") + QByteArray::number(color.value(), 16).toUpper().rightJustified(8, '0'));
}

// System colours follow the application palette once a QGuiApplication exists.
class TestSystemColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resolvesOntoPalette_data();
    void resolvesOntoPalette();
    void arithmeticUsesPalette();
};

void TestSystemColors::initTestCase()
{
    QPalette palette = QGuiApplication::palette();
    // Without a group, setColor sets the role for active, inactive and disabled alike. All the
    // colours differ, so a wrong role shows up.
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::Base, QColor(40, 50, 60));
    palette.setColor(QPalette::Highlight, QColor(70, 80, 90));
    // Gray text is expected from the disabled group, so only that one is changed.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(100, 110, 120));
    palette.setColor(QPalette::ToolTipBase, QColor(130, 140, 150));
    // The edits so far were made on a copy; this puts them into effect.
    QGuiApplication::setPalette(palette);
}

void TestSystemColors::resolvesOntoPalette_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("button face") << clBtnFace << QColor(10, 20, 30);
    QTest::newRow("window") << clWindow << QColor(40, 50, 60);
    QTest::newRow("highlight") << clHighlight << QColor(70, 80, 90);
    QTest::newRow("gray text") << clGrayText << QColor(100, 110, 120);
    QTest::newRow("info background") << clInfoBk << QColor(130, 140, 150);
}

void TestSystemColors::resolvesOntoPalette()
{
    QFETCH(TColor, color);
    QFETCH(QColor, expected);
    QCOMPARE(ColorToRGB(color), RGBToColor(quint8(expected.red()), quint8(expected.green()),
                                           quint8(expected.blue())));
    QCOMPARE(TColorToQColor(color), expected);
}

// Half the way to white: the sums are 132.5, 137.5 and 142.5, and the ties go to the even
// neighbours 132, 138 and 142.
void TestSystemColors::arithmeticUsesPalette()
{
    // 10 + 122.5, 20 + 117.5, 30 + 112.5, each rounded to even.
    QCOMPARE(PaleColorPercent(clBtnFace, 50), RGBToColor(132, 138, 142));
    QCOMPARE(ModifyColorHsl(clHighlight, 0, 20, -10),
             ModifyColorHsl(RGBToColor(70, 80, 90), 0, 20, -10));
    // Rules out that the plain value 0x0D was used in place of the palette colour.
    QVERIFY(ModifyColorHsl(clHighlight, 0, 20, -10) != ModifyColorHsl(TColor(0x0D), 0, 20, -10));
}

// Creates a GUI application, which the palette calls need.
QTEST_MAIN(TestSystemColors)
#include "tst_systemcolors.moc"
