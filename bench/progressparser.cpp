// Cost of the progress window's parser per FFmpeg output line, which every line of a conversion pays
// while the user waits: the pure line parser alone, then conev with the window (filter, newest
// progress line, labels and memo) over an output list shaped like a real run (banner, then one
// progress line that each new line replaces).
// Usage: bench_progressparser [lines, default 2000]
#include "bench/besttime.h"
#include "core/appstate.h"
#include "core/ffmpegprogress.h"
#include "core/formprogress.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

constexpr int Runs = 5;

const QStringList Banner{
    "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers",
    "  built with gcc 12 (Debian 12.2.0-14+deb12u1)",
    "  configuration: --prefix=/usr --enable-libtheora --enable-libvorbis",
    "  libavutil      57. 28.100 / 57. 28.100",
    "  libavcodec     59. 37.100 / 59. 37.100",
    "Input #0, lavfi, from 'testsrc=duration=30:size=640x480:rate=25':",
    "  Duration: N/A, start: 0.000000, bitrate: N/A",
    "  Stream #0:0: Video: rawvideo (RGB[24] / 0x18424752), rgb24, 640x480 [SAR 1:1 DAR 4:3], 25 tbr, 25 tbn",
    "Stream mapping:",
    "  Stream #0:0 -> #0:0 (rawvideo (native) -> theora (libtheora))",
    "Press [q] to stop, [?] for help",
    "Output #0, ogv, to 'out.ogv':",
    "  Stream #0:0: Video: theora, yuv444p(tv, progressive), 640x480 [SAR 1:1 DAR 4:3], q=2-31, 200 kb/s, 25 fps",
};

QString progressLine(int i)
{
    return QStringLiteral("frame=%1 fps= 25 q=-0.0 size=%2kB time=00:%3:%4.00 bitrate= 328.9kbits/s speed=1.01x    ")
        .arg(i, 5)
        .arg(i * 3, 8)
        .arg(i / 1500 % 60, 2, 10, QLatin1Char('0'))
        .arg(i / 25 % 60, 2, 10, QLatin1Char('0'));
}

void printRow(const char *name, std::optional<double> seconds, int lines)
{
    if (seconds)
        std::printf("%-18s %8.2f us per line\n", name, *seconds * 1e6 / lines);
    else
        std::printf("%-18s failed\n", name);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QStringList progressLines;
    for (int i = 0; i < lines; ++i)
        progressLines << progressLine(i);

    TBestTime parser;
    for (int run = 0; run < Runs; ++run)
        parser.Time([&] {
            qint64 seconds = 0;
            for (const QString &line : progressLines)
                seconds += ParseProgressLine(line, 60).value_or(TFFmpegProgress()).TimeSec;
            return seconds > 0;
        });

    TFormProgress window;
    window.show();
    ConversionRunning = true;
    CheckedFileCount = CurrentFileNo = 1;
    CurrentDurationSec = 60;
    TBestTime conev;
    for (int run = 0; run < Runs; ++run)
        conev.Time([&] {
            FFmpegOutput = Banner;
            FFmpegOutput << QString();
            for (const QString &line : progressLines) {
                FFmpegOutput.last() = line;
                window.conev(1, line);
            }
            return window.ProgressPosition() > 0;
        });
    ConversionRunning = false;

    std::printf("%d progress lines, best of %d runs\n", lines, Runs);
    printRow("ParseProgressLine:", parser.Seconds(), lines);
    printRow("conev:", conev.Seconds(), lines);
    return parser.Seconds() && conev.Seconds() ? 0 : 1;
}
