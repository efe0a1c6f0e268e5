#pragma once

#include <thread>

// The program: chooses how windows can be shown, creates its windows, runs the event loop until the
// main window has closed, then deletes the windows and frees the shared objects. Returns the
// program's exit status.
int RunProgram(int argc, char **argv);

// A thread that, while the program starts, walks the folders of the tool lookup (the descriptor
// trees around the program folder), so that the tool getters find them walked; with loadMediaInfo
// (a run that reads the facts of its files at once) it then loads the MediaInfo library that the
// lookup finds by default, so that the first file's facts wait for no library. Joined when it goes.
[[nodiscard]] std::jthread PrepareToolsAside(bool loadMediaInfo);

// Creates the windows an unattended run needs, each into its global: the main window (whose set-up
// runs while it is created), the progress window and the error log. The other seven (options, file
// information, command lines, about, tools information, folder-list editor, update check) are made
// by EnsureForm when first needed.
void CreateWindows();
// Deletes the windows that exist (the main window last) and empties their globals.
void DestroyWindows();
