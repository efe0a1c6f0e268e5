/*
 * Builds a resource container in memory: the data is deflated, optionally scrambled behind a
 * descrambling header, and then placed after the container header and the two extra blocks. The
 * field offsets and the block transform come from the reader's header, so both sides share one
 * definition of the layout. Bad options and a zlib failure are reported by exceptions, before any
 * container bytes are assembled.
 */
#include "base/resourcecontainerwriter.h"

#include "base/resourcecontainer.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <zlib.h>

namespace {

constexpr qsizetype MaxExtraSize = 0xFFFF;

// The zlib stream of data at the best compression.
QByteArray Deflate(const QByteArray &data)
{
    // compressBound gives the worst case, so the buffer is large enough; compress2 then overwrites
    // size with the length really used.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray deflated(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef *>(deflated.data()), &size,
                             reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK)
        throw std::runtime_error("zlib cannot compress the resource");
    deflated.resize(qsizetype(size));
    return deflated;
}

// A descrambling header for mode whose key values come from a xorshift sequence seeded with key.
TDecHeader MakeDecHeader(int mode, quint32 key)
{
    quint32 state = key != 0 ? key : 1; // xorshift never leaves 0
    const auto nextByte = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return quint8(state >> 24);
    };
    TDecHeader header{};
    header[DecModeOffset] = quint8(mode);
    // The draws happen in a fixed order, s, t, then the key table, so equal mode and key give
    // identical bytes.
    header[DecSOffset] = nextByte();
    header[DecTOffset] = nextByte();
    for (int i = 0; i < DecKeySize; ++i)
        header[DecKeyOffset + i] = nextByte();
    return header;
}

} // namespace

QByteArray ScramblePayload(const QByteArray &payload, int mode, quint32 key)
{
    if (mode < 0 || mode > DecMaxMode)
        throw std::invalid_argument("unknown scrambling mode");
    const TDecHeader header = MakeDecHeader(mode, key);
    QByteArray scrambled(reinterpret_cast<const char *>(header.data()), DecHeaderSize);
    scrambled.append(payload);
    auto *data = reinterpret_cast<quint8 *>(scrambled.data()) + DecHeaderSize;
    // Each block is encoded from index 0, as the reader decodes it: 40000 bytes make blocks of
    // 32768 and 7232. Mode 0 leaves the bytes unchanged, but the header still precedes them.
    for (qint64 start = 0; start < payload.size(); start += DecBlockSize) {
        const qint64 length = std::min<qint64>(DecBlockSize, payload.size() - start);
        EncodeBlock(std::span<quint8>(data + start, size_t(length)), header, mode);
    }
    return scrambled;
}

QByteArray SzlCompress(const QByteArray &data, const TSzlWriteOptions &options)
{
    if (options.firstExtra.size() > MaxExtraSize || options.secondExtra.size() > MaxExtraSize)
        throw std::invalid_argument("an extra block of a resource container exceeds 65535 bytes");
    QByteArray payload = Deflate(data);
    if (options.scrambled)
        payload = ScramblePayload(payload, options.decMode, options.key);

    TSzlHeader header;
    // sizeof counts the terminating zero, so 10 bytes are copied, well inside the 25 before the
    // length field.
    std::memcpy(header.bytes.data(), SzlSignature, sizeof SzlSignature);
    // Taken after scrambling, so the length includes the 52-byte descrambling header; the reader
    // rejects a container whose lengths do not add up to its size.
    qToLittleEndian<quint64>(quint64(payload.size()), header.bytes.data() + SzlPayloadLengthOffset);
    qToLittleEndian<quint16>(quint16(options.firstExtra.size()), header.bytes.data() + SzlFirstExtraOffset);
    qToLittleEndian<quint16>(quint16(options.secondExtra.size()), header.bytes.data() + SzlSecondExtraOffset);
    header.bytes[SzlScrambledOffset] = options.scrambled ? 1 : 0;

    QByteArray container(reinterpret_cast<const char *>(header.bytes.data()), SzlHeaderSize);
    container.append(options.firstExtra).append(options.secondExtra).append(payload);
    return container;
}
