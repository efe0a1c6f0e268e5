/*
 * Reads the text, JSON and HTML reports of a media file through the MediaInfo library and turns
 * the text report into sections grouped by kind. The TMediaInfo constructor fetches all reports
 * first, then indents the JSON and splits the text. MediaInfoSectionsAsHtml builds a separate
 * light or dark page from such sections. Splitting and page building share the SectionLooks table,
 * whose row number is the section kind.
 */
#include "core/mediainfo.h"

#include "base/jsonindent.h"
#include "components/htmlentities.h"
#include "core/mediainfolib.h"

#include <QStringList>

#include <optional>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// How the page shows one kind of section; the text report names the kind by its caption.
struct TSectionLook
{
    QLatin1StringView caption;
    QLatin1StringView lightColor;
    QLatin1StringView darkColor;
};

// The row number is the kind: SectionKindOfHeader returns it, and the section lists are indexed
// with it. The rows must therefore stay in the order of TMediaInfoSectionKind, or sections would
// be filed under another kind.
const std::array<TSectionLook, MediaInfoSectionKindCount> SectionLooks{{
    {QLatin1StringView("General"), QLatin1StringView("#FCFCE0"), QLatin1StringView("#4d4931")},
    {QLatin1StringView("Video"), QLatin1StringView("#FAE4E4"), QLatin1StringView("#593737")},
    {QLatin1StringView("Audio"), QLatin1StringView("#DFF2E7"), QLatin1StringView("#2f4a36")},
    {QLatin1StringView("Text"), QLatin1StringView("#EFE2EF"), QLatin1StringView("#452B4A")},
    {QLatin1StringView("Menu"), QLatin1StringView("#D1E2F8"), QLatin1StringView("#2C3749")},
    {QLatin1StringView("Image"), QLatin1StringView("#DDFDFF"), QLatin1StringView("#25829c")},
    {QLatin1StringView("Other"), QLatin1StringView("#EFEFEF"), QLatin1StringView("#3C3C3C")},
}};

// The colours in which the light and the dark page differ.
struct TPageColors
{
    QLatin1StringView text;
    QLatin1StringView background;
    QLatin1StringView border;
    QLatin1StringView tableHeader;
    QLatin1StringView valueCell;
};

constexpr TPageColors LightPageColors{QLatin1StringView("black"), QLatin1StringView("#f0f0f0"),
                                      QLatin1StringView("#c0c0c0"), QLatin1StringView("#e2e2e2"),
                                      QLatin1StringView("#fdfdfd")};
constexpr TPageColors DarkPageColors{QLatin1StringView("#DBDBDB"), QLatin1StringView("#3C3C3C"),
                                     QLatin1StringView("#202020"), QLatin1StringView("#484848"),
                                     QLatin1StringView("#585858")};

