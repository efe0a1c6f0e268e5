/*
 * Compares two CRC-32 implementations, picked by a path number, with zlib and with a bitwise loop
 * written here. Data functions add a "path" column, so the same test body runs once for each
 * implementation. Both Update overloads end in one switch, and the test bodies feed it fixed
 * cases, shifted buffers, long buffers and chained blocks. Random data comes from fixed seeds, so
 * a failing row fails again on the next run.
 */
#include "base/crc32.h"

#include <QRandomGenerator>
#include <QTest>

#include <zlib.h>

namespace {

// Crc32Update as chosen for this processor, and the portable path it falls back to.
enum Path { Chosen, Generic };

quint32 Update(int path, quint32 crc, const uchar *data, qsizetype size)
{
    return path == Chosen ? Crc32Update(crc, data, size) : Crc32UpdateGeneric(crc, data, size);
}

quint32 Update(int path, quint32 crc, const QByteArray &data)
{
    return Update(path, crc, reinterpret_cast<const uchar *>(data.constData()), data.size());
}

quint32 ZlibCrc32(quint32 crc, const uchar *data, qsizetype size)
{
    // crc32_z takes its length as z_size_t, so a long buffer isn't narrowed to the unsigned int
    // that crc32 takes.
    return quint32(crc32_z(crc, data, z_size_t(size)));
}

// A bitwise CRC-32 continuing from crc, independent of zlib.
quint32 ReferenceCrc32(quint32 crc, const QByteArray &data)
{
    // The inversion here undoes the one at the return, so a finished CRC can be passed back in to
    // continue, and empty data returns crc unchanged.
    crc = ~crc;
    for (const char c : data) {
        // Where char is signed, a byte such as 0x80 would sign-extend and flip the upper 24 bits
        // too; the cast keeps the change to the low byte.
        crc ^= quint8(c);
        // The mask 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray data(size, Qt::Uninitialized);
    for (char &c : data)
        c = char(generator.bounded(256));
    return data;
}

QByteArray CountingBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes; i / 256 shifts each following run by one. Index 0 gives
    // 0, while index 256 gives 1792 + 1, which is 1 as a byte, so swapped or skipped runs change
    // the data.
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(i * 7 + i / 256);
    return data;
}

} // namespace

// CRC-32 against zlib and a bitwise reference: every short length at every alignment, large
// buffers, chaining over blocks; on both the chosen and the portable path.
class TestCrc32 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownValues_data();
    void knownValues();
    void everyShortLengthAtEveryOffset_data();
    void everyShortLengthAtEveryOffset();
    void largeLengths_data();
    void largeLengths();
    void chainedOverRandomBlocks_data();
    void chainedOverRandomBlocks();

private:
    static void addPaths();
};

void TestCrc32::addPaths()
{
    QTest::addColumn<int>("path");
    QTest::newRow("chosen") << int(Chosen);
    QTest::newRow("generic") << int(Generic);
}

void TestCrc32::knownValues_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("expected");
    // 4099 is 64 * 64 + 3, so the pattern has many whole 64-byte steps and an odd tail of three
    // bytes.
    const QByteArray pattern = CountingBytes(4099);
    const QByteArray zeros(256, '\0');
    const struct
    {
        const char *name;
        quint32 start;
        QByteArray data;
        quint32 expected;
    } cases[] = {
        {"check value", 0, "123456789", 0xCBF43926},
        {"nothing is 0", 0, {}, 0},
        {"nothing keeps the crc", 0x12345678, {}, 0x12345678},
        {"zero bytes", 0, zeros, ReferenceCrc32(0, zeros)},
        {"pattern", 0, pattern, ReferenceCrc32(0, pattern)},
        {"pattern continued", 0xCBF43926, pattern, ReferenceCrc32(0xCBF43926, pattern)},
    };
    // Crosses both paths with all cases; the path name goes into the row name because row names
    // should tell the failing implementation.
    for (const auto &[pathName, path] : {std::pair("chosen", Chosen), std::pair("generic", Generic)}) {
        for (const auto &c : cases)
            QTest::addRow("%s: %s", pathName, c.name) << int(path) << c.start << c.data << c.expected;
    }
}

void TestCrc32::knownValues()
{
    QFETCH(int, path);
    QFETCH(quint32, start);
    QFETCH(QByteArray, data);
    QFETCH(quint32, expected);
    QCOMPARE(Update(path, start, data), expected);
}

