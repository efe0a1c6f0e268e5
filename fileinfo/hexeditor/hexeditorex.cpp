/*
 * Extends the base hex editor with clipboard, drag and drop, a paint lock, backups before saving,
 * bookmarks as text, and zooming by wheel. Pasted and dropped data both pass through takeData,
 * which picks a format and turns it into bytes; these then enter the data through the base class's
 * recorded operations, such as ReplaceSelection. A drag is armed by a press and started by a move,
 * and m_dragRunning and m_droppedOnSelf tell a drop on the editor itself from a foreign one. Scope
 * guards restore temporary state when an operation throws.
 */
#include "fileinfo/hexeditor/hexeditorex.h"

#include "fileinfo/hexeditor/backupcopy.h"
#include "fileinfo/hexeditor/bookmarktext.h"
#include "fileinfo/hexeditor/formatseldialog.h"
#include "fileinfo/hexeditor/guardedinput.h"

#include "base/files.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr qint64 kReadBlock = 1024 * 1024;

// The file's bytes, but at most one more than limit (enough to tell that it holds more), read in
// blocks so that nothing is allocated for bytes that are not there.
QByteArray readBeyondLimit(QFile &file, qint64 limit)
{
    QByteArray bytes;
    while (bytes.size() <= limit) {
        // The 1 is added after the minimum, so limit + 1 is never computed and cannot overflow.
        // With a limit of 10 the first read asks for 11 bytes, and getting them ends the loop.
        const QByteArray block = file.read(std::min(kReadBlock - 1, limit - bytes.size()) + 1);
        // An empty block means the end or a read error; readDroppedFiles tells them apart by
        // file.error().
        if (block.isEmpty())
            break;
        bytes += block;
    }
    return bytes;
}

} // namespace

TVyHexEditorEx::TVyHexEditorEx(QWidget *parent)
    : TCustomVyHexEditor(parent), m_formatChooser(&TFormatSelDialog::choose), m_printFont(font())
{
}

TVyHexEditorEx::~TVyHexEditorEx()
{
    ReleaseClipboard(m_flushClipboardAtShutDown);
}

// --- clipboard ------------------------------------------------------------------------------

bool TVyHexEditorEx::CanCopy() const
{
    return DataSize() > 0 && SelCount() > 0;
}

bool TVyHexEditorEx::CanCut() const
{
    return CanCopy() && !ReadOnlyView() && !NoSizeChange();
}

bool TVyHexEditorEx::CanPaste()
{
    if (ReadOnlyView())
        return false;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || OfferedHexClipFormats(*data, m_supportsOtherClipFormats).empty())
        return false;
    // With a fixed size a paste can only overwrite, so there must be some data.
    return !NoSizeChange() || DataSize() > 0;
}

QByteArray TVyHexEditorEx::selectedBytes()
{
    QByteArray bytes(SelCount(), Qt::Uninitialized);
    ReadBuffer(bytes.data(), Selection().start(), bytes.size());
    return bytes;
}

bool TVyHexEditorEx::CBCopy()
{
    if (!CanCopy())
        return false;
    BeginUpdate();
    const auto unlock = qScopeGuard([this] { EndUpdate(); });
    QMimeData *data = CreateHexMimeData(selectedBytes(), m_clipboardAsHexText, SwapNibbles());
    // The clipboard takes ownership of the object; m_clipData only remembers it, so that
    // OwnsClipBoard can recognise it later.
    QGuiApplication::clipboard()->setMimeData(data);
    m_clipData = data;
    return true;
}

bool TVyHexEditorEx::CBCut()
{
    // The copy comes first, so that bytes which could not be copied are not deleted.
    if (!CanCut() || !CBCopy())
        return false;
    DeleteSelection(QStringLiteral("Cut to clipboard"));
    return true;
}

bool TVyHexEditorEx::CBPaste()
{
    if (!CanPaste())
        return false;
    QByteArray bytes;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !takeData(*data, takePaste, false, bytes))
        return false;
    PasteData(bytes.constData(), bytes.size(), QStringLiteral("Paste from clipboard"));
    return true;
}

