/*
 * Checks how facts about a media file end up in a TVideoFileInfo record, on two levels. The
 * conversion tests hand FillVideoFileInfoMI a getter built from short answer lines and compare
 * fields of the record, so they control the exact text being converted. The others call
 * ReadVideoFileInfoMI with a library path and a file from a temporary folder, which initTestCase
 * must have filled before they run. The last tests hold or compete for the library's shared turn
 * on several threads, because its options are global to the process and a report that changes them
 * must not mix with a facts reading.
 */
#include "core/mediainfo.h"
#include "core/mediainfofacts.h"
#include "core/mediainfolib.h"
#include "tests/support/installedmediainfo.h"
#include "tests/support/mediafixtures.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <clocale>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

// The facts read through the MediaInfo library: the conversion of its answers (from a table of
// answers), and the real library on small generated files.
class TestMediaInfoFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void convertsLibraryAnswers_data();
    void convertsLibraryAnswers();
    void emptyStreamCountMeansNone();
    void unknownFormatKeepsStreamCounts();
    void describesStreamsUpToTheArrayBounds();

    void readsGeneratedFiles_data();
    void readsGeneratedFiles();
    void readsNonAsciiNameUnderCLocale();
    void readsNothingWithoutLibraryOrContent_data();
    void readsNothingWithoutLibraryOrContent();
    void resetsOptionsThatAReportLeft();
    void readersOnSeveralThreadsGetTheirOwnReport();
    void factsReadersReadSideBySide();
    void aReportWaitsForTheReadersAndIsNotHeldOff();

private:
    // Only joins the name to the folder and does not look for the file, so tests can also use it
    // for names that were never created, such as "missing.mkv". It needs m_dir, so it cannot be
    // called before initTestCase has made the folder.
    [[nodiscard]] QString media(const QString &name) const { return m_dir->filePath(name); }

    // Owns the folder for the whole run; destroying it removes the folder with the generated
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the installed library, set once by initTestCase, which fails if it is empty.
    QString m_library;
};

namespace {

// Mixes blanks, both kinds of quotes, accented Latin letters and Japanese characters, so one file
// exercises quoting and encoding together. The file is generated under this name and read back in
// two tests.
const QString WeirdName = QStringLiteral("a b \"quoted\" 'single' \u00e9t\u00e9 \u65e5\u672c.mkv");

// Answers written as "A0 BitRate=128000": kind letter, stream number, parameter, "=", text.
// A kind's StreamCount, when not answered, is the number of its streams that have answers.
TMediaInfoGetter FakeLibrary(const QStringList &lines)
{
    // The stream kind's numeric value is the index into this string, so the order of the letters
    // must follow the enum: value 0 gives G, 1 gives V, 2 gives A and 6 gives M.
    static const QString KindLetters = QStringLiteral("GVATOIM");
    QHash<QString, QString> answers;
    QHash<QChar, int> streams;
    for (const QString &line : lines) {
        // Splits at the first "=", so the text after it may hold further ones. Nothing after the
        // sign, as in "A0 Encoded_Library=", stores an empty answer.
        const qsizetype equals = line.indexOf(u'=');
        answers.insert(line.left(equals), line.mid(equals + 1));
        // Takes the digits between the kind letter and the first blank, so numbers of several
        // digits work: in "V10 Format=HEVC" the blank is at index 3 and the two characters from
        // index 1 give 10.
        const int number = line.mid(1, line.indexOf(u' ') - 1).toInt();
        // Keeps the highest number seen plus one, not the number of lines. "A1 Format=Vorbis"
        // alone therefore makes two audio streams, of which the first has no answers.
        streams[line[0]] = std::max(streams.value(line[0]), number + 1);
    }
    // Both tables are captured by value, because the getter is used after this function has
    // returned.
    return [answers, streams](TMediaInfoStreamKind kind, int number, const QString &parameter) {
        const QChar letter = KindLetters[int(kind)];
        const QString key = letter + QString::number(number) + u' ' + parameter;
        // An explicit StreamCount line wins over the derived count. A kind without a single line
        // answers with an empty string and not with "0", which is the case
        // emptyStreamCountMeansNone relies on.
        if (parameter == u"StreamCount" && !answers.contains(key) && number == 0)
            return streams.contains(letter) ? QString::number(streams.value(letter)) : QString();
        // A parameter that has no line yields an empty string, so a row needs to list just the
        // answers that matter to it.
        return answers.value(key);
    };
}

// One field of the record as text, by the name the table rows use.
QString FieldText(const TVideoFileInfo &info, const QString &field)
{
    // Rows can look at the first video and the first audio stream only; tests of later streams
    // read the record directly.
    const TVideoStreamInfo &v = info.VideoStreams[0];
    const TAudioStreamInfo &a = info.AudioStreams[0];
    // Each entry is a function, so only the requested field is turned into text. Doubles go
    // through QString::number with its default six significant digits, which is why the rows
    // expect "29.97" or "1.778", and a bool becomes "0" or "1".
    const QHash<QString, std::function<QString()>> fields{
        {"Duration", [&] { return QString::number(info.Duration); }},
        {"DurationStr", [&] { return info.DurationStr; }},
        {"OverallBitrate", [&] { return QString::number(info.OverallBitrate); }},
        {"EncodedApplication", [&] { return info.EncodedApplication; }},
        {"NumberOfDataStreams", [&] { return QString::number(info.NumberOfDataStreams); }},
        {"MenuExists", [&] { return QString::number(info.MenuExists); }},
        {"v.Codec", [&] { return v.Codec; }},
        {"v.CodecID", [&] { return v.CodecID; }},
        {"v.Bitrate", [&] { return QString::number(v.Bitrate); }},
        {"v.Width", [&] { return QString::number(v.Width); }},
        {"v.FPS", [&] { return QString::number(v.FPS); }},
        {"v.DAR", [&] { return QString::number(v.DAR); }},
        {"v.DARStr", [&] { return v.DARStr; }},
        {"v.Frames", [&] { return QString::number(v.Frames); }},
        {"v.BitsPerPixel", [&] { return QString::number(v.BitsPerPixel); }},
        {"v.StreamSize", [&] { return QString::number(v.StreamSize); }},
        {"v.StreamSizeStr", [&] { return v.StreamSizeStr; }},
        {"v.StreamSizeInPercent", [&] { return QString::number(v.StreamSizeInPercent); }},
        {"v.EncodedLibrary", [&] { return v.EncodedLibrary; }},
        {"a.Codec", [&] { return a.Codec; }},
        {"a.Bitrate", [&] { return QString::number(a.Bitrate); }},
        {"a.DurationMs", [&] { return QString::number(a.DurationMs); }},
        {"a.Channels", [&] { return QString::number(a.Channels); }},
        {"a.Frames", [&] { return QString::number(a.Frames); }},
        {"a.StreamSize", [&] { return QString::number(a.StreamSize); }},
        {"a.EncodedLibrary", [&] { return a.EncodedLibrary; }},
    };
    // An unknown name yields a text that matches no expected value, so a misspelt field in a row
    // fails and shows its name instead of passing unnoticed.
    return fields.value(field, [&] { return QStringLiteral("<unknown field %1>").arg(field); })();
}

} // namespace

