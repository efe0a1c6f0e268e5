/*
 * Holds the contents of the main window's menus as tables and builds the menu bar and the grid's
 * context menu from them. fillMenu finds the window's actions by name, so these must exist before
 * CreateMainMenuBar or CreateGridMenu runs. The grid menu takes its entries from the menu bar's
 * table, so a command's text and picture are defined once for both. After a language change
 * SetMainMenuTexts walks the same tables again and pairs them with the built menus by position,
 * not by name.
 */
#include "app/mainwindow/mainmenus.h"

#include "components/captionsetters.h"
#include "core/appstrings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>

using S = TMainModuleStrings;

// The order here is the order on screen, and SetMainMenuTexts relies on it to match a table row to
// its menu. An empty {} is a separator, and an entry without a third value keeps MainImageCount
// and so gets no picture.
const QList<TMainMenu> &MainMenus()
{
    // Built at the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QList<TMainMenu> menus{
        {&S::mnuFile,
         {{QStringLiteral("actAddFiles"), &S::actAddFiles, miAddFiles},
          {QStringLiteral("actAddFolder"), &S::actAddFolder, miAddFolder},
          {},
          {QStringLiteral("actLoadFileList"), &S::actLoadFileList, miLoadFileList},
          {QStringLiteral("actSaveFileList"), &S::actSaveFileList, miSaveFileList},
          {},
          {QStringLiteral("actShowOptions"), &S::actShowOptions, miOptions},
          {},
          {QStringLiteral("actExit"), &S::actExit, miExit}}},
        {&S::mnuFileList,
         {{QStringLiteral("actRemoveChecked"), &S::actRemoveChecked, miRemoveChecked},
          {QStringLiteral("actClearFileList"), &S::actClearFileList, miClearFileList},
          {},
          {QStringLiteral("actCheckAll"), &S::actCheckAll, miCheckAll},
          {QStringLiteral("actUncheckAll"), &S::actUncheckAll, miUncheckAll},
          {QStringLiteral("actInvertSelection"), &S::actInvertSelection, miInvertSelection},
          {QStringLiteral("actCheckSelected"), &S::actCheckSelected, miCheckSelected},
          {QStringLiteral("actUncheckSelected"), &S::actUncheckSelected, miUncheckSelected},
          {},
          {QStringLiteral("actShowHideFileInfo"), &S::actShowHideFileInfo, miFileInfo},
          {QStringLiteral("actExploreDirectory"), &S::actExploreDirectory, miExploreDirectory},
          {},
          {QStringLiteral("mnuColumns"), &S::mnuColumns, miColumns}}},
        {&S::mnuEncoder,
         {{QStringLiteral("actConvert"), &S::actConvert, miConvert},
          {QStringLiteral("actSaveBAT"), &S::actSaveBAT, miSaveScript},
          {},
          {QStringLiteral("actPreview_Filters"), &S::Preview_Filters, miPreviewFilters},
          {QStringLiteral("actPreview_Encoding"), &S::Preview_Encoding, miPreviewEncoding},
          {QStringLiteral("actShowCmdLine"), &S::actShowCmdLine, miCommandLine},
          {},
          {QStringLiteral("actLoadProfile"), &S::actLoadProfile, miLoadProfile},
          {QStringLiteral("actSaveProfile"), &S::actSaveProfile, miSaveProfile},
          {QStringLiteral("actSetDefaultEncoderSettings"), &S::actSetDefaultEncoderSettings, miDefaultSettings},
          {},
          {QStringLiteral("actExploreOutDir"), &S::actExploreOutDir, miExploreOutDir},
          {QStringLiteral("actEditOutputDirList"), &S::EditOutputDirList, miEditOutputDirList},
          {},
          // The settings column: the column starts expanded; the panels' entries show their
          // navigation pictures.
          {QStringLiteral("actShowHideSettingsPanel"), &S::actHideSettingsPanel, miShowHideSettingsPanel},
          {QStringLiteral("actPanelsExpand"), &S::actPanelsExpand, miPanelsExpand},
          {QStringLiteral("actPanelsCollapse"), &S::actPanelsCollapse, miPanelsCollapse},
          {QStringLiteral("actPanels_ShowOutput"), &S::cpOutput},
          {QStringLiteral("actPanels_ShowProfile"), &S::cpProfile},
          {QStringLiteral("actPanels_ShowAudio"), &S::cpAudio},
          {QStringLiteral("actPanels_ShowVideo"), &S::cpVideo},
          {QStringLiteral("actPanels_ShowAdditional"), &S::cpAdditional}}},
        {&S::mnuHelp,
         {{QStringLiteral("actShowProgressWindow"), &S::actShowProgressWindow, miProgressWindow},
          {QStringLiteral("actShowHideFormErrors"), &S::actShowHideFormErrors, miErrorLog},
          {},
          {QStringLiteral("actStayOnTop"), &S::actStayOnTop, miStayOnTop},
          {QStringLiteral("actMinimizeToTray"), &S::actMinimizeToTray, miMinimizeToTray},
          {},
          {QStringLiteral("actToolsInfo"), &S::actToolsInfo, miToolsInfo},
          {QStringLiteral("actCheckUpdate"), &S::actCheckUpdate, miCheckUpdate},
          {},
          {QStringLiteral("actAbout"), &S::actAbout, miAbout}}},
    };
    return menus;
}

