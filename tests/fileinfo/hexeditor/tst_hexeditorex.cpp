/*
 * Drives a shown and focused hex editor through its public calls and through synthetic key, mouse,
 * wheel and drag events, then compares the resulting bytes, undo steps, clipboard content and
 * files on disk. Tests of the editor build an ExEditor from a few literal bytes, act on it and
 * read the data back with bytes(); the backup tests call MakeBackupCopy on files in a temporary
 * folder instead. Rows from the _data slots feed the test of the same name through QFETCH. The
 * clipboard is the state shared between tests, so init() empties it before each one.
 */
#include "fileinfo/hexeditor/backupcopy.h"
#include "fileinfo/hexeditor/bookmarktext.h"
#include "fileinfo/hexeditor/hexeditorex.h"
#include "tests/support/fiforeleaser.h"
#include "tests/support/fulldisk.h"
#include "tests/support/testfiles.h"

#include "base/atomicfile.h"
#include "base/exceptions.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// An extended editor with real undo history, shown offscreen and focused.
class ExEditor : public TVyHexEditorEx
{
public:
    // The widget is shown, focused and given a round of event processing before the data is
    // loaded, because later steps depend on a laid-out viewport: pointOf() reads cell rectangles,
    // and keys and mouse events go to the visible widget.
    explicit ExEditor(const QByteArray &bytes)
    {
        resize(700, 300);
        show();
        activateWindow();
        setFocus();
        QCoreApplication::processEvents();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadFromStream(buffer);
    }
    // Takes a copy of the whole data through ReadBuffer, so a test sees what the editor holds now.
    // The array starts uninitialized because the read is meant to fill all DataSize() bytes of it.
    [[nodiscard]] QByteArray bytes()
    {
        QByteArray data(DataSize(), Qt::Uninitialized);
        ReadBuffer(data.data(), 0, data.size());
        return data;
    }
    // The centre of the hex cell of a data position.
    [[nodiscard]] QPoint pointOf(qint64 position)
    {
        // Both are filled in by CellAtPosition. A position equal to the data size is asked for as
        // well: the move test uses 6 with six bytes of data to drop behind the last one.
        int col = 0;
        qint64 row = 0;
        CellAtPosition(position, false, col, row);
        const TRect r = CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Both ends are inclusive, so select(1, 2) on "abcd" covers "bc" and a cut leaves "ad". The
    // range is handed on with its end first and its start second.
    void select(qint64 from, qint64 to) { SetSelectionRange(to, from); }
};

// The caller owns the result. Handing it to the clipboard's setMimeData passes the ownership on; a
// test that only sends drag events has to hold it in a smart pointer.
QMimeData *mimeOf(const QString &type, const QByteArray &data)
{
    auto *mime = new QMimeData;
    mime->setData(type, data);
    return mime;
}

// The name is the same on every call, so a second call in the same folder replaces the content, as
// WriteOnly truncates. The file is closed when the function returns, which flushes the bytes
// before the caller uses the name. A failed open is not reported here and shows only in a later
// check.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString name = dir.filePath(QStringLiteral("data.bin"));
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return name;
}

