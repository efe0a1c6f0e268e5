#include "fileinfo/hexeditor/datastream.h"

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A size in bytes as the address space holds it: one beyond it (a 32-bit program's limit) is memory
// that is short, never a size cut to its low bits.
size_t addressableSize(qint64 size, size_t limit)
{
    const qint64 wanted = qMax<qint64>(size, 0);
    if (quint64(wanted) > limit)
        throw EVyHexEditor(QStringLiteral("Out of memory"));
    return size_t(wanted);
}

} // namespace

QByteArray BytesToHex(const quint8 *bytes, qint64 count, bool swapNibbles)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    QByteArray text;
    const size_t length = addressableSize(count, size_t(std::numeric_limits<qsizetype>::max()) / 2) * 2;
    ReportingOutOfMemory([&] { text.resize(qsizetype(length)); });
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
    const size_t length = addressableSize(size, m_bytes.max_size());
    ReportingOutOfMemory([&] { m_bytes.resize(length); });
}

void TVyHMemoryStream::Reserve(qint64 size)
{
    const size_t needed = addressableSize(size, m_bytes.max_size());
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
