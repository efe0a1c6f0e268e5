/*
 * Follows a running ffmpeg through its console output: it parses progress lines, finds the line
 * that decides the current progress, watches for the closing statistics and removes noise. The
 * output is a list that grows and whose last entry may still change, so the trackers remember how
 * far they have checked and take the index of the first changed entry. TConsoleOutputTail works
 * out such an index by comparing the list with what it saw last. FilterConsoleOutput shifts the
 * entries behind the first one it removes and returns that position, from which remembered indexes
 * no longer hold.
 */
#include "core/ffmpegprogress.h"

#include "base/conversion.h"
#include "base/rounding.h"
#include "core/ffmpegbanner.h"

#include <QHash>
#include <QLatin1StringView>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Serves two purposes: it marks progress as stale in TProgressTracker and is one of the noise
// starts, so a filtered stretch of output no longer shows the warning.
const QLatin1StringView MultipleFramesWarning("Multiple frames in a packet from stream");

// The fields of a progress line by lower-case name ("lsize" is the size of a run's last line). Each
// value runs from its "=" to the next field's name and is cut before its first blank.
QHash<QString, QString> progressFields(const QString &line)
{
    static const QRegularExpression fieldName(QStringLiteral("(?:^|\\s)([A-Za-z]+)="));
    QHash<QString, QString> fields;
    QString name;
    qsizetype valueStart = -1;
    const auto addField = [&](qsizetype valueEnd) {
        // Closes the field opened by the previous match; a valueStart of -1 means none is open
        // yet. The first of two fields with the same name wins. Trimming comes before the cut,
        // because FFmpeg pads values: "frame=  250" would otherwise give an empty text.
        if (valueStart >= 0 && !fields.contains(name))
            fields.insert(name, line.mid(valueStart, valueEnd - valueStart).trimmed().section(u' ', 0, 0));
    };
    for (const QRegularExpressionMatch &match : fieldName.globalMatch(line)) {
        addField(match.capturedStart(1));
        name = match.captured(1).toLower();
        valueStart = match.capturedEnd(0);
    }
    // The last field has no following name to end it, so it runs to the end of the line.
    addField(line.size());
    return fields;
}

// "1024kB" and "1024KiB" (FFmpeg counts both in units of 1024 bytes) as a size text; anything else,
// and a count whose bytes a 64-bit number cannot hold, as printed.
QString sizeText(const QString &value)
{
    // The largest count that can be multiplied by 1024 without overflowing.
    constexpr qint64 MaxKilobytes = std::numeric_limits<qint64>::max() / 1024;
    for (const QLatin1StringView unit : {QLatin1StringView("KiB"), QLatin1StringView("kB")}) {
        if (!value.endsWith(unit))
            continue;
        const std::optional<qint64> kilobytes = WholeNumber<qint64>(value.chopped(unit.size()));
        if (kilobytes && *kilobytes >= 0 && *kilobytes <= MaxKilobytes)
            return SizeInUnitText(*kilobytes * 1024);
    }
    return value;
}

// Puts a blank before the unit: "838.9kbits/s" becomes "838.9 kbits/s". Text without the unit,
// such as "N/A", is returned unchanged.
QString bitrateText(const QString &value)
{
    const QLatin1StringView unit("kbits/s");
    return value.endsWith(unit) ? value.chopped(unit.size()) + u' ' + unit : value;
}

// Whole seconds of "hh:mm:ss.xx"; -1 for "N/A", for the negative times FFmpeg prints before the
// first frame, and for a time with a negative part anywhere (":-7:" of a damaged line).
qint64 timeSeconds(const QString &value)
{
    // The colon has to be tested here, because ParseTimeStr gives 0 for "N/A", which would look
    // like a real position at the start.
    if (!value.contains(u':') || value.contains(u'-'))
        return -1;
    return RoundHalfEven(ParseTimeStr(value));
}

bool isMultipleFramesWarning(const QString &line)
{
    return line.startsWith(MultipleFramesWarning, Qt::CaseInsensitive);
}

// FFmpeg's closing statistics: "video:104kB audio:7kB ... global headers:6kB muxing overhead: 7.0%".
const QLatin1StringView GlobalHeadersMark("global headers:");
const QLatin1StringView MuxingOverheadMark("muxing overhead:");

} // namespace

// 50 s of 200 s give 25. An unknown time (-1) or duration gives 0, and a time past the end stays
// at 100. The product is formed in floating point, so a large time cannot overflow.
int ProgressPercent(qint64 timeSec, qint64 durationSec)
{
    if (timeSec <= 0 || durationSec <= 0)
        return 0;
    return int(std::clamp<qint64>(RoundHalfEven(double(timeSec) * 100.0 / double(durationSec)), 0, 100));
}

