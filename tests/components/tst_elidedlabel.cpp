/*
 * Draws a TElidedLabel at chosen widths and compares the text it shows and its hint with the text
 * it was given. The hint is brought up to date by painting, so the checks follow a draw() made
 * after the last change of text or size. Widths come from the label's own font metrics, so the
 * cases do not depend on the font of the machine.
 */
#include "components/elidedlabel.h"
#include "components/htmlentities.h"

#include <QFontMetrics>
#include <QTest>

namespace {

// Holds no entities or tags, so a hint can be compared with it directly.
const QString WholeText = QStringLiteral("Xiph.Org libVorbis I 20200704 (Reducing Environment)");

// The label as the window shows it: the hint follows what it drew.
void draw(QLabel &label)
{
    (void)label.grab();
}

} // namespace

// The one-line label that shows what fits of its text: cut with "…" and hinted whole when it does not
// fit, shown as a QLabel shows it otherwise; a hint of its own stays.
class TestElidedLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownTextAndHint_data();
    void shownTextAndHint();
    void hintGoesWhenTheTextFitsAgain();
    void hintOfItsOwnStays();
};

void TestElidedLabel::shownTextAndHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("elided");

    QTest::newRow("fits") << WholeText << false << false << false;
    QTest::newRow("too wide") << WholeText << true << false << true;
    QTest::newRow("too wide, but its words wrap") << WholeText << true << true << false;
    // The entity and the unknown tag are expected to count as plain text and be cut; the bold tag
    // in the next row makes rich text, which is left whole.
    QTest::newRow("too wide, an entity in it") << QStringLiteral("Tom &amp; Jerry <x> ") + WholeText << true << false << true;
    QTest::newRow("rich text") << QStringLiteral("<b>") + WholeText + QStringLiteral("</b>") << true << false << false;
}

void TestElidedLabel::shownTextAndHint()
{
    QFETCH(QString, text);
    QFETCH(bool, narrow);
    QFETCH(bool, wordWrap);
    QFETCH(bool, elided);

    TElidedLabel label;
    label.setText(text);
    label.setWordWrap(wordWrap);
    const int whole = label.fontMetrics().horizontalAdvance(text);
    // The height hint depends on the text and on word wrap, so both are set before it is asked
    // for.
    label.resize(narrow ? whole / 2 : whole + 10, label.sizeHint().height());
    draw(label);
    QCOMPARE(label.Elided(), elided);
    QCOMPARE(label.text(), text);
    // Qt shows a tool tip that looks like rich text as such, so the hint has to carry the text
    // escaped; with its entities replaced it must give the text back.
    QCOMPARE(ReplaceHtmlEntities(label.toolTip()), elided ? text : QString());
    if (!elided) {
        QCOMPARE(label.ShownText(), text);
        return;
    }
    const QString shown = label.ShownText();
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // Without its last character, the ellipsis, the shown text must be a beginning of the whole
    // one: the cut is at the end, not in the middle.
    QVERIFY(text.startsWith(shown.chopped(1)));
    QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= label.width());
}

void TestElidedLabel::hintGoesWhenTheTextFitsAgain()
{
    TElidedLabel label;
    label.setText(WholeText);
    const int whole = label.fontMetrics().horizontalAdvance(WholeText);
    label.resize(whole / 2, 20);
    draw(label);
    QCOMPARE(label.toolTip(), WholeText);
    label.resize(whole + 10, 20);
    draw(label);
    QCOMPARE(label.toolTip(), QString());
    // The text is replaced before the next draw, so the hint is judged by "1", which fits even the
    // narrow width.
    label.resize(whole / 2, 20);
    label.setText(QStringLiteral("1"));
    draw(label);
    QCOMPARE(label.toolTip(), QString());
}

void TestElidedLabel::hintOfItsOwnStays()
{
    TElidedLabel label;
    label.setText(WholeText);
    label.setToolTip(QStringLiteral("The library that encoded the stream"));
    label.resize(label.fontMetrics().horizontalAdvance(WholeText) / 2, 20);
    draw(label);
    // Checked first, because a label that fits has no reason to replace the hint and the next
    // comparison would prove little.
    QVERIFY(label.Elided());
    QCOMPARE(label.toolTip(), QStringLiteral("The library that encoded the stream"));
}

QTEST_MAIN(TestElidedLabel)
#include "tst_elidedlabel.moc"