// A file that cannot be opened yields "(missing)" rather than an empty array, so that a comparison
// tells it apart from a file that exists but is empty.
QByteArray contentOf(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Keeps the permission bits together with set-user-ID, set-group-ID and sticky, and drops the file
// type. A failing stat gives 0. Since stat follows links, the mode is that of the link's target.
mode_t modeOf(const QString &name)
{
    struct stat st {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Only the angle delta is set, where 120 is one notch of a common wheel; the pixel delta stays
// null. sendEvent delivers the event before it returns, so the caller can check the effect at
// once.
void sendWheel(QWidget *widget, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(20, 20);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data is not a test: it runs first and fills the table for the slot whose name it
// extends. A new test therefore needs its declaration here, not only a definition below.
class TestHexEditorEx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void copiesPrivateBlockAndText_data();
    void copiesPrivateBlockAndText();
    void pastesEveryMappedFormat_data();
    void pastesEveryMappedFormat();
    void pastesHexText();
    void refusesPrivateBlockShorterThanClaimed();
    void cancelledChoiceChangesNothing();
    void cutsWithOneUndoStep();
    void pasteUnderFixedSizeOverwrites();
    void dropsForeignData_data();
    void dropsForeignData();
    void dropsAFileAndRefusesALargeOne();
    void refusesListedFilesThatCannotBeReadWhole_data();
    void refusesListedFilesThatCannotBeReadWhole();
    void dropsFileNamesAsLink();
    void movesOwnSelectionAsOneStep_data();
    void movesOwnSelectionAsOneStep();
    void refusesDragWhenReadOnly();
    void backsUpBeforeSave();
    void keepsDataWhenBackupFails_data();
    void keepsDataWhenBackupFails();
    void givesTheBackupTheFilesPermissions_data();
    void givesTheBackupTheFilesPermissions();
    void keepsOnlyCopyAfterFailedSave();
    void checksReadOnlyBeforeBackup();
    void zoomsWithWheel_data();
    void zoomsWithWheel();
    void handlesShortCuts();
    void setsBookmarksFromText();
    void refusesBadBookmarkTextAndClears_data();
    void refusesBadBookmarkTextAndClears();
    void locksPainting();
    void keepsPrintOptions();
    void selectsByteOnDoubleClick();
    void showsTheOffsetMenuOverTheOffsetColumn();
    void keepsAStepOnlyForAChangedSuspension_data();
    void keepsAStepOnlyForAChangedSuspension();
    void writeMarksTheDataModified();
    void redoesAPasteIntoEmptyData();
};

// Runs before each test and before each row of a table. Without it, content left by one row could
// satisfy or disturb the paste checks of the next.
void TestHexEditorEx::init()
{
    QGuiApplication::clipboard()->clear();
}

void TestHexEditorEx::copiesPrivateBlockAndText_data()
{
    QTest::addColumn<bool>("asHex");
    QTest::addColumn<QByteArray>("text");
    // The selection holds A, a zero byte and B. Plain text is expected to end before the zero
    // byte, which leaves "A", while hex text gives two digits for each byte: 41, 00, 42.
    QTest::newRow("text") << false << QByteArray("A");
    QTest::newRow("hex text") << true << QByteArray("410042");
}

void TestHexEditorEx::copiesPrivateBlockAndText()
{
    QFETCH(bool, asHex);
    QFETCH(QByteArray, text);
    // The length is given because the literal contains a zero byte; without it the array would end
    // after "xA".
    ExEditor editor(QByteArray("xA\0Bx", 5));
    editor.SetClipboardAsHexText(asHex);
    QVERIFY(!editor.CanCopy());
    editor.select(1, 3);
    QVERIFY(editor.CBCopy());
    QVERIFY(editor.OwnsClipBoard());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->data(QStringLiteral("text/plain")), text);
    // The private block has to carry all three bytes in both rows, whatever the plain text beside
    // it looks like, so that the editor can paste its own copy without loss.
    QCOMPARE(DecodePrivateClipBlock(data->data(QStringLiteral("application/x-vyhexeditor-clipboard"))),
             QByteArray("A\0B", 3));
    editor.ReleaseClipboard(false);
    // An emptied clipboard may hand out no data object at all, so a null pointer counts as
    // released too.
    const QMimeData *left = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!left || !left->hasFormat(QStringLiteral("text/plain")));
    QVERIFY(!editor.OwnsClipBoard());
}

// The rows come from the editor's own format table, so a newly mapped format gets a row by itself,
// with "AB" expected unchanged unless it is given a branch here. Big-endian text is expected with
// its bytes swapped: 00 41 becomes 41 00. The file list is left out because it carries URLs
// instead of raw bytes; other tests cover it.
void TestHexEditorEx::pastesEveryMappedFormat_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("pasted");
    for (const HexClipFormatInfo &info : HexClipFormats()) {
        const QString type = QString::fromLatin1(info.mimeType);
        if (info.format == HexClipFormat::Private)
            QTest::newRow(info.mimeType) << type << EncodePrivateClipBlock(QByteArray("P\0Q", 3)) << QByteArray("P\0Q", 3);
        else if (info.format == HexClipFormat::UnicodeBE)
            QTest::newRow(info.mimeType) << type << QByteArray("\0A", 2) << QByteArray("A\0", 2);
        else if (info.format != HexClipFormat::FileList)
            QTest::newRow(info.mimeType) << type << QByteArray("AB") << QByteArray("AB");
    }
}

void TestHexEditorEx::pastesEveryMappedFormat()
{
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, pasted);
    ExEditor editor(QByteArray("0123"));
    // Offered together with another format, so that the choice is asked for (but for the
    // private block, which is taken without asking).
    QMimeData *mime = mimeOf(mimeType, raw);
    // In the row for text/html itself the extra data would replace the bytes under test, so that
    // row is offered alone.
    if (mimeType != QStringLiteral("text/html"))
        mime->setData(QStringLiteral("text/html"), "zz");
    QGuiApplication::clipboard()->setMimeData(mime);
    int asked = 0;
    // Answers with the index of the format whose MIME type the row names, because the order of the
    // offered list is up to the editor. If the format is not offered at all, -1 cancels and the
    // paste check fails.
    editor.SetFormatChooser([&](QWidget *, const std::vector<HexClipFormat> &formats, int, bool &) {
        ++asked;
        for (size_t i = 0; i < formats.size(); ++i)
            if (QString::fromLatin1(HexClipFormatOf(formats[i]).mimeType) == mimeType)
                return int(i);
        return -1;
    });
    // With the cursor behind the first byte, the expected result shows where the paste went as
    // well as what it held: "0", the pasted bytes, then "123".
    editor.Seek(1, 0);
    QVERIFY(editor.CanPaste());
    QVERIFY(editor.CBPaste());
    QCOMPARE(editor.bytes(), QByteArray("0") + pasted + "123");
    const bool alone = mimeType == QStringLiteral("text/html");
    // One question is expected when there is a real choice. The private block is taken at once,
    // and the text/html row has a single format, so both expect none.
    QCOMPARE(asked, mimeType.contains(QStringLiteral("x-vyhexeditor")) || alone ? 0 : 1);
    QCOMPARE(editor.UndoDescription(), QStringLiteral("Paste from clipboard"));
}

// With hex text switched on, plain text is read as pairs of digits: "41 42 4" gives 41 and 42, the
// spaces are skipped and the lone 4 at the end is dropped. The two bytes go in at the start,
// before "ab".
void TestHexEditorEx::pastesHexText()
{
    ExEditor editor(QByteArray("ab"));
    editor.SetClipboardAsHexText(true);
    QGuiApplication::clipboard()->setMimeData(mimeOf(QStringLiteral("text/plain"), "41 42 4"));
    QVERIFY(editor.CBPaste());
    QCOMPARE(editor.bytes(), QByteArray("ABab"));
}

