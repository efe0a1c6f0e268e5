#pragma once

#include "components/htmlhintmarkup.h"
#include "components/vycolumncombobox.h"
#include "components/vypcanvas.h"
#include "components/vypcommon.h"
#include "components/vypfont.h"

#include "base/rects.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The hint's look: the colour mode with its two colour sets, the arrow and the margins.
// The setters only store; SetLightModeColors/SetDarkModeColors copy into the owned sets.
class TVypHtmlHintAppearance : public TVypPersistent
{
public:
    TVypHtmlHintAppearance();

    void Assign(const TVypHtmlHintAppearance &source);
    void RestoreDefaultLightColors();
    void RestoreDefaultDarkColors();

    [[nodiscard]] TVypHtmlHintColorMode ColorMode() const { return m_colorMode; }
    void SetColorMode(TVypHtmlHintColorMode value) { m_colorMode = value; }
    [[nodiscard]] TVypHtmlHintModeColors &LightModeColors() { return m_light; }
    [[nodiscard]] const TVypHtmlHintModeColors &LightModeColors() const { return m_light; }
    void SetLightModeColors(const TVypHtmlHintModeColors &value) { m_light.Assign(value); }
    [[nodiscard]] TVypHtmlHintModeColors &DarkModeColors() { return m_dark; }
    [[nodiscard]] const TVypHtmlHintModeColors &DarkModeColors() const { return m_dark; }
    void SetDarkModeColors(const TVypHtmlHintModeColors &value) { m_dark.Assign(value); }
    [[nodiscard]] bool ShowArrow() const { return m_showArrow; }
    void SetShowArrow(bool value) { m_showArrow = value; }
    [[nodiscard]] int MarginX() const { return m_marginX; }
    void SetMarginX(int value) { m_marginX = value; }
    [[nodiscard]] int MarginY() const { return m_marginY; }
    void SetMarginY(int value) { m_marginY = value; }
    [[nodiscard]] int ExtraBottomMargin() const { return m_extraBottomMargin; }
    void SetExtraBottomMargin(int value) { m_extraBottomMargin = value; }

private:
    TVypHtmlHintColorMode m_colorMode = hhcmLight;
    TVypHtmlHintModeColors m_light;
    TVypHtmlHintModeColors m_dark;
    bool m_showArrow = true;
    int m_marginX = 4;
    int m_marginY = 4;
    int m_extraBottomMargin = 0;
};

// The corner of the hint window that holds the arrow.
enum TArrowPos : quint8 { NE, NW, SE, SW };

// The size of a hint window for a text measured as plainTextWidth wide in lineCount lines,
// with lineHeight the height of a line ("jl") in the hint font.
[[nodiscard]] QSize HtmlHintWindowSize(int plainTextWidth, int lineCount, int lineHeight,
                                       const TVypHtmlHintAppearance &appearance);

// Where a hint window of the given size opens for the cursor: beside the cursor on the side
// that faces the middle of the screen (12 pixels off in the top-left quarter, 5 elsewhere),
// the arrow in the corner nearest the cursor. The window is then moved, and if need be cut,
// so that it lies inside the screen.
struct THtmlHintPlacement
{
    TRect Bounds;
    TArrowPos Arrow = NW;
};
[[nodiscard]] THtmlHintPlacement PlaceHtmlHint(TPoint cursor, QSize size, const TRect &screen);

class TVypHtmlHint;

// The window that shows a hint: sized to its marked-up text, placed beside the cursor, with
// an arrow strip pointing at it. It draws with the hint component registered first.
class TVypHtmlHintWindow : public QWidget
{
    Q_OBJECT

public:
    TVypHtmlHintWindow();

    // Lays out the text, places the window for the cursor inside the screen and shows it
    // without activating it. Does nothing without a hint component.
    void ActivateHint(TPoint cursor, const QString &hint, const TRect &screen);

    // Draws (or with calcWidth only measures) a marked-up text in rect, starting in the
    // canvas font; plainItem gets the text without tags, width the widest line's extent.
    void ItemHtDraw(TVypCanvas *canvas, const TRect &rect, TVyOwnerDrawState state, const QString &text,
                    bool hideSelColor);
    void ItemHtDrawEx(TVypCanvas *canvas, const TRect &rect, TVyOwnerDrawState state, const QString &text,
                      bool hideSelColor, QString &plainItem, int &width, bool calcWidth);

