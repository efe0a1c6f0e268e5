#pragma once

#include <QString>

#include <atomic>

// CRC32 and MD5 of a whole file, from one read of it (the file information window runs it beside
// the user-interface thread).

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
