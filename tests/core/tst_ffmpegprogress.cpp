/*
 * Checks how lines of ffmpeg console output become progress records, percentages and a cleaned
 * list, and how incremental trackers follow a list that keeps changing. Most tests come in pairs:
 * the _data function fills a table, and Qt Test runs its partner once per row. TConsoleOutputTail
 * names the index from which a list changed, and the trackers, given that index, must report what
 * a scan of the whole list reports. No process is started, as the inputs are string literals.
 */
#include "core/ffmpegprogress.h"

#include <QTest>

// FFmpeg's progress lines read into records, the newest line of an output list, and the noise filter.
// The lines are recorded from the installed ffmpeg (5.1) converting lavfi sources to .ogv; the "KiB"
// lines follow the format of later versions (size in KiB, "elapsed=" at the end).
class TestFFmpegProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesProgressLines_data();
    void parsesProgressLines();
    void refusesOtherLines_data();
    void refusesOtherLines();
    void percentOfTheDuration_data();
    void percentOfTheDuration();
    void newestProgressLineWins();
    void multipleFramesWarningAfterProgressMakesItStale();
    void filterRemovesNoiseOnly();
    void filterFromAnEntryOn_data();
    void filterFromAnEntryOn();
    void tailTellsWhatChanged_data();
    void tailTellsWhatChanged();
    void trackersAgreeWithAFullLook_data();
    void trackersAgreeWithAFullLook();
};

// addColumn and QFETCH need the record as a registered metatype. The macro belongs in the global
// namespace and before the first table that uses the type.
Q_DECLARE_METATYPE(TFFmpegProgress)

namespace {

// Fills the record by position, so the arguments must keep the order of the struct's members; five
// strings stand side by side and would swap without a compiler error. In the tables -1 means no
// frame count or no readable time, and an empty text means the field was absent from the line.
TFFmpegProgress record(int frames, const QString &fps, const QString &size, const QString &bitrate,
                       const QString &speed, const QString &time, qint64 timeSec, int percent)
{
    return {frames, fps, size, bitrate, speed, time, timeSec, percent};
}

} // namespace

