/*
 * Joins a Qt table view, a header, a row indicator, a footer and a separate horizontal scroll bar
 * into one grid over m_model. The column settings decide the layout: applyColumnLayout pushes them
 * into the header, and the user's changes in the header are written back, with m_syncingColumns
 * keeping the first from setting off the second. Row selection set by code gathers in
 * m_pendingSelection and reaches the selection model before the next view event, selection query
 * or structural model change. The parts are placed by hand in layoutParts, and the constructor
 * depends on its order of connections.
 */
#include "components/nextgrid.h"

#include "components/griddelegate.h"
#include "components/gridfooter.h"
#include "components/gridheader.h"

#include "base/colors.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TNextGridView::TNextGridView(TNextGrid *grid) : QTableView(grid), m_grid(grid)
{
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view's own bar stays hidden but still holds the scroll position and range; the grid
    // shows m_hbar below the footer and keeps the two in step.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_cornerButton = findChild<QAbstractButton *>();
    if (m_cornerButton)
        m_cornerButton->installEventFilter(this);
}

// Gathered selection requests are applied before the view handles an event, so a key press acts on
// the selection the program asked for. Events of the viewport, such as mouse and paint events,
// arrive through viewportEvent instead, so both overrides are needed.
bool TNextGridView::event(QEvent *event)
{
    m_grid->applyPendingSelection();
    return QTableView::event(event);
}

bool TNextGridView::viewportEvent(QEvent *event)
{
    m_grid->applyPendingSelection();
    return QTableView::viewportEvent(event);
}

void TNextGridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    m_grid->reportFocus(true);
}

void TNextGridView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    m_grid->m_indicator->CancelDrag();
    m_grid->reportFocus(false);
}

void TNextGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    m_grid->reportCurrentCell(current);
}

void TNextGridView::paintEvent(QPaintEvent *event)
{
    // LastShownRow may walk back over many hidden rows, so its result is taken once and held for
    // the whole paint. It must be read before m_painting is set, because from then on it returns
    // the held value, which would be that of the previous paint.
    m_grid->m_paintingLastShownRow = m_grid->LastShownRow();
    m_grid->m_painting = true;
    QTableView::paintEvent(event);
    m_grid->m_painting = false;
}

