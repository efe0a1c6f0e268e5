/*
 * Holds the editor's data and editing state: loading, byte access, change marks, undo entry
 * points, notifications and the property setters. Bytes live in m_dataStorage or, in owner data
 * mode, come one at a time from the OnData handler. Changes that can be undone go through
 * AddUndo(), which checks whether they are allowed before the storage records them. After a change
 * of size AdjustMetrics() fits the grid to the data, and NotifyChanged() tells listeners, with
 * selection events gathered into one posted event.
 */
#include "fileinfo/hexeditor/hexeditor.h"

#include "fileinfo/hexeditor/bookmarkimages.h"
#include "fileinfo/hexeditor/offsetformat.h"
#include "fileinfo/hexeditor/undohistory.h"
#include "fileinfo/hexeditor/waitcursor.h"

#include "base/exceptions.h"
#include "base/msgdialogs.h"
#include "base/rounding.h"
#include "components/vypfont.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// Also the step of the progress reports and so the longest stretch between two chances to cancel a
// load.
constexpr qint64 kCopyBlockSize = 61440;
const QString kDefaultOffsetFormat = QStringLiteral("-!10:0x|");

} // namespace

TCustomVyHexEditor::TCustomVyHexEditor(QWidget *parent)
    : HexGrid(parent)
    , m_undoStorage(std::make_unique<TVyHUndoStorage>(*this))
{
    m_appearance.SetOnChange([this](void *sender) { PropsChanged(sender); });
    m_appearance.SetOnVisibleChange([this](void *sender) { PropsChanged_CalcSize(sender); });
    // The control characters 0 to 31 start out masked.
    for (int c = 0; c < 32; ++c)
        m_maskedChars.set(size_t(c));
    m_offsetFormat = ParseOffsetFormat(kDefaultOffsetFormat, {m_layout.bytesPerRow, m_layout.bytesPerColumn, 1});
    m_bookmarkBitmap = DefaultBookmarkBitmap();
    m_bookmarkImages = CutBookmarkImages(m_bookmarkBitmap);
    setFont(FixedWidthFont(QFont(QString::fromLatin1(kHexEditorFontFamily), kHexEditorFontSize)));
    setFrameShape(QFrame::Box);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The caret blinks only while the editor has the focus.
    m_caretTimer.SetEnabled(false);
    UpdateRulers();
    // No form loads this component, so it holds its empty, named data from the start.
    CreateEmptyFile(QStringLiteral("Untitled"));
}

TCustomVyHexEditor::~TCustomVyHexEditor() = default;

