#include "app/conversion/outputnames.h"
#include "app/conversion/htmlpage.h"
#include "app/shared/runparams.h"
#include "base/browseforfolder.h"
#include "base/datetimetexts.h"
#include "base/fileclaim.h"
#include "base/files.h"
#include "base/msgdialogs.h"
#include "base/paths.h"
#include "base/specialfolders.h"
#include "base/strings.h"
#include "core/appstrings.h"
#include "core/coreutils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString UniqueSeparator = QStringLiteral("_");
constexpr int UniqueDigits = 3;
// The longest file name where the file system does not say (NAME_MAX of Linux file systems).
constexpr qsizetype DefaultNameLimit = 255;

const QString OutputIsFolder = QStringLiteral("The output \"%1\" is a folder, not a file name.");

// The device and inode of what path leads to, so that neither a link nor another spelling of a
// path can make an output overwrite an input.
std::optional<std::pair<quint64, quint64>> fileId(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair<quint64, quint64>(info.st_dev, info.st_ino);
}

bool isSameFile(const QString &a, const QString &b)
{
    const auto first = fileId(a);
    return first && first == fileId(b);
}

// A key under which a path is remembered in the run: its folder resolved when it exists.
QString runKey(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

// The bytes a name takes on disk (UTF-8).
qsizetype nameBytes(QStringView name)
{
    return QFile::encodeName(name.toString()).size();
}

// The longest name in bytes that the file system of the folder (or of its nearest existing parent)
// takes.
qsizetype nameLimit(QString folder)
{
    while (!QFileInfo(folder).isDir()) {
        const QString parent = ExtractFileDir(folder);
        if (parent.isEmpty() || parent == folder)
            return DefaultNameLimit;
        folder = parent;
    }
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : DefaultNameLimit;
}

// The path with the stem of its name cut after whole characters, so that the name with `reserve`
// more bytes before its extension takes at most `limit` bytes; unchanged when it fits, or when not
// even one character of the stem would.
QString fitName(const QString &path, qsizetype reserve, qsizetype limit)
{
    const QString name = ExtractFileName(path);
    const QString ext = GetFileExt(name, false);
    const QStringView stem = QStringView(name).chopped(ext.size());
    const qsizetype room = limit - reserve - nameBytes(ext);
    if (nameBytes(stem) <= room)
        return path;
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < stem.size()) {
        const qsizetype length = stem.at(end).isHighSurrogate() && end + 1 < stem.size() ? 2 : 1;
        const qsizetype bytes = nameBytes(stem.mid(end, length));
        if (used + bytes > room)
            break;
        used += bytes;
        end += length;
    }
    if (end == 0)
        return path;
    return JoinPath(ExtractFileDir(path), stem.left(end).toString() + ext);
}

// GetUniqueFileName of the path with its stem cut so that the numbered name fits the limit. A name is
// renamed by its counter: the cut name alone is never taken for a new name.
QString uniqueName(const QString &path, qsizetype limit, const std::function<bool(const QString &)> &isTaken)
{
    // Room for the counter; a counter beyond its three digits takes a little more.
    for (qsizetype reserve = UniqueSeparator.size() + UniqueDigits;;) {
        const QString fitted = fitName(path, reserve, limit);
        const auto unavailable = [&](const QString &candidate) { return candidate == fitted || isTaken(candidate); };
        const QString unique = GetUniqueFileName(fitted, UniqueSeparator, UniqueDigits, unavailable);
        const qsizetype excess = unique.isEmpty() ? 0 : nameBytes(ExtractFileName(unique)) - limit;
        if (excess <= 0 || reserve + excess >= limit)
            return unique;
        reserve += excess;
    }
}

QString changeExt(const QString &fileName, const QString &ext)
{
    return fileName.chopped(GetFileExt(fileName, false).size()) + ext;
}

// The folder of the output panel's mode, or empty with the mode's name in `mode` when it cannot
// be resolved.
QString panelFolder(const TOutputNameSource &source, QString &mode)
{
    const TMainModuleStrings &strings = CurrentAppStrings().Main;
    switch (source.Settings.OutDirMode) {
    case odDesktop:
        mode = strings.OutDirMode_Desktop;
        return GetSpecialFolder(CSIDL_DESKTOPDIRECTORY, QString());
    case odMyVideos:
        mode = strings.OutDirMode_MyVideos;
        return GetSpecialFolder(CSIDL_MYVIDEO, QString());
    case odMyDocuments:
        mode = strings.OutDirMode_MyDocuments;
        return GetSpecialFolder(CSIDL_PERSONAL, QString());
    case odCustom:
        mode = source.Settings.OutDir.trimmed();
        return mode;
    default:
        mode = strings.OutDirMode_TheSame;
        return ExtractFileDir(source.InputFile);
    }
}

