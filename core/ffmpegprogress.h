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

// Removes FFmpeg's noise from output: empty lines, the version banner, and the known harmless
// warnings of decoders and muxers. The remaining lines keep their order.
void FilterConsoleOutput(QStringList &output);
