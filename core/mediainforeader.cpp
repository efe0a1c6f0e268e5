/*
 * Moves the reading of media files into helper programs and holds both ends of the exchange.
 * TMediaInfoReaders gives a read an idle program or starts one; TMediaInfoReaderProcess sends the
 * two paths over a socket as one frame and waits for one frame of answers, while
 * RunMediaInfoReader answers such requests in a loop inside the helper. Requests and answers
 * strictly alternate, so a program whose exchange failed is ended, and only one that answered goes
 * back to the idle list.
 */
#include "core/mediainforeader.h"

#include "base/paths.h"
#include "base/winsystem.h"
#include "core/apppaths.h"
#include "core/mediainfolib.h"

#include <QDataStream>
#include <QFile>

#include <cerrno>
#include <memory>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Every request and answer is a frame: its length (4 bytes, most significant first), then its bytes.
constexpr int FrameHeaderSize = 4;
// Far above any answer (a text report of 98 audio streams takes some 200 kB).
constexpr quint32 LargestFrame = 256 * 1024 * 1024;

// End is a close between frames, the normal finish; Broken is a close or an error partway, or a
// length above LargestFrame. After Stopped an answer may still be on its way, so the connection
// cannot serve another request.
enum class TReceived { Frame, End, Broken, Stopped };

bool sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        // A socket: a reader that ended gives an error, never SIGPIPE.
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        // send may take only part of the bytes; the rest goes out on the next turn.
        data += sent;
        size -= sent;
    }
    return true;
}

bool sendFrame(int fd, const QByteArray &bytes)
{
    // A frame of 300 bytes has the header 0, 0, 1, 44 (1 * 256 + 44).
    const auto size = quint32(bytes.size());
    const char header[FrameHeaderSize] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    return sendAll(fd, header, FrameHeaderSize) && sendAll(fd, bytes.constData(), bytes.size());
}

// Waits until fd can be read; false once stop is raised. Without a stop it waits as long as it takes.
bool waitReadable(int fd, const TToolRunStop *stop)
{
    if (!stop)
        return true;
    for (;;) {
        if (stop->IsStopped())
            return false;
        pollfd watched{fd, POLLIN, 0};
        if (::poll(&watched, 1, WorkerStopPollMs) != 0)
            return true; // readable, ended or failed: the read tells which
    }
}

// Reads size bytes; End when fd ended before the first of them.
TReceived receiveAll(int fd, char *data, qsizetype size, const TToolRunStop *stop)
{
    const qsizetype wanted = size;
    while (size > 0) {
        if (!waitReadable(fd, stop))
            return TReceived::Stopped;
        const ssize_t got = ::read(fd, data, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        // Only a close before the first byte is an End: two header bytes and then a close give
        // Broken.
        if (got <= 0)
            return got == 0 && size == wanted ? TReceived::End : TReceived::Broken;
        data += got;
        size -= got;
    }
    return TReceived::Frame;
}

TReceived receiveFrame(int fd, QByteArray &bytes, const TToolRunStop *stop)
{
    uchar header[FrameHeaderSize];
    const TReceived received = receiveAll(fd, reinterpret_cast<char *>(header), FrameHeaderSize, stop);
    if (received != TReceived::Frame)
        return received;
    // The header is read as uchar because a plain char above 127 could be negative and would spill
    // ones into the higher bytes.
    const quint32 size = quint32(header[0]) << 24 | quint32(header[1]) << 16 | quint32(header[2]) << 8 | header[3];
    // Checked before the resize, so that a garbled length cannot ask for gigabytes.
    if (size > LargestFrame)
        return TReceived::Broken;
    bytes.resize(qsizetype(size));
    const TReceived body = receiveAll(fd, bytes.data(), bytes.size(), stop);
    // The header promised a body, so even a close right at its start is a broken frame. An empty
    // body needs no read and counts as received.
    return body == TReceived::End ? TReceived::Broken : body;
}

QByteArray encodeRequest(const QString &libraryPath, const QString &fileName)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The two programs must use the same stream version, whatever Qt each runs with: change it
    // here and in decodeRequest together.
    out.setVersion(QDataStream::Qt_6_4);
    out << libraryPath << fileName;
    return bytes;
}

bool decodeRequest(const QByteArray &bytes, QString &libraryPath, QString &fileName)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in >> libraryPath >> fileName;
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

QString MediaInfoReaderName()
{
    return BuildBits == 64 ? QStringLiteral("kavrinMediaInfo64") : QStringLiteral("kavrinMediaInfo");
}

QString MediaInfoReaderPath()
{
    return JoinPath(GetExeDir(), MediaInfoReaderName());
}

