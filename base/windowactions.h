#pragma once

#include <QKeySequence>

#include <functional>

class QAction;
class QWidget;

// A command of a window: an action named name, its shortcut working while that window is active,
// its work run with no exception reaching the event loop (GuardExceptions).
QAction *AddWindowAction(QWidget &window, const char *name, const QKeySequence &shortcut, const std::function<void()> &work);
