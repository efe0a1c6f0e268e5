#pragma once

#include "components/buttonlayout.h"
#include "components/pngbuttoncolormaps.h"
#include "components/vypbuttonappearance.h"
#include "components/vypcanvas.h"
#include "components/vypcontrol.h"
#include "components/vypfont.h"

#include "base/rects.h"

#include <QAction>
#include <QFlags>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QString>

// How a disabled glyph is drawn by the default drawing and the styled drawing.
enum TPngOption : quint8 { pngBlendOnDisabled = 0x1, pngGrayscaleOnDisabled = 0x2 };
Q_DECLARE_FLAGS(TPngOptions, TPngOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPngOptions)

// A copy of png as a disabled button shows it with options: greyed fully, faded to half.
[[nodiscard]] QImage PngWithOptions(const QImage &png, TPngOptions options);

// The push button with a glyph of its own (an image with alpha) that both PNG buttons share.
// It paints itself in one of three ways:
// - styled: a visual style is active and StyleElements holds the client: TVypPngButtonStyleHook;
// - default drawing (Appearance DefaultDrawing): the system's push button with the glyph;
// - custom drawing: fill, gradients, frame and focus rectangle of the state set in force.
// States: "over" follows the mouse (every enter and leave, in every drawing mode, also fires
// OnMouseEnter/OnMouseLeave); pressed is QPushButton's down state; the button "is focused" (the
// active default) while it holds the focus, or while it is the default button and the focus is
// not on another push button of its window. The default border shows on the active default
// button that is enabled, not pressed and does not hold the focus.
class TVypPngButtonBase : public TVypControl<QPushButton>
{
    Q_OBJECT

public:
    explicit TVypPngButtonBase(QWidget *parent = nullptr);

    [[nodiscard]] virtual TVypButtonAppearanceBase &AppearanceBase() = 0;

    // The glyph. A write copies the image (a null image leaves an empty glyph), forgets that the
    // glyph came from the action and repaints.
    [[nodiscard]] const QImage &PngImage() const { return m_png; }
    void SetPngImage(const QImage &value);
    [[nodiscard]] bool ImageFromAction() const { return m_imageFromAction; }
    [[nodiscard]] TPngOptions PngOptions() const { return m_pngOptions; }
    void SetPngOptions(TPngOptions value);

    // The button's font (the text font of default and styled drawing); also its QWidget font.
    [[nodiscard]] TFont &Font() { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    [[nodiscard]] QString Caption() const { return text(); }
    void SetCaption(const QString &value) { setText(value); }
    [[nodiscard]] TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout value);
    // -1 centres glyph and caption.
    [[nodiscard]] int Margin() const { return m_margin; }
    void SetMargin(int value);
    [[nodiscard]] int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    // The styled drawing breaks the caption into lines.
    [[nodiscard]] bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);

    // The action the button shows and triggers: its text, tool tip, enabled and visible state,
    // and its icon as the glyph (unless the button has a glyph of its own). Null detaches.
    [[nodiscard]] QAction *Action() const { return m_action; }
    void SetAction(QAction *action);

    [[nodiscard]] bool Over() const { return m_over; }
    [[nodiscard]] bool MouseInControl() const { return m_mouseInControl; }
    [[nodiscard]] bool IsFocused() const;
    [[nodiscard]] bool ShowsDefaultBorder() const;
    // The state set the custom drawing uses: Disabled; else Hot when over and not pressed; else
    // Down when pressed; else Focused with the input focus; else Normal.
    [[nodiscard]] TVypButtonStateKind DrawState() const;

    // Where glyph and caption go in the client rectangle for the caption in font, shifted by
    // one pixel right and down when shifted.
    [[nodiscard]] TButtonLayoutResult GlyphLayout(const QFont &font, const QString &caption, bool shifted) const;
    // The caption as drawn: empty unless the appearance shows it.
    [[nodiscard]] QString DrawnCaption();

    // Qt's push-button size with room for the glyph beside or above the caption.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;

private:
    void UpdateFromAction();
    void DrawDefault(TVypCanvas &canvas);
    void DrawCustom(TVypCanvas &canvas);
    void DrawCustomGlyph(TVypCanvas &canvas, TPoint at);
    [[nodiscard]] TRect ClientRect() const { return {0, 0, width(), height()}; }

    QImage m_png;
    bool m_imageFromAction = false;
    TPngOptions m_pngOptions = pngBlendOnDisabled;
    TFont m_font;
    TButtonLayout m_layout = blGlyphLeft;
    int m_margin = -1;
    int m_spacing = 4;
    bool m_wordWrap = false;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_actionChanged;
    bool m_over = false;
    bool m_mouseInControl = false;
};

// The styled drawing of the PNG buttons: the active style's push button with the glyph and the
// caption in the style's text colour.
class TVypPngButtonStyleHook
{
public:
    explicit TVypPngButtonStyleHook(TVypPngButtonBase &button) : m_button(button) {}

    // Pressed, else hot (mouseInControl), else defaulted (focus or default button), else normal;
    // a disabled button is drawn disabled whatever else holds.
    void DrawButton(TVypCanvas &canvas, bool mouseInControl);

private:
    TVypPngButtonBase &m_button;
};
using TVypBasicPngButtonStyleHook = TVypPngButtonStyleHook;

// The PNG button of the dialogs, with two gradients per state and the predefined colour maps.
class TVypPngButton : public TVypPngButtonBase
{
    Q_OBJECT

public:
    explicit TVypPngButton(QWidget *parent = nullptr);

    [[nodiscard]] TVypButtonAppearance &Appearance() { return m_appearance; }
    void SetAppearance(const TVypButtonAppearance &value) { m_appearance.Assign(value); }
    [[nodiscard]] TVypButtonAppearanceBase &AppearanceBase() override { return m_appearance; }

    // Stores the map type; any type but cmtCustom applies its predefined map.
    [[nodiscard]] TVypPngButtonColorMapType ColorMapType() const { return m_colorMapType; }
    void SetColorMapType(TVypPngButtonColorMapType value);
    // Takes every colour of map: the default border and focus pens, then per state (Normal, Hot,
    // Down, Focused, Disabled) border, font, fill and the four gradient colours.
    void ApplyColorMap(const TVypPngButtonColorMap &map);

private:
    TVypButtonAppearance m_appearance;
    TVypPngButtonColorMapType m_colorMapType = cmtCustom;
};

// Switches a button by the name of a visual style: the name is upper-cased, trimmed and freed of
// spaces; empty or "WINDOWS" gives all style elements and default drawing; any other name no
// style elements and custom drawing, with the colour map of the first matching name prefix
// (AQUALIGHT, AURIC, CARBON, CHARCOALDARK, ICEBERG, LUNA, SLATECLASSICO, COBALTXEMEDIA, GLOSSY,
// JET); without a match the colours stay.
void SetPngButtonStyle(TVypPngButton &button, const QString &styleName);
// Sets name and size of the button's font and of the fonts of Normal, Hot, Down, Focused and
// Disabled, in that order.
void SetPngButtonFonts(TVypPngButton &button, const QString &fontName, int fontSize);

// The font of a button's caption in every state; an empty Name keeps the button's own font.
struct TPngButtonFont
{
    QString Name;
    int Size = 0;
};
// A dialog button on parent as the program's windows set it up: named, bound to the action it shows
// and triggers, in the system's push-button look (the window's style restyles it later), of a fixed
// size, with font.
[[nodiscard]] TVypPngButton *CreateDialogPngButton(QWidget *parent, const char *name, QAction *action, QSize size,
                                                   const TPngButtonFont &font = {});
