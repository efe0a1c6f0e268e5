/*
 * Lays out a grid panel, a splitter and a column of flip panels beside a vertical tool bar, and
 * collapses that column to the bar alone or expands it again. The bar's items only trigger actions
 * of the window, so a click and a shortcut end in the same execute methods. These change the
 * panels, run the column's layout at once and report to the window through optional callbacks.
 * Panels, show actions, item names, captions and separators are parallel lists tied together by
 * index alone. The constructor works in a fixed order, because later steps use widgets and actions
 * made by earlier ones.
 */
#include "app/mainwindow/settingscolumn.h"

#include "app/encoderpanels/encoderpanels.h"
#include "base/colors.h"
#include "components/captionsetters.h"
#include "components/vyadvsplitter.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vyptimer.h"
#include "core/appstrings.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int SplitterWidth = 6;
// Set on the splitter as its minimum size, which keepGridRoom reads back as the least width to
// leave the grid panel.
constexpr int SplitterMinSize = 80;
constexpr TColor SplitterColor{0xDFDFDFu};
constexpr TColor SplitterHotColor{0xC7C6C5u};
constexpr int FixControlPosInterval = 100;
constexpr int NavigationIconSize = 16;
// Navigation images of the look-independent items.
constexpr int AudioImage = 10;
constexpr int VideoImage = 11;
// The flip panels' places in FlipPanels().
enum : qsizetype { OutputPanel, ProfilePanel, AudioPanel, VideoPanel, AdditionalPanel };

// The navigation items that a collapsed column shows; every other item shows only while expanded.
const QString CollapsedItem = QStringLiteral("spbtnShowSettingsPanel");
// Both toggle items trigger the same action; which of the two is visible follows m_collapsed.
const QString ExpanderItem = QStringLiteral("spbtnExpander");
// The items that show one panel, in the order of the column's flip panels.
const QString ShowPanelItems[]{QStringLiteral("spbtnShowOutput"), QStringLiteral("spbtnShowProfile"),
                               QStringLiteral("spbtnShowAudio"), QStringLiteral("spbtnShowVideo"),
                               QStringLiteral("spbtnShowAdditional")};

} // namespace

// The light glyphs need both conditions: a dark style that is also the "Windows" style still gets
// the default indexes 4, 6, 8, 1 and 0 from TNavigationLook.
TNavigationLook NavigationLookFor(bool windowsStyle, bool darkStyle)
{
    if (!windowsStyle && darkStyle)
        return {5, 7, 9, 3, 2};
    return {};
}

TNavigationBar::TNavigationBar(QWidget *parent) : QToolBar(parent)
{
}

void TNavigationBar::SetDrawnAsMenuBar(bool value)
{
    m_menuBarLook = value;
    update();
}

