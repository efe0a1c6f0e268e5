/*
 * Keeps the selected byte range and the bookmarks within the data. setRange rounds to whole units
 * and hands the result to store, which clamps it. Bookmark methods that take an index check it
 * before touching the array, and a position of -1 stands for an unset bookmark.
 */
#include "fileinfo/hexeditor/selection.h"

#include <algorithm>

void HexSelection::store(qint64 end, qint64 start, qint64 anchor, qint64 dataSize)
{
    const qint64 last = dataSize - 1;
    // The upper bound is held at -1 or more because std::clamp needs ordered bounds; empty data
    // therefore leaves no selection.
    m_end = std::clamp<qint64>(end, -1, std::max<qint64>(last, -1));
    m_start = std::clamp<qint64>(start, -1, std::max<qint64>(last, -1));
    m_anchor = std::clamp<qint64>(anchor, -1, std::max<qint64>(last, -1));
}

void HexSelection::setRange(qint64 moving, qint64 anchor, int bytesPerUnit, qint64 dataSize)
{
    const qint64 unit = std::max(bytesPerUnit, 1);
    const bool anchorIsLower = anchor <= moving;
    // With unit 4 and 11 bytes, anchor 5 and moving 9 select 4 .. 10: 5 drops to 4, and the unit
    // end 11 is cut to the last byte.
    const qint64 lower = std::min(moving, anchor) / unit * unit;
    const qint64 higher = std::min(std::max(moving, anchor) / unit * unit + unit - 1, dataSize - 1);
    store(higher, lower, anchorIsLower ? lower : higher, dataSize);
}

const TVyHBookmark &HexBookmarks::at(int index) const
{
    checkIndex(index);
    return m_bookmarks[size_t(index)];
}

void HexBookmarks::toggle(int index, bool inCharField, qint64 position)
{
    checkIndex(index);
    TVyHBookmark &mark = m_bookmarks[size_t(index)];
    const bool same = mark.mPosition == position && mark.mInCharField == inCharField;
    mark.mPosition = same ? -1 : position;
    mark.mInCharField = inCharField;
}

void HexBookmarks::set(int index, bool inCharField, qint64 position)
{
    checkIndex(index);
    m_bookmarks[size_t(index)] = {position, inCharField};
}

void HexBookmarks::clearAll()
{
    for (TVyHBookmark &mark : m_bookmarks)
        mark.mPosition = -1;
}

bool HexBookmarks::shift(qint64 count, qint64 from, qint64 dataSize)
{
    if (from < 0)
        return false;
    bool any = false;
    for (TVyHBookmark &mark : m_bookmarks) {
        // Unset bookmarks hold -1 and are skipped here as well, since from is at least 0.
        if (mark.mPosition < from)
            continue;
        any = true;
        mark.mPosition += count;
        // A position equal to dataSize remains valid: it is the place just after the last byte.
        if (mark.mPosition < 0 || mark.mPosition > dataSize)
            mark.mPosition = -1;
    }
    return any;
}

void HexBookmarks::checkIndex(int index)
{
    if (index < 0 || index >= kBookmarkCount)
        throw EVyHexEditor(QStringLiteral("Invalid bookmark index"));
}
