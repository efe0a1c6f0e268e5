// Cost of the progress window's parser per FFmpeg output line, which every line of a conversion pays
// while the user waits: the pure line parser alone, then conev with the window (filter, newest
// progress line, labels and memo) over an output list shaped like a real run (banner, then one
// progress line that each new line replaces). Last, a damaged clip whose decoder warns about 10,000
// times is converted through the console runner with the window and without it, alternating; the goal
// is a ratio of at most 1.1.
// Usage: bench_progressparser [lines, default 2000] [rounds of the damaged clip, default 3]
#include "bench/besttime.h"
#include "core/appstate.h"
#include "core/consolerunner.h"
#include "core/ffmpegprogress.h"
#include "core/formprogress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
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

// An H.264 clip of lavfi's busy test picture in MPEG-TS with eight bytes of every seventh packet
// inverted: converting it, the decoder warns about 10,000 times. Empty when it cannot be made.
QString makeDamagedClip(const QString &ffmpeg, const QTemporaryDir &dir)
{
    constexpr int PacketSize = 188;
    constexpr int DamagedEvery = 7;
    const QString clip = dir.filePath(QStringLiteral("damaged.ts"));
    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    encoder.start(ffmpeg, {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=duration=125:size=320x240:rate=25",
                           "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", clip});
    QFile file(clip);
    if (!encoder.waitForFinished(-1) || encoder.exitCode() != 0 || !file.open(QIODevice::ReadWrite)) {
        std::fputs("cannot make the damaged clip\n", stderr);
        return {};
    }
    QByteArray bytes = file.readAll();
    for (qsizetype packet = 0; packet + PacketSize <= bytes.size(); packet += PacketSize * DamagedEvery)
        for (qsizetype i = packet + 20; i < packet + 28; ++i)
            bytes[i] = char(~bytes[i]);
    file.seek(0);
    return file.write(bytes) == bytes.size() ? clip : QString();
}

// Converts the damaged clip with and without the window (the runner's parser), alternating, and prints
// the best time of each and the number of output lines.
bool timeDamagedClip(TFormProgress &window, int rounds)
{
    QTemporaryDir dir;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString clip = ffmpeg.isEmpty() ? QString() : makeDamagedClip(ffmpeg, dir);
    if (clip.isEmpty())
        return false;
    const QStringList arguments{"-i", clip, "-c:v", "libtheora", "-q:v", "5", "-y", dir.filePath("out.ogv")};
    const TConsoleLineEvent parser = ConsoleOutputParser;
    const auto restoreParser = qScopeGuard([&] { ConsoleOutputParser = parser; });
    CurrentDurationSec = 125;
    qsizetype lines = 0;
    const auto convert = [&](bool withWindow) {
        ConsoleOutputParser = withWindow ? parser : nullptr;
        window.ClearOutput();
        const int code = RunConsoleApp(ffmpeg, arguments, FFmpegOutput);
        lines = FFmpegOutput.size();
        return code == 0;
    };
    // Best seconds without and with the window.
    std::array<double, 2> best{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (int round = 0; round < rounds; ++round)
        for (const bool withWindow : {false, true}) {
            QElapsedTimer timer;
            timer.start();
            if (!convert(withWindow))
                return false;
            best[withWindow] = std::min(best[withWindow], double(timer.nsecsElapsed()) / 1e9);
        }
    std::printf("damaged clip, %lld output lines, best of %d rounds:\n", qlonglong(lines), rounds);
    std::printf("%-18s %8.2f s\n%-18s %8.2f s\n%-18s %8.2f\n", "without window:", best[0], "with window:", best[1],
                "ratio:", best[1] / best[0]);
    return true;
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
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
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

    // As the program starts: the memo follows the output's end.
    AppParams.ScrollProgressToBottom = true;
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
            return true;
        });
    // The last lines are shown once the refresh interval is up.
    QThread::msleep(RefreshIntervalMs);
    QCoreApplication::processEvents();
    const bool shown = window.ProgressPosition() > 0;
    ConversionRunning = false;

    std::printf("%d progress lines, best of %d runs\n", lines, Runs);
    printRow("ParseProgressLine:", parser.Seconds(), lines);
    printRow("conev:", shown ? conev.Seconds() : std::nullopt, lines);
    // Converting shows the window as a run does, with the output of the encoder.
    ConversionRunning = true;
    const bool damaged = timeDamagedClip(window, rounds);
    ConversionRunning = false;
    return parser.Seconds() && conev.Seconds() && shown && damaged ? 0 : 1;
}
