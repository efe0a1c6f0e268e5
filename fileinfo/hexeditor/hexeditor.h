#pragma once

#include "fileinfo/hexeditor/appearance.h"
#include "fileinfo/hexeditor/datastream.h"
#include "fileinfo/hexeditor/hexeditortypes.h"
#include "fileinfo/hexeditor/hexgrid.h"
#include "fileinfo/hexeditor/hexlayout.h"
#include "fileinfo/hexeditor/selection.h"
#include "fileinfo/hexeditor/undostorage.h"

#include "components/notifyevent.h"

#include <QEvent>
#include <QImage>
#include <QString>

#include <bitset>
#include <memory>
#include <vector>

class QIODevice;

// The hex editor's core: a grid that shows a byte sequence as rows of hexadecimal digits
// beside the same bytes as characters, with an offset column on the left and a header row on
// top. Every digit and every character is one grid cell (HexLayout). The data lives in an owned
// memory block, or in owner-data mode is asked byte by byte through OnData. Undo steps go to
// an undo storage behind a narrow interface (HexUndoStorage).
//
// Positions and sizes are 64-bit. Selection changes and data changes are reported through
// OnSelectionChanged once per burst: the first change posts an event, and the handler runs when
// that event comes through the event queue.
class TCustomVyHexEditor : public HexGrid
{
    Q_OBJECT

public:
    explicit TCustomVyHexEditor(QWidget *parent = nullptr);
    ~TCustomVyHexEditor() override;

    // The event that carries the selection-changed notification through the queue.
    [[nodiscard]] static QEvent::Type SelectionChangedEventType();

    // The undo history; the editor starts with one that keeps no records.
    [[nodiscard]] HexUndoStorage &UndoStorage() { return *m_undoStorage; }
    void SetUndoStorage(std::unique_ptr<HexUndoStorage> storage);

    // --- data -------------------------------------------------------------------------------
    // Empties the data under a new name ("Untitled" for an empty one): no undo, no selection,
    // no change marks, not modified, read-only, no file; the cursor on the first byte.
    void CreateEmptyFile(const QString &TempName);
    // Reads the whole device from its start in blocks of 61440 bytes, reporting progress through
    // OnProgress, which may cancel ("Operation cancelled"). A failed or cancelled load leaves
    // empty data and HasFile false and passes the error on. In owner-data mode raises
    // EBaseException "Not allowed in owner data mode!". Filename and ReadOnlyFile stay.
    void LoadFromStream(QIODevice &Strm);

    // The byte at AIndex; in owner-data mode asked through OnData (0 when that fails).
    [[nodiscard]] quint8 GetDataAt(qint64 AIndex);
    // Writes one byte without undo step or change mark, then NotifyChanged.
    void SetDataAt(qint64 AIndex, quint8 Value);
    void ReadBuffer(void *ABuffer, qint64 AIndex, qint64 ACount);
    virtual void WriteBuffer(const void *ABuffer, qint64 AIndex, qint64 ACount);
    // The address of the range inside the data ("Data position/length out of data bounds" when
    // the range does not lie inside it).
    [[nodiscard]] quint8 *GetFastPointer(qint64 index, qint64 Count);

    // The change marks of bytes overwritten outside insert mode.
    [[nodiscard]] bool HasChanged(qint64 APosition) const;
    void SetChanged(qint64 ADataPos, bool Value);

    virtual int UndoBeginUpdate();
    virtual int UndoEndUpdate();
    bool Undo();
    bool Redo();
    void ResetUndo();
    void CombineUndo(int ACount, const QString &sDesc);

    // Appearance notifications: a repaint, or new sizes and a repaint.
    void PropsChanged(void *Sender);
    void PropsChanged_CalcSize(void *Sender);
    // False while the window the editor sits in is disabled or hidden.
    [[nodiscard]] bool CanFocus() const;

    // --- layout -----------------------------------------------------------------------------
    // Measures the font and sets every column width and row height.
    void CalcSizes();
    // The offset width and the width of the gutter column.
    void CalcGutterWidth();
    // After a data size change: trims the change marks, sets the counts, measures.
    void AdjustMetrics();
    // The data position of a cell; remembers whether the cell is in the text field.
    qint64 PositionAtCell(int ACol, qint64 ARow);
    void CellAtPosition(qint64 APosition, bool AInTextField, int &ACol, qint64 &ARow) const;
    // The column in the other field for the same position; with remember, also records the
    // field of col as PositionAtCell does.
    int OtherFieldCol(int ACol, bool remember = false);
    void UpdateRulers();
    // Chooses BytesPerRow from the client width; never raises.
    void AutoAdjustBytesPerRow();
    [[nodiscard]] int RowHeight() const { return DefaultRowHeight(); }
    [[nodiscard]] const HexLayout &Layout() const { return m_layout; }
    // The ruler texts of the header: one character per digit column and per text column.
    [[nodiscard]] QString RulerString() const { return m_rulerString; }
    [[nodiscard]] QString RulerCharString() const { return m_rulerCharString; }

