#include "base/resourcecontainer.h"

#include "base/rounding.h"

#include <QtEndian>

#include <algorithm>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr qint64 InflateChunkSize = 65536;

// Reads the header and checks the length rule; the stream is left after the header.
bool ReadValidHeader(QIODevice &stream, TSzlHeader &header)
{
    if (ReadSzlHeader(stream, header) != SzlOk)
        return false;
    const qint64 rest = stream.size() - SzlHeaderSize - header.firstExtraLength() - header.secondExtraLength();
    return rest >= 0 && quint64(rest) == header.payloadLength();
}

// Inflates one whole zlib stream; false when it is broken or ends early. Bytes after its end are ignored.
bool InflateZlib(const QByteArray &input, QByteArray &output)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    QByteArray chunk(InflateChunkSize, Qt::Uninitialized);
    QByteArray inflated;
    const auto *next = reinterpret_cast<const Bytef *>(input.constData());
    qint64 left = input.size();
    int rc = Z_OK;
    do {
        if (zs.avail_in == 0 && left > 0) {
            // Fed in chunks: avail_in is only 32 bits wide.
            const qint64 n = std::min(left, InflateChunkSize);
            zs.next_in = next;
            zs.avail_in = uInt(n);
            next += n;
            left -= n;
        }
        zs.next_out = reinterpret_cast<Bytef *>(chunk.data());
        zs.avail_out = uInt(InflateChunkSize);
        rc = inflate(&zs, Z_NO_FLUSH);
        inflated.append(chunk.constData(), InflateChunkSize - zs.avail_out);
    } while (rc == Z_OK);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return false;
    output = inflated;
    return true;
}

// Empties the buffer and puts its position at 0.
void EmptyBuffer(QBuffer &buffer)
{
    buffer.buffer().clear();
    buffer.seek(0);
}

// Replaces the buffer's bytes and leaves it positioned at their end. False, with the buffer's bytes
// and position as they were, when it is not open for writing or the write fails or comes up short.
bool ReplaceBufferData(QBuffer &buffer, const QByteArray &data)
{
    if (!buffer.isWritable())
        return false;
    const QByteArray before = buffer.data();
    const qint64 position = buffer.pos();
    EmptyBuffer(buffer);
    if (buffer.write(data) == data.size())
        return true;
    buffer.buffer() = before;
    buffer.seek(position);
    return false;
}

// Reads the 52-byte descrambling header from position 0 and restores the position.
bool ReadDecHeader(QIODevice &stream, TDecHeader &header)
{
    if (stream.size() < DecHeaderSize)
        return false;
    const qint64 position = stream.pos();
    const bool read = stream.seek(0)
        && stream.read(reinterpret_cast<char *>(header.data()), DecHeaderSize) == DecHeaderSize;
    stream.seek(position);
    return read;
}

// The byte that mode 1 XORs with the byte at index i of a block.
quint8 KeyStreamByte(const TDecHeader &header, qsizetype i)
{
    const auto linear = quint8(header[DecSOffset] + i * header[DecTOffset]);
    return quint8(header[DecKeyOffset + i % DecKeySize] ^ linear);
}

// The further correction of mode 2, added after the XOR.
quint8 Mode2Correction(qsizetype i)
{
    return quint8(i / 32);
}

} // namespace

quint64 TSzlHeader::payloadLength() const
{
    return qFromLittleEndian<quint64>(bytes.data() + SzlPayloadLengthOffset);
}

quint16 TSzlHeader::firstExtraLength() const
{
    return qFromLittleEndian<quint16>(bytes.data() + SzlFirstExtraOffset);
}

quint16 TSzlHeader::secondExtraLength() const
{
    return qFromLittleEndian<quint16>(bytes.data() + SzlSecondExtraOffset);
}

bool TSzlHeader::scrambled() const
{
    return bytes[SzlScrambledOffset] != 0;
}

int ReadSzlHeader(QIODevice &stream, TSzlHeader &header)
{
    if (stream.size() < SzlHeaderSize)
        return SzlStreamTooShort;
    const bool read = stream.seek(0)
        && stream.read(reinterpret_cast<char *>(header.bytes.data()), SzlHeaderSize) == SzlHeaderSize;
    return read ? SzlOk : SzlHeaderReadFailed;
}

bool IsValidSzlStream(QIODevice &stream)
{
    TSzlHeader header;
    return ReadValidHeader(stream, header);
}

