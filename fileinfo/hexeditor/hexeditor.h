#pragma once

#include "fileinfo/hexeditor/appearance.h"
#include "fileinfo/hexeditor/datastream.h"
#include "fileinfo/hexeditor/hexeditortypes.h"
#include "fileinfo/hexeditor/hexgrid.h"
#include "fileinfo/hexeditor/hexlayout.h"
#include "fileinfo/hexeditor/selection.h"
#include "fileinfo/hexeditor/undostorage.h"

#include "components/notifyevent.h"

#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QStaticText>
#include <QString>

#include <bitset>
#include <memory>
#include <unordered_map>
#include <vector>

class QIODevice;
class TVypCanvas;
class THexEditorHeaderArea;

// Asked before a header, gutter or data cell is drawn: the handler may change the text (a data
// cell uses its first character; an empty text leaves the cell blank) and clear defaultDraw
// to draw the cell itself.
using TVyHDrawCellEvent = std::function<void(void *sender, TVypCanvas &canvas, int col, qint64 row, QString &text,
                                             const TRect &rect, bool &defaultDraw)>;
using TVyHKeyPressEvent = std::function<void(void *sender, QChar &key)>;
using TVyHKeyEvent = std::function<void(void *sender, int &key, Qt::KeyboardModifiers shift)>;
using TVyHMouseEvent = std::function<void(void *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;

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
    // Sets the bookmark, or clears it when it already holds the same place. Position -1 clears it;
    // one outside -1 .. DataSize (the end position, which insert mode reaches) raises "Invalid
    // bookmark position".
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
    // While focused the caret takes the new shape, hidden until the cursor moves next.
    void SetCaretKind(TVyHCaretKind value);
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
    void SetReadOnlyView(bool value);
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

    // --- characters -------------------------------------------------------------------------
    // The character shown for a data byte (masked by MaskChar and MaskedChars).
    [[nodiscard]] quint8 TranslateToAnsiChar(quint8 aByte) const;
    // The data byte of a typed character; 0 = it cannot be entered.
    [[nodiscard]] quint8 TranslateFromAnsiChar(quint8 aByte) const;

    // --- editing (each change is checked, recorded for undo, then made) --------------------
    // Positions and counts are checked first: a change that cannot be made raises and leaves
    // neither data nor undo record changed.
    void ChangeByte(quint8 oldValue, quint8 newValue, qint64 pos);
    // Writes the 16-bit value little-endian at pos and pos + 1.
    void ChangeWord(quint16 oldValue, quint16 newValue, qint64 pos);
    void InsertBuffer(const void *ABuffer, qint64 ASize, qint64 APos, const QString &UndoDesc, bool MoveCursor);
    void AppendBuffer(const void *ABuffer, qint64 ASize, const QString &UndoDesc, bool MoveCursor);
    void ReplaceSelection(const void *ABuffer, qint64 ASize, const QString &UndoDesc, bool MoveCursor);
    qint64 Replace(const void *ABuffer, qint64 APosition, qint64 aOldCount, qint64 aNewCount, const QString &UndoDesc,
                   bool MoveCursor);
    void DeleteSelection(const QString &UndoDesc = QString());
    // Backspace (backwards) and Delete of one unit.
    void DeleteAtCursor(bool backwards, const QString &UndoDesc = QString());
    // Shift the data from pos to the end by half a byte, in memory (no undo step).
    void InsertNibbleAt(qint64 pos, bool highNibble);
    void DeleteNibbleAt(qint64 pos, bool highNibble);

    // The whole data and the selection as 8-bit text and as hexadecimal digits.
    [[nodiscard]] QByteArray AsText();
    void SetAsText(const QByteArray &value);
    [[nodiscard]] QByteArray AsHex();
    void SetAsHex(const QByteArray &value);
    [[nodiscard]] QByteArray SelectionAsText();
    void SetSelectionAsText(const QByteArray &value);
    [[nodiscard]] QByteArray SelectionAsHex();
    void SetSelectionAsHex(const QByteArray &value);
    // Pairs of hexadecimal digits (other characters skipped, a last single digit dropped) to
    // bytes, the first digit the high nibble (the low one with swap); and back, upper case.
    [[nodiscard]] static QByteArray HexToBin(const QByteArray &text, bool swap);
    [[nodiscard]] static QByteArray BinToHex(const QByteArray &bytes, bool swap);

    // --- painting and input -----------------------------------------------------------------
    // While a cell is drawn: its data position (-1 for header and gutter cells) and whether it
    // is selected.
    [[nodiscard]] qint64 DrawDataPosition() const { return m_drawDataPosition; }
    [[nodiscard]] bool IsDrawDataSelected() const { return m_drawDataSelected; }
    // The drop marker of a drag over the editor: shows it at the cell under the point and
    // returns the data position there; GetDropPosition is -1 while none is shown.
    qint64 ShowDragCell(int X, int Y);
    void HideDragCell();
    [[nodiscard]] qint64 GetDropPosition();
    // Whether the mouse pointer lies over a selected byte.
    [[nodiscard]] bool MouseOverSelection();
    // Whether the caret is shown, and its place and shape in client pixels (for tests and
    // painting); (-50, -50) while the cursor cell is not visible.
    [[nodiscard]] bool CaretShown() const { return m_caretShown; }
    [[nodiscard]] TPoint CaretPos() const { return m_caretPos; }
    [[nodiscard]] TRect caretShape() const;

    // --- events -----------------------------------------------------------------------------
    TVyHDrawCellEvent OnDrawCell;
    TNotifyEvent OnPaint;
    TVyHKeyPressEvent OnKeyPress;
    TVyHKeyEvent OnKeyDown;
    TVyHMouseEvent OnMouseDown;
    TVyHProgressEvent OnProgress;
    TNotifyEvent OnInvalidKey;
    TNotifyEvent OnTopLeftChanged;
    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChanged;
    TNotifyEvent OnBookmarkChanged;
    TVyHGetOffsetTextEvent OnGetOffsetText;
    TVyHGetData OnData;

protected:
    // The data moves behind the editing operations and undo (no undo step, no notification).
    void InsertRange(const void *buffer, qint64 pos, qint64 count);
    void AppendRange(const void *buffer, qint64 count);
    // Removes toPos .. fromPos - 1; the cursor goes to the given cell (or the last byte when
    // that lies beyond the data now); the selection is removed.
    void DeleteRange(int cursorCol, qint64 cursorRow, qint64 fromPos, qint64 toPos);
    // start, end + 1 and the cursor cell of the selection, or of the cursor byte without one.
    void SelectionBounds(qint64 &start, qint64 &endPlus1, int &col, qint64 &row);

    virtual void GetOwnerDataByte(quint8 &Data, qint64 Offset);
    virtual void NotifySelectionChanged();
    virtual void NotifyChanged();
    // Raises EFOpenError "Cannot save readonly file %s." for read-only data.
    virtual void CheckBeforeSave();
    virtual bool IsChangeAllowed(TVyHUndoFlag aKind, qint64 ACount, qint64 AReplaceCount);
    virtual void NotifyBookmarkChanged();
    // Raises "Invalid bookmark position" for a position outside -1 .. DataSize.
    void checkBookmarkPosition(qint64 position) const;
    // The gate of every change: refuses with "Cannot update undo storage" what the editor does
    // not allow or an undo record cannot hold, records the step, marks the data modified.
    void AddUndo(TVyHUndoFlag aKind, const QString &UndoDesc, qint64 APosition, qint64 ACount, qint64 AReplaceCount);

    bool SelectCell(int col, qint64 row) override;
    virtual bool CellSelectCheck(int col, qint64 row);
    void TopLeftChanged() override;
    void Paint(QPainter &painter) override;
    // Draws one data cell; areaActive: the cursor was last in this cell's field.
    void DrawDataCell(TVypCanvas &canvas, int col, qint64 row, const TRect &cell, bool text, bool areaActive);
    void AutoScrollStep(const QPoint &mouse) override;

    // Typing: one character of the keyboard or of an input method.
    void WMChar(QChar key);
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void CreateCaretShape();
    void UpdateCaretPos();

    void customEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TVyHUndoStorage;

    // The data position of the current cell (the end position in insert mode included).
    [[nodiscard]] qint64 cursorDataPosition();
    // Drops the change marks from position on.
    void cutChangeMarks(qint64 position);
    // Sets the data size without undo step (added bytes are 0) and measures the grid again.
    void resizeData(qint64 size);
    void checkOwnData() const;
    // Raises "Data position/length out of data bounds" unless pos .. pos + count lies inside
    // the data (or, for an insertion, pos lies inside it or at its end).
    void checkRange(qint64 pos, qint64 count) const;
    void checkInsertion(qint64 pos, qint64 count) const;
    // Makes room for growth more bytes, so that the change cannot fail after its undo record.
    void reserveData(qint64 growth);
    void paintHeader(TVypCanvas &canvas, int hexRight);
    void paintHeaderArea(TVypCanvas &canvas, const THexEditorHeaderArea &area, const TRect &rect, bool showCaption,
                         bool outlined);
    void paintHeaderCell(TVypCanvas &canvas, int col);
    void paintGutter(TVypCanvas &canvas);
    void paintGutterCell(TVypCanvas &canvas, qint64 row);
    void paintGridLine(TVypCanvas &canvas, const TRect &cell);
    void paintDataCells(TVypCanvas &canvas);
    [[nodiscard]] QString cellCharacter(int col, qint64 pos, bool text);
    void drawCellText(TVypCanvas &canvas, const TRect &cell, const TRect &charRect, const QString &shown,
                      TColor cellBg, TColor charBg, bool text);
    void paintLastColumnLine(TVypCanvas &canvas, const TRect &cell, bool lastCol);
    void paintCursorFrame(TVypCanvas &canvas, int col, qint64 row, const TRect &cell, bool text);
    void paintBlankStrips(TVypCanvas &canvas);
    void paintInputAreaEdges(TVypCanvas &canvas, int hexRight);
    void paintCaret(QPainter &painter);

    void typeHexDigit(QChar key, qint64 position);
    void typeTextCharacter(QChar key, qint64 position);
    void keyLeft(bool ctrl);
    void keyRight(bool ctrl);
    void keyHome(bool ctrl);
    void keyEnd(bool ctrl);
    void keyPage(bool down, bool ctrl);
    // The cursor's new place in the current field for a target position, limited as the
    // Right key limits it.
    [[nodiscard]] qint64 limitedTarget(qint64 target) const;
    // A mouse point moved for insert mode: the right half of a cell counts for the next cell.
    [[nodiscard]] QPoint insertModePoint(const QPoint &point);
    void onCaretTimer();
    // The caret is placed again once a resize has settled (a message to the editor itself).
    void postCaretUpdate();
    [[nodiscard]] static bool isCaretEvent(const QEvent *event);
    void showCaretAt(TPoint position);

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

    // Painting and input state.
    qint64 m_drawDataPosition = -1;
    bool m_drawDataSelected = false;
    bool m_paintFocused = false;
    int m_paintTextHeight = 0;
    int m_paintAscent = 0;
    // Characters laid out once in the editor font (plain and bold), keyed by code | bold << 16.
    std::unordered_map<quint32, QStaticText> m_glyphCache;
    QFont m_glyphCacheFont;
    // The field drawn as active: where the cursor was last while focused.
    bool m_activeFieldText = false;
    bool m_dropMarkerShown = false;
    int m_dropCol = -1;
    qint64 m_dropRow = -1;
    bool m_isSelecting = false;
    bool m_selectionPossible = true;
    bool m_clickedInSelection = false;
    int m_clickedCol = -1;
    qint64 m_clickedRow = -1;
    Qt::MouseButtons m_mouseButtons;
    Qt::KeyboardModifiers m_mouseModifiers;
    // The caret, painted by the editor and blinking at the platform's rate.
    bool m_caretShown = false;
    bool m_caretOn = false;
    TPoint m_caretPos{-50, -50};
    TVypTimer m_caretTimer;
};