    virtual QString GetOffsetString(qint64 APosition);
    // GetOffsetString, or with the empty format the position in plain hexadecimal digits.
    virtual QString GetAnyOffsetString(qint64 APosition);

    // --- cursor, selection, bookmarks -------------------------------------------------------
    // The cursor's data position, within 0 .. max(0, DataSize - 1).
    [[nodiscard]] qint64 GetCursorPos();
    // Moves the cursor (origin 0: from the start, 1: from the cursor, 2: from the last byte)
    // and removes the selection; returns the new position, -1 for empty data.
    qint64 Seek(qint64 AOffset, qint64 AOrigin);
    // To the last byte (the position after it in insert mode) in the current field.
    void SeekToEOF();
    [[nodiscard]] bool IsSelected(qint64 APosition) const { return m_selection.contains(APosition); }
    void ResetSelection(bool aDraw);
    void SelectAll();
    // Selects from anchor to moving in whole units of BytesPerUnit.
    void SetSelectionRange(qint64 moving, qint64 anchor);
    void StoreSelection(qint64 end, qint64 start, qint64 anchor);
    [[nodiscard]] TVyHBookmark GetBookmark(int AIndex) const;
    // Sets the bookmark, or clears it when it already holds the same place.
    void SetBookmark(int AIndex, const TVyHBookmark &Value);
    void SetBookmarkAt(int index, bool inCharField, qint64 position);
    bool GotoBookmark(int index);
    // After data of count bytes was inserted (or -count removed) at from: moves the bookmarks
    // behind it. Call it once the data has its new size.
    void ShiftBookmarks(qint64 count, qint64 from);

    // --- properties -------------------------------------------------------------------------
    [[nodiscard]] THexEditorAppearance &Appearance() { return m_appearance; }
    [[nodiscard]] const THexEditorAppearance &Appearance() const { return m_appearance; }
    // Copies the values in and repaints.
    void SetAppearance(const THexEditorAppearance &value);

