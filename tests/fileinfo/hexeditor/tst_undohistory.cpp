/*
 * Runs the editor together with its undo storage and checks that recorded changes can be taken
 * back, redone, trimmed and removed. The storage is a byte stream of records laid end to end, so
 * several tests read lengths and fields straight from it. A change first saves the old bytes as a
 * record, and undoing replays that record through the editor's own operations. A combined step is
 * several such records with one more on top, and counts as one step for undoing and trimming. The
 * memory stream beneath is tested first, for its range checks, moves and hex text.
 */
#include "fileinfo/hexeditor/datastream.h"
#include "fileinfo/hexeditor/hexeditor.h"
#include "fileinfo/hexeditor/undohistory.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

// The editor with its real undo history and the operations the history replays through.
class UndoEditor : public TCustomVyHexEditor
{
public:
    // The tests need the concrete storage for its stream, count and description, which they read
    // through this pointer. It points at the editor's own storage, so it is valid only as long as
    // the editor.
    UndoEditor() { history = dynamic_cast<TVyHUndoStorage *>(&UndoStorage()); }

    void load(const QByteArray &bytes)
    {
        // The buffer has to be open for reading before the editor loads from it.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadFromStream(buffer);
    }
    [[nodiscard]] QByteArray data() { return AsText(); }
    [[nodiscard]] qint32 newestField(int offset) const
    {
        const std::vector<quint8> &stream = history->Stream();
        const qint32 length = qFromLittleEndian<qint32>(stream.data() + stream.size() - 4);
        return qFromLittleEndian<qint32>(stream.data() + stream.size() - length + offset);
    }

    TVyHUndoStorage *history = nullptr;
};

class TestUndoHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksStreamRanges_data();
    void checksStreamRanges();
    void movesOverlappingRanges();
    void writesHexDigits();
    void recordsPackedRecords_data();
    void recordsPackedRecords();
    void trimsToMaxUndo();
    void trimsACombinedStepOnlyWhole_data();
    void trimsACombinedStepOnlyWhole();
    void undoesAndRedoesOneStep();
    void dropsRedoOnANewStep();
    void returnsToTheOriginalAfterRandomEdits_data();
    void returnsToTheOriginalAfterRandomEdits();
    void undoesACombinedStep();
    void removesTheNewestRecord_data();
    void removesTheNewestRecord();
    void dropsRedoWhenARecordIsRemoved();
    void leavesNoRecordForARefusedChange();
    void emptiesOnAShortStream();
};

void TestUndoHistory::checksStreamRanges_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("valid");
    // The stream holds 10 bytes, so a range is valid up to index + count = 10: 7 + 3 fits, 8 + 3
    // does not. An empty range may start at 10, just behind the last byte.
    QTest::newRow("reaching the end") << qint64(7) << qint64(3) << true;
    QTest::newRow("beyond the end") << qint64(8) << qint64(3) << false;
    QTest::newRow("empty at the end") << qint64(10) << qint64(0) << true;
    QTest::newRow("negative index") << qint64(-1) << qint64(1) << false;
    QTest::newRow("negative count") << qint64(2) << qint64(-1) << false;
    // 5 plus the largest qint64 does not fit into 64 bits, so a check that simply adds the two
    // could wrap to a negative sum and accept the range.
    QTest::newRow("overflowing sum") << qint64(5) << std::numeric_limits<qint64>::max() << false;
}

void TestUndoHistory::checksStreamRanges()
{
    QFETCH(qint64, index);
    QFETCH(qint64, count);
    QFETCH(bool, valid);
    TVyHMemoryStream stream;
    stream.SetSize(10);
    char buffer[4] = {};
    try {
        (void)stream.GetAddress(index, count);
        // The local buffer has 4 bytes. The limit keeps a range that wrongly passed GetAddress
        // from being read into it.
        if (count <= 4)
            stream.ReadBufferAt(buffer, index, count);
        // Reaching this line means that neither call threw, which is right only for a valid range.
        QVERIFY(valid);
    } catch (const EVyHexEditor &error) {
        QVERIFY(!valid);
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Data position/length out of data bounds"));
    }
}

