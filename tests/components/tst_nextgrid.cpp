/*
 * Renders a real grid and judges it by its pixels, its model and the events it reports. Most tests
 * start from setUp, which gives the parts distinct colours, so the colour found at a point tells
 * what painted it there. Positions come from the geometry of the header, footer, indicator and
 * view, which are separate widgets, and pixel maps them into a picture of the whole grid. A TRect
 * excludes its right and bottom edge, so its last pixel is Right - 1, while QRect::right() already
 * is the last pixel. The event tests attach callbacks that collect reports in a list, act on the
 * grid or its model, and compare the list.
 */
#include "components/griddelegate.h"
#include "components/gridfooter.h"
#include "components/gridheader.h"
#include "components/nextgrid.h"

#include "base/colors.h"

#include "imagetesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

// The grid widget rendered offscreen: where each colour property acts (header lines, indicator
// with its triangle, corner boxes, footer lines and splitter, last-row and last-column lines,
// border, sorted column) with and without the customization switch; the footer in step with
// the columns; the focus, drawing, row-show, edit and sort events.
class TestNextGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerLines_data();
    void headerLines();
    void indicator_data();
    void indicator();
    void cornerBoxes_data();
    void cornerBoxes();
    void footerLines_data();
    void footerLines();
    void lastRowAndColumnLines_data();
    void lastRowAndColumnLines();
    void border_data();
    void border();
    void sortedColumnAndColouring();
    void cellFormating();
    void longTextElidedWithTooltip_data();
    void longTextElidedWithTooltip();
    void focusRectangle_data();
    void focusRectangle();
    void footerFollowsColumns();
    void focusEvents();
    void afterDrawCell();
    void afterRowShow();
    void afterRowShowEveryChildAndClear_data();
    void afterRowShowEveryChildAndClear();
    void checkBoxClickAndEditing();
    void headerClickSorts();
    void sizesAndParts();
    void rowMovingByIndicator();
    void selectingRowByRow_data();
    void selectingRowByRow();
    void selectedRowsPaintAtOnce();
};

namespace {

// Model column indices, in the order of the add calls in setUp. They stay the same when a column
// is moved on screen.
enum { ColNo, ColName, ColActive };

// Vy_OnAfterRowShow's reports: the row and whether it is shown.
using TRowShowReports = QList<std::pair<int, bool>>;

// Values are written blue, green, red, so 0x0000A0 is a dark red. A new colour here must differ
// from the others, or a pixel no longer tells which part drew it.
constexpr TColor HeaderGrid{0x0000A0u};
constexpr TColor HeaderColor{0xE0E0E0u};
constexpr TColor HotBackground{0x00A000u};
constexpr TColor HotTriangle{0xA00000u};
constexpr TColor IndicatorBackground{0x10C0C0u};
constexpr TColor IndicatorGrid{0x2020F0u};
constexpr TColor IndicatorGridSelected{0xF02020u};
constexpr TColor CornerTop{0x30A0A0u};
constexpr TColor CornerTopBorder{0x3030A0u};
constexpr TColor CornerBottom{0x40B0B0u};
constexpr TColor CornerBottomBorder{0x4040B0u};
constexpr TColor FooterBorder{0x505000u};
constexpr TColor FooterSplitter{0x600060u};
constexpr TColor FooterColor{0xD0F0F0u};
constexpr TColor GridLines{0xC8C8C8u};
constexpr TColor LastRowLine{0x0070F0u};
constexpr TColor LastColLine{0xF07000u};
constexpr TColor SortDarker{0x7070D0u};
constexpr TColor CellColor{0xFFFFFFu};

// A shown grid of three columns and rows, a footer, and every addition in its own colour.
void setUp(TNextGrid &grid, int rows = 3)
{
    // The three columns below take 180 of the 320 pixels in width; footerFollowsColumns later
    // widens them until the grid has to scroll.
    grid.resize(320, 170);
    grid.SetShowFooter(true);
    grid.SetGridLinesColor(GridLines);
    // The Vy_ colours are set here but the customization switch is not, so a test that depends on
    // its state sets it, or relies on the state a new grid starts with.
    grid.SetVy_HeaderGrid(HeaderGrid);
    grid.SetVy_IndicatorHotBackground(HotBackground);
    grid.SetVy_IndicatorHotTriangle(HotTriangle);
    grid.SetVy_IndicatorColumnBackground(IndicatorBackground);
    grid.SetVy_IndicatorColumnGrid(IndicatorGrid);
    grid.SetVy_IndicatorColumnGridSelected(IndicatorGridSelected);
    grid.SetVy_CornerBoxTop(CornerTop);
    grid.SetVy_CornerBoxTopBorder(CornerTopBorder);
    grid.SetVy_CornerBoxBottom(CornerBottom);
    grid.SetVy_CornerBoxBottomBorder(CornerBottomBorder);
    grid.SetVy_FooterBorder(FooterBorder);
    grid.SetVy_FooterAreaSplitter(FooterSplitter);
    grid.SetVy_SortDarker(SortDarker);
    const auto add = [&grid](const char *name, TGridColumnKind kind, int width) {
        TGridColumn column;
        column.Name = QString::fromLatin1(name);
        // Drops the prefix of three letters, so "colName" gets the header "Name".
        column.Header = column.Name.mid(3);
        column.Kind = kind;
        column.Color = CellColor;
        column.FontColor = clBlack;
        column.HeaderColor = HeaderColor;
        column.FooterColor = FooterColor;
        grid.Model().AddColumn(column, width);
    };
    add("colNo", gckNumber, 40);
    add("colName", gckText, 100);
    add("colActive", gckCheckBox, 40);
    grid.Columns()[ColName].Editable = true;
    for (int i = 0; i < rows; ++i) {
        const int row = grid.Model().AddRow();
        // The number is the row index plus one and travels with its row, so tests can still
        // recognise a row after sorting, moving or deleting.
        grid.Model().SetNumber(ColNo, row, row + 1);
        grid.Model().SetText(ColName, row, QStringLiteral("file %1").arg(row));
    }
    grid.show();
    // The layout has to be settled before a test reads rectangles from it. QVERIFY returns from
    // the function it stands in, which is why setUp returns void.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// Turns a system colour such as clBtnFace into the plain RGB value that a rendered pixel holds.
TColor rgb(TColor color)
{
    return ColorToRGB(color);
}

// The pixel at a point of one of the grid's parts.
TColor pixel(TNextGrid &grid, const QWidget *part, int x, int y)
{
    // A new picture is taken on each call, so a property changed just before is already visible in
    // it.
    const QImage image = grid.grab().toImage();
    // The point is given in the part's own coordinates; the picture has its origin at the grid's
    // top left corner.
    const QPoint p = part->mapTo(&grid, QPoint(x, y));
    return PixelAt(image, p.x(), p.y());
}

} // namespace

void TestNextGrid::headerLines_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("noLastLine");
    QTest::newRow("customized") << true << false;
    QTest::newRow("standard colours") << false << false;
    QTest::newRow("no right line on the last column") << true << true;
    QTest::newRow("no right line, standard colours") << false << true;
}