bool TVyHexEditorEx::OwnsClipBoard() const
{
    return m_clipData && QGuiApplication::clipboard()->mimeData() == m_clipData.data();
}

// Without Flush the clipboard is emptied, but only while it still holds this editor's data; what
// another program has put there stays. With Flush the data is left there and merely forgotten
// here.
void TVyHexEditorEx::ReleaseClipboard(bool Flush)
{
    if (!Flush && OwnsClipBoard())
        QGuiApplication::clipboard()->clear();
    m_clipData = nullptr;
}

// Without a selection the cursor first moves to the start of its unit. With a fixed size the bytes
// to overwrite are then selected, as ReplaceSelection would otherwise insert: 10 bytes at 96 of
// 100 select 96 to 99.
void TVyHexEditorEx::PasteData(const void *P, qint64 aCount, const QString &UndoDesc)
{
    if (!Selection().exists()) {
        const qint64 position = GetCursorPos() / BytesPerUnit() * BytesPerUnit();
        Seek(position, 0);
        if (NoSizeChange())
            SetSelectionRange(std::min(DataSize() - 1, position + aCount - 1), position);
    }
    ReplaceSelection(P, aCount, UndoDesc, true);
}

// Answers false if no format fits, the choice is cancelled or less than one unit is left. A
// private format or file list in first place, or a sole format, is taken without asking. Otherwise
// m_formatChooser decides, with the last choice for the same kind of transfer preselected.
bool TVyHexEditorEx::takeData(const QMimeData &data, TakeKind kind, bool link, QByteArray &bytes)
{
    const std::vector<HexClipFormat> offered = OfferedHexClipFormats(data, m_supportsOtherClipFormats);
    if (offered.empty())
        return false;
    HexClipFormat format = offered.front();
    if (format != HexClipFormat::Private && format != HexClipFormat::FileList && offered.size() > 1) {
        const auto remembered = std::find(offered.begin(), offered.end(), HexClipFormat(m_chosenFormat[kind]));
        const int preselected = remembered == offered.end() ? 0 : int(remembered - offered.begin());
        bool hexText = m_clipboardAsHexText;
        const int chosen = m_formatChooser ? m_formatChooser(this, offered, preselected, hexText) : -1;
        if (chosen < 0 || chosen >= int(offered.size()))
            return false;
        format = offered[size_t(chosen)];
        m_chosenFormat[kind] = int(format);
        if (IsHexTextFormat(format))
            m_clipboardAsHexText = hexText;
    }
    if (format == HexClipFormat::FileList)
        bytes = readDroppedFiles(data, link);
    else
        bytes = ClipFormatBytes(format, data.data(QString::fromLatin1(HexClipFormatOf(format).mimeType)),
                                UnicodeBigEndian());
    // Only a paste decodes hex text: "4A" can then become the one byte 0x4A, while the same text
    // dropped stays text.
    if (kind == takePaste && IsHexTextFormat(format) && m_clipboardAsHexText)
        bytes = HexToBin(bytes, SwapNibbles());
    // Cuts off an incomplete last unit: 7 bytes with units of 2 leave 6, and 3 bytes with units of
    // 4 leave nothing.
    bytes.truncate(bytes.size() / BytesPerUnit() * BytesPerUnit());
    return !bytes.isEmpty();
}

QByteArray TVyHexEditorEx::readDroppedFiles(const QMimeData &data, bool link) const
{
    const QList<QUrl> urls = data.urls();
    // A link yields the names, each followed by a space, instead of any contents. Without it, only
    // the first file is read.
    if (link) {
        QByteArray names;
        for (const QUrl &url : urls)
            names += (url.isLocalFile() ? url.toLocalFile() : url.toString()).toLocal8Bit() + ' ';
        return names;
    }
    if (urls.isEmpty())
        return {};
    const QString name = urls.front().toLocalFile();
    // Only a regular file: a FIFO would hold the window until a writer comes, a device may never end.
    QFile file(name);
    OpenRegularFileForReading(file);
    const auto tooLarge = [&] {
        throw EVyHexEditor(QStringLiteral("The file %1 is too large to drop (more than %2 bytes).")
                               .arg(name)
                               .arg(m_maxDropFileSize));
    };
    if (file.size() > m_maxDropFileSize)
        tooLarge();
    // A file can hold more than its size says (it grows, or the system makes it up as it is read).
    const QByteArray bytes = readBeyondLimit(file, m_maxDropFileSize);
    if (file.error() != QFileDevice::NoError)
        throw EVyHexEditor(QStringLiteral("Cannot read %1. (%2)").arg(name, file.errorString()));
    if (bytes.size() > m_maxDropFileSize)
        tooLarge();
    return bytes;
}

