#pragma once

#include "base/rects.h"
#include "base/tcolor.h"

#include <QFlags>
#include <QString>

class QPainter;
class QWidget;

// The parts of a control that a visual style may paint: its text colour, its client area and its
// border. A control's StyleElements says which of them it lets the style take.
enum TStyleElement : quint8 { seFont = 0x1, seClient = 0x2, seBorder = 0x4 };
Q_DECLARE_FLAGS(TStyleElements, TStyleElement)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStyleElements)
inline constexpr TStyleElements AllStyleElements{seFont | seClient | seBorder};

// The states of a push button as a style draws them.
enum TStyledButtonState : quint8 { sbsNormal, sbsHot, sbsPressed, sbsDefaulted, sbsDisabled };

// What the components ask of the active visual style. The program's visual-style code installs
// its own services when it switches styles; until then, and whenever the system look is in use,
// the default services answer: the name "Windows", no colours of their own (clNone: the
// caller keeps its own colour), buttons drawn by the application's Qt style.
// All calls belong to the user-interface thread.
class TVypStyleServices
{
public:
    virtual ~TVypStyleServices();

    // The active style's name; "Windows" is the system look.
    [[nodiscard]] virtual QString Name() const;
    // A visual style other than the system look is active: the name is neither empty nor
    // "Windows" (in any case).
    [[nodiscard]] bool IsStyled() const;

    // The panel background's fill and its bevel's light and dark edges; clNone where the style
    // gives no colour.
    [[nodiscard]] virtual TColor PanelColor() const;
    [[nodiscard]] virtual TColor PanelHighlightColor() const;
    [[nodiscard]] virtual TColor PanelShadowColor() const;

    // The text colour of a push button in the state; clNone where the style gives none.
    [[nodiscard]] virtual TColor ButtonTextColor(TStyledButtonState state) const;
    // Paints a push button of the state over rect, for the widget.
    virtual void DrawButton(QPainter &painter, const QWidget *widget, const TRect &rect,
                            TStyledButtonState state) const;
    // The area inside a push button drawn over rect, where its glyph and text go.
    [[nodiscard]] virtual TRect ButtonContentRect(const QWidget *widget, const TRect &rect) const;

    // The services in use: the default ones unless others are installed.
    [[nodiscard]] static TVypStyleServices &instance();
    // Installs services (not owned) and returns those in use before; null restores the defaults.
    static TVypStyleServices *setInstance(TVypStyleServices *services);
};

// Shorthand for TVypStyleServices::instance().
[[nodiscard]] inline TVypStyleServices &StyleServices()
{
    return TVypStyleServices::instance();
}

// Whether a control with the style elements lets the active style paint element: a visual
// style other than the system look is active and the elements contain it.
[[nodiscard]] bool IsStyledElement(TStyleElements elements, TStyleElement element);

// Paints a push button of the state over rect with the application's Qt style, as the system
// look shows it; the default services' DrawButton and the buttons' default drawing share it.
void DrawSystemButton(QPainter &painter, const QWidget *widget, const TRect &rect, TStyledButtonState state);
// The content area of a push button over rect in the application's Qt style.
[[nodiscard]] TRect SystemButtonContentRect(const QWidget *widget, const TRect &rect);
