// The hex editor's editing operations: every change of the data, with its undo step.

#include "fileinfo/hexeditor/hexeditor.h"
#include "fileinfo/hexeditor/translation.h"
#include "fileinfo/hexeditor/waitcursor.h"

#include "base/exceptions.h"

#include <algorithm>
#include <limits>

namespace {

const QString kOutOfBounds = QStringLiteral("Data position/length out of data bounds");

} // namespace

// --- checks and unrecorded data moves ---------------------------------------------------------

void TCustomVyHexEditor::checkOwnData() const
{
    if (m_ownerData)
        throw EBaseException(QStringLiteral("Not allowed in owner data mode!"));
}

// The end is tested by subtraction because pos + count could overflow. A pos beyond the end makes
// the right side negative, so it is refused even for a count of 0.
void TCustomVyHexEditor::checkRange(qint64 pos, qint64 count) const
{
    if (pos < 0 || count < 0 || count > DataSize() - pos)
        throw EVyHexEditor(kOutOfBounds);
}

void TCustomVyHexEditor::checkInsertion(qint64 pos, qint64 count) const
{
    if (pos < 0 || pos > DataSize() || count < 0 || count > std::numeric_limits<qint64>::max() - DataSize())
        throw EVyHexEditor(kOutOfBounds);
}

// The recorded operations call this before AddUndo, so that too large a growth is refused before a
// step is recorded or a byte changed. Zero or negative growth reserves nothing.
void TCustomVyHexEditor::reserveData(qint64 growth)
{
    if (growth > std::numeric_limits<qint64>::max() - DataSize())
        throw EVyHexEditor(kOutOfBounds);
    if (!m_ownerData && growth > 0)
        m_dataStorage.Reserve(DataSize() + growth);
}

qint64 TCustomVyHexEditor::cursorDataPosition()
{
    return std::clamp<qint64>(PositionAtCell(Col(), Row()), 0, DataSize());
}

// Marks are kept by position, so they no longer fit once bytes move. With marks for 20 bytes and
// position 8, marks 0 to 7 stay and the rest are dropped.
void TCustomVyHexEditor::cutChangeMarks(qint64 position)
{
    if (position >= 0 && qint64(m_modifiedBytes.size()) > position)
        m_modifiedBytes.resize(size_t(position));
}

void TCustomVyHexEditor::resizeData(qint64 size)
{
    checkOwnData();
    m_dataStorage.SetSize(size);
    AdjustMetrics();
}

// Records no undo and moves no bookmarks; that is left to the callers. Inserting 3 bytes at 4 into
// 10 first grows the storage to 13, then moves the 6 tail bytes from 4 to 7. Without a buffer the
// gap is left unfilled, which Replace makes use of.
void TCustomVyHexEditor::InsertRange(const void *buffer, qint64 pos, qint64 count)
{
    checkOwnData();
    checkInsertion(pos, count);
    const qint64 oldSize = DataSize();
    if (oldSize == 0)
        m_modifiedBytes.clear();
    m_dataStorage.SetSize(oldSize + count);
    if (pos < oldSize)
        m_dataStorage.Move(pos, pos + count, oldSize - pos);
    if (buffer)
        m_dataStorage.WriteBufferAt(buffer, pos, count);
    AdjustMetrics();
}

void TCustomVyHexEditor::AppendRange(const void *buffer, qint64 count)
{
    checkOwnData();
    checkInsertion(DataSize(), count);
    const qint64 oldSize = DataSize();
    if (oldSize == 0)
        m_modifiedBytes.clear();
    m_dataStorage.SetSize(oldSize + count);
    if (buffer)
        m_dataStorage.WriteBufferAt(buffer, oldSize, count);
    AdjustMetrics();
}

// Removes the bytes from toPos up to, but not including, fromPos, without recording undo. Deleting
// bytes 4 to 6 of 10 takes fromPos 7 and toPos 4. The cursor goes to the given cell, or to the
// last possible position if that cell now lies behind the data.
void TCustomVyHexEditor::DeleteRange(int cursorCol, qint64 cursorRow, qint64 fromPos, qint64 toPos)
{
    checkOwnData();
    checkRange(toPos, fromPos - toPos);
    const qint64 oldSize = DataSize();
    if (fromPos < oldSize)
        m_dataStorage.Move(fromPos, toPos, oldSize - fromPos);
    m_dataStorage.SetSize(oldSize - (fromPos - toPos));
    AdjustMetrics();
    const bool inText = InCharField();
    ResetSelection(false);
    if (DataSize() > 0) {
        const qint64 target = m_layout.positionAtCell(cursorCol, cursorRow);
        if (target >= DataSize())
            moveCursorTo(lastCursorPosition(), inText);
        else
            MoveColRow(cursorCol, cursorRow, true, true);
    } else {
        MoveColRow(inText ? m_layout.firstTextCol() : HexLayout::kFirstDataCol, HexLayout::kFirstDataRow, true, true);
    }
    ResetSelection(false);
    repaint();
}