// --- paint lock -----------------------------------------------------------------------------

int TVyHexEditorEx::BeginUpdate()
{
    return ++m_updateCount;
}

// Calls nest, and the one that brings the count back to 0 repaints, because Paint has drawn
// nothing in the meantime. A surplus call leaves the count at 0.
int TVyHexEditorEx::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0)
        viewport()->update();
    return m_updateCount;
}

void TVyHexEditorEx::Paint(QPainter &painter)
{
    if (m_updateCount == 0)
        TCustomVyHexEditor::Paint(painter);
}

// --- saving ---------------------------------------------------------------------------------

void TVyHexEditorEx::CheckBeforeSave()
{
    TCustomVyHexEditor::CheckBeforeSave();
    // The copy has to be made before saving overwrites the file. With the extension ".bak",
    // data.bin is copied to data.bin.bak; a file that does not exist yet gets no backup.
    if (m_createBackup && Modified() && QFileInfo(Filename()).isFile())
        MakeBackupCopy(Filename(), Filename() + m_backupExtension);
}

// --- undo bookkeeping -----------------------------------------------------------------------

void TVyHexEditorEx::WriteBuffer(const void *ABuffer, qint64 AIndex, qint64 ACount)
{
    TCustomVyHexEditor::WriteBuffer(ABuffer, AIndex, ACount);
    SetModified(true);
    // A count above 0 means that undo is suspended; the flag tells UndoEndUpdate that something
    // did change during the suspension.
    if (UndoStorage().UpdateCount() > 0)
        m_modifiedWhileUndoSuspended = true;
}

bool TVyHexEditorEx::IsChangeAllowed(TVyHUndoFlag aKind, qint64 ACount, qint64 AReplaceCount)
{
    const bool allowed = TCustomVyHexEditor::IsChangeAllowed(aKind, ACount, AReplaceCount);
    if (allowed && UndoStorage().UpdateCount() > 0)
        m_modifiedWhileUndoSuspended = true;
    return allowed;
}

int TVyHexEditorEx::UndoEndUpdate()
{
    // Read before the base call, which ends one level. Only the end of the outermost suspension
    // goes on: if nothing was changed meanwhile, the last undo step is removed, as there would be
    // nothing for it to undo.
    const bool suspended = UndoStorage().UpdateCount() > 0;
    const int depth = TCustomVyHexEditor::UndoEndUpdate();
    if (!suspended || depth > 0)
        return depth;
    if (m_createUndoOnUndoUpdate && !m_modifiedWhileUndoSuspended)
        UndoStorage().RemoveLastUndo();
    // Cleared at every end, so that a change of an earlier suspension never keeps a step.
    m_modifiedWhileUndoSuspended = false;
    return depth;
}

// --- bookmarks ------------------------------------------------------------------------------

QString TVyHexEditorEx::BookMarksAsString() const
{
    TVyHBookmarks bookmarks;
    for (int i = 0; i < kBookmarkCount; ++i)
        bookmarks[size_t(i)] = GetBookmark(i);
    return BookmarksToText(bookmarks);
}

