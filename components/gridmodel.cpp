/*
 * Stores a grid's rows as one typed list per column beside a tree of row levels, and serves them
 * to Qt views. Each row operation changes the column lists and the tree together, because the
 * tree's count is the row count and a row number indexes both. Views are told of m_announcedRows
 * rows, which may lag behind the stored count inside an update bracket; operations other than
 * appending therefore catch up first, then run between Qt's begin and end calls. The key index is
 * built on demand by FindRow and dropped when row numbers shift.
 */
#include "components/gridmodel.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Row may equal the size, which appends.
template <typename T>
void insertValues(std::deque<T> &values, int row, int count, const T &value)
{
    values.insert(values.begin() + row, size_t(count), value);
}

// Closes the gaps in one forward pass and keeps the order: keep 1,0,1 leaves the old values 0 and
// 2. The list keep needs an entry for every value, and out never overtakes in, so no value is
// overwritten before it is read.
template <typename T>
void compactValues(std::deque<T> &values, const std::vector<char> &keep)
{
    size_t out = 0;
    for (size_t in = 0; in < values.size(); ++in)
        if (keep[in])
            values[out++] = std::move(values[in]);
    values.resize(out);
}

// Here order[i] is the old row that ends up at row i: order 2,0,1 turns a,b,c into c,a,b. Each row
// must occur exactly once, since its value is moved out.
template <typename T>
void permuteValues(std::deque<T> &values, const std::vector<int> &order)
{
    std::deque<T> permuted;
    for (const int from : order)
        permuted.push_back(std::move(values[size_t(from)]));
    values.swap(permuted);
}

// Shifts only the values between the two rows by one place. In a,b,c,d,e, moving 1 to 3 gives
// a,c,d,b,e and moving 3 to 1 gives a,d,b,c,e.
template <typename T>
void moveValue(std::deque<T> &values, int from, int to)
{
    if (from < to)
        std::rotate(values.begin() + from, values.begin() + from + 1, values.begin() + to + 1);
    else
        std::rotate(values.begin() + to, values.begin() + from, values.begin() + from + 1);
}

// Calls f on the one list of values a column kind uses.
template <typename F>
void forKind(TGridColumnValues &values, F &&f)
{
    switch (values.Kind()) {
    case gckNumber:
        f(values.Numbers);
        break;
    case gckText:
    case gckTree:
        f(values.Texts);
        break;
    case gckCheckBox:
        f(values.Checks);
        break;
    case gckImage:
        f(values.Images);
        break;
    }
}

// Stable sort of row numbers by a key per row.
template <typename Key, typename Less>
std::vector<int> stableOrder(int count, bool ascending, const Key &key, Less less)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their present order both ways: keys 2,1,2 give 1,0,2 ascending and 0,2,1 descending.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(key(a), key(b)); });
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(key(b), key(a)); });
    return order;
}

} // namespace

TGridColumnValues::TGridColumnValues(const TGridColumn &column)
    : m_kind(column.Kind), m_defaultNumber(column.DefaultNumber)
{
}

// Fills only the list that belongs to the column's kind; the other three stay empty. New check
// boxes start unchecked, which lets callers leave the checked counts alone, and new images start
// at -1.
void TGridColumnValues::Insert(int row, int count)
{
    switch (m_kind) {
    case gckNumber:
        insertValues(Numbers, row, count, m_defaultNumber);
        break;
    case gckText:
    case gckTree:
        insertValues(Texts, row, count, QString());
        break;
    case gckCheckBox:
        insertValues(Checks, row, count, char(0));
        break;
    case gckImage:
        insertValues(Images, row, count, -1);
        break;
    }
}

void TGridColumnValues::Compact(const std::vector<char> &keep)
{
    forKind(*this, [&keep](auto &values) { compactValues(values, keep); });
}

void TGridColumnValues::Permute(const std::vector<int> &order)
{
    forKind(*this, [&order](auto &values) { permuteValues(values, order); });
}

void TGridColumnValues::MoveRow(int from, int to)
{
    forKind(*this, [from, to](auto &values) { moveValue(values, from, to); });
}

void TGridColumnValues::Clear()
{
    forKind(*this, [](auto &values) { values.clear(); });
}