// Turns the inclusive end of the selection into an exclusive one: a selection of 4 to 7 gives 4
// and 8. Without a selection the byte at the cursor stands in for it.
void TCustomVyHexEditor::SelectionBounds(qint64 &start, qint64 &endPlus1, int &col, qint64 &row)
{
    if (!m_selection.exists()) {
        start = GetCursorPos();
        endPlus1 = start + 1;
        col = Col();
        row = Row();
    } else {
        start = m_selection.start();
        endPlus1 = m_selection.end() + 1;
        CellAtPosition(start, InCharField(), col, row);
    }
}

// --- recorded changes ----------------------------------------------------------------------------

void TCustomVyHexEditor::ChangeByte(quint8 oldValue, quint8 newValue, qint64 pos)
{
    if (oldValue == newValue)
        return;
    checkRange(pos, 1);
    // Recorded while the old byte is still in the data; the write below overwrites it.
    AddUndo(ufKindBytesChanged, QString(), pos, 1, 0);
    *GetFastPointer(pos, 1) = newValue;
    if (!InsertMode())
        SetChanged(pos, true);
    repaint();
    NotifyChanged();
}

void TCustomVyHexEditor::ChangeWord(quint16 oldValue, quint16 newValue, qint64 pos)
{
    if (oldValue == newValue)
        return;
    checkRange(pos, 2);
    AddUndo(ufKindBytesChanged, QString(), pos, 2, 0);
    quint8 *target = GetFastPointer(pos, 2);
    // Stored low byte first on any machine: 0x1234 at position 10 puts 0x34 at 10 and 0x12 at 11.
    target[0] = quint8(newValue & 0xFF);
    target[1] = quint8(newValue >> 8);
    if (!InsertMode()) {
        SetChanged(pos, (oldValue & 0xFF) != (newValue & 0xFF));
        SetChanged(pos + 1, (oldValue >> 8) != (newValue >> 8));
    }
    repaint();
    NotifyChanged();
}

void TCustomVyHexEditor::InsertBuffer(const void *ABuffer, qint64 ASize, qint64 APos, const QString &UndoDesc,
                                      bool MoveCursor)
{
    checkOwnData();
    checkInsertion(APos, ASize);
    if (ASize == 0)
        return;
    reserveData(ASize);
    AddUndo(ufKindInsertBuffer, UndoDesc, APos, ASize, 0);
    InsertRange(ABuffer, APos, ASize);
    ShiftBookmarks(ASize, APos);
    cutChangeMarks(APos);
    if (isEnabled()) {
        const qint64 last = APos + ASize - 1;
        // The inserted bytes become the selection. It is stored again after the cursor move, so
        // that the move cannot leave a different one behind.
        StoreSelection(last, APos, APos);
        if (MoveCursor) {
            moveCursorTo(last, InCharField());
            StoreSelection(last, APos, APos);
        }
        repaint();
    }
    NotifyChanged();
}

// Nothing lies behind the new bytes, so no bookmarks have to move. Unlike in InsertBuffer, the
// cursor goes to the first new byte, not to the last.
void TCustomVyHexEditor::AppendBuffer(const void *ABuffer, qint64 ASize, const QString &UndoDesc, bool MoveCursor)
{
    if (!ABuffer || ASize <= 0)
        return;
    checkOwnData();
    const qint64 oldSize = DataSize();
    checkInsertion(oldSize, ASize);
    reserveData(ASize);
    AddUndo(ufKindAppendBuffer, UndoDesc, oldSize, ASize, 0);
    cutChangeMarks(oldSize);
    AppendRange(ABuffer, ASize);
    if (MoveCursor)
        moveCursorTo(oldSize, InCharField());
    StoreSelection(oldSize + ASize - 1, oldSize, oldSize);
    repaint();
    NotifyChanged();
}

