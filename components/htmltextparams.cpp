/*
 * Copies the label's parameter objects and passes on changes made inside the fonts and pens they
 * hold. Assign goes through the setters, so a link source with three differing fields gives three
 * reports and one with equal fields gives none.
 */
#include "components/htmltextparams.h"

TQHStyleLinkProp::TQHStyleLinkProp(TQHStyleLinkKind kind) : m_fontColor(kind == tslpNormal ? clBlue : clRed) {}

void TQHStyleLinkProp::Assign(const TQHStyleLinkProp &source)
{
    SetFontColor(source.m_fontColor);
    SetBackColor(source.m_backColor);
    SetUnderline(source.m_underline);
}

TQHTagHeaderParams::TQHTagHeaderParams(int fontSize)
{
    m_font.SetName(QStringLiteral("Arial"));
    m_font.SetSize(fontSize);
    m_font.SetStyle(fsBold);
    // Font() hands out the font for changes in place, and SetFont assigns into it; neither passes
    // through store(), so this handler is what turns a font change into a report.
    m_font.OnChange = [this](void *) { PropsChanged(this); };
}

void TQHTagHeaderParams::Assign(const TQHTagHeaderParams &source)
{
    SetFont(source.m_font);
    SetBackgroundColor(source.m_backgroundColor);
    SetAlignment(source.m_alignment);
    SetTransparent(source.m_transparent);
}

TQHTagLIParams::TQHTagLIParams(TQHBulletType bulletType, int margin) : m_bulletType(bulletType), m_margin(margin) {}

void TQHTagLIParams::Assign(const TQHTagLIParams &source)
{
    SetBulletType(source.m_bulletType);
    SetCustomString(source.m_customString);
    SetMargin(source.m_margin);
    SetSpacing(source.m_spacing);
}

// The text is kept even while another bullet type is in force, so a later switch to btCustomString
// finds it there and reports through SetBulletType.
void TQHTagLIParams::SetCustomString(const QString &value)
{
    if (m_customString == value)
        return;
    m_customString = value;
    if (m_bulletType == btCustomString)
        PropsChanged(this);
}

QString TQHTagLIParams::BulletText() const
{
    switch (m_bulletType) {
    case btLongDash:
        return QStringLiteral("\u2013");
    case btDash:
        return QStringLiteral("-");
    case btBullet:
        return QStringLiteral("\u2022");
    case btCircle:
        return QStringLiteral("\u2218");
    case btCustomString:
        break;
    }
    return m_customString;
}

TQHBorder::TQHBorder()
{
    m_pen.OnChange = [this](void *) { PropsChanged(this); };
}

void TQHBorder::Assign(const TQHBorder &source)
{
    SetPen(source.m_pen);
    SetVisible(source.m_visible);
}

void TQHTagScriptParams::Assign(const TQHTagScriptParams &source)
{
    SetPosYDelta(source.m_posYDelta);
    SetFontSizeDelta(source.m_fontSizeDelta);
}

TQHTextOptions::TQHTextOptions() = default;
