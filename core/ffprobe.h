#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Everything ffprobe reports about a media file (container format, streams with their disposition
// and tags, chapters), read from its INI reports and kept as key/value pairs in report order.

// One key and its value, both unescaped.
struct TFFPair
{
    QString Key;
    QString Value;
    friend bool operator==(const TFFPair &, const TFFPair &) = default;
};

// Pairs in report order; a key may occur more than once.
using TFFPairs = QList<TFFPair>;

enum TFFStreamType : quint8 { ffstUnknown, ffstAudio, ffstVideo, ffstSubtitle };

// The most streams and chapters read from one report.
inline constexpr int MaxFFprobeItems = 201;

// The container format: sections "format" and "format.tags".
class TFFFormat
{
public:
    TFFPairs FormatInfo;
    TFFPairs FormatTags;

    // Replaces both lists with the pairs of the INI text (keys that are blank are skipped).
    void ParseIniString(const QString &text);
    void Clear();
    // "FORMAT", then per non-empty list a heading indented by sep and its pairs indented by two sep.
    [[nodiscard]] QString AsText(const QString &sep) const;
};

// One stream: section "streams.stream.N" and its ".disposition" and ".tags" sections.
class TFFStream
{
public:
    TFFStreamType StreamType = ffstUnknown;
    TFFPairs StreamInfo;
    TFFPairs StreamDisposition;
    TFFPairs StreamTags;

    // A heading indented by sep and the pairs indented by two sep per non-empty list.
    [[nodiscard]] QString AsText(const QString &sep) const;
};

class TFFStreams
{
public:
    QList<TFFStream> Items;

    // Appends the streams of the INI text, numbered from 0 while their section exists (at most
    // MaxFFprobeItems). "codec_type" (any case) sets the type from its value (any case).
    void ParseIniString(const QString &text);
    void Clear() { Items.clear(); }
    // "STREAMS (<count>) ", then per stream "STREAM <k>" indented by sep, its text with two sep as the
    // unit, and an empty line.
    [[nodiscard]] QString AsText(const QString &sep) const;
};

// One chapter: section "chapters.chapter.N" and its ".tags" section.
class TFFChapter
{
public:
    TFFPairs ChapterInfo;
    TFFPairs ChapterTags;

    [[nodiscard]] QString AsText(const QString &sep) const;
};

class TFFChapters
{
public:
    QList<TFFChapter> Items;

    // Appends the chapters of the INI text, as TFFStreams does with streams.
    void ParseIniString(const QString &text);
    void Clear() { Items.clear(); }
    // "CHAPTERS (<count>) " and "CHAPTER <k>", laid out as TFFStreams::AsText.
    [[nodiscard]] QString AsText(const QString &sep) const;
};

// Runs ffprobe once on a file for the reports asked for (format, streams, chapters) and keeps what it
// reports.
// Values stay as ffprobe prints them with "-pretty" (units, readable numbers), unescaped.
class TFFProbe
{
public:
    TFFProbe() = default;
    // Stops this object's reads still in flight.
    ~TFFProbe();
    TFFProbe(const TFFProbe &) = delete;
    TFFProbe &operator=(const TFFProbe &) = delete;

    QString FileName;
    TFFFormat Format;
    TFFStreams Streams;
    TFFChapters Chapters;
    bool ReadFormatInfo = true;
    bool ReadStreamsInfo = true;
    bool ReadChapters = true;

    // Stops the runs still in flight (TerminateFFprobeRuns), clears everything and stores fileName; then,
    // when both the file and ffprobeExe exist, runs ffprobe once with the enabled reports (none when
    // none is enabled), and each enabled part reads its sections of the output. A run that fails
    // leaves the parts empty, as does a report without INI sections its own. False when the file or
    // the tool is missing, or when the read was stopped: it then touches nothing more, since a newer
    // read may own the parts by then. Raises EOSError when ffprobe cannot be started.
    bool ReadFile(const QString &ffprobeExe, const QString &fileName);
    void ClearAll();
    // Format text, an empty line and streams text; then, when there are chapters, an empty line and
    // the chapters text. Every line ends with CR LF.
    [[nodiscard]] QString AsText(const QString &sep) const;

private:
    // ffprobe's options for the enabled reports, in the order format, streams, chapters.
    [[nodiscard]] QStringList enabledReports() const;
};

// Stops every ffprobe run that a TFFProbe has in flight (killing the run's own child through its
// runner), and ends the reads those runs belong to. Harmless when none runs.
void TerminateFFprobeRuns();

// The same as UnescapeFFprobeText.
[[nodiscard]] QString UnescapeFFprobeValue(const QString &text);

// The report lines that can be INI text: first empty lines, lines beginning with a blank (warnings,
// the input description) and lines beginning with "Input #" (any case) are dropped; then of the rest a
// line beginning with "[" stays only when it ends with "]", and any other line only when it holds "=".
[[nodiscard]] QStringList CleanFFprobeOutput(const QStringList &lines);
