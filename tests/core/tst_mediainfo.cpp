/*
 * Tests how a media report is split into sections by kind, how those sections become an HTML page,
 * and how TMediaInfo reads real reports through the library. The initTestCase slot finds the
 * library, generates a media file and loads a recorded report, and the other slots share these
 * through the fields. The splitting tests work on that recorded text or on short strings, and most
 * page tests on sections built by hand. The last tests run the whole path, from the generated file
 * through the library to sections and page.
 */
#include "core/mediainfo.h"
#include "core/mediainfolib.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The library's three reports, the sections of the text report and their HTML page.
class TestMediaInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void splitsRecordedReport_data();
    void splitsRecordedReport();
    void splitsSections_data();
    void splitsSections();

    void pageOfSections();
    void pageLooks_data();
    void pageLooks();
    void pageEscapesKeysAndValues();
    void pageWithoutSectionsIsTheFrame();

    void readsReportsOfGeneratedFile();
    void readsCompleteReport();
    void readsNothingWithoutLibraryOrFile_data();
    void readsNothingWithoutLibraryOrFile();

private:
    // Builds a path without checking that anything is there, so tests also use it to name files
    // that must be missing. It needs m_dir, which initTestCase creates.
    [[nodiscard]] QString media(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_library;
    QString m_recordedReport;
};

