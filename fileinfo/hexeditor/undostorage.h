#pragma once

#include "fileinfo/hexeditor/hexeditortypes.h"

#include <QString>

// What the hex editor asks of its undo history. The editor owns one (TVyHUndoStorage, in
// undohistory.h); tests can put any implementation in its place.
class HexUndoStorage
{
public:
    virtual ~HexUndoStorage() = default;

    // Drops every record; with resetRedo also the step Redo would re-apply.
    virtual void Reset(bool resetRedo) = 0;
    // Drops every record and the memory they took (the editor's end, a failed load).
    virtual void Clear() = 0;
    // Records the state before a change: the bytes it will overwrite or remove. Called only
    // while UpdateCount is 0 and with values an undo record can hold (UndoRecordFits).
    virtual void CreateUndo(TVyHUndoFlag kind, qint64 position, qint64 count, qint64 replaceCount,
                            const QString &description) = 0;
    // Nesting of suspended recording; both return the new depth (never below 0).
    virtual int BeginUpdate() = 0;
    virtual int EndUpdate() = 0;
    [[nodiscard]] virtual int UpdateCount() const = 0;
    [[nodiscard]] virtual bool CanUndo() const = 0;
    [[nodiscard]] virtual bool CanRedo() const = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    // Removes the newest record without undoing it (a step recorded for a change that did not
    // happen). A pending redo step is dropped with it: it belongs to the history as it was.
    virtual void RemoveLastUndo() = 0;
    // The description of the newest record.
    [[nodiscard]] virtual QString Description() const = 0;
    // The number of records.
    [[nodiscard]] virtual int Count() const = 0;
    // Gives the newest record a selection.
    virtual void StoreUndoSelection(qint64 position, qint64 count) = 0;
    // Brackets the records of one step that CreateUndo(ufKindCombined) will close: until the
    // matching end, trimming to the size limit keeps every record made since the outermost
    // begin, so that the combined step finds all its parts. Nesting counts.
    virtual void BeginCombinedStep() = 0;
    virtual void EndCombinedStep() = 0;
};

// Whether an undo record can hold a step: its position and counts are unsigned 32-bit fields,
// the cursor and the selection signed 32-bit ones. A step beyond that is refused, never cut.
[[nodiscard]] bool UndoRecordFits(qint64 position, qint64 count, qint64 replaceCount, qint64 cursorPosition,
                                  qint64 selectionEnd);