// Waits for requests without a stop, since the other side ends this program by closing the socket
// or killing it. The TVideoFileInfo filled on the way is dropped; only the answers travel back.
int RunMediaInfoReader(int inFd, int outFd)
{
    for (;;) {
        QByteArray request;
        const TReceived received = receiveFrame(inFd, request, nullptr);
        if (received == TReceived::End)
            return 0;
        QString libraryPath;
        QString fileName;
        if (received != TReceived::Frame || !decodeRequest(request, libraryPath, fileName))
            return 1;
        TMediaInfoAnswers answers;
        // The record is large (its stream and chapter tables): off the stack.
        const auto info = std::make_unique<TVideoFileInfo>();
        ReadVideoFileInfoMI(fileName, libraryPath, *info, answers);
        if (!sendFrame(outFd, EncodeMediaInfoAnswers(answers)))
            return 1;
    }
}

std::unique_ptr<TMediaInfoReaderProcess> TMediaInfoReaderProcess::start(const QString &readerPath)
{
    int ends[2];
    // Close-on-exec keeps both ends out of every spawned program; the copies made by dup2 below
    // lose that flag and are all the reader gets. If it also held ends[0], it would never see its
    // input end.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // Its own process group: a Ctrl+C in the terminal reaches the program, which ends its readers.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // The reader would otherwise inherit the signals blocked in the calling thread.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    const QByteArray path = QFile::encodeName(readerPath);
    char *arguments[] = {const_cast<char *>(path.constData()), nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, path.constData(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // Only the reader holds ends[1] by now, so its death shows here as the end of the socket
    // instead of an endless wait.
    if (failed != 0) {
        ::close(ends[0]);
        return nullptr;
    }
    return std::unique_ptr<TMediaInfoReaderProcess>(new TMediaInfoReaderProcess(pid, ends[0]));
}

TMediaInfoReaderProcess::~TMediaInfoReaderProcess()
{
    end();
}

bool TMediaInfoReaderProcess::read(const QString &libraryPath, const QString &fileName, TMediaInfoAnswers &answers,
                                   const TToolRunStop &stop)
{
    if (!running())
        return false;
    QByteArray bytes;
    if (!sendFrame(m_socket, encodeRequest(libraryPath, fileName))
        || receiveFrame(m_socket, bytes, &stop) != TReceived::Frame) {
        // After a stop the reader usually dies by the SIGKILL sent in end(), which is not a crash,
        // so a stopped read does not put the file on the avoided list.
        if (end())
            AvoidFileForTheLibrary(fileName);
        return false;
    }
    std::optional<TMediaInfoAnswers> decoded = DecodeMediaInfoAnswers(bytes);
    if (!decoded) {
        end();
        return false;
    }
    answers = std::move(*decoded);
    return true;
}

bool TMediaInfoReaderProcess::end()
{
    if (!running())
        return false;
    ::close(m_socket);
    // This program's own child, not yet waited for: its process id cannot have been reused. One that
    // has crashed already keeps the signal that ended it.
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Makes running() false, so that the destructor's call of end() neither kills nor closes
    // anything a second time.
    m_pid = 0;
    m_socket = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL;
}

// Idle programs are used even while m_unavailable is set, as that flag only holds off new starts.
// The start runs outside the lock, so that other threads can take and return programs meanwhile.
std::unique_ptr<TMediaInfoReaderProcess> TMediaInfoReaders::take()
{
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        if (!m_idle.empty()) {
            std::unique_ptr<TMediaInfoReaderProcess> reader = std::move(m_idle.back());
            m_idle.pop_back();
            return reader;
        }
        if (m_unavailable)
            return nullptr;
    }
    std::unique_ptr<TMediaInfoReaderProcess> reader = TMediaInfoReaderProcess::start(m_path);
    if (!reader) {
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_unavailable = true;
    }
    return reader;
}

bool TMediaInfoReaders::read(const QString &libraryPath, const QString &fileName, TMediaInfoAnswers &answers,
                             const TToolRunStop &stop)
{
    // The program belongs to this call alone during the read; when the read fails it is destroyed
    // here and does not return to the list.
    std::unique_ptr<TMediaInfoReaderProcess> reader = take();
    if (!reader || !reader->read(libraryPath, fileName, answers, stop))
        return false;
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_idle.push_back(std::move(reader));
    return true;
}

void TMediaInfoReaders::release()
{
    // Declared before the lock, so destroyed after it: the programs are killed and waited for once
    // the mutex is free again.
    std::vector<std::unique_ptr<TMediaInfoReaderProcess>> idle;
    const std::lock_guard<std::mutex> locker(m_mutex);
    idle.swap(m_idle);
    m_unavailable = false;
}
