#include "executablefixtures.h"

#include <QtEndian>

#include <algorithm>

namespace {

// A byte image that grows as values are put into it, in one byte order.
class ByteImage
{
public:
    explicit ByteImage(bool bigEndian) : m_bigEndian(bigEndian) {}

    template <typename T>
    void put(qsizetype offset, T value)
    {
        reserve(offset + qsizetype(sizeof(T)));
        if (m_bigEndian)
            qToBigEndian(value, m_bytes.data() + offset);
        else
            qToLittleEndian(value, m_bytes.data() + offset);
    }

    void putBytes(qsizetype offset, QByteArrayView bytes)
    {
        reserve(offset + bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + offset);
    }

    void reserve(qsizetype size)
    {
        if (m_bytes.size() < size)
            m_bytes.append(QByteArray(size - m_bytes.size(), '\0'));
    }

    QByteArray &bytes() { return m_bytes; }

private:
    bool m_bigEndian;
    QByteArray m_bytes;
};

} // namespace

QByteArray BuildElfImage(const ElfImageSpec &spec)
{
    const bool wide = spec.bits == 64;
    const qsizetype headerSize = wide ? 64 : 52;
    const quint16 programEntrySize = spec.programEntrySize ? spec.programEntrySize : quint16(wide ? 56 : 32);
    const quint16 sectionEntrySize = spec.sectionEntrySize ? spec.sectionEntrySize : quint16(wide ? 64 : 40);
    const quint64 programTable = spec.programTableOffset.value_or(quint64(headerSize));

    ByteImage image(spec.bigEndian);
    image.putBytes(0, QByteArrayView("\x7F" "ELF"));
    image.put<quint8>(4, wide ? 2 : 1);
    image.put<quint8>(5, spec.bigEndian ? 2 : 1);
    image.put<quint8>(6, 1);
    image.put<quint16>(16, spec.type);
    image.put<quint16>(18, spec.machine);
    image.put<quint32>(20, 1);
    const qsizetype offsetSize = wide ? 8 : 4;
    if (wide) {
        image.put<quint64>(32, programTable);
        image.put<quint64>(40, spec.sectionTableOffset);
    } else {
        image.put<quint32>(28, quint32(programTable));
        image.put<quint32>(32, quint32(spec.sectionTableOffset));
    }
    const qsizetype fields = 24 + 3 * offsetSize + 4;
    image.put<quint16>(fields, quint16(headerSize));
    image.put<quint16>(fields + 2, programEntrySize);
    image.put<quint16>(fields + 4, spec.programHeaders);
    image.put<quint16>(fields + 6, sectionEntrySize);
    image.put<quint16>(fields + 8, spec.sections);

    if (spec.size < 0) {
        image.reserve(headerSize);
        if (!spec.programTableOffset)
            image.reserve(headerSize + qsizetype(spec.programHeaders) * programEntrySize);
        return image.bytes();
    }
    image.reserve(spec.size);
    image.bytes().truncate(spec.size);
    return image.bytes();
}

QByteArray BuildPeImage(int bits, bool library)
{
    const bool wide = bits == 64;
    constexpr qsizetype peOffset = 0x80;
    const quint16 optionalHeaderSize = wide ? 240 : 224;
    ByteImage image(false);
    image.putBytes(0, QByteArrayView("MZ"));
    image.put<qint32>(60, qint32(peOffset));
    image.putBytes(peOffset, QByteArrayView("PE\0\0", 4));
    image.put<quint16>(peOffset + 4, wide ? 0x8664 : 0x014C);
    image.put<quint16>(peOffset + 6, 1);
    image.put<quint16>(peOffset + 20, optionalHeaderSize);
    image.put<quint16>(peOffset + 22, library ? 0x2102 : 0x0102);
    image.put<quint16>(peOffset + 24, wide ? 0x20B : 0x10B);
    const qsizetype sectionTable = peOffset + 24 + optionalHeaderSize;
    image.putBytes(sectionTable, QByteArrayView(".text"));
    image.reserve(sectionTable + 40);
    return image.bytes();
}

QByteArray PatchedByte(QByteArray bytes, qsizetype offset, quint8 value)
{
    bytes[offset] = char(value);
    return bytes;
}
