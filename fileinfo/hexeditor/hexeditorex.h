#pragma once

#include "fileinfo/hexeditor/hexclipboard.h"
#include "fileinfo/hexeditor/hexeditor.h"

#include <QFlags>
#include <QFont>
#include <QPointer>

#include <functional>
#include <vector>

class QMenu;
class QMimeData;

enum TVyHPrintFlag : quint8 {
    pfSelectionOnly = 1 << 0,
    pfSelectionBold = 1 << 1,
    pfMonochrome = 1 << 2,
    pfUseBackgroundColor = 1 << 3,
    pfCurrentViewOnly = 1 << 4,
    pfIncludeRuler = 1 << 5,
};
using TVyHPrintFlags = QFlags<TVyHPrintFlag>;

// How the data would be printed; only stored and copied (printing is not part of the editor).
struct TVyHPrintOptions
{
    int MarginLeft = 20;
    int MarginTop = 15;
    int MarginRight = 25;
    int MarginBottom = 25;
    QString PageHeader;
    QString PageFooter;
    TVyHPrintFlags Flags = TVyHPrintFlags(pfSelectionBold) | pfMonochrome;

    friend bool operator==(const TVyHPrintOptions &, const TVyHPrintOptions &) = default;
};

// Chooses one of several offered formats: returns its index, or -1 when cancelled. hexText comes
// in as ClipboardAsHexText and is taken back when a text format was chosen.
using TVyHFormatChooser =
    std::function<int(QWidget *owner, const std::vector<HexClipFormat> &formats, int preselected, bool &hexText)>;

using TVyHQueryPublicPropertyEvent = std::function<void(void *sender, const QString &name, bool &isPublic)>;

// The hex editor that windows place: the core plus the clipboard, drag and drop of byte
// ranges, a backup when the data is saved, zoom with the wheel, short cuts, the bookmarks as one
// text, print options and a paint lock.
class TVyHexEditorEx : public TCustomVyHexEditor
{
    Q_OBJECT

public:
    explicit TVyHexEditorEx(QWidget *parent = nullptr);
    ~TVyHexEditorEx() override;

    // A file that a dropped or pasted file list names is refused with a message when it is larger
    // than this, or is no regular file (a FIFO, a device: EFOpenError at once).
    static constexpr qint64 kDefaultMaxDropFileSize = 64 * 1024 * 1024;

    // --- clipboard --------------------------------------------------------------------------
    [[nodiscard]] bool CanCopy() const;
    [[nodiscard]] bool CanCut() const;
    [[nodiscard]] bool CanPaste();
    bool CBCopy();
    bool CBCut();
    bool CBPaste();
    // Whether the clipboard holds the data this editor put there.
    [[nodiscard]] bool OwnsClipBoard() const;
    // Removes this editor's data from the clipboard unless flush.
    void ReleaseClipboard(bool Flush);
    // Puts aCount bytes in at the cursor (moved back to a unit boundary) or over the selection;
    // under NoSizeChange they overwrite the bytes there.
    void PasteData(const void *P, qint64 aCount, const QString &UndoDesc);

    // --- paint lock -------------------------------------------------------------------------
    int BeginUpdate();
    // Repaints when the lock is released; never below 0.
    int EndUpdate();

    // --- saving -----------------------------------------------------------------------------
    // The core's check, then with CreateBackup a copy of the modified data's file at Filename +
    // BackupExtension. The file itself stays until the save replaces it, and an old backup is
    // replaced only by a complete new one, so a failing save or backup loses nothing.
    void CheckBeforeSave() override;

    // --- undo bookkeeping -------------------------------------------------------------------
    // Also marks the data modified, and notes a write while undo recording is suspended.
    void WriteBuffer(const void *ABuffer, qint64 AIndex, qint64 ACount) override;
    // When recording comes back from a suspension with CreateUndoOnUndoUpdate on, the newest
    // undo record (the step recorded just before the suspension) is removed again unless the
    // data changed meanwhile. An end without a suspension changes nothing.
    int UndoEndUpdate() override;
    [[nodiscard]] bool CreateUndoOnUndoUpdate() const { return m_createUndoOnUndoUpdate; }
    void SetCreateUndoOnUndoUpdate(bool value) { m_createUndoOnUndoUpdate = value; }

    // --- bookmarks as text ------------------------------------------------------------------
    [[nodiscard]] QString BookMarksAsString() const;
    // Clears all bookmarks, then sets those of the text; "Invalid bookmark format" for an
    // unreadable one and "Invalid bookmark position" for one beyond the data (the bookmarks stay
    // cleared). OnBookmarkChanged fires once.
    void SetBookMarksAsString(const QString &value);

    // --- drag and drop ----------------------------------------------------------------------
    // What a drag over the editor would do: none, copy, move or (a move of a file list) link;
    // ownDrag: the drag started in this editor.
    [[nodiscard]] Qt::DropAction DropEffect(const QMimeData &data, Qt::KeyboardModifiers modifiers,
                                            bool ownDrag) const;
    // Takes dropped data at the drop marker's position (the marker shown at point first). A move
    // of this editor's own selection is one undo step "Data moved"; onto itself it changes
    // nothing. Returns false when nothing changed.
    bool DropData(const QMimeData &data, const QPoint &point, Qt::DropAction action, bool ownDrag);

