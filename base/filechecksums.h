#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

// CRC32 and MD5 of files and streams, read block by block with progress and stop.

// Called after every block with the share of the bytes read so far (0..100, halves to even)
// and the block number counted from 1. Returning false stops the computation.
using THashProgressCallback = std::function<bool(int percent, int blockNo)>;

// The hash kinds; only htNone and htMd5 are produced here.
enum class TVyHashType {
    htNone, htCrc16, htCrc24, htCrc32, htCrc64, htAdler32, htMd2, htMd4, htMd5, htRipeMD, htRipeMD128,
    htRipeMD160, htRipeMD256, htRipeMD320, htSha0, htSha1, htSha2_224, htSha2_256, htSha2_384, htSha2_512,
    htSha2_512_224, htSha2_512_256, htSha3_224, htSha3_256, htSha3_384, htSha3_512, htShake128, htShake256,
    htWhirlpool, htSnefru128, htSnefru256, htEdonr256, htEdonr512, htGost, htGostCryptopro, htHas160, htTiger,
    htED2K, htHaval,
};

// The outcome of a hash computation; the strings and figures are set only for a complete digest.
struct THashResultRec
{
    bool ValidHash = false; // true only when the whole stream was hashed
    TVyHashType HashType = TVyHashType::htNone;
    QString StrValueUpper;
    QString StrValueLower;
    qint32 IntValue = 0;
    qint64 Int64Value = 0;
    qint64 StreamSize = 0; // bytes to hash: stream size minus the start position
    quint32 ElapsedTimeMs = 0;
    float SpeedMBperSec = 0; // mebibytes per second
};

inline constexpr qint64 Crc32BlockSize = 102400;
inline constexpr qint64 Md5BlockSize = 64512;

// The streams must be open for reading and random-access. The number of bytes to hash is fixed
// when reading starts; a failed read, or data that ends before that count (a file that shrinks
// while it is read), raises EReadError, as does a start position outside the stream.

// The zlib CRC-32 of the stream from startPos. After a stop it is the CRC of the blocks read so
// far. An empty range gives 0 and no callback.
[[nodiscard]] quint32 GetStreamCrc32(QIODevice &stream, const THashProgressCallback &callback, qint64 startPos);
// Raises EFOpenError when the file cannot be opened.
[[nodiscard]] quint32 GetFileCrc32(const QString &fileName, const THashProgressCallback &callback = {});

// True when the digest was completed; after a stop, hashResult holds only HashType and StreamSize.
bool GetStreamMd5(QIODevice &stream, THashResultRec &hashResult, const THashProgressCallback &callback,
                  qint64 startPos);
// Raises EFOpenError when the file cannot be opened.
bool GetFileMd5(const QString &fileName, THashResultRec &hashResult, const THashProgressCallback &callback = {});

// Two lower-case hexadecimal digits per byte, in digest order.
[[nodiscard]] QString Md5DigestToHex(QByteArrayView digest);

// Mebibytes per second, or defaultValue when no time has elapsed.
[[nodiscard]] double CalcSpeedMBperSec(quint32 elapsedMs, double defaultValue, qint64 bytes);

void ClearHashResult(THashResultRec &hashResult);
