/*
 * Works out where a converted file goes. GetOutputFileName picks a folder from the run's
 * parameters or the output panel, adds the chapter title, lets ProcessFileName add prefix and
 * suffix, and only then settles clashes with files on disk and with names given out earlier in the
 * run. Those earlier names are shared between calls through the caller's TakenNames set, so the
 * rows of one run should pass the same set.
 */
#include "app/outputnames.h"

#include "base/browseforfolder.h"
#include "base/datetimetexts.h"
#include "base/files.h"
#include "base/msgdialogs.h"
#include "base/paths.h"
#include "base/specialfolders.h"
#include "base/strings.h"
#include "core/appstrings.h"
#include "core/coreutils.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString UniqueSeparator = QStringLiteral("_");
constexpr int UniqueDigits = 3;

// The same file: one device and inode, so neither a link nor another spelling of a path can make
// the output overwrite its own input.
bool isSameFile(const QString &a, const QString &b)
{
    // stat follows links, so a link counts as its target. When either path cannot be read the
    // answer is false: a missing file is not the input.
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

// A key under which a path is remembered in the run: its folder resolved when it exists.
QString runKey(const QString &path)
{
    // Only the folder is resolved, since the output itself often does not exist yet. With /link
    // pointing to /real, "/link/a.ogv" and "/real/a.ogv" give the same key. canonicalFilePath is
    // empty for a missing folder, and then the cleaned absolute path serves as the key.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

// Cuts off as many characters as the present extension has and appends ext as it stands; an empty
// ext just strips the extension.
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
        // For a custom folder the text itself is the mode's name, so an error message shows what
        // was typed.
        mode = source.Settings.OutDir.trimmed();
        return mode;
    default:
        mode = strings.OutDirMode_TheSame;
        return ExtractFileDir(source.InputFile);
    }
}

// Makes the title part of a chapter's file name, with a number in front unless the title already
// starts with a digit. Chapter 7 named "Intro" gives "07 - Intro"; with a blank title it gives "07
// - Chapter 07". Numbers of three digits or more are not shortened.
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

// Puts the message in sErr and returns the empty path, so callers can return its result directly.
// The box appears only in an automatic run with Silent below 2; otherwise sErr alone carries the
// message.
QString failure(const TOutputNameSource &source, const QString &folder, QString &sErr)
{
    sErr = FormatLangStr(CurrentAppStrings().Main.CantCreateDirectory, folder, {});
    if (source.RunParams.bAutoConvert && source.RunParams.Silent < 2)
        WinMsgBox(sErr, QStringLiteral("Kavrin"), source.Owner, MB_ICONWARNING | MB_TOPMOST);
    return {};
}

} // namespace

QString GetExt(bool bIncludeDot)
{
    return bIncludeDot ? QStringLiteral(".ogv") : QStringLiteral("ogv");
}

QString GetOutputFileName(const TOutputNameSource &source, const QString &ext, QString &sStatus, QString &sErr)
{
    const TRunParams &run = source.RunParams;
    const QString inputName = ExtractFileName(source.InputFile);
    // Must start empty: the test before the insertion into TakenNames reads it as the result of
    // this call.
    sErr.clear();
    QString name;
    if (run.bAutoConvert && !run.OutFile.isEmpty()) {
        name = run.OutFile;
        // A name with a slash is used as a path of its own. A bare name goes to the run's OutDir,
        // or beside the input when that is empty. The extension given in OutFile is kept here, but
        // a chapter row replaces it with ext.
        if (!name.contains(QLatin1Char('/')))
            name = JoinPath(run.OutDir.isEmpty() ? ExtractFileDir(source.InputFile) : run.OutDir, name);
    } else if (run.bAutoConvert && !run.OutDir.isEmpty()) {
        // The run's folder is created when missing, unlike the panel's folder, which is not
        // created here.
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

    // The old extension comes off first so that the title lands before it: "/v/a.ogv" with chapter
    // 3 "Intro" becomes "/v/a - 03 - Intro.ogv".
    if (source.Chapter)
        name = changeExt(name, QString()) + QStringLiteral(" - ") + chapterTitle(source) + ext;
    // Has to come before the clash checks, because it changes the name they look up.
    ProcessFileName(name, source.Settings, source.Now);

    // Without a TakenNames set nothing counts as taken, and only the disk decides.
    const auto taken = [&source](const QString &path) {
        return source.TakenNames && source.TakenNames->contains(runKey(path));
    };
    const auto makeUnique = [&](const QString &path) {
        sStatus = CurrentAppStrings().Main.OK_Renamed;
        return GetUniqueFileName(path, UniqueSeparator, UniqueDigits, taken);
    };
    // The run's own rule wins when one was given; otherwise the saved setting applies.
    const TOverwriteParams rule =
        run.bOverwriteParams ? run.Overwrite : static_cast<TOverwriteParams>(source.Settings.OutputExists);
    if (taken(name)) {
        // Handed out earlier in this run: another input's output, never the user's file to replace.
        name = makeUnique(name);
    } else if (PathInfo(name).has_value()) {
        // The path is still returned when skipping, but the "skip" in sErr keeps it out of
        // TakenNames.
        if (rule == opSkip) {
            sStatus = CurrentAppStrings().Main.Skipped;
            sErr = QStringLiteral("skip");
        } else if (rule == opOverwrite) {
            sStatus = CurrentAppStrings().Main.OK_Overwritten;
            // Overwriting the input would destroy what is being read, so a new name is made even
            // under the overwrite rule, and makeUnique turns the status into the renamed one.
            if (isSameFile(name, source.InputFile))
                name = makeUnique(name);
        } else {
            name = makeUnique(name);
        }
    }
    if (source.TakenNames && sErr.isEmpty())
        source.TakenNames->insert(runKey(name));
    return name;
}

void ProcessFileName(QString &fileName, const TEncoderSettings &settings, TDateTime now)
{
    // With neither prefix nor suffix the name stays untouched, without the replacement of invalid
    // characters below.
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
    // Placeholders are expanded in the prefix and suffix only, not in the base name. A suffix
    // "_<VideoCodec>" with ccConvert turns "a.ogv" into "a_Theora.ogv".
    const auto expand = [&](QString text) {
        text.replace(QStringLiteral("<TIMESTAMP>"), stamp, Qt::CaseInsensitive);
        text.replace(QStringLiteral("<VideoCodec>"), video, Qt::CaseInsensitive);
        text.replace(QStringLiteral("<AudioCodec>"), audio, Qt::CaseInsensitive);
        return text;
    };
    // Cleaned after joining, so characters brought in by the prefix, the suffix or the expanded
    // values are covered too.
    base = ReplaceInvalidFileNameChars(expand(settings.OutputFilePrefix) + base + expand(settings.OutputFileSuffix),
                                       QStringLiteral("_"), true);
    fileName = JoinPath(folder, base + ext);
}

QString OutputPanelRightCaption(const TEncoderSettings &settings, const QString &outDirModeText)
{
    return settings.OutDirMode == odCustom ? settings.OutDir.trimmed() : outDirModeText;
}

QString BrowseOutDir(const TEncoderSettings &settings, const QString &programDir, QWidget *owner)
{
    const QString current = settings.OutDir;
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : programDir;
    return BrowseForFolder(QString(), start, owner);
}
