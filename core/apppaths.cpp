#include "core/apppaths.h"

#include "base/datetimetexts.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/filesearch.h"
#include "base/meminifile.h"
#include "base/msgdialogs.h"
#include "base/paths.h"
#include "base/tcolor.h"
#include "core/appstate.h"
#include "core/appstrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One tool as its getter and its descriptor files know it.
struct TToolRec
{
    QLatin1StringView name;          // the name descriptors give, compared upper-cased
    QLatin1StringView descriptor;    // the descriptor file name
    QLatin1StringView fileName;      // the tool file beside the descriptor
    QLatin1StringView defaultSubDir; // its folder inside the tools folder
    QLatin1StringView version;
    bool library;
    QString TAppParams::*field;
};

const std::array<TToolRec, 4> Tools{{
    {QLatin1StringView("ffmpeg"), QLatin1StringView("ffmpeg.ver"), FFmpegFileName, FFmpegDefaultSubDir,
     FFmpegToolsVersion, false, &TAppParams::ffmpeg},
    {QLatin1StringView("ffplay"), QLatin1StringView("ffplay.ver"), FFplayFileName, FFmpegDefaultSubDir,
     FFmpegToolsVersion, false, &TAppParams::ffplay},
    {QLatin1StringView("ffprobe"), QLatin1StringView("ffprobe.ver"), FFprobeFileName, FFmpegDefaultSubDir,
     FFmpegToolsVersion, false, &TAppParams::ffprobe},
    {QLatin1StringView("MediaInfo"), QLatin1StringView("MediaInfo.ver"), MediaInfoLibFileName,
     MediaInfoDefaultSubDir, MediaInfoVersion, true, &TAppParams::MediaInfoDll},
}};

enum ToolIndex { FFmpegTool, FFplayTool, FFprobeTool, MediaInfoTool };

// The tools folder of the program folder.
const QString ToolsFolderName = QStringLiteral("tools");

// The folder of a tool inside the tools folder, and the file name there.
QString DefaultToolPath(const QString &toolsDir, const TToolRec &tool)
{
    return JoinPath(JoinPath(toolsDir, tool.defaultSubDir), tool.fileName);
}

// Absolute and clean, against the current folder; links are not resolved.
QString ExpandFileName(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool IsExistingFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const auto info = PathInfo(path);
    return info && info->RegularFile;
}

// The folders the dynamic loader searches by default, this build's multiarch folders first.
QStringList SystemLibraryDirs()
{
    const QString arch = QStringLiteral(KAVRIN_LIBRARY_ARCH);
    QStringList dirs;
    if (!arch.isEmpty())
        dirs << QStringLiteral("/usr/local/lib/") + arch << QStringLiteral("/usr/lib/") + arch
             << QStringLiteral("/lib/") + arch;
    if constexpr (BuildBits == 64)
        dirs << QStringLiteral("/usr/lib64") << QStringLiteral("/lib64");
    dirs << QStringLiteral("/usr/local/lib") << QStringLiteral("/usr/lib") << QStringLiteral("/lib");
    return dirs;
}

QString SystemTool(const TToolRec &tool)
{
    if (!tool.library)
        return QStandardPaths::findExecutable(tool.fileName);
    for (const QString &dir : SystemLibraryDirs()) {
        const QString path = JoinPath(dir, tool.fileName);
        if (IsExistingFile(path))
            return path;
    }
    return QString();
}

bool DescriptorMatches(const QString &fileName, const QString &toolName, const QString &bits, const QString &version)
{
    try {
        const TVypMemIniFile ini(fileName, TTextEncoding::Detect);
        const QString section = QStringLiteral("MAIN");
        return ini.SectionExists(section)
               && ini.ReadString(section, QStringLiteral("tool"), QString()).toUpper() == toolName
               && ini.ReadString(section, QStringLiteral("bits"), QString()).toUpper() == bits
               && ini.ReadString(section, QStringLiteral("ver"), QString()).toUpper() == version;
    } catch (const EBaseException &) {
        return false; // an unreadable descriptor is one that does not match
    }
}

