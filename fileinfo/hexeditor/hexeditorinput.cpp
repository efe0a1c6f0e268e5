// The hex editor's keyboard, mouse and caret.

#include "fileinfo/hexeditor/hexeditor.h"
#include "fileinfo/hexeditor/guardedinput.h"
#include "fileinfo/hexeditor/translation.h"

#include "base/codepages.h"
#include "base/msgdialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <exception>

namespace {

// The message the editor posts to itself after a resize, to place the caret once the new
// size has settled.
[[nodiscard]] QEvent::Type caretEventType()
{
    // Qt hands out a new number at every registration, so the type is registered once and kept.
    // postCaretUpdate and isCaretEvent then compare against the same value.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}



// The digit of a digit key whatever the layout: the key itself, the key that shares its place
// on a PC keyboard (by scan code), or the shifted digit of a US layout.
[[nodiscard]] int digitOfKey(const QKeyEvent &event)
{
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    // Scan codes 10 to 19 stand for the digit row from 1 to 9 and then 0. Code 10 gives 1, code 18
    // gives 9, and code 19 gives 10 % 10 = 0.
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode >= 10 && scanCode <= 19)
        return int((scanCode - 9) % 10);
    // The index in this table is the digit, so the order matters: the exclamation mark stands at
    // index 1 and gives 1, the right parenthesis at index 0 gives 0.
    static constexpr std::array<int, 10> shifted = {Qt::Key_ParenRight, Qt::Key_Exclam,     Qt::Key_At,
                                                    Qt::Key_NumberSign, Qt::Key_Dollar,     Qt::Key_Percent,
                                                    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                                    Qt::Key_ParenLeft};
    const auto found = std::find(shifted.begin(), shifted.end(), key);
    return found == shifted.end() ? -1 : int(found - shifted.begin());
}

} // namespace

// --- typing ------------------------------------------------------------------------------------

void TCustomVyHexEditor::WMChar(QChar key)
{
    // The handler runs before the checks below, so it also hears characters that are then dropped.
    if (OnKeyPress)
        OnKeyPress(this, key);
    // The mask is looked up by the low byte alone, which keeps the index within 0 to 255. A
    // character such as U+0141 is therefore tested as 0x41.
    if (m_readOnlyView || m_maskedChars.test(key.unicode() & 0xFF))
        return;
    // At the end of the data there is no byte to overwrite, so typing there works in insert mode
    // alone, where it can append.
    const qint64 position = PositionAtCell(Col(), Row());
    if (position >= DataSize() && !InsertMode())
        return;
    if (m_posInCharField)
        typeTextCharacter(key, position);
    else
        typeHexDigit(key, position);
}

// Changes one nibble of the byte under the cursor, or puts in a whole new unit when insert mode is
// on and the cursor stands on the first digit of a unit or a selection exists. Afterwards the
// cursor moves on as if the Right key had been pressed.
void TCustomVyHexEditor::typeHexDigit(QChar key, qint64 position)
{
    const int value = HexDigitValue(key.unicode());
    if (value < 0) {
        if (OnInvalidKey)
            OnInvalidKey(this);
        return;
    }
    // Overwrite mode changes single bytes and does not replace a range, so the selection is reset
    // before the tests of m_selection below.
    if (!InsertMode())
        ResetSelection(true);
    const quint8 old = position < DataSize() ? GetDataAt(position) : 0;
    // An odd distance from the first data column means the second digit of a byte; m_swapNibbles
    // turns the meaning round. With old 0xA5 and a typed 7, the low nibble column gives 0xA7 and
    // the high one 0x75.
    const bool lowNibbleCol = ((Col() - HexLayout::kFirstDataCol) % 2 == 1) != m_swapNibbles;
    quint8 newValue = lowNibbleCol && !m_selection.exists() ? quint8((old & 0xF0) + value)
                                                             : quint8(value * 16 + (old & 0x0F));
    // A unit takes two columns for each byte, so with 2 bytes per unit the columns at distance 0,
    // 4, 8 and so on start one. On other digits insert mode falls through to ChangeByte, which
    // completes the unit that the first digit created.
    const bool unitStart = (Col() - HexLayout::kFirstDataCol) % (2 * m_bytesPerUnit) == 0;
    if (InsertMode() && (unitStart || m_selection.exists())) {
        // A new unit starts with just the typed nibble. Without a selection, typing 7 at a unit
        // start gives 0x70, or 0x07 with swapped nibbles, and the remaining bytes of the unit are
        // zero.
        newValue &= m_swapNibbles ? 0x0F : 0xF0;
        // The calls below pass m_bytesPerUnit as the length of this buffer, so a unit must not be
        // longer than 8 bytes.
        std::array<quint8, 8> buffer{};
        buffer[0] = newValue;
        if (m_selection.exists())
            ReplaceSelection(buffer.data(), m_bytesPerUnit, QString(), false);
        else if (DataSize() == 0)
            AppendBuffer(buffer.data(), m_bytesPerUnit, QString(), false);
        else
            InsertBuffer(buffer.data(), m_bytesPerUnit, position, QString(), false);
    } else if (position < DataSize()) {
        ChangeByte(old, newValue, position);
    } else {
        // Reached in insert mode behind the last byte when the cursor is not at a unit start.
        // Nothing is written and the cursor stays where it is.
        return;
    }
    // keyPressEvent sets m_isSelecting when Shift is held, as it is for a capital A to F. Without
    // this reset the step to the right would extend a selection by a unit instead of moving on by
    // one digit.
    m_isSelecting = false;
    KeyDown(Qt::Key_Right, Qt::NoModifier);
}