void TestNextGrid::headerLines()
{
    QFETCH(bool, enabled);
    QFETCH(bool, noLastLine);
    TNextGrid grid;
    setUp(grid);
    grid.SetVy_CustomizationEnabled(enabled);
    // This option works without the switch as well: the fourth row expects the line to be missing
    // under the standard colours too.
    grid.SetVy_DontDrawHeaderVertGridOnLastCol(noLastLine);
    const TColor line = enabled ? HeaderGrid : rgb(clGrayText);
    const QWidget *header = grid.Header()->viewport();

    const TRect first = grid.Header()->SectionRect(ColNo);
    // The line fills the last pixel column of the section. The check at Right - 2 below finds
    // plain header colour, so the line is one pixel wide.
    QCOMPARE(pixel(grid, header, first.Right - 1, 3), line);
    QCOMPARE(pixel(grid, header, first.Left + 1, first.Bottom - 1), line);
    QCOMPARE(pixel(grid, header, first.Right - 2, 3), HeaderColor);

    const TRect last = grid.Header()->SectionRect(ColActive);
    QCOMPARE(pixel(grid, header, last.Right - 1, 3), noLastLine ? HeaderColor : line);
    // The bottom line runs through to the corner even where the vertical line is left out.
    QCOMPARE(pixel(grid, header, last.Right - 1, last.Bottom - 1), line);
    // Without its right line the last header's bottom line starts one pixel to the left.
    QCOMPARE(pixel(grid, header, last.Left - 1, last.Bottom - 1), line);
}

void TestNextGrid::indicator_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("customized") << true;
    QTest::newRow("standard look") << false;
}

void TestNextGrid::indicator()
{
    QFETCH(bool, enabled);
    TNextGrid grid;
    setUp(grid);
    grid.SetVy_CustomizationEnabled(enabled);
    // Leaves the three rows in three states: row 0 unselected, row 1 current, and row 2 selected
    // without being current.
    grid.SetSelectedRow(1);
    grid.SetSelected(2, true);
    const TGridIndicator *indicator = grid.Indicator();
    const QWidget *area = indicator->viewport();

    // An unselected row: background, right and bottom line.
    const TRect plain = indicator->CellRect(0);
    QCOMPARE(RectWidth(plain), grid.IndicatorWidth());
    QCOMPARE(pixel(grid, area, plain.Left + 1, plain.Top + 1), enabled ? IndicatorBackground : rgb(clBtnFace));
    QCOMPARE(pixel(grid, area, plain.Right - 1, plain.Top + 1), enabled ? IndicatorGrid : rgb(clGrayText));
    QCOMPARE(pixel(grid, area, plain.Left + 1, plain.Bottom - 1), enabled ? IndicatorGrid : rgb(clGrayText));

    // The current row: the hot background down to one pixel above the bottom, whose line
    // stays, and the triangle with its corner at the centre of the cell less (3, 5).
    const TRect current = indicator->CellRect(1);
    const TPoint o = IndicatorTriangleOrigin(current);
    const TColor triangle = enabled ? HotTriangle : rgb(clWindowText);
    // The triangle has its upright edge from (0, 0) to (0, 10) and its tip at (5, 5), counted from
    // the origin. The two points just outside, (6, 5) and (0, 11), must differ, which fixes its
    // size.
    QCOMPARE(pixel(grid, area, o.X, o.Y), triangle);
    QCOMPARE(pixel(grid, area, o.X + 5, o.Y + 5), triangle);
    QCOMPARE(pixel(grid, area, o.X, o.Y + 10), triangle);
    QVERIFY(pixel(grid, area, o.X + 6, o.Y + 5) != triangle);
    QVERIFY(pixel(grid, area, o.X, o.Y + 11) != triangle);
    QCOMPARE(pixel(grid, area, current.Left + 1, current.Bottom - 1),
             enabled ? IndicatorGridSelected : rgb(clGrayText));
    if (enabled) {
        // The hot background starts at the very first pixel and ends at Bottom - 2, so the line at
        // Bottom - 1 remains visible below it.
        QCOMPARE(pixel(grid, area, current.Left, current.Top), HotBackground);
        QCOMPARE(pixel(grid, area, current.Right - 1, current.Bottom - 2), HotBackground);
    }

    // Another selected row: the hot background without a triangle, or the inverted cell.
    const TRect highlighted = indicator->CellRect(2);
    const TPoint h = IndicatorTriangleOrigin(highlighted);
    if (enabled) {
        // Five pixels below the origin the triangle would be at its widest, so finding background
        // here shows that none was drawn.
        QCOMPARE(pixel(grid, area, h.X, h.Y + 5), HotBackground);
    } else {
        const TColor face = rgb(clBtnFace);
        // Inverting flips all 32 bits, and the mask keeps the three colour channels: a face of
        // 0xF0F0F0 would give 0x0F0F0F.
        QCOMPARE(pixel(grid, area, h.X, h.Y + 5), TColor(~face.value() & 0xFFFFFFu));
    }
}

void TestNextGrid::cornerBoxes_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("customized") << true;
    QTest::newRow("standard colours") << false;
}

