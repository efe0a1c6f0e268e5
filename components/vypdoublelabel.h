#pragma once

#include "components/elidedlabel.h"
#include "components/vypcontrol.h"
#include "components/vypfont.h"
#include "components/vyptextlayout.h"

#include "base/rects.h"
#include "base/tcolor.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

class TVypCanvas;

// What the two parts of a two-part label are laid out from.
struct TDoubleLabelInput
{
    QFont LeftFont;
    QFont RightFont;
    QString Caption;
    // The right text with its prefix and postfix.
    QString RightText;
    QSize ClientSize;
    TTextLayout Layout = tlTop;
    int Spacing = 6;
    int LeftCaptionWidth = -1;
    bool AutoWidth = true;
    bool AutoHeight = true;
};

// Where the two parts go, the size the label takes, the size both parts need, and whether the
// right part is cut at the label's edge.
struct TDoubleLabelGeometry
{
    TRect LeftRect;
    TRect RightRect;
    QSize Size;
    QSize NaturalSize;
    bool RightCut = false;
};

// Lays out a name and a value on one line, their bottoms aligned: with tlTop the taller part
// touches the top, tlCenter centres the taller part, tlBottom puts both on the bottom. The right
// part starts Spacing pixels after the left one (LeftCaptionWidth > 0 fixes the left width) and is
// one pixel taller than its text. NaturalSize holds the width of both parts and the height of the
// taller one; AutoWidth and AutoHeight make the label take them (Size), otherwise it keeps the
// client size, and without AutoWidth the right part is cut at the client width (RightCut). The parts are
// placed within the height the label ends up with.
[[nodiscard]] TDoubleLabelGeometry CalcDoubleLabelGeometry(const TDoubleLabelInput &input);

