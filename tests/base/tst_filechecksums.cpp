/*
 * Checks the CRC-32 and MD5 functions for files and streams against fixed vectors, a bitwise CRC
 * and QCryptographicHash. Data tables carry a kind number, and FileChecksum and StreamChecksum
 * turn it into the matching call and bring both results to lower-case hex, so one test body can
 * serve both algorithms. Progress callbacks do more than watch: they record percent and block
 * number, stop the run, or change the file between two blocks. Tests that need file content share
 * one data file in m_dir, which writeFile fills anew.
 */
#include "base/exceptions.h"
#include "base/filechecksums.h"
#include "tests/support/fiforeleaser.h"
#include "tests/support/testfiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

namespace {

enum Kind { Crc32, Md5 };

// A bitwise CRC-32 (reflected 0xEDB88320), independent of zlib.
quint32 ReferenceCrc32(const QByteArray &data)
{
    // Starting from all ones and inverting at the end gives 0 for empty data, as the "crc32 empty"
    // row expects: ~0xFFFFFFFF is 0.
    quint32 crc = 0xFFFFFFFF;
    for (const char c : data) {
        // Without the cast a char of 0x80 or more could be sign-extended: 0x80 would become
        // 0xFFFFFF80 and upset the upper 24 bits.
        crc ^= quint8(c);
        // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

QString CrcHex(quint32 crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}

QString ReferenceChecksum(int kind, const QByteArray &data)
{
    if (kind == Crc32)
        return CrcHex(ReferenceCrc32(data));
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QByteArray RandomBytes(qint64 size)
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated, and a shorter
    // request gives the start of a longer one.
    QRandomGenerator generator(42);
    QByteArray data(size, Qt::Uninitialized);
    for (char &c : data)
        c = char(generator.bounded(256));
    return data;
}

// The checksum as lower-case hex; for the MD5 the empty text when it did not complete.
QString FileChecksum(int kind, const QString &fileName, const THashProgressCallback &callback,
                     THashResultRec *md5Result = nullptr)
{
    if (kind == Crc32)
        return CrcHex(GetFileCrc32(fileName, callback));
    THashResultRec result;
    const bool completed = GetFileMd5(fileName, result, callback);
    // Copied after a stopped run as well, so callers can look at an incomplete record; if
    // GetFileMd5 throws, this is skipped and the caller's record stays untouched.
    if (md5Result)
        *md5Result = result;
    return completed ? result.StrValueLower : QString();
}

QString StreamChecksum(int kind, QIODevice &stream, qint64 startPos, const THashProgressCallback &callback)
{
    if (kind == Crc32)
        return CrcHex(GetStreamCrc32(stream, callback, startPos));
    THashResultRec result;
    return GetStreamMd5(stream, result, callback, startPos) ? result.StrValueLower : QString();
}

// A device whose reads fail from a given position on.
class FailingBuffer : public QBuffer
{
public:
    FailingBuffer(const QByteArray &data, qint64 failAt)
        : m_failAt(failAt)
    {
        setData(data);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (pos() >= m_failAt) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        // A read that reaches over the limit is cut short rather than failed: with 30 bytes and a
        // limit of 10, asking for 16 gives 10, and the next read gives -1.
        return QBuffer::readData(data, qMin(maxSize, m_failAt - pos()));
    }

private:
    qint64 m_failAt = 0;
};

} // namespace

// CRC32 and MD5 of files: known vectors, block boundaries and progress, stop, start position,
// files that change while they are read, and failures.
class TestFileChecksums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownVectors_data();
    void knownVectors();
    void blocksAndProgress_data();
    void blocksAndProgress();
    void startPositionCountsFromThere_data();
    void startPositionCountsFromThere();
    void stopAfterFirstBlock();
    void fileShrinkingWhileReadRaises_data();
    void fileShrinkingWhileReadRaises();
    void fileGrowingWhileReadHashesWhatWasThere_data();
    void fileGrowingWhileReadHashesWhatWasThere();
    void readFailureRaises_data();
    void readFailureRaises();
    void errorsBeforeReading_data();
    void errorsBeforeReading();
    void notARegularFileIsRefusedAtOnce_data();
    void notARegularFileIsRefusedAtOnce();
    void calcSpeed_data();
    void calcSpeed();

private:
    QString writeFile(const QByteArray &data);
    static void addKinds();

    QTemporaryDir m_dir;
};

QString TestFileChecksums::writeFile(const QByteArray &data)
{
    // One name serves all calls, so a later call replaces the data of an earlier one. qFatal ends
    // the program because QVERIFY would need a void function to return from.
    const QString fileName = m_dir.filePath(QStringLiteral("data.bin"));
    if (!WriteTestFile(fileName, data))
        qFatal("cannot write the test file");
    return fileName;
}

void TestFileChecksums::addKinds()
{
    // Column and rows for tests that differ only in the algorithm; the enum is cast to int because
    // the column holds int and QFETCH asks for that type.
    QTest::addColumn<int>("kind");
    QTest::newRow("crc32") << int(Crc32);
    QTest::newRow("md5") << int(Md5);
}

void TestFileChecksums::knownVectors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    QTest::newRow("crc32 check value") << int(Crc32) << QByteArray("123456789") << "cbf43926";
    QTest::newRow("crc32 a") << int(Crc32) << QByteArray("a") << "e8b7be43";
    QTest::newRow("crc32 empty") << int(Crc32) << QByteArray() << "00000000";
    QTest::newRow("md5 empty") << int(Md5) << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("md5 a") << int(Md5) << QByteArray("a") << "0cc175b9c0f1b6a831c399e269772661";
    QTest::newRow("md5 abc") << int(Md5) << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("md5 message digest") << int(Md5) << QByteArray("message digest") << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("md5 alphabet") << int(Md5) << QByteArray("abcdefghijklmnopqrstuvwxyz")
                                  << "c3fcd3d76192e4007dfb496cca67e13b";
    // 62 bytes: MD5 adds at least 9 for padding and length, which makes 71 and spills into a
    // second 64-byte block.
    QTest::newRow("md5 letters and digits")
        << int(Md5) << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        << "d174ab98d277d9f5a5611c2c9f419d9f";
    QTest::newRow("md5 eighty digits") << int(Md5) << QByteArray("1234567890").repeated(8)
                                       << "57edf4a22be3c955ac49da2e2107b67a";
}

