#pragma once

#include "app/filelist/filefacts.h"
#include "core/consolerunner.h"
#include "core/mediainforeader.h"
#include "core/types.h"

#include <QString>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <exception>
#include <memory>

// The reading of added files' media facts, several files at a time beside the user-interface thread.

// One file to read and what its row needs besides the facts. The settings are taken when the file is
// queued, so a worker never reads the program's options while the window may change them.
struct TAnalysisRequest
{
    QString Path; // canonical
    bool Active = true;
    TFileAnalysis Depth = faNone;
    bool SplitChapters = false;
    QString MediaInfoDll;
    QString FFmpeg;
    QString FFprobe;
};

// The request with the settings of AppParams.
[[nodiscard]] TAnalysisRequest AnalysisRequestFor(const QString &path, bool active);

// What the file adder makes a file's rows from.
struct TFileFacts
{
    std::unique_ptr<TVideoFileInfo> Info;     // never null; empty with no analysis
    std::unique_ptr<TVideoFileInfo> Chapters; // the facts with the chapters read; null when none were read
    qint64 FileSize = 0;                      // 0 when it cannot be read
    TReadOfFile Read;                         // how deep the file was read, and its stamp before
    std::exception_ptr InfoFailure;           // a tool of the analysis could not be started
    std::exception_ptr ChaptersFailure;       // ffprobe could not be started
};

// Reads a file as deep as request.Depth asks: the MediaInfo library; with faFull then "ffmpeg -i"
// when the library leaves the duration, or the first video stream's bit rate or frame rate, unknown;
// then, when the facts name a menu and chapters are split, ffprobe's chapters. A tool that cannot be
// started costs only what it would have read. Once stop is raised no further tool is started.
// The library is read by one of readers' programs when there are readers and one can answer, else in
// this process; the facts are the same.
[[nodiscard]] TFileFacts ReadFileFacts(const TAnalysisRequest &request, const TToolRunStop &stop,
                                       TMediaInfoReaders *readers = nullptr);

// Reads the facts of queued files on up to threadCount worker threads and hands them back in the
// order the files were queued. A request without analysis is answered at once, on the calling thread.
// The MediaInfo library is read by reader programs (mediaInfoReader), one per thread that reads,
// so that the threads do not wait for one another inside the library.
// Used from the user-interface thread only; results wake its event loop.
class TFileAnalysisQueue
{
public:
    struct TAnalysedFile
    {
        TAnalysisRequest Request;
        TFileFacts Facts;
    };

    explicit TFileAnalysisQueue(int threadCount, const QString &mediaInfoReader = MediaInfoReaderPath());
    // Stops (see Stop).
    ~TFileAnalysisQueue();
    TFileAnalysisQueue(const TFileAnalysisQueue &) = delete;
    TFileAnalysisQueue &operator=(const TFileAnalysisQueue &) = delete;

    [[nodiscard]] int ThreadCount() const { return m_threadCount; }
    void Submit(const TAnalysisRequest &request);
    [[nodiscard]] qsizetype Count() const { return qsizetype(m_jobs.size()); }
    // Whether a queued file has this path.
    [[nodiscard]] bool Contains(const QString &path) const;
    [[nodiscard]] bool FrontReady() const;
    // The first queued file; only when FrontReady().
    [[nodiscard]] TAnalysedFile TakeFront();
    // Processes the window's events, sleeping until one arrives (a finished read sends one).
    static void ProcessEventsOnce();
    // Ends every running read at once (their tools are killed), drops the queued ones and returns
    // when no worker runs any more: no child is left behind.
    void Stop();
    // After the files of a batch: ends the reader programs that wait for more files (the next files
    // start them again) and gives back the memory the reads left free.
    void EndBatch();

private:
    struct TJob
    {
        TAnalysisRequest Request;
        TFileFacts Facts;
        std::atomic_bool Done = false;
    };

    const int m_threadCount;
    QThreadPool m_pool;
    std::shared_ptr<TToolRunStop> m_stop;
    std::shared_ptr<TMediaInfoReaders> m_readers;
    std::deque<std::shared_ptr<TJob>> m_jobs;
};
