#pragma once

#include "base/tcolor.h"
#include "core/types.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>

class QPalette;
class TGridModel;
class TNextGrid;
struct TMainModuleStrings;

// The file list of the main window: one row per input file or chapter, its 38 columns, how their
// numbers are shown, the colours of unchecked rows, the footer and the row routines.

// The columns in their design order; the value is the column index in the grid.
enum TFileGridColumn : int {
    colNo, colActive, colIcon, colFullFileName, colFileName, colDirectory, colSize, colDuration,
    colVideo, colVideoCodec, colVideoCodecID, colVideoProfile, colVideoBitrate, colVideoWidth,
    colVideoHeight, colVideoResolution, colVideoDisplayAspect, colVideoFPS, colVideoBpp,
    colVideoScanType, colVideoStreamSize, colAudio, colAudioCodec, colAudioCodecID, colAudioProfile,
    colAudioBitrate, colAudioChannels, colAudioSampling, colAudioStreamSize, colMenu,
    colChapterCount, colChapterNo, colChapterTitle, colChapterStart, colChapterEnd, colStatus,
    colFileType, colStatusInt,
    FileGridColumnCount
};

// colFileType of a chapter row; file rows hold 0.
inline constexpr int ChapterRowFileType = 1;
// What the name columns of a chapter row begin with.
inline constexpr QLatin1StringView ChapterRowIndent("        ");

// The columns as the three column menus list them; -1 marks a separator. colActive, colFileType
// and colStatusInt have no visibility action.
[[nodiscard]] QList<int> ColumnMenuOrder();
// The caption of a column's visibility action ("File name"), and its name ("actColFileNameVisible").
[[nodiscard]] QString ColumnActionCaption(int column);
// The same from the interface texts (the column's key); the built-in caption where the text is empty.
[[nodiscard]] QString ColumnActionCaption(int column, const TMainModuleStrings &texts);
// A column's title from the interface texts: the name columns with a blank in front, the bit rates
// with " [kbit/s]" and the sampling rate with " [Hz]" after it; empty for the columns without a text.
[[nodiscard]] QString ColumnTitle(int column, const TMainModuleStrings &texts);
// Every column title from texts.
void SetFileGridTitles(TNextGrid &ng, const TMainModuleStrings &texts);
[[nodiscard]] QString ColumnActionName(int column);

// Sets up the grid as the file list: its options, sizes, colours and the 38 columns with their
// headers, widths, visibility, alignment and formatters. The full-path column is the grid's key.
void SetupFileGrid(TNextGrid &ng);

// The shown text of a number cell, by column (the formatters of the number columns). Columns
// without a formatter of their own show the value without decimals. colMenu reads AppStrings.
[[nodiscard]] QString FormatFileGridNumber(int column, double value);

// Row routines; an invalid row is one outside 0 .. RowCount - 1 and gives '' or false.
[[nodiscard]] bool IsValidRowIndex(const TGridModel &model, int row);
[[nodiscard]] bool IsChapterRow(const TGridModel &model, int row);
// The row's stored full path (for a chapter row, its file's path): never rebuilt from the name
// cells, since a Linux file name may begin or end with blanks.
[[nodiscard]] QString GetNgFullFileName(const TGridModel &model, int row);
[[nodiscard]] QString GetNgDirectory(const TGridModel &model, int row);
[[nodiscard]] QString GetNgShortFileName(const TGridModel &model, int row);
[[nodiscard]] int GetNgCheckedCount(const TGridModel &model);
// Whether a file row holds exactly this path (paths are compared exactly on Linux).
[[nodiscard]] bool IsFileOnList(const TGridModel &model, const QString &fileName);
void GetGridInfo(const TNextGrid &ng, TGridInfo &gridInfo);
// colNo of row i becomes i + 1.
void RenumNg(TGridModel &model);

// The footer: counts, sums and averages over the checked rows (AppStrings gives the average's text).
void ClearFooter(TNextGrid &ng);
void CalcFooter(TNextGrid &ng);

// Row operations; each suspends the grid's repaint while it works and recomputes the footer.
void SetAllChecked(TNextGrid &ng, bool checked);
void InvertChecks(TNextGrid &ng);
void SetSelectedChecked(TNextGrid &ng, bool checked);
// Deletes the checked rows and renumbers the rest.
void RemoveCheckedRows(TNextGrid &ng);
void ClearFileList(TNextGrid &ng);

// How the active visual style draws the rows.
struct TFileRowLook
{
    bool WindowsStyle = true;       // the system look
    bool DarkStyle = false;
    TColor UncheckedCellColor{}; // entry 12 of the style's colour set
    TColor MultiSelectLineColor{}; // entry 8 of the "Windows" set
    TColor InactiveSelectLineColor{}; // entry 9 of the "Windows" set
    TColor UncheckedTextColor{};
};

// The look of the system style ("Windows") with the window's designed colours. Unchecked rows are
// greyed with the palette's grey text: the inactive-caption text of the system colours is the
// highlighted text on Linux palettes (white), which would make those rows unreadable.
[[nodiscard]] TFileRowLook WindowsFileRowLook();
// The system look over the palette in use: a dark palette greys unchecked rows as dark styles do,
// on a slightly lighter background than the grid's.
[[nodiscard]] TFileRowLook FileRowLookFor(const QPalette &palette);

// Cell colours of a row: a selected cell's grid line under the system look (focused: the grid's
// selection colour for one selected row, the darkened multi-select colour for more; unfocused: the
// darkened inactive colour), and the background of an unchecked row that is not selected.
void ColorFileGridCell(const TNextGrid &ng, const TFileRowLook &look, int column, int row, bool selected,
                       TColor &cellColor, TColor &gridColor);
// Text of a row: greyed when the row is unchecked and not selected; chapter rows' names not bold.
void FormatFileGridCell(const TNextGrid &ng, const TFileRowLook &look, int column, int row, bool selected,
                        TColor &textColor, bool &bold);