// Whether the file lies in the tree under dir: reached through it, or through a link that leads into it.
bool LiesInTree(const QString &file, const QString &dir)
{
    if (file.startsWith(dir + u'/'))
        return true;
    const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
    return !canonicalDir.isEmpty() && QFileInfo(file).canonicalFilePath().startsWith(canonicalDir + u'/');
}

bool IsDescriptorOf(const QString &fileName, const TToolRec &tool)
{
    return MatchesFileMask(ExtractFileName(fileName), tool.descriptor);
}

// The descriptor files of every tool in the tree under dir, in the order of FindFiles. A tree is
// walked once per run for all four tools: the walk of a large parent folder is what costs, while the
// few descriptors it finds are read again at each lookup, so a changed or removed tool is still seen.
QStringList DescriptorsInTree(const QString &dir)
{
    static QMutex mutex;
    static QHash<QString, QStringList> walkedTrees;
    const QMutexLocker locker(&mutex);
    const auto walked = walkedTrees.constFind(dir);
    if (walked != walkedTrees.cend())
        return *walked;
    QStringList files;
    FindFiles(QStringLiteral("*.ver"), dir, files, 3, true, true);
    QStringList descriptors;
    for (const QString &file : std::as_const(files)) {
        if (std::any_of(Tools.begin(), Tools.end(), [&file](const TToolRec &tool) { return IsDescriptorOf(file, tool); }))
            descriptors.append(file);
    }
    walkedTrees.insert(dir, descriptors);
    return descriptors;
}

// The folder whose trees hold descriptors: the parent of baseDir.
QString DescriptorSearchDir(const QString &baseDir)
{
    return ExtractFileDir(ExcludeTrailingPathDelimiter(baseDir));
}

// The tree searched first, inside the search folder.
QString CommonToolsDir(const QString &searchDir)
{
    return JoinPath(searchDir, QStringLiteral("_common"));
}

// The tool of the first matching descriptor in the tree under dir, when that tool exists.
// Descriptors in the tree under searchedDir, searched before, are passed over.
QString SearchDescriptors(const QString &dir, const TToolRec &tool, const QString &bits, const QString &version,
                          const QString &searchedDir = QString())
{
    const QString toolName = tool.name.toString().toUpper();
    for (const QString &descriptor : DescriptorsInTree(dir)) {
        if (!IsDescriptorOf(descriptor, tool))
            continue;
        if (!searchedDir.isEmpty() && LiesInTree(descriptor, searchedDir))
            continue;
        if (!DescriptorMatches(descriptor, toolName, bits, version))
            continue;
        const QString path = JoinPath(ExtractFileDir(descriptor), tool.fileName);
        return IsExistingFile(path) ? path : QString();
    }
    return QString();
}

// The tool's default path under toolsDir, when that file exists.
QString ExistingToolIn(const QString &toolsDir, const TToolRec &tool)
{
    const QString path = ExpandFileName(DefaultToolPath(toolsDir, tool));
    return IsExistingFile(path) ? path : QString();
}

QString GetToolPath(TAppParams &appParams, const QString &programDir, ToolIndex index)
{
    const TToolRec &tool = Tools[index];
    QString path = ExpandFileName(appParams.*tool.field);
    if (!IsExistingFile(path))
        path = ExistingToolIn(appParams.ToolsDir, tool);
    if (path.isEmpty())
        path = GetToolPathFromVerFiles(programDir, tool.name, QString::number(BuildBits), tool.version);
    if (path.isEmpty())
        path = SystemTool(tool);
    appParams.*tool.field = path;
    return path;
}

// A folder that only the user can enter: not a link, owned by the user, mode 0700.
bool IsPrivateDir(const QString &dir)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// Makes the folder when it is missing; true when it is a private folder now.
bool MakePrivateDir(const QString &dir)
{
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) == 0)
        ::chmod(native.constData(), 0700); // the umask may have taken bits the owner needs
    else if (errno != EEXIST)
        return false;
    return IsPrivateDir(dir);
}

