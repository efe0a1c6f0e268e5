#pragma once

#include "base/tcolor.h"

#include <QString>
#include <Qt>

#include <functional>
#include <vector>

// What a grid column holds and how its cells are drawn.
enum TGridColumnKind : quint8 { gckNumber, gckText, gckCheckBox, gckImage, gckTree };

// The shown text of a number cell; an empty formatter shows the value with the column's precision.
using TGridNumberFormatter = std::function<QString(double value)>;

// The width a column has unless it is given one.
inline constexpr int DefaultGridColumnWidth = 64;

// One column's kind and look. Its width, position and visibility are layout, kept by
// TGridColumns so that the header and the footer follow every change.
struct TGridColumn
{
    QString Name;
    TGridColumnKind Kind = gckText;
    QString Header;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool Bold = false;
    bool Sortable = true;
    bool Editable = false;
    // A fixed-size column cannot be resized by the user.
    bool FixedSize = false;
    // Number columns: decimals of the default formatting, the value of a new row, the formatter.
    int Precision = 0;
    double DefaultNumber = 0;
    TGridNumberFormatter Formatter;
    TColor Color = clWindow;
    TColor FontColor = clWindowText;
    TColor HeaderColor = clBtnFace;
    TColor HeaderFontColor = clWindowText;
    TColor FooterColor = clBtnFace;
    TColor FooterFontColor = clWindowText;
    QString FooterCaption;
};

// The layout of one column as the settings file keeps it.
struct TGridColumnState
{
    int Width = DefaultGridColumnWidth;
    int Position = 0;
    bool Visible = true;

    friend bool operator==(const TGridColumnState &, const TGridColumnState &) = default;
};

// The columns of a grid in their design order (the column index never changes once added),
// with the layout the user changes: widths, positions (the order on screen) and visibility.
// OnLayoutChange runs after every change of the layout.
class TGridColumns
{
public:
    // Appends a column at the last position; returns its index.
    int Add(const TGridColumn &column, int width = DefaultGridColumnWidth, bool visible = true);

    [[nodiscard]] int Count() const { return int(m_columns.size()); }
    [[nodiscard]] bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    [[nodiscard]] const TGridColumn &operator[](int index) const { return m_columns[size_t(index)]; }
    [[nodiscard]] TGridColumn &operator[](int index) { return m_columns[size_t(index)]; }
    // The index of the column of that name, or -1.
    [[nodiscard]] int IndexOf(const QString &name) const;

    [[nodiscard]] int Width(int index) const { return m_layout[size_t(index)].Width; }
    // Widths below 0 count as 0.
    void SetWidth(int index, int width);
    [[nodiscard]] bool Visible(int index) const { return m_layout[size_t(index)].Visible; }
    void SetVisible(int index, bool visible);
    // The place on screen, counted from 0 over all columns (hidden ones too).
    [[nodiscard]] int Position(int index) const { return m_layout[size_t(index)].Position; }
    // Moves the column to the position (clamped to the columns); the others keep their order.
    void SetPosition(int index, int position);
    // The column at a position.
    [[nodiscard]] int ColumnAt(int position) const { return m_order[size_t(position)]; }
    // The visible column shown last, or -1.
    [[nodiscard]] int LastVisibleColumn() const;

    [[nodiscard]] TGridColumnState State(int index) const { return m_layout[size_t(index)]; }
    void SetState(int index, const TGridColumnState &state);

    std::function<void()> OnLayoutChange;

private:
    void layoutChanged();
    void renumberPositions();

    std::vector<TGridColumn> m_columns;
    std::vector<TGridColumnState> m_layout;
    std::vector<int> m_order;
};