void TCustomVyHexEditor::ReplaceSelection(const void *ABuffer, qint64 ASize, const QString &UndoDesc, bool MoveCursor)
{
    if (!m_selection.exists()) {
        InsertBuffer(ABuffer, ASize, SelStart(), UndoDesc, MoveCursor);
        return;
    }
    checkOwnData();
    if (ASize < 0)
        throw EVyHexEditor(kOutOfBounds);
    // A fixed size allows only as many new bytes as are replaced. Of 12 bytes for a selection of
    // 8, the first 8 are used. With 5 bytes for a selection of 8 at 16, the selection shrinks to
    // 16 to 20 and the bytes at 21 to 23 stay.
    if (m_fixedFileSize && !m_fixedFileSizeOverride) {
        if (ASize > m_selection.count())
            ASize = m_selection.count();
        else if (ASize < m_selection.count() && ASize > 0)
            StoreSelection(m_selection.start() + ASize - 1, m_selection.start(), m_selection.start());
    }
    // Read only now, since the selection may just have been narrowed, and kept because DeleteRange
    // resets it.
    const qint64 selCount = m_selection.count();
    reserveData(ASize - selCount);
    AddUndo(ufKindReplace, UndoDesc, m_selection.start(), ASize, selCount);
    const bool inText = InCharField();
    qint64 start = 0;
    qint64 endPlus1 = 0;
    int col = 0;
    qint64 row = 0;
    SelectionBounds(start, endPlus1, col, row);
    cutChangeMarks(start);
    DeleteRange(col, row, endPlus1, start);
    InsertRange(ABuffer, start, ASize);
    // Bookmarks still have their old positions, so the shift starts where the old bytes ended: 5
    // bytes for 8 at 16 move the bookmarks from 24 on down by 3.
    ShiftBookmarks(ASize - selCount, start + selCount);
    cutChangeMarks(start);
    if (MoveCursor && ASize > 0) {
        const qint64 last = start + ASize - 1;
        moveCursorTo(last, inText);
        StoreSelection(last, start, last);
    }
    repaint();
    NotifyChanged();
}

qint64 TCustomVyHexEditor::Replace(const void *ABuffer, qint64 APosition, qint64 aOldCount, qint64 aNewCount,
                                   const QString &UndoDesc, bool MoveCursor)
{
    checkOwnData();
    if (APosition < 0 || APosition > DataSize() || aOldCount < 0 || aNewCount < 0)
        throw EVyHexEditor(kOutOfBounds);
    // The old range is cut at the end of the data. Equal counts mean overwriting in place, so both
    // are cut: at 98 of 100 bytes, 4 for 4 becomes 2 for 2, but 6 for 4 becomes 6 for 2 and grows
    // the data to 104.
    if (aOldCount > DataSize() - APosition) {
        if (aNewCount == aOldCount)
            aNewCount = DataSize() - APosition;
        aOldCount = DataSize() - APosition;
    }
    if (m_fixedFileSize && !m_fixedFileSizeOverride)
        aOldCount = aNewCount = std::min(aOldCount, aNewCount);
    reserveData(aNewCount - aOldCount);
    AddUndo(ufKindReplace, UndoDesc, APosition, aNewCount, aOldCount);
    if (!MoveCursor && m_undoStorage->UpdateCount() == 0)
        m_undoStorage->StoreUndoSelection(APosition, aOldCount);
    // Only the difference is removed or opened up, at the front of the range, as the write below
    // covers the whole new range. Putting 3 bytes for 5 at 10 removes two, then writes 10 to 12.
    if (aNewCount < aOldCount)
        DeleteRange(Col(), Row(), APosition + aOldCount - aNewCount, APosition);
    else if (aNewCount > aOldCount)
        InsertRange(nullptr, APosition, aNewCount - aOldCount);
    if (ABuffer && aNewCount > 0)
        m_dataStorage.WriteBufferAt(ABuffer, APosition, aNewCount);
    ShiftBookmarks(aNewCount - aOldCount, APosition + aOldCount);
    cutChangeMarks(APosition);
    if (MoveCursor)
        moveCursorTo(std::min(APosition, lastCursorPosition()), InCharField());
    repaint();
    NotifyChanged();
    return aNewCount;
}