// Turns the character into the bytes of one unit, then inserts, appends or overwrites them
// depending on the mode and the position, and steps to the right.
void TCustomVyHexEditor::typeTextCharacter(QChar key, qint64 position)
{
    quint16 value = key.unicode();
    // Characters below 256, and all characters in a layout that is not Unicode, pass through
    // Windows-1252 and the editor's translation. One without a Windows-1252 code becomes 0. The
    // euro sign U+20AC becomes 0x80 before translation in a byte layout, but stays 0x20AC in a
    // Unicode layout.
    if (!m_layout.unicode || value < 256) {
        const int ansi = UnicodeToWindows1252(value);
        value = ansi < 0 ? 0 : TranslateFromAnsiChar(quint8(ansi));
    }
    // The translation may have changed the value since WMChar tested the key, so the mask is
    // tested again on what would be stored. Unlike there, a refusal is reported through
    // OnInvalidKey.
    if (m_maskedChars.test(value & 0xFF)) {
        if (OnInvalidKey)
            OnInvalidKey(this);
        return;
    }
    if (!InsertMode())
        ResetSelection(true);
    std::array<quint8, 8> buffer{};
    if (m_layout.unicode) {
        // The buffer holds the bytes in the order they have in the data: 0x20AC is stored as 20 AC
        // with big endian set and as AC 20 otherwise.
        buffer[0] = quint8(m_unicodeBigEndian ? value >> 8 : value & 0xFF);
        buffer[1] = quint8(m_unicodeBigEndian ? value & 0xFF : value >> 8);
    } else {
        buffer[0] = quint8(value);
    }
    if (InsertMode()) {
        // The order of the cases matters: a selection is replaced wherever the cursor is, and the
        // end of the data is tested before GetDataAt reads a byte. In the middle of a unit one
        // byte is changed, because inserting a unit there would shift the unit boundaries.
        if (m_selection.exists())
            ReplaceSelection(buffer.data(), m_bytesPerUnit, QString(), false);
        else if (position >= DataSize())
            AppendBuffer(buffer.data(), m_bytesPerUnit, QString(), true);
        else if (position % m_bytesPerUnit != 0)
            ChangeByte(GetDataAt(position), buffer[0], position);
        else
            InsertBuffer(buffer.data(), m_bytesPerUnit, position, QString(), false);
        m_isSelecting = false;
    } else if (m_layout.unicode) {
        // Old and new word are both put together with the first byte in the low half, whatever
        // m_unicodeBigEndian says, so they describe the data bytes in the same way. The old word
        // stays 0 when fewer than two bytes are left at the position.
        quint16 oldWord = 0;
        if (position + 1 < DataSize())
            oldWord = quint16(GetDataAt(position) | (GetDataAt(position + 1) << 8));
        ChangeWord(oldWord, quint16(buffer[0] | (buffer[1] << 8)), position);
    } else {
        ChangeByte(GetDataAt(position), buffer[0], position);
    }
    KeyDown(Qt::Key_Right, Qt::NoModifier);
}

// --- keys ----------------------------------------------------------------------------------------

