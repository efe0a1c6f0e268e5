#pragma once

#include "tests/fileinfo/hexeditor/fakeundostorage.h"

#include "fileinfo/hexeditor/hexeditor.h"

#include <QBuffer>
#include <QByteArray>

// The editor with its protected operations open to the tests and a fake undo history.
class TestableHexEditor : public TCustomVyHexEditor
{
public:
    TestableHexEditor()
    {
        auto storage = std::make_unique<FakeUndoStorage>();
        undo = storage.get();
        SetUndoStorage(std::move(storage));
    }

    using TCustomVyHexEditor::AddUndo;
    using TCustomVyHexEditor::CheckBeforeSave;
    using TCustomVyHexEditor::IsChangeAllowed;
    using TCustomVyHexEditor::NotifySelectionChanged;

    // Loads the bytes 0, 1, 2, ... (modulo 256) of the given count.
    void loadCounting(qint64 count)
    {
        QByteArray bytes(count, Qt::Uninitialized);
        for (qint64 i = 0; i < count; ++i)
            bytes[i] = char(i);
        load(bytes);
    }
    void load(const QByteArray &bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadFromStream(buffer);
    }

    FakeUndoStorage *undo = nullptr;
};
