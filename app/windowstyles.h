#pragma once

#include <QString>

// Switching the program's visual style: the application's look and every window's colours.

// Switches VisualStyles to the named style and makes that style the program's (AppParams.StyleName
// and AppParams.DarkStyle). A name the styles folder does not hold leaves the system look, so that
// no style's colour set is drawn over a palette that does not match it; standard error says so.
// Without VisualStyles the name is taken as it is. Returns the style now in effect.
QString SwitchVisualStyle(const QString &styleName);

// A style change at run time: SwitchVisualStyle, then the colours of every window that exists (the
// main window, file information, progress, errors, about, folder-list editor, tools information,
// update check and the command lines). The options window applies its own colours.
void ApplyStyleToAllWindows(const QString &styleName);