void TestUndoHistory::movesOverlappingRanges()
{
    TVyHMemoryStream stream;
    stream.SetSize(6);
    const quint8 bytes[] = {1, 2, 3, 4, 5, 6};
    stream.WriteBufferAt(bytes, 0, 6);
    // Moves bytes 0 to 3 onto 2 to 5. Source and target share bytes 2 and 3, so a plain forward
    // copy would read bytes already overwritten and give 1 2 1 2 1 2.
    stream.Move(0, 2, 4);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(stream.GetAddress(0, 6)), 6), QByteArray("\x01\x02\x01\x02\x03\x04"));
    // The opposite direction: bytes 2 to 5, now 1 2 3 4, go to the front and the last two stay.
    stream.Move(2, 0, 4);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(stream.GetAddress(0, 6)), 6), QByteArray("\x01\x02\x03\x04\x03\x04"));
    // The source would end at 3 + 4 = 7, beyond the 6 bytes.
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, stream.Move(3, 0, 4));
}

void TestUndoHistory::writesHexDigits()
{
    TVyHMemoryStream stream;
    stream.SetSize(2);
    const quint8 bytes[] = {0x1F, 0xA0};
    stream.WriteBufferAt(bytes, 0, 2);
    QCOMPARE(stream.GetAsHex(0, 2, false), QByteArray("1FA0"));
    // With the last argument true the two digits of each byte change places: 1F becomes F1 and A0
    // becomes 0A.
    QCOMPARE(stream.GetAsHex(0, 2, true), QByteArray("F10A"));
    QCOMPARE(stream.GetAsHex(1, 0, false), QByteArray());
}

void TestUndoHistory::recordsPackedRecords_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("length");
    // A plain record has 29 bytes before the saved data, here 2 bytes of data, and a closing
    // length of 4: 35. A selection adds 12 bytes and the four-letter description 8.
    QTest::newRow("plain") << false << QString() << 35;
    QTest::newRow("with a selection") << true << QString() << 47;
    QTest::newRow("with a selection and a description") << true << QStringLiteral("abcd") << 55;
}

void TestUndoHistory::recordsPackedRecords()
{
    QFETCH(bool, selection);
    QFETCH(QString, description);
    QFETCH(int, length);
    UndoEditor editor;
    // The size is given because the first byte is zero, which would otherwise end the text at
    // once.
    editor.load(QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10));
    if (selection)
        editor.SetSelectionRange(3, 1);
    // The editor changes nothing here; CreateUndo alone copies the 2 bytes from position 5 out of
    // the current data. It therefore has to run before a change, while the old bytes are still
    // there.
    editor.history->CreateUndo(ufKindBytesChanged, 5, 2, 0, description);
    const std::vector<quint8> &stream = editor.history->Stream();
    QCOMPARE(int(stream.size()), length);
    // The length stands at both ends of a record. The closing copy lets the newest record be found
    // from the end of the stream, without walking through the older ones.
    QCOMPARE(qFromLittleEndian<qint32>(stream.data()), length);
    QCOMPARE(qFromLittleEndian<qint32>(stream.data() + length - 4), length);
    QCOMPARE(qFromLittleEndian<quint32>(stream.data() + 12), 5u);
    QCOMPARE(qFromLittleEndian<quint32>(stream.data() + 16), 2u);
    // Each loaded byte equals its position, so the bytes saved from position 5 are 5 and 6.
    QCOMPARE(int(stream[29]), 5);
    QCOMPARE(int(stream[30]), 6);
    // Without a description of its own the record is named after its kind.
    QCOMPARE(editor.history->Description(), description.isEmpty() ? QStringLiteral("Change byte(s)") : description);
    // The selection lies directly before the closing length: 12 + 4 = 16 bytes from the end,
    // whether or not a description is stored.
    if (selection)
        QCOMPARE(qFromLittleEndian<qint32>(stream.data() + length - 16), 1);
}