namespace {

// The menu bar's entry of a command: the grid menu shows the same text and picture.
TMainMenuEntry menuBarEntry(QLatin1StringView actionName)
{
    // A linear search over a few dozen entries is enough, because GridMenuEntries runs it just
    // once per name.
    for (const TMainMenu &menu : MainMenus())
        for (const TMainMenuEntry &entry : menu.Entries)
            if (entry.ActionName == actionName)
                return entry;
    // With asserts compiled out, an unknown name yields an empty entry, which fillMenu turns into
    // a separator.
    Q_ASSERT_X(false, "menuBarEntry", actionName.data());
    return {};
}

} // namespace

const QList<TMainMenuEntry> &GridMenuEntries()
{
    // The lambda runs once, at the first call. Naming the actions instead of repeating their
    // entries keeps this menu in step with the menu bar.
    static const QList<TMainMenuEntry> entries = [] {
        QList<TMainMenuEntry> list;
        // "" stands for a separator.
        for (const char *name : {"actConvert", "", "actAddFiles", "actAddFolder", "actRemoveChecked", "actClearFileList", "",
                                 "actCheckAll", "actUncheckAll", "actInvertSelection", "actCheckSelected",
                                 "actUncheckSelected", "", "actLoadFileList", "actSaveFileList", "", "actShowHideFileInfo",
                                 "", "actExploreDirectory", "", "mnuColumns"})
            list.append(*name ? menuBarEntry(QLatin1StringView(name)) : TMainMenuEntry{});
        return list;
    }();
    return entries;
}

// Works in two passes: first it reserves the keys that titles name themselves, then it marks the
// remaining titles from left to right. {"File", "File list"} becomes {"&File", "File &list"}: F is
// taken by the first title, and the next word initial that is free is the l at index 5.
QStringList MenuTitlesWithAccelerators(const QStringList &titles)
{
    // The upper-cased character after the first '&', or a null QChar when there is no '&' or it
    // ends the title. Upper case makes "&file" and "&File" claim the same key.
    const auto keyOf = [](const QString &title) {
        const qsizetype amp = title.indexOf(QLatin1Char('&'));
        return amp >= 0 && amp + 1 < title.size() ? title.at(amp + 1).toUpper() : QChar();
    };
    // Keys named by later titles must be known before an earlier title picks one. With {"File",
    // "&Find"} F is reserved already, so the first title becomes "F&ile".
    QSet<QChar> taken;
    for (const QString &title : titles)
        if (const QChar key = keyOf(title); !key.isNull())
            taken.insert(key);
    QStringList result;
    for (const QString &title : titles) {
        if (!keyOf(title).isNull()) {
            result.append(title);
            continue;
        }
        // A word's first letter reads best; any other letter serves when all of those are taken.
        const auto startsWord = [&](qsizetype i) { return i == 0 || !title.at(i - 1).isLetterOrNumber(); };
        // Compared in upper case, as the set stores its keys. Spaces and punctuation cannot become
        // keys.
        const auto free = [&](qsizetype i) { return title.at(i).isLetterOrNumber() && !taken.contains(title.at(i).toUpper()); };
        qsizetype at = -1;
        for (qsizetype i = 0; i < title.size() && at < 0; ++i)
            if (startsWord(i) && free(i))
                at = i;
        // Runs only if the first loop found nothing, since its condition also demands at < 0.
        for (qsizetype i = 0; i < title.size() && at < 0; ++i)
            if (free(i))
                at = i;
        QString marked = title;
        // When every letter and digit of the title is taken, at stays -1 and the title goes in
        // without an accelerator, so the result still has as many titles as the input.
        if (at >= 0) {
            taken.insert(title.at(at).toUpper());
            marked.insert(at, QLatin1Char('&'));
        }
        result.append(marked);
    }
    return result;
}

