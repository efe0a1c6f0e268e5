/*
 * Checks where the program looks for its folders, settings, tools and temporary files, using a
 * temporary folder tree and changed environment variables in place of a real installation. init()
 * makes the tree and saves the current folder and the variables before each data row, and
 * cleanup() puts them back, so a test may change them. The tool tests fill a TAppParams with
 * InitAppParams() first; the getters then read and update its fields. Data functions run while
 * m_dir is null, so rows about the tree hold relative paths, which the test functions complete
 * with path().
 */
#include "core/apppaths.h"

#include "base/exceptions.h"
#include "base/msgdialogs.h"
#include "base/tdatetime.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/filepermissions.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

// The program folder layout, the tool lookup and the temporary names.
class TestAppPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void initAppParamsLaysOutProgramFolder_data();
    void initAppParamsLaysOutProgramFolder();
    void initAppParamsResetsEverythingElse();
    void writtenFilesGoWhereTheUserCanWrite_data();
    void writtenFilesGoWhereTheUserCanWrite();

    void getterFindsTool_data();
    void getterFindsTool();
    void parentSearchPassesOverLinkIntoCommon();
    void unknownToolNameFindsNothing();
    void systemToolsOfThisMachineAreFound();

    void tempNamesLiveInPrivateFolder_data();
    void tempNamesLiveInPrivateFolder();
    void tempNamesFailClearlyWithoutPrivateFolder();

    void missingFFmpegMessage_data();
    void missingFFmpegMessage();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    void makeFile(const QString &relative, const QByteArray &content = "#!/bin/sh\n") const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_savedCurrentDir;
    QByteArray m_savedPath;
    QByteArray m_savedTmpDir;
    QByteArray m_savedCacheHome;
    QByteArray m_savedConfigHome;
};

