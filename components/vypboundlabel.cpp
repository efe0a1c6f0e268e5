/*
 * Keeps a label's size in step with what it shows. The content setters let QLabel store the new
 * value first and then call AdjustBounds, which measures, resizes and notifies the owner through
 * OnAdjustBounds; a font change takes the same path through changeEvent.
 */
#include "components/vypboundlabel.h"

#include <QEvent>

TVypControlBoundLabel::TVypControlBoundLabel(QWidget *owner, const QString &name)
    : QLabel(owner ? owner->parentWidget() : nullptr), m_owner(owner)
{
    setObjectName(name);
    // This already runs AdjustBounds, but OnAdjustBounds is still unassigned, so the owner gets no
    // call for the initial size.
    SetCaption(owner ? owner->objectName() : QString());
}

void TVypControlBoundLabel::SetCaption(const QString &value)
{
    setText(value);
}

void TVypControlBoundLabel::setText(const QString &text)
{
    QLabel::setText(text);
    AdjustBounds();
}

void TVypControlBoundLabel::setNum(int number)
{
    QLabel::setNum(number);
    AdjustBounds();
}

void TVypControlBoundLabel::setNum(double number)
{
    QLabel::setNum(number);
    AdjustBounds();
}

void TVypControlBoundLabel::clear()
{
    QLabel::clear();
    AdjustBounds();
}

void TVypControlBoundLabel::setWordWrap(bool on)
{
    QLabel::setWordWrap(on);
    AdjustBounds();
}

void TVypControlBoundLabel::setIndent(int indent)
{
    QLabel::setIndent(indent);
    AdjustBounds();
}

void TVypControlBoundLabel::setMargin(int margin)
{
    QLabel::setMargin(margin);
    AdjustBounds();
}

void TVypControlBoundLabel::setTextFormat(Qt::TextFormat format)
{
    QLabel::setTextFormat(format);
    AdjustBounds();
}

// Sends no OnAdjustBounds. A word-wrapping label keeps this width at the next AdjustBounds;
// otherwise sizeHint replaces it.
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
    // The base class goes first, so that the measuring below sees the new font.
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
