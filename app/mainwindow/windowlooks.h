#pragma once

#include <QString>
#include <QStringList>

// The language and the visual style of the whole program: a switch reaches every window at once.

// The texts of the loaded language (AppStrings) on every window that exists: the options window
// first, then the main window with its footer, then progress, about, errors, file information,
// command line, folder-list editor, tools information and update check.
void ApplyLanguageToAllWindows();

// Switches VisualStyles to the named style and makes that style the program's (AppParams.StyleName
// and AppParams.DarkStyle). A name the styles folder does not hold leaves the system look, so that
// no style's colour set is drawn over a palette that does not match it; standard error says so.
// Without VisualStyles the name is taken as it is. Returns the style now in effect.
QString SwitchVisualStyle(const QString &styleName);

// A style change at run time: SwitchVisualStyle, then the colours of every window that exists (the
// options window, the main window, file information, progress, errors, about, folder-list editor,
// tools information, update check and the command lines).
void ApplyStyleToAllWindows(const QString &styleName);

// The names of the visual styles that can be chosen, the system look first; empty without styles.
[[nodiscard]] QStringList VisualStyleNames();
