/*
 * Tests which visual style is current and how its name, together with a set of style elements,
 * decides whether an element counts as styled. FakeStyle plays the installed style, and StyleScope
 * keeps it in place for one block, after which StyleServices() must answer as "Windows" again. The
 * last test installs no style and checks by changed pixels that the system button stays inside its
 * rectangle.
 */
#include "components/vypstyleservices.h"

#include "imagetesting.h"
#include "stylescope.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

// A visual style of a given name with fixed colours.
class FakeStyle : public TVypStyleServices
{
public:
    explicit FakeStyle(QString name) : m_name(std::move(name)) {}
    QString Name() const override { return m_name; }
    TColor PanelColor() const override { return TColor(0x102030); }

private:
    QString m_name;
};

} // namespace

// The style seam: the system look by default, an installed style in its place, and the
// style-element test every styled branch of the components relies on.
class TestVypStyleServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreTheSystemLook();
    void installAndRestore();
    void styledElement_data();
    void styledElement();
    void systemButtonPaintsInsideItsRect();
};

void TestVypStyleServices::defaultsAreTheSystemLook()
{
    const TVypStyleServices &services = StyleServices();
    QCOMPARE(services.Name(), QStringLiteral("Windows"));
    QVERIFY(!services.IsStyled());
    QCOMPARE(services.PanelColor(), clNone);
    QCOMPARE(services.PanelHighlightColor(), clNone);
    QCOMPARE(services.PanelShadowColor(), clNone);
    QCOMPARE(services.ButtonTextColor(sbsDisabled), clNone);
}

void TestVypStyleServices::installAndRestore()
{
    FakeStyle carbon(QStringLiteral("Carbon"));
    {
        // The inner block ends the scope before the name is checked again; carbon is declared
        // outside it and so outlives its installation.
        const StyleScope scope(&carbon);
        QCOMPARE(&StyleServices(), &carbon);
        QCOMPARE(StyleServices().PanelColor(), TColor(0x102030));
    }
    QCOMPARE(StyleServices().Name(), QStringLiteral("Windows"));
}

void TestVypStyleServices::styledElement_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<TStyleElements>("elements");
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("font");

    // A FakeStyle is installed for this row too, so it is the name "Windows", not the absence of a
    // style object, that must give the unstyled answer.
    QTest::newRow("system look") << "Windows" << AllStyleElements << false << false;
    QTest::newRow("empty name") << "" << AllStyleElements << false << false;
    QTest::newRow("style, all") << "Carbon" << AllStyleElements << true << true;
    QTest::newRow("style, font only") << "Carbon" << TStyleElements(seFont) << false << true;
    QTest::newRow("style, none") << "Carbon" << TStyleElements() << false << false;
}

void TestVypStyleServices::styledElement()
{
    QFETCH(QString, styleName);
    QFETCH(TStyleElements, elements);
    QFETCH(bool, client);
    QFETCH(bool, font);

    FakeStyle style(styleName);
    const StyleScope scope(&style);
    QCOMPARE(IsStyledElement(elements, seClient), client);
    QCOMPARE(IsStyledElement(elements, seFont), font);
}

void TestVypStyleServices::systemButtonPaintsInsideItsRect()
{
    QImage image = FilledImage(60, 40);
    {
        QPainter painter(&image);
        DrawSystemButton(painter, nullptr, TRect{10, 5, 50, 35}, sbsNormal);
    }
    const QRect changed = ChangedBounds(image);
    QVERIFY(!changed.isEmpty());
    // TRect holds edges and QRect a position with a size, so 10, 5, 50, 35 becomes 40 by 30,
    // covering columns 10 to 49 and rows 5 to 34.
    QVERIFY(QRect(10, 5, 40, 30).contains(changed));
    const TRect content = SystemButtonContentRect(nullptr, TRect{10, 5, 50, 35});
    QVERIFY(QRect(10, 5, 40, 30).contains(TRectToQRect(content)));
}

QTEST_MAIN(TestVypStyleServices)
#include "tst_vypstyleservices.moc"
