#pragma once

#include <QtGlobal>

// The standard CRC-32 (reflected polynomial 0xEDB88320, as in gzip and zip archives).

// Continues crc over size bytes at data with the meaning of zlib's crc32: start with 0, and
// feeding the blocks of a stream one after another gives the CRC of the whole stream. An empty
// range returns crc as it is. Uses carry-less multiplication where the processor has it.
[[nodiscard]] quint32 Crc32Update(quint32 crc, const uchar *data, qsizetype size);

// The portable way Crc32Update takes on processors without carry-less multiplication; public so
// that tests cover it on every machine.
[[nodiscard]] quint32 Crc32UpdateGeneric(quint32 crc, const uchar *data, qsizetype size);