void TestNextGrid::cornerBoxes()
{
    QFETCH(bool, enabled);
    TNextGrid grid;
    setUp(grid);
    grid.SetVy_CustomizationEnabled(enabled);

    // The upper box is a child widget of the view and is measured by its own width and height; the
    // lower one is painted by the footer and exists just as a rectangle in footer coordinates.
    const QWidget *top = grid.View()->CornerButton();
    QVERIFY(top);
    QVERIFY(top->isVisible());
    QCOMPARE(pixel(grid, top, 1, 1), enabled ? CornerTop : rgb(clBtnFace));
    QCOMPARE(pixel(grid, top, top->width() - 1, 1), enabled ? CornerTopBorder : rgb(clGrayText));
    QCOMPARE(pixel(grid, top, 1, top->height() - 1), enabled ? CornerTopBorder : rgb(clGrayText));

    const TRect bottom = grid.Footer()->CornerBoxRect();
    QCOMPARE(RectWidth(bottom), grid.IndicatorWidth());
    QCOMPARE(pixel(grid, grid.Footer(), bottom.Left + 1, bottom.Top + 1), enabled ? CornerBottom : rgb(clBtnFace));
    QCOMPARE(pixel(grid, grid.Footer(), bottom.Right - 1, bottom.Top + 1),
             enabled ? CornerBottomBorder : rgb(clGrayText));
    QCOMPARE(pixel(grid, grid.Footer(), bottom.Left + 1, bottom.Bottom - 1),
             enabled ? CornerBottomBorder : rgb(clGrayText));
}

void TestNextGrid::footerLines_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("gridLines");
    QTest::newRow("customized, grid lines") << true << true;
    QTest::newRow("customized, no grid lines") << true << false;
    QTest::newRow("standard, grid lines") << false << true;
}

void TestNextGrid::footerLines()
{
    QFETCH(bool, enabled);
    QFETCH(bool, gridLines);
    TNextGrid grid;
    setUp(grid);
    grid.SetVy_CustomizationEnabled(enabled);
    grid.SetGridLines(gridLines);
    grid.SetFooterCaption(ColNo, QStringLiteral("3"));
    // The footer's border colour needs both the switch and the grid lines. If either is off, the
    // lines take the button face colour.
    const TColor line = enabled && gridLines ? FooterBorder : rgb(clBtnFace);
    const TGridFooter *footer = grid.Footer();

    // This column has no caption, so no text can cover the points tested.
    const TRect cell = footer->CellRect(ColName);
    QCOMPARE(pixel(grid, footer, cell.Left, cell.Bottom - 1), line);
    QCOMPARE(pixel(grid, footer, cell.Right - 2, cell.Bottom - 1), line);
    QCOMPARE(pixel(grid, footer, cell.Right - 1, cell.Top), line);
    QCOMPARE(pixel(grid, footer, cell.Right - 1, cell.Bottom - 1), line);
    QCOMPARE(pixel(grid, footer, cell.Left + 1, cell.Top + 1), FooterColor);
    // The topmost pixel row belongs to the splitter above the cells. It depends on the switch
    // alone and keeps its colour when the grid lines are off.
    QCOMPARE(pixel(grid, footer, 20, 0), enabled ? FooterSplitter : rgb(clBtnFace));
}

void TestNextGrid::lastRowAndColumnLines_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("set");
    QTest::newRow("three rows") << 3 << true << true;
    QTest::newRow("one row is the last row") << 1 << true << true;
    // These two colours act even with the customization switch off.
    QTest::newRow("not gated") << 3 << false << true;
    QTest::newRow("clNone keeps the grid lines") << 3 << true << false;
}

void TestNextGrid::lastRowAndColumnLines()
{
    QFETCH(int, rows);
    QFETCH(bool, enabled);
    QFETCH(bool, set);
    TNextGrid grid;
    setUp(grid, rows);
    grid.SetVy_CustomizationEnabled(enabled);
    // When nothing is set, the grid's initial values apply, and the ordinary grid line colour is
    // expected at both edges.
    if (set) {
        grid.SetVy_LastRowHorizontalGridColor(LastRowLine);
        grid.SetVy_LastColVerticalGridColor(LastColLine);
    }
    const QWidget *viewport = grid.View()->viewport();
    // Converts to a TRect so that the edges are exclusive, as in the header and footer checks.
    const auto cell = [&grid](int column, int row) {
        return QRectToTRect(grid.View()->visualRect(grid.Model().index(row, column)));
    };
    const int last = rows - 1;
    const TRect lastRow = cell(ColName, last);
    QCOMPARE(pixel(grid, viewport, lastRow.Left + 2, lastRow.Bottom - 1), set ? LastRowLine : GridLines);
    // The name column is not the last one, so its right line keeps the ordinary colour even in the
    // last row.
    QCOMPARE(pixel(grid, viewport, lastRow.Right - 1, lastRow.Top + 2), GridLines);
    const TRect lastColumn = cell(ColActive, 0);
    QCOMPARE(pixel(grid, viewport, lastColumn.Right - 1, lastColumn.Top + 2), set ? LastColLine : GridLines);
    // With a single row, row 0 is itself the last row and there is no inner line to compare.
    if (rows > 1) {
        const TRect inner = cell(ColName, 0);
        QCOMPARE(pixel(grid, viewport, inner.Left + 2, inner.Bottom - 1), GridLines);
    }
    // A row added later takes over the last row's line.
    const int added = grid.Model().AddRow();
    // The rectangle taken before the row was added still fits, because the new row goes below it
    // and moves nothing.
    QCOMPARE(pixel(grid, viewport, lastRow.Left + 2, lastRow.Bottom - 1), GridLines);
    const TRect newLast = cell(ColName, added);
    QCOMPARE(pixel(grid, viewport, newLast.Left + 2, newLast.Bottom - 1), set ? LastRowLine : GridLines);
}

void TestNextGrid::border_data()
{
    QTest::addColumn<bool>("hasBorder");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("own colour") << true << TColor(0x0080FFu) << true;
    // The border colour does not wait for the switch: the same colour is expected with it off.
    QTest::newRow("own colour, not gated") << true << TColor(0x0080FFu) << false;
    QTest::newRow("clNone gives the standard border") << true << clNone << true;
    QTest::newRow("no border") << false << TColor(0x0080FFu) << true;
}

