/*
 * Checks a container made of a 47-byte header, two optional extra blocks and a zlib payload that
 * may be scrambled in blocks. Containers come from the writer, from a layout built by hand, or
 * from either with single bytes damaged, and go through the header reader, the unpacker and the
 * descrambler TDec. Much of the work is on failure: each kind of damage has its own result code,
 * and an input or output that cannot be processed has to keep its bytes. Special buffers imitate
 * devices that deliver or accept less than expected.
 */
#include "base/resourcecontainer.h"
#include "base/resourcecontainerwriter.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <stdexcept>

namespace {

// zlib's stream of "abc", made outside this program.
const QByteArray AbcZlib = QByteArray::fromHex("789c4b4c4a0600024d0127");

// A container laid out field by field, so the reader is checked against the format and not only the writer.
QByteArray HandMadeContainer(const QByteArray &payload, const QByteArray &first, const QByteArray &second,
                             quint8 flag, quint64 payloadLength)
{
    // The filler stands in the header fields that these tests do not set.
    // unpacksHandMadeContainer() passes with it, so the reader makes no demands on those bytes.
    QByteArray header(47, 'h');
    // The payload length is 8 bytes at offset 25. It is a parameter of its own so that a test can
    // state a length that differs from the real payload.
    qToLittleEndian<quint64>(payloadLength, header.data() + 25);
    // The lengths of the extra blocks take 2 bytes each, at offsets 42 and 44, so a block can have
    // at most 65535 bytes.
    qToLittleEndian<quint16>(quint16(first.size()), header.data() + 42);
    qToLittleEndian<quint16>(quint16(second.size()), header.data() + 44);
    // The last header byte says whether the payload is scrambled: 1 if it is, 0 if it is plain
    // zlib data.
    header[46] = char(flag);
    return header + first + second + payload;
}

// The ordinary case: no extra blocks, and a stated length that matches the payload.
QByteArray HandMadeContainer(const QByteArray &payload, quint8 flag = 0)
{
    return HandMadeContainer(payload, {}, {}, flag, quint64(payload.size()));
}

// Bytes that do not compress, so their payload spans several descrambling blocks.
QByteArray NoiseBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed nonzero seed gives the same bytes in every run. From zero, the shifts and XORs below
    // would produce zeros forever.
    quint32 state = 2463534242u;
    for (char &b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = char(state >> 24);
    }
    return bytes;
}

// 41 bytes repeated 500 times, 20500 in all. It compresses to a small fraction of that, unlike
// NoiseBytes().
QByteArray SkinText()
{
    return QByteArray("[Toolbar]\nColor=$00FF8040\nGlyph=open.png\n").repeated(500);
}

TSzlWriteOptions Scrambled(int mode)
{
    TSzlWriteOptions options;
    options.scrambled = true;
    options.decMode = mode;
    return options;
}

// Overwrites just the length field at offset 25. The container is taken by value, so the caller's
// copy stays intact.
QByteArray WithPayloadLength(QByteArray container, quint64 length)
{
    qToLittleEndian<quint64>(length, container.data() + 25);
    return container;
}

// Flips the bits set in mask, so any nonzero mask is sure to change the byte, whatever its value
// was.
QByteArray WithByteXored(QByteArray bytes, qsizetype index, quint8 mask)
{
    bytes[index] = char(bytes[index] ^ mask);
    return bytes;
}

// Says it is larger than the bytes it can deliver, like a file cut while it is read.
class OverstatedBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;
    // A check of the size passes, but the read that follows comes up short: 46 bytes claim to be
    // 56, which looks like enough for a 47-byte header.
    qint64 size() const override { return QBuffer::size() + 10; }
};

// Takes only half of every write, like a device that runs out of room.
class ShortWriteBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;

protected:
    // The smaller count is returned as well, and that count is the only sign of trouble a caller
    // gets.
    qint64 writeData(const char *data, qint64 size) override { return QBuffer::writeData(data, size / 2); }
};

