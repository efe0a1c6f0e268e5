#include "base/files.h"

#include "base/exceptions.h"
#include "base/paths.h"
#include "base/strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray NativeName(const QString &path)
{
    return QFile::encodeName(path);
}

// stat of the path, following links; empty when it cannot be read.
std::optional<struct stat> StatOf(const QString &fileName)
{
    struct stat st {};
    const QByteArray native = NativeName(fileName);
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// A file in the Windows sense: something that exists under the name and is not a folder.
bool FileExists(const QString &fileName)
{
    const auto st = StatOf(fileName);
    return st && !S_ISDIR(st->st_mode);
}

bool IsGone(const QByteArray &native)
{
    struct stat st {};
    return ::lstat(native.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

[[noreturn]] void RaiseOpenError(const QString &fileName, const QString &reason)
{
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
}

// A read-only descriptor, opened without blocking, so that a FIFO cannot hold the caller until some
// writer appears. Raises EFOpenError when the file cannot be opened.
int OpenNonBlocking(const QString &fileName)
{
    const int fd = ::open(NativeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        RaiseOpenError(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    return fd;
}

TDateTime ToDateTime(const struct statx_timestamp &stamp)
{
    const qint64 ms = qint64(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000;
    return QDateTimeToTDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

} // namespace

std::optional<TFileStamp> TFileStamp::of(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return std::nullopt;
    return TFileStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

QString CanonicalFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() ? info.canonicalFilePath() : QString();
}

std::optional<TPathInfo> PathInfo(const QString &path)
{
    return NativePathInfo(NativeName(ExcludeTrailingPathDelimiter(path)));
}

std::optional<TPathInfo> NativePathInfo(const QByteArray &native)
{
    struct stat st {};
    if (native.isEmpty() || ::lstat(native.constData(), &st) != 0)
        return std::nullopt;
    TPathInfo info;
    if (S_ISLNK(st.st_mode)) {
        info.Attr |= faSymLink;
        if (::stat(native.constData(), &st) != 0)
            return info;
    }
    if (!(st.st_mode & S_IWUSR))
        info.Attr |= faReadOnly;
    if (S_ISDIR(st.st_mode))
        info.Attr |= faDirectory;
    const QByteArray name = native.mid(native.lastIndexOf('/') + 1);
    if (name.startsWith('.') && name != "." && name != "..")
        info.Attr |= faHidden;
    if (info.Attr == 0)
        info.Attr = faNormal;
    info.RegularFile = S_ISREG(st.st_mode);
    return info;
}

bool DelFile(const QString &fileName)
{
    // A read-only file needs no mode change first: unlinking depends on the folder's permissions.
    const QByteArray native = NativeName(fileName);
    return ::unlink(native.constData()) == 0 || IsGone(native);
}

qint64 GetFileSizeApi(const QString &fileName)
{
    const auto st = StatOf(fileName);
    if (!st || S_ISDIR(st->st_mode))
        return -1;
    return st->st_size;
}

qint64 GetFileSizeStream(const QString &fileName)
{
    if (!FileExists(fileName))
        return 0;
    const int fd = OpenNonBlocking(fileName);
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    return known ? qint64(st.st_size) : 0;
}

void OpenRegularFileForReading(QFile &file, QIODevice::OpenMode mode)
{
    const QString fileName = file.fileName();
    const int fd = OpenNonBlocking(fileName);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        RaiseOpenError(fileName, QStringLiteral("It is not a regular file."));
    }
    // Reads of a regular file never wait anyway; the flag is cleared so the descriptor behaves as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString reason = file.errorString();
        ::close(fd);
        RaiseOpenError(fileName, reason);
    }
}

QByteArray ReadRegularFile(const QString &fileName, qint64 maxBytes, bool *cut)
{
    QFile file(fileName);
    OpenRegularFileForReading(file);
    // One byte more tells a file that holds more from one that holds just so much. A read asks for its
    // whole length at once, so the first asks for what the file holds and the next ones for as much
    // again: a small file is not given a buffer of the whole limit, and a file that grows is still bounded.
    const qint64 limit = maxBytes + 1;
    QByteArray bytes;
    for (qint64 want = std::clamp<qint64>(file.size() + 1, 1, limit); bytes.size() < limit;
         want = std::min(qint64(bytes.size()), limit - bytes.size())) {
        const QByteArray part = file.read(want);
        if (file.error() != QFileDevice::NoError)
            RaiseOpenError(fileName, file.errorString());
        if (part.isEmpty())
            break;
        bytes += part;
    }
    const bool longer = bytes.size() > maxBytes;
    if (longer && !cut)
        RaiseOpenError(fileName, QStringLiteral("It is larger than %1 bytes.").arg(maxBytes));
    if (cut)
        *cut = longer;
    if (longer)
        bytes.truncate(qsizetype(maxBytes)); // shorter than what was read, so it fits
    return bytes;
}

qint64 GetFileSizeInt64(const QString &fileName)
{
    try {
        return GetFileSizeStream(fileName);
    } catch (const EFOpenError &) {
        return GetFileSizeApi(fileName);
    }
}

bool GetFileTimes(const QString &fileName, TDateTime &created, TDateTime &lastAccess, TDateTime &lastWrite)
{
    const QByteArray native = NativeName(fileName);
    struct statx sx {};
    if (native.isEmpty()
        || ::statx(AT_FDCWD, native.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    created = (sx.stx_mask & STATX_BTIME) ? ToDateTime(sx.stx_btime) : NoDateTime;
    lastAccess = ToDateTime(sx.stx_atime);
    lastWrite = ToDateTime(sx.stx_mtime);
    return true;
}

void ClearFileAttributesRec(TFileAttributesRec &rec)
{
    rec = TFileAttributesRec();
}

bool GetFileAttributesRec(TFileAttributesRec &rec, const QString &fileName)
{
    ClearFileAttributesRec(rec);
    const auto info = PathInfo(fileName);
    if (!info)
        return false;
    const quint32 attr = info->Attr;
    rec.ValidAttributes = true;
    rec.ReadOnly = attr & faReadOnly;
    rec.Hidden = attr & faHidden;
    rec.SysFile = attr & faSysFile;
    rec.VolumeID = attr & faVolumeID;
    rec.Directory = attr & faDirectory;
    rec.Archive = attr & faArchive;
    rec.Normal = attr & faNormal;
    rec.Temporary = attr & faTemporary;
    rec.SymLink = attr & faSymLink;
    rec.Compressed = attr & faCompressed;
    rec.Encrypted = attr & faEncrypted;
    rec.Virtual = attr & faVirtual;
    rec.AnyFile = attr & faAnyFile;
    return true;
}

void ClearFileNameRec(TFileNameRec &rec)
{
    rec = TFileNameRec();
}

void FillFileNameRec(TFileNameRec &rec, const QString &fileName)
{
    ClearFileNameRec(rec);
    if (fileName.isEmpty())
        return;
    rec.FullFileName = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    rec.ShortFileName = ExtractFileName(fileName);
    rec.ExtensionWithoutDot = GetFileExt(rec.ShortFileName, true);
    if (!rec.ExtensionWithoutDot.isEmpty())
        rec.ExtensionWithDot = u'.' + rec.ExtensionWithoutDot;
    const qsizetype dot = rec.ShortFileName.lastIndexOf(u'.');
    rec.BaseFileName = dot >= 0 ? rec.ShortFileName.first(dot) : rec.ShortFileName;
    rec.Directory = ExtractFileDir(rec.FullFileName);
    rec.Path = JoinPath(rec.Directory, QString());
}

void ClearFileInfoRec(TFileInfoRec &rec)
{
    rec = TFileInfoRec();
}

bool GetFileInfoRec(TFileInfoRec &rec, const QString &fileName)
{
    ClearFileInfoRec(rec);
    if (!FileExists(fileName))
        return false;
    rec.Exists = true;
    FillFileNameRec(rec.FileNameRec, fileName);
    const QString &full = rec.FileNameRec.FullFileName;
    rec.Size = GetFileSizeInt64(full);
    // A failed read leaves the times as cleared: NoDateTime.
    GetFileTimes(full, rec.CreationTime, rec.LastAccessTime, rec.LastWriteTime);
    GetFileAttributesRec(rec.Attributes, full);
    rec.ReadOnly = rec.Attributes.ReadOnly;
    return true;
}
