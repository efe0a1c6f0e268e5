#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// CRC32 and MD5 of a whole file, computed beside the user-interface thread.

// The outcome of one computation: Valid only when every byte was read; Error says why not
// (empty when the computation was stopped).
struct TFileChecksums
{
    bool Valid = false;
    quint32 Crc32 = 0;
    QString Md5; // 32 lower-case hexadecimal digits
    QString Error;
};

// Reads the file once, block by block, feeding both sums with each block. Checks stop before
// every block and gives up (not Valid, no Error) when it is set. Never raises.
[[nodiscard]] TFileChecksums ComputeFileChecksums(const QString &fileName, const std::atomic_bool &stop);

// "1a 2b 3c 4d": eight lower-case digits in pairs.
[[nodiscard]] QString Crc32Text(quint32 crc);
// The hexadecimal digits in groups of four, separated by blanks.
[[nodiscard]] QString Md5Text(const QString &md5);

// Runs ComputeFileChecksums on a pool thread and hands the result to OnFinished on the thread
// that owns the job. Start stops the computation still running, whose result is then never
// handed over, so OnFinished only ever hears about the newest file. Destroying the job stops its
// computations and waits for them.
class TChecksumJob : public QObject
{
    Q_OBJECT
public:
    explicit TChecksumJob(QObject *parent = nullptr);
    ~TChecksumJob() override;

    void Start(const QString &fileName);
    // Stops the computation still running; its result is dropped.
    void Cancel();
    // Whether a started computation has not been handed over yet.
    [[nodiscard]] bool Pending() const { return m_current != nullptr; }

    std::function<void(const QString &fileName, const TFileChecksums &sums)> OnFinished;

private:
    struct Run
    {
        QString fileName;
        std::atomic_bool stop = false;
    };

    void deliver(const std::shared_ptr<Run> &run, const TFileChecksums &sums);

    QThreadPool m_pool;
    std::shared_ptr<Run> m_current;
};
