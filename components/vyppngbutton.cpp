#include "components/vyppngbutton.h"

#include "components/pngimageeffects.h"
#include "components/pnggamma.h"
#include "components/vypgraphics.h"
#include "components/vypstyleservices.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

QImage PngWithOptions(const QImage &png, TPngOptions options)
{
    QImage copy = png;
    if (options.testFlag(pngGrayscaleOnDisabled))
        PngMakeGrayscale(copy, 255);
    if (options.testFlag(pngBlendOnDisabled))
        PngMakeBlended(copy, 127);
    return copy;
}

TVypPngButtonBase::TVypPngButtonBase(QWidget *parent) : TVypControl<QPushButton>(parent)
{
    QPushButton::setFont(m_font.ToQFont());
    m_font.OnChange = [this](void *) {
        QPushButton::setFont(m_font.ToQFont());
        update();
    };
    // Whether the default button is the active default depends on where the focus is.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (isDefault())
            update();
    });
}

void TVypPngButtonBase::SetPngImage(const QImage &value)
{
    m_png = value;
    m_imageFromAction = false;
    update();
}

void TVypPngButtonBase::SetPngOptions(TPngOptions value)
{
    if (m_pngOptions == value)
        return;
    m_pngOptions = value;
    update();
}

void TVypPngButtonBase::SetLayout(TButtonLayout value)
{
    m_layout = value;
    update();
}

void TVypPngButtonBase::SetMargin(int value)
{
    m_margin = value;
    update();
}

void TVypPngButtonBase::SetSpacing(int value)
{
    m_spacing = value;
    update();
}

void TVypPngButtonBase::SetWordWrap(bool value)
{
    m_wordWrap = value;
    update();
}

void TVypPngButtonBase::SetAction(QAction *action)
{
    if (m_action) {
        disconnect(m_actionChanged);
        disconnect(this, &QPushButton::clicked, m_action, &QAction::trigger);
    }
    m_action = action;
    if (!action)
        return;
    m_actionChanged = connect(action, &QAction::changed, this, &TVypPngButtonBase::UpdateFromAction);
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
    UpdateFromAction();
}

// The action's icon becomes the glyph only while the button has no glyph of its own.
void TVypPngButtonBase::UpdateFromAction()
{
    if (!m_action)
        return;
    setText(m_action->text());
    setToolTip(m_action->toolTip());
    setEnabled(m_action->isEnabled());
    if (m_action->isVisible() != VisibleFlag())
        setVisible(m_action->isVisible());
    const QIcon icon = m_action->icon();
    if ((!m_png.isNull() && !m_imageFromAction) || icon.isNull())
        return;
    const QList<QSize> sizes = icon.availableSizes();
    m_png = icon.pixmap(sizes.isEmpty() ? QSize(16, 16) : sizes.first()).toImage();
    m_imageFromAction = true;
    update();
}

bool TVypPngButtonBase::IsFocused() const
{
    if (hasFocus())
        return true;
    if (!isDefault())
        return false;
    const QWidget *focus = QApplication::focusWidget();
    return !(focus && focus->window() == window() && qobject_cast<const QPushButton *>(focus));
}

bool TVypPngButtonBase::ShowsDefaultBorder() const
{
    return IsFocused() && isEnabled() && !isDown() && !hasFocus();
}

TVypButtonStateKind TVypPngButtonBase::DrawState() const
{
    if (!isEnabled())
        return bskDisabled;
    if (m_over && !isDown())
        return bskHot;
    if (isDown())
        return bskDown;
    if (hasFocus())
        return bskFocused;
    return bskNormal;
}

TButtonLayoutResult TVypPngButtonBase::GlyphLayout(const QFont &font, const QString &caption, bool shifted) const
{
    QSize textSize(0, 0);
    if (!caption.isEmpty()) {
        const TRect bounds = LayoutText(font, caption, ClientRect(), {}).Bounds;
        textSize = QSize(RectWidth(bounds), RectHeight(bounds));
    }
    const QSize glyphSize = m_png.isNull() ? QSize(0, 0) : m_png.size();
    return CalcButtonLayout(ClientRect(), glyphSize, textSize, m_layout, m_margin, m_spacing,
                            shifted ? TPoint{1, 1} : TPoint{0, 0});
}

