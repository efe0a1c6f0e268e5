// The hex editor's layout: sizes, position mapping, offset texts, rulers and the setters that
// change the layout.

#include "fileinfo/hexeditor/hexeditor.h"
#include "fileinfo/hexeditor/offsetformat.h"

#include <QFontMetrics>
#include <QScopeGuard>

#include <algorithm>

namespace {

// Slack in pixels for an auto-sized gutter. It has to hold the bookmark images, painted 3 pixels
// from the left edge, and the gap that the painting leaves to the right of the offset text.
constexpr int kGutterPadding = 21;
constexpr int kAutoWidthReserve = 8;
constexpr int kHeaderAutoPadding = 3;

// Covers real unit sizes only; SetRulerBytesPerUnit tests its extra value -1 before calling this.
[[nodiscard]] bool validUnit(int value)
{
    return value == 1 || value == 2 || value == 4 || value == 8;
}

} // namespace

// Derives the pixel sizes from the font and the appearance. The character width must be set first
// because both the gutter width and the data column widths are computed from it. Row and column
// counts must already be right, so AdjustMetrics calls this last.
void TCustomVyHexEditor::CalcSizes()
{
    const QFontMetrics metrics(font());
    m_layout.charWidth = metrics.horizontalAdvance(QLatin1Char('w'));
    const int charHeight = metrics.height() + 2;
    SetDefaultRowHeight(charHeight);
    const THexEditorHeader &header = m_appearance.Header();
    const int headerHeight = !header.Visible() ? 0 : header.AutoSize() ? charHeight + kHeaderAutoPadding : header.Height();
    SetRowHeights(0, headerHeight);
    // Row 1 remains part of the grid but takes no height.
    SetRowHeights(1, 0);
    CalcGutterWidth();
    // The gutter width goes into this calculation, so CalcGutterWidth has to run before it. The
    // loop starts at 1 to leave the width of column 0 as just set.
    const std::vector<int> widths = m_layout.colWidths(ColWidths(0));
    for (int col = 1; col < int(widths.size()) && col < ColCount(); ++col)
        SetColWidths(col, widths[size_t(col)]);
}

// Sizes column 0 for the largest row offset. The result depends on the row count, the bytes per
// row, the offset format and the character width, so a change to one of these calls for a new run.
void TCustomVyHexEditor::CalcGutterWidth()
{
    const THexEditorGutter &gutter = m_appearance.Gutter();
    if (!gutter.Visible()) {
        SetColWidths(0, 0);
        return;
    }
    // Offset of the last row: 103 rows of 16 bytes give 100 * 16 = 1600.
    const qint64 largest = (RowCount() - 3) * m_layout.bytesPerRow;
    int displayWidth = 0;
    if (!OnGetOffsetText || m_offsetHandler) {
        // The minimum width must be stored before the text is formatted below, so that the
        // measured text and the painted offsets are padded alike.
        if (m_offsetFormat.Flags & offCalcWidth)
            m_offsetFormat.MinWidth = OffsetDigitCount(m_offsetFormat, largest);
        displayWidth = int(GetOffsetString(largest).size()) + 1;
    } else {
        // Clears both flags even if the handler throws; otherwise later offsets would bypass the
        // handler.
        const auto guard = qScopeGuard([this] {
            m_isMaxOffset = false;
            m_offsetHandler = false;
        });
        // Marks the call as a measurement. The second flag makes a GetOffsetString call from
        // inside the handler use the built-in format instead of recursing.
        m_isMaxOffset = true;
        m_offsetHandler = true;
        QString text;
        OnGetOffsetText(this, largest, text);
        displayWidth = int(text.size()) + 1;
    }
    // Eight digits count as 9 characters; at 8 pixels each the width is 9 * 8 + 21 = 93.
    SetColWidths(0, gutter.AutoSize() ? displayWidth * m_layout.charWidth + kGutterPadding : gutter.Size());
}

// Refits the grid after the data size, the bytes per row or the character mode changed. The counts
// are set before CalcSizes, which reads them.
void TCustomVyHexEditor::AdjustMetrics()
{
    // Drops change marks beyond the end of the data; the list is never lengthened here.
    if (qint64(m_modifiedBytes.size()) > DataSize())
        m_modifiedBytes.resize(size_t(DataSize()));
    SetColCount(m_layout.colCount());
    SetRowCount(m_layout.rowCount(DataSize(), InsertMode()));
    SetFixedCols(HexLayout::kFirstDataCol);
    SetFixedRows(HexLayout::kFirstDataRow);
    CalcSizes();
}

// Also records in m_posInCharField which field the cell belongs to. SetBytesPerRow reads that flag
// right after the call, while painting asks m_layout directly and so leaves it alone.
qint64 TCustomVyHexEditor::PositionAtCell(int ACol, qint64 ARow)
{
    return m_layout.positionAtCell(ACol, ARow, &m_posInCharField);
}