void TestCrc32::everyShortLengthAtEveryOffset_data()
{
    addPaths();
}

// The folding takes 64 bytes at a time and then 16, so every length up to 1 KiB at every
// alignment covers each count of whole steps, lanes and tail bytes.
void TestCrc32::everyShortLengthAtEveryOffset()
{
    QFETCH(int, path);
    constexpr qsizetype MaxLength = 1024;
    constexpr qsizetype Offsets = 16;
    // The extra 16 bytes keep the furthest read inside the buffer: offset 15 plus length 1024 ends
    // at 1039 of 1040.
    const QByteArray buffer = RandomBytes(MaxLength + Offsets, 1);
    const auto *bytes = reinterpret_cast<const uchar *>(buffer.constData());
    for (qsizetype offset = 0; offset < Offsets; ++offset) {
        for (qsizetype length = 0; length <= MaxLength; ++length) {
            // Odd lengths start afresh and even ones continue from a non-zero CRC. Length 0 falls
            // in the second group, so it checks that the start value comes back untouched.
            const quint32 start = length % 2 ? 0u : 0x9E3779B9u;
            const quint32 got = Update(path, start, bytes + offset, length);
            const quint32 expected = ZlibCrc32(start, bytes + offset, length);
            // QFAIL leaves the function at the first mismatch, and its text is built only then,
            // not for each of the 16400 comparisons.
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("offset %1, length %2: %3 instead of %4")
                                     .arg(offset).arg(length).arg(got, 8, 16).arg(expected, 8, 16)));
        }
    }
}

void TestCrc32::largeLengths_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<qsizetype>("offset");
    QTest::addColumn<qsizetype>("length");
    for (const auto &[name, path] : {std::pair("chosen", Chosen), std::pair("generic", Generic)}) {
        // The first two lengths are multiples of 64 and leave no tail. The others leave 13 bytes,
        // less than one 16-byte step, and 63 bytes, which is three such steps and 15 bytes.
        QTest::addRow("%s: 64 KiB aligned", name) << int(path) << qsizetype(0) << qsizetype(65536);
        QTest::addRow("%s: one file block", name) << int(path) << qsizetype(0) << qsizetype(102400);
        QTest::addRow("%s: 1 MiB + 13 at offset 3", name) << int(path) << qsizetype(3) << qsizetype((1 << 20) + 13);
        QTest::addRow("%s: 3 MiB + 63 at offset 9", name) << int(path) << qsizetype(9) << qsizetype((3 << 20) + 63);
    }
}

void TestCrc32::largeLengths()
{
    QFETCH(int, path);
    QFETCH(qsizetype, offset);
    QFETCH(qsizetype, length);
    // Sized so that the tested range ends exactly at the end of the buffer.
    const QByteArray buffer = RandomBytes(offset + length, 2);
    const auto *bytes = reinterpret_cast<const uchar *>(buffer.constData()) + offset;
    QCOMPARE(Update(path, 0, bytes, length), ZlibCrc32(0, bytes, length));
}

void TestCrc32::chainedOverRandomBlocks_data()
{
    addPaths();
}

// Blocks of any size, empty ones included, chained one after another give the CRC of the whole.
void TestCrc32::chainedOverRandomBlocks()
{
    QFETCH(int, path);
    const QByteArray buffer = RandomBytes(600 * 1024, 3);
    const auto *bytes = reinterpret_cast<const uchar *>(buffer.constData());
    const quint32 expected = ZlibCrc32(0, bytes, buffer.size());
    // Created outside the loop, so each round goes on in the sequence and cuts the buffer
    // differently.
    QRandomGenerator generator(4);
    for (int round = 0; round < 20; ++round) {
        quint32 crc = 0;
        qsizetype done = 0;
        while (done < buffer.size()) {
            // Mostly short blocks, now and then one long enough for the main folding loop.
            const qsizetype limit = generator.bounded(8) == 0 ? 40000 : 300;
            // bounded excludes its limit, so sizes run from 0 to limit - 1. A size of 0 leaves
            // done where it was and simply draws again; qMin keeps the last block inside the
            // buffer.
            const qsizetype size = qMin(qsizetype(generator.bounded(int(limit))), buffer.size() - done);
            crc = Update(path, crc, bytes + done, size);
            done += size;
        }
        QCOMPARE(crc, expected);
    }
}

QTEST_GUILESS_MAIN(TestCrc32)
#include "tst_crc32.moc"
