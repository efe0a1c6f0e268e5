#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Executable images built byte by byte, for tests that inspect program files.

// What BuildElfImage writes; every other header byte stays zero.
struct ElfImageSpec
{
    int bits = 64;
    bool bigEndian = false;
    quint16 type = 3;    // shared object
    quint16 machine = 62; // x86-64
    std::optional<quint64> programTableOffset; // default: right after the header
    quint16 programHeaders = 2;
    quint16 programEntrySize = 0; // 0: the standard size (32 or 56)
    quint64 sectionTableOffset = 0;
    quint16 sections = 0;
    quint16 sectionEntrySize = 0; // 0: the standard size (40 or 64)
    // -1: the header and a program table placed after it; otherwise exactly this many bytes,
    // cut or padded with zeros.
    qint64 size = -1;
};

[[nodiscard]] QByteArray BuildElfImage(const ElfImageSpec &spec);

// A PE file with the headers and a one-entry section table: PE32+ for AMD64 or PE32 for Intel 386,
// marked as an executable or a library.
[[nodiscard]] QByteArray BuildPeImage(int bits, bool library);

// bytes with the byte at offset replaced.
[[nodiscard]] QByteArray PatchedByte(QByteArray bytes, qsizetype offset, quint8 value);
