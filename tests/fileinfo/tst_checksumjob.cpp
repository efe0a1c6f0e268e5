/*
 * Compares the MD5 and CRC-32 of files with the results of the system's own tools, then checks how
 * a job hands such sums over. ComputeFileChecksums does the reading and watches a stop flag;
 * TLatestJob runs it and passes the result to a callback. A newer start or a cancel has to keep
 * the older result from arriving. Results arrive through the event loop, so the tests wait with
 * QTRY_VERIFY, which keeps it running.
 */
#include "fileinfo/checksumjob.h"
#include "fileinfo/latestjob.h"
#include "tests/support/systemchecksums.h"
#include "tests/support/testfiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Seeded with the size, so a size gives the same bytes in each run.
    QRandomGenerator generator(size);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace

// The checksums of the file information window: one read feeding both sums, beside the
// user-interface thread, handed over only for the newest file.
class TestChecksumJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void matchesTheSystemTools_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("empty") << qsizetype(0);
        QTest::newRow("one byte") << qsizetype(1);
        // Sizes at and beyond a full block show whether the last, empty or short, read is handled.
        QTest::newRow("one block exactly") << qsizetype(1024 * 1024);
        QTest::newRow("blocks and a rest") << qsizetype(3 * 1024 * 1024 + 17);
    }
    void matchesTheSystemTools()
    {
        QFETCH(qsizetype, size);
        const QString fileName = m_dir.filePath(QStringLiteral("data %1.bin").arg(size));
        QVERIFY(WriteTestFile(fileName, randomBytes(size)));
        const QString md5 = SystemMd5(fileName);
        const QString crc = SystemCrc32(fileName);
        // Without the tools there is nothing to compare with, so the row is skipped, not failed.
        if (md5.isEmpty() || crc.isEmpty())
            QSKIP("md5sum or gzip is missing");
        const std::atomic_bool stop = false;
        const TFileChecksums sums = ComputeFileChecksums(fileName, stop);
        QVERIFY(sums.Valid);
        QVERIFY(sums.Error.isEmpty());
        QCOMPARE(sums.Md5, md5);
        // Padded to 8 digits, because a CRC with leading zeros would otherwise be shorter than the
        // tool's text: Fh has to read 0000000f.
        QCOMPARE(QStringLiteral("%1").arg(sums.Crc32, 8, 16, QLatin1Char('0')), crc);
    }

    void failuresSayWhy()
    {
        const std::atomic_bool stop = false;
        const TFileChecksums missing = ComputeFileChecksums(m_dir.filePath(QStringLiteral("gone.bin")), stop);
        QVERIFY(!missing.Valid);
        QVERIFY(!missing.Error.isEmpty());
        // A folder exists but has no bytes to sum up, so it has to report an error like a missing
        // file.
        const TFileChecksums folder = ComputeFileChecksums(m_dir.path(), stop);
        QVERIFY(!folder.Valid);
        QVERIFY(!folder.Error.isEmpty());
    }

    void stoppedIsNeitherValidNorAnError()
    {
        const QString fileName = m_dir.filePath(QStringLiteral("stopped.bin"));
        QVERIFY(WriteTestFile(fileName, randomBytes(100)));
        // The flag is set before the start. Even 100 bytes, far less than a block, must then give
        // no sums, and the empty error text tells a stop from a failure.
        const std::atomic_bool stop = true;
        const TFileChecksums sums = ComputeFileChecksums(fileName, stop);
        QVERIFY(!sums.Valid);
        QVERIFY(sums.Error.isEmpty());
    }

    void texts()
    {
        QCOMPARE(Crc32Text(0x1a2b3c4d), QStringLiteral("1a 2b 3c 4d"));
        // Leading zeros are kept, so the text has four pairs for small values too.
        QCOMPARE(Crc32Text(0x0000000f), QStringLiteral("00 00 00 0f"));
        QCOMPARE(Md5Text(QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")),
                 QStringLiteral("d41d 8cd9 8f00 b204 e980 0998 ecf8 427e"));
    }

    // Only the newest file's sums are handed over, on the thread that owns the job.
    void newestStartWins()
    {
        const QString first = m_dir.filePath(QStringLiteral("first.bin"));
        const QString second = m_dir.filePath(QStringLiteral("second.bin"));
        // The first file is much larger, so its sums are most likely still being computed when the
        // second start replaces it.
        QVERIFY(WriteTestFile(first, randomBytes(8 * 1024 * 1024)));
        QVERIFY(WriteTestFile(second, randomBytes(1000)));
        // Declared outside the block because the callbacks refer to it and it is read after the
        // job is gone.
        QStringList delivered;
        {
            TLatestJob<TFileChecksums> job;
            const auto start = [&](const QString &fileName) {
                job.Start([fileName](const std::atomic_bool &stop) { return ComputeFileChecksums(fileName, stop); },
                          [&delivered, fileName](const TFileChecksums &sums) {
                              // A failed check here leaves only the callback, before the name is
                              // appended, so the final comparison fails as well.
                              QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
                              QVERIFY(sums.Valid);
                              delivered.append(fileName);
                          });
            };
            start(first);
            start(second);
            QVERIFY(job.Pending());
            QTRY_VERIFY(!job.Pending());
        }
        // Delivers what may still be queued after the job's end, so a late result of the first
        // file would show up in the list.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(delivered, QStringList{second});
    }

    void cancelledHandsNothingOver()
    {
        const QString fileName = m_dir.filePath(QStringLiteral("cancelled.bin"));
        QVERIFY(WriteTestFile(fileName, randomBytes(1000)));
        int calls = 0;
        // The job holds its hand-over until the work has ended and the result has been handed over or
        // dropped: then the token goes.
        auto token = std::make_shared<int>();
        const std::weak_ptr<int> held = token;
        TLatestJob<TFileChecksums> job;
        // The token moves into the callback, which leaves the weak pointer as the test's only view
        // of it.
        job.Start([fileName](const std::atomic_bool &stop) { return ComputeFileChecksums(fileName, stop); },
                  [&calls, token = std::move(token)](const TFileChecksums &) { ++calls; });
        job.Cancel();
        // Cancelling ends the pending state at once, even if the work itself is still running.
        QVERIFY(!job.Pending());
        QTRY_VERIFY(held.expired());
        // Checked only after the callback has been destroyed, when no late call can follow.
        QCOMPARE(calls, 0);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestChecksumJob)
#include "tst_checksumjob.moc"