// The folder that holds the program's temporary files; see the header.
QString PrivateTempDir()
{
    const QString tempDir = GetTempDir();
    if (!tempDir.isEmpty()) {
        const QString dir = JoinPath(tempDir, QStringLiteral("kavrin-") + QString::number(::geteuid()));
        if (MakePrivateDir(dir))
            return dir;
    }
    const QString cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cacheDir.isEmpty() && QDir().mkpath(cacheDir)) {
        const QString dir = JoinPath(cacheDir, QStringLiteral("tmp"));
        if (MakePrivateDir(dir))
            return dir;
    }
    const int error = errno;
    throw EOSError(QStringLiteral("No private folder for temporary files can be made in \"%1\" or \"%2\".")
                       .arg(tempDir, cacheDir),
                   error);
}

// True when a file can be made in dir: the one test that also holds for read-only mounts, access lists
// and a root without the right to override permissions.
bool CanWriteInto(const QString &dir)
{
    QTemporaryFile probe(JoinPath(dir, QStringLiteral(".kavrin-write-test-XXXXXX")));
    return probe.open();
}

// The files the program writes by itself, moved to the user's own folder.
void KeepWritableFilesPerUser(TAppParams &appParams)
{
    const QString userDir =
        JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QStringLiteral("kavrin"));
    QDir().mkpath(userDir);
    appParams.IniName = JoinPath(userDir, QStringLiteral("kavrinApp.ini"));
    appParams.ListFile_Directories = JoinPath(userDir, QStringLiteral("directories.ini"));
    appParams.LastProfileFile = JoinPath(userDir, QStringLiteral("__Last.ini"));
}

} // namespace

void InitAppParams(TAppParams &appParams, const QString &programDir)
{
    appParams = TAppParams{};
    appParams.ToolsDir = JoinPath(programDir, ToolsFolderName);
    appParams.LangDir = JoinPath(programDir, QStringLiteral("lang"));
    appParams.DataDir = JoinPath(programDir, QStringLiteral("data"));
    appParams.StylesDir = JoinPath(programDir, QStringLiteral("styles"));
    for (const TToolRec &tool : Tools)
        appParams.*tool.field = DefaultToolPath(appParams.ToolsDir, tool);
    appParams.ListFile_Directories = JoinPath(appParams.DataDir, QStringLiteral("directories.ini"));
    appParams.DirListFile = JoinPath(programDir, QStringLiteral("directories.txt"));
    appParams.LastDir = programDir;
    appParams.IniName = JoinPath(programDir, QStringLiteral("kavrinApp.ini"));
    appParams.AudioBitratesTxt = JoinPath(appParams.DataDir, QStringLiteral("audio_bitrates.txt"));
    appParams.AudioBitratesHtml = JoinPath(appParams.DataDir, QStringLiteral("audio_bitrates.html"));
    appParams.ResolutionTxt = JoinPath(appParams.DataDir, QStringLiteral("resolutions.txt"));
    appParams.RotateTxt = JoinPath(appParams.DataDir, QStringLiteral("rotate.txt"));
    appParams.FileNamePrefixTxt = JoinPath(appParams.DataDir, QStringLiteral("FileNamePrefix.txt"));
    appParams.FileNameSuffixTxt = JoinPath(appParams.DataDir, QStringLiteral("FileNameSuffix.txt"));
    appParams.ProfilesDir = JoinPath(programDir, QStringLiteral("profiles"));
    appParams.LastProfileFile = JoinPath(appParams.ProfilesDir, QStringLiteral("__Last.ini"));
    // An installed program folder is not its users' to write.
    if (QFileInfo(programDir).isDir() && !CanWriteInto(programDir))
        KeepWritableFilesPerUser(appParams);

    appParams.ColorProgressDark = TColor(0x00683F2Du); // red 45, green 63, blue 104
    appParams.ColorProgressLight = clBlue;
    appParams.ColorOK = clBlue;
    appParams.ColorError = clRed;
    appParams.DragAcceptDirectories = true;
    appParams.RunParams.Overwrite = opRename;
    appParams.RunParams.bSaveHtml = true;
    appParams.AcceptAllMediaFiles = true;
    appParams.ProgressPercentRounding = 2;
    appParams.OpenFileAfterIconClick = true;
    appParams.FileAnalysis = faFull;
    appParams.StyleName = QStringLiteral("Windows");
    appParams.SplitChapters = true;
}

