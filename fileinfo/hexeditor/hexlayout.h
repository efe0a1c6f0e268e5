#pragma once

#include <QtGlobal>

#include <vector>

// Where the hex editor puts its data on the grid, and how data positions and grid cells map
// onto each other. Plain arithmetic over the layout settings; the editor keeps one up to date.
//
// Columns: 0 the gutter (offsets), 1 a spacer, 2 .. 2n+1 one hexadecimal digit each (byte k of
// a row in 2+2k and 3+2k), 2n+2 the separator, 2n+3 onwards one character each (a byte, or a
// 16-bit character in unicode mode), n = BytesPerRow. Rows: 0 the header, 1 empty, 2 onwards
// BytesPerRow bytes each.
struct HexLayout
{
    // The first row and column of data cells.
    static constexpr int kFirstDataCol = 2;
    static constexpr qint64 kFirstDataRow = 2;
    static constexpr int kSpacerWidth = 6;

    int bytesPerRow = 16;
    int bytesPerColumn = 2;
    // Block size for extra gaps; -1 (or anything up to 1) means no blocks.
    qint64 bytesPerBlock = -1;
    bool separateBlocksInCharField = true;
    bool unicode = false;
    int usedRulerUnit = 1;
    int charWidth = 0;

    // The column of the last hexadecimal digit: 2n + 1.
    [[nodiscard]] int lastHexCol() const { return 2 * bytesPerRow + 1; }
    // The separator column between the two fields: 2n + 2.
    [[nodiscard]] int separatorCol() const { return 2 * bytesPerRow + 2; }
    [[nodiscard]] int firstTextCol() const { return 2 * bytesPerRow + 3; }
    // Text columns of a row: n, or n / 2 in unicode mode.
    [[nodiscard]] int textColCount() const { return unicode ? bytesPerRow / 2 : bytesPerRow; }
    [[nodiscard]] int colCount() const { return firstTextCol() + textColCount(); }
    [[nodiscard]] bool isTextCol(int col) const { return col > separatorCol(); }
    // Rows for a data size: 3 for empty data, else the data rows + 2, plus one for the position
    // after the last byte when the data ends at a row end in insert mode.
    [[nodiscard]] qint64 rowCount(qint64 dataSize, bool insertMode) const;

    // Width of digit column c (2 .. 2n + 1), with the gaps after column groups and blocks.
    [[nodiscard]] int digitColWidth(int col) const;
    // Width of text column i (0 .. textColCount() - 1), with the gaps after units and blocks.
    [[nodiscard]] int textColWidth(int index) const;
    // Widths of every column; column 0 takes gutterWidth; the last column is 2 x charWidth + 1.
    [[nodiscard]] std::vector<int> colWidths(int gutterWidth) const;
    // Width of the digits and characters of m bytes per row, as the automatic choice of
    // BytesPerRow measures it.
    [[nodiscard]] int widthNeeded(int bytes) const;

    // Data position of a cell (never below 0); inTextField tells the cell's field.
    [[nodiscard]] qint64 positionAtCell(int col, qint64 row, bool *inTextField = nullptr) const;
    // The cell of a position in the chosen field: a byte's first digit, or its character.
    // A negative position gives column 2, row 2.
    void cellAtPosition(qint64 position, bool inTextField, int &col, qint64 &row) const;
    // The column in the other field that shows the same position.
    [[nodiscard]] int otherFieldCol(int col) const;

private:
    [[nodiscard]] bool hasBlocks() const { return bytesPerBlock > 1; }
};
