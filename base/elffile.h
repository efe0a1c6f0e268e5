#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// What kind of ELF program or library a file is, read from its header. The bytes are untrusted:
// every field is bounds-checked and nothing is read past the given bytes.

// The identity an ELF header gives.
struct TElfHeader
{
    int Bits = 0;           // 32 or 64 (the header's class)
    bool BigEndian = false; // the header's data encoding
    quint16 Type = 0;       // e_type: 2 executable, 3 shared object (libraries and most programs)
    quint16 Machine = 0;    // e_machine
};

// The 64 bytes of a 64-bit ELF header; a 32-bit one has 52.
inline constexpr qint64 ElfHeaderMaxSize = 64;

// head holds the first bytes of a file of fileSize bytes (at least the whole header). Empty unless
// head starts with "\x7F" "ELF", class and data encoding are known values, the identification's
// version is 1, the whole header lies in head, and the program and section header tables that the
// header names lie wholly inside the file.
[[nodiscard]] std::optional<TElfHeader> ParseElfHeader(QByteArrayView head, qint64 fileSize);

// The header of the file; empty for a missing, unreadable or non-ELF file. Never raises; a FIFO
// or device is not read.
[[nodiscard]] std::optional<TElfHeader> ReadElfHeader(const QString &fileName);

// The name of a common machine ("x86-64", "AArch64", ...); empty for any other.
[[nodiscard]] QString GetElfMachineStr(quint16 machine);

// "ELF <bits>-bit / <machine>", such as "ELF 64-bit / x86-64". A big-endian file says so after its
// bitness ("ELF 64-bit big-endian / PowerPC64"), since some machines run in either order; a machine
// without a name gives its number ("ELF 32-bit / machine 4660").
[[nodiscard]] QString ElfInfoStr(const TElfHeader &header);
