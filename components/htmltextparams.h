#pragma once

#include "components/vypcommon.h"
#include "components/vypfont.h"
#include "components/vyppen.h"

#include "base/tcolor.h"

#include <QString>

// The parameter objects of the marked-up label (TQmHTMLText2). Each setter reports
// PropsChanged(this) only when the value changes; the label rebuilds and repaints then.

enum TAlignment : quint8 { taLeftJustify, taRightJustify, taCenter };
enum TQHVerticalAlignment : quint8 { vaTop, vaCenter, vaBottom };
enum TQHBulletType : quint8 { btLongDash, btDash, btBullet, btCircle, btCustomString };
enum TQHStyleLinkKind : quint8 { tslpNormal, tslpHover };

// The base of the parameter objects: one place that stores a value and reports a change.
class TQHParams : public TVypPersistent
{
protected:
    template<typename T>
    void store(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        PropsChanged(this);
    }
};

// The look of a link, normal or under the mouse: a FontColor or BackColor of clNone leaves the
// word's own colour.
class TQHStyleLinkProp : public TQHParams
{
public:
    explicit TQHStyleLinkProp(TQHStyleLinkKind kind);
    void Assign(const TQHStyleLinkProp &source);

    [[nodiscard]] TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value) { store(m_fontColor, value); }
    [[nodiscard]] TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor value) { store(m_backColor, value); }
    [[nodiscard]] bool Underline() const { return m_underline; }
    void SetUnderline(bool value) { store(m_underline, value); }

private:
    TColor m_fontColor;
    TColor m_backColor = clNone;
    bool m_underline = false;
};

class TQHTagHRParams : public TQHParams
{
public:
    [[nodiscard]] TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle value) { store(m_style, value); }
    [[nodiscard]] int LineHeight() const { return m_lineHeight; }
    void SetLineHeight(int value) { store(m_lineHeight, value); }

private:
    TPenStyle m_style = psSolid;
    int m_lineHeight = 1;
};

// A header's font ("Arial", bold, 18, 15 or 12 points for H1, H2, H3), its alignment and its
// background (used when not Transparent).
class TQHTagHeaderParams : public TQHParams
{
public:
    explicit TQHTagHeaderParams(int fontSize);
    void Assign(const TQHTagHeaderParams &source);

    [[nodiscard]] TFont &Font() { return m_font; }
    [[nodiscard]] const TFont &Font() const { return m_font; }
    void SetFont(const TFont &value) { m_font.Assign(value); }
    [[nodiscard]] TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor value) { store(m_backgroundColor, value); }
    [[nodiscard]] TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { store(m_alignment, value); }
    [[nodiscard]] bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value) { store(m_transparent, value); }

private:
    TFont m_font;
    TColor m_backgroundColor = clBtnFace;
    TAlignment m_alignment = taLeftJustify;
    bool m_transparent = true;
};

class TQHInternalMargins : public TQHParams
{
public:
    [[nodiscard]] int Left() const { return m_left; }
    void SetLeft(int value) { store(m_left, value); }
    [[nodiscard]] int Right() const { return m_right; }
    void SetRight(int value) { store(m_right, value); }
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { store(m_enabled, value); }
    // The left and right margins in force: 0 while not enabled.
    [[nodiscard]] int EffectiveLeft() const { return m_enabled ? m_left : 0; }
    [[nodiscard]] int EffectiveRight() const { return m_enabled ? m_right : 0; }

private:
    int m_left = 8;
    int m_right = 8;
    bool m_enabled = false;
};

// A list level: its bullet, the margin its lines start at and the gap between bullet and text.
class TQHTagLIParams : public TQHParams
{
public:
    TQHTagLIParams(TQHBulletType bulletType, int margin);
    void Assign(const TQHTagLIParams &source);

    [[nodiscard]] TQHBulletType BulletType() const { return m_bulletType; }
    void SetBulletType(TQHBulletType value) { store(m_bulletType, value); }
    // A change reports only while BulletType is btCustomString.
    [[nodiscard]] QString CustomString() const { return m_customString; }
    void SetCustomString(const QString &value);
    [[nodiscard]] int Margin() const { return m_margin; }
    void SetMargin(int value) { store(m_margin, value); }
    [[nodiscard]] quint8 Spacing() const { return m_spacing; }
    void SetSpacing(quint8 value) { store(m_spacing, value); }
    // "–", "-", "•", "∘" or CustomString.
    [[nodiscard]] QString BulletText() const;

private:
    TQHBulletType m_bulletType;
    QString m_customString;
    int m_margin;
    quint8 m_spacing = 5;
};

class TQHBorder : public TQHParams
{
public:
    TQHBorder();
    void Assign(const TQHBorder &source);

    [[nodiscard]] TPen &Pen() { return m_pen; }
    [[nodiscard]] const TPen &Pen() const { return m_pen; }
    void SetPen(const TPen &value) { m_pen.Assign(value); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void SetVisible(bool value) { store(m_visible, value); }

private:
    TPen m_pen;
    bool m_visible = false;
};

// Sub- or superscript: the extra vertical shift and the extra size change.
class TQHTagScriptParams : public TQHParams
{
public:
    void Assign(const TQHTagScriptParams &source);

    [[nodiscard]] qint8 PosYDelta() const { return m_posYDelta; }
    void SetPosYDelta(qint8 value) { store(m_posYDelta, value); }
    [[nodiscard]] qint8 FontSizeDelta() const { return m_fontSizeDelta; }
    void SetFontSizeDelta(qint8 value) { store(m_fontSizeDelta, value); }

private:
    qint8 m_posYDelta = 0;
    qint8 m_fontSizeDelta = 0;
};

// Everything the layout reads, besides the text: the label owns one and the builder reads it.
struct TQHTextOptions
{
    TQHTextOptions();
    TQHTextOptions(const TQHTextOptions &) = delete;
    TQHTextOptions &operator=(const TQHTextOptions &) = delete;

    TFont Font;
    bool AutoWidth = false;
    int MaxWidth = 0;
    qint8 ExtraLineSpacing = 0;
    quint8 ExtraWordSpacing = 0;
    TQHTagHRParams TagHRParams;
    TQHTagHeaderParams TagH1Params{18};
    TQHTagHeaderParams TagH2Params{15};
    TQHTagHeaderParams TagH3Params{12};
    TQHTagLIParams TagLIParams{btBullet, 20};
    TQHTagLIParams TagLI2Params{btDash, 35};
    TQHTagScriptParams TagSUBParams;
    TQHTagScriptParams TagSUPParams;
    TQHInternalMargins InternalMargins;
};
