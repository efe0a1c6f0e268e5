/*
 * Stacks a line over a horizontal row with no gap between them, so a window only has to fill the
 * row. A hidden line takes no room in the layout, and the row then moves up.
 */
#include "components/bottompanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TBottomPanel::TBottomPanel(QWidget *parent, const QMargins &rowMargins) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnBottom"));
    m_topBorder = new QFrame(this);
    m_topBorder->setObjectName(QStringLiteral("pnBottomTopBorder"));
    m_topBorder->setFrameShape(QFrame::HLine);
    m_topBorder->setFrameShadow(QFrame::Plain);
    m_topBorder->setForegroundRole(QPalette::Mid);
    // Created without a parent: addLayout below gives it to the panel's layout, which owns it from
    // then on.
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(rowMargins);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topBorder);
    layout->addLayout(m_row);
}

void TBottomPanel::SetTopBorderVisible(bool visible)
{
    m_topBorder->setVisible(visible);
}