namespace {

// Fills menu with the entries over the window's actions and gives each action its interface text;
// the pictures are made when the menu first opens, so a window that is never shown (an unattended
// run) does not pay for them. The tool bar may have given an action its picture already.
void fillMenu(QMenu *menu, const QList<TMainMenuEntry> &entries, QWidget &window, QMenu *columnsMenu,
              const TMainModuleStrings &texts, const std::function<QPixmap(TMainImage)> &image)
{
    // Collected here and handed to the aboutToShow handler below. The pointers refer to the
    // window's actions and to the columns submenu's own action.
    QList<QPair<QAction *, TMainImage>> pictures;
    for (const TMainMenuEntry &entry : entries) {
        if (entry.ActionName.isEmpty()) {
            // A separator is an action of the menu too. It therefore takes up a position, which
            // setEntryTexts counts on when it pairs actions with entries.
            menu->addSeparator();
            continue;
        }
        // The columns submenu is represented by its menu action, so it is not looked up among the
        // window's children. Other commands must be direct children of the window; an action
        // nested deeper is not found.
        QAction *action = entry.ActionName == QLatin1String("mnuColumns")
                              ? columnsMenu->menuAction()
                              : window.findChild<QAction *>(entry.ActionName, Qt::FindDirectChildrenOnly);
        // An entry whose command this window lacks would be a dead item: a build fault.
        Q_ASSERT_X(action, "fillMenu", qPrintable(entry.ActionName));
        if (!action)
            continue;
        // Caption is a pointer to a member, so the same table serves whichever texts object is
        // passed in.
        action->setText(texts.*entry.Caption);
        if (entry.Image != MainImageCount)
            pictures.append({action, entry.Image});
        menu->addAction(action);
    }
    // The handler keeps copies of the list and of the image function, as it runs long after
    // fillMenu has returned; whatever the function itself refers to must live as long as the menu.
    // The signal comes at each opening, but the null check makes a picture only once, also for an
    // action that stands in both the menu bar and the grid menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [pictures, image] {
        for (const auto &[action, index] : pictures)
            if (action->icon().isNull())
                action->setIcon(image(index));
    });
}

// The captions and hints of the entries of a menu that fillMenu built: its actions stand in the
// entries' order.
void setEntryTexts(QMenu &menu, const QList<TMainMenuEntry> &entries, const TMainModuleStrings &texts)
{
    const QList<QAction *> actions = menu.actions();
    // The separators are counted on both sides and skipped only when setting texts, so the index
    // stays aligned. The second bound guards against a menu with fewer actions than entries.
    for (qsizetype i = 0; i < entries.size() && i < actions.size(); ++i)
        if (!entries.at(i).ActionName.isEmpty())
            SetActionCaption(*actions.at(i), texts.*entries.at(i).Caption, true);
}

// The titles must be marked together, because the accelerators are unique only within one call.
QStringList markedTitles(const TMainModuleStrings &texts)
{
    QStringList titles;
    for (const TMainMenu &menu : MainMenus())
        titles.append(texts.*menu.Title);
    return MenuTitlesWithAccelerators(titles);
}

} // namespace

void SetMainMenuTexts(QMenuBar &bar, QMenu &gridMenu, const TMainModuleStrings &texts)
{
    // The accelerators are worked out anew, since translated titles offer other letters.
    const QStringList marked = markedTitles(texts);
    const QList<QAction *> menus = bar.actions();
    // bar.actions() has one action per menu, in the order in which CreateMainMenuBar added them,
    // so index i means the same menu in both lists.
    for (qsizetype i = 0; i < MainMenus().size() && i < menus.size(); ++i) {
        menus.at(i)->setText(marked.at(i));
        if (QMenu *menu = menus.at(i)->menu())
            setEntryTexts(*menu, MainMenus().at(i).Entries, texts);
    }
    setEntryTexts(gridMenu, GridMenuEntries(), texts);
}

// The bar is a child of the window, which deletes it. columnsMenu must not be null, because
// fillMenu asks it for its menu action.
QMenuBar *CreateMainMenuBar(QWidget &window, QMenu *columnsMenu, const TMainModuleStrings &texts,
                            const std::function<QPixmap(TMainImage)> &image)
{
    auto *bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("tbMenu"));
    const QStringList marked = markedTitles(texts);
    for (qsizetype i = 0; i < MainMenus().size(); ++i)
        fillMenu(bar->addMenu(marked.at(i)), MainMenus().at(i).Entries, window, columnsMenu, texts, image);
    return bar;
}

// The menu belongs to the window and is filled by the same fillMenu as the menu bar, so commands
// found in both are the same QAction objects: enabling or checking one shows in both places.
QMenu *CreateGridMenu(QWidget &window, QMenu *columnsMenu, const TMainModuleStrings &texts,
                      const std::function<QPixmap(TMainImage)> &image)
{
    auto *menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("popNg"));
    fillMenu(menu, GridMenuEntries(), window, columnsMenu, texts, image);
    return menu;
}