    [[nodiscard]] bool AutoBytesPerRow() const { return m_autoBytesPerRow; }
    void SetAutoBytesPerRow(bool value);
    [[nodiscard]] int BytesPerRow() const { return m_layout.bytesPerRow; }
    void SetBytesPerRow(int value);
    [[nodiscard]] int BytesPerColumn() const { return m_layout.bytesPerColumn; }
    void SetBytesPerColumn(int value);
    [[nodiscard]] int BytesPerUnit() const { return m_bytesPerUnit; }
    void SetBytesPerUnit(int value);
    [[nodiscard]] int RulerBytesPerUnit() const { return m_rulerBytesPerUnit; }
    void SetRulerBytesPerUnit(int value);
    [[nodiscard]] qint64 BytesPerBlock() const { return m_layout.bytesPerBlock; }
    void SetBytesPerBlock(qint64 value);
    [[nodiscard]] bool SeparateBlocksInCharField() const { return m_layout.separateBlocksInCharField; }
    void SetSeparateBlocksInCharField(bool value);
    [[nodiscard]] bool UnicodeChars() const { return m_layout.unicode; }
    void SetUnicodeChars(bool value);
    [[nodiscard]] bool UnicodeBigEndian() const { return m_unicodeBigEndian; }
    void SetUnicodeBigEndian(bool value);
    [[nodiscard]] TVyHTranslationKind Translation() const { return m_translation; }
    void SetTranslation(TVyHTranslationKind value);
    [[nodiscard]] QString OffsetFormat() const { return m_offsetFormat.Format; }
    void SetOffsetFormat(const QString &value);
    [[nodiscard]] const TVyHOffsetFormat &ParsedOffsetFormat() const { return m_offsetFormat; }
    [[nodiscard]] TVyHCaretKind CaretKind() const { return m_caretKind; }
    void SetCaretKind(TVyHCaretKind value) { m_caretKind = value; }
    [[nodiscard]] bool FocusFrame() const { return m_focusFrame; }
    void SetFocusFrame(bool value);
    [[nodiscard]] bool SwapNibbles() const { return m_swapNibbles; }
    void SetSwapNibbles(bool value);
    [[nodiscard]] char MaskChar() const { return m_maskChar; }
    void SetMaskChar(char value);
    [[nodiscard]] const std::bitset<256> &MaskedChars() const { return m_maskedChars; }
    void SetMaskedChars(const std::bitset<256> &value);
    [[nodiscard]] bool NoSizeChange() const { return m_fixedFileSize; }
    void SetNoSizeChange(bool value);
    [[nodiscard]] bool AllowInsertMode() const { return m_allowInsertMode; }
    void SetAllowInsertMode(bool value);
    // True only while insert mode is requested and possible (no fixed size, allowed, editable).
    [[nodiscard]] bool InsertMode() const;
    void SetInsertMode(bool value);
    [[nodiscard]] bool WantTabs() const { return m_wantTabs; }
    void SetWantTabs(bool value) { m_wantTabs = value; }
    [[nodiscard]] bool ReadOnlyView() const { return m_readOnlyView; }
    void SetReadOnlyView(bool value) { m_readOnlyView = value; }
    [[nodiscard]] bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value);
    [[nodiscard]] bool ShowPositionIfNotFocused() const { return m_showPositionIfNotFocused; }
    void SetShowPositionIfNotFocused(bool value);
    [[nodiscard]] bool HexLowerCase() const { return m_hexLowerCase; }
    void SetHexLowerCase(bool value);
    [[nodiscard]] quint8 RulerNumberBase() const { return m_rulerNumberBase; }
    // Values outside 2 .. 16 become 16.
    void SetRulerNumberBase(quint8 value);
    // Added to every shown offset and ruler number.
    [[nodiscard]] quint32 DisplayOffset() const { return m_displayOffset; }
    void SetDisplayOffset(quint32 value);
    // 200 x 10 pixels ("Invalid bookmark bitmap (must be 10 x 200 px)"); a null image restores
    // the default marks.
    [[nodiscard]] QImage BookmarkBitmap() const { return m_bookmarkBitmap; }
    void SetBookmarkBitmap(const QImage &value);
    [[nodiscard]] const std::vector<QImage> &BookmarkImages() const { return m_bookmarkImages; }
    [[nodiscard]] int MaxUndo() const { return m_maxUndo; }
    void SetMaxUndo(int value) { m_maxUndo = value; }
    [[nodiscard]] bool OwnerData() const { return m_ownerData; }
    // Sets the mode, resets the owner data size to 0 and switches ReadOnlyView on.
    void SetOwnerData(bool value);
    [[nodiscard]] bool FindProgress() const { return m_findProgress; }
    void SetFindProgress(bool value) { m_findProgress = value; }

    [[nodiscard]] bool IsMaxOffset() const { return m_isMaxOffset; }
    [[nodiscard]] quint8 SetDataSizeFillByte() const { return m_setDataSizeFillByte; }
    void SetSetDataSizeFillByte(quint8 value) { m_setDataSizeFillByte = value; }
    [[nodiscard]] bool HasFile() const { return m_hasFile; }
    void SetHasFile(bool value) { m_hasFile = value; }
    // The anchor of the selection, else the cursor position. Setting moves the cursor and
    // removes the selection ("Invalid selection start" outside the data).
    [[nodiscard]] qint64 SelStart();
    void SetSelStart(qint64 value);
    // The moving end of the selection, else the cursor position. Setting selects from the
    // cursor to value; -1 only removes the selection ("Invalid selection end" outside -1 ..
    // DataSize - 1).
    [[nodiscard]] qint64 SelEnd();
    void SetSelEnd(qint64 value);
    [[nodiscard]] qint64 SelCount() const { return m_selection.count(); }
    // Selects value bytes from SelStart (at most to the last byte); 0 or less removes the
    // selection.
    void SetSelCount(qint64 value);
    [[nodiscard]] const HexSelection &Selection() const { return m_selection; }
    [[nodiscard]] bool CanUndo() const;
    [[nodiscard]] bool CanRedo() const;
    [[nodiscard]] bool InCharField() const { return m_layout.isTextCol(Col()); }
    void SetInCharField(bool value);
    [[nodiscard]] QString UndoDescription() const;
    // Reads true after construction and CreateEmptyFile; setting false has no effect.
    [[nodiscard]] bool ReadOnlyFile() const { return m_isFileReadonly; }
    void SetReadOnlyFile(bool value);
    // True when changed and there is data (or a file named Filename exists). Setting false
    // also empties the undo history and the change marks.
    [[nodiscard]] bool Modified() const;
    void SetModified(bool value);
    [[nodiscard]] qint64 DataSize() const;
    // Owner-data mode: takes the size. Own data: grows (filled with SetDataSizeFillByte) or
    // shrinks with an undo step; "Cannot change fixed filesize" under NoSizeChange.
    void SetDataSize(qint64 value);
    [[nodiscard]] QString Filename() const { return m_fileName; }
    void SetFilename(const QString &value) { m_fileName = value; }
    [[nodiscard]] qint64 ColCountRO() const { return ColCount(); }
    [[nodiscard]] qint64 RowCountRO() const { return RowCount(); }
    // The byte under the cursor; -1 at or beyond the end of the data.
    [[nodiscard]] int CurrentValue();
    // The shown digits: "0123456789ABCDEF", or lower case.
    [[nodiscard]] const char *HexChars() const;

    // --- events -----------------------------------------------------------------------------
    TVyHProgressEvent OnProgress;
    TNotifyEvent OnInvalidKey;
    TNotifyEvent OnTopLeftChanged;
    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChanged;
    TNotifyEvent OnBookmarkChanged;
    TVyHGetOffsetTextEvent OnGetOffsetText;
    TVyHGetData OnData;

