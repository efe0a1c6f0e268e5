/*
 * Checks the text that FileInfoReport builds from a filled input, with no window opened and no
 * tool run. Records and inputs are made by the helpers at the top, turned into one string with the
 * built-in texts, cut into lines by reportLines and compared as whole lines or as runs of
 * consecutive lines. Since reportLines also checks the line ends, the tests that use it cover that
 * rule as well. The slots share no state: each builds its own input, and a record must stay alive
 * until the report is made, because the input holds only a pointer to it.
 */
#include "fileinfo/fileinforeport.h"

#include <QtTest>

#include <memory>

namespace {

// Blocks are compared line by line as whole texts, so a rule of any length other than 71 hyphens
// makes every lookup that includes it fail.
const QString Separator(71, u'-');

// A record as the banner reader leaves it, with video and audio streams.
std::shared_ptr<TVideoFileInfo> preparedRecord(int videoStreams, int audioStreams, qint64 fileSize)
{
    auto info = std::make_shared<TVideoFileInfo>();
    // preparedInput leaves the general facts' own size text unset, so the report's "File size"
    // line has to come from this number.
    info->FileSize = fileSize;
    // The loops below index the stream arrays with no check of their own, so callers must pass
    // counts that the arrays can hold and that fit a quint8; the tests here use 0 to 2.
    info->NumberOfVideoStreams = quint8(videoStreams);
    info->NumberOfAudioStreams = quint8(audioStreams);
    for (int i = 0; i < videoStreams; ++i) {
        TVideoStreamInfo &v = info->VideoStreams[size_t(i)];
        v.Exists = true;
        v.Codec = QStringLiteral("AVC");
        v.CodecID = QStringLiteral("V_MPEG4/ISO/AVC");
        v.Profile = QStringLiteral("High@L4");
        // Makes the streams tell apart: the first shows 1 500 kbit/s and the second 1 501, so a
        // report that printed the first stream twice would fail.
        v.Bitrate = 1500 + i;
        v.Width = 1920;
        v.Height = 1080;
        v.DARStr = QStringLiteral("16:9");
        v.FPS = 25;
        v.ScanType = QStringLiteral("Progressive");
        v.PixelFormat = QStringLiteral("yuv420p");
        v.BitsPerPixel = 0.029;
        v.Frames = 1234;
        v.StreamSize = 5000;
        v.StreamSizeStr = QStringLiteral("4.88 KB");
        v.StreamSizeInPercent = 50;
        v.EncodedLibrary = QStringLiteral("x264");
        // Video streams are numbered from 0 and the audio streams continue after them. With two
        // video streams the first audio stream gets index 2; with none it gets 0.
        v.StreamIndex = quint8(i);
    }
    for (int i = 0; i < audioStreams; ++i) {
        TAudioStreamInfo &a = info->AudioStreams[size_t(i)];
        a.Exists = true;
        a.Codec = QStringLiteral("AAC");
        a.Bitrate = 128;
        a.BitrateMode = QStringLiteral("CBR");
        a.Channels = 2;
        a.SamplingRate = 48000;
        a.Frames = 48000;
        a.Language = QStringLiteral("English");
        a.StreamIndex = quint8(videoStreams + i);
    }
    return info;
}

// Keeps the bare pointer, so the caller must own the record until the report has been made. Null
// is allowed and stands for a window without a fresh record; the two stream counts are then empty
// texts, not "0".
TFileInfoReportInput preparedInput(const TVideoFileInfo *fresh)
{
    TFileInfoReportInput input;
    input.ProductCaption = QStringLiteral("Kavrin 1.3  [64-bit]");
    input.Path = QStringLiteral("/media/clips/holiday.mkv");
    input.Fresh = fresh;
    // These are ready texts that the report is expected to print as they stand. They are not
    // worked out from the record, so changing a stream's bitrate above leaves the overall bitrate
    // as it is.
    input.General.Duration = QStringLiteral("00:01:40.04");
    input.General.OverallBitrate = QStringLiteral("1 628 kbit/s");
    input.General.Format = QStringLiteral("Matroska");
    input.General.NumberOfDataStreams = QStringLiteral("2");
    // The count is a quint8, which is promoted to int here, so 2 gives the digit "2" and not the
    // character with code 2.
    input.General.NumberOfVideoStreams = fresh ? QString::number(fresh->NumberOfVideoStreams) : QString();
    input.General.NumberOfAudioStreams = fresh ? QString::number(fresh->NumberOfAudioStreams) : QString();
    // Holds a line break inside but none at its end; the report has to supply the last one.
    input.ToolsReport = QStringLiteral("FFmpeg\r\n       File name: /usr/bin/ffmpeg");
    return input;
}

TFileInfoModuleStrings englishTexts()
{
    // Built afresh on each call, so strings that were loaded elsewhere do not reach the expected
    // texts. The result is returned by value because the temporary ends with this statement.
    return TAppStrings().FileInfo;
}

// The report's lines; the test fails when a line does not end with CR LF or a CR stands alone.
QStringList reportLines(const QString &report)
{
    const qsizetype crLfs = report.count(QStringLiteral("\r\n"));
    // Equal counts mean that each CR and each LF belongs to a pair. "a\nb\r\n" has one pair but
    // two LFs and is refused, and so is an empty report. The single marker line then takes the
    // report's place, so a lookup of an expected line fails and its message shows why.
    if (!report.endsWith(QStringLiteral("\r\n")) || report.count(u'\n') != crLfs || report.count(u'\r') != crLfs)
        return {QStringLiteral("<lines not ended by CR LF>")};
    QStringList lines = report.split(QStringLiteral("\r\n"));
    // The closing CR LF leaves an empty piece after it: "a\r\nb\r\n" splits into "a", "b" and "".
    // Only that piece goes; blank lines inside the report stay, as the expected blocks contain
    // them.
    lines.removeLast();
    return lines;
}

// Where block begins as consecutive lines of lines, or -1.
qsizetype blockIndex(const QStringList &lines, const QStringList &block)
{
    // The bound keeps the whole block inside the list: 5 lines and a block of 2 give starts 0 to
    // 3. A block longer than the list is never tried and gives -1.
    for (qsizetype i = 0; i + block.size() <= lines.size(); ++i) {
        if (lines.mid(i, block.size()) == block)
            return i;
    }
    return -1;
}

} // namespace