// A block that holds less than its length claims makes CBPaste return false rather than insert the
// part that is there. Neither the data nor the undo history may change.
void TestHexEditorEx::refusesPrivateBlockShorterThanClaimed()
{
    ExEditor editor(QByteArray("ab"));
    QByteArray block = EncodePrivateClipBlock("XYZ");
    block.chop(2); // claims 3 bytes, holds 2
    QGuiApplication::clipboard()->setMimeData(mimeOf(QStringLiteral("application/x-vyhexeditor-clipboard"), block));
    QVERIFY(!editor.CBPaste());
    QCOMPARE(editor.bytes(), QByteArray("ab"));
    QVERIFY(!editor.CanUndo());
}

// Two formats are offered so that the chooser is really asked. Its answer of -1 means cancelled,
// and CBPaste then returns false with the data untouched.
void TestHexEditorEx::cancelledChoiceChangesNothing()
{
    ExEditor editor(QByteArray("ab"));
    QMimeData *mime = mimeOf(QStringLiteral("text/plain"), "t");
    mime->setData(QStringLiteral("text/html"), "h");
    QGuiApplication::clipboard()->setMimeData(mime);
    editor.SetFormatChooser([](QWidget *, const std::vector<HexClipFormat> &, int, bool &) { return -1; });
    QVERIFY(!editor.CBPaste());
    QCOMPARE(editor.bytes(), QByteArray("ab"));
}

// Cutting both copies and deletes, yet a single Undo has to bring the bytes back, under the cut's
// own description.
void TestHexEditorEx::cutsWithOneUndoStep()
{
    ExEditor editor(QByteArray("abcd"));
    editor.select(1, 2);
    QVERIFY(editor.CBCut());
    QCOMPARE(editor.bytes(), QByteArray("ad"));
    QCOMPARE(editor.UndoDescription(), QStringLiteral("Cut to clipboard"));
    QVERIFY(editor.Undo());
    QCOMPARE(editor.bytes(), QByteArray("abcd"));
    // Cutting shortens the data, so it has to be unavailable while the size is locked, even though
    // the same bytes are selected again.
    editor.SetNoSizeChange(true);
    editor.select(1, 2);
    QVERIFY(!editor.CanCut());
}

// When the size may not change, pasted bytes replace those from the cursor on: "XY" at position 2
// takes the place of "cd", and the length stays 4.
void TestHexEditorEx::pasteUnderFixedSizeOverwrites()
{
    ExEditor editor(QByteArray("abcd"));
    editor.SetNoSizeChange(true);
    QGuiApplication::clipboard()->setMimeData(
        mimeOf(QStringLiteral("application/x-vyhexeditor-clipboard"), EncodePrivateClipBlock("XY")));
    editor.Seek(2, 0);
    QVERIFY(editor.CBPaste());
    QCOMPARE(editor.bytes(), QByteArray("abXY"));
}

// A selFrom of -1 means that nothing is selected. Otherwise the range is inclusive, so 1 to 3 is
// "bcd" and the drop replaces it by "XY". With a fixed size the drop overwrites: at position 5
// only X fits before the end, and in a selection of 0 to 3 the write starts at 0 and leaves the
// selected "cd" as it was.
void TestHexEditorEx::dropsForeignData_data()
{
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<qint64>("selFrom");
    QTest::addColumn<qint64>("selTo");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("inserted") << false << qint64(-1) << qint64(-1) << qint64(2) << QByteArray("abXYcdef");
    QTest::newRow("into the selection") << false << qint64(1) << qint64(3) << qint64(2) << QByteArray("aXYef");
    QTest::newRow("fixed size overwrites") << true << qint64(-1) << qint64(-1) << qint64(2) << QByteArray("abXYef");
    QTest::newRow("fixed size at the last byte") << true << qint64(-1) << qint64(-1) << qint64(5)
                                                 << QByteArray("abcdeX");
    QTest::newRow("fixed size into the selection") << true << qint64(0) << qint64(3) << qint64(1)
                                                   << QByteArray("XYcdef");
}

void TestHexEditorEx::dropsForeignData()
{
    QFETCH(bool, fixedSize);
    QFETCH(qint64, selFrom);
    QFETCH(qint64, selTo);
    QFETCH(qint64, target);
    QFETCH(QByteArray, result);
    ExEditor editor(QByteArray("abcdef"));
    editor.SetNoSizeChange(fixedSize);
    editor.SetOleDragDrop(true);
    if (selFrom >= 0)
        editor.select(selFrom, selTo);
    // A synthetic drag from another program: enter, then drop at the target byte.
    const std::unique_ptr<QMimeData> mime(mimeOf(QStringLiteral("application/x-vyhexeditor-clipboard"),
                                                 EncodePrivateClipBlock("XY")));
    // Taken before the events are sent, so that the enter and the drop happen at the same place.
    const QPoint at = editor.pointOf(target);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // The source allows moving as well, but without a modifier foreign data is copied, so the
    // other program is not told to delete its own.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    // Over the selection the marker sits at its start.
    QCOMPARE(editor.GetDropPosition(), selFrom >= 0 ? selFrom : target);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(editor.bytes(), result);
    QCOMPARE(editor.UndoDescription(), QStringLiteral("Data dropped"));
    // -1 means that no drop is pending; a finished drop has to take the marker away.
    QCOMPARE(editor.GetDropPosition(), qint64(-1));
}

