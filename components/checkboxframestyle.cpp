/*
 * Lets the wrapped style paint first and then, for Fusion's check boxes, strokes the frame again
 * in the text colour. The two functions at the end build such a wrapper by name and look through
 * it for the name of the style inside.
 */
#include "components/checkboxframestyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

TCheckBoxFrameStyle::TCheckBoxFrameStyle(QStyle *base) : QProxyStyle(base) {}

void TCheckBoxFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Both flags are needed: a box that has focus without the keyboard flag still gets the
    // text-coloured frame.
    const bool focusShown = option->state.testFlag(State_HasFocus) && option->state.testFlag(State_KeyboardFocusChange);
    if (element != PE_IndicatorCheckBox || focusShown
        || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    // Fusion strokes a one-pixel outline half a pixel inside the box: the same stroke over it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1));
    painter->drawRect(QRectF(option->rect.adjusted(0, 0, -1, -1)));
    painter->restore();
}

QString DrawingStyleName(const QStyle &style)
{
    if (const auto *frames = qobject_cast<const TCheckBoxFrameStyle *>(&style))
        return frames->baseStyle()->name();
    return style.name();
}

QStyle *CreateCheckBoxFrameStyle(const QString &name)
{
    QStyle *base = QStyleFactory::create(name);
    // A null base would make QProxyStyle fall back to a default style, so an unknown name has to
    // stop here.
    return base ? new TCheckBoxFrameStyle(base) : nullptr;
}
