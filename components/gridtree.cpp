/*
 * Keeps a tree of rows as two parallel byte arrays, levels and flags, where a subtree is the run
 * of deeper rows after its parent. Row operations edit both arrays alike, and m_treeRows counts
 * the rows with a level over 0. Expanding or hiding a row sets its own flag, then updateShown
 * recomputes the stored shown state of its subtree. Compact, Permute and MoveRow carry shown flags
 * along without recomputing them.
 */
#include "components/gridtree.h"

#include <algorithm>

void TGridTree::InsertRows(int row, int count, int level)
{
    // A level is stored in one byte: without the clamp 256 would wrap to 0, a root row.
    level = std::clamp(level, 0, 255);
    // The parent is the nearest row above at a lower level; a row without one is shown.
    int parent = level > 0 ? row - 1 : -1;
    // Below levels 0, 1, 2, 2 a new row of level 1 passes rows 3, 2 and 1 and stops at row 0.
    while (parent >= 0 && Level(parent) >= level)
        --parent;
    const bool shown = level == 0 || parent < 0 || ChildrenShown(parent);
    const quint8 flags = ExpandedFlag | VisibleFlag | (shown ? ShownFlag : 0);
    m_level.insert(m_level.begin() + row, size_t(count), quint8(level));
    m_flags.insert(m_flags.begin() + row, size_t(count), flags);
    if (level > 0)
        m_treeRows += count;
}

void TGridTree::Compact(const std::vector<char> &keep)
{
    // out never passes in, so copying down in place overwrites no row still to be read.
    size_t out = 0;
    for (size_t in = 0; in < m_level.size(); ++in) {
        if (!keep[in]) {
            if (m_level[in] > 0)
                --m_treeRows;
            continue;
        }
        m_level[out] = m_level[in];
        m_flags[out] = m_flags[in];
        ++out;
    }
    m_level.resize(out);
    m_flags.resize(out);
}

void TGridTree::Permute(const std::vector<int> &order)
{
    std::vector<quint8> level(order.size());
    std::vector<quint8> flags(order.size());
    // order must name each old row exactly once, since m_treeRows is not recounted here.
    for (size_t i = 0; i < order.size(); ++i) {
        level[i] = m_level[size_t(order[i])];
        flags[i] = m_flags[size_t(order[i])];
    }
    m_level.swap(level);
    m_flags.swap(flags);
}

void TGridTree::MoveRow(int from, int to)
{
    const auto rotate = [from, to](std::vector<quint8> &values) {
        // Moving row 1 to 3 turns A B C D into A C D B; moving 3 to 1 gives A D B C.
        if (from < to)
            std::rotate(values.begin() + from, values.begin() + from + 1, values.begin() + to + 1);
        else
            std::rotate(values.begin() + to, values.begin() + from, values.begin() + from + 1);
    };
    rotate(m_level);
    rotate(m_flags);
}

void TGridTree::Clear()
{
    m_level.clear();
    m_flags.clear();
    m_treeRows = 0;
}

bool TGridTree::HasChildren(int row) const
{
    return row + 1 < Count() && Level(row + 1) > Level(row);
}

int TGridTree::Parent(int row) const
{
    const int level = Level(row);
    for (int above = row - 1; above >= 0 && level > 0; --above)
        if (Level(above) < level)
            return above;
    return -1;
}

int TGridTree::SubtreeEnd(int row) const
{
    const int level = Level(row);
    int end = row + 1;
    while (end < Count() && Level(end) > level)
        ++end;
    return end;
}

std::vector<int> TGridTree::SetExpanded(int row, bool expanded)
{
    std::vector<int> changed;
    if (Expanded(row) == expanded)
        return changed;
    setFlag(row, ExpandedFlag, expanded);
    updateShown(row, changed);
    return changed;
}

std::vector<int> TGridTree::SetVisible(int row, bool visible)
{
    std::vector<int> changed;
    if (Visible(row) == visible)
        return changed;
    setFlag(row, VisibleFlag, visible);
    updateShown(row, changed);
    return changed;
}

void TGridTree::setFlag(int row, quint8 mask, bool on)
{
    quint8 &flags = m_flags[size_t(row)];
    flags = on ? quint8(flags | mask) : quint8(flags & ~mask);
}

void TGridTree::updateShown(int row, std::vector<int> &changed)
{
    const int parent = Parent(row);
    const int end = SubtreeEnd(row);
    // childrenShown[level]: whether the rows at that level below the current path are shown.
    std::vector<char> childrenShown(size_t(Level(row)) + 1, 0);
    // The walk starts at the row itself, so what its parent allows must be put in first.
    childrenShown[size_t(Level(row))] = parent < 0 || ChildrenShown(parent);
    for (int r = row; r < end; ++r) {
        const size_t level = Level(r);
        const bool shown = childrenShown[level] && Visible(r);
        if (shown != Shown(r)) {
            setFlag(r, ShownFlag, shown);
            changed.push_back(r);
        }
        if (childrenShown.size() < level + 2)
            childrenShown.resize(level + 2);
        // A hidden or collapsed row passes 0 down, which hides its children whatever their own
        // flags say.
        childrenShown[level + 1] = shown && Expanded(r);
    }
}
