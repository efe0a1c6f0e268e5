#pragma once

#include <QKeySequence>

#include <functional>

class QAction;
class QWidget;

// A command of a window: an action named name, its shortcut working while that window is active,
// its work run with no exception reaching the event loop (GuardExceptions). An Esc shortcut leaves
// Esc to an open popup (LeaveEscapeToPopups).
QAction *AddWindowAction(QWidget &window, const char *name, const QKeySequence &shortcut, const std::function<void()> &work);

// While a popup is open (the list of a drop-down box, a menu), Esc is the popup's: it closes the
// popup only, and no window's Esc command fires. Qt would otherwise run the command of the window
// under the popup as well. For the whole application from the first call on; later calls do nothing.
void LeaveEscapeToPopups();
