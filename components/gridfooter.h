#pragma once

#include "base/rects.h"

#include <QWidget>

class TNextGrid;

// The strip below a grid's body: a splitter line across the top, then the bottom corner box
// under the indicator column and one footer cell per visible column, placed exactly where the
// header places the column (width, order, horizontal scroll), each with its caption and, with
// grid lines, a bottom and right line in the footer-line colour.
class TGridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit TGridFooter(TNextGrid *grid);

    // Height of the splitter strip above the footer cells.
    static constexpr int SplitterHeight = 2;

    // A column's footer cell in the footer's coordinates; empty for a hidden column.
    [[nodiscard]] TRect CellRect(int column) const;
    [[nodiscard]] TRect CornerBoxRect() const;
    [[nodiscard]] TRect SplitterRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCell(QPainter &painter, int column) const;

    TNextGrid *m_grid;
};
