#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"
#include "fileinfo/hexeditor/undostorage.h"

#include <QString>

#include <optional>
#include <vector>

class TCustomVyHexEditor;

// The hex editor's undo history: undo records back to back in one block of bytes, newest last,
// and a one-step redo. A record is packed little-endian and ends with its own length, so the
// newest record is found from the end in two reads:
//   0 DataLen, 4 Flags (bit n = TVyHUndoFlag n), 8 CurPos, 12 Pos, 16 Count, 20 ReplCount
//   (32 bits each), 24 CurTranslation (8 bits), 25 CurBPU (32 bits), 29 the saved bytes (at
//   least one), then with ufFlagHasDescription the description and its length, with
//   ufFlagHasSelection the selection start, end and anchor, and last DataLen again.
// Undo and Redo replay through the editor's unrecorded range operations. Trimming to MaxUndo
// drops whole steps, oldest first: a combined record and the steps it combines go together.
class TVyHUndoStorage final : public HexUndoStorage
{
public:
    // The header and the smallest record (one saved byte, no optional parts).
    static constexpr int kHeaderSize = 29;
    static constexpr int kMinRecordSize = 34;

    explicit TVyHUndoStorage(TCustomVyHexEditor &editor);
    ~TVyHUndoStorage() override;

    void Reset(bool resetRedo) override;
    void Clear() override;
    void ResetRedo();
    int BeginUpdate() override;
    int EndUpdate() override;
    [[nodiscard]] int UpdateCount() const override { return m_updateCount; }
    [[nodiscard]] bool CanUndo() const override;
    [[nodiscard]] bool CanRedo() const override { return m_redo.has_value(); }
    // Records the state before a change; "Out of memory" leaves the history as it was.
    void CreateUndo(TVyHUndoFlag kind, qint64 position, qint64 count, qint64 replaceCount,
                    const QString &description) override;
    bool Undo() override;
    bool Redo() override;
    void RemoveLastUndo() override;
    void StoreUndoSelection(qint64 position, qint64 count) override;
    void BeginCombinedStep() override;
    void EndCombinedStep() override;
    [[nodiscard]] QString Description() const override { return m_description; }
    [[nodiscard]] int Count() const override { return m_count; }
    // A value of 0 or less also empties the history (not the redo step).
    void SetCount(int value);
    // The kind of the newest record; ufFlagByte1Changed (11, "No undo") when there is none.
    [[nodiscard]] TVyHUndoFlag UndoKind() const;
    // The records as stored.
    [[nodiscard]] const std::vector<quint8> &Stream() const { return m_stream; }
    // Cuts or zero-extends the stream; below one header there are no records.
    void SetSize(qint64 size);

    // The text of an undo kind (11 and beyond: "No undo").
    [[nodiscard]] static QString KindText(int kind);

private:
    struct Header
    {
        qint32 dataLen = 0;
        quint32 flags = 0;
        qint32 curPos = 0;
        quint32 pos = 0;
        quint32 count = 0;
        quint32 replCount = 0;
        quint8 translation = 0;
        qint32 bytesPerUnit = 1;
    };
    // A record taken apart.
    struct Record
    {
        Header header;
        std::vector<quint8> buffer;
        QString description;
        bool hasSelection = false;
        qint32 selStart = -1;
        qint32 selEnd = -1;
        qint32 selAnchor = -1;
    };
    // A step in the stream: the offset just behind its newest record, and its number of records.
    struct Step
    {
        qint64 end = 0;
        int records = 0;
    };
    // What Redo re-applies: the data and the editor as they were before the undo.
    struct RedoStep
    {
        Header header;
        std::vector<quint8> buffer;
        TVyHBookmarks bookmarks;
        qint64 selStart = -1;
        qint64 selEnd = -1;
        qint64 selAnchor = -1;
    };

    [[nodiscard]] Header currentState(TVyHUndoFlag kind) const;
    [[nodiscard]] qint64 newestStart() const;
    [[nodiscard]] Record readRecord(qint64 start) const;
    [[nodiscard]] QString recordDescription(const Record &record) const;
    // The steps of the stream, oldest first; nothing when a record's length is broken.
    [[nodiscard]] std::optional<std::vector<Step>> steps() const;
    // Removes the newest record, keeping a copy for Redo (undo's own removal).
    void removeNewest();
    void trimToMaxUndo();
    void appendRecord(const std::vector<quint8> &record);
    void makeRedo(const Record &record);
    void undoData(const Record &record);
    void restoreState(const Header &header, bool restoreSelection, qint64 selStart, qint64 selEnd,
                      qint64 selAnchor);

    TCustomVyHexEditor &m_editor;
    std::vector<quint8> m_stream;
    int m_count = 0;
    int m_updateCount = 0;
    // The depth of BeginCombinedStep, and the number of newest records made inside it.
    int m_combinedStepDepth = 0;
    int m_combinedStepRecords = 0;
    QString m_description;
    std::optional<RedoStep> m_redo;
    std::vector<quint8> m_lastUndo;
    QString m_lastUndoDesc;
};
