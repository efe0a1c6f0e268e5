/*
 * Tests the values of an undo step against the widths of the record's fields, before storing could
 * wrap them.
 */
#include "fileinfo/hexeditor/undostorage.h"

#include <limits>

bool UndoRecordFits(qint64 position, qint64 count, qint64 replaceCount, qint64 cursorPosition, qint64 selectionEnd)
{
    constexpr qint64 unsignedLimit = std::numeric_limits<quint32>::max();
    constexpr qint64 signedLimit = std::numeric_limits<qint32>::max();
    const auto fitsUnsigned = [](qint64 value) { return value >= 0 && value <= unsignedLimit; };
    // No lower bound here: -1, an absent selection, passes.
    return fitsUnsigned(position) && fitsUnsigned(count) && fitsUnsigned(replaceCount) && cursorPosition <= signedLimit
           && selectionEnd <= signedLimit;
}
