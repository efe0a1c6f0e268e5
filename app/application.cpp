#include "app/application.h"

#include "base/exceptionguard.h"

namespace {

bool hasArgument(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments)
        if (argument.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool platformChosen(const QStringList &arguments, const QProcessEnvironment &environment)
{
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
    if (hasArgument(arguments, QStringLiteral("-AUTOCONVERT")) && hasArgument(arguments, QStringLiteral("-AUTOCLOSE")))
        return dcOffscreen;
    return dcNone;
}

TKavrinApplication::TKavrinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TKavrinApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    GuardExceptions([&] { result = QApplication::notify(receiver, event); });
    return result;
}