// A copied file URL stands for the content of the file, so "FILE" lands between a and b. The
// second half drops the same URL under a limit of 3 bytes, one less than the file has, and expects
// an exception and unchanged data.
void TestHexEditorEx::dropsAFileAndRefusesALargeOne()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("drop.bin"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("FILE");
    // Closing flushes the four bytes; otherwise the editor could find the file still empty when it
    // reads it by name.
    file.close();
    ExEditor editor(QByteArray("ab"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(name)});
    QVERIFY(editor.DropData(mime, editor.pointOf(1), Qt::CopyAction, false));
    QCOMPARE(editor.bytes(), QByteArray("aFILEb"));

    editor.SetMaxDropFileSize(3);
    try {
        editor.DropData(mime, editor.pointOf(1), Qt::CopyAction, false);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        QVERIFY(error.message().contains(QStringLiteral("too large")));
    }
    QCOMPARE(editor.bytes(), QByteArray("aFILEb"));
}

// Shift on foreign URLs selects the link action, which inserts the paths themselves with a space
// after each, the last one included. The test creates neither file, as their content plays no
// part.
void TestHexEditorEx::dropsFileNamesAsLink()
{
    ExEditor editor(QByteArray("ab"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/one")), QUrl::fromLocalFile(QStringLiteral("/tmp/two"))});
    QCOMPARE(editor.DropEffect(mime, Qt::ShiftModifier, false), Qt::LinkAction);
    QVERIFY(editor.DropData(mime, editor.pointOf(1), Qt::LinkAction, false));
    QCOMPARE(editor.bytes(), QByteArray("a/tmp/one /tmp/two b"));
}

void TestHexEditorEx::movesOwnSelectionAsOneStep_data()
{
    QTest::addColumn<qint64>("target");
    QTest::addColumn<int>("maxUndo");
    QTest::addColumn<QByteArray>("result");
    const int byDefault = 1048576;
    // Every record of the move weighs more than 40 bytes.
    const int belowOneRecord = 40;
    // The selection is "bc", at 1 to 2, and the target counts in the data before the move. For
    // target 5, taking "bc" out leaves "adef" and moves the insertion point back by two to 3,
    // which gives "adebcf". Targets 2 and 3 lie within the selection and right at its end, so
    // nothing moves there.
    QTest::newRow("forward") << qint64(5) << byDefault << QByteArray("adebcf");
    QTest::newRow("backward") << qint64(0) << byDefault << QByteArray("bcadef");
    QTest::newRow("to the end") << qint64(6) << byDefault << QByteArray("adefbc");
    QTest::newRow("onto itself") << qint64(2) << byDefault << QByteArray("abcdef");
    QTest::newRow("right behind itself") << qint64(3) << byDefault << QByteArray("abcdef");
    // The limit on undo memory is smaller than a single record here. The move must still succeed
    // and remain undoable as a whole, as the test expects the same from these rows as from the
    // others.
    QTest::newRow("forward, more than the undo limit") << qint64(5) << belowOneRecord << QByteArray("adebcf");
    QTest::newRow("to the end, more than the undo limit") << qint64(6) << belowOneRecord << QByteArray("adefbc");
}

void TestHexEditorEx::movesOwnSelectionAsOneStep()
{
    QFETCH(qint64, target);
    QFETCH(int, maxUndo);
    QFETCH(QByteArray, result);
    ExEditor editor(QByteArray("abcdef"));
    editor.SetMaxUndo(maxUndo);
    editor.select(1, 2);
    // Stands in for what a drag of the selection would carry. The final true passed to DropEffect
    // and DropData says that the drag started in this editor, which makes moving the default
    // instead of copying.
    QMimeData *mime = CreateHexMimeData("bc", false, false);
    const std::unique_ptr<QMimeData> owned(mime);
    QCOMPARE(editor.DropEffect(*mime, Qt::NoModifier, true), Qt::MoveAction);
    const bool changed = editor.DropData(*mime, editor.pointOf(target), Qt::MoveAction, true);
    QCOMPARE(editor.bytes(), result);
    // DropData reports whether anything changed. A drop that leaves the bytes in place has to
    // return false and add no undo step.
    QCOMPARE(changed, result != "abcdef");
    QCOMPARE(editor.CanUndo(), changed);
    if (changed) {
        QCOMPARE(editor.UndoDescription(), QStringLiteral("Data moved"));
        QVERIFY(editor.Undo());
        QCOMPARE(editor.bytes(), QByteArray("abcdef"));
        // Nothing may be left to undo after one call. If the removal and the insertion were
        // separate steps, one of them would still be there.
        QVERIFY(!editor.CanUndo());
    }
}

void TestHexEditorEx::refusesListedFilesThatCannotBeReadWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("error");
    const QString notRegular = QStringLiteral("It is not a regular file.");
    // Each source is tried along both ways in, dropping and pasting, since both read listed files.
    // Opening a FIFO without a writer would block and reading /dev/zero would never end, so these
    // have to be refused by file type and not by size.
    for (const bool paste : {false, true}) {
        const char *how = paste ? "pasted" : "dropped";
        QTest::addRow("%s FIFO without writer", how) << QStringLiteral("fifo") << paste << notRegular;
        QTest::addRow("%s endless device", how) << QStringLiteral("/dev/zero") << paste << notRegular;
        // A regular file whose size reads 0, and which holds more than the limit.
        QTest::addRow("%s file larger than its size says", how)
            << QStringLiteral("/proc/self/status") << paste << QStringLiteral("too large");
    }
}

void TestHexEditorEx::refusesListedFilesThatCannotBeReadWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, paste);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Filled only in the FIFO row. It is declared after the folder and so destroyed before it,
    // while the pipe's path still exists.
    std::optional<FifoReleaser> releaser;
    // The table cannot know the temporary folder, so "fifo" is a placeholder that becomes a full
    // path here. The other rows hold absolute paths already.
    if (name == u"fifo") {
        name = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        releaser.emplace(name);
    }
    ExEditor editor(QByteArray("ab"));
    editor.SetMaxDropFileSize(16);
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls({QUrl::fromLocalFile(name)});
    QString raised;
    try {
        if (paste) {
            // The clipboard takes ownership of the data, so the smart pointer has to let go of it.
            // In the drop branch it stays the owner.
            QGuiApplication::clipboard()->setMimeData(mime.release());
            editor.CBPaste();
        } else {
            editor.DropData(*mime, editor.pointOf(1), Qt::CopyAction, false);
        }
    } catch (const EBaseException &e) {
        raised = e.message();
    }
    // Checked after the try block, so a call that raises nothing fails too: the text is then empty
    // and cannot contain the expected words.
    QVERIFY2(raised.contains(error), qPrintable(raised));
    QCOMPARE(editor.bytes(), QByteArray("ab"));
    QVERIFY(!editor.CanUndo());
}

