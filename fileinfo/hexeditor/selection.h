#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QtGlobal>

// The hex editor's selection: the closed range start .. end with the anchor at one of its
// ends, and the position where a mouse or keyboard selection began. No selection = all -1.
class HexSelection
{
public:
    [[nodiscard]] bool exists() const { return m_start >= 0 && m_end >= 0; }
    [[nodiscard]] qint64 start() const { return m_start; }
    [[nodiscard]] qint64 end() const { return m_end; }
    [[nodiscard]] qint64 anchor() const { return m_anchor; }
    // 0 without a selection.
    [[nodiscard]] qint64 count() const { return exists() ? m_end - m_start + 1 : 0; }
    [[nodiscard]] bool contains(qint64 position) const
    {
        return exists() && m_start <= position && position <= m_end;
    }
    // The end that is not the anchor.
    [[nodiscard]] qint64 movingEnd() const { return m_anchor == m_end ? m_start : m_end; }

    // Stores the three values, each held within -1 .. dataSize - 1.
    void store(qint64 end, qint64 start, qint64 anchor, qint64 dataSize);
    // Selects from anchor to moving in whole units of bytesPerUnit: the lower end goes down to
    // its unit's first byte, the higher end up to its unit's last byte (not beyond the data);
    // the anchor stays at its end.
    void setRange(qint64 moving, qint64 anchor, int bytesPerUnit, qint64 dataSize);
    // No selection (the starting position is kept; see beginPosition).
    void clear() { m_start = m_end = m_anchor = -1; }

    // Where the running selection began; -1 = none.
    [[nodiscard]] qint64 beginPosition() const { return m_beginPosition; }
    void setBeginPosition(qint64 position) { m_beginPosition = position; }

private:
    qint64 m_start = -1;
    qint64 m_anchor = -1;
    qint64 m_end = -1;
    qint64 m_beginPosition = -1;
};

// The ten bookmarks 0 to 9. Indices outside 0..9 raise "Invalid bookmark index".
class HexBookmarks
{
public:
    [[nodiscard]] const TVyHBookmark &at(int index) const;
    [[nodiscard]] const TVyHBookmarks &all() const { return m_bookmarks; }
    // Sets the bookmark to position, or clears it (-1) when it holds the same position in the
    // same field already; the field is stored either way. So setting one twice toggles it.
    void toggle(int index, bool inCharField, qint64 position);
    // Sets the bookmark as given.
    void set(int index, bool inCharField, qint64 position);
    void clearAll();
    // After the data changed size: every bookmark at or after from moves by count (negative for
    // a removal) and is cleared when it lands outside 0 .. dataSize. Returns whether any
    // bookmark was at or after from. Nothing for a negative from.
    bool shift(qint64 count, qint64 from, qint64 dataSize);

private:
    static void checkIndex(int index);

    TVyHBookmarks m_bookmarks;
};
