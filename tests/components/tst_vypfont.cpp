/*
 * Checks the TFont value and the way it becomes a QFont. The first tests cover defaults, change
 * reports and copies; the next map design names such as Tahoma to installed families and resolve
 * the result through QFontInfo, so a family that is not installed fails. The last group deals with
 * fixed-width text: HasEqualAdvances tells the two kinds of font apart, and FixedWidthFont must
 * return one whose characters advance alike whatever it is given. The DejaVu families have to be
 * installed for the expected names to hold.
 */
#include "components/vypfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

#include <cmath>
#include <functional>

// The font value: defaults, change reports, copies without the handler, and the one mapping
// from the design's font names to installed families.
class TestVypFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void setters_data();
    void setters();
    void copyTakesValuesOnly();
    void assignReportsOnce();
    void mapping_data();
    void mapping();
    void toQFont_data();
    void toQFont();
    void equalAdvancesTellColumnsFromProse_data();
    void equalAdvancesTellColumnsFromProse();
    void fixedWidthFontAdvancesAlike_data();
    void fixedWidthFontAdvancesAlike();
    void monospaceIsTheConfiguredFamily();
};

namespace {

// Every printable ASCII character measured on its own, independently of the code under test.
bool printableAsciiAdvancesAlike(const QFont &font)
{
    // Fractional metrics show small differences that whole-pixel metrics would round away; the
    // tolerance of 0.01 allows for floating-point noise.
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char(' '));
    // Runs from space to tilde, the 95 printable ASCII characters, and compares each with the
    // advance of the space.
    for (char c = ' '; c <= '~'; ++c)
        if (std::abs(metrics.horizontalAdvance(QLatin1Char(c)) - advance) > 0.01)
            return false;
    // A font that measured zero for everything would also be equal throughout, so a positive
    // advance is required.
    return advance > 0;
}

} // namespace

// The setter rows that write the same value rely on these defaults; changing one here means
// changing its row there.
void TestVypFont::defaults()
{
    const TFont font;
    QCOMPARE(font.Name(), QStringLiteral("Tahoma"));
    QCOMPARE(font.Size(), 8);
    QCOMPARE(font.Style(), TFontStyles());
    QCOMPARE(font.Color(), clWindowText);
}

using FontWrite = std::function<void(TFont &)>;
// Allows the write itself to be a column, so one test body serves all the setters.
Q_DECLARE_METATYPE(FontWrite)

void TestVypFont::setters_data()
{
    QTest::addColumn<FontWrite>("write");
    QTest::addColumn<bool>("fires");

    QTest::newRow("name changed") << FontWrite([](TFont &f) { f.SetName(QStringLiteral("Consolas")); }) << true;
    // A font compares before it reports: writing the value it already has is silent.
    QTest::newRow("name same") << FontWrite([](TFont &f) { f.SetName(QStringLiteral("Tahoma")); }) << false;
    QTest::newRow("size changed") << FontWrite([](TFont &f) { f.SetSize(-12); }) << true;
    QTest::newRow("size same") << FontWrite([](TFont &f) { f.SetSize(8); }) << false;
    QTest::newRow("style changed") << FontWrite([](TFont &f) { f.SetStyle(fsBold | fsUnderline); }) << true;
    QTest::newRow("style same") << FontWrite([](TFont &f) { f.SetStyle({}); }) << false;
    QTest::newRow("colour changed") << FontWrite([](TFont &f) { f.SetColor(clRed); }) << true;
    QTest::newRow("colour same") << FontWrite([](TFont &f) { f.SetColor(clWindowText); }) << false;
}

void TestVypFont::setters()
{
    QFETCH(FontWrite, write);
    QFETCH(bool, fires);

    TFont font;
    QList<void *> senders;
    font.OnChange = [&senders](void *sender) { senders.append(sender); };
    write(font);
    // The whole list is compared, so a second report or a wrong sender fails as well as a missing
    // one.
    QCOMPARE(senders, fires ? QList<void *>{&font} : QList<void *>{});
}

void TestVypFont::copyTakesValuesOnly()
{
    TFont source;
    int reports = 0;
    source.OnChange = [&reports](void *) { ++reports; };
    source.SetName(QStringLiteral("Segoe UI"));
    source.SetSize(-12);
    // The two writes above were reported through the source's handler; the count is cleared so
    // that it shows just what the copy causes.
    reports = 0;

    TFont copy(source);
    // The handler is left behind, as a copy that kept it would report its own changes to the
    // source's listener.
    QVERIFY(!copy.OnChange);
    QVERIFY(copy == source);
    copy.SetColor(clBlue);
    QCOMPARE(reports, 0);
    QCOMPARE(source.Color(), clWindowText);
}

// Four values change in one Assign and give a single report, so a listener does not see a
// half-copied font.
void TestVypFont::assignReportsOnce()
{
    TFont target;
    int reports = 0;
    target.OnChange = [&reports](void *) { ++reports; };
    TFont source;
    source.SetName(QStringLiteral("Consolas"));
    source.SetSize(10);
    source.SetStyle(fsItalic);
    source.SetColor(clGray);

    target.Assign(source);
    QCOMPARE(reports, 1);
    QVERIFY(target == source);
    QVERIFY(target.OnChange); // the handler stays the target's own
    // The values are already equal here, so the assignment reports nothing and the count stays at
    // 1.
    target = source;
    QCOMPARE(reports, 1);
}

