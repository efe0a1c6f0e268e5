// The hex editor's cursor position, selection and bookmarks.

#include "fileinfo/hexeditor/hexeditor.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace {

// offset + base without overflow: a sum beyond the 64-bit range stays at its end.
[[nodiscard]] qint64 addClamped(qint64 offset, qint64 base)
{
    qint64 sum = 0;
    // Overflow needs two operands of the same sign, so the sign of offset alone tells which end
    // was passed.
    if (qAddOverflow(offset, base, &sum))
        return offset > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

} // namespace

qint64 TCustomVyHexEditor::GetCursorPos()
{
    // In insert mode the cursor can stand one past the last byte; this still reports the last
    // byte. With no data the upper bound is raised to 0, so the result is 0.
    return std::clamp<qint64>(PositionAtCell(Col(), Row()), 0, std::max<qint64>(DataSize() - 1, 0));
}

qint64 TCustomVyHexEditor::Seek(qint64 AOffset, qint64 AOrigin)
{
    const qint64 size = DataSize();
    if (size == 0)
        return -1;
    // An origin other than 0, 1 or 2 keeps this value. Origin 2 counts from the last byte: with
    // 100 bytes, offset 0 gives 99 and -9 gives 90.
    qint64 target = GetCursorPos();
    if (AOrigin == 0)
        target = AOffset;
    else if (AOrigin == 1)
        target = addClamped(AOffset, GetCursorPos());
    else if (AOrigin == 2)
        target = addClamped(AOffset, size - 1);
    // Keeps SetSelStart from throwing, so a target out of range lands on the nearest byte. The
    // selection is dropped in every case.
    target = std::clamp<qint64>(target, 0, size - 1);
    SetSelStart(target);
    return target;
}

void TCustomVyHexEditor::SeekToEOF()
{
    moveCursorTo(lastCursorPosition(), InCharField());
}

qint64 TCustomVyHexEditor::lastCursorPosition() const
{
    // Insert mode allows one place more, for appending: 16 bytes give 16, otherwise 15.
    return InsertMode() ? DataSize() : DataSize() - 1;
}

void TCustomVyHexEditor::moveCursorTo(qint64 position, bool inTextField)
{
    int col = 0;
    qint64 row = 0;
    CellAtPosition(position, inTextField, col, row);
    MoveColRow(col, row, true, true);
}

void TCustomVyHexEditor::moveCursorToStart()
{
    MoveColRow(HexLayout::kFirstDataCol, HexLayout::kFirstDataRow, true, true);
}

void TCustomVyHexEditor::ResetSelection(bool aDraw)
{
    // Read before the clear, so that a repaint is spent only when a selection disappears.
    const bool had = m_selection.exists();
    m_selection.clear();
    m_selection.setBeginPosition(-1);
    if (aDraw && had)
        repaint();
}

void TCustomVyHexEditor::SelectAll()
{
    if (DataSize() == 0)
        return;
    moveCursorTo(lastCursorPosition(), InCharField());
    SetSelectionRange(DataSize() - 1, 0);
}

// Both ends are byte positions that belong to the selection, and moving may lie before anchor.
void TCustomVyHexEditor::SetSelectionRange(qint64 moving, qint64 anchor)
{
    m_selection.setRange(moving, anchor, m_bytesPerUnit, DataSize());
    repaint();
    NotifySelectionChanged();
}

void TCustomVyHexEditor::StoreSelection(qint64 end, qint64 start, qint64 anchor)
{
    m_selection.store(end, start, anchor, DataSize());
}

qint64 TCustomVyHexEditor::SelStart()
{
    // The anchor need not be the lower offset: SetSelEnd(3) with the cursor at 10 passes 10 as the
    // anchor.
    return m_selection.exists() ? m_selection.anchor() : GetCursorPos();
}

void TCustomVyHexEditor::SetSelStart(qint64 value)
{
    // Checked before the old selection is dropped. With no data every value throws.
    if (value < 0 || value >= DataSize())
        throw EVyHexEditor(QStringLiteral("Invalid selection start"));
    ResetSelection(true);
    moveCursorTo(value, InCharField());
}

qint64 TCustomVyHexEditor::SelEnd()
{
    return m_selection.exists() ? m_selection.movingEnd() : GetCursorPos();
}

void TCustomVyHexEditor::SetSelEnd(qint64 value)
{
    if (value < -1 || value >= DataSize())
        throw EVyHexEditor(QStringLiteral("Invalid selection end"));
    ResetSelection(true);
    // -1 means no selection, so the reset above was all the work.
    if (value == -1)
        return;
    SetSelectionRange(value, GetCursorPos());
}

void TCustomVyHexEditor::SetSelCount(qint64 value)
{
    if (value <= 0) {
        SetSelEnd(-1);
        return;
    }
    const qint64 start = SelStart();
    // Limiting the count before adding avoids overflow: 100 bytes, start 90 and count 50 give 90 +
    // 10 - 1 = 99. With no data the sum is -1, which only clears the selection.
    SetSelEnd(start + std::min(value, DataSize() - start) - 1);
}

TVyHBookmark TCustomVyHexEditor::GetBookmark(int AIndex) const
{
    return m_bookmarks.at(AIndex);
}

void TCustomVyHexEditor::SetBookmark(int AIndex, const TVyHBookmark &Value)
{
    SetBookmarkAt(AIndex, Value.mInCharField, Value.mPosition);
}

void TCustomVyHexEditor::checkBookmarkPosition(qint64 position) const
{
    // A bookmark beyond the data would move beyond the 64-bit range as data is inserted before it.
    if (position < -1 || position > DataSize())
        throw EVyHexEditor(QStringLiteral("Invalid bookmark position"));
}

void TCustomVyHexEditor::SetBookmarkAt(int index, bool inCharField, qint64 position)
{
    // Throws before the toggle, so a refused position leaves the bookmarks as they were.
    checkBookmarkPosition(position);
    m_bookmarks.toggle(index, inCharField, position);
    repaint();
    NotifyBookmarkChanged();
}

bool TCustomVyHexEditor::GotoBookmark(int index)
{
    if (index < 0 || index >= kBookmarkCount)
        return false;
    const TVyHBookmark mark = m_bookmarks.at(index);
    if (mark.mPosition < 0)
        return false;
    ResetSelection(true);
    // A mark at the data size, such as 16 with 16 bytes, can be reached only in insert mode. A
    // mark that can't be reached is unset here, and its selection reset has already happened.
    if (mark.mPosition > DataSize() || (mark.mPosition == DataSize() && !InsertMode())) {
        m_bookmarks.set(index, false, -1);
        repaint();
        NotifyBookmarkChanged();
        return false;
    }
    moveCursorTo(mark.mPosition, mark.mInCharField);
    return true;
}

void TCustomVyHexEditor::ShiftBookmarks(qint64 count, qint64 from)
{
    // Unlike SetBookmarkAt, this requests no repaint.
    if (m_bookmarks.shift(count, from, DataSize()))
        NotifyBookmarkChanged();
}
