/*
 * Painting drives everything here: each paint measures the text anew, brings the hint in line with
 * the result, and then either leaves the drawing to QLabel or draws the shortened text itself. No
 * resize or text change has to be tracked separately.
 */
#include "components/elidedlabel.h"

#include "components/htmlentities.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

void TCutTextHint::Update(QWidget &control, bool cut, const QString &wholeText)
{
    const QString current = control.toolTip();
    // A hint that is neither empty nor the one set last came from elsewhere. Once it is cleared,
    // this object takes over again.
    if (!current.isEmpty() && current != m_shown)
        return;
    // Hints are marked-up texts: a name holding "<B>" or "&amp;" is shown as it is.
    const QString hint = cut ? EscapeHtmlEntities(wholeText) : QString();
    m_shown = hint;
    // Runs on every paint, so an unchanged hint is not set again.
    if (current != hint)
        control.setToolTip(hint);
}

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent) {}

bool TElidedLabel::mayElide() const
{
    if (wordWrap() || !pixmap().isNull())
        return false;
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

QRect TElidedLabel::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool TElidedLabel::Elided() const
{
    return mayElide() && fontMetrics().horizontalAdvance(text()) > textRect().width();
}

QString TElidedLabel::ShownText() const
{
    return Elided() ? fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width()) : text();
}

void TElidedLabel::paintEvent(QPaintEvent *event)
{
    const bool elided = Elided();
    m_hint.Update(*this, elided, text());
    if (!elided) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel's own painting is bypassed on this path, so the frame has to be drawn here.
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}
