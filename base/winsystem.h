#pragma once

#include <QString>

class QWidget;

// The window band, switching the computer off, and the program's and the system's folders.

// Puts the widget's window into the stays-on-top band, or takes it out again; the window keeps its
// position, size, state (maximised stays maximised) and visibility: it is neither hidden nor made
// anew. False for a null widget.
bool SetTopMost(QWidget *widget, bool topMost);

// Asks the system to power off (through PlatformServices); false when the request failed.
bool ShutdownWindows();

// The folder of the running executable, without a trailing "/" except the root. Works before the
// application object exists.
[[nodiscard]] QString GetExeDir();

// The system's temporary folder, or defaultDir when the system reports none. Unlike the classic
// routine the result carries NO trailing "/" (except the root), so callers append "/" + name.
[[nodiscard]] QString GetTempDir(const QString &defaultDir = QString());