void TestNextGrid::border()
{
    QFETCH(bool, hasBorder);
    QFETCH(TColor, color);
    QFETCH(bool, enabled);
    TNextGrid grid;
    setUp(grid);
    grid.SetHasBorder(hasBorder);
    grid.SetVy_CustomizationEnabled(enabled);
    grid.SetVy_BorderColor(color);
    // clNone is not painted but stands for the standard border colour, which may be a system
    // colour and is resolved first.
    const TColor expected = color == clNone ? rgb(StandardGridBorder) : color;
    const QImage image = grid.grab().toImage();
    const int w = image.width();
    const int h = image.height();
    // One corner and the middle of each side cover all four edges. Without a border, none of these
    // points may show the expected colour.
    for (const QPoint p : {QPoint(0, 0), QPoint(w / 2, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1), QPoint(0, h / 2)})
        QCOMPARE(PixelAt(image, p.x(), p.y()) == expected, hasBorder);
    // The border takes one pixel on the left and top, so the view inside starts at (1, 1).
    QCOMPARE(grid.View()->geometry().topLeft(), hasBorder ? QPoint(1, 1) : QPoint(0, 0));
}

void TestNextGrid::sortedColumnAndColouring()
{
    TNextGrid grid;
    setUp(grid);
    // The switch is not set in this test before this point, so the SortDarker check also relies on
    // a new grid having customization on.
    grid.SortColumn(ColName, false);
    const QWidget *viewport = grid.View()->viewport();
    // r.right() is the pixel of the vertical grid line, so the point lies two to its left, and one
    // below the cell's top edge.
    const auto inside = [&grid](int column, int row) {
        const QRect r = grid.View()->visualRect(grid.Model().index(row, column));
        return QPoint(r.right() - 2, r.top() + 1);
    };
    QPoint p = inside(ColName, 0);
    QCOMPARE(pixel(grid, viewport, p.x(), p.y()), SortDarker);
    p = inside(ColNo, 0);
    QCOMPARE(pixel(grid, viewport, p.x(), p.y()), CellColor);
    // A selected cell of the sorted column takes the selection colour instead, by the focus.
    grid.SetSelectionColor(TColor(0x654321u));
    grid.SetInactiveSelectionColor(TColor(0x123456u));
    grid.SetSelectedRow(1);
    p = inside(ColName, 1);
    // Whether the view has the focus here depends on the platform, so the expected colour follows
    // the actual state.
    QCOMPARE(pixel(grid, viewport, p.x(), p.y()), grid.View()->hasFocus() ? TColor(0x654321u) : TColor(0x123456u));
    grid.SetVy_CustomizationEnabled(false);
    p = inside(ColName, 0);
    // With the switch off, SortDarker is ignored and the shade is derived from the cell's own
    // colour.
    QCOMPARE(pixel(grid, viewport, p.x(), p.y()), ColorSetPercentBrightness(CellColor, 10, false));

    // The owner's colouring decides last: here every cell of row 2.
    grid.OnCellColoring = [](void *, int, int row, TColor &cellColor, TColor &gridColor, TCellState) {
        if (row == 2) {
            cellColor = TColor(0x00FFFFu);
            gridColor = TColor(0x0000FFu);
        }
    };
    grid.RefreshGrid();
    p = inside(ColNo, 2);
    QCOMPARE(pixel(grid, viewport, p.x(), p.y()), TColor(0x00FFFFu));
    const QRect r = grid.View()->visualRect(grid.Model().index(2, ColNo));
    // The last pixel column of the cell is its grid line, which takes the changed gridColor.
    QCOMPARE(pixel(grid, viewport, r.right(), r.top() + 2), TColor(0x0000FFu));
}

void TestNextGrid::cellFormating()
{
    TNextGrid grid;
    setUp(grid);
    QFont font = grid.font();
    // Smoothed letters have blended edges that match no exact colour. Without antialiasing, text
    // pixels can be counted by comparing for equality.
    font.setStyleStrategy(QFont::NoAntialias);
    grid.setFont(font);
    const QRect cell = grid.View()->visualRect(grid.Model().index(2, ColName));
    // Counts the pixels of exactly this colour inside the name cell of row 2. The row is
    // unselected and its lines are gray, so black or red there can come from its text alone.
    const auto countColour = [&grid, &cell](TColor colour) {
        const QImage image = grid.grab().toImage();
        const QPoint origin = grid.View()->viewport()->mapTo(&grid, cell.topLeft());
        const QImage part = image.copy(QRect(origin, cell.size()));
        int count = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                count += PixelAt(part, x, y) == colour ? 1 : 0;
        return count;
    };
    // These two counts set the baseline: no red in the cell yet, and some black, which shows that
    // the text really is painted.
    QCOMPARE(countColour(clRed), 0);
    const int black = countColour(clBlack);
    QVERIFY(black > 0);

    QList<TCellState> states;
    // Changes a single cell and records the state it was called with; the grid may call it more
    // than once, so the test looks at the last report.
    grid.OnCellFormating = [&states](void *, int col, int row, TColor &textColor, bool &bold, TCellState state) {
        if (col == ColName && row == 2) {
            textColor = clRed;
            bold = true;
            states.append(state);
        }
    };
    grid.RefreshGrid();
    const int red = countColour(clRed);
    // No black may remain, which shows that the colour reached the whole text.
    QCOMPARE(countColour(clBlack), 0);
    // Bold text has more ink than the plain text had.
    QVERIFY(red > black);
    QVERIFY(!states.isEmpty());
    // An unselected cell that holds text carries no state flags.
    QCOMPARE(states.last(), TCellState(0));
}

void TestNextGrid::longTextElidedWithTooltip_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("tree");
    QTest::newRow("plain") << false << false;
    QTest::newRow("bold") << true << false;
    QTest::newRow("tree column") << false << true;
}