// ffmpeg pads numbers with blanks after the equals sign, and the expected texts show them trimmed:
// "fps= 25" gives 25. Sizes are recalculated in steps of 1024. The percentage comes from the
// rounded seconds, not from the printed time.
void TestFFmpegProgress::parsesProgressLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("durationSec");
    QTest::addColumn<TFFmpegProgress>("expected");

    // One pass, video and audio.
    QTest::newRow("one pass, first frame")
        << "frame=    1 fps=0.0 q=-0.0 size=       7kB time=00:00:00.04 bitrate=1346.0kbits/s speed=0.261x    "
        << qint64(4) << record(1, "0.0", "7.00 KB", "1346.0 kbits/s", "0.261x", "00:00:00.04", 0, 0);
    // 1.84 s rounds to 2, and 2 of 30 s is 6.67 %, so 7. The unrounded time would give 6.13 %, so
    // 6.
    QTest::newRow("one pass, running")
        << "frame=   46 fps= 25 q=-0.0 size=      74kB time=00:00:01.84 bitrate= 328.9kbits/s speed=1.01x    "
        << qint64(30) << record(46, "25", "74.00 KB", "328.9 kbits/s", "1.01x", "00:00:01.84", 2, 7);
    // The last line says Lsize instead of size, and it must fill the same field.
    QTest::newRow("one pass, last line (Lsize)")
        << "frame=  100 fps=0.0 q=-0.0 Lsize=     119kB time=00:00:04.00 bitrate= 243.2kbits/s speed=6.14x    "
        << qint64(4) << record(100, "0.0", "119.00 KB", "243.2 kbits/s", "6.14x", "00:00:04.00", 4, 100);
    QTest::newRow("video, all fields")
        << "frame=  250 fps= 50 q=7.0 size=    1024kB time=00:00:10.00 bitrate= 838.9kbits/s speed=2.0x"
        << qint64(40) << record(250, "50", "1.00 MB", "838.9 kbits/s", "2.0x", "00:00:10.00", 10, 25);
    // Two passes: the first to the null muxer has no size or bit rate.
    QTest::newRow("pass 1 to null, N/A size, bit rate and speed")
        << "frame=    1 fps=0.0 q=-0.0 size=N/A time=00:00:00.04 bitrate=N/A speed=N/A    "
        << qint64(30) << record(1, "0.0", "N/A", "N/A", "N/A", "00:00:00.04", 0, 0);
    QTest::newRow("pass 1 to null, running")
        << "frame=   22 fps= 21 q=-0.0 size=N/A time=00:00:00.88 bitrate=N/A speed=0.859x    "
        << qint64(30) << record(22, "21", "N/A", "N/A", "0.859x", "00:00:00.88", 1, 3);
    QTest::newRow("pass 1 to null, last line")
        << "frame=  100 fps=0.0 q=-0.0 Lsize=N/A time=00:00:04.00 bitrate=N/A speed=7.93x    "
        << qint64(4) << record(100, "0.0", "N/A", "N/A", "7.93x", "00:00:04.00", 4, 100);
    QTest::newRow("pass 1 to ogg")
        << "frame=   67 fps=0.0 q=-0.0 size=       4kB time=00:00:02.68 bitrate=  11.1kbits/s speed=5.23x    "
        << qint64(4) << record(67, "0.0", "4.00 KB", "11.1 kbits/s", "5.23x", "00:00:02.68", 3, 75);
    QTest::newRow("pass 2")
        << "frame=   57 fps=0.0 q=-0.0 size=      86kB time=00:00:02.28 bitrate= 310.4kbits/s speed=3.58x    "
        << qint64(4) << record(57, "0.0", "86.00 KB", "310.4 kbits/s", "3.58x", "00:00:02.28", 2, 50);
    // Audio only: no frame, fps or q.
    QTest::newRow("audio only, first line")
        << "size=       3kB time=00:00:00.00 bitrate=N/A speed=N/A    "
        << qint64(300) << record(-1, "", "3.00 KB", "N/A", "N/A", "00:00:00.00", 0, 0);
    // 1 min 31.68 s rounds to 92 s; 92 of 300 s is 30.67 %, so 31.
    QTest::newRow("audio only, running")
        << "size=     153kB time=00:01:31.68 bitrate=  13.7kbits/s speed=91.5x    "
        << qint64(300) << record(-1, "", "153.00 KB", "13.7 kbits/s", "91.5x", "00:01:31.68", 92, 31);
    // Later versions: KiB, "elapsed=", "dup=" and "drop=", "N/A" times.
    QTest::newRow("KiB")
        << "size=    1024KiB time=00:00:05.00 bitrate=1677.7kbits/s speed=2.5x"
        << qint64(10) << record(-1, "", "1.00 MB", "1677.7 kbits/s", "2.5x", "00:00:05.00", 5, 50);
    QTest::newRow("KiB with frames and elapsed")
        << "frame=  100 fps=0.0 q=-0.0 Lsize=     119KiB time=00:00:04.00 bitrate= 243.2kbits/s speed=6.14x elapsed=0:00:00.65    "
        << qint64(4) << record(100, "0.0", "119.00 KB", "243.2 kbits/s", "6.14x", "00:00:04.00", 4, 100);
    // dup and drop stand between bitrate and speed, so fields have to be found by name and not by
    // position.
    QTest::newRow("KiB with dup and drop")
        << "frame=  250 fps= 50 q=7.0 size=    2048KiB time=00:00:10.00 bitrate=1677.7kbits/s dup=0 drop=3 speed=2.01x elapsed=0:00:05.00"
        << qint64(20) << record(250, "50", "2.00 MB", "1677.7 kbits/s", "2.01x", "00:00:10.00", 10, 50);
    // A time of N/A gives -1 seconds, which in turn gives 0 %. A size of zero reads "0 bytes",
    // without decimals.
    QTest::newRow("N/A time and everything")
        << "frame=    0 fps=0.0 q=0.0 size=       0KiB time=N/A bitrate=N/A speed=N/A elapsed=0:00:00.50"
        << qint64(20) << record(0, "0.0", "0 bytes", "N/A", "N/A", "N/A", -1, 0);
    // Here -1 marks an unusable time and is not a rounded value, since -0.04 would round to 0.
    QTest::newRow("negative time before the first frame")
        << "frame=    0 fps=0.0 q=0.0 size=       0kB time=-00:00:00.04 bitrate=N/A speed=N/A"
        << qint64(20) << record(0, "0.0", "0 bytes", "N/A", "N/A", "-00:00:00.04", -1, 0);
    // Damaged lines: values no 64-bit count or clock can hold stay as printed and count as unreadable.
    QTest::newRow("largest size in bytes")
        << "size=9007199254740991kB time=00:00:01.00" << qint64(20)
        << record(-1, "", "8589934592.00 GB", "", "", "00:00:01.00", 1, 5);
    // 9007199254740992 is 2^53, and times 1024 it is 2^63, one more than a signed 64-bit number
    // holds. The row before is one kB smaller and still converts, so the pair pins the exact
    // limit.
    QTest::newRow("size beyond 64-bit bytes")
        << "size=9007199254740992kB time=00:00:01.00" << qint64(20)
        << record(-1, "", "9007199254740992kB", "", "", "00:00:01.00", 1, 5);
    // The number itself is the largest signed 64-bit value and can be read; the multiplication by
    // 1024 is what would overflow.
    QTest::newRow("size far beyond 64-bit bytes")
        << "size=9223372036854775807KiB time=00:00:01.00" << qint64(20)
        << record(-1, "", "9223372036854775807KiB", "", "", "00:00:01.00", 1, 5);
    // Negative minutes between empty hours and empty seconds must not count as a time of -420 s.
    QTest::newRow("negative minutes only")
        << "size=1kB time=:-7:" << qint64(20) << record(-1, "", "1.00 KB", "", "", ":-7:", -1, 0);
    QTest::newRow("negative minutes inside")
        << "size=1kB time=00:-1:30.00" << qint64(20) << record(-1, "", "1.00 KB", "", "", "00:-1:30.00", -1, 0);
    // Added up, this would be a believable 30 s, so the sign of each part matters and not just
    // that of the sum.
    QTest::newRow("negative seconds")
        << "size=1kB time=00:01:-30.00" << qint64(20) << record(-1, "", "1.00 KB", "", "", "00:01:-30.00", -1, 0);
}

