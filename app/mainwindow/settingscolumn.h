#pragma once

#include "base/tcolor.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QToolBar>

#include <functional>

class QAction;
class QFrame;
class TEncoderPanels;
class TVyAdvSplitter;
class TVyNxFlipPanel;
class TVypTimer;
struct TMainModuleStrings;

// The settings column's width while collapsed to its navigation bar, and when expanded (at least
// what the panels need, which the fonts of the system may make wider).
inline constexpr int CollapsedColumnWidth = 26;
inline constexpr int ExpandedColumnWidth = 382;

// Which navigation images a look shows (indexes into NavigationImages()): dark glyphs on the
// light toolbars, light glyphs under a dark style; the "Windows" style keeps the dark ones.
struct TNavigationLook
{
    int Output = 4;
    int Profile = 6;
    int Additional = 8;
    int Expand = 1;
    int Collapse = 0;

    friend bool operator==(const TNavigationLook &, const TNavigationLook &) = default;
};
[[nodiscard]] TNavigationLook NavigationLookFor(bool windowsStyle, bool darkStyle);

// The navigation bar tbNav: a vertical tool bar that can paint its background as a menu bar does.
class TNavigationBar : public QToolBar
{
    Q_OBJECT
public:
    explicit TNavigationBar(QWidget *parent = nullptr);

    [[nodiscard]] bool DrawnAsMenuBar() const { return m_menuBarLook; }
    void SetDrawnAsMenuBar(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_menuBarLook = false;
};

// The right side of the main window's body: the splitter spMain and the settings column pnNav,
// which holds the navigation bar tbNav beside the scroll box of the five flip panels (the encoder
// panels and the profile panel). The column collapses to its navigation bar and expands again,
// shows one panel at a time or all of them, and keeps the window's actions for that
// (actShowHideSettingsPanel, actPanelsExpand, actPanelsCollapse, actPanels_Show...), created as
// children of the window so that its menus find them by name.
// - The body row lays out the grid panel, the splitter and the column. A drag of the splitter sets
//   the column's width: never below what the panels need, never so wide that the grid panel is
//   narrower than the splitter's minimum size. A window made narrower narrows the grid panel first,
//   then the column, down to what the panels need.
// - Every change that the window must follow (its InitControls, the collapsed state it saves) is
//   reported through OnInitControls and OnCollapsedChange.
class TSettingsColumn : public QObject
{
    Q_OBJECT
public:
    // The parts the column arranges: the grid panel (left of the splitter), the encoder panels
    // and the profile panel, which joins them at the top of the scroll box.
    struct TParts
    {
        QWidget *GridPanel = nullptr;
        TEncoderPanels *Panels = nullptr;
        TVyNxFlipPanel *ProfilePanel = nullptr;
    };
    // navigationImages: the twelve images of NavigationImages().
    TSettingsColumn(QWidget &window, const TParts &parts, const QList<QPixmap> &navigationImages,
                    const TMainModuleStrings &texts);

    // The window's body row: grid panel, splitter, column.
    [[nodiscard]] QWidget *Body() const { return pnBody; }
    [[nodiscard]] QFrame *Column() const { return pnNav; }
    [[nodiscard]] TVyAdvSplitter *Splitter() const { return spMain; }
    [[nodiscard]] TNavigationBar *NavigationBar() const { return tbNav; }
    [[nodiscard]] TVypTimer *FixControlPosTimer() const { return tmFixControlPos; }
    // An item of the navigation bar by its name (spbtn..., sepNav1, sepNav2); null for another name.
    [[nodiscard]] QAction *NavigationItem(const QString &name) const;
    // The names of the navigation items shown, in the bar's order.
    [[nodiscard]] QStringList VisibleNavigationItems() const;
    // The five flip panels in the navigation bar's order: output, profile, audio, video, additional.
    [[nodiscard]] const QList<TVyNxFlipPanel *> &FlipPanels() const { return m_flipPanels; }
    // The 1-pixel separators under the panels, in the same order.
    [[nodiscard]] const QList<QFrame *> &Separators() const { return m_separators; }
    [[nodiscard]] bool Collapsed() const { return m_collapsed; }
    // The width the column has when expanded: ExpandedColumnWidth, or what the panels need when more.
    [[nodiscard]] int ExpandedWidth() const;

    // Collapses or expands the column as its navigation bar's toggle items do.
    void SetCollapsed(bool collapsed);
    // The actions' captions and the navigation bar's hints from texts.
    void SetLang(const TMainModuleStrings &texts);
    void actShowHideSettingsPanelExecute();
    void actPanelsExpandExecute();
    void actPanelsCollapseExecute();
    // Expands the column when collapsed, then shows this panel only, the others collapsed.
    void ShowOnlyPanel(TVyNxFlipPanel *panel);
    // A panel was expanded or collapsed.
    void fpOutputChange();
    void tmFixControlPosTimer();
    void DisableFlipPanels();
    void EnableFlipPanels();
    // The look of the column under a visual style: the navigation images, the navigation bar drawn
    // as a menu bar (the "Carbon" style) and the column's border (the "Windows" style).
    void SetStyleLook(bool windowsStyle, bool darkStyle, bool carbonStyle);
    void SetSeparatorColor(TColor color);

    std::function<void()> OnInitControls;
    std::function<void(bool collapsed)> OnCollapsedChange;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createBody(QWidget &window, QWidget *gridPanel);
    void createActions(QWidget &window);
    void createNavigationBar();
    void createSeparators();
    void followPanelsInTabOrder();
    QAction *addNavigationItem(const QString &name, QAction *target);
    void setColumnWidth(int width);
    void keepGridRoom();
    void leaveWheelToTheColumn();
    void realign();
    void removeOutDirSelection();
    void initControls();

    TEncoderPanels *m_panels;
    QList<TVyNxFlipPanel *> m_flipPanels;
    QList<QFrame *> m_separators;
    QList<QPixmap> m_images;
    QString m_showHint;
    QString m_hideHint;
    bool m_collapsed = false;
    QWidget *pnBody = nullptr;
    TVyAdvSplitter *spMain = nullptr;
    QFrame *pnNav = nullptr;
    TNavigationBar *tbNav = nullptr;
    TVypTimer *tmFixControlPos = nullptr;
    QAction *actShowHideSettingsPanel = nullptr;
    QAction *actPanelsExpand = nullptr;
    QAction *actPanelsCollapse = nullptr;
    QList<QAction *> m_showPanelActions; // in the navigation bar's order
};