// Two separate reasons lead to a refusal: a read-only view, and a format the editor does not know.
// The last check uses the same text in an editable view, where Shift asks for a move, and so shows
// that the first refusal came from the view.
void TestHexEditorEx::refusesDragWhenReadOnly()
{
    ExEditor editor(QByteArray("ab"));
    editor.SetReadOnlyView(true);
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QCOMPARE(editor.DropEffect(mime, Qt::NoModifier, false), Qt::IgnoreAction);
    editor.SetReadOnlyView(false);
    QMimeData other;
    other.setData(QStringLiteral("application/x-unknown"), "x");
    QCOMPARE(editor.DropEffect(other, Qt::NoModifier, false), Qt::IgnoreAction);
    QCOMPARE(editor.DropEffect(mime, Qt::ShiftModifier, false), Qt::MoveAction);
}

// The backup is a copy and not a rename: the file itself has to stay in place with its content, so
// that a save that fails later still leaves it there.
void TestHexEditorEx::backsUpBeforeSave()
{
    QTemporaryDir dir;
    const QString name = writeFile(dir, "old");
    MakeBackupCopy(name, name + QStringLiteral(".old"));
    QCOMPARE(contentOf(name + QStringLiteral(".old")), QByteArray("old"));
    QCOMPARE(contentOf(name), QByteArray("old"));
    // An older backup is replaced.
    writeFile(dir, "newer");
    MakeBackupCopy(name, name + QStringLiteral(".old"));
    QCOMPARE(contentOf(name + QStringLiteral(".old")), QByteArray("newer"));
}

void TestHexEditorEx::keepsDataWhenBackupFails_data()
{
    QTest::addColumn<QString>("inPlace");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("pipe") << QStringLiteral("pipe");
    QTest::newRow("link to a pipe") << QStringLiteral("link to a pipe");
}

// What is in the backup's place and is no regular file cannot be replaced, not even through a link.
void TestHexEditorEx::keepsDataWhenBackupFails()
{
    QFETCH(QString, inPlace);
    QTemporaryDir dir;
    const QString name = writeFile(dir, "old");
    const QString backup = name + QStringLiteral(".bak");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // The folder name is spelled out and has to match the backup path, which is built from the
    // fixed name that writeFile() uses. For the link row the FIFO gets a name of its own, and the
    // backup path then links to it.
    if (inPlace == QLatin1StringView("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data.bin.bak")));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(inPlace == QLatin1StringView("pipe") ? backup : fifo).constData(), 0600), 0);
    if (inPlace == QLatin1StringView("link to a pipe"))
        QVERIFY(QFile::link(fifo, backup));
    try {
        MakeBackupCopy(name, backup);
        QFAIL("no error");
    } catch (const EVyHexEditor &error) {
        // The message must name the backup path and go on with a reason in brackets. Only the part
        // up to the bracket is compared.
        QVERIFY(error.message().startsWith(QStringLiteral("Cannot create backup %1.bak. (").arg(name)));
    }
    QCOMPARE(contentOf(name), QByteArray("old"));
    QCOMPARE(QFileInfo(backup).isSymLink(), inPlace == QLatin1StringView("link to a pipe"));
    // Both calls follow a link, so for the link row this looks at the pipe behind it: it must
    // still exist and must not have turned into a regular file.
    QVERIFY(QFileInfo::exists(backup) && !QFileInfo(backup).isFile());
}

// Modes are octal, and an oldBackupMode of 0 means that no backup exists beforehand. In the last
// row the old backup is readable by everyone, and the new one must not inherit that.
void TestHexEditorEx::givesTheBackupTheFilesPermissions_data()
{
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("oldBackupMode");
    const int none = 0;
    QTest::newRow("private file, no backup yet") << 0600 << none;
    QTest::newRow("group-readable file, no backup yet") << 0640 << none;
    QTest::newRow("private file over a readable backup") << 0600 << 0644;
}