void TCustomVyHexEditor::CellAtPosition(qint64 APosition, bool AInTextField, int &ACol, qint64 &ARow) const
{
    m_layout.cellAtPosition(APosition, AInTextField, ACol, ARow);
}

int TCustomVyHexEditor::OtherFieldCol(int ACol, bool remember)
{
    if (remember)
        m_posInCharField = m_layout.isTextCol(ACol);
    return m_layout.otherFieldCol(ACol);
}

// Has to follow a change to any of the six values passed here, since paintHeaderCell merely
// indexes the finished strings.
void TCustomVyHexEditor::UpdateRulers()
{
    const RulerTexts rulers = BuildRulerTexts({m_layout.bytesPerRow, m_layout.usedRulerUnit, m_displayOffset,
                                               m_rulerNumberBase, m_layout.unicode, m_hexLowerCase});
    m_rulerString = rulers.hex;
    m_rulerCharString = rulers.text;
}

// Takes the first even count whose successor no longer fits: if 16 fits and 18 does not, the
// result is 16. It is 2 even when that is too wide, and 256 when nothing up to 256 is too wide.
// Even steps keep the value valid in unicode mode.
void TCustomVyHexEditor::AutoAdjustBytesPerRow()
{
    const int available = viewport()->width() - ColWidths(0) - ColWidths(1) - kAutoWidthReserve;
    int bytes = 256;
    for (int n = 2; n <= 254; n += 2) {
        if (m_layout.widthNeeded(n + 2) > available) {
            bytes = n;
            break;
        }
    }
    // Lets this one call through SetBytesPerRow, which otherwise ignores changes while the
    // automatic mode is on.
    m_setAutoBytesPerRow = true;
    try {
        SetBytesPerRow(bytes);
    } catch (...) {
        // The automatic choice never raises; a refused value keeps the present one.
    }
    m_setAutoBytesPerRow = false;
}

QString TCustomVyHexEditor::GetOffsetString(qint64 APosition)
{
    if (!OnGetOffsetText || m_offsetHandler)
        return FormatOffset(m_offsetFormat, APosition, m_displayOffset, m_hexLowerCase);
    // Resets the flag on a throw too. While it is set, a nested call returns the formatted offset.
    const auto guard = qScopeGuard([this] { m_offsetHandler = false; });
    m_isMaxOffset = false;
    m_offsetHandler = true;
    QString text;
    OnGetOffsetText(this, APosition, text);
    return text;
}

// Without a format the result is plain base 16 that neither adds the display offset nor asks the
// handler; negative positions count as 0.
QString TCustomVyHexEditor::GetAnyOffsetString(qint64 APosition)
{
    if (!m_offsetFormat.Format.isEmpty())
        return GetOffsetString(APosition);
    return IntToRadix(quint64(std::max<qint64>(APosition, 0)), 16);
}

void TCustomVyHexEditor::SetAutoBytesPerRow(bool value)
{
    m_autoBytesPerRow = value;
    if (value)
        AutoAdjustBytesPerRow();
}

// Changes the row length while keeping the caret on its byte, field and digit, and the selection
// on its range. Those are read before the layout changes, because the same cell then stands for
// another position.
void TCustomVyHexEditor::SetBytesPerRow(int value)
{
    if (m_autoBytesPerRow && !m_setAutoBytesPerRow)
        return;
    if (value < 1 || value > 256 || (m_layout.unicode && value % 2 != 0))
        throw EVyHexEditor(QStringLiteral("Invalid bytes per line argument"));
    if (value == m_layout.bytesPerRow)
        return;
    qint64 position = PositionAtCell(Col(), Row());
    const bool inText = m_posInCharField;
    const bool secondDigit = !inText && (Col() - HexLayout::kFirstDataCol) % 2 == 1;
    const HexSelection selection = m_selection;
    m_layout.bytesPerRow = value;
    // Must precede AdjustMetrics, which measures the gutter with this format.
    if (m_offsetFormat.Flags & offCalcRow)
        m_offsetFormat._BytesPerUnit = value;
    UpdateRulers();
    AdjustMetrics();
    // The caret may have stood behind the last byte. Empty data gives -1, for which the digit step
    // below is skipped.
    if (position >= DataSize())
        position = DataSize() - 1;
    int col = 0;
    qint64 row = 0;
    CellAtPosition(position, inText, col, row);
    if (secondDigit && position >= 0)
        ++col;
    MoveColRow(col, row, true, true);
    // Restored after the caret move, from the copy taken above.
    StoreSelection(selection.end(), selection.start(), selection.anchor());
}

void TCustomVyHexEditor::SetBytesPerColumn(int value)
{
    if (value < 1 || value > 256 || (m_layout.unicode && value % 2 != 0))
        throw EVyHexEditor(QStringLiteral("Invalid bytes per column argument"));
    if (value == m_layout.bytesPerColumn)
        return;
    m_layout.bytesPerColumn = value;
    if (m_offsetFormat.Flags & offCalcColumn)
        m_offsetFormat._BytesPerUnit = value;
    CalcSizes();
    UpdateRulers();
    repaint();
}

