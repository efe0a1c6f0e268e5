/*
 * Paints a framed percentage bar whose filled part changes colour at fixed marks. The setters only
 * store their values and ask for a repaint; paintEvent works out the geometry anew from the stored
 * position, colours and current size.
 */
#include "core/levelprogressbar.h"

#include "base/colors.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

TLevelProgressBar::TLevelProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TLevelProgressBar::SetPosition(int value)
{
    // Clamped before the comparison, so 150 on a bar already at 100 counts as unchanged and causes
    // no repaint.
    value = std::clamp(value, 0, 100);
    if (value == m_position)
        return;
    m_position = value;
    update();
}

void TLevelProgressBar::SetColors(TColor background, TColor border, const std::array<TLevelColors, 3> &levels)
{
    m_background = background;
    m_border = border;
    m_levels = levels;
    update();
}

QSize TLevelProgressBar::sizeHint() const
{
    // The vertical size policy is Fixed, so this height, which follows the font, is the one
    // layouts keep; the width is only a preference.
    return {200, fontMetrics().height() + 8};
}

void TLevelProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor border = m_border == clNone ? palette().color(QPalette::Mid) : TColorToQColor(m_border);
    const QColor background = m_background == clNone ? palette().color(QPalette::Base) : TColorToQColor(m_background);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the frame
    // is shrunk to stay inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(border);
    painter.setBrush(background);
    painter.drawRect(frame);

    const QRect inner = rect().adjusted(2, 2, -2, -2);
    const int filled = inner.width() * m_position / 100;
    const std::array<int, 4> marks{0, Level1Percent, Level2Percent, 100};
    // With an inner width of 200 and position 80, filled is 160: the first level covers 0 to 140,
    // the second 140 to 160, and the third would start at 180, so the loop ends. Later levels
    // start further right still, so none can be visible after the first empty one.
    for (size_t level = 0; level < m_levels.size(); ++level) {
        const int left = inner.left() + inner.width() * marks[level] / 100;
        const int right = inner.left() + std::min(filled, inner.width() * marks[level + 1] / 100);
        if (right <= left)
            break;
        QLinearGradient gradient(0, inner.top(), 0, inner.bottom());
        gradient.setColorAt(0, TColorToQColor(m_levels[level].Light));
        gradient.setColorAt(1, TColorToQColor(m_levels[level].Dark));
        painter.fillRect(QRect(left, inner.top(), right - left, inner.height()), gradient);
    }
}
