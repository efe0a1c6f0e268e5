#pragma once

#include "components/notifyevent.h"
#include "components/vypcanvas.h"
#include "components/vypcommon.h"
#include "components/vypcontrol.h"
#include "components/vypgradientex.h"
#include "components/vyppanelitems.h"
#include "components/vyppen.h"
#include "components/vyptextlayout.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>

// The owner-drawn panels of the pack: a background of two stacked gradients or one colour,
// a border line per side with its own pen, and (TVypPanel only) the decorations of
// vyppanelitems.h. TVypBasicPanel is the same panel without the decorations.

// One side's border. Every setter stores (no equality test) and reports PropsChanged(this); a
// change of the pen reports too.
class TVypPanelBorder : public TVypPersistent
{
public:
    explicit TVypPanelBorder(TColor color);
    void Assign(const TVypPanelBorder &source);

    // Its Width is the border's thickness in pixels.
    [[nodiscard]] TPen &Pen() { return m_pen; }
    [[nodiscard]] const TPen &Pen() const { return m_pen; }
    void SetPen(const TPen &value) { m_pen.Assign(value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    // The lines of a thick border are mitred at the corners.
    [[nodiscard]] bool Border3D() const { return m_border3D; }
    void SetBorder3D(bool value);

    // The width the side takes from the client area: the pen's width when the border is visible
    // and the width is above 0, else 0 (whether borders are drawn at all does not count).
    [[nodiscard]] int EffectiveWidth() const;

private:
    TPen m_pen;
    bool m_visible = true;
    bool m_border3D = true;
};

// The four borders: light at the left and top, dark at the right and bottom. A change of any
// border reports PropsChanged(this).
class TVypPanelBorders : public TVypPersistent
{
public:
    TVypPanelBorders();
    void Assign(const TVypPanelBorders &source);

    [[nodiscard]] TVypPanelBorder &Left() { return m_left; }
    [[nodiscard]] const TVypPanelBorder &Left() const { return m_left; }
    void SetLeft(const TVypPanelBorder &value) { m_left.Assign(value); }
    [[nodiscard]] TVypPanelBorder &Right() { return m_right; }
    [[nodiscard]] const TVypPanelBorder &Right() const { return m_right; }
    void SetRight(const TVypPanelBorder &value) { m_right.Assign(value); }
    [[nodiscard]] TVypPanelBorder &Top() { return m_top; }
    [[nodiscard]] const TVypPanelBorder &Top() const { return m_top; }
    void SetTop(const TVypPanelBorder &value) { m_top.Assign(value); }
    [[nodiscard]] TVypPanelBorder &Bottom() { return m_bottom; }
    [[nodiscard]] const TVypPanelBorder &Bottom() const { return m_bottom; }
    void SetBottom(const TVypPanelBorder &value) { m_bottom.Assign(value); }

    // Draws the visible borders over rect: left, right, top, bottom.
    void Paint(TVypCanvas &canvas, const TRect &rect) const;

private:
    TVypPanelBorder m_left;
    TVypPanelBorder m_right;
    TVypPanelBorder m_top;
    TVypPanelBorder m_bottom;
};

// Background and borders of a panel. Every setter stores (no equality test) and reports
// PropsChanged(this), and so does a change of the borders. The gradients report to their own
// OnChange, which the panel wires.
class TVypPanelAppearance : public TVypPersistent
{
public:
    // The gradient colours come from clBtnFace as it is at creation.
    TVypPanelAppearance();
    void Assign(const TVypPanelAppearance &source);

    [[nodiscard]] TVypGradientEx &UpperGradient() { return m_upperGradient; }
    void SetUpperGradient(const TVypGradientEx &value) { m_upperGradient.Assign(value); }
    [[nodiscard]] TVypGradientEx &BottomGradient() { return m_bottomGradient; }
    void SetBottomGradient(const TVypGradientEx &value) { m_bottomGradient.Assign(value); }
    // The share of the height, in percent, that the upper gradient takes. A write calls the
    // bottom and then the upper gradient's OnChange, then reports.
    [[nodiscard]] quint8 UpperGradientPercent() const { return m_upperGradientPercent; }
    void SetUpperGradientPercent(quint8 value);
    [[nodiscard]] TVypPanelBorders &Borders() { return m_borders; }
    [[nodiscard]] const TVypPanelBorders &Borders() const { return m_borders; }
    void SetBorders(const TVypPanelBorders &value) { m_borders.Assign(value); }
    [[nodiscard]] int BorderToGradientMargin() const { return m_borderToGradientMargin; }
    void SetBorderToGradientMargin(int value);
    [[nodiscard]] TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor value);
    [[nodiscard]] bool DrawGradient() const { return m_drawGradient; }
    void SetDrawGradient(bool value);
    [[nodiscard]] bool DrawBorder() const { return m_drawBorder; }
    void SetDrawBorder(bool value);

private:
    TVypGradientEx m_upperGradient;
    TVypGradientEx m_bottomGradient;
    quint8 m_upperGradientPercent = 50;
    TVypPanelBorders m_borders;
    int m_borderToGradientMargin = 0;
    TColor m_backgroundColor = clBtnFace;
    bool m_drawGradient = true;
    bool m_drawBorder = true;
};

// How a panel's bevel is cut.
enum TBevelCut : quint8 { bvNone, bvLowered, bvRaised, bvSpace };

// Files dropped on a panel, as local file names.
using TVypDropFilesEvent = std::function<void(void *sender, const QStringList &fileNames)>;
// The mouse wheel turned over a panel: the keyboard modifiers, the wheel's angle delta and the
// cursor position on the screen.
using TVypMouseWheelEvent =
    std::function<void(void *sender, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos, bool &handled)>;

// The base of the pack's panels: a plain panel whose painting the subclasses supply, with the
// platform panel's settings they read. The Text is never painted (DrawCaption is empty).
// Paint order: the erase (the panel's Color, unless ParentBackground), DrawBackground,
// OnAfterDrawBackground, DrawCaption (when Text is set and ShowCaption on), OnPaint.
class TVypBasePanel : public TVypControl<QWidget>
{
    Q_OBJECT

public:
    explicit TVypBasePanel(QWidget *parent = nullptr);