void TestFFmpegProgress::parsesProgressLines()
{
    QFETCH(QString, line);
    QFETCH(qint64, durationSec);
    QFETCH(TFFmpegProgress, expected);
    const std::optional<TFFmpegProgress> progress = ParseProgressLine(line, durationSec);
    // Must come before the fields are read: QVERIFY leaves the function on an empty result, and
    // dereferencing one is undefined behaviour.
    QVERIFY(progress);
    QCOMPARE(progress->Frames, expected.Frames);
    QCOMPARE(progress->FpsText, expected.FpsText);
    QCOMPARE(progress->SizeText, expected.SizeText);
    QCOMPARE(progress->BitrateText, expected.BitrateText);
    QCOMPARE(progress->SpeedText, expected.SpeedText);
    QCOMPARE(progress->TimeText, expected.TimeText);
    QCOMPARE(progress->TimeSec, expected.TimeSec);
    QCOMPARE(progress->Percent, expected.Percent);
}

// A progress line needs both a size and a time. Each row lacks at least one of them or has
// something that merely resembles it.
void TestFFmpegProgress::refusesOtherLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << "";
    QTest::newRow("banner") << "  Duration: 00:00:04.00, start: 0.000000, bitrate: 705 kb/s";
    QTest::newRow("closing statistics")
        << "video:104kB audio:7kB subtitle:0kB other streams:0kB global headers:6kB muxing overhead: 7.010736%";
    QTest::newRow("size without time") << "size=       7kB bitrate=1346.0kbits/s";
    QTest::newRow("time without size") << "frame=    1 time=00:00:00.04";
    // "size=" and "time=" are present, but as the ends of longer words. Lsize is accepted all the
    // same, as the rows above show.
    QTest::newRow("names inside a word") << "filesize=1kB runtime=00:00:01.00";
}

