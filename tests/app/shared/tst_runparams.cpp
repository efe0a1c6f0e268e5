/*
 * Feeds a table of command lines to ParseRunParams and compares each result, flattened to text
 * lines by describe, with the lines its row expects. The parser looks at real files, so
 * initTestCase builds the fixture tree before the first row runs. The text "%T" stands for that
 * tree's folder: parse puts the real path into the arguments, and describe turns it back in the
 * results. A last test skips the parser and checks how ApplyRunParams lays a partly filled result
 * over existing settings.
 */
#include "app/shared/runparams.h"

#include <QtTest>

namespace {

// Creates an empty file, or empties an existing one. A failed QVERIFY2 returns from this helper
// only, so the test is marked as failed but the caller still goes on to its next name.
void touch(const QString &fileName)
{
    // Opening a file for writing does not create its folders, so they have to be there first.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
}

// The parsed value as lines, only what differs from an empty command line; the fixture folder reads "%T".
QStringList describe(const TParsedRunParams &parsed, const QString &folder)
{
    // The lines follow the order of the code below, not that of the command line: "b.mkv",
    // "-AUTOCONVERT", "%T/clip.mp4" reads autoconvert, then the two inputs. Only entries of the
    // same kind keep their order among themselves, and a new row must list its expectations that
    // way.
    QStringList lines;
    const auto add = [&](const QString &name, const QString &value) {
        // An empty value gives no line. The folder is replaced wherever it occurs, so a problem
        // text that quotes a path becomes independent of the temporary folder too.
        if (!value.isEmpty())
            lines << name + QLatin1Char('=') + QString(value).replace(folder, QStringLiteral("%T"));
    };
    add(QStringLiteral("ffmpeg"), parsed.FFmpeg);
    add(QStringLiteral("ffplay"), parsed.FFplay);
    add(QStringLiteral("mediainfo"), parsed.MediaInfoDll);
    add(QStringLiteral("tools"), parsed.ToolsDir);
    const TRunParams &run = parsed.RunParams;
    if (run.bAutoConvert)
        lines << QStringLiteral("autoconvert");
    if (run.bAutoClose)
        lines << QStringLiteral("autoclose");
    // The flag decides, not the value, because 0 is a real choice: "-OVERWRITE=0" must read
    // "overwrite=0" and not vanish.
    if (run.bOverwriteParams)
        lines << QStringLiteral("overwrite=%1").arg(int(run.Overwrite));
    if (run.Silent)
        lines << QStringLiteral("silent=%1").arg(run.Silent);
    add(QStringLiteral("outdir"), run.OutDir);
    add(QStringLiteral("outfile"), run.OutFile);
    // Three states are told apart here: not given has no line, while a given choice reads html=0
    // or html=1.
    if (parsed.SaveHtml)
        lines << QStringLiteral("html=%1").arg(int(*parsed.SaveHtml));
    // Found picks the label and Default the text, so a default profile has to be marked as found
    // as well to read "profile=default".
    for (const TRunProfile &profile : parsed.Profiles)
        add(profile.Found ? QStringLiteral("profile") : QStringLiteral("missing profile"),
            profile.Default ? QStringLiteral("default") : profile.FileName);
    for (const TRunInput &input : parsed.Inputs)
        add(input.IsList ? QStringLiteral("list") : QStringLiteral("input"), input.FileName);
    // The path of a missing ffmpeg is kept apart from the problem text, since a later ffmpeg
    // clears the path while the problem stays.
    add(QStringLiteral("missing ffmpeg"), parsed.MissingFFmpeg);
    for (const QString &problem : parsed.Problems)
        add(QStringLiteral("problem"), problem);
    return lines;
}

} // namespace

