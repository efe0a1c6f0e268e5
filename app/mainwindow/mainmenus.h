#pragma once

#include "app/shared/appimages.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;
struct TMainModuleStrings;

// One entry of a main menu: an action of the main window found by its name, or a separator.
struct TMainMenuEntry
{
    QString ActionName; // empty: a separator; "mnuColumns": the columns submenu
    QString TMainModuleStrings::*Caption = nullptr;
    TMainImage Image = MainImageCount; // MainImageCount: no picture
};

struct TMainMenu
{
    QString TMainModuleStrings::*Title = nullptr;
    QList<TMainMenuEntry> Entries;
};

// The menus of the main window's menu bar, in order, with their entries.
[[nodiscard]] const QList<TMainMenu> &MainMenus();
// The entries of the file grid's context menu popNg, in order.
[[nodiscard]] const QList<TMainMenuEntry> &GridMenuEntries();

// The titles with an accelerator each: the first word initial that no other title took, else the
// first such letter; a title that already names its key keeps it.
[[nodiscard]] QStringList MenuTitlesWithAccelerators(const QStringList &titles);

// Builds the menu bar tbMenu over the window's actions (children named as the entries), giving each
// action its interface text and, once its menu first opens, its picture. columnsMenu becomes the "Columns" submenu.
QMenuBar *CreateMainMenuBar(QWidget &window, QMenu *columnsMenu, const TMainModuleStrings &texts,
                            const std::function<QPixmap(TMainImage)> &image);
// Gives the menu bar's titles and the entries of its menus and of the grid's context menu (both
// built by the functions here) the interface texts again, as after a language change.
void SetMainMenuTexts(QMenuBar &bar, QMenu &gridMenu, const TMainModuleStrings &texts);
// Builds the grid's context menu popNg the same way; columnsMenu becomes its own "Columns" submenu.
QMenu *CreateGridMenu(QWidget &window, QMenu *columnsMenu, const TMainModuleStrings &texts,
                      const std::function<QPixmap(TMainImage)> &image);