void TestFFmpegProgress::refusesOtherLines()
{
    QFETCH(QString, line);
    QVERIFY(!ParseProgressLine(line, 10));
}

void TestFFmpegProgress::percentOfTheDuration_data()
{
    QTest::addColumn<qint64>("timeSec");
    QTest::addColumn<qint64>("durationSec");
    QTest::addColumn<int>("percent");
    QTest::newRow("quarter") << qint64(10) << qint64(40) << 25;
    // Exactly 0.5 % goes to the even neighbour 0, where rounding halves up would give 1.
    QTest::newRow("half up to even: 0.5 %") << qint64(1) << qint64(200) << 0;
    QTest::newRow("half up to even: 2.5 %") << qint64(1) << qint64(40) << 2;
    QTest::newRow("beyond the duration") << qint64(50) << qint64(40) << 100;
    QTest::newRow("no duration") << qint64(10) << qint64(0) << 0;
    // -1 is what the parser reports for an unreadable time, so its result can be passed on without
    // a check.
    QTest::newRow("no time") << qint64(-1) << qint64(40) << 0;
}

void TestFFmpegProgress::percentOfTheDuration()
{
    QFETCH(qint64, timeSec);
    QFETCH(qint64, durationSec);
    QFETCH(int, percent);
    QCOMPARE(ProgressPercent(timeSec, durationSec), percent);
}

void TestFFmpegProgress::newestProgressLineWins()
{
    // A warning between two progress lines keeps the older one as an entry of its own.
    const QStringList output{
        "Press [q] to stop, [?] for help",
        "frame=   25 fps= 19 q=-0.0 size=      58kB time=00:00:01.00 bitrate= 471.1kbits/s speed=0.769x    ",
        "[libtheora @ 0x55d0] some warning",
        "frame=   46 fps= 25 q=-0.0 size=      74kB time=00:00:01.84 bitrate= 328.9kbits/s speed=1.01x    ",
        "",
    };
    // Starts as true, so the check below proves that the call itself writes false.
    bool stale = true;
    const std::optional<TFFmpegProgress> progress = LatestProgress(output, 30, &stale);
    QVERIFY(progress);
    QVERIFY(!stale);
    QCOMPARE(progress->Frames, 46);
    // Finding no progress line gives an empty result without staleness, so callers can tell this
    // from progress that a warning has outdated.
    QVERIFY(!LatestProgress({"Input #0, lavfi", "  Duration: N/A"}, 30, &stale));
    QVERIFY(!stale);
}

void TestFFmpegProgress::multipleFramesWarningAfterProgressMakesItStale()
{
    const QString progressLine = "size=      13kB time=00:00:05.98 bitrate=  18.4kbits/s speed=35.7x";
    bool stale = false;
    // The warning comes after the progress line, so the record is withheld and the flag raised.
    // The small first letter must not hide the warning.
    QVERIFY(!LatestProgress({progressLine, "multiple frames in a packet from stream 1"}, 30, &stale));
    QVERIFY(stale);
    QVERIFY(LatestProgress({"Multiple frames in a packet from stream 1", progressLine}, 30, &stale));
    QVERIFY(!stale);
}

