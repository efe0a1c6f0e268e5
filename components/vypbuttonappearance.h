#pragma once

#include "components/vypcanvas.h"
#include "components/vypcommon.h"
#include "components/vypfont.h"
#include "components/vypgradientex.h"
#include "components/vyppen.h"

#include "base/rects.h"
#include "base/tcolor.h"

// The drawing settings of the PNG buttons: one set of colours, font and gradients per button
// state, and the appearance that holds the five sets with the options common to all states.
// Every setter stores (no equality test) and reports PropsChanged(this); a change of an owned
// pen, font or gradient reports PropsChanged(this) of its set.

// The five states a custom-drawn button shows.
enum TVypButtonStateKind : quint8 { bskNormal, bskHot, bskDown, bskFocused, bskDisabled };

// The colours a state starts with: fill, border, font, and two gradients (from, to).
struct TVypButtonStateDefaults
{
    TColor Color;
    TColor Border;
    TColor FontColor;
    TColor UpperFrom;
    TColor UpperTo;
    TColor BottomFrom;
    TColor BottomTo;
    quint8 UpperGradientPercent;
};

// What the states of both PNG buttons have in common; the gradients differ.
class TVypButtonStateParams : public TVypPersistent
{
public:
    [[nodiscard]] TPen &Border() { return m_border; }
    [[nodiscard]] const TPen &Border() const { return m_border; }
    void SetBorder(const TPen &value) { m_border.Assign(value); }
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value) { Store(m_color, value); }
    [[nodiscard]] TFont &Font() { return m_font; }
    [[nodiscard]] const TFont &Font() const { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    [[nodiscard]] bool GradientEnabled() const { return m_gradientEnabled; }
    void SetGradientEnabled(bool value) { Store(m_gradientEnabled, value); }
    // A negative margin counts as 0.
    [[nodiscard]] int BorderToGradientMargin() const { return m_borderToGradientMargin; }
    void SetBorderToGradientMargin(int value) { Store(m_borderToGradientMargin, value); }
    // No fill and no gradients.
    [[nodiscard]] bool TransparentBackground() const { return m_transparentBackground; }
    void SetTransparentBackground(bool value) { Store(m_transparentBackground, value); }
    // No border and no focus rectangle.
    [[nodiscard]] bool TransparentFrame() const { return m_transparentFrame; }
    void SetTransparentFrame(bool value) { Store(m_transparentFrame, value); }

    // Paints the state's gradients over a button's client rectangle.
    virtual void PaintGradient(TVypCanvas &canvas, const TRect &client) = 0;

protected:
    explicit TVypButtonStateParams(const TVypButtonStateDefaults &defaults);
    void AssignCommon(const TVypButtonStateParams &source);
    template<typename T>
    void Store(T &field, const T &value)
    {
        field = value;
        PropsChanged(this);
    }
    // The margin as the painting uses it.
    [[nodiscard]] int Margin() const { return m_borderToGradientMargin < 0 ? 0 : m_borderToGradientMargin; }

private:
    TPen m_border;
    TColor m_color;
    TFont m_font;
    bool m_gradientEnabled = true;
    int m_borderToGradientMargin = 2;
    bool m_transparentBackground = false;
    bool m_transparentFrame = false;
};

// A state of the PNG button: two stacked gradients.
class TVypItemStateParams : public TVypButtonStateParams
{
public:
    explicit TVypItemStateParams(TVypButtonStateKind state);
    void Assign(const TVypItemStateParams &source);

    [[nodiscard]] TVypGradientEx &UpperGradient() { return m_upperGradient; }
    void SetUpperGradient(const TVypGradientEx &value) { m_upperGradient.Assign(value); }
    [[nodiscard]] TVypGradientEx &BottomGradient() { return m_bottomGradient; }
    void SetBottomGradient(const TVypGradientEx &value) { m_bottomGradient.Assign(value); }
    // Above 100 counts as 100.
    [[nodiscard]] quint8 UpperGradientPercent() const { return m_upperGradientPercent; }
    void SetUpperGradientPercent(quint8 value) { Store(m_upperGradientPercent, value); }

    // With M the margin and split = Round(height * percent / 100): the upper gradient over
    // (M, M, W - M, split), the bottom one over (M, split, W - M, H - M).
    void PaintGradient(TVypCanvas &canvas, const TRect &client) override;

private:
    TVypGradientEx m_upperGradient;
    TVypGradientEx m_bottomGradient;
    quint8 m_upperGradientPercent;
};

// A state of the basic PNG button: one gradient.
class TVypBasicPngButtonStateParams : public TVypButtonStateParams
{
public:
    explicit TVypBasicPngButtonStateParams(TVypButtonStateKind state);
    void Assign(const TVypBasicPngButtonStateParams &source);

    [[nodiscard]] TVypGradientEx &Gradient() { return m_gradient; }
    void SetGradient(const TVypGradientEx &value) { m_gradient.Assign(value); }

