/*
 * Builds the file grid and works on its rows: one design table defines the columns, and their
 * position in it is the index that the other functions use for cells, titles, action names and
 * number formats. SetupFileGrid has to run first, because SetFileGridTitles writes into the
 * columns it adds. Bulk changes to checks and rows go through one helper that suspends repainting
 * and then recalculates the footer, whose totals and averages cover checked rows only. Chapter
 * rows lie in the same grid as file rows and are told apart by a hidden number column. The last
 * functions choose cell and text colours from the selection, the focus and the row's check mark.
 */
#include "app/filelist/filegrid.h"

#include "base/colors.h"
#include "base/conversion.h"
#include "base/datetimetexts.h"
#include "base/rounding.h"
#include "components/gridheader.h"
#include "components/nextgrid.h"
#include "core/appstrings.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPalette>

#include <array>
#include <vector>

namespace {

// One column as it stands before the user or the language changes anything. Entries must stay in
// the order of the col constants, since the table is indexed by them and the grid's columns are
// added in the same sequence.
struct TColumnDesign
{
    // Must begin with three characters that can be cut off: ColumnActionName drops them to form
    // the action's name.
    const char *name;
    TGridColumnKind kind;
    const char *header;
    int width;
    bool visible;
    bool centred;
};

constexpr int DefaultWidth = DefaultGridColumnWidth;

// The columns in their design order; the header texts are replaced by the language's texts.
constexpr std::array<TColumnDesign, FileGridColumnCount> ColumnDesigns{{
    {"colNo", gckNumber, "No", 40, true, true},
    {"colActive", gckCheckBox, "", 34, true, true},
    {"colIcon", gckImage, "", 24, true, true},
    {"colFullFileName", gckText, "Full file name", 220, false, false},
    {"colFileName", gckText, "File", 220, true, false},
    {"colDirectory", gckText, "Directory", 180, true, false},
    {"colSize", gckNumber, "Size", 70, true, true},
    {"colDuration", gckNumber, "Duration", 70, true, true},
    {"colVideo", gckText, "Video", 120, true, false},
    {"colVideoCodec", gckText, "Video codec", DefaultWidth, false, true},
    {"colVideoCodecID", gckText, "Video codec ID", DefaultWidth, false, true},
    {"colVideoProfile", gckText, "Video profile", DefaultWidth, false, true},
    {"colVideoBitrate", gckNumber, "Video bitrate [kbit/s]", DefaultWidth, false, true},
    {"colVideoWidth", gckNumber, "Width", DefaultWidth, false, true},
    {"colVideoHeight", gckNumber, "Height", DefaultWidth, false, true},
    {"colVideoResolution", gckText, "Resolution", DefaultWidth, false, true},
    {"colVideoDisplayAspect", gckText, "Display aspect", DefaultWidth, false, true},
    {"colVideoFPS", gckNumber, "Frames/sec", DefaultWidth, false, true},
    {"colVideoBpp", gckNumber, "Bits/pixel", DefaultWidth, false, true},
    {"colVideoScanType", gckText, "Scan type", DefaultWidth, false, true},
    {"colVideoStreamSize", gckNumber, "Video stream size", DefaultWidth, false, true},
    {"colAudio", gckText, "Audio", 120, true, false},
    {"colAudioCodec", gckText, "Audio codec", DefaultWidth, false, true},
    {"colAudioCodecID", gckText, "Audio codec ID", DefaultWidth, false, true},
    {"colAudioProfile", gckText, "Audio profile", DefaultWidth, false, true},
    {"colAudioBitrate", gckNumber, "Audio bitrate [kbit/s]", DefaultWidth, false, true},
    {"colAudioChannels", gckNumber, "Channels", DefaultWidth, false, true},
    {"colAudioSampling", gckNumber, "Sampling [Hz]", DefaultWidth, false, true},
    {"colAudioStreamSize", gckNumber, "Audio stream size", DefaultWidth, false, true},
    {"colMenu", gckNumber, "Menu", DefaultWidth, false, true},
    {"colChapterCount", gckNumber, "Chapters", DefaultWidth, false, true},
    {"colChapterNo", gckNumber, "Chapter No", DefaultWidth, false, true},
    {"colChapterTitle", gckText, "Chapter title", DefaultWidth, false, false},
    {"colChapterStart", gckNumber, "Chapter start", DefaultWidth, false, true},
    {"colChapterEnd", gckNumber, "Chapter end", DefaultWidth, false, true},
    {"colStatus", gckText, "Status", 90, true, true},
    {"colFileType", gckNumber, "", DefaultWidth, false, false},
    {"colStatusInt", gckNumber, "", DefaultWidth, false, false},
}};

const QString BytesSuffix = QStringLiteral(" bytes");

QString grouped(qint64 value)
{
    return Int64ToStrSep(value, QLatin1Char(' '));
}

// A number with fixed decimals in the user's locale, without group separators.
QString fixed(double value, int decimals)
{
    QLocale locale;
    // Set on a local copy, so the application's default locale keeps its separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// The test is made on the unrounded value; 0 and negative values leave the cell empty instead of
// showing a number.
QString groupedWhenPositive(double value)
{
    return value > 0 ? grouped(RoundHalfEven(value)) : QString();
}

QString sizeWhenPositive(double value)
{
    return value > 0 ? FileSizeToStr(RoundHalfEven(value), BytesSuffix) : QString();
}

QString durationWhenPositive(double value)
{
    return value > 0 ? MsToTimeStr(true, RoundHalfEven(value)) : QString();
}

// Unlike a duration, a position of 0 is a real value: a chapter can start at the very beginning.
// Only negative values give an empty text.
QString timeWhenNotNegative(double value)
{
    return value >= 0 ? MsToTimeStr(true, RoundHalfEven(value)) : QString();
}

// The count must not be 0; footerAverage guarantees that by asking for a positive sum first. A sum
// of 7500 over 2 rows with 2 decimals gives 3750 followed by two zero decimals.
QString average(double sum, int count, int decimals)
{
    return AppStrings->Main.AverageShort + QStringLiteral("  ") + fixed(sum / count, decimals);
}

// Sum and count of a column's values over the checked rows, optionally of the values above 0 only.
struct TColumnSum
{
    double sum = 0;
    int count = 0;
};

// For an average, positiveOnly keeps rows without a value out of the count. Checked rows with
// 3000, 0 and 5000 give 8000 over 2, an average of 4000; with the 0 counted it would be about
// 2667.
TColumnSum checkedSum(const TGridModel &model, int column, bool positiveOnly)
{
    TColumnSum result;
    for (int row = 0; row < model.RowCount(); ++row) {
        if (!model.Checked(colActive, row))
            continue;
        const double value = model.Number(column, row);
        if (positiveOnly && value <= 0)
            continue;
        result.sum += value;
        ++result.count;
    }
    return result;
}

// When no checked row has a positive value the caption is left untouched, so an earlier average
// disappears only because CalcFooter clears the footer first.
void footerAverage(TNextGrid &ng, int column, int decimals)
{
    const TColumnSum values = checkedSum(ng.Model(), column, true);
    if (values.sum > 0)
        ng.SetFooterCaption(column, average(values.sum, values.count, decimals));
}

// Writes the caption in either case: a total of 0 or less becomes an empty text.
void footerSize(TNextGrid &ng, int column, bool positiveOnly)
{
    ng.SetFooterCaption(column, sizeWhenPositive(checkedSum(ng.Model(), column, positiveOnly).sum));
}

// Runs a row operation with the grid's repaint suspended (also on failure), then updates the footer.
template<typename Work>
void rowOperation(TNextGrid &ng, Work work)
{
    ng.BeginUpdate();
    // Its destructor calls EndUpdate on every way out, an exception from work included, so the
    // grid cannot stay frozen. As it lives until the function ends, the footer is also written
    // while repainting is still suspended.
    struct TEnd
    {
        TNextGrid &grid;
        ~TEnd() { grid.EndUpdate(); }
    } end{ng};
    work(ng.Model());
    CalcFooter(ng);
}

// The selected rows' grid lines depend on whether one or several rows are selected
// (ColorFileGridCell), but the view redraws only the rows whose selection changed: when one
// becomes several or several become one, every shown row is redrawn.
void redrawWhenSelectedCountCrossesOne(TNextGrid &ng)
{
    // The grid is the connection's context object, so the handler, which holds a reference to it,
    // is disconnected when the grid is destroyed. The connection belongs to the selection model
    // the view has now; a view given another one would need a new connection.
    QObject::connect(ng.View()->selectionModel(), &QItemSelectionModel::selectionChanged, &ng,
                     [&ng, several = false]() mutable {
                         // The captured flag remembers the state after the previous change. Going
                         // from 1 to 3 selected rows redraws, from 3 to 5 does not, and from 5
                         // back to 1 redraws again.
                         const bool now = ng.SelectedCount() > 1;
                         if (now == several)
                             return;
                         several = now;
                         ng.View()->viewport()->update();
                     });
}

} // namespace

// The entries of -1 are not columns but stand between the groups, so a caller must test for them
// before using an entry as an index. The check box column and the two internal number columns at
// the end of the design are left out, and the order differs from the design in places, such as
// scan type before bits per pixel.
QList<int> ColumnMenuOrder()
{
    return {colNo, colIcon, colFullFileName, colFileName, colDirectory, colSize, colDuration, -1,
            colVideo, colVideoCodec, colVideoCodecID, colVideoProfile, colVideoBitrate, colVideoWidth,
            colVideoHeight, colVideoResolution, colVideoDisplayAspect, colVideoFPS, colVideoScanType,
            colVideoBpp, colVideoStreamSize, -1,
            colAudio, colAudioCodec, colAudioCodecID, colAudioProfile, colAudioBitrate, colAudioChannels,
            colAudioSampling, colAudioStreamSize, -1,
            colMenu, colChapterCount, colChapterNo, colChapterTitle, colChapterStart, colChapterEnd, -1,
            colStatus};
}

namespace {

// The interface text of a column's title and visibility action; null for the columns without one.
QString TMainModuleStrings::*columnText(int column)
{
    using S = TMainModuleStrings;
    // Built once, on the first call. It holds pointers to members and not the texts themselves, so
    // it stays valid when the language changes.
    static const QHash<int, QString S::*> texts{
        {colNo, &S::colNo}, {colIcon, &S::colIcon}, {colFullFileName, &S::colFullFileName}, {colFileName, &S::colFile},
        {colDirectory, &S::colDirectory}, {colSize, &S::colSize}, {colDuration, &S::colDuration}, {colStatus, &S::colStatus},
        {colVideo, &S::colVideo}, {colVideoCodec, &S::colVideoCodec}, {colVideoCodecID, &S::colVideoCodecID},
        {colVideoProfile, &S::colVideoProfile}, {colVideoBitrate, &S::colVideoBitrate}, {colVideoWidth, &S::colVideoWidth},
        {colVideoHeight, &S::colVideoHeight}, {colVideoResolution, &S::colVideoResolution},
        {colVideoDisplayAspect, &S::colVideoDisplayAspect}, {colVideoFPS, &S::colVideoFPS}, {colVideoBpp, &S::colVideoBpp},
        {colVideoScanType, &S::colVideoScanType}, {colVideoStreamSize, &S::colVideoStreamSize}, {colAudio, &S::colAudio},
        {colAudioCodec, &S::colAudioCodec}, {colAudioCodecID, &S::colAudioCodecID}, {colAudioProfile, &S::colAudioProfile},
        {colAudioBitrate, &S::colAudioBitrate}, {colAudioChannels, &S::colAudioChannels},
        {colAudioSampling, &S::colAudioSampling}, {colAudioStreamSize, &S::colAudioStreamSize}, {colMenu, &S::colMenu},
        {colChapterCount, &S::colChapterCount}, {colChapterNo, &S::colChapterNo}, {colChapterTitle, &S::colChapterTitle},
        {colChapterStart, &S::colChapterStart}, {colChapterEnd, &S::colChapterEnd}};
    // The check box, file type and numeric status columns are not in the table and give null,
    // which callers must test before applying the pointer to a texts object.
    return texts.value(column, nullptr);
}

} // namespace

// The language's text is the bare name; the units and the leading blank are added here so that
// ColumnActionCaption can use the same text without them. "Audio bitrate" becomes "Audio bitrate
// [kbit/s]" as a title.
QString ColumnTitle(int column, const TMainModuleStrings &texts)
{
    const auto text = columnText(column);
    if (!text)
        return {};
    switch (column) {
    case colFileName:
    case colDirectory:
        return u' ' + texts.*text;
    case colVideoBitrate:
    case colAudioBitrate:
        return texts.*text + QStringLiteral(" [kbit/s]");
    case colAudioSampling:
        return texts.*text + QStringLiteral(" [Hz]");
    default:
        return texts.*text;
    }
}

// Any column whose text is empty in the given language falls back to the fixed English caption of
// the one-argument overload. A column that has no text at all gives an empty caption.
QString ColumnActionCaption(int column, const TMainModuleStrings &texts)
{
    const auto text = columnText(column);
    // The icon column's title is a picture; its menu entry still needs a word.
    if (text && (texts.*text).isEmpty())
        return ColumnActionCaption(column);
    return text ? texts.*text : QString();
}

void SetFileGridTitles(TNextGrid &ng, const TMainModuleStrings &texts)
{
    // Columns without a language text keep the header from the design table, which is empty for
    // each of them.
    for (int column = 0; column < FileGridColumnCount; ++column)
        if (columnText(column))
            ng.Columns()[column].Header = ColumnTitle(column, texts);
    // The headers were assigned directly to the column records, so the header is asked to repaint
    // here.
    ng.Header()->update();
}

// Fixed English captions, independent of the loaded language; an unlisted column gives an empty
// string.
QString ColumnActionCaption(int column)
{
    static const QHash<int, QString> captions{
        {colNo, "No"}, {colIcon, "Icon"}, {colFullFileName, "Full file name"}, {colFileName, "File name"},
        {colDirectory, "Directory"}, {colSize, "Size"}, {colDuration, "Duration"}, {colStatus, "Status"},
        {colVideo, "Video"}, {colVideoCodec, "Video codec"}, {colVideoCodecID, "Video codec ID"},
        {colVideoProfile, "Video profile"}, {colVideoBitrate, "Video bitrate"}, {colVideoWidth, "Width"},
        {colVideoHeight, "Height"}, {colVideoResolution, "Resolution"}, {colVideoDisplayAspect, "Display aspect"},
        {colVideoFPS, "Frames/sec."}, {colVideoBpp, "Bits/pixel"}, {colVideoScanType, "Scan type"},
        {colVideoStreamSize, "Video stream size"}, {colAudio, "Audio"}, {colAudioCodec, "Audio codec"},
        {colAudioCodecID, "Audio codec ID"}, {colAudioProfile, "Audio profile"}, {colAudioBitrate, "Audio bitrate"},
        {colAudioChannels, "Channels"}, {colAudioSampling, "Sampling"}, {colAudioStreamSize, "Audio stream size"},
        {colMenu, "Menu"}, {colChapterCount, "Chapters"}, {colChapterNo, "Chapter No"},
        {colChapterTitle, "Chapter title"}, {colChapterStart, "Chapter start"}, {colChapterEnd, "Chapter end"}};
    return captions.value(column);
}

// Swaps the "col" prefix for the action's own: "colVideoFPS" gives "actColVideoFPSVisible". The
// column must be a real index from 0 to FileGridColumnCount - 1; the -1 entries of ColumnMenuOrder
// must not get here.
QString ColumnActionName(int column)
{
    const QString name = QLatin1StringView(ColumnDesigns[size_t(column)].name);
    return QStringLiteral("actCol") + name.mid(3) + QStringLiteral("Visible");
}

// Turns a stored number into the cell's text. In most columns 0 stands for an unknown value and
// shows as empty, so a new number column needs a case here unless a plain whole number, zero
// included, is wanted.
QString FormatFileGridNumber(int column, double value)
{
    switch (column) {
    case colNo:
        return grouped(RoundHalfEven(value));
    case colVideoBitrate:
    case colVideoWidth:
    case colVideoHeight:
    case colAudioBitrate:
    case colAudioChannels:
    case colAudioSampling:
    case colChapterCount:
    case colChapterNo:
        return groupedWhenPositive(value);
    case colSize:
    case colVideoStreamSize:
    case colAudioStreamSize:
        return sizeWhenPositive(value);
    case colDuration:
        return durationWhenPositive(value);
    case colChapterStart:
    case colChapterEnd:
        return timeWhenNotNegative(value);
    // Two decimals here and three for bits per pixel, the same as the footer averages of these
    // columns: 23.976 shows as 23.98 with the locale's decimal sign.
    case colVideoFPS:
        return value > 0 ? fixed(value, 2) : QString();
    case colVideoBpp:
        return value > 0 ? fixed(value, 3) : QString();
    // A flag stored as a number; the word is taken from the current language at each call.
    case colMenu:
        return value >= 1 ? AppStrings->Main.Yes : QString();
    // Of the number columns only the file type and the numeric status come here, both hidden by
    // default.
    default:
        return fixed(value, 0);
    }
}

void SetupFileGrid(TNextGrid &ng)
{
    ng.SetShowFooter(true);
    ng.SetGridLines(true);
    ng.SetShowHeader(true);
    ng.SetRowIndicator(true);
    ng.SetMultiSelect(true);
    ng.SetAllowRowMoving(true);
    ng.SetVy_DoNotDrawFocusRect(true);
    ng.SetHeaderHeight(22);
    ng.SetRowHeight(20);
    ng.SetHasBorder(false);
    // TColor holds blue in the high byte and red in the low one, so this is red A5, green DB, blue
    // EB: a light blue.
    ng.SetSelectionColor(TColor(0xEBDBA5));
    ng.SetInactiveSelectionColor(TColor(0xE5E5E5));
    ng.SetHighlightTextColor(clBlack);
    ng.SetSortedStyle(soDarker);
    // Adds the columns in table order, which makes each column's index in the model equal its
    // index in the design. Everything that addresses cells by a col constant depends on this.
    for (int index = 0; index < FileGridColumnCount; ++index) {
        const TColumnDesign &design = ColumnDesigns[size_t(index)];
        TGridColumn column;
        column.Name = QLatin1StringView(design.name);
        column.Kind = design.kind;
        column.Header = QLatin1StringView(design.header);
        if (design.centred)
            column.Alignment = Qt::AlignCenter;
        // Only the default for the column; FormatFileGridCell takes the bold away from single
        // cells.
        column.Bold = index == colFileName;
        column.Editable = index == colActive;
        // The index is captured by value because the formatter outlives this loop.
        if (design.kind == gckNumber)
            column.Formatter = [index](double value) { return FormatFileGridNumber(index, value); };
        ng.Model().AddColumn(column, design.width, design.visible);
    }
    // The full path identifies a row, since files in different folders can share a short name.
    ng.Model().SetKeyColumn(colFullFileName);
    redrawWhenSelectedCountCrossesOne(ng);
}

bool IsValidRowIndex(const TGridModel &model, int row)
{
    return model.IsValidRow(row);
}

// The row is checked first, so an index outside the grid gives false and no cell is read.
bool IsChapterRow(const TGridModel &model, int row)
{
    return model.IsValidRow(row) && model.Number(colFileType, row) == ChapterRowFileType;
}

QString GetNgFullFileName(const TGridModel &model, int row)
{
    if (!model.IsValidRow(row))
        return {};
    const QString &stored = model.Text(colFullFileName, row);
    // Both conditions are needed: the row type protects an ordinary file whose stored name happens
    // to start with the same characters, and the prefix test avoids cutting a chapter row stored
    // without the indent. The result is the file's path for file rows and chapter rows alike.
    if (IsChapterRow(model, row) && stored.startsWith(ChapterRowIndent))
        return stored.mid(ChapterRowIndent.size());
    return stored;
}

QString GetNgDirectory(const TGridModel &model, int row)
{
    return model.IsValidRow(row) ? model.Text(colDirectory, row) : QString();
}

// Returns the cell as stored: a blank in front of the name stays, unlike the indent that
// GetNgFullFileName removes.
QString GetNgShortFileName(const TGridModel &model, int row)
{
    return model.IsValidRow(row) ? model.Text(colFileName, row) : QString();
}

int GetNgCheckedCount(const TGridModel &model)
{
    return model.CheckedCount(colActive);
}

// A negative row number means not found. The name is compared with the stored ones, so pass the
// path in the form in which rows keep it.
bool IsFileOnList(const TGridModel &model, const QString &fileName)
{
    return model.FindRow(fileName) >= 0;
}

void GetGridInfo(const TNextGrid &ng, TGridInfo &gridInfo)
{
    // The selection counters below are only incremented, so a reused record must be reset first.
    ClearGridInfo(gridInfo);
    const TGridModel &model = ng.Model();
    gridInfo.RowCount = model.RowCount();
    gridInfo.CheckedCount = GetNgCheckedCount(model);
    // Derived and not counted, so checked and unchecked always add up to the row count: 5 rows
    // with 2 checked leave 3.
    gridInfo.UncheckedCount = gridInfo.RowCount - gridInfo.CheckedCount;
    const std::vector<int> selected = ng.SelectedRows();
    gridInfo.SelectedCount = int(selected.size());
    for (const int row : selected) {
        if (model.Checked(colActive, row))
            ++gridInfo.SelectedCheckedCount;
        else
            ++gridInfo.SelectedUncheckedCount;
    }
}

// Numbers follow the present row order and start at 1, so row 0 shows 1. Needed after rows are
// removed, because the number is stored in a cell and does not follow the position by itself.
void RenumNg(TGridModel &model)
{
    model.BeginUpdate();
    for (int row = 0; row < model.RowCount(); ++row)
        model.SetNumber(colNo, row, row + 1);
    model.EndUpdate();
}

// The list must name every column CalcFooter can write; one left out could keep an average that no
// longer applies.
void ClearFooter(TNextGrid &ng)
{
    for (const int column : {colNo, colActive, colSize, colDuration, colAudioStreamSize, colAudioBitrate,
                             colVideoBitrate, colVideoStreamSize, colVideoFPS, colVideoBpp})
        ng.SetFooterCaption(column, QString());
}

void CalcFooter(TNextGrid &ng)
{
    ClearFooter(ng);
    const TGridModel &model = ng.Model();
    // An empty grid has an empty footer, not one showing zeros.
    if (model.RowCount() == 0)
        return;
    // Counts all rows; the other captions cover only the checked ones.
    ng.SetFooterCaption(colNo, grouped(model.RowCount()));
    ng.SetFooterCaption(colActive, grouped(GetNgCheckedCount(model)));
    footerSize(ng, colSize, false);
    ng.SetFooterCaption(colDuration, durationWhenPositive(checkedSum(model, colDuration, false).sum));
    footerAverage(ng, colVideoBitrate, 2);
    footerAverage(ng, colVideoFPS, 2);
    footerAverage(ng, colVideoBpp, 3);
    footerAverage(ng, colAudioBitrate, 2);
    footerSize(ng, colVideoStreamSize, false);
    // Here values below 0 are skipped, while the other totals would subtract them.
    footerSize(ng, colAudioStreamSize, true);
}

void SetAllChecked(TNextGrid &ng, bool checked)
{
    rowOperation(ng, [checked](TGridModel &model) {
        for (int row = 0; row < model.RowCount(); ++row)
            model.SetChecked(colActive, row, checked);
    });
}

void InvertChecks(TNextGrid &ng)
{
    rowOperation(ng, [](TGridModel &model) {
        for (int row = 0; row < model.RowCount(); ++row)
            model.SetChecked(colActive, row, !model.Checked(colActive, row));
    });
}

void SetSelectedChecked(TNextGrid &ng, bool checked)
{
    // Row numbers taken beforehand stay valid, as the operation changes check marks and neither
    // adds nor removes rows.
    const std::vector<int> selected = ng.SelectedRows();
    rowOperation(ng, [&](TGridModel &model) {
        for (const int row : selected)
            model.SetChecked(colActive, row, checked);
    });
}

void RemoveCheckedRows(TNextGrid &ng)
{
    rowOperation(ng, [](TGridModel &model) {
        // Collected before anything is deleted, because each removal would shift the numbers of
        // the rows below. With rows 0 and 2 of 4 checked, rows 1 and 3 remain and are renumbered 1
        // and 2.
        std::vector<int> checked;
        for (int row = 0; row < model.RowCount(); ++row)
            if (model.Checked(colActive, row))
                checked.push_back(row);
        // Also true for an empty grid, where both sides are 0.
        if (int(checked.size()) == model.RowCount())
            model.ClearRows();
        else
            model.DeleteRows(std::move(checked));
        RenumNg(model);
    });
}

void ClearFileList(TNextGrid &ng)
{
    // With no rows left, the footer update that follows only clears the captions.
    rowOperation(ng, [](TGridModel &model) { model.ClearRows(); });
}

// The light look, and the starting point for the dark one, which replaces just the two colours of
// unchecked rows.
TFileRowLook WindowsFileRowLook()
{
    TFileRowLook look;
    look.WindowsStyle = true;
    look.DarkStyle = false;
    look.UncheckedCellColor = TColor(0xF0F0F0);
    look.MultiSelectLineColor = TColor(0xEBDBA5);
    look.InactiveSelectLineColor = TColor(0xEEE8DD);
    look.UncheckedTextColor = clGrayText;
    return look;
}

TFileRowLook FileRowLookFor(const QPalette &palette)
{
    TFileRowLook look = WindowsFileRowLook();
    const QColor base = palette.color(QPalette::Base);
    // Lightness runs from 0 to 255, so the middle divides light from dark: a white background
    // keeps the light look, while a grey of 32 goes on to the dark one.
    if (base.lightness() >= 128)
        return look;
    look.DarkStyle = true;
    // A tenth of the way from the grid's colour towards its text colour.
    const QColor text = palette.color(QPalette::Text);
    // Works per channel with whole numbers, in either direction: from 32 towards 240 gives 32 +
    // 208 / 10 = 52. The result stays between the two channel values, so it fits the byte it is
    // shifted into below.
    const auto mix = [](int from, int to) { return quint32(from + (to - from) / 10); };
    look.UncheckedCellColor = TColor(mix(base.red(), text.red()) | mix(base.green(), text.green()) << 8
                                     | mix(base.blue(), text.blue()) << 16);
    look.UncheckedTextColor = TColor(0x828282);
    return look;
}

// Both colours come in with the caller's defaults and are changed only where a case applies.
void ColorFileGridCell(const TNextGrid &ng, const TFileRowLook &look, int column, int row, bool selected,
                       TColor &cellColor, TColor &gridColor)
{
    // The colours depend on the row alone, so all cells of a row look alike.
    Q_UNUSED(column);
    const TGridModel &model = ng.Model();
    if (selected && look.WindowsStyle) {
        const bool focused = ng.View()->hasFocus();
        // A single selected row in a focused grid gets lines in the selection colour itself; with
        // several, the lines take another colour. This is the dependence on the count that
        // redrawWhenSelectedCountCrossesOne repaints for.
        if (focused && ng.SelectedCount() < 2)
            gridColor = ng.SelectionColor();
        else if (focused)
            gridColor = ColorSetPercentBrightness(look.MultiSelectLineColor, 10, false);
        else
            gridColor = ColorSetPercentBrightness(look.InactiveSelectLineColor, 10, false);
    }
    // Selection wins over the unchecked colour, here and for the text in FormatFileGridCell.
    if (!selected && model.IsValidRow(row) && !model.Checked(colActive, row))
        cellColor = look.UncheckedCellColor;
}

void FormatFileGridCell(const TNextGrid &ng, const TFileRowLook &look, int column, int row, bool selected,
                        TColor &textColor, bool &bold)
{
    const TGridModel &model = ng.Model();
    if (!model.IsValidRow(row))
        return;
    if (!selected && !model.Checked(colActive, row))
        textColor = look.UncheckedTextColor;
    // Both name columns are judged by the short name's cell, so they change together; the leading
    // blank decides, not the row type.
    if ((column == colFileName || column == colFullFileName) && model.Text(colFileName, row).startsWith(QLatin1Char(' ')))
        bold = false;
}
