#pragma once

#include <QString>

class QWidget;

// The start folder of the folder dialog that is open at the moment (or was opened last).
extern QString BrowseStartFolder;

// The folder dialog (through PlatformServices) with title as its text, opened at startFolder, or at
// the dialog's default place when startFolder is empty. Only real folders can be chosen. Returns the
// chosen folder without a trailing "/" (except the root), empty when cancelled.
[[nodiscard]] QString BrowseForFolder(const QString &title, const QString &startFolder, QWidget *owner);
