#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <optional>

// Executable images built byte by byte, for tests that inspect program files.

// A byte image that grows as values are put into it, in one byte order.
class ByteImage
{
public:
    explicit ByteImage(bool bigEndian = false) : m_bigEndian(bigEndian) {}

    template <typename T>
    void put(qint64 offset, T value)
    {
        reserve(offset + qint64(sizeof(T)));
        if (m_bigEndian)
            qToBigEndian(value, m_bytes.data() + offset);
        else
            qToLittleEndian(value, m_bytes.data() + offset);
    }

    void putBytes(qint64 offset, QByteArrayView bytes)
    {
        reserve(offset + bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + offset);
    }

    void reserve(qint64 size)
    {
        if (m_bytes.size() < size)
            m_bytes.append(QByteArray(size - m_bytes.size(), '\0'));
    }

    [[nodiscard]] QByteArray &bytes() { return m_bytes; }

private:
    bool m_bigEndian;
    QByteArray m_bytes;
};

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

// Where the PE builder puts its headers, so tests can name the offsets they expect.
constexpr qint32 DefaultLfanew = 0x80;

// What BuildPeImage writes into a PE file; everything else stays zero. The optional header gets a
// code base, image base, checksum, stack reserve and two data directories of fixed values.
struct PeLayout
{
    bool mzMark = true;
    qint32 lfanew = DefaultLfanew;
    QByteArray signature = QByteArray("PE\0\0", 4);
    quint16 machine = 0x014C;
    quint16 characteristics = 0x0102;
    quint16 magic = 0x10B;
    int numberOfSections = -1; // -1: as many as there are names
    QList<QByteArray> sectionNames = {".text", ".data"};
    QList<quint32> rawDataPointers; // per section, 0 where missing
    qint64 minimumSize = 0;
};

[[nodiscard]] qint64 PeOptionalHeaderSize(quint16 magic);
[[nodiscard]] qint64 PeSectionTableOffset(const PeLayout &layout);
[[nodiscard]] QByteArray BuildPeImage(const PeLayout &layout);
// A PE file with a one-entry section table: PE32+ for AMD64 or PE32 for Intel 386, marked as an
// executable or a library.
[[nodiscard]] QByteArray BuildPeImage(int bits, bool library);

// bytes with the byte at offset replaced.
[[nodiscard]] QByteArray PatchedByte(QByteArray bytes, qsizetype offset, quint8 value);