void TCustomVyHexEditor::DeleteSelection(const QString &UndoDesc)
{
    qint64 start = 0;
    qint64 endPlus1 = 0;
    int col = 0;
    qint64 row = 0;
    // Fetched once for the undo step, the deletion and the bookmark shift, because DeleteRange
    // resets the selection.
    SelectionBounds(start, endPlus1, col, row);
    AddUndo(ufKindByteRemoved, UndoDesc, start, endPlus1 - start, 0);
    cutChangeMarks(start);
    DeleteRange(col, row, endPlus1, start);
    ShiftBookmarks(start - endPlus1, endPlus1);
    NotifyChanged();
}

// Works in whole units: with units of 4 and the cursor at 6, deleting forwards removes bytes 4 to
// 7. The last unit may be short, so of 10 bytes the one at 8 has only 2.
void TCustomVyHexEditor::DeleteAtCursor(bool backwards, const QString &UndoDesc)
{
    const qint64 unit = m_bytesPerUnit;
    const qint64 size = DataSize();
    const qint64 a = GetCursorPos() / unit * unit;
    if (!backwards) {
        if (a >= size)
            return;
        const qint64 count = std::min(unit, size - a);
        AddUndo(ufKindByteRemoved, UndoDesc, a, count, 0);
        DeleteRange(Col(), Row(), a + count, a);
        ShiftBookmarks(-count, a + count);
        NotifyChanged();
        return;
    }
    qint64 b = a;
    qint64 count = unit;
    // Here the cursor may stand behind the last byte. If the data ends there in an incomplete
    // unit, a single byte is removed: with 10 bytes and units of 4, only byte 9 goes.
    if (InsertMode() && !m_selection.exists()) {
        b = cursorDataPosition();
        if (b == size && size % unit != 0)
            count = 1;
        else
            b = b / unit * unit;
    }
    if (b == 0)
        return;
    count = std::min(count, b);
    AddUndo(ufKindByteRemoved, UndoDesc, b - count, count, 0);
    DeleteRange(Col(), Row(), b, b - count);
    ShiftBookmarks(-count, b);
    if (b == a)
        Seek(b - count, 0);
    else if (Col() + 1 < ColCount())
        MoveColRow(Col() + 1, Row(), true, true);
    NotifyChanged();
}

// --- half-byte shifts ----------------------------------------------------------------------------

void TCustomVyHexEditor::InsertNibbleAt(qint64 pos, bool highNibble)
{
    checkOwnData();
    if (DataSize() == 0)
        return;
    checkRange(pos, 1);
    WaitCursor busy;
    const qint64 oldSize = DataSize();
    // Half a byte more still costs a whole byte, whose low half ends up as 0. The address is taken
    // after the growth, since resizing may move the storage.
    m_dataStorage.SetSize(oldSize + 1);
    quint8 *data = m_dataStorage.GetAddress(0, oldSize + 1);
    const quint8 high = data[pos] >> 4;
    quint8 carry = 0;
    // Each byte hands its low half to the next one. From position 0, 0x12 0x34 becomes 0x01 0x23
    // 0x40. The first byte is then set again, so that the new 0 stands before the old high half
    // (0x01) or, without highNibble, behind it (0x10).
    for (qint64 i = pos; i < oldSize; ++i) {
        const quint8 byte = data[i];
        data[i] = quint8((byte >> 4) | (carry << 4));
        carry = byte & 0x0F;
    }
    data[oldSize] = quint8(carry << 4);
    data[pos] = highNibble ? high : quint8(high << 4);
    AdjustMetrics();
}

// The size stays the same and the last half becomes 0. At position 0, 0x12 0x34 0x56 becomes 0x23
// 0x45 0x60 when the high half is removed, and 0x13 0x45 0x60 when the low half is, because the
// old high half is put back.
void TCustomVyHexEditor::DeleteNibbleAt(qint64 pos, bool highNibble)
{
    checkOwnData();
    if (DataSize() == 0)
        return;
    checkRange(pos, 1);
    WaitCursor busy;
    const qint64 size = DataSize();
    quint8 *data = m_dataStorage.GetAddress(0, size);
    const quint8 old = data[pos];
    for (qint64 i = pos; i < size - 1; ++i)
        data[i] = quint8((data[i] << 4) | (data[i + 1] >> 4));
    data[size - 1] = quint8(data[size - 1] << 4);
    if (!highNibble)
        data[pos] = quint8((old & 0xF0) | (data[pos] & 0x0F));
}

// --- text and hexadecimal views --------------------------------------------------------------