    // --- properties -------------------------------------------------------------------------
    [[nodiscard]] bool CreateBackup() const { return m_createBackup; }
    void SetCreateBackup(bool value) { m_createBackup = value; }
    [[nodiscard]] QString BackupExtension() const { return m_backupExtension; }
    void SetBackupExtension(const QString &value) { m_backupExtension = value; }
    [[nodiscard]] bool OleDragDrop() const { return m_oleDragDrop; }
    void SetOleDragDrop(bool value);
    [[nodiscard]] bool ClipboardAsHexText() const { return m_clipboardAsHexText; }
    void SetClipboardAsHexText(bool value) { m_clipboardAsHexText = value; }
    [[nodiscard]] bool FlushClipboardAtShutDown() const { return m_flushClipboardAtShutDown; }
    void SetFlushClipboardAtShutDown(bool value) { m_flushClipboardAtShutDown = value; }
    [[nodiscard]] bool SupportsOtherClipFormats() const { return m_supportsOtherClipFormats; }
    void SetSupportsOtherClipFormats(bool value) { m_supportsOtherClipFormats = value; }
    [[nodiscard]] const TVyHPrintOptions &PrintOptions() const { return m_printOptions; }
    void SetPrintOptions(const TVyHPrintOptions &value) { m_printOptions = value; }
    [[nodiscard]] QFont PrintFont() const { return m_printFont; }
    // Also switches UseEditorFontForPrinting off.
    void SetPrintFont(const QFont &value);
    [[nodiscard]] bool UseEditorFontForPrinting() const { return m_useEditorFontForPrinting; }
    void SetUseEditorFontForPrinting(bool value) { m_useEditorFontForPrinting = value; }
    // The menu a context click on the offset column shows; forgotten when the menu is destroyed.
    [[nodiscard]] QMenu *OffsetPopupMenu() const;
    void SetOffsetPopupMenu(QMenu *value);
    [[nodiscard]] bool ZoomOnWheel() const { return m_zoomOnWheel; }
    void SetZoomOnWheel(bool value) { m_zoomOnWheel = value; }
    [[nodiscard]] qint64 MaxDropFileSize() const { return m_maxDropFileSize; }
    void SetMaxDropFileSize(qint64 value) { m_maxDropFileSize = value; }
    // The chooser of a format among several offered; the format dialog by default.
    void SetFormatChooser(TVyHFormatChooser chooser) { m_formatChooser = std::move(chooser); }

    TVyHQueryPublicPropertyEvent OnQueryPublicProperty;

protected:
    // The core's rule; a change it allows while recording is suspended is noted.
    bool IsChangeAllowed(TVyHUndoFlag aKind, qint64 ACount, qint64 AReplaceCount) override;
    void NotifyBookmarkChanged() override;
    void Paint(QPainter &painter) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The slot of the remembered format choice.
    enum TakeKind { takeDrop = 0, takePaste = 1 };

    [[nodiscard]] QByteArray selectedBytes();
    // The bytes of the first accepted format (chosen among several); false when none was
    // offered or the choice was cancelled.
    bool takeData(const QMimeData &data, TakeKind kind, bool link, QByteArray &bytes);
    [[nodiscard]] QByteArray readDroppedFiles(const QMimeData &data, bool link) const;
    void moveOwnSelection(const QByteArray &bytes, qint64 target);
    void dropForeign(const QByteArray &bytes, qint64 target);
    void startDrag();
    void handleShortCut(const QKeyEvent &event);
    bool zoom(Qt::KeyboardModifiers modifiers, int delta);

    QPointer<QMimeData> m_clipData;
    QPointer<QMenu> m_offsetPopupMenu;
    TVyHFormatChooser m_formatChooser;
    TVyHPrintOptions m_printOptions;
    QFont m_printFont;
    QString m_backupExtension = QStringLiteral(".bak");
    qint64 m_maxDropFileSize = kDefaultMaxDropFileSize;
    int m_updateCount = 0;
    int m_chosenFormat[2] = {-1, -1};
    bool m_createBackup = true;
    bool m_oleDragDrop = false;
    bool m_clipboardAsHexText = false;
    bool m_flushClipboardAtShutDown = false;
    bool m_supportsOtherClipFormats = true;
    bool m_useEditorFontForPrinting = true;
    bool m_zoomOnWheel = true;
    bool m_settingBookmarks = false;
    bool m_createUndoOnUndoUpdate = false;
    bool m_modifiedWhileUndoSuspended = false;
    // Drag state: armed by a press over the selection, running inside the drag loop, and
    // whether this editor took its own drag.
    bool m_dragArmed = false;
    bool m_dragRunning = false;
    bool m_droppedOnSelf = false;
    QPoint m_dragStart;
    bool m_doubleClicked = false;
    qint64 m_doubleClickedPosition = -1;
};