void TestFileChecksums::knownVectors()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    THashResultRec result;
    QCOMPARE(FileChecksum(kind, writeFile(data), {}, &result), expected);
    if (kind == Md5) {
        QVERIFY(result.ValidHash);
        QCOMPARE(result.HashType, TVyHashType::htMd5);
        QCOMPARE(result.StrValueUpper, expected.toUpper());
        QCOMPARE(result.StreamSize, qint64(data.size()));
        QCOMPARE(result.IntValue, 0);
        QCOMPARE(result.Int64Value, qint64(0));
    }
}

void TestFileChecksums::blocksAndProgress_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("size");
    // Each entry is "percent/block number", with blocks counted from 1, in the order the callback
    // ran.
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("crc32 empty: no callback") << int(Crc32) << qint64(0) << QStringList();
    QTest::newRow("crc32 block - 1") << int(Crc32) << Crc32BlockSize - 1 << QStringList{"100/1"};
    QTest::newRow("crc32 block") << int(Crc32) << Crc32BlockSize << QStringList{"100/1"};
    QTest::newRow("crc32 block + 1: 99.999 rounds to 100")
        << int(Crc32) << Crc32BlockSize + 1 << QStringList{"100/1", "100/2"};
    // A CRC block is 102400 bytes: 102400 of 163840 is 62.5 percent, and the tie goes to the even
    // 62, where rounding half up would give 63.
    QTest::newRow("crc32 62.5 rounds to even") << int(Crc32) << qint64(163840) << QStringList{"62/1", "100/2"};
    // 102400 of 307201 is 33.3 percent, then 66.7 becomes 67, and 99.9997 already shows 100 before
    // the last single byte is read as a block of its own.
    QTest::newRow("crc32 three blocks + 1")
        << int(Crc32) << 3 * Crc32BlockSize + 1 << QStringList{"33/1", "67/2", "100/3", "100/4"};
    QTest::newRow("md5 empty: no callback") << int(Md5) << qint64(0) << QStringList();
    QTest::newRow("md5 block - 1") << int(Md5) << Md5BlockSize - 1 << QStringList{"100/1"};
    QTest::newRow("md5 block") << int(Md5) << Md5BlockSize << QStringList{"100/1"};
    QTest::newRow("md5 block + 1") << int(Md5) << Md5BlockSize + 1 << QStringList{"100/1", "100/2"};
}

void TestFileChecksums::blocksAndProgress()
{
    QFETCH(int, kind);
    QFETCH(qint64, size);
    QFETCH(QStringList, calls);
    const QByteArray data = RandomBytes(size);
    QStringList seen;
    const auto record = [&seen](int percent, int blockNo) {
        seen << QStringLiteral("%1/%2").arg(percent).arg(blockNo);
        return true;
    };
    QCOMPARE(FileChecksum(kind, writeFile(data), record), ReferenceChecksum(kind, data));
    QCOMPARE(seen, calls);
}