void TCustomVyHexEditor::SetBytesPerUnit(int value)
{
    if (m_layout.unicode && value != 2)
        throw EVyHexEditor(QStringLiteral("BytesPerUnit must be set to 2 in unicode mode"));
    if (!validUnit(value))
        throw EVyHexEditor(QStringLiteral("Invalid bytes per unit value %1, allowed: 1,2,4,8").arg(value));
    if (value == m_bytesPerUnit)
        return;
    m_bytesPerUnit = value;
    setUsedRulerUnit();
    CalcSizes();
    UpdateRulers();
    // A selection must hold whole units: 6 bytes survive a change to 2 but not to 4.
    if (m_selection.count() % value != 0)
        ResetSelection(false);
    repaint();
}

void TCustomVyHexEditor::SetRulerBytesPerUnit(int value)
{
    if (value != -1 && !validUnit(value))
        throw EVyHexEditor(
            QStringLiteral("Invalid ruler bytes per unit value %1, allowed: -1,1,2,4,8").arg(value));
    m_rulerBytesPerUnit = value;
    setUsedRulerUnit();
    CalcSizes();
    UpdateRulers();
    repaint();
}

// A ruler unit of -1 follows the data unit. Sizes and ruler texts are left to the caller.
void TCustomVyHexEditor::setUsedRulerUnit()
{
    m_layout.usedRulerUnit = m_rulerBytesPerUnit == -1 ? m_bytesPerUnit : m_rulerBytesPerUnit;
    if (m_offsetFormat.Flags & offBytesPerUnit)
        m_offsetFormat._BytesPerUnit = m_layout.usedRulerUnit;
}

void TCustomVyHexEditor::SetBytesPerBlock(qint64 value)
{
    if (value == m_layout.bytesPerBlock)
        return;
    m_layout.bytesPerBlock = value;
    CalcSizes();
    repaint();
}

void TCustomVyHexEditor::SetSeparateBlocksInCharField(bool value)
{
    if (value == m_layout.separateBlocksInCharField)
        return;
    m_layout.separateBlocksInCharField = value;
    // Either way the text columns change width while blocks are in use.
    if (m_layout.bytesPerBlock > 1) {
        CalcSizes();
        repaint();
    }
}

void TCustomVyHexEditor::SetUnicodeChars(bool value)
{
    if (value == m_layout.unicode)
        return;
    // All checks come before the first assignment, so a refused switch leaves the editor as it
    // was. Each size must be even because a character takes two bytes.
    if (value) {
        if (m_layout.bytesPerRow % 2 != 0)
            throw EVyHexEditor(QStringLiteral("Invalid bytes per line argument"));
        if (m_layout.bytesPerColumn % 2 != 0)
            throw EVyHexEditor(QStringLiteral("Invalid bytes per column argument"));
        if (DataSize() % 2 != 0)
            throw EVyHexEditor(QStringLiteral("Cannot use unicode mode with odd-sized files"));
        m_translation = tkAsIs;
    }
    m_layout.unicode = value;
    m_bytesPerUnit = value ? 2 : 1;
    setUsedRulerUnit();
    AdjustMetrics();
    UpdateRulers();
    repaint();
}

void TCustomVyHexEditor::SetOffsetFormat(const QString &value)
{
    if (value == m_offsetFormat.Format)
        return;
    const OffsetUnits units{m_layout.bytesPerRow, m_layout.bytesPerColumn, m_layout.usedRulerUnit};
    try {
        m_offsetFormat = ParseOffsetFormat(value, units);
    } catch (...) {
        // The failed assignment left the old format text in place, so it is parsed again before
        // the error goes on to the caller.
        m_offsetFormat = ParseOffsetFormat(m_offsetFormat.Format, units);
        throw;
    }
    CalcGutterWidth();
    repaint();
}

void TCustomVyHexEditor::SetHexLowerCase(bool value)
{
    if (value == m_hexLowerCase)
        return;
    m_hexLowerCase = value;
    UpdateRulers();
    repaint();
}

void TCustomVyHexEditor::SetRulerNumberBase(quint8 value)
{
    // Corrected before the comparison, so passing 0 while the base is 16 changes nothing.
    if (value < 2 || value > 16)
        value = 16;
    if (value == m_rulerNumberBase)
        return;
    m_rulerNumberBase = value;
    UpdateRulers();
    if (m_appearance.Header().Visible())
        repaint();
}

void TCustomVyHexEditor::SetDisplayOffset(quint32 value)
{
    if (value == m_displayOffset)
        return;
    m_displayOffset = value;
    // The shown numbers change now: the rulers, and the gutter width with the widest offset.
    UpdateRulers();
    CalcGutterWidth();
    repaint();
}