namespace {

// "relative path of a descriptor" and its content, one line apart; placeholders as in Expand.
QString Descriptor(const QString &relative, const QString &tool, const QString &bits, const QString &version)
{
    // The arg() call applies to the literal alone, so a percent sign in the path stays untouched.
    // The tool ffmpeg with bits 64 and version 1 gives the path, then [MAIN], tool=ffmpeg, bits=64
    // and ver=1, each on its own line.
    return relative + QStringLiteral("\n[MAIN]\ntool=%1\nbits=%2\nver=%3\n").arg(tool, bits, version);
}

// Fills the names of this build's folders and descriptor values into a test row's text.
QString Expand(QString text)
{
    const bool is64 = BuildBits == 64;
    // Each name is matched with its braces, so the order does not matter: {ff} is no part of
    // {ffver} or {otherff}, nor {bits} of {otherbits}. On a 64-bit build {otherff} becomes FFmpeg
    // and {otherbits} becomes 32.
    return text.replace(QStringLiteral("{ff}"), FFmpegDefaultSubDir)
        .replace(QStringLiteral("{mi}"), MediaInfoDefaultSubDir)
        .replace(QStringLiteral("{otherff}"), is64 ? QStringLiteral("FFmpeg") : QStringLiteral("FFmpeg64"))
        .replace(QStringLiteral("{bits}"), QString::number(BuildBits))
        .replace(QStringLiteral("{otherbits}"), is64 ? QStringLiteral("32") : QStringLiteral("64"))
        .replace(QStringLiteral("{ffver}"), FFmpegToolsVersion);
}

using Getter = QString (*)(TAppParams &, const QString &);

// Pairs a tool's getter with the field that holds its path, so one test body can preset the field,
// call the getter and check what was stored.
struct ToolAccess
{
    Getter getter;
    QString TAppParams::*field;
};

ToolAccess AccessOf(const QString &tool)
{
    if (tool == u"ffplay")
        return {GetFFplayPath, &TAppParams::ffplay};
    if (tool == u"ffprobe")
        return {GetFFprobePath, &TAppParams::ffprobe};
    if (tool == u"MediaInfo")
        return {GetMediaInfoDllPath, &TAppParams::MediaInfoDll};
    // A name not matched above ends up here, so a new tool needs its own branch before a row can
    // use it.
    return {GetFFmpegPath, &TAppParams::ffmpeg};
}

// True only for a real folder of the effective user with mode exactly 0700. lstat() does not
// follow a link, so a link to a private folder is refused. The mask also covers the set-id and
// sticky bits: 0755 and 01700 both fail.
bool IsPrivateFolder(const QString &dir)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

void RestoreEnv(const char *name, const QByteArray &value)
{
    // qgetenv() gives a null array for a variable that was not set. Such a variable is removed
    // again, because an empty value would leave it present, which is a different state.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

void TestAppPaths::makeFile(const QString &relative, const QByteArray &content) const
{
    const QString fileName = path(relative);
    QVERIFY(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Set explicitly, so the umask does not decide the result: the file has mode 0755, and its
    // execute bits let it pass for a program.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
}

void TestAppPaths::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_savedCurrentDir = QDir::currentPath();
    m_savedPath = qgetenv("PATH");
    m_savedTmpDir = qgetenv("TMPDIR");
    m_savedCacheHome = qgetenv("XDG_CACHE_HOME");
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
}

void TestAppPaths::cleanup()
{
    // The current folder is moved back before m_dir.reset() deletes the tree, as getterFindsTool()
    // makes the test folder the current one.
    QDir::setCurrent(m_savedCurrentDir);
    qputenv("PATH", m_savedPath);
    RestoreEnv("TMPDIR", m_savedTmpDir);
    RestoreEnv("XDG_CACHE_HOME", m_savedCacheHome);
    RestoreEnv("XDG_CONFIG_HOME", m_savedConfigHome);
    m_dir.reset();
}

void TestAppPaths::initAppParamsLaysOutProgramFolder_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // Filled once for all rows. Each row carries one field, so a wrong one fails under its own
    // name and does not hide the others.
    TAppParams p;
    InitAppParams(p, QStringLiteral("/opt/kv"));
    const QString ff = QStringLiteral("/opt/kv/tools/") + FFmpegDefaultSubDir;
    const QString mi = QStringLiteral("/opt/kv/tools/") + MediaInfoDefaultSubDir;
    QTest::newRow("ToolsDir") << p.ToolsDir << "/opt/kv/tools";
    QTest::newRow("LangDir") << p.LangDir << "/opt/kv/lang";
    QTest::newRow("DataDir") << p.DataDir << "/opt/kv/data";
    QTest::newRow("StylesDir") << p.StylesDir << "/opt/kv/styles";
    QTest::newRow("ffmpeg") << p.ffmpeg << ff + "/ffmpeg";
    QTest::newRow("ffplay") << p.ffplay << ff + "/ffplay";
    QTest::newRow("ffprobe") << p.ffprobe << ff + "/ffprobe";
    QTest::newRow("MediaInfoDll") << p.MediaInfoDll << mi + "/libmediainfo.so.0";
    QTest::newRow("ListFile_Directories") << p.ListFile_Directories << "/opt/kv/data/directories.ini";
    QTest::newRow("DirListFile") << p.DirListFile << "/opt/kv/directories.txt";
    QTest::newRow("LastDir") << p.LastDir << "/opt/kv";
    QTest::newRow("IniName") << p.IniName << "/opt/kv/kavrinApp.ini";
    QTest::newRow("AudioBitratesTxt") << p.AudioBitratesTxt << "/opt/kv/data/audio_bitrates.txt";
    QTest::newRow("AudioBitratesHtml") << p.AudioBitratesHtml << "/opt/kv/data/audio_bitrates.html";
    QTest::newRow("ResolutionTxt") << p.ResolutionTxt << "/opt/kv/data/resolutions.txt";
    QTest::newRow("RotateTxt") << p.RotateTxt << "/opt/kv/data/rotate.txt";
    QTest::newRow("FileNamePrefixTxt") << p.FileNamePrefixTxt << "/opt/kv/data/FileNamePrefix.txt";
    QTest::newRow("FileNameSuffixTxt") << p.FileNameSuffixTxt << "/opt/kv/data/FileNameSuffix.txt";
    QTest::newRow("ProfilesDir") << p.ProfilesDir << "/opt/kv/profiles";
    QTest::newRow("LastProfileFile") << p.LastProfileFile << "/opt/kv/profiles/__Last.ini";
    QTest::newRow("LanguageIni") << p.LanguageIni << "";
}

void TestAppPaths::initAppParamsLaysOutProgramFolder()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// The files the program writes by itself stay in a program folder it can write to; an installed one,
// which it cannot, leaves them to the user's configuration folder. The shipped files are read where they are.
void TestAppPaths::writtenFilesGoWhereTheUserCanWrite_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("settingsDir"); // relative to the test folder
    QTest::addColumn<QString>("historyFile");
    QTest::addColumn<QString>("lastProfileFile");
    // In the first row the history stays in data and the last profile in profiles. In the second
    // both lie directly in config/kavrin, beside the settings file.
    QTest::newRow("writable program folder") << true << "program" << "program/data/directories.ini"
                                             << "program/profiles/__Last.ini";
    QTest::newRow("installed program folder") << false << "config/kavrin" << "config/kavrin/directories.ini"
                                              << "config/kavrin/__Last.ini";
}