void TCustomVyHexEditor::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // The handler also hears the Key_Right that the typing methods send after a character, not
    // just keys the user pressed.
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    // Other modifier bits, such as the one Qt sets for the keypad, are removed so that the
    // comparisons with NoModifier and ControlModifier below hold.
    const Qt::KeyboardModifiers modifiers = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A plain key ends the selection in overwrite mode. The Shift key itself is left out because
    // pressing it is how a selection is begun or extended.
    if (modifiers == Qt::NoModifier && Key != Qt::Key_Shift && !InsertMode())
        ResetSelection(true);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrlAlone = modifiers == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Backspace:
        // Backspace deletes in insert mode. In overwrite mode or a read-only view it acts as the
        // Left key, and with Ctrl it then does nothing.
        if (InsertMode() && !m_readOnlyView) {
            if (m_selection.exists())
                DeleteSelection();
            else
                DeleteAtCursor(true);
        } else if (!ctrl) {
            keyLeft(false);
        }
        break;
    case Qt::Key_Left:
        keyLeft(ctrl);
        break;
    case Qt::Key_Right:
        keyRight(ctrl);
        break;
    case Qt::Key_Up:
        if (!ctrl && Row() - 1 >= HexLayout::kFirstDataRow)
            MoveColRow(Col(), Row() - 1, true, true);
        break;
    case Qt::Key_Down:
        if (!ctrl && Row() + 1 < RowCount())
            MoveColRow(Col(), Row() + 1, true, true);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        keyPage(Key == Qt::Key_PageDown, ctrl);
        break;
    case Qt::Key_Home:
        keyHome(ctrl);
        break;
    case Qt::Key_End:
        keyEnd(ctrl);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!ctrl)
            MoveColRow(std::max(OtherFieldCol(Col()), HexLayout::kFirstDataCol), Row(), true, true);
        break;
    // Ctrl+T makes the same jump as Tab, so the other field can be reached when m_wantTabs is off
    // and event() passes Tab to the grid.
    case Qt::Key_T:
        if (ctrlAlone)
            MoveColRow(std::max(OtherFieldCol(Col()), HexLayout::kFirstDataCol), Row(), true, true);
        break;
    case Qt::Key_Shift:
        if (!(modifiers & Qt::AltModifier))
            m_isSelecting = true;
        break;
    case Qt::Key_Insert:
        if (modifiers == Qt::NoModifier)
            SetInsertMode(!InsertMode());
        break;
    case Qt::Key_Delete:
        if (m_readOnlyView)
            break;
        // Plain Delete has no effect in overwrite mode; there Ctrl+Delete is needed to take bytes
        // out.
        if (InsertMode() || ctrlAlone) {
            if (m_selection.exists())
                DeleteSelection();
            else
                DeleteAtCursor(false);
        }
        break;
    default:
        // keyPressEvent has already turned the key into a plain digit, so Ctrl+Shift+1 arrives as
        // Key_1 even if the layout reports an exclamation mark. With Shift the bookmark is set,
        // without it the cursor goes there.
        if (Key >= Qt::Key_0 && Key <= Qt::Key_9 && ctrl) {
            const int digit = Key - Qt::Key_0;
            if (shift)
                SetBookmarkAt(digit, InCharField(), GetCursorPos());
            else
                GotoBookmark(digit);
        }
        break;
    }
}

qint64 TCustomVyHexEditor::limitedTarget(qint64 target) const
{
    // The inner maximum keeps the upper bound from falling below the lower one, for which
    // std::clamp has no defined result.
    return std::clamp<qint64>(target, 0, std::max<qint64>(lastCursorPosition(), 0));
}

// Ctrl goes to the first digit of the row. Otherwise the text field moves by a character, a
// selection in the digits by a unit, and a plain move by one digit.
void TCustomVyHexEditor::keyLeft(bool ctrl)
{
    if (ctrl) {
        MoveColRow(HexLayout::kFirstDataCol, Row(), true, true);
        return;
    }
    const qint64 position = PositionAtCell(Col(), Row());
    const bool text = m_posInCharField;
    const qint64 step = m_isSelecting || (text && m_layout.unicode) ? m_bytesPerUnit : 1;
    const qint64 target = position - step;
    if (text) {
        moveCursorTo(std::max<qint64>(target, 0), true);
    } else if (m_isSelecting) {
        // The target is rounded down to a unit start: with 2 bytes per unit, position 5 leads to 3
        // and then to 2.
        moveCursorTo(std::max<qint64>(target, 0) / m_bytesPerUnit * m_bytesPerUnit, false);
    } else if ((Col() - HexLayout::kFirstDataCol) % 2 == 1) {
        MoveColRow(Col() - 1, Row(), true, true);
    } else if (position > 0) {
        // From the first digit of a byte the cursor goes to the second digit of the byte before.
        // CellAtPosition gives the column of the first digit, hence the added 1, and it also finds
        // the row when the step crosses a row start.
        int col = 0;
        qint64 row = 0;
        CellAtPosition(position - 1, false, col, row);
        MoveColRow(col + 1, row, true, true);
    }
}

