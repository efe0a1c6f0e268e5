#pragma once

#include "components/vypcommon.h"
#include "components/vypcontrol.h"
#include "components/vypfont.h"
#include "components/vyptextlayout.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QImage>
#include <QString>
#include <QWidget>

class TVypCanvas;

// Where a click on the header flips the panel.
enum TFlipKind : quint8 { fkNone, fkButton, fkHeaderAndButton };
// How the header strip is painted.
enum THeaderStyle : quint8 {
    hsAuto,
    hsFadeAway,
    hsGradient,
    hsInverseGradient,
    hsOffice2007,
    hsSolid,
    hsTopGradient,
    hsTransparent,
    hsVista,
    hsWindowsLive
};
// How the body is painted. Scoped: the canvas's brush styles already use the names bsSolid and
// bsClear.
enum class TFlipBackgroundStyle : quint8 { bsSolid, bsVertGradient, bsTransparent };
// The colour schemes adaptive colours come from; csDefault is the global scheme (csBlue).
enum TColorScheme : quint8 { csDefault, csBlack, csBlue, csSilver, csBlue2010, csSilver2010, csBlack2010 };
// diLeftToRight: button at the left, glyph at the right; diRightToLeft the other way round.
enum TDirection : quint8 { diLeftToRight, diRightToLeft };

// The scheme colours the flip panel reads: the border, the lower and upper colour of the
// two-part header, and the header's brush.
enum TSchemeColorIndex : quint8 { sciBorder = 2, sciHeaderLower = 3, sciHeaderUpper = 4, sciHeader = 18 };
// The colour of a scheme at index; clNone for an index the table does not hold.
[[nodiscard]] TColor SchemeColor(TColorScheme scheme, TSchemeColorIndex index);

// The four margins of a container's body. Each setter that changes a value reports
// PropsChanged(this); Assign reports once when anything differs.
class TNxMargins : public TVypPersistent
{
public:
    void Assign(const TNxMargins &source);

    [[nodiscard]] int Left() const { return m_left; }
    void SetLeft(int value) { store(m_left, value); }
    [[nodiscard]] int Top() const { return m_top; }
    void SetTop(int value) { store(m_top, value); }
    [[nodiscard]] int Right() const { return m_right; }
    void SetRight(int value) { store(m_right, value); }
    [[nodiscard]] int Bottom() const { return m_bottom; }
    void SetBottom(int value) { store(m_bottom, value); }

private:
    void store(int &field, int value);

    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

// The button bitmaps drawn for this program, 9 x 9 pixels: a boxed plus (expand) and a boxed
// minus (collapse).
[[nodiscard]] QImage FlipPlusBitmap();
[[nodiscard]] QImage FlipCollapseBitmap();

// A collapsible container: a header strip it paints itself and a body that holds the child
// widgets (a layout set on the panel fills only the body: the contents margins leave out the
// header, the inner margins and the border).
// - A left click on the header (or only on the button, by FlipKind), the caption's "&" accelerator
//   (Alt+key), Flip and SetExpanded collapse the panel to its header or expand it back to
//   FullHeight; every change fires OnChange. Flip-panel ancestors grow and shrink by the same
//   amount, and AutoCollapse collapses the sibling flip panels when this one expands.
// - The height is the panel's own: in a vertical layout it keeps the height it is given
//   (SetHeight) as its size hint, so a layout that squeezes it for a moment (while its column
//   grows back after a flip) gives it back. A flip relayouts the parent at once, so no
//   intermediate state is painted and only what moved is repainted.
// - A panel with a layout expands to what its contents need then (FitToContents), not to a
//   height it remembered; a panel without one expands to FullHeight. A container that grows and shrinks with its panels (the
//   content of a scroll area) wants Qt::WA_StaticContents, or Qt repaints all of it on each resize.
// - Moving the mouse repaints the header only when its hot look (the hot colours, or the
//   triangle's hot colour, which follows the mouse even without HeaderHotTrack) changes.
// - "Visual themes active" is a visual style being active for the client area (the style
//   services): hsAuto then paints the style's panel colour, adaptive colours use the scheme, and
//   the button pictures replace the drawn 9 x 9 box.
// - A caption whose font colour is a system colour (it follows the palette) is written in black
//   or white where that colour would be unreadable on the header (ReadableTextColor).
// - The border (BorderWidth pixels) is painted inside the widget's rectangle; all other
//   geometry is in client coordinates, inside the border.
class TVyNxFlipPanel : public TVypControl<QWidget>
{
    Q_OBJECT

public:
    explicit TVyNxFlipPanel(QWidget *parent = nullptr);

