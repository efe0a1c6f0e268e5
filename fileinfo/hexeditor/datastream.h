#pragma once

#include <QByteArray>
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
    // Copies the range into buffer / from buffer into the range (the data does not grow).
    void ReadBufferAt(void *buffer, qint64 position, qint64 count) const;
    void WriteBufferAt(const void *buffer, qint64 position, qint64 count);
    // Moves count bytes from fromPos to toPos; both ranges lie inside the data, and may overlap.
    void Move(qint64 fromPos, qint64 toPos, qint64 count);
    // Two upper-case digits per byte of the range, low digit first with swapNibbles.
    [[nodiscard]] QByteArray GetAsHex(qint64 position, qint64 count, bool swapNibbles) const;
    // Makes room for size bytes without changing the data, so that a later SetSize up to it
    // cannot fail; "Out of memory" when it cannot.
    void Reserve(qint64 size);

private:
    void checkRange(qint64 index, qint64 count) const;

    std::vector<quint8> m_bytes;
};
