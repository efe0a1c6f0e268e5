#pragma once

#include <QString>

// The checksums of a file as the system's own tools compute them, to check the program's against:
// empty when the tool is missing or fails.

// md5sum's digest: 32 lower-case hexadecimal digits.
[[nodiscard]] QString SystemMd5(const QString &fileName);
// The CRC-32 of zip and gzip, from the trailer of gzip's output (this system's cksum computes another
// CRC): 8 lower-case hexadecimal digits.
[[nodiscard]] QString SystemCrc32(const QString &fileName);
