/*
 * Checks the HTML page that ConversionHtml builds from an output path, stream facts and a size in
 * bytes, and the file that SaveConversionHtml writes beside a real clip. The tests on the page
 * text share one set of made-up facts and need no media file; the saving test encodes a clip and
 * is skipped without ffmpeg. One test pins the whole page line by line, and the others look at
 * what changes with missing facts, odd names or the trip to disk.
 */
#include "app/conversion/htmlpage.h"

#include "tests/support/mediafixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each call makes a new object, so a test may change its facts without affecting another test.
std::unique_ptr<TVideoFileInfo> videoFacts()
{
    auto facts = std::make_unique<TVideoFileInfo>();
    facts->DurationStr = QStringLiteral("00:00:01.00");
    facts->OverallBitrate = 1500;
    TVideoStreamInfo &video = facts->VideoStreams[0];
    video.Codec = QStringLiteral("theora");
    video.Bitrate = 1234;
    video.Width = 640;
    video.Height = 360;
    TAudioStreamInfo &audio = facts->AudioStreams[0];
    audio.Codec = QStringLiteral("vorbis");
    audio.Bitrate = 112;
    return facts;
}

// The page with every tag removed, entities left as they are.
QString textOutsideTags(const QString &page)
{
    // The copy is needed because remove() changes the string it is called on. The pattern stops at
    // the first ">", so one match can't swallow the text between two tags.
    return QString(page).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

} // namespace

// The page written after a conversion: its lines, and names that try to put markup into it.
class TestHtmlPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void page();
    void audioOnly();
    void hostileNames_data();
    void hostileNames();
    void savedBesideTheOutput();
};

void TestHtmlPage::page()
{
    // 1536 bytes are 1.5 times 1024, hence "1.50 KB" below. The blank in the name becomes %20 in
    // both addresses but stays a blank in the visible text.
    const QString page = ConversionHtml(QStringLiteral("/films/My film.ogv"), *videoFacts(), 1536);
    const QStringList expected{
        "<html>", "", "<head>", "<meta charset=\"UTF-8\">", "<title>My film.ogv</title>", "</head>", "",
        "<body style=\"margin-left: 60px; margin-top: 20px;\">", "", "<h1>My film.ogv</h1>", "", "<p>",
        "Location: <a href=\"file:///films/My%20film.ogv\">/films/My film.ogv</a>", "</p>", "", "<p>",
        "File size: 1.50 KB<br>", "Duration: 00:00:01.00<br>", "Overall bitrate: 1 500 kbit/s", "</p>", "", "<p>",
        "Video codec: theora<br>", "Video bitrate: 1 234 kbit/s<br>", "Resolution: 640 x 360", "</p>", "", "<p>",
        "Audio codec: vorbis<br>", "Audio bitrate: 112 kbit/s", "</p>", "", "<video width=\"640\" height=\"360\" controls>",
        "  <source src=\"My%20film.ogv\" type=\"video/ogg\">", "Your browser does not support the video tag.", "</video>", "",
        "<p>", "The HTML5 video tag code:", "</p>", "", "<p>", "<textarea rows=\"6\" cols=\"80\">",
        "&lt;video width=\"640\" height=\"360\" controls&gt;", "  &lt;source src=\"My%20film.ogv\" type=\"video/ogg\"&gt;",
        "Your browser does not support the video tag.", "&lt;/video&gt;", "</textarea>", "</p>", "", "</body>", "</html>"};
    // The built text uses bare line feeds and has none after </html>; a final one would add an
    // empty last item to the split.
    QCOMPARE(page.split(QLatin1Char('\n')), expected);
}

void TestHtmlPage::audioOnly()
{
    auto facts = videoFacts();
    // A blank stream leaves the codec line in place with nothing after it, while a bitrate of 0
    // drops its line altogether.
    facts->VideoStreams[0] = TVideoStreamInfo{};
    facts->AudioStreams[0].Bitrate = 0;
    // The size of -1 has to come out as an empty value, not as a number.
    const QStringList lines = ConversionHtml(QStringLiteral("/a.ogv"), *facts, -1).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("<video controls>")));
    QVERIFY(lines.contains(QStringLiteral("File size: <br>")));
    QVERIFY(lines.contains(QStringLiteral("Video codec: <br>")));
    QVERIFY(!lines.join(QLatin1Char('\n')).contains(QLatin1String("bitrate: 0")));
    QVERIFY(!lines.join(QLatin1Char('\n')).contains(QLatin1String("Audio bitrate")));
}