// A text too long for its cell ends in "…" where it is cut, never in half a letter, and the
// cell's tooltip shows all of it; a text that fits shows no tooltip.
void TestNextGrid::longTextElidedWithTooltip()
{
    QFETCH(bool, bold);
    QFETCH(bool, tree);
    TNextGrid grid;
    setUp(grid);
    grid.Columns()[ColName].Bold = bold;
    grid.Columns()[ColName].Kind = tree ? gckTree : gckText;
    // Far wider than the 100 pixels of the column, so the text has to be cut in each row of the
    // table.
    const QString full = QStringLiteral("Holiday in the mountains, second week.mkv");
    grid.Model().SetText(ColName, 0, full);
    QWidget *viewport = grid.View()->viewport();
    const QRect cell = grid.View()->visualRect(grid.Model().index(0, ColName));
    const auto cellImage = [&grid, &cell, viewport] {
        return grid.grab().toImage().copy(QRect(viewport->mapTo(&grid, cell.topLeft()), cell.size()));
    };
    // This picture is the grid's own cut of the full text. Later the same cell is given a text
    // already shortened to fit, and the two pictures must be identical.
    const QImage cut = cellImage();

    QFont font = grid.font();
    // Bold letters are wider, so measuring with the plain font would place the cut at a different
    // letter.
    font.setBold(bold);
    // The text starts after one padding; in a tree column the expand glyph and a second padding
    // come before it.
    int textLeft = cell.left() + GridCellPadding;
    if (tree)
        textLeft += GridTreeGlyph + GridCellPadding;
    // The + 1 turns the inclusive right() into an edge; then the right padding and one pixel for
    // the grid line come off. A plain cell with left 40 and right 139 gives 140 - P - 1 - (40 + P)
    // = 99 - 2P, where P is the padding.
    const int textWidth = cell.right() + 1 - GridCellPadding - 1 - textLeft;
    const QString elided = QFontMetrics(font).elidedText(full, Qt::ElideRight, textWidth);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    grid.Model().SetText(ColName, 0, elided);
    QCOMPARE(cut, cellImage());
    // The tooltip checks below need the full text back, because a shortened text would fit and
    // show no tooltip.
    grid.Model().SetText(ColName, 0, full);

    const auto tipAt = [viewport](const QRect &r) {
        // Sending the event directly spares the test the hover delay, and the grid has handled it
        // when sendEvent returns.
        QHelpEvent help(QEvent::ToolTip, r.center(), viewport->mapToGlobal(r.center()));
        QCoreApplication::sendEvent(viewport, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The cell without a tooltip comes first, as a tooltip left open by the long text would be
    // found here too.
    QCOMPARE(tipAt(grid.View()->visualRect(grid.Model().index(1, ColName))), QString());
    QCOMPARE(tipAt(cell), full);
    // The tooltip belongs to the application and not to this grid, so it is closed before the next
    // row of the table runs.
    QToolTip::hideText();
}

void TestNextGrid::focusRectangle_data()
{
    QTest::addColumn<bool>("doNotDraw");
    QTest::addColumn<bool>("focused");
    QTest::newRow("drawn with the focus") << false << true;
    QTest::newRow("switched off") << true << true;
    QTest::newRow("not without the focus") << false << false;
}

void TestNextGrid::focusRectangle()
{
    QFETCH(bool, doNotDraw);
    QFETCH(bool, focused);
    TNextGrid grid;
    setUp(grid);
    // A widget has keyboard focus only while its window is active, so the test waits for that
    // before it sets or clears the focus.
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.SetVy_DoNotDrawFocusRect(doNotDraw);
    // Both selection colours are the same, so gaining or losing the focus can alter the corner
    // pixel through the dot alone.
    grid.SetSelectionColor(TColor(0x654321u));
    grid.SetInactiveSelectionColor(TColor(0x654321u));
    grid.SetHighlightTextColor(clBlack);
    grid.SetSelectedRow(1);
    if (focused)
        grid.View()->setFocus();
    else
        grid.View()->clearFocus();
    // Makes sure the situation the table row asks for was really reached, or the pixel below would
    // prove nothing.
    QCOMPARE(grid.View()->hasFocus(), focused);
    // The dotted rectangle starts with a dot at the cell's top left corner.
    const QRect cell = grid.View()->visualRect(grid.View()->currentIndex());
    const TColor corner = pixel(grid, grid.View()->viewport(), cell.left(), cell.top());
    QCOMPARE(corner, focused && !doNotDraw ? clBlack : TColor(0x654321u));
}

void TestNextGrid::footerFollowsColumns()
{
    TNextGrid grid;
    setUp(grid);
    // Compares the footer with the header, column by column. Each has its own origin, so the left
    // edges are compared in grid coordinates.
    const auto check = [&grid] {
        const TGridHeader *header = grid.Header();
        for (int column = 0; column < grid.Columns().Count(); ++column) {
            const TRect cell = grid.Footer()->CellRect(column);
            // A hidden column must have an empty footer cell, and there is no visible section to
            // compare it with.
            if (header->isSectionHidden(column)) {
                QVERIFY(IsRectEmpty(cell));
                continue;
            }
            const TRect section = header->SectionRect(column);
            const QPoint headerLeft = header->viewport()->mapTo(&grid, QPoint(section.Left, 0));
            const QPoint footerLeft = grid.Footer()->mapTo(&grid, QPoint(cell.Left, 0));
            QCOMPARE(footerLeft.x(), headerLeft.x());
            QCOMPARE(RectWidth(cell), RectWidth(section));
        }
    };
    check();
    grid.Columns().SetWidth(ColNo, 90);
    check();
    grid.Columns().SetPosition(ColActive, 0);
    check();
    // ColActive is still model column 2; moving it changed its place on screen alone.
    QCOMPARE(grid.Header()->visualIndex(ColActive), 0);
    grid.Columns().SetVisible(ColName, false);
    check();
    QVERIFY(grid.Header()->isSectionHidden(ColName));
    // The column has to be visible again, as the next steps resize it in the header and count it
    // among the visible ones.
    grid.Columns().SetVisible(ColName, true);

    // What the user does in the header reaches the columns, so it can be saved by name.
    grid.Header()->resizeSection(ColName, 250);
    QCOMPARE(grid.Columns().Width(ColName), 250);
    // moveSection takes positions on screen. The order is Active, No, Name before, and Active,
    // Name, No after, so No ends at position 2.
    grid.Header()->moveSection(grid.Header()->visualIndex(ColNo), 2);
    QCOMPARE(grid.Columns().Position(ColNo), 2);
    check();

    // Scrolled sideways, the footer moves with the header.
    QScrollBar *bar = grid.View()->horizontalScrollBar();
    // The columns now take 90 + 250 + 40 = 380 pixels, more than the grid's 320, so there is
    // something to scroll.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    check();
    // Active is the first column on screen, so scrolling to the end pushes its left edge below the
    // indicator's width, underneath the corner box.
    QVERIFY(grid.Footer()->CellRect(ColActive).Left < grid.IndicatorWidth());
    // The cells scrolled under the corner box leave it painted.
    const TRect box = grid.Footer()->CornerBoxRect();
    QCOMPARE(pixel(grid, grid.Footer(), box.Left + 1, box.Top + 1), CornerBottom);
}

void TestNextGrid::focusEvents()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Adding both widgets to the layout makes them children of the window, which deletes them when
    // the test ends.
    auto *grid = new TNextGrid;
    auto *edit = new QLineEdit;
    layout->addWidget(grid);
    layout->addWidget(edit);
    QList<QString> events;
    grid->Vy_OnAfterSetFocus = [&events, grid](void *sender) {
        QCOMPARE(sender, static_cast<void *>(grid));
        events.append(QStringLiteral("set"));
    };
    grid->Vy_OnAfterKillFocus = [&events, grid](void *sender) {
        QCOMPARE(sender, static_cast<void *>(grid));
        events.append(QStringLiteral("kill"));
    };
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Activating the window may already have given the grid the focus. Moving it to the line edit
    // and clearing the list gives a known start.
    edit->setFocus();
    events.clear();
    grid->setFocus();
    // One move of the focus has to give exactly one report, with the grid itself as sender.
    QCOMPARE(events, QList<QString>{QStringLiteral("set")});
    edit->setFocus();
    QCOMPARE(events, (QList<QString>{QStringLiteral("set"), QStringLiteral("kill")}));
}

void TestNextGrid::afterDrawCell()
{
    TNextGrid grid;
    setUp(grid);
    grid.SetSelectedRow(0);
    QList<std::pair<QPoint, TCellState>> cells;
    grid.Vy_AfterDrawCell = [&grid, &cells](void *sender, int col, int row, const TRect &rect, TCellState state) {
        QCOMPARE(sender, static_cast<void *>(&grid));
        // The rectangle handed to the callback is the cell in viewport coordinates, the same one
        // the view reports for that index.
        QCOMPARE(rect, QRectToTRect(grid.View()->visualRect(grid.Model().index(row, col))));
        cells.append({QPoint(col, row), state});
    };
    // repaint paints before it returns, so the list is complete on the next line: three columns
    // times three rows make nine calls.
    grid.View()->viewport()->repaint();
    QCOMPARE(cells.size(), 9);
    for (const auto &[cell, state] : cells) {
        QCOMPARE((state & csSelected) != 0, cell.y() == 0);
        // The check box column was never given a value, yet it does not count as empty.
        QCOMPARE((state & csEmpty) != 0, false);
    }
    // The column is bold in all rows, but the bold selection flag may appear just in row 0, the
    // selected one. The emptied text in row 1 must be the one empty cell.
    grid.Columns()[ColName].Bold = true;
    grid.Model().SetText(ColName, 1, QString());
    cells.clear();
    grid.View()->viewport()->repaint();
    for (const auto &[cell, state] : cells) {
        QCOMPARE((state & csEmpty) != 0, cell == QPoint(ColName, 1));
        QCOMPARE((state & csBoldTextSelection) != 0, cell == QPoint(ColName, 0));
    }
}

void TestNextGrid::afterRowShow()
{
    TNextGrid grid;
    grid.SetRowHeight(18);
    TGridColumn tree;
    tree.Kind = gckTree;
    grid.Model().AddColumn(tree, 200);
    grid.resize(300, 200);
    grid.show();
    QList<std::pair<int, bool>> shown;
    grid.Vy_OnAfterRowShow = [&shown](int index, int height, bool show) {
        // The height reported is the row height set at the start of the test.
        QCOMPARE(height, 18);
        shown.append({index, show});
    };
    const int root = grid.Model().AddRow();
    const int child = grid.Model().AddChildRow(root);
    grid.Model().AddChildRow(root);
    // Adding the root row 0 brings no report, while each child added below it reports itself as
    // shown.
    QCOMPARE(shown, (QList<std::pair<int, bool>>{{1, true}, {2, true}}));
    shown.clear();
    grid.ToggleExpanded(root);
    QCOMPARE(shown, (QList<std::pair<int, bool>>{{1, false}, {2, false}}));
    QVERIFY(grid.View()->isRowHidden(child));
    // With both children hidden, the root is the last row on screen, though it is not the last in
    // the model.
    QVERIFY(grid.IsLastShownRow(root));
    // A click on the glyph expands, as does a toggle.
    shown.clear();
    const QRect rootCell = grid.View()->visualRect(grid.Model().index(root, 0));
    // The glyph starts one padding inside the cell, so half its width further is its middle.
    const QPoint glyph(rootCell.left() + GridCellPadding + GridTreeGlyph / 2, rootCell.center().y());
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, glyph);
    QCOMPARE(shown, (QList<std::pair<int, bool>>{{1, true}, {2, true}}));
    QVERIFY(!grid.View()->isRowHidden(child));
    shown.clear();
    grid.Model().SetRowVisible(child, false);
    grid.Model().DeleteRow(2);
    // The first report comes from hiding row 1, the second from deleting row 2, which is reported
    // as no longer shown under the index it had.
    QCOMPARE(shown, (QList<std::pair<int, bool>>{{1, false}, {2, false}}));
    // A deleted row's report leaves the row that takes its index alone.
    grid.Model().SetRowVisible(child, true);
    grid.Model().AddRow();
    shown.clear();
    grid.Model().DeleteRow(root);
    // Deleting the root takes its child along, child first. The row added before it stood at index
    // 2 and is now row 0, and must still be visible.
    QCOMPARE(shown, (QList<std::pair<int, bool>>{{1, false}, {0, false}}));
    QCOMPARE(grid.RowCount(), 1);
    QVERIFY(!grid.View()->isRowHidden(0));
}