void TestAppPaths::writtenFilesGoWhereTheUserCanWrite()
{
    QFETCH(bool, writable);
    QFETCH(QString, settingsDir);
    QFETCH(QString, historyFile);
    QFETCH(QString, lastProfileFile);
    const QString program = path(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program));
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    const QFile::Permissions permissions = QFile::permissions(program);
    if (!writable)
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    // Runs on each way out, the skip and a failed check included, so cleanup() finds the folder
    // with its old permissions.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(program, permissions); });
    TAppParams p;
    {
        // Lives for the InitAppParams() call alone; the checks below run after it is gone. Without
        // enforced permissions the folder could still be written to, and the installed row would
        // prove nothing.
        const FilePermissionsEnforced enforced;
        if (!enforced.active())
            QSKIP("file permissions cannot be enforced here");
        InitAppParams(p, program);
    }
    QCOMPARE(p.IniName, path(settingsDir + QStringLiteral("/kavrinApp.ini")));
    QCOMPARE(p.ListFile_Directories, path(historyFile));
    QCOMPARE(p.LastProfileFile, path(lastProfileFile));
    // The test does not make config/kavrin, so in the installed row this holds only if
    // InitAppParams() created it.
    QVERIFY(QFileInfo(path(settingsDir)).isDir());
    QCOMPARE(p.DataDir, program + QStringLiteral("/data"));
    QCOMPARE(p.ProfilesDir, program + QStringLiteral("/profiles"));
    QCOMPARE(p.LangDir, program + QStringLiteral("/lang"));
    // Finding out leaves nothing behind in the program folder.
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestAppPaths::initAppParamsResetsEverythingElse()
{
    TAppParams p;
    // These values differ from the defaults expected in the last group of checks, so a field that
    // InitAppParams() forgot to reset would keep its old value and fail there.
    p.LogDir = QStringLiteral("/tmp/old");
    p.BatPreview = QStringLiteral("/tmp/old.sh");
    p.KeepFileDates = true;
    p.DarkStyle = true;
    p.RunParams.Silent = 2;
    p.RunParams.OutDir = QStringLiteral("/out");
    p.MonospaceFont.Size = 9;
    p.ArrListOutputDirectories.append({true, QStringLiteral("/out")});
    InitAppParams(p, QStringLiteral("/opt/kv"));

    QCOMPARE(p.ColorProgressDark, TColor(0x00683F2Du));
    QCOMPARE(p.ColorProgressLight, clBlue);
    QCOMPARE(p.ColorOK, clBlue);
    QCOMPARE(p.ColorError, clRed);
    QVERIFY(p.DragAcceptDirectories && p.AcceptAllMediaFiles && p.OpenFileAfterIconClick && p.SplitChapters);
    QCOMPARE(p.RunParams.Overwrite, opRename);
    QVERIFY(p.RunParams.bSaveHtml);
    QCOMPARE(p.ProgressPercentRounding, quint8(2));
    QCOMPARE(p.FileAnalysis, faFull);
    QCOMPARE(p.StyleName, QStringLiteral("Windows"));

    QVERIFY(p.LogDir.isEmpty() && p.BatPreview.isEmpty());
    QVERIFY(!p.KeepFileDates && !p.DarkStyle);
    QCOMPARE(p.RunParams.Silent, 0);
    QVERIFY(p.RunParams.OutDir.isEmpty());
    QCOMPARE(p.MonospaceFont.Size, 0);
    QVERIFY(p.ArrListOutputDirectories.isEmpty());
}