// The counterpart of keyLeft, with the end of the data as the limit. Ctrl goes to the last column
// of the row, which SelectCell may still refuse if no data lies there.
void TCustomVyHexEditor::keyRight(bool ctrl)
{
    if (ctrl) {
        MoveColRow(ColCount() - 1, Row(), true, true);
        return;
    }
    const qint64 position = PositionAtCell(Col(), Row());
    const bool text = m_posInCharField;
    const qint64 step = m_isSelecting || (text && m_layout.unicode) ? m_bytesPerUnit : 1;
    const qint64 target = position + step;
    if (text) {
        moveCursorTo(limitedTarget(target), true);
    } else if (m_isSelecting) {
        // Rounding happens after the step: with 2 bytes per unit, position 5 leads to 7 and then
        // to 6, the next unit start.
        moveCursorTo(limitedTarget(target / m_bytesPerUnit * m_bytesPerUnit), false);
    } else if ((Col() - HexLayout::kFirstDataCol) % 2 == 0) {
        // The cell behind the last byte has a first digit alone, so there is no move to a second
        // one.
        if (position < DataSize())
            MoveColRow(Col() + 1, Row(), true, true);
    } else if (position + 1 < DataSize() || (InsertMode() && position + 1 == DataSize())) {
        // With 16 bytes the cursor gets from position 15 to 16 in insert mode only, where the next
        // character is appended.
        moveCursorTo(position + 1, false);
    }
}

void TCustomVyHexEditor::keyPage(bool down, bool ctrl)
{
    const qint64 visible = VisibleRowCount();
    const qint64 lastRow = RowCount() - 1;
    if (ctrl) {
        // With Ctrl the view does not scroll; the cursor goes to its last or first row.
        MoveColRow(Col(), down ? std::min(TopRow() + visible - 1, lastRow) : TopRow(), true, true);
        return;
    }
    // One row less than a page, so that a row of the old view remains as a landmark; at least 1,
    // so that a very low window still moves.
    const qint64 step = std::max<qint64>(visible - 1, 1);
    if (down) {
        const qint64 row = std::min(Row() + step, lastRow);
        // The view is scrolled by the same step as the cursor, but not past the last full page.
        // With 100 rows, 20 visible and top row 70, the step of 19 would give 89 and is limited to
        // 80.
        SetTopRow(std::max(std::min(TopRow() + step, RowCount() - visible), HexLayout::kFirstDataRow));
        MoveColRow(Col(), row, true, true);
    } else {
        const qint64 row = std::max(Row() - step, HexLayout::kFirstDataRow);
        SetTopRow(std::max(TopRow() - step, HexLayout::kFirstDataRow));
        MoveColRow(Col(), row, true, true);
    }
}

void TCustomVyHexEditor::keyHome(bool ctrl)
{
    const int col = InCharField() ? m_layout.firstTextCol() : HexLayout::kFirstDataCol;
    MoveColRow(col, ctrl ? HexLayout::kFirstDataRow : Row(), true, true);
}

void TCustomVyHexEditor::keyEnd(bool ctrl)
{
    const bool text = InCharField();
    if (ctrl) {
        moveCursorTo(std::max<qint64>(lastCursorPosition(), 0), text);
        return;
    }
    // The last byte of the row: with 16 bytes per row, the first data row gives 1 * 16 - 1 = 15.
    // limitedTarget shortens this for a row that is not full.
    const qint64 rowEnd = (Row() - HexLayout::kFirstDataRow + 1) * m_layout.bytesPerRow - 1;
    const qint64 target = limitedTarget(rowEnd);
    moveCursorTo(target, text);
    // In the digits, End is to stand on the second digit of the byte. Behind the last byte there
    // is none, so the cursor stays on the first.
    if (!text && target < DataSize())
        MoveColRow(Col() + 1, Row(), true, true);
}

bool TCustomVyHexEditor::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Qt's widget event handling uses Tab to move the focus, so the key must be taken here,
        // before the base class sees it.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_wantTabs) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl with a digit and the editing keys belong to the editor while it has the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver an ordinary key press instead of triggering a
        // shortcut with the same keys, so KeyDown gets its bookmark keys.
        if ((key->modifiers() & Qt::ControlModifier) && digitOfKey(*key) >= 0) {
            event->accept();
            return true;
        }
    }
    return HexGrid::event(event);
}

void TCustomVyHexEditor::keyPressEvent(QKeyEvent *event)
{
    guarded(this, [&] {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        int key = event->key();
        // Digits are recognised by their place only together with Ctrl; without it the text of the
        // event decides what is typed.
        if (modifiers & Qt::ControlModifier) {
            const int digit = digitOfKey(*event);
            if (digit >= 0)
                key = Qt::Key_0 + digit;
        }
        // Qt reports Shift+Tab as Key_Backtab.
        if (key == Qt::Key_Backtab)
            key = Qt::Key_Tab;
        // Set afresh with every key press, so a move without Shift ends the selecting that an
        // earlier key began. It must be set before KeyDown, because SelectCell reads it during the
        // move.
        m_isSelecting = (modifiers & Qt::ShiftModifier) && !(modifiers & Qt::AltModifier);
        const QString text = event->text();
        // Backspace, Return and similar keys carry a control character as text; isPrint sends them
        // to KeyDown instead of WMChar.
        const bool typed = !text.isEmpty() && text.front().isPrint() && !(modifiers & Qt::ControlModifier);
        if (typed) {
            for (const QChar c : text)
                WMChar(c);
        } else {
            KeyDown(key, modifiers);
        }
    });
    event->accept();
}

