/*
 * Measures a name and a value text, places them on one line and paints them from the stored
 * result. Setters go one of two ways: a value that moves the parts runs relayout(), one that
 * alters just the look asks for a repaint. relayout() collects the members into a
 * TDoubleLabelInput, lets CalcDoubleLabelGeometry() work from that alone, and keeps the result in
 * m_geometry. paintEvent() and sizeHint() read m_geometry and measure nothing, so a new member
 * that affects sizes has to lead to relayout().
 */
#include "components/vypdoublelabel.h"

#include "components/vypcanvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

TDoubleLabelGeometry CalcDoubleLabelGeometry(const TDoubleLabelInput &input)
{
    const QFontMetrics leftMetrics(input.LeftFont);
    const QFontMetrics rightMetrics(input.RightFont);
    const int leftHeight = leftMetrics.height();
    const int leftWidth = input.Caption.isEmpty() ? 0 : leftMetrics.horizontalAdvance(input.Caption);
    const int rightHeight = rightMetrics.height();
    const int rightWidth = input.RightText.isEmpty() ? 0 : rightMetrics.horizontalAdvance(input.RightText);

    // Zero and negative widths both mean that the measured text width is used.
    const int shownLeftWidth = input.LeftCaptionWidth > 0 ? input.LeftCaptionWidth : leftWidth;
    // The extra pixel matches the height RightRect gets below. A name of 40 pixels, spacing 6 and
    // a value of 50, both 13 high, need 96 x 14. Spacing and both font heights count even when a
    // text is empty.
    const QSize natural(shownLeftWidth + input.Spacing + rightWidth, std::max(leftHeight, rightHeight + 1));
    QSize size = input.ClientSize;
    if (input.AutoHeight)
        size.setHeight(natural.height());
    if (input.AutoWidth)
        size.setWidth(natural.width());

    const int height = size.height();
    int leftTop = 0;
    int rightTop = 0;
    switch (input.Layout) {
    case tlTop:
        // The shorter part moves down by the difference in height: with 13 on the left and 20 on
        // the right, leftTop is 7 and rightTop 0, so both texts end at 20.
        leftTop = std::max(rightHeight - leftHeight, 0);
        rightTop = std::max(leftHeight - rightHeight, 0);
        break;
    case tlCenter:
        if (rightHeight > leftHeight) {
            // In a height of 30 with the same 13 and 20, rightTop is 5 and leftTop 5 + 20 - 13 =
            // 12, so both texts end at 25.
            rightTop = (height - rightHeight) / 2;
            leftTop = rightTop + rightHeight - leftHeight;
        } else {
            leftTop = (height - leftHeight) / 2;
            rightTop = leftTop + leftHeight - rightHeight;
        }
        break;
    case tlBottom:
        leftTop = height - leftHeight;
        rightTop = height - rightHeight;
        break;
    }

    TDoubleLabelGeometry geometry;
    geometry.LeftRect = {0, leftTop, shownLeftWidth, leftTop + leftHeight};
    const int rightLeft = shownLeftWidth + input.Spacing;
    geometry.RightRect = {rightLeft, rightTop, rightLeft + rightWidth, rightTop + rightHeight + 1};
    // With AutoWidth the right edge equals the natural width, so there is nothing to cut.
    // Otherwise, at a client width of 80, a right part spanning 46..96 ends at 80 and is marked as
    // cut.
    if (!input.AutoWidth && geometry.RightRect.Right > size.width()) {
        geometry.RightRect.Right = size.width();
        geometry.RightCut = true;
    }
    geometry.Size = size;
    geometry.NaturalSize = natural;
    return geometry;
}

TVypDoubleLabel::TVypDoubleLabel(QWidget *parent) : TVypControl<QWidget>(parent)
{
    // Set before OnChange is connected, so this write starts no layout of a half-built label.
    m_rightCaptionFont.SetName(QStringLiteral("Segoe UI"));
    m_font.OnChange = [this](void *) {
        setFont(m_font.ToQFont());
        relayout();
    };
    // Unlike m_font, this font is not passed on to the widget. A change of its colour alone also
    // arrives here and is repainted, because relayout() ends in update().
    m_rightCaptionFont.OnChange = [this](void *) { relayout(); };
    setFont(m_font.ToQFont());
    resize(121, 13);
    // Computes the first geometry directly instead of relying on a resize event to do it.
    relayout();
}

template<typename T>
void TVypDoubleLabel::store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    relayout();
}