void TVyHexEditorEx::SetBookMarksAsString(const QString &value)
{
    BeginUpdate();
    m_settingBookmarks = true;
    // Runs also when a check below throws. The flag must be cleared before the notification, or
    // NotifyBookmarkChanged would swallow it. One notification thus stands for the whole set of
    // bookmarks.
    const auto done = qScopeGuard([this] {
        m_settingBookmarks = false;
        EndUpdate();
        NotifyBookmarkChanged();
    });
    const bool inCharField = InCharField();
    for (int i = 0; i < kBookmarkCount; ++i)
        SetBookmarkAt(i, inCharField, -1);
    const TVyHBookmarks bookmarks = BookmarksFromText(value);
    // Checked before any is set, so that a refused text leaves all of them cleared.
    for (const TVyHBookmark &bookmark : bookmarks)
        checkBookmarkPosition(std::max<qint64>(bookmark.mPosition, -1));
    for (int i = 0; i < kBookmarkCount; ++i) {
        const TVyHBookmark &bookmark = bookmarks[size_t(i)];
        if (bookmark.mPosition >= 0)
            SetBookmarkAt(i, bookmark.mInCharField, bookmark.mPosition);
    }
}

void TVyHexEditorEx::NotifyBookmarkChanged()
{
    if (!m_settingBookmarks)
        TCustomVyHexEditor::NotifyBookmarkChanged();
}

// --- drag and drop --------------------------------------------------------------------------

void TVyHexEditorEx::SetOleDragDrop(bool value)
{
    m_oleDragDrop = value;
    // The viewport needs the setting too, since it covers the area where data is dropped.
    setAcceptDrops(value);
    viewport()->setAcceptDrops(value);
}

// An own drag moves, or copies with Ctrl. A foreign one copies; with Shift it links files and
// moves other data. dragMoveEvent and dropEvent both ask here, so the effect shown during the drag
// follows the same rules as the drop.
Qt::DropAction TVyHexEditorEx::DropEffect(const QMimeData &data, Qt::KeyboardModifiers modifiers,
                                          bool ownDrag) const
{
    if (ReadOnlyView() || OfferedHexClipFormats(data, m_supportsOtherClipFormats).empty())
        return Qt::IgnoreAction;
    if (ownDrag)
        return modifiers & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
    if (!(modifiers & Qt::ShiftModifier))
        return Qt::CopyAction;
    const bool files = OfferedHexClipFormats(data, m_supportsOtherClipFormats).front() == HexClipFormat::FileList;
    return files ? Qt::LinkAction : Qt::MoveAction;
}

bool TVyHexEditorEx::DropData(const QMimeData &data, const QPoint &point, Qt::DropAction action, bool ownDrag)
{
    const auto hideMarker = qScopeGuard([this] { HideDragCell(); });
    const qint64 target = ShowDragCell(point.x(), point.y());
    if (target < 0 || action == Qt::IgnoreAction)
        return false;
    const bool ownMove = ownDrag && action == Qt::MoveAction;
    // A target right behind the selection counts as well: bytes 4 to 7 dropped at 8 would land
    // where they already are.
    if (ownMove && Selection().exists() && target >= Selection().start() && target <= Selection().end() + 1)
        return false; // onto itself: nothing changes, nothing is recorded
    QByteArray bytes;
    if (!takeData(data, takeDrop, action == Qt::LinkAction, bytes))
        return false;
    if (ownMove)
        moveOwnSelection(bytes, target);
    else
        dropForeign(bytes, target);
    return true;
}

// Moves by deleting and inserting again. Each half changes the size although the sum does not, so
// a fixed size is lifted meanwhile, and the guard restores it even after an exception.
void TVyHexEditorEx::moveOwnSelection(const QByteArray &bytes, qint64 target)
{
    const QString text = QStringLiteral("Data dropped");
    const bool fixedSize = NoSizeChange();
    SetNoSizeChange(false);
    const auto restore = qScopeGuard([this, fixedSize] { SetNoSizeChange(fixedSize); });
    // The removal may weigh more than the undo limit; trimming must not take it from the step.
    UndoStorage().BeginCombinedStep();
    const auto endStep = qScopeGuard([this] { UndoStorage().EndCombinedStep(); });
    // The deletion pulls down everything behind the selection: when bytes 4 to 7 go to 10, the
    // target becomes 6.
    if (Selection().start() < target)
        target -= Selection().count();
    DeleteSelection(text);
    if (target >= DataSize())
        AppendBuffer(bytes.constData(), bytes.size(), text, true);
    else
        InsertBuffer(bytes.constData(), bytes.size(), target, text, true);
    // Joins the deletion and the insertion, recorded as two steps, so that a single undo reverts
    // the move.
    CombineUndo(2, QStringLiteral("Data moved"));
    m_droppedOnSelf = true;
}