void TestHexEditorEx::givesTheBackupTheFilesPermissions()
{
    QFETCH(int, fileMode);
    QFETCH(int, oldBackupMode);
    // The mask belongs to the whole process. With 022 a file created in the usual way gets 0644,
    // so the 0600 and 0640 rows hold only if the file's mode is carried over. The guard restores
    // the old mask even when a failing check leaves the function early.
    const mode_t previousMask = ::umask(022);
    const auto restoreMask = qScopeGuard([previousMask] { ::umask(previousMask); });
    QTemporaryDir dir;
    const QString name = writeFile(dir, "secret");
    const QString backup = name + QStringLiteral(".bak");
    QCOMPARE(::chmod(QFile::encodeName(name).constData(), mode_t(fileMode)), 0);
    if (oldBackupMode != 0) {
        QVERIFY(WriteTestFile(backup, "old"));
        QCOMPARE(::chmod(QFile::encodeName(backup).constData(), mode_t(oldBackupMode)), 0);
    }
    MakeBackupCopy(name, backup);
    QCOMPARE(contentOf(backup), QByteArray("secret"));
    QCOMPARE(int(modeOf(backup)), fileMode);
}

void TestHexEditorEx::keepsOnlyCopyAfterFailedSave()
{
    QTemporaryDir dir;
    const QString name = writeFile(dir, "first");
    const QString backup = name + QStringLiteral(".bak");
    // The backup is made, then the save replaces the file with the new data on a full disk and fails.
    MakeBackupCopy(name, backup);
    // More than a file's write buffer holds, so that the write itself meets the full disk.
    const QByteArray newData(64 * 1024, 's');
    QString saveError;
    // The error is caught inside the callback and carried out in a string, so the comparisons run
    // after RunOnAFullDisk has returned, when the disk is usable again.
    QVERIFY(RunOnAFullDisk([&] {
        try {
            WriteFileAtomically(name, newData);
        } catch (const EFCreateError &e) {
            saveError = e.message();
        }
    }));
    QVERIFY(saveError.contains(name));
    QCOMPARE(contentOf(name), QByteArray("first"));
    QCOMPARE(contentOf(backup), QByteArray("first"));
    // A second attempt on the still full disk cannot make its backup, and keeps the one there.
    QString backupError;
    QVERIFY(RunOnAFullDisk([&] {
        try {
            MakeBackupCopy(name, backup);
        } catch (const EVyHexEditor &e) {
            backupError = e.message();
        }
    }));
    QVERIFY(backupError.startsWith(QStringLiteral("Cannot create backup")));
    QCOMPARE(contentOf(name), QByteArray("first"));
    QCOMPARE(contentOf(backup), QByteArray("first"));
}

// CheckBeforeSave has to raise its open error before it gets to the backup, so no .bak file may
// appear beside the file.
void TestHexEditorEx::checksReadOnlyBeforeBackup()
{
    QTemporaryDir dir;
    const QString name = writeFile(dir, "old");
    ExEditor editor(QByteArray("new"));
    editor.SetFilename(name);
    editor.SetModified(true);
    QVERIFY_THROWS_EXCEPTION(EFOpenError, editor.CheckBeforeSave());
    QVERIFY(!QFile::exists(name + QStringLiteral(".bak")));
}

// One notch with Ctrl changes the bytes per row by one, held within 1 and 256; with Shift added it
// changes the font by one point and leaves the row width alone. The modifiers travel as int and
// are turned back into flags in the test.
void TestHexEditorEx::zoomsWithWheel_data()
{
    QTest::addColumn<int>("bytesPerRow");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("newBytesPerRow");
    QTest::addColumn<int>("fontChange");
    QTest::newRow("ctrl up") << 16 << 120 << int(Qt::ControlModifier) << 17 << 0;
    QTest::newRow("ctrl down") << 16 << -120 << int(Qt::ControlModifier) << 15 << 0;
    QTest::newRow("ctrl down at 1") << 1 << -120 << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("ctrl up at 256") << 256 << 120 << int(Qt::ControlModifier) << 256 << 0;
    QTest::newRow("ctrl shift up") << 16 << 120 << int(Qt::ControlModifier | Qt::ShiftModifier) << 16 << 1;
    QTest::newRow("ctrl shift down") << 16 << -120 << int(Qt::ControlModifier | Qt::ShiftModifier) << 16 << -1;
}

void TestHexEditorEx::zoomsWithWheel()
{
    QFETCH(int, bytesPerRow);
    QFETCH(int, delta);
    QFETCH(int, modifiers);
    QFETCH(int, newBytesPerRow);
    QFETCH(int, fontChange);
    ExEditor editor(QByteArray(100000, 'x'));
    editor.SetBytesPerRow(bytesPerRow);
    const int pointSize = editor.font().pointSize();
    sendWheel(editor.viewport(), delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.BytesPerRow(), newBytesPerRow);
    QCOMPARE(editor.font().pointSize(), pointSize + fontChange);
    // With zooming off, the same turn must have no further effect: the first row stays at 17 and
    // does not go on to 18.
    editor.SetZoomOnWheel(false);
    sendWheel(editor.viewport(), delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.BytesPerRow(), newBytesPerRow);
}