void TCustomVyHexEditor::inputMethodEvent(QInputMethodEvent *event)
{
    guarded(this, [&] {
        // Only the committed text is typed; the text still being composed is ignored.
        for (const QChar c : event->commitString())
            WMChar(c);
    });
    event->accept();
}

// --- current cell and selection --------------------------------------------------------------

bool TCustomVyHexEditor::SelectCell(int col, qint64 row)
{
    // Without data two cells can be selected, the first digit and the first text cell of the first
    // data row. They are handled apart because the position checks below need data.
    if (DataSize() == 0) {
        const bool allowed = (col == HexLayout::kFirstDataCol || col == m_layout.firstTextCol())
                             && row == HexLayout::kFirstDataRow;
        if (allowed) {
            if (col != Col() || row != Row())
                repaint();
            m_caretPos = {CellRect(col, row).Left, CellRect(col, row).Top};
            NotifySelectionChanged();
        }
        return allowed;
    }
    if (!CellSelectCheck(col, row))
        return false;
    if (col != Col() || row != Row())
        repaint();
    if (m_isSelecting) {
        const qint64 target = m_layout.positionAtCell(col, row);
        // The anchor is taken from the cursor's present cell. This works because the grid asks
        // SelectCell before it moves, so Col() and Row() still give the old cell.
        if (m_selection.beginPosition() < 0)
            m_selection.setBeginPosition(cursorDataPosition());
        qint64 begin = m_selection.beginPosition();
        if (!InsertMode()) {
            // In overwrite mode the bytes under both the anchor and the cursor belong to the
            // selection. Both are limited to the last byte, as the cell behind the data holds
            // none.
            m_selection.setRange(std::min(target, DataSize() - 1), std::min(begin, DataSize() - 1), m_bytesPerUnit,
                                 DataSize());
        } else {
            // In insert mode anchor and cursor stand between units, so the unit at the higher end
            // is left out. With single bytes and anchor 4, moving to 7 selects 4 to 6, and moving
            // to 2 selects 2 to 3.
            const qint64 unit = m_bytesPerUnit;
            const qint64 p = target / unit * unit;
            begin = begin / unit * unit;
            if (p == begin) {
                // Back at the anchor nothing is selected, but the anchor is set again after
                // clearing so that the next move can extend from it.
                m_selection.clear();
                m_selection.setBeginPosition(p);
            } else if (p < begin) {
                m_selection.setRange(p, begin - 1, m_bytesPerUnit, DataSize());
            } else {
                m_selection.setRange(p - 1, begin, m_bytesPerUnit, DataSize());
            }
        }
        repaint();
    } else {
        ResetSelection(true);
    }
    const TRect cell = CellRect(col, row);
    // A cell outside the view has an empty rectangle; the caret is then parked at a point where it
    // cannot be seen.
    showCaretAt(IsRectEmpty(cell) ? TPoint{-50, -50} : TPoint{cell.Left, cell.Top});
    if (hasFocus() && m_layout.isTextCol(col) != m_activeFieldText) {
        m_activeFieldText = m_layout.isTextCol(col);
        repaint();
    }
    NotifySelectionChanged();
    return true;
}

// Decides whether the cursor may enter the cell. A refused cell can lead to a move elsewhere, made
// from in here, so a false result does not mean that the cursor stayed.
bool TCustomVyHexEditor::CellSelectCheck(int col, qint64 row)
{
    if (!HexGrid::SelectCell(col, row))
        return false;
    if (!m_selectionPossible)
        return true;
    // The moves below come back to this method through SelectCell. With the flag off, the nested
    // call returns after the grid's own check instead of correcting the cell again without end.
    // The guard switches it on again on every way out.
    m_selectionPossible = false;
    const auto restore = qScopeGuard([this] { m_selectionPossible = true; });
    const bool leftHeld = QGuiApplication::mouseButtons() & Qt::LeftButton;
    if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) && !leftHeld && !m_isSelecting)
        ResetSelection(true);
    // The separator holds no data. While dragging with the left button the cursor goes to the
    // column before it, otherwise the cell is refused.
    if (col == m_layout.separatorCol()) {
        if (leftHeld)
            MoveColRow(std::max(col - 1, HexLayout::kFirstDataCol), row, true, true);
        return false;
    }
    const qint64 position = m_layout.positionAtCell(col, row);
    const bool text = m_layout.isTextCol(col);
    const bool firstDigit = !text && (col - HexLayout::kFirstDataCol) % 2 == 0;
    // Insert mode also allows the position just behind the data, for appending, but in the digits
    // just its first column.
    if (position < DataSize() || (InsertMode() && position == DataSize() && (text || firstDigit)))
        return true;
    moveCursorTo(lastCursorPosition(), InCharField());
    return false;
}

