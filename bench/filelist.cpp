// Time of adding files to the file grid: 1,000 files without analysis, then 100 with full analysis
// beside the bare analysis of the same files one after another (the MediaInfo library, then
// "ffmpeg -i" where the file adder would run it), read one at a time and on every core. Goals: under
// 1 s without analysis; on every core at most 0.6 times the bare analysis with 8 cores, and not above
// 1.05 times it with one core (taskset -c 0).
// Then the longest stretch without processing the window's events while 300 and 6,000 files are
// added with full analysis that the library alone answers (no ffmpeg run, whose wait processes
// events): what a user waits for a repaint, a close or Ctrl+C. Goal: about 50 ms, one file more.
// Last, how adding with full analysis scales with the cores: 2,500 files that the library alone
// answers (read with the program's MediaInfo reader programs, then with the library in this process
// as before them), and 100 that ffmpeg completes, each added on one core (the process pinned to it,
// as "taskset -c 0" does) and on every core, taking turns; with the CPU time of the process, of its
// user-interface thread and of the tools, and the reading threads' time per file on a core, waiting
// for one and blocked. Goal: every core at least 4 times faster than one core on 8 cores. On a shared
// machine the walls follow the load; the blocked time does not: it is what the threads wait for.
// Then the memory of 10,000 rows (or `rows`), added with quick analysis (rows alone) and with full
// analysis (rows and the facts they keep), with a stand-in for ffmpeg that prints a banner with
// numbers of each file's own, as a user's files differ: the growth of the heap in use and of the
// resident size. Goal: rows and kept facts together under 16 MiB, so that the program, which idles at
// about 44 MiB resident, stays under 60 MiB with 10,000 rows.
// Usage: QT_QPA_PLATFORM=offscreen bench_filelist [files of the scaling run, default 2500] [rows, default 10000]
#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "bench/besttime.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/ffmpegbanner.h"
#include "core/mediainfofacts.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int Runs = 4;
// The program's MediaInfo reader, which the adds use as the program does.
const QString Reader = QStringLiteral(KAVRIN_MEDIAINFO_READER);
constexpr int ScalingRuns = 3;

QStringList CopiesOf(const QString &clip, const QTemporaryDir &dir, const QString &prefix, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString file = dir.filePath(QStringLiteral("%1 %2.mkv").arg(prefix).arg(i, 4, 10, QLatin1Char('0')));
        if (!QFile::copy(clip, file))
            return {};
        files.append(file);
    }
    return files;
}

// Hard links: thousands of distinct files that take the room of one.
QStringList LinksTo(const QString &clip, const QTemporaryDir &dir, const QString &prefix, int count)
{
    const QString suffix = QFileInfo(clip).suffix();
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString file =
            dir.filePath(QStringLiteral("%1 %2.%3").arg(prefix).arg(i, 4, 10, QLatin1Char('0')).arg(suffix));
        if (::link(QFile::encodeName(clip).constData(), QFile::encodeName(file).constData()) != 0)
            return {};
        files.append(file);
    }
    return files;
}

// The longest time between two passes of the event loop while work runs, in milliseconds: a
// zero-interval timer fires on every pass.
qint64 LongestStretchWithoutEvents(const std::function<void()> &work)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    const auto pass = [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, pass);
    clock.start();
    tick.start(0);
    work();
    pass();
    return longest;
}

bool NeedsFFmpeg(const TVideoFileInfo &info)
{
    return info.Duration == 0
           || (info.NumberOfVideoStreams > 0 && (info.VideoStreams[0].Bitrate < 1 || !(info.VideoStreams[0].FPS > 0)));
}

bool AddAll(const QStringList &files, int threads = QThread::idealThreadCount())
{
    TNextGrid ng;
    SetupFileGrid(ng);
    TFileListAdder adder(ng, SteadyClockMs, threads, Reader);
    adder.AddFiles(files);
    return ng.RowCount() == files.size();
}

