/*
 * Columns keep the index they got when added; only their display order changes. m_order maps a
 * position to an index, and the Position stored in m_layout is the reverse mapping, so both must
 * change together. Changes to the layout end in layoutChanged(), which calls the handler if one is
 * set.
 */
#include "components/gridcolumns.h"

#include <algorithm>
#include <utility>

int TGridColumns::Add(const TGridColumn &column, int width, bool visible)
{
    const int index = Count();
    m_columns.push_back(column);
    // A new column goes last, where its position equals its index.
    m_layout.push_back({std::max(width, 0), index, visible});
    m_order.push_back(index);
    layoutChanged();
    return index;
}

int TGridColumns::IndexOf(const QString &name) const
{
    const auto it = std::find_if(m_columns.begin(), m_columns.end(),
                                 [&name](const TGridColumn &column) { return column.Name == name; });
    return it == m_columns.end() ? -1 : int(it - m_columns.begin());
}

void TGridColumns::SetWidth(int index, int width)
{
    width = std::max(width, 0);
    if (m_layout[size_t(index)].Width == width)
        return;
    m_layout[size_t(index)].Width = width;
    layoutChanged();
}

void TGridColumns::SetVisible(int index, bool visible)
{
    if (m_layout[size_t(index)].Visible == visible)
        return;
    m_layout[size_t(index)].Visible = visible;
    layoutChanged();
}

void TGridColumns::SetPosition(int index, int position)
{
    position = std::clamp(position, 0, Count() - 1);
    const int from = Position(index);
    if (from == position)
        return;
    m_order.erase(m_order.begin() + from);
    // The position counts after the removal: moving column 0 to position 2 in 0 1 2 3 leaves 1 2 3
    // and then gives 1 2 0 3.
    m_order.insert(m_order.begin() + position, index);
    renumberPositions();
    layoutChanged();
}

int TGridColumns::LastVisibleColumn() const
{
    // Searches from the right in display order, not in index order.
    const auto it = std::find_if(m_order.rbegin(), m_order.rend(), [this](int index) { return Visible(index); });
    return it == m_order.rend() ? -1 : *it;
}

void TGridColumns::SetState(int index, const TGridColumnState &state)
{
    // One notification for the three values.
    const std::function<void()> handler = std::exchange(OnLayoutChange, nullptr);
    // The handler is empty during these three calls, so their own notifications reach nobody.
    SetWidth(index, state.Width);
    SetVisible(index, state.Visible);
    SetPosition(index, state.Position);
    OnLayoutChange = handler;
    // Reports once even when the state equals the current one.
    layoutChanged();
}

void TGridColumns::renumberPositions()
{
    for (size_t position = 0; position < m_order.size(); ++position)
        m_layout[size_t(m_order[position])].Position = int(position);
}

void TGridColumns::layoutChanged()
{
    if (OnLayoutChange)
        OnLayoutChange();
}