// The lists a column does not use are empty and add nothing. A text with room for 10 characters
// adds 16 + 11 * 2 = 38 bytes to its QString, the extra character being the terminator; a null
// text has no block.
qint64 TGridColumnValues::MemoryUsed() const
{
    qint64 bytes = qint64(Numbers.size() * sizeof(double) + Checks.size() + Images.size() * sizeof(int)
                          + Texts.size() * sizeof(QString));
    // A text's own block: its header and its characters (shared texts count for each cell).
    for (const QString &text : Texts)
        if (!text.isNull())
            bytes += 16 + qint64(text.capacity() + 1) * qint64(sizeof(QChar));
    return bytes;
}

TGridModel::TGridModel(QObject *parent) : QAbstractTableModel(parent)
{
}

int TGridModel::AddColumn(const TGridColumn &column, int width, bool visible)
{
    // Views must know of the pending rows before the column count changes, or the two
    // announcements would mix.
    announceAddedRows();
    const int index = m_columns.Count();
    beginInsertColumns({}, index, index);
    m_columns.Add(column, width, visible);
    m_values.emplace_back(column);
    // Brings the new list to the same length as the others, so that every stored row can be
    // indexed in it at once.
    m_values.back().Insert(0, RowCount());
    m_checkedCounts.push_back(0);
    endInsertColumns();
    return index;
}

void TGridModel::BeginUpdate()
{
    ++m_updateCount;
}

// Brackets nest: only the call that brings the count to zero announces anything, and a call
// without an open bracket does nothing.
void TGridModel::EndUpdate()
{
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    // New rows go out before the changes, so the changed range refers to rows the views already
    // know.
    announceAddedRows();
    if (m_changedFirst >= 0) {
        const int first = std::exchange(m_changedFirst, -1);
        // Rows deleted inside the bracket may have left the range reaching past the end, so it is
        // cut to the last row; if nothing remains, no signal is sent.
        const int last = std::min(std::exchange(m_changedLast, -1), RowCount() - 1);
        if (first <= last && columnCount() > 0)
            Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
    }
}

// The values are already stored at this point; only the views are behind. With 10 rows announced
// and 14 stored, rows 10 to 13 are reported. The announced count changes between the begin and end
// calls because rowCount answers with it.
void TGridModel::announceAddedRows()
{
    if (m_announcedRows >= RowCount())
        return;
    beginInsertRows({}, m_announcedRows, RowCount() - 1);
    m_announcedRows = RowCount();
    endInsertRows();
}

// Appending leaves the key index valid: no existing row changes its number, and the new texts are
// empty, which are not indexed. A count of zero or less adds nothing and returns the present row
// count.
int TGridModel::AddRows(int count)
{
    const int first = RowCount();
    if (count <= 0)
        return first;
    for (TGridColumnValues &values : m_values)
        values.Insert(first, count);
    m_tree.InsertRows(first, count, 0);
    if (m_updateCount == 0)
        announceAddedRows();
    return first;
}

int TGridModel::InsertRows(int row, int count)
{
    row = std::clamp(row, 0, RowCount());
    if (row == RowCount())
        return AddRows(count);
    // Root rows inside a subtree would adopt the children below them: they go before the
    // subtree's root instead.
    while (m_tree.Level(row) > 0)
        --row;
    insertRowsAt(row, count, 0);
    return row;
}

// The caller chooses a row and level that fit the tree. Pending rows are announced first, so the
// range given to Qt counts from a row total the views share.
void TGridModel::insertRowsAt(int row, int count, int level)
{
    if (count <= 0)
        return;
    announceAddedRows();
    beginInsertRows({}, row, row + count - 1);
    for (TGridColumnValues &values : m_values)
        values.Insert(row, count);
    m_tree.InsertRows(row, count, level);
    m_announcedRows = RowCount();
    // Rows behind the insertion have new numbers, so the rows stored in the index no longer match.
    invalidateKeys();
    endInsertRows();
}

int TGridModel::AddChildRow(int parent)
{
    if (!IsValidRow(parent))
        return AddRow();
    // The subtree's end is the row after its last descendant, so the new row follows all existing
    // children and their own children.
    const int row = m_tree.SubtreeEnd(parent);
    insertRowsAt(row, 1, m_tree.Level(parent) + 1);
    // Under a collapsed or hidden parent the new row is not shown, and no signal is sent.
    if (m_tree.Shown(row))
        Q_EMIT rowShownChanged(row, true);
    return row;
}