void TestFFmpegProgress::filterRemovesNoiseOnly()
{
    // Several entries are near misses: two blanks before libavutil are noise and one is not;
    // "Error at MB" goes, "Error at something else" stays. "past duration" is noise with a small
    // letter here and with a capital in the table below.
    QStringList output{
        "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers",
        "  built with gcc 12 (Debian 12.2.0-14+deb12u1)",
        "  configuration: --prefix=/usr",
        "  libavutil      57. 28.100 / 57. 28.100",
        " libavutil      57. 28.100 / 57. 28.100",
        "Input #0, lavfi, from 'testsrc':",
        "   ",
        "",
        "Press [q] to stop, [?] for help",
        "[mp3 @ 0x1] Header missing",
        "[mpeg4 @ 0x2] Error at MB: 12",
        "[mpeg4 @ 0x2] Error at something else",
        "[h263 @ 0x3] warning, clipping 1 dct coefficients",
        "past duration 0.99 too large",
        "frame=  100 fps=0.0 q=-0.0 Lsize=     119kB time=00:00:04.00 bitrate= 243.2kbits/s speed=6.14x",
    };
    FilterConsoleOutput(output);
    const QStringList kept{
        " libavutil      57. 28.100 / 57. 28.100",
        "Input #0, lavfi, from 'testsrc':",
        "[mpeg4 @ 0x2] Error at something else",
        "frame=  100 fps=0.0 q=-0.0 Lsize=     119kB time=00:00:04.00 bitrate= 243.2kbits/s speed=6.14x",
    };
    QCOMPARE(output, kept);
}

// removedAt is the index of the first entry removed, counted in the list before filtering, or the
// list's size when nothing went.
void TestFFmpegProgress::filterFromAnEntryOn_data()
{
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<qsizetype>("removedAt");
    const QStringList output{"", "a", "Past duration 0.9", "b", ""};
    QTest::newRow("whole list") << output << qsizetype(0) << QStringList{"a", "b"} << qsizetype(0);
    // Entry 0 is noise too but lies before the start and stays; the first removal is at 2.
    QTest::newRow("from the second entry") << output << qsizetype(1) << QStringList{"", "a", "b"} << qsizetype(2);
    QTest::newRow("only the last") << output << qsizetype(4) << QStringList{"", "a", "Past duration 0.9", "b"}
                                   << qsizetype(4);
    QTest::newRow("nothing removed") << QStringList{"a", "b"} << qsizetype(0) << QStringList{"a", "b"} << qsizetype(2);
    // A start past the five entries changes nothing and returns the size 5.
    QTest::newRow("beyond the end") << output << qsizetype(9) << output << qsizetype(5);
}

void TestFFmpegProgress::filterFromAnEntryOn()
{
    QFETCH(QStringList, output);
    QFETCH(qsizetype, from);
    QFETCH(QStringList, kept);
    QFETCH(qsizetype, removedAt);
    QCOMPARE(FilterConsoleOutput(output, from), removedAt);
    QCOMPARE(output, kept);
}

// The answer is a cautious index from which the caller must look again. With three lines seen it
// is 2 while the earlier lines stand, since the last line may have been replaced, and 0 once the
// list is shorter or the line before the last differs.
void TestFFmpegProgress::tailTellsWhatChanged_data()
{
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<qsizetype>("changedFrom");
    const QStringList abc{"a", "b", "c"};
    QTest::newRow("nothing seen yet") << QStringList() << abc << qsizetype(0);
    QTest::newRow("a line appended") << abc << QStringList{"a", "b", "c", "d"} << qsizetype(2);
    QTest::newRow("the last line replaced") << abc << QStringList{"a", "b", "x"} << qsizetype(2);
    QTest::newRow("the last line replaced, one appended") << abc << QStringList{"a", "b", "x", "d"} << qsizetype(2);
    // Even an unchanged list reports its last line, so callers must cope with seeing the same
    // entry twice.
    QTest::newRow("unchanged") << abc << abc << qsizetype(2);
    QTest::newRow("emptied") << abc << QStringList() << qsizetype(0);
    QTest::newRow("emptied and refilled") << abc << QStringList{"x"} << qsizetype(0);
    QTest::newRow("rewritten") << abc << QStringList{"a", "y", "c", "d"} << qsizetype(0);
    QTest::newRow("one line seen") << QStringList{"a"} << QStringList{"a", "b"} << qsizetype(0);
}