    [[nodiscard]] TArrowPos ArrowPos() const { return m_arrowPos; }
    // The marked-up text shown.
    [[nodiscard]] const QString &Text() const { return m_text; }
    [[nodiscard]] int PlainTextWidth() const { return m_plainTextWidth; }
    [[nodiscard]] int LineCount() const { return m_lineCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintArrow(TVypCanvas &canvas, const TRect &strip, const TVypHtmlHintModeColors &colors);

    TArrowPos m_arrowPos = NW;
    TPoint m_arrowPoint;
    int m_plainTextWidth = 0;
    int m_lineCount = 0;
    QString m_text;
};

// Shows every tooltip of the application as a marked-up hint in a TVypHtmlHintWindow, from
// its creation until it is disabled or destroyed (plain tooltips are back then). One per
// application is expected; when there are several, the one created first serves.
// A hint shows once the mouse has rested on its control for HintPause, or for HintShortPause while
// a hint shows or the mouse has just left the control of one; Qt's own tooltip timing does not
// apply to the controls it serves. A shown hint stays HintHidePause.
class TVypHtmlHint : public QObject
{
    Q_OBJECT

public:
    explicit TVypHtmlHint(QObject *owner = nullptr);
    ~TVypHtmlHint() override;

    // The hint that serves the application, or null.
    [[nodiscard]] static TVypHtmlHint *Current();

    [[nodiscard]] const TFont &Font() const { return m_font; }
    // Copies the font; its colour becomes ModeColors().Text.
    void SetFont(const TFont &value);
    [[nodiscard]] TVypHtmlHintAppearance &Appearance() { return m_appearance; }
    [[nodiscard]] const TVypHtmlHintAppearance &Appearance() const { return m_appearance; }
    void SetAppearance(const TVypHtmlHintAppearance &value) { m_appearance.Assign(value); }
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // How long the mouse rests on a control before its hint shows, in milliseconds.
    [[nodiscard]] int HintPause() const { return m_pause; }
    void SetHintPause(int value) { m_pause = value; }
    // The same while a hint shows or the mouse has just left the control of one.
    [[nodiscard]] int HintShortPause() const { return m_shortPause; }
    void SetHintShortPause(int value) { m_shortPause = value; }
    // How long a shown hint stays, in milliseconds.
    [[nodiscard]] int HintHidePause() const { return m_hidePause; }
    void SetHintHidePause(int value) { m_hidePause = value; }

    // The colour set of the active mode.
    [[nodiscard]] const TVypHtmlHintModeColors &ModeColors() const;
    [[nodiscard]] TColor GetModeColorByName(const QString &mclColorName, TColor colorInvalid) const;

    // The hint window, once a hint was shown.
    [[nodiscard]] TVypHtmlHintWindow *HintWindow() const { return m_window.get(); }

    // Before a hint shows: the handler may change the text or refuse (canShow false).
    std::function<void(QString &hintStr, bool &canShow, QWidget *control)> OnShowHint;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A tooltip event for control: shows its hint once the mouse has rested for the pause; before
    // that the event is Qt's own, which would come after its own pause, and is taken when the
    // control has a hint (so Qt shows no plain tooltip either).
    bool onToolTip(QWidget *control, TPoint cursor);
    bool showHintFor(QWidget *control, TPoint cursor);
    // The mouse moved: the pause starts again.
    void onMouseMove(const QPoint &globalPosition);
    // The mouse has rested for the pause: the control under it gets a tooltip event.
    void onRest();
    void hideHint();
    // Hides the hint; the next one waits the whole pause again.
    void endHints();

    TFont m_font;
    TVypHtmlHintAppearance m_appearance;
    bool m_enabled = false;
    int m_pause = 500;
    int m_shortPause = 25;
    int m_hidePause = 5000;
    std::unique_ptr<TVypHtmlHintWindow> m_window;
    QPointer<QWidget> m_control; // whose hint shows
    QTimer m_hideTimer;
    QTimer m_restTimer;          // the pause since the mouse last moved
    QPoint m_restPosition;       // where the mouse last moved to, in global coordinates
    bool m_resting = true;       // the mouse has not moved since the last pause ended
    bool m_hintsActive = false;  // a hint shows, or the mouse has just left its control
};
