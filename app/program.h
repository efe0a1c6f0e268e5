#pragma once

// The program: chooses how windows can be shown, creates the ten windows in their order, runs the
// event loop until the main window has closed, then deletes the windows and frees the shared
// objects. Returns the program's exit status.
int RunProgram(int argc, char **argv);

// Creates the ten windows in their order, each into its global; the main window's set-up runs
// while it is created, before the other nine exist.
void CreateWindows();
// Deletes the ten windows (the last created first) and empties their globals.
void DestroyWindows();
