#include "components/vypstyleservices.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

TVypStyleServices *installed = nullptr;

QStyle *WidgetStyle(const QWidget *widget)
{
    return widget ? widget->style() : QApplication::style();
}

QStyleOptionButton ButtonOption(const QWidget *widget, const TRect &rect, TStyledButtonState state)
{
    QStyleOptionButton option;
    if (widget)
        option.initFrom(widget);
    option.rect = TRectToQRect(rect);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    option.state |= QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    switch (state) {
    case sbsHot:
        option.state |= QStyle::State_MouseOver;
        break;
    case sbsPressed:
        option.state |= QStyle::State_Sunken;
        option.state &= ~QStyle::State_Raised;
        break;
    case sbsDefaulted:
        option.features |= QStyleOptionButton::DefaultButton;
        break;
    case sbsDisabled:
        option.state &= ~QStyle::State_Enabled;
        break;
    case sbsNormal:
        break;
    }
    if (state != sbsDisabled)
        option.state |= QStyle::State_Enabled;
    return option;
}

} // namespace

TVypStyleServices::~TVypStyleServices() = default;

QString TVypStyleServices::Name() const
{
    return QStringLiteral("Windows");
}

bool TVypStyleServices::IsStyled() const
{
    const QString name = Name().trimmed();
    return !name.isEmpty() && name.compare(QStringLiteral("Windows"), Qt::CaseInsensitive) != 0;
}

TColor TVypStyleServices::PanelColor() const
{
    return clNone;
}

TColor TVypStyleServices::PanelHighlightColor() const
{
    return clNone;
}

TColor TVypStyleServices::PanelShadowColor() const
{
    return clNone;
}

TColor TVypStyleServices::ButtonTextColor(TStyledButtonState) const
{
    return clNone;
}

void TVypStyleServices::DrawButton(QPainter &painter, const QWidget *widget, const TRect &rect,
                                   TStyledButtonState state) const
{
    DrawSystemButton(painter, widget, rect, state);
}

TRect TVypStyleServices::ButtonContentRect(const QWidget *widget, const TRect &rect) const
{
    return SystemButtonContentRect(widget, rect);
}

TVypStyleServices &TVypStyleServices::instance()
{
    static TVypStyleServices defaults;
    return installed ? *installed : defaults;
}

TVypStyleServices *TVypStyleServices::setInstance(TVypStyleServices *services)
{
    TVypStyleServices *previous = installed;
    installed = services;
    return previous;
}

bool IsStyledElement(TStyleElements elements, TStyleElement element)
{
    return elements.testFlag(element) && StyleServices().IsStyled();
}

void DrawSystemButton(QPainter &painter, const QWidget *widget, const TRect &rect, TStyledButtonState state)
{
    if (IsRectEmpty(rect))
        return;
    const QStyleOptionButton option = ButtonOption(widget, rect, state);
    WidgetStyle(widget)->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, widget);
}

TRect SystemButtonContentRect(const QWidget *widget, const TRect &rect)
{
    const QStyleOptionButton option = ButtonOption(widget, rect, sbsNormal);
    return QRectToTRect(WidgetStyle(widget)->subElementRect(QStyle::SE_PushButtonContents, &option, widget));
}
