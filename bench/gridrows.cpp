// Speed and memory of the grid engine with the file list's 38 columns: filling 10,000 rows,
// sorting by two columns, toggling every check box, finding every row by its path, scrolling
// from top to bottom, painting a page with every row selected (with the file list's colouring)
// and selecting 8,000 rows one by one, offscreen.
// Usage: bench_gridrows [rows, default 10000]
#include "app/filelist/filegrid.h"
#include "components/nextgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each goal only picks the word "met" or "MISSED" in the printed line; a missed one leaves the
// exit code at 0. The fill goal serves both fills, the sort goal each of the two sorts.
constexpr double FillGoalMs = 100;
constexpr double SortGoalMs = 100;
constexpr double MemoryGoalMiB = 40;

// One line of the column table. Hidden columns count as much as visible ones: fillRow gives them
// values too, so they weigh on the fill time and the memory.
struct TBenchColumn
{
    // Starts with "col", which main cuts off to get the header.
    const char *name;
    TGridColumnKind kind;
    int width;
    bool visible;
};

// The file list's columns in their design order.
constexpr TBenchColumn FileListColumns[] = {
    {"colNo", gckNumber, 40, true},
    {"colActive", gckCheckBox, 34, true},
    {"colIcon", gckImage, 24, true},
    {"colFullFileName", gckText, 220, false},
    {"colFileName", gckText, 220, true},
    {"colDirectory", gckText, 180, true},
    {"colSize", gckNumber, 70, true},
    {"colDuration", gckNumber, 70, true},
    {"colVideo", gckText, 120, true},
    {"colVideoCodec", gckText, 64, false},
    {"colVideoCodecID", gckText, 64, false},
    {"colVideoProfile", gckText, 64, false},
    {"colVideoBitrate", gckNumber, 64, false},
    {"colVideoWidth", gckNumber, 64, false},
    {"colVideoHeight", gckNumber, 64, false},
    {"colVideoResolution", gckText, 64, false},
    {"colVideoDisplayAspect", gckText, 64, false},
    {"colVideoFPS", gckNumber, 64, false},
    {"colVideoBpp", gckNumber, 64, false},
    {"colVideoScanType", gckText, 64, false},
    {"colVideoStreamSize", gckNumber, 64, false},
    {"colAudio", gckText, 120, true},
    {"colAudioCodec", gckText, 64, false},
    {"colAudioCodecID", gckText, 64, false},
    {"colAudioProfile", gckText, 64, false},
    {"colAudioBitrate", gckNumber, 64, false},
    {"colAudioChannels", gckNumber, 64, false},
    {"colAudioSampling", gckNumber, 64, false},
    {"colAudioStreamSize", gckNumber, 64, false},
    {"colMenu", gckNumber, 64, false},
    {"colChapterCount", gckNumber, 64, false},
    {"colChapterNo", gckNumber, 64, false},
    {"colChapterTitle", gckText, 64, false},
    {"colChapterStart", gckNumber, 64, false},
    {"colChapterEnd", gckNumber, 64, false},
    {"colStatus", gckText, 90, true},
    {"colFileType", gckNumber, 64, false},
    {"colStatusInt", gckNumber, 64, false},
};

// Runs the work once, with no warm-up and no best of several, so first-time costs are part of the
// result. Nanoseconds are divided so that fractions survive: 2,500,000 ns gives 2.5.
double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Writes once to a fresh block of that size, so that every page of it is mapped.
void touchFreshMemory(size_t bytes)
{
    // The constructor sets every byte to zero, and that is the write that touches the pages. The
    // size must be at least 1, because the next line reads the middle byte.
    std::vector<char> block(bytes);
    // The volatile read gives the block a visible use, so that the compiler has less room to drop
    // it.
    volatile char sink = block[bytes / 2];
    (void)sink;
}

qint64 heapInUse()
{
    // Only the difference between two readings is of use here, since the total also holds what Qt
    // and the window have allocated.
    return qint64(mallinfo2().uordblks);
}