bool TNextGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cornerButton && event->type() == QEvent::Paint) {
        QPainter painter(m_cornerButton);
        const TRect box = QRectToTRect(m_cornerButton->rect());
        PaintCornerBox(painter, *m_grid, box, m_cornerButton->mapTo(m_grid, QPoint(0, 0)).y());
        // Returning true ends the event here, so the button's own painting does not cover the box
        // just drawn.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// Ends an open cell edit and keeps what was typed. The commit has to come before closeEditor,
// which discards the editor, and NoHint keeps the view from opening an editor in a neighbouring
// cell.
void TNextGridView::ApplyEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Qt calls this when the view's size or contents change its scroll ranges. The page step can
// change while the range stays the same, and then no rangeChanged signal would bring the outer bar
// up to date.
void TNextGridView::updateGeometries()
{
    QTableView::updateGeometries();
    m_grid->syncHorizontalScrollBar();
}

TNextGrid::TNextGrid(QWidget *parent) : QWidget(parent), m_headerFont(font())
{
    m_view = new TNextGridView(this);
    m_header = new TGridHeader(this);
    m_indicator = new TGridIndicator(this);
    m_view->setHorizontalHeader(m_header);
    m_view->setVerticalHeader(m_indicator);
    connectSelectionUpkeep();
    // setModel creates the selection model. The connections of connectSelectionUpkeep must already
    // exist by then, while those to selectionModel() further down can only be made afterwards.
    m_view->setModel(&m_model);
    m_view->setItemDelegate(new TGridDelegate(this));
    m_footer = new TGridFooter(this);
    m_footer->setVisible(m_showFooter);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_hbar->hide();
    setFocusProxy(m_view);
    SetAllowColumnMoving(true);

    QScrollBar *inner = m_view->horizontalScrollBar();
    // The two bars set each other's value. This does not loop, because a scroll bar emits
    // valueChanged only when its value really changes.
    connect(m_hbar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    connect(inner, &QScrollBar::valueChanged, m_hbar, &QScrollBar::setValue);
    connect(inner, &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(inner, &QScrollBar::rangeChanged, this, &TNextGrid::syncHorizontalScrollBar);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // applyColumnLayout also makes the header emit sectionResized, and hiding a section
        // reports a size of 0. Without the flag that 0 would overwrite the column's stored width.
        if (!m_syncingColumns)
            Columns().SetWidth(column, size);
        m_footer->update();
    });
    connect(m_header, &QHeaderView::sectionMoved, this, [this](int column, int, int to) {
        if (!m_syncingColumns)
            Columns().SetPosition(column, to);
        m_footer->update();
    });
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (OnCellClick)
            OnCellClick(this, index.column(), index.row());
    });
    connect(m_header, &QHeaderView::geometriesChanged, m_footer, qOverload<>(&QWidget::update));
    // Slots run in the order of their connection. These are connected after setModel, so the
    // headers have taken in new columns and rows before the grid sets widths, positions or hidden
    // rows on them.
    connect(&m_model, &QAbstractItemModel::columnsInserted, this, &TNextGrid::applyColumnLayout);
    connect(&m_model, &TGridModel::rowShownChanged, this, &TNextGrid::onRowShownChanged);
    connect(&m_model, &TGridModel::rowDeleted, this, [this](int row) {
        if (Vy_OnAfterRowShow)
            Vy_OnAfterRowShow(row, m_rowHeight, false);
    });
    connect(&m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { onRowsInserted(first, last); });
    // After a reset or a new layout a row number can stand for another row, so the hidden state is
    // set again for the whole model. An empty model gives 0 to -1, and the loop does nothing.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { onRowsInserted(0, m_model.rowCount() - 1); });
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, [this] { onRowsInserted(0, m_model.rowCount() - 1); });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // -1 marks the cached count as stale; SelectedCount counts again when it is next asked.
        m_selectedCount = -1;
        m_indicator->viewport()->update();
        if (OnSelectionChange)
            OnSelectionChange(this);
    });
    Columns().OnLayoutChange = [this] { applyColumnLayout(); };
    applyPalette();
}

void TNextGrid::connectSelectionUpkeep()
{
    // Connected before the view's selection model exists, so that gathered rows are selected
    // while their indexes still mean them, and the selection model then follows the change.
    const auto apply = [this] { applyPendingSelection(); };
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, apply);
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, apply);
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, apply);
    connect(&m_model, &QAbstractItemModel::columnsAboutToBeInserted, this, apply);
    connect(&m_model, &QAbstractItemModel::columnsAboutToBeRemoved, this, apply);
    connect(&m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, apply);
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, apply);
    // A selection model clears itself on a model reset without emitting selectionChanged, so the
    // cached count has to be marked stale from the model's signals too.
    const auto recount = [this] { m_selectedCount = -1; };
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, recount);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, recount);
    connect(&m_model, &QAbstractItemModel::rowsMoved, this, recount);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, recount);
    connect(&m_model, &QAbstractItemModel::modelReset, this, recount);
}

// Members are destroyed before QWidget deletes its child widgets, so without the explicit delete
// the view would outlive m_model. The layout handler is cleared first because it captures this and
// works on the header that goes with the view.
TNextGrid::~TNextGrid()
{
    Columns().OnLayoutChange = nullptr;
    // The view and its parts go before the model they show.
    delete m_view;
}

// Calls nest: two BeginUpdate calls count to 2, the first EndUpdate leaves painting off at 1, and
// the second turns it on at 0. The model is told of each call.
void TNextGrid::BeginUpdate()
{
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
    m_model.BeginUpdate();
}

void TNextGrid::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so the count never falls below 0.
    if (m_updateCount == 0)
        return;
    m_model.EndUpdate();
    if (--m_updateCount == 0) {
        setUpdatesEnabled(true);
        RefreshGrid();
    }
}