    [[nodiscard]] bool AdaptiveColors() const { return m_adaptiveColors; }
    void SetAdaptiveColors(bool value);
    [[nodiscard]] bool AllowFlip() const { return m_allowFlip; }
    void SetAllowFlip(bool value) { m_allowFlip = value; }
    [[nodiscard]] bool AutoCollapse() const { return m_autoCollapse; }
    void SetAutoCollapse(bool value) { m_autoCollapse = value; }
    [[nodiscard]] TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor value);
    [[nodiscard]] TFlipBackgroundStyle BackgroundStyle() const { return m_backgroundStyle; }
    void SetBackgroundStyle(TFlipBackgroundStyle value);
    [[nodiscard]] TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor value);
    [[nodiscard]] int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);
    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    [[nodiscard]] QString CaptionCollapsed() const { return m_captionCollapsed; }
    void SetCaptionCollapsed(const QString &value);
    [[nodiscard]] const QImage &CollapseGlyph() const { return m_collapseGlyph; }
    void SetCollapseGlyph(const QImage &value);
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    [[nodiscard]] TColorScheme ColorScheme() const { return m_colorScheme; }
    void SetColorScheme(TColorScheme value);
    [[nodiscard]] TDirection DrawDirection() const { return m_drawDirection; }
    void SetDrawDirection(TDirection value);
    [[nodiscard]] bool Expanded() const { return m_expanded; }
    void SetExpanded(bool value);
    [[nodiscard]] const QImage &ExpandGlyph() const { return m_expandGlyph; }
    void SetExpandGlyph(const QImage &value);
    [[nodiscard]] TFlipKind FlipKind() const { return m_flipKind; }
    void SetFlipKind(TFlipKind value) { m_flipKind = value; }
    // The control's font; the header font follows it while ParentHeaderFont.
    [[nodiscard]] TFont &Font() { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    [[nodiscard]] const QImage &Glyph() const { return m_glyph; }
    void SetGlyph(const QImage &value);
    [[nodiscard]] TColor HeaderColor() const { return m_headerColor; }
    void SetHeaderColor(TColor value);
    [[nodiscard]] TColor HeaderColorTo() const { return m_headerColorTo; }
    void SetHeaderColorTo(TColor value);
    [[nodiscard]] TColor HeaderHotColor() const { return m_headerHotColor; }
    void SetHeaderHotColor(TColor value);
    [[nodiscard]] TColor HeaderHotColorTo() const { return m_headerHotColorTo; }
    void SetHeaderHotColorTo(TColor value);
    [[nodiscard]] bool HeaderHotTrack() const { return m_headerHotTrack; }
    void SetHeaderHotTrack(bool value);
    [[nodiscard]] TColor HeaderHotBorderColor() const { return m_headerHotBorderColor; }
    void SetHeaderHotBorderColor(TColor value);
    [[nodiscard]] int HeaderHotBorderSize() const { return m_headerHotBorderSize; }
    void SetHeaderHotBorderSize(int value);
    [[nodiscard]] int HeaderTopGradientSize() const { return m_headerTopGradientSize; }
    void SetHeaderTopGradientSize(int value);
    [[nodiscard]] int CaptionDeltaY() const { return m_captionDeltaY; }
    void SetCaptionDeltaY(int value);
    [[nodiscard]] int CaptionDeltaX() const { return m_captionDeltaX; }
    void SetCaptionDeltaX(int value);
    [[nodiscard]] bool ToggleTriangle() const { return m_toggleTriangle; }
    void SetToggleTriangle(bool value);
    [[nodiscard]] TColor ToggleTriangleColor() const { return m_toggleTriangleColor; }
    void SetToggleTriangleColor(TColor value);
    [[nodiscard]] TColor ToggleTriangleHotColor() const { return m_toggleTriangleHotColor; }
    void SetToggleTriangleHotColor(TColor value);
    [[nodiscard]] int ToggleTriangleCollapsedDeltaY() const { return m_triangleCollapsedDeltaY; }
    void SetToggleTriangleCollapsedDeltaY(int value);
    [[nodiscard]] int ToggleTriangleExpandedDeltaY() const { return m_triangleExpandedDeltaY; }
    void SetToggleTriangleExpandedDeltaY(int value);
    [[nodiscard]] int ToggleTriangleSize() const { return m_toggleTriangleSize; }
    void SetToggleTriangleSize(int value);
    [[nodiscard]] int ToggleTriangleCollapsedDeltaX() const { return m_triangleCollapsedDeltaX; }
    void SetToggleTriangleCollapsedDeltaX(int value);
    [[nodiscard]] int ToggleTriangleExpandedDeltaX() const { return m_triangleExpandedDeltaX; }
    void SetToggleTriangleExpandedDeltaX(int value);
    [[nodiscard]] TFont &HeaderFont() { return m_headerFont; }
    void SetHeaderFont(const TFont &value);
    [[nodiscard]] int HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int value);
    [[nodiscard]] THeaderStyle HeaderStyle() const { return m_headerStyle; }
    void SetHeaderStyle(THeaderStyle value);
    [[nodiscard]] TColor HeaderExpandedBottomLineColor() const { return m_headerExpandedBottomLineColor; }
    void SetHeaderExpandedBottomLineColor(TColor value);
    [[nodiscard]] int Indent() const { return m_indent; }
    void SetIndent(int value);
    [[nodiscard]] TNxMargins &InnerMargins() { return m_innerMargins; }
    void SetInnerMargins(const TNxMargins &value) { m_innerMargins.Assign(value); }
    [[nodiscard]] bool ParentHeaderFont() const { return m_parentHeaderFont; }
    void SetParentHeaderFont(bool value);
    [[nodiscard]] bool ShowButtons() const { return m_showButtons; }
    void SetShowButtons(bool value);
    [[nodiscard]] bool ShowGlyph() const { return m_showGlyph; }
    void SetShowGlyph(bool value);
    [[nodiscard]] bool TransparentGlyph() const { return m_transparentGlyph; }
    void SetTransparentGlyph(bool value);
    [[nodiscard]] bool TransparentButtons() const { return m_transparentButtons; }
    void SetTransparentButtons(bool value);
    [[nodiscard]] QString RightCaption() const { return m_rightCaption; }
    void SetRightCaption(const QString &value);
    [[nodiscard]] bool RightCaptionVisible() const { return m_rightCaptionVisible; }
    void SetRightCaptionVisible(bool value);
    [[nodiscard]] TFont &RightCaptionFont() { return m_rightCaptionFont; }
    void SetRightCaptionFont(const TFont &value);
    [[nodiscard]] TEllipsisPosition RightCaptionEllipsis() const { return m_rightCaptionEllipsis; }
    void SetRightCaptionEllipsis(TEllipsisPosition value);

    // The height the panel has when expanded. Set it after collapsing a panel that a window
    // builds collapsed, so that expanding restores the designed height.
    [[nodiscard]] int FullHeight() const { return m_fullHeight; }
    void SetFullHeight(int value) { m_fullHeight = value; }
    // The panel's height; in a vertical layout the layout keeps it.
    [[nodiscard]] int Height() const { return height(); }
    void SetHeight(int value);
    // With a layout: FullHeight becomes what the contents need (the border, the header, the
    // inner margins and the layout's size hint), and an expanded panel takes it, its flip-panel
    // ancestors growing or shrinking with it. Without a layout nothing changes.
    void FitToContents();

    // Expanded := not Expanded.
    void Flip();
    // Repaint the body or the header only.
    void RefreshBody();
    void RepaintHeader();
    // Whether the cursor lies in the header (right and bottom edges outside).
    [[nodiscard]] bool IsMouseInHeader() const;
    // Scales the full height, the header height, the height and the top inner margin by m / d.
    void ChangeScale(int m, int d);

    // Client geometry: the header, the body and the expand button's rectangle.
    [[nodiscard]] TRect HeaderRect() const;
    [[nodiscard]] TRect BodyRect() const;
    [[nodiscard]] TRect ButtonRect() const;

    bool MouseInControl = false;
    bool MouseInHeader = false;
    // Whether the last header paint used the hot colours.
    bool HotPainted = false;

    TNotifyEvent OnChange;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    virtual void DrawBackground(TVypCanvas &canvas);
    virtual void DrawHeader(TVypCanvas &canvas);
    virtual void DrawBorder(TVypCanvas &canvas);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;

