// Times the marked-up label's rebuild (tokenizer, layout and alignment) for the about box's text and
// for generated marked-up texts of 100 kB and 1 MB, and prints the ratio of the two: a layout that
// grows linearly with the text gives about 10 (the goal is under 12).
// Usage: QT_QPA_PLATFORM=offscreen bench_htmltext [rounds]

#include "bench/besttime.h"

#include "app/windows/formabout.h"
#include "components/htmltextlabel.h"

#include <QApplication>
#include <QTextStream>

#include <optional>

namespace {

// A marked-up text of at least size characters that uses most tags: styles, fonts, colours,
// alignment, links, entities, sub- and superscript, tab stops, lists and line breaks.
QString generatedText(qsizetype size)
{
    const QString piece = QStringLiteral(
        "Plain words <B>bold words</B> and <I>italic</I> <FC:#C00000>red text</FC> with "
        "<A:https://example.org/page>a link to follow</A>, an entity &amp; &copy; a path /usr/share/doc "
        "<FS:14>larger</FS> H<SUB>2</SUB>O x<SUP>2</SUP> <BC:#FFFF00>marked</BC><BR>"
        "<C>a centred line of some length</C><BR><LI>a list item that may wrap around its margin<BR>"
        "<R>right</R> <TF:60>float tab text that goes on for a while and wraps<BR><U>underlined</U> "
        "<FN:Consolas>monospace</FN> <bad> tags < and > shown as text<BR>");
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    return text;
}

std::optional<double> secondsPerRebuild(TQmHTMLText2 &label, const QString &text, int rounds)
{
    label.SetText(QString());
    label.SetText(text);
    TBestTime best;
    for (int i = 0; i < rounds; ++i) {
        best.Time([&label] {
            label.Rebuild();
            return label.Lines() > 0;
        });
    }
    return best.Seconds();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTextStream out(stdout);

    TFormAbout::ToolVersionsReader = [] { return TToolVersions{QStringLiteral("5.1"), QStringLiteral("23.04")}; };
    TFormAbout about;
    TQmHTMLText2 &aboutLabel = *about.Label();
    aboutLabel.resize(599, 618);
    const std::optional<double> aboutSeconds = secondsPerRebuild(aboutLabel, aboutLabel.Text(), rounds * 20);
    if (!aboutSeconds)
        return 1;
    out << "about text (" << aboutLabel.Text().size() << " characters, " << aboutLabel.Words().size()
        << " words): " << *aboutSeconds * 1e3 << " ms per layout\n";

    TQmHTMLText2 label;
    label.resize(600, 400);
    std::optional<double> seconds[2];
    const qsizetype sizes[2] = {100 * 1000, 1000 * 1000};
    for (int i = 0; i < 2; ++i) {
        seconds[i] = secondsPerRebuild(label, generatedText(sizes[i]), rounds);
        if (!seconds[i])
            return 1;
        out << sizes[i] / 1000 << " kB: " << *seconds[i] * 1e3 << " ms per layout, " << label.Words().size()
            << " words, " << label.Lines() << " lines\n";
    }
    const double ratio = *seconds[1] / *seconds[0];
    out << "ratio 1 MB / 100 kB: " << ratio << (ratio < 12 ? " (linear)\n" : " (NOT linear: goal under 12)\n");
    return 0;
}
