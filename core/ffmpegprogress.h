#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// FFmpeg's console output read in stages: the console runner gives lines, ParseProgressLine turns one
// progress line into a TFFmpegProgress, and the progress window shows that record.
//
// A progress line is a row of "name=value" fields, the value possibly after blanks:
//   frame=  250 fps= 50 q=7.0 size=    1024kB time=00:00:10.00 bitrate= 838.9kbits/s speed=2.0x
// Audio-only runs leave out frame, fps and q; the last line of a run says "Lsize="; later FFmpeg
// versions print sizes in "KiB" and add fields such as "dup=", "drop=" and "elapsed=". Any value may
// read "N/A"; each field's value is its own word only and never takes in the fields after it.

// The values of one progress line, as the window shows them. Texts are empty when the line lacks the
// field; a value FFmpeg printed as "N/A" stays "N/A".
struct TFFmpegProgress
{
    int Frames = -1;      // frames written; -1 when the line has no whole number of frames
    QString FpsText;      // "50"
    QString SizeText;     // "1.00 MB" (FileSizeToStr of the kB or KiB count), else the text as printed
    QString BitrateText;  // "838.9 kbits/s", else the text as printed
    QString SpeedText;    // "2.0x"
    QString TimeText;     // "00:00:10.00"
    qint64 TimeSec = -1;  // the time in whole seconds, rounded; -1 when the line has no readable time
    int Percent = 0;      // the time as a share of the expected duration, 0..100 (ProgressPercent)

    friend bool operator==(const TFFmpegProgress &, const TFFmpegProgress &) = default;
};

// The line as a progress record, computing Percent against durationSec; nothing when the line is
// not a progress line (it must hold both "size=" and "time=" fields).
[[nodiscard]] std::optional<TFFmpegProgress> ParseProgressLine(const QString &line, qint64 durationSec);

// timeSec x 100 / durationSec rounded half to even and held within 0..100; 0 unless both are positive.
[[nodiscard]] int ProgressPercent(qint64 timeSec, qint64 durationSec);

// The newest progress line of output (the one nearest its end) as a record; nothing when output holds
// none. A line starting with "Multiple frames in a packet from stream" (any case) after the newest
// progress line means that progress is not current: the result is then nothing and *stale is set.
[[nodiscard]] std::optional<TFFmpegProgress> LatestProgress(const QStringList &output, qint64 durationSec,
                                                           bool *stale = nullptr);

// Removes FFmpeg's noise from the entries of output from index `from` on: empty lines, the version
// banner, and the known harmless warnings of decoders and muxers. The remaining lines keep their order.
// Returns the index of the first entry removed; output's new size when none was.
qsizetype FilterConsoleOutput(QStringList &output, qsizetype from = 0);

// Tells, each time an output list is looked at, from which entry on it may have changed since the last
// look, for a list that the console runner fills and that is looked at after each line: the runner
// appends entries and replaces only the last one (progress lines), and whoever empties the list refills
// it one line at a time. Entries before the last one seen are taken as unchanged while the entry just
// before it is; otherwise the list was emptied or rewritten. Whoever removes entries in between (the
// noise filter) takes the list as seen again afterwards.
class TConsoleOutputTail
{
public:
    // The first index of output whose entry is new or may have changed since seen(): the last entry
    // seen and those after it; 0 when the list was emptied or rewritten, or nothing was seen yet.
    [[nodiscard]] qsizetype changedFrom(const QStringList &output) const;
    // Takes output as seen up to its end.
    void seen(const QStringList &output);
    void reset();

private:
    qsizetype m_count = 0; // entries seen
    QString m_beforeLast;  // the entry before the last one seen
};

// LatestProgress over an output list that grows while a run goes on, with work for the new and
// changed entries only: it keeps the positions of the lines that decide the newest progress (progress
// lines and the multiple-frames warning), so that it finds the newest one left even when entries at the
// end were removed.
class TProgressTracker
{
public:
    // As LatestProgress(output, durationSec, stale) for output as it is now, given that its entries
    // before index `from` are the same as at the last call.
    [[nodiscard]] std::optional<TFFmpegProgress> latest(const QStringList &output, qsizetype from,
                                                        qint64 durationSec, bool *stale = nullptr);

private:
    qsizetype m_checked = 0;     // leading entries looked at
    QList<qsizetype> m_deciders; // the deciding lines among them, ascending
};

// Whether an output list that grows while a run goes on holds FFmpeg's closing statistics, both
// "global headers:" and "muxing overhead:" (on one line or two), looking at new and changed entries only.
class TClosingStatisticsWatch
{
public:
    // Given that the entries of output before index `from` are the same as at the last call.
    [[nodiscard]] bool found(const QStringList &output, qsizetype from);

private:
    qsizetype m_checked = 0;        // leading entries looked at
    qsizetype m_firstHeaders = -1;  // the first of them that holds "global headers:"; -1 when none does
    qsizetype m_firstOverhead = -1; // the first of them that holds "muxing overhead:"; -1 when none does
};
