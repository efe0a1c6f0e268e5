/*
 * Turns mouse movement and the enabled and visited flags into one of five fonts plus a cursor, and
 * a left click into an opened target or a triggered action. Enabling, hovering and edits of the
 * two resting fonts go through applyState, which picks the font; showFont then copies it to m_font
 * and the widget. SetVisited and followLink call showFont directly and leave the cursor alone.
 */
#include "components/vyplinklabel.h"

#include "base/colors.h"
#include "base/platformservices.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPalette>
#include <QUrl>

namespace {

// A text that names a scheme ("https://...", "mailto:...") is an address; anything else is a
// path, opened as a local file so that "#", "?", "%" and blanks in it stay part of the name.
bool IsAddress(const QString &target)
{
    if (QDir::isAbsolutePath(target))
        return false;
    const QUrl url(target, QUrl::StrictMode);
    // A one-letter scheme is taken for a drive: "C:/a.txt" parses with scheme "c", size 1, and
    // stays a path, while "mailto:x" has size 6. A text without a scheme, such as "readme.txt",
    // has size 0 and is a path too.
    return url.isValid() && url.scheme().size() > 1;
}

// The desktop's own opener fails without a word (no program for the file, no opener at all):
// the user is told, in a box titled as the label's window.
void OpenTarget(const QString &target, QWidget *window)
{
    // A relative path is resolved against the process's current directory.
    const QUrl url = IsAddress(target) ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    PlatformServices::instance().openOrTell(url, window);
}

} // namespace

TVypCustomLinkLabel::TVypCustomLinkLabel(QWidget *parent) : TVypControl<TElidedLabel>(parent)
{
    m_fontNormal.SetColor(clBlue);
    m_fontHot.SetColor(clBlue);
    m_fontHot.SetStyle(fsUnderline);
    m_fontDisabled.SetColor(clBtnShadow);
    m_fontDisabled.SetStyle(fsUnderline);
    m_fontVisitedNormal.SetColor(clPurple);
    m_fontVisitedNormal.SetStyle(m_fontNormal.Style());
    m_fontVisitedHot.SetColor(clPurple);
    m_fontVisitedHot.SetStyle(m_fontHot.Style());
    // Attached after the defaults above, so setting those does not run applyState. A handler has
    // no mouse event to go by, hence m_mouseOver.
    m_fontNormal.OnChange = [this](void *) {
        if (m_enabled)
            applyState(m_mouseOver);
    };
    m_fontVisitedNormal.OnChange = [this](void *) {
        if (m_enabled && m_visited)
            applyState(m_mouseOver);
    };
    showFont(m_fontNormal);
    setCursor(m_cursorHot);
    // A caption names a file or an address: shown as it is, never as markup.
    setTextFormat(Qt::PlainText);
}

void TVypCustomLinkLabel::SetEnabled(bool value)
{
    m_enabled = value;
    applyState(false);
}

void TVypCustomLinkLabel::SetVisited(bool value)
{
    m_visited = value;
    // A disabled label keeps its disabled font; the flag then shows once SetEnabled(true) runs
    // applyState.
    if (m_enabled)
        showFont(m_visited ? m_fontVisitedNormal : m_fontNormal);
}

void TVypCustomLinkLabel::Click()
{
    if (OnClick)
        OnClick(this);
    // Read after OnClick has run, so a handler can still change the URL or disable the link for
    // this click.
    if (m_enabled)
        followLink();
}

void TVypCustomLinkLabel::followLink()
{
    // A click with no URL, or whose action is gone (the QPointer is null then), leaves the visited
    // flag unchanged.
    if (m_clickActionType == catGoToURL && !m_url.isEmpty()) {
        m_visited = true;
        showFont(m_fontVisitedHot);
        OpenTarget(m_url, window());
    } else if (m_clickActionType == catExecuteAction && m_action) {
        m_visited = true;
        showFont(m_fontVisitedHot);
        m_action->trigger();
    }
}

void TVypCustomLinkLabel::DoMouseEnter()
{
    m_mouseOver = true;
    TVypControl<TElidedLabel>::DoMouseEnter();
    applyState(true);
}

void TVypCustomLinkLabel::DoMouseLeave()
{
    m_mouseOver = false;
    TVypControl<TElidedLabel>::DoMouseLeave();
    applyState(false);
}

void TVypCustomLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    TVypControl<TElidedLabel>::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press, so dragging off the label before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void TVypCustomLinkLabel::applyState(bool mouseOver)
{
    if (!m_enabled) {
        showFont(m_fontDisabled);
        setCursor(m_cursorDisabled);
        return;
    }
    if (m_visited)
        showFont(mouseOver ? m_fontVisitedHot : m_fontVisitedNormal);
    else
        showFont(mouseOver ? m_fontHot : m_fontNormal);
    setCursor(m_cursorHot);
}

void TVypCustomLinkLabel::showFont(const TFont &font)
{
    m_font = font;
    setFont(font.ToQFont());
    QPalette colors = palette();
    // A QFont carries no colour, so the font's colour reaches the text through the palette.
    colors.setColor(QPalette::WindowText, TColorToQColor(font.Color()));
    setPalette(colors);
}

void SetLinkLabelFontColors(TVypCustomLinkLabel &label, TColor colorNormal, TColor colorHot, TColor colorDisabled,
                            TColor colorVisitedNormal, TColor colorVisitedHot)
{
    label.FontNormal().SetColor(colorNormal);
    label.FontHot().SetColor(colorHot);
    label.FontDisabled().SetColor(colorDisabled);
    label.FontVisitedNormal().SetColor(colorVisitedNormal);
    label.FontVisitedHot().SetColor(colorVisitedHot);
}

void SetLinkLabelFonts(TVypCustomLinkLabel &label, const QString &fontName, int fontSize)
{
    for (TFont *font : {&label.FontNormal(), &label.FontHot(), &label.FontDisabled(), &label.FontVisitedNormal(),
                        &label.FontVisitedHot()}) {
        font->SetName(fontName);
        font->SetSize(fontSize);
    }
}