void TestUndoHistory::trimsToMaxUndo()
{
    UndoEditor editor;
    editor.load(QByteArray(64, 'x'));
    editor.SetMaxUndo(100);
    // 27 saved bytes make a record of 60 bytes.
    for (int i = 0; i < 3; ++i)
        editor.history->CreateUndo(ufKindBytesChanged, i, 27, 0, QString());
    // Three records would take 180 bytes. Only the oldest goes, so 120 bytes stay although the
    // limit is 100: the limit decides when to trim and is not a hard cap on the size.
    QCOMPARE(editor.history->Count(), 2);
    QCOMPARE(int(editor.history->Stream().size()), 120);
    // The first record left is the one for position 1, so trimming began at the oldest end.
    QCOMPARE(qFromLittleEndian<quint32>(editor.history->Stream().data() + 12), 1u);
}

void TestUndoHistory::trimsACombinedStepOnlyWhole_data()
{
    QTest::addColumn<bool>("stepAfter");
    QTest::newRow("newest: kept whole beyond the limit") << false;
    QTest::newRow("the next step drops it whole") << true;
}

void TestUndoHistory::trimsACombinedStepOnlyWhole()
{
    QFETCH(bool, stepAfter);
    UndoEditor editor;
    editor.load(QByteArray(64, 'x'));
    editor.SetMaxUndo(100);
    editor.ChangeByte('x', 'a', 0);
    const QByteArray beforeStep = editor.data();
    // Two parts of 85 bytes each: the limit is passed while the step is being recorded.
    editor.UndoStorage().BeginCombinedStep();
    // The two ranges overlap at 20 to 49, where the second part saves the b bytes of the first.
    // Undoing therefore has to go from the newest part to the oldest, or some b bytes would
    // remain.
    editor.Replace(QByteArray(40, 'b').constData(), 10, 40, 40, QString(), false);
    editor.Replace(QByteArray(40, 'c').constData(), 20, 40, 40, QString(), false);
    editor.CombineUndo(2, QStringLiteral("Both"));
    editor.UndoStorage().EndCombinedStep();
    // The older step is trimmed; the combined one keeps its parts.
    QCOMPARE(editor.history->Count(), 3);
    const QByteArray afterStep = editor.data();
    if (stepAfter) {
        editor.ChangeByte('x', 'd', 63);
        // Dropping only some of the three records would leave a step that can no longer be undone
        // in full, so the new record is the only one left.
        QCOMPARE(editor.history->Count(), 1);
        QVERIFY(editor.Undo());
        QCOMPARE(editor.data(), afterStep);
    } else {
        QVERIFY(editor.Undo());
        QCOMPARE(editor.data(), beforeStep);
    }
    // In both cases the one remaining step has been used up, and what was trimmed does not come
    // back.
    QVERIFY(!editor.CanUndo());
}

void TestUndoHistory::undoesAndRedoesOneStep()
{
    UndoEditor editor;
    editor.load("abcdef");
    editor.SetInsertMode(true);
    editor.InsertBuffer("XY", 2, 2, QString(), true);
    const QByteArray changed = editor.data();
    const qint64 cursor = editor.GetCursorPos();
    QCOMPARE(changed, QByteArray("abXYcdef"));
    QVERIFY(editor.Undo());
    QCOMPARE(editor.data(), QByteArray("abcdef"));
    // Undoing takes the record off the history, and redoing puts one back, so the step can be
    // undone a second time below.
    QCOMPARE(editor.history->Count(), 0);
    QVERIFY(editor.CanRedo());
    QVERIFY(editor.Redo());
    QCOMPARE(editor.data(), changed);
    // Redo restores the cursor as well as the bytes.
    QCOMPARE(editor.GetCursorPos(), cursor);
    QCOMPARE(editor.history->Count(), 1);
    QVERIFY(!editor.CanRedo());
    QVERIFY(editor.Undo());
    QCOMPARE(editor.data(), QByteArray("abcdef"));
}

void TestUndoHistory::dropsRedoOnANewStep()
{
    UndoEditor editor;
    editor.load("abcdef");
    editor.ChangeByte('a', 'z', 0);
    QVERIFY(editor.Undo());
    QVERIFY(editor.CanRedo());
    editor.ChangeByte('b', 'y', 1);
    QVERIFY(!editor.CanRedo());
}