// A goal of 0 means that the step has none. The comparison takes the unrounded time: 99.96 ms
// prints as 100.0 and still meets a goal of 100, while exactly 100 misses it.
void printStep(const char *step, double ms, double goalMs = 0)
{
    if (goalMs > 0)
        std::printf("%-34s %9.1f ms   (goal < %.0f ms: %s)\n", step, ms, goalMs, ms < goalMs ? "met" : "MISSED");
    else
        std::printf("%-34s %9.1f ms\n", step, ms);
}

// The values of one row as the file analysis hands them over: texts made one by one (no two
// cells share a text), numbers and the check mark, in column order.
struct TBenchRow
{
    // One entry for each text column of FileListColumns, hidden ones included, in the table's
    // order. Nothing but the position ties a value to its column.
    std::vector<QString> texts;
    // Likewise for the number columns; check box and image columns take no entry.
    std::vector<double> numbers;
    bool checked = false;
};

QString own(const char *text)
{
    // Builds a new string on every call, where a QStringLiteral would let all rows share one
    // static text and make the memory figure too small.
    return QString::fromUtf8(text);
}

TBenchRow makeRow(int row)
{
    // Folders repeat every 97 rows, so row 100 is in "Holidays 3" along with row 3.
    const QString folder = QStringLiteral("/home/user/Videos/Holidays %1").arg(row % 97);
    // The first number scatters the names so that the sort has work to do: rows 0, 1 and 2 get 0,
    // 7919 and 5831. The row number at the end keeps each name, and so each path, unique, which
    // the search by path relies on.
    const QString name = QStringLiteral("clip %1 - %2.mkv").arg((row * 7919) % 10007).arg(row);
    TBenchRow values;
    values.checked = row % 3 != 0;
    // The full path comes first because colFullFileName is the first text column. The empty text
    // further down belongs to colChapterTitle.
    values.texts = {folder + QLatin1Char('/') + name,
                    name,
                    folder,
                    QStringLiteral("h264, 1920x1080, 23.976 fps, %1 kb/s").arg(2000 + row % 5000),
                    own("AVC"),
                    own("V_MPEG4/ISO/AVC"),
                    own("High@L4.1"),
                    own("1920x1080"),
                    own("16:9"),
                    own("Progressive"),
                    QStringLiteral("aac, 48000 Hz, stereo, %1 kb/s").arg(96 + row % 224),
                    own("AAC"),
                    own("A_AAC-2"),
                    own("LC"),
                    QString(),
                    own("Ready")};
    // The order is that of the number columns, from colNo to colStatusInt; the three -1 values
    // fall on colChapterNo, colChapterStart and colChapterEnd.
    values.numbers = {double(row + 1),
                      1'000'000.0 + double((row * 104729) % 900'000'000),
                      double((row * 7577) % 7'200'000),
                      double(2000 + row % 5000),
                      1920,
                      1080,
                      23.976,
                      0.123,
                      900'000'000.0,
                      double(96 + row % 224),
                      2,
                      48000,
                      90'000'000.0,
                      0,
                      0,
                      -1,
                      -1,
                      -1,
                      0,
                      0};
    return values;
}

