/*
 * Checks the replacing of named entities by their characters, and the escaping that has to be its
 * inverse. The first pair of slots feeds texts to ReplaceHtmlEntities() alone. The second pair
 * escapes a text, compares the result, then replaces the entities in it and expects the starting
 * text again.
 */
#include "components/htmlentities.h"

#include <QTest>

// Named entities of the marked-up texts: each name, case, and the one pass that never reads a
// result again.
class TestHtmlEntities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replace_data();
    void replace();
    void escapeGivesTheTextBack_data();
    void escapeGivesTheTextBack();
};

void TestHtmlEntities::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no entity") << "a & b; c" << "a & b; c";
    // The two strings run in the same order, so a new name needs its character at the same place
    // in the second one. Pairs such as &gamma; and &Gamma; differ only in case, which is why case
    // has to count.
    QTest::newRow("all names") << QStringLiteral(
        "&lt;&gt;&euro;&cent;&pound;&yen;&amp;&copy;&reg;&sect;&deg;&sup2;&sup3;&Integral;&micro;&para;&middot;"
        "&plusmn;&times;&divide;&Omega;&alpha;&beta;&gamma;&Gamma;&delta;&Delta;&pi;&Pi;&Sigma;&bull;&ndash;"
        "&trade;&SmallCircle;")
                               << QStringLiteral(u"<>\u20AC\u00A2\u00A3\u00A5&\u00A9\u00AE\u00A7\u00B0\u00B2\u00B3"
                                                 u"\u222B\u00B5\u00B6\u00B7\u00B1\u00D7\u00F7\u03A9\u03B1\u03B2\u03B3"
                                                 u"\u0393\u03B4\u0394\u03C0\u03A0\u03A3\u2022\u2013\u2122\u2218");
    QTest::newRow("inside text") << "25&deg;C &ndash; 3&times;4" << QStringLiteral(u"25\u00B0C \u2013 3\u00D74");
    QTest::newRow("escaped entity stays text") << "&amp;copy;" << "&copy;";
    QTest::newRow("escaped lt stays text") << "&amp;lt;b&amp;gt;" << "&lt;b&gt;";
    QTest::newRow("tag characters") << "&lt;b&gt;" << "<b>";
    QTest::newRow("names are case-sensitive") << "&AMP; &Copy;" << "&AMP; &Copy;";
    QTest::newRow("unknown name") << "&nbsp;&foo;" << "&nbsp;&foo;";
    QTest::newRow("ampersand before entity") << "&&amp;" << "&&";
    QTest::newRow("no semicolon") << "&amp &lt" << "&amp &lt";
    QTest::newRow("semicolon far away") << "&ampersandsandmore;" << "&ampersandsandmore;";
    QTest::newRow("ampersand at end") << "x&" << "x&";
}

void TestHtmlEntities::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceHtmlEntities(text), expected);
}

void TestHtmlEntities::escapeGivesTheTextBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "clip.mp4" << "clip.mp4";
    QTest::newRow("tag") << "<B>bold</B>.mkv" << "&lt;B&gt;bold&lt;/B&gt;.mkv";
    // The & of an entity already in the text must be escaped too, otherwise replacing would turn
    // the name into "Tom & Jerry".
    QTest::newRow("entity") << "Tom &amp; Jerry" << "Tom &amp;amp; Jerry";
}

void TestHtmlEntities::escapeGivesTheTextBack()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(EscapeHtmlEntities(text), escaped);
    QCOMPARE(ReplaceHtmlEntities(escaped), text);
}

QTEST_GUILESS_MAIN(TestHtmlEntities)
#include "tst_htmlentities.moc"
