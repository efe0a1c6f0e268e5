#pragma once

#include <QtGlobal>

#include <vector>

// The hex editor's data: one contiguous block of bytes reached by position with a range
// check, so that painting and editing work on it in place.
class TVyHMemoryStream
{
public:
    [[nodiscard]] qint64 Size() const { return qint64(m_bytes.size()); }
    // Added bytes are 0. Raises EVyHexEditor "Out of memory" when the block cannot grow.
    void SetSize(qint64 size);
    // The address of the byte at index, for the range index .. index + count, which must lie
    // inside the data; otherwise raises EVyHexEditor "Data position/length out of data bounds".
    [[nodiscard]] quint8 *GetAddress(qint64 index, qint64 count);
    [[nodiscard]] const quint8 *GetAddress(qint64 index, qint64 count) const;

private:
    void checkRange(qint64 index, qint64 count) const;

    std::vector<quint8> m_bytes;
};