// Also serves a copy dragged within the editor. A target inside the selection replaces the whole
// selection, not just the bytes from the target on.
void TVyHexEditorEx::dropForeign(const QByteArray &bytes, qint64 target)
{
    const QString text = QStringLiteral("Data dropped");
    const qint64 size = DataSize();
    const bool intoSelection = Selection().exists() && Selection().contains(target);
    if (target >= size) {
        if (!NoSizeChange())
            AppendBuffer(bytes.constData(), bytes.size(), text, true);
    } else if (intoSelection) {
        ReplaceSelection(bytes.constData(), bytes.size(), text, true);
    } else if (NoSizeChange()) {
        // Overwrites what lies at the target; the fixed size keeps what would reach beyond the end.
        const qint64 count = std::min<qint64>(bytes.size(), size - target);
        Replace(bytes.constData(), target, count, count, text, true);
    } else {
        InsertBuffer(bytes.constData(), bytes.size(), target, text, true);
    }
}

void TVyHexEditorEx::startDrag()
{
    m_dragArmed = false;
    m_dragRunning = true;
    m_droppedOnSelf = false;
    const auto reset = qScopeGuard([this] {
        m_dragRunning = false;
        m_droppedOnSelf = false;
        HideDragCell();
    });
    // Qt deletes the QDrag itself once the drag is over, so it is created with new and not freed
    // here.
    auto *drag = new QDrag(this);
    drag->setMimeData(CreateHexMimeData(selectedBytes(), m_clipboardAsHexText, SwapNibbles()));
    const Qt::DropActions allowed = ReadOnlyView() ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction;
    // exec returns only when the drag has ended, so a drop on this editor has already been handled
    // by then. After a move to another place the bytes are deleted here. After one within the
    // editor they must not be: moveOwnSelection has removed them already, and the selection may
    // now cover the inserted ones.
    if (drag->exec(allowed, Qt::CopyAction) == Qt::MoveAction && !m_droppedOnSelf && Selection().exists())
        DeleteSelection();
}

void TVyHexEditorEx::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is the first move: the same effect and drop marker.
    dragMoveEvent(event);
}

void TVyHexEditorEx::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction effect = DropEffect(*event->mimeData(), event->modifiers(), m_dragRunning);
    if (effect == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    ShowDragCell(event->position().toPoint().x(), event->position().toPoint().y());
    event->setDropAction(effect);
    event->accept();
}

void TVyHexEditorEx::dragLeaveEvent(QDragLeaveEvent *event)
{
    HideDragCell();
    event->accept();
}

void TVyHexEditorEx::dropEvent(QDropEvent *event)
{
    const Qt::DropAction effect = DropEffect(*event->mimeData(), event->modifiers(), m_dragRunning);
    bool dropped = false;
    // If DropData throws, dropped stays false and the event is ignored below.
    guarded(this, [&] { dropped = DropData(*event->mimeData(), event->position().toPoint(), effect, m_dragRunning); });
    HideDragCell();
    if (!dropped) {
        event->ignore();
        return;
    }
    event->setDropAction(effect);
    event->accept();
}

// --- keys, wheel and mouse ------------------------------------------------------------------

void TVyHexEditorEx::keyPressEvent(QKeyEvent *event)
{
    TCustomVyHexEditor::keyPressEvent(event);
    if (event->modifiers() & Qt::ControlModifier)
        guarded(this, [&] { handleShortCut(*event); });
}

void TVyHexEditorEx::handleShortCut(const QKeyEvent &event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_A:
        SelectAll();
        break;
    case Qt::Key_C:
        CBCopy();
        break;
    case Qt::Key_V:
        CBPaste();
        break;
    case Qt::Key_X:
        CBCut();
        break;
    case Qt::Key_Z:
        if (shift && CanRedo())
            Redo();
        else if (!shift && !ReadOnlyView() && CanUndo())
            Undo();
        break;
    default:
        break;
    }
}