// --- mouse -------------------------------------------------------------------------------------

QPoint TCustomVyHexEditor::insertModePoint(const QPoint &point)
{
    // In insert mode the cursor stands between characters, so a click on the right half of one is
    // taken as a click on the next. In overwrite mode the point stays as it is.
    if (!m_insertModeOn)
        return point;
    const TGridCoord cell = MouseCoord(point.x(), point.y());
    if (cell.X < HexLayout::kFirstDataCol || cell.Y < HexLayout::kFirstDataRow)
        return point;
    const TRect rect = CellRect(cell.X, cell.Y);
    const int half = m_layout.charWidth / 2;
    const bool lastCol = cell.X == ColCount() - 1;
    const bool lastDigit = cell.X == m_layout.lastHexCol();
    if (lastCol || lastDigit) {
        if (point.x() > rect.Left + half && cell.Y + 1 < RowCount()) {
            int col = 0;
            qint64 row = 0;
            // Behind the last cell of a field comes the first cell of the same field in the next
            // row: with 16 bytes per row, the first data row leads to position 16. lastCol tells
            // CellAtPosition which field is meant.
            CellAtPosition((cell.Y - HexLayout::kFirstDataRow + 1) * m_layout.bytesPerRow, lastCol, col, row);
            const TRect next = CellRect(col, row);
            if (!IsRectEmpty(next))
                return {next.Left, next.Top};
        }
        return point;
    }
    if (point.x() >= rect.Left + half)
        return {rect.Right, point.y()};
    return point;
}

void TCustomVyHexEditor::mousePressEvent(QMouseEvent *event)
{
    guarded(this, [&] {
        m_isSelecting = false;
        m_clickedInSelection = false;
        const bool left = event->button() == Qt::LeftButton;
        QPoint point = event->position().toPoint();
        if (left)
            point = insertModePoint(point);
        const TGridCoord cell = MouseCoord(point.x(), point.y());
        const bool fixed = cell.X < HexLayout::kFirstDataCol || cell.Y < HexLayout::kFirstDataRow;
        qint64 position = -1;
        if (!fixed)
            position = m_layout.positionAtCell(cell.X, cell.Y);
        // A press on the selection is kept from the grid, which would move the cursor and so lose
        // the selection before it can be dragged.
        const bool overSelection = !fixed && position < DataSize() && m_selection.contains(position);
        const bool gridSees = !overSelection && !fixed;
        if (!gridSees) {
            if (CanFocus())
                setFocus(Qt::MouseFocusReason);
        } else {
            QMouseEvent adjusted(event->type(), QPointF(point), event->globalPosition(), event->button(),
                                 event->buttons(), event->modifiers());
            HexGrid::mousePressEvent(&adjusted);
        }
        if (left && !fixed) {
            if (!overSelection) {
                ResetSelection(true);
                // Selecting is switched on after the grid has moved the cursor, so the pressed
                // cell becomes the anchor and later mouse moves extend from it. A double click
                // must not start this.
                m_isSelecting = event->type() != QEvent::MouseButtonDblClick;
            } else {
                // The cell is remembered to tell a click from a drag: mouseMoveEvent drops the
                // mark when the pointer leaves the cell, and mouseReleaseEvent clears the
                // selection if the mark is still there.
                m_clickedCol = cell.X;
                m_clickedRow = cell.Y;
                m_clickedInSelection = true;
            }
        }
        if (!gridSees && OnMouseDown && hasFocus())
            OnMouseDown(this, event->button(), event->modifiers(), point.x(), point.y());
    });
}

void TCustomVyHexEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The event keeps its double click type, which mousePressEvent uses to avoid starting a
    // selection.
    mousePressEvent(event);
}