// The program folder is "app" in the temporary folder, whose "_common" and own tree hold the shared
// tool packages; PATH is the empty "bin" unless a row puts a tool there. Paths are relative to the
// temporary folder; the current folder is that folder too.
void TestAppPaths::getterFindsTool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("configured"); // empty: the default InitAppParams gives
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("descriptors");
    QTest::addColumn<QString>("expected");

    const QString match = QStringLiteral("{ffver}");
    // The folder app/x does not exist, so the ".." has to be resolved in the text; the file system
    // would refuse app/x/../mine. The relative path is completed from the current folder.
    QTest::newRow("configured file wins, stored expanded")
        << "ffmpeg" << "app/x/../mine/ffmpeg" << QStringList{"app/mine/ffmpeg", "app/tools/{ff}/ffmpeg"}
        << QStringList{} << "app/mine/ffmpeg";
    QTest::newRow("missing configured file: default folder")
        << "ffmpeg" << "app/gone/ffmpeg" << QStringList{"app/tools/{ff}/ffmpeg", "bin/ffmpeg"} << QStringList{}
        << "app/tools/{ff}/ffmpeg";
    QTest::newRow("configured folder is no file")
        << "ffplay" << "app" << QStringList{"app/tools/{ff}/ffplay"} << QStringList{} << "app/tools/{ff}/ffplay";
    QTest::newRow("ffmpeg in the default folder")
        << "ffmpeg" << "" << QStringList{"app/tools/{ff}/ffmpeg", "bin/ffmpeg"} << QStringList{}
        << "app/tools/{ff}/ffmpeg";
    QTest::newRow("the system's ffmpeg") << "ffmpeg" << "" << QStringList{"bin/ffmpeg"} << QStringList{} << "bin/ffmpeg";
    // The tool lies under the other build's folder name and nowhere else, so an empty result shows
    // that this name was not tried.
    QTest::newRow("default folder of the other build is not searched")
        << "ffmpeg" << "" << QStringList{"app/tools/{otherff}/ffmpeg"} << QStringList{} << "";
    // The version is written out instead of taken from {ffver}, so this row has to follow when
    // FFmpegToolsVersion changes. bin/ffmpeg is there to show that the descriptor goes first.
    QTest::newRow("descriptor two levels below _common, lower case, before PATH")
        << "ffmpeg" << "" << QStringList{"_common/pack/ff/ffmpeg", "bin/ffmpeg"}
        << QStringList{Descriptor("_common/pack/ff/ffmpeg.ver", "ffmpeg", "{bits}", "n-100870-ga899d6ca10")}
        << "_common/pack/ff/ffmpeg";
    // MEDIAINFO against MediaInfo shows that letter case does not count in the tool value. The
    // version is a fixed text that must match what GetMediaInfoDllPath() looks for.
    QTest::newRow("MediaInfo descriptor")
        << "MediaInfo" << "" << QStringList{"_common/mi/libmediainfo.so.0"}
        << QStringList{Descriptor("_common/mi/MediaInfo.ver", "MEDIAINFO", "{bits}", "20.09.0.0")}
        << "_common/mi/libmediainfo.so.0";
    QTest::newRow("MediaInfo in the default folder")
        << "MediaInfo" << "" << QStringList{"app/tools/{mi}/libmediainfo.so.0"} << QStringList{}
        << "app/tools/{mi}/libmediainfo.so.0";
    QTest::newRow("descriptor of the other bitness is ignored")
        << "ffprobe" << "" << QStringList{"_common/a/ffprobe"}
        << QStringList{Descriptor("_common/a/ffprobe.ver", "ffprobe", "{otherbits}", match)} << "";
    // Folder a fails on the version, folder b on the tool value although its file name is right.
    // Both have an ffmpeg beside the descriptor, so a false match would show.
    QTest::newRow("other version or tool is ignored")
        << "ffmpeg" << "" << QStringList{"_common/a/ffmpeg", "_common/b/ffmpeg"}
        << QStringList{Descriptor("_common/a/ffmpeg.ver", "ffmpeg", "{bits}", "N-1-g0"),
                       Descriptor("_common/b/ffmpeg.ver", "ffplay", "{bits}", match)}
        << "";
    // In folder a the content names ffprobe but the file is ffplay.ver, so it is passed over. In
    // folder b both agree, and FFprobe.ver counts despite its capitals.
    QTest::newRow("a descriptor counts for the tool its file is named after")
        << "ffprobe" << "" << QStringList{"_common/a/ffprobe", "_common/b/ffprobe"}
        << QStringList{Descriptor("_common/a/ffplay.ver", "ffprobe", "{bits}", match),
                       Descriptor("_common/b/FFprobe.ver", "ffprobe", "{bits}", match)}
        << "_common/b/ffprobe";
    // The text for folder a starts with the keys and has no [MAIN] line, so they belong to no
    // section and the search moves on to folder b.
    QTest::newRow("malformed descriptor is skipped")
        << "ffmpeg" << "" << QStringList{"_common/a/ffmpeg", "_common/b/ffmpeg"}
        << QStringList{"_common/a/ffmpeg.ver\ntool=ffmpeg\nbits={bits}\nver={ffver}\n",
                       Descriptor("_common/b/ffmpeg.ver", "ffmpeg", "{bits}", match)}
        << "_common/b/ffmpeg";
    // Folder a matches but has no ffmpeg beside it, which ends the search of _common, so the
    // complete pair in folder b is not used. The parent folder is next, where ffmpeg.ver and
    // ffmpeg lie directly.
    QTest::newRow("match without tool ends _common; parent searched")
        << "ffmpeg" << "" << QStringList{"_common/b/ffmpeg", "ffmpeg"}
        << QStringList{Descriptor("_common/a/ffmpeg.ver", "ffmpeg", "{bits}", match),
                       Descriptor("_common/b/ffmpeg.ver", "ffmpeg", "{bits}", match),
                       Descriptor("ffmpeg.ver", "ffmpeg", "{bits}", match)}
        << "ffmpeg";
    QTest::newRow("match without tool in _common; parent's folders after it are searched")
        << "ffmpeg" << "" << QStringList{"pack/ffmpeg"}
        << QStringList{Descriptor("_common/a/ffmpeg.ver", "ffmpeg", "{bits}", match),
                       Descriptor("pack/ffmpeg.ver", "ffmpeg", "{bits}", match)}
        << "pack/ffmpeg";
    // Folder 4 is the fourth level below _common, one more than the search goes down, so even a
    // full match there stays unseen.
    QTest::newRow("descriptor deeper than three levels is not found")
        << "ffmpeg" << "" << QStringList{"_common/1/2/3/4/ffmpeg"}
        << QStringList{Descriptor("_common/1/2/3/4/ffmpeg.ver", "ffmpeg", "{bits}", match)} << "";
    QTest::newRow("the system's program on PATH comes last")
        << "ffprobe" << "" << QStringList{"bin/ffprobe"} << QStringList{} << "bin/ffprobe";
    QTest::newRow("nothing anywhere") << "ffplay" << "" << QStringList{} << QStringList{} << "";
}