// For "Audio #2" the part before "#" is trimmed to "Audio" and found in row 2. Without "#" indexOf
// gives -1, and left(-1) returns the whole line, so a plain "Video" works too. An unknown name
// gives nullopt, which makes the caller skip that section.
std::optional<int> SectionKindOfHeader(const QString &line)
{
    const QString name = line.left(line.indexOf(u'#')).trimmed();
    for (int kind = 0; kind < MediaInfoSectionKindCount; ++kind) {
        if (name.compare(SectionLooks[kind].caption, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

// Ends with the opening body tag; MediaInfoSectionsAsHtml adds the content and the closing tags.
QStringList PageHead(bool dark)
{
    const TPageColors &colors = dark ? DarkPageColors : LightPageColors;
    return {
        QStringLiteral("<html>"),
        QString(),
        QStringLiteral("<head>"),
        QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"),
        QString(),
        QStringLiteral("<style>"),
        QStringLiteral("  body {font-family: Verdana; font-size: 9pt; color: %1; background-color: %2;}")
            .arg(colors.text, colors.background),
        QStringLiteral("  h1 {font-family: Verdana; font-size: 13pt; font-weight: bold; margin: 10px 0px 8px 0px;}"),
        QStringLiteral("  h2 {font-family: Verdana; font-size: 10pt; font-weight: bold; margin: 10px 0px 6px 0px;}"),
        QStringLiteral("  h3 {font-family: Verdana; font-size: 9pt; font-weight: bold; margin: 10px 0px 3px 0px;}"),
        QStringLiteral("  table {border-collapse: collapse; margin-top: 4px;}"),
        QStringLiteral("  table, th, td {border: 1px solid %1;}").arg(colors.border),
        QStringLiteral("  th {font-family: Verdana; font-size: 8pt; font-weight: bold; padding: 3px; "
                       "background-color: %1;}")
            .arg(colors.tableHeader),
        QStringLiteral("  td {padding: 2px 4px 2px 4px; background-color: white; font-size: 9pt;}"),
        QStringLiteral("  .tdParam {padding: 2px 4px 2px 4px; background-color: white; font-size: 9pt; "
                       "font-family: Verdana; min-width: 120px;}"),
        QStringLiteral("  .tdValue {padding: 2px 4px 2px 4px; background-color: %1; font-size: 10pt; "
                       "font-family: Consolas;}")
            .arg(colors.valueCell),
        QStringLiteral("</style>"),
        QString(),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body>"),
    };
}

// Writes one section as a two-column table, one row per pair in the section's order. An empty
// caption leaves the heading out.
void AppendSection(QStringList &lines, const TMediaInfoSection &section, const QString &caption, QLatin1StringView color)
{
    if (!caption.isEmpty())
        lines << QStringLiteral("<div style=\"font-weight: bold; margin-top: 12px; margin-bottom: 0px;\">") + caption
                     + QStringLiteral("</div>");
    lines << QStringLiteral("<table>") << QStringLiteral("<th>Param</th><th>Value</th>");
    for (const auto &pair : section) {
        lines << QStringLiteral("<tr>")
              << QStringLiteral("  <td class=\"tdParam\" style=\"background-color: ") + color
                     + QStringLiteral("\"><nobr>") + EscapeHtmlEntities(pair.key) + QStringLiteral("</nobr></td>")
              << QStringLiteral("  <td class=\"tdValue\">") + EscapeHtmlEntities(pair.value) + QStringLiteral("</td>")
              << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
}

} // namespace

// Reads the report line by line with one section open at a time. A line without a colon is a
// header and opens a section, a line with one adds a pair to it, and an empty line closes it.
// Sections of the same kind keep their order in the report.
TMediaInfoSectionLists SplitMediaInfoTextReport(const QString &report)
{
    TMediaInfoSectionLists lists;
    std::optional<int> kind; // the open section's kind; none while no section or a skipped one is open
    TMediaInfoSection section;
    // Does nothing when no section is open, so several empty lines in a row, or an empty line
    // followed by a header, do not store a section twice.
    const auto closeSection = [&] {
        if (kind)
            lists[*kind].append(section);
        kind.reset();
    };
    for (const QString &rawLine : report.split(u'\n')) {
        // Trimming also removes the carriage return that splitting at the line feed leaves behind.
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            closeSection();
            continue;
        }
        // A header also closes the section before it, so an empty line between two sections is not
        // required. The pairs are cleared here because closing a section leaves them in place.
        if (!line.contains(u':')) {
            closeSection();
            kind = SectionKindOfHeader(line);
            section.clear();
            continue;
        }
        // Pairs under an unknown header, or before the first header, are dropped.
        if (!kind)
            continue;
        // The spaced colon is tried first because keys may hold colons themselves: "00:01:00.000 :
        // Intro" gives the key "00:01:00.000". The trimmed line "Title :" has no spaced colon, so
        // the plain one is used and the value is empty.
        qsizetype separator = line.indexOf(QLatin1StringView(" : "));
        qsizetype separatorLength = 3;
        if (separator < 0) {
            separator = line.indexOf(u':');
            separatorLength = 1;
        }
        section.Append(line.left(separator).trimmed(), line.mid(separator + separatorLength).trimmed());
    }
    // The last section may end with the report instead of an empty line and would otherwise be
    // lost.
    closeSection();
    return lists;
}

QString MediaInfoSectionsAsHtml(const TMediaInfoSectionLists &sections, bool dark)
{
    QStringList lines = PageHead(dark);
    for (int kind = 0; kind < MediaInfoSectionKindCount; ++kind) {
        const TMediaInfoSections &list = sections[kind];
        const TSectionLook &look = SectionLooks[kind];
        const QLatin1StringView color = dark ? look.darkColor : look.lightColor;
        // Only the first General section is shown, without a number and without a rule above it.
        if (TMediaInfoSectionKind(kind) == TMediaInfoSectionKind::General) {
            if (!list.isEmpty())
                AppendSection(lines, list.first(), look.caption, color);
            continue;
        }
        if (!list.isEmpty())
            lines << QStringLiteral("<hr>");
        // The captions count from 1 within the kind, so the second of three audio sections reads
        // "Audio 2 / 3".
        for (qsizetype i = 0; i < list.size(); ++i)
            AppendSection(lines, list[i], QStringLiteral("%1 %2 / %3").arg(look.caption).arg(i + 1).arg(list.size()),
                          color);
    }
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(LineBreak);
}

// When the file cannot be opened, the object stays invalid and the reports and sections are left
// unfilled. The indenting and splitting need only the stored strings, so they run after read has
// released the library lock.
TMediaInfo::TMediaInfo(const QString &libraryPath, const QString &mediaFile, bool readCompleteInfo)
    : m_mediaFile(mediaFile), m_readCompleteInfo(readCompleteInfo)
{
    read(libraryPath);
    if (!m_valid)
        return;
    m_fullJsonReport = IndentJson(m_fullJsonReport);
    m_sections = SplitMediaInfoTextReport(m_fullTextReport);
}

void TMediaInfo::read(const QString &libraryPath)
{
    // Held until the method returns, as the options and the reports that depend on them must not
    // mix with another user of the library. It is declared before the file handle, so the handle
    // is destroyed first, still under the lock.
    const auto library = TMediaInfoHandle::lockLibrary();
    const std::unique_ptr<TMediaInfoHandle> file = TMediaInfoHandle::open(libraryPath, m_mediaFile);
    if (!file)
        return;
    // Set before the first report is requested, so that all three are made with the same level of
    // detail.
    file->setOption(QStringLiteral("Complete"), m_readCompleteInfo ? QStringLiteral("1") : QStringLiteral("0"));
    // The output format is an option that stays set, so each report selects its own just before
    // asking for the text.
    const auto report = [&file](QLatin1StringView output) {
        file->setOption(QStringLiteral("Output"), output);
        return file->inform().trimmed();
    };
    m_fullTextReport = report(MediaInfoOutputText);
    m_fullJsonReport = report(MediaInfoOutputJson);
    m_fullHtmlReport = report(MediaInfoOutputHtml);
    // The facts reader and any later report expect text unless they ask for more.
    file->setOption(QStringLiteral("Output"), MediaInfoOutputText);
    // Set last, so the object counts as valid only after all three reports have been fetched.
    m_valid = true;
}