// A buffer over bytes that cannot take the output: opened read-only, not opened, or writing short.
std::unique_ptr<QBuffer> UnwritableBuffer(const QString &kind, QByteArray *bytes)
{
    // Opened for reading and writing, so a check of the open mode finds nothing wrong and only the
    // write itself reveals the failure.
    if (kind == u"short write") {
        auto buffer = std::make_unique<ShortWriteBuffer>(bytes);
        buffer->open(QIODevice::ReadWrite);
        return buffer;
    }
    auto buffer = std::make_unique<QBuffer>(bytes);
    if (kind == u"read-only")
        buffer->open(QIODevice::ReadOnly);
    // Any other kind, such as "not open", is returned closed. The buffer refers to the caller's
    // bytes, which must outlive it.
    return buffer;
}

} // namespace

// Lets the options be used as the type of a test data column.
Q_DECLARE_METATYPE(TSzlWriteOptions)

// Reading the packed-resource container: layout, the descrambler, and damaged containers.
class TestResourceContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readSzlHeader_data();
    void readSzlHeader();
    void unpacksHandMadeContainer();
    void roundTrip_data();
    void roundTrip();
    void writerRejectsWhatCannotBeStored();
    void damagedContainer_data();
    void damagedContainer();
    void scramblingChangesBytesPerBlock();
    void decodeStreamBlocks_data();
    void decodeStreamBlocks();
    void decodeStreamRejects_data();
    void decodeStreamRejects();
    void abortKeepsWholeBlocksAndStays();
    void shortReadGivesNoData();
    void unpackingIntoUnwritableOutputChangesNothing_data();
    void unpackingIntoUnwritableOutputChangesNothing();
    void descramblingIntoUnwritableOutputChangesNothing_data();
    void descramblingIntoUnwritableOutputChangesNothing();
};

void TestResourceContainer::readSzlHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("overstated");
    QTest::addColumn<int>("expected");
    QTest::addColumn<qint64>("position");
    // One byte less than a header is refused from the size alone, so nothing is read and the
    // position stays at 0.
    QTest::newRow("46 bytes") << QByteArray(46, 'x') << false << SzlStreamTooShort << qint64(0);
    QTest::newRow("47 bytes") << QByteArray(47, 'x') << false << SzlOk << qint64(47);
    // The stream claims 56 bytes, so the size check passes; the read then ends after 46, and the
    // position is left there.
    QTest::newRow("short read") << QByteArray(46, 'x') << true << SzlHeaderReadFailed << qint64(46);
}

void TestResourceContainer::readSzlHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, overstated);
    QFETCH(int, expected);
    QFETCH(qint64, position);
    QBuffer plain(&bytes);
    OverstatedBuffer longer(&bytes);
    QBuffer &stream = overstated ? longer : plain;
    QVERIFY(stream.open(QIODevice::ReadOnly));
    TSzlHeader header;
    QCOMPARE(ReadSzlHeader(stream, header), expected);
    QCOMPARE(stream.pos(), position);
    // Holds for the readable 47-byte header too: its length field consists of 'x' bytes, a huge
    // number, while no payload follows.
    QCOMPARE(IsValidSzlStream(stream), false);
}

void TestResourceContainer::unpacksHandMadeContainer()
{
    // The payload starts at 47 + 5 + 3 = 55, so unpacking succeeds only if both extra blocks are
    // skipped by their stated lengths.
    QByteArray container = HandMadeContainer(AbcZlib, "first", "2nd", 0, quint64(AbcZlib.size()));
    QBuffer in(&container);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(IsValidSzlStream(in));

    // Longer than the result, so a missing truncation would leave old text behind "abc".
    QByteArray target("older and longer contents");
    QBuffer out(&target);
    QVERIFY(out.open(QIODevice::ReadWrite));
    QCOMPARE(SzlDecompressStream(in, out), SzlOk);
    QCOMPARE(target, QByteArray("abc"));
    // The output position ends up behind the last byte written.
    QCOMPARE(out.pos(), qint64(3));
}