bool AnalyseAll(const QStringList &files)
{
    for (const QString &file : files) {
        auto info = std::make_unique<TVideoFileInfo>();
        ReadVideoFileInfoMI(file, AppParams.MediaInfoDll, *info);
        if (NeedsFFmpeg(*info))
            ReadVideoFileInfoFFmpeg(file, AppParams.ffmpeg, *info);
    }
    return true;
}

double Seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

double ThreadCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

qint64 BootClockNs()
{
    timespec time{};
    clock_gettime(CLOCK_BOOTTIME, &time);
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The scheduler's account of one thread of this process.
struct TThreadTimes
{
    qint64 CpuNs = 0;    // on a core
    qint64 QueuedNs = 0; // ready but waiting for a core: the machine's other load
    qint64 StartNs = 0;  // on the boot clock, to the scheduler's tick
    bool Pooled = false; // a reading thread of the file adder
};

std::map<QString, TThreadTimes> ThreadTimes()
{
    const double nsPerTick = 1e9 / double(sysconf(_SC_CLK_TCK));
    std::map<QString, TThreadTimes> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto read = [&](const char *name) {
            QFile file(tasks.filePath(tid + u'/' + QLatin1String(name)));
            return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        };
        const QStringList schedstat = read("schedstat").split(u' ');
        const QString stat = read("stat");
        // The fields after the name, which may hold blanks: the start time is the 20th.
        const QStringList fields = stat.mid(stat.lastIndexOf(u')') + 2).split(u' ');
        if (schedstat.size() < 2 || fields.size() < 20)
            continue;
        TThreadTimes &times = threads[tid];
        times.CpuNs = schedstat[0].toLongLong();
        times.QueuedNs = schedstat[1].toLongLong();
        times.StartNs = qint64(fields[19].toDouble() * nsPerTick);
        times.Pooled = read("comm").trimmed() == QLatin1String("Thread (pooled)");
    }
    return threads;
}

// What one add of a batch cost. The reading threads' time per file: on a core, waiting for a core
// (the machine's other load, not the program's), and blocked (waiting for a lock, a tool's output
// or the file system); the last is where an add on every core loses its speed.
struct TScalingRun
{
    double Wall = 0;
    double ProcessCpu = 0;  // user and system time of every thread of this process
    double SystemCpu = 0;   // of that, system time
    double UiThreadCpu = 0; // the user-interface thread's share
    double ToolsCpu = 0;    // the ffmpeg children
    double ReadingCpuMs = 0;
    double ReadingQueuedMs = 0;
    double ReadingBlockedMs = 0;
};

void AddReadingTimes(const std::map<QString, TThreadTimes> &before, const std::map<QString, TThreadTimes> &after,
                     qint64 startNs, qint64 endNs, qsizetype files, TScalingRun &run)
{
    qint64 cpu = 0, queued = 0, blocked = 0;
    for (const auto &[tid, times] : after) {
        if (!times.Pooled)
            continue;
        const auto old = before.find(tid);
        const TThreadTimes earlier = old != before.end() ? old->second : TThreadTimes{};
        const qint64 onCore = times.CpuNs - earlier.CpuNs;
        const qint64 waiting = times.QueuedNs - earlier.QueuedNs;
        cpu += onCore;
        queued += waiting;
        blocked += std::max<qint64>(endNs - std::max(startNs, times.StartNs) - onCore - waiting, 0);
    }
    const double perFile = 1e6 * double(files);
    run.ReadingCpuMs = double(cpu) / perFile;
    run.ReadingQueuedMs = double(queued) / perFile;
    run.ReadingBlockedMs = double(blocked) / perFile;
}