QByteArray TCustomVyHexEditor::AsText()
{
    if (DataSize() == 0 || m_ownerData)
        return {};
    return QByteArray(reinterpret_cast<const char *>(GetFastPointer(0, DataSize())), qsizetype(DataSize()));
}

void TCustomVyHexEditor::SetAsText(const QByteArray &value)
{
    // Selecting everything first lets ReplaceSelection do the work as one recorded step. Empty
    // data has nothing to select, so the text is inserted instead.
    if (DataSize() > 0) {
        SetSelStart(0);
        SetSelEnd(DataSize() - 1);
    }
    QByteArray bytes(value.size(), Qt::Uninitialized);
    TranslateBuffer(m_translation, reinterpret_cast<const quint8 *>(value.constData()),
                    reinterpret_cast<quint8 *>(bytes.data()), value.size());
    ReplaceSelection(bytes.constData(), bytes.size(), QString(), true);
}

QByteArray TCustomVyHexEditor::AsHex()
{
    if (m_ownerData) {
        QByteArray bytes(qsizetype(DataSize()), Qt::Uninitialized);
        for (qint64 i = 0; i < DataSize(); ++i)
            bytes[qsizetype(i)] = char(GetDataAt(i));
        return BinToHex(bytes, m_swapNibbles);
    }
    return m_dataStorage.GetAsHex(0, DataSize(), m_swapNibbles);
}

void TCustomVyHexEditor::SetAsHex(const QByteArray &value)
{
    if (DataSize() > 0) {
        SetSelStart(0);
        SetSelEnd(DataSize() - 1);
    }
    const QByteArray bytes = HexToBin(value, m_swapNibbles);
    ReplaceSelection(bytes.constData(), bytes.size(), QString(), true);
}

QByteArray TCustomVyHexEditor::SelectionAsText()
{
    if (!m_selection.exists() || DataSize() == 0)
        return {};
    QByteArray bytes(qsizetype(m_selection.count()), Qt::Uninitialized);
    if (m_ownerData) {
        for (qint64 i = 0; i < m_selection.count(); ++i)
            bytes[qsizetype(i)] = char(GetDataAt(m_selection.start() + i));
    } else {
        ReadBuffer(bytes.data(), m_selection.start(), m_selection.count());
    }
    return bytes;
}

void TCustomVyHexEditor::SetSelectionAsText(const QByteArray &value)
{
    // An empty value is ignored and does not delete the selection. The same goes for hex text
    // without a complete pair of digits, which arrives here as no bytes.
    if (!value.isEmpty())
        ReplaceSelection(value.constData(), value.size(), QString(), true);
}

QByteArray TCustomVyHexEditor::SelectionAsHex()
{
    return BinToHex(SelectionAsText(), m_swapNibbles);
}

void TCustomVyHexEditor::SetSelectionAsHex(const QByteArray &value)
{
    if (!value.isEmpty())
        SetSelectionAsText(HexToBin(value, m_swapNibbles));
}

// Other characters are skipped, so spaces may stand anywhere between the digits, and an odd last
// digit is dropped: "4A 5" gives the single byte 0x4A, or 0xA4 with swap.
QByteArray TCustomVyHexEditor::HexToBin(const QByteArray &text, bool swap)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    int pending = -1;
    for (const char c : text) {
        const int value = HexDigitValue(char16_t(quint8(c)));
        if (value < 0)
            continue;
        if (pending < 0) {
            pending = value;
            continue;
        }
        bytes.append(char(swap ? (value << 4) | pending : (pending << 4) | value));
        pending = -1;
    }
    return bytes;
}

QByteArray TCustomVyHexEditor::BinToHex(const QByteArray &bytes, bool swap)
{
    return BytesToHex(reinterpret_cast<const quint8 *>(bytes.constData()), bytes.size(), swap);
}

// --- characters --------------------------------------------------------------------------------

quint8 TCustomVyHexEditor::TranslateToAnsiChar(quint8 aByte) const
{
    // Masking is decided by the translated character, not by the data byte, and a mask character
    // of 0 turns it off.
    const quint8 shown = TranslateByteToAnsi(m_translation, aByte, m_maskChar);
    if (m_maskChar != 0 && m_maskedChars.test(shown))
        return quint8(m_maskChar);
    return shown;
}

quint8 TCustomVyHexEditor::TranslateFromAnsiChar(quint8 aByte) const
{
    const quint8 data = TranslateAnsiToByte(m_translation, aByte);
    return m_maskedChars.test(data) ? 0 : data;
}
