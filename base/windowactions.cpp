/*
 * Adds actions with window-wide shortcuts, runs their work through GuardExceptions, and keeps Esc
 * for an open popup. The first action bound to Esc installs an event filter on the application,
 * which later ones share.
 */
#include "base/windowactions.h"

#include "base/exceptionguard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Claims Esc for the open popup: a shortcut override that is accepted sends the key to the popup's
// focus widget instead of to a shortcut.
class TPopupEscapeFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(watched);
        // The type is tested first, because the cast to QKeyEvent is valid only for a key event.
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget()
            || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
            return false;
        event->accept();
        return true;
    }
};

} // namespace

QAction *AddWindowAction(QWidget &window, const char *name, const QKeySequence &shortcut, const std::function<void()> &work)
{
    auto *action = new QAction(&window);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [work] { GuardExceptions(work); });
    window.addAction(action);
    if (shortcut == QKeySequence(Qt::Key_Escape))
        LeaveEscapeToPopups();
    return action;
}

void LeaveEscapeToPopups()
{
    // The pointer turns null when the application deletes the filter it owns, so a later
    // application object gets a new one.
    static QPointer<TPopupEscapeFilter> filter;
    if (filter || !qApp)
        return;
    filter = new TPopupEscapeFilter(qApp);
    qApp->installEventFilter(filter);
}