// The view and its headers draw on viewports of their own, which update() on the grid does not
// reach, so each is named here. The calls only schedule painting, so several in a row merge into
// one repaint.
void TNextGrid::RefreshGrid()
{
    update();
    m_view->viewport()->update();
    m_header->viewport()->update();
    m_indicator->viewport()->update();
    m_footer->update();
    if (m_view->CornerButton())
        m_view->CornerButton()->update();
}

void TNextGrid::SetGridLines(bool value)
{
    m_gridLines = value;
    RefreshGrid();
}

void TNextGrid::SetShowHeader(bool value)
{
    m_showHeader = value;
    m_header->setVisible(value);
}

void TNextGrid::SetRowIndicator(bool value)
{
    m_rowIndicator = value;
    m_indicator->setVisible(value);
    m_footer->update();
}

void TNextGrid::SetShowFooter(bool value)
{
    m_showFooter = value;
    m_footer->setVisible(value);
    // No QLayout manages the parts, so a change in the footer's height must be followed by
    // layoutParts to resize the view and move the scroll bar.
    layoutParts();
}

void TNextGrid::SetMultiSelect(bool value)
{
    m_multiSelect = value;
    m_view->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TNextGrid::AllowColumnMoving() const
{
    return m_header->sectionsMovable();
}

void TNextGrid::SetAllowColumnMoving(bool value)
{
    m_header->setSectionsMovable(value);
}

void TNextGrid::SetReadOnly(bool value)
{
    m_readOnly = value;
    m_view->setEditTriggers(value ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
}

void TNextGrid::SetHasBorder(bool value)
{
    m_hasBorder = value;
    layoutParts();
    update();
}

void TNextGrid::SetHeaderHeight(int value)
{
    m_headerHeight = std::max(value, 1);
    m_header->updateGeometry();
    m_view->updateGeometry();
    // The view places its headers itself, so updateGeometry alone would not move them.
    // doItemsLayout runs updateGeometries, which asks for the header's size again.
    m_view->doItemsLayout();
}

void TNextGrid::SetRowHeight(int value)
{
    m_rowHeight = std::max(value, 1);
    m_indicator->setDefaultSectionSize(m_rowHeight);
}

void TNextGrid::SetFooterHeight(int value)
{
    m_footerHeight = std::max(value, 1);
    layoutParts();
}

void TNextGrid::SetHeaderFont(const QFont &font)
{
    m_headerFont = font;
    RefreshGrid();
}

void TNextGrid::SetImages(const QList<QPixmap> &images)
{
    m_images = images;
    m_view->viewport()->update();
}

void TNextGrid::SetColor(TColor value)
{
    m_look.Color = value;
    applyPalette();
    RefreshGrid();
}

void TNextGrid::SetSortedStyle(TGridSortedStyle value)
{
    m_look.SortedStyle = value;
    RefreshGrid();
}

void TNextGrid::SetVy_CustomizationEnabled(bool value)
{
    m_look.CustomizationEnabled = value;
    RefreshGrid();
}

void TNextGrid::SetVy_BorderColor(TColor value)
{
    m_look.BorderColor = value;
    if (m_hasBorder)
        update();
}

void TNextGrid::SetVy_DoNotDrawFocusRect(bool value)
{
    m_look.DoNotDrawFocusRect = value;
    RefreshGrid();
}

void TNextGrid::SetVy_DontDrawHeaderVertGridOnLastCol(bool value)
{
    if (m_look.DontDrawHeaderVertGridOnLastCol == value)
        return;
    m_look.DontDrawHeaderVertGridOnLastCol = value;
    RefreshGrid();
}

void TNextGrid::SetVy_LastColVerticalGridColor(TColor value)
{
    setLookColorOnChange(m_look.LastColVerticalGridColor, value);
}

void TNextGrid::SetVy_LastRowHorizontalGridColor(TColor value)
{
    setLookColorOnChange(m_look.LastRowHorizontalGridColor, value);
}

void TNextGrid::setLookColor(TColor &field, TColor value)
{
    field = value;
    RefreshGrid();
}

void TNextGrid::setLookColorOnChange(TColor &field, TColor value)
{
    if (field != value)
        setLookColor(field, value);
}

void TNextGrid::applyPalette()
{
    QPalette palette = m_view->viewport()->palette();
    palette.setColor(QPalette::Base, TColorToQColor(ColorToRGB(m_look.Color)));
    m_view->viewport()->setPalette(palette);
}

// This is the current row, which need not be selected: with Ctrl a user can deselect the row that
// stays current. -1 means there is none.
int TNextGrid::SelectedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TNextGrid::SetSelectedRow(int row)
{
    if (!m_model.IsValidRow(row))
        return;
    // Older requests go in first, so that ClearAndSelect replaces them; left waiting, they would
    // be applied later and alter the new selection.
    applyPendingSelection();
    // The current column is kept. Without a current cell it is -1, which is raised to 0.
    const int column = std::max(m_view->currentIndex().column(), 0);
    m_view->selectionModel()->setCurrentIndex(m_model.index(row, column),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TNextGrid::Selected(int row) const
{
    applyPendingSelection();
    return m_view->selectionModel()->isRowSelected(row, {});
}

// Only notes the request, so that selecting thousands of rows in a loop costs a few selection
// changes instead of one for each row. A request for an invalid row, or while there are no
// columns, is dropped at once.
void TNextGrid::SetSelected(int row, bool selected)
{
    if (!m_model.IsValidRow(row) || m_model.columnCount() == 0)
        return;
    // Only the first request of a batch posts the call. If an event or a query applies the batch
    // earlier, the posted call finds an empty list and returns.
    if (m_pendingSelection.empty())
        QMetaObject::invokeMethod(this, [this] { applyPendingSelection(); }, Qt::QueuedConnection);
    m_pendingSelection.emplace_back(row, selected);
}

void TNextGrid::applyPendingSelection() const
{
    if (m_pendingSelection.empty())
        return;
    // The list is emptied before the selection changes, because select() emits selectionChanged
    // and a handler may ask for SelectedCount or call SetSelected; it then meets an empty list
    // instead of applying the same requests again.
    std::vector<std::pair<int, bool>> pending;
    pending.swap(m_pendingSelection);
    // By row, each row in the state its last request asked for.
    std::stable_sort(pending.begin(), pending.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // One state for each row: the requests 5 on, 3 on, 5 off are sorted to 3 on, 5 on, 5 off and
    // become 3 on, 5 off. The sort must be stable, or the last request for row 5 might not win.
    std::vector<std::pair<int, bool>> states;
    for (const auto &request : pending) {
        if (!states.empty() && states.back().first == request.first)
            states.back().second = request.second;
        else
            states.push_back(request);
    }
    const int rows = m_model.rowCount();
    const int lastColumn = m_model.columnCount() - 1;
    QItemSelection select;
    QItemSelection deselect;
    // Joins neighbouring rows of equal state into one range: with ten rows, 2 on, 3 on, 4 off, 6
    // off gives the ranges 2 to 3 selected, 4 deselected and 6 deselected. As the rows ascend, the
    // first one past the model's end finishes the loop.
    for (size_t first = 0; first < states.size() && states[first].first < rows && lastColumn >= 0;) {
        size_t last = first;
        while (last + 1 < states.size() && states[last + 1].first == states[last].first + 1
               && states[last + 1].second == states[first].second && states[last + 1].first < rows)
            ++last;
        const QItemSelectionRange run(m_model.index(states[first].first, 0),
                                      m_model.index(states[last].first, lastColumn));
        (states[first].second ? select : deselect).append(run);
        first = last + 1;
    }
    // A row is in only one of the two selections, so their order does not matter, and a batch
    // causes at most two selection changes.
    QItemSelectionModel *selection = m_view->selectionModel();
    if (!select.isEmpty())
        selection->select(select, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!deselect.isEmpty())
        selection->select(deselect, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

int TNextGrid::SelectedCount() const
{
    applyPendingSelection();
    if (m_selectedCount < 0)
        m_selectedCount = int(SelectedRows().size());
    return m_selectedCount;
}

std::vector<int> TNextGrid::SelectedRows() const
{
    applyPendingSelection();
    std::vector<int> rows;
    for (const QItemSelectionRange &range : m_view->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    // Ranges can cover the same row more than once, for instance with different columns. Rows 4 to
    // 6 and 5 to 7 are gathered as six numbers and come out as 4, 5, 6, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TNextGrid::SelectAll()
{
    // Waiting requests are dropped, since a deselection applied afterwards would take its row out
    // of the full selection again.
    m_pendingSelection.clear();
    m_view->selectAll();
}

void TNextGrid::ClearSelection()
{
    // Requests made before this call must not bring rows back into the cleared selection.
    m_pendingSelection.clear();
    m_view->clearSelection();
}

void TNextGrid::ScrollToRow(int row)
{
    if (m_model.IsValidRow(row) && m_model.columnCount() > 0)
        m_view->scrollTo(m_model.index(row, std::max(m_view->currentIndex().column(), 0)));
}

bool TNextGrid::MoveRow(int from, int to)
{
    return m_model.MoveRow(from, to);
}

void TNextGrid::SortColumn(int column, bool ascending)
{
    if (!m_model.SortColumn(column, ascending))
        return;
    RefreshGrid();
    if (OnAfterSort)
        OnAfterSort(this, column);
}

void TNextGrid::SetFooterCaption(int column, const QString &caption)
{
    if (!Columns().IsValidIndex(column) || Columns()[column].FooterCaption == caption)
        return;
    Columns()[column].FooterCaption = caption;
    m_footer->update();
}

void TNextGrid::EditCell(int column, int row)
{
    if (!m_model.IsValidRow(row) || !Columns().IsValidIndex(column))
        return;
    // An edit still open is committed before the current cell moves. The new index is made only
    // afterwards, because a commit may change the model and an index should not be kept across
    // such a change.
    ApplyEditing();
    const QModelIndex index = m_model.index(row, column);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    m_view->edit(index);
}

void TNextGrid::ApplyEditing()
{
    m_view->ApplyEditing();
}

// Walks back from the end over rows the tree hides: with six rows of which 4 and 5 are hidden the
// result is 3. It is -1 when no row is shown.
int TNextGrid::LastShownRow() const
{
    if (m_painting)
        return m_paintingLastShownRow;
    const TGridTree &tree = m_model.Tree();
    int last = m_model.rowCount() - 1;
    while (last >= 0 && !tree.Shown(last))
        --last;
    return last;
}

void TNextGrid::ToggleExpanded(int row)
{
    if (m_model.IsValidRow(row))
        m_model.SetExpanded(row, !m_model.Tree().Expanded(row));
}

void TNextGrid::applyColumnLayout()
{
    const TGridColumns &columns = Columns();
    // The column list and the header can differ in count for a moment while columns are being
    // added. The columnsInserted connection calls this again once the header has caught up.
    if (m_header->count() != columns.Count())
        return;
    m_syncingColumns = true;
    // Works from left to right, so a section only moves leftwards and the places already filled
    // stay as they are. To get C A B from A B C, C moves from 2 to 0, and A and B are then in
    // place.
    for (int position = 0; position < columns.Count(); ++position) {
        const int column = columns.ColumnAt(position);
        const int from = m_header->visualIndex(column);
        if (from != position)
            m_header->moveSection(from, position);
    }
    for (int column = 0; column < columns.Count(); ++column) {
        // Shown or hidden first, then sized: a section that reappears takes the size the header
        // remembered, and resizeSection replaces it with the column's own width.
        m_header->setSectionHidden(column, !columns.Visible(column));
        if (columns.Visible(column))
            m_header->resizeSection(column, columns.Width(column));
        m_header->setSectionResizeMode(column, columns[column].FixedSize ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    m_syncingColumns = false;
    m_footer->update();
}

// Stacks the view, the footer and the scroll bar inside the border. With a height of 302, a
// border, 30 pixels of footer and a bar of 16, the view gets 300 - 30 - 16 = 254 from y 1, the
// footer starts at 255 and the bar at 285.
void TNextGrid::layoutParts()
{
    const int border = m_hasBorder ? 1 : 0;
    const QRect inner = rect().adjusted(border, border, -border, -border);
    // isVisibleTo answers for the bar's own setting even while the grid is not on screen;
    // isVisible would be false then, and the bar would get no height.
    const int barHeight = m_hbar->isVisibleTo(this) ? m_hbar->sizeHint().height() : 0;
    const int footerHeight = m_showFooter ? TGridFooter::SplitterHeight + m_footerHeight : 0;
    const int bodyHeight = std::max(inner.height() - footerHeight - barHeight, 0);
    m_view->setGeometry(inner.x(), inner.y(), inner.width(), bodyHeight);
    m_footer->setGeometry(inner.x(), inner.y() + bodyHeight, inner.width(), footerHeight);
    m_hbar->setGeometry(inner.x(), inner.y() + bodyHeight + footerHeight, inner.width(), barHeight);
}

void TNextGrid::syncHorizontalScrollBar()
{
    // The view lays itself out once while it is being made, before the grid has its parts.
    if (!m_view || !m_hbar)
        return;
    const QScrollBar *inner = m_view->horizontalScrollBar();
    // The range must be set before the value, since a scroll bar holds its value within the range
    // it has at that moment.
    m_hbar->setRange(inner->minimum(), inner->maximum());
    m_hbar->setPageStep(inner->pageStep());
    m_hbar->setSingleStep(inner->singleStep());
    m_hbar->setValue(inner->value());
    const bool needed = inner->maximum() > inner->minimum();
    // layoutParts resizes the view, whose updateGeometries comes back here. Acting only when the
    // visibility differs is what ends that recursion.
    if (needed != m_hbar->isVisibleTo(this)) {
        m_hbar->setVisible(needed);
        layoutParts();
    }
    m_footer->update();
}

void TNextGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void TNextGrid::paintEvent(QPaintEvent *)
{
    if (!m_hasBorder)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const TColor color = m_look.FrameColor();
    const TRect r = QRectToTRect(rect());
    // Four strips one pixel wide fill the margin that layoutParts leaves around the parts. Right
    // and Bottom lie just outside the rectangle, so at a height of 50 the lower strip runs from 49
    // to 50.
    FillGridRect(painter, {r.Left, r.Top, r.Right, r.Top + 1}, color);
    FillGridRect(painter, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    FillGridRect(painter, {r.Left, r.Top, r.Left + 1, r.Bottom}, color);
    FillGridRect(painter, {r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

void TNextGrid::onRowShownChanged(int row, bool shown)
{
    // The model may report a row that the vertical header does not count yet. Hiding it is then
    // left to onRowsInserted, while the event below is raised in either case.
    if (row < m_indicator->count())
        m_view->setRowHidden(row, !shown);
    if (Vy_OnAfterRowShow)
        Vy_OnAfterRowShow(row, m_rowHeight, shown);
}

void TNextGrid::onRowsInserted(int first, int last)
{
    const TGridTree &tree = m_model.Tree();
    if (!tree.HasTreeRows())
        return;
    // The state is set both ways, not only for hidden rows, because after a new layout a row can
    // stand where a hidden one stood before.
    for (int row = first; row <= last; ++row)
        m_view->setRowHidden(row, !tree.Shown(row));
}

void TNextGrid::reportFocus(bool gained)
{
    RefreshGrid();
    const TNotifyEvent &event = gained ? Vy_OnAfterSetFocus : Vy_OnAfterKillFocus;
    if (event)
        event(this);
}

void TNextGrid::reportCurrentCell(const QModelIndex &current)
{
    m_indicator->viewport()->update();
    // The current index is invalid when the grid loses its current cell, for example after a
    // reset; the handler is not called then, so it gets no -1.
    if (current.isValid() && OnSelectCell)
        OnSelectCell(this, current.column(), current.row());
}