// In the menu bar look the base class is not called, so the style's empty menu bar area replaces
// the tool bar's own background. The buttons are child widgets and still paint themselves on top.
void TNavigationBar::paintEvent(QPaintEvent *event)
{
    if (!m_menuBarLook) {
        QToolBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.menuItemType = QStyleOptionMenuItem::EmptyArea;
    // The area covers the whole bar, not just the part being repainted, so that a background with
    // a gradient or border comes out the same on a partial update.
    option.rect = rect();
    style()->drawControl(QStyle::CE_MenuBarEmptyArea, &option, &painter, this);
}

// The order of m_flipPanels must match the panel enum, ShowPanelItems and the local arrays of
// action names, captions and separator names. A panel added or moved here has to be added or moved
// in all of them, since the loops index those arrays without a check.
TSettingsColumn::TSettingsColumn(QWidget &window, const TParts &parts, const QList<QPixmap> &navigationImages,
                                 const TMainModuleStrings &texts)
    : QObject(&window),
      m_panels(parts.Panels),
      m_flipPanels{parts.Panels->fpOutput, parts.ProfilePanel, parts.Panels->fpAudio, parts.Panels->fpVideo,
                   parts.Panels->fpAdditional},
      m_images(navigationImages)
{
    setObjectName(QStringLiteral("SettingsColumn"));
    // The profile panel must be in the panels' layout before createSeparators and
    // followPanelsInTabOrder look up its position there.
    m_panels->InsertPanel(0, parts.ProfilePanel);
    createBody(window, parts.GridPanel);
    // The actions come before the navigation bar, whose items connect to them, and SetLang follows
    // both because it writes captions and hints to each.
    createActions(window);
    createNavigationBar();
    SetLang(texts);
    createSeparators();
    followPanelsInTabOrder();
    leaveWheelToTheColumn();
    // The timer has to exist before OnChange is assigned below, since fpOutputChange starts it.
    // The repeat limit of 1 makes each start good for a single run.
    tmFixControlPos = new TVypTimer(this);
    tmFixControlPos->SetEnabled(false);
    tmFixControlPos->SetInterval(FixControlPosInterval);
    tmFixControlPos->SetRepeatCountLimit(1);
    tmFixControlPos->OnTimer = [this](void *) { tmFixControlPosTimer(); };
    for (TVyNxFlipPanel *panel : m_flipPanels) {
        panel->OnChange = [this](void *) { fpOutputChange(); };
        // A collapsed column hides its panels, yet they still count in what the column must hold:
        // a measure taken meanwhile (the language set at start) keeps the expanded width.
        QSizePolicy policy = panel->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        panel->setSizePolicy(policy);
    }
    // The column starts with the "Windows" look; this call also gives the show actions their first
    // icons, so it needs the finished navigation bar.
    SetStyleLook(true, false, false);
    SetSeparatorColor(clBtnShadow);
    setColumnWidth(ExpandedWidth());
}

// Putting the grid panel and the encoder panels into these layouts also makes them children of
// pnBody and pnNav, so from here on they belong to the window's widget tree.
void TSettingsColumn::createBody(QWidget &window, QWidget *gridPanel)
{
    pnBody = new QWidget(&window);
    pnBody->setObjectName(QStringLiteral("pnBody"));
    spMain = new TVyAdvSplitter(pnBody);
    spMain->setObjectName(QStringLiteral("spMain"));
    spMain->SetAlign(alRight);
    spMain->SetAutoSnap(false);
    spMain->SetMinSize(SplitterMinSize);
    spMain->setFixedWidth(SplitterWidth);
    TSplitterAppearance &look = spMain->Appearance();
    look.SetBorderColor(clNone);
    look.SetBorderColorHot(clNone);
    look.SetColor(SplitterColor);
    look.SetColorTo(SplitterColor);
    look.SetColorHot(SplitterHotColor);
    look.SetColorHotTo(SplitterHotColor);
    spMain->SetGripStyle(sgFlatDots);

    pnNav = new QFrame(pnBody);
    pnNav->setObjectName(QStringLiteral("pnNav"));
    tbNav = new TNavigationBar(pnNav);
    tbNav->setObjectName(QStringLiteral("tbNav"));
    auto *column = new QHBoxLayout(pnNav);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tbNav);
    column->addWidget(m_panels);

    auto *row = new QHBoxLayout(pnBody);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Only the grid panel has a stretch factor; splitter and column have fixed widths, so the grid
    // panel absorbs every change of the window's width until keepGridRoom steps in.
    row->addWidget(gridPanel, 1);
    row->addWidget(spMain);
    row->addWidget(pnNav);
    // The filter reports the body's resizes to eventFilter, which is how keepGridRoom learns of a
    // narrower window.
    pnBody->installEventFilter(this);
}

void TSettingsColumn::createActions(QWidget &window)
{
    const auto add = [&window](const QString &name, const std::function<void()> &work) {
        auto *action = new QAction(&window);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, &window, work);
        // Adding the action to the window makes its shortcut work there even when no menu or tool
        // bar holds the action.
        window.addAction(action);
        return action;
    };
    actShowHideSettingsPanel = add(QStringLiteral("actShowHideSettingsPanel"), [this] { actShowHideSettingsPanelExecute(); });
    actShowHideSettingsPanel->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    actPanelsExpand = add(QStringLiteral("actPanelsExpand"), [this] { actPanelsExpandExecute(); });
    actPanelsCollapse = add(QStringLiteral("actPanelsCollapse"), [this] { actPanelsCollapseExecute(); });
    const char *const shows[]{"actPanels_ShowOutput", "actPanels_ShowProfile", "actPanels_ShowAudio",
                              "actPanels_ShowVideo", "actPanels_ShowAdditional"};
    for (qsizetype i = 0; i < m_flipPanels.size(); ++i) {
        TVyNxFlipPanel *panel = m_flipPanels.at(i);
        m_showPanelActions.append(add(QLatin1StringView(shows[i]), [this, panel] { ShowOnlyPanel(panel); }));
    }
}

