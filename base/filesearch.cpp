#include "base/filesearch.h"

#include "base/files.h"
#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// Case-insensitive, then exact, so that names differing only in case keep a fixed order.
bool NameLess(const QString &a, const QString &b)
{
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

bool IsDotName(const QString &name)
{
    return name == u"." || name == u"..";
}

// One name of a folder listing with the kind of entry the listing reports (DT_UNKNOWN when the
// file system reports none). A name that is not valid UTF-8 keeps its bytes: its text leads nowhere.
struct ListedName
{
    QString name;
    unsigned char type;
    QByteArray native; // only for a name that is no text
};

// The names in one folder (given as bytes), sorted, without "." and "..".
QList<ListedName> FolderNames(const QByteArray &nativeDir)
{
    QList<ListedName> names;
    DIR *handle = ::opendir(nativeDir.constData());
    if (!handle)
        return names;
    while (const dirent *item = ::readdir(handle)) {
        const QByteArray native(item->d_name);
        const QString name = QFile::decodeName(native);
        // The name is decoded once: only its way back is left to check, as IsTextFileName does.
        if (!IsDotName(name))
            names.append({name, item->d_type, QFile::encodeName(name) == native ? QByteArray() : native});
    }
    ::closedir(handle);
    std::sort(names.begin(), names.end(),
              [](const ListedName &a, const ListedName &b) { return NameLess(a.name, b.name); });
    return names;
}

QList<ListedName> FolderNames(const QString &dir)
{
    return FolderNames(QFile::encodeName(dir));
}

// The listing already tells that the entry is neither a folder nor a link, so the folder pass
// need not stat it: every file is then stat'ed once, when the file pass takes it.
bool ListedAsNoFolder(const ListedName &item)
{
    return item.type != DT_DIR && item.type != DT_LNK && item.type != DT_UNKNOWN;
}

// Empty when the entry vanished since it was listed.
std::optional<TSearchRec> EntryOf(const QString &dir, const ListedName &item)
{
    const auto info = item.native.isEmpty() ? PathInfo(JoinPath(dir, item.name))
                                            : NativePathInfo(QFile::encodeName(JoinPath(dir, QString())) + item.native);
    if (!info)
        return std::nullopt;
    return TSearchRec{item.name, info->Attr, info->RegularFile};
}

// Where an entry the search takes goes: its path to the list, or, for a name that is no text, the
// path shown with its bytes to nonText (when given).
void TakeEntry(const QString &dir, const ListedName &item, QStringList &list, QStringList *nonText)
{
    if (item.native.isEmpty())
        list.append(JoinPath(dir, item.name));
    else if (nonText)
        nonText->append(JoinPath(dir, NativeNameForDisplay(item.native)));
}

using FolderId = std::pair<quint64, quint64>;

// Device and inode of the folder a path leads to.
std::optional<FolderId> FolderIdOf(const QString &dir)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(dir);
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return std::nullopt;
    return FolderId(quint64(st.st_dev), quint64(st.st_ino));
}

bool SymLinkAccepted(const TSearchRec &entry, bool acceptSymLinks)
{
    return acceptSymLinks || !(entry.Attr & faSymLink);
}

} // namespace

QString AddLongPathPrefix(const QString &path)
{
    return path;
}

QString RemoveLongPathPrefix(const QString &path)
{
    return path;
}

bool MatchesFileMask(const QString &fileName, const QString &mask)
{
    if (mask == u"*.*")
        return true;
    // Greedy match that backtracks to the last "*" on a mismatch.
    qsizetype n = 0;
    qsizetype m = 0;
    qsizetype starM = -1;
    qsizetype starN = 0;
    while (n < fileName.size()) {
        if (m < mask.size() && mask.at(m) == u'*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size()
                   && (mask.at(m) == u'?' || mask.at(m).toCaseFolded() == fileName.at(n).toCaseFolded())) {
            ++m;
            ++n;
        } else if (starM >= 0) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask.at(m) == u'*')
        ++m;
    return m == mask.size();
}

bool IsValidFileRec(const TSearchRec &entry, bool acceptSymLinks)
{
    return !(entry.Attr & faDirectory) && entry.RegularFile && !IsDotName(entry.Name)
        && SymLinkAccepted(entry, acceptSymLinks);
}

bool IsValidDirRec(const TSearchRec &entry, bool acceptSymLinks)
{
    return (entry.Attr & faDirectory) && !IsDotName(entry.Name) && SymLinkAccepted(entry, acceptSymLinks);
}

