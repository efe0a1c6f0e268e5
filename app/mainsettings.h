#pragma once

#include "app/settingsfile.h"

class TFormMain;

// The main window's side of the settings file: which control or option each key of "MAIN" and
// "PROGRESS" stands for. Keys of windows and options that are not built yet keep the values the
// program holds (AppParams and the main window's globals), so the file stays complete.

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