void TCustomVyHexEditor::mouseMoveEvent(QMouseEvent *event)
{
    guarded(this, [&] {
        QPoint point = event->position().toPoint();
        if (event->buttons() == Qt::LeftButton)
            point = insertModePoint(point);
        QMouseEvent adjusted(event->type(), QPointF(point), event->globalPosition(), event->button(), event->buttons(),
                             event->modifiers());
        HexGrid::mouseMoveEvent(&adjusted);
        const TGridCoord cell = MouseCoord(point.x(), point.y());
        if (m_clickedInSelection && (cell.X != m_clickedCol || cell.Y != m_clickedRow))
            m_clickedInSelection = false;
        bool arrow = cell.X < HexLayout::kFirstDataCol || cell.Y < HexLayout::kFirstDataRow;
        if (!arrow && m_selection.exists())
            arrow = m_selection.contains(m_layout.positionAtCell(cell.X, cell.Y))
                    && m_layout.positionAtCell(cell.X, cell.Y) < DataSize();
        // The arrow over the selection or the fixed cells appears while no button or modifier is
        // held; during a selection the text cursor stays.
        const bool idle = event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier;
        viewport()->setCursor(arrow && idle ? Qt::ArrowCursor : Qt::IBeamCursor);
    });
}

void TCustomVyHexEditor::mouseReleaseEvent(QMouseEvent *event)
{
    guarded(this, [&] {
        QPoint point = event->position().toPoint();
        if (event->button() == Qt::LeftButton)
            point = insertModePoint(point);
        QMouseEvent adjusted(event->type(), QPointF(point), event->globalPosition(), event->button(), event->buttons(),
                             event->modifiers());
        HexGrid::mouseReleaseEvent(&adjusted);
        // Must come before the move below, or SelectCell would take that move as extending a
        // selection.
        m_isSelecting = false;
        if (m_clickedInSelection) {
            m_clickedInSelection = false;
            ResetSelection(true);
            const TGridCoord cell = MouseCoord(point.x(), point.y());
            if (cell.X >= 0)
                MoveColRow(cell.X, cell.Y, true, true);
        }
        if (m_dropMarkerShown)
            HideDragCell();
    });
}

void TCustomVyHexEditor::AutoScrollStep(const QPoint &mouse)
{
    const QPoint point = insertModePoint(mouse);
    if (MouseCoord(point.x(), point.y()).X >= 0)
        HexGrid::AutoScrollStep(point);
}

void TCustomVyHexEditor::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() != Qt::NoModifier) {
        HexGrid::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    const qint64 visible = VisibleRowCount();
    // Each event scrolls a page less one row, whatever the size of the delta. With 20 visible rows
    // that is 19.
    if (delta < 0)
        SetTopRow(std::max(std::min(TopRow() + visible - 1, RowCount() - visible), HexLayout::kFirstDataRow));
    else if (delta > 0)
        SetTopRow(std::max(TopRow() - (visible - 1), HexLayout::kFirstDataRow));
    UpdateCaretPos();
    event->accept();
}

bool TCustomVyHexEditor::MouseOverSelection()
{
    if (!m_selection.exists() || DataSize() == 0)
        return false;
    const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
    const TGridCoord cell = MouseCoord(point.x(), point.y());
    if (cell.X < HexLayout::kFirstDataCol || cell.Y < HexLayout::kFirstDataRow)
        return false;
    const qint64 position = m_layout.positionAtCell(cell.X, cell.Y);
    return position < DataSize() && m_selection.contains(position);
}

// --- drop marker ---------------------------------------------------------------------------------

qint64 TCustomVyHexEditor::ShowDragCell(int X, int Y)
{
    const TGridCoord cell = MouseCoord(X, Y);
    const int col = std::max(cell.X, HexLayout::kFirstDataCol);
    const qint64 row = std::clamp<qint64>(cell.Y, HexLayout::kFirstDataRow, RowCount() - 1);
    // The end of the data itself is allowed, so that a drop can append.
    qint64 position = std::clamp<qint64>(m_layout.positionAtCell(col, row), 0, DataSize());
    // Any place within the selection counts as its start, which lets a drop of the selection onto
    // itself be recognised by one position.
    if (m_selection.contains(position))
        position = m_selection.start();
    position = position / m_bytesPerUnit * m_bytesPerUnit;
    m_dropMarkerShown = true;
    const qint64 lastVisibleRow = TopRow() + VisibleRowCount() - 1;
    // With the pointer at the edge of the view, every call scrolls by one row, and likewise by one
    // column below, so a drag can reach cells out of sight.
    if (cell.Y <= TopRow() && cell.Y >= 3)
        SetTopRow(TopRow() - 1);
    else if (cell.Y >= lastVisibleRow && cell.Y < RowCount() - 1)
        SetTopRow(TopRow() + 1);
    const int lastVisibleCol = LeftCol() + VisibleColCount() - 1;
    if (cell.X <= LeftCol() && cell.X >= 3)
        SetLeftCol(LeftCol() - 1);
    else if (cell.X >= lastVisibleCol && cell.X < ColCount() - 1)
        SetLeftCol(LeftCol() + 1);
    int markerCol = 0;
    qint64 markerRow = 0;
    CellAtPosition(position, InCharField(), markerCol, markerRow);
    if (markerCol != m_dropCol || markerRow != m_dropRow) {
        m_dropCol = markerCol;
        m_dropRow = markerRow;
        repaint();
    }
    return position;
}