// The command line read into the run parameters: every test of the table in its order, values cut
// from the argument as given, paths made absolute against the current folder.
class TestRunParams : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // This one string serves as the current folder, as the value of "%T" in the arguments and
        // as the text describe looks for. The canonical form has no links in it, so a linked
        // temporary folder cannot bring in a second spelling.
        m_folder = QDir(m_dir.path()).canonicalPath();
        // Several names differ only in letter case, such as Web.ini and web.INI or Here.ini and
        // profiles/HERE.ini, so the rows about letter case need a file system that keeps them
        // apart. The folder "half" has an ffmpeg and no ffplay, for the tools row that finds only
        // one program.
        for (const char *name : {"bin/ffmpeg2", "bin/ffplay2", "bin/libmi.so", "tools/FFmpeg/ffmpeg", "tools/FFmpeg/ffplay",
                                 "tools/MediaInfo/libmediainfo.so.0", "half/FFmpeg/ffmpeg", "profiles/Web.ini",
                                 "profiles/web.INI", "profiles/audioonly.ini", "profiles/Case.ini",
                                 "profiles/HERE.ini", "case.ini", "own/Mine.ini", "Here.ini", "clip.mp4", "b.mkv", "list.LsT",
                                 "with blank.mp4", " with blanks.mp4 "})
            touch(m_folder + QLatin1Char('/') + QLatin1String(name));
        // A folder with the name of a video shows that a folder is taken as an input as well.
        QDir().mkpath(m_folder + QStringLiteral("/folder.mp4"));
        // A locale with its own case rules must not change how keys are read.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // Qt Test pairs this with parse by the _data ending and runs parse once for each row.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char *name, const QStringList &arguments, const QStringList &expected) {
            QTest::newRow(name) << arguments << expected;
        };
        row("nothing", {}, {});
        // Tools, taken only where they exist.
        row("ffmpeg", {"-FFMPEG=bin/ffmpeg2"}, {"ffmpeg=%T/bin/ffmpeg2"});
        row("ffmpeg quoted, any case", {"-ffmpeg=\"%T/bin/ffmpeg2\""}, {"ffmpeg=%T/bin/ffmpeg2"});
        // A named ffmpeg that is not there is remembered: no other ffmpeg may stand in for it.
        const QString ffmpegMissing = QStringLiteral("problem=the ffmpeg \"%T/bin/nothing\" does not exist.");
        row("ffmpeg missing", {"-FFMPEG=bin/nothing"}, {"missing ffmpeg=%T/bin/nothing", ffmpegMissing});
        // The failed second argument does not undo the first: the found ffmpeg stays, and the
        // missing one is noted beside it.
        row("ffmpeg missing keeps earlier", {"-FFMPEG=bin/ffmpeg2", "-FFMPEG=bin/nothing"},
            {"ffmpeg=%T/bin/ffmpeg2", "missing ffmpeg=%T/bin/nothing", ffmpegMissing});
        row("ffmpeg found after a missing one", {"-FFMPEG=bin/nothing", "-FFMPEG=bin/ffmpeg2"},
            {"ffmpeg=%T/bin/ffmpeg2", ffmpegMissing});
        // An ffmpeg found through the tools folder clears the missing path just as a directly
        // named one does.
        row("ffmpeg from tools after a missing one", {"-FFMPEG=bin/nothing", "-TOOLS=half"},
            {"ffmpeg=%T/half/FFmpeg/ffmpeg", "tools=%T/half", ffmpegMissing});
        row("ffmpeg folder", {"-FFMPEG=bin"},
            {"missing ffmpeg=%T/bin", "problem=the ffmpeg \"%T/bin\" is not a file."});
        row("ffplay", {"-FFPLAY=bin/ffplay2"}, {"ffplay=%T/bin/ffplay2"});
        row("mediainfo", {"-MediaInfo=bin/libmi.so"}, {"mediainfo=%T/bin/libmi.so"});
        row("tools", {"-tools=%T/tools/"},
            {"ffmpeg=%T/tools/FFmpeg/ffmpeg", "ffplay=%T/tools/FFmpeg/ffplay",
             "mediainfo=%T/tools/MediaInfo/libmediainfo.so.0", "tools=%T/tools"});
        row("tools quoted and relative", {"-TOOLS=\"tools\""},
            {"ffmpeg=%T/tools/FFmpeg/ffmpeg", "ffplay=%T/tools/FFmpeg/ffplay",
             "mediainfo=%T/tools/MediaInfo/libmediainfo.so.0", "tools=%T/tools"});
        row("tools with ffmpeg alone", {"-TOOLS=half"}, {"ffmpeg=%T/half/FFmpeg/ffmpeg", "tools=%T/half"});
        // A tools folder that does not exist is dropped without a problem line, unlike a missing
        // ffmpeg.
        row("tools missing", {"-TOOLS=%T/none"}, {});
        // The automatic run.
        row("auto", {"-AUTOCONVERT", "-autoclose"}, {"autoconvert", "autoclose"});
        row("auto with blanks", {" -AutoConvert\t"}, {"autoconvert"});
        // This switch takes no value, so with one it is no longer a switch and the whole argument
        // is read as the name of an input file.
        row("auto with a value", {"-AUTOCONVERT=1"}, {"problem=the input \"%T/-AUTOCONVERT=1\" does not exist."});
        // Profiles, by name from the profiles folder, by path, or the defaults.
        row("profile by name", {"-profile=Web"}, {"profile=%T/profiles/Web.ini"});
        row("profile with its extension", {"-PROFILE=web.INI"}, {"profile=%T/profiles/web.INI"});
        row("profile in the current folder", {"-PROFILE=Here"}, {"profile=%T/Here.ini"});
        row("profile by path", {"-PROFILE=\"own/Mine\""}, {"profile=%T/own/Mine.ini"});
        // A name with a folder in it is looked for only there: Web.ini exists in profiles, but
        // own/Web.ini is what gets reported.
        row("profile by path not in profiles", {"-PROFILE=own/Web"}, {"missing profile=%T/own/Web.ini"});
        row("profile default", {"-profile=Default"}, {"profile=default"});
        row("profile missing", {"-PROFILE=Nothing"}, {"missing profile=%T/profiles/Nothing.ini"});
        row("profile in another letter case", {"-PROFILE=AudioOnly"}, {"profile=%T/profiles/audioonly.ini"});
        row("profile by path in another letter case", {"-PROFILE=own/mine"}, {"profile=%T/own/Mine.ini"});
        // The current folder holds case.ini and profiles holds Case.ini. The exact spelling wins,
        // although the current folder comes first when only the letter case differs, as the next
        // row shows.
        row("exact profile name first", {"-PROFILE=Case"}, {"profile=%T/profiles/Case.ini"});
        row("any letter case in the current folder first", {"-PROFILE=here"}, {"profile=%T/Here.ini"});
        row("profiles in order", {"-PROFILE=Web", "-PROFILE=default"}, {"profile=%T/profiles/Web.ini", "profile=default"});
        // What an existing output meets.
        row("overwrite 0", {"-OVERWRITE=0"}, {"overwrite=0"});
        row("overwrite false", {"-overwrite=false"}, {"overwrite=0"});
        row("overwrite rename", {"-OVERWRITE=RENAME"}, {"overwrite=0"});
        row("overwrite 1", {"-OVERWRITE=1"}, {"overwrite=1"});
        row("overwrite true", {"-OVERWRITE=TRUE"}, {"overwrite=1"});
        row("overwrite overwrite", {"-Overwrite=Overwrite"}, {"overwrite=1"});
        row("overwrite 2", {"-OVERWRITE=2"}, {"overwrite=2"});
        row("overwrite skip", {"-OVERWRITE=skip"}, {"overwrite=2"});
        // A value outside the known ones does not fall back to a default; the argument becomes a
        // file name that is not found.
        row("overwrite other", {"-OVERWRITE=3"}, {"problem=the input \"%T/-OVERWRITE=3\" does not exist."});
        row("overwrite last wins", {"-OVERWRITE=2", "-OVERWRITE=1"}, {"overwrite=1"});
        // Silent runs, and names that only look like a parameter.
        row("silent", {"-SILENT"}, {"silent=1"});
        row("silent lower case", {"-silent"}, {"silent=1"});
        row("silent 1", {"-SILENT=1"}, {"silent=1"});
        row("silent true", {"-Silent=True"}, {"silent=1"});
        row("silent 2", {"-SILENT=2"}, {"silent=2"});
        row("silent noerrors", {"-SILENT=NOERRORS"}, {"silent=2"});
        // Zero sets the value back, and describe writes no line for a silent value of 0.
        row("silent 0 after 2", {"-SILENT=2", "-SILENT=0"}, {});
        row("silent false after 1", {"-SILENT", "-SILENT=FALSE"}, {});
        row("silent yes", {"-silent=yes"}, {"problem=the input \"%T/-silent=yes\" does not exist."});
        // In Turkish the capital of the dotless i is a plain I, so a comparison under the default
        // locale set in initTestCase could take this for -SILENT.
        row("dotless i is no i", {QStringLiteral("-s\u0131lent")},
            {QStringLiteral("problem=the input \"%T/-s\u0131lent\" does not exist.")});
        // The full upper case of this single character is the two letters FF, so comparing
        // upper-cased text would read -FFMPEG here. The argument holds the folder once itself and
        // gets it once more in front, hence two "%T" in the problem.
        row("ligature is no two letters", {QStringLiteral("-\uFB00mpeg=%T/bin/ffmpeg2")},
            {QStringLiteral("problem=the input \"%T/-\uFB00mpeg=%T/bin/ffmpeg2\" does not exist.")});
        // The HTML page.
        row("html", {"-HTML"}, {"html=1"});
        row("html 1", {"-HTML=1"}, {"html=1"});
        row("html true", {"-html=true"}, {"html=1"});
        row("html 0", {"-HTML=0"}, {"html=0"});
        row("html false after html", {"-HTML", "-HTML=FALSE"}, {"html=0"});
        // Output folder and file, absolute and clean, not checked.
        row("outdir", {"-OUTDIR=/Out/Dir/"}, {"outdir=/Out/Dir"});
        row("outdir relative", {"-OUTDIR=out/../Out"}, {"outdir=%T/Out"});
        row("outdir quoted", {"-outdir=\"/a b/c\""}, {"outdir=/a b/c"});
        // The trailing slash is cut from other folders, but here it is the whole path and must
        // stay.
        row("outdir root", {"-OUTDIR=/"}, {"outdir=/"});
        row("outdir trailing dot stays", {"-OUTDIR=/x/name."}, {"outdir=/x/name."});
        // Qt takes a path with a leading colon for a resource path and therefore for absolute.
        // Here it has to be an ordinary name below the current folder.
        row("outdir beginning with a colon", {"-OUTDIR=:videos"}, {"outdir=%T/:videos"});
        row("outfile beginning with a colon", {"-OUTFILE=:clip.ogv"}, {"outfile=%T/:clip.ogv"});
        row("outdir last wins", {"-OUTDIR=/a", "-OUTDIR=/b"}, {"outdir=/b"});
        row("outfile", {"-OUTFILE=/Out/Clip.OGV"}, {"outfile=/Out/Clip.OGV"});
        row("outfile relative", {"-OUTFILE=sub/x.ogv"}, {"outfile=%T/sub/x.ogv"});
        row("outfile bare", {"-OUTFILE=x.ogv"}, {"outfile=%T/x.ogv"});
        // The folder comes after the file on this command line, so a bare file name can be joined
        // to its folder only once the arguments have been read. Without -OUTDIR it lands in the
        // current folder, as in the row before.
        row("outfile bare into outdir", {"-OUTFILE=x.ogv", "-OUTDIR=/o"}, {"outdir=/o", "outfile=/o/x.ogv"});
        row("outfile with folder not into outdir", {"-OUTDIR=/o", "-OUTFILE=sub/x.ogv"},
            {"outdir=/o", "outfile=%T/sub/x.ogv"});
        // Two dots hold no folder part, so they count as a bare name: /o/p/.. is cleaned to /o.
        row("outfile going up from outdir", {"-OUTDIR=/o/p", "-OUTFILE=.."}, {"outdir=/o/p", "outfile=/o"});
        // An empty value takes back the earlier one instead of naming the current folder.
        row("outfile emptied", {"-OUTFILE=x.ogv", "-OUTFILE="}, {});
        // Files, lists and folders, in command-line order; anything else is ignored.
        row("file", {"clip.mp4"}, {"input=%T/clip.mp4"});
        row("files in order", {"b.mkv", "-AUTOCONVERT", "%T/clip.mp4"}, {"autoconvert", "input=%T/b.mkv", "input=%T/clip.mp4"});
        // A file name is taken as given: blanks at its ends belong to it.
        row("file with blanks around", {" with blanks.mp4 "}, {"input=%T/ with blanks.mp4 "});
        row("blanks make another name", {"  with blank.mp4 "},
            {"problem=the input \"%T/  with blank.mp4 \" does not exist."});
        row("file beginning with a colon", {":clip.mp4"}, {"problem=the input \"%T/:clip.mp4\" does not exist."});
        row("list", {"list.LsT"}, {"list=%T/list.LsT"});
        row("folder", {"folder.mp4"}, {"input=%T/folder.mp4"});
        row("missing file", {"missing.mp4"}, {"problem=the input \"%T/missing.mp4\" does not exist."});
        // A missing input does not stop the ones after it; it is left out of the inputs and
        // reported as a problem.
        row("missing among others", {"clip.mp4", "missing.mp4", "b.mkv"},
            {"input=%T/clip.mp4", "input=%T/b.mkv", "problem=the input \"%T/missing.mp4\" does not exist."});
        row("unknown switch", {"-UNKNOWN"}, {"problem=the input \"%T/-UNKNOWN\" does not exist."});
        row("empty", {""}, {});
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        // The table is filled with "%T" so that its rows read the same whatever the temporary
        // folder is called.
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("%T"), m_folder);
        const TParsedRunParams parsed = ParseRunParams(arguments, m_folder, m_folder + QStringLiteral("/profiles"));
        QCOMPARE(describe(parsed, m_folder), expected);
    }

    // The window keeps its own tools where the command line named none, and its HTML choice.
    void applyKeepsWhatIsNotGiven()
    {
        // These values differ from what the parsed result holds, so an empty FFmpeg or ToolsDir
        // written over them would show.
        TAppParams app;
        app.ffmpeg = QStringLiteral("/usr/bin/ffmpeg");
        app.ffplay = QStringLiteral("/usr/bin/ffplay");
        app.ToolsDir = QStringLiteral("/prog/tools");
        app.RunParams.bSaveHtml = true;
        TParsedRunParams parsed;
        parsed.FFplay = QStringLiteral("/t/ffplay");
        parsed.RunParams.Silent = 2;
        parsed.RunParams.OutDir = QStringLiteral("/out");
        ApplyRunParams(parsed, app);
        QCOMPARE(app.ffmpeg, QStringLiteral("/usr/bin/ffmpeg"));
        QCOMPARE(app.ffplay, QStringLiteral("/t/ffplay"));
        QCOMPARE(app.ToolsDir, QStringLiteral("/prog/tools"));
        QCOMPARE(app.RunParams.Silent, 2);
        QCOMPARE(app.RunParams.OutDir, QStringLiteral("/out"));
        // The flag lives in the same RunParams that take Silent and OutDir from the command line,
        // yet it must survive because parsed.SaveHtml was never set.
        QVERIFY(app.RunParams.bSaveHtml);
    }
};

QTEST_GUILESS_MAIN(TestRunParams)
#include "tst_runparams.moc"