void TestVypFont::mapping_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("family");

    const QString sans = QStringLiteral("DejaVu Sans");
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    QTest::newRow("Segoe UI") << "Segoe UI" << sans;
    QTest::newRow("Tahoma") << "Tahoma" << sans;
    QTest::newRow("Verdana") << "Verdana" << sans;
    QTest::newRow("Arial") << "Arial" << sans;
    // The lookup ignores case, so a design name matches however it is written.
    QTest::newRow("any case") << "tAhOmA" << sans;
    QTest::newRow("Consolas") << "Consolas" << mono;
    QTest::newRow("Courier New") << "Courier New" << mono;
    QTest::newRow("Lucida Console") << "Lucida Console" << mono;
    QTest::newRow("Fira Mono") << "Fira Mono" << mono;
    // A name outside the mapping passes through unchanged.
    QTest::newRow("other kept") << "DejaVu Serif" << "DejaVu Serif";
}

void TestVypFont::mapping()
{
    QFETCH(QString, design);
    QFETCH(QString, family);
    QCOMPARE(MapFontFamily(design), family);
}

void TestVypFont::toQFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<TFontStyles>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("pixelSize");

    // A positive size is in points and a negative one is a height in pixels, so -12 gives 12
    // pixels. QFont returns -1 for the unit that was not set, which is why each row expects one
    // -1.
    QTest::newRow("points") << "Tahoma" << 8 << TFontStyles() << "DejaVu Sans" << 8 << -1;
    QTest::newRow("pixel height") << "Segoe UI" << -12 << TFontStyles() << "DejaVu Sans" << -1 << 12;
    QTest::newRow("styles") << "Consolas" << 10 << TFontStyles(fsBold | fsItalic | fsUnderline | fsStrikeOut)
                            << "DejaVu Sans Mono" << 10 << -1;
}

void TestVypFont::toQFont()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(TFontStyles, style);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(int, pixelSize);

    TFont font;
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(style);
    const QFont qfont = font.ToQFont();
    QCOMPARE(QFontInfo(qfont).family(), family); // the family is installed and is the one used
    QCOMPARE(qfont.pointSize(), pointSize);
    QCOMPARE(qfont.pixelSize(), pixelSize);
    QCOMPARE(qfont.bold(), style.testFlag(fsBold));
    QCOMPARE(qfont.italic(), style.testFlag(fsItalic));
    QCOMPARE(qfont.underline(), style.testFlag(fsUnderline));
    QCOMPARE(qfont.strikeOut(), style.testFlag(fsStrikeOut));
}

void TestVypFont::equalAdvancesTellColumnsFromProse_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("equal");

    QTest::newRow("monospace family") << "DejaVu Sans Mono" << true;
    QTest::newRow("proportional family") << "DejaVu Sans" << false;
}

void TestVypFont::equalAdvancesTellColumnsFromProse()
{
    QFETCH(QString, family);
    QFETCH(bool, equal);
    QCOMPARE(HasEqualAdvances(QFont(family, 10)), equal);
}

// Whatever fontconfig makes of "monospace" (this test also runs with it set to other families), the
// fixed-width font's glyphs advance alike, in the size and style asked for.
void TestVypFont::fixedWidthFontAdvancesAlike_data()
{
    QTest::addColumn<QFont>("font");

    QTest::newRow("desktop fixed font") << QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QTest::newRow("monospace alias") << QFont(QStringLiteral("monospace"), 9);
    QTest::newRow("design name mapped") << QFont(MapFontFamily(QStringLiteral("Lucida Console")), 10);
    // The bold row and the italic one below check that changing to another family keeps the style
    // that was asked for.
    QTest::newRow("proportional") << QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold);
    // The -1 leaves the weight at its default and the last argument asks for italic. A family that
    // can't be found must still lead to a fixed-width font.
    QTest::newRow("missing family") << QFont(QStringLiteral("No Such Family Anywhere"), 8, -1, true);
}

void TestVypFont::fixedWidthFontAdvancesAlike()
{
    QFETCH(QFont, font);
    const QFont fixed = FixedWidthFont(font);
    // On failure the message names the family that was really used, which depends on the machine's
    // font setup.
    QVERIFY2(printableAsciiAdvancesAlike(fixed), qPrintable(QFontInfo(fixed).family()));
    QCOMPARE(fixed.pointSize(), font.pointSize());
    QCOMPARE(fixed.bold(), font.bold());
    QCOMPARE(fixed.italic(), font.italic());
}

// The macro needs just the class declaration, so a slot may be defined after it.
QTEST_MAIN(TestVypFont)
// A run with fontconfig's "monospace" set to a family (see the test's variants) must really meet that
// family; otherwise the variant would only repeat the plain run.
void TestVypFont::monospaceIsTheConfiguredFamily()
{
    // An unset variable reads as an empty string, and the test is then skipped, not failed.
    const QString expected = qEnvironmentVariable("KAVRIN_TEST_MONOSPACE");
    if (expected.isEmpty())
        QSKIP("this run leaves \"monospace\" to the machine");
    // QFont would merely repeat the requested name "monospace"; QFontInfo gives the family it was
    // resolved to.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("monospace"))).family(), expected);
}

#include "tst_vypfont.moc"