// The item carries no work of its own: its click triggers the target action, so disabling the
// action also stops the item.
QAction *TSettingsColumn::addNavigationItem(const QString &name, QAction *target)
{
    QAction *item = tbNav->addAction(QString());
    item->setObjectName(name);
    connect(item, &QAction::triggered, target, &QAction::trigger);
    return item;
}

void TSettingsColumn::createNavigationBar()
{
    tbNav->setOrientation(Qt::Vertical);
    tbNav->setMovable(false);
    tbNav->setFloatable(false);
    tbNav->setIconSize(QSize(NavigationIconSize, NavigationIconSize));
    tbNav->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbNav->setContentsMargins(0, 0, 0, 0);
    // The text items have no icon, so their buttons show the text although the bar is set to icons
    // only.
    addNavigationItem(CollapsedItem, actShowHideSettingsPanel)->setText(QStringLiteral("<<"));
    for (qsizetype i = 0; i < m_showPanelActions.size(); ++i)
        addNavigationItem(ShowPanelItems[i], m_showPanelActions.at(i));
    tbNav->addSeparator()->setObjectName(QStringLiteral("sepNav1"));
    addNavigationItem(QStringLiteral("spbtnExpand"), actPanelsExpand);
    addNavigationItem(QStringLiteral("spbtnCollapse"), actPanelsCollapse);
    tbNav->addSeparator()->setObjectName(QStringLiteral("sepNav2"));
    addNavigationItem(ExpanderItem, actShowHideSettingsPanel)->setText(QStringLiteral(">>>"));
    // The arrows of the text items fit the narrow bar in a small font with their signs close together.
    for (const QString &name : {CollapsedItem, ExpanderItem}) {
        if (QWidget *button = tbNav->widgetForAction(NavigationItem(name))) {
            QFont font = button->font();
            font.setPointSizeF(font.pointSizeF() * 0.7);
            font.setLetterSpacing(QFont::AbsoluteSpacing, -1.5);
            button->setFont(font);
        }
    }
    // The column starts expanded, where the "<<" item has no use; the toggle swaps it with the
    // others later.
    NavigationItem(CollapsedItem)->setVisible(false);
    // These two pictures are the same in every look and are set once here; SetStyleLook changes
    // the other icons but leaves these alone.
    NavigationItem(QStringLiteral("spbtnShowAudio"))->setIcon(m_images.value(AudioImage));
    NavigationItem(QStringLiteral("spbtnShowVideo"))->setIcon(m_images.value(VideoImage));
}

// Runs once in the constructor and again for a new language, so the toggle's caption and hint are
// chosen by the current state. Both texts are also stored, because the toggle needs the other one
// later.
void TSettingsColumn::SetLang(const TMainModuleStrings &texts)
{
    m_showHint = texts.actShowSettingsPanel;
    m_hideHint = texts.actHideSettingsPanel;
    SetActionCaption(*actShowHideSettingsPanel, m_collapsed ? m_showHint : m_hideHint, true);
    SetActionCaption(*actPanelsExpand, texts.actPanelsExpand, false);
    SetActionCaption(*actPanelsCollapse, texts.actPanelsCollapse, false);
    // Each panel's command and navigation item are named by the panel's caption.
    const QString captions[]{texts.cpOutput, texts.cpProfile, texts.cpAudio, texts.cpVideo, texts.cpAdditional};
    for (qsizetype i = 0; i < m_showPanelActions.size(); ++i) {
        SetActionCaption(*m_showPanelActions.at(i), captions[i], false);
        NavigationItem(ShowPanelItems[i])->setToolTip(captions[i]);
    }
    NavigationItem(QStringLiteral("spbtnExpand"))->setToolTip(texts.actPanelsExpand);
    NavigationItem(QStringLiteral("spbtnCollapse"))->setToolTip(texts.actPanelsCollapse);
    NavigationItem(CollapsedItem)->setToolTip(m_showHint);
    NavigationItem(ExpanderItem)->setToolTip(m_collapsed ? m_showHint : m_hideHint);
    // The panels' captions may have grown: the expanded column widens to hold them.
    if (!m_collapsed && pnNav->minimumWidth() < ExpandedWidth()) {
        setColumnWidth(ExpandedWidth());
        keepGridRoom();
    }
}

