#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QByteArray>
#include <QtGlobal>

#include <new>
#include <stdexcept>
#include <vector>

// Two upper-case hexadecimal digits per byte, the low digit first with swapNibbles.
[[nodiscard]] QByteArray BytesToHex(const quint8 *bytes, qint64 count, bool swapNibbles);

// Runs action; a failed allocation in it raises EVyHexEditor "Out of memory".
template <typename Action>
void ReportingOutOfMemory(Action action);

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
    // cannot fail; "Out of memory" when it cannot. The room grows geometrically (to at least
    // twice what it was, memory permitting), so growing by small steps is linear overall.
    void Reserve(qint64 size);

private:
    void checkRange(qint64 index, qint64 count) const;

    std::vector<quint8> m_bytes;
};

template <typename Action>
void ReportingOutOfMemory(Action action)
{
    try {
        action();
    } catch (const std::bad_alloc &) {
        throw EVyHexEditor(QStringLiteral("Out of memory"));
    } catch (const std::length_error &) {
        throw EVyHexEditor(QStringLiteral("Out of memory"));
    }
}