std::optional<TFFmpegProgress> ParseProgressLine(const QString &line, qint64 durationSec)
{
    // Most lines are no progress lines: they cost two searches, not a parse.
    if (!line.contains(QLatin1StringView("size=")) || !line.contains(QLatin1StringView("time=")))
        return std::nullopt;
    const QHash<QString, QString> fields = progressFields(line);
    auto size = fields.constFind(QStringLiteral("size"));
    // The closing line prints "Lsize=", which passes the text search above and is stored in lower
    // case.
    if (size == fields.constEnd())
        size = fields.constFind(QStringLiteral("lsize"));
    const auto time = fields.constFind(QStringLiteral("time"));
    // The text search also accepts names that merely end in the wanted one, such as "bufsize=";
    // only the parsed names settle it.
    if (size == fields.constEnd() || time == fields.constEnd())
        return std::nullopt;

    TFFmpegProgress progress;
    // -1 tells a missing frame count, as in a run without video, from a real 0.
    progress.Frames = WholeNumber(fields.value(QStringLiteral("frame"))).value_or(-1);
    progress.FpsText = fields.value(QStringLiteral("fps"));
    progress.SizeText = sizeText(*size);
    progress.BitrateText = bitrateText(fields.value(QStringLiteral("bitrate")));
    progress.SpeedText = fields.value(QStringLiteral("speed"));
    progress.TimeText = *time;
    progress.TimeSec = timeSeconds(*time);
    progress.Percent = ProgressPercent(progress.TimeSec, durationSec);
    return progress;
}

// A fresh tracker has checked nothing, so the whole list is searched and no state carries over to
// the next call.
std::optional<TFFmpegProgress> LatestProgress(const QStringList &output, qint64 durationSec, bool *stale)
{
    return TProgressTracker().latest(output, 0, durationSec, stale);
}

qsizetype TConsoleOutputTail::changedFrom(const QStringList &output) const
{
    // The last entry seen may have been rewritten since, so it counts as changed: after 5 entries
    // the answer is 4, provided entry 3 is still the same. A different entry there, or a shorter
    // list, means the list was altered further up, and checking starts again at 0. With 0 or 1
    // entries seen there is nothing to compare.
    const qsizetype from = std::max<qsizetype>(m_count - 1, 0);
    if (from == 0 || output.size() < from || output.at(from - 1) != m_beforeLast)
        return 0;
    return from;
}

// Call it once the list has the state the next comparison should start from. The entry remembered
// is the one just before the index changedFrom proposes.
void TConsoleOutputTail::seen(const QStringList &output)
{
    m_count = output.size();
    m_beforeLast = m_count > 1 ? output.at(m_count - 2) : QString();
}

void TConsoleOutputTail::reset()
{
    m_count = 0;
    m_beforeLast.clear();
}

// m_deciders holds, in ascending order, the indexes of the progress lines and warnings; the last
// one decides. All are kept, so that an earlier one takes over when the end of the list is cut off
// or rewritten.
std::optional<TFFmpegProgress> TProgressTracker::latest(const QStringList &output, qsizetype from, qint64 durationSec,
                                                        bool *stale)
{
    // Limited to what was checked before and to the current length, so a from that is too high
    // cannot skip new entries.
    const qsizetype unchanged = std::clamp<qsizetype>(from, 0, std::min(m_checked, output.size()));
    while (!m_deciders.isEmpty() && m_deciders.constLast() >= unchanged)
        m_deciders.removeLast();
    // The duration is irrelevant here, as only the kind of line counts. The percentage is computed
    // at the end with the duration of this call, so a changed duration takes effect without a new
    // search.
    for (qsizetype i = unchanged; i < output.size(); ++i)
        if (isMultipleFramesWarning(output.at(i)) || ParseProgressLine(output.at(i), 0))
            m_deciders.append(i);
    m_checked = output.size();
    // A warning after the latest progress line makes that progress stale, until another progress
    // line follows.
    const bool isStale = !m_deciders.isEmpty() && isMultipleFramesWarning(output.at(m_deciders.constLast()));
    if (stale)
        *stale = isStale;
    if (m_deciders.isEmpty() || isStale)
        return std::nullopt;
    return ParseProgressLine(output.at(m_deciders.constLast()), durationSec);
}

// Remembers the first entry with each mark. With a mark found at 40, a change from 45 on keeps it,
// while a change from 38 on drops it and searches again from 38.
bool TClosingStatisticsWatch::found(const QStringList &output, qsizetype from)
{
    const qsizetype unchanged = std::clamp<qsizetype>(from, 0, std::min(m_checked, output.size()));
    // The first entry that holds a mark, when it changed, leaves none before it.
    for (qsizetype *first : {&m_firstHeaders, &m_firstOverhead})
        if (*first >= unchanged)
            *first = -1;
    for (qsizetype i = unchanged; i < output.size(); ++i) {
        if (m_firstHeaders < 0 && output.at(i).contains(GlobalHeadersMark))
            m_firstHeaders = i;
        if (m_firstOverhead < 0 && output.at(i).contains(MuxingOverheadMark))
            m_firstOverhead = i;
    }
    m_checked = output.size();
    // The two marks may stand in one entry or in different ones, in either order.
    return m_firstHeaders >= 0 && m_firstOverhead >= 0;
}