// Ctrl alone changes the bytes per row, between 1 and 256; Ctrl with Shift changes the font size,
// which is not reduced below 2 points. False, at a limit or for other modifiers, makes wheelEvent
// pass the event to the base class.
bool TVyHexEditorEx::zoom(Qt::KeyboardModifiers modifiers, int delta)
{
    const bool up = delta > 0;
    if (modifiers == Qt::ControlModifier) {
        if (up ? BytesPerRow() >= 256 : BytesPerRow() <= 1)
            return false;
        SetBytesPerRow(BytesPerRow() + (up ? 1 : -1));
        viewport()->update();
        return true;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        QFont zoomed = font();
        if (!up && zoomed.pointSize() < 3)
            return false;
        zoomed.setPointSize(zoomed.pointSize() + (up ? 1 : -1));
        setFont(zoomed);
        return true;
    }
    return false;
}

void TVyHexEditorEx::wheelEvent(QWheelEvent *event)
{
    // Some platforms turn a wheel turned with Shift into a horizontal one.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    bool zoomed = false;
    if (m_zoomOnWheel && delta != 0)
        guarded(this, [&] { zoomed = zoom(event->modifiers(), delta); });
    if (zoomed)
        event->accept();
    else
        TCustomVyHexEditor::wheelEvent(event);
}

void TVyHexEditorEx::mousePressEvent(QMouseEvent *event)
{
    // Decided before the base class handles the press, as that may change the selection. The drag
    // itself starts in mouseMoveEvent.
    m_dragArmed = m_oleDragDrop && event->button() == Qt::LeftButton && MouseOverSelection();
    m_dragStart = event->position().toPoint();
    TCustomVyHexEditor::mousePressEvent(event);
}

void TVyHexEditorEx::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragArmed && event->buttons() == Qt::LeftButton) {
        const QPoint moved = event->position().toPoint() - m_dragStart;
        const int distance = QApplication::startDragDistance();
        if (std::abs(moved.x()) >= distance || std::abs(moved.y()) >= distance) {
            guarded(this, [&] { startDrag(); });
            return;
        }
    }
    TCustomVyHexEditor::mouseMoveEvent(event);
}

void TVyHexEditorEx::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragArmed = false;
    TCustomVyHexEditor::mouseReleaseEvent(event);
    if (m_doubleClicked) {
        // The release that ends a double click keeps the byte it selected.
        m_doubleClicked = false;
        guarded(this, [&] { SetSelectionRange(m_doubleClickedPosition, m_doubleClickedPosition); });
    }
}

// Selects the byte under the mouse and remembers it, because the button is still to be released
// and mouseReleaseEvent then selects the byte again. Double clicks on the offsets, the header or
// behind the data are left to the base class.
void TVyHexEditorEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    TCustomVyHexEditor::mouseDoubleClickEvent(event);
    const QPoint point = event->position().toPoint();
    const TGridCoord cell = MouseCoord(point.x(), point.y());
    if (cell.X < HexLayout::kFirstDataCol || cell.Y < HexLayout::kFirstDataRow)
        return;
    const qint64 position = Layout().positionAtCell(cell.X, cell.Y);
    if (position < 0 || position >= DataSize())
        return;
    guarded(this, [&] { SetSelectionRange(position, position); });
    m_doubleClicked = true;
    m_doubleClickedPosition = position;
}

void TVyHexEditorEx::contextMenuEvent(QContextMenuEvent *event)
{
    const TGridCoord cell = MouseCoord(event->pos().x(), event->pos().y());
    // The offset column shows its own menu if one is set; otherwise the base class handles the
    // click there too.
    if (m_offsetPopupMenu && cell.X == 0) {
        m_offsetPopupMenu->popup(event->globalPos());
        event->accept();
        return;
    }
    TCustomVyHexEditor::contextMenuEvent(event);
}

void TVyHexEditorEx::SetPrintFont(const QFont &value)
{
    m_printFont = value;
    // Choosing a print font ends the use of the editor's font for printing.
    m_useEditorFontForPrinting = false;
}

QMenu *TVyHexEditorEx::OffsetPopupMenu() const
{
    return m_offsetPopupMenu;
}

void TVyHexEditorEx::SetOffsetPopupMenu(QMenu *value)
{
    m_offsetPopupMenu = value;
}