// Covers plain and scrambled containers, data from nothing to several blocks, and extra blocks up
// to their greatest size.
void TestResourceContainer::roundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<TSzlWriteOptions>("options");
    TSzlWriteOptions extras;
    extras.firstExtra = "skin name";
    // 300 does not fit into one byte, so both bytes of the length field have to be written and
    // read correctly.
    extras.secondExtra = QByteArray(300, '\0');
    TSzlWriteOptions largestExtras = Scrambled(1);
    // 0xFFFF is the largest length a 2-byte field can hold.
    largestExtras.firstExtra = QByteArray(0xFFFF, 'a');
    largestExtras.secondExtra = QByteArray(0xFFFF, 'b');
    TSzlWriteOptions otherKey = Scrambled(2);
    otherKey.key = 0;

    QTest::newRow("plain abc") << QByteArray("abc") << TSzlWriteOptions();
    QTest::newRow("plain empty") << QByteArray() << TSzlWriteOptions();
    QTest::newRow("plain with extra blocks") << SkinText() << extras;
    QTest::newRow("scrambled mode 0") << SkinText() << Scrambled(0);
    QTest::newRow("scrambled mode 1, one partial block") << QByteArray("abc") << Scrambled(1);
    QTest::newRow("scrambled mode 1, several blocks") << NoiseBytes(100000) << Scrambled(1);
    QTest::newRow("scrambled mode 2, several blocks") << NoiseBytes(100000) << Scrambled(2);
    QTest::newRow("scrambled mode 2, key 0") << SkinText() << otherKey;
    QTest::newRow("largest extra blocks") << NoiseBytes(40000) << largestExtras;
}

void TestResourceContainer::roundTrip()
{
    QFETCH(QByteArray, data);
    QFETCH(TSzlWriteOptions, options);
    QByteArray bytes = SzlCompress(data, options);
    QVERIFY(bytes.startsWith(SzlSignature));
    QBuffer stream(&bytes);
    // Needs to be writable, since SzlDecompressMemStream() replaces the container in the stream
    // with its unpacked contents.
    QVERIFY(stream.open(QIODevice::ReadWrite));
    QVERIFY(IsValidSzlStream(stream));
    QCOMPARE(SzlDecompressMemStream(stream), SzlOk);
    QCOMPARE(bytes, data);
    QCOMPARE(stream.pos(), qint64(data.size()));
}

void TestResourceContainer::writerRejectsWhatCannotBeStored()
{
    TSzlWriteOptions tooLong;
    // One byte more than the 2-byte length field can express; cut to 16 bits, the length would be
    // stored as 0.
    tooLong.secondExtra = QByteArray(0x10000, 'x');
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)SzlCompress("abc", tooLong));
    // Modes 0, 1 and 2 exist, so 3 is the first one the writer has to refuse.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)SzlCompress("abc", Scrambled(3)));
}

