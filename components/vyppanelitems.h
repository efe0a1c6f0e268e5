#pragma once

#include "components/vypcanvas.h"
#include "components/vypcommon.h"
#include "components/vypfont.h"
#include "components/vypgradientex.h"
#include "components/vyppen.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QString>

#include <memory>
#include <vector>

// The decorations a panel paints over its background: vertical and horizontal lines, text
// captions and horizontal bars. Every setter of an item stores (no equality test) and reports
// PropsChanged(this); so does a change of its pen, font or gradient.

enum TVypVerticalLinePosition : quint8 { vlpFromLeft, vlpCenter, vlpFromRight };
enum TVypHorizontalLinePosition : quint8 { hlpFromTop, hlpCenter, hlpFromBottom };
enum TVypTextHorizontalPosition : quint8 { thpFromLeft, thpCenter, thpFromRight };
enum TVypTextVerticalPosition : quint8 { tvpFromTop, tvpCenter, tvpFromBottom };
enum TVypHorizontalBarPosition : quint8 {
    hbpFromTop,
    hbpCenter,
    hbpFromBottom,
    hbpPercentFromTop,
    hbpPercentFromBottom
};

// Where the items are placed: the panel's client size and the widths of its four borders.
struct TVypPanelGeometry
{
    int Width = 0;
    int Height = 0;
    int LeftBorder = 0;
    int RightBorder = 0;
    int TopBorder = 0;
    int BottomBorder = 0;
};

class TVypPanelItem : public TVypPersistent
{
protected:
    template<typename T>
    void Store(T &field, const T &value)
    {
        field = value;
        PropsChanged(this);
    }
};

class TVypPanelVerticalLine : public TVypPanelItem
{
public:
    TVypPanelVerticalLine();
    // Copies every value, then reports.
    void Assign(const TVypPanelVerticalLine &source);

    [[nodiscard]] TPen &Pen() { return m_pen; }
    void SetPen(const TPen &value) { m_pen.Assign(value); }
    [[nodiscard]] int TopMargin() const { return m_topMargin; }
    void SetTopMargin(int value) { Store(m_topMargin, value); }
    [[nodiscard]] int BottomMargin() const { return m_bottomMargin; }
    void SetBottomMargin(int value) { Store(m_bottomMargin, value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { Store(m_visible, value); }
    [[nodiscard]] int PosX() const { return m_posX; }
    void SetPosX(int value) { Store(m_posX, value); }
    [[nodiscard]] TVypVerticalLinePosition LinePosition() const { return m_linePosition; }
    void SetLinePosition(TVypVerticalLinePosition value) { Store(m_linePosition, value); }

    // Draws the line when it is visible and its pen draws anything.
    void Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel) const;

private:
    TPen m_pen;
    int m_topMargin = 0;
    int m_bottomMargin = 0;
    bool m_visible = true;
    int m_posX = 10;
    TVypVerticalLinePosition m_linePosition = vlpFromLeft;
};

class TVypPanelHorizontalLine : public TVypPanelItem
{
public:
    TVypPanelHorizontalLine();
    // Copies every value, then reports.
    void Assign(const TVypPanelHorizontalLine &source);

    [[nodiscard]] TPen &Pen() { return m_pen; }
    void SetPen(const TPen &value) { m_pen.Assign(value); }
    [[nodiscard]] int LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(int value) { Store(m_leftMargin, value); }
    [[nodiscard]] int RightMargin() const { return m_rightMargin; }
    void SetRightMargin(int value) { Store(m_rightMargin, value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { Store(m_visible, value); }
    [[nodiscard]] int PosY() const { return m_posY; }
    void SetPosY(int value) { Store(m_posY, value); }
    [[nodiscard]] TVypHorizontalLinePosition LinePosition() const { return m_linePosition; }
    void SetLinePosition(TVypHorizontalLinePosition value) { Store(m_linePosition, value); }

    void Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel) const;

private:
    TPen m_pen;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    bool m_visible = true;
    int m_posY = 10;
    TVypHorizontalLinePosition m_linePosition = hlpFromTop;
};

class TVypPanelCaption : public TVypPanelItem
{
public:
    TVypPanelCaption();
    // Copies the font, positions and margins; not Text or Visible, and reports nothing (the
    // copied font reports to this caption as a font change would).
    void Assign(const TVypPanelCaption &source);