    [[nodiscard]] QString Text() const { return m_text; }
    void SetText(const QString &value);
    [[nodiscard]] bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool value);
    // Stored, never read by the pack's painting.
    [[nodiscard]] TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    // The panel's own colour: what the erase paints and the styled look's area colour.
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    // On: the panel paints no background; the parent shows through.
    [[nodiscard]] bool ParentBackground() const { return m_parentBackground; }
    void SetParentBackground(bool value);
    [[nodiscard]] TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut value);
    [[nodiscard]] TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut value);
    [[nodiscard]] int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    [[nodiscard]] int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);

    TNotifyEvent OnAfterDrawBackground;
    TNotifyEvent OnPaint;
    // Called when files are dropped on the panel. The panel does not accept drops by itself;
    // whoever assigns the event calls setAcceptDrops(true).
    TVypDropFilesEvent OnDragDropFiles;

protected:
    virtual void DrawBackground(TVypCanvas &canvas, const TRect &rect);
    virtual void DrawCaption(TVypCanvas &canvas, const TRect &rect);

    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // The client rectangle.
    [[nodiscard]] TRect ClientRect() const;
    // Paints the background as the platform panel does under a visual style.
    void DrawStyledBackground(TVypCanvas &canvas, const TRect &rect) const;

private:
    template<typename T>
    void StoreAndUpdate(T &field, const T &value);

    QString m_text;
    bool m_showCaption = true;
    TTextLayout m_layout = tlCenter;
    TColor m_color = clBtnFace;
    bool m_parentBackground = false;
    TBevelCut m_bevelOuter = bvNone;
    TBevelCut m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
};
using TVypCustomBasePanel = TVypBasePanel;

// The panel with an appearance: the background painter shared by TVypPanel and TVypBasicPanel.
// Own mode paints BackgroundColor or the two gradients; the styled mode (a visual style is
// active and StyleElements holds the client) paints the platform panel's styled look instead.
// Then, in either mode (and with ParentBackground on), DrawDecorations, then the borders.
class TVypAppearancePanel : public TVypBasePanel
{
    Q_OBJECT

public:
    explicit TVypAppearancePanel(QWidget *parent = nullptr);

    [[nodiscard]] TVypPanelAppearance &Appearance() { return m_appearance; }
    void SetAppearance(const TVypPanelAppearance &value) { m_appearance.Assign(value); }

    // The widths the four borders take from the client area.
    [[nodiscard]] TVypPanelGeometry Geometry() const;

protected:
    void DrawBackground(TVypCanvas &canvas, const TRect &rect) override;
    // What is painted between the background and the borders; nothing here.
    virtual void DrawDecorations(TVypCanvas &canvas, const TVypPanelGeometry &geometry);

private:
    void DrawGradients(TVypCanvas &canvas, const TRect &rect);

    TVypPanelAppearance m_appearance;
};

// The panel with the four decoration collections, painted bars, vertical lines, horizontal
// lines, captions, and with the OnMouseWheel event.
class TVypCustomPanel : public TVypAppearancePanel
{
    Q_OBJECT

public:
    explicit TVypCustomPanel(QWidget *parent = nullptr);

    [[nodiscard]] TVypPanelVerticalLines &VerticalLines() { return m_verticalLines; }
    [[nodiscard]] TVypPanelHorizontalLines &HorizontalLines() { return m_horizontalLines; }
    [[nodiscard]] TVypPanelCaptions &Captions() { return m_captions; }
    [[nodiscard]] TVypPanelHorizontalBars &HorizontalBars() { return m_horizontalBars; }

    TVypMouseWheelEvent OnMouseWheel;

protected:
    void DrawDecorations(TVypCanvas &canvas, const TVypPanelGeometry &geometry) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    TVypPanelVerticalLines m_verticalLines;
    TVypPanelHorizontalLines m_horizontalLines;
    TVypPanelCaptions m_captions;
    TVypPanelHorizontalBars m_horizontalBars;
};

class TVypPanel : public TVypCustomPanel
{
    Q_OBJECT

public:
    using TVypCustomPanel::TVypCustomPanel;
};
