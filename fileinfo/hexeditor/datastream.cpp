#include "datastream.h"

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <new>
#include <stdexcept>

void TVyHMemoryStream::SetSize(qint64 size)
{
    try {
        m_bytes.resize(size_t(qMax<qint64>(size, 0)));
    } catch (const std::bad_alloc &) {
        throw EVyHexEditor(QStringLiteral("Out of memory"));
    } catch (const std::length_error &) {
        throw EVyHexEditor(QStringLiteral("Out of memory"));
    }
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
