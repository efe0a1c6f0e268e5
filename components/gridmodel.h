#pragma once

#include "components/gridcolumns.h"
#include "components/gridtree.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <deque>
#include <vector>

// The values of one column, kept as values of the column's kind: numbers, texts (text and
// tree columns), check marks or image indexes. The values sit in blocks that never move while
// rows are added, so filling touches each byte of memory once.
class TGridColumnValues
{
public:
    explicit TGridColumnValues(const TGridColumn &column);

    [[nodiscard]] TGridColumnKind Kind() const { return m_kind; }
    void Insert(int row, int count);
    void Compact(const std::vector<char> &keep);
    void Permute(const std::vector<int> &order);
    void MoveRow(int from, int to);
    void Clear();
    // Bytes held for the rows, text contents included (block overhead left out).
    [[nodiscard]] qint64 MemoryUsed() const;

    std::deque<double> Numbers;
    std::deque<QString> Texts;
    std::deque<char> Checks;
    std::deque<int> Images;

private:
    TGridColumnKind m_kind;
    double m_defaultNumber;
};

// The rows of a grid: typed values per column, the tree of the rows, the checked count of every
// check-box column, a path index over one text column and the sorted column.
//
// Row operations are batched: between BeginUpdate and EndUpdate, rows added at the end and
// changed values are announced to views once, at the closing EndUpdate, so filling thousands
// of rows costs no per-row signal. Any other row operation inside a bracket first announces
// the rows added so far. RowCount() is always the stored count.
class TGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TGridModel(QObject *parent = nullptr);

    [[nodiscard]] TGridColumns &Columns() { return m_columns; }
    [[nodiscard]] const TGridColumns &Columns() const { return m_columns; }
    // Adds a column; existing rows get its default value. Returns its index.
    int AddColumn(const TGridColumn &column, int width = DefaultGridColumnWidth, bool visible = true);

    void BeginUpdate();
    void EndUpdate();

    [[nodiscard]] int RowCount() const { return m_tree.Count(); }
    [[nodiscard]] bool IsValidRow(int row) const { return row >= 0 && row < RowCount(); }
    // Appends count root rows with the columns' default values; returns the first new row.
    int AddRows(int count);
    int AddRow() { return AddRows(1); }
    // Inserts root rows before row (RowCount() appends); before a row of a subtree they go
    // before the subtree's root row. Returns the first new row.
    int InsertRows(int row, int count);
    // Adds a row as the last child of parent (or a root row for -1); returns its index.
    int AddChildRow(int parent);
    // Deletes the rows listed, each with its subtree (any order; invalid and repeated indexes
    // are ignored), in one pass.
    void DeleteRows(std::vector<int> rows);
    void DeleteRow(int row) { DeleteRows({row}); }
    void ClearRows();
    // Moves a root row without children to another index; false when it cannot move, also
    // when it would land inside another row's subtree.
    bool MoveRow(int from, int to);
    // A stable sort of every row by the column's values: texts alphabetically, numbers
    // numerically, check marks false before true, images by index. A grid with tree rows is
    // not sorted. Returns whether it sorted.
    bool SortColumn(int column, bool ascending);
    [[nodiscard]] int SortedColumn() const { return m_sortedColumn; }
    [[nodiscard]] bool SortAscending() const { return m_sortAscending; }

    [[nodiscard]] double Number(int column, int row) const { return values(column).Numbers[size_t(row)]; }
    void SetNumber(int column, int row, double value);
    [[nodiscard]] const QString &Text(int column, int row) const { return values(column).Texts[size_t(row)]; }
    void SetText(int column, int row, const QString &value);
    [[nodiscard]] bool Checked(int column, int row) const { return values(column).Checks[size_t(row)] != 0; }
    void SetChecked(int column, int row, bool value);
    [[nodiscard]] int ImageIndex(int column, int row) const { return values(column).Images[size_t(row)]; }
    void SetImageIndex(int column, int row, int value);
    // The shown text of a cell: a number through the column's formatter, a text as it is, empty
    // for check boxes and images.
    [[nodiscard]] QString CellText(int column, int row) const;

    [[nodiscard]] int CheckedCount(int column) const { return m_checkedCounts[size_t(column)]; }

    // The column whose exact texts FindRow looks up (-1: none).
    void SetKeyColumn(int column);
    [[nodiscard]] int KeyColumn() const { return m_keyColumn; }
    // The first row whose key-column text equals key, or -1. Empty keys are not indexed.
    [[nodiscard]] int FindRow(const QString &key) const;

    [[nodiscard]] const TGridTree &Tree() const { return m_tree; }
    void SetExpanded(int row, bool expanded);
    void SetRowVisible(int row, bool visible);

    // Bytes the rows hold.
    [[nodiscard]] qint64 MemoryUsed() const;

    // QAbstractItemModel
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A row was shown or hidden: its visibility was set, or a child row was added; expanding or
    // collapsing a parent sends it for every row of its subtree, changed or not.
    void rowShownChanged(int row, bool shown);
    // A row was deleted (also by ClearRows); row is its index before the deletion. Sent last row
    // first.
    void rowDeleted(int row);

private:
    [[nodiscard]] const TGridColumnValues &values(int column) const { return m_values[size_t(column)]; }
    [[nodiscard]] TGridColumnValues &values(int column) { return m_values[size_t(column)]; }
    void insertRowsAt(int row, int count, int level);
    void cellChanged(int column, int row);
    void announceAddedRows();
    void invalidateKeys() const { m_keysValid = false; }
    void keyChanged(int row, const QString &oldKey, const QString &newKey);
    void permute(const std::vector<int> &order);
    [[nodiscard]] std::vector<int> sortedOrder(int column, bool ascending) const;
    void emitShown(const std::vector<int> &rows);

    TGridColumns m_columns;
    std::vector<TGridColumnValues> m_values;
    TGridTree m_tree;
    std::vector<int> m_checkedCounts;
    int m_sortedColumn = -1;
    bool m_sortAscending = true;

    int m_keyColumn = -1;
    mutable QHash<QString, int> m_keys;
    mutable bool m_keysValid = true;

    int m_updateCount = 0;
    int m_announcedRows = 0;
    int m_changedFirst = -1;
    int m_changedLast = -1;
};
