/*
 * Keeps the editor's undo history as one byte stream of variable-length records, plus a single
 * redo step. CreateUndo has to run before the edit, because it saves the old bytes and the editor
 * state. Undo reads the newest record, captures the present state with makeRedo, reverts the data
 * with undoData, brings back cursor and settings with restoreState, and sets the record aside so
 * that Redo can append it again. A combined record tells how many steps before it belong together.
 * Each record's length stands at both of its ends, so the stream can be walked from either side.
 */
#include "fileinfo/hexeditor/undohistory.h"

#include "fileinfo/hexeditor/hexeditor.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

// Kinds and flags are bit numbers within one 32-bit word, the kinds taking the lowest bits.
constexpr quint32 flagBit(TVyHUndoFlag flag)
{
    return 1u << flag;
}

// Start, end and anchor of a selection, 32 bits each.
constexpr int kSelectionSize = 12;
constexpr int kTrailerSize = 4;
constexpr int kLastKind = ufKindAllData;
// Borrows the bit number of a flag, so it cannot be mistaken for one of the kinds that kindOf
// searches.
constexpr int kNoUndoKind = ufFlagByte1Changed;

// The lowest kind bit that is set wins. A word without a kind bit gives kNoUndoKind, whatever
// flags it carries.
[[nodiscard]] int kindOf(quint32 flags)
{
    for (int kind = 0; kind <= kLastKind; ++kind) {
        if (flags & (1u << kind))
            return kind;
    }
    return kNoUndoKind;
}

// Appends and reads little-endian values at explicit offsets of a byte block.
void putI32(std::vector<quint8> &bytes, size_t at, qint32 value)
{
    // bytes.data() + at may be unaligned, as with the header field at offset 25; Qt's endian
    // functions accept such addresses.
    qToLittleEndian<qint32>(value, bytes.data() + at);
}

