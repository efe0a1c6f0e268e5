/*
 * Checks the functions that turn raw media facts and ffmpeg's stream lines into the window's
 * display texts, and the one that cuts a JSON line into coloured tokens. Most slots are
 * table-driven: a _data slot fills the rows, and the slot of the same name fetches the inputs,
 * calls one function and compares the result with the expected column. No slot depends on another,
 * and nothing is read from a file or a tool.
 */
#include "fileinfo/detailtree.h"
#include "fileinfo/fileinfotexts.h"
#include "fileinfo/jsonhighlighter.h"

#include <QtTest>

// The data tables keep their cells in QVariant, so both types must be declared before the first
// addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(TDetailKind)
Q_DECLARE_METATYPE(QList<TJsonToken>)

// The value texts of the file information window, the stream lines cut into their two cells, and
// the tokens of the JSON page's colouring.
class TestFileInfoTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitStreamLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("details");
        // The cut is at the second colon, as the first belongs to the stream number: "Stream
        // #0:1(eng)" ends where the second colon stands. Any later colon stays in the details.
        QTest::newRow("language") << "Stream #0:1(eng): Audio: aac" << "Stream #0:1(eng)" << "Audio: aac";
        QTest::newRow("plain") << "Stream #0:0: Video: h264" << "Stream #0:0" << "Video: h264";
        QTest::newRow("blanks trimmed") << "  Stream #0:2 :  Subtitle: ass  " << "Stream #0:2" << "Subtitle: ass";
        QTest::newRow("details keep their colons") << "Stream #0:3: Data: bin_data (tmcd / 0x64636D74), 00:00:01"
                                                   << "Stream #0:3" << "Data: bin_data (tmcd / 0x64636D74), 00:00:01";
        // With fewer than two colons there is nothing to cut: the stream cell stays empty and the
        // whole text, trimmed, goes to the details.
        QTest::newRow("one colon") << "Stream #0: Video" << QString() << "Stream #0: Video";
        QTest::newRow("no colon") << " just text " << QString() << "just text";
    }
    void splitStreamLine()
    {
        QFETCH(QString, line);
        const TStreamRowTexts row = SplitStreamLine(line);
        // QTEST fetches the expected value from the named column itself, which is why only the
        // input has a QFETCH.
        QTEST(row.Stream, "stream");
        QTEST(row.Details, "details");
    }

    void streamRowKind_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<TDetailKind>("kind");
        // The word before the colon decides, with blanks and case ignored. Without a colon there
        // is no such word, so "Audio aac" counts as other.
        QTest::newRow("audio") << "Audio: aac (LC)" << dkAudio;
        QTest::newRow("video, any case, blanks") << "  VIDEO : h264" << dkVideo;
        QTest::newRow("subtitle") << "Subtitle: subrip" << dkSubtitle;
        QTest::newRow("data keeps the grid's colours") << "Data: bin_data" << dkOther;
        QTest::newRow("attachment") << "Attachment: ttf" << dkOther;
        QTest::newRow("no colon") << "Audio aac" << dkOther;
    }
    void streamRowKind()
    {
        QFETCH(QString, details);
        QTEST(StreamRowKind(details), "kind");
    }

    void streamRowsFollowTheBanner()
    {
        TVideoFileInfo info;
        info.StreamsStr[0] = {true, QStringLiteral("Stream #0:0: Video: theora")};
        info.StreamsStr[1] = {false, QStringLiteral("Stream #0:9: Audio: not there")};
        // Slots 2 to 4 are left unset, so collecting must go on past a gap and not stop at the
        // first unused slot. Slot 1 has a text but its flag is false, and the flag decides.
        info.StreamsStr[5] = {true, QStringLiteral("Stream #0:1: Audio: vorbis")};
        const QList<TStreamRowTexts> expected{{QStringLiteral("Stream #0:0"), QStringLiteral("Video: theora")},
                                              {QStringLiteral("Stream #0:1"), QStringLiteral("Audio: vorbis")}};
        QCOMPARE(StreamRows(info), expected);
    }

    void checksumBoundary_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << qint64(0) << true;
        // The limit is 200 * 1024 * 1024 bytes and is itself still allowed.
        QTest::newRow("exactly 200 MiB") << qint64(209715200) << true;
        QTest::newRow("one byte more") << qint64(209715201) << false;
    }
    void checksumBoundary()
    {
        QFETCH(qint64, size);
        QTEST(ChecksumsShown(size), "shown");
    }

    void videoTexts_data()
    {
        QTest::addColumn<QString>("codecId");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<double>("bitsPerPixel");
        QTest::addColumn<qint64>("streamSize");
        QTest::addColumn<QString>("scanType");
        QTest::addColumn<QStringList>("expected"); // codec with ID, bitrate, bpp, size, scan type
        // The bits per pixel are rounded to three decimals, 0.1234 to 0.123. The scan type is
        // recognised despite its blanks and capital letter and is replaced by the text from the
        // strings.
        QTest::newRow("everything known") << "V_MPEG4" << 1500 << 0.1234 << qint64(1000) << " Interlaced "
                                          << QStringList{"h264 (ID: V_MPEG4)", "1 500 kbit/s", "0.123", "9.5 MB (40%)", "interlaced"};
        // Zero means unknown and gives an empty text, not "0 kbit/s"; a missing ID also drops its
        // brackets. A scan type that is not recognised is shown as it came.
        QTest::newRow("nothing known") << QString() << 0 << 0.0 << qint64(0) << "MBAFF"
                                       << QStringList{"h264", QString(), QString(), QString(), "MBAFF"};
    }
    void videoTexts()
    {
        QFETCH(QString, codecId);
        QFETCH(int, bitrate);
        QFETCH(double, bitsPerPixel);
        QFETCH(qint64, streamSize);
        QFETCH(QString, scanType);
        TVideoStreamInfo stream;
        stream.Codec = QStringLiteral("h264");
        stream.CodecID = codecId;
        stream.Bitrate = bitrate;
        stream.BitsPerPixel = bitsPerPixel;
        stream.StreamSize = streamSize;
        // The size text and the percentage are set in both rows, so the empty result of the second
        // shows that the numeric size alone decides whether they appear.
        stream.StreamSizeStr = QStringLiteral("9.5 MB");
        stream.StreamSizeInPercent = 40;
        stream.ScanType = scanType;
        stream.Width = 1920;
        stream.Height = 1080;
        stream.FPS = 25;
        stream.Frames = 12345;
        TFileInfoModuleStrings texts;
        texts.ScanType_Interlaced = QStringLiteral("interlaced");
        const TVideoStreamTexts v = VideoStreamTexts(stream, texts);
        // The extra parentheses keep the macro from taking the commas inside the braces as
        // separators of its arguments.
        QTEST((QStringList{v.CodecWithId, v.Bitrate, v.BitsPerPixel, v.StreamSize, v.ScanType}), "expected");
        // These four do not depend on the row: the plain codec text stays without the ID even
        // where the ID is known.
        QCOMPARE(v.Codec, QStringLiteral("h264"));
        QCOMPARE(v.Resolution, QStringLiteral("1 920 x 1 080"));
        QCOMPARE(v.FPS, QStringLiteral("25.00"));
        QCOMPARE(v.Frames, QStringLiteral("~ 12 345"));
    }

    void audioTexts_data()
    {
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<int>("samplingRate");
        QTest::addColumn<int>("bitsPerSample");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QStringList>("expected"); // bitrate, sampling rate, bits per sample, size
        QTest::newRow("known") << 128 << 44100 << 16 << "1.2 MB" << QStringList{"128 kbit/s  CBR", "44 100 Hz", "16", "1.2 MB (7%)"};
        // For audio the size text decides: both "0" and an empty one hide the size, though the
        // percentage is set to 7. The bitrate mode likewise disappears with a bitrate of 0.
        QTest::newRow("zeros are empty") << 0 << 0 << 0 << "0" << QStringList{QString(), QString(), QString(), QString()};
        QTest::newRow("no size text") << 0 << 0 << 0 << QString() << QStringList{QString(), QString(), QString(), QString()};
    }
    void audioTexts()
    {
        QFETCH(int, bitrate);
        QFETCH(int, samplingRate);
        QFETCH(int, bitsPerSample);
        QFETCH(QString, sizeText);
        TAudioStreamInfo stream;
        stream.Codec = QStringLiteral("aac");
        stream.CodecID = QStringLiteral("A_AAC");
        stream.Bitrate = bitrate;
        stream.BitrateMode = QStringLiteral("CBR");
        stream.SamplingRate = samplingRate;
        // The field is a quint8, so the int column must stay within 0 to 255.
        stream.BitsPerSample = quint8(bitsPerSample);
        stream.StreamSizeStr = sizeText;
        stream.StreamSizeInPercent = 7;
        const TAudioStreamTexts a = AudioStreamTexts(stream);
        QTEST((QStringList{a.Bitrate, a.SamplingRate, a.BitsPerSample, a.StreamSize}), "expected");
        QCOMPARE(a.CodecWithId, QStringLiteral("aac (ID: A_AAC)"));
        // The delay is not set here and still shows: unlike the other zeros, 0 ms is a value.
        QCOMPARE(a.VideoDelay, QStringLiteral("0 ms"));
    }

    void generalTexts()
    {
        TVideoFileInfo info;
        info.Format = QStringLiteral("Matroska");
        info.OverallBitrate = 12345;
        info.NumberOfDataStreams = 3;
        // The size comes from the second argument, not from the record: 1536 / 1024 gives 1.50 KB.
        TGeneralTexts g = GeneralTexts(info, 1536);
        QCOMPARE(g.FileSize, QStringLiteral("1.50 KB (1 536 bytes)"));
        QCOMPARE(g.OverallBitrate, QStringLiteral("12 345 kbit/s"));
        QCOMPARE(g.Format, QStringLiteral("Matroska"));
        QCOMPARE(g.NumberOfDataStreams, QStringLiteral("3"));
        // Extra format information is added in brackets; the check above shows that no empty
        // brackets appear without it.
        info.FormatInfo = QStringLiteral("Matroska video");
        g = GeneralTexts(info, 0);
        QCOMPARE(g.Format, QStringLiteral("Matroska (Matroska video)"));
    }

    void jsonTokens_data()
    {
        using K = TJsonTokenKind;
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<TJsonToken>>("tokens");
        // A token is its kind, start and length, quotes included: after two blanks "a" starts at 2
        // with length 3, and its colon is at 5. Blanks get no token.
        QTest::newRow("key and string") << "  \"a\": \"b\","
                                        << QList<TJsonToken>{{K::Key, 2, 3}, {K::Punctuation, 5, 1}, {K::String, 7, 3},
                                                             {K::Punctuation, 10, 1}};
        // The backslash keeps the quote after it from ending the key, which is six characters
        // long. A blank before the colon does not stop it from being a key, and sign, fraction and
        // exponent form one number.
        QTest::newRow("escaped quote stays inside") << "\"k\\\"x\" : -1.5e3"
                                                    << QList<TJsonToken>{{K::Key, 0, 6}, {K::Punctuation, 7, 1}, {K::Number, 9, 6}};
        // "nope" at 13 to 16 gets no token, so the list goes from the comma at 11 straight to the
        // bracket at 17.
        QTest::newRow("keywords, not other words") << "[true, null, nope]"
                                                   << QList<TJsonToken>{{K::Punctuation, 0, 1}, {K::Keyword, 1, 4},
                                                                        {K::Punctuation, 5, 1}, {K::Keyword, 7, 4},
                                                                        {K::Punctuation, 11, 1}, {K::Punctuation, 17, 1}};
        // Without a closing quote or a colon the text counts as a string, and its length stops at
        // the end of the line.
        QTest::newRow("unterminated string runs to the end") << "\"abc" << QList<TJsonToken>{{K::String, 0, 4}};
        QTest::newRow("empty") << QString() << QList<TJsonToken>{};
    }
    void jsonTokens()
    {
        QFETCH(QString, line);
        QTEST(JsonLineTokens(line), "tokens");
    }
};

// Only a QCoreApplication is started, so tests added here must keep to plain functions and create
// no widgets.
QTEST_GUILESS_MAIN(TestFileInfoTexts)
#include "tst_fileinfotexts.moc"