template<typename T>
void TVypDoubleLabel::storeDrawn(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    update();
}

// paintEvent() reads these colours in the disabled state alone, so an enabled label has nothing to
// redraw.
void TVypDoubleLabel::storeDisabledColor(TColor &field, TColor value)
{
    field = value;
    if (!isEnabled())
        update();
}

void TVypDoubleLabel::SetCaption(const QString &value) { store(m_caption, value); }
void TVypDoubleLabel::SetColor(TColor value) { storeDrawn(m_color, value); }
void TVypDoubleLabel::SetParentColor(bool value) { storeDrawn(m_parentColor, value); }
void TVypDoubleLabel::SetRightCaption(const QString &value) { store(m_rightCaption, value); }
void TVypDoubleLabel::SetRightCaptionPrefix(const QString &value) { store(m_rightCaptionPrefix, value); }
void TVypDoubleLabel::SetRightCaptionPostfix(const QString &value) { store(m_rightCaptionPostfix, value); }
void TVypDoubleLabel::SetRightCaptionColor(TColor value) { storeDrawn(m_rightCaptionColor, value); }
void TVypDoubleLabel::SetRightCaptionBorderColor(TColor value) { storeDrawn(m_rightCaptionBorderColor, value); }
// The offset is applied while painting and is not part of the geometry, so a repaint is enough.
void TVypDoubleLabel::SetRightCaptionPosDeltaY(qint8 value) { storeDrawn(m_rightCaptionPosDeltaY, value); }
void TVypDoubleLabel::SetLayout(TTextLayout value) { store(m_layout, value); }
void TVypDoubleLabel::SetSpacing(int value) { store(m_spacing, value); }
void TVypDoubleLabel::SetAutoWidth(bool value) { store(m_autoWidth, value); }
void TVypDoubleLabel::SetAutoHeight(bool value) { store(m_autoHeight, value); }
void TVypDoubleLabel::SetEllipsisPosition(TEllipsisPosition value) { storeDrawn(m_ellipsisPosition, value); }
void TVypDoubleLabel::SetShowAccelChar(bool value) { storeDrawn(m_showAccelChar, value); }
void TVypDoubleLabel::SetLeftCaptionWidth(int value) { store(m_leftCaptionWidth, value); }
// Alignment shifts the text inside a left part whose width is fixed, so neither part's rectangle
// changes.
void TVypDoubleLabel::SetLeftCaptionAlignment(Qt::AlignmentFlag value) { storeDrawn(m_leftCaptionAlignment, value); }
void TVypDoubleLabel::SetDisabledTextColor(TColor value) { storeDisabledColor(m_disabledTextColor, value); }

void TVypDoubleLabel::SetRightCaptionDisabledTextColor(TColor value)
{
    storeDisabledColor(m_rightCaptionDisabledTextColor, value);
}

void TVypDoubleLabel::SetRightCaptionDisabledColor(TColor value)
{
    storeDisabledColor(m_rightCaptionDisabledColor, value);
}

void TVypDoubleLabel::SetRightCaptionDiabledBorderColor(TColor value)
{
    storeDisabledColor(m_rightCaptionDiabledBorderColor, value);
}

// Returns what the last relayout() measured, which is why relayout() must call updateGeometry()
// when that size changes.
QSize TVypDoubleLabel::sizeHint() const
{
    return m_geometry.NaturalSize;
}

QString TVypDoubleLabel::rightText() const
{
    return m_rightCaptionPrefix + m_rightCaption + m_rightCaptionPostfix;
}

