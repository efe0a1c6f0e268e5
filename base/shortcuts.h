#pragma once

#include <QString>

// Shortcuts as freedesktop desktop entries. The shell folder names "Desktop", "Personal",
// "My Music", "My Pictures", "My Video", "Programs" and "Start Menu" (any case) name the matching
// standard folders; any other name fails. A link name "X.lnk" stands for the entry "X.desktop".

// Whether the shortcut exists in the named folder; false for an unknown folder name.
[[nodiscard]] bool ShortcutExists(const QString &shellFolderName, const QString &linkFileName);

// Creates or replaces an executable desktop entry (mode 0755) in the named folder, created when
// missing, that starts targetFile without arguments in targetFile's folder, with the link's base
// name as its name and description (when not empty) as its comment. Every failure is swallowed:
// the shortcut may then be missing.
void CreateShortcut(const QString &targetFile, const QString &shellFolderName, const QString &description,
                    const QString &linkFileName);

// The entry file of the link name in folder ("X.lnk" gives folder/X.desktop).
[[nodiscard]] QString ShortcutFileName(const QString &folder, const QString &linkFileName);
// The entry CreateShortcut writes, into a folder given by its path (created when missing), with
// iconFile (when not empty) as its icon. Raises EFCreateError with the file and the reason.
void WriteShortcut(const QString &folder, const QString &targetFile, const QString &description,
                   const QString &linkFileName, const QString &iconFile);