QString chapterTitle(const TOutputNameSource &source)
{
    const QString number = QString::number(source.ChapterNumber).rightJustified(2, QLatin1Char('0'));
    QString title = source.Chapter->Title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Chapter ") + number;
    title = ReplaceInvalidFileNameChars(title, QStringLiteral("_"), true);
    if (!StartsWithDigit(title))
        title = number + QStringLiteral(" - ") + title;
    return title;
}

// The run stops with the message (shown here in an automatic run unless it shows no errors).
QString refuse(const TOutputNameSource &source, const QString &message, QString &sErr)
{
    sErr = message;
    if (source.RunParams.bAutoConvert && RunShowsErrors(source.RunParams))
        WinMsgBox(sErr, QStringLiteral("Kavrin"), source.Owner, MB_ICONWARNING | MB_TOPMOST);
    return {};
}

QString failure(const TOutputNameSource &source, const QString &folder, QString &sErr)
{
    return refuse(source, FormatLangStr(CurrentAppStrings().Main.CantCreateDirectory, folder, {}), sErr);
}

// The files a conversion writes under the name: the output, and its page when one is written beside it.
QStringList namesOf(const TOutputNameSource &source, const QString &name)
{
    const QString page = ConversionHtmlPath(name);
    return source.WithPage && page != name ? QStringList{name, page} : QStringList{name};
}

// The bytes the page's name takes beyond the output's, which the name must leave room for.
qsizetype pageNameExtra(const TOutputNameSource &source, const QString &name)
{
    if (!source.WithPage)
        return 0;
    const QString fileName = ExtractFileName(name);
    return std::max<qsizetype>(0, nameBytes(ExtractFileName(ConversionHtmlPath(fileName))) - nameBytes(fileName));
}

// The rule for an existing output applied to name (and its page, which follows it): the name to
// write, or "skip" in sErr.
QString decideName(const TOutputNameSource &source, const QString &name, TOverwriteParams rule, qsizetype limit,
                   const QSet<QString> &lost, QString &sStatus, QString &sErr)
{
    const auto anyOf = [&source](const QString &path, const std::function<bool(const QString &)> &test) {
        const QStringList names = namesOf(source, path);
        return std::any_of(names.begin(), names.end(), test);
    };
    const auto taken = [&](const QString &path) {
        return anyOf(path, [&](const QString &file) {
            return source.TakenNames && source.TakenNames->contains(runKey(file));
        });
    };
    const auto exists = [&](const QString &path) {
        return anyOf(path, [](const QString &file) { return PathInfo(file).has_value(); });
    };
    const auto readByRun = [&](const QString &path) {
        return anyOf(path, [&source](const QString &file) {
            return isSameFile(file, source.InputFile) || (source.RunInputs && source.RunInputs->contains(file));
        });
    };
    const auto makeUnique = [&](const QString &path) {
        sStatus = CurrentAppStrings().Main.OK_Renamed;
        const auto unavailable = [&](const QString &candidate) {
            return lost.contains(runKey(candidate)) || taken(candidate) || exists(candidate) || readByRun(candidate);
        };
        return uniqueName(path, limit, unavailable);
    };
    if (taken(name))
        // Handed out earlier in this run: another input's output, never the user's file to replace.
        return makeUnique(name);
    if (exists(name)) {
        if (rule == opSkip) {
            sStatus = CurrentAppStrings().Main.Skipped;
            sErr = QStringLiteral("skip");
            return name;
        }
        // Never an input of the run, nor what another run writes, whatever the rule.
        if (rule == opOverwrite && !readByRun(name) && !lost.contains(runKey(name))) {
            sStatus = CurrentAppStrings().Main.OK_Overwritten;
            return name;
        }
        return makeUnique(name);
    }
    // An input of the run that does not exist yet.
    return readByRun(name) ? makeUnique(name) : name;
}

} // namespace

void TRunInputs::add(const QString &fileName)
{
    if (const auto id = fileId(fileName))
        m_files.insert(*id);
    m_paths.insert(runKey(fileName));
}

bool TRunInputs::contains(const QString &path) const
{
    const auto id = fileId(path);
    return (id && m_files.count(*id) > 0) || m_paths.contains(runKey(path));
}

QString GetExt(bool bIncludeDot)
{
    return bIncludeDot ? QStringLiteral(".ogv") : QStringLiteral("ogv");
}

