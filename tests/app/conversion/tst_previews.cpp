#include "app/conversion/commandlines.h"
#include "app/conversion/previews.h"
#include "app/filelist/filegrid.h"
#include "app/shared/appimages.h"
#include "base/exceptions.h"
#include "components/gridmodel.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/commandline.h"
#include "core/consolerunner.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The previews, with stand-in ffmpeg and ffplay scripts that record the arguments of each call and
// answer a file read with a banner of a ten-minute file.
class TestPreviews : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Has to exist before writeStandIn() is called, as the tools are written into it.
    QString m_toolDir;
    QString m_recordDir;
    QString m_ffmpeg;
    QString m_ffplay;
    // Set back to the defaults by init(), so a test may change a setting without affecting the
    // next one. Changes must come before source() is called.
    TEncoderSettings m_settings;

    // A tool that stores its arguments (NUL-separated) in <record dir>/<name>.<call number>.
    QString writeStandIn(const QString &name, const QByteArray &tail)
    {
        const QString path = m_toolDir + QLatin1Char('/') + name;
        // The script takes the lowest number with no record yet, so calls are numbered 0, 1, 2
        // without gaps. The arguments go to a ".part" file first and the rename comes last, so a
        // record that can be seen is complete. The record is there before the tail runs: it proves
        // that the tool has started, not that it has ended. The name goes into the script's file
        // names, so it should be a plain word.
        const QByteArray script = "#!/bin/sh\nd=" + PosixQuote(m_recordDir).toUtf8() + "\nn=0\n"
                                  "while [ -e \"$d/" + name.toUtf8() + ".$n\" ]; do n=$((n+1)); done\n"
                                  "printf '%s\\0' \"$@\" > \"$d/" + name.toUtf8() + ".$n.part\"\n"
                                  "mv \"$d/" + name.toUtf8() + ".$n.part\" \"$d/" + name.toUtf8() + ".$n\"\n" + tail;
        // An empty path reports a script that could not be written, which init() checks for both
        // tools.
        return WriteTestScript(path, script) ? path : QString();
    }

    // The arguments of a tool's call; empty when there was no such call.
    QStringList recorded(const QString &name, int call) const
    {
        QByteArray bytes = ReadTestFile(m_recordDir + QLatin1Char('/') + name + QLatin1Char('.') + QString::number(call));
        if (bytes.isEmpty())
            return {};
        // printf ends every argument with a NUL, so splitting without this step would add an empty
        // argument at the end. For example "-i\0a\0" becomes "-i\0a" and gives the two arguments
        // "-i" and "a".
        bytes.chop(1);
        QStringList args;
        for (const QByteArray &arg : bytes.split('\0'))
            args << QString::fromUtf8(arg);
        return args;
    }

    int recordCount(const QString &name) const
    {
        int count = 0;
        while (hasRecord(name, count))
            ++count;
        return count;
    }

    bool hasRecord(const QString &name, int call) const
    {
        return QFileInfo::exists(m_recordDir + QLatin1Char('/') + name + QLatin1Char('.') + QString::number(call));
    }

    QString mediaFile(const QString &name) const
    {
        const QString path = m_dir->filePath(name);
        return WriteTestFile(path, "not really video") ? path : QString();
    }

    // Uses the settings and tool paths as they are at the time of the call, so tests that replace
    // a tool or a setting do so first.
    TSelectedRowSource source(const QString &file) const
    {
        TSelectedRowSource result(m_settings);
        result.FileName = file;
        result.FFmpeg = m_ffmpeg;
        result.FFplay = m_ffplay;
        return result;
    }

    // A file grid with one file row, and a chapter row of it from 60 s to 120 s.
    static void addRows(TNextGrid &grid, const QString &file)
    {
        // In an empty grid the file becomes row 0 and the chapter row 1, the numbers that
        // startOffsets() and rowChapter() rely on. Chapter times are in milliseconds, and the
        // chapter's name is the file's with an indent in front.
        TGridModel &model = grid.Model();
        int row = model.AddRow();
        model.SetText(colFullFileName, row, file);
        model.SetNumber(colFileType, row, 0);
        row = model.AddRow();
        model.SetText(colFullFileName, row, ChapterRowIndent + file);
        model.SetNumber(colFileType, row, ChapterRowFileType);
        model.SetNumber(colChapterStart, row, 60000);
        model.SetNumber(colChapterEnd, row, 120000);
    }

    // Looks for part as an unbroken run, not merely in the same order: {"-ss", "0300.000"} is not
    // found when another argument stands between the two. An empty part is found in any list, and
    // a part longer than args never is.
    static bool containsInOrder(const QStringList &args, const QStringList &part)
    {
        for (qsizetype i = 0; i + part.size() <= args.size(); ++i) {
            if (args.mid(i, part.size()) == part)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so records, tools and settings never
    // carry over from one to the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The tools live in a folder whose name the script must quote.
        m_toolDir = m_dir->filePath(QStringLiteral("tools 'here' $HOME"));
        m_recordDir = m_dir->filePath(QStringLiteral("records"));
        QVERIFY(QDir().mkpath(m_toolDir));
        QVERIFY(QDir().mkpath(m_recordDir));
        // Like the real ffmpeg when it is given an input and no output, it describes the file on
        // standard error and exits with 1. The quoted 'EOF' keeps the shell from expanding
        // anything in the banner. It answers an encode in the same way, so the player at the other
        // end of the pipe gets no data but is still started and recorded.
        m_ffmpeg = writeStandIn(QStringLiteral("ffmpeg"), "cat >&2 <<'EOF'\n"
                                                          "Input #0, matroska,webm, from 'in.mkv':\n"
                                                          "  Duration: 00:10:00.00, start: 0.000000, bitrate: 800 kb/s\n"
                                                          "    Stream #0:0: Video: theora, yuv420p, 640x480, 25 fps, 25 tbr, 1k tbn\n"
                                                          "    Stream #0:1: Audio: vorbis, 48000 Hz, stereo, fltp\n"
                                                          "EOF\nexit 1\n");
        m_ffplay = writeStandIn(QStringLiteral("ffplay"), "exit 0\n");
        QVERIFY(!m_ffmpeg.isEmpty() && !m_ffplay.isEmpty());
        m_settings = TEncoderSettings();
        // This is shared state outside the test object, so a new temporary folder alone would not
        // clear what an earlier test left in it.
        FFmpegOutput.clear();
    }

    // A tag outside 0 to 100 gives 0 and is not moved to the nearer end: 110 becomes 0, not 100.
    void itemTags_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("percent");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("90") << 90 << 90;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("below 0") << -10 << 0;
        QTest::newRow("above 100") << 110 << 0;
    }
    void itemTags()
    {
        QFETCH(int, tag);
        QTEST(StartPercentFromTag(tag), "percent");
    }

    // Each item's data is its percentage, ten times its position: position 3 reads 30% and the
    // last, position 9, holds 90. The F or E in the object names tells the two menus apart. The
    // callbacks can stay empty because nothing here starts a preview.
    void buttonsCarryTheTenItems()
    {
        TNextGrid grid;
        QWidget window;
        TPreviewActions previews(&window, grid, {});
        for (QToolButton *button : {previews.PreviewFiltersButton(), previews.PreviewEncodingButton()}) {
            const QList<QAction *> items = button->menu()->actions();
            QCOMPARE(items.size(), StartFromItemCount);
            QCOMPARE(items.at(3)->text(), QStringLiteral("Start from 30%"));
            QCOMPARE(items.last()->data().toInt(), 90);
        }
        QCOMPARE(previews.PreviewFiltersButton()->menu()->actions().at(9)->objectName(), QStringLiteral("miStartF90"));
        QCOMPARE(previews.PreviewEncodingButton()->menu()->actions().at(0)->objectName(), QStringLiteral("miStartE0"));
    }

    // The actions have to follow the grid by themselves: rows are added and cleared through the
    // model, and the test calls nothing on previews to refresh them.
    void actionsNeedRows()
    {
        TNextGrid grid;
        SetupFileGrid(grid);
        QWidget window;
        TPreviewActions previews(&window, grid, {});
        QVERIFY(!previews.PreviewFiltersAction()->isEnabled());
        QVERIFY(!previews.PreviewEncodingAction()->isEnabled());
        QVERIFY(!previews.PreviewEncodingButton()->isEnabled());
        addRows(grid, mediaFile(QStringLiteral("in.mkv")));
        QVERIFY(previews.PreviewFiltersAction()->isEnabled());
        QVERIFY(previews.PreviewEncodingAction()->isEnabled());
        QVERIFY(previews.PreviewEncodingButton()->isEnabled());
        grid.Model().ClearRows();
        QVERIFY(!previews.PreviewFiltersAction()->isEnabled());
    }

    // Both previews through the window's buttons and items: the ffplay of the filter preview, and the
    // ffmpeg and ffplay that the encoding preview's script runs.
    void startOffsets_data()
    {
        // The banner gives 600 s, so 50% is 300 s and 90% is 540 s. The filter preview seeks
        // exactly there, while the encoding preview's input seek is 40 s earlier: 260 s and 500 s.
        // A chapter row starts at the chapter's own 60 s whatever the percentage, which makes 60 s
        // for ffplay and 60 - 40 = 20 s for the encode. The last column names an argument that
        // must not appear, such as the offset the whole file would have given.
        QTest::addColumn<bool>("encoding");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("tag"); // -1: the plain button
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("absent");
        const QString ffplay = QStringLiteral("ffplay");
        const QString ffmpeg = QStringLiteral("ffmpeg");
        QTest::newRow("filters, 50%") << false << 0 << 50 << ffplay << QStringList{"-ss", "0300.000", "-sn"} << "-t";
        QTest::newRow("filters, 90%") << false << 0 << 90 << ffplay << QStringList{"-ss", "0540.000"} << "-t";
        QTest::newRow("filters, 0%") << false << 0 << 0 << ffplay << QStringList{"-sn", "-window_title"} << "-ss";
        QTest::newRow("filters, button") << false << 0 << -1 << ffplay << QStringList{"-t", "0600.000"} << "-ss";
        QTest::newRow("filters, chapter from 50%")
            << false << 1 << 50 << ffplay << QStringList{"-ss", "0060.000", "-t", "0060.000"} << "0300.000";
        QTest::newRow("encoding, 50%") << true << 0 << 50 << ffmpeg << QStringList{"-ss", "0260.000", "-i"} << "-t";
        QTest::newRow("encoding, 90%") << true << 0 << 90 << ffmpeg << QStringList{"-ss", "0500.000", "-i"} << "-t";
        QTest::newRow("encoding, button") << true << 0 << -1 << ffmpeg << QStringList{"-f", "ogv", "-"} << "-ss";
        QTest::newRow("encoding, chapter from 90%")
            << true << 1 << 90 << ffmpeg << QStringList{"-ss", "0020.000", "-i"} << "0500.000";
    }
    void startOffsets()
    {
        QFETCH(bool, encoding);
        QFETCH(int, row);
        QFETCH(int, tag);
        QFETCH(QString, tool);
        QFETCH(QStringList, expected);
        QFETCH(QString, absent);
        const QString file = mediaFile(QStringLiteral("in.mkv"));
        TNextGrid grid;
        SetupFileGrid(grid);
        addRows(grid, file);
        grid.SetSelectedRow(row);
        QWidget window;
        // The settings and tools are handed over as functions. These read the members of this
        // test, so the previews see the values that init() has just set.
        TPreviewActions previews(&window, grid, {[this] { return m_settings; }, [this] { return m_ffmpeg; },
                                                  [this] { return m_ffplay; },
                                                  [this] { return m_dir->filePath(QStringLiteral("preview.sh")); }});
        bool fileRead = false;
        const auto run = [&](int itemTag) {
            // The counts are taken before the click, so the wait below is for the calls of this
            // run alone.
            const int ffmpegCalls = recordCount(QStringLiteral("ffmpeg"));
            const int ffplayCalls = recordCount(QStringLiteral("ffplay"));
            if (itemTag < 0)
                encoding ? previews.btnPreview_EncodingClick() : previews.btnPreview_FiltersClick();
            else
                encoding ? previews.StartFromPercent_Encoding(itemTag) : previews.StartFromPercent_Filters(itemTag);
            // The first preview reads the file (the next ones keep its facts); the encoding preview's
            // script runs ffmpeg once more, and ffplay.
            const int reads = fileRead ? 0 : 1;
            fileRead = true;
            // For the encoding preview the first run adds two ffmpeg records, the read and the
            // encode, and a later run adds one. The filter preview adds one for its first read and
            // none after that. Either way ffplay is called exactly once more.
            QTRY_VERIFY_WITH_TIMEOUT(recordCount(QStringLiteral("ffmpeg")) == ffmpegCalls + reads + (encoding ? 1 : 0)
                                         && recordCount(QStringLiteral("ffplay")) == ffplayCalls + 1,
                                     20000);
        };
        // The plain button forgets a start from a percentage.
        if (tag < 0)
            run(50);
        // For the plain button this is the second run, after one from 50%, so a remembered start
        // would show up as a "-ss" in its arguments.
        run(tag);
        QCOMPARE(previews.Start().FromPercent, tag >= 0);
        if (encoding)
            QCOMPARE(AppParams.BatPreview, m_dir->filePath(QStringLiteral("preview.sh")));
        // The last record is the one to check: with the encoding preview, ffmpeg's earlier records
        // include the read of the file.
        const QStringList args = recorded(tool, recordCount(tool) - 1);
        QVERIFY2(containsInOrder(args, expected), qPrintable(args.join(u'|')));
        QVERIFY2(!args.contains(absent), qPrintable(args.join(u'|')));
        QVERIFY(containsInOrder(args, {QStringLiteral("-i"), file}));
    }

    // The script quotes every word: whatever the name, ffmpeg and ffplay get exactly their lists, and
    // nothing in a name is run.
    void scriptQuoting_data()
    {
        // Each name holds characters that a shell would split, expand or act on if they stood
        // unquoted. Three of them would create a file named "pwned".
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "a  b.mkv";
        QTest::newRow("single quote") << "it's.mkv";
        QTest::newRow("double quote") << "say \"hi\".mkv";
        QTest::newRow("command") << "$(touch pwned).mkv";
        QTest::newRow("backticks") << "`touch pwned`.mkv";
        QTest::newRow("variable") << "$HOME ${PATH}.mkv";
        QTest::newRow("operators") << "a;touch pwned&|<x>.mkv";
        QTest::newRow("line break") << "two\nlines.mkv";
        QTest::newRow("backslash") << "back\\slash\\.mkv";
        QTest::newRow("glob and tilde") << "~*?[a].mkv";
        QTest::newRow("bang and hash") << "!#x.mkv";
        QTest::newRow("non-ASCII") << "Ünïcödé €.mkv";
    }
    void scriptQuoting()
    {
        QFETCH(QString, name);
        const QString file = mediaFile(name);
        QVERIFY(!file.isEmpty());
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(file), {50, true}, facts);
        QVERIFY(!ep.ArgsPreviewEncoding.isEmpty());
        const QString script = m_dir->filePath(QStringLiteral("preview.sh"));
        QVERIFY(StartEncodingPreview(script, ep));

        QVERIFY(ReadTestFile(script).startsWith("#!/bin/sh\n"));
        QVERIFY(ReadTestFile(script).endsWith("\n"));
        QVERIFY(QFile::permissions(script).testFlags(QFileDevice::ExeOwner | QFileDevice::ReadOwner));
        // PreparePreview has already used ffmpeg's call 0 to read the file, so the script's encode
        // is call 1. ffplay runs for the first time in the script, so its call is 0.
        QTRY_VERIFY_WITH_TIMEOUT(hasRecord(QStringLiteral("ffmpeg"), 1) && hasRecord(QStringLiteral("ffplay"), 0), 20000);
        QCOMPARE(recorded(QStringLiteral("ffmpeg"), 1), ep.ArgsPreviewEncoding);
        QCOMPARE(recorded(QStringLiteral("ffplay"), 0), ep.ArgsPreviewPlayer);
        QVERIFY(ep.ArgsPreviewEncoding.contains(file));
        // touch is given a relative name, so the file would land in the working directory of the
        // shell that ran it. Both the temporary folder and the test's own directory are searched.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("pwned"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("pwned")));
    }

    // The real ffmpeg takes the encoding preview's arguments: what it pipes to the player is Ogg video
    // (the stand-in player stores it).
    void realFFmpegPipesOggVideo()
    {
        m_ffmpeg = TestFFmpegPath();
        if (m_ffmpeg.isEmpty())
            QSKIP("no ffmpeg on PATH");
        const QString clip = m_dir->filePath(QStringLiteral("clip 'one'.mkv"));
        TestMediaSpec tiny;
        tiny.width = 64;
        tiny.height = 48;
        QCOMPARE(GenerateTestMedia(clip, tiny), QString());
        const QString piped = m_dir->filePath(QStringLiteral("piped.ogv"));
        // Keeps its standard input in a file instead of playing it. The path is quoted because it
        // becomes part of the script's text.
        m_ffplay = writeStandIn(QStringLiteral("player"), "cat > " + PosixQuote(piped).toUtf8() + "\nexit 0\n");
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(clip), {50, true}, facts);
        QVERIFY(StartEncodingPreview(m_dir->filePath(QStringLiteral("preview.sh")), ep));
        QTRY_VERIFY_WITH_TIMEOUT(hasRecord(QStringLiteral("player"), 0) && QFileInfo(piped).size() > 0, 20000);
        // The player's copy is complete once the shell has ended; the Ogg pages start at once.
        QTRY_VERIFY_WITH_TIMEOUT(ReadTestFile(piped).startsWith("OggS"), 20000);
        // The codec's name is in the Theora header at the beginning of the stream, so this does
        // not depend on the rest of the clip having arrived.
        QVERIFY(ReadTestFile(piped).contains("theora"));
    }

    // Pins the whole text: one pipeline in which ffplay reads ffmpeg's output from "-", and a
    // single newline at the end. A change to the window title or to the quoting has to be made
    // here too.
    void scriptText()
    {
        const QString file = mediaFile(QStringLiteral("in.mkv"));
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(file), {}, facts);
        const QString expected = QStringLiteral("#!/bin/sh\n") + PosixQuote(m_ffmpeg) + QLatin1Char(' ')
                                 + PosixQuoteArgs(ep.ArgsPreviewEncoding) + QStringLiteral(" | ") + PosixQuote(m_ffplay)
                                 + QStringLiteral(" -i - -window_title 'Kavrin - Conversion Preview - Press Q to exit!'\n");
        QCOMPARE(PreviewScriptText(ep), expected);
    }

    // A setting that is not a number builds no command line: no script is written or started.
    void noScriptForInvalidSettings()
    {
        m_settings.VideoBitrate = QStringLiteral("fast");
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(mediaFile(QStringLiteral("in.mkv"))), {}, facts);
        QCOMPARE(PreviewScriptText(ep), QString());
        const QString script = m_dir->filePath(QStringLiteral("preview.sh"));
        // Unusable settings are reported by a false result, whereas a tool that is missing raises
        // EOSError, as missingToolStartsNoScript() shows.
        QVERIFY(!StartEncodingPreview(script, ep));
        QVERIFY(!QFileInfo::exists(script));
    }

    // The encoding preview through its button with a setting it cannot use: no script is started, and
    // a warning box says why instead of nothing happening.
    void encodingPreviewSaysWhyItDoesNotStart_data()
    {
        QTest::addColumn<QString>("videoBitrate");
        QTest::addColumn<int>("startMinutes"); // 0: no start offset
        QTest::addColumn<QString>("expected");
        QTest::newRow("bit rate") << "fast" << 0 << "Video bitrate: fast";
        // 20 minutes are 1200 s, twice the 600 s that the banner gives as the file's length.
        QTest::newRow("start past the end") << "Auto" << 20 << "Start time: 1200.000";
    }
    void encodingPreviewSaysWhyItDoesNotStart()
    {
        QFETCH(QString, videoBitrate);
        QFETCH(int, startMinutes);
        QFETCH(QString, expected);
        m_settings.VideoBitrate = videoBitrate;
        // The row with 0 minutes leaves the start offset switched off, so its only fault is the
        // bit rate.
        m_settings.TimeStart = startMinutes > 0;
        m_settings.TimeStartOffset.Minutes = startMinutes;
        TNextGrid grid;
        SetupFileGrid(grid);
        addRows(grid, mediaFile(QStringLiteral("in.mkv")));
        QWidget window;
        const QString script = m_dir->filePath(QStringLiteral("preview.sh"));
        TPreviewActions previews(&window, grid, {[this] { return m_settings; }, [this] { return m_ffmpeg; },
                                                  [this] { return m_ffplay; }, [script] { return script; }});
        // Has to be alive before the click, since it records the message box that would otherwise
        // wait for someone to close it.
        FakePlatformServices services;
        previews.btnPreview_EncodingClick();
        QVERIFY(!QFileInfo::exists(script));
        QCOMPARE(services.calls.size(), 1);
        QCOMPARE(services.calls.at(0).kind, QStringLiteral("messageBox"));
        QCOMPARE(services.calls.at(0).caption, QStringLiteral("Kavrin"));
        // Only the beginning is compared, so further explanation may follow the name and value of
        // the setting.
        QVERIFY2(services.calls.at(0).text.startsWith(expected), qPrintable(services.calls.at(0).text));
        QCOMPARE(services.calls.at(0).owner, &window);
    }

    // The script runs its tools out of sight: one that is not there would fail unseen, so nothing is
    // started and the error says which.
    void missingToolStartsNoScript_data()
    {
        QTest::addColumn<bool>("ffplayMissing"); // false: ffmpeg is missing
        QTest::newRow("ffmpeg") << false;
        QTest::newRow("ffplay") << true;
    }
    void missingToolStartsNoScript()
    {
        QFETCH(bool, ffplayMissing);
        const QString missing = m_dir->filePath(QStringLiteral("no-tool"));
        (ffplayMissing ? m_ffplay : m_ffmpeg) = missing;
        TVideoFileInfo facts;
        // Stands outside the try block on purpose: preparing must get through even without ffmpeg,
        // and only the start may throw.
        const TEncodingParams ep = PreparePreview(source(mediaFile(QStringLiteral("in.mkv"))), {}, facts);
        const QString script = m_dir->filePath(QStringLiteral("preview.sh"));
        // QFAIL leaves the function by returning, so a start that does not throw never gets to the
        // checks below.
        try {
            StartEncodingPreview(script, ep);
            QFAIL("no error");
        } catch (const EOSError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(missing), error.what());
        }
        QVERIFY(!QFileInfo::exists(script));
    }

    // The full text is compared, so nothing of the old script may remain before or after the new
    // one.
    void scriptReplacesTheOldOne()
    {
        const QString script = m_dir->filePath(QStringLiteral("preview.sh"));
        QVERIFY(WriteTestFile(script, "#!/bin/sh\necho old\n"));
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(mediaFile(QStringLiteral("in.mkv"))), {}, facts);
        QVERIFY(StartEncodingPreview(script, ep));
        QCOMPARE(QString::fromUtf8(ReadTestFile(script)), PreviewScriptText(ep));
    }

    void filterPreviewRunsFFplayWithItsArguments()
    {
        const QString file = mediaFile(QStringLiteral("in.mkv"));
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(file), {50, true}, facts);
        // Milliseconds: the banner's 00:10:00.00 is 10 * 60 * 1000.
        QCOMPARE(facts.Duration, 600000.0);
        QStringList output;
        // The call returns the player's exit code once it has ended, so its record can be read at
        // once without waiting.
        QCOMPARE(RunFilterPreview(ep, output), 0);
        QCOMPARE(recorded(QStringLiteral("ffplay"), 0), ep.ArgsFFplay);
        QVERIFY(ep.ArgsFFplay.contains(QStringLiteral("Kavrin - in.mkv - Press Q to exit!")));
    }

    // Preparing needs only ffmpeg, so a missing ffplay is noticed no earlier than the run itself.
    void missingFFplayIsAnOSError()
    {
        m_ffplay = m_dir->filePath(QStringLiteral("no-ffplay"));
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(mediaFile(QStringLiteral("in.mkv"))), {}, facts);
        QStringList output;
        QVERIFY_THROWS_EXCEPTION(EOSError, RunFilterPreview(ep, output));
    }

    // A playing ffplay takes no keys on its standard input: it is ended, and its run returns.
    void closePreviewEndsThePlayer()
    {
        // exec puts sleep in the shell's place, so the process that gets ended is the sleeping one
        // and no child is left behind.
        m_ffplay = writeStandIn(QStringLiteral("slowplay"), "exec sleep 60\n");
        TVideoFileInfo facts;
        const TEncodingParams ep = PreparePreview(source(mediaFile(QStringLiteral("in.mkv"))), {}, facts);
        // RunFilterPreview does not return while the player runs, so the closing must come from a
        // timer that fires during that call. It waits for the record first, because before that
        // there may be no player to end.
        QTimer::singleShot(0, [this] {
            QTRY_VERIFY(hasRecord(QStringLiteral("slowplay"), 0));
            ClosePreview();
        });
        QStringList output;
        // Had the closing done nothing, sleep would finish after 60 s with 0 and this check would
        // fail.
        QVERIFY(RunFilterPreview(ep, output) != 0);
        QCOMPARE(ConsoleProcessInfo().Process, nullptr);
        ClosePreview(); // nothing runs: nothing happens
    }

    // Row 0 is a plain file and row 5 lies past the end; both give no chapter instead of an error.
    void rowChapter()
    {
        TNextGrid grid;
        SetupFileGrid(grid);
        addRows(grid, QStringLiteral("/v/in.mkv"));
        QVERIFY(!RowChapter(grid.Model(), 0));
        QVERIFY(!RowChapter(grid.Model(), 5));
        const std::optional<TMediaChapter> chapter = RowChapter(grid.Model(), 1);
        QVERIFY(chapter);
        QCOMPARE(chapter->StartTimeMs, 60000);
        QCOMPARE(chapter->EndTimeMs, 120000);
    }

    // With KAVRIN_RENDER_DIR set, the two buttons on a tool bar and the items' menu are drawn under a
    // light and a dark palette into PNG files there for review.
    void renderForReview()
    {
        const QString renderDir = qEnvironmentVariable("KAVRIN_RENDER_DIR");
        if (renderDir.isEmpty())
            QSKIP("KAVRIN_RENDER_DIR is not set");
        // Fusion draws its controls from the palette, so the dark colours set below really show in
        // the pictures.
        QApplication::setStyle(QStringLiteral("Fusion"));
        const QPalette light = QApplication::style()->standardPalette();
        QPalette dark = light;
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            dark.setColor(role, QColor(0x2B, 0x2B, 0x2B));
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
        for (const auto &[name, palette] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
            // Set before the widgets are made, so they are built and drawn with this palette.
            QApplication::setPalette(palette);
            TNextGrid grid;
            SetupFileGrid(grid);
            addRows(grid, QStringLiteral("/v/in.mkv"));
            QToolBar bar;
            TPreviewActions previews(&bar, grid, {});
            previews.SetImages(RenderMainImages());
            bar.addWidget(previews.PreviewFiltersButton());
            bar.addWidget(previews.PreviewEncodingButton());
            // The bar is never shown, so no window system gives it a size; without this the
            // picture would not fit its contents. The menu below needs the same.
            bar.resize(bar.sizeHint());
            // save() makes no folders, so the test fails if the one named by the variable does not
            // exist.
            QVERIFY(bar.grab().save(renderDir + QStringLiteral("/previews-bar-") + QLatin1String(name) + QStringLiteral(".png")));
            QMenu *menu = previews.PreviewFiltersButton()->menu();
            menu->resize(menu->sizeHint());
            QVERIFY(menu->grab().save(renderDir + QStringLiteral("/previews-menu-") + QLatin1String(name) + QStringLiteral(".png")));
        }
    }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(TestPreviews)
#include "tst_previews.moc"