void TestFFmpegProgress::tailTellsWhatChanged()
{
    QFETCH(QStringList, seen);
    QFETCH(QStringList, now);
    QFETCH(qsizetype, changedFrom);
    TConsoleOutputTail tail;
    tail.seen(seen);
    QCOMPARE(tail.changedFrom(now), changedFrom);
}

void TestFFmpegProgress::trackersAgreeWithAFullLook_data()
{
    // The states of an output list, one after the other, as a run and the window change it.
    QTest::addColumn<QList<QStringList>>("states");
    const QString p1 = "size=      13kB time=00:00:05.98 bitrate=  18.4kbits/s speed=35.7x";
    const QString p2 = "size=      26kB time=00:00:12.00 bitrate=  18.4kbits/s speed=35.7x";
    const QString multiple = "Multiple frames in a packet from stream 1";
    const QString headers = "video:1kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB";
    const QString overhead = "muxing overhead: 1.0%";
    // The last step replaces p1 by "other", so the newest progress is p2 again, which lies before
    // the changed entry. A tracker that remembers just its latest find would fail here.
    QTest::newRow("growing")
        << QList<QStringList>{{}, {"Input"}, {"Input", p1}, {"Input", p2}, {"Input", p2, "warning"},
                              {"Input", p2, "warning", p1}, {"Input", p2, "warning", "other"}};
    QTest::newRow("a stale warning settles")
        << QList<QStringList>{{p1}, {p1, multiple}, {p1, multiple, "other"}, {p1, multiple, "other", p2},
                              {p1, multiple, "other", "replaced"}};
    QTest::newRow("rewritten") << QList<QStringList>{{p1, "w", p2}, {"x"}, {"x", "y"}, {"x", "y", p1}};
    QTest::newRow("the last line removed")
        << QList<QStringList>{{"a", p1, "b"}, {"a", p1}, {"a"}, {"a", "c"}};
    // The expected finds over the five states are false, true, false, true, true: replacing the
    // second half must withdraw the find, and both halves in one entry count as well.
    QTest::newRow("closing statistics on two lines")
        << QList<QStringList>{{"a", headers}, {"a", headers, overhead}, {"a", headers, "replaced"},
                              {"a", headers, overhead, "b"}, {"a", headers + ' ' + overhead}};
}

// What the trackers tell from the entries that changed is what a look at the whole list tells.
void TestFFmpegProgress::trackersAgreeWithAFullLook()
{
    QFETCH(QList<QStringList>, states);
    // These three live through all the states, because what they carry over from one to the next
    // is under test.
    TConsoleOutputTail tail;
    TProgressTracker tracker;
    TClosingStatisticsWatch watch;
    for (const QStringList &output : states) {
        // Must be asked before seen() takes the new list as its base, or the list would be
        // compared with itself.
        const qsizetype from = tail.changedFrom(output);
        tail.seen(output);
        // The flags start out different, so they cannot agree untouched.
        bool stale = false;
        bool staleOfAll = true;
        const std::optional<TFFmpegProgress> progress = tracker.latest(output, from, 40, &stale);
        QCOMPARE(progress, LatestProgress(output, 40, &staleOfAll));
        QCOMPARE(stale, staleOfAll);
        // The reference is a plain search in the joined text, independent of the index.
        const QString text = output.join('\n');
        QCOMPARE(watch.found(output, from), text.contains("global headers:") && text.contains("muxing overhead:"));
    }
}

// Creates a main with a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFFmpegProgress)
#include "tst_ffmpegprogress.moc"
