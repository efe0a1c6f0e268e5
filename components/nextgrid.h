#pragma once

#include "components/gridlook.h"
#include "components/gridmodel.h"
#include "components/notifyevent.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QScrollBar;
class TGridFooter;
class TGridHeader;
class TGridIndicator;
class TNextGrid;

// The states of a painted cell, as a set of these bits.
enum TCellStateItem : quint8 { csBoldTextSelection = 1, csEmpty = 2, csFocused = 4, csSelected = 8 };
using TCellState = quint8;

using TVy_AfterDrawCellEvent =
    std::function<void(void *sender, int ACol, int ARow, const TRect &CellRect, TCellState CellState)>;
using TVy_AfterRowShowEvent = std::function<void(int Index, int ARowHeight, bool Show)>;
// Lets the owner change a cell's background and its grid-line colour before it is painted.
using TGridCellColoringEvent =
    std::function<void(void *sender, int ACol, int ARow, TColor &CellColor, TColor &GridColor, TCellState CellState)>;
// Lets the owner change a cell's text colour and boldness before it is painted.
using TGridCellFormatingEvent =
    std::function<void(void *sender, int ACol, int ARow, TColor &TextColor, bool &Bold, TCellState CellState)>;
using TGridCellEvent = std::function<void(void *sender, int ACol, int ARow)>;

// The body of a grid: the rows under the header, beside the indicator column. Everything it
// paints is painted by the grid's delegate, header and indicator; it reports focus changes,
// cell selection and row moves to its grid.
class TNextGridView : public QTableView
{
    Q_OBJECT

public:
    explicit TNextGridView(TNextGrid *grid);

    [[nodiscard]] QAbstractButton *CornerButton() const { return m_cornerButton; }
    // Writes an open editor's text into the model and closes the editor.
    void ApplyEditing();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateGeometries() override;

private:
    TNextGrid *m_grid;
    QAbstractButton *m_cornerButton = nullptr;
};

