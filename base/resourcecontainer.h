#pragma once

#include <QBuffer>
#include <QIODevice>
#include <QtGlobal>

#include <array>
#include <functional>
#include <span>

// The program's compressed resource container (the packed skins). Layout, integers little-endian:
//   0..24   not read (the writer puts a signature there)
//   25..32  payload length, 64-bit unsigned
//   33..41  not read
//   42..43  length of the first extra block, 16-bit unsigned
//   44..45  length of the second extra block, 16-bit unsigned
//   46      scrambled flag: 0 = plain, anything else = scrambled
//   47..    first extra block, second extra block (both skipped), then the payload to the end.
// The payload is a zlib stream; a scrambled one is TDec's input (descrambling header + data).
constexpr qint64 SzlHeaderSize = 47;
constexpr int SzlPayloadLengthOffset = 25;
constexpr int SzlFirstExtraOffset = 42;
constexpr int SzlSecondExtraOffset = 44;
constexpr int SzlScrambledOffset = 46;

// Result codes of the container reader.
constexpr int SzlOk = 0;
constexpr int SzlStreamTooShort = 22;   // shorter than the 47-byte header
constexpr int SzlHeaderReadFailed = 25; // the header could not be read whole
constexpr int SzlInvalidStream = 40;    // the lengths in the header do not add up to the stream's size
constexpr int SzlCorruptPayload = 41;   // the payload cannot be read, descrambled or inflated
constexpr int SzlWriteFailed = 42;      // the unpacked bytes cannot be written to the output

// The 47 header bytes, with the fields the reader uses.
struct TSzlHeader {
    std::array<quint8, SzlHeaderSize> bytes{};

    [[nodiscard]] quint64 payloadLength() const;
    [[nodiscard]] quint16 firstExtraLength() const;
    [[nodiscard]] quint16 secondExtraLength() const;
    [[nodiscard]] bool scrambled() const;
};

// Reads the header from position 0 and leaves the stream after it. Returns SzlStreamTooShort when the
// stream is shorter than 47 bytes, SzlHeaderReadFailed on a short read, else SzlOk.
[[nodiscard]] int ReadSzlHeader(QIODevice &stream, TSzlHeader &header);

// True when the header reads and 47 + both extra block lengths + payload length is the stream's size.
[[nodiscard]] bool IsValidSzlStream(QIODevice &stream);

// Unpacks the container in inStream (random access, open for reading) into outStream (open for writing),
// which then holds exactly the unpacked bytes, positioned at their end. Returns SzlInvalidStream when
// IsValidSzlStream fails, SzlCorruptPayload when the payload does not descramble or is not one whole
// zlib stream (bytes after the end of that stream are ignored), and SzlWriteFailed when outStream is not
// open for writing or the write fails; in all these cases outStream is untouched.
[[nodiscard]] int SzlDecompressStream(QIODevice &inStream, QBuffer &outStream);

// Replaces the container in stream (open for reading and writing) by its unpacked bytes. On any error
// the stream keeps the container bytes and its position; the result is that of SzlDecompressStream.
[[nodiscard]] int SzlDecompressMemStream(QBuffer &stream);

// A scrambled payload: a 52-byte descrambling header, then the data scrambled in blocks of 32768 bytes.
// Header bytes: 4 = mode (0 = no transform, 1, 2), 5 = s, 6 = t, 8..39 = key table K; the rest is zero.
// For the byte at index i within its block (restarting at 0 in every block):
//   mode 1: plain = scrambled ^ K[i % 32] ^ ((s + i * t) mod 256)
//   mode 2: the same, applied to (scrambled - i / 32) mod 256
constexpr qint64 DecHeaderSize = 52;
constexpr qint64 DecBlockSize = 32768;
constexpr int DecModeOffset = 4;
constexpr int DecSOffset = 5;
constexpr int DecTOffset = 6;
constexpr int DecKeyOffset = 8;
constexpr int DecKeySize = 32;
constexpr int DecMaxMode = 2;

using TDecHeader = std::array<quint8, DecHeaderSize>;

// Undoes the transform of one block in place; block[0] has index 0. Unknown modes leave it unchanged.
void DecodeBlock(std::span<quint8> block, const TDecHeader &header, int mode);
// The transform itself, the inverse of DecodeBlock.
void EncodeBlock(std::span<quint8> block, const TDecHeader &header, int mode);

// Asked after every block with the percentage done; returning false aborts the descrambling.
using TDecProc = std::function<bool(int percentComplete)>;

// Descrambles a scrambled payload. Aborted, once set by the callback, stays set, so every later
// DecodeStream of the same object fails after its first block.
class TDec
{
public:
    [[nodiscard]] bool Aborted() const { return m_aborted; }
    [[nodiscard]] int PercentComplete() const { return m_percentComplete; }
    void SetDecProc(TDecProc decProc) { m_decProc = std::move(decProc); }

    // Descrambles stream (open for writing) in place.
    bool DecodeStream(QBuffer &stream);
    // Writes the descrambled data of inStream (random access, open for reading) to outStream, which then
    // holds exactly those bytes, positioned at their end. False, with outStream untouched, when inStream is
    // shorter than the 52-byte header or names an unknown mode, or when outStream is not open for writing
    // or the write fails; false, with outStream empty, when inStream delivers fewer bytes than its size
    // says; false, with outStream holding the whole blocks done so far, when aborted.
    bool DecodeStream(QIODevice &inStream, QBuffer &outStream);

private:
    bool m_aborted = false;
    int m_percentComplete = 0;
    TDecProc m_decProc;
};
