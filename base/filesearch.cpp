#include "filesearch.h"

#include "files.h"
#include "paths.h"

#include <QFile>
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
// file system reports none).
struct ListedName
{
    QString name;
    unsigned char type;
};

// The names in one folder, sorted, without "." and "..".
QList<ListedName> FolderNames(const QString &dir)
{
    QList<ListedName> names;
    DIR *handle = ::opendir(QFile::encodeName(dir).constData());
    if (!handle)
        return names;
    while (const dirent *item = ::readdir(handle)) {
        const QString name = QFile::decodeName(item->d_name);
        if (!IsDotName(name))
            names.append({name, item->d_type});
    }
    ::closedir(handle);
    std::sort(names.begin(), names.end(),
              [](const ListedName &a, const ListedName &b) { return NameLess(a.name, b.name); });
    return names;
}

// The listing already tells that the entry is neither a folder nor a link, so the folder pass
// need not stat it: every file is then stat'ed once, when the file pass takes it.
bool ListedAsNoFolder(const ListedName &item)
{
    return item.type != DT_DIR && item.type != DT_LNK && item.type != DT_UNKNOWN;
}

// Empty when the entry vanished since it was listed.
std::optional<TSearchRec> EntryOf(const QString &dir, const QString &name)
{
    const auto info = PathInfo(JoinPath(dir, name));
    if (!info)
        return std::nullopt;
    return TSearchRec{name, info->Attr, info->RegularFile};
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

void FillFileList(const QString &fileMask, const QString &dir, QStringList &list, bool acceptSymLinks)
{
    for (const ListedName &item : FolderNames(dir)) {
        if (!MatchesFileMask(item.name, fileMask))
            continue;
        const auto entry = EntryOf(dir, item.name);
        if (entry && IsValidFileRec(*entry, acceptSymLinks))
            list.append(JoinPath(dir, item.name));
    }
}

void FillDirList(const QString &pathMask, QStringList &list, bool acceptSymLinks, const TDirListingCallback &callback)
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
        const auto entry = EntryOf(listed, item.name);
        if (entry && IsValidDirRec(*entry, acceptSymLinks))
            list.append(dir + PathDelim + item.name);
    }
}

void FindFiles(const QString &fileMask, const QString &startDir, QStringList &files, int depth,
               bool acceptSymLinkDirs, bool acceptSymLinkFiles, const TDirFoundCallback &dirFoundCallback,
               const TFileFoundCallback &fileCallback, const TDirListingCallback &dirCallback)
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
            FillDirList(JoinPath(dir, QStringLiteral("*")), found, acceptSymLinkDirs, dirCallback);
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
        FillFileList(fileMask, allDirs.at(dirNo), found, acceptSymLinkFiles);
        for (const QString &file : std::as_const(found)) {
            files.append(RemoveLongPathPrefix(file));
            if (fileCallback && !fileCallback(int(allDirs.size()), int(files.size()), int(dirNo + 1), files.last()))
                return;
        }
    }
}