// The rows fall into two groups. SzlInvalidStream means that the lengths in the header do not add
// up to the size of the stream; SzlCorruptPayload means that the layout is right but the payload
// cannot be unpacked.
void TestResourceContainer::damagedContainer_data()
{
    QTest::addColumn<QByteArray>("container");
    QTest::addColumn<int>("expected");
    const QByteArray plain = SzlCompress(SkinText());
    const QByteArray mode0 = SzlCompress(SkinText(), Scrambled(0));
    const QByteArray mode1 = SzlCompress(SkinText(), Scrambled(1));
    // These containers have no extra blocks, so the payload follows the header directly.
    const qint64 payloadStart = SzlHeaderSize;
    // A zlib stream ends with a 4-byte checksum, so losing 3 bytes cuts into the checksum and
    // leaves the compressed data whole.
    const QByteArray cutZlib = AbcZlib.left(AbcZlib.size() - 3);

    QTest::newRow("empty") << QByteArray() << SzlInvalidStream;
    QTest::newRow("46 bytes") << plain.left(46) << SzlInvalidStream;
    QTest::newRow("last byte missing") << plain.chopped(1) << SzlInvalidStream;
    QTest::newRow("byte appended") << plain + 'x' << SzlInvalidStream;
    // Without extra blocks the true payload length is the container size minus 47; the two rows
    // here miss it by one in each direction.
    QTest::newRow("payload length one too large")
        << WithPayloadLength(plain, quint64(plain.size() - 47 + 1)) << SzlInvalidStream;
    QTest::newRow("payload length one too small")
        << WithPayloadLength(plain, quint64(plain.size() - 47 - 1)) << SzlInvalidStream;
    // As a signed 64-bit number this is the smallest negative value, which must not slip through a
    // check for "too large".
    QTest::newRow("payload length negative as signed")
        << WithPayloadLength(plain, quint64(1) << 63) << SzlInvalidStream;
    QTest::newRow("payload length at its largest")
        << WithPayloadLength(plain, ~quint64(0)) << SzlInvalidStream;
    // The first block claims 65535 bytes, but only 200 - 47 = 153 follow the header.
    QTest::newRow("extra blocks beyond the data")
        << HandMadeContainer(AbcZlib, QByteArray(0xFFFF, 'e'), {}, 0, quint64(AbcZlib.size())).left(200)
        << SzlInvalidStream;
    // The stated payload length is 2^64 - 2. Added to the 2 bytes of the extra block it wraps to
    // 0, and the total would come to 47, exactly the stream's size, if the sum were not guarded.
    QTest::newRow("extra blocks with payload length wrapped around")
        << HandMadeContainer({}, QByteArray(2, 'e'), {}, 0, ~quint64(0) - 1).left(47) << SzlInvalidStream;

    // A length of 0 fits the layout, but an empty payload is not a zlib stream.
    QTest::newRow("no payload") << HandMadeContainer({}) << SzlCorruptPayload;
    QTest::newRow("not a zlib stream") << HandMadeContainer("abc") << SzlCorruptPayload;
    QTest::newRow("zlib stream cut short") << HandMadeContainer(cutZlib) << SzlCorruptPayload;
    // The last byte belongs to the checksum, so the data inflates completely and only the final
    // comparison can notice the damage.
    QTest::newRow("zlib checksum wrong")
        << WithByteXored(plain, plain.size() - 1, 0x01) << SzlCorruptPayload;
    QTest::newRow("scrambled payload shorter than its header")
        << HandMadeContainer(AbcZlib, 1) << SzlCorruptPayload;
    // The mode is at offset 4 of the scrambled payload; 0 XOR 3 gives mode 3, which does not
    // exist.
    QTest::newRow("unknown scrambling mode")
        << WithByteXored(mode0, payloadStart + 4, 0x03) << SzlCorruptPayload;
    // The key is at offset 8. With a changed key, descrambling still runs but yields bytes that
    // zlib rejects.
    QTest::newRow("scrambled with a damaged key")
        << WithByteXored(mode1, payloadStart + 8, 0x01) << SzlCorruptPayload;
    // Turns the flag from 1 to 0, so the scrambled bytes are handed to zlib as they are.
    QTest::newRow("scrambled flag missing")
        << WithByteXored(mode1, 46, 0x01) << SzlCorruptPayload;
}

void TestResourceContainer::damagedContainer()
{
    QFETCH(QByteArray, container);
    QFETCH(int, expected);
    QByteArray bytes = container;
    QBuffer stream(&bytes);
    QVERIFY(stream.open(QIODevice::ReadWrite));
    // Validity covers the layout only, so containers with a corrupt payload still count as valid
    // here.
    QCOMPARE(IsValidSzlStream(stream), expected != SzlInvalidStream);
    // A position other than 0 shows whether it is really put back afterwards. The minimum is for
    // the empty container, which has no byte 5.
    stream.seek(qMin<qint64>(5, bytes.size()));
    const qint64 position = stream.pos();

    QCOMPARE(SzlDecompressMemStream(stream), expected);
    // After any failure the stream still holds the whole container, at the position it had before.
    QCOMPARE(bytes, container);
    QCOMPARE(stream.pos(), position);
}