void TestAppPaths::getterFindsTool()
{
    QFETCH(QString, tool);
    QFETCH(QString, configured);
    QFETCH(QStringList, files);
    QFETCH(QStringList, descriptors);
    QFETCH(QString, expected);

    // Both folders are made even if a row leaves them empty. With PATH set to bin alone, the
    // machine's own tools cannot slip into a result.
    QVERIFY(QDir().mkpath(path("app")) && QDir().mkpath(path("bin")));
    for (const QString &file : files)
        makeFile(Expand(file));
    for (const QString &descriptor : descriptors) {
        const QString text = Expand(descriptor);
        // The first line is the path and the rest is the content, as Descriptor() builds them.
        // Expanding before the split fills the placeholders in both.
        const qsizetype lineEnd = text.indexOf(u'\n');
        makeFile(text.left(lineEnd), text.mid(lineEnd + 1).toUtf8());
    }
    qputenv("PATH", QFile::encodeName(path("bin")));
    QVERIFY(QDir::setCurrent(m_dir->path()));

    const ToolAccess access = AccessOf(tool);
    TAppParams p;
    InitAppParams(p, path("app"));
    if (!configured.isEmpty())
        p.*access.field = configured;
    const QString found = access.getter(p, path("app"));
    QCOMPARE(found, expected.isEmpty() ? QString() : path(Expand(expected)));
    // The getter stores its answer in the parameters, even an empty one, which replaces a default
    // path that led nowhere.
    QCOMPARE(p.*access.field, found);
    // The library loaded beside the start is the one the main window then finds.
    if (tool == u"MediaInfo" && configured.isEmpty())
        QCOMPARE(DefaultMediaInfoDllPath(path("app")), found);
    // The ffmpeg that reads ahead while the program starts is the one found, unless only a descriptor
    // names that one.
    if (tool == u"ffmpeg" && configured.isEmpty()) {
        // The expected path tells how the tool was found: app/ means the program folder and bin/
        // means PATH, so anything else came from a descriptor. For _common/pack/ff/ffmpeg the two
        // paths must differ; when nothing is found, both must be empty.
        const bool byDescriptor = !expected.isEmpty() && !expected.startsWith(u"app/") && !expected.startsWith(u"bin/");
        QCOMPARE(LikelyFFmpegPath(path("app")) == found, !byDescriptor);
    }
}