namespace {

// Noise that begins a line (compared without regard to case; the leading blanks count).
const std::array NoiseStarts{
    QLatin1StringView("FFmpeg version"), QLatin1StringView("  configuration:"),
    QLatin1StringView("  built with gcc"), QLatin1StringView("  libavutil "),
    QLatin1StringView("  libavcodec "), QLatin1StringView("  libavformat "),
    QLatin1StringView("  libavdevice "), QLatin1StringView("  libswscale"),
    QLatin1StringView("  libpostproc"), QLatin1StringView("  built on "),
    QLatin1StringView("  libavcore "), QLatin1StringView("  libavfilter "),
    QLatin1StringView("  libswresample "), QLatin1StringView("Unable to parse option value"),
    QLatin1StringView("  libavresample "), MultipleFramesWarning,
    QLatin1StringView("[mpeg4 @ 01478BD0]"), QLatin1StringView("-async is forwarded"),
    QLatin1StringView("Press [q] to stop"), QLatin1StringView("Past duration"),
};

// Noise anywhere in a line (case-sensitive).
const std::array NoiseParts{
    QLatin1StringView("Note: libopencore_amrnb supports dtx"),
    QLatin1StringView("The requested thread algorithm is not supported with this thread library."),
    QLatin1StringView("Buffering several frames is not supported. Please consume all available"),
    QLatin1StringView("Warning, extension is not"),
    QLatin1StringView("ff asf skip"),
    QLatin1StringView("ff asf bad header"),
    QLatin1StringView("freeing incomplete packet size"),
    QLatin1StringView("Last message repeated"),
    QLatin1StringView("Invalid and inefficient vfw-avi packed B frames detected"),
    QLatin1StringView("Invalid data found when processing input"),
    QLatin1StringView("Header missing"),
    QLatin1StringView("start time is not set in estimate_timings_from_pts"),
    QLatin1StringView("Consider increasing the value for the"),
    QLatin1StringView("Application provided invalid, non monotonically increasing"),
    QLatin1StringView("Non-monotonous DTS in output stream"),
    QLatin1StringView("Queue input is backward in time"),
    QLatin1StringView("Not yet implemented in FFmpeg, patches welcome"),
    QLatin1StringView("Update your FFmpeg version to the newest one from Git"),
    QLatin1StringView("Using AVStream.codec to pass codec parameters to muxers is deprecated"),
    QLatin1StringView("pts has no value"),
};

// Noise that a line holds both parts of (case-sensitive).
const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 8> NoisePairs{{
    {QLatin1StringView("h263 @"), QLatin1StringView("warning, clipping")},
    {QLatin1StringView("vcd"), QLatin1StringView("buffer underflow")},
    {QLatin1StringView("mpeg4"), QLatin1StringView("Error at MB:")},
    {QLatin1StringView("mpeg4"), QLatin1StringView("concealing")},
    {QLatin1StringView("mpeg @"), QLatin1StringView("Invalid timestamps")},
    {QLatin1StringView("mpegts"), QLatin1StringView("hdmv_pgs_subtitle")},
    {QLatin1StringView("amrnb"), QLatin1StringView("Corrupt bitstream")},
    {QLatin1StringView("overread"), QLatin1StringView("enddists:")},
}};

// Blank lines count as noise too. For the rest a single match is enough: a start, a part, or both
// halves of a pair.
bool isNoise(const QString &line)
{
    if (line.trimmed().isEmpty())
        return true;
    const auto startsLine = [&](QLatin1StringView start) { return line.startsWith(start, Qt::CaseInsensitive); };
    const auto inLine = [&](QLatin1StringView part) { return line.contains(part); };
    const auto pairInLine = [&](const auto &pair) { return inLine(pair.first) && inLine(pair.second); };
    return std::any_of(NoiseStarts.begin(), NoiseStarts.end(), startsLine)
           || std::any_of(NoiseParts.begin(), NoiseParts.end(), inLine)
           || std::any_of(NoisePairs.begin(), NoisePairs.end(), pairInLine);
}

} // namespace

// Entries before from stay even if they are noise. A list of text, noise, text, noise shrinks to
// the two texts and returns 1; when nothing is removed, the result is the size of the list.
qsizetype FilterConsoleOutput(QStringList &output, qsizetype from)
{
    const auto start = output.begin() + std::clamp<qsizetype>(from, 0, output.size());
    const auto firstNoise = std::find_if(start, output.end(), isNoise);
    // Taken before the erase, which invalidates the iterators.
    const qsizetype removedAt = firstNoise - output.begin();
    output.erase(std::remove_if(firstNoise, output.end(), isNoise), output.end());
    return removedAt;
}