// Adds the files on one core, or on every core the process may use; the threads, tools and reader
// programs that the add starts inherit the core. Without a reader the library is read in this process.
std::optional<TScalingRun> AddScaled(const QStringList &files, bool oneCore, const QString &reader)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0)
        return std::nullopt;
    if (oneCore) {
        cpu_set_t first;
        CPU_ZERO(&first);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &first);
                break;
            }
        if (sched_setaffinity(0, sizeof first, &first) != 0)
            return std::nullopt;
    }
    TNextGrid ng;
    SetupFileGrid(ng);
    TFileListAdder adder(ng, SteadyClockMs, QThread::idealThreadCount(), reader);
    rusage self0{}, children0{};
    getrusage(RUSAGE_SELF, &self0);
    getrusage(RUSAGE_CHILDREN, &children0);
    const std::map<QString, TThreadTimes> threads0 = ThreadTimes();
    const double ui0 = ThreadCpuSeconds();
    const qint64 start = BootClockNs();
    adder.AddFiles(files);
    const qint64 end = BootClockNs();
    const double ui1 = ThreadCpuSeconds();
    // Read while the reading threads still live.
    const std::map<QString, TThreadTimes> threads1 = ThreadTimes();
    rusage self1{}, children1{};
    getrusage(RUSAGE_SELF, &self1);
    getrusage(RUSAGE_CHILDREN, &children1);
    sched_setaffinity(0, sizeof all, &all);
    if (ng.RowCount() != files.size())
        return std::nullopt;
    TScalingRun run;
    run.Wall = double(end - start) / 1e9;
    run.UiThreadCpu = ui1 - ui0;
    run.SystemCpu = Seconds(self1.ru_stime) - Seconds(self0.ru_stime);
    run.ProcessCpu = Seconds(self1.ru_utime) - Seconds(self0.ru_utime) + run.SystemCpu;
    run.ToolsCpu = Seconds(children1.ru_utime) + Seconds(children1.ru_stime) - Seconds(children0.ru_utime)
                   - Seconds(children0.ru_stime);
    AddReadingTimes(threads0, threads1, start, end, files.size(), run);
    return run;
}

void PrintScaling(const QString &what, const std::vector<TScalingRun> &runs)
{
    std::printf("%-40s %7s %7s %7s %7s %7s | reading, ms a file: %s\n", qPrintable(what), "wall s", "cpu s",
                "system", "ui s", "tools s", "cpu, wait for a core, blocked");
    for (const TScalingRun &run : runs)
        std::printf("%-40s %7.3f %7.3f %7.3f %7.3f %7.3f | %7.3f %7.3f %7.3f\n", "", run.Wall, run.ProcessCpu,
                    run.SystemCpu, run.UiThreadCpu, run.ToolsCpu, run.ReadingCpuMs, run.ReadingQueuedMs,
                    run.ReadingBlockedMs);
}

double MedianWall(std::vector<TScalingRun> runs)
{
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) { return a.Wall < b.Wall; });
    return runs[runs.size() / 2].Wall;
}

// Adds files on one core and on every core, taking turns, and prints each run and the ratio of the
// medians.
bool CompareCores(const QString &what, const QStringList &files, const QString &reader = Reader)
{
    std::vector<TScalingRun> one, every;
    for (int run = 0; run < ScalingRuns; ++run)
        for (int i = 0; i < 2; ++i) {
            const bool oneCore = (run + i) % 2 == 0;
            const std::optional<TScalingRun> timed = AddScaled(files, oneCore, reader);
            if (!timed) {
                std::fprintf(stderr, "%s: the add failed\n", qPrintable(what));
                return false;
            }
            (oneCore ? one : every).push_back(*timed);
        }
    PrintScaling(what + QStringLiteral(", one core"), one);
    PrintScaling(what + QStringLiteral(", every core (%1)").arg(QThread::idealThreadCount()), every);
    std::printf("%-40s %8.2f (goal on 8 cores: at least 4)\n", "speed-up, median of the walls",
                MedianWall(one) / MedianWall(every));
    return true;
}

