#pragma once

#include <QString>
#include <QStringList>

// The language and the visual style of the whole program: a switch reaches every window at once.

// The texts of the loaded language (AppStrings) on every window that exists: the options window
// first, then the main window with its footer, then progress, about, errors, file information, command
// line, folder-list editor, tools information and update check.
void ApplyLanguageToAllWindows();
// Makes styleName the visual style: AppParams.StyleName and DarkStyle, then the colours of every
// window that exists, the options window and the main window first.
void ApplyStyleToAllWindows(const QString &styleName);
// The names of the visual styles that can be chosen; empty while no style can be loaded.
[[nodiscard]] QStringList VisualStyleNames();
