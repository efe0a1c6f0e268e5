/*
 * Stands in for the hex editor's undo history and writes down the calls it gets, so that a test
 * can read the recorded steps and counters directly. No step is carried out: Undo, Redo and
 * CanRedo answer false, and the selection and combined-step calls do nothing. BeginUpdate and
 * EndUpdate keep a nesting count, and CanUndo is false while that count is above zero.
 */
#pragma once

#include "fileinfo/hexeditor/undostorage.h"

#include <QList>

// An undo history for tests: remembers every step it is asked to record and every reset.
class FakeUndoStorage final : public HexUndoStorage
{
public:
    struct Step
    {
        TVyHUndoFlag kind;
        qint64 position;
        qint64 count;
        qint64 replaceCount;
        QString description;
    };

    // Closes open updates as well, so an EndUpdate that follows finds 0; Clear drops the steps but
    // leaves the nesting as it is.
    void Reset(bool resetRedo) override
    {
        ++resets;
        if (resetRedo)
            ++redoResets;
        steps.clear();
        updateCount = 0;
    }
    void Clear() override
    {
        ++clears;
        steps.clear();
    }
    void CreateUndo(TVyHUndoFlag kind, qint64 position, qint64 count, qint64 replaceCount,
                    const QString &description) override
    {
        steps.append({kind, position, count, replaceCount, description});
    }
    int BeginUpdate() override { return ++updateCount; }
    // An EndUpdate without its BeginUpdate stays at 0; a negative count would keep CanUndo false.
    int EndUpdate() override { return updateCount = qMax(updateCount - 1, 0); }
    [[nodiscard]] int UpdateCount() const override { return updateCount; }
    [[nodiscard]] bool CanUndo() const override { return !steps.isEmpty() && updateCount == 0; }
    [[nodiscard]] bool CanRedo() const override { return false; }
    bool Undo() override { return false; }
    bool Redo() override { return false; }
    void RemoveLastUndo() override
    {
        if (!steps.isEmpty())
            steps.removeLast();
    }
    [[nodiscard]] QString Description() const override
    {
        return steps.isEmpty() ? QString() : steps.last().description;
    }
    [[nodiscard]] int Count() const override { return int(steps.size()); }
    void StoreUndoSelection(qint64, qint64) override {}
    void BeginCombinedStep() override {}
    void EndCombinedStep() override {}

    QList<Step> steps;
    int resets = 0;
    int redoResets = 0;
    int clears = 0;
    int updateCount = 0;
};
