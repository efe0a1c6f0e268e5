#include "app/program/application.h"

#include "app/conversion/unattendedrun.h"
#include "base/exceptionguard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString OffscreenPlatform = QStringLiteral("offscreen");
const QString PlatformArgument = QStringLiteral("-platform");

// The message handler that was in place before the living TDisplayFailureGuard.
QtMessageHandler PreviousHandler = nullptr;

QString displayName(const QProcessEnvironment &environment)
{
    const QString display = environment.value(QStringLiteral("DISPLAY"));
    return display.isEmpty() ? environment.value(QStringLiteral("WAYLAND_DISPLAY")) : display;
}

// Qt's fatal message while the application object is made means that no platform could start.
// Nothing of the half-made application may run at exit: the program ends here and now.
void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        PreviousHandler(type, context, message);
        return;
    }
    const QString reason =
        QStringLiteral("the display \"%1\" cannot be opened").arg(displayName(QProcessEnvironment::systemEnvironment()));
    std::fputs(NoDisplayMessage(reason).toLocal8Bit().constData(), stderr);
    std::_Exit(esNoDisplay);
}

// The platforms the user chose: "-platform" wins over QT_QPA_PLATFORM, as in Qt.
QString chosenPlatforms(const QStringList &arguments, const QProcessEnvironment &environment)
{
    const qsizetype at = arguments.indexOf(PlatformArgument);
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    return environment.value(QStringLiteral("QT_QPA_PLATFORM"));
}

bool platformChosen(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // A "-platform" without a value still counts as chosen: Qt refuses it, as the user would expect.
    return !chosenPlatforms(arguments, environment).isEmpty() || arguments.contains(PlatformArgument);
}

bool displayPresent(const QProcessEnvironment &environment)
{
    return !displayName(environment).isEmpty();
}

// The platforms of the displays the environment names.
QStringList displayPlatforms(const QProcessEnvironment &environment)
{
    QStringList platforms;
    if (!environment.value(QStringLiteral("DISPLAY")).isEmpty())
        platforms << QStringLiteral("xcb");
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) {
        if (environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1StringView("wayland"))
            platforms.prepend(QStringLiteral("wayland"));
        else
            platforms << QStringLiteral("wayland");
    }
    return platforms;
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

QString UnattendedPlatforms(const QStringList &arguments, const QProcessEnvironment &environment)
{
    const QString chosen = chosenPlatforms(arguments, environment);
    QStringList platforms = chosen.isEmpty() ? displayPlatforms(environment) : chosen.split(u';', Qt::SkipEmptyParts);
    // A platform may carry options after a colon ("xcb:foo").
    const bool offscreenListed = std::any_of(platforms.cbegin(), platforms.cend(), [](const QString &platform) {
        return platform.section(u':', 0, 0).trimmed() == OffscreenPlatform;
    });
    if (!offscreenListed)
        platforms << OffscreenPlatform;
    return platforms.join(u';');
}

QString OffscreenFallbackMessage(const QProcessEnvironment &environment)
{
    const QString display = displayName(environment);
    if (display.isEmpty())
        return QStringLiteral("Kavrin: the platform chosen cannot start; the run draws offscreen.\n");
    return QStringLiteral("Kavrin: the display \"%1\" cannot be opened; the run draws offscreen.\n").arg(display);
}

QString NoDisplayMessage(const QString &reason)
{
    return QStringLiteral("Kavrin: no display to show the program on (%1).\n"
                          "Start it in a desktop session, or choose a platform with QT_QPA_PLATFORM.\n")
        .arg(reason);
}

TDisplayFailureGuard::TDisplayFailureGuard()
{
    Q_ASSERT(!PreviousHandler);
    PreviousHandler = qInstallMessageHandler(onQtMessage);
}

TDisplayFailureGuard::~TDisplayFailureGuard()
{
    qInstallMessageHandler(PreviousHandler);
    PreviousHandler = nullptr;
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