namespace {

// Indexed by the number of the kind, so the order must follow TMediaInfoSectionKind. Dump reads
// MediaInfoSectionKindCount entries, so a new kind needs a name here as well.
const char *const KindNames[] = {"general", "video", "audio", "text", "menu", "image", "other"};

// "audio[ID=2|Format=Vorbis] audio[ID=3]": every section in page order.
QString Dump(const TMediaInfoSectionLists &lists)
{
    QStringList sections;
    // The outer loop goes by kind and the inner one keeps the order within a kind. A section
    // without pairs would still show up, as "audio[]".
    for (int kind = 0; kind < MediaInfoSectionKindCount; ++kind) {
        for (const TMediaInfoSection &section : lists[kind]) {
            QStringList pairs;
            for (const auto &pair : section)
                pairs << pair.key + u'=' + pair.value;
            sections << QString::fromLatin1(KindNames[kind]) + u'[' + pairs.join(u'|') + u']';
        }
    }
    return sections.join(u' ');
}

TMediaInfoSection Section(const QList<std::pair<QString, QString>> &pairs)
{
    TMediaInfoSection section;
    for (const auto &[key, value] : pairs)
        section.Append(key, value);
    return section;
}

// The page frame of the light look around the given body lines.
QString LightPage(const QString &body)
{
    QString page = QStringLiteral(R"(<html>

<head>
<META http-equiv="Content-Type" content="text/html; charset=utf-8" />

<style>
  body {font-family: Verdana; font-size: 9pt; color: black; background-color: #f0f0f0;}
  h1 {font-family: Verdana; font-size: 13pt; font-weight: bold; margin: 10px 0px 8px 0px;}
  h2 {font-family: Verdana; font-size: 10pt; font-weight: bold; margin: 10px 0px 6px 0px;}
  h3 {font-family: Verdana; font-size: 9pt; font-weight: bold; margin: 10px 0px 3px 0px;}
  table {border-collapse: collapse; margin-top: 4px;}
  table, th, td {border: 1px solid #c0c0c0;}
  th {font-family: Verdana; font-size: 8pt; font-weight: bold; padding: 3px; background-color: #e2e2e2;}
  td {padding: 2px 4px 2px 4px; background-color: white; font-size: 9pt;}
  .tdParam {padding: 2px 4px 2px 4px; background-color: white; font-size: 9pt; font-family: Verdana; min-width: 120px;}
  .tdValue {padding: 2px 4px 2px 4px; background-color: #fdfdfd; font-size: 10pt; font-family: Consolas;}
</style>

</head>

<body>
)") + body + QStringLiteral("</body>\n</html>");
    // The literals and the body use bare LF, and the whole page is converted at the end. A body
    // that already had CR LF would end up with a doubled CR.
    return page.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

void TestMediaInfo::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_library = InstalledMediaInfoLibrary(m_dir->path());
    // A failure here ends the run before any test slot, so a missing library is reported as a
    // failure and not skipped.
    QVERIFY2(!m_library.isEmpty(), "the MediaInfo library is installed");

    TestMediaSpec spec;
    // Two audio streams give numbered audio sections, and the chapters give a menu section. The
    // first title holds a colon, tags and an ampersand, to test both the splitting of lines and
    // the escaping. Chapter times are in milliseconds: 500 appears in the report as 00:00:00.500.
    spec.audioStreams = 2;
    spec.chapters = {{QStringLiteral("Intro: <b>bold</b> & more"), 0, 500}, {QStringLiteral("Rest"), 500, 1000}};
    const QString error = GenerateTestMedia(media(QStringLiteral("part 1: two.mkv")), spec);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Gives the splitting tests a fixed input that does not depend on the installed library. The
    // macro must be a string literal, since it is joined with the file name at compile time.
    m_recordedReport = RecordedText(QStringLiteral(KAVRIN_TEST_DATA_DIR "/mediainfo_text_report.txt"));
}

// A basic report of the library on a file like the generated one.
void TestMediaInfo::splitsRecordedReport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("path with a colon") << int(TMediaInfoSectionKind::General) << 0 << "Complete name"
                                       << "/tmp/kavrin/part 1: two.mkv";
    QTest::newRow("key with a comma") << int(TMediaInfoSectionKind::Video) << 0 << "Format settings, CABAC" << "Yes";
    QTest::newRow("value with colons") << int(TMediaInfoSectionKind::Video) << 0 << "Display aspect ratio" << "4:3";
    QTest::newRow("second audio section") << int(TMediaInfoSectionKind::Audio) << 1 << "ID" << "3";
    // The key itself contains colons, so the line has to be cut at the blank, colon, blank that
    // follows the time. A cut at the first colon would give the key "00".
    QTest::newRow("menu time is the key") << int(TMediaInfoSectionKind::Menu) << 0 << "00:00:00.000"
                                          << "Intro: <b>bold</b> & more";
    QTest::newRow("second chapter") << int(TMediaInfoSectionKind::Menu) << 0 << "00:00:00.500" << "Rest";
}

void TestMediaInfo::splitsRecordedReport()
{
    QFETCH(int, kind);
    QFETCH(int, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const TMediaInfoSectionLists lists = SplitMediaInfoTextReport(m_recordedReport);
    const QList<qsizetype> counts{lists[0].size(), lists[1].size(), lists[2].size(), lists[3].size(),
                                  lists[4].size(), lists[5].size(), lists[6].size()};
    // Checked before the indexing below, so every kind and section named in the rows exists. The
    // extra parentheses keep the commas in the braces from being taken as macro arguments.
    QCOMPARE(counts, (QList<qsizetype>{1, 1, 2, 0, 1, 0, 0}));
    const TMediaInfoSection &pairs = lists[kind][section];
    const qsizetype index = pairs.IndexOfKey(key);
    // IndexOfKey gives a negative number for an unknown key, which must not reach at().
    QVERIFY2(index >= 0, qPrintable(key));
    QCOMPARE(pairs.at(index).value, value);
}

void TestMediaInfo::splitsSections_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("expected");

    // Sections are grouped by kind, so General comes first although the report starts with Menu.
    QTest::newRow("kinds in page order") << "Menu\nA : 1\n\nGeneral\nB : 2" << "general[B=2] menu[A=1]";
    // The number in the header is dropped; a section is known by its place in the list of its
    // kind.
    QTest::newRow("numbered header, any case") << "audio #3\nA : 1" << "audio[A=1]";
    QTest::newRow("all seven kinds")
        << "General\na : 1\n\nVideo\nb : 2\n\nAudio\nc : 3\n\nText\nd : 4\n\nMenu\ne : 5\n\nImage\nf : 6\n\n"
           "Other\ng : 7"
        << "general[a=1] video[b=2] audio[c=3] text[d=4] menu[e=5] image[f=6] other[g=7]";
    // Pairs below an unknown header are dropped along with it.
    QTest::newRow("unknown kind is skipped") << "Chapters\nA : 1\n\nVideo\nB : 2" << "video[B=2]";
    QTest::newRow("pairs outside a section") << "A : 1\n\nGeneral\nB : 2" << "general[B=2]";
    // With no blank, colon, blank in the line, the first colon divides it: "Key" and "value:
    // more".
    QTest::newRow("line without blank colon blank") << "General\nKey:value: more" << "general[Key=value: more]";
    QTest::newRow("keys repeat") << "General\nA : 1\nA : 2" << "general[A=1|A=2]";
    // The line ends at the colon with no blank after it. The pair is kept with an empty value, and
    // the blank before the colon does not become part of the key.
    QTest::newRow("empty value") << "General\nA :" << "general[A=]";
    QTest::newRow("CR LF and indented lines") << "General\r\n  A  :  1 \r\n\r\nVideo\r\nB : 2\r\n"
                                              << "general[A=1] video[B=2]";
    // No blank line is needed between sections: a line that names a kind is enough to start one.
    QTest::newRow("header right after a section") << "General\nA : 1\nVideo\nB : 2" << "general[A=1] video[B=2]";
    QTest::newRow("empty report") << "" << "";
}

void TestMediaInfo::splitsSections()
{
    QFETCH(QString, report);
    QFETCH(QString, expected);
    QCOMPARE(Dump(SplitMediaInfoTextReport(report)), expected);
}

void TestMediaInfo::pageOfSections()
{
    TMediaInfoSectionLists lists;
    // Only the first General section is expected on the page, under a heading without a number;
    // the pair "Second" must not appear.
    lists[int(TMediaInfoSectionKind::General)] << Section({{"Format", "Matroska"}}) << Section({{"Second", "x"}});
    // The headings count within the kind, "1 / 2" and "2 / 2". The second section has no pairs and
    // still gets a heading and a table with only the header cells. One rule separates Audio from
    // General, with none between the two audio tables.
    lists[int(TMediaInfoSectionKind::Audio)] << Section({{"ID", "2"}}) << Section({});
    const QString body = QStringLiteral(R"(<div style="font-weight: bold; margin-top: 12px; margin-bottom: 0px;">General</div>
<table>
<th>Param</th><th>Value</th>
<tr>
  <td class="tdParam" style="background-color: #FCFCE0"><nobr>Format</nobr></td>
  <td class="tdValue">Matroska</td>
</tr>
</table>
<hr>
<div style="font-weight: bold; margin-top: 12px; margin-bottom: 0px;">Audio 1 / 2</div>
<table>
<th>Param</th><th>Value</th>
<tr>
  <td class="tdParam" style="background-color: #DFF2E7"><nobr>ID</nobr></td>
  <td class="tdValue">2</td>
</tr>
</table>
<div style="font-weight: bold; margin-top: 12px; margin-bottom: 0px;">Audio 2 / 2</div>
<table>
<th>Param</th><th>Value</th>
</table>
)");
    QCOMPARE(MediaInfoSectionsAsHtml(lists, false), LightPage(body));
}

void TestMediaInfo::pageLooks_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("color");

    // One entry per kind, in the order of the enum: heading, then background of the key cells in
    // the light and in the dark look.
    const QList<std::tuple<const char *, const char *, const char *>> kinds{
        {"General", "#FCFCE0", "#4d4931"}, {"Video 1 / 1", "#FAE4E4", "#593737"}, {"Audio 1 / 1", "#DFF2E7", "#2f4a36"},
        {"Text 1 / 1", "#EFE2EF", "#452B4A"}, {"Menu 1 / 1", "#D1E2F8", "#2C3749"}, {"Image 1 / 1", "#DDFDFF", "#25829c"},
        {"Other 1 / 1", "#EFEFEF", "#3C3C3C"},
    };
    for (int kind = 0; kind < MediaInfoSectionKindCount; ++kind) {
        // Here light and dark are colour strings, while the column called "dark" is a bool. Each
        // kind gives two rows, such as "Video 1 / 1 light" and "Video 1 / 1 dark".
        const auto &[caption, light, dark] = kinds[kind];
        QTest::addRow("%s light", caption) << false << kind << caption << light;
        QTest::addRow("%s dark", caption) << true << kind << caption << dark;
    }
}

void TestMediaInfo::pageLooks()
{
    QFETCH(bool, dark);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, color);
    TMediaInfoSectionLists lists;
    lists[kind] << Section({{"Key", "Value"}});
    const QString page = MediaInfoSectionsAsHtml(lists, dark);
    QVERIFY(page.contains(u'>' + caption + QStringLiteral("</div>")));
    QVERIFY(page.contains(QStringLiteral("style=\"background-color: ") + color + QStringLiteral("\"><nobr>Key")));
    // A kind other than General is preceded by a rule even when it is the only one on the page.
    QCOMPARE(page.count(QStringLiteral("<hr>")), kind == int(TMediaInfoSectionKind::General) ? 0 : 1);
    const QString body = dark ? QStringLiteral("color: #DBDBDB; background-color: #3C3C3C;}\r\n")
                              : QStringLiteral("color: black; background-color: #f0f0f0;}\r\n");
    QVERIFY(page.contains(body));
    // Comparing with the flag tests both directions: the dark styles must be there in the dark
    // look and absent in the light one.
    QCOMPARE(page.contains(QStringLiteral("  .tdValue {padding: 2px 4px 2px 4px; background-color: #585858;")), dark);
    QCOMPARE(page.contains(QStringLiteral("  table, th, td {border: 1px solid #202020;}")), dark);
    QCOMPARE(page.contains(QStringLiteral("padding: 3px; background-color: #484848;}")), dark);
}

void TestMediaInfo::pageEscapesKeysAndValues()
{
    TMediaInfoSectionLists lists;
    lists[int(TMediaInfoSectionKind::Menu)] << Section({{"a<b>&c", "Intro: <b>bold</b> & \"more\""}});
    const QString page = MediaInfoSectionsAsHtml(lists, false);
    QVERIFY(page.contains(QStringLiteral("<nobr>a&lt;b&gt;&amp;c</nobr>")));
    // Quotation marks stay as they are, because the value is placed in the text of a cell and not
    // in an attribute.
    QVERIFY(page.contains(QStringLiteral("<td class=\"tdValue\">Intro: &lt;b&gt;bold&lt;/b&gt; &amp; \"more\"</td>")));
}

void TestMediaInfo::pageWithoutSectionsIsTheFrame()
{
    // The library is present and only the file is missing, yet AsHtml may still be called and
    // gives a complete page with an empty body.
    const TMediaInfo info(m_library, media(QStringLiteral("missing.mkv")), false);
    QVERIFY(!info.Valid());
    QCOMPARE(info.AsHtml(false), LightPage(QString()));
}

void TestMediaInfo::readsReportsOfGeneratedFile()
{
    const TMediaInfo info(m_library, media(QStringLiteral("part 1: two.mkv")), false);
    QVERIFY(info.Valid());
    QVERIFY(!info.ReadCompleteInfo());
    QCOMPARE(info.MediaFile(), media(QStringLiteral("part 1: two.mkv")));

    QVERIFY2(info.FullTextReport().startsWith(u"General\n"), qPrintable(info.FullTextReport().left(100)));
    // The text report uses LF line ends and has no line end after its last line.
    QVERIFY(!info.FullTextReport().endsWith(u'\n'));
    QVERIFY2(info.FullHtmlReport().startsWith(u"<html>"), qPrintable(info.FullHtmlReport().left(100)));
    QVERIFY(info.FullHtmlReport().endsWith(u"</html>"));

    // Indented in the library's own key order.
    const QString &json = info.FullJsonReport();
    QVERIFY2(json.startsWith(u"{\n    \"creatingLibrary\": {\n        \"name\": \"MediaInfoLib\","), qPrintable(json.left(200)));
    QVERIFY(json.indexOf(u"\"creatingLibrary\"") < json.indexOf(u"\"media\""));
    // Each level is indented by four blanks: the track object stands at the third level, 12 blanks
    // in, and its keys at 16.
    QVERIFY(json.contains(QStringLiteral("            {\n                \"@type\": \"General\",")));

    // The same counts as in the recorded report: one general, one video, two audio and one menu
    // section. They also make the call to first() below valid.
    QCOMPARE(info.Sections(TMediaInfoSectionKind::General).size(), 1);
    QCOMPARE(info.Sections(TMediaInfoSectionKind::Video).size(), 1);
    QCOMPARE(info.Sections(TMediaInfoSectionKind::Audio).size(), 2);
    QCOMPARE(info.Sections(TMediaInfoSectionKind::Menu).size(), 1);
    const TMediaInfoSection &general = info.Sections(TMediaInfoSectionKind::General).first();
    QCOMPARE(general.at(general.IndexOfKey(QStringLiteral("Complete name"))).value,
             media(QStringLiteral("part 1: two.mkv")));
    const QString page = info.AsHtml(true);
    QVERIFY(page.contains(QStringLiteral("<nobr>00:00:00.000</nobr>")));
    QVERIFY(page.contains(QStringLiteral("Intro: &lt;b&gt;bold&lt;/b&gt; &amp; more")));
    QVERIFY(page.contains(QStringLiteral(">Audio 2 / 2</div>")));

    // The text readers must find text, not the HTML asked for last.
    const auto handle = TMediaInfoHandle::open(m_library, media(QStringLiteral("part 1: two.mkv")));
    QVERIFY(handle);
    // The handle is opened after all reports were read, and the test sets no format on it. The
    // answer therefore shows which format the reads left behind.
    QCOMPARE(handle->setOption(QStringLiteral("Inform_Get"), QString()), QStringLiteral("Text"));
}

void TestMediaInfo::readsCompleteReport()
{
    const TMediaInfo basic(m_library, media(QStringLiteral("part 1: two.mkv")), false);
    const TMediaInfo complete(m_library, media(QStringLiteral("part 1: two.mkv")), true);
    QVERIFY(complete.Valid());
    QVERIFY(complete.ReadCompleteInfo());
    const TMediaInfoSection &general = complete.Sections(TMediaInfoSectionKind::General).first();
    // Both objects read the same file and differ only in the last argument, so the additional
    // pairs come from the complete report. "Count" is one of the keys expected there.
    QVERIFY(general.count() > basic.Sections(TMediaInfoSectionKind::General).first().count());
    QVERIFY(general.IndexOfKey(QStringLiteral("Count")) >= 0);
}

void TestMediaInfo::readsNothingWithoutLibraryOrFile_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QString>("file");

    QTest::newRow("no library") << false << "part 1: two.mkv";
    QTest::newRow("missing file") << true << "missing.mkv";
    // The path resolves to the temporary folder itself, which exists but is not a file that can be
    // read.
    QTest::newRow("a folder") << true << ".";
}

void TestMediaInfo::readsNothingWithoutLibraryOrFile()
{
    QFETCH(bool, library);
    QFETCH(QString, file);
    // Without the library, the path names a file that does not exist in the temporary folder,
    // while the media file is the valid one. So each row has exactly one cause of failure.
    const TMediaInfo info(library ? m_library : media(QStringLiteral("missing.so")), media(file), true);
    QVERIFY(!info.Valid());
    QVERIFY(info.FullTextReport().isEmpty());
    QVERIFY(info.FullJsonReport().isEmpty());
    QVERIFY(info.FullHtmlReport().isEmpty());
    // The sections of every kind can be asked for after a failed read and are empty lists.
    for (int kind = 0; kind < MediaInfoSectionKindCount; ++kind)
        QVERIFY(info.Sections(TMediaInfoSectionKind(kind)).isEmpty());
}

QTEST_GUILESS_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"
