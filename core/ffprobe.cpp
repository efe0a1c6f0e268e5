#include "core/ffprobe.h"

#include "base/meminifile.h"
#include "core/consolerunner.h"
#include "core/ffprobechapters.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <utility>
#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// One ReadFile in flight: the control of its current run, and whether it was told to stop.
struct FFprobeRead
{
    const TFFProbe *Owner = nullptr;
    TConsoleRunControl Run;
    bool Stopped = false;
};

// Every read in flight, innermost last. Kept outside the objects, so that a read whose object went away
// while it waited can still unregister itself.
std::vector<FFprobeRead *> ReadsInFlight;

void StopRead(FFprobeRead &read)
{
    read.Stopped = true;
    read.Run.Stop();
}

// The pairs of the section in file order, unescaped; keys that are blank are skipped.
TFFPairs ReadPairs(const TVypMemIniFile &ini, const QString &section)
{
    TFFPairs pairs;
    QStringList keys;
    ini.ReadSection(section, keys);
    for (const QString &key : keys) {
        if (key.trimmed().isEmpty())
            continue;
        pairs.append({UnescapeFFprobeValue(key.trimmed()),
                      UnescapeFFprobeValue(ini.ReadString(section, key, QString()))});
    }
    return pairs;
}

TFFStreamType StreamTypeOf(const QString &codecType)
{
    const QString type = codecType.toLower();
    if (type == u"audio")
        return ffstAudio;
    if (type == u"video")
        return ffstVideo;
    if (type == u"subtitle")
        return ffstSubtitle;
    return ffstUnknown;
}

// Appends an item per section prefix + N (N from 0 while the section exists), made by readItem from
// the INI and the section name.
template <typename Item, typename ReadItem>
void ParseItems(const QString &text, const QString &prefix, QList<Item> &items, ReadItem readItem)
{
    TVypMemIniFile ini{QString()};
    LoadFFprobeIni(ini, text.split(u'\n'));
    for (int n = 0; n < MaxFFprobeItems; ++n) {
        const QString section = prefix + QString::number(n);
        if (!ini.SectionExists(section))
            return;
        items.append(readItem(ini, section));
    }
}

QString PairsText(const QString &heading, const TFFPairs &pairs, const QString &sep)
{
    if (pairs.isEmpty())
        return QString();
    QString text = sep + heading + CrLf;
    for (const TFFPair &pair : pairs)
        text += sep + sep + pair.Key + u'=' + pair.Value + CrLf;
    return text;
}

template <typename Item>
QString ItemsText(const QString &title, const QString &itemTitle, const QList<Item> &items, const QString &sep)
{
    QString text = title + QStringLiteral(" (") + QString::number(items.size()) + QStringLiteral(") ") + CrLf;
    for (qsizetype k = 0; k < items.size(); ++k)
        text += sep + itemTitle + u' ' + QString::number(k + 1) + CrLf + items.at(k).AsText(sep + sep) + CrLf;
    return text;
}

// Runs ffprobe once with the reports ("-show_format", ...) and gives the INI lines of them all; false
// when the run failed.
bool RunReports(TConsoleRunControl &run, const QString &ffprobeExe, const QString &fileName,
                const QStringList &reports, QString &iniText)
{
    const QStringList params = QStringList{QStringLiteral("-pretty"), QStringLiteral("-hide_banner")} + reports
                               + QStringList{QStringLiteral("-print_format"), QStringLiteral("ini"),
                                             QStringLiteral("-i"), QFileInfo(fileName).absoluteFilePath()};
    QStringList output;
    if (RunConsoleApp(ffprobeExe, params, output, QString(), &run) != 0)
        return false;
    iniText = CleanFFprobeOutput(output).join(u'\n');
    return true;
}

} // namespace

QString UnescapeFFprobeValue(const QString &text)
{
    return UnescapeFFprobeText(text);
}

QStringList CleanFFprobeOutput(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(u' ') || line.startsWith(u'\t')
            || line.startsWith(QStringLiteral("Input #"), Qt::CaseInsensitive))
            continue;
        if (line.startsWith(u'[') ? line.endsWith(u']') : line.contains(u'='))
            result.append(line);
    }
    return result;
}

void TFFFormat::ParseIniString(const QString &text)
{
    Clear();
    TVypMemIniFile ini{QString()};
    LoadFFprobeIni(ini, text.split(u'\n'));
    FormatInfo = ReadPairs(ini, QStringLiteral("format"));
    FormatTags = ReadPairs(ini, QStringLiteral("format.tags"));
}

void TFFFormat::Clear()
{
    FormatInfo.clear();
    FormatTags.clear();
}

