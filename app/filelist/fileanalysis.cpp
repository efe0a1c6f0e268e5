#include "app/filelist/fileanalysis.h"

#include "base/files.h"
#include "core/appstate.h"
#include "core/ffmpegbanner.h"
#include "core/ffprobechapters.h"
#include "core/mediainfofacts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <algorithm>
#include <functional>

#include <malloc.h>

namespace {

// ffmpeg fills in what the library leaves out: a duration, or the first video stream's rates.
bool needsFFmpeg(const TVideoFileInfo &info)
{
    if (info.Duration == 0)
        return true;
    const TVideoStreamInfo &video = info.VideoStreams[0];
    return info.NumberOfVideoStreams > 0 && (video.Bitrate < 1 || !(video.FPS > 0));
}

// The library's facts about the file, with its answers: from a reader program when one answers.
void readLibrary(const TAnalysisRequest &request, const TToolRunStop &stop, TMediaInfoReaders *readers,
                 TVideoFileInfo &info, TMediaInfoAnswers &library)
{
    // Without the library a reader program would learn nothing either.
    if (readers && QFileInfo(request.MediaInfoDll).isFile()
        && readers->read(request.MediaInfoDll, request.Path, library, stop))
        FillVideoFileInfoMI(library, info);
    else if (!stop.IsStopped())
        ReadVideoFileInfoMI(request.Path, request.MediaInfoDll, info, library);
}

// How deep the file was read.
TFactsDepth analyse(const TAnalysisRequest &request, const TToolRunStop &stop, TMediaInfoReaders *readers,
                    TVideoFileInfo &info)
{
    if (request.Depth == faNone)
        return TFactsDepth::None;
    TMediaInfoAnswers library;
    readLibrary(request, stop, readers, info, library);
    if (request.Depth != faFull || !needsFFmpeg(info) || stop.IsStopped())
        return TFactsDepth::Library;
    // Read aside: an ffmpeg that cannot be started leaves the library's facts in place. The library's
    // answers of a moment ago complete the banner's facts, so the file is not read by it twice.
    auto full = std::make_unique<TVideoFileInfo>();
    ReadVideoFileInfoFFmpeg(request.Path, request.FFmpeg, *full, &library);
    info = std::move(*full);
    return TFactsDepth::Full;
}

// The failure of work, to be reported on the user-interface thread; null when it succeeded.
std::exception_ptr failureOf(const std::function<void()> &work)
{
    try {
        work();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

qint64 fileSizeOf(const QString &path)
{
    try {
        return GetFileSizeInt64(path);
    } catch (const std::exception &) {
        return 0;
    }
}

// Wakes the user-interface thread's event loop, which may sleep in ProcessEventsOnce.
void wakeUserInterface()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [] {}, Qt::QueuedConnection);
}

} // namespace

TAnalysisRequest AnalysisRequestFor(const QString &path, bool active)
{
    TAnalysisRequest request;
    request.Path = path;
    request.Active = active;
    request.Depth = AppParams.FileAnalysis;
    request.SplitChapters = AppParams.SplitChapters;
    request.MediaInfoDll = AppParams.MediaInfoDll;
    request.FFmpeg = AppParams.ffmpeg;
    request.FFprobe = AppParams.ffprobe;
    return request;
}

TFileFacts ReadFileFacts(const TAnalysisRequest &request, const TToolRunStop &stop, TMediaInfoReaders *readers)
{
    TFileFacts facts;
    // The records are large (their stream and chapter tables): keep them off the stack.
    facts.Info = std::make_unique<TVideoFileInfo>();
    facts.Read.Stamp = TFileStamp::of(request.Path);
    facts.InfoFailure = failureOf([&] { facts.Read.Depth = analyse(request, stop, readers, *facts.Info); });
    if (facts.Info->MenuExists && request.SplitChapters && !stop.IsStopped()) {
        facts.Chapters = std::make_unique<TVideoFileInfo>(*facts.Info);
        facts.ChaptersFailure =
            failureOf([&] { ReadChaptersFFprobe(request.Path, request.FFprobe, *facts.Chapters); });
        if (facts.ChaptersFailure)
            facts.Chapters.reset();
    }
    facts.FileSize = fileSizeOf(request.Path);
    return facts;
}

TFileAnalysisQueue::TFileAnalysisQueue(int threadCount, const QString &mediaInfoReader)
    : m_threadCount(std::max(threadCount, 1)), m_stop(std::make_shared<TToolRunStop>()),
      m_readers(std::make_shared<TMediaInfoReaders>(mediaInfoReader))
{
    m_pool.setMaxThreadCount(m_threadCount);
}

TFileAnalysisQueue::~TFileAnalysisQueue()
{
    Stop();
}

void TFileAnalysisQueue::Submit(const TAnalysisRequest &request)
{
    auto job = std::make_shared<TJob>();
    job->Request = request;
    m_jobs.push_back(job);
    if (request.Depth == faNone) {
        // Nothing to wait for: the file size alone.
        job->Facts = ReadFileFacts(request, *m_stop);
        job->Done = true;
        return;
    }
    m_pool.start([job, stop = m_stop, readers = m_readers] {
        if (!stop->IsStopped()) {
            const TWorkerRunScope scope(*stop);
            job->Facts = ReadFileFacts(job->Request, *stop, readers.get());
        }
        job->Done = true;
        wakeUserInterface();
    });
}

bool TFileAnalysisQueue::Contains(const QString &path) const
{
    return std::any_of(m_jobs.begin(), m_jobs.end(), [&path](const auto &job) { return job->Request.Path == path; });
}

bool TFileAnalysisQueue::FrontReady() const
{
    return !m_jobs.empty() && m_jobs.front()->Done;
}

TFileAnalysisQueue::TAnalysedFile TFileAnalysisQueue::TakeFront()
{
    const std::shared_ptr<TJob> job = m_jobs.front();
    m_jobs.pop_front();
    return {std::move(job->Request), std::move(job->Facts)};
}

void TFileAnalysisQueue::ProcessEventsOnce()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TFileAnalysisQueue::EndBatch()
{
    m_readers->release();
    // Each read takes large records on its thread's heap and frees them: after thousands of files
    // those heaps hold megabytes that nothing uses until the next batch.
    malloc_trim(0);
}

void TFileAnalysisQueue::Stop()
{
    m_stop->Stop();
    m_pool.clear();
    m_pool.waitForDone();
    m_jobs.clear();
    m_readers->release();
    // The next batch starts unstopped.
    m_stop = std::make_shared<TToolRunStop>();
}