// The text report of the file information window, over prepared records.
class TestFileInfoReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blocks_data()
    {
        // Each entry of "present" must occur as consecutive lines, wherever it stands. Each entry
        // of "absent" is one line that must not occur as a whole line.
        QTest::addColumn<int>("videoStreams");
        QTest::addColumn<int>("audioStreams");
        QTest::addColumn<QList<QStringList>>("present");
        QTest::addColumn<QStringList>("absent");
        // The lines below a video heading, starting with the blank one; a null QString equals the
        // empty text that splitting gives for it. The heading is put in front by each row, because
        // it depends on the number of streams.
        const QStringList videoBody{QString(),
                                    "Codec: AVC",
                                    "Profile: High@L4",
                                    "Bitrate: 1 500 kbit/s",
                                    "Resolution: 1 920 x 1 080",
                                    "Display aspect ratio: 16:9",
                                    "FPS: 25.00",
                                    "Scan type: progressive",
                                    "Pixel format: yuv420p",
                                    " 0.029",
                                    "Frames:~ 1 234",
                                    "Stream size: 4.88 KB (50%)",
                                    "Encoded library: x264",
                                    "Stream index: 0"};
        // Facts that preparedRecord leaves unset keep their caption, followed by a blank and
        // nothing more. The index is a placeholder, since it depends on how many video streams
        // come first.
        const QStringList audioBlock{QString(),
                                     Separator,
                                     "AUDIO STREAM 1",
                                     "Codec: AAC",
                                     "Profile: ",
                                     "Bitrate: 128 kbit/s  CBR",
                                     "Channels: 2",
                                     "Sampling rate: 48 000 Hz",
                                     "Bits per sample: ",
                                     "Samples:~ 48 000",
                                     "Video delay: 0 ms",
                                     "Language: English",
                                     "Stream size: ",
                                     "Encoded library: ",
                                     "Stream index: %1"};
        // replaceInStrings changes the list it is called on, so each row fills the placeholder in
        // a copy of audioBlock.
        QTest::newRow("one video stream: heading without a number")
            << 1 << 1 << QList<QStringList>{QStringList{QString(), Separator, "VIDEO STREAM"} + videoBody,
                                            QStringList(audioBlock).replaceInStrings("%1", "1")}
            << QStringList{"VIDEO STREAM 1", "AUDIO STREAM 2"};
        QStringList second = videoBody;
        second[3] = "Bitrate: 1 501 kbit/s";
        second.last() = "Stream index: 1";
        // "VIDEO STREAM" can be listed as absent beside "VIDEO STREAM 1" because the list lookup
        // compares whole lines, not parts of them.
        QTest::newRow("two video streams: numbered headings")
            << 2 << 1 << QList<QStringList>{QStringList{Separator, "VIDEO STREAM 1"} + videoBody,
                                            QStringList{Separator, "VIDEO STREAM 2"} + second}
            << QStringList{"VIDEO STREAM"};
        QTest::newRow("audio only: no video block, the count still 0")
            << 0 << 1 << QList<QStringList>{{"Number of video streams: 0"}, QStringList(audioBlock).replaceInStrings("%1", "0")}
            << QStringList{"VIDEO STREAM", "VIDEO STREAM 1", "Codec: AVC"};
    }
    void blocks()
    {
        QFETCH(int, videoStreams);
        QFETCH(int, audioStreams);
        QFETCH(QList<QStringList>, present);
        QFETCH(QStringList, absent);
        const auto info = preparedRecord(videoStreams, audioStreams, 1000);
        const QStringList lines = reportLines(FileInfoReport(preparedInput(info.get()), englishTexts()));
        for (const QStringList &block : present)
            QVERIFY2(blockIndex(lines, block) >= 0, qPrintable(block.join(u'|') + "\nin\n" + lines.join(u'\n')));
        for (const QString &line : absent)
            QVERIFY2(!lines.contains(line), qPrintable(line));
    }

    void head()
    {
        // 209715200 is 200 * 1024 * 1024, so the size in its unit comes out as exactly 200.00 MB.
        // The checksums below are made-up texts that only have to reach their lines unchanged.
        const auto info = preparedRecord(1, 1, 209715200);
        TFileInfoReportInput input = preparedInput(info.get());
        input.Crc32 = QStringLiteral("1a 2b 3c 4d");
        input.Md5 = QStringLiteral("0123 4567 89ab cdef 0123 4567 89ab cdef");
        const QStringList lines = reportLines(FileInfoReport(input, englishTexts()));
        const QStringList expected{"Kavrin 1.3  [64-bit] - Video file information report",
                                   QString(),
                                   "File: /media/clips/holiday.mkv",
                                   QString(),
                                   Separator,
                                   "GENERAL INFO",
                                   QString(),
                                   "File size: 209 715 200 bytes (200.00 MB)",
                                   "CRC32: 1a 2b 3c 4d",
                                   "MD5: 0123 4567 89ab cdef 0123 4567 89ab cdef",
                                   "Duration: 00:01:40.04",
                                   "Overall bitrate: 1 628 kbit/s",
                                   "Format: Matroska",
                                   "Encoded application: ",
                                   "Number of data streams: 2",
                                   "Number of video streams: 1",
                                   "Number of audio streams: 1"};
        // Compares the first 17 lines, in order and without gaps; the stream blocks that follow
        // are left to the other tests. A shorter report gives a shorter list and fails.
        QCOMPARE(lines.mid(0, expected.size()), expected);
    }

    // Above 200 MiB the window shows no checksums, so the report has no checksum lines.
    void noChecksumLinesWithoutChecksums()
    {
        // One byte over 200 * 1024 * 1024, which rounding hides: the unit text is still 200.00 MB.
        // preparedInput sets neither checksum.
        const auto info = preparedRecord(1, 1, 209715201);
        const QStringList lines = reportLines(FileInfoReport(preparedInput(info.get()), englishTexts()));
        QVERIFY(lines.contains(QStringLiteral("File size: 209 715 201 bytes (200.00 MB)")));
        for (const QString &line : lines)
            QVERIFY2(!line.startsWith(QStringLiteral("CRC32: ")) && !line.startsWith(QStringLiteral("MD5: ")), qPrintable(line));
    }

    // The size in its unit stands in brackets without the blank that pads it to a column.
    void sizeLine_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty file") << qint64(0) << "File size: 0 bytes (0 bytes)";
        QTest::newRow("one digit") << qint64(5) << "File size: 5 bytes (5 bytes)";
        // 1023 is the last size shown in bytes. The digits are grouped in front of the brackets
        // but not inside them.
        QTest::newRow("below a KB") << qint64(1023) << "File size: 1 023 bytes (1023 bytes)";
        QTest::newRow("KB") << qint64(1536) << "File size: 1 536 bytes (1.50 KB)";
    }
    void sizeLine()
    {
        QFETCH(qint64, size);
        QFETCH(QString, expected);
        const auto info = preparedRecord(0, 0, size);
        const QStringList lines = reportLines(FileInfoReport(preparedInput(info.get()), englishTexts()));
        QVERIFY2(lines.contains(expected), qPrintable(lines.join(u'\n')));
        // The window's size text begins with the same size in its unit.
        const QString inUnit = expected.section(u'(', 1).chopped(1);
        // For 1536 the expected line ends in "(1.50 KB)": the part after the bracket, less its
        // last character, is "1.50 KB", so the window's text must begin with "1.50 KB (".
        QVERIFY2(FileSizeText(size).startsWith(inUnit + QStringLiteral(" (")), qPrintable(FileSizeText(size)));
    }

    // Whatever ended a line where it came from, it ends with CR LF in the report (reportLines
    // refuses anything else); the file's path keeps to its line, in the head and in the ffprobe
    // text, which names the file with its line breaks (the MediaInfo text shows them as " / ").
    void lineEnds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ffprobe");
        QTest::addColumn<QString>("encodedApplication");
        QTest::addColumn<QStringList>("expected"); // lines of the report
        const QString path = QStringLiteral("/media/clips/holiday.mkv");
        // Puts the name in unchanged, line breaks included, as the ffprobe text does. The report
        // therefore has to find the path in that text before it cuts the text into lines.
        const auto details = [](const QString &name) { return "FORMAT\n  Info\n    filename: " + name + "\n    size: 5"; };
        QTest::newRow("lone CR in a tool's text") << path << "FORMAT\r  Info" << "Lavf"
                                                  << QStringList{"FORMAT", "  Info"};
        QTest::newRow("CR LF, LF CR and LF") << path << "FORMAT\r\n  Info\n\r  Tags\n    title: x" << "Lavf"
                                             << QStringList{"FORMAT", "  Info", "  Tags", "    title: x"};
        QTest::newRow("lone CR in a value") << path << QString() << "Lavf\rx264"
                                            << QStringList{"Encoded application: Lavf", "x264"};
        QTest::newRow("LF in the path") << "/media/a\nb.mkv" << details("/media/a\nb.mkv") << "Lavf"
                                        << QStringList{"File: /media/a\u240Ab.mkv", "    filename: /media/a\u240Ab.mkv"};
        // Inside a path a CR LF pair is not one line end: it becomes two symbols, one for each
        // character.
        QTest::newRow("CR and CR LF in the path")
            << "/media/a\rb\r\n.mkv" << details("/media/a\rb\r\n.mkv") << "Lavf"
            << QStringList{"File: /media/a\u240Db\u240D\u240A.mkv", "    filename: /media/a\u240Db\u240D\u240A.mkv"};
    }
    void lineEnds()
    {
        QFETCH(QString, path);
        QFETCH(QString, ffprobe);
        QFETCH(QString, encodedApplication);
        QFETCH(QStringList, expected);
        TFileInfoReportInput input = preparedInput(nullptr);
        input.Path = path;
        input.FFprobeText = ffprobe;
        input.General.EncodedApplication = encodedApplication;
        const QStringList lines = reportLines(FileInfoReport(input, englishTexts()));
        // The lines are looked up one at a time, so this shows that each exists, not the order
        // they come in.
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line + "\nin\n" + lines.join(u'\n')));
    }

    void emptyWindowStillEndsWithTheTools()
    {
        TFileInfoReportInput input = preparedInput(nullptr);
        input.Path.clear();
        // Clears the general facts only; the tools text from preparedInput stays and is what the
        // end of the report is checked against.
        input.General = {};
        const QStringList lines = reportLines(FileInfoReport(input, englishTexts()));
        QVERIFY(lines.contains(QStringLiteral("File: ")));
        QVERIFY(lines.contains(QStringLiteral("File size: 0 bytes (0 bytes)")));
        // The search is case-sensitive: it meets stream headings in capitals but not the captions
        // such as "Number of video streams", which stay even when they have no value.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QStringLiteral("STREAM")), qPrintable(line));
        const QStringList tail{QString(), Separator, "TOOLS INFO", QString(), "FFmpeg", "       File name: /usr/bin/ffmpeg"};
        QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
    }

    void streamListNumbersItsRows()
    {
        TFileInfoReportInput input = preparedInput(nullptr);
        // Twelve rows take the numbering past 9, where the padding has to shrink by one blank to
        // keep the numbers right-aligned.
        for (int i = 0; i < 12; ++i)
            input.StreamRows.append({QStringLiteral("Stream #0:%1").arg(i), QStringLiteral("Audio: opus")});
        const QStringList lines = reportLines(FileInfoReport(input, englishTexts()));
        const qsizetype start = blockIndex(lines, {QString(), Separator, "DATA STREAMS:   (FFmpeg)"});
        // Must come before the indexed lines: a failed QVERIFY leaves the function, whereas -1
        // would make the checks below read unrelated lines.
        QVERIFY(start >= 0);
        // The blank line, the rule and the heading take three lines, so row n stands at start + 2
        // + n: row 1 at 3, row 10 at 12.
        QCOMPARE(lines[start + 3], QStringLiteral("   1: Stream #0:0 - Audio: opus"));
        QCOMPARE(lines[start + 11], QStringLiteral("   9: Stream #0:8 - Audio: opus"));
        QCOMPARE(lines[start + 12], QStringLiteral("  10: Stream #0:9 - Audio: opus"));
        QCOMPARE(lines[start + 14], QStringLiteral("  12: Stream #0:11 - Audio: opus"));
    }

    void textSections_data()
    {
        QTest::addColumn<QString>("mediaInfo");
        QTest::addColumn<QString>("ffprobe");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("both") << "General\nFormat : Matroska" << "FORMAT\r\n  Info" << QStringList{"MediaInfo", "FFprobe"};
        QTest::newRow("only ffprobe") << QString() << "FORMAT" << QStringList{"FFprobe"};
        QTest::newRow("neither") << QString() << QString() << QStringList{};
    }
    void textSections()
    {
        QFETCH(QString, mediaInfo);
        QFETCH(QString, ffprobe);
        QFETCH(QStringList, headings);
        TFileInfoReportInput input = preparedInput(nullptr);
        input.MediaInfoText = mediaInfo;
        input.FFprobeText = ffprobe;
        const QStringList lines = reportLines(FileInfoReport(input, englishTexts()));
        QStringList found;
        // The names are collected in the order of this loop, so the comparison tells which
        // sections exist, not which comes first in the report. A heading counts only directly
        // between the rule and a blank line.
        for (const QString &heading : {QStringLiteral("MediaInfo"), QStringLiteral("FFprobe")}) {
            if (blockIndex(lines, {Separator, heading, QString()}) >= 0)
                found.append(heading);
        }
        QCOMPARE(found, headings);
        // A memo's several lines become lines of the report.
        if (!mediaInfo.isEmpty())
            QVERIFY(blockIndex(lines, {"MediaInfo", QString(), "General", "Format : Matroska"}) >= 0);
    }
};

// Starts only a QCoreApplication, so the tests run without a display and must not create widgets.
// The moc file follows because its code needs the full class definition.
QTEST_GUILESS_MAIN(TestFileInfoReport)
#include "tst_fileinforeport.moc"
