#pragma once

#include <QString>

// The program's shortcut on the user's desktop: a freedesktop desktop entry that starts the
// program, with the program's picture as its icon.
struct TDesktopShortcut
{
    QString DesktopDir;   // the desktop folder; empty when the system names none
    QString LinkFileName; // "Kavrin.lnk" stands for the entry "Kavrin.desktop"
    QString Program;      // the executable the entry starts
    QString Description;  // the entry's comment
    QString IconFile;     // where the program's picture is saved as a PNG for the entry
};

// The program's shortcut: the desktop folder of the platform services, DesktopShortcutName, the
// running executable, AppCaption() and the icon in the user's icon theme folder
// (icons/hicolor/256x256/apps/kavrin.png under the user's data folder).
[[nodiscard]] TDesktopShortcut ProgramDesktopShortcut();

// Creates the shortcut when its entry does not exist; an existing entry is left as it is. False
// when it existed. Raises EFCreateError (with the file and the reason) when there is no desktop
// folder or the icon or the entry cannot be written.
bool CreateDesktopShortcut(const TDesktopShortcut &shortcut);