void TCustomVyHexEditor::HideDragCell()
{
    m_dropMarkerShown = false;
    repaint();
}

qint64 TCustomVyHexEditor::GetDropPosition()
{
    // The position comes from the marker's cell, so it must be asked for before HideDragCell;
    // after that the result is -1.
    if (!m_dropMarkerShown)
        return -1;
    return m_layout.positionAtCell(m_dropCol, m_dropRow) / m_bytesPerUnit * m_bytesPerUnit;
}

// --- caret -------------------------------------------------------------------------------------

TRect TCustomVyHexEditor::caretShape() const
{
    const int width = m_layout.charWidth;
    const int height = RowHeight();
    TVyHCaretKind kind = m_caretKind;
    // The automatic caret shows the state: a line at the bottom for a read-only view, one at the
    // left for insert mode, and a full block for overwriting.
    if (kind == ckAuto)
        kind = m_readOnlyView ? ckBottom : m_insertModeOn ? ckLeft : ckFull;
    switch (kind) {
    case ckLeft:
        return {0, 0, 2, height - 2};
    case ckBottom:
        return {0, height - 4, width, height - 2};
    default:
        return {0, 0, width, height - 2};
    }
}

void TCustomVyHexEditor::CreateCaretShape()
{
    m_caretShown = true;
    m_caretOn = true;
    m_caretTimer.OnTimer = [this](void *) { onCaretTimer(); };
    const int flash = QApplication::cursorFlashTime();
    // Qt's flash time covers a whole cycle of on and off, so the timer runs at half of it: 1000 ms
    // gives 500. At 0 or below the timer is off and the caret stays lit.
    m_caretTimer.SetInterval(flash > 0 ? quint32(flash / 2) : 0);
    m_caretTimer.SetEnabled(flash > 0);
    repaint();
}

void TCustomVyHexEditor::onCaretTimer()
{
    m_caretOn = !m_caretOn;
    repaint();
}

void TCustomVyHexEditor::showCaretAt(TPoint position)
{
    m_caretPos = position;
    m_caretOn = true;
    // Starting the timer again gives the caret a full lit phase after each move, so it does not
    // vanish while the cursor is travelling.
    if (m_caretTimer.Enabled())
        m_caretTimer.Start();
    repaint();
}

void TCustomVyHexEditor::UpdateCaretPos()
{
    const TRect cell = CellRect(Col(), Row());
    if (IsRectEmpty(cell)) {
        showCaretAt({-50, -50});
        return;
    }
    if (hasFocus()) {
        const bool text = m_layout.isTextCol(Col());
        if (text != m_activeFieldText) {
            m_activeFieldText = text;
            repaint();
        }
    }
    showCaretAt({cell.Left, cell.Top});
}

void TCustomVyHexEditor::focusInEvent(QFocusEvent *event)
{
    HexGrid::focusInEvent(event);
    CreateCaretShape();
    UpdateCaretPos();
    repaint();
}

void TCustomVyHexEditor::focusOutEvent(QFocusEvent *event)
{
    HexGrid::focusOutEvent(event);
    m_caretShown = false;
    m_caretTimer.SetEnabled(false);
    // Ends selecting along with the focus, so that a move made later does not extend a range by
    // accident.
    m_isSelecting = false;
    repaint();
}

void TCustomVyHexEditor::scrollContentsBy(int dx, int dy)
{
    HexGrid::scrollContentsBy(dx, dy);
    // The caret is kept in view coordinates, which no longer match its cell after scrolling.
    UpdateCaretPos();
}

void TCustomVyHexEditor::SetCaretKind(TVyHCaretKind value)
{
    m_caretKind = value;
    if (!hasFocus())
        return;
    CreateCaretShape();
    showCaretAt({-50, -50});
}

void TCustomVyHexEditor::SetReadOnlyView(bool value)
{
    m_readOnlyView = value;
    // Only the automatic kind depends on the read-only state, and without the focus focusInEvent
    // will set up the caret later.
    if (m_caretKind == ckAuto && hasFocus())
        CreateCaretShape();
}

void TCustomVyHexEditor::postCaretUpdate()
{
    // postEvent takes ownership of the event, so it must come from the heap. It is delivered from
    // the event loop, after the current handler has finished.
    QCoreApplication::postEvent(this, new QEvent(caretEventType()));
}

bool TCustomVyHexEditor::isCaretEvent(const QEvent *event)
{
    return event->type() == caretEventType();
}
