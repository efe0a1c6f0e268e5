#pragma once

#include <QString>

#include <memory>

class TFileIcons;

// The state of the program that its windows and plain units share, owned by none of them: the main
// window sets most of it while it is created and closed, the file list, the panels and the other
// windows read it. Touched only on the user-interface thread.

extern bool AppClosing;             // a close is under way: file-adding loops stop
extern bool StayOnTopActive;
extern bool SettingsPanelCollapsed;
extern QString DesktopShortcutName;
extern bool FirstRun;               // no saved window position: the first run of the program
extern int ChapterIconIndex;
extern bool UpdatingControls;       // controls are being filled: their handlers do nothing
// The desktop icons of the file list, over the main window's pilIcons.
extern std::unique_ptr<TFileIcons> FileIcons;

// "Kavrin 1.3  [64-bit]" (two blanks before the bracket; the bitness of this build).
[[nodiscard]] QString AppCaption();

// The folder the add-files, add-folder, script and file-list dialogs open in (AppParams.LastDir,
// which the settings file keeps) becomes dir.
void UpdateInitialFolders(const QString &dir);
