#include "datastream.h"

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

template <typename Action>
void reportingOutOfMemory(Action action)
{
    try {
        action();
    } catch (const std::bad_alloc &) {
        throw EVyHexEditor(QStringLiteral("Out of memory"));
    } catch (const std::length_error &) {
        throw EVyHexEditor(QStringLiteral("Out of memory"));
    }
}

} // namespace

void TVyHMemoryStream::SetSize(qint64 size)
{
    reportingOutOfMemory([&] { m_bytes.resize(size_t(qMax<qint64>(size, 0))); });
}

void TVyHMemoryStream::Reserve(qint64 size)
{
    reportingOutOfMemory([&] { m_bytes.reserve(size_t(qMax<qint64>(size, 0))); });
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
    static constexpr char digits[] = "0123456789ABCDEF";
    const quint8 *source = GetAddress(position, count);
    QByteArray text;
    reportingOutOfMemory([&] { text.resize(qsizetype(count) * 2); });
    for (qint64 i = 0; i < count; ++i) {
        const char high = digits[source[i] >> 4];
        const char low = digits[source[i] & 0x0F];
        text[qsizetype(2 * i)] = swapNibbles ? low : high;
        text[qsizetype(2 * i + 1)] = swapNibbles ? high : low;
    }
    return text;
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
