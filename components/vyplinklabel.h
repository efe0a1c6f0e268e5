#pragma once

#include "components/elidedlabel.h"
#include "components/notifyevent.h"
#include "components/vypcontrol.h"
#include "components/vypfont.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QString>

// What a click on a link label does.
enum TVypLinkLabelClickActionType : quint8 { catGoToURL, catExecuteAction };

// A label that behaves like a hyperlink. It keeps five fonts and shows a copy of one of them as
// Font, by its state:
//   enabled, not visited: FontNormal, or FontHot while the mouse is over it;
//   enabled, visited:     FontVisitedNormal, or FontVisitedHot while the mouse is over it;
//   not enabled:          FontDisabled, with CursorDisabled instead of CursorHot.
// Enabled is the link's own flag: the widget stays enabled and keeps receiving clicks (OnClick
// always fires). An effective click marks the link visited and shows FontVisitedHot, then opens
// URL through the platform seam (a path as a local file, never parsed as an address) or
// triggers Action. An open that the desktop cannot carry out says so in a message box titled as
// the label's window. A caption wider than the label ends in "…", with the whole caption as hint.
class TVypCustomLinkLabel : public TVypControl<TElidedLabel>
{
    Q_OBJECT

public:
    explicit TVypCustomLinkLabel(QWidget *parent = nullptr);

    [[nodiscard]] TFont &FontNormal() { return m_fontNormal; }
    void SetFontNormal(const TFont &value) { m_fontNormal.Assign(value); }
    [[nodiscard]] TFont &FontHot() { return m_fontHot; }
    void SetFontHot(const TFont &value) { m_fontHot.Assign(value); }
    [[nodiscard]] TFont &FontDisabled() { return m_fontDisabled; }
    void SetFontDisabled(const TFont &value) { m_fontDisabled.Assign(value); }
    [[nodiscard]] TFont &FontVisitedNormal() { return m_fontVisitedNormal; }
    void SetFontVisitedNormal(const TFont &value) { m_fontVisitedNormal.Assign(value); }
    [[nodiscard]] TFont &FontVisitedHot() { return m_fontVisitedHot; }
    void SetFontVisitedHot(const TFont &value) { m_fontVisitedHot.Assign(value); }
    // The font shown now: a copy of one of the five.
    [[nodiscard]] const TFont &Font() const { return m_font; }

    [[nodiscard]] QString Caption() const { return text(); }
    void SetCaption(const QString &value) { setText(value); }
    [[nodiscard]] QString URL() const { return m_url; }
    void SetURL(const QString &value) { m_url = value; }
    [[nodiscard]] QAction *Action() const { return m_action; }
    void SetAction(QAction *value) { m_action = value; }
    [[nodiscard]] TVypLinkLabelClickActionType ClickActionType() const { return m_clickActionType; }
    void SetClickActionType(TVypLinkLabelClickActionType value) { m_clickActionType = value; }
    [[nodiscard]] Qt::CursorShape CursorHot() const { return m_cursorHot; }
    void SetCursorHot(Qt::CursorShape value) { m_cursorHot = value; }
    [[nodiscard]] Qt::CursorShape CursorDisabled() const { return m_cursorDisabled; }
    void SetCursorDisabled(Qt::CursorShape value) { m_cursorDisabled = value; }

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool Visited() const { return m_visited; }
    void SetVisited(bool value);

    // What a left click does: OnClick, then the link (when enabled).
    void Click();

    TNotifyEvent OnClick;

protected:
    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Shows the font and cursor of the current state, with or without the mouse over the label.
    void applyState(bool mouseOver);
    void showFont(const TFont &font);
    void followLink();

    TFont m_fontHot;
    TFont m_fontNormal;
    TFont m_fontDisabled;
    TFont m_fontVisitedNormal;
    TFont m_fontVisitedHot;
    TFont m_font;
    QString m_url;
    QPointer<QAction> m_action;
    TVypLinkLabelClickActionType m_clickActionType = catGoToURL;
    bool m_enabled = true;
    bool m_visited = false;
    bool m_mouseOver = false;
    Qt::CursorShape m_cursorDisabled = Qt::ArrowCursor;
    Qt::CursorShape m_cursorHot = Qt::PointingHandCursor;
};

// The link label the windows place.
class TVypLinkLabel : public TVypCustomLinkLabel
{
    Q_OBJECT

public:
    using TVypCustomLinkLabel::TVypCustomLinkLabel;
};

// Sets the colours of FontNormal, FontHot, FontDisabled, FontVisitedNormal and FontVisitedHot.
void SetLinkLabelFontColors(TVypCustomLinkLabel &label, TColor colorNormal, TColor colorHot, TColor colorDisabled,
                            TColor colorVisitedNormal, TColor colorVisitedHot);
// Sets the name and size of the same five fonts.
void SetLinkLabelFonts(TVypCustomLinkLabel &label, const QString &fontName, int fontSize);
