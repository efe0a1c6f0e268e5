#include "base/windowactions.h"

#include "base/exceptionguard.h"

#include <QAction>
#include <QWidget>

QAction *AddWindowAction(QWidget &window, const char *name, const QKeySequence &shortcut, const std::function<void()> &work)
{
    auto *action = new QAction(&window);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [work] { GuardExceptions(work); });
    window.addAction(action);
    return action;
}
