#include "datastream.h"

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <algorithm>
#include <cstring>

QByteArray BytesToHex(const quint8 *bytes, qint64 count, bool swapNibbles)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    QByteArray text;
    ReportingOutOfMemory([&] { text.resize(qsizetype(count) * 2); });
    for (qint64 i = 0; i < count; ++i) {
        const char high = digits[bytes[i] >> 4];
        const char low = digits[bytes[i] & 0x0F];
        text[qsizetype(2 * i)] = swapNibbles ? low : high;
        text[qsizetype(2 * i + 1)] = swapNibbles ? high : low;
    }
    return text;
}

void TVyHMemoryStream::SetSize(qint64 size)
{
    ReportingOutOfMemory([&] { m_bytes.resize(size_t(qMax<qint64>(size, 0))); });
}

void TVyHMemoryStream::Reserve(qint64 size)
{
    const size_t needed = size_t(qMax<qint64>(size, 0));
    if (needed <= m_bytes.capacity())
        return;
    // Doubling keeps a run of small insertions from copying the whole block each time.
    const size_t doubled = std::min(m_bytes.capacity() * 2, m_bytes.max_size());
    try {
        m_bytes.reserve(std::max(needed, doubled));
        return;
    } catch (const std::exception &) {
        // Where memory is too short for the doubled block, the exact size may still fit.
    }
    ReportingOutOfMemory([&] { m_bytes.reserve(needed); });
}

void TVyHMemoryStream::ReadBufferAt(void *buffer, qint64 position, qint64 count) const
{
    const quint8 *source = GetAddress(position, count);
    if (count > 0)
        std::memcpy(buffer, source, size_t(count));
}

void TVyHMemoryStream::WriteBufferAt(const void *buffer, qint64 position, qint64 count)
{
    quint8 *target = GetAddress(position, count);
    if (count > 0)
        std::memcpy(target, buffer, size_t(count));
}

void TVyHMemoryStream::Move(qint64 fromPos, qint64 toPos, qint64 count)
{
    const quint8 *source = GetAddress(fromPos, count);
    quint8 *target = GetAddress(toPos, count);
    if (count > 0)
        std::memmove(target, source, size_t(count));
}

QByteArray TVyHMemoryStream::GetAsHex(qint64 position, qint64 count, bool swapNibbles) const
{
    return BytesToHex(GetAddress(position, count), count, swapNibbles);
}

quint8 *TVyHMemoryStream::GetAddress(qint64 index, qint64 count)
{
    checkRange(index, count);
    return m_bytes.data() + index;
}

const quint8 *TVyHMemoryStream::GetAddress(qint64 index, qint64 count) const
{
    checkRange(index, count);
    return m_bytes.data() + index;
}

void TVyHMemoryStream::checkRange(qint64 index, qint64 count) const
{
    if (index < 0 || count < 0 || count > Size() - index)
        throw EVyHexEditor(QStringLiteral("Data position/length out of data bounds"));
}