// A label that draws a name (Caption, in Font) and a value (RightCaption between its prefix and
// postfix, in RightCaptionFont, optionally on a filled and framed box) on one line. The layout is
// computed whenever an input changes (texts, fonts, options, the size), never while painting.
// AutoWidth and AutoHeight size the label: on its own it resizes itself; inside a Qt layout it
// asks the layout instead (its size hint is the size both parts need, fixed in the automatic
// directions) and takes the size the layout gives, so the two never resize it in turn. A right part
// that is cut ends in the ellipsis of EllipsisPosition, and while it is cut the whole right text is
// the label's hint (a hint the label was given stays). Every writer of a drawn value ignores an equal
// value; the disabled colours repaint only while the label is disabled.
class TVypDoubleLabel : public TVypControl<QWidget>
{
    Q_OBJECT

public:
    explicit TVypDoubleLabel(QWidget *parent = nullptr);

    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    // The left font; also the widget's font.
    [[nodiscard]] TFont &Font() { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor value);
    // Without ParentColor the label fills its area with Color.
    [[nodiscard]] bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool value);

    [[nodiscard]] QString RightCaption() const { return m_rightCaption; }
    void SetRightCaption(const QString &value);
    [[nodiscard]] QString RightCaptionPrefix() const { return m_rightCaptionPrefix; }
    void SetRightCaptionPrefix(const QString &value);
    [[nodiscard]] QString RightCaptionPostfix() const { return m_rightCaptionPostfix; }
    void SetRightCaptionPostfix(const QString &value);
    [[nodiscard]] TFont &RightCaptionFont() { return m_rightCaptionFont; }
    void SetRightCaptionFont(const TFont &value) { m_rightCaptionFont.Assign(value); }
    [[nodiscard]] TColor RightCaptionColor() const { return m_rightCaptionColor; }
    void SetRightCaptionColor(TColor value);
    [[nodiscard]] TColor RightCaptionBorderColor() const { return m_rightCaptionBorderColor; }
    void SetRightCaptionBorderColor(TColor value);
    [[nodiscard]] qint8 RightCaptionPosDeltaY() const { return m_rightCaptionPosDeltaY; }
    void SetRightCaptionPosDeltaY(qint8 value);

    [[nodiscard]] TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    [[nodiscard]] int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    [[nodiscard]] bool AutoWidth() const { return m_autoWidth; }
    void SetAutoWidth(bool value);
    [[nodiscard]] bool AutoHeight() const { return m_autoHeight; }
    void SetAutoHeight(bool value);
    [[nodiscard]] TEllipsisPosition EllipsisPosition() const { return m_ellipsisPosition; }
    void SetEllipsisPosition(TEllipsisPosition value);
    // Whether "&" in the right part marks an accelerator (the left part always shows one).
    [[nodiscard]] bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool value);
    // A fixed left width when above 0, else the left text's width.
    [[nodiscard]] int LeftCaptionWidth() const { return m_leftCaptionWidth; }
    void SetLeftCaptionWidth(int value);
    // The left text's alignment inside a fixed left width: Qt::AlignLeft, AlignRight or AlignHCenter.
    [[nodiscard]] Qt::AlignmentFlag LeftCaptionAlignment() const { return m_leftCaptionAlignment; }
    void SetLeftCaptionAlignment(Qt::AlignmentFlag value);

    [[nodiscard]] TColor DisabledTextColor() const { return m_disabledTextColor; }
    void SetDisabledTextColor(TColor value);
    [[nodiscard]] TColor RightCaptionDisabledTextColor() const { return m_rightCaptionDisabledTextColor; }
    void SetRightCaptionDisabledTextColor(TColor value);
    [[nodiscard]] TColor RightCaptionDisabledColor() const { return m_rightCaptionDisabledColor; }
    void SetRightCaptionDisabledColor(TColor value);
    [[nodiscard]] TColor RightCaptionDiabledBorderColor() const { return m_rightCaptionDiabledBorderColor; }
    void SetRightCaptionDiabledBorderColor(TColor value);

    // The layout in force.
    [[nodiscard]] const TDoubleLabelGeometry &Geometry() const { return m_geometry; }

    [[nodiscard]] QSize sizeHint() const override;

    // A left click, a left double click (the file information window copies the value on it).
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Stores a changed value that moves the parts, and lays them out again.
    template<typename T>
    void store(T &field, const T &value);
    // Stores a changed value that only changes the look, and repaints.
    template<typename T>
    void storeDrawn(T &field, const T &value);
    void storeDisabledColor(TColor &field, TColor value);
    // Lays the parts out again and sizes the label as AutoWidth and AutoHeight ask.
    void relayout();
    [[nodiscard]] QString rightText() const;
    [[nodiscard]] TTextFormat leftFormat() const;
    void drawRightBox(TVypCanvas &canvas, const TRect &rect, TColor fill, TColor frame);

    TFont m_font;
    QString m_caption;
    TColor m_color = clWindow;
    bool m_parentColor = true;
    QString m_rightCaption = QStringLiteral("RightCaption");
    TTextLayout m_layout = tlTop;
    TFont m_rightCaptionFont;
    TColor m_rightCaptionColor = clNone;
    TColor m_rightCaptionBorderColor = clNone;
    int m_spacing = 6;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    TEllipsisPosition m_ellipsisPosition = epEndEllipsis;
    bool m_showAccelChar = false;
    qint8 m_rightCaptionPosDeltaY = 0;
    int m_leftCaptionWidth = -1;
    Qt::AlignmentFlag m_leftCaptionAlignment = Qt::AlignLeft;
    QString m_rightCaptionPrefix;
    QString m_rightCaptionPostfix;
    TColor m_disabledTextColor = clGrayText;
    TColor m_rightCaptionDisabledTextColor = clGrayText;
    TColor m_rightCaptionDisabledColor = clNone;
    TColor m_rightCaptionDiabledBorderColor = clNone;
    TDoubleLabelGeometry m_geometry;
    TCutTextHint m_cutHint;
    bool m_relayouting = false;
};
