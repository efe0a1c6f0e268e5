#include "app/conversion/unattendedrun.h"
#include "app/encoderpanels/panelcontrols.h"
#include "base/msgdialogs.h"
#include "core/apppaths.h"
#include "tests/support/builtprogram.h"
#include "tests/support/fiforeleaser.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QtTest>
#include <QTcpServer>

#include <algorithm>
#include <cmath>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One unattended run of the built program and what it must leave; "%T" stands for the fixture
// folder, "%D" for a display that no server answers.
struct TRunCase
{
    QStringList arguments;
    int status = esConverted;
    QStringList present;     // files the run must leave
    QStringList absent;      // and files it must not
    QStringList messages;    // texts standard error must hold
    QStringList environment; // NAME=value, set in an environment without a display
    bool withTools = true;   // false: no ffmpeg on PATH
    bool bytes = false;      // the arguments hold bytes as "\0ooo", which a shell hands on as they are

    [[nodiscard]] TRunCase leaves(const QStringList &files) const { return with(&TRunCase::present, files); }
    [[nodiscard]] TRunCase leavesNo(const QStringList &files) const { return with(&TRunCase::absent, files); }
    [[nodiscard]] TRunCase says(const QStringList &texts) const { return with(&TRunCase::messages, texts); }
    [[nodiscard]] TRunCase in(const QStringList &entries) const { return with(&TRunCase::environment, entries); }
    [[nodiscard]] TRunCase withoutTools() const
    {
        TRunCase run = *this;
        run.withTools = false;
        return run;
    }
    [[nodiscard]] TRunCase inBytes() const
    {
        TRunCase run = *this;
        run.bytes = true;
        return run;
    }

private:
    [[nodiscard]] TRunCase with(QStringList TRunCase::*list, const QStringList &values) const
    {
        TRunCase run = *this;
        run.*list = values;
        return run;
    }
};

TRunCase runOf(const QStringList &arguments, int status = esConverted)
{
    TRunCase run;
    run.arguments = arguments;
    run.status = status;
    return run;
}

// A display number whose X socket does not exist.
QString unusedDisplay()
{
    for (int number = 99;; ++number)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
}

// A process of the running system, as /proc shows it.
struct TProc
{
    qint64 pid = 0;
    qint64 parent = 0;
    QStringList arguments;
};

QList<TProc> processes()
{
    QList<TProc> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray statText = stat.readAll();
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields[0] == "Z")
            continue;
        TProc proc{pid, fields[1].toLongLong(), {}};
        for (const QByteArray &argument : cmdline.readAll().split('\0'))
            if (!argument.isEmpty())
                proc.arguments << QString::fromLocal8Bit(argument);
        result << proc;
    }
    return result;
}

// Live ffmpeg processes whose command line mentions text (a folder of this test).
QList<TProc> ffmpegsMentioning(const QString &text)
{
    QList<TProc> result;
    for (const TProc &proc : processes())
        if (!proc.arguments.isEmpty() && proc.arguments[0].endsWith(QLatin1String("ffmpeg"))
            && proc.arguments.join(QLatin1Char(' ')).contains(text))
            result << proc;
    return result;
}

// Under an emulator every start of the program costs seconds of code translation, whatever the run
// does: there the rows named here show each kind of run once, and the native suite runs every row.
bool runsUnderEmulator(const char *row, std::initializer_list<const char *> shown)
{
    return !BuiltProgramEmulated()
           || std::any_of(shown.begin(), shown.end(), [row](const char *name) { return qstrcmp(row, name) == 0; });
}

constexpr auto NotUnderEmulator = "the native suite runs this row";

// The paths shown under an emulator: a conversion, a failing ffmpeg, a name of bytes, a binary profile.
const std::initializer_list<const char *> EmulatedPaths{"a missing file among others", "ffmpeg fails, -SILENT=0",
                                                         "a named file whose name is not UTF-8",
                                                         "profile that holds no settings"};