// A stand-in for ffmpeg: a banner whose duration and bit rates follow from the file's name.
QString WriteBannerScript(const QTemporaryDir &dir)
{
    QFile script(dir.filePath(QStringLiteral("banner ffmpeg")));
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write(R"(#!/bin/sh
n=$(printf '%s' "$2" | cksum | cut -d' ' -f1)
cat >&2 <<EOF
Input #0, matroska,webm, from '$2':
  Duration: 00:0$((n % 6)):$((10 + n % 50)).$((10 + n % 90)), start: 0.000000, bitrate: $((100 + n % 9000)) kb/s
  Stream #0:0: Video: h264 (High), yuv420p(progressive), 160x120 [SAR 1:1 DAR 4:3], $((50 + n % 8000)) kb/s, 10 fps, 10 tbr, 1k tbn
  Stream #0:1: Audio: vorbis, 44100 Hz, mono, fltp, $((32 + n % 256)) kb/s
EOF
exit 1
)");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return script.fileName();
}

// Bytes of the heap in use (every arena and the mapped blocks), and resident.
struct TMemory
{
    qint64 Heap = 0;
    qint64 Resident = 0;
};

TMemory MemoryNow()
{
    const struct mallinfo2 heap = mallinfo2();
    TMemory memory;
    memory.Heap = qint64(heap.uordblks + heap.hblkhd);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly))
        memory.Resident = statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    return memory;
}

constexpr double MiB = 1024.0 * 1024.0;
constexpr double RowsMemoryGoalMiB = 16;

// The memory that rows added with this analysis hold; false when a file was not added.
bool PrintRowsMemory(const QStringList &files, TFileAnalysis depth)
{
    AppParams.FileAnalysis = depth;
    TNextGrid ng;
    SetupFileGrid(ng);
    TFileListAdder adder(ng, SteadyClockMs, QThread::idealThreadCount(), Reader);
    malloc_trim(0);
    const TMemory before = MemoryNow();
    adder.AddFiles(files);
    const TMemory after = MemoryNow();
    const double heapMiB = double(after.Heap - before.Heap) / MiB;
    const QString what = QStringLiteral("%1 rows, %2").arg(files.size()).arg(
        depth == faFull ? QStringLiteral("with kept facts") : QStringLiteral("quick analysis"));
    std::printf("%-40s %8.1f MiB heap, %5.1f MiB resident, %5.1f MiB as the model counts them", qPrintable(what),
                heapMiB, double(after.Resident - before.Resident) / MiB, double(ng.Model().MemoryUsed()) / MiB);
    if (depth == faFull)
        std::printf(" (goal < %.0f MiB heap: %s)", RowsMemoryGoalMiB, heapMiB < RowsMemoryGoalMiB ? "met" : "MISSED");
    std::printf("\n");
    return ng.RowCount() == files.size();
}