QString TVypPngButtonBase::DrawnCaption()
{
    return AppearanceBase().ShowCaption() ? text() : QString();
}

QSize TVypPngButtonBase::sizeHint() const
{
    QSize hint = QPushButton::sizeHint();
    if (m_png.isNull())
        return hint;
    const int gap = text().isEmpty() ? 0 : std::max(m_spacing, 0);
    if (m_layout == blGlyphLeft || m_layout == blGlyphRight)
        return {hint.width() + m_png.width() + gap, std::max(hint.height(), m_png.height() + 6)};
    return {std::max(hint.width(), m_png.width() + 6), hint.height() + m_png.height() + gap};
}

void TVypPngButtonBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TVypCanvas canvas(painter);
    if (IsStyledElement(StyleElements(), seClient))
        TVypPngButtonStyleHook(*this).DrawButton(canvas, m_mouseInControl);
    else if (AppearanceBase().DefaultDrawing())
        DrawDefault(canvas);
    else
        DrawCustom(canvas);
}

void TVypPngButtonBase::DoMouseEnter()
{
    m_over = true;
    m_mouseInControl = true;
    TVypControl::DoMouseEnter();
    update();
}

void TVypPngButtonBase::DoMouseLeave()
{
    m_over = false;
    m_mouseInControl = false;
    TVypControl::DoMouseLeave();
    update();
}

void TVypPngButtonBase::DrawDefault(TVypCanvas &canvas)
{
    const bool pressed = isDown();
    const bool focus = hasFocus();
    TStyledButtonState element = sbsNormal;
    if (!isEnabled())
        element = sbsDisabled;
    else if (pressed)
        element = sbsPressed;
    else if (m_mouseInControl)
        element = sbsHot;
    else if (IsFocused() || focus)
        element = sbsDefaulted;
    DrawSystemButton(canvas.Painter(), this, ClientRect(), element);
    const TRect content = SystemButtonContentRect(this, ClientRect());

    canvas.SetFont(m_font);
    const QString caption = DrawnCaption();
    const TButtonLayoutResult layout = GlyphLayout(canvas.Font, caption, pressed && AppearanceBase().MoveWhenDown());
    if (!m_png.isNull())
        canvas.Draw(layout.GlyphPos.X, layout.GlyphPos.Y, isEnabled() ? m_png : PngWithOptions(m_png, m_pngOptions));
    if (!caption.isEmpty()) {
        TRect textRect{layout.TextBounds.Left, layout.TextBounds.Top, width(), height()};
        canvas.Brush.Style = bsClear;
        if (!isEnabled()) {
            TRect embossed = OffsetRect(textRect, 1, 1);
            canvas.FontColor = clBtnHighlight;
            canvas.DrawText(caption, embossed, tfSingleLine);
            canvas.FontColor = clBtnShadow;
        }
        canvas.DrawText(caption, textRect, tfSingleLine);
    }
    if (IsFocused() && focus)
        canvas.DrawFocusRect(content);
}

