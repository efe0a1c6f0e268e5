#pragma once

#include <QFrame>
#include <QMargins>

class QHBoxLayout;

// The button bar at the bottom of a window: a row for its controls under a one-pixel top border,
// which only the system look draws.
class TBottomPanel : public QFrame
{
    Q_OBJECT
public:
    // rowMargins: the room around the row of controls.
    TBottomPanel(QWidget *parent, const QMargins &rowMargins);

    // The row the window puts its label and buttons into.
    [[nodiscard]] QHBoxLayout *Row() const { return m_row; }
    void SetTopBorderVisible(bool visible);

private:
    QFrame *m_topBorder = nullptr;
    QHBoxLayout *m_row = nullptr;
};
