/*
 * Paints panels in layers and turns property changes into repaints. paintEvent fills the plain
 * colour, then calls the virtual DrawBackground and DrawCaption; the appearance panel's
 * DrawBackground adds gradients, decorations and borders in that order. A change climbs through
 * OnChange handlers from pen to border, to the border set, to the appearance and to the panel's
 * update(). The gradients stand outside that chain, so the panel hooks each of them itself.
 * Dropped files and wheel turns are handed to the owner's handlers.
 */
#include "components/vyppanel.h"

#include "components/vypgraphics.h"
#include "components/vypstyleservices.h"

#include "base/colors.h"
#include "base/rounding.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

TVypPanelBorder::TVypPanelBorder(TColor color)
{
    m_pen.SetColor(color);
    // Attached after the first colour is set, so construction gives no notice. The handler
    // captures this and therefore belongs to this one object.
    m_pen.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypPanelBorder::Assign(const TVypPanelBorder &source)
{
    m_pen.Assign(source.m_pen);
    m_visible = source.m_visible;
    m_border3D = source.m_border3D;
    // The two flags were written past their setters, so the notice is given here, once all values
    // are in place.
    PropsChanged(this);
}

void TVypPanelBorder::SetVisible(bool value)
{
    m_visible = value;
    PropsChanged(this);
}

void TVypPanelBorder::SetBorder3D(bool value)
{
    m_border3D = value;
    PropsChanged(this);
}

int TVypPanelBorder::EffectiveWidth() const
{
    // A hidden border takes no room whatever its pen: width 3 gives 3 when visible and 0 when
    // hidden, and a negative width gives 0.
    return m_visible && m_pen.Width() > 0 ? m_pen.Width() : 0;
}

TVypPanelBorders::TVypPanelBorders()
    : m_left(clBtnHighlight), m_right(clBtnShadow), m_top(clBtnHighlight), m_bottom(clBtnShadow)
{
    // The loop goes over pointers so that the handlers land on the members themselves and not on
    // copies.
    for (TVypPanelBorder *border : {&m_left, &m_right, &m_top, &m_bottom})
        border->OnChange = [this](void *) { PropsChanged(this); };
}

void TVypPanelBorders::Assign(const TVypPanelBorders &source)
{
    // No notice of its own is needed: each border's Assign gives one, which the handler set in the
    // constructor passes on. The targets keep their own handlers.
    m_left.Assign(source.m_left);
    m_right.Assign(source.m_right);
    m_top.Assign(source.m_top);
    m_bottom.Assign(source.m_bottom);
}

void TVypPanelBorders::Paint(TVypCanvas &canvas, const TRect &rect) const
{
    if (m_left.Visible())
        DrawLeftBorder(canvas, rect, m_left.Pen(), m_left.Border3D());
    if (m_right.Visible())
        DrawRightBorder(canvas, rect, m_right.Pen(), m_right.Border3D());
    if (m_top.Visible())
        DrawTopBorder(canvas, rect, m_top.Pen(), m_top.Border3D());
    if (m_bottom.Visible())
        DrawBottomBorder(canvas, rect, m_bottom.Pen(), m_bottom.Border3D());
}

TVypPanelAppearance::TVypPanelAppearance()
{
    m_upperGradient.SetColorFrom(ColorSetPercentBrightness(clBtnFace, 5, true));
    m_upperGradient.SetColorTo(ColorSetPercentBrightness(clBtnFace, 5, false));
    // The lower gradient starts in the colour the upper one ends in, so no edge shows where they
    // meet. This holds for the defaults only; later changes to one are not carried to the other.
    m_bottomGradient.SetColorFrom(m_upperGradient.ColorTo());
    m_bottomGradient.SetColorTo(ColorSetPercentBrightness(clBtnFace, 10, false));
    m_borders.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypPanelAppearance::Assign(const TVypPanelAppearance &source)
{
    m_upperGradient.Assign(source.m_upperGradient);
    m_bottomGradient.Assign(source.m_bottomGradient);
    m_upperGradientPercent = source.m_upperGradientPercent;
    m_borders.Assign(source.m_borders);
    m_borderToGradientMargin = source.m_borderToGradientMargin;
    m_backgroundColor = source.m_backgroundColor;
    m_drawGradient = source.m_drawGradient;
    m_drawBorder = source.m_drawBorder;
    PropsChanged(this);
}

void TVypPanelAppearance::SetUpperGradientPercent(quint8 value)
{
    // Stored as given, up to 255; DrawGradients caps it at 100 when painting.
    m_upperGradientPercent = value;
    // The share changes the height of both gradients though none of their own properties changed,
    // so their handlers are called by hand. They are tested first because a gradient has no
    // handler until its owner sets one.
    if (m_bottomGradient.OnChange)
        m_bottomGradient.OnChange(&m_bottomGradient);
    if (m_upperGradient.OnChange)
        m_upperGradient.OnChange(&m_upperGradient);
    PropsChanged(this);
}

void TVypPanelAppearance::SetBorderToGradientMargin(int value)
{
    m_borderToGradientMargin = value;
    PropsChanged(this);
}

void TVypPanelAppearance::SetBackgroundColor(TColor value)
{
    m_backgroundColor = value;
    PropsChanged(this);
}

void TVypPanelAppearance::SetDrawGradient(bool value)
{
    m_drawGradient = value;
    PropsChanged(this);
}

void TVypPanelAppearance::SetDrawBorder(bool value)
{
    m_drawBorder = value;
    PropsChanged(this);
}

TVypBasePanel::TVypBasePanel(QWidget *parent) : TVypControl<QWidget>(parent)
{
}

template<typename T>
void TVypBasePanel::StoreAndUpdate(T &field, const T &value)
{
    // An unchanged value costs no repaint. update() only schedules one, so several setters called
    // in a row end in a single paint.
    if (field == value)
        return;
    field = value;
    update();
}

void TVypBasePanel::SetText(const QString &value)
{
    StoreAndUpdate(m_text, value);
}

void TVypBasePanel::SetShowCaption(bool value)
{
    StoreAndUpdate(m_showCaption, value);
}

void TVypBasePanel::SetLayout(TTextLayout value)
{
    StoreAndUpdate(m_layout, value);
}

void TVypBasePanel::SetColor(TColor value)
{
    StoreAndUpdate(m_color, value);
}

void TVypBasePanel::SetParentBackground(bool value)
{
    StoreAndUpdate(m_parentBackground, value);
}

void TVypBasePanel::SetBevelOuter(TBevelCut value)
{
    StoreAndUpdate(m_bevelOuter, value);
}

void TVypBasePanel::SetBevelInner(TBevelCut value)
{
    StoreAndUpdate(m_bevelInner, value);
}

void TVypBasePanel::SetBevelWidth(int value)
{
    // Clamped before the comparison: 0 is stored as 1, and setting 0 again then counts as
    // unchanged. A bevel is left out by its cut, bvNone, not by its width.
    StoreAndUpdate(m_bevelWidth, std::max(1, value));
}

void TVypBasePanel::SetBorderWidth(int value)
{
    // Unlike the bevel width, 0 is allowed here and a negative value becomes 0.
    StoreAndUpdate(m_borderWidth, std::max(0, value));
}

TRect TVypBasePanel::ClientRect() const
{
    return {0, 0, width(), height()};
}

void TVypBasePanel::DrawBackground(TVypCanvas &, const TRect &)
{
}

void TVypBasePanel::DrawCaption(TVypCanvas &, const TRect &)
{
}

void TVypBasePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TVypCanvas canvas(painter);
    const TRect rect = ClientRect();
    // With the parent background nothing is filled here, so what lies behind the panel stays
    // visible.
    if (!m_parentBackground) {
        canvas.Brush = {m_color, bsSolid};
        canvas.FillRect(rect);
    }
    DrawBackground(canvas, rect);
    // Runs between background and caption, so the caption is painted over whatever the handler
    // draws; OnPaint below comes after both.
    if (OnAfterDrawBackground)
        OnAfterDrawBackground(this);
    if (!m_text.isEmpty() && m_showCaption)
        DrawCaption(canvas, rect);
    if (OnPaint)
        OnPaint(this);
}

void TVypBasePanel::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers a drop only if the drag was accepted on entry. Any URL is enough here; dropEvent
    // sorts out the local files.
    if (OnDragDropFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QWidget::dragEnterEvent(event);
}

void TVypBasePanel::dropEvent(QDropEvent *event)
{
    QStringList fileNames;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            fileNames.append(url.toLocalFile());
    // Web links are left out of the list: a drop of one file and one link reports one name, and a
    // drop of links alone goes to the base class.
    if (!OnDragDropFiles || fileNames.isEmpty()) {
        QWidget::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    OnDragDropFiles(this, fileNames);
}

namespace {

// A bevel frame of width pixels: raised frames are light at the left and top, lowered ones dark.
void DrawBevel(TVypCanvas &canvas, TRect &rect, TBevelCut cut, int width, TColor light, TColor dark)
{
    if (cut == bvNone)
        return;
    // Every cut other than bvNone and bvLowered is drawn as raised.
    const TColor topLeft = cut == bvLowered ? dark : light;
    const TColor bottomRight = cut == bvLowered ? light : dark;
    DrawRectEx(canvas, rect, topLeft, bottomRight, topLeft, bottomRight, width);
}

TColor StyleOr(TColor styleColor, TColor own)
{
    // clNone means that the style gives no colour for this part, so the panel's own is used.
    return styleColor == clNone ? own : styleColor;
}

} // namespace

void TVypBasePanel::DrawStyledBackground(TVypCanvas &canvas, const TRect &rect) const
{
    const TVypStyleServices &style = StyleServices();
    const TColor area = StyleOr(style.PanelColor(), m_color);
    const TColor light = StyleOr(style.PanelHighlightColor(), clBtnHighlight);
    const TColor dark = StyleOr(style.PanelShadowColor(), clBtnShadow);
    // A working copy that is handed by reference from frame to frame, outer bevel, border, inner
    // bevel; the closing fill covers what r is by then. The order of these calls therefore sets
    // the nesting.
    TRect r = rect;
    DrawBevel(canvas, r, m_bevelOuter, m_bevelWidth, light, dark);
    DrawRectangle(canvas, r, area, m_borderWidth);
    DrawBevel(canvas, r, m_bevelInner, m_bevelWidth, light, dark);
    canvas.Brush = {area, bsSolid};
    canvas.FillRect(r);
}

TVypAppearancePanel::TVypAppearancePanel(QWidget *parent) : TVypBasePanel(parent)
{
    m_appearance.OnChange = [this](void *) { update(); };
    // The appearance does not listen to its gradients, so without these two hooks a colour edited
    // directly on a gradient would not repaint the panel.
    m_appearance.UpperGradient().OnChange = [this](void *) { update(); };
    m_appearance.BottomGradient().OnChange = [this](void *) { update(); };
}

TVypPanelGeometry TVypAppearancePanel::Geometry() const
{
    const TVypPanelBorders &borders = m_appearance.Borders();
    // Effective widths are used so that decorations get no inset for a hidden border.
    return {width(),
            height(),
            borders.Left().EffectiveWidth(),
            borders.Right().EffectiveWidth(),
            borders.Top().EffectiveWidth(),
            borders.Bottom().EffectiveWidth()};
}

void TVypAppearancePanel::DrawBackground(TVypCanvas &canvas, const TRect &rect)
{
    if (!ParentBackground()) {
        // A styled client area replaces both the background colour and the gradients of the
        // appearance.
        if (IsStyledElement(StyleElements(), seClient)) {
            DrawStyledBackground(canvas, rect);
        } else {
            canvas.Brush = {m_appearance.BackgroundColor(), bsSolid};
            if (m_appearance.DrawGradient())
                DrawGradients(canvas, rect);
            else
                canvas.FillRect(rect);
        }
    }
    // Decorations and borders are drawn even over the parent background; borders come last and so
    // lie on top.
    DrawDecorations(canvas, Geometry());
    if (m_appearance.DrawBorder()) {
        // A clear brush keeps the border drawing from filling the area already painted.
        canvas.Brush.Style = bsClear;
        m_appearance.Borders().Paint(canvas, rect);
    }
}

void TVypAppearancePanel::DrawDecorations(TVypCanvas &, const TVypPanelGeometry &)
{
}

// The two gradients stacked inside the margin; a share above 100 % counts as 100 %, so the
// upper gradient never reaches beyond the gradient area.
void TVypAppearancePanel::DrawGradients(TVypCanvas &canvas, const TRect &rect)
{
    TRect area = rect;
    const int margin = m_appearance.BorderToGradientMargin();
    // With a margin of 0 or less the gradients cover the whole rectangle, running under the
    // borders. Otherwise each side moves in by the margin plus its visible border: margin 2 and
    // width 1 turn 0 to 100 into 3 to 97.
    if (margin > 0) {
        const TVypPanelBorders &borders = m_appearance.Borders();
        const auto inset = [margin](const TVypPanelBorder &border) {
            return margin + (border.Visible() ? border.Pen().Width() : 0);
        };
        area = {rect.Left + inset(borders.Left()), rect.Top + inset(borders.Top()),
                rect.Right - inset(borders.Right()), rect.Bottom - inset(borders.Bottom())};
    }
    const int percent = std::min<int>(m_appearance.UpperGradientPercent(), 100);
    // Halves round to the even number: 25 % of a height of 90 is 22.5 and gives 22 rows, so with
    // area.Top at 3 the split is at 25. Both gradients share this one value, which leaves neither
    // gap nor overlap; at 100 % the lower one has no height.
    const int split = area.Top + int(RoundHalfEven(RectHeight(area) * percent / 100.0));
    m_appearance.UpperGradient().Draw(canvas, {area.Left, area.Top, area.Right, split});
    m_appearance.BottomGradient().Draw(canvas, {area.Left, split, area.Right, area.Bottom});
}

TVypCustomPanel::TVypCustomPanel(QWidget *parent) : TVypAppearancePanel(parent)
{
    const auto repaint = [this](void *) { update(); };
    m_verticalLines.OnChange = repaint;
    m_horizontalLines.OnChange = repaint;
    m_captions.OnChange = repaint;
    m_horizontalBars.OnChange = repaint;
}

void TVypCustomPanel::DrawDecorations(TVypCanvas &canvas, const TVypPanelGeometry &geometry)
{
    // Painted from back to front: bars lie under the lines, and captions stay readable on top.
    m_horizontalBars.Paint(canvas, geometry);
    m_verticalLines.Paint(canvas, geometry);
    m_horizontalLines.Paint(canvas, geometry);
    m_captions.Paint(canvas, geometry);
}

void TVypCustomPanel::wheelEvent(QWheelEvent *event)
{
    // The base class decides first whether the event is accepted; the handler's answer in handled
    // stays local and does not alter that.
    TVypAppearancePanel::wheelEvent(event);
    if (!OnMouseWheel)
        return;
    bool handled = false;
    // The delta is Qt's angle value, 120 for one notch of a common wheel, and the position is in
    // screen coordinates.
    OnMouseWheel(this, event->modifiers(), event->angleDelta().y(), event->globalPosition().toPoint(), handled);
}
