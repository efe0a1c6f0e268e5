#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Long-path prefixes have no meaning here: both return the path unchanged.
[[nodiscard]] QString AddLongPathPrefix(const QString &path);
[[nodiscard]] QString RemoveLongPathPrefix(const QString &path);

// File-name masks as users know them: "*" and "?" wildcards, no case distinction, and "*.*"
// matching every name, also one without a dot.
[[nodiscard]] bool MatchesFileMask(const QString &fileName, const QString &mask);

// One entry of a folder listing.
struct TSearchRec
{
    QString Name;
    quint32 Attr = 0;         // fa* bits as PathInfo maps them
    bool RegularFile = false; // a regular file, or a link that leads to one
};

// A regular file (a link to one only when acceptSymLinks), never "." or "..".
[[nodiscard]] bool IsValidFileRec(const TSearchRec &entry, bool acceptSymLinks);
// A folder (a link to one only when acceptSymLinks), never "." or "..".
[[nodiscard]] bool IsValidDirRec(const TSearchRec &entry, bool acceptSymLinks);

// Called while one folder is listed: with 1 when the first entry has been read, before it is
// examined, then with 2, 3, ... for each further entry. False ends the listing of that folder.
using TDirListingCallback = std::function<bool(int count)>;
// Called after a sub-folder is added to the search's folder list, with the list's new length.
// False ends the whole search before any file is added.
using TDirFoundCallback = std::function<bool(int dirCount, const QString &dirName)>;
// Called after a file is added to the result, with the number of folders, the result's new
// length and the 1-based number of the folder being read. False ends the search.
using TFileFoundCallback = std::function<bool(int dirCount, int fileCount, int dirNo, const QString &fileName)>;

// Folders are listed sorted by name without regard to case (then by exact name), "." and ".."
// left out; a folder that cannot be listed gives nothing.

// An entry whose name is not valid UTF-8 (IsTextFileName) is never put in a list of paths: no path of
// the program leads to it. Where nonText is given, such an entry that would have been taken is put
// there instead, shown by NativeNameForDisplay.

// Appends dir + "/" + name for each entry of dir that matches fileMask and passes IsValidFileRec.
// The list is not cleared.
void FillFileList(const QString &fileMask, const QString &dir, QStringList &list, bool acceptSymLinks,
                  QStringList *nonText = nullptr);
// pathMask is a folder followed by "/*" (anything else lists nothing). Appends the folder, "/" and
// the name for each entry that passes IsValidDirRec, calling callback as TDirListingCallback says;
// what was taken before a false stays in the list.
void FillDirList(const QString &pathMask, QStringList &list, bool acceptSymLinks,
                 const TDirListingCallback &callback = {}, QStringList *nonText = nullptr);

// What a search met and could not take because the names are not valid UTF-8: files that match the
// mask, and folders within the depth, whose files the search could not reach.
struct TNonTextNames
{
    QStringList Files;
    QStringList Folders;
};

// Appends to files (not cleared) the files matching fileMask in startDir and in its sub-folders
// down to depth levels (0 or less: startDir alone). Sub-folders are found breadth-first; the files
// come folder by folder, startDir first and then the sub-folders sorted by path without regard to
// case. A folder reached twice (links, loops) is read once; dangling links are skipped.
// A trailing "/" of startDir makes no difference.
void FindFiles(const QString &fileMask, const QString &startDir, QStringList &files, int depth,
               bool acceptSymLinkDirs, bool acceptSymLinkFiles,
               const TDirFoundCallback &dirFoundCallback = {},
               const TFileFoundCallback &fileCallback = {},
               const TDirListingCallback &dirCallback = {},
               TNonTextNames *nonText = nullptr);

// The entries that path stands for when it was read from names that are not valid UTF-8, each such
// byte read as U+FFFD: the existing entries whose names read so, shown by NativeNameForDisplay. Empty when
// path holds no U+FFFD; path itself, where it exists as written, is not among them. A relative path is
// taken against the current folder.
[[nodiscard]] QStringList NonTextNamedEntries(const QString &path);
