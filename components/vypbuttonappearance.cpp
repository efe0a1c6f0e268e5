/*
 * Gives the PNG buttons' states their starting colours and paints their gradients. A change
 * travels upwards: a pen, font or gradient reports to its state set, the set to the appearance,
 * and the appearance to the handler given to SetOnChange. PaintGradient derives its rectangles
 * from the client area and the margin, and does not look at GradientEnabled or
 * TransparentBackground, so the caller has to decide whether to call it.
 */
#include "components/vypbuttonappearance.h"

#include "components/vypgradient.h"

#include "base/rounding.h"

#include <algorithm>

namespace {

// Shared by the focused state's border, the focus rectangle's pen and the default button's frame;
// a new value changes all three.
constexpr TColor DefaultBlue{0xD0AA24};

// A button paints its gradients afresh with their own options, always kept to rect: the
// gradient's cache and its AngleClipRect serve panels only.
void PaintGradientOver(TVypCanvas &canvas, const TRect &rect, const TVypGradientEx &gradient)
{
    DrawGradientEx(canvas, rect, gradient.ColorFrom(), gradient.ColorTo(), gradient.Orientation(), gradient.Balance(),
                   gradient.AngleDegree(), gradient.BalanceMode(), gradient.MaxDegrade(), gradient.SpeedPercent(),
                   true);
}

// The PNG button's colours at creation, by state.
TVypButtonStateDefaults ItemDefaults(TVypButtonStateKind state)
{
    // Built before the switch because the focused state starts as a copy of it; a value outside
    // the enum gets it too.
    const TVypButtonStateDefaults normal{TColor(0xF3F3F3), TColor(0x707070), clBlack,         TColor(0xF1F1F1),
                                         TColor(0xEBEBEB), TColor(0xDDDDDD), TColor(0xCFCFCF), 46};
    switch (state) {
    case bskHot:
        return {TColor(0xFCF5E8), TColor(0xB17F3C), clBlack,          TColor(0xFDF6EA),
                TColor(0xFCF0D9), TColor(0xFDE6BE), TColor(0xF5D9A7), 46};
    case bskDown:
        return {TColor(0xF1E2C5), TColor(0x59401E), clBlack,          TColor(0xFCF4E5),
                TColor(0xF6E5C4), TColor(0xEFD198), TColor(0xDFB972), 52};
    case bskFocused: {
        TVypButtonStateDefaults focused = normal;
        focused.Border = DefaultBlue;
        return focused;
    }
    case bskDisabled:
        return {TColor(0xF4F4F4), TColor(0xB5B2AD), TColor(0xA0A0A0), TColor(0xF4F4F4),
                TColor(0xF4F4F4), TColor(0xF4F4F4), TColor(0xF4F4F4), 46};
    case bskNormal:
        break;
    }
    return normal;
}

// The basic PNG button's colours at creation: one gradient, from the upper start to the bottom end.
TVypButtonStateDefaults BasicDefaults(TVypButtonStateKind state)
{
    TVypButtonStateDefaults defaults = ItemDefaults(state);
    // The normal state, for example, then runs from 0xF1F1F1 straight to 0xCFCFCF; the two middle
    // colours and the percentage go unused.
    defaults.UpperTo = defaults.BottomTo;
    return defaults;
}

} // namespace

TVypButtonStateParams::TVypButtonStateParams(const TVypButtonStateDefaults &defaults) : m_color(defaults.Color)
{
    m_border.SetColor(defaults.Border);
    m_font.SetColor(defaults.FontColor);
    // Attached after the colours are set, so construction reports nothing. The handlers capture
    // this, so a memberwise copy of them would still report to the source object.
    m_border.OnChange = [this](void *) { PropsChanged(this); };
    m_font.OnChange = [this](void *) { PropsChanged(this); };
}

// Copies the plain fields without a report; the calling Assign must end with PropsChanged, once
// its gradients are copied too.
void TVypButtonStateParams::AssignCommon(const TVypButtonStateParams &source)
{
    m_border.Assign(source.m_border);
    m_color = source.m_color;
    m_font.Assign(source.m_font);
    m_gradientEnabled = source.m_gradientEnabled;
    m_borderToGradientMargin = source.m_borderToGradientMargin;
    m_transparentBackground = source.m_transparentBackground;
    m_transparentFrame = source.m_transparentFrame;
}

