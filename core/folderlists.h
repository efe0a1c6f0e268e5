#pragma once

#include "core/types.h"

#include <QList>
#include <QString>

// Folder lists: the output-folder history ("directories.ini") and the ".dirlist" files of the
// folder-list editor. The file is UTF-8 with a byte-order mark and CR LF line ends:
//   ;Encoding: UTF-8          (optional)
//   ;<comment line>           (optional, one per comment line)
//   [Item_01]                 (one section per entry, numbered from 1, at least two digits)
//   Active=1
//   Value=[/the/folder]       (brackets keep blanks at either end of the path)
// Reading takes every section, whatever its name, as one entry in file order.

// Appends the entries of the file to items. A missing file adds nothing; a section without a
// value (or with an empty pair of brackets) is skipped, and a missing "Active" reads as true.
// One pair of brackets around a value is removed when present. trimDirs removes one trailing
// "/" of each path (the root "/" stays). Raises EFOpenError when the file exists but cannot be read.
void LoadListFile(const QString &fileName, QList<TListFileRec> &items, bool trimDirs);

// Writes items to the file in the layout above, replacing it in one step. Every line of comment
// becomes a comment line (";" is put in front of a line that lacks it); an empty comment writes
// none. trimDirs removes one trailing "/" of each path (the root "/" stays). False when the file
// could not be written; an existing file then stays as it was. A path that holds a line break (CR
// or LF) cannot be stored: it raises EConvertError naming the folder, and nothing is written.
[[nodiscard]] bool SaveListFile(const QString &fileName, const QList<TListFileRec> &items, bool addEncodingLine,
                                bool trimDirs, const QString &comment);

// Whether a folder can be kept in a folder list: its path holds no line break (CR or LF).
[[nodiscard]] bool CanStoreInFolderList(const QString &path);
// Why such a folder is refused, naming it.
[[nodiscard]] QString FolderListLineBreakMessage(const QString &path);

// Removes repeated folders; of equal folders, the one nearest the end stays with its own Active
// flag, and the kept entries keep their order. Paths compare trimmed and with a trailing "/";
// ignoreCase compares them upper-cased. Lists that are empty or longer than 1000 entries are
// left as they are.
void RemoveListFileDuplicates(QList<TListFileRec> &items, bool ignoreCase);

// Appends one entry; returns its index.
qsizetype AddListFileRec(bool active, const QString &value, QList<TListFileRec> &items);
void ClearListFileRecs(QList<TListFileRec> &items);