void TestNextGrid::afterRowShowEveryChildAndClear_data()
{
    // Rows: 0 root, 1 child (collapsed) with 2 its child, 3 a hidden child, 4 another root.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<TRowShowReports>("reports");
    QTest::newRow("collapse") << "collapse" << TRowShowReports{{1, false}, {2, false}, {3, false}};
    // Row 1 becomes visible. Row 2 stays hidden because its parent is collapsed, and row 3 because
    // it is hidden itself, yet both are reported. Row 4 is no descendant and is left out.
    QTest::newRow("expand") << "expand" << TRowShowReports{{1, true}, {2, false}, {3, false}};
    // Clearing reports from the last row up to the first, including rows that were already hidden.
    QTest::newRow("clear") << "clear" << TRowShowReports{{4, false}, {3, false}, {2, false}, {1, false}, {0, false}};
}

// Expanding or collapsing reports every child row, also one that stays as it was; clearing
// reports every row gone.
void TestNextGrid::afterRowShowEveryChildAndClear()
{
    QFETCH(QString, operation);
    QFETCH(TRowShowReports, reports);
    TNextGrid grid;
    TGridColumn tree;
    tree.Kind = gckTree;
    grid.Model().AddColumn(tree, 200);
    TGridModel &model = grid.Model();
    const int root = model.AddRow();
    const int child = model.AddChildRow(root);
    model.AddChildRow(child);
    const int hidden = model.AddChildRow(root);
    model.AddRow();
    model.SetExpanded(child, false);
    model.SetRowVisible(hidden, false);
    // The later toggle can expand the root just when it is collapsed, so it is collapsed here,
    // before the callback is attached and could record it.
    if (operation == QStringLiteral("expand"))
        model.SetExpanded(root, false);
    TRowShowReports shown;
    // Attached after the rows are in place, so the list holds the reports of the one operation
    // under test.
    grid.Vy_OnAfterRowShow = [&shown](int index, int, bool show) { shown.append({index, show}); };
    if (operation == QStringLiteral("clear"))
        model.ClearRows();
    else
        grid.ToggleExpanded(root);
    QCOMPARE(shown, reports);
}