void TestFileChecksums::startPositionCountsFromThere_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("calls");
    // 150000 bytes from position 100000: the share is of those bytes, never above 100.
    QTest::newRow("crc32") << int(Crc32) << QStringList{"68/1", "100/2"};
    QTest::newRow("md5") << int(Md5) << QStringList{"43/1", "86/2", "100/3"};
}

void TestFileChecksums::startPositionCountsFromThere()
{
    QFETCH(int, kind);
    QFETCH(QStringList, calls);
    const QByteArray data = RandomBytes(250000);
    QBuffer buffer;
    buffer.setData(data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QStringList seen;
    const auto record = [&seen](int percent, int blockNo) {
        seen << QStringLiteral("%1/%2").arg(percent).arg(blockNo);
        return true;
    };
    // The buffer stands at 0 when the call is made, so startPos itself must take the reader to
    // byte 100000.
    QCOMPARE(StreamChecksum(kind, buffer, 100000, record), ReferenceChecksum(kind, data.mid(100000)));
    QCOMPARE(seen, calls);
}

void TestFileChecksums::stopAfterFirstBlock()
{
    const QByteArray data = RandomBytes(1024 * 1024);
    const QString fileName = writeFile(data);
    int callCount = 0;
    const auto stop = [&callCount](int, int) {
        ++callCount;
        return false;
    };

    // The callback runs after its block is hashed, so a stopped CRC is that of the first 102400
    // bytes; the value alone does not show that the run was cut off.
    QCOMPARE(CrcHex(GetFileCrc32(fileName, stop)), CrcHex(ReferenceCrc32(data.left(Crc32BlockSize))));
    QCOMPARE(callCount, 1);

    // A stale complete result must not survive a stopped run.
    THashResultRec result;
    result.ValidHash = true;
    result.StrValueUpper = result.StrValueLower = QStringLiteral("stale");
    result.IntValue = 5;
    result.SpeedMBperSec = 1;
    QVERIFY(!GetFileMd5(fileName, result, stop));
    QCOMPARE(callCount, 2);
    QVERIFY(!result.ValidHash);
    QCOMPARE(result.HashType, TVyHashType::htMd5);
    // The size is that of the whole file, not of the part hashed before the stop.
    QCOMPARE(result.StreamSize, qint64(data.size()));
    QVERIFY(result.StrValueUpper.isEmpty());
    QVERIFY(result.StrValueLower.isEmpty());
    QCOMPARE(result.IntValue, 0);
    QCOMPARE(result.ElapsedTimeMs, quint32(0));
    QCOMPARE(result.SpeedMBperSec, 0.0f);
}

void TestFileChecksums::fileShrinkingWhileReadRaises_data()
{
    addKinds();
}

void TestFileChecksums::fileShrinkingWhileReadRaises()
{
    QFETCH(int, kind);
    const QString fileName = writeFile(RandomBytes(5 * Crc32BlockSize));
    int callCount = 0;
    const auto shrink = [&](int, int) {
        // After the first block the file drops from 512000 to 102410 bytes. That end lies inside
        // the second block, so the next read comes up short of the size found at the start.
        if (++callCount == 1)
            QFile::resize(fileName, Crc32BlockSize + 10);
        return true;
    };
    THashResultRec result;
    QVERIFY_THROWS_EXCEPTION(EReadError, FileChecksum(kind, fileName, shrink, &result));
    QVERIFY(!result.ValidHash);
    QCOMPARE(callCount, 1);
}

void TestFileChecksums::fileGrowingWhileReadHashesWhatWasThere_data()
{
    addKinds();
}

void TestFileChecksums::fileGrowingWhileReadHashesWhatWasThere()
{
    QFETCH(int, kind);
    const QByteArray data = RandomBytes(3 * Crc32BlockSize);
    const QString fileName = writeFile(data);
    QList<int> percents;
    const auto grow = [&](int percent, int) {
        // An empty list marks the first call, so the append happens once and must come before
        // percent is stored.
        if (percents.isEmpty()) {
            // The destructor closes the file at the end of this block, which writes out buffered
            // bytes before the hashing goes on.
            QFile file(fileName);
            if (!file.open(QIODevice::Append) || file.write(RandomBytes(10 * Crc32BlockSize)) < 0)
                qFatal("cannot append to the test file");
        }
        percents << percent;
        return true;
    };
    // The file is now 13 CRC blocks long, but only the 3 there at the start count; against that
    // size, reading on to the end would report up to 433 percent.
    QCOMPARE(FileChecksum(kind, fileName, grow), ReferenceChecksum(kind, data));
    QCOMPARE(percents.last(), 100);
    QVERIFY(*std::max_element(percents.cbegin(), percents.cend()) == 100);
}

void TestFileChecksums::readFailureRaises_data()
{
    addKinds();
}

void TestFileChecksums::readFailureRaises()
{
    QFETCH(int, kind);
    FailingBuffer device(RandomBytes(3 * Crc32BlockSize), Crc32BlockSize + 10);
    // Unbuffered keeps QIODevice from reading ahead, so pos() in readData is where the bytes come
    // from and the failure falls at byte 102410.
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    if (kind == Crc32) {
        QVERIFY_THROWS_EXCEPTION(EReadError, (void)GetStreamCrc32(device, {}, 0));
        return;
    }
    THashResultRec result;
    QVERIFY_THROWS_EXCEPTION(EReadError, GetStreamMd5(device, result, {}, 0));
    // result went straight to GetStreamMd5, so this shows what an exception leaves in the record.
    QVERIFY(!result.ValidHash);
    QVERIFY(result.StrValueLower.isEmpty());
}

void TestFileChecksums::errorsBeforeReading_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("what");
    for (const int kind : {int(Crc32), int(Md5)}) {
        const char *name = kind == Crc32 ? "crc32" : "md5";
        QTest::addRow("%s missing file", name) << kind << "missing";
        QTest::addRow("%s folder", name) << kind << "folder";
        QTest::addRow("%s start past the end", name) << kind << "past end";
        QTest::addRow("%s negative start", name) << kind << "negative start";
    }
}

