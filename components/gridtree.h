#pragma once

#include <QtGlobal>

#include <vector>

// The tree of a grid's rows, kept beside the row values: each row's level (0 for a root row),
// whether it is expanded, whether it is visible itself, and whether it is shown (visible, with
// every ancestor expanded and shown). The rows of a subtree follow their parent directly, so a
// subtree is a run of rows. A grid without tree rows has every row at level 0, shown.
class TGridTree
{
public:
    [[nodiscard]] int Count() const { return int(m_level.size()); }

    // New rows are expanded and visible; they are shown when their parent's children are.
    void InsertRows(int row, int count, int level);
    // Keeps the rows whose flag is set, in their order.
    void Compact(const std::vector<char> &keep);
    // Row i becomes old row order[i].
    void Permute(const std::vector<int> &order);
    void MoveRow(int from, int to);
    void Clear();

    [[nodiscard]] int Level(int row) const { return m_level[size_t(row)]; }
    [[nodiscard]] bool Expanded(int row) const { return flag(row, ExpandedFlag); }
    [[nodiscard]] bool Visible(int row) const { return flag(row, VisibleFlag); }
    [[nodiscard]] bool Shown(int row) const { return flag(row, ShownFlag); }
    [[nodiscard]] bool HasChildren(int row) const;
    [[nodiscard]] bool HasTreeRows() const { return m_treeRows > 0; }
    // The nearest row above at a lower level, or -1 for a root row.
    [[nodiscard]] int Parent(int row) const;
    // The first row after the row's subtree: where a new last child goes.
    [[nodiscard]] int SubtreeEnd(int row) const;
    // Whether rows added under this parent are shown at once.
    [[nodiscard]] bool ChildrenShown(int parent) const { return Shown(parent) && Expanded(parent); }

    // Each returns the rows whose shown state changed, top to bottom.
    std::vector<int> SetExpanded(int row, bool expanded);
    std::vector<int> SetVisible(int row, bool visible);

private:
    enum : quint8 { ExpandedFlag = 1, VisibleFlag = 2, ShownFlag = 4 };

    [[nodiscard]] bool flag(int row, quint8 mask) const { return (m_flags[size_t(row)] & mask) != 0; }
    void setFlag(int row, quint8 mask, bool on);
    // Shown state of the row and its subtree from the row's parent down; appends the changes.
    void updateShown(int row, std::vector<int> &changed);

    std::vector<quint8> m_level;
    std::vector<quint8> m_flags;
    int m_treeRows = 0;
};
