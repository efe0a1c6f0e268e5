#pragma once

#include "base/tdatetime.h"

#include <QIODevice>
#include <QString>

#include <optional>

class QFile;

// File attribute bits with their Windows values: stored records and the search's entry tests are
// expressed in them. PathInfo is the one place where they are mapped from lstat and stat.
inline constexpr quint32 faReadOnly = 0x1;
inline constexpr quint32 faHidden = 0x2;
inline constexpr quint32 faSysFile = 0x4;
inline constexpr quint32 faVolumeID = 0x8;
inline constexpr quint32 faDirectory = 0x10;
inline constexpr quint32 faArchive = 0x20;
inline constexpr quint32 faNormal = 0x80;
inline constexpr quint32 faTemporary = 0x100;
inline constexpr quint32 faSymLink = 0x400;
inline constexpr quint32 faCompressed = 0x800;
inline constexpr quint32 faEncrypted = 0x4000;
inline constexpr quint32 faVirtual = 0x10000;
inline constexpr quint32 faAnyFile = 0x1FF;

// The date-time that stands for "no date" (1550-10-09) in file records.
inline constexpr TDateTime NoDateTime = -127552.0;

// A file's size and modification time: a file whose stamp is unchanged is taken as unchanged.
struct TFileStamp
{
    qint64 Size = 0;
    qint64 ModifiedMs = 0;

    // Nothing when the file is missing or no regular file.
    [[nodiscard]] static std::optional<TFileStamp> of(const QString &fileName);
    friend bool operator==(const TFileStamp &, const TFileStamp &) = default;
};

// The file the name leads to, links resolved: one name for a file however it is reached. Empty
// when it is no existing regular file.
[[nodiscard]] QString CanonicalFile(const QString &fileName);

// What one path is.
struct TPathInfo
{
    // faSymLink for a symbolic link (lstat; a dangling link carries this bit alone). The rest comes
    // from what a link leads to: faDirectory for a folder, faReadOnly when the owner may not write.
    // faHidden when the name starts with "." (not "." or ".."); faNormal when no other bit is set.
    quint32 Attr = 0;
    // A regular file, or a link that leads to one (not a folder, FIFO, socket or device).
    bool RegularFile = false;
};

// Empty when the path does not exist, not even as a link. A trailing "/" is ignored.
[[nodiscard]] std::optional<TPathInfo> PathInfo(const QString &path);
// The same for a path as the file system's bytes (no trailing "/").
[[nodiscard]] std::optional<TPathInfo> NativePathInfo(const QByteArray &nativePath);

// The parts of one file name.
struct TFileNameRec
{
    QString FullFileName;        // absolute and clean, links not resolved
    QString ShortFileName;       // the name without its folder, from the name as given
    QString BaseFileName;        // ShortFileName without its extension
    QString Directory;           // the folder of FullFileName, no trailing "/" (except the root)
    QString Path;                // the folder of FullFileName with a trailing "/"
    QString ExtensionWithDot;    // ".gz", or empty
    QString ExtensionWithoutDot; // "gz", or empty
};

// The attribute bits of a file as Booleans.
struct TFileAttributesRec
{
    bool ValidAttributes = false; // the attributes could be read
    bool ReadOnly = false;
    bool Hidden = false;
    bool SysFile = false;
    bool VolumeID = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool SymLink = false;
    bool Compressed = false;
    bool Encrypted = false;
    bool Virtual = false;
    bool AnyFile = false; // any of the bits in faAnyFile is set
};

// Everything known of one file. Times are local; NoDateTime when unknown.
struct TFileInfoRec
{
    TFileNameRec FileNameRec;
    bool Exists = false;
    qint64 Size = 0;
    TDateTime CreationTime = NoDateTime;
    TDateTime LastWriteTime = NoDateTime;
    TDateTime LastAccessTime = NoDateTime;
    bool ReadOnly = false;
    TFileAttributesRec Attributes;
};

// Deletes the file. Its mode is never changed: on Linux, whether a file may be deleted depends on
// its folder, not on the file's own write permission, so a read-only file is deleted as it is, and
// a file in a folder that may not be written stays, mode and all. A symbolic link is removed
// itself, its target is never touched. Never raises. True when nothing is left under the name, so
// a missing file gives true and a folder false.
bool DelFile(const QString &fileName);

// The size from the file system without opening the file; -1 when it is missing or a folder.
[[nodiscard]] qint64 GetFileSizeApi(const QString &fileName);
// 0 when no file (a folder is none) exists under the name; otherwise opens it for reading without
// blocking (a FIFO gives 0) and returns its size. Raises EFOpenError when it cannot be opened.
[[nodiscard]] qint64 GetFileSizeStream(const QString &fileName);
// Opens file (by its file name) for reading in mode (ReadOnly is added) without waiting: a name that
// is not a regular file (a FIFO, a device, a folder, a link to one) or cannot be opened raises
// EFOpenError at once, so that nothing waits for a FIFO's writer or reads a device without end.
void OpenRegularFileForReading(QFile &file, QIODevice::OpenMode mode = {});
// The content of a regular file (a link to one is followed) of at most maxBytes bytes, opened and
// read without waiting (OpenRegularFileForReading raises EFOpenError for anything else). A longer
// file raises EFOpenError too; with cut given, its first maxBytes bytes are the result instead and
// *cut tells whether the file held more.
[[nodiscard]] QByteArray ReadRegularFile(const QString &fileName, qint64 maxBytes, bool *cut = nullptr);
// GetFileSizeStream, or GetFileSizeApi when the file cannot be opened for reading:
// 0 for a missing file, -1 when neither way works. Never raises.
[[nodiscard]] qint64 GetFileSizeInt64(const QString &fileName);

// The birth, access and modification times of the file (a link is followed), as local date-times.
// The birth time is NoDateTime where the file system keeps none. False, with the outputs
// untouched, when the file cannot be found. Wildcards in the name have no meaning.
bool GetFileTimes(const QString &fileName, TDateTime &created, TDateTime &lastAccess, TDateTime &lastWrite);

// Clears rec and fills it from PathInfo; false, with rec all false, when the file does not exist.
bool GetFileAttributesRec(TFileAttributesRec &rec, const QString &fileName);
void ClearFileAttributesRec(TFileAttributesRec &rec);

// The extension is the text after the last "." of the short name.
void FillFileNameRec(TFileNameRec &rec, const QString &fileName);
void ClearFileNameRec(TFileNameRec &rec);

void ClearFileInfoRec(TFileInfoRec &rec);
// Clears rec; false when no file (a folder is none; a link is followed) exists under the name.
// Otherwise fills names, size, times and attributes of the full name, sets Exists, and returns true.
bool GetFileInfoRec(TFileInfoRec &rec, const QString &fileName);