int SzlDecompressStream(QIODevice &inStream, QBuffer &outStream)
{
    TSzlHeader header;
    if (!ReadValidHeader(inStream, header))
        return SzlInvalidStream;
    const qint64 payloadStart = SzlHeaderSize + header.firstExtraLength() + header.secondExtraLength();
    // The length rule bounds the payload by the stream's real size, so this allocates no more than exists.
    const auto payloadSize = qint64(header.payloadLength());
    if (!inStream.seek(payloadStart))
        return SzlCorruptPayload;
    QByteArray payload = inStream.read(payloadSize);
    if (payload.size() != payloadSize)
        return SzlCorruptPayload;
    if (header.scrambled()) {
        QBuffer memory(&payload);
        memory.open(QIODevice::ReadWrite);
        if (!TDec().DecodeStream(memory))
            return SzlCorruptPayload;
    }
    // Inflated aside first, so a broken payload leaves the caller's stream as it was.
    QByteArray unpacked;
    if (!InflateZlib(payload, unpacked))
        return SzlCorruptPayload;
    return ReplaceBufferData(outStream, unpacked) ? SzlOk : SzlWriteFailed;
}

int SzlDecompressMemStream(QBuffer &stream)
{
    QByteArray container = stream.data();
    QBuffer copy(&container);
    copy.open(QIODevice::ReadOnly);
    return SzlDecompressStream(copy, stream);
}

void DecodeBlock(std::span<quint8> block, const TDecHeader &header, int mode)
{
    if (mode != 1 && mode != 2)
        return;
    for (qsizetype i = 0; i < qsizetype(block.size()); ++i) {
        const quint8 corrected = mode == 2 ? quint8(block[i] - Mode2Correction(i)) : block[i];
        block[i] = corrected ^ KeyStreamByte(header, i);
    }
}

void EncodeBlock(std::span<quint8> block, const TDecHeader &header, int mode)
{
    if (mode != 1 && mode != 2)
        return;
    for (qsizetype i = 0; i < qsizetype(block.size()); ++i) {
        const quint8 mixed = block[i] ^ KeyStreamByte(header, i);
        block[i] = mode == 2 ? quint8(mixed + Mode2Correction(i)) : mixed;
    }
}

bool TDec::DecodeStream(QBuffer &stream)
{
    QByteArray data = stream.data();
    QBuffer copy(&data);
    copy.open(QIODevice::ReadOnly);
    return DecodeStream(copy, stream);
}

bool TDec::DecodeStream(QIODevice &inStream, QBuffer &outStream)
{
    TDecHeader header{};
    if (!ReadDecHeader(inStream, header))
        return false;
    const int mode = header[DecModeOffset];
    if (mode > DecMaxMode || !inStream.seek(DecHeaderSize))
        return false;
    const qint64 dataSize = inStream.size() - DecHeaderSize;
    const qint64 blockCount = std::max<qint64>(dataSize / DecBlockSize, 1);
    if (!outStream.isWritable())
        return false;

    // Every block, the last partial one too, is transformed and kept whole; the surplus is cut below.
    // The blocks are gathered aside, so that a write that fails leaves outStream as it was.
    QByteArray decoded;
    QByteArray block(DecBlockSize, '\0');
    const std::span<quint8> blockBytes(reinterpret_cast<quint8 *>(block.data()), size_t(block.size()));
    qint64 blockNumber = 0;
    qint64 read = 0;
    qint64 total = 0;
    do {
        read = inStream.read(block.data(), DecBlockSize);
        if (read < 0)
            break;
        total += read;
        DecodeBlock(blockBytes, header, mode);
        // Copied as bytes: the block is decoded through a raw pointer, which implicit sharing must not reach.
        decoded.append(block.constData(), block.size());
        ++blockNumber;
        m_percentComplete = int(std::min<qint64>(RoundHalfEven(blockNumber * 100.0 / double(blockCount)), 100));
        if (m_decProc && !m_decProc(m_percentComplete))
            m_aborted = true;
        if (m_aborted) {
            ReplaceBufferData(outStream, decoded);
            return false;
        }
    } while (read == DecBlockSize);

    // A failed or short read would leave bytes of an earlier block in place of the data.
    if (total != dataSize) {
        ReplaceBufferData(outStream, QByteArray());
        return false;
    }
    decoded.truncate(dataSize);
    return ReplaceBufferData(outStream, decoded);
}