void TSettingsColumn::createSeparators()
{
    const QString names[]{QStringLiteral("shSepOutput"), QStringLiteral("shSepProfile"), QStringLiteral("shSepAudio"),
                          QStringLiteral("shSepVideo"), QStringLiteral("shSepAdditional")};
    for (qsizetype i = 0; i < m_flipPanels.size(); ++i) {
        TVyNxFlipPanel *panel = m_flipPanels.at(i);
        auto *separator = new QFrame(panel->parentWidget());
        separator->setObjectName(names[i]);
        separator->setFixedHeight(1);
        separator->setAutoFillBackground(true);
        // The index is looked up anew for each panel, because every separator inserted shifts the
        // panels below it: a panel at 2 gets its line at 3, and the next panel then stands at 4. A
        // panel missing from the layout would give -1 and put its line at the top.
        m_panels->m_column->insertWidget(m_panels->m_column->indexOf(panel) + 1, separator);
        m_separators.append(separator);
    }
}

// The focus moves through the panels from the top of the column down, whatever order their
// controls were made in; inside a panel it keeps the panel's own order.
void TSettingsColumn::followPanelsInTabOrder()
{
    QList<TVyNxFlipPanel *> columnOrder = m_flipPanels;
    std::sort(columnOrder.begin(), columnOrder.end(), [this](TVyNxFlipPanel *a, TVyNxFlipPanel *b) {
        return m_panels->m_column->indexOf(a) < m_panels->m_column->indexOf(b);
    });
    // The stops are collected first and linked afterwards, since setTabOrder rearranges the very
    // focus chain that this loop walks.
    QList<QList<QWidget *>> stops(columnOrder.size());
    QWidget *window = m_panels->window();
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // Widgets that Tab does not reach are left out, as are those that pass their focus on to a
        // proxy.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        for (qsizetype i = 0; i < columnOrder.size(); ++i)
            if (columnOrder.at(i)->isAncestorOf(w))
                stops[i].append(w);
    }
    // The previous stop is carried over from one panel to the next, which links the last control
    // of a panel to the first of the panel below. Controls outside the panels are not reordered by
    // themselves.
    QWidget *previous = nullptr;
    for (const QList<QWidget *> &panelStops : stops) {
        for (QWidget *w : panelStops) {
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

// A linear search by object name, separators included. Most callers here use the result without a
// null check, so the names they pass must match those given in createNavigationBar.
QAction *TSettingsColumn::NavigationItem(const QString &name) const
{
    for (QAction *item : tbNav->actions())
        if (item->objectName() == name)
            return item;
    return nullptr;
}

QStringList TSettingsColumn::VisibleNavigationItems() const
{
    QStringList names;
    for (const QAction *item : tbNav->actions())
        if (item->isVisible())
            names.append(item->objectName());
    return names;
}

int TSettingsColumn::ExpandedWidth() const
{
    // Panels that need 340 give 26 + 340 = 366, so the column stays at 382; panels that need 370
    // give 396 and win.
    return std::max(ExpandedColumnWidth, CollapsedColumnWidth + m_panels->minimumSizeHint().width());
}

void TSettingsColumn::setColumnWidth(int width)
{
    // A fixed width sets minimum and maximum alike, so the row's layout cannot stretch or squeeze
    // the column.
    pnNav->setFixedWidth(width);
}

// Goes through the navigation item, so it has the same effects as a click, OnCollapsedChange
// included. When the state already fits, nothing happens and nothing is reported.
void TSettingsColumn::SetCollapsed(bool collapsed)
{
    if (collapsed != m_collapsed)
        NavigationItem(collapsed ? ExpanderItem : CollapsedItem)->trigger();
}

// Flips m_collapsed first; everything below reads the new state.
void TSettingsColumn::actShowHideSettingsPanelExecute()
{
    m_collapsed = !m_collapsed;
    // An item is visible when "is the collapsed item" equals the state. Collapsed: true == true
    // shows "<<", false == true hides the rest, separators too. Expanded, the results are
    // reversed.
    for (QAction *item : tbNav->actions())
        item->setVisible((item->objectName() == CollapsedItem) == m_collapsed);
    if (m_collapsed) {
        setColumnWidth(CollapsedColumnWidth);
        for (TVyNxFlipPanel *panel : m_flipPanels)
            panel->hide();
        m_panels->hide();
        spMain->hide();
        NavigationItem(CollapsedItem)->setToolTip(m_showHint);
    } else {
        // Expanding starts from the computed width; a different width the column had before
        // collapsing is not restored.
        setColumnWidth(ExpandedWidth());
        for (const qsizetype panel : {AdditionalPanel, AudioPanel, VideoPanel, ProfilePanel, OutputPanel})
            m_flipPanels.at(panel)->show();
        m_panels->show();
        spMain->show();
        QAction *expander = NavigationItem(ExpanderItem);
        expander->setText(QStringLiteral(">>>"));
        expander->setToolTip(m_hideHint);
        tmFixControlPos->Start();
    }
    SetActionCaption(*actShowHideSettingsPanel, m_collapsed ? m_showHint : m_hideHint, true);
    realign();
    removeOutDirSelection();
    // The expanded width may not fit the present window, so it is trimmed here; for a collapsed
    // column the call returns at once.
    keepGridRoom();
    // Reported last, so the receiver finds visibility, widths and captions already in their new
    // state.
    if (OnCollapsedChange)
        OnCollapsedChange(m_collapsed);
}

// Unlike ShowOnlyPanel, this does not bring back a collapsed column; it only sets the state of the
// panels in it.
void TSettingsColumn::actPanelsExpandExecute()
{
    for (TVyNxFlipPanel *panel : m_flipPanels)
        panel->SetExpanded(true);
    initControls();
    realign();
}

void TSettingsColumn::actPanelsCollapseExecute()
{
    for (TVyNxFlipPanel *panel : m_flipPanels)
        panel->SetExpanded(false);
    initControls();
    realign();
}

void TSettingsColumn::ShowOnlyPanel(TVyNxFlipPanel *panel)
{
    // The column is expanded first, through the toggle, so that the chosen panel can be seen and
    // the window is told of the change.
    if (m_collapsed)
        NavigationItem(ExpanderItem)->trigger();
    for (TVyNxFlipPanel *each : m_flipPanels)
        each->SetExpanded(each == panel);
    initControls();
    realign();
}

// Serves as OnChange of all five panels, not just the output panel. The layout runs at once, and
// the timer follows with a second pass over the inner layouts.
void TSettingsColumn::fpOutputChange()
{
    realign();
    tmFixControlPos->Start();
    removeOutDirSelection();
}

// The panels' layouts place the output folder box, the "if output exists" box and the profile list
// (a margin on either side, right edges in line); after a flip or a width change they run again.
void TSettingsColumn::tmFixControlPosTimer()
{
    tmFixControlPos->Stop();
    // Only these two panels are laid out again; a panel without a layout is skipped.
    for (const qsizetype panel : {OutputPanel, ProfilePanel})
        if (QLayout *layout = m_flipPanels.at(panel)->layout())
            layout->activate();
    removeOutDirSelection();
}

// Only the flip panels are disabled: the navigation bar, the splitter and the actions stay usable,
// so the column can still be collapsed meanwhile.
void TSettingsColumn::DisableFlipPanels()
{
    for (TVyNxFlipPanel *panel : m_flipPanels)
        panel->setEnabled(false);
}

// Controls that were disabled individually inside a panel stay disabled, as Qt enables only those
// that followed their parent.
void TSettingsColumn::EnableFlipPanels()
{
    for (TVyNxFlipPanel *panel : m_flipPanels)
        panel->setEnabled(true);
}

void TSettingsColumn::SetStyleLook(bool windowsStyle, bool darkStyle, bool carbonStyle)
{
    const TNavigationLook look = NavigationLookFor(windowsStyle, darkStyle);
    const std::pair<const char *, int> images[]{{"spbtnShowOutput", look.Output},   {"spbtnShowProfile", look.Profile},
                                                {"spbtnShowAdditional", look.Additional}, {"spbtnExpand", look.Expand},
                                                {"spbtnCollapse", look.Collapse}};
    // value() yields an empty pixmap for an index outside the list, so a short image list leaves
    // items without a picture instead of reading past its end. These icons must be set before the
    // loop below copies them to the actions.
    for (const auto &[name, index] : images)
        NavigationItem(QLatin1StringView(name))->setIcon(m_images.value(index));
    // The menu entries show the pictures of their navigation items.
    for (qsizetype i = 0; i < m_showPanelActions.size(); ++i)
        m_showPanelActions.at(i)->setIcon(NavigationItem(ShowPanelItems[i])->icon());
    tbNav->SetDrawnAsMenuBar(carbonStyle);
    // The frame shape comes before the bar's width, which depends on it: without a frame the bar
    // gets the full 26, with a frame 1 pixel wide 26 - 2 = 24.
    pnNav->setFrameShape(windowsStyle ? QFrame::StyledPanel : QFrame::NoFrame);
    // The border takes its room from the bar: the collapsed column keeps its width.
    tbNav->setFixedWidth(CollapsedColumnWidth - 2 * pnNav->frameWidth());
}

void TSettingsColumn::SetSeparatorColor(TColor color)
{
    for (QFrame *separator : m_separators) {
        QPalette palette = separator->palette();
        // The separators fill their own background, so the palette's Window colour is the colour
        // of the line.
        palette.setColor(QPalette::Window, TColorToQColor(color));
        separator->setPalette(palette);
    }
}

// Scrolling the column passes the pointer over its lists, spin boxes and sliders: each takes the wheel
// only once the user has chosen it, so that scrolling past the profile list replaces no setting. The
// wheel alone does not choose one (Qt gives a list the focus on a turn of the wheel otherwise).
void TSettingsColumn::leaveWheelToTheColumn()
{
    // Covers the controls that exist when the constructor runs; one added to the column later
    // would still take the wheel without focus. Scroll bars are sliders to Qt too and are left
    // out, so they keep reacting to the wheel.
    for (QWidget *control : pnNav->findChildren<QWidget *>()) {
        const bool scrollBar = qobject_cast<QScrollBar *>(control) != nullptr;
        if (qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractSpinBox *>(control)
            || (qobject_cast<QAbstractSlider *>(control) && !scrollBar)) {
            if (control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
            // With the filter in place, eventFilter sees the wheel before the control does and can
            // redirect it.
            control->installEventFilter(this);
        }
    }
}

// The cast to QWidget relies on the filter being installed only on widgets: the body and the
// controls picked in leaveWheelToTheColumn. A control that has the focus gets its wheel events as
// usual, and the resize is only observed, not consumed.
bool TSettingsColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnBody && event->type() == QEvent::Resize)
        keepGridRoom();
    else if (event->type() == QEvent::Wheel && watched != pnBody && !static_cast<QWidget *>(watched)->hasFocus()) {
        // The column scrolls instead.
        QCoreApplication::sendEvent(m_panels->sboxNav->viewport(), event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// A window made narrower takes the room from the grid panel down to the splitter's minimum size,
// then from the column down to what its panels need.
void TSettingsColumn::keepGridRoom()
{
    // A collapsed column has nothing to give up, and before the body is shown its width says
    // nothing about the window.
    if (m_collapsed || !pnBody->isVisible())
        return;
    // A body 450 wide leaves 450 - 6 - 80 = 364, so a column of 382 shrinks to 364. At 400 the
    // room is 314, but panels that need 360 hold the column at 360 and the grid panel gets less
    // than its 80. When the window widens again, the column is not widened here.
    const int room = pnBody->width() - spMain->width() - spMain->MinSize();
    if (pnNav->minimumWidth() > room)
        setColumnWidth(std::max(room, pnNav->minimumSizeHint().width()));
}

// Activating the layout applies pending changes now instead of when Qt gets to its posted layout
// request, so code that follows sees the final positions.
void TSettingsColumn::realign()
{
    m_panels->m_column->activate();
}

void TSettingsColumn::removeOutDirSelection()
{
    // The line edit exists only while the output folder box is editable.
    if (QLineEdit *edit = m_panels->cbOutDir->lineEdit())
        edit->deselect();
}

// The callback is optional; without one, the panel actions still do their own work.
void TSettingsColumn::initControls()
{
    if (OnInitControls)
        OnInitControls();
}
