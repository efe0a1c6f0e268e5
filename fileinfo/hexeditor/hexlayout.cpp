/*
 * Computes row counts and column widths of the hex grid and converts between data positions and
 * cells, using only the layout fields. colWidths assembles a row from digitColWidth and
 * textColWidth, while widthNeeded sums up a row length still under trial. positionAtCell and
 * cellAtPosition reverse each other, except that both digits of a byte share one position. The
 * divisions need bytesPerRow and bytesPerColumn above 0.
 */
#include "fileinfo/hexeditor/hexlayout.h"

#include <algorithm>

qint64 HexLayout::rowCount(qint64 dataSize, bool insertMode) const
{
    if (dataSize <= 0)
        return 3;
    // Rounds up to whole rows: 17 bytes at 16 per row give 2 data rows, 4 in all.
    qint64 rows = (dataSize + bytesPerRow - 1) / bytesPerRow + kFirstDataRow;
    if (insertMode && dataSize % bytesPerRow == 0)
        ++rows;
    return rows;
}

int HexLayout::digitColWidth(int col) const
{
    if (col == lastHexCol())
        return 2 * charWidth;
    int width = charWidth;
    // Digits start at column 2, so the last digit of a group leaves remainder 1: columns 5, 9, 13
    // for two-byte groups.
    if (col % (2 * bytesPerColumn) == 1)
        width += charWidth;
    if (hasBlocks() && col % (2 * bytesPerBlock) == 1)
        width += charWidth;
    return width;
}

int HexLayout::textColWidth(int index) const
{
    int width = charWidth + 1;
    if (!unicode && usedRulerUnit >= 2 && index % usedRulerUnit == usedRulerUnit - 1)
        width = (3 * charWidth) / 2 + 1;
    if (hasBlocks() && separateBlocksInCharField) {
        const qint64 block = unicode ? bytesPerBlock / 2 : bytesPerBlock;
        if (block > 0 && index % block == block - 1)
            width += charWidth;
    }
    return width;
}

std::vector<int> HexLayout::colWidths(int gutterWidth) const
{
    std::vector<int> widths;
    widths.reserve(size_t(colCount()));
    widths.push_back(gutterWidth);
    widths.push_back(kSpacerWidth);
    for (int col = kFirstDataCol; col <= lastHexCol(); ++col)
        widths.push_back(digitColWidth(col));
    widths.push_back(charWidth);
    for (int i = 0; i < textColCount(); ++i)
        widths.push_back(textColWidth(i));
    widths.back() = 2 * charWidth + 1;
    return widths;
}

int HexLayout::widthNeeded(int bytes) const
{
    int width = 0;
    for (int i = 0; i <= 2 * bytes; ++i) {
        width += i == 2 * bytes - 1 ? 2 * charWidth : charWidth;
        if (i % (2 * bytesPerColumn) == 1)
            width += charWidth;
        if (hasBlocks() && i % (2 * bytesPerBlock) == 1)
            width += charWidth;
    }
    // textColCount depends on bytesPerRow, so the text part is measured on a copy holding the
    // trial value.
    HexLayout other = *this;
    other.bytesPerRow = bytes;
    for (int i = 0; i < other.textColCount(); ++i)
        width += other.textColWidth(i);
    return width;
}

qint64 HexLayout::positionAtCell(int col, qint64 row, bool *inTextField) const
{
    const bool text = isTextCol(col);
    if (inTextField)
        *inTextField = text;
    // At 16 bytes per row, column 7 of row 3 has k = 5 / 2 = 2, which makes position 18. Header
    // cells come out negative and end at 0.
    const qint64 k = text ? qint64(col - firstTextCol()) * (unicode ? 2 : 1) : (col - kFirstDataCol) / 2;
    return std::max<qint64>((row - kFirstDataRow) * bytesPerRow + k, 0);
}

void HexLayout::cellAtPosition(qint64 position, bool inTextField, int &col, qint64 &row) const
{
    if (position < 0) {
        col = kFirstDataCol;
        row = kFirstDataRow;
        return;
    }
    row = position / bytesPerRow + kFirstDataRow;
    const int m = int(position % bytesPerRow);
    col = inTextField ? (unicode ? m / 2 : m) + firstTextCol() : 2 * m + kFirstDataCol;
}

int HexLayout::otherFieldCol(int col) const
{
    // A 16-bit character spans four digit columns, a byte two; the way back from the text field
    // lands on the first digit.
    const int w = unicode ? 4 : 2;
    if (isTextCol(col))
        return (col - firstTextCol()) * w + kFirstDataCol;
    return (col - kFirstDataCol) / w + firstTextCol();
}