void TestResourceContainer::scramblingChangesBytesPerBlock()
{
    // Equal input bytes, so any differences in the output come from the scrambler. The one extra
    // byte is the first of a second block.
    const QByteArray zeros(DecBlockSize + 1, '\0');
    // The header is cut off because it stores the mode and key and would differ in any case.
    const QByteArray mode1 = ScramblePayload(zeros, 1, 7).mid(DecHeaderSize);
    const QByteArray mode2 = ScramblePayload(zeros, 2, 7).mid(DecHeaderSize);
    // Mode 0 adds the header but leaves the data as it is.
    QCOMPARE(ScramblePayload(zeros, 0, 7).mid(DecHeaderSize), zeros);
    QVERIFY(mode1 != zeros);
    QVERIFY(mode2 != mode1);
    QVERIFY(ScramblePayload(zeros, 1, 8).mid(DecHeaderSize) != mode1);
    // The in-block index starts again at 0 in every block.
    QCOMPARE(mode1.at(DecBlockSize), mode1.at(0));
    QCOMPARE(mode2.at(DecBlockSize), mode2.at(0));
}

// The callback values fit blocks of 32768 bytes counted against the whole blocks in the data,
// capped at 100. For 100000 bytes that is 3 whole blocks: 33, 67, 100, and the partial fourth
// stays at 100.
void TestResourceContainer::decodeStreamBlocks_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<QList<int>>("percents");
    QTest::newRow("no data") << 0 << QList<int>{100};
    QTest::newRow("40000 bytes, two blocks") << 40000 << QList<int>{100, 100};
    // The data ends exactly on a block boundary, and since decoding stops only at a block that is
    // not full, one more empty read is reported. Empty data gets its single report in the same
    // way.
    QTest::newRow("65536 bytes, third read empty") << 65536 << QList<int>{50, 100, 100};
    QTest::newRow("100000 bytes, rounded percentages") << 100000 << QList<int>{33, 67, 100, 100};
}

void TestResourceContainer::decodeStreamBlocks()
{
    QFETCH(int, dataSize);
    QFETCH(QList<int>, percents);
    const QByteArray data = NoiseBytes(dataSize);
    QByteArray scrambled = ScramblePayload(data, 2, 99);
    QBuffer in(&scrambled);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray target("stale");
    QBuffer out(&target);
    QVERIFY(out.open(QIODevice::ReadWrite));

    QList<int> reported;
    TDec dec;
    dec.SetDecProc([&reported](int percent) {
        reported << percent;
        // Returning true lets decoding go on; false aborts it.
        return true;
    });
    QVERIFY(dec.DecodeStream(in, out));
    QCOMPARE(target, data);
    QCOMPARE(out.pos(), qint64(dataSize));
    QCOMPARE(reported, percents);
    QCOMPARE(dec.PercentComplete(), 100);
    QVERIFY(!dec.Aborted());
}

void TestResourceContainer::decodeStreamRejects_data()
{
    QTest::addColumn<QByteArray>("input");
    // One byte too short to hold the header of a scrambled payload.
    QTest::newRow("51 bytes") << QByteArray(51, '\0');
    // The mode byte at offset 4 goes from 2 to 3, which is unknown.
    QTest::newRow("unknown mode") << WithByteXored(ScramblePayload("abc", 2, 1), 4, 0x01);
}

void TestResourceContainer::decodeStreamRejects()
{
    QFETCH(QByteArray, input);
    QBuffer in(&input);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // A position other than the start, to show that a refused input is left where it was.
    in.seek(3);
    QByteArray target("untouched");
    QBuffer out(&target);
    QVERIFY(out.open(QIODevice::ReadWrite));
    TDec dec;
    QVERIFY(!dec.DecodeStream(in, out));
    // The header has to be checked before the output is emptied, otherwise a refusal would cost
    // the old contents.
    QCOMPARE(target, QByteArray("untouched"));
    QCOMPARE(in.pos(), qint64(3));
    QCOMPARE(dec.PercentComplete(), 0);
}

void TestResourceContainer::abortKeepsWholeBlocksAndStays()
{
    const QByteArray data = NoiseBytes(2 * DecBlockSize);
    QByteArray scrambled = ScramblePayload(data, 1, 5);
    QBuffer in(&scrambled);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray target;
    QBuffer out(&target);
    QVERIFY(out.open(QIODevice::ReadWrite));

    TDec dec;
    // The callback runs after a block has been written, so refusing the first report still leaves
    // that block in the output.
    dec.SetDecProc([](int) { return false; });
    QVERIFY(!dec.DecodeStream(in, out));
    QVERIFY(dec.Aborted());
    QCOMPARE(target, data.left(DecBlockSize));

    // Once aborted, every later call stops after its first block, whatever the callback says.
    dec.SetDecProc([](int) { return true; });
    QVERIFY(!dec.DecodeStream(in, out));
    QVERIFY(dec.Aborted());
    // One of two blocks is done. The same TDec is used on purpose: the aborted state belongs to
    // the object, so a fresh decode needs a new one.
    QCOMPARE(dec.PercentComplete(), 50);
    QCOMPARE(target, data.left(DecBlockSize));
}