void TestNextGrid::checkBoxClickAndEditing()
{
    TNextGrid grid;
    setUp(grid);
    QList<QPoint> edits;
    grid.OnAfterEdit = [&edits](void *, int col, int row) { edits.append(QPoint(col, row)); };
    const QRect check = grid.View()->visualRect(grid.Model().index(1, ColActive));
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, check.center());
    QVERIFY(grid.Model().Checked(ColActive, 1));
    QCOMPARE(grid.Model().CheckedCount(ColActive), 1);
    // Toggling a check box by mouse counts as an edit and is reported with its column and row.
    QCOMPARE(edits, QList<QPoint>{QPoint(ColActive, 1)});

    grid.SetReadOnly(true);
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, check.center());
    // In a read-only grid the second click changes nothing, so the box stays checked.
    QVERIFY(grid.Model().Checked(ColActive, 1));
    grid.SetReadOnly(false);

    edits.clear();
    grid.EditCell(ColName, 2);
    // The editor opened by EditCell is a line edit inside the view and is looked up by its type.
    auto *editor = grid.View()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("/new/folder"));
    // Writes the editor's text to the model and reports the edit, which the two checks below
    // confirm.
    grid.ApplyEditing();
    QCOMPARE(grid.Model().Text(ColName, 2), QStringLiteral("/new/folder"));
    QCOMPARE(edits, QList<QPoint>{QPoint(ColName, 2)});
}