void TGridModel::DeleteRows(std::vector<int> rows)
{
    // A row goes with its subtree, so no child is left without its parent.
    std::vector<char> keep(size_t(RowCount()), 1);
    // A subtree is a continuous run of rows, so one fill covers it. The keep test skips rows
    // already marked, such as a child listed after its parent.
    for (const int row : rows)
        if (IsValidRow(row) && keep[size_t(row)])
            std::fill(keep.begin() + row, keep.begin() + m_tree.SubtreeEnd(row), 0);
    std::vector<int> deleted;
    for (int row = 0; row < RowCount(); ++row)
        if (!keep[size_t(row)])
            deleted.push_back(row);
    if (deleted.empty())
        return;
    announceAddedRows();
    // The check marks must be counted off before the lists are compacted, while the old row
    // numbers still find their values.
    for (const int row : deleted)
        for (int column = 0; column < m_columns.Count(); ++column)
            if (m_columns[column].Kind == gckCheckBox && Checked(column, row))
                --m_checkedCounts[size_t(column)];
    const int first = deleted.front();
    const int last = deleted.back();
    // Rows 3,4,5 are one run, since 5 - 3 + 1 equals their count of 3; rows 3 and 5 span three
    // rows but are only two, so they are not.
    const bool oneRun = last - first + 1 == int(deleted.size());
    // One run keeps the views' selection and scroll position; scattered rows are removed in
    // one pass and the views start afresh, which keeps the work linear in the row count.
    if (oneRun)
        beginRemoveRows({}, first, last);
    else
        beginResetModel();
    for (TGridColumnValues &values : m_values)
        values.Compact(keep);
    m_tree.Compact(keep);
    m_announcedRows = RowCount();
    invalidateKeys();
    if (oneRun)
        endRemoveRows();
    else
        endResetModel();
    // Sent after the model is consistent again. Going from last to first lets a listener drop its
    // own entry for each row by index without shifting those still to come.
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
        Q_EMIT rowDeleted(*it);
}

void TGridModel::ClearRows()
{
    const int count = RowCount();
    if (count == 0)
        return;
    beginResetModel();
    for (TGridColumnValues &values : m_values)
        values.Clear();
    m_tree.Clear();
    std::fill(m_checkedCounts.begin(), m_checkedCounts.end(), 0);
    m_announcedRows = 0;
    // A pending changed range would point at rows that are gone, and the reset makes views read
    // everything anew anyway.
    m_changedFirst = m_changedLast = -1;
    m_keys.clear();
    // An empty index is the right one for no rows, so it counts as valid and later SetText calls
    // can extend it without a rebuild.
    m_keysValid = true;
    endResetModel();
    for (int row = count - 1; row >= 0; --row)
        Q_EMIT rowDeleted(row);
}

// Only a root row without children can move, as the shift carries a single row and no subtree.
bool TGridModel::MoveRow(int from, int to)
{
    if (!IsValidRow(from) || !IsValidRow(to) || from == to || m_tree.Level(from) > 0 || m_tree.HasChildren(from))
        return false;
    // The row lands at index to; a child row right after it would take it for its parent.
    const int following = from < to ? to + 1 : to;
    if (following < RowCount() && m_tree.Level(following) > 0)
        return false;
    announceAddedRows();
    // Qt names the destination as the row the moved row is placed before.
    if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
        return false;
    for (TGridColumnValues &values : m_values)
        values.MoveRow(from, to);
    m_tree.MoveRow(from, to);
    invalidateKeys();
    endMoveRows();
    return true;
}

// The entry for views, which cannot see whether the sort took place: an invalid column or a grid
// with tree rows leaves the order as it is.
void TGridModel::sort(int column, Qt::SortOrder order)
{
    SortColumn(column, order == Qt::AscendingOrder);
}

bool TGridModel::SortColumn(int column, bool ascending)
{
    if (!m_columns.IsValidIndex(column) || m_tree.HasTreeRows())
        return false;
    announceAddedRows();
    // Stored before permute sends its signals, so a listener that asks for the sorted column
    // already gets the new one.
    m_sortedColumn = column;
    m_sortAscending = ascending;
    permute(sortedOrder(column, ascending));
    return true;
}

