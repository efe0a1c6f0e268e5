#pragma once

#include "core/consolerunner.h"
#include "core/mediainfofacts.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

#include <sys/types.h>

// The MediaInfo library read in a process of its own. Inside one process the library lets its
// readers take turns at a lock around its own tables, which every value it fills passes: files read
// on every core would mostly wait there. A reader program holds a library of its own.

// The reader program's file name, by the bitness of the build: "kavrinMediaInfo64" or "kavrinMediaInfo".
[[nodiscard]] QString MediaInfoReaderName();
// The reader program in the folder of the running program.
[[nodiscard]] QString MediaInfoReaderPath();

// The reader program's work: answers each request that arrives on inFd (a library path and a media
// file) with ReadVideoFileInfoMI's answers on outFd, until inFd ends. Returns the program's exit
// code: 0 at the end of the input, 1 when a request or an answer could not be passed.
int RunMediaInfoReader(int inFd, int outFd);

// A started reader program, used by one thread at a time (it may pass from one thread to another).
class TMediaInfoReaderProcess
{
public:
    // Nothing when the program cannot be started.
    [[nodiscard]] static std::unique_ptr<TMediaInfoReaderProcess> start(const QString &readerPath);
    // Ends the program (killed when it is still reading) and waits for it: no reader outlives this.
    ~TMediaInfoReaderProcess();
    TMediaInfoReaderProcess(const TMediaInfoReaderProcess &) = delete;
    TMediaInfoReaderProcess &operator=(const TMediaInfoReaderProcess &) = delete;

    // ReadVideoFileInfoMI's answers about fileName through the library at libraryPath, as the
    // program gives them. False when it gave none: it ended (a file the library crashed on ends it,
    // and the library in this program is then kept from that file: AvoidFileForTheLibrary), or stop
    // was raised, which kills it within WorkerStopPollMs. The program is then gone for good.
    [[nodiscard]] bool read(const QString &libraryPath, const QString &fileName, TMediaInfoAnswers &answers,
                            const TToolRunStop &stop);
    [[nodiscard]] bool running() const { return m_pid > 0; }

private:
    TMediaInfoReaderProcess(pid_t pid, int socket) : m_pid(pid), m_socket(socket) {}
    // Kills the program unless it has ended, and waits for it; true when a signal of its own ended it
    // first (it crashed).
    bool end();

    pid_t m_pid;
    int m_socket; // both the program's standard input and output
};

// Reader programs for the reads of several threads, each program used by one read at a time: started
// as the reads need them, and ended by release() or with the pool.
class TMediaInfoReaders
{
public:
    explicit TMediaInfoReaders(QString readerPath) : m_path(std::move(readerPath)) {}

    // ReadVideoFileInfoMI's answers about fileName, from a reader program. False when none answered:
    // no program can be started (none is tried again until release()), the program ended on the file,
    // or stop was raised. The caller then reads the file in its own process unless it was stopped.
    [[nodiscard]] bool read(const QString &libraryPath, const QString &fileName, TMediaInfoAnswers &answers,
                            const TToolRunStop &stop);
    // Ends the programs that no read uses.
    void release();

private:
    [[nodiscard]] std::unique_ptr<TMediaInfoReaderProcess> take();

    const QString m_path;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<TMediaInfoReaderProcess>> m_idle;
    bool m_unavailable = false;
};