void TestFileChecksums::errorsBeforeReading()
{
    QFETCH(int, kind);
    QFETCH(QString, what);
    if (what == QLatin1String("missing")) {
        QVERIFY_THROWS_EXCEPTION(EFOpenError, FileChecksum(kind, m_dir.filePath(QStringLiteral("none.bin")), {}));
    } else if (what == QLatin1String("folder")) {
        QVERIFY_THROWS_EXCEPTION(EFOpenError, FileChecksum(kind, m_dir.path(), {}));
    } else {
        QBuffer buffer;
        buffer.setData(QByteArray("abc"));
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Three bytes end at position 3, so 4 is the first position past the end.
        const qint64 startPos = what == QLatin1String("past end") ? 4 : -1;
        QVERIFY_THROWS_EXCEPTION(EReadError, StreamChecksum(kind, buffer, startPos, {}));
    }
}

void TestFileChecksums::notARegularFileIsRefusedAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("what");
    for (const int kind : {int(Crc32), int(Md5)}) {
        const char *name = kind == Crc32 ? "crc32" : "md5";
        QTest::addRow("%s FIFO without writer", name) << kind << "fifo";
        QTest::addRow("%s link to a FIFO", name) << kind << "link";
        QTest::addRow("%s endless device", name) << kind << "device";
    }
}

void TestFileChecksums::notARegularFileIsRefusedAtOnce()
{
    QFETCH(int, kind);
    QFETCH(QString, what);
    // mkfifo fails when the name exists, so each row gets a folder of its own instead of m_dir.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(fifo, link));
    // Opening a FIFO to read waits for a writer, and /dev/zero never ends, so a plain open and
    // read would hang; the refusal must come first.
    const QString fileName = what == u"fifo" ? fifo : what == u"link" ? link : QStringLiteral("/dev/zero");
    const FifoReleaser releaser(fifo);
    QVERIFY_THROWS_EXCEPTION(EFOpenError, FileChecksum(kind, fileName, {}));
}

void TestFileChecksums::calcSpeed_data()
{
    QTest::addColumn<quint32>("elapsedMs");
    QTest::addColumn<double>("defaultValue");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<double>("expected");
    // Zero time would mean dividing by zero, so the default 7.5 comes back.
    QTest::newRow("no time elapsed gives the default") << quint32(0) << 7.5 << qint64(1 << 20) << 7.5;
    QTest::newRow("one mebibyte in a second") << quint32(1000) << 0.0 << qint64(1 << 20) << 1.0;
    QTest::newRow("one mebibyte in half a second") << quint32(500) << 0.0 << qint64(1 << 20) << 2.0;
    QTest::newRow("one millisecond") << quint32(1) << 0.0 << qint64(1 << 20) << 1000.0;
    // The default of 3.0 is only for zero time: no bytes in 250 ms is a true speed of 0.
    QTest::newRow("no bytes") << quint32(250) << 3.0 << qint64(0) << 0.0;
}

void TestFileChecksums::calcSpeed()
{
    QFETCH(quint32, elapsedMs);
    QFETCH(double, defaultValue);
    QFETCH(qint64, bytes);
    QFETCH(double, expected);
    QCOMPARE(CalcSpeedMBperSec(elapsedMs, defaultValue, bytes), expected);
}

QTEST_GUILESS_MAIN(TestFileChecksums)
#include "tst_filechecksums.moc"