void Print(const char *what, const TBestTime &time)
{
    if (time.Seconds())
        std::printf("%-40s %8.3f s\n", what, *time.Seconds());
    else
        std::printf("%-40s failed\n", what);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool countOk = true;
    bool rowsOk = true;
    const int scalingFiles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&countOk) : 2500;
    const int memoryRows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt(&rowsOk) : 10000;
    if (!countOk || scalingFiles <= 0 || !rowsOk || memoryRows <= 0) {
        std::fprintf(stderr, "usage: bench_filelist [files of the scaling run, default 2500] [rows, default 10000]\n");
        return 2;
    }
    AppStrings = std::make_unique<TAppStrings>();
    AppParams.ffmpeg = TestFFmpegPath();
    AppParams.ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    AppParams.MediaInfoDll = InstalledMediaInfoLibrary(QCoreApplication::applicationDirPath());
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mkv"));
    const QString error = GenerateTestMedia(clip);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot make a clip: %s\n", qPrintable(error));
        return 1;
    }
    const QStringList plain = CopiesOf(clip, dir, QStringLiteral("plain"), 1000);
    const QStringList analysed = CopiesOf(clip, dir, QStringLiteral("analysed"), 100);
    if (plain.isEmpty() || analysed.isEmpty())
        return 1;

    TBestTime none;
    AppParams.FileAnalysis = faNone;
    for (int run = 0; run < Runs; ++run)
        none.Time([&] { return AddAll(plain); });
    TBestTime full;
    TBestTime oneAtATime;
    TBestTime bare;
    AppParams.FileAnalysis = faFull;
    // The three take turns at going first, so that a busy machine does not favour any.
    const std::function<void()> timings[] = {[&] { bare.Time([&] { return AnalyseAll(analysed); }); },
                                             [&] { oneAtATime.Time([&] { return AddAll(analysed, 1); }); },
                                             [&] { full.Time([&] { return AddAll(analysed); }); }};
    for (int run = 0; run < Runs; ++run)
        for (int i = 0; i < 3; ++i)
            timings[(run + i) % 3]();
    std::printf("%-40s %8d\n", "cores", QThread::idealThreadCount());
    Print("1,000 files, no analysis", none);
    Print("100 files, full analysis, every core", full);
    Print("100 files, full analysis, one at a time", oneAtATime);
    Print("100 files, bare analysis", bare);
    if (full.Seconds() && oneAtATime.Seconds() && bare.Seconds()) {
        std::printf("%-40s %8.2f\n", "ratio every core / bare", *full.Seconds() / *bare.Seconds());
        std::printf("%-40s %8.2f\n", "ratio one at a time / bare", *oneAtATime.Seconds() / *bare.Seconds());
    }

    // An MP4 clip: the library gives its duration, bit rate and frame rate, so no ffmpeg runs.
    const QString mp4 = dir.filePath(QStringLiteral("clip.mp4"));
    const QString mp4Error = GenerateTestMedia(mp4);
    auto facts = std::make_unique<TVideoFileInfo>();
    ReadVideoFileInfoMI(mp4, AppParams.MediaInfoDll, *facts);
    if (!mp4Error.isEmpty() || NeedsFFmpeg(*facts)) {
        std::fprintf(stderr, "no clip that the library alone answers: %s\n", qPrintable(mp4Error));
        return 1;
    }
    for (const int count : {300, 6000}) {
        const QStringList files = LinksTo(mp4, dir, QStringLiteral("linked %1").arg(count), count);
        if (files.isEmpty())
            return 1;
        TNextGrid ng;
        SetupFileGrid(ng);
        TFileListAdder adder(ng, SteadyClockMs, QThread::idealThreadCount(), Reader);
        QElapsedTimer total;
        total.start();
        const qint64 longest = LongestStretchWithoutEvents([&] { adder.AddFiles(files); });
        std::printf("%-40s %8lld ms without events of %lld ms, %d rows\n",
                    qPrintable(QStringLiteral("%1 files, library facts").arg(count)), longest, total.elapsed(), ng.RowCount());
    }

    const QStringList answered = LinksTo(mp4, dir, QStringLiteral("scaled"), scalingFiles);
    const QStringList completed = LinksTo(clip, dir, QStringLiteral("completed"), 100);
    if (answered.isEmpty() || completed.isEmpty()
        || !CompareCores(QStringLiteral("%1 files, library facts").arg(scalingFiles), answered)
        || !CompareCores(QStringLiteral("the same, library in this process"), answered, QString())
        || !CompareCores(QStringLiteral("100 files, library and ffmpeg"), completed))
        return 1;

    const QStringList listed = LinksTo(clip, dir, QStringLiteral("listed"), memoryRows);
    const QString banner = WriteBannerScript(dir);
    if (listed.isEmpty() || banner.isEmpty())
        return 1;
    AppParams.ffmpeg = banner;
    if (!PrintRowsMemory(listed, faQuick) || !PrintRowsMemory(listed, faFull))
        return 1;
    AppStrings.reset();
    return 0;
}