// The steps build on each other, so their order matters. Ctrl+C and Ctrl+X leave "abcd" on the
// clipboard, Ctrl+V puts it into the emptied data, and a second cut gives Ctrl+Z and then
// Ctrl+Shift+Z something to undo and redo.
void TestHexEditorEx::handlesShortCuts()
{
    ExEditor editor(QByteArray("abcd"));
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor.SelCount(), qint64(4));
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(editor.OwnsClipBoard());
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(editor.DataSize(), qint64(0));
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor.bytes(), QByteArray("abcd"));
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(editor.bytes(), QByteArray());
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.bytes(), QByteArray("abcd"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.bytes(), QByteArray());
}

void TestHexEditorEx::setsBookmarksFromText()
{
    ExEditor editor(QByteArray(64, 'x'));
    QCOMPARE(editor.BookMarksAsString(), QString());
    editor.SetBookmarkAt(2, true, 40);
    editor.SetBookmarkAt(7, false, 3);
    const QString text = editor.BookMarksAsString();
    int notified = 0;
    // Attached after the two bookmarks are set, so that only the text assignments count. Each of
    // them notifies once, however many bookmarks it changes: one for clearing and one for
    // restoring makes 2.
    editor.OnBookmarkChanged = [&](void *) { ++notified; };
    editor.SetBookMarksAsString(QString());
    QCOMPARE(editor.GetBookmark(2).mPosition, qint64(-1));
    editor.SetBookMarksAsString(text);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    QCOMPARE(editor.GetBookmark(2), (TVyHBookmark{40, true}));
    QCOMPARE(editor.GetBookmark(7), (TVyHBookmark{3, false}));
    QCOMPARE(notified, 2);
}

void TestHexEditorEx::refusesBadBookmarkTextAndClears_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // Position 40 is valid in 64 bytes while entry 3 is not, so one bad entry must condemn the
    // whole text. Its position is so close to the largest qint64 that adding a small number to it
    // would overflow.
    TVyHBookmarks beyond;
    beyond.fill(TVyHBookmark{});
    beyond[2] = {40, false};
    beyond[3] = {std::numeric_limits<qint64>::max() - 5, false};
    QTest::newRow("too short") << QStringLiteral("$") << QStringLiteral("Invalid bookmark format");
    QTest::newRow("a position beyond the data") << BookmarksToText(beyond) << QStringLiteral("Invalid bookmark position");
}

void TestHexEditorEx::refusesBadBookmarkTextAndClears()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    ExEditor editor(QByteArray(64, 'x'));
    editor.SetBookmarkAt(1, false, 5);
    int notified = 0;
    editor.OnBookmarkChanged = [&](void *) { ++notified; };
    try {
        editor.SetBookMarksAsString(text);
        QFAIL("no error");
    } catch (const EVyHexEditor &e) {
        QCOMPARE(e.message(), error);
    }
    // A refused text does not bring the earlier state back: the bookmark set at 5 is gone too, and
    // so is the valid entry of the refused text. The listener is still told once, as the bookmarks
    // did change.
    QCOMPARE(editor.BookMarksAsString(), QString());
    QCOMPARE(notified, 1);
}

// BeginUpdate and EndUpdate return the nesting depth, and a surplus EndUpdate stays at 0 instead
// of going below, so a later lock still works. repaint() paints at once, which lets the counter be
// read on the next line.
void TestHexEditorEx::locksPainting()
{
    ExEditor editor(QByteArray("ab"));
    int painted = 0;
    editor.OnPaint = [&](void *) { ++painted; };
    QCOMPARE(editor.BeginUpdate(), 1);
    editor.viewport()->repaint();
    QCOMPARE(painted, 0);
    QCOMPARE(editor.EndUpdate(), 0);
    QCOMPARE(editor.EndUpdate(), 0);
    editor.viewport()->repaint();
    QCOMPARE(painted, 1);
}

void TestHexEditorEx::keepsPrintOptions()
{
    ExEditor editor(QByteArray("ab"));
    QCOMPARE(editor.PrintOptions().MarginLeft, 20);
    QCOMPARE(editor.PrintOptions().Flags, TVyHPrintFlags(pfSelectionBold) | pfMonochrome);
    TVyHPrintOptions options;
    options.PageHeader = QStringLiteral("head");
    options.Flags = pfIncludeRuler;
    editor.SetPrintOptions(options);
    QCOMPARE(editor.PrintOptions(), options);
    // The editor's own font is used until a print font is set; setting one turns that off by
    // itself.
    QVERIFY(editor.UseEditorFontForPrinting());
    editor.SetPrintFont(QFont(QStringLiteral("Monospace"), 7));
    QVERIFY(!editor.UseEditorFontForPrinting());
    QCOMPARE(editor.PrintFont().pointSize(), 7);
}

void TestHexEditorEx::selectsByteOnDoubleClick()
{
    ExEditor editor(QByteArray("abcdef"));
    const QPoint at = editor.pointOf(3);
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(editor.Selection().start(), qint64(3));
    QCOMPARE(editor.SelCount(), qint64(1));
}