void TestUndoHistory::returnsToTheOriginalAfterRandomEdits_data()
{
    QTest::addColumn<bool>("insertMode");
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make a failing row repeatable.
    for (quint32 seed = 1; seed <= 6; ++seed) {
        QTest::addRow("overwrite, seed %u", seed) << false << seed;
        QTest::addRow("insert, seed %u", seed) << true << seed;
    }
}

void TestUndoHistory::returnsToTheOriginalAfterRandomEdits()
{
    QFETCH(bool, insertMode);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    UndoEditor editor;
    QByteArray original(40, Qt::Uninitialized);
    for (char &c : original)
        c = char(random.bounded(256));
    editor.load(original);
    editor.SetInsertMode(insertMode);
    // Holds the data after each step, starting with the original, so that states[i] is what i undo
    // steps have to lead back to.
    QList<QByteArray> states{original};
    for (int step = 0; step < 25; ++step) {
        const qint64 size = editor.DataSize();
        const qint64 pos = size == 0 ? 0 : random.bounded(int(size));
        const QByteArray bytes(1 + random.bounded(5), char(random.bounded(256)));
        // Overwrite mode draws only from the first three cases; inserting, deleting and appending
        // are left to insert mode.
        switch (random.bounded(insertMode ? 6 : 3)) {
        case 0:
            // This continue belongs to the for loop: a skipped step makes no record and must not
            // append a state either, or the two would fall out of step.
            if (size == 0)
                continue;
            // XOR with a value other than zero makes sure that the byte really changes.
            editor.ChangeByte(quint8(editor.GetDataAt(pos)), quint8(editor.GetDataAt(pos) ^ 0x5A), pos);
            break;
        case 1:
            editor.Replace(bytes.constData(), pos, bytes.size(), bytes.size(), QString(), random.bounded(2) == 0);
            break;
        case 2:
            if (size < 4)
                continue;
            editor.SetSelStart(pos);
            // The end of the selection is held at the last byte when pos is close to the end.
            editor.SetSelEnd(std::min<qint64>(pos + 2, size - 1));
            editor.ReplaceSelection(bytes.constData(), bytes.size(), QString(), true);
            break;
        case 3:
            editor.InsertBuffer(bytes.constData(), bytes.size(), pos, QString(), true);
            break;
        case 4:
            if (size < 2)
                continue;
            editor.SetSelStart(pos);
            editor.DeleteSelection();
            break;
        case 5:
            editor.AppendBuffer(bytes.constData(), bytes.size(), QString(), false);
            break;
        }
        states.append(editor.data());
    }
    // Goes back one state per undo. This needs exactly one step per operation, even when the new
    // bytes equal the old, and a default undo limit that holds the whole run.
    for (qsizetype i = states.size() - 1; i > 0; --i) {
        QCOMPARE(editor.data(), states[i]);
        QVERIFY(editor.Undo());
    }
    QCOMPARE(editor.data(), original);
    QVERIFY(!editor.CanUndo());
    QVERIFY(editor.Redo());
    // One redo from the start leads to the state after the first edit. That state exists because
    // the first step finds 40 bytes and so is not skipped.
    QCOMPARE(editor.data(), states[1]);
}

void TestUndoHistory::undoesACombinedStep()
{
    UndoEditor editor;
    editor.load("abcdef");
    editor.ChangeByte('a', 'A', 0);
    editor.ChangeByte('b', 'B', 1);
    editor.CombineUndo(2, QStringLiteral("Uppercase"));
    QCOMPARE(editor.UndoDescription(), QStringLiteral("Uppercase"));
    // Combining keeps both records and adds a third, which carries the description; a single undo
    // then removes all three.
    QCOMPARE(editor.history->Count(), 3);
    QVERIFY(editor.Undo());
    QCOMPARE(editor.data(), QByteArray("abcdef"));
    QCOMPARE(editor.history->Count(), 0);
    // Unlike a single step, an undone combined step offers no redo.
    QVERIFY(!editor.CanRedo());
}