// A grid of typed columns over Qt's model/view: a header that sorts on click and keeps
// movable, hidden and sized columns, an indicator column, a footer strip in step with the
// columns, multi-select with full-row selection, row moving and in-place editing, and the
// colour and switch properties of the grid additions (the Vy_ names), all of which the engine
// paints itself. Setting a colour or switch stores it and repaints the grid, except where a
// setter says otherwise.
class TNextGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TNextGrid(QWidget *parent = nullptr);
    ~TNextGrid() override;

    [[nodiscard]] TGridModel &Model() { return m_model; }
    [[nodiscard]] const TGridModel &Model() const { return m_model; }
    [[nodiscard]] TGridColumns &Columns() { return m_model.Columns(); }
    [[nodiscard]] const TGridColumns &Columns() const { return m_model.Columns(); }
    [[nodiscard]] TNextGridView *View() const { return m_view; }
    [[nodiscard]] TGridHeader *Header() const { return m_header; }
    [[nodiscard]] TGridIndicator *Indicator() const { return m_indicator; }
    [[nodiscard]] TGridFooter *Footer() const { return m_footer; }
    [[nodiscard]] const TGridLook &Look() const { return m_look; }

    [[nodiscard]] int RowCount() const { return m_model.RowCount(); }
    // Suspends painting and the model's per-row announcements; brackets nest.
    void BeginUpdate();
    void EndUpdate();
    // Repaints every part of the grid.
    void RefreshGrid();

    // Options.
    [[nodiscard]] bool GridLines() const { return m_gridLines; }
    void SetGridLines(bool value);
    [[nodiscard]] bool ShowHeader() const { return m_showHeader; }
    void SetShowHeader(bool value);
    [[nodiscard]] bool RowIndicator() const { return m_rowIndicator; }
    void SetRowIndicator(bool value);
    [[nodiscard]] bool ShowFooter() const { return m_showFooter; }
    void SetShowFooter(bool value);
    [[nodiscard]] bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);
    [[nodiscard]] bool AllowRowMoving() const { return m_allowRowMoving; }
    void SetAllowRowMoving(bool value) { m_allowRowMoving = value; }
    [[nodiscard]] bool AllowColumnMoving() const;
    void SetAllowColumnMoving(bool value);
    [[nodiscard]] bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    [[nodiscard]] bool HasBorder() const { return m_hasBorder; }
    void SetHasBorder(bool value);
    [[nodiscard]] int HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int value);
    [[nodiscard]] int RowHeight() const { return m_rowHeight; }
    void SetRowHeight(int value);
    [[nodiscard]] int FooterHeight() const { return m_footerHeight; }
    void SetFooterHeight(int value);
    [[nodiscard]] int IndicatorWidth() const { return m_rowIndicator ? m_indicatorWidth : 0; }
    // Cells use the widget's font; headers and footer use this one.
    [[nodiscard]] QFont HeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const QFont &font);
    // Images of the image columns, by index.
    void SetImages(const QList<QPixmap> &images);
    [[nodiscard]] const QList<QPixmap> &Images() const { return m_images; }

    // The grid's own colours.
    [[nodiscard]] TColor Color() const { return m_look.Color; }
    void SetColor(TColor value);
    [[nodiscard]] TColor GridLinesColor() const { return m_look.GridLinesColor; }
    void SetGridLinesColor(TColor value) { setLookColor(m_look.GridLinesColor, value); }
    [[nodiscard]] TColor SelectionColor() const { return m_look.SelectionColor; }
    void SetSelectionColor(TColor value) { setLookColor(m_look.SelectionColor, value); }
    [[nodiscard]] TColor InactiveSelectionColor() const { return m_look.InactiveSelectionColor; }
    void SetInactiveSelectionColor(TColor value) { setLookColor(m_look.InactiveSelectionColor, value); }
    [[nodiscard]] TColor HighlightTextColor() const { return m_look.HighlightTextColor; }
    void SetHighlightTextColor(TColor value) { setLookColor(m_look.HighlightTextColor, value); }
    [[nodiscard]] TGridSortedStyle SortedStyle() const { return m_look.SortedStyle; }
    void SetSortedStyle(TGridSortedStyle value);

    // The additions.
    [[nodiscard]] bool Vy_CustomizationEnabled() const { return m_look.CustomizationEnabled; }
    void SetVy_CustomizationEnabled(bool value);
    [[nodiscard]] TColor Vy_SortDarker() const { return m_look.SortDarker; }
    void SetVy_SortDarker(TColor value) { setLookColor(m_look.SortDarker, value); }
    [[nodiscard]] TColor Vy_FooterBorder() const { return m_look.FooterBorder; }
    void SetVy_FooterBorder(TColor value) { setLookColor(m_look.FooterBorder, value); }
    [[nodiscard]] TColor Vy_IndicatorHotBackground() const { return m_look.IndicatorHotBackground; }
    void SetVy_IndicatorHotBackground(TColor value) { setLookColor(m_look.IndicatorHotBackground, value); }
    [[nodiscard]] TColor Vy_IndicatorHotTriangle() const { return m_look.IndicatorHotTriangle; }
    void SetVy_IndicatorHotTriangle(TColor value) { setLookColor(m_look.IndicatorHotTriangle, value); }
    [[nodiscard]] TColor Vy_IndicatorColumnBackground() const { return m_look.IndicatorColumnBackground; }
    void SetVy_IndicatorColumnBackground(TColor value) { setLookColor(m_look.IndicatorColumnBackground, value); }
    [[nodiscard]] TColor Vy_IndicatorColumnGrid() const { return m_look.IndicatorColumnGrid; }
    void SetVy_IndicatorColumnGrid(TColor value) { setLookColor(m_look.IndicatorColumnGrid, value); }
    [[nodiscard]] TColor Vy_IndicatorColumnGridSelected() const { return m_look.IndicatorColumnGridSelected; }
    void SetVy_IndicatorColumnGridSelected(TColor value) { setLookColor(m_look.IndicatorColumnGridSelected, value); }
    [[nodiscard]] TColor Vy_HeaderGrid() const { return m_look.HeaderGrid; }
    void SetVy_HeaderGrid(TColor value) { setLookColor(m_look.HeaderGrid, value); }
    [[nodiscard]] TColor Vy_FooterAreaSplitter() const { return m_look.FooterAreaSplitter; }
    void SetVy_FooterAreaSplitter(TColor value) { setLookColor(m_look.FooterAreaSplitter, value); }
    [[nodiscard]] TColor Vy_CornerBoxTop() const { return m_look.CornerBoxTop; }
    void SetVy_CornerBoxTop(TColor value) { setLookColor(m_look.CornerBoxTop, value); }
    [[nodiscard]] TColor Vy_CornerBoxTopBorder() const { return m_look.CornerBoxTopBorder; }
    void SetVy_CornerBoxTopBorder(TColor value) { setLookColor(m_look.CornerBoxTopBorder, value); }
    [[nodiscard]] TColor Vy_CornerBoxBottom() const { return m_look.CornerBoxBottom; }
    void SetVy_CornerBoxBottom(TColor value) { setLookColor(m_look.CornerBoxBottom, value); }
    [[nodiscard]] TColor Vy_CornerBoxBottomBorder() const { return m_look.CornerBoxBottomBorder; }
    void SetVy_CornerBoxBottomBorder(TColor value) { setLookColor(m_look.CornerBoxBottomBorder, value); }
    [[nodiscard]] TColor Vy_BorderColor() const { return m_look.BorderColor; }
    // Repaints only when the grid has a border.
    void SetVy_BorderColor(TColor value);
    [[nodiscard]] bool Vy_DoNotDrawFocusRect() const { return m_look.DoNotDrawFocusRect; }
    void SetVy_DoNotDrawFocusRect(bool value);
    [[nodiscard]] bool Vy_DontDrawHeaderVertGridOnLastCol() const { return m_look.DontDrawHeaderVertGridOnLastCol; }
    // Repaints only on a change, as do the two last-line colours.
    void SetVy_DontDrawHeaderVertGridOnLastCol(bool value);
    [[nodiscard]] TColor Vy_LastColVerticalGridColor() const { return m_look.LastColVerticalGridColor; }
    void SetVy_LastColVerticalGridColor(TColor value);
    [[nodiscard]] TColor Vy_LastRowHorizontalGridColor() const { return m_look.LastRowHorizontalGridColor; }
    void SetVy_LastRowHorizontalGridColor(TColor value);

    // Rows and selection. The selected row is the current row (-1: none); with multi-select
    // more rows can be selected beside it.
    [[nodiscard]] int SelectedRow() const;
    void SetSelectedRow(int row);
    // Walks the selection's ranges; to visit every selected row use SelectedRows().
    [[nodiscard]] bool Selected(int row) const;
    // Selecting rows one by one costs the view a pass over its whole selection each time, so
    // the changes are gathered (the last one for a row wins) and applied together, as runs of
    // rows: before the grid reads or replaces its selection, before the rows change, before the
    // view handles an event or paints, and when control returns to the event loop.
    void SetSelected(int row, bool selected);
    // Counted once per change of the selection or the rows: painting may ask for every cell.
    [[nodiscard]] int SelectedCount() const;
    [[nodiscard]] std::vector<int> SelectedRows() const;
    void SelectAll();
    void ClearSelection();
    void ScrollToRow(int row);
    // Moves a row as the user does by dragging it in the indicator column.
    bool MoveRow(int from, int to);
    // Sorts as a header click does, then reports OnAfterSort.
    void SortColumn(int column, bool ascending);
    void SetFooterCaption(int column, const QString &caption);
    // Starts editing a cell of an editable column; ends any editing first.
    void EditCell(int column, int row);
    // Applies a pending edit.
    void ApplyEditing();
    // Whether row is the last row on screen (the last row that is shown).
    [[nodiscard]] bool IsLastShownRow(int row) const { return row == LastShownRow(); }
    // The last row that is shown, or -1. While the body paints, the value it found at the start.
    [[nodiscard]] int LastShownRow() const;
    // Toggles the expansion of a tree row.
    void ToggleExpanded(int row);

    // Events of the additions.
    TVy_AfterDrawCellEvent Vy_AfterDrawCell;
    TVy_AfterRowShowEvent Vy_OnAfterRowShow;
    TNotifyEvent Vy_OnAfterKillFocus;
    TNotifyEvent Vy_OnAfterSetFocus;
    // The grid's own events.
    TGridCellColoringEvent OnCellColoring;
    TGridCellFormatingEvent OnCellFormating;
    // The current cell changed (also by keys).
    TGridCellEvent OnSelectCell;
    // The set of selected rows changed.
    TNotifyEvent OnSelectionChange;
    TGridCellEvent OnCellClick;
    // A cell was edited in place or its check box toggled by the user.
    TGridCellEvent OnAfterEdit;
    std::function<void(void *sender, int ACol)> OnAfterSort;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TNextGridView;
    friend class TGridIndicator;

    void setLookColor(TColor &field, TColor value);
    void setLookColorOnChange(TColor &field, TColor value);
    void applyColumnLayout();
    void layoutParts();
    void syncHorizontalScrollBar();
    void onRowShownChanged(int row, bool shown);
    void onRowsInserted(int first, int last);
    void reportFocus(bool gained);
    void reportCurrentCell(const QModelIndex &current);
    void applyPalette();
    // Applies what SetSelected gathered; the rows the view does not know yet are left out.
    void applyPendingSelection() const;
    void connectSelectionUpkeep();

    TGridModel m_model;
    TGridLook m_look;
    TNextGridView *m_view = nullptr;
    TGridHeader *m_header = nullptr;
    TGridIndicator *m_indicator = nullptr;
    TGridFooter *m_footer = nullptr;
    QScrollBar *m_hbar = nullptr;
    QFont m_headerFont;
    QList<QPixmap> m_images;
    bool m_gridLines = true;
    bool m_showHeader = true;
    bool m_rowIndicator = true;
    bool m_showFooter = false;
    bool m_multiSelect = true;
    bool m_allowRowMoving = false;
    bool m_readOnly = false;
    bool m_hasBorder = true;
    int m_headerHeight = 22;
    int m_rowHeight = 20;
    int m_footerHeight = 20;
    int m_indicatorWidth = 12;
    int m_updateCount = 0;
    bool m_syncingColumns = false;
    // Found once per paint of the body, so that no cell walks the hidden rows.
    int m_paintingLastShownRow = -1;
    bool m_painting = false;
    // Rows and the state SetSelected asked for, oldest first.
    mutable std::vector<std::pair<int, bool>> m_pendingSelection;
    // -1: to be counted.
    mutable int m_selectedCount = -1;
};
