#include "components/headerpanel.h"

#include "base/colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include <cmath>

namespace {

constexpr int CaptionIndent = 8;

// The application palette's text colour (not the panel's own, which the last style chose) made
// readable on background.
QColor readableText(const QWidget &widget, TColor background)
{
    const QColor text = QApplication::palette(&widget).color(QPalette::WindowText);
    const TColor paletteText = RGBToColor(quint8(text.red()), quint8(text.green()), quint8(text.blue()));
    return TColorToQColor(ReadableTextColor(background, paletteText));
}

// A disabled text reads dimmer: halfway from the text toward the body it is written on.
QColor dimmed(const QColor &text, const QColor &body)
{
    const auto half = [](int a, int b) { return int(std::nearbyint((a + b) / 2.0)); };
    return {half(text.red(), body.red()), half(text.green(), body.green()), half(text.blue(), body.blue())};
}

} // namespace

THeaderPanel::THeaderPanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    setContentsMargins(1, m_headerHeight, 1, 1);
    applyTextPalette();
}

void THeaderPanel::SetHeaderHeight(int value)
{
    m_headerHeight = value;
    setContentsMargins(1, m_headerHeight, 1, 1);
    update();
}

void THeaderPanel::SetCaption(const QString &value)
{
    m_caption = value;
    update();
}

void THeaderPanel::SetColors(TColor color, TColor headerColor, TColor borderColor)
{
    m_color = color;
    m_headerColor = headerColor;
    m_borderColor = borderColor;
    applyTextPalette();
    update();
}

void THeaderPanel::applyTextPalette()
{
    // The designed colours are fixed for a light desktop and a style's for its own palette: the
    // text keeps the palette's colour only where it reads on the body.
    // Only the texts written straight on the body: edits, lists and spin boxes keep the window's
    // palette, their own background included.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        applyTextPalette(*child);
}

void THeaderPanel::applyTextPalette(QWidget &child) const
{
    if (!qobject_cast<QLabel *>(&child) && !qobject_cast<QCheckBox *>(&child) && !qobject_cast<QRadioButton *>(&child))
        return;
    QPalette p; // only this role: the others follow the window's palette
    const QColor text = readableText(*this, m_color);
    p.setColor(QPalette::Active, QPalette::WindowText, text);
    p.setColor(QPalette::Inactive, QPalette::WindowText, text);
    p.setColor(QPalette::Disabled, QPalette::WindowText, dimmed(text, TColorToQColor(m_color)));
    child.setPalette(p);
}

bool THeaderPanel::event(QEvent *event)
{
    if (event->type() == QEvent::ChildPolished)
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            applyTextPalette(*child);
    return QWidget::event(event);
}

void THeaderPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyTextPalette();
    QWidget::changeEvent(event);
}

void THeaderPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect whole = rect();
    painter.fillRect(whole, TColorToQColor(m_color));
    const QRect band(0, 0, width(), m_headerHeight);
    painter.fillRect(band, TColorToQColor(m_headerColor));
    painter.setPen(TColorToQColor(m_borderColor));
    painter.drawRect(whole.adjusted(0, 0, -1, -1));
    painter.drawLine(band.bottomLeft(), band.bottomRight());

    QFont captionFont = font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(readableText(*this, m_headerColor));
    painter.drawText(band.adjusted(CaptionIndent, 0, -CaptionIndent, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}
