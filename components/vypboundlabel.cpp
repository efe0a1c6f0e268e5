#include "vypboundlabel.h"

#include <QEvent>

TVypControlBoundLabel::TVypControlBoundLabel(QWidget *owner, const QString &name)
    : QLabel(owner ? owner->parentWidget() : nullptr), m_owner(owner)
{
    setObjectName(name);
    SetCaption(owner ? owner->objectName() : QString());
}

void TVypControlBoundLabel::SetCaption(const QString &value)
{
    setText(value);
    AdjustBounds();
}

void TVypControlBoundLabel::SetWidth(int value)
{
    setGeometry(x(), y(), value, height());
}

void TVypControlBoundLabel::SetHeight(int value)
{
    setGeometry(x(), y(), width(), value);
}

void TVypControlBoundLabel::AdjustBounds()
{
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        resize(sizeHint());
    if (OnAdjustBounds)
        OnAdjustBounds(this);
}

void TVypControlBoundLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