// Only computes the order and moves nothing; entry i of the result is the present row that belongs
// at row i.
std::vector<int> TGridModel::sortedOrder(int column, bool ascending) const
{
    const TGridColumnValues &v = values(column);
    const int count = RowCount();
    switch (v.Kind()) {
    case gckNumber:
        return stableOrder(count, ascending, [&v](int row) { return v.Numbers[size_t(row)]; }, std::less<double>());
    case gckCheckBox:
        return stableOrder(count, ascending, [&v](int row) { return v.Checks[size_t(row)]; }, std::less<char>());
    case gckImage:
        return stableOrder(count, ascending, [&v](int row) { return v.Images[size_t(row)]; }, std::less<int>());
    case gckText:
    case gckTree:
        break;
    }
    // Keys made once per row keep the comparisons cheap. Folding the case first makes the
    // order ignore case under every locale, the C locale included.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(count));
    for (const QString &text : v.Texts)
        keys.push_back(collator.sortKey(text.toCaseFolded()));
    return stableOrder(count, ascending, [&keys](int row) -> const QCollatorSortKey & { return keys[size_t(row)]; },
                       [](const QCollatorSortKey &a, const QCollatorSortKey &b) { return a.compare(b) < 0; });
}

// Applies one order to all columns and the tree, and takes the views' persistent indexes along so
// that selection and current cell stay with their rows.
void TGridModel::permute(const std::vector<int> &order)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    for (TGridColumnValues &values : m_values)
        values.Permute(order);
    m_tree.Permute(order);
    // The inverse of order, from old row to new: order 2,0,1 gives 1,2,0, so what was row 0 is now
    // row 1.
    std::vector<int> newRow(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newRow[size_t(order[i])] = int(i);
    // Read after the first signal, because views may create persistent indexes in response to it.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex &index : persistent)
        moved.append(this->index(newRow[size_t(index.row())], index.column()));
    changePersistentIndexList(persistent, moved);
    invalidateKeys();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The column must hold numbers and the row must exist, as only the list of the column's own kind
// has values; the other setters have the same rule for their kinds. Writing an equal value sends
// no signal.
void TGridModel::SetNumber(int column, int row, double value)
{
    double &stored = values(column).Numbers[size_t(row)];
    if (stored == value)
        return;
    stored = value;
    cellChanged(column, row);
}

void TGridModel::SetText(int column, int row, const QString &value)
{
    QString &stored = values(column).Texts[size_t(row)];
    if (stored == value)
        return;
    // Must come before the assignment, while stored still holds the old key.
    if (column == m_keyColumn)
        keyChanged(row, stored, value);
    stored = value;
    cellChanged(column, row);
}

void TGridModel::SetChecked(int column, int row, bool value)
{
    char &stored = values(column).Checks[size_t(row)];
    if ((stored != 0) == value)
        return;
    stored = value ? 1 : 0;
    // The early return above lets only real flips through, so the count moves by exactly one and
    // stays equal to the number of checked rows.
    m_checkedCounts[size_t(column)] += value ? 1 : -1;
    cellChanged(column, row);
}

void TGridModel::SetImageIndex(int column, int row, int value)
{
    int &stored = values(column).Images[size_t(row)];
    if (stored == value)
        return;
    stored = value;
    cellChanged(column, row);
}

QString TGridModel::CellText(int column, int row) const
{
    const TGridColumn &def = m_columns[column];
    switch (def.Kind) {
    case gckNumber: {
        const double value = Number(column, row);
        // Without a formatter the number is written in the default locale's style with the
        // column's fixed number of decimals.
        return def.Formatter ? def.Formatter(value) : QLocale().toString(value, 'f', def.Precision);
    }
    case gckText:
    case gckTree:
        return Text(column, row);
    case gckCheckBox:
    case gckImage:
        break;
    }
    return {};
}

void TGridModel::cellChanged(int column, int row)
{
    // Views do not know this row yet and will read its value when it is announced.
    if (row >= m_announcedRows)
        return;
    // Changes in a bracket grow one range of rows: changes in rows 3 and 90 are later announced as
    // 3 to 90 across all columns.
    if (m_updateCount > 0) {
        m_changedFirst = m_changedFirst < 0 ? row : std::min(m_changedFirst, row);
        m_changedLast = std::max(m_changedLast, row);
        return;
    }
    const QModelIndex cell = index(row, column);
    Q_EMIT dataChanged(cell, cell);
}

void TGridModel::SetKeyColumn(int column)
{
    // A column of another kind, tree columns included, turns the lookup off with -1.
    m_keyColumn = m_columns.IsValidIndex(column) && values(column).Kind() == gckText ? column : -1;
    m_keys.clear();
    invalidateKeys();
}

// Keeps a valid index up to date for one changed text, so filling a grid row by row needs no
// rebuild. An index already dropped is left for FindRow.
void TGridModel::keyChanged(int row, const QString &oldKey, const QString &newKey)
{
    if (!m_keysValid)
        return;
    // Another row may hold the old key too: only a rebuild can tell which row comes first.
    if (!oldKey.isEmpty() && m_keys.value(oldKey, -1) == row) {
        invalidateKeys();
        return;
    }
    if (newKey.isEmpty())
        return;
    const auto it = m_keys.find(newKey);
    if (it == m_keys.end())
        m_keys.insert(newKey, row);
    else if (*it > row)
        *it = row;
}

int TGridModel::FindRow(const QString &key) const
{
    if (m_keyColumn < 0 || key.isEmpty())
        return -1;
    if (!m_keysValid) {
        m_keys.clear();
        const std::deque<QString> &texts = values(m_keyColumn).Texts;
        m_keys.reserve(qsizetype(texts.size()));
        // Running backwards makes a later insert replace an earlier one: a key in rows 2 and 5 is
        // stored as 5, then overwritten with 2, the first row.
        for (int row = RowCount() - 1; row >= 0; --row)
            if (!texts[size_t(row)].isEmpty())
                m_keys.insert(texts[size_t(row)], row);
        m_keysValid = true;
    }
    return m_keys.value(key, -1);
}

void TGridModel::SetExpanded(int row, bool expanded)
{
    if (!IsValidRow(row) || m_tree.Expanded(row) == expanded)
        return;
    m_tree.SetExpanded(row, expanded);
    // Every child row is reported, also one that stays hidden (itself or under a collapsed row).
    std::vector<int> children(size_t(m_tree.SubtreeEnd(row) - row - 1));
    std::iota(children.begin(), children.end(), row + 1);
    emitShown(children);
}

void TGridModel::SetRowVisible(int row, bool visible)
{
    if (IsValidRow(row))
        emitShown(m_tree.SetVisible(row, visible));
}

// The tree must already be changed, since the state sent with each row is read from it here.
void TGridModel::emitShown(const std::vector<int> &rows)
{
    for (const int row : rows)
        Q_EMIT rowShownChanged(row, m_tree.Shown(row));
}

qint64 TGridModel::MemoryUsed() const
{
    qint64 bytes = qint64(m_tree.Count()) * 2;
    for (const TGridColumnValues &values : m_values)
        bytes += values.MemoryUsed();
    return bytes;
}

// Answers with the announced count, not the stored one, so views never meet rows they were not
// told about. A valid parent has no rows, as Qt sees a flat table and the tree stays inside the
// model.
int TGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_announcedRows;
}

int TGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.Count();
}

QVariant TGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !IsValidRow(index.row()))
        return {};
    const int column = index.column();
    const int row = index.row();
    const TGridColumnKind kind = m_columns[column].Kind;
    switch (role) {
    case Qt::DisplayRole:
        return CellText(column, row);
    // Editors get the raw value, not the formatted text; an image index is available through this
    // role alone, its display text being empty.
    case Qt::EditRole:
        switch (kind) {
        case gckNumber:
            return Number(column, row);
        case gckText:
        case gckTree:
            return Text(column, row);
        case gckCheckBox:
            return Checked(column, row);
        case gckImage:
            return ImageIndex(column, row);
        }
        break;
    case Qt::CheckStateRole:
        if (kind == gckCheckBox)
            return Checked(column, row) ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[column].Alignment);
    default:
        break;
    }
    return {};
}

bool TGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !IsValidRow(index.row()))
        return false;
    const int column = index.column();
    const int row = index.row();
    const TGridColumnKind kind = m_columns[column].Kind;
    if (role == Qt::CheckStateRole && kind == gckCheckBox) {
        // A partially checked state is stored as unchecked.
        SetChecked(column, row, value.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    switch (kind) {
    case gckNumber: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Text that is not a number is refused and the old value stays.
        if (ok)
            SetNumber(column, row, number);
        return ok;
    }
    case gckText:
    case gckTree:
        SetText(column, row, value.toString());
        return true;
    case gckCheckBox:
        SetChecked(column, row, value.toBool());
        return true;
    case gckImage:
        SetImageIndex(column, row, value.toInt());
        return true;
    }
    return false;
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TGridColumn &column = m_columns[index.column()];
    if (column.Kind == gckCheckBox)
        result |= Qt::ItemIsUserCheckable;
    // Check boxes are toggled through the checkable flag instead, and tree and image columns get
    // no editor even when marked editable.
    if (column.Editable && (column.Kind == gckText || column.Kind == gckNumber))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_columns.IsValidIndex(section))
        return m_columns[section].Header;
    return {};
}