template<typename Predicate>
bool waitFor(Predicate done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(TUnattendedOutcome)
Q_DECLARE_METATYPE(TRunCase)

// How long a run may take before it counts as hung: far past what an emulated run on a busy machine takes
// (a run can wait for the others started ahead of it), and inside the test's own limit.
constexpr int RunLimitMs = 240000;

// The unattended run as scripts use it: the built program, started without a display, ends on
// every path with the exit status that tells what happened.
class TestUnattendedRun : public QObject
{
    Q_OBJECT

private:
    // A row of the paths table and its run, once started.
    struct TPathRun
    {
        QByteArray name;
        TRunCase run;
        std::unique_ptr<QProcess> program;
    };

    // A row of the two-runs table.
    struct TPairCase
    {
        QByteArray name;
        QStringList arguments;
        QStringList existing; // in the output folder before the runs
        QStringList outputs;  // what the runs leave beside those
        QStringList mayLeave; // and what they may leave too, as they happen to meet
    };
    // A row of the two-runs table and its runs, once started.
    struct TPairRun
    {
        TPairCase row;
        std::unique_ptr<QProcess> first;
        std::unique_ptr<QProcess> second;
    };

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_program;
    QString m_unusedDisplay = unusedDisplay();
    std::vector<TPathRun> m_pathRuns;
    std::vector<TPairRun> m_pairRuns;

    [[nodiscard]] QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    // The ffmpeg of the runs that name none, on their PATH (see initTestCase).
    [[nodiscard]] QString standInFFmpeg() const { return path(QStringLiteral("tools/ffmpeg")); }

    [[nodiscard]] QStringList expanded(QStringList texts) const
    {
        for (QString &text : texts)
            text.replace(QStringLiteral("%T"), m_folder).replace(QStringLiteral("%D"), m_unusedDisplay);
        return texts;
    }

    [[nodiscard]] QProcessEnvironment environment(const TRunCase &run) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("PATH"), run.withTools ? path(QStringLiteral("tools:")) + env.value(QStringLiteral("PATH"))
                                                         : path(QStringLiteral("empty")));
        for (const QString &entry : expanded(run.environment))
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        return env;
    }

    void start(QProcess &program, const TRunCase &run) const
    {
        program.setProcessEnvironment(environment(run));
        program.setWorkingDirectory(path(QStringLiteral("work")));
        if (run.bytes) {
            // A program's arguments are bytes; the shell's printf makes them from their escapes.
            const QString script = QStringLiteral("n=$#; for a in \"$@\"; do set -- \"$@\" \"$(printf '%b' \"$a\")\"; done; "
                                                  "shift $n; exec \"$@\"");
            program.start(QStringLiteral("/bin/sh"), QStringList{"-c", script, "sh"} + BuiltProgramCommand(m_program)
                                                          + expanded(run.arguments));
        } else {
            StartBuiltProgram(program, m_program, expanded(run.arguments));
        }
        QVERIFY(program.waitForStarted());
    }

    // The seconds of a file that ffprobe decodes to its end (counting its frames decodes every one)
    // without a single error; -1 otherwise.
    static double wholeSeconds(const QString &file)
    {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
                    {"-v", "error", "-count_frames", "-show_entries", "format=duration", "-of", "csv=p=0", file});
        if (!probe.waitForFinished(RunLimitMs) || probe.exitCode() != 0 || !probe.readAllStandardError().isEmpty())
            return -1;
        bool number = false;
        const double seconds = probe.readAllStandardOutput().trimmed().toDouble(&number);
        return number ? seconds : -1;
    }

    static QList<TPairCase> pairCases()
    {
        const QStringList none;
        const QStringList both{"show.ogv", "show_001.ogv"};
        return {
            {"renamed", none, none, both, none},
            {"renamed, two passes", {"-PROFILE=%T/twopass.ini"}, none, both, none},
            {"renamed with their pages", {"-HTML"}, none, both + QStringList{"show.html", "show_001.html"}, none},
            {"renamed beside the user's page", {"-HTML"}, {"show.html"},
             {"show_001.ogv", "show_002.ogv", "show_001.html", "show_002.html"}, none},
            {"skipped", {"-OVERWRITE=SKIP"}, none, {"show.ogv"}, none},
            {"overwritten", {"-OVERWRITE=OVERWRITE"}, {"show.ogv"}, {"show.ogv"}, {"show_001.ogv"}},
        };
    }
    static bool pairUnderEmulator(const char *row) { return runsUnderEmulator(row, {"renamed with their pages", "skipped"}); }

    // The output folder of a row of the two-runs table, and the folder where its runs meet (one the
    // stand-in's shell quotes safely: a name holds a "'").
    [[nodiscard]] QString togetherDir(const QByteArray &name) const { return path("together/" + QString::fromUtf8(name)); }
    [[nodiscard]] QString meetingDir(const QByteArray &name) const
    {
        return path("meeting/" + QString::fromUtf8(name).replace(u'\'', u'_'));
    }

    // Starts the two runs of a row. Their ffmpeg holds the first encode of each until two encodes
    // have begun (a second name matches) or the other run has ended (its pid, the one of the two
    // that is not the encode's parent, has gone): a run that skips starts none. The encodes are
    // ffmpeg's own.
    void startPair(TPairRun &pair) const
    {
        const QString outDir = togetherDir(pair.row.name);
        const QString meeting = meetingDir(pair.row.name);
        QVERIFY(QDir().mkpath(outDir) && QDir().mkpath(meeting));
        for (const QString &name : pair.row.existing)
            QVERIFY(WriteTestFile(outDir + u'/' + name, "the user's own"));
        const QString ffmpeg = meeting + QStringLiteral("/ffmpeg");
        QVERIFY(WriteTestScript(ffmpeg, QStringLiteral("#!/bin/sh\nmet() { set -- '%1'/encode.*; [ -e \"$2\" ]; }\n"
                                                     "other() { for run in $(cat '%1/runs' 2>/dev/null); do "
                                                     "[ \"$run\" = $PPID ] || echo $run; done; }\n"
                                                     "if [ \"$1\" = -y ]; then touch '%1/encode.'$$\n"
                                                     "while ! met && kill -0 $PPID 2>/dev/null; do o=$(other); "
                                                     "[ -n \"$o\" ] && ! kill -0 $o 2>/dev/null && break; sleep 0.02; done\n"
                                                     "exec '%2' \"$@\"; fi\nexec '%3' \"$@\"\n")
                                          .arg(meeting, TestFFmpegPath(), standInFFmpeg())
                                          .toLocal8Bit()));
        const QStringList common =
            QStringList{"-AUTOCONVERT", "-AUTOCLOSE", "-OUTDIR=" + outDir, "-FFMPEG=" + ffmpeg} + pair.row.arguments;
        pair.first = std::make_unique<QProcess>();
        pair.second = std::make_unique<QProcess>();
        start(*pair.first, runOf(common + QStringList{"%T/same1/show.mkv"}));
        start(*pair.second, runOf(common + QStringList{"%T/same2/show.mkv"}));
        // Written whole before its name is there.
        QVERIFY(WriteTestFile(meeting + QStringLiteral("/runs.part"),
                              QByteArray::number(pair.first->processId()) + ' ' + QByteArray::number(pair.second->processId())));
        QVERIFY(QFile::rename(meeting + QStringLiteral("/runs.part"), meeting + QStringLiteral("/runs")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = QDir(m_dir.path()).canonicalPath();
        // A program folder of its own, so the runs leave nothing in the build's.
        const QString built = BuiltProgram();
        QVERIFY(QDir().mkpath(path(QStringLiteral("program"))));
        m_program = path(QStringLiteral("program/") + QFileInfo(built).fileName());
        QVERIFY2(QFile::copy(built, m_program), qPrintable(built));
        for (const char *folder : {"work", "empty"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
        QVERIFY(!TestFFmpegPath().isEmpty());
        TestMediaSpec tiny;
        tiny.width = 64;
        tiny.height = 48;
        // The clip, its conversion, and a clip of two seconds: two inputs of one name in two folders,
        // the clip and that one, have outputs of different lengths that tell them apart.
        TestMediaSpec converted = tiny;
        converted.outputOptions = QStringList{"-c:v", "libtheora", "-c:a", "libvorbis"};
        TestMediaSpec twoSeconds = tiny;
        twoSeconds.seconds = 2;
        for (const char *folder : {"same1", "same2", "tools"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
        QCOMPARE(GenerateTestMedia({{path(QStringLiteral("clip.mkv")), tiny},
                                    {path(QStringLiteral("clip.ogv")), converted},
                                    {path(QStringLiteral("same2/show.mkv")), twoSeconds}}),
                 QString());
        QProcess banner;
        banner.setStandardErrorFile(path(QStringLiteral("clip.banner")));
        banner.start(TestFFmpegPath(), {"-i", path(QStringLiteral("clip.mkv"))});
        QVERIFY(banner.waitForFinished(RunLimitMs));
        // The runs' ffmpeg, unless one is named: starting ffmpeg costs far more than what it does with
        // the clip, and a run's outputs are what the test is about, not ffmpeg's work. A read or an
        // encode of the clip (or of a copy of it) gives the clip's banner or conversion, each made by
        // ffmpeg once; every other call is ffmpeg's own.
        QVERIFY(WriteTestScript(standInFFmpeg(),
                                QStringLiteral("#!/bin/sh\ncase \"$1 $2\" in\n"
                                               "'-i '*) if cmp -s \"$2\" '%1/clip.mkv'; then cat '%1/clip.banner' >&2; exit 1; fi ;;\n"
                                               "'-y -i') if cmp -s \"$3\" '%1/clip.mkv'; then for output; do :; done; "
                                               "exec cp '%1/clip.ogv' \"$output\"; fi ;;\nesac\nexec '%2' \"$@\"\n")
                                    .arg(m_folder, TestFFmpegPath())
                                    .toLocal8Bit()));
        QVERIFY(QFile::copy(path(QStringLiteral("clip.mkv")), path(QStringLiteral("clip2.mkv"))));
        QVERIFY(QFile::copy(path(QStringLiteral("clip.mkv")), path(QStringLiteral("same1/show.mkv"))));
        QFile broken(path(QStringLiteral("broken.mp4")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        QFile list(path(QStringLiteral("inputs.LST")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(path(QStringLiteral("clip2.mkv")).toUtf8() + '\n');
        QFile aFile(path(QStringLiteral("a file")));
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        QVERIFY(QFile::copy(path(QStringLiteral("clip.mkv")), path(QStringLiteral("  clip blank.mkv"))));
        QVERIFY(QFile::copy(path(QStringLiteral("clip.mkv")), path(QStringLiteral("clip.mkv "))));
        // An output that is there before its run, and an input that is its run's output file.
        for (const char *folder : {"skip", "self"}) {
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
            QVERIFY(QFile::copy(path(QStringLiteral("clip.mkv")), path(QLatin1String(folder) + QStringLiteral("/clip.ogv"))));
        }
        QFile badParams(path(QStringLiteral("badparams.ini")));
        QVERIFY(badParams.open(QIODevice::WriteOnly));
        badParams.write("[ADDITIONAL]\r\nAdditionalParams=-metadata \"title\r\n");
        QFile wrongProfile(path(QStringLiteral("wrong.ini")));
        QVERIFY(wrongProfile.open(QIODevice::WriteOnly));
        wrongProfile.write("[VIDEO]\r\nVideoCodec=99\r\n[AUDIO]\r\nAudioBitrate=xyz\r\n");
        QFile garbage(path(QStringLiteral("garbage.ini")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10));
        // Media files whose names are not valid UTF-8 (and one whose name is), and a list naming one.
        QVERIFY(QDir().mkpath(path(QStringLiteral("raw"))));
        QVERIFY(QFile::copy(path(QStringLiteral("clip.mkv")), path(QStringLiteral("raw/fine.mkv"))));
        const QByteArray clip = ReadTestFile(path(QStringLiteral("clip.mkv")));
        for (const QByteArray &name : {QByteArray("ok\xe9.mkv"), QByteArray("\xff\xfe.mkv")}) {
            const int file = ::open((QFile::encodeName(path(QStringLiteral("raw"))) + '/' + name).constData(),
                                    O_CREAT | O_WRONLY | O_TRUNC, 0644);
            QVERIFY(file >= 0);
            QCOMPARE(::write(file, clip.constData(), size_t(clip.size())), ssize_t(clip.size()));
            QCOMPARE(::close(file), 0);
        }
        QVERIFY(WriteTestFile(path(QStringLiteral("raw.lst")), QFile::encodeName(path(QStringLiteral("raw"))) + "/ok\xe9.mkv\n"
                                                                  + path(QStringLiteral("clip2.mkv")).toUtf8() + '\n'));
        QVERIFY(WriteTestFile(path(QStringLiteral("twopass.ini")), "[VIDEO]\r\nVideoBitrate=200\r\nVideo2Pass=1\r\n"));
    }

    void cleanupTestCase() { QVERIFY(RemoveTestTree(path(QStringLiteral("raw")))); }

    void exitStatus_data()
    {
        QTest::addColumn<TUnattendedOutcome>("outcome");
        QTest::addColumn<int>("status");
        const TUnattendedOutcome converted{.CheckedRows = 2, .ReachedEnd = true};
        QTest::newRow("converted") << converted << int(esConverted);
        QTest::newRow("no rows") << TUnattendedOutcome{} << int(esNoInput);
        QTest::newRow("no ffmpeg") << TUnattendedOutcome{.FFmpegFound = false} << int(esNoFFmpeg);
        QTest::newRow("no ffmpeg, rows") << TUnattendedOutcome{.FFmpegFound = false, .CheckedRows = 1} << int(esNoFFmpeg);
        QTest::newRow("failed") << TUnattendedOutcome{.CheckedRows = 2, .ReachedEnd = true, .ErrorCount = 1}
                                << int(esConversionFailed);
        QTest::newRow("stopped early") << TUnattendedOutcome{.CheckedRows = 2} << int(esRunStopped);
        QTest::newRow("aborted") << TUnattendedOutcome{.CheckedRows = 2, .ErrorCount = 1, .Aborted = true}
                                 << int(esAborted);
        QTest::newRow("SIGINT") << TUnattendedOutcome{.Signal = SIGINT, .CheckedRows = 2, .ReachedEnd = true} << 130;
        QTest::newRow("SIGTERM, nothing") << TUnattendedOutcome{.Signal = SIGTERM} << 143;
        QTest::newRow("a name the program cannot handle")
            << TUnattendedOutcome{.CheckedRows = 2, .ReachedEnd = true, .NonTextNames = 1} << int(esConversionFailed);
        QTest::newRow("only names the program cannot handle") << TUnattendedOutcome{.NonTextNames = 2}
                                                             << int(esConversionFailed);
        QTest::newRow("such a name, aborted")
            << TUnattendedOutcome{.CheckedRows = 2, .Aborted = true, .NonTextNames = 1} << int(esAborted);
    }
    void exitStatus()
    {
        QFETCH(TUnattendedOutcome, outcome);
        QFETCH(int, status);
        QCOMPARE(UnattendedExitStatus(outcome), status);
    }

    // After a stop nothing waits for a person: a question is answered No, a box only with OK is OK.
    void stoppedServicesRefuse_data()
    {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes/no") << (MB_YESNO | MB_ICONQUESTION) << IDNO;
        QTest::newRow("yes/no/cancel") << MB_YESNOCANCEL << IDNO;
        QTest::newRow("ok/cancel") << MB_OKCANCEL << IDCANCEL;
        QTest::newRow("ok") << (MB_OK | MB_ICONWARNING) << IDOK;
    }
    void stoppedServicesRefuse()
    {
        QFETCH(unsigned, flags);
        QFETCH(int, answer);
        TStoppedPlatformServices services;
        QCOMPARE(services.messageBox(QStringLiteral("Delete?"), QStringLiteral("Kavrin"), nullptr, flags), answer);
        QVERIFY(!services.powerOff());
        QVERIFY(services.browseForFolder(QString(), QString(), nullptr).isEmpty());
    }

    // Every path of an unattended run ends by itself with its status and says on standard error
    // what went wrong; what it leaves is checked too. The runs do not depend on one another: each is
    // started ahead of its row, as many at a time as the machine has cores.
    static QList<std::pair<QByteArray, TRunCase>> pathCases()
    {
        QList<std::pair<QByteArray, TRunCase>> cases;
        const QStringList unattended{"-AUTOCONVERT", "-AUTOCLOSE"};
        const auto row = [&cases, &unattended](const QString &name, TRunCase run) {
            run.arguments = unattended + run.arguments;
            cases.append({name.toUtf8(), run});
        };
        row("no such file",
            runOf({"%T/missing.mkv"}, esNoInput).says({"the input \"%T/missing.mkv\" does not exist"}));
        row("a folder without media files", runOf({"%T/empty"}, esNoInput));
        row("a missing file among others", runOf({"%T/clip.mkv", "%T/missing.mkv", "-OUTDIR=%T/some"})
                                               .leaves({"some/clip.ogv"})
                                               .says({"the input \"%T/missing.mkv\" does not exist"}));
        row("a name beginning with blanks",
            runOf({"%T/  clip blank.mkv", "-OUTFILE=%T/blank/named.ogv"}).leaves({"blank/named.ogv"}));
        row("a name ending with a blank", runOf({"%T/clip.mkv ", "-OUTDIR=%T/ending"}, esNoInput)
                                              .leavesNo({"ending/clip.ogv"})
                                              .says({"the input \"%T/clip.mkv \" is not a media file"}));
        row("a blank makes another name", runOf({" %T/clip.mkv", "-OUTDIR=%T/trimmed"}, esNoInput)
                                              .leavesNo({"trimmed/clip.ogv"})
                                              .says({"the input \"%T/work/ %T/clip.mkv\" does not exist"}));
        row("no ffmpeg", runOf({"%T/clip.mkv", "-OUTDIR=%T/noff"}, esNoFFmpeg).leavesNo({"noff/clip.ogv"}).withoutTools());
        row("named ffmpeg missing", runOf({"-FFMPEG=%T/none/ffmpeg", "%T/clip.mkv", "-OUTDIR=%T/namedff"}, esNoFFmpeg)
                                        .leavesNo({"namedff/clip.ogv"})
                                        .says({"the ffmpeg \"%T/none/ffmpeg\" does not exist"}));
        // A profile that cannot be used as it is: no other settings convert in its place.
        const QString notStarted = QStringLiteral("The automatic conversion does not start");
        row("profile missing", runOf({"-PROFILE=%T/none.ini", "%T/clip.mkv", "-OUTDIR=%T/noprofile"}, esRunStopped)
                                   .leavesNo({"noprofile/clip.ogv"})
                                   .says({"The profile \"%T/none.ini\" does not exist.", notStarted}));
        row("profile with values that are not valid",
            runOf({"-PROFILE=%T/wrong.ini", "%T/clip.mkv", "-OUTDIR=%T/wrongprofile"}, esRunStopped)
                .leavesNo({"wrongprofile/clip.ogv"})
                .says({"These values of the profile \"%T/wrong.ini\" are not valid", "VideoCodec=99\nAudioBitrate=xyz",
                       notStarted}));
        row("profile that holds no settings",
            runOf({"-PROFILE=%T/garbage.ini", "%T/clip.mkv", "-OUTDIR=%T/garbage", "-SILENT=2"}, esRunStopped)
                .leavesNo({"garbage/clip.ogv"})
                .says({"The file \"%T/garbage.ini\" holds no encoder settings", notStarted}));
        row("invalid extra parameters",
            runOf({"-PROFILE=%T/badparams.ini", "%T/clip.mkv", "-OUTDIR=%T/badparams"}, esRunStopped)
                .leavesNo({"badparams/clip.ogv"})
                .says({"Missing closing quote"}));
        row("folder cannot be made", runOf({"%T/clip.mkv", "-OUTDIR=%T/a file/sub"}, esRunStopped));
        row("folder cannot be made, silent 2", runOf({"%T/clip.mkv", "-OUTDIR=%T/a file/sub", "-SILENT=2"}, esRunStopped));
        row("from a list", runOf({"%T/inputs.LST", "-OUTDIR=%T/listed"}).leaves({"listed/clip2.ogv"}));
        row("relative output file", runOf({"-OUTFILE=named.ogv", "../clip.mkv"}).leaves({"work/named.ogv"}));
        // skip/clip.ogv and self/clip.ogv are there before the runs.
        row("existing output skipped", runOf({"%T/clip.mkv", "-OUTDIR=%T/skip", "-OVERWRITE=SKIP"})
                                           .leaves({"skip/clip.ogv"})
                                           .leavesNo({"skip/clip_001.ogv"}));
        row("two inputs, one output file",
            runOf({"%T/clip.mkv", "%T/clip2.mkv", "-OUTFILE=%T/one/both.ogv", "-OVERWRITE=1"})
                .leaves({"one/both.ogv", "one/both_001.ogv"}));
        row("output file is the input",
            runOf({"%T/self/clip.ogv", "-OUTFILE=%T/self/../self/clip.ogv", "-OVERWRITE=OVERWRITE"})
                .leaves({"self/clip.ogv", "self/clip_001.ogv"}));
        // ffmpeg fails in every silence; the first run converts a file after the failure all the same.
        const QStringList silences{"-SILENT=0", "-SILENT", "-SILENT=NOERRORS"};
        for (qsizetype i = 0; i < silences.size(); ++i) {
            const QString outDir = QStringLiteral("failed%1").arg(i);
            const QStringList inputs = i == 0 ? QStringList{"%T/broken.mp4", "%T/clip.mkv"} : QStringList{"%T/broken.mp4"};
            row("ffmpeg fails, " + silences[i],
                runOf(inputs + QStringList{"-OUTDIR=%T/" + outDir, silences[i]}, esConversionFailed)
                    .leaves(i == 0 ? QStringList{outDir + "/clip.ogv"} : QStringList{})
                    .leavesNo({outDir + "/broken.ogv"})
                    .says({"Input file: \"%T/broken.mp4\"", "Output file: \"%T/" + outDir + "/broken.ogv\"", "ExitCode: "}));
        }
        // A name that is not valid UTF-8 cannot be handed to ffmpeg: it is named and counted as not converted.
        row("a named file whose name is not UTF-8",
            runOf({"%T/raw/ok\\0351.mkv", "%T/clip.mkv", "-OUTDIR=%T/rawnamed"}, esConversionFailed)
                .inBytes()
                .leaves({"rawnamed/clip.ogv"})
                .says({"%T/raw/ok\\xE9.mkv", "not valid UTF-8"}));
        row("only a name that is not UTF-8", runOf({"%T/raw/\\0377\\0376.mkv", "-OUTDIR=%T/rawonly"}, esConversionFailed)
                                                  .inBytes()
                                                  .says({"%T/raw/\\xFF\\xFE.mkv"}));
        row("a folder holding names that are not UTF-8", runOf({"%T/raw", "-OUTDIR=%T/rawfolder"}, esConversionFailed)
                                                             .leaves({"rawfolder/fine.ogv"})
                                                             .says({"%T/raw/ok\\xE9.mkv", "%T/raw/\\xFF\\xFE.mkv"}));
        row("a list naming a file whose name is not UTF-8",
            runOf({"%T/raw.lst", "-OUTDIR=%T/rawlisted"}, esConversionFailed)
                .leaves({"rawlisted/clip2.ogv"})
                .says({"%T/raw/ok\\xE9.mkv"}));
        const TRunCase shown =
            runOf({"-AUTOCONVERT", "%T/clip.mkv", "-OUTDIR=%T/shown"}, esNoDisplay).leavesNo({"shown/clip.ogv"}).says({"no display"});
        cases.append({"not closing by itself needs a display", shown});
        cases.append({"not closing by itself, display that cannot be opened", shown.in({"DISPLAY=%D"})});
        return cases;
    }
    void paths_data()
    {
        QTest::addColumn<TRunCase>("run");
        for (const auto &[name, run] : pathCases())
            QTest::newRow(name.constData()) << run;
    }
    void paths()
    {
        QFETCH(TRunCase, run);
        if (!runsUnderEmulator(QTest::currentDataTag(), EmulatedPaths))
            QSKIP(NotUnderEmulator);
        if (m_pathRuns.empty()) {
            for (const auto &[name, pathRun] : pathCases())
                m_pathRuns.push_back({name, pathRun, nullptr});
        }
        const auto current = std::find_if(m_pathRuns.begin(), m_pathRuns.end(),
                                          [](const TPathRun &pathRun) { return pathRun.name == QTest::currentDataTag(); });
        QVERIFY(current != m_pathRuns.end());
        // This row's run and those of the next rows up to the number of cores are under way.
        const auto ahead = current + std::min<std::ptrdiff_t>(QThread::idealThreadCount(), m_pathRuns.end() - current);
        for (auto next = current; next != ahead; ++next) {
            if (!next->program && runsUnderEmulator(next->name.constData(), EmulatedPaths)) {
                next->program = std::make_unique<QProcess>();
                next->program->setStandardOutputFile(QProcess::nullDevice());
                start(*next->program, next->run);
            }
        }
        QProcess &program = *current->program;
        const bool ended = program.waitForFinished(RunLimitMs);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the run did not end by itself");
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(errors));
        QVERIFY2(program.exitCode() == run.status,
                 qPrintable(QStringLiteral("status %1, expected %2; %3").arg(program.exitCode()).arg(run.status).arg(errors)));
        for (const QString &name : run.present)
            QVERIFY2(QFileInfo(path(name)).size() > 0, qPrintable(name));
        for (const QString &name : run.absent)
            QVERIFY2(!QFileInfo::exists(path(name)), qPrintable(name));
        for (const QString &message : expanded(run.messages))
            QVERIFY2(errors.contains(message), qPrintable(QStringLiteral("\"%1\" not in: %2").arg(message, errors)));
        // No run leaves an ffmpeg behind: each one still there is the child of a run under way.
        QList<qint64> runs;
        for (const TPathRun &pathRun : m_pathRuns)
            if (pathRun.program && pathRun.program->state() != QProcess::NotRunning)
                runs << pathRun.program->processId();
        for (const TProc &proc : ffmpegsMentioning(m_folder))
            QVERIFY2(runs.contains(proc.parent), qPrintable(proc.arguments.join(QLatin1Char(' '))));
    }

    void twoRunsAtOnce_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QStringList>("mayLeave");
        for (const TPairCase &row : pairCases())
            QTest::newRow(row.name.constData()) << row.existing << row.outputs << row.mayLeave;
    }
    // Two runs started together for two inputs of one name into one folder: neither writes into the
    // other's output, whatever the rule. Every output is whole, a page names its own video, and nothing
    // else is left behind (no claim, no unfinished file). Their ffmpeg holds each first encode until the
    // other run's begins or that run has ended, so both runs have named their outputs while the other's
    // is being written, however fast the machine. The rows do not depend on one another: the runs of
    // the next rows are under way while one is checked, two for every two cores.
    void twoRunsAtOnce()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, outputs);
        QFETCH(QStringList, mayLeave);
        if (!pairUnderEmulator(QTest::currentDataTag()))
            QSKIP(NotUnderEmulator);
        if (m_pairRuns.empty()) {
            for (const TPairCase &row : pairCases())
                m_pairRuns.push_back({row, nullptr, nullptr});
        }
        const auto current = std::find_if(m_pairRuns.begin(), m_pairRuns.end(),
                                          [](const TPairRun &pair) { return pair.row.name == QTest::currentDataTag(); });
        QVERIFY(current != m_pairRuns.end());
        const auto ahead = current + std::min<std::ptrdiff_t>(std::max(1, QThread::idealThreadCount() / 2), m_pairRuns.end() - current);
        for (auto next = current; next != ahead; ++next) {
            if (!next->first && pairUnderEmulator(next->row.name.constData()))
                startPair(*next);
        }
        QVERIFY(current->first && current->second);
        const QString outDir = togetherDir(current->row.name);
        // Waiting with the event loop reaps every run that has ended, so that the hold of an encode
        // sees it gone.
        QTRY_VERIFY2_WITH_TIMEOUT(current->first->state() == QProcess::NotRunning
                                      && current->second->state() == QProcess::NotRunning,
                                  "a run did not end by itself", 120000);
        for (QProcess *program : {current->first.get(), current->second.get()}) {
            QVERIFY2(program->exitStatus() == QProcess::NormalExit && program->exitCode() == esConverted,
                     qPrintable(QString::fromLocal8Bit(program->readAllStandardError())));
        }
        QStringList left = QDir(outDir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QStringList present = existing + outputs;
        present.removeDuplicates();
        for (const QString &name : std::as_const(present))
            QVERIFY2(left.removeOne(name), qPrintable(name + QStringLiteral(" is missing")));
        for (const QString &name : mayLeave)
            left.removeOne(name);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", ")) + QStringLiteral(" left behind")));
        for (const QString &name : existing)
            if (!outputs.contains(name))
                QCOMPARE(ReadTestFile(outDir + u'/' + name), QByteArray("the user's own"));
        QList<int> lengths;
        for (const QString &name : outputs + mayLeave) {
            const QString file = outDir + u'/' + name;
            if (name.endsWith(QLatin1String(".html"))) {
                const QString video = name.chopped(5) + QStringLiteral(".ogv");
                QVERIFY2(ReadTestFile(file).contains("<source src=\"" + video.toUtf8() + '"'), qPrintable(name));
            } else if (QFileInfo::exists(file)) {
                const double seconds = wholeSeconds(file);
                QVERIFY2(seconds > 0, qPrintable(name + QStringLiteral(" is not whole")));
                lengths << int(std::lround(seconds));
            }
        }
        std::sort(lengths.begin(), lengths.end());
        // Two outputs are the two inputs, one each.
        if (lengths.size() == 2)
            QCOMPARE(lengths, (QList<int>{1, 2}));
        for (const int length : std::as_const(lengths))
            QVERIFY2(length == 1 || length == 2, qPrintable(QString::number(length)));
    }

    // A display that cannot be opened: the run says so and draws offscreen in the process the test
    // started. The program must not start itself again, which fails under an emulator wherever the
    // kernel cannot run the program's machine code; an ffmpeg that notes what its parent runs shows it.
    void offscreenInTheStartedProcess()
    {
        const QString parents = path(QStringLiteral("parents"));
        const QString ffmpeg = path(QStringLiteral("noting/ffmpeg"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("noting"))));
        QVERIFY(WriteTestScript(ffmpeg, QStringLiteral("#!/bin/sh\nreadlink -f /proc/$PPID/exe >>'%1'\nexec '%2' \"$@\"\n")
                                            .arg(parents, standInFFmpeg())
                                            .toLocal8Bit()));
        QProcess program;
        start(program, runOf({"-AUTOCONVERT", "-AUTOCLOSE", "-FFMPEG=" + ffmpeg, "%T/clip.mkv", "-OUTDIR=%T/same"})
                           .in({"DISPLAY=%D"}));
        QVERIFY(program.waitForFinished(RunLimitMs));
        QCOMPARE(program.exitCode(), int(esConverted));
        QVERIFY(QFileInfo(path(QStringLiteral("same/clip.ogv"))).size() > 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("cannot be opened")), qPrintable(errors));
        const QString started = QFileInfo(BuiltProgramEmulated() ? QStandardPaths::findExecutable(QStringLiteral(KAVRIN_EMULATOR))
                                                                  : m_program)
                                    .canonicalFilePath();
        QFile noted(parents);
        QVERIFY(noted.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLocal8Bit(noted.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines)
            QCOMPARE(line, started);
    }

    // Data lists that cannot be read (a FIFO that no one writes, a runaway file) neither hold the
    // start nor end it: each is reported, its built-in entries stay, and the run converts.
    void dataListsThatCannotBeRead()
    {
        const QString data = path(QStringLiteral("program/data"));
        QVERIFY(QDir().mkpath(data));
        const auto removeData = qScopeGuard([&data] { QDir(data).removeRecursively(); });
        const QString resolutions = data + QStringLiteral("/resolutions.txt");
        QCOMPARE(::mkfifo(QFile::encodeName(resolutions).constData(), 0600), 0);
        const QString prefixes = data + QStringLiteral("/FileNamePrefix.txt");
        QFile runaway(prefixes);
        QVERIFY(runaway.open(QIODevice::WriteOnly));
        QVERIFY(runaway.resize(MaxDataListBytes + 1));
        runaway.close();
        const FifoReleaser releaser(resolutions);
        QProcess program;
        start(program, runOf({"-AUTOCONVERT", "-AUTOCLOSE", "%T/clip.mkv", "-OUTDIR=%T/lists"}));
        QVERIFY(program.waitForFinished(RunLimitMs));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == esConverted, qPrintable(errors));
        QVERIFY(QFileInfo(path(QStringLiteral("lists/clip.ogv"))).size() > 0);
        QVERIFY2(errors.contains(resolutions) && errors.contains(prefixes), qPrintable(errors));
    }

    // What a run reads ahead while its windows are built: only an unattended run, only media files
    // named directly (a link by the file it leads to), each once and at most maxFiles of them, with
    // the ffmpeg the run names, or else the one it most likely finds.
    void readAheadPlan_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("ffmpeg"); // "likely": LikelyFFmpegPath's
        QTest::addColumn<QStringList>("files"); // of the fixture folder
        const QStringList run{"-AUTOCONVERT", "-AUTOCLOSE"};
        QTest::newRow("a run that stays reads nothing") << QStringList{"-AUTOCONVERT", "%T/clip.mkv"} << "" << QStringList{};
        QTest::newRow("named media files, each once, two at most")
            << run + QStringList{"%T/inputs.LST", "%T/empty", "%T/a file", "%T/links/clip.mkv", "%T/clip.mkv", "%T/clip2.mkv",
                                 "%T/same1/show.mkv"}
            << "likely" << QStringList{"clip.mkv", "clip2.mkv"};
        QTest::newRow("the ffmpeg the run names")
            << run + QStringList{"-FFMPEG=" + TestFFmpegPath(), "%T/clip2.mkv"} << TestFFmpegPath()
            << QStringList{"clip2.mkv"};
        QTest::newRow("a named ffmpeg that is not there") << run + QStringList{"-FFMPEG=%T/none", "%T/clip.mkv"} << ""
                                                          << QStringList{};
    }
    void readAheadPlan()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, ffmpeg);
        QFETCH(QStringList, files);
        const QString link = path(QStringLiteral("links/clip.mkv"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("links"))));
        QVERIFY(QFileInfo(link).isSymLink() || QFile::link(path(QStringLiteral("clip.mkv")), link));
        const QString programDir = path(QStringLiteral("program"));
        const TBannerReadPlan plan = RunReadAhead(expanded(arguments), path(QStringLiteral("work")), programDir, 2);
        QCOMPARE(plan.FFmpeg, ffmpeg == u"likely" ? LikelyFFmpegPath(programDir) : ffmpeg);
        QStringList expected;
        for (const QString &file : files)
            expected << path(file);
        QCOMPARE(plan.Files, expected);
    }

    // A stop signal while ffmpeg reads ahead (it signals the program itself) ends the program, and
    // that ffmpeg with it: it does not read on once its program has gone.
    void stopWhileReadingAhead()
    {
        const QString pids = path(QStringLiteral("stopping/pids"));
        const QString ffmpeg = path(QStringLiteral("stopping/ffmpeg"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("stopping"))));
        QVERIFY(WriteTestScript(ffmpeg, QStringLiteral("#!/bin/sh\nif [ \"$1\" = -i ]; then echo $$ >>'%1'; kill -TERM $PPID; "
                                                     "exec sleep 30; fi\nexec '%2' \"$@\"\n")
                                          .arg(pids, TestFFmpegPath())
                                          .toLocal8Bit()));
        QProcess program;
        start(program, runOf({"-AUTOCONVERT", "-AUTOCLOSE", "-FFMPEG=" + ffmpeg, "%T/clip.mkv", "-OUTDIR=%T/stopping"}));
        QVERIFY(program.waitForFinished(RunLimitMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), int(esSignalBase) + SIGTERM);
        const QList<QByteArray> started = ReadTestFile(pids).split('\n');
        QVERIFY(!started.isEmpty() && !started.constFirst().isEmpty());
        const pid_t reader = pid_t(started.constFirst().toInt());
        const auto gone = [reader] {
            const QList<TProc> running = processes();
            return std::none_of(running.cbegin(), running.cend(), [reader](const TProc &proc) { return proc.pid == reader; });
        };
        const bool ended = waitFor(gone, 10000);
        if (!ended)
            ::kill(reader, SIGKILL);
        QVERIFY2(ended, "the ffmpeg that read ahead outlived the program");
    }

    // A stop signal while the program starts ends it at once with 128 + the signal. Here its display
    // takes the connection and never answers, so the start waits in Qt with no event loop running.
    void stopWhileStarting()
    {
        QTcpServer silentDisplay;
        int display = 100;
        while (!silentDisplay.listen(QHostAddress::LocalHost, quint16(6000 + display)) && display < 200)
            ++display;
        QVERIFY(silentDisplay.isListening());
        QProcess program;
        start(program, runOf({"-AUTOCONVERT", "-AUTOCLOSE", "%T/clip.mkv", "-OUTDIR=%T/starting"})
                           .in({QStringLiteral("DISPLAY=127.0.0.1:%1").arg(display)}));
        QVERIFY2(silentDisplay.waitForNewConnection(60000), "the program did not connect to its display");
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        const bool ended = program.waitForFinished(10000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the program did not end after the signal");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), int(esSignalBase) + SIGTERM);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("starting/clip.ogv"))));
    }

    // A signal while ffmpeg writes: its ffmpeg reads the clip over and over, so the conversion ends only
    // when it is stopped, and it is frozen once the output holds data, so the output is certainly
    // unfinished (and not merely empty, which the run removes anyway) when the program is told to stop.
    // The program must kill it, remove what it wrote and end with 128 + the signal.
    void stopBySignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl+C") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void stopBySignal()
    {
        QFETCH(int, signal);
        if (!runsUnderEmulator(QTest::currentDataTag(), {"SIGTERM"}))
            QSKIP(NotUnderEmulator);
        const QString outDir = path(QStringLiteral("stopped%1").arg(signal));
        const QString output = outDir + QStringLiteral("/clip.ogv");
        const QString endless = path(QStringLiteral("endless/ffmpeg"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("endless"))));
        QVERIFY(WriteTestScript(endless, QStringLiteral("#!/bin/sh\nif [ \"$1\" = -y ]; then shift; "
                                                      "exec '%1' -y -stream_loop -1 \"$@\"; fi\nexec '%2' \"$@\"\n")
                                           .arg(TestFFmpegPath(), standInFFmpeg())
                                           .toLocal8Bit()));
        QProcess program;
        start(program, runOf({"-AUTOCONVERT", "-AUTOCLOSE", "-FFMPEG=" + endless, "%T/clip.mkv", "-OUTDIR=" + outDir}));
        QList<TProc> converting;
        const bool writing = waitFor([&] {
            converting = ffmpegsMentioning(outDir);
            return (!converting.isEmpty() && QFileInfo(output).size() > 0) || program.state() == QProcess::NotRunning;
        }, 60000);
        // The conversion never ends by itself: any end before the signal (a crash at start) is a fault.
        if (program.state() == QProcess::NotRunning)
            QFAIL(qPrintable(QStringLiteral("the program ended before the signal: %1 status %2; %3")
                                 .arg(program.exitStatus() == QProcess::NormalExit ? "exit" : "crash")
                                 .arg(program.exitCode())
                                 .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
        QVERIFY2(writing, "the output was not written in time");
        const qint64 ffmpeg = converting.constFirst().pid;
        QCOMPARE(converting.constFirst().parent, program.processId());
        QCOMPARE(::kill(pid_t(ffmpeg), SIGSTOP), 0);
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        const bool ended = program.waitForFinished(RunLimitMs);
        const bool ffmpegGone = waitFor([&] { return ffmpegsMentioning(outDir).isEmpty(); }, 10000);
        if (!ffmpegGone)
            ::kill(pid_t(ffmpeg), SIGKILL);
        QVERIFY2(ended, "the program did not end after the signal");
        QVERIFY2(ffmpegGone, "ffmpeg outlived the program");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), int(esSignalBase) + signal);
        QVERIFY2(!QFileInfo::exists(output), "the unfinished output was left behind");
        // The killed ffmpeg is no failure to report: standard error says the conversion was stopped.
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("the conversion of \"%1\" was stopped").arg(path(QStringLiteral("clip.mkv")))),
                 qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("ExitCode:")), qPrintable(errors));
    }

    // A reader of standard error that has gone (kavrinApp64 ... 2>&1 | head -1) ends no run: a message
    // before the conversions or between them, every input is converted and the status is the run's own.
    void closedStandardError_data()
    {
        QTest::addColumn<TRunCase>("run");
        QTest::newRow("a message before the conversions")
            << runOf({"-AUTOCONVERT", "-AUTOCLOSE", "%T/clip.mkv", "%T/missing.mkv", "-OUTDIR=%T/gone1"}).leaves({"gone1/clip.ogv"});
        QTest::newRow("a message between the conversions")
            << runOf({"-AUTOCONVERT", "-AUTOCLOSE", "%T/broken.mp4", "%T/clip2.mkv", "-OUTDIR=%T/gone2"}, esConversionFailed)
                   .leaves({"gone2/clip2.ogv"});
    }
    void closedStandardError()
    {
        QFETCH(TRunCase, run);
        if (!runsUnderEmulator(QTest::currentDataTag(), {"a message between the conversions"}))
            QSKIP(NotUnderEmulator);
        int pipeEnds[2];
        QCOMPARE(::pipe2(pipeEnds, O_CLOEXEC), 0);
        ::close(pipeEnds[0]);
        const int writeEnd = pipeEnds[1];
        QProcess program;
        // Standard error into a pipe nobody reads, SIGPIPE at its default, as a shell pipeline gives them.
        program.setChildProcessModifier([writeEnd] {
            ::dup2(writeEnd, STDERR_FILENO);
            ::signal(SIGPIPE, SIG_DFL);
        });
        start(program, run);
        ::close(writeEnd);
        const bool ended = program.waitForFinished(RunLimitMs);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the run did not end by itself");
        QVERIFY2(program.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("ended by signal %1").arg(program.exitCode())));
        QCOMPARE(program.exitCode(), run.status);
        for (const QString &name : run.present)
            QVERIFY2(QFileInfo(path(name)).size() > 0, qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestUnattendedRun)
#include "tst_unattendedrun.moc"
