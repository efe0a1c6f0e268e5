#include "app/conversion/conversionrun.h"
#include "app/encoderpanels/encoderpanels.h"
#include "app/filelist/filegrid.h"
#include "app/mainwindow/conversionwindows.h"
#include "app/mainwindow/formmain.h"
#include "base/msgdialogs.h"
#include "components/nextgrid.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/commandline.h"
#include "core/consolerunner.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// What ffprobe says of a file: "ogg theora vorbis" and the duration in seconds.
struct Probe
{
    QString Streams;
    double Seconds = -1;
};

Probe probe(const QString &fileName)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=format_name,duration:stream=codec_name"), QStringLiteral("-of"),
                   QStringLiteral("default=nw=1"), fileName});
    process.waitForFinished(-1);
    Probe result;
    QStringList words;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("duration=")))
            result.Seconds = value.toDouble();
        else if (!value.isEmpty())
            words.append(value);
    }
    // ffprobe lists the streams before the format.
    if (!words.isEmpty())
        words.prepend(words.takeLast());
    result.Streams = words.join(QLatin1Char(' '));
    return result;
}

// Runs the real ffmpeg with the arguments and no input on its standard input, and writes what it
// printed to outputFile; its exit code, or -1 when it did not end by itself.
int runFFmpeg(const QStringList &arguments, const QString &outputFile)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(outputFile);
    process.start(TestFFmpegPath(), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// A host that records what the run shows, for the runs made without a window.
class RecordingHost : public TConversionHost
{
public:
    void DisableAll() override { Calls << QStringLiteral("DisableAll"); }
    void EnableAll() override { Calls << QStringLiteral("EnableAll"); }
    void CloseProgram() override { Calls << QStringLiteral("CloseProgram"); }
    void ShowProgress() override { Calls << QStringLiteral("ShowProgress"); }
    void ShowStatus(const QString &status, TColor color) override
    {
        Statuses << status;
        LastColor = color;
    }
    void AddErrorToLog(const QString &errorText, const QString &inputFile, const QString &outputFile,
                       const QString &parameters, int errorNo) override
    {
        Errors << QStringList{errorText, inputFile, outputFile, parameters, QString::number(errorNo)};
    }
    void ShowErrors(bool modal) override { Calls << (modal ? QStringLiteral("ShowErrors modal") : QStringLiteral("ShowErrors")); }

    QStringList Calls;
    QStringList Statuses;
    TColor LastColor = clNone;
    QList<QStringList> Errors;
};

// One Ogg page of the stream 1 whose body is `bodySize` bytes (no CRC: the check reads none).
QByteArray oggPage(qint64 granule, int bodySize)
{
    QByteArray page("OggS");
    page.append('\0').append('\0');
    for (int shift = 0; shift < 64; shift += 8)
        page.append(char(quint64(granule) >> shift & 0xFF));
    page.append(QByteArray("\1\0\0\0", 4)).append(QByteArray(8, '\0'));
    QByteArray lacing(bodySize / 255, char(255));
    lacing.append(char(bodySize % 255));
    page.append(char(lacing.size())).append(lacing).append(QByteArray(bodySize, 'x'));
    return page;
}

// With KAVRIN_RENDER_DIR set, the window is saved there as <name>.png for a look at it (under a
// dark palette too when KAVRIN_RENDER_DARK is set).
void renderIfAsked(QWidget &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("KAVRIN_RENDER_DIR");
    if (dir.isEmpty())
        return;
    if (qEnvironmentVariableIsSet("KAVRIN_RENDER_DARK")) {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
    }
    window.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Converting the checked rows of the file list with the real ffmpeg: through the main window, and
// through the run alone where a recording host shows what the windows would. Where what ffmpeg makes
// is not what a test is about, a stand-in answers with what the real ffmpeg said and made once.
class TestConversionRun : public QObject
{
    Q_OBJECT

    QTemporaryDir m_media;
    // The clip's length: the conversions are checked against it.
    static constexpr double ClipSeconds = 2.0;
    QString m_clip;
    // The real ffmpeg's facts of the clip ("-i" alone), and a conversion of the clip with what
    // ffmpeg printed while making it.
    QString m_analysis;
    QString m_converted;
    QString m_conversionLog;
    QByteArray m_convertedBytes;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<FakePlatformServices> m_platform;

    // A copy of the clip in the work folder under that name.
    QString clipCopy(const QString &name)
    {
        const QString path = m_work->filePath(name);
        if (!QFile::copy(m_clip, path))
            return {};
        return path;
    }

    // The progress and error windows as the program creates them after the main window; the
    // progress window's parser is the console runner's, watched by `watch` when given.
    void createSecondaryWindows(const std::function<void()> &watch = {})
    {
        FormProgress = new TFormProgress();
        FormErrors = new TFormErrors();
        if (!watch)
            return;
        const TConsoleLineEvent parser = ConsoleOutputParser;
        ConsoleOutputParser = [parser, watch](qint64 processId, const QString &line) {
            watch();
            parser(processId, line);
        };
    }

    static int addRow(TGridModel &model, const QString &path, bool checked = true)
    {
        const int row = model.AddRow();
        model.SetText(colFullFileName, row, path);
        model.SetText(colStatus, row, QStringLiteral("Ready"));
        model.SetChecked(colActive, row, checked);
        return row;
    }

    // The run's ffmpeg becomes a stand-in, the program folder's "ffmpeg", for inputs that are copies
    // of the clip: an analysis ("-i" alone) prints the real ffmpeg's facts of the clip; a conversion
    // adds a line to "ffmpeg.calls" and then runs `conversion`, where $last names its output. The
    // facts are the stand-in's alone: the MediaInfo library is not read beside it.
    [[nodiscard]] bool useStandIn(const QString &conversion)
    {
        const QString fileName = m_programDir->filePath(QStringLiteral("ffmpeg"));
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "case \"$*\" in *' -f ogv '*) ;; *) cat '%1'; exit 1 ;; esac\n"
                                              "echo >> \"$0.calls\"\n"
                                              "for last; do :; done\n"
                                              "%2\n")
                                   .arg(m_analysis, conversion);
        if (!WriteTestScript(fileName, script.toUtf8()))
            return false;
        AppParams.ffmpeg = fileName;
        AppParams.MediaInfoDll.clear();
        return true;
    }
    // The stand-in's conversion: it prints what the real ffmpeg printed while converting the clip and
    // writes that conversion.
    [[nodiscard]] QString standInConverts() const
    {
        return QStringLiteral("cat '%1'\ncat '%2' > \"$last\"").arg(m_conversionLog, m_converted);
    }
    // The real ffmpeg converts.
    [[nodiscard]] static QString realConversion()
    {
        return QStringLiteral("exec '%1' \"$@\"").arg(TestFFmpegPath());
    }
    // The conversion writes a few bytes into its output and then ends as `ending` says.
    [[nodiscard]] static QString partialThen(const QString &ending)
    {
        return QStringLiteral("printf partial > \"$last\"\n") + ending;
    }

    // A valid Ogg video of the clip's length. A copy of the clip's conversion (what the stand-in
    // writes) is one: that conversion is probed once, when it is made.
    void verifyOgv(const QString &fileName)
    {
        QVERIFY2(QFileInfo::exists(fileName), qPrintable(fileName));
        if (!m_convertedBytes.isEmpty() && ReadTestFile(fileName) == m_convertedBytes)
            return;
        const Probe facts = probe(fileName);
        QCOMPARE(facts.Streams, QStringLiteral("ogg theora vorbis"));
        QVERIFY2(qAbs(facts.Seconds - ClipSeconds) <= 0.1, qPrintable(QString::number(facts.Seconds)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (TestFFmpegPath().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
        QVERIFY(m_media.isValid());
        m_clip = m_media.filePath(QStringLiteral("clip.mkv"));
        const QString failure = GenerateTestMedia(
            m_clip, {ClipSeconds, true, 96, 64, 10, 1, 44100, {}, {"-c:v", "ffv1", "-c:a", "pcm_s16le"}});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        // Without an output ffmpeg ends with 1 after the facts.
        m_analysis = m_media.filePath(QStringLiteral("analysis.txt"));
        QCOMPARE(runFFmpeg({QStringLiteral("-i"), m_clip}, m_analysis), 1);
        m_converted = m_media.filePath(QStringLiteral("clip.ogv"));
        m_conversionLog = m_media.filePath(QStringLiteral("conversion.txt"));
        QCOMPARE(runFFmpeg({QStringLiteral("-i"), m_clip, QStringLiteral("-c:v"), QStringLiteral("libtheora"),
                            QStringLiteral("-c:a"), QStringLiteral("libvorbis"), QStringLiteral("-f"), QStringLiteral("ogv"),
                            m_converted},
                           m_conversionLog),
                 0);
        verifyOgv(m_converted);
        m_convertedBytes = ReadTestFile(m_converted);
        QVERIFY(!m_convertedBytes.isEmpty());
    }

    void init()
    {
        m_programDir = std::make_unique<QTemporaryDir>();
        m_work = std::make_unique<QTemporaryDir>();
        m_platform = std::make_unique<FakePlatformServices>();
        ConversionRunning = false;
        ConsoleOutputParser = nullptr;
        InitAppParams(AppParams, m_programDir->path());
        AppParams.MediaInfoDll = GetMediaInfoDllPath(AppParams, m_programDir->path());
    }

    void cleanup()
    {
        delete FormErrors;
        FormErrors = nullptr;
        delete FormProgress;
        FormProgress = nullptr;
        ConsoleOutputParser = nullptr;
        m_platform.reset();
        FreeMainGlobals();
        m_work.reset();
        m_programDir.reset();
    }

    void convertsThroughTheWindow_data()
    {
        QTest::addColumn<bool>("twoPass");
        QTest::newRow("one pass") << false;
        QTest::newRow("two passes") << true;
    }
    // Two rows, one of them unchecked; the checked one becomes a valid Ogg video file beside its
    // input, and a two-pass run leaves no work folder behind.
    void convertsThroughTheWindow()
    {
        QFETCH(bool, twoPass);
        TFormMain form(m_programDir->path());
        // The one pass is the real ffmpeg's from the analysis on; the two passes take the facts
        // from the stand-in.
        if (twoPass)
            QVERIFY(useStandIn(realConversion()));
        TEncoderSettings settings = form.SettingsPanels()->Settings();
        settings.Video2Pass = twoPass;
        form.SettingsPanels()->SetSettings(settings);
        TGridModel &model = form.Grid()->Model();
        const QString input = clipCopy(QStringLiteral("movie.mkv"));
        const QString skipped = clipCopy(QStringLiteral("other.mkv"));
        model.SetText(colFileName, addRow(model, input), QStringLiteral("movie.mkv"));
        model.SetText(colFileName, addRow(model, skipped, false), QStringLiteral("other.mkv"));
        form.InitControls(); // as after an add: Convert is enabled by the checked row

        bool lockedDuringRun = false;
        bool progressShown = false;
        bool rendered = false;
        createSecondaryWindows([&] {
            lockedDuringRun = ConversionRunning && !form.Grid()->isEnabled()
                              && !form.findChild<QAction *>(QStringLiteral("actConvert"))->isEnabled();
            progressShown = FormProgress->isVisible();
            if (!rendered && FormProgress->ProgressPosition() > 0) {
                rendered = true;
                renderIfAsked(*FormProgress, QStringLiteral("progress"));
                renderIfAsked(form, QStringLiteral("main-running"));
            }
        });
        form.findChild<QAction *>(QStringLiteral("actConvert"))->trigger();
        renderIfAsked(form, QStringLiteral("main-after"));

        verifyOgv(m_work->filePath(QStringLiteral("movie.ogv")));
        QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("other.ogv"))));
        QCOMPARE(model.Text(colStatus, 0), QStringLiteral("Done"));
        QCOMPARE(model.Text(colStatus, 1), QStringLiteral("Ready"));
        QCOMPARE(ErrorCount, 0);
        QVERIFY(lockedDuringRun);
        QVERIFY(!ConversionRunning);
        QVERIFY(form.Grid()->isEnabled());
        QVERIFY(form.findChild<QAction *>(QStringLiteral("actConvert"))->isEnabled());
        QCOMPARE(form.windowTitle(), BuildBits == 64 ? QStringLiteral("Kavrin 1.3  [64-bit]")
                                                     : QStringLiteral("Kavrin 1.3  [32-bit]"));
        QCOMPARE(TwoPassConversion, twoPass);
        QVERIFY(!QFileInfo::exists(AppParams.LogDir));
        QVERIFY(!QFileInfo::exists(m_programDir->filePath(QStringLiteral("ffmpeg2pass-0.log"))));
        QVERIFY(m_platform->calls.isEmpty());
        QVERIFY(progressShown);
        QVERIFY(!FormProgress->isVisible()); // "Close this window after conversion" is checked
        QCOMPARE(FormProgress->StatusText(), QStringLiteral("Done"));
        QCOMPARE(FormProgress->ProgressPosition(), 100);
        QCOMPARE(FormProgress->windowTitle(), QStringLiteral("Progress"));
        QCOMPARE(FormProgress->AbortAction()->text(), QStringLiteral("Close"));
        QVERIFY(!FormErrors->isVisible());
    }

    // A file that ffmpeg cannot read becomes a record of the error window, which is shown after the
    // run with the count in its caption.
    void failedRunThroughTheWindow()
    {
        TFormMain form(m_programDir->path());
        createSecondaryWindows();
        const QString bad = m_work->filePath(QStringLiteral("bad.mkv"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no media here\n");
        file.close();
        addRow(form.Grid()->Model(), bad);
        addRow(form.Grid()->Model(), clipCopy(QStringLiteral("good.mkv")));
        form.InitControls();
        form.findChild<QAction *>(QStringLiteral("actConvert"))->trigger();

        QCOMPARE(form.Grid()->Model().Text(colStatus, 0), QStringLiteral("Error (1)"));
        QCOMPARE(form.Grid()->Model().Text(colStatus, 1), QStringLiteral("Done"));
        verifyOgv(m_work->filePath(QStringLiteral("good.ogv")));
        QVERIFY(FormErrors->isVisible());
        renderIfAsked(*FormErrors, QStringLiteral("errors"));
        renderIfAsked(*FormProgress, QStringLiteral("progress-failed"));
        QCOMPARE(FormErrors->windowTitle(), QStringLiteral("Errors (1)"));
        const QStringList log = FormErrors->LogLines();
        QVERIFY(log.contains(QStringLiteral("Error # 1")));
        QVERIFY(log.contains(QStringLiteral("Input file: \"%1\"").arg(bad)));
        QVERIFY(log.contains(QStringLiteral("ExitCode: 1")));
        // The record holds ffmpeg's output without its noise.
        const qsizetype exitLine = log.indexOf(QStringLiteral("ExitCode: 1"));
        QVERIFY(exitLine + 1 < log.size());
        QVERIFY(std::none_of(log.begin(), log.end(), [](const QString &line) {
            return line.startsWith(QLatin1String("ffmpeg version")) || line.startsWith(QLatin1String("  configuration:"));
        }));
    }

    // The progress window shows one file at a time: at every output line its input stands beside its
    // own output, and a caption with a percentage has the file's number and the bar at that percentage.
    void progressWindowShowsOneFileAtATime()
    {
        TFormMain form(m_programDir->path());
        QVERIFY(useStandIn(standInConverts()));
        TGridModel &model = form.Grid()->Model();
        QStringList inputs;
        for (const char *name : {"first.mkv", "second.mkv", "third.mkv"}) {
            inputs << clipCopy(QLatin1String(name));
            addRow(model, inputs.constLast());
        }
        form.InitControls();
        QStringList mismatches;
        createSecondaryWindows([&] {
            const QString input = FormProgress->ValueText("lblInputFile");
            const QString output = FormProgress->ValueText("lblOutputFile");
            if (!output.isEmpty() && QFileInfo(output).completeBaseName() != QFileInfo(input).completeBaseName())
                mismatches << input + QStringLiteral(" beside ") + output;
            const QString caption = FormProgress->windowTitle();
            const QString expected = QStringLiteral("Progress %1% (%2 / 3)")
                                         .arg(FormProgress->ProgressPosition())
                                         .arg(inputs.indexOf(input) + 1);
            if (caption != QStringLiteral("Progress") && caption != expected)
                mismatches << caption + QStringLiteral(" for ") + input + QStringLiteral(" with the bar at ")
                                  + QString::number(FormProgress->ProgressPosition());
        });
        form.findChild<QAction *>(QStringLiteral("actConvert"))->trigger();

        mismatches.removeDuplicates();
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
        for (int row = 0; row < inputs.size(); ++row)
            QCOMPARE(model.Text(colStatus, row), QStringLiteral("Done"));
    }

    void scriptExport_data()
    {
        QTest::addColumn<bool>("twoPass");
        QTest::addColumn<QStringList>("names");
        const QStringList names{QStringLiteral("it's \"q\" $HOME `id` a;b 100%"), QStringLiteral("-lead"),
                                QStringLiteral("new\nline")};
        QTest::newRow("one pass") << false << names;
        QTest::newRow("two passes") << true << names.mid(0, 1);
    }
    // The script export converts nothing itself; the script, run by the shell with Enter fed to its
    // last line, makes the files the run would have made, whatever the names hold. The names reach
    // the stand-in's conversions; the two passes are the real ffmpeg's, the second reading what the
    // first left in the work folder.
    void scriptExport()
    {
        QFETCH(bool, twoPass);
        QFETCH(QStringList, names);
        TFormMain form(m_programDir->path());
        QVERIFY(useStandIn(twoPass ? realConversion() : standInConverts()));
        TEncoderSettings settings = form.SettingsPanels()->Settings();
        settings.Video2Pass = twoPass;
        form.SettingsPanels()->SetSettings(settings);
        TGridModel &model = form.Grid()->Model();
        for (const QString &name : names)
            addRow(model, clipCopy(name + QStringLiteral(".mkv")));
        const QString script = m_work->filePath(QStringLiteral("convert.sh"));

        const TConversionOutcome outcome = actConvertExecute(form, script);
        QVERIFY(outcome.ReachedEnd);
        QVERIFY(!BatExportMode);
        for (const QString &name : names)
            QVERIFY(!QFileInfo::exists(m_work->filePath(name + QStringLiteral(".ogv"))));
        QCOMPARE(model.Text(colStatus, 0), QStringLiteral("Ready"));
        QVERIFY(QFileInfo(script).permissions().testFlag(QFile::ExeOwner));

        // ffmpeg reads its standard input too (for "q"): Enter comes when the script asks for it.
        QProcess shell;
        shell.setWorkingDirectory(m_work->path());
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("/bin/sh"), {script});
        QByteArray printed;
        while (!printed.contains("Press Enter") && shell.waitForReadyRead(120000))
            printed += shell.readAll();
        shell.write("\n");
        shell.closeWriteChannel();
        QVERIFY2(shell.waitForFinished(120000), printed.constData());
        QCOMPARE(shell.exitCode(), 0);
        for (const QString &name : names)
            verifyOgv(m_work->filePath(name + QStringLiteral(".ogv")));
    }

    // The Convert action pressed again while a run goes on starts nothing.
    void convertCannotStartTwice()
    {
        TFormMain form(m_programDir->path());
        QVERIFY(useStandIn(standInConverts()));
        addRow(form.Grid()->Model(), clipCopy(QStringLiteral("movie.mkv")));
        form.InitControls();
        int nestedRuns = 0;
        ConsoleOutputParser = [&](qint64, const QString &) {
            const TConversionOutcome nested = actConvertExecute(form);
            nestedRuns += nested.CheckedCount;
            form.findChild<QAction *>(QStringLiteral("actConvert"))->trigger();
        };
        const TConversionOutcome outcome = actConvertExecute(form);
        QCOMPARE(outcome.CheckedCount, 1);
        QCOMPARE(nestedRuns, 0);
        QCOMPARE(form.Grid()->Model().Text(colStatus, 0), QStringLiteral("Done"));
        QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("movie_001.ogv"))));
    }

    void failedRun_data()
    {
        QTest::addColumn<QString>("standIn"); // how the stand-in fails; empty: the real ffmpeg
        QTest::addColumn<bool>("mediaInput");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("failedPass"); // 0: the one pass
        QTest::newRow("not a media file") << QString() << false << 1 << 1 << "Error (1)" << 0;
        QTest::newRow("partial output, exit 1") << QStringLiteral("exit 1") << true << 1 << 1 << "Error (1)" << 0;
        QTest::newRow("killed") << QStringLiteral("kill -KILL $$") << true << 1 << 137 << "Error (137)" << 0;
        // A failed first pass is not followed by the second.
        QTest::newRow("two passes, the first fails") << QStringLiteral("exit 1") << true << 2 << 1 << "Error = 1" << 1;
        QTest::newRow("two passes, the second fails")
            << QStringLiteral("case \"$*\" in *' -pass 2 '*) exit 2 ;; esac") << true << 2 << 2 << "Error = 2" << 2;
    }
    // A failed run becomes an error record, its output is deleted, the input stays, and the next
    // file is converted.
    void failedRun()
    {
        QFETCH(QString, standIn);
        QFETCH(bool, mediaInput);
        QFETCH(int, passes);
        QFETCH(int, exitCode);
        QFETCH(QString, status);
        QFETCH(int, failedPass);
        if (!standIn.isEmpty())
            QVERIFY(useStandIn(partialThen(standIn)));
        const QString bad = m_work->filePath(QStringLiteral("bad.mkv"));
        if (mediaInput) {
            QVERIFY(QFile::copy(m_clip, bad));
        } else {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("no media here\n");
        }
        const QByteArray inputBytes = [&] {
            QFile file(bad);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), bad);
        RecordingHost host;
        TEncoderSettings settings;
        settings.Video2Pass = passes == 2;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();

        QCOMPARE(outcome.ErrorCount, 1);
        QCOMPARE(ErrorCount, 1);
        QCOMPARE(ng.Model().Text(colStatus, 0), status);
        QCOMPARE(host.LastColor, AppParams.ColorError);
        QCOMPARE(host.Errors.size(), 1);
        const QStringList record = host.Errors.first();
        QVERIFY2(record.at(0).startsWith(QStringLiteral("ExitCode: %1\r\n").arg(exitCode)), qPrintable(record.at(0)));
        QCOMPARE(record.at(1), bad);
        QCOMPARE(record.at(2), m_work->filePath(QStringLiteral("bad.ogv")));
        const TEncodingParams &ep = run.EncParams();
        const QString passLines[]{ep.Params_OnePass, ep.Params_1stPass, ep.Params_2ndPass};
        QCOMPARE(record.at(3), passLines[failedPass]);
        if (!standIn.isEmpty()) {
            QFile calls(AppParams.ffmpeg + QStringLiteral(".calls"));
            QVERIFY(calls.open(QIODevice::ReadOnly));
            QCOMPARE(calls.readAll().count('\n'), std::max(failedPass, 1));
        }
        QCOMPARE(record.at(4), QStringLiteral("1"));
        QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("bad.ogv"))));
        QFile input(bad);
        QVERIFY(input.open(QIODevice::ReadOnly));
        QCOMPARE(input.readAll(), inputBytes);
        QVERIFY(host.Calls.contains(QStringLiteral("ShowErrors")));
        QVERIFY(m_platform->calls.isEmpty());
    }

    void abort_data()
    {
        QTest::addColumn<QString>("abortAt"); // the first output line holding this text
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("outputLeft");
        QTest::newRow("while encoding, delete") << QStringLiteral("Output #0") << IDYES << true << false;
        QTest::newRow("while encoding, keep") << QStringLiteral("Output #0") << IDNO << true << true;
        QTest::newRow("while reading the input") << QStringLiteral("Input #0") << IDYES << false << false;
    }
    // An abort marks the file, ends the loop and asks about the output only when this run had
    // started writing it.
    void abort()
    {
        QFETCH(QString, abortAt);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, outputLeft);
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), clipCopy(QStringLiteral("first.mkv")));
        addRow(ng.Model(), clipCopy(QStringLiteral("second.mkv")));
        // The run's steps after its output lines are the subject, not how ffmpeg answers "q".
        QVERIFY(useStandIn(standInConverts()));
        ConsoleOutputParser = [&](qint64, const QString &line) {
            if (!AbortRequested && line.contains(abortAt)) {
                AbortRequested = true;
                WriteToChildStdin(QStringLiteral("q"));
            }
        };
        m_platform->buttonAnswers = {answer};
        RecordingHost host;
        TEncoderSettings settings;
        settings.AfterConversion = 1;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();

        QVERIFY(outcome.Aborted);
        QVERIFY(!AbortRequested);
        QCOMPARE(ng.Model().Text(colStatus, 0), QStringLiteral("Aborted"));
        QCOMPARE(ng.Model().Text(colStatus, 1), QStringLiteral("Ready"));
        QCOMPARE(m_platform->calls.size(), asked ? 1 : 0);
        QCOMPARE(QFileInfo::exists(m_work->filePath(QStringLiteral("first.ogv"))), outputLeft);
        QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("second.ogv"))));
        QVERIFY(!host.Calls.contains(QStringLiteral("CloseProgram")));
    }

    void outputState_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "missing": no file
        QTest::addColumn<int>("state");
        const QByteArray headers = oggPage(0, 30) + oggPage(0, 300) + oggPage(-1, 4000) + oggPage(0, 600);
        QTest::newRow("missing") << QByteArray("missing") << int(TOutputState::Missing);
        QTest::newRow("empty") << QByteArray() << int(TOutputState::Empty);
        QTest::newRow("headers only") << headers << int(TOutputState::NoMedia);
        QTest::newRow("a frame") << headers + oggPage(64, 100) << int(TOutputState::Media);
        QTest::newRow("a packet over two pages") << headers + oggPage(-1, 60000) + oggPage(2205, 10) << int(TOutputState::Media);
        QTest::newRow("not Ogg") << QByteArray("partial") << int(TOutputState::NoMedia);
        QTest::newRow("cut inside a page header") << headers + oggPage(64, 100).left(20) << int(TOutputState::NoMedia);
    }
    // Only a well-formed Ogg file in which a page completes a frame or audio samples is converted media.
    void outputState()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        const QString fileName = m_work->filePath(QStringLiteral("out.ogv"));
        if (bytes != "missing") {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        QCOMPARE(int(ConvertedOutputState(fileName)), state);
    }

    void outputWithoutMedia_data()
    {
        QTest::addColumn<QString>("standIn"); // how the stand-in's conversion ends after its bytes; empty: the real ffmpeg converts
        QTest::addColumn<QString>("params");  // extra ffmpeg parameters
        QTest::addColumn<bool>("twoPass");
        QTest::addColumn<QString>("reason");
        QTest::newRow("output disappears") << "rm -f \"$last\"; exit 0" << "" << false
                                           << "The output file \"%1\" does not exist after the conversion.";
        QTest::newRow("output disappears, two passes") << "rm -f \"$last\"; exit 0" << "" << true
                                                       << "The output file \"%1\" does not exist after the conversion.";
        QTest::newRow("output emptied") << ": > \"$last\"; exit 0" << "" << false << "The output file \"%1\" is empty.";
        QTest::newRow("no Ogg file") << "exit 0" << "" << false
                                     << "The output file \"%1\" holds no video frame and no audio sample.";
        QTest::newRow("start past the end in the extra options") << "" << "-ss 5" << false
                                                                 << "The output file \"%1\" holds no video frame and no audio sample.";
    }
    // ffmpeg ends with 0 but leaves no converted media: an error record, never "Done"; what is left of
    // the output goes, the input stays.
    void outputWithoutMedia()
    {
        QFETCH(QString, standIn);
        QFETCH(QString, params);
        QFETCH(bool, twoPass);
        QFETCH(QString, reason);
        QVERIFY(useStandIn(standIn.isEmpty() ? realConversion() : partialThen(standIn)));
        const QString input = clipCopy(QStringLiteral("movie.mkv"));
        const QString output = m_work->filePath(QStringLiteral("movie.ogv"));
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), input);
        RecordingHost host;
        TEncoderSettings settings;
        settings.Params = params;
        settings.Video2Pass = twoPass;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();

        QCOMPARE(outcome.ErrorCount, 1);
        QCOMPARE(ng.Model().Text(colStatus, 0), QStringLiteral("Error"));
        QCOMPARE(host.Statuses.last(), QStringLiteral("Error"));
        QCOMPARE(host.LastColor, AppParams.ColorError);
        QCOMPARE(host.Errors.size(), 1);
        const QStringList record = host.Errors.first();
        const QString head = QStringLiteral("ExitCode: 0\r\n") + reason.arg(output) + QStringLiteral("\r\n");
        QVERIFY2(record.at(0).startsWith(head), qPrintable(record.at(0)));
        QCOMPARE(record.at(2), output);
        QCOMPARE(record.at(3), twoPass ? run.EncParams().Params_2ndPass : run.EncParams().Params_OnePass);
        QVERIFY(!QFileInfo::exists(output));
        QCOMPARE(QFileInfo(input).size(), QFileInfo(m_clip).size());
        QVERIFY(host.Calls.contains(QStringLiteral("ShowErrors")));
        QVERIFY(m_platform->calls.isEmpty());
    }

    // A start at or past the end of the input stops the run with a message, before ffmpeg writes
    // anything.
    void startPastTheEndIsRefused()
    {
        QVERIFY(useStandIn(standInConverts()));
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), clipCopy(QStringLiteral("movie.mkv")));
        RecordingHost host;
        TEncoderSettings settings;
        settings.TimeStart = true;
        settings.TimeStartOffset = TTimeOffset{0, 0, 5, 0};
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();

        QVERIFY(!outcome.ReachedEnd);
        QCOMPARE(outcome.ErrorCount, 0);
        QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("movie.ogv"))));
        // The row that ended the run does not go on reading "Converting".
        QCOMPARE(ng.Model().Text(colStatus, 0), QStringLiteral("Error"));
        QCOMPARE(m_platform->calls.size(), 1);
        QCOMPARE(m_platform->calls.first().caption, QStringLiteral("Kavrin"));
        QCOMPARE(m_platform->calls.first().text,
                 QStringLiteral("Start time: 5.000\r\nThe start must lie before the end of the file (2.000)!"));
    }

    void inputsOfTheRunAreNeverOverwritten_data()
    {
        QTest::addColumn<bool>("script");
        QTest::newRow("converted") << false;
        QTest::newRow("script export") << true;
    }
    // "Overwrite it" with x.mkv and x.ogv in one run: x.mkv's output must not replace the input
    // x.ogv, in a conversion or in a script; both outputs get numbered names.
    void inputsOfTheRunAreNeverOverwritten()
    {
        QFETCH(bool, script);
        QVERIFY(useStandIn(standInConverts()));
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), clipCopy(QStringLiteral("x.mkv")));
        const QString ogvInput = clipCopy(QStringLiteral("x.ogv"));
        addRow(ng.Model(), ogvInput);
        RecordingHost host;
        TEncoderSettings settings;
        settings.OutputExists = oeOverwrite;
        const QString scriptFile = script ? m_work->filePath(QStringLiteral("convert.sh")) : QString();
        TConversionRun run(ng.Model(), settings, host, m_programDir->path(), scriptFile);
        const TConversionOutcome outcome = run.Execute();

        QCOMPARE(outcome.ErrorCount, 0);
        QFile input(ogvInput);
        QVERIFY(input.open(QIODevice::ReadOnly));
        QFile clip(m_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        QVERIFY(input.readAll() == clip.readAll());
        const QStringList outputs{m_work->filePath(QStringLiteral("x_001.ogv")), m_work->filePath(QStringLiteral("x_002.ogv"))};
        if (script) {
            QStringList written;
            for (const QString &line : run.Script().Lines()) {
                if (line.startsWith(QLatin1String("\"$ffmpeg\"")))
                    written << SplitParams(line).last();
            }
            QCOMPARE(written, outputs);
            return;
        }
        QCOMPARE(ng.Model().Text(colStatus, 0), QStringLiteral("OK - Renamed"));
        QCOMPARE(ng.Model().Text(colStatus, 1), QStringLiteral("OK - Renamed"));
        for (const QString &output : outputs)
            verifyOgv(output);
    }

    void overwrittenFileThatFFmpegNeverOpened_data()
    {
        QTest::addColumn<int>("passes");
        QTest::newRow("one pass") << 1;
        QTest::newRow("first of two passes") << 2;
    }
    // "Overwrite it" replaces an existing output with a converted file: a run that fails before
    // ffmpeg opened that file leaves it as it was.
    void overwrittenFileThatFFmpegNeverOpened()
    {
        QFETCH(int, passes);
        QVERIFY(useStandIn(QStringLiteral("exit 1")));
        const QString input = clipCopy(QStringLiteral("film.mkv"));
        const QString existing = m_work->filePath(QStringLiteral("film.ogv"));
        QVERIFY(WriteTestFile(existing, "the user's film"));
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), input);
        RecordingHost host;
        TEncoderSettings settings;
        settings.OutputExists = oeOverwrite;
        settings.Video2Pass = passes == 2;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();

        QCOMPARE(outcome.ErrorCount, 1);
        QCOMPARE(host.Errors.size(), 1);
        QCOMPARE(ReadTestFile(existing), QByteArray("the user's film"));
    }

    // Skipped files count as neither converted nor failed; the after-conversion choice applies.
    void skippedFile()
    {
        TNextGrid ng;
        SetupFileGrid(ng);
        const QString input = clipCopy(QStringLiteral("movie.mkv"));
        QFile existing(m_work->filePath(QStringLiteral("movie.ogv")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        addRow(ng.Model(), input);
        RecordingHost host;
        TEncoderSettings settings;
        settings.OutputExists = oeSkip;
        settings.AfterConversion = 1;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();
        QCOMPARE(ng.Model().Text(colStatus, 0), QStringLiteral("Skipped"));
        QCOMPARE(outcome.ErrorCount, 0);
        QVERIFY(QFileInfo::exists(existing.fileName()));
        QCOMPARE(existing.size(), 0);
        QCOMPARE(host.Calls, (QStringList{"DisableAll", "ShowProgress", "EnableAll", "CloseProgram"}));
    }

    // A chapter row converts its chapter's range into a file named for the chapter; the output gets
    // the input's modification time when the dates are kept.
    void chapterRowWithKeptDates()
    {
        QVERIFY(useStandIn(realConversion()));
        TNextGrid ng;
        SetupFileGrid(ng);
        const QString input = clipCopy(QStringLiteral("movie.mkv"));
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        {
            QFile file(input);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const int row = addRow(ng.Model(), ChapterRowIndent + input);
        ng.Model().SetNumber(colFileType, row, ChapterRowFileType);
        ng.Model().SetNumber(colChapterNo, row, 2);
        ng.Model().SetText(colChapterTitle, row, QStringLiteral("Intro"));
        ng.Model().SetNumber(colChapterStart, row, 500);
        ng.Model().SetNumber(colChapterEnd, row, 1500);
        RecordingHost host;
        TEncoderSettings settings;
        settings.KeepDates = true;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        QCOMPARE(run.Execute().ErrorCount, 0);

        const QString output = m_work->filePath(QStringLiteral("movie - 02 - Intro.ogv"));
        const Probe facts = probe(output);
        QCOMPARE(facts.Streams, QStringLiteral("ogg theora vorbis"));
        QVERIFY2(qAbs(facts.Seconds - 1.0) <= 0.1, qPrintable(QString::number(facts.Seconds)));
        QCOMPARE(QFileInfo(output).lastModified(), old);
        QCOMPARE(ng.Model().Text(colStatus, row), QStringLiteral("Done"));
    }

    // The HTML page asked for goes beside the output and follows its rule: a page of the user's under
    // that name is never replaced unless the rule says to overwrite, the pair is renamed or skipped
    // together. A page that cannot be written becomes a record of the error log, and the converted
    // file stays.
    void htmlPage_data()
    {
        QTest::addColumn<int>("outputExists");
        QTest::addColumn<QString>("inTheWay"); // at movie.html before the run: "", "page" or "folder"
        QTest::addColumn<QString>("output");   // empty: none made
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("pageWritten");
        QTest::newRow("written") << int(oeRename) << "" << "movie.ogv" << "Done" << true;
        QTest::newRow("the user's page, renamed with it") << int(oeRename) << "page" << "movie_001.ogv" << "OK - Renamed"
                                                          << true;
        QTest::newRow("the user's page, skipped with it") << int(oeSkip) << "page" << "" << "Skipped" << false;
        QTest::newRow("the user's page, overwritten") << int(oeOverwrite) << "page" << "movie.ogv" << "OK - Overwritten"
                                                      << true;
        QTest::newRow("a folder in its place") << int(oeOverwrite) << "folder" << "movie.ogv" << "OK - Overwritten"
                                               << false;
    }

    void htmlPage()
    {
        QFETCH(int, outputExists);
        QFETCH(QString, inTheWay);
        QFETCH(QString, output);
        QFETCH(QString, status);
        QFETCH(bool, pageWritten);
        QVERIFY(useStandIn(standInConverts()));
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), clipCopy(QStringLiteral("movie.mkv")));
        const QString userPage = m_work->filePath(QStringLiteral("movie.html"));
        if (inTheWay == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(userPage));
        else if (inTheWay == QLatin1String("page"))
            QVERIFY(WriteTestFile(userPage, "<p>my own page</p>"));
        RecordingHost host;
        TEncoderSettings settings;
        settings.SaveHtml = true;
        settings.OutputExists = outputExists;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();

        QCOMPARE(ng.Model().Text(colStatus, 0), status);
        const bool failed = inTheWay == QLatin1String("folder");
        QCOMPARE(outcome.ErrorCount, failed ? 1 : 0);
        if (output.isEmpty()) {
            QCOMPARE(QDir(m_work->path()).entryList(QDir::Files), (QStringList{"movie.html", "movie.mkv"}));
        } else {
            verifyOgv(m_work->filePath(output));
            const QString page = m_work->filePath(output.chopped(4) + QStringLiteral(".html"));
            QCOMPARE(QFileInfo(page).isFile(), pageWritten);
            if (pageWritten)
                QVERIFY(ReadTestFile(page).contains("<source src=\"" + output.toUtf8() + '"'));
        }
        if (inTheWay == QLatin1String("page") && status != QLatin1String("OK - Overwritten"))
            QCOMPARE(ReadTestFile(userPage), QByteArray("<p>my own page</p>"));
        if (failed) {
            QCOMPARE(host.Errors.size(), 1);
            QCOMPARE(host.Errors.first().mid(0, 3),
                     (QStringList{QStringLiteral("The HTML page \"%1\" could not be written.").arg(userPage),
                                  m_work->filePath(QStringLiteral("movie.mkv")), m_work->filePath(output)}));
        }
    }

    // Nothing checked: the run ends at once, the window is enabled again and nothing is asked.
    void noCheckedRow()
    {
        TNextGrid ng;
        SetupFileGrid(ng);
        addRow(ng.Model(), clipCopy(QStringLiteral("movie.mkv")), false);
        RecordingHost host;
        TEncoderSettings settings;
        settings.AfterConversion = 1;
        TConversionRun run(ng.Model(), settings, host, m_programDir->path());
        const TConversionOutcome outcome = run.Execute();
        QVERIFY(!outcome.ReachedEnd);
        QCOMPARE(host.Calls, (QStringList{"DisableAll", "EnableAll"}));
        QVERIFY(!ConversionRunning);
        QVERIFY(m_platform->calls.isEmpty());
    }

    void afterRunSteps_data()
    {
        QTest::addColumn<bool>("reachedEnd");
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("autoClose");
        QTest::addColumn<int>("silent");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("steps"); // shown errors (m modal), caption, close, power off

        QTest::newRow("done, nothing chosen") << true << 0 << false << false << false << 0 << 0 << "";
        QTest::newRow("done, close") << true << 0 << false << false << false << 0 << 1 << "close";
        QTest::newRow("done, power off") << true << 0 << false << false << false << 0 << 2 << "close poweroff";
        QTest::newRow("errors, power off not done") << true << 2 << false << false << false << 0 << 2 << "show caption";
        QTest::newRow("aborted, close not done") << true << 0 << true << false << false << 0 << 1 << "";
        QTest::newRow("forced abort hides the errors") << true << 1 << true << true << false << 0 << 1 << "caption";
        QTest::newRow("ended early") << false << 1 << false << false << true << 0 << 1 << "";
        QTest::newRow("auto close, no errors") << true << 0 << false << false << true << 0 << 0 << "close";
        QTest::newRow("auto close, errors") << true << 1 << false << false << true << 1 << 0 << "showm caption close";
        QTest::newRow("auto close, errors, forced") << true << 1 << true << true << true << 0 << 0 << "caption close";
        QTest::newRow("auto close, errors, silent 2") << true << 1 << false << false << true << 2 << 2 << "close";
    }
    void afterRunSteps()
    {
        QFETCH(bool, reachedEnd);
        QFETCH(int, errors);
        QFETCH(bool, aborted);
        QFETCH(bool, forced);
        QFETCH(bool, autoClose);
        QFETCH(int, silent);
        QFETCH(int, choice);
        QFETCH(QString, steps);
        TConversionOutcome outcome{reachedEnd, 1, errors, aborted, forced};
        TRunParams runParams;
        runParams.bAutoClose = autoClose;
        runParams.Silent = silent;
        const TAfterRunSteps result = AfterRunSteps(outcome, runParams, choice);
        QStringList words;
        if (result.ShowErrors)
            words << (result.ErrorsModal ? "showm" : "show");
        if (result.SetErrorsCaption)
            words << "caption";
        if (result.CloseProgram)
            words << "close";
        if (result.PowerOff)
            words << "poweroff";
        QCOMPARE(words.join(QLatin1Char(' ')), steps);
    }

    // The work folder goes with the log files; a folder holding anything else stays, and an empty
    // name touches nothing.
    void clearLogs()
    {
        const QString dir = m_work->filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(dir));
        for (const char *name : {"ffmpeg2pass-0.log", "ffmpeg2pass-0.log.mbtree", "x264_2pass.log"})
            QFile(QDir(dir).filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
        const QString preview = m_work->filePath(QStringLiteral("preview.sh"));
        QFile(preview).open(QIODevice::WriteOnly);
        ClearLogs(dir, preview);
        QVERIFY(!QFileInfo::exists(dir));
        QVERIFY(!QFileInfo::exists(preview));

        QVERIFY(QDir().mkpath(dir));
        const QString other = QDir(dir).filePath(QStringLiteral("keep.txt"));
        QFile(other).open(QIODevice::WriteOnly);
        ClearLogs(dir, QString());
        QVERIFY(QFileInfo::exists(other));
        ClearLogs(QString(), QString());
        QVERIFY(QFileInfo::exists(other));
    }
};

QTEST_MAIN(TestConversionRun)
#include "tst_conversionrun.moc"
