#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// "ffmpeg -i" of files whose banner the program is about to need, started before it needs it: an
// unattended run reads its command-line files so while its windows are built. A banner taken is the
// one a run started then would give: the same ffmpeg given the same name, and the file's stamp the
// same before the read, after it, and when it is taken.

// Which files to read ahead (absolute names) and with which ffmpeg.
struct TBannerReadPlan
{
    QString FFmpeg;
    QStringList Files;
};

class TBannerReadAhead
{
public:
    // Makes the plan on a thread of its own (finding ffmpeg may take a while), then reads its files,
    // the first on that thread and each other on a thread of its own, and offers the reads to
    // TakeBannerReadAhead while this lives. One lives at a time.
    explicit TBannerReadAhead(std::function<TBannerReadPlan()> plan);
    // Withdraws the offer, kills the ffmpeg of the reads under way and waits for every thread.
    ~TBannerReadAhead();
    TBannerReadAhead(const TBannerReadAhead &) = delete;
    TBannerReadAhead &operator=(const TBannerReadAhead &) = delete;

    struct TRead;

private:
    void offer(const TBannerReadPlan &plan);

    std::vector<std::shared_ptr<TRead>> m_reads; // filled by the planner, under the offer's lock
    bool m_withdrawn = false;                    // under the offer's lock
    std::jthread m_planner;
};

// The banner (ffmpeg's output lines) read ahead for "ffmpegPath -i file", each read taken at most
// once. Off the user-interface thread a plan being made and a read under way are waited for, until the
// thread's worker run stop is raised; on it only a finished read is taken, and the window never waits.
// Nothing when no such read was offered, it could not run, or the file changed since it began.
[[nodiscard]] std::optional<QStringList> TakeBannerReadAhead(const QString &ffmpegPath, const QString &file);