void TVypPngButtonBase::DrawCustom(TVypCanvas &canvas)
{
    TVypButtonAppearanceBase &appearance = AppearanceBase();
    TVypButtonStateParams &state = appearance.State(DrawState());
    TRect rect = ClientRect();
    canvas.Brush = {state.Color(), bsSolid};
    if (!state.TransparentBackground()) {
        canvas.FillRect(rect);
        if (state.GradientEnabled())
            state.PaintGradient(canvas, rect);
    }
    canvas.Brush.Style = bsClear;
    if (!state.TransparentFrame()) {
        const TPen &frame = ShowsDefaultBorder() ? appearance.BorderWhenDefault() : state.Border();
        canvas.Pen = frame;
        DrawRectangle(canvas, rect, frame.Color(), frame.Width());
        const TVypFocusRectParams &focusRect = appearance.FocusRect();
        if (hasFocus() && focusRect.FocusType() != frtNone) {
            TRect inner = InflatedRect(rect, -focusRect.Spacing(), -focusRect.Spacing());
            if (focusRect.FocusType() == frtCustom) {
                canvas.Pen = focusRect.Pen();
                DrawRectangle(canvas, inner, focusRect.Pen().Color(), focusRect.Pen().Width());
            } else {
                canvas.Brush = {clBtnFace, bsSolid};
                canvas.DrawFocusRect(inner);
            }
        }
    }
    canvas.SetFont(state.Font());
    const QString caption = DrawnCaption();
    const TButtonLayoutResult layout = GlyphLayout(canvas.Font, caption, isDown() && appearance.MoveWhenDown());
    DrawCustomGlyph(canvas, layout.GlyphPos);
    if (!caption.isEmpty()) {
        TRect textRect{layout.TextBounds.Left, layout.TextBounds.Top, width(), height()};
        canvas.Brush.Style = bsClear;
        canvas.DrawText(caption, textRect, tfSingleLine);
    }
}

// Brightened while hot or pressed, greyed and faded while disabled.
void TVypPngButtonBase::DrawCustomGlyph(TVypCanvas &canvas, TPoint at)
{
    if (m_png.isNull())
        return;
    const TVypButtonAppearanceBase &appearance = AppearanceBase();
    if (!isEnabled()) {
        QImage glyph = m_png;
        PngMakeGrayscale(glyph, appearance.GlyphDisabledGrayscaleFactor());
        PngMakeBlended(glyph, appearance.GlyphDisabledBlendFactor());
        canvas.Draw(at.X, at.Y, glyph);
    } else if (isDown() || m_over) {
        QImage glyph = m_png;
        PngSetGamma(glyph, float(appearance.GlyphHotGammaFactor()) / 100.0f);
        canvas.Draw(at.X, at.Y, glyph);
    } else {
        canvas.Draw(at.X, at.Y, m_png);
    }
}

void TVypPngButtonStyleHook::DrawButton(TVypCanvas &canvas, bool mouseInControl)
{
    TVypPngButtonBase &button = m_button;
    const bool pressed = button.isDown();
    TStyledButtonState element = sbsNormal;
    if (!button.isEnabled())
        element = sbsDisabled;
    else if (pressed)
        element = sbsPressed;
    else if (mouseInControl)
        element = sbsHot;
    else if (button.hasFocus() || button.isDefault())
        element = sbsDefaulted;
    const TRect client{0, 0, button.width(), button.height()};
    const TVypStyleServices &style = StyleServices();
    style.DrawButton(canvas.Painter(), &button, client, element);

    canvas.SetFont(button.Font());
    const QString caption = button.DrawnCaption();
    const TButtonLayoutResult layout = button.GlyphLayout(canvas.Font, caption, pressed);
    const QImage &png = button.PngImage();
    if (!png.isNull())
        canvas.Draw(layout.GlyphPos.X, layout.GlyphPos.Y,
                    button.isEnabled() ? png : PngWithOptions(png, button.PngOptions()));
    if (caption.isEmpty())
        return;
    if (!button.isEnabled() || IsStyledElement(button.StyleElements(), seFont)) {
        const TColor styleColor = style.ButtonTextColor(element);
        if (styleColor != clNone)
            canvas.FontColor = styleColor;
    }
    TTextFormat format = tfCenter | tfVerticalCenter | tfNoClip;
    if (button.WordWrap())
        format |= tfWordBreak;
    TRect textRect{0, 0, client.Right, 0};
    canvas.DrawText(caption, textRect, format | tfCalcRect);
    textRect = OffsetRect(textRect, layout.TextBounds.Left, layout.TextBounds.Top);
    canvas.Brush.Style = bsClear;
    canvas.DrawText(caption, textRect, format);
}