// The data ends before the stream's size says: the rest of the block must not pass for data.
void TestResourceContainer::shortReadGivesNoData()
{
    // Three data bytes follow the header, while the stream claims 13.
    QByteArray input = ScramblePayload("abc", 2, 1);
    OverstatedBuffer in(&input);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray target("older contents");
    QBuffer out(&target);
    QVERIFY(out.open(QIODevice::ReadWrite));
    TDec dec;
    QVERIFY(!dec.DecodeStream(in, out));
    // Unlike a refused header, this failure shows up during decoding, when the old contents are
    // already gone; what remains is an empty output, not a partly filled one.
    QCOMPARE(target, QByteArray());
}

void TestResourceContainer::unpackingIntoUnwritableOutputChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("not open") << "not open";
    QTest::newRow("write comes up short") << "short write";
}

// A write that fails must not pass for success, nor cost the caller the bytes it had.
void TestResourceContainer::unpackingIntoUnwritableOutputChangesNothing()
{
    QFETCH(QString, kind);
    const QByteArray container = SzlCompress(SkinText(), Scrambled(2));
    QByteArray input = container;
    QBuffer in(&input);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray target("older contents");
    const std::unique_ptr<QBuffer> out = UnwritableBuffer(kind, &target);
    // A closed buffer cannot be moved and reports position 0; the open ones start at 3, so that a
    // changed position would be noticed.
    const qint64 position = out->isOpen() ? 3 : 0;
    if (out->isOpen())
        out->seek(position);
    QCOMPARE(SzlDecompressStream(in, *out), SzlWriteFailed);
    // For the short write this means that the half the device did accept must not remain in the
    // output either.
    QCOMPARE(target, QByteArray("older contents"));
    QCOMPARE(out->pos(), position);

    QByteArray packed = container;
    const std::unique_ptr<QBuffer> stream = UnwritableBuffer(kind, &packed);
    // Here the container is input and output at once. A closed stream has to give SzlWriteFailed
    // as well, not SzlInvalidStream, so being writable is settled before the layout is judged.
    QCOMPARE(SzlDecompressMemStream(*stream), SzlWriteFailed);
    QCOMPARE(packed, container);
}

void TestResourceContainer::descramblingIntoUnwritableOutputChangesNothing_data()
{
    // Columns and rows are added to whichever test is running, so calling the other data function
    // directly gives this test the same three kinds.
    unpackingIntoUnwritableOutputChangesNothing_data();
}

void TestResourceContainer::descramblingIntoUnwritableOutputChangesNothing()
{
    QFETCH(QString, kind);
    // 40000 bytes take two blocks, so the failure can strike with part of the data still to come.
    const QByteArray scrambled = ScramblePayload(NoiseBytes(40000), 1, 3);
    QByteArray input = scrambled;
    QBuffer in(&input);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray target("older contents");
    const std::unique_ptr<QBuffer> out = UnwritableBuffer(kind, &target);
    // A new TDec for each call, as an aborted state would carry over. DecodeStream() returns only
    // true or false, with no code for the reason.
    QVERIFY(!TDec().DecodeStream(in, *out));
    QCOMPARE(target, QByteArray("older contents"));

    QByteArray inPlace = scrambled;
    const std::unique_ptr<QBuffer> stream = UnwritableBuffer(kind, &inPlace);
    // The form with one argument descrambles in place, so a failed write here would damage the
    // only copy of the data.
    QVERIFY(!TDec().DecodeStream(*stream));
    QCOMPARE(inPlace, scrambled);
}

// No widgets are involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestResourceContainer)
#include "tst_resourcecontainer.moc"