QString GetOutputFileName(const TOutputNameSource &source, const QString &ext, QString &sStatus, QString &sErr)
{
    const TRunParams &run = source.RunParams;
    const QString inputName = ExtractFileName(source.InputFile);
    sErr.clear();
    QString name;
    if (run.bAutoConvert && !run.OutFile.isEmpty()) {
        name = run.OutFile;
        if (!name.contains(QLatin1Char('/')))
            name = JoinPath(run.OutDir.isEmpty() ? ExtractFileDir(source.InputFile) : run.OutDir, name);
        // "-OUTFILE=.." names the folder above the output folder: a name given is cleaned, and one
        // that names a folder is no file to write.
        name = QDir::cleanPath(name);
        if (QFileInfo(name).isDir())
            return refuse(source, OutputIsFolder.arg(name), sErr);
    } else if (run.bAutoConvert && !run.OutDir.isEmpty()) {
        if (!QDir().mkpath(run.OutDir) || !QFileInfo(run.OutDir).isDir())
            return failure(source, run.OutDir, sErr);
        name = JoinPath(run.OutDir, changeExt(inputName, ext));
    } else {
        QString mode;
        const QString folder = panelFolder(source, mode);
        // A folder that cannot be resolved is never taken for the root or the working folder.
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            return failure(source, mode, sErr);
        name = JoinPath(folder, changeExt(inputName, ext));
    }

    if (source.Chapter)
        name = changeExt(name, QString()) + QStringLiteral(" - ") + chapterTitle(source) + ext;
    ProcessFileName(name, source.Settings, source.Now);
    const qsizetype limit = nameLimit(ExtractFileDir(name)) - pageNameExtra(source, name);
    name = fitName(name, 0, limit);
    // A name is claimed in its folder; a folder that cannot be made is the run's to report.
    if (source.Claim && !PathInfo(ExtractFileDir(name)))
        QDir().mkpath(ExtractFileDir(name));

    const TOverwriteParams rule =
        run.bOverwriteParams ? run.Overwrite : static_cast<TOverwriteParams>(source.Settings.OutputExists);
    const QString wanted = name;
    const QString done = sStatus;
    QSet<QString> lost; // names another process claimed while this one chose
    for (;;) {
        sStatus = done;
        name = decideName(source, wanted, rule, limit, lost, sStatus, sErr);
        if (!source.Claim || !sErr.isEmpty() || name.isEmpty())
            break;
        const bool replace = sStatus == CurrentAppStrings().Main.OK_Overwritten;
        if (source.Claim->Claim(namesOf(source, name), replace) != TFileClaim::Taken)
            break;
        lost.insert(runKey(name));
    }
    if (source.TakenNames && sErr.isEmpty()) {
        for (const QString &path : namesOf(source, name))
            source.TakenNames->insert(runKey(path));
    }
    return name;
}

void ProcessFileName(QString &fileName, const TEncoderSettings &settings, TDateTime now)
{
    if (settings.OutputFilePrefix.isEmpty() && settings.OutputFileSuffix.isEmpty())
        return;
    const QString folder = TrimDirName(ExtractFileDir(fileName));
    const QString ext = GetFileExt(fileName, false);
    QString base = ExtractFileName(fileName).chopped(ext.size());

    const QString stamp = GetDateTimeStr(true, QStringLiteral("-"), QStringLiteral(";"), now, QStringLiteral("_"),
                                         QStringLiteral("."));
    const QString video = settings.VideoCodec == ccConvert ? QStringLiteral("Theora")
                          : settings.VideoCodec == ccCopy  ? QStringLiteral("VIDEO COPY")
                                                           : QStringLiteral("NO VIDEO");
    const QString audio = settings.AudioCodec == ccConvert ? QStringLiteral("Vorbis")
                          : settings.AudioCodec == ccCopy  ? QStringLiteral("AUDIO COPY")
                                                           : QStringLiteral("NO AUDIO");
    const auto expand = [&](QString text) {
        text.replace(QStringLiteral("<TIMESTAMP>"), stamp, Qt::CaseInsensitive);
        text.replace(QStringLiteral("<VideoCodec>"), video, Qt::CaseInsensitive);
        text.replace(QStringLiteral("<AudioCodec>"), audio, Qt::CaseInsensitive);
        return text;
    };
    base = ReplaceInvalidFileNameChars(expand(settings.OutputFilePrefix) + base + expand(settings.OutputFileSuffix),
                                       QStringLiteral("_"), true);
    fileName = JoinPath(folder, base + ext);
}

QString OutputPanelRightCaption(const TEncoderSettings &settings, const QString &outDirModeText)
{
    // The panel's header takes "&" for an accelerator mark; a folder name shows its own.
    QString caption = settings.OutDirMode == odCustom ? settings.OutDir.trimmed() : outDirModeText;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString BrowseOutDir(const TEncoderSettings &settings, const QString &programDir, QWidget *owner)
{
    const QString current = settings.OutDir.trimmed();
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : programDir;
    return BrowseForFolder(QString(), start, owner);
}