    [[nodiscard]] QString Text() const { return m_text; }
    void SetText(const QString &value) { Store(m_text, value); }
    [[nodiscard]] TFont &Font() { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    [[nodiscard]] int PosX() const { return m_posX; }
    void SetPosX(int value) { Store(m_posX, value); }
    [[nodiscard]] int PosY() const { return m_posY; }
    void SetPosY(int value) { Store(m_posY, value); }
    [[nodiscard]] int MarginX() const { return m_marginX; }
    void SetMarginX(int value) { Store(m_marginX, value); }
    [[nodiscard]] int MarginY() const { return m_marginY; }
    void SetMarginY(int value) { Store(m_marginY, value); }
    [[nodiscard]] TVypTextHorizontalPosition HorizontalPosition() const { return m_horizontalPosition; }
    void SetHorizontalPosition(TVypTextHorizontalPosition value) { Store(m_horizontalPosition, value); }
    [[nodiscard]] TVypTextVerticalPosition VerticalPosition() const { return m_verticalPosition; }
    void SetVerticalPosition(TVypTextVerticalPosition value) { Store(m_verticalPosition, value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { Store(m_visible, value); }

    // Writes the text transparently when it is visible and not only spaces.
    void Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel) const;

private:
    QString m_text;
    TFont m_font;
    int m_posX = 10;
    int m_posY = 10;
    int m_marginX = 0;
    int m_marginY = 0;
    TVypTextHorizontalPosition m_horizontalPosition = thpFromLeft;
    TVypTextVerticalPosition m_verticalPosition = tvpFromTop;
    bool m_visible = true;
};

class TVypPanelHorizontalBar : public TVypPanelItem
{
public:
    TVypPanelHorizontalBar();

    [[nodiscard]] TPen &Border() { return m_border; }
    void SetBorder(const TPen &value) { m_border.Assign(value); }
    [[nodiscard]] int Height() const { return m_height; }
    void SetHeight(int value) { Store(m_height, value); }
    [[nodiscard]] int PosY() const { return m_posY; }
    void SetPosY(int value) { Store(m_posY, value); }
    [[nodiscard]] TVypHorizontalBarPosition BarPosition() const { return m_barPosition; }
    void SetBarPosition(TVypHorizontalBarPosition value) { Store(m_barPosition, value); }
    [[nodiscard]] TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor value) { Store(m_backgroundColor, value); }
    [[nodiscard]] TVypGradientEx &Gradient() { return m_gradient; }
    void SetGradient(const TVypGradientEx &value) { m_gradient.Assign(value); }
    [[nodiscard]] bool DrawGradient() const { return m_drawGradient; }
    void SetDrawGradient(bool value) { Store(m_drawGradient, value); }
    [[nodiscard]] int LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(int value) { Store(m_leftMargin, value); }
    [[nodiscard]] int RightMargin() const { return m_rightMargin; }
    void SetRightMargin(int value) { Store(m_rightMargin, value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { Store(m_visible, value); }

    // The bar's rectangle in the panel.
    [[nodiscard]] TRect BarRect(const TVypPanelGeometry &panel) const;
    // Fills the bar, paints its gradient and frame; nothing when hidden or of height 0 or less.
    void Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel);

private:
    TPen m_border;
    int m_height = 20;
    int m_posY = 20;
    TVypHorizontalBarPosition m_barPosition = hbpFromTop;
    TColor m_backgroundColor = clBtnFace;
    TVypGradientEx m_gradient;
    bool m_drawGradient = true;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    bool m_visible = true;
};

// An owned, ordered list of items of one kind. Adding, deleting and clearing report
// PropsChanged(this) so that the owner repaints; changes of the items themselves report
// through each item's own OnChange.
template<typename TItem>
class TVypPanelItems : public TVypPersistent
{
public:
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] TItem &Items(int index) { return *m_items.at(size_t(index)); }
    TItem &Add()
    {
        m_items.push_back(std::make_unique<TItem>());
        PropsChanged(this);
        return *m_items.back();
    }
    // An index out of range deletes nothing.
    void Delete(int index)
    {
        if (index < 0 || index >= Count())
            return;
        m_items.erase(m_items.begin() + index);
        PropsChanged(this);
    }
    void Clear()
    {
        m_items.clear();
        PropsChanged(this);
    }

    void Paint(TVypCanvas &canvas, const TVypPanelGeometry &panel)
    {
        for (const std::unique_ptr<TItem> &item : m_items)
            item->Paint(canvas, panel);
    }

private:
    std::vector<std::unique_ptr<TItem>> m_items;
};

using TVypPanelVerticalLines = TVypPanelItems<TVypPanelVerticalLine>;
using TVypPanelHorizontalLines = TVypPanelItems<TVypPanelHorizontalLine>;
using TVypPanelCaptions = TVypPanelItems<TVypPanelCaption>;
using TVypPanelHorizontalBars = TVypPanelItems<TVypPanelHorizontalBar>;