// A link that the parent's search meets before "_common" leads into it: the descriptor there was
// examined already and does not end the parent's search either.
void TestAppPaths::parentSearchPassesOverLinkIntoCommon()
{
    const QString match = Expand(QStringLiteral("{ffver}"));
    const QString bits = QString::number(BuildBits);
    const QByteArray descriptor = QStringLiteral("[MAIN]\ntool=ffmpeg\nbits=%1\nver=%2\n").arg(bits, match).toUtf8();
    makeFile(QStringLiteral("_common/a/ffmpeg.ver"), descriptor);
    makeFile(QStringLiteral("pack/ffmpeg.ver"), descriptor);
    makeFile(QStringLiteral("pack/ffmpeg"));
    // The digit puts 0-link ahead of _common and pack in name order. Through it the search meets
    // a/ffmpeg.ver again, still without an ffmpeg beside it, and must go on to pack.
    QVERIFY(QFile::link(path("_common/a"), path("0-link")));
    QCOMPARE(GetToolPathFromVerFiles(path("app"), QStringLiteral("ffmpeg"), bits, match), path("pack/ffmpeg"));
}

void TestAppPaths::unknownToolNameFindsNothing()
{
    makeFile(QStringLiteral("_common/x/x264"));
    makeFile(QStringLiteral("_common/x/x264.ver"), "[MAIN]\ntool=x264\nbits=64\nver=1\n");
    // Name, bits and version all agree with the descriptor and the file exists, so it is the tool
    // name x264 that makes the result empty.
    QCOMPARE(GetToolPathFromVerFiles(path("app"), QStringLiteral("x264"), QStringLiteral("64"), QStringLiteral("1")),
             QString());
}

// Debian's ffmpeg and MediaInfo library serve when the program brings no tools.
void TestAppPaths::systemToolsOfThisMachineAreFound()
{
    TAppParams p;
    // The test tree stays empty and PATH is left as it is, so the tools must come from the
    // machine, which needs them installed.
    InitAppParams(p, path("app"));
    for (const Getter getter : {GetFFmpegPath, GetFFplayPath, GetFFprobePath}) {
        const QString found = getter(p, path("app"));
        QVERIFY2(QFileInfo(found).isAbsolute() && QFileInfo(found).isExecutable(), qPrintable(found));
    }
    const QString library = GetMediaInfoDllPath(p, path("app"));
    QVERIFY2(library.endsWith(u"/libmediainfo.so.0"), qPrintable(library));
    QLibrary loaded(library);
    QVERIFY2(loaded.load(), qPrintable(loaded.errorString()));
    QVERIFY(loaded.resolve("MediaInfo_New"));
    loaded.unload();
}

void TestAppPaths::tempNamesLiveInPrivateFolder_data()
{
    QTest::addColumn<QString>("taken"); // what already has the private folder's name
    QTest::addColumn<bool>("fallback");
    QTest::newRow("nothing yet") << "" << false;
    QTest::newRow("the private folder of an earlier run") << "private" << false;
    QTest::newRow("a folder others may enter") << "open" << true;
    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a link to a private folder") << "link" << true;
}

