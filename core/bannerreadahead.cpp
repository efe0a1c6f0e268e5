#include "core/bannerreadahead.h"

#include "base/asidework.h"
#include "base/files.h"
#include "core/consolerunner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>

struct TBannerReadAhead::TRead
{
    QString FFmpeg;
    QString File;
    std::optional<TFileStamp> StampBefore;
    TToolRunStop Stop;
    std::jthread Thread;
    bool Taken = false; // under the offer's lock

    std::mutex Mutex;
    std::condition_variable Ended;
    // Under Mutex; Output and Valid are set with Done and never change after it.
    bool Done = false;
    bool Valid = false;
    QStringList Output;
};

namespace {

using TRead = TBannerReadAhead::TRead;

// The offer of the living read ahead.
std::mutex offerMutex;
std::condition_variable planMade;
bool planPending = false;
std::vector<std::shared_ptr<TRead>> offered;

void finish(TRead &read, QStringList output, bool valid)
{
    const std::lock_guard<std::mutex> locker(read.Mutex);
    read.Output = std::move(output);
    read.Valid = valid;
    read.Done = true;
    read.Ended.notify_all();
}

// The codes ffmpeg ends a banner read with: 1 without an output file (0 for a tool that asks for none).
// Any other end (a kill from elsewhere, a crash) may have cut the banner: a run of its own decides.
bool ranItsCourse(int exitCode)
{
    return exitCode == 0 || exitCode == 1;
}

void readBanner(TRead &read)
{
    QStringList output;
    bool valid = false;
    try {
        const TWorkerRunScope scope(read.Stop);
        const int exitCode = RunConsoleApp(read.FFmpeg, {QStringLiteral("-i"), read.File}, output);
        valid = ranItsCourse(exitCode) && !read.Stop.IsStopped() && TFileStamp::of(read.File) == read.StampBefore;
    } catch (const std::exception &) {
        // An ffmpeg that cannot be started: the reader that takes nothing here meets the failure itself.
    }
    finish(read, std::move(output), valid);
}

bool isDone(TRead &read)
{
    const std::lock_guard<std::mutex> locker(read.Mutex);
    return read.Done;
}

// Waits while ready() is false, looking at the calling worker's stop between waits; false when the
// stop comes first.
template<typename TReady>
bool waitUnlessStopped(std::unique_lock<std::mutex> &locker, std::condition_variable &changed, TReady ready)
{
    while (!ready()) {
        if (WorkerRunStopped())
            return false;
        changed.wait_for(locker, std::chrono::milliseconds(WorkerStopPollMs));
    }
    return true;
}

// The offered read of file by ffmpegPath, marked as taken; null when there is none to take now.
std::shared_ptr<TRead> takeOffered(const QString &ffmpegPath, const QString &file)
{
    std::unique_lock<std::mutex> locker(offerMutex);
    const bool userInterface = OnUserInterfaceThread();
    if (planPending && (userInterface || !waitUnlessStopped(locker, planMade, [] { return !planPending; })))
        return nullptr;
    const auto found = std::find_if(offered.begin(), offered.end(), [&](const std::shared_ptr<TRead> &read) {
        return !read->Taken && read->FFmpeg == ffmpegPath && read->File == file;
    });
    if (found == offered.end() || (userInterface && !isDone(**found)))
        return nullptr;
    (*found)->Taken = true;
    return *found;
}

} // namespace

TBannerReadAhead::TBannerReadAhead(std::function<TBannerReadPlan()> plan)
{
    // Held until the plan counts as pending: the planner offers its reads under the same lock.
    const std::lock_guard<std::mutex> locker(offerMutex);
    offered.clear();
    try {
        m_planner = std::jthread([this, plan = std::move(plan)] {
            TBannerReadPlan made;
            try {
                made = plan();
            } catch (const std::exception &) {
                // Nothing is read ahead: the files are read when they are needed.
            }
            offer(made);
        });
        planPending = true;
    } catch (const std::system_error &) {
        // No thread to read with: nothing is read ahead.
    }
}

void TBannerReadAhead::offer(const TBannerReadPlan &plan)
{
    std::vector<std::shared_ptr<TRead>> reads;
    for (const QString &file : plan.Files) {
        auto read = std::make_shared<TRead>();
        read->FFmpeg = plan.FFmpeg;
        read->File = file;
        read->StampBefore = TFileStamp::of(file);
        // Not a regular file: nothing will read its banner.
        if (read->StampBefore)
            reads.push_back(std::move(read));
    }
    {
        const std::lock_guard<std::mutex> locker(offerMutex);
        if (m_withdrawn)
            reads.clear();
        m_reads = reads;
        offered = reads;
        planPending = false;
        planMade.notify_all();
    }
    // The first read runs on this thread: starting a thread waits for the dynamic loader, which
    // another thread may hold for a while (the MediaInfo library is loaded aside meanwhile).
    for (size_t i = 1; i < reads.size(); ++i) {
        TRead &read = *reads[i];
        try {
            read.Thread = std::jthread([&read] { readBanner(read); });
        } catch (const std::system_error &) {
            finish(read, {}, false);
        }
    }
    if (!reads.empty())
        readBanner(*reads.front());
}

TBannerReadAhead::~TBannerReadAhead()
{
    {
        const std::lock_guard<std::mutex> locker(offerMutex);
        m_withdrawn = true;
        offered.clear();
        planPending = false;
        planMade.notify_all();
        for (const std::shared_ptr<TRead> &read : m_reads)
            read->Stop.Stop();
    }
    if (m_planner.joinable())
        m_planner.join();
    for (const std::shared_ptr<TRead> &read : m_reads)
        if (read->Thread.joinable())
            read->Thread.join();
}

std::optional<QStringList> TakeBannerReadAhead(const QString &ffmpegPath, const QString &file)
{
    const std::shared_ptr<TRead> read = takeOffered(ffmpegPath, file);
    if (!read)
        return std::nullopt;
    std::unique_lock<std::mutex> locker(read->Mutex);
    if (!waitUnlessStopped(locker, read->Ended, [&read] { return read->Done; }) || !read->Valid
        || TFileStamp::of(file) != read->StampBefore)
        return std::nullopt;
    return std::move(read->Output);
}
