#pragma once

#include "base/pairs.h"

#include <QList>
#include <QString>

#include <array>

// The MediaInfo library's own reports about a file: text, JSON and HTML, and the text report's
// sections as key/value pairs rendered as an HTML page of our own.

// One section of the text report ("Audio #2"): its lines as (key, value) in report order.
using TMediaInfoSection = TPairs<QString, QString>;
using TMediaInfoSections = QList<TMediaInfoSection>;

// The kinds of sections, in the order the page shows them.
enum class TMediaInfoSectionKind { General, Video, Audio, Text, Menu, Image, Other };
inline constexpr int MediaInfoSectionKindCount = 7;

using TMediaInfoSectionLists = std::array<TMediaInfoSections, MediaInfoSectionKindCount>;

// The sections of a text report. A non-empty line without ":" is a section header; the text
// before its first "#", trimmed, names the kind (case-insensitive); sections of other kinds are
// skipped. A line with ":" inside a section is a pair, split at the first " : " so that keys such
// as menu times ("00:00:00.000 : Intro") and values such as paths keep their colons; a line
// without " : " is split at its first ":". An empty line ends a section.
[[nodiscard]] TMediaInfoSectionLists SplitMediaInfoTextReport(const QString &report);

// The HTML page of the sections, in a light or a dark look; lines end with CR LF. Keys and values
// are escaped ("&", "<", ">"). Without sections it is the bare page frame.
[[nodiscard]] QString MediaInfoSectionsAsHtml(const TMediaInfoSectionLists &sections, bool dark);

// The three reports of one media file, read from the library at once when created.
class TMediaInfo
{
public:
    // Reads the reports; the object stays not Valid when the library or the file is missing or
    // unusable. ReadCompleteInfo asks for the library's complete report instead of the basic one.
    // The library's global "Output" option is left at text.
    TMediaInfo(const QString &libraryPath, const QString &mediaFile, bool readCompleteInfo);

    [[nodiscard]] const QString &MediaFile() const { return m_mediaFile; }
    [[nodiscard]] bool ReadCompleteInfo() const { return m_readCompleteInfo; }
    [[nodiscard]] bool Valid() const { return m_valid; }
    // The reports, trimmed; the JSON report re-indented in its own key order.
    [[nodiscard]] const QString &FullTextReport() const { return m_fullTextReport; }
    [[nodiscard]] const QString &FullJsonReport() const { return m_fullJsonReport; }
    [[nodiscard]] const QString &FullHtmlReport() const { return m_fullHtmlReport; }
    // The sections of the text report of one kind.
    [[nodiscard]] const TMediaInfoSections &Sections(TMediaInfoSectionKind kind) const
    {
        return m_sections[int(kind)];
    }

    [[nodiscard]] QString AsHtml(bool dark) const { return MediaInfoSectionsAsHtml(m_sections, dark); }

private:
    void read(const QString &libraryPath);

    QString m_mediaFile;
    bool m_readCompleteInfo;
    bool m_valid = false;
    QString m_fullTextReport;
    QString m_fullJsonReport;
    QString m_fullHtmlReport;
    TMediaInfoSectionLists m_sections;
};
