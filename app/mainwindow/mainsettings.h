#pragma once

#include "app/settings/settingsfile.h"

#include <QString>

class TFormMain;
class TNextGrid;

// The main window's side of the settings file: which control or option each key of "MAIN" and
// "PROGRESS" stands for. Keys of windows and options that are not built yet keep the values the
// program holds (AppParams and the main window's globals), so the file stays complete.

// The file list's font for every column and the header; a size of 14 points or more needs the
// taller header (34 pixels, else 22). A name of the design ("Segoe UI", from a file written on
// another system) maps onto an installed family.
void SetFileListFont(TNextGrid &grid, const QString &name, int size);

// The values the window shows now.
[[nodiscard]] TMainSettings MainWindowSettings(const TFormMain &form);
// Shows the values: controls, grid layout and font, window geometry, and the options of AppParams.
void ApplyMainWindowSettings(TFormMain &form, const TMainSettings &settings);
// The progress window's keys; the check boxes it does not have yet keep what the file holds.
[[nodiscard]] TProgressSettings ProgressWindowSettings(const QString &iniName);

// Writes the settings file (sections "MAIN" and, while the progress window exists, "PROGRESS").
[[nodiscard]] QString SaveMainWindowSettings(const TFormMain &form);
// Reads the settings file when it exists: the hand-edited keys, the tools, the language, then the
// window's keys.
void LoadMainWindowSettings(TFormMain &form, const QString &programDir);