void TestHexEditorEx::showsTheOffsetMenuOverTheOffsetColumn()
{
    ExEditor editor(QByteArray(64, 'x'));
    auto *menu = new QMenu;
    menu->addAction(QStringLiteral("Offset"));
    editor.SetOffsetPopupMenu(menu);
    const QPoint overData = editor.pointOf(0);
    // Two pixels from the left edge lies in the offset column. The height is that of the first
    // data row, so only the horizontal position differs between the two clicks.
    const QPoint overOffset(2, overData.y());
    QContextMenuEvent dataClick(QContextMenuEvent::Mouse, overData, editor.viewport()->mapToGlobal(overData));
    QCoreApplication::sendEvent(editor.viewport(), &dataClick);
    QVERIFY(!menu->isVisible());
    QContextMenuEvent offsetClick(QContextMenuEvent::Mouse, overOffset, editor.viewport()->mapToGlobal(overOffset));
    QCoreApplication::sendEvent(editor.viewport(), &offsetClick);
    QVERIFY(menu->isVisible());
    menu->hide();
    delete menu;
    // The test deletes the menu itself, and the editor has to notice and answer null instead of
    // keeping a pointer to a destroyed object.
    QCOMPARE(editor.OffsetPopupMenu(), nullptr);
}

// The last column is the number of undo records once the outermost suspension has ended. With the
// option on, a suspension that changed bytes ends with 2 and one that changed nothing ends with 1;
// with the option off, the untouched one ends with 2.
void TestHexEditorEx::keepsAStepOnlyForAChangedSuspension_data()
{
    QTest::addColumn<bool>("createUndo");
    QTest::addColumn<QString>("during");
    QTest::addColumn<int>("records");
    QTest::newRow("off: nothing changed") << false << QStringLiteral("nothing") << 2;
    QTest::newRow("on: nothing changed") << true << QStringLiteral("nothing") << 1;
    QTest::newRow("on: a write") << true << QStringLiteral("write") << 2;
    QTest::newRow("on: an insertion") << true << QStringLiteral("insert") << 2;
    QTest::newRow("on: a refused change") << true << QStringLiteral("refused") << 1;
    QTest::newRow("on: a nested suspension") << true << QStringLiteral("nested") << 1;
    QTest::newRow("on: one end too many") << true << QStringLiteral("extra end") << 1;
    QTest::newRow("on: a write in an earlier suspension") << true << QStringLiteral("earlier write") << 1;
}

void TestHexEditorEx::keepsAStepOnlyForAChangedSuspension()
{
    QFETCH(bool, createUndo);
    QFETCH(QString, during);
    QFETCH(int, records);
    ExEditor editor(QByteArray("abcdef"));
    editor.ChangeByte('a', 'z', 0);
    editor.ChangeByte('b', 'y', 1);
    // This suspension is complete before the option is set. Its write must not be counted as a
    // change of the suspension that follows.
    if (during == QStringLiteral("earlier write")) {
        editor.UndoBeginUpdate();
        editor.WriteBuffer("W", 5, 1);
        editor.UndoEndUpdate();
    }
    editor.SetCreateUndoOnUndoUpdate(createUndo);
    QCOMPARE(editor.UndoBeginUpdate(), 1);
    if (during == QStringLiteral("write")) {
        editor.WriteBuffer("Q", 3, 1);
    } else if (during == QStringLiteral("insert")) {
        editor.InsertBuffer("Q", 1, 3, QString(), false);
    } else if (during == QStringLiteral("refused")) {
        // Locking the size makes the insertion throw. An attempt that changed no byte must not
        // count as a change.
        editor.SetNoSizeChange(true);
        QVERIFY_THROWS_EXCEPTION(EVyHexEditor, editor.InsertBuffer("Q", 1, 3, QString(), false));
    } else if (during == QStringLiteral("nested")) {
        QCOMPARE(editor.UndoBeginUpdate(), 2);
        QCOMPARE(editor.UndoEndUpdate(), 1);
        // The inner end only lowers the depth from 2 to 1. Nothing is decided about the records
        // until the outer one ends.
        QCOMPARE(editor.UndoStorage().Count(), 2);
    } else if (during == QStringLiteral("extra end")) {
        // Already brings the depth to 0, so the common call below is the one too many. It has to
        // return 0 again and leave the records alone.
        QCOMPARE(editor.UndoEndUpdate(), 0);
    }
    QCOMPARE(editor.UndoEndUpdate(), 0);
    QCOMPARE(editor.UndoStorage().Count(), records);
}

// WriteBuffer is the low-level way in: it marks the data as modified but records no undo step of
// its own, unlike a paste or a cut.
void TestHexEditorEx::writeMarksTheDataModified()
{
    ExEditor editor(QByteArray("ab"));
    QVERIFY(!editor.Modified());
    editor.WriteBuffer("Z", 0, 1);
    QVERIFY(editor.Modified());
    QCOMPARE(editor.bytes(), QByteArray("Zb"));
    QVERIFY(!editor.CanUndo());
}

void TestHexEditorEx::redoesAPasteIntoEmptyData()
{
    // Braces are needed here: with parentheses the line would declare a function instead of an
    // editor.
    ExEditor editor{QByteArray()};
    QGuiApplication::clipboard()->setMimeData(
        mimeOf(QStringLiteral("application/x-vyhexeditor-clipboard"), EncodePrivateClipBlock("abcd")));
    QVERIFY(editor.CBPaste());
    // The second round shows that a redo leaves a step that can be undone and redone again, also
    // when the undone state is empty data.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(editor.Undo());
        QCOMPARE(editor.bytes(), QByteArray());
        QVERIFY(editor.Redo());
        QCOMPARE(editor.bytes(), QByteArray("abcd"));
    }
}

// Supplies main() with an application object, which the widgets and the clipboard need. The moc
// output is included below it because a class with Q_OBJECT that is defined in a source file needs
// its meta-object code in the same translation unit.
QTEST_MAIN(TestHexEditorEx)

#include "tst_hexeditorex.moc"