void FillFileList(const QString &fileMask, const QString &dir, QStringList &list, bool acceptSymLinks,
                  QStringList *nonText)
{
    for (const ListedName &item : FolderNames(dir)) {
        const QString shown = item.native.isEmpty() ? item.name : NativeNameForDisplay(item.native);
        if (!MatchesFileMask(shown, fileMask))
            continue;
        const auto entry = EntryOf(dir, item);
        if (entry && IsValidFileRec(*entry, acceptSymLinks))
            TakeEntry(dir, item, list, nonText);
    }
}

void FillDirList(const QString &pathMask, QStringList &list, bool acceptSymLinks, const TDirListingCallback &callback,
                 QStringList *nonText)
{
    if (!pathMask.endsWith(u"/*"))
        return;
    const QString dir = pathMask.chopped(2); // empty for the root
    const QString listed = dir.isEmpty() ? QString(PathDelim) : dir;
    int count = 0;
    for (const ListedName &item : FolderNames(listed)) {
        ++count;
        if (callback && !callback(count))
            return;
        if (ListedAsNoFolder(item))
            continue;
        const auto entry = EntryOf(listed, item);
        if (entry && IsValidDirRec(*entry, acceptSymLinks))
            TakeEntry(dir.isEmpty() ? QString(PathDelim) : dir, item, list, nonText);
    }
}

void FindFiles(const QString &fileMask, const QString &startDir, QStringList &files, int depth,
               bool acceptSymLinkDirs, bool acceptSymLinkFiles, const TDirFoundCallback &dirFoundCallback,
               const TFileFoundCallback &fileCallback, const TDirListingCallback &dirCallback,
               TNonTextNames *nonText)
{
    const QString start = AddLongPathPrefix(ExcludeTrailingPathDelimiter(startDir));
    if (start.isEmpty())
        return;
    QStringList allDirs{RemoveLongPathPrefix(start)};
    QSet<FolderId> entered;
    if (const auto id = FolderIdOf(start))
        entered.insert(*id);

    QStringList level{start};
    for (int n = 0; n < depth && !level.isEmpty(); ++n) {
        QStringList nextLevel;
        for (const QString &dir : std::as_const(level)) {
            QStringList found;
            FillDirList(JoinPath(dir, QStringLiteral("*")), found, acceptSymLinkDirs, dirCallback,
                        nonText ? &nonText->Folders : nullptr);
            for (const QString &sub : std::as_const(found)) {
                const auto id = FolderIdOf(sub);
                if (!id || entered.contains(*id))
                    continue;
                entered.insert(*id);
                allDirs.append(RemoveLongPathPrefix(sub));
                if (dirFoundCallback && !dirFoundCallback(int(allDirs.size()), allDirs.last()))
                    return;
                nextLevel.append(sub);
            }
        }
        level = nextLevel;
    }

    // The start folder stays first; its sub-folders follow in path order.
    std::sort(allDirs.begin() + 1, allDirs.end(), NameLess);

    for (qsizetype dirNo = 0; dirNo < allDirs.size(); ++dirNo) {
        QStringList found;
        FillFileList(fileMask, allDirs.at(dirNo), found, acceptSymLinkFiles, nonText ? &nonText->Files : nullptr);
        for (const QString &file : std::as_const(found)) {
            files.append(RemoveLongPathPrefix(file));
            if (fileCallback && !fileCallback(int(allDirs.size()), int(files.size()), int(dirNo + 1), files.last()))
                return;
        }
    }
}

QStringList NonTextNamedEntries(const QString &path)
{
    const QChar unreadable = QChar::ReplacementCharacter;
    if (!path.contains(unreadable))
        return {};
    const QStringList parts = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(PathDelim, Qt::SkipEmptyParts);
    // The paths reached so far, as bytes; the root is empty.
    QList<QByteArray> reached{QByteArray()};
    for (const QString &part : parts) {
        QList<QByteArray> next;
        for (const QByteArray &folder : std::as_const(reached)) {
            const QByteArray direct = folder + '/' + QFile::encodeName(part);
            if (NativePathInfo(direct))
                next.append(direct);
            if (!part.contains(unreadable))
                continue;
            for (const ListedName &item : FolderNames(folder.isEmpty() ? QByteArray("/") : folder))
                if (!item.native.isEmpty() && item.name == part)
                    next.append(folder + '/' + item.native);
        }
        reached = next;
    }
    QStringList entries;
    for (const QByteArray &native : std::as_const(reached))
        if (!IsTextFileName(native))
            entries.append(NativeNameForDisplay(native));
    return entries;
}