void TestAppPaths::tempNamesLiveInPrivateFolder()
{
    QFETCH(QString, taken);
    QFETCH(bool, fallback);

    qputenv("TMPDIR", QFile::encodeName(path("tmp")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path("cache")));
    QVERIFY(QDir().mkpath(path("tmp")));
    const QString ownDir = path(QStringLiteral("tmp/kavrin-") + QString::number(::geteuid()));
    const QByteArray native = QFile::encodeName(ownDir);
    if (taken == u"private" || taken == u"open")
        QCOMPARE(::mkdir(native.constData(), taken == u"open" ? 0755 : 0700), 0);
    if (taken == u"file")
        makeFile(QStringLiteral("tmp/kavrin-") + QString::number(::geteuid()));
    if (taken == u"link") {
        // The target has mode 0700 and would pass by itself, so this row is about the link alone.
        QCOMPARE(::mkdir(QFile::encodeName(path("elsewhere")).constData(), 0700), 0);
        QVERIFY(QFile::link(path("elsewhere"), ownDir));
    }

    // Asked for after XDG_CACHE_HOME is set, since the answer depends on it. The check below makes
    // sure that no row works in the user's real cache.
    const QString expectedDir = fallback ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/tmp"
                                         : ownDir;
    QVERIFY(expectedDir.startsWith(m_dir->path()));
    // The 89 milliseconds are padded to three digits in the name, and underscores separate the
    // time: 05_06_07.089.
    const TDateTime stamp = QDateTimeToTDateTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 89)));
    QCOMPARE(GetUniqueTempDirName(stamp), expectedDir + "/Halvorn_kavrinApp_2021-03-04@05_06_07.089");
    QCOMPARE(GetPreviewBatFileName(), expectedDir + "/kavrin_app_preview.sh");
    // In the first row the test makes no such folder, so the two calls above must create it and
    // not just name it.
    QVERIFY(IsPrivateFolder(expectedDir));
    if (taken == u"open")
        QCOMPARE(QFileInfo(ownDir).permissions() & QFile::ExeOther, QFile::ExeOther); // left as it was
}

void TestAppPaths::tempNamesFailClearlyWithoutPrivateFolder()
{
    // As plain is a file, plain/cache cannot be created below it, and the TMPDIR folder does not
    // exist. With both places ruled out, the call must throw instead of returning a name that
    // cannot be used.
    makeFile(QStringLiteral("plain"));
    qputenv("TMPDIR", QFile::encodeName(path("missing")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path("plain/cache")));
    QVERIFY_THROWS_EXCEPTION(EOSError, (void)GetPreviewBatFileName());
}

void TestAppPaths::missingFFmpegMessage_data()
{
    QTest::addColumn<bool>("textsLoaded");
    QTest::addColumn<QString>("expected");
    const QString folder = QStringLiteral("/opt/kavrin/tools/") + FFmpegDefaultSubDir;
    // The text set by the test holds a backslash and an n, which become a line break, and three
    // placeholders. The folder and "Kavrin" fill the first two; the third stays as %s.
    QTest::newRow("the loaded language") << true << "Kein FFmpeg (" + folder + ").\r\nKavrin: Kavrin: %s";
    QTest::newRow("before the texts exist")
        << false << FormatLangStr(TAppStrings().Main.FFmpegNotExists, folder, "Kavrin");
}

void TestAppPaths::missingFFmpegMessage()
{
    QFETCH(bool, textsLoaded);
    QFETCH(QString, expected);
    if (textsLoaded) {
        AppStrings = std::make_unique<TAppStrings>();
        AppStrings->Main.FFmpegNotExists = QStringLiteral("Kein FFmpeg (%s).\\nKavrin: %s: %s");
    }
    const QString savedToolsDir = std::exchange(AppParams.ToolsDir, QStringLiteral("/opt/kavrin/tools"));
    const auto restore = qScopeGuard([&] { AppParams.ToolsDir = savedToolsDir; });
    // Has to exist before the message is shown, so that the call is recorded in fake.calls and can
    // be checked.
    FakePlatformServices fake;
    QWidget owner;
    ShowFFmpegNotFoundMsg(&owner);
    // Done before the checks, because a failed one returns at once and the next row expects that
    // no texts are loaded.
    AppStrings.reset();

    QCOMPARE(fake.calls.size(), 1);
    const FakePlatformServices::Call &box = fake.calls.first();
    QCOMPARE(box.kind, QStringLiteral("messageBox"));
    QCOMPARE(box.caption, QStringLiteral("Kavrin"));
    QCOMPARE(box.text, expected);
    QCOMPARE(box.flags, MB_TOPMOST | MB_ICONWARNING | MB_OK);
    QCOMPARE(box.owner, &owner);
}

// missingFFmpegMessage() creates a QWidget, which needs a QApplication, so the guiless variant
// would not do. The moc output is included below because the Q_OBJECT class is defined in this
// .cpp file.
QTEST_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