void putU32(std::vector<quint8> &bytes, size_t at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

[[nodiscard]] qint32 getI32(const std::vector<quint8> &bytes, qint64 at)
{
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

[[nodiscard]] quint32 getU32(const std::vector<quint8> &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

void appendI32(std::vector<quint8> &bytes, qint32 value)
{
    bytes.resize(bytes.size() + 4);
    putI32(bytes, bytes.size() - 4, value);
}

} // namespace

QString TVyHUndoStorage::KindText(int kind)
{
    // The kind is the index, so the texts must stay in the order of the kind values and reach up
    // to kNoUndoKind, the upper end of the clamp.
    static const std::array<QString, 12> texts = {
        QStringLiteral("Change byte(s)"), QStringLiteral("Remove data"),           QStringLiteral("Insert buffer"),
        QStringLiteral("Replace"),        QStringLiteral("Append buffer"),         QStringLiteral("Insert nibble"),
        QStringLiteral("Delete nibble"),  QStringLiteral("Convert"),               QStringLiteral("Cursor movement"),
        QStringLiteral("Multiple modification"), QStringLiteral("All data saved"), QStringLiteral("No undo")};
    return texts[size_t(std::clamp(kind, 0, kNoUndoKind))];
}

TVyHUndoStorage::TVyHUndoStorage(TCustomVyHexEditor &editor)
    : m_editor(editor)
{
}

TVyHUndoStorage::~TVyHUndoStorage() = default;

// Forgets the undo records and also any open BeginUpdate bracket. Without resetRedo the redo step
// survives, which removeNewest relies on when Undo takes the last record.
void TVyHUndoStorage::Reset(bool resetRedo)
{
    m_stream.clear();
    m_count = 0;
    m_updateCount = 0;
    m_combinedStepRecords = 0;
    m_description.clear();
    if (resetRedo)
        ResetRedo();
}

void TVyHUndoStorage::Clear()
{
    Reset(true);
    // Clearing a vector keeps its capacity; this asks for the memory to be released too.
    m_stream.shrink_to_fit();
}

void TVyHUndoStorage::ResetRedo()
{
    m_redo.reset();
    m_lastUndo.clear();
    m_lastUndoDesc.clear();
}

int TVyHUndoStorage::BeginUpdate()
{
    // Calls nest. While the count is above 0, CreateUndo records nothing and CanUndo is false.
    return ++m_updateCount;
}

int TVyHUndoStorage::EndUpdate()
{
    // Reset can zero the count inside a bracket, so the EndUpdate that follows must not take it
    // below 0.
    m_updateCount = std::max(m_updateCount - 1, 0);
    return m_updateCount;
}

bool TVyHUndoStorage::CanUndo() const
{
    return m_count > 0 && m_updateCount == 0 && !m_stream.empty();
}

// A positive value is stored without touching the stream; zero or less empties the undo history
// but keeps the redo step.
void TVyHUndoStorage::SetCount(int value)
{
    m_count = value;
    if (value <= 0)
        Reset(false);
}

// Shrinking cuts at the newest end. The new size has to fall on a record boundary, because
// newestStart takes the last four bytes for a record length.
void TVyHUndoStorage::SetSize(qint64 size)
{
    m_stream.resize(size_t(std::max<qint64>(size, 0)));
    if (size < kHeaderSize + 1)
        m_count = 0;
}

TVyHUndoFlag TVyHUndoStorage::UndoKind() const
{
    // The smallest record is longer than a header plus one buffer byte, so a shorter stream cannot
    // hold one.
    if (qint64(m_stream.size()) < kHeaderSize + 1)
        return TVyHUndoFlag(kNoUndoKind);
    return TVyHUndoFlag(kindOf(getU32(m_stream, newestStart() + 4)));
}

// Describes the editor as it is at the call: for CreateUndo that is the state before the edit, for
// makeRedo the state before the undo. The caller fills in position and counts.
TVyHUndoStorage::Header TVyHUndoStorage::currentState(TVyHUndoFlag kind) const
{
    TCustomVyHexEditor &editor = m_editor;
    Header header;
    header.flags = flagBit(kind);
    // The digit flag is set only outside the text field. Column 3 is the second digit of the first
    // byte, as (3 - 2) % 2 is 1.
    if (editor.InCharField())
        header.flags |= flagBit(ufFlagInCharField);
    else if ((editor.Col() - HexLayout::kFirstDataCol) % 2 == 1)
        header.flags |= flagBit(ufFlag2ndByteCol);
    if (editor.InsertMode())
        header.flags |= flagBit(ufFlagInsertMode);
    if (editor.UnicodeChars())
        header.flags |= flagBit(ufFlagIsUnicode);
    if (editor.UnicodeBigEndian())
        header.flags |= flagBit(ufFlagIsUnicodeBigEndian);
    if (editor.m_modified)
        header.flags |= flagBit(ufFlagModified);
    header.curPos = qint32(editor.cursorDataPosition());
    header.translation = editor.Translation();
    header.bytesPerUnit = editor.BytesPerUnit();
    return header;
}

// Records one step while the data is still unchanged. For a replacement, count is the length of
// the new bytes and replaceCount that of the old ones; for a combined record, count is the number
// of preceding steps to undo with it.
void TVyHUndoStorage::CreateUndo(TVyHUndoFlag kind, qint64 position, qint64 count, qint64 replaceCount,
                                 const QString &description)
{
    if (m_updateCount >= 1)
        return;
    TCustomVyHexEditor &editor = m_editor;
    Header header = currentState(kind);
    header.pos = quint32(position);
    header.count = quint32(count);
    header.replCount = quint32(replaceCount);
    const QByteArray descriptionBytes = description.toUtf8();
    if (!description.isEmpty())
        header.flags |= flagBit(ufFlagHasDescription);
    const HexSelection &selection = editor.Selection();
    if (selection.exists())
        header.flags |= flagBit(ufFlagHasSelection);

    // The record is completed in a local vector before the history is touched. If building it
    // throws out of this method, the stream and the redo step are still as they were.
    std::vector<quint8> record;
    ReportingOutOfMemory([&] {
        std::vector<quint8> buffer;
        const auto saveData = [&](qint64 from, qint64 bytes) {
            buffer.resize(size_t(bytes));
            editor.ReadBuffer(buffer.data(), from, bytes);
        };
        // Saves what undoData will need. Inserting and appending fall to the default, because
        // their undo just deletes bytes and needs only position and count.
        switch (kind) {
        case ufKindBytesChanged:
        case ufKindByteRemoved:
        case ufKindConvert:
            saveData(position, count);
            break;
        case ufKindReplace:
            saveData(position, replaceCount);
            break;
        case ufKindNibbleInsert:
        case ufKindNibbleDelete:
            saveData(position, 1);
            break;
        case ufKindAllData:
            saveData(0, editor.DataSize());
            break;
        case ufKindCombined: {
            // The text is stored behind a single length byte, which limits it to 255 bytes;
            // recordDescription reads it back in this form.
            const QByteArray text = descriptionBytes.left(255);
            buffer.push_back(quint8(text.size()));
            buffer.insert(buffer.end(), text.begin(), text.end());
            break;
        }
        default:
            break;
        }
        if (kind == ufKindBytesChanged || kind == ufKindNibbleInsert || kind == ufKindNibbleDelete
            || kind == ufKindCombined) {
            if (editor.HasChanged(position))
                header.flags |= flagBit(ufFlagByte1Changed);
        }
        // The second mark is kept for two-byte changes only, matching the count == 2 test in
        // undoData.
        if (kind == ufKindBytesChanged && count == 2 && editor.HasChanged(position + 1))
            header.flags |= flagBit(ufFlagByte2Changed);
        // Every record holds at least one buffer byte. The length checks against kHeaderSize + 1
        // in newestStart, steps and Undo build on this.
        if (buffer.empty())
            buffer.push_back(0);

        // Reserves the header space now and fills it last, since the length and some flags are
        // settled only after the other parts. Description, then selection, then trailer is the
        // order that readRecord takes apart from the back.
        record.resize(kHeaderSize);
        record.insert(record.end(), buffer.begin(), buffer.end());
        if (!description.isEmpty()) {
            record.insert(record.end(), descriptionBytes.begin(), descriptionBytes.end());
            appendI32(record, qint32(descriptionBytes.size()));
        }
        if (selection.exists()) {
            appendI32(record, qint32(selection.start()));
            appendI32(record, qint32(selection.end()));
            appendI32(record, qint32(selection.anchor()));
        }
        // The trailer counts towards the length, so it is appended as 0 and overwritten once the
        // size is final.
        appendI32(record, 0);
        header.dataLen = qint32(record.size());
        putI32(record, 0, header.dataLen);
        putU32(record, 4, header.flags);
        putI32(record, 8, header.curPos);
        putU32(record, 12, header.pos);
        putU32(record, 16, header.count);
        putU32(record, 20, header.replCount);
        record[24] = header.translation;
        putI32(record, 25, header.bytesPerUnit);
        putI32(record, record.size() - kTrailerSize, header.dataLen);
    });

    // A new change makes the undone step impossible to reapply, as the data it was taken from is
    // about to differ.
    ResetRedo();
    m_description = description.isEmpty() ? KindText(kind) : description;
    // Trimming comes before appending, so the new record itself is never dropped, even if it alone
    // exceeds the limit. The stream may therefore end up larger than MaxUndo by that record.
    trimToMaxUndo();
    appendRecord(record);
    // Replaces the cursor and selection in the new record with the given ones, so that undo
    // returns there rather than to the present cursor.
    if (kind == ufKindSelection)
        StoreUndoSelection(position, count);
}

// Drops the oldest steps until the stream fits MaxUndo; a limit of 0 or less means no limit. Whole
// steps go at once, because a combined record that lost some of its parts would undo unrelated
// steps instead.
void TVyHUndoStorage::trimToMaxUndo()
{
    const qint64 maxUndo = m_editor.MaxUndo();
    if (maxUndo <= 0 || m_count <= 0 || qint64(m_stream.size()) <= maxUndo)
        return;
    // Without a readable chain of lengths no record boundary is known, so the whole history is
    // given up.
    const std::optional<std::vector<Step>> all = steps();
    if (!all) {
        m_stream.clear();
        m_count = 0;
        return;
    }
    // The records of an open combined step stay, whatever they weigh: they are its parts.
    const int firstHeld = std::max(m_count - m_combinedStepRecords, 0);
    qint64 cut = 0;
    int records = 0;
    // With a limit of 100 and steps ending at 60, 90 and 150, the first cut leaves 90 bytes and
    // the loop stops there. It also stops before a step that would reach into the held records.
    for (const Step &step : *all) {
        if (qint64(m_stream.size()) - cut <= maxUndo || records + step.records > firstHeld)
            break;
        cut = step.end;
        records += step.records;
    }
    m_stream.erase(m_stream.begin(), m_stream.begin() + cut);
    m_count = std::max(m_count - records, 0);
}

// Walks the stream from the oldest record by the leading lengths and groups records as Undo would
// take them. Three changes followed by a combined record with count 3 become one step of 4
// records. A length too small or beyond the stream gives nullopt.
std::optional<std::vector<TVyHUndoStorage::Step>> TVyHUndoStorage::steps() const
{
    std::vector<Step> found;
    const qint64 size = qint64(m_stream.size());
    for (qint64 at = 0; at < size;) {
        const qint64 length = size - at < 4 ? 0 : getI32(m_stream, at);
        if (length < kHeaderSize + 1 || length > size - at)
            return std::nullopt;
        Step step{at + length, 1};
        if (kindOf(getU32(m_stream, at + 4)) == ufKindCombined) {
            // Undo takes the combined record's count of steps before it along.
            for (quint32 parts = getU32(m_stream, at + 16); parts > 0 && !found.empty(); --parts) {
                // The step taken in may itself be a combined one, so its record count is added
                // rather than 1.
                step.records += found.back().records;
                found.pop_back();
            }
        }
        found.push_back(step);
        at += length;
    }
    return found;
}

// Calls nest, and only the outermost one starts the count of records that trimToMaxUndo must hold
// back.
void TVyHUndoStorage::BeginCombinedStep()
{
    if (m_combinedStepDepth++ == 0)
        m_combinedStepRecords = 0;
}

// After the outermost call the parts may be trimmed again. The combined record has to be created
// before it, since CreateUndo trims first and could otherwise cut away the parts it is meant to
// join.
void TVyHUndoStorage::EndCombinedStep()
{
    if (m_combinedStepDepth > 0 && --m_combinedStepDepth == 0)
        m_combinedStepRecords = 0;
}

// The common way into the stream for CreateUndo and Redo, which keeps the record count and the
// count of the open combined step in line with the bytes.
void TVyHUndoStorage::appendRecord(const std::vector<quint8> &record)
{
    ReportingOutOfMemory([&] { m_stream.insert(m_stream.end(), record.begin(), record.end()); });
    ++m_count;
    if (m_combinedStepDepth > 0)
        ++m_combinedStepRecords;
}

// Finds the newest record from the length in its trailer, without walking the stream. It needs at
// least four bytes in the stream, and gives -1 when the length cannot be right.
qint64 TVyHUndoStorage::newestStart() const
{
    const qint64 size = qint64(m_stream.size());
    const qint64 length = getI32(m_stream, size - kTrailerSize);
    return length < kHeaderSize + 1 || length > size ? -1 : size - length;
}

TVyHUndoStorage::Record TVyHUndoStorage::readRecord(qint64 start) const
{
    Record record;
    Header &h = record.header;
    h.dataLen = getI32(m_stream, start);
    h.flags = getU32(m_stream, start + 4);
    h.curPos = getI32(m_stream, start + 8);
    h.pos = getU32(m_stream, start + 12);
    h.count = getU32(m_stream, start + 16);
    h.replCount = getU32(m_stream, start + 20);
    h.translation = m_stream[size_t(start + 24)];
    h.bytesPerUnit = getI32(m_stream, start + 25);
    // tail moves backwards from the trailer over the optional parts, in reverse order of writing.
    // What then lies between the header and tail is the saved buffer.
    qint64 tail = start + h.dataLen - kTrailerSize;
    if (h.flags & flagBit(ufFlagHasSelection)) {
        tail -= kSelectionSize;
        record.hasSelection = true;
        record.selStart = getI32(m_stream, tail);
        record.selEnd = getI32(m_stream, tail + 4);
        record.selAnchor = getI32(m_stream, tail + 8);
    }
    if (h.flags & flagBit(ufFlagHasDescription)) {
        // The description's length follows its text, so it is read first and shows where the text
        // begins.
        const qint32 length = getI32(m_stream, tail - 4);
        tail -= 4 + length;
        record.description = QString::fromUtf8(reinterpret_cast<const char *>(m_stream.data() + tail), length);
    }
    const qint64 bufferStart = start + kHeaderSize;
    record.buffer.assign(m_stream.begin() + bufferStart, m_stream.begin() + std::max(tail, bufferStart));
    return record;
}

QString TVyHUndoStorage::recordDescription(const Record &record) const
{
    const int kind = kindOf(record.header.flags);
    // A combined record has its own text inside the buffer, behind the length byte. With a length
    // of 0 the record's description or the kind's text is used.
    if (kind == ufKindCombined && !record.buffer.empty() && record.buffer[0] > 0) {
        const int length = std::min<int>(record.buffer[0], int(record.buffer.size()) - 1);
        return QString::fromUtf8(reinterpret_cast<const char *>(record.buffer.data() + 1), length);
    }
    if (!record.description.isEmpty())
        return record.description;
    return KindText(kind);
}

// Drops the newest record without reverting the data.
void TVyHUndoStorage::RemoveLastUndo()
{
    // Redo would re-apply the undone step and then put back the record removed here, which
    // describes another change: the history would no longer match the data.
    removeNewest();
    ResetRedo();
}

// Takes the newest record off the stream and keeps its bytes and description, so that Redo can
// append them again. The redo step itself is left alone.
void TVyHUndoStorage::removeNewest()
{
    if (qint64(m_stream.size()) >= kHeaderSize + 1) {
        // An unusable trailer gives -1, which becomes 0 here, so the entire stream is removed.
        const qint64 start = std::max<qint64>(newestStart(), 0);
        m_lastUndo.assign(m_stream.begin() + start, m_stream.end());
        m_lastUndoDesc = m_description;
        m_stream.resize(size_t(start));
        if (m_count > 0)
            --m_count;
    }
    // m_description belongs to the newest record, so it is read again from the one now at the end.
    // If there is none, the undo side is reset.
    if (qint64(m_stream.size()) >= kHeaderSize + 1 && m_count > 0) {
        const qint64 start = newestStart();
        if (start >= 0) {
            m_description = recordDescription(readRecord(start));
            return;
        }
    }
    Reset(false);
}

// Overwrites cursor and selection of the newest record. Position 10 with count 4 stores 10 .. 13
// with the anchor at 10; count 0 stores the end as -1, which restoreState takes as a plain cursor
// move.
void TVyHUndoStorage::StoreUndoSelection(qint64 position, qint64 count)
{
    if (!CanUndo())
        return;
    const qint64 start = newestStart();
    if (start < 0)
        return;
    quint32 flags = getU32(m_stream, start + 4);
    if (!(flags & flagBit(ufFlagHasSelection))) {
        // Makes room just before the trailer, where readRecord looks for the selection. The record
        // grows by 12 bytes, so the lengths at both ends have to be rewritten.
        ReportingOutOfMemory([&] { m_stream.insert(m_stream.end() - kTrailerSize, kSelectionSize, 0); });
        flags |= flagBit(ufFlagHasSelection);
        const qint32 length = qint32(m_stream.size() - size_t(start));
        putI32(m_stream, size_t(start), length);
        putU32(m_stream, size_t(start + 4), flags);
        putI32(m_stream, m_stream.size() - kTrailerSize, length);
    }
    putI32(m_stream, size_t(start + 8), qint32(position));
    const size_t selection = m_stream.size() - kTrailerSize - kSelectionSize;
    putI32(m_stream, selection, qint32(position));
    putI32(m_stream, selection + 4, qint32(count == 0 ? -1 : position + count - 1));
    putI32(m_stream, selection + 8, qint32(position));
}

// Reverts the newest step, or for a combined record all steps it covers. Returns false when
// nothing can be undone or the newest record cannot be located.
bool TVyHUndoStorage::Undo()
{
    if (!CanUndo()) {
        Reset(false);
        return false;
    }
    const qint64 start = qint64(m_stream.size()) < kHeaderSize + 1 ? -1 : newestStart();
    if (start < 0) {
        Reset(true);
        return false;
    }
    // This is a copy, so it stays valid while the stream shrinks below, including through the
    // nested calls.
    const Record record = readRecord(start);
    const int kind = kindOf(record.header.flags);
    if (kind == ufKindCombined) {
        // The combined record goes first, so that its parts become the newest records for the
        // nested calls.
        removeNewest();
        for (quint32 i = 0; i < record.header.count && CanUndo(); ++i)
            Undo();
        // The nested calls leave a redo step for the last part only. Reapplying that part alone
        // would not bring back the combined step, so it is dropped.
        ResetRedo();
        return true;
    }
    // The order matters: makeRedo reads the data before undoData changes it, restoreState places
    // the cursor in the reverted data, and the record leaves the stream last.
    makeRedo(record);
    undoData(record);
    restoreState(record.header, record.hasSelection, record.selStart, record.selEnd, record.selAnchor);
    removeNewest();
    return true;
}

// Captures what Redo needs to repeat the change. Each call replaces the step from before, so only
// the most recent undo can be redone. A removal saves no bytes, as repeating it takes only
// position and count.
void TVyHUndoStorage::makeRedo(const Record &record)
{
    TCustomVyHexEditor &editor = m_editor;
    const int kind = kindOf(record.header.flags);
    RedoStep redo;
    redo.header = currentState(TVyHUndoFlag(kind));
    redo.header.flags &= ~flagBit(ufFlagHasSelection);
    redo.header.pos = record.header.pos;
    redo.header.count = record.header.count;
    redo.header.replCount = record.header.replCount;
    const qint64 pos = record.header.pos;
    const auto saveData = [&](qint64 from, qint64 bytes) {
        redo.buffer.resize(size_t(bytes));
        editor.ReadBuffer(redo.buffer.data(), from, bytes);
    };
    switch (kind) {
    case ufKindBytesChanged:
    case ufKindConvert:
    case ufKindInsertBuffer:
    case ufKindReplace:
        saveData(pos, record.header.count);
        break;
    case ufKindAppendBuffer:
        // Undo cuts everything from pos onwards, so all of that is saved.
        saveData(pos, editor.DataSize() - pos);
        break;
    case ufKindNibbleInsert:
    case ufKindNibbleDelete:
    case ufKindAllData:
        // These kinds are redone by restoring the full contents, and count then carries the size
        // to which Redo resizes the data.
        saveData(0, editor.DataSize());
        redo.header.count = quint32(editor.DataSize());
        break;
    default:
        break;
    }
    if (editor.HasChanged(pos))
        redo.header.flags |= flagBit(ufFlagByte1Changed);
    if (editor.HasChanged(pos + 1))
        redo.header.flags |= flagBit(ufFlagByte2Changed);
    // Undoing shifts bookmarks and may clear some, which shifting back could not recover, so the
    // whole set is kept.
    redo.bookmarks = editor.m_bookmarks.all();
    const HexSelection &selection = editor.Selection();
    redo.selStart = selection.start();
    redo.selEnd = selection.end();
    redo.selAnchor = selection.anchor();
    m_redo = std::move(redo);
}

// Applies the inverse of each change. Kinds that touch no data, such as a cursor movement, fall to
// the default and are handled by restoreState alone.
void TVyHUndoStorage::undoData(const Record &record)
{
    TCustomVyHexEditor &editor = m_editor;
    const Header &h = record.header;
    const qint64 pos = h.pos;
    const qint64 count = h.count;
    const quint8 *saved = record.buffer.data();
    switch (kindOf(h.flags)) {
    case ufKindBytesChanged:
        editor.WriteBuffer(saved, pos, count);
        editor.SetChanged(pos, h.flags & flagBit(ufFlagByte1Changed));
        if (count == 2)
            editor.SetChanged(pos + 1, h.flags & flagBit(ufFlagByte2Changed));
        break;
    case ufKindByteRemoved:
        editor.InsertRange(saved, pos, count);
        editor.ShiftBookmarks(count, pos);
        editor.cutChangeMarks(pos);
        break;
    case ufKindInsertBuffer:
        // The range is passed with its end first and its start last.
        editor.DeleteRange(editor.Col(), editor.Row(), pos + count, pos);
        editor.ShiftBookmarks(-count, pos + count);
        editor.cutChangeMarks(pos);
        break;
    case ufKindReplace:
        editor.DeleteRange(editor.Col(), editor.Row(), pos + count, pos);
        editor.InsertRange(saved, pos, h.replCount);
        // If 3 new bytes replaced 5 old ones, bookmarks from pos + 3 onwards move by 5 - 3 = 2.
        editor.ShiftBookmarks(qint64(h.replCount) - count, pos + count);
        editor.cutChangeMarks(std::max<qint64>(pos - 1, 0));
        break;
    case ufKindAppendBuffer:
        editor.DeleteRange(editor.Col(), editor.Row(), editor.DataSize(), pos);
        break;
    case ufKindNibbleInsert:
    case ufKindNibbleDelete:
        // Shifts the nibbles the opposite way, then writes the saved first byte back and takes one
        // byte off the end.
        if (kindOf(h.flags) == ufKindNibbleInsert)
            editor.DeleteNibbleAt(pos, true);
        else
            editor.InsertNibbleAt(pos, true);
        editor.WriteBuffer(saved, pos, 1);
        editor.SetChanged(pos, h.flags & flagBit(ufFlagByte1Changed));
        editor.resizeData(editor.DataSize() - 1);
        break;
    case ufKindConvert:
        editor.WriteBuffer(saved, pos, count);
        break;
    case ufKindAllData:
        editor.resizeData(count);
        // Saved empty data has one filler byte in its buffer; with count 0 the minimum keeps that
        // byte from being written.
        editor.WriteBuffer(saved, 0, std::min<qint64>(count, qint64(record.buffer.size())));
        break;
    default:
        break;
    }
}

// Brings back settings, cursor and selection for both Undo and Redo. The data must already have
// its final contents, since the cursor is bounded by its size. The modes are set before the
// cursor, as the cell of a position depends on them.
void TVyHUndoStorage::restoreState(const Header &header, bool restoreSelection, qint64 selStart, qint64 selEnd,
                                   qint64 selAnchor)
{
    TCustomVyHexEditor &editor = m_editor;
    const quint32 flags = header.flags;
    editor.m_modified = flags & flagBit(ufFlagModified);
    editor.SetInsertMode(flags & flagBit(ufFlagInsertMode));
    const bool unicode = flags & flagBit(ufFlagIsUnicode);
    try {
        editor.SetUnicodeChars(unicode);
        if (!unicode)
            editor.SetTranslation(TVyHTranslationKind(header.translation));
        editor.SetUnicodeBigEndian(flags & flagBit(ufFlagIsUnicodeBigEndian));
        editor.SetBytesPerUnit(header.bytesPerUnit);
    } catch (const EVyHexEditor &) {
        // A layout the restored data no longer allows stays as it is; the data itself is back.
    }
    editor.ResetSelection(false);
    const bool inText = flags & flagBit(ufFlagInCharField);
    // With no data and no insert mode there is no position to place the cursor on, so it goes to
    // the start.
    if (editor.DataSize() > 0 || editor.InsertMode()) {
        int col = 0;
        qint64 row = 0;
        // CellAtPosition gives the first digit of a byte; the flag then moves the cursor one
        // column on. Position 18 at 16 bytes per row is column 6 of row 3, or column 7 for its
        // second digit.
        editor.CellAtPosition(std::clamp<qint64>(header.curPos, 0, editor.lastCursorPosition()), inText, col, row);
        if (!inText && (flags & flagBit(ufFlag2ndByteCol)) && editor.DataSize() > 0)
            ++col;
        editor.MoveColRow(col, row, true, true);
    } else {
        editor.moveCursorToStart();
    }
    if (restoreSelection) {
        // An end of -1 comes from StoreUndoSelection with count 0: there is a cursor position to
        // return to, but nothing to select.
        if (selEnd < 0)
            editor.moveCursorTo(std::clamp<qint64>(selStart, 0, editor.lastCursorPosition()), inText);
        else
            editor.StoreSelection(selEnd, selStart, selAnchor);
    }
    editor.repaint();
    editor.NotifyChanged();
}

// Repeats the step undone last and puts its record back, so that it can be undone again. Returns
// false without a redo step, which is also the case after undoing a combined step.
bool TVyHUndoStorage::Redo()
{
    if (!m_redo)
        return false;
    TCustomVyHexEditor &editor = m_editor;
    // Works on a copy, so that the step's buffer stays valid whatever happens to m_redo during the
    // edits below.
    const RedoStep redo = *m_redo;
    const Header &h = redo.header;
    const qint64 pos = h.pos;
    const quint8 *saved = redo.buffer.data();
    const qint64 savedCount = qint64(redo.buffer.size());
    switch (kindOf(h.flags)) {
    case ufKindBytesChanged:
        editor.WriteBuffer(saved, pos, savedCount);
        break;
    case ufKindByteRemoved:
        editor.DeleteRange(editor.Col(), editor.Row(), pos + h.count, pos);
        break;
    case ufKindInsertBuffer:
        editor.InsertRange(saved, pos, savedCount);
        break;
    case ufKindReplace:
        // replCount is the length of the old bytes that undo brought back; the saved buffer holds
        // the new ones.
        editor.DeleteRange(editor.Col(), editor.Row(), pos + h.replCount, pos);
        editor.InsertRange(saved, pos, savedCount);
        break;
    case ufKindConvert:
        editor.DeleteRange(editor.Col(), editor.Row(), pos + h.count, pos);
        editor.InsertRange(saved, pos, savedCount);
        break;
    case ufKindAppendBuffer:
        editor.AppendRange(saved, savedCount);
        break;
    case ufKindNibbleInsert:
    case ufKindNibbleDelete:
    case ufKindAllData:
        editor.resizeData(h.count);
        editor.WriteBuffer(saved, 0, savedCount);
        break;
    default:
        break;
    }
    // The redo header does not use the selection flag; an end of 0 or more tells whether something
    // was selected.
    restoreState(h, redo.selEnd >= 0, redo.selStart, redo.selEnd, redo.selAnchor);
    // The marks are set once the data is in place, and only for bytes that exist, since the
    // repeated change may have shortened the data.
    if (pos < editor.DataSize())
        editor.SetChanged(pos, h.flags & flagBit(ufFlagByte1Changed));
    if (pos + 1 < editor.DataSize())
        editor.SetChanged(pos + 1, h.flags & flagBit(ufFlagByte2Changed));
    // Puts back the set saved by makeRedo, position by position, which replaces whatever the edits
    // above did to the bookmarks.
    for (int i = 0; i < kBookmarkCount; ++i)
        editor.m_bookmarks.set(i, redo.bookmarks[size_t(i)].mInCharField, redo.bookmarks[size_t(i)].mPosition);
    editor.NotifyBookmarkChanged();
    // The original record is appended as it was. Going through CreateUndo would save the data
    // after the change instead of before it.
    if (!m_lastUndo.empty()) {
        appendRecord(m_lastUndo);
        m_description = m_lastUndoDesc;
    }
    // Comes last, because it also clears m_lastUndo and its description, which were needed just
    // above.
    ResetRedo();
    editor.repaint();
    editor.NotifyChanged();
    return true;
}