QEvent::Type TCustomVyHexEditor::SelectionChangedEventType()
{
    // Registered once, on first use, and shared by all editors in the process.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void TCustomVyHexEditor::SetUndoStorage(std::unique_ptr<HexUndoStorage> storage)
{
    // A null storage is ignored, so m_undoStorage is never empty and the other methods use it
    // unchecked. Replacing it discards the records of the old one.
    if (storage)
        m_undoStorage = std::move(storage);
}

void TCustomVyHexEditor::CreateEmptyFile(const QString &TempName)
{
    m_dataStorage.SetSize(0);
    m_fileName = TempName.isEmpty() ? QStringLiteral("Untitled") : TempName;
    m_undoStorage->Reset(true);
    ResetSelection(false);
    m_modifiedBytes.clear();
    AdjustMetrics();
    m_modified = false;
    // Data without a file counts as read-only, so CheckBeforeSave() refuses to save it under the
    // placeholder name.
    m_isFileReadonly = true;
    m_hasFile = false;
    moveCursorToStart();
    NotifyChanged();
}

// Replaces the data with the whole stream, read from its start. An error or a cancelled load is
// kept in failure while the shared steps below bring the grid, the selection and the cursor in
// line with the emptied data; only then is it thrown on. The old data is gone in either case.
void TCustomVyHexEditor::LoadFromStream(QIODevice &Strm)
{
    if (m_ownerData)
        throw EBaseException(QStringLiteral("Not allowed in owner data mode!"));
    m_dataStorage.SetSize(0);
    AdjustMetrics();
    WaitCursor waitCursor;
    std::exception_ptr failure;
    try {
        if (!Strm.seek(0))
            throw EReadError(QStringLiteral("Stream read error"));
        const qint64 size = Strm.size();
        // The storage gets its full size first, because the copy writes straight into it.
        m_dataStorage.SetSize(size);
        copyStreamWithProgress(Strm, size, pkLoad);
    } catch (...) {
        failure = std::current_exception();
        // Emptied before the grid is measured again, so it shows no rows of the partial data.
        m_dataStorage.SetSize(0);
        m_undoStorage->Clear();
        m_hasFile = false;
    }
    // While an undo update is open the history is left alone, so a load can be part of a larger
    // operation.
    if (m_undoStorage->UpdateCount() == 0)
        m_undoStorage->Reset(true);
    m_modifiedBytes.clear();
    // A selection of the old data must not reach into the new.
    ResetSelection(false);
    AdjustMetrics();
    m_modified = false;
    moveCursorToStart();
    NotifyChanged();
    if (failure)
        std::rethrow_exception(failure);
}

// Fills the first count bytes of the storage, which must already have that size. Progress is
// reported when the rounded percentage changes and before the last block, which is announced as
// 100 before it is read. For 614400 bytes, ten blocks, the handler sees 0, 10 and so on up to 80,
// then 100.
void TCustomVyHexEditor::copyStreamWithProgress(QIODevice &source, qint64 count, TVyHProgressKind kind)
{
    const auto *file = qobject_cast<const QFileDevice *>(&source);
    // A source that is not a named file is reported under the editor's own file name.
    const QString name = file && !file->fileName().isEmpty() ? file->fileName() : m_fileName;
    // No percentage reaches 255, so the first block is always reported.
    int lastPercent = 255;
    qint64 remaining = count;
    while (remaining > 0) {
        const int percent = int(RoundHalfEven(double(count - remaining) / double(count) * 100.0));
        if (percent != lastPercent || remaining <= kCopyBlockSize) {
            lastPercent = remaining <= kCopyBlockSize ? 100 : percent;
            if (OnProgress) {
                bool cancel = false;
                OnProgress(this, kind, name, quint8(lastPercent), cancel);
                // Leaves by exception, which LoadFromStream() catches to empty the storage.
                if (cancel)
                    throw EVyHexEditor(QStringLiteral("Operation cancelled"));
            }
        }
        const qint64 block = std::min(remaining, kCopyBlockSize);
        char *target = reinterpret_cast<char *>(m_dataStorage.GetAddress(count - remaining, block));
        qint64 done = 0;
        // A device may return fewer bytes than asked for, so the block is read in a loop. Getting
        // nothing is an error here, since the size was known beforehand.
        while (done < block) {
            const qint64 read = source.read(target + done, block - done);
            if (read <= 0)
                throw EReadError(QStringLiteral("Stream read error"));
            done += read;
        }
        remaining -= block;
    }
}

quint8 TCustomVyHexEditor::GetDataAt(qint64 AIndex)
{
    if (!m_ownerData)
        return *GetFastPointer(AIndex, 1);
    quint8 data = 0;
    try {
        GetOwnerDataByte(data, AIndex);
    } catch (...) {
        // An error of the OnData handler reads as 0 and does not reach the caller.
        return 0;
    }
    return data;
}

// Changes the byte only: no undo record, no change mark and no modified flag. A caller that wants
// these uses AddUndo() and SetChanged() as well. Each call notifies, so WriteBuffer() suits longer
// runs better.
void TCustomVyHexEditor::SetDataAt(qint64 AIndex, quint8 Value)
{
    *GetFastPointer(AIndex, 1) = Value;
    NotifyChanged();
}

void TCustomVyHexEditor::ReadBuffer(void *ABuffer, qint64 AIndex, qint64 ACount)
{
    const quint8 *source = GetFastPointer(AIndex, ACount);
    // With a count of 0 the pointers may not be valid, and memcpy must not be given such pointers
    // even for no bytes.
    if (ACount > 0)
        std::memcpy(ABuffer, source, size_t(ACount));
}

void TCustomVyHexEditor::WriteBuffer(const void *ABuffer, qint64 AIndex, qint64 ACount)
{
    quint8 *target = GetFastPointer(AIndex, ACount);
    if (ACount > 0)
        std::memcpy(target, ABuffer, size_t(ACount));
    NotifyChanged();
}

quint8 *TCustomVyHexEditor::GetFastPointer(qint64 index, qint64 Count)
{
    return m_dataStorage.GetAddress(index, Count);
}

bool TCustomVyHexEditor::HasChanged(qint64 APosition) const
{
    // The marks may be shorter than the data; a position beyond them is unchanged.
    if (InsertMode() || APosition < 0 || APosition >= qint64(m_modifiedBytes.size()))
        return false;
    return m_modifiedBytes[size_t(APosition)];
}

// The marks grow only up to the highest position set: marking byte 9 in an empty list makes ten
// entries, of which only the last is true. Clearing a mark beyond the end needs no entry and does
// nothing.
void TCustomVyHexEditor::SetChanged(qint64 ADataPos, bool Value)
{
    if (InsertMode())
        m_modifiedBytes.clear();
    if (ADataPos < 0 || (!Value && ADataPos >= qint64(m_modifiedBytes.size())))
        return;
    if (ADataPos >= qint64(m_modifiedBytes.size()))
        m_modifiedBytes.resize(size_t(ADataPos) + 1, false);
    m_modifiedBytes[size_t(ADataPos)] = Value;
}

// Until the matching UndoEndUpdate(), AddUndo() still checks changes and sets the modified flag
// but creates no records.
int TCustomVyHexEditor::UndoBeginUpdate()
{
    return m_undoStorage->BeginUpdate();
}

int TCustomVyHexEditor::UndoEndUpdate()
{
    return m_undoStorage->EndUpdate();
}

bool TCustomVyHexEditor::Undo()
{
    return m_undoStorage->Undo();
}

bool TCustomVyHexEditor::Redo()
{
    return m_undoStorage->Redo();
}

void TCustomVyHexEditor::ResetUndo()
{
    m_undoStorage->Reset(true);
}

// For this kind the count is a number of existing undo records, not of bytes.
void TCustomVyHexEditor::CombineUndo(int ACount, const QString &sDesc)
{
    AddUndo(ufKindCombined, sDesc, 0, ACount, 0);
}

// Call this before touching the data, as SetDataSize() does: a refused change throws here and
// leaves the bytes as they were. With an undo update open, only the check and the modified flag
// remain.
void TCustomVyHexEditor::AddUndo(TVyHUndoFlag aKind, const QString &UndoDesc, qint64 APosition, qint64 ACount,
                                 qint64 AReplaceCount)
{
    if (!IsChangeAllowed(aKind, ACount, AReplaceCount))
        throw EVyHexEditor(QStringLiteral("Cannot update undo storage"));
    if (m_undoStorage->UpdateCount() == 0) {
        if (!UndoRecordFits(APosition, ACount, AReplaceCount, GetCursorPos(), m_selection.end()))
            throw EVyHexEditor(QStringLiteral("Cannot update undo storage"));
        m_undoStorage->CreateUndo(aKind, APosition, ACount, AReplaceCount, UndoDesc);
    }
    m_modified = true;
}

bool TCustomVyHexEditor::IsChangeAllowed(TVyHUndoFlag aKind, qint64 ACount, qint64 AReplaceCount)
{
    // Empty data has nothing to remove or replace, so only kinds that bring in data pass at first.
    bool allowed = DataSize() != 0 || aKind == ufKindInsertBuffer || aKind == ufKindAppendBuffer
                   || aKind == ufKindAllData;
    if (allowed && m_fixedFileSize && !m_fixedFileSizeOverride) {
        switch (aKind) {
        case ufKindByteRemoved:
        case ufKindInsertBuffer:
        case ufKindAppendBuffer:
        case ufKindNibbleInsert:
        case ufKindNibbleDelete:
            allowed = false;
            break;
        case ufKindReplace:
            // With a fixed size, replacing 4 bytes by 4 is allowed, 4 by 3 is not.
            allowed = ACount == AReplaceCount;
            break;
        default:
            break;
        }
    }
    // Combining changes no bytes, so it is allowed even on empty data if there are enough records
    // to join.
    if (!allowed && aKind == ufKindCombined)
        allowed = m_undoStorage->Count() >= ACount;
    return allowed;
}

void TCustomVyHexEditor::GetOwnerDataByte(quint8 &Data, qint64 Offset)
{
    Data = 0;
    if (OnData)
        OnData(this, Offset, Data);
}

void TCustomVyHexEditor::NotifySelectionChanged()
{
    // Only the first change since the last delivery posts an event; later ones just raise the
    // counter. Three changes in one handler thus lead to a single OnSelectionChanged call.
    if (m_selectionChangedCount++ == 0)
        QCoreApplication::postEvent(this, new QEvent(SelectionChangedEventType()));
}

void TCustomVyHexEditor::customEvent(QEvent *event)
{
    if (isCaretEvent(event)) {
        UpdateCaretPos();
        return;
    }
    if (event->type() != SelectionChangedEventType()) {
        HexGrid::customEvent(event);
        return;
    }
    // The counter stays above 0 while the handler runs, so a selection change made by the handler
    // posts no further event.
    const int count = m_selectionChangedCount;
    try {
        if (count != 0 && OnSelectionChanged)
            OnSelectionChanged(this);
    } catch (const std::exception &error) {
        // A handler's error stops here: it must not cross the event loop.
        WinMsgBox(QString::fromUtf8(error.what()), QStringLiteral("Kavrin"), this, MB_OK | MB_ICONERROR);
    }
    // Reset also while no handler is assigned, so that the next change posts again and a
    // handler assigned later hears it.
    m_selectionChangedCount = 0;
}

// A change of data also counts as a change of selection, so listeners of either kind can refresh
// what they show.
void TCustomVyHexEditor::NotifyChanged()
{
    if (OnChange)
        OnChange(this);
    NotifySelectionChanged();
}

void TCustomVyHexEditor::CheckBeforeSave()
{
    if (m_isFileReadonly)
        throw EFOpenError(QStringLiteral("Cannot save readonly file %1.").arg(m_fileName));
}

void TCustomVyHexEditor::NotifyBookmarkChanged()
{
    if (OnBookmarkChanged)
        OnBookmarkChanged(this);
}

void TCustomVyHexEditor::PropsChanged(void *Sender)
{
    Q_UNUSED(Sender)
    repaint();
}

void TCustomVyHexEditor::PropsChanged_CalcSize(void *Sender)
{
    // For properties that affect cell sizes as well as colours: the sizes must be known before
    // painting.
    Q_UNUSED(Sender)
    CalcSizes();
    repaint();
}

bool TCustomVyHexEditor::CanFocus() const
{
    const QWidget *form = window();
    // The editor can be a window of its own; then there is no surrounding form to check.
    if (form != this && (!form->isEnabled() || !form->isVisible()))
        return false;
    return true;
}

// Takes the place of QWidget's repaint(), which would paint at once. This only schedules the
// viewport, so several setters in a row cost one painting.
void TCustomVyHexEditor::repaint()
{
    viewport()->update();
}

void TCustomVyHexEditor::TopLeftChanged()
{
    // The caret is placed in client pixels and must follow when the grid scrolls beneath it.
    UpdateCaretPos();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TCustomVyHexEditor::changeEvent(QEvent *event)
{
    HexGrid::changeEvent(event);
    // A new font changes the cell sizes; the caret's shape is renewed only with the focus, as it
    // is not shown otherwise.
    if (event->type() == QEvent::FontChange) {
        CalcSizes();
        if (hasFocus())
            CreateCaretShape();
    }
}

void TCustomVyHexEditor::resizeEvent(QResizeEvent *event)
{
    HexGrid::resizeEvent(event);
    if (m_autoBytesPerRow)
        AutoAdjustBytesPerRow();
    postCaretUpdate();
}

// --- properties of the data and the editing state ---------------------------------------------

void TCustomVyHexEditor::SetAppearance(const THexEditorAppearance &value)
{
    m_appearance.Assign(value);
    CalcSizes();
    repaint();
}

void TCustomVyHexEditor::SetTranslation(TVyHTranslationKind value)
{
    // Going back to tkAsIs stays possible in unicode mode, so a translation can be switched off
    // there.
    if (m_layout.unicode && value != tkAsIs)
        throw EVyHexEditor(QStringLiteral("Translations cannot be used in unicode mode"));
    m_translation = value;
    repaint();
}

void TCustomVyHexEditor::SetUnicodeBigEndian(bool value)
{
    if (m_unicodeBigEndian == value)
        return;
    m_unicodeBigEndian = value;
    if (m_layout.unicode)
        repaint();
}

void TCustomVyHexEditor::SetFocusFrame(bool value)
{
    m_focusFrame = value;
    repaint();
}

void TCustomVyHexEditor::SetSwapNibbles(bool value)
{
    if (m_swapNibbles == value)
        return;
    m_swapNibbles = value;
    repaint();
}

void TCustomVyHexEditor::SetMaskChar(char value)
{
    if (m_maskChar == value)
        return;
    m_maskChar = value;
    repaint();
}

void TCustomVyHexEditor::SetMaskedChars(const std::bitset<256> &value)
{
    if (m_maskedChars == value)
        return;
    m_maskedChars = value;
    repaint();
}

void TCustomVyHexEditor::SetNoSizeChange(bool value)
{
    // Insert mode is really switched off, not just masked: lifting the fixed size later does not
    // bring it back.
    if (value)
        SetInsertMode(false);
    m_fixedFileSize = value;
}

void TCustomVyHexEditor::SetAllowInsertMode(bool value)
{
    if (!value)
        SetInsertMode(false);
    m_allowInsertMode = value;
}

// The mode in effect, not just the switch: a fixed size, a read-only view or disallowed inserting
// overrides m_insertModeOn without clearing it.
bool TCustomVyHexEditor::InsertMode() const
{
    return m_insertModeOn && !m_fixedFileSize && m_allowInsertMode && !m_readOnlyView;
}

void TCustomVyHexEditor::SetInsertMode(bool value)
{
    // Switching on is ignored without an error when something forbids it; switching off always
    // works.
    if (value == m_insertModeOn || (value && (m_fixedFileSize || !m_allowInsertMode || m_readOnlyView)))
        return;
    // Cell and field are read before the switch, while the grid still has the rows they refer to.
    const qint64 cursor = PositionAtCell(Col(), Row());
    const bool inText = m_posInCharField;
    m_insertModeOn = value;
    if (DataSize() > 0) {
        SetRowCount(m_layout.rowCount(DataSize(), InsertMode()));
        // Insert mode lets the cursor stand just after the data. With 16 bytes, a cursor on
        // position 16 moves back to 15 when the mode ends.
        if (!value && cursor >= DataSize())
            moveCursorTo(DataSize() - 1, inText);
    }
    m_modifiedBytes.clear();
    if (m_caretKind == ckAuto && hasFocus())
        CreateCaretShape();
    repaint();
}

void TCustomVyHexEditor::SetHideSelection(bool value)
{
    if (m_hideSelection == value)
        return;
    m_hideSelection = value;
    if (!hasFocus() && m_selection.exists())
        repaint();
}

void TCustomVyHexEditor::SetShowPositionIfNotFocused(bool value)
{
    if (m_showPositionIfNotFocused == value)
        return;
    m_showPositionIfNotFocused = value;
    repaint();
}

void TCustomVyHexEditor::SetBookmarkBitmap(const QImage &value)
{
    // Checked before anything is stored, so a wrong image leaves the old one in use. A null image
    // is no error: it brings back the default.
    if (!value.isNull() && !IsValidBookmarkBitmap(value))
        throw EVyHexEditor(QStringLiteral("Invalid bookmark bitmap (must be 10 x 200 px)"));
    m_bookmarkBitmap = value.isNull() ? DefaultBookmarkBitmap() : value;
    // The single images are cut once here and must be renewed together with the bitmap.
    m_bookmarkImages = CutBookmarkImages(m_bookmarkBitmap);
    repaint();
}

void TCustomVyHexEditor::SetOwnerData(bool value)
{
    m_ownerData = value;
    // The size is unknown until the owner gives it through SetDataSize(). The read-only view also
    // keeps insert mode, undo and redo off.
    m_ownerDataSize = 0;
    m_readOnlyView = true;
    AdjustMetrics();
}

bool TCustomVyHexEditor::CanUndo() const
{
    return m_undoStorage->CanUndo() && !m_readOnlyView;
}

bool TCustomVyHexEditor::CanRedo() const
{
    return m_undoStorage->CanRedo() && !m_readOnlyView;
}

void TCustomVyHexEditor::SetInCharField(bool value)
{
    if (DataSize() == 0 || value == InCharField())
        return;
    // Moves to the cell showing the same byte in the other field, so the position in the data
    // stays the same.
    MoveColRow(OtherFieldCol(Col()), Row(), true, true);
}

QString TCustomVyHexEditor::UndoDescription() const
{
    if (m_undoStorage->Count() == 0)
        return QStringLiteral("No undo");
    return m_undoStorage->Description();
}

void TCustomVyHexEditor::SetReadOnlyFile(bool value)
{
    // Can only set the flag; passing false has no effect.
    if (value)
        m_isFileReadonly = true;
}

bool TCustomVyHexEditor::Modified() const
{
    // Empty data counts as modified only if the file exists, since emptying a file is a change
    // worth saving and an untouched empty buffer is not.
    return m_modified && (DataSize() > 0 || QFile::exists(m_fileName));
}

// Clearing the flag makes the present data the new starting point: the undo history and the marks
// of changed bytes are dropped with it.
void TCustomVyHexEditor::SetModified(bool value)
{
    m_modified = value;
    if (value)
        return;
    m_undoStorage->Reset(true);
    m_modifiedBytes.clear();
    repaint();
}

qint64 TCustomVyHexEditor::DataSize() const
{
    return m_ownerData ? m_ownerDataSize : m_dataStorage.Size();
}

// Cuts the data or extends it with the fill byte, as one step that can be undone. From 100 to 80
// it records 20 bytes removed at 80; from 80 to 100, 20 bytes appended at 80. In owner data mode
// only the stated size changes.
void TCustomVyHexEditor::SetDataSize(qint64 value)
{
    if (value < 0)
        throw EVyHexEditor(QStringLiteral("Invalid data size"));
    if (m_ownerData) {
        m_ownerDataSize = value;
        AdjustMetrics();
        return;
    }
    const qint64 oldSize = m_dataStorage.Size();
    if (value == oldSize)
        return;
    // Filling empty data and emptying it completely are allowed despite a fixed size.
    if (oldSize != 0 && value != 0 && m_fixedFileSize && !m_fixedFileSizeOverride)
        throw EVyHexEditor(QStringLiteral("Cannot change fixed filesize"));
    // The fixed size is suspended for this change only, also when it fails.
    const auto restoreOverride = qScopeGuard([this, saved = m_fixedFileSizeOverride] { m_fixedFileSizeOverride = saved; });
    m_fixedFileSizeOverride = true;
    // Read before the change, because afterwards the position may no longer exist.
    const qint64 cursor = GetCursorPos();
    reserveData(value - oldSize);
    if (value < oldSize)
        AddUndo(ufKindByteRemoved, QString(), value, oldSize - value, 0);
    else
        AddUndo(ufKindAppendBuffer, QString(), oldSize, value - oldSize, 0);
    // Comes after AddUndo(), so that the bytes about to be cut still exist while the record is
    // made.
    m_dataStorage.SetSize(value);
    if (value > oldSize)
        std::memset(m_dataStorage.GetAddress(oldSize, value - oldSize), m_setDataSizeFillByte, size_t(value - oldSize));
    m_modified = true;
    AdjustMetrics();
    // Also a cursor on the position just after the data, which only insert mode keeps.
    if (cursor > value || (cursor == value && !InsertMode())) {
        ResetSelection(false);
        // After a cut from 100 to 80 a cursor on 90 goes to the end of the data. With no bytes
        // left and no insert mode there is no end to seek, so it goes to the start.
        if (value > 0 || InsertMode())
            SeekToEOF();
        else
            moveCursorToStart();
    }
}

int TCustomVyHexEditor::CurrentValue()
{
    const qint64 position = PositionAtCell(Col(), Row());
    // Past the data there is no byte; -1 cannot be mistaken for a value, which lies in 0 to 255.
    if (position >= DataSize())
        return -1;
    return GetDataAt(position);
}

const char *TCustomVyHexEditor::HexChars() const
{
    // Indexed by a nibble, 0 to 15: entry 10 is a or A.
    return m_hexLowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
}
