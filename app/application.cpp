/*
 * Judges from the arguments and the environment alone how windows can be shown, asking first for a
 * chosen platform or a display and only then for an unattended run, and sends event delivery
 * through the exception guard.
 */
#include "app/application.h"

#include "app/unattendedrun.h"
#include "base/exceptionguard.h"

namespace {

bool platformChosen(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // A variable set to empty text counts as absent.
    return !environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()
        || arguments.contains(QStringLiteral("-platform"));
}

bool displayPresent(const QProcessEnvironment &environment)
{
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty()
        || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

} // namespace

TDisplayChoice ChooseDisplay(const QStringList &arguments, const QProcessEnvironment &environment)
{
    if (platformChosen(arguments, environment) || displayPresent(environment))
        return dcDisplay;
    if (IsUnattendedRun(arguments))
        return dcOffscreen;
    return dcNone;
}

TKavrinApplication::TKavrinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TKavrinApplication::notify(QObject *receiver, QEvent *event)
{
    // When a handler throws, this stays false and the event counts as not handled.
    bool result = false;
    GuardExceptions([&] { result = QApplication::notify(receiver, event); });
    return result;
}