QString TFFFormat::AsText(const QString &sep) const
{
    return QStringLiteral("FORMAT") + CrLf + PairsText(QStringLiteral("FORMAT INFO"), FormatInfo, sep)
           + PairsText(QStringLiteral("FORMAT TAGS"), FormatTags, sep);
}

QString TFFStream::AsText(const QString &sep) const
{
    return PairsText(QStringLiteral("STREAM INFO"), StreamInfo, sep)
           + PairsText(QStringLiteral("STREAM DISPOSITION"), StreamDisposition, sep)
           + PairsText(QStringLiteral("STREAM TAGS"), StreamTags, sep);
}

void TFFStreams::ParseIniString(const QString &text)
{
    ParseItems(text, QStringLiteral("streams.stream."), Items, [](const TVypMemIniFile &ini, const QString &section) {
        TFFStream stream;
        stream.StreamInfo = ReadPairs(ini, section);
        for (const TFFPair &pair : std::as_const(stream.StreamInfo)) {
            if (pair.Key.compare(u"codec_type", Qt::CaseInsensitive) == 0)
                stream.StreamType = StreamTypeOf(pair.Value);
        }
        stream.StreamDisposition = ReadPairs(ini, section + QStringLiteral(".disposition"));
        stream.StreamTags = ReadPairs(ini, section + QStringLiteral(".tags"));
        return stream;
    });
}

QString TFFStreams::AsText(const QString &sep) const
{
    return ItemsText(QStringLiteral("STREAMS"), QStringLiteral("STREAM"), Items, sep);
}

QString TFFChapter::AsText(const QString &sep) const
{
    return PairsText(QStringLiteral("CHAPTER INFO"), ChapterInfo, sep)
           + PairsText(QStringLiteral("CHAPTER TAGS"), ChapterTags, sep);
}

void TFFChapters::ParseIniString(const QString &text)
{
    ParseItems(text, QStringLiteral("chapters.chapter."), Items, [](const TVypMemIniFile &ini, const QString &section) {
        TFFChapter chapter;
        chapter.ChapterInfo = ReadPairs(ini, section);
        chapter.ChapterTags = ReadPairs(ini, section + QStringLiteral(".tags"));
        return chapter;
    });
}

QString TFFChapters::AsText(const QString &sep) const
{
    return ItemsText(QStringLiteral("CHAPTERS"), QStringLiteral("CHAPTER"), Items, sep);
}

TFFProbe::~TFFProbe()
{
    for (FFprobeRead *read : ReadsInFlight) {
        if (read->Owner == this)
            StopRead(*read);
    }
}

bool TFFProbe::ReadFile(const QString &ffprobeExe, const QString &fileName)
{
    // Copies: the caller may pass FileName itself, which is cleared next, or texts that change while
    // the event loop runs during a report; every report of this read is about the same file.
    const QString exe = ffprobeExe;
    const QString name = fileName;
    TerminateFFprobeRuns();
    ClearAll();
    FileName = name;
    if (!QFileInfo(name).isFile() || !QFileInfo(exe).isFile())
        return false;

    FFprobeRead read;
    read.Owner = this;
    ReadsInFlight.push_back(&read);
    const auto unregister = qScopeGuard([&read] { std::erase(ReadsInFlight, &read); });

    const QStringList reports = enabledReports();
    if (reports.isEmpty())
        return true;
    QString iniText;
    const bool ran = RunReports(read.Run, exe, name, reports, iniText);
    // Once stopped, this object may belong to a newer read, or be gone: touch nothing more.
    if (read.Stopped)
        return false;
    if (ran) {
        // Each part reads its own sections of the one report.
        if (ReadFormatInfo)
            Format.ParseIniString(iniText);
        if (ReadStreamsInfo)
            Streams.ParseIniString(iniText);
        if (ReadChapters)
            Chapters.ParseIniString(iniText);
    }
    return true;
}

QStringList TFFProbe::enabledReports() const
{
    QStringList reports;
    if (ReadFormatInfo)
        reports << QStringLiteral("-show_format");
    if (ReadStreamsInfo)
        reports << QStringLiteral("-show_streams");
    if (ReadChapters)
        reports << QStringLiteral("-show_chapters");
    return reports;
}

void TFFProbe::ClearAll()
{
    FileName.clear();
    Format.Clear();
    Streams.Clear();
    Chapters.Clear();
}

QString TFFProbe::AsText(const QString &sep) const
{
    QString text = Format.AsText(sep) + CrLf + Streams.AsText(sep);
    if (!Chapters.Items.isEmpty())
        text += CrLf + Chapters.AsText(sep);
    return text;
}

void TerminateFFprobeRuns()
{
    for (FFprobeRead *read : ReadsInFlight)
        StopRead(*read);
}