TVypPngButton::TVypPngButton(QWidget *parent) : TVypPngButtonBase(parent)
{
    m_appearance.SetOnChange([this](void *) { update(); });
}

void TVypPngButton::SetColorMapType(TVypPngButtonColorMapType value)
{
    m_colorMapType = value;
    if (value == cmtCustom)
        return;
    TVypPngButtonColorMap map{};
    GetPngButtonColorMap(value, map);
    ApplyColorMap(map);
}

void TVypPngButton::ApplyColorMap(const TVypPngButtonColorMap &map)
{
    m_appearance.BorderWhenDefault().SetColor(map.BorderWhenDefaultColor);
    m_appearance.FocusRect().Pen().SetColor(map.FocusRectColor);
    const std::array<std::pair<TVypItemStateParams *, const TVypPngButtonStateColors *>, 5> states{{
        {&m_appearance.Normal(), &map.Normal},
        {&m_appearance.Hot(), &map.Hot},
        {&m_appearance.Down(), &map.Down},
        {&m_appearance.Focused(), &map.Focused},
        {&m_appearance.Disabled(), &map.Disabled},
    }};
    for (const auto &[state, colors] : states) {
        state->Border().SetColor(colors->BorderColor);
        state->Font().SetColor(colors->FontColor);
        state->SetColor(colors->Color);
        state->UpperGradient().SetColorFrom(colors->UpperGradientColorFrom);
        state->UpperGradient().SetColorTo(colors->UpperGradientColorTo);
        state->BottomGradient().SetColorFrom(colors->BottomGradientColorFrom);
        state->BottomGradient().SetColorTo(colors->BottomGradientColorTo);
    }
}

void SetPngButtonStyle(TVypPngButton &button, const QString &styleName)
{
    const QString name = styleName.toUpper().trimmed().remove(u' ');
    if (name.isEmpty() || name == QStringLiteral("WINDOWS")) {
        button.SetStyleElements(AllStyleElements);
        button.Appearance().SetDefaultDrawing(true);
        return;
    }
    button.SetStyleElements({});
    button.Appearance().SetDefaultDrawing(false);
    static const std::array<std::pair<const char *, TVypPngButtonColorMapType>, 10> prefixes{{
        {"AQUALIGHT", cmtVclAquaLightSlate},
        {"AURIC", cmtVclAuric},
        {"CARBON", cmtVclCarbon},
        {"CHARCOALDARK", cmtVclCharcoalDarkSlate},
        {"ICEBERG", cmtVclIcebergClassico},
        {"LUNA", cmtVclLuna},
        {"SLATECLASSICO", cmtVclSlateClassico},
        {"COBALTXEMEDIA", cmtVclCobaltXEMedia},
        {"GLOSSY", cmtVclGlossy},
        {"JET", cmtVclJet},
    }};
    for (const auto &[prefix, mapType] : prefixes) {
        if (name.startsWith(QLatin1String(prefix))) {
            button.SetColorMapType(mapType);
            return;
        }
    }
}

void SetPngButtonFonts(TVypPngButton &button, const QString &fontName, int fontSize)
{
    const auto set = [&fontName, fontSize](TFont &font) {
        font.SetName(fontName);
        font.SetSize(fontSize);
    };
    set(button.Font());
    TVypButtonAppearance &appearance = button.Appearance();
    for (TVypItemStateParams *state :
         {&appearance.Normal(), &appearance.Hot(), &appearance.Down(), &appearance.Focused(), &appearance.Disabled()})
        set(state->Font());
}

TVypPngButton *CreateDialogPngButton(QWidget *parent, const char *name, QAction *action, QSize size,
                                     const TPngButtonFont &font)
{
    auto *button = new TVypPngButton(parent);
    button->setObjectName(QLatin1StringView(name));
    button->SetAction(action);
    button->AppearanceBase().SetDefaultDrawing(true);
    if (!font.Name.isEmpty())
        SetPngButtonFonts(*button, font.Name, font.Size);
    button->setFixedSize(size);
    return button;
}