private:
    template<typename T>
    void storeAndUpdate(T &field, const T &value);
    template<typename T>
    void storeAndRepaintHeader(T &field, const T &value);
    [[nodiscard]] bool themed() const;
    [[nodiscard]] bool hot() const;
    [[nodiscard]] bool triangleHot() const;
    [[nodiscard]] int clientWidth() const;
    [[nodiscard]] int clientHeight() const;
    [[nodiscard]] int buttonX() const;
    [[nodiscard]] int buttonTop() const;
    [[nodiscard]] TColor headerBrushColor() const;
    [[nodiscard]] QImage buttonPicture() const;
    [[nodiscard]] TColor captionColor(const TFont &font) const;
    [[nodiscard]] TRect clientToWidget(const TRect &r) const;
    [[nodiscard]] bool headerContains(QPoint widgetPos) const;
    void collapse();
    void expand();
    void growFlipAncestors(int delta);
    // What the contents need when the panel has a layout; FullHeight without one.
    [[nodiscard]] int contentsHeight() const;
    void relayout();
    void drawButton(TVypCanvas &canvas, int x, int y);
    void drawTriangle(TVypCanvas &canvas, int x, int y);
    void drawCaptions(TVypCanvas &canvas, int x);
    void copyFontToHeaderFont();
    void onHeaderFontChange();
    void updateMargins();
    void updateOpaque();
    void updateShortcut();

    bool m_adaptiveColors = true;
    bool m_allowFlip = true;
    bool m_autoCollapse = false;
    TColor m_backgroundColor = clBtnFace;
    TFlipBackgroundStyle m_backgroundStyle = TFlipBackgroundStyle::bsSolid;
    TColor m_borderColor{0x000000};
    int m_borderWidth = 0;
    QString m_caption;
    QString m_captionCollapsed;
    QImage m_collapseGlyph;
    TColor m_color = clWindow;
    TColorScheme m_colorScheme = csDefault;
    TDirection m_drawDirection = diLeftToRight;
    bool m_expanded = true;
    QImage m_expandGlyph;
    TFlipKind m_flipKind = fkHeaderAndButton;
    TFont m_font;
    QImage m_glyph;
    TColor m_headerColor{0xC0C0C0};
    TColor m_headerColorTo{0x808080};
    TColor m_headerHotColor{0xB2B2B2};
    TColor m_headerHotColorTo{0x9E9E9E};
    bool m_headerHotTrack = false;
    TColor m_headerHotBorderColor{0x808080};
    int m_headerHotBorderSize = 1;
    int m_headerTopGradientSize = 4;
    int m_captionDeltaY = 0;
    int m_captionDeltaX = 0;
    bool m_toggleTriangle = true;
    TColor m_toggleTriangleColor{0x444444};
    TColor m_toggleTriangleHotColor{0xC67200};
    int m_triangleCollapsedDeltaY = 0;
    int m_triangleExpandedDeltaY = 0;
    int m_toggleTriangleSize = 9;
    int m_triangleCollapsedDeltaX = 0;
    int m_triangleExpandedDeltaX = 0;
    TFont m_headerFont;
    int m_headerHeight = 18;
    THeaderStyle m_headerStyle = hsSolid;
    TColor m_headerExpandedBottomLineColor = clNone;
    int m_indent = 4;
    TNxMargins m_innerMargins;
    bool m_parentHeaderFont = true;
    bool m_showButtons = true;
    bool m_showGlyph = true;
    bool m_transparentGlyph = false;
    bool m_transparentButtons = false;
    QString m_rightCaption;
    bool m_rightCaptionVisible = true;
    TFont m_rightCaptionFont;
    TEllipsisPosition m_rightCaptionEllipsis = epEndEllipsis;

    int m_fullHeight = 200;
    // The height the panel keeps: set by SetHeight, or by a resize no layout made.
    int m_height = 200;
    bool m_expanding = false;
    bool m_headerFontUpdating = false;
    int m_shortcutId = 0;
    // Whether the last paint drew the triangle in its hot colour.
    bool m_triangleHotPainted = false;
    // The header colour behind the captions at the last paint; clNone when unknown.
    TColor m_captionBackground = clNone;
};