void TVypDoubleLabel::relayout()
{
    // resize() below can deliver a resizeEvent() at once, which calls back into here. The nested
    // call is dropped: for the size just asked for, it would compute the same geometry again.
    if (m_relayouting)
        return;
    m_relayouting = true;
    TDoubleLabelInput input;
    input.LeftFont = m_font.ToQFont();
    input.RightFont = m_rightCaptionFont.ToQFont();
    input.Caption = m_caption;
    input.RightText = rightText();
    input.ClientSize = size();
    input.Layout = m_layout;
    input.Spacing = m_spacing;
    input.LeftCaptionWidth = m_leftCaptionWidth;
    input.AutoWidth = m_autoWidth;
    input.AutoHeight = m_autoHeight;
    // Kept before m_geometry is overwritten, so that a Qt layout is told about a new hint just
    // when the natural size really differs.
    const QSize oldHint = m_geometry.NaturalSize;
    m_geometry = CalcDoubleLabelGeometry(input);
    // RightCut alone is not enough: prefix and postfix can be too wide while RightCaption is
    // empty, and then paintEvent() draws no right part.
    m_cutHint.Update(*this, m_geometry.RightCut && !m_rightCaption.isEmpty(), input.RightText.trimmed());
    setSizePolicy(m_autoWidth ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  m_autoHeight ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    if (m_geometry.NaturalSize != oldHint)
        updateGeometry();
    // A layout that placed the label has the last word on its size: resizing it here would
    // only make the layout resize it back, again and again.
    if (m_geometry.Size != size() && !PlacedByLayout())
        resize(m_geometry.Size);
    // Needed even when the geometry stays the same, since a new text can be exactly as wide as the
    // old one.
    update();
    m_relayouting = false;
}

// The client size is an input of the layout: it decides the cut of the right part and, without
// AutoHeight, the vertical positions.
void TVypDoubleLabel::resizeEvent(QResizeEvent *event)
{
    TVypControl<QWidget>::resizeEvent(event);
    relayout();
}

// A click counts on release and inside the label, so dragging out before letting go cancels it. Qt
// also sends a release after a double click, so a double click gives OnClick, OnDblClick and
// OnClick again.
void TVypDoubleLabel::mouseReleaseEvent(QMouseEvent *event)
{
    TVypControl<QWidget>::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TVypDoubleLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    TVypControl<QWidget>::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

TTextFormat TVypDoubleLabel::leftFormat() const
{
    TTextFormat format = tfEndEllipsis | tfExpandTabs | tfNoClip;
    // Without a fixed width the rectangle is as wide as the text, so alignment would have no
    // effect. Values other than these two leave the text on the left.
    if (m_leftCaptionWidth > 0 && m_leftCaptionAlignment == Qt::AlignRight)
        format |= tfRight;
    else if (m_leftCaptionWidth > 0 && m_leftCaptionAlignment == Qt::AlignHCenter)
        format |= tfCenter;
    return format;
}

// Fills first and frames second, so the frame lies on top of the fill. clNone skips its step, and
// with both clNone no box appears. Brush and pen are left clear for the text that paintEvent()
// draws next.
void TVypDoubleLabel::drawRightBox(TVypCanvas &canvas, const TRect &rect, TColor fill, TColor frame)
{
    if (fill != clNone) {
        canvas.Brush = {fill, bsSolid};
        // The pen takes the fill colour so that the rectangle's outline does not stand out when no
        // frame follows.
        canvas.Pen.SetColor(fill);
        canvas.Rectangle(rect);
    }
    if (frame != clNone) {
        canvas.Brush.Style = bsClear;
        canvas.Pen.SetColor(frame);
        canvas.Rectangle(rect);
    }
    canvas.Brush.Style = bsClear;
    canvas.Pen.SetStyle(psClear);
}

void TVypDoubleLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TVypCanvas canvas(painter);
    if (!m_parentColor) {
        canvas.Brush = {m_color, bsSolid};
        canvas.FillRect({0, 0, width(), height()});
    }
    canvas.Brush.Style = bsClear;
    const bool enabled = isEnabled();

    if (!m_caption.isEmpty()) {
        canvas.SetFont(m_font);
        if (!enabled)
            canvas.FontColor = m_disabledTextColor;
        TRect leftRect = m_geometry.LeftRect;
        canvas.DrawText(m_caption, leftRect, leftFormat());
    }
    // Without a RightCaption the box, prefix and postfix are left out too.
    if (m_rightCaption.isEmpty())
        return;
    TRect rightRect = m_geometry.RightRect;
    // Works on a copy, so the offset does not add up over repaints. Just the top edge moves: a
    // delta of 2 turns a box of 0..14 into 2..14.
    rightRect.Top += m_rightCaptionPosDeltaY;
    canvas.SetFont(m_rightCaptionFont);
    if (enabled) {
        drawRightBox(canvas, rightRect, m_rightCaptionColor, m_rightCaptionBorderColor);
    } else {
        canvas.FontColor = m_rightCaptionDisabledTextColor;
        drawRightBox(canvas, rightRect, m_rightCaptionDisabledColor, m_rightCaptionDiabledBorderColor);
    }
    TTextFormat format = EllipsisFormat(m_ellipsisPosition) | tfNoClip;
    // With this flag "&" is drawn as an ordinary character instead of underlining the next one.
    if (!m_showAccelChar)
        format |= tfNoPrefix;
    canvas.DrawText(rightText(), rightRect, format);
}