TVypItemStateParams::TVypItemStateParams(TVypButtonStateKind state)
    : TVypButtonStateParams(ItemDefaults(state)), m_upperGradientPercent(ItemDefaults(state).UpperGradientPercent)
{
    const TVypButtonStateDefaults defaults = ItemDefaults(state);
    m_upperGradient.SetColorFrom(defaults.UpperFrom);
    m_upperGradient.SetColorTo(defaults.UpperTo);
    m_bottomGradient.SetColorFrom(defaults.BottomFrom);
    m_bottomGradient.SetColorTo(defaults.BottomTo);
    m_upperGradient.OnChange = [this](void *) { PropsChanged(this); };
    m_bottomGradient.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypItemStateParams::Assign(const TVypItemStateParams &source)
{
    AssignCommon(source);
    m_upperGradient.Assign(source.m_upperGradient);
    m_bottomGradient.Assign(source.m_bottomGradient);
    m_upperGradientPercent = source.m_upperGradientPercent;
    PropsChanged(this);
}

void TVypItemStateParams::PaintGradient(TVypCanvas &canvas, const TRect &client)
{
    const int margin = Margin();
    const int percent = std::min<int>(m_upperGradientPercent, 100);
    // The percentage applies to the full client height, not to the height inside the margins. With
    // Top 0, height 25, 46 percent and margin 2, 11.5 rounds to the even 12: the upper gradient
    // covers rows 2 to 12 and the bottom one 12 to 23. Both use the same split, so no gap or
    // overlap appears between them.
    const int split = client.Top + int(RoundHalfEven(RectHeight(client) * percent / 100.0));
    PaintGradientOver(canvas, {client.Left + margin, client.Top + margin, client.Right - margin, split},
                      m_upperGradient);
    PaintGradientOver(canvas, {client.Left + margin, split, client.Right - margin, client.Bottom - margin},
                      m_bottomGradient);
}

TVypBasicPngButtonStateParams::TVypBasicPngButtonStateParams(TVypButtonStateKind state)
    : TVypButtonStateParams(BasicDefaults(state))
{
    const TVypButtonStateDefaults defaults = BasicDefaults(state);
    m_gradient.SetColorFrom(defaults.UpperFrom);
    m_gradient.SetColorTo(defaults.UpperTo);
    m_gradient.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypBasicPngButtonStateParams::Assign(const TVypBasicPngButtonStateParams &source)
{
    AssignCommon(source);
    m_gradient.Assign(source.m_gradient);
    PropsChanged(this);
}

void TVypBasicPngButtonStateParams::PaintGradient(TVypCanvas &canvas, const TRect &client)
{
    const int margin = Margin();
    // Negative amounts shrink the rectangle: (0, 0, 80, 25) with margin 2 becomes (2, 2, 78, 23).
    PaintGradientOver(canvas, InflatedRect(client, -margin, -margin), m_gradient);
}

TVypButtonAppearanceBase::TVypButtonAppearanceBase()
{
    m_focusRect.Pen().SetColor(DefaultBlue);
    m_borderWhenDefault.SetColor(DefaultBlue);
    m_focusRect.OnChange = [this](void *) { PropsChanged(this); };
    m_borderWhenDefault.OnChange = [this](void *) { PropsChanged(this); };
}

void TVypButtonAppearanceBase::SetOnChange(TNotifyEvent handler)
{
    // There is one handler, so a later call replaces the earlier one. It runs before this method
    // returns, so whatever it uses must be ready by then.
    OnChange = std::move(handler);
    PropsChanged(this);
}

void TVypButtonAppearanceBase::AssignCommon(const TVypButtonAppearanceBase &source)
{
    m_defaultDrawing = source.m_defaultDrawing;
    m_focusRect.Assign(source.m_focusRect);
    m_borderWhenDefault.Assign(source.m_borderWhenDefault);
    m_glyphDisabledGrayscaleFactor = source.m_glyphDisabledGrayscaleFactor;
    m_glyphDisabledBlendFactor = source.m_glyphDisabledBlendFactor;
    m_glyphHotGammaFactor = source.m_glyphHotGammaFactor;
    m_moveWhenDown = source.m_moveWhenDown;
    m_showCaption = source.m_showCaption;
    // Reports before the derived Assign copies the five state sets, so a handler called here sees
    // the new common options beside the old states; the sets report again as they are copied.
    PropsChanged(this);
}