void TestMediaInfoFacts::initTestCase()
{
    // Qt Test calls this once before the other tests and skips them if it fails, so they can rely
    // on the folder, the library path and the files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_library = InstalledMediaInfoLibrary(m_dir->path());
    QVERIFY2(!m_library.isEmpty(), "the MediaInfo library is installed");

    // This file has sound but no picture, and its rate of 48000 differs from the 44100 expected of
    // the other files, so a fixed rate in the reading would show up.
    TestMediaSpec audioOnly;
    audioOnly.video = false;
    audioOnly.sampleRate = 48000;
    // Two audio streams and two adjoining chapters, 0 to 500 and 500 to 1000, give the one file
    // here that is expected to have a menu.
    TestMediaSpec chapters;
    chapters.audioStreams = 2;
    chapters.chapters = {{QStringLiteral("Intro"), 0, 500}, {QStringLiteral("Rest"), 500, 1000}};
    const QString error = GenerateTestMedia({{media(QStringLiteral("av.mp4")), {}},
                                                  {media(QStringLiteral("av.ogv")), {}},
                                                  {media(QStringLiteral("av.avi")), {}},
                                                  {media(QStringLiteral("audio.wav")), audioOnly},
                                                  {media(QStringLiteral("chapters.mkv")), chapters},
                                                  {media(WeirdName), {}}});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Opening for writing is enough to create a file of zero length.
    QFile empty(media(QStringLiteral("empty.mkv")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // Has content, but none that is media: 23 bytes repeated 200 times, 4600 bytes in all. The
    // data is flushed and the file closed when the object goes out of scope, before any test reads
    // it.
    QFile text(media(QStringLiteral("not media.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    QVERIFY(text.write(QByteArray("This is no media file.\n").repeated(200)) > 0);
}

void TestMediaInfoFacts::convertsLibraryAnswers_data()
{
    // Each row gives the answer lines, the duration already in the record, one field name known to
    // FieldText and that field's expected text. Fields are compared one at a time, so a row says
    // nothing about the others it may fill.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<double>("durationBefore"); // the record's Duration before the reading, ms
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // The mean is taken in bit/s and then given in kb/s: (128000 + 192000) / 2 = 160000, which
    // becomes 160.
    QTest::newRow("two audio rates give their mean") << QStringList{"A0 BitRate=128000 / 192000"} << 0.0
                                                     << "a.Bitrate" << "160";
    // The "n/a" part contains the separator itself. One part that is no number makes the whole
    // list count for nothing, so the 128000 is not used alone.
    QTest::newRow("rate list that is no list of numbers") << QStringList{"A0 BitRate=128000 / n/a"} << 0.0
                                                          << "a.Bitrate" << "0";
    // Together with the next row this fixes the rounding of 127999: a constant rate goes up to
    // 128, any fraction of a variable one is dropped, giving 127. The mode is written in lower
    // case here and in capitals there, and both must be understood.
    QTest::newRow("odd constant rate rounds up")
        << QStringList{"A0 BitRate=127999", "A0 BitRate_Mode=cbr"} << 0.0 << "a.Bitrate" << "128";
    QTest::newRow("odd variable rate stays") << QStringList{"A0 BitRate=127999", "A0 BitRate_Mode=VBR"} << 0.0
                                             << "a.Bitrate" << "127";
    QTest::newRow("audio codec with version and hint")
        << QStringList{"A0 Format=MPEG Audio", "A0 Format_Version=Version 1", "A0 CodecID/Hint=MP3"} << 0.0
        << "a.Codec" << "MPEG Audio - Version 1 (MP3)";
    // A hint that is just a number says nothing to a reader, so the text of CodecID/Info takes its
    // place in the brackets.
    QTest::newRow("numeric hint gives way to the codec info")
        << QStringList{"A0 Format=PCM", "A0 CodecID/Hint=1", "A0 CodecID/Info=Microsoft PCM"} << 0.0 << "a.Codec"
        << "PCM (Microsoft PCM)";
    QTest::newRow("hint equal to the format is left out")
        << QStringList{"A0 Format=AAC", "A0 CodecID/Info=AAC"} << 0.0 << "a.Codec" << "AAC";
    QTest::newRow("original channel count first")
        << QStringList{"A0 Channel(s)_Original=6", "A0 Channel(s)=2"} << 0.0 << "a.Channels" << "6";
    QTest::newRow("channel count") << QStringList{"A0 Channel(s)=2"} << 0.0 << "a.Channels" << "2";
    QTest::newRow("fractional duration is rounded") << QStringList{"A0 Duration=4025.000000"} << 0.0
                                                    << "a.DurationMs" << "4025";
    // An exact half goes to the even neighbour, so 1002.5 becomes 1002 and not 1003.
    QTest::newRow("half a millisecond rounds to even") << QStringList{"A0 Duration=1002.5"} << 0.0 << "a.DurationMs"
                                                       << "1002";
    // The value is 2^64 - 1, too large for a signed 64-bit number. It leaves the field at 0 and is
    // neither wrapped nor cut to a maximum.
    QTest::newRow("duration beyond 64 bits is skipped")
        << QStringList{"A0 Duration=18446744073709551615"} << 0.0 << "a.DurationMs" << "0";
    // With 0.0 in the record, 4025 ms from the audio stream becomes the file's duration and its
    // text. The next row starts from 9000, and that known value must survive.
    QTest::newRow("audio duration fills a missing file duration") << QStringList{"A0 Duration=4025.000000"} << 0.0
                                                                  << "DurationStr" << "00:00:04.025";
    QTest::newRow("audio duration keeps a known file duration") << QStringList{"A0 Duration=4025"} << 9000.0
                                                                << "Duration" << "9000";
    QTest::newRow("audio sample count beyond 2^31")
        << QStringList{"A0 SamplingCount=3000000000"} << 0.0 << "a.Frames" << "3000000000";
    // 29 hours are 104400 seconds, and times 48000 samples that makes 5011200000, above the
    // unsigned 32-bit limit of 4294967295.
    QTest::newRow("audio sample count beyond 2^32 (29 hours at 48 kHz)")
        << QStringList{"A0 SamplingCount=5011200000"} << 0.0 << "a.Frames" << "5011200000";
    // The V0 answer adds a video stream, so the rule that gives a lone audio stream the overall
    // rate cannot come into play.
    QTest::newRow("audio rate beyond 2^31 bit/s") << QStringList{"A0 BitRate=2500000000", "V0 Width=1"} << 0.0
                                                  << "a.Bitrate" << "2500000";
    QTest::newRow("two audio rates beyond 2^31 bit/s")
        << QStringList{"A0 BitRate=3000000000 / 4000000000", "V0 Width=1"} << 0.0 << "a.Bitrate" << "3500000";
    // Each part fits a signed 64-bit number, but their sum does not. The result is 0, not a mean
    // computed from a wrapped sum.
    QTest::newRow("two audio rates whose sum passes 64 bits")
        << QStringList{"A0 BitRate=9223372036854775807 / 9223372036854775807"} << 0.0 << "a.Bitrate" << "0";
    QTest::newRow("audio encoder text")
        << QStringList{"A0 Encoded_Library=", "A0 Encoded_Library/String=libVorbis"} << 0.0 << "a.EncodedLibrary"
        << "libVorbis";

    QTest::newRow("video codec with version") << QStringList{"V0 Format=MPEG Video", "V0 Format_Version=Version 2"}
                                              << 0.0 << "v.Codec" << "MPEG Video - Version 2";
    QTest::newRow("codec hint before codec id") << QStringList{"V0 CodecID/Hint=DivX 5", "V0 CodecID=DX50"} << 0.0
                                                << "v.CodecID" << "DivX 5";
    QTest::newRow("negative video rate becomes 0") << QStringList{"V0 BitRate=-5000"} << 0.0 << "v.Bitrate" << "0";
    // 70000 is above the 16-bit maximum of 65535. A width out of range is dropped to 0, unlike the
    // frame count further down, which is held at its maximum.
    QTest::newRow("width beyond 16 bits is skipped") << QStringList{"V0 Width=70000"} << 0.0 << "v.Width" << "0";
    QTest::newRow("frame rate with a comma") << QStringList{"V0 FrameRate=29,970"} << 0.0 << "v.FPS" << "29.97";
    QTest::newRow("frame rate that is no number") << QStringList{"V0 FrameRate=VFR"} << 0.0 << "v.FPS" << "0";
    QTest::newRow("aspect ratio") << QStringList{"V0 DisplayAspectRatio=1.778"} << 0.0 << "v.DAR" << "1.778";
    QTest::newRow("aspect ratio text") << QStringList{"V0 DisplayAspectRatio/String=16:9"} << 0.0 << "v.DARStr"
                                       << "16:9";
    QTest::newRow("frame count") << QStringList{"V0 FrameCount=250"} << 0.0 << "v.Frames" << "250";
    QTest::newRow("frame count beyond 2^31") << QStringList{"V0 FrameCount=3000000000"} << 0.0 << "v.Frames"
                                             << "3000000000";
    QTest::newRow("frame count beyond 32 bits holds at the most")
        << QStringList{"V0 FrameCount=5000000000"} << 0.0 << "v.Frames" << "4294967295";
    QTest::newRow("video rate beyond 2^31 bit/s") << QStringList{"V0 BitRate=11943936000"} << 0.0 << "v.Bitrate"
                                                  << "11943936";
    // The answer -1 stands for an unknown count, which is then worked out from the record's
    // duration: 10000 ms at 25 frames per second give 250. This is why the duration has to be in
    // the record before the conversion.
    QTest::newRow("unknown frame count from the duration")
        << QStringList{"V0 FrameCount=-1", "V0 FrameRate=25"} << 10000.0 << "v.Frames" << "250";
    // 1e13 ms at 1000 frames per second would be 1e13 frames, so the computed count needs the same
    // limit as a reported one.
    QTest::newRow("unknown frame count beyond 32 bits holds at the most")
        << QStringList{"V0 FrameCount=-1", "V0 FrameRate=1000"} << 1e13 << "v.Frames" << "4294967295";
    QTest::newRow("unknown frame count without duration")
        << QStringList{"V0 FrameCount=-1", "V0 FrameRate=25"} << 0.0 << "v.Frames" << "0";
    // Worked out as rate / (width * height * frame rate): 1000000 / (100 * 100 * 25) = 4. The next
    // row has the same numbers plus a reported value, and the reported 0.185 wins.
    QTest::newRow("bits per pixel computed")
        << QStringList{"V0 BitRate=1000000", "V0 Width=100", "V0 Height=100", "V0 FrameRate=25"} << 0.0
        << "v.BitsPerPixel" << "4";
    QTest::newRow("bits per pixel as reported")
        << QStringList{"V0 BitRate=1000000", "V0 Width=100", "V0 Height=100", "V0 FrameRate=25",
                       "V0 Bits-(Pixel*Frame)=0.185"}
        << 0.0 << "v.BitsPerPixel" << "0.185";
    QTest::newRow("stream size beyond 2^31") << QStringList{"V0 StreamSize=5000000000"} << 0.0 << "v.StreamSize"
                                             << "5000000000";
    // One answer feeds two fields: the bracketed share is cut off and MiB is rewritten as MB here,
    // while the next row takes 45 out of the brackets. The unit is matched in any case, as "24.4
    // kib" becoming "24.4 KB" shows.
    QTest::newRow("size text without the share") << QStringList{"V0 StreamSize/String=12.3 MiB (45%)"} << 0.0
                                                 << "v.StreamSizeStr" << "12.3 MB";
    QTest::newRow("share of the file") << QStringList{"V0 StreamSize/String=12.3 MiB (45%)"} << 0.0
                                       << "v.StreamSizeInPercent" << "45";
    QTest::newRow("size text without share") << QStringList{"V0 StreamSize/String=24.4 kib"} << 0.0
                                             << "v.StreamSizeStr" << "24.4 KB";
    QTest::newRow("video encoder text")
        << QStringList{"V0 Encoded_Library/String=x264 core 164"} << 0.0 << "v.EncodedLibrary" << "x264 core 164";

    QTest::newRow("overall rate in kb/s") << QStringList{"G0 OverallBitRate=122208"} << 0.0 << "OverallBitrate"
                                          << "122";
    // 5 GiB played in 10 seconds.
    QTest::newRow("overall rate beyond 2^31 bit/s") << QStringList{"G0 OverallBitRate=4294967296"} << 0.0
                                                    << "OverallBitrate" << "4294967";
    // Divided by 1000 this is still 4294967296000, too much for an int, so the field stops at
    // 2147483647.
    QTest::newRow("overall rate beyond int in kb/s holds at the most")
        << QStringList{"G0 OverallBitRate=4294967296000000"} << 0.0 << "OverallBitrate" << "2147483647";
    QTest::newRow("writing library when no application")
        << QStringList{"G0 Encoded_Library=Lavf59"} << 0.0 << "EncodedApplication" << "Lavf59";
    // With no other stream the overall rate replaces the stream's own: 706224 gives 706, not 640.
    // The next row adds a video stream, and the audio keeps its 640.
    QTest::newRow("lone audio stream takes the overall rate")
        << QStringList{"G0 OverallBitRate=706224", "A0 BitRate=640000"} << 0.0 << "a.Bitrate" << "706";
    QTest::newRow("audio beside video keeps its rate")
        << QStringList{"G0 OverallBitRate=706224", "V0 Width=160", "A0 BitRate=640000"} << 0.0 << "a.Bitrate"
        << "640";
    // The general stream is left out: one video, two audio (A1 implies A0) and one menu make 4.
    QTest::newRow("streams but the general one")
        << QStringList{"G0 Format=Ogg", "V0 Width=1", "A1 Format=Vorbis", "M0 Format=Menu"} << 0.0
        << "NumberOfDataStreams" << "4";
    // The sum 4294967294 does not fit an int, so the addition must not be done in one; the field
    // itself holds at 65535.
    QTest::newRow("stream counts whose sum passes the int range")
        << QStringList{"G0 StreamCount=1", "V0 StreamCount=2147483647", "A0 StreamCount=2147483647"} << 0.0
        << "NumberOfDataStreams" << "65535";
    QTest::newRow("menu") << QStringList{"G0 Format=Ogg", "M0 Format=Menu"} << 0.0 << "MenuExists" << "1";
}

void TestMediaInfoFacts::convertsLibraryAnswers()
{
    QFETCH(QStringList, answers);
    QFETCH(double, durationBefore);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    TVideoFileInfo info;
    // Must be set before the conversion, which reads it to fill gaps and to work out frame counts.
    info.Duration = durationBefore;
    FillVideoFileInfoMI(FakeLibrary(answers), info);
    QCOMPARE(FieldText(info, field), expected);
}

// The banner's counts are replaced when the library finds no stream of a kind.
void TestMediaInfoFacts::emptyStreamCountMeansNone()
{
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 1;
    info.NumberOfAudioStreams = 2;
    info.MenuExists = true;
    // The format is answered, so the file counts as recognised and the missing video and menu
    // lines mean that there are none: 1 video becomes 0, 2 audio become 1 and the menu flag is
    // cleared.
    FillVideoFileInfoMI(FakeLibrary({"G0 Format=Wave", "A0 Format=PCM"}), info);
    QCOMPARE(int(info.NumberOfVideoStreams), 0);
    QCOMPARE(int(info.NumberOfAudioStreams), 1);
    QCOMPARE(int(info.NumberOfDataStreams), 1);
    QVERIFY(!info.MenuExists);

    // A second reading of the same record counts the same.
    FillVideoFileInfoMI(FakeLibrary({"G0 Format=Wave", "A0 Format=PCM"}), info);
    QCOMPARE(int(info.NumberOfDataStreams), 1);
}

// ffmpeg reads formats the library does not know; the library's silence must not erase its counts.
void TestMediaInfoFacts::unknownFormatKeepsStreamCounts()
{
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 1;
    info.NumberOfAudioStreams = 2;
    // Here the library does open the file and returns a report, but names no format. That
    // separates this case from the one above: the counts of 1 and 2 stay, although the report text
    // is stored.
    ReadVideoFileInfoMI(media(QStringLiteral("not media.txt")), m_library, info);
    QVERIFY2(info.MediaInfoFull_Text.startsWith(u"General"), qPrintable(info.MediaInfoFull_Text));
    QCOMPARE(info.Format, QString());
    QCOMPARE(int(info.NumberOfVideoStreams), 1);
    QCOMPARE(int(info.NumberOfAudioStreams), 2);
    QCOMPARE(int(info.NumberOfDataStreams), 0);
}

void TestMediaInfoFacts::describesStreamsUpToTheArrayBounds()
{
    TVideoFileInfo info;
    // Counts and stored streams have separate limits. The lines for V10 and A98 lie one past the
    // entries compared below, so the conversion meets more streams than those.
    FillVideoFileInfoMI(FakeLibrary({"G0 StreamCount=1", "V0 StreamCount=12", "A0 StreamCount=300",
                                     "V9 Format=AVC", "V10 Format=HEVC", "A97 Format=AAC", "A98 Format=Opus"}),
                        info);
    QCOMPARE(int(info.NumberOfVideoStreams), 12);
    // The audio count of 300 is held at 255, yet the total below is 12 + 300 = 312, so it is
    // summed from the full counts and not from the limited ones.
    QCOMPARE(int(info.NumberOfAudioStreams), 255);
    QCOMPARE(int(info.NumberOfDataStreams), 312);
    QCOMPARE(info.VideoStreams[9].Codec, QStringLiteral("AVC"));
    QCOMPARE(info.AudioStreams[97].Codec, QStringLiteral("AAC"));
}

void TestMediaInfoFacts::readsGeneratedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("videoStreams");
    QTest::addColumn<int>("audioStreams");
    // Total of the streams besides the general one, so a menu counts too: the file with chapters
    // has 1 video, 2 audio and 1 menu, which makes 4.
    QTest::addColumn<int>("dataStreams");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<int>("sampleRate");

    QTest::newRow("mp4") << "av.mp4" << "MPEG-4" << 1 << 1 << 2 << false << "AVC" << "AAC" << 44100;
    QTest::newRow("ogv") << "av.ogv" << "Ogg" << 1 << 1 << 2 << false << "Theora" << "Vorbis" << 44100;
    QTest::newRow("avi") << "av.avi" << "AVI" << 1 << 1 << 2 << false << "MPEG-4 Visual"
                         << "MPEG Audio - Version 1 (MP3)" << 44100;
    // The empty video codec is never compared, as the test ends early when no video stream is
    // expected.
    QTest::newRow("wav") << "audio.wav" << "Wave" << 0 << 1 << 1 << false << "" << "PCM" << 48000;
    QTest::newRow("two audio streams and chapters")
        << "chapters.mkv" << "Matroska" << 1 << 2 << 4 << true << "AVC" << "Vorbis" << 44100;
    QTest::newRow("mkv named with blanks, quotes, non-ASCII") << WeirdName << "Matroska" << 1 << 1 << 2 << false << "AVC" << "Vorbis"
                                               << 44100;
}

void TestMediaInfoFacts::readsGeneratedFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(int, videoStreams);
    QFETCH(int, audioStreams);
    QFETCH(int, dataStreams);
    QFETCH(bool, menu);
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodec);
    QFETCH(int, sampleRate);

    TVideoFileInfo info;
    ReadVideoFileInfoMI(media(file), m_library, info);

    QVERIFY2(info.MediaInfoFull_Text.startsWith(u"General"), qPrintable(info.MediaInfoFull_Text.left(200)));
    // The report quotes the file name, so for the name with quotes and Japanese characters this
    // shows that it came through the library unchanged.
    QVERIFY(info.MediaInfoFull_Text.contains(file));
    QCOMPARE(info.Format, format);
    QCOMPARE(int(info.NumberOfVideoStreams), videoStreams);
    QCOMPARE(int(info.NumberOfAudioStreams), audioStreams);
    QCOMPARE(int(info.NumberOfDataStreams), dataStreams);
    QCOMPARE(info.MenuExists, menu);
    QVERIFY(info.OverallBitrate > 0);

    // 1 s of sound; some containers round to their own ticks.
    const TAudioStreamInfo &audio = info.AudioStreams[audioStreams - 1];
    QCOMPARE(audio.Codec, audioCodec);
    QCOMPARE(audio.SamplingRate, sampleRate);
    QCOMPARE(int(audio.Channels), 1);
    QVERIFY2(audio.DurationMs >= 990 && audio.DurationMs <= 1100, qPrintable(QString::number(audio.DurationMs)));
    // The record started with no duration, so it takes that of the first audio stream, whichever
    // stream was checked above.
    QCOMPARE(info.Duration, double(info.AudioStreams[0].DurationMs));
    QVERIFY(audio.Bitrate > 0);

    if (videoStreams == 0)
        return;
    const TVideoStreamInfo &video = info.VideoStreams[0];
    QCOMPARE(video.Codec, videoCodec);
    QCOMPARE(int(video.Width), 160);
    QCOMPARE(int(video.Height), 120);
    QCOMPARE(video.FPS, 10.0);
    QCOMPARE(video.DARStr, QStringLiteral("4:3"));
    // One second at 10 frames per second is 10 frames; one more is accepted.
    QVERIFY2(video.Frames == 10 || video.Frames == 11, qPrintable(QString::number(video.Frames)));
}

// The library turns a wide file name into bytes with the C library's locale.
void TestMediaInfoFacts::readsNonAsciiNameUnderCLocale()
{
    // Copied into a byte array at once, because the string that setlocale returns may be
    // overwritten by the next call.
    const QByteArray saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    TVideoFileInfo info;
    ReadVideoFileInfoMI(media(WeirdName), m_library, info);
    // Restored before the checks, since a failed QCOMPARE returns from the function and would
    // leave the later tests in the "C" locale.
    std::setlocale(LC_ALL, saved.constData());
    QCOMPARE(info.Format, QStringLiteral("Matroska"));
    QCOMPARE(int(info.NumberOfVideoStreams), 1);
}

void TestMediaInfoFacts::readsNothingWithoutLibraryOrContent_data()
{
    QTest::addColumn<QString>("library"); // "*" stands for the installed one
    QTest::addColumn<QString>("file");

    QTest::newRow("no library path") << "" << "av.mp4";
    QTest::newRow("missing library") << "missing/libmediainfo.so.0" << "av.mp4";
    // This file exists but is a video, so loading it as a library fails at a later point than with
    // a missing path.
    QTest::newRow("no library in the file") << "av.ogv" << "av.mp4";
    QTest::newRow("empty media file") << "*" << "empty.mkv";
    QTest::newRow("missing media file") << "*" << "missing.mkv";
    // Joined to the folder this names the folder itself, which exists but cannot be read as a
    // file.
    QTest::newRow("a folder") << "*" << ".";
}

void TestMediaInfoFacts::readsNothingWithoutLibraryOrContent()
{
    QFETCH(QString, library);
    QFETCH(QString, file);
    // An empty path is passed on as it is; sending it through media() would turn it into a path to
    // the folder and test something else.
    const QString libraryPath = library == u"*" ? m_library : library.isEmpty() ? library : media(library);
    TVideoFileInfo info;
    // Values set beforehand show that a failed reading leaves the record as it was, and does not
    // merely return an empty one.
    info.Format = QStringLiteral("from the banner");
    info.NumberOfVideoStreams = 3;
    ReadVideoFileInfoMI(media(file), libraryPath, info);
    QCOMPARE(info.Format, QStringLiteral("from the banner"));
    QCOMPARE(int(info.NumberOfVideoStreams), 3);
    QCOMPARE(info.MediaInfoFull_Text, QString());
    QVERIFY(!TMediaInfoHandle::open(libraryPath, media(file)));
}

// The options are global to the library: a complete JSON report must not leak into the facts.
void TestMediaInfoFacts::resetsOptionsThatAReportLeft()
{
    // The handle stays open during the reading below, so the options set through it are still in
    // force when that starts, and it can be asked afterwards what they have become.
    const auto handle = TMediaInfoHandle::open(m_library, media(QStringLiteral("av.mp4")));
    QVERIFY(handle);
    handle->setOption(QStringLiteral("Complete"), QStringLiteral("1"));
    handle->setOption(QStringLiteral("Output"), QStringLiteral("JSON"));

    TVideoFileInfo info;
    ReadVideoFileInfoMI(media(QStringLiteral("av.mp4")), m_library, info);
    QVERIFY2(info.MediaInfoFull_Text.startsWith(u"General"), qPrintable(info.MediaInfoFull_Text.left(200)));
    // Only the complete report has the stream "Count" lines.
    QVERIFY(!info.MediaInfoFull_Text.contains(QRegularExpression(QStringLiteral("^Count\\s+:"),
                                                                 QRegularExpression::MultilineOption)));
    // The reading has put its own options in place and leaves them so: text output, and no
    // complete report.
    QCOMPARE(handle->setOption(QStringLiteral("Inform_Get"), QString()), QStringLiteral("Text"));
    QCOMPARE(handle->setOption(QStringLiteral("Complete_Get"), QString()), QString());
}

// Files are read on several threads while complete JSON and HTML reports are made on this one: each
// reader still gets the plain text report, since the options it sets stay set until it has read.
void TestMediaInfoFacts::readersOnSeveralThreadsGetTheirOwnReport()
{
    const QString file = media(QStringLiteral("av.mp4"));
    auto expected = std::make_unique<TVideoFileInfo>();
    // Read before the threads start, so the text to compare with cannot be affected by a report
    // running at the same time.
    ReadVideoFileInfoMI(file, m_library, *expected);
    QVERIFY(!expected->MediaInfoFull_Text.isEmpty());
    constexpr int Readers = 4;
    constexpr int ReadsEach = 25;
    // Counted down by the reader threads and polled by this one, hence atomic.
    std::atomic_int running = Readers;
    // Declared after the values that the threads capture by reference. A future from std::async
    // waits for its thread when destroyed, so if a check fails and returns early, the threads end
    // before those values go away.
    std::vector<std::future<QStringList>> readers;
    for (int i = 0; i < Readers; ++i)
        readers.push_back(std::async(std::launch::async, [&] {
            QStringList texts;
            for (int read = 0; read < ReadsEach; ++read) {
                auto info = std::make_unique<TVideoFileInfo>();
                ReadVideoFileInfoMI(file, m_library, *info);
                texts.append(info->MediaInfoFull_Text);
            }
            --running;
            return texts;
        }));
    int reports = 0;
    // Makes reports for as long as any reader is at work, so the two kinds of access keep
    // competing for the library.
    while (running > 0) {
        const TMediaInfo report(m_library, file, true);
        QVERIFY(report.Valid());
        ++reports;
    }
    // The threads only collect texts and the comparison happens here, because QCOMPARE reports a
    // failure by returning from the function it stands in. With 4 readers of 25 readings each, 100
    // texts are compared.
    for (auto &reader : readers)
        for (const QString &text : reader.get())
            QCOMPARE(text, expected->MediaInfoFull_Text);
    // Without at least one report the readers would have had the library to themselves, and equal
    // texts would prove nothing.
    QVERIFY(reports > 0);
}

namespace {

// Long enough for any read of the small test files on a busy machine; a blocked one never ends.
constexpr auto ReadDone = std::chrono::seconds(30);
// A read still waiting after this long is blocked.
constexpr auto StillWaiting = std::chrono::milliseconds(300);

} // namespace

// Adding a list reads its files on every core: a facts reader must not wait for another one.
void TestMediaInfoFacts::factsReadersReadSideBySide()
{
    // Declared first, so that a failed check ends the turn before it waits for the read.
    std::future<QString> read;
    // This thread holds a shared turn until the end of the test. If a facts reading needed the
    // library alone, the one started next could not finish.
    const auto sharing = TMediaInfoHandle::shareLibrary();
    read = std::async(std::launch::async, [this] {
        auto info = std::make_unique<TVideoFileInfo>();
        ReadVideoFileInfoMI(media(QStringLiteral("av.mp4")), m_library, *info);
        return info->MediaInfoFull_Text;
    });
    // The wait ends as soon as the reading is done; the full time passes only if it is blocked.
    QVERIFY(read.wait_for(ReadDone) == std::future_status::ready);
    QVERIFY(read.get().startsWith(u"General"));
}

// A report sets options of its own: it waits for the facts readers under way, and the readers that
// come after it wait for it, however many keep coming.
void TestMediaInfoFacts::aReportWaitsForTheReadersAndIsNotHeldOff()
{
    const QString file = media(QStringLiteral("av.mp4"));
    std::future<bool> report;
    std::future<QString> read;
    // The turn is wrapped in an optional so that it can be given back halfway through. It is
    // declared after the two futures and so destroyed before them, which keeps a failed check from
    // waiting for a thread that waits for this turn.
    std::optional<std::shared_lock<TMediaInfoTurns>> sharing(TMediaInfoHandle::shareLibrary());
    report = std::async(std::launch::async, [&] { return TMediaInfo(m_library, file, true).Valid(); });
    // Shows that the report is blocked by the shared turn, and also gives it time to queue up
    // before the next reader starts.
    QVERIFY(report.wait_for(StillWaiting) == std::future_status::timeout);
    read = std::async(std::launch::async, [&] {
        auto info = std::make_unique<TVideoFileInfo>();
        ReadVideoFileInfoMI(file, m_library, *info);
        return info->MediaInfoFull_Text;
    });
    // Two readers can share the library, as the test above shows, so what holds this one back is
    // the waiting report. If it were let through, a steady flow of readers could keep the report
    // waiting forever.
    QVERIFY(read.wait_for(StillWaiting) == std::future_status::timeout);
    // Gives back the turn that the report waits for; once the report is done, the reader gets its
    // own, so both must now finish.
    sharing.reset();
    QVERIFY(report.wait_for(ReadDone) == std::future_status::ready);
    QVERIFY(read.wait_for(ReadDone) == std::future_status::ready);
    QVERIFY(report.get());
    QVERIFY(read.get().startsWith(u"General"));
}

// Builds a main function with a core application and no GUI, so the tests run without a display.
// The moc file has to be included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestMediaInfoFacts)
#include "tst_mediainfofacts.moc"