    // The gradient over the client rectangle shrunk by the margin on every side.
    void PaintGradient(TVypCanvas &canvas, const TRect &client) override;

private:
    TVypGradientEx m_gradient;
};

// The options of a button's appearance that do not depend on the state.
class TVypButtonAppearanceBase : public TVypPersistent
{
public:
    // Assigns the handler and calls it once.
    void SetOnChange(TNotifyEvent handler);

    // True: the system look (or the style's) with the glyph; False: the custom drawing.
    [[nodiscard]] bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool value) { Store(m_defaultDrawing, value); }
    [[nodiscard]] TVypFocusRectParams &FocusRect() { return m_focusRect; }
    void SetFocusRect(const TVypFocusRectParams &value) { m_focusRect.Assign(value); }
    // The frame of the active default button while the focus is elsewhere.
    [[nodiscard]] TPen &BorderWhenDefault() { return m_borderWhenDefault; }
    void SetBorderWhenDefault(const TPen &value) { m_borderWhenDefault.Assign(value); }
    [[nodiscard]] quint8 GlyphDisabledGrayscaleFactor() const { return m_glyphDisabledGrayscaleFactor; }
    void SetGlyphDisabledGrayscaleFactor(quint8 value) { Store(m_glyphDisabledGrayscaleFactor, value); }
    [[nodiscard]] quint8 GlyphDisabledBlendFactor() const { return m_glyphDisabledBlendFactor; }
    void SetGlyphDisabledBlendFactor(quint8 value) { Store(m_glyphDisabledBlendFactor, value); }
    // The gamma, in hundredths, of the glyph of a hot or pressed button.
    [[nodiscard]] quint8 GlyphHotGammaFactor() const { return m_glyphHotGammaFactor; }
    void SetGlyphHotGammaFactor(quint8 value) { Store(m_glyphHotGammaFactor, value); }
    // Glyph and caption move by one pixel right and down while the button is pressed.
    [[nodiscard]] bool MoveWhenDown() const { return m_moveWhenDown; }
    void SetMoveWhenDown(bool value) { Store(m_moveWhenDown, value); }
    [[nodiscard]] bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool value) { Store(m_showCaption, value); }

    [[nodiscard]] virtual TVypButtonStateParams &State(TVypButtonStateKind state) = 0;

protected:
    TVypButtonAppearanceBase();
    void AssignCommon(const TVypButtonAppearanceBase &source);
    template<typename T>
    void Store(T &field, const T &value)
    {
        field = value;
        PropsChanged(this);
    }

private:
    bool m_defaultDrawing = false;
    TVypFocusRectParams m_focusRect;
    TPen m_borderWhenDefault;
    quint8 m_glyphDisabledGrayscaleFactor = 255;
    quint8 m_glyphDisabledBlendFactor = 127;
    quint8 m_glyphHotGammaFactor = 130;
    bool m_moveWhenDown = false;
    bool m_showCaption = true;
};

// An appearance with five state sets of one kind; a change of any set reports
// PropsChanged(this) of the appearance.
template<typename TState>
class TVypButtonAppearanceOf : public TVypButtonAppearanceBase
{
public:
    TVypButtonAppearanceOf()
    {
        for (TState *state : {&m_normal, &m_hot, &m_down, &m_focused, &m_disabled})
            state->OnChange = [this](void *) { PropsChanged(this); };
    }

    void Assign(const TVypButtonAppearanceOf &source)
    {
        AssignCommon(source);
        m_normal.Assign(source.m_normal);
        m_hot.Assign(source.m_hot);
        m_down.Assign(source.m_down);
        m_focused.Assign(source.m_focused);
        m_disabled.Assign(source.m_disabled);
    }

    [[nodiscard]] TState &Normal() { return m_normal; }
    void SetNormal(const TState &value) { m_normal.Assign(value); }
    [[nodiscard]] TState &Hot() { return m_hot; }
    void SetHot(const TState &value) { m_hot.Assign(value); }
    [[nodiscard]] TState &Down() { return m_down; }
    void SetDown(const TState &value) { m_down.Assign(value); }
    [[nodiscard]] TState &Focused() { return m_focused; }
    void SetFocused(const TState &value) { m_focused.Assign(value); }
    [[nodiscard]] TState &Disabled() { return m_disabled; }
    void SetDisabled(const TState &value) { m_disabled.Assign(value); }

    [[nodiscard]] TState &State(TVypButtonStateKind state) override
    {
        switch (state) {
        case bskHot:
            return m_hot;
        case bskDown:
            return m_down;
        case bskFocused:
            return m_focused;
        case bskDisabled:
            return m_disabled;
        case bskNormal:
            break;
        }
        return m_normal;
    }

private:
    TState m_normal{bskNormal};
    TState m_hot{bskHot};
    TState m_down{bskDown};
    TState m_focused{bskFocused};
    TState m_disabled{bskDisabled};
};

using TVypButtonAppearance = TVypButtonAppearanceOf<TVypItemStateParams>;
using TVypBasicPngButtonAppearance = TVypButtonAppearanceOf<TVypBasicPngButtonStateParams>;