void TestNextGrid::headerClickSorts()
{
    TNextGrid grid;
    setUp(grid);
    QList<int> sorted;
    grid.OnAfterSort = [&sorted](void *, int col) { sorted.append(col); };
    const TRect section = grid.Header()->SectionRect(ColNo);
    // The middle of the section keeps clear of its edges, where a press would start resizing the
    // column instead of sorting.
    const QPoint centre((section.Left + section.Right) / 2, 5);
    QTest::mouseClick(grid.Header()->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(grid.Model().SortedColumn(), int(ColNo));
    QVERIFY(grid.Model().SortAscending());
    QTest::mouseClick(grid.Header()->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!grid.Model().SortAscending());
    // After the second click the order is descending, so the first of the three rows holds the
    // number 3.
    QCOMPARE(grid.Model().Number(ColNo, 0), 3.0);
    QCOMPARE(sorted, (QList<int>{ColNo, ColNo}));
    grid.Columns()[ColName].Sortable = false;
    const TRect name = grid.Header()->SectionRect(ColName);
    QTest::mouseClick(grid.Header()->viewport(), Qt::LeftButton, {}, QPoint(name.Left + 5, 5));
    // A click on a column that is not sortable leaves the previous sorting in place.
    QCOMPARE(grid.Model().SortedColumn(), int(ColNo));
}

void TestNextGrid::sizesAndParts()
{
    TNextGrid grid;
    setUp(grid);
    grid.SetHeaderHeight(34);
    grid.SetRowHeight(25);
    QCOMPARE(grid.Header()->height(), 34);
    QCOMPARE(grid.View()->rowHeight(0), 25);
    QCOMPARE(grid.Indicator()->width(), grid.IndicatorWidth());
    const int withFooter = grid.View()->height();
    // The footer widget is the splitter strip and the caption area together, so hiding it gives
    // the view exactly this sum in height.
    QCOMPARE(grid.Footer()->height(), TGridFooter::SplitterHeight + grid.FooterHeight());
    grid.SetShowFooter(false);
    QVERIFY(grid.Footer()->isHidden());
    QCOMPARE(grid.View()->height(), withFooter + TGridFooter::SplitterHeight + grid.FooterHeight());
    grid.SetRowIndicator(false);
    // The width reads 0 while the indicator is off, so code that places things beside it needs no
    // special case.
    QCOMPARE(grid.IndicatorWidth(), 0);
    QVERIFY(grid.Indicator()->isHidden());
    grid.SetShowHeader(false);
    QVERIFY(grid.Header()->isHidden());
}

void TestNextGrid::rowMovingByIndicator()
{
    TNextGrid grid;
    setUp(grid);
    QWidget *indicator = grid.Indicator()->viewport();
    // Asks for the cell anew on each call, so the point is right even after rows have moved.
    const auto centre = [&grid](int row) {
        const TRect r = grid.Indicator()->CellRect(row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    int selectionChanges = 0;
    grid.OnSelectionChange = [&selectionChanges, &grid](void *sender) {
        QCOMPARE(sender, static_cast<void *>(&grid));
        ++selectionChanges;
    };
    // Without row moving a press and release only select.
    QTest::mousePress(indicator, Qt::LeftButton, {}, centre(0));
    // Pressing on row 0 and releasing on row 2 would be a move if it were allowed; the number 1 is
    // still in row 0 afterwards.
    QTest::mouseRelease(indicator, Qt::LeftButton, {}, centre(2));
    QCOMPARE(grid.Model().Number(ColNo, 0), 1.0);
    QVERIFY(selectionChanges > 0);

    grid.SetAllowRowMoving(true);
    QTest::mousePress(indicator, Qt::LeftButton, {}, centre(0));
    QTest::mouseRelease(indicator, Qt::LeftButton, {}, centre(2));
    // Dropping row 0 on row 2 turns the order 1, 2, 3 into 2, 3, 1. The moved row becomes the one
    // selected row at its new place.
    QCOMPARE(grid.Model().Number(ColNo, 2), 1.0);
    QCOMPARE(grid.Model().Number(ColNo, 0), 2.0);
    QCOMPARE(grid.SelectedRow(), 2);
    QCOMPARE(grid.SelectedRows(), std::vector<int>{2});
}

void TestNextGrid::selectingRowByRow_data()
{
    // Steps: "+r" selects row r, "-r" deselects it, "current r" makes r the selected row,
    // "delete r", "sort" (by No, descending), "clear", "all". Rows are named by their No.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<double>>("selected");
    // Five rows carry the numbers 1 to 5, so rows 0, 1, 2 and 4 are expected as 1, 2, 3 and 5.
    QTest::newRow("runs and a gap") << QStringList{"+0", "+1", "+2", "+4"} << QList<double>{1, 2, 3, 5};
    // The selection goes {1}, {1, 3}, {3}, {2, 3}, {2}, {2, 3}, and rows 2 and 3 carry the numbers
    // 3 and 4.
    QTest::newRow("the last request wins") << QStringList{"+1", "+3", "-1", "+2", "-3", "+3"}
                                           << QList<double>{3, 4};
    QTest::newRow("added to the view's selection") << QStringList{"current 4", "+0"} << QList<double>{1, 5};
    QTest::newRow("deselected from it") << QStringList{"all", "-1", "-2"} << QList<double>{1, 4, 5};
    // Rows 2 and 4 move up to 1 and 3, and the selection moves with them, still on the numbers 3
    // and 5.
    QTest::newRow("a row deleted above") << QStringList{"+2", "+4", "delete 0"} << QList<double>{3, 5};
    QTest::newRow("the selected row deleted") << QStringList{"+2", "+3", "delete 2"} << QList<double>{4};
    // Sorted descending, number 2 is in row 3 and number 1 in row 4, so it comes first in the list
    // of selected rows.
    QTest::newRow("sorted") << QStringList{"+0", "+1", "sort"} << QList<double>{2, 1};
    // SetSelectedRow drops what was selected one by one, whereas SetSelected adds to it.
    QTest::newRow("replaced by the selected row") << QStringList{"+0", "+1", "current 3"} << QList<double>{4};
    QTest::newRow("cleared") << QStringList{"+0", "+1", "clear"} << QList<double>{};
    QTest::newRow("selected all") << QStringList{"-0", "all"} << QList<double>{1, 2, 3, 4, 5};
}

void TestNextGrid::selectingRowByRow()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<double>, selected);
    TNextGrid grid;
    setUp(grid, 5);
    for (const QString &step : steps) {
        // Takes the part after the last blank and strips a leading sign: "current 4" and "+4" both
        // give 4. A step without a number gives 0, which is not used.
        const int row = step.section(QLatin1Char(' '), -1).remove(QRegularExpression(QStringLiteral("^[+-]"))).toInt();
        if (step.startsWith(QLatin1Char('+')) || step.startsWith(QLatin1Char('-')))
            grid.SetSelected(row, step.startsWith(QLatin1Char('+')));
        else if (step.startsWith(QStringLiteral("current")))
            grid.SetSelectedRow(row);
        else if (step.startsWith(QStringLiteral("delete")))
            grid.Model().DeleteRow(row);
        else if (step == QStringLiteral("sort"))
            grid.SortColumn(ColNo, false);
        else if (step == QStringLiteral("clear"))
            grid.ClearSelection();
        else if (step == QStringLiteral("all"))
            grid.SelectAll();
    }
    QList<double> names;
    for (const int row : grid.SelectedRows())
        names.append(grid.Model().Number(ColNo, row));
    QCOMPARE(names, selected);
    // The list, the count and the test of a single row must agree straight after the steps,
    // without the event loop having run in between.
    QCOMPARE(grid.SelectedCount(), int(selected.size()));
    for (int row = 0; row < grid.RowCount(); ++row)
        QCOMPARE(grid.Selected(row), selected.contains(grid.Model().Number(ColNo, row)));
}

// Rows selected one by one reach the view in one change, before it paints or the event loop runs.
void TestNextGrid::selectedRowsPaintAtOnce()
{
    TNextGrid grid;
    setUp(grid, 5);
    // Both colours are the same, so the result does not depend on whether the grid has the focus.
    grid.SetInactiveSelectionColor(TColor(0x123456u));
    grid.SetSelectionColor(TColor(0x123456u));
    int changes = 0;
    grid.OnSelectionChange = [&changes](void *) { ++changes; };
    for (const int row : {1, 2, 4})
        grid.SetSelected(row, true);
    const QWidget *viewport = grid.View()->viewport();
    // One picture serves all five rows; taking it must bring the three pending selections to the
    // view first.
    const QImage image = grid.grab().toImage();
    for (int row = 0; row < 5; ++row) {
        const QRect r = grid.View()->visualRect(grid.Model().index(row, ColName));
        const QPoint p = viewport->mapTo(&grid, QPoint(r.right() - 2, r.top() + 1));
        QCOMPARE(PixelAt(image, p.x(), p.y()) == TColor(0x123456u), row != 0 && row != 3);
    }
    // Three calls to SetSelected have led to a single report.
    QCOMPARE(changes, 1);
    grid.SetSelected(0, true);
    // Nothing is painted by the test this time, so the event loop has to deliver the change.
    QCoreApplication::processEvents();
    QCOMPARE(changes, 2);
    // Asks the view's own selection model, which shows that the row has arrived there and not just
    // in the grid's answer.
    QVERIFY(grid.View()->selectionModel()->isRowSelected(0, {}));
}

// The tests create widgets, so they need the full application object that this main sets up.
QTEST_MAIN(TestNextGrid)
#include "tst_nextgrid.moc"