void TestHtmlPage::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    // "&amp;" in a name is plain text and must be escaped again, and "%25" must be percent-encoded
    // again, or reading them back would give "&" and "%".
    QTest::newRow("quote") << "a\"b'c.ogv";
    QTest::newRow("markup") << "<img src=x onerror=alert(1)>.ogv";
    QTest::newRow("ampersand") << "Tom & Jerry &amp;.ogv";
    QTest::newRow("hash and percent") << "#1 100%25 ?.ogv";
    QTest::newRow("closing the text area") << "<textarea>.ogv";
    QTest::newRow("non-ASCII") << "Žluťoučký kůň 日本.ogv";
}

// Whatever the name, the page holds only its own tags, and the name reads back from the title and
// heading and from both addresses.
void TestHtmlPage::hostileNames()
{
    QFETCH(QString, name);
    // The folder carries markup too, so the link is put to the test even in rows whose file name
    // has no markup.
    const QString path = QStringLiteral("/films/dir \"x\"<&></textarea></a>/") + name;
    const QString page = ConversionHtml(path, *videoFacts(), 10);

    const QRegularExpression tag(QStringLiteral("<(/?[a-z0-9]+)"));
    QStringList tags;
    for (auto match = tag.globalMatch(page); match.hasNext();)
        tags << match.next().captured(1);
    // A page for a plain name gives the expected tag sequence; markup let through from a name
    // would add entries to the other list.
    const QString ownTags = ConversionHtml(QStringLiteral("/films/a.ogv"), *videoFacts(), 10);
    QStringList expectedTags;
    for (auto match = tag.globalMatch(ownTags); match.hasNext();)
        expectedTags << match.next().captured(1);
    QCOMPARE(tags, expectedTags);

    // The ampersand has to come last: "&amp;lt;" stands for the text "&lt;", and undoing "&amp;"
    // first would turn it into "<".
    const auto unescape = [](QString text) {
        return text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    };
    const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    QCOMPARE(unescape(title.match(page).captured(1)), name);
    // The address ends at the first quote, so a quote left unescaped would cut the capture short
    // and fail the comparison.
    const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a>"));
    const auto link = href.match(page);
    // The address has two layers, percent-encoding inside HTML escaping, and they are undone from
    // the outside in.
    QCOMPARE(QUrl(unescape(link.captured(1))).toLocalFile(), path);
    QCOMPARE(unescape(link.captured(2)), path);
    const QRegularExpression source(QStringLiteral("<source src=\"([^\"]*)\""));
    QCOMPARE(QUrl::fromPercentEncoding(unescape(source.match(page).captured(1)).toUtf8()), name);
    QVERIFY(!textOutsideTags(page).contains(QLatin1Char('<')));
}

void TestHtmlPage::savedBesideTheOutput()
{
    if (TestFFmpegPath().isEmpty())
        QSKIP("ffmpeg is needed");
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("clip & <1>.ogv"));
    TestMediaSpec spec;
    spec.outputOptions = {"-c:v", "libtheora", "-c:a", "libvorbis"};
    const QString failure = GenerateTestMedia(output, spec);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString htmlName = dir.filePath(QStringLiteral("clip & <1>.html"));
    {
        // The inner block closes the old page before the new one is saved over it.
        QFile old(htmlName);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older page that is longer than nothing");
    }
    QVERIFY(SaveConversionHtml(output, TestFFmpegPath()));
    QFile file(htmlName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // On disk the page starts with the UTF-8 byte order mark and ends its lines with CR LF, the
    // last one included.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<html>\r\n\r\n<head>\r\n"));
    QVERIFY(bytes.endsWith("</body>\r\n</html>\r\n"));
    const QString page = QString::fromUtf8(bytes);
    QVERIFY(page.contains(QLatin1String("<h1>clip &amp; &lt;1&gt;.ogv</h1>")));
    // SaveConversionHtml gets just two paths, so the codecs and the picture size must have been
    // read from the clip.
    QVERIFY(page.contains(QLatin1String("Video codec: theora")));
    QVERIFY(page.contains(QLatin1String("Audio codec: vorbis")));
    QVERIFY(page.contains(QLatin1String("<video width=\"160\" height=\"120\" controls>")));
}

QTEST_GUILESS_MAIN(TestHtmlPage)
#include "tst_htmlpage.moc"