void TestUndoHistory::removesTheNewestRecord_data()
{
    QTest::addColumn<QString>("below");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("description");
    QTest::newRow("plain record below") << QStringLiteral("plain") << 1 << QStringLiteral("Change byte(s)");
    QTest::newRow("described record below") << QStringLiteral("described") << 1 << QStringLiteral("First");
    QTest::newRow("combined step below") << QStringLiteral("combined") << 3 << QStringLiteral("Both");
    QTest::newRow("the only record") << QString() << 0 << QString();
}

void TestUndoHistory::removesTheNewestRecord()
{
    QFETCH(QString, below);
    QFETCH(int, count);
    QFETCH(QString, description);
    UndoEditor editor;
    editor.load("abcdef");
    if (below == QStringLiteral("plain")) {
        editor.ChangeByte('a', 'z', 0);
    } else if (below == QStringLiteral("described")) {
        editor.Replace("z", 0, 1, 1, QStringLiteral("First"), true);
    } else if (below == QStringLiteral("combined")) {
        editor.ChangeByte('a', 'z', 0);
        editor.ChangeByte('b', 'y', 1);
        editor.CombineUndo(2, QStringLiteral("Both"));
    }
    editor.ChangeByte('f', 'x', 5);
    const QByteArray changed = editor.data();
    editor.UndoStorage().RemoveLastUndo();
    // The record below becomes the newest, with its own description. A combined step below still
    // counts as its three records.
    QCOMPARE(editor.history->Count(), count);
    QCOMPARE(editor.history->Description(), description);
    // Removing a record undoes nothing.
    QCOMPARE(editor.data(), changed);
    QCOMPARE(editor.CanUndo(), count > 0);
    if (count > 0) {
        QVERIFY(editor.Undo());
        // The x at the end stays because its record is gone; undoing now takes back the step below
        // it.
        QCOMPARE(editor.data(), QByteArray("abcdex"));
    } else {
        QVERIFY(editor.history->Stream().empty());
    }
}

void TestUndoHistory::dropsRedoWhenARecordIsRemoved()
{
    UndoEditor editor;
    editor.load("abcdef");
    editor.ChangeByte('a', 'z', 0);
    editor.ChangeByte('b', 'y', 1);
    QVERIFY(editor.Undo());
    QVERIFY(editor.CanRedo());
    // The redo step would put the removed record back as if it described the redone change.
    editor.UndoStorage().RemoveLastUndo();
    QVERIFY(!editor.CanRedo());
    QVERIFY(!editor.Redo());
    QCOMPARE(editor.data(), QByteArray("zbcdef"));
    QCOMPARE(editor.history->Count(), 0);
}

void TestUndoHistory::leavesNoRecordForARefusedChange()
{
    UndoEditor editor;
    editor.load("abcdef");
    // Position 7 lies behind the end of 6 bytes. The next calls try a negative count, a byte just
    // behind the last one and a range starting far outside.
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.InsertBuffer("x", 1, 7, QString(), false));
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.InsertBuffer("x", -1, 0, QString(), false));
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.ChangeByte(0, 1, 6));
    QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.Replace("x", 9, 1, 1, QString(), false));
    // Old bytes are recorded before a change, so a refused one must not leave its record behind:
    // the next undo would take back something that never happened.
    QCOMPARE(editor.history->Count(), 0);
    QVERIFY(editor.history->Stream().empty());
    QCOMPARE(editor.data(), QByteArray("abcdef"));
}

void TestUndoHistory::emptiesOnAShortStream()
{
    UndoEditor editor;
    editor.load("abcdef");
    editor.ChangeByte('a', 'z', 0);
    // Even a record without data takes 29 + 4 = 33 bytes, so 20 bytes cannot hold one, and the
    // last four are no longer a length to go by. The history then counts as empty instead of
    // following a wrong length.
    editor.history->SetSize(20);
    QCOMPARE(editor.history->Count(), 0);
    QVERIFY(!editor.Undo());
    QVERIFY(editor.history->Stream().empty());
}

QTEST_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