// Puts a prepared row into the grid, column by column (the texts are shared, not copied).
void fillRow(TGridModel &model, int row, const TBenchRow &values)
{
    // Two separate cursors, each moved on only by a column of its own kind: column 0 takes
    // numbers[0], columns 1 and 2 take neither, column 3 takes texts[0] and column 4 texts[1]. The
    // indexing is unchecked, so a column added to the table needs a value at the matching place in
    // makeRow.
    size_t text = 0;
    size_t number = 0;
    for (int column = 0; column < model.Columns().Count(); ++column) {
        switch (model.Columns()[column].Kind) {
        case gckNumber:
            model.SetNumber(column, row, values.numbers[number++]);
            break;
        case gckText:
        case gckTree:
            model.SetText(column, row, values.texts[text++]);
            break;
        case gckCheckBox:
            model.SetChecked(column, row, values.checked);
            break;
        case gckImage:
            model.SetImageIndex(column, row, 0);
            break;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication, which picks its platform while it is constructed. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = true;
    // Without an argument ok stays true. Text that is no number, or one too large for an int, sets
    // it to false; "0" parses and is refused by the test for rows <= 0.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 10000;
    if (!ok || rows <= 0) {
        std::fprintf(stderr, "usage: bench_gridrows [rows, default 10000]\n");
        return 2;
    }

    TNextGrid grid;
    // A fixed size keeps the rows on a page, and with them the page count and paint times,
    // comparable between runs.
    grid.resize(1000, 700);
    grid.SetShowFooter(true);
    TGridModel &model = grid.Model();
    for (const TBenchColumn &column : FileListColumns) {
        TGridColumn def;
        def.Name = QString::fromLatin1(column.name);
        def.Header = def.Name.mid(3);
        def.Kind = column.kind;
        model.AddColumn(def, column.width, column.visible);
    }
    const int active = grid.Columns().IndexOf(QStringLiteral("colActive"));
    const int fullName = grid.Columns().IndexOf(QStringLiteral("colFullFileName"));
    const int fileName = grid.Columns().IndexOf(QStringLiteral("colFileName"));
    const int size = grid.Columns().IndexOf(QStringLiteral("colSize"));
    // FindRow is later given a text alone, so the column it searches is settled here.
    model.SetKeyColumn(fullName);
    grid.show();
    // Handles the events of showing the window now, so that they do not fall into a timed step.
    QApplication::processEvents();

    std::printf("%d rows of %d columns\n", rows, grid.Columns().Count());
    // Read after the columns and the window exist and before any row value does, so that the
    // growth is that of the rows.
    const qint64 heapBefore = heapInUse();
    std::vector<TBenchRow> prepared;
    prepared.reserve(size_t(rows));
    const double makeMs = timeMs([&] {
        for (int i = 0; i < rows; ++i)
            prepared.push_back(makeRow(i));
    });
    printStep("make the values (not the grid)", makeMs);
    // The values are ready by now, so this times the grid alone. EndUpdate is inside the timing,
    // so that work put off until the end of the batch counts as well.
    const double fillMs = timeMs([&] {
        grid.BeginUpdate();
        for (int i = 0; i < rows; ++i)
            fillRow(model, model.AddRow(), prepared[size_t(i)]);
        grid.EndUpdate();
    });
    // Destroys the prepared rows before the heap is read again; otherwise their own vectors would
    // be counted as the grid's memory.
    prepared = {};
    const qint64 heapRows = heapInUse() - heapBefore;
    printStep("fill", fillMs, FillGoalMs);

    printStep("sort by file name", timeMs([&] { grid.SortColumn(fileName, true); }), SortGoalMs);
    // Starts from the order that the sort by name left, not from the order of filling.
    printStep("sort by size, descending", timeMs([&] { grid.SortColumn(size, false); }), SortGoalMs);

    const double toggleMs = timeMs([&] {
        grid.BeginUpdate();
        for (int row = 0; row < model.RowCount(); ++row)
            model.SetChecked(active, row, !model.Checked(active, row));
        grid.EndUpdate();
    });
    printStep("toggle every check box", toggleMs);
    // Works as a check too: makeRow leaves every third row unchecked, so 10,000 rows start with
    // 6,666 checked and must show 3,334 here.
    std::printf("%-34s %9d\n", "checked rows after toggling", model.CheckedCount(active));

    int found = 0;
    const double findMs = timeMs([&] {
        // Runs after both sorts, so a row is found at its own index only if the lookup followed
        // the rows to their new places. As paths are unique, one index is right for each.
        for (int row = 0; row < model.RowCount(); ++row)
            found += model.FindRow(model.Text(fullName, row)) == row ? 1 : 0;
    });
    printStep("find every row by its path", findMs);
    if (found != model.RowCount())
        std::printf("PATH INDEX WRONG: %d of %d rows found at their own index\n", found, model.RowCount());

    QScrollBar *bar = grid.View()->verticalScrollBar();
    int pages = 0;
    const double scrollMs = timeMs([&] {
        bar->setValue(bar->minimum());
        while (true) {
            // repaint paints at once, whereas update would only queue a paint and leave the loop
            // timing next to nothing.
            grid.View()->viewport()->repaint();
            ++pages;
            // Tested after painting, so the last page is included and there is at least one page
            // to divide by. setValue stops at the maximum: with a maximum of 250 and a page step
            // of 100, the pages start at 0, 100, 200 and 250.
            if (bar->value() >= bar->maximum())
                break;
            bar->setValue(bar->value() + bar->pageStep());
        }
    });
    std::printf("%-34s %9.1f ms   (%d pages, %.2f ms a page)\n", "scroll top to bottom, painted", scrollMs, pages,
                scrollMs / pages);

    // The file list colours a selected cell by how many rows are selected, and only while the
    // grid has the focus.
    grid.OnCellColoring = [&grid](void *, int column, int row, TColor &cellColor, TColor &gridColor,
                                  TCellState state) {
        ColorFileGridCell(grid, WindowsFileRowLook(), column, row, state & csSelected, cellColor, gridColor);
    };
    grid.activateWindow();
    grid.View()->setFocus();
    // Lets the activation and the focus change arrive before hasFocus is asked. Without focus the
    // step still runs, and the printed note tells how to read its figure.
    QApplication::processEvents();
    if (!grid.View()->hasFocus())
        std::printf("(the grid has no focus: the selected cells' colouring is not measured)\n");
    grid.SelectAll();
    bar->setValue(bar->minimum());
    constexpr int PaintRounds = 20;
    const double selectedPaintMs = timeMs([&] {
        for (int round = 0; round < PaintRounds; ++round)
            grid.View()->viewport()->repaint();
    });
    std::printf("%-34s %9.2f ms   (%d rows selected)\n", "paint a page, all rows selected",
                selectedPaintMs / PaintRounds, grid.SelectedCount());
    // Takes the colouring off again so that the selection steps below do not pay for it.
    grid.OnCellColoring = nullptr;

    const int toSelect = std::min(8000, model.RowCount());
    // Step 1 selects one unbroken run; step 2 leaves a gap after each row, so no two selected rows
    // touch. With 8,000 rows to go through, the second selects 4,000.
    for (const int step : {1, 2}) {
        grid.ClearSelection();
        int selected = 0;
        const double selectMs = timeMs([&] {
            for (int row = 0; row < toSelect; row += step)
                grid.SetSelected(row, true);
            // Asked inside the timing, so that work the selection might put off until it is read
            // is counted.
            selected = grid.SelectedCount();
        });
        const QByteArray stepName = step == 1 ? "SetSelected, consecutive rows" : "SetSelected, every other row";
        std::printf("%-34s %9.1f ms   (%d rows selected)\n", stepName.constData(), selectMs, selected);
    }
    grid.ClearSelection();

    // The first fill of a process takes its memory fresh from the system; after clearing, the
    // rows reuse what they had.
    const double clearMs = timeMs([&] { model.ClearRows(); });
    printStep("clear", clearMs);
    for (int i = 0; i < rows; ++i)
        prepared.push_back(makeRow(i));
    // The values were made anew just above, outside the timing, as with the first fill; the two
    // fill times can therefore be compared directly.
    const double refillMs = timeMs([&] {
        grid.BeginUpdate();
        for (int i = 0; i < rows; ++i)
            fillRow(model, model.AddRow(), prepared[size_t(i)]);
        grid.EndUpdate();
    });
    printStep("fill again after clearing", refillMs, FillGoalMs);
    std::printf("%-34s %9.1f ms   (this machine's cost of the first touch of the rows' memory)\n",
                "touch as many fresh bytes", timeMs([&] { touchFreshMemory(size_t(model.MemoryUsed())); }));

    // Taken after the second fill, while the heap figure beside it comes from the first; both
    // describe the same number of rows with the same values.
    const double modelMiB = double(model.MemoryUsed()) / (1024.0 * 1024.0);
    const double heapMiB = double(heapRows) / (1024.0 * 1024.0);
    std::printf("%-34s %9.1f MiB (goal < %.0f MiB: %s)\n", "rows, heap growth while filling", heapMiB,
                MemoryGoalMiB, heapMiB < MemoryGoalMiB ? "met" : "MISSED");
    std::printf("%-34s %9.1f MiB\n", "rows, as the model counts them", modelMiB);
    return 0;
}