protected:
    virtual void GetOwnerDataByte(quint8 &Data, qint64 Offset);
    virtual void NotifySelectionChanged();
    virtual void NotifyChanged();
    // Raises EFOpenError "Cannot save readonly file %s." for read-only data.
    virtual void CheckBeforeSave();
    virtual bool IsChangeAllowed(TVyHUndoFlag aKind, qint64 ACount, qint64 AReplaceCount);
    virtual void NotifyBookmarkChanged();
    // The gate of every change: refuses with "Cannot update undo storage" what the editor does
    // not allow or an undo record cannot hold, records the step, marks the data modified.
    void AddUndo(TVyHUndoFlag aKind, const QString &UndoDesc, qint64 APosition, qint64 ACount, qint64 AReplaceCount);

    bool SelectCell(int col, qint64 row) override;
    void TopLeftChanged() override;
    void customEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void copyStreamWithProgress(QIODevice &source, qint64 count, TVyHProgressKind kind);
    void moveCursorTo(qint64 position, bool inTextField);
    void moveCursorToStart();
    [[nodiscard]] qint64 lastCursorPosition() const;
    void setUsedRulerUnit();
    void repaint();

    THexEditorAppearance m_appearance;
    HexLayout m_layout;
    TVyHMemoryStream m_dataStorage;
    std::unique_ptr<HexUndoStorage> m_undoStorage;
    HexSelection m_selection;
    HexBookmarks m_bookmarks;
    std::vector<bool> m_modifiedBytes;
    TVyHOffsetFormat m_offsetFormat;
    QString m_rulerString;
    QString m_rulerCharString;
    QImage m_bookmarkBitmap;
    std::vector<QImage> m_bookmarkImages;
    std::bitset<256> m_maskedChars;
    QString m_fileName;
    qint64 m_ownerDataSize = 0;
    int m_bytesPerUnit = 1;
    int m_rulerBytesPerUnit = -1;
    int m_maxUndo = 1048576;
    int m_selectionChangedCount = 0;
    quint32 m_displayOffset = 0;
    TVyHTranslationKind m_translation = tkAsIs;
    TVyHCaretKind m_caretKind = ckAuto;
    quint8 m_rulerNumberBase = 16;
    quint8 m_setDataSizeFillByte = 0;
    char m_maskChar = '.';
    bool m_autoBytesPerRow = false;
    bool m_setAutoBytesPerRow = false;
    bool m_isMaxOffset = false;
    bool m_offsetHandler = false;
    bool m_fixedFileSize = false;
    bool m_fixedFileSizeOverride = false;
    bool m_insertModeOn = false;
    bool m_allowInsertMode = true;
    bool m_wantTabs = true;
    bool m_readOnlyView = false;
    bool m_hideSelection = false;
    bool m_showPositionIfNotFocused = false;
    bool m_focusFrame = true;
    bool m_swapNibbles = false;
    bool m_hexLowerCase = false;
    bool m_unicodeBigEndian = false;
    bool m_ownerData = false;
    bool m_findProgress = false;
    bool m_isFileReadonly = true;
    bool m_modified = false;
    bool m_hasFile = false;
    bool m_posInCharField = false;
};