QString GetFFmpegPath(TAppParams &appParams, const QString &programDir)
{
    return GetToolPath(appParams, programDir, FFmpegTool);
}

QString GetFFplayPath(TAppParams &appParams, const QString &programDir)
{
    return GetToolPath(appParams, programDir, FFplayTool);
}

QString GetFFprobePath(TAppParams &appParams, const QString &programDir)
{
    return GetToolPath(appParams, programDir, FFprobeTool);
}

QString GetMediaInfoDllPath(TAppParams &appParams, const QString &programDir)
{
    return GetToolPath(appParams, programDir, MediaInfoTool);
}

QString LikelyFFmpegPath(const QString &programDir)
{
    const TToolRec &tool = Tools[FFmpegTool];
    const QString inToolsFolder = ExistingToolIn(JoinPath(programDir, ToolsFolderName), tool);
    return inToolsFolder.isEmpty() ? SystemTool(tool) : inToolsFolder;
}

QString DefaultMediaInfoDllPath(const QString &programDir)
{
    TAppParams defaults;
    defaults.ToolsDir = JoinPath(programDir, ToolsFolderName);
    return GetMediaInfoDllPath(defaults, programDir);
}

void WalkToolDescriptorTrees(const QString &programDir)
{
    const QString searchDir = DescriptorSearchDir(programDir);
    if (searchDir.isEmpty())
        return;
    (void)DescriptorsInTree(CommonToolsDir(searchDir));
    (void)DescriptorsInTree(searchDir);
}

QString GetToolPathFromVerFiles(const QString &baseDir, const QString &toolName, const QString &bits,
                                const QString &version)
{
    const QString name = toolName.toUpper();
    const auto tool = std::find_if(Tools.begin(), Tools.end(), [&name](const TToolRec &rec) {
        return rec.name.toString().toUpper() == name;
    });
    const QString searchDir = DescriptorSearchDir(baseDir);
    if (tool == Tools.end() || searchDir.isEmpty())
        return QString();
    const QString upperBits = bits.toUpper();
    const QString upperVersion = version.toUpper();
    const QString commonDir = CommonToolsDir(searchDir);
    const QString path = SearchDescriptors(commonDir, *tool, upperBits, upperVersion);
    if (!path.isEmpty())
        return path;
    return SearchDescriptors(searchDir, *tool, upperBits, upperVersion, commonDir);
}

QString GetUniqueTempDirName(TDateTime now)
{
    const QString stamp = DateTimeToStrEx(QStringLiteral("-"), QStringLiteral("_"), QStringLiteral("@"), now,
                                          QStringLiteral("."), true);
    return JoinPath(PrivateTempDir(), QStringLiteral("Halvorn_kavrinApp_") + stamp);
}

QString GetPreviewBatFileName()
{
    return JoinPath(PrivateTempDir(), QStringLiteral("kavrin_app_preview.sh"));
}

void ShowFFmpegNotFoundMsg(QWidget *owner)
{
    // Before the main window has made its texts, the built-in English one serves.
    const QString text = AppStrings ? AppStrings->Main.FFmpegNotExists : TAppStrings().Main.FFmpegNotExists;
    WinMsgBox(FormatLangStr(text, JoinPath(AppParams.ToolsDir, FFmpegDefaultSubDir), QStringLiteral("Kavrin")),
              QStringLiteral("Kavrin"), owner, MB_TOPMOST | MB_ICONWARNING | MB_OK);
}
