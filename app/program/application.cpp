#include "app/program/application.h"

#include "app/conversion/unattendedrun.h"
#include "base/exceptionguard.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

const char OffscreenPlatform[] = "offscreen";

// What the living TDisplayFailureGuard needs when Qt gives up.
struct TDisplayFailureState
{
    std::vector<char *> Arguments; // argv with its closing null
    bool Unattended = false;
    QtMessageHandler Previous = nullptr;
};

std::optional<TDisplayFailureState> DisplayFailure;

QString displayName()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    return display.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY") : display;
}

// Nothing of the half-made application may run at exit: the program ends here and now.
[[noreturn]] void endWithoutDisplay()
{
    const QString display = displayName();
    if (DisplayFailure->Unattended && qgetenv("QT_QPA_PLATFORM") != OffscreenPlatform) {
        std::fprintf(stderr, "Kavrin: the display \"%s\" cannot be opened; the run draws offscreen.\n",
                     display.toLocal8Bit().constData());
        ::setenv("QT_QPA_PLATFORM", OffscreenPlatform, 1);
        ::execv("/proc/self/exe", DisplayFailure->Arguments.data());
        std::fprintf(stderr, "Kavrin: the program could not start again: %s\n", std::strerror(errno));
        std::_Exit(esStartFailed);
    }
    const QString reason = QStringLiteral("the display \"%1\" cannot be opened").arg(display);
    std::fputs(NoDisplayMessage(reason).toLocal8Bit().constData(), stderr);
    std::_Exit(esNoDisplay);
}

// Qt's fatal message while the application object is made means that no platform could start.
void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        endWithoutDisplay();
    DisplayFailure->Previous(type, context, message);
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
    if (IsUnattendedRun(arguments))
        return dcOffscreen;
    return dcNone;
}

QString NoDisplayMessage(const QString &reason)
{
    return QStringLiteral("Kavrin: no display to show the program on (%1).\n"
                          "Start it in a desktop session, or choose a platform with QT_QPA_PLATFORM.\n")
        .arg(reason);
}

TDisplayFailureGuard::TDisplayFailureGuard(int argc, char **argv, bool unattended)
{
    Q_ASSERT(!DisplayFailure);
    DisplayFailure.emplace();
    DisplayFailure->Arguments.assign(argv, argv + argc);
    DisplayFailure->Arguments.push_back(nullptr);
    DisplayFailure->Unattended = unattended;
    DisplayFailure->Previous = qInstallMessageHandler(onQtMessage);
}

TDisplayFailureGuard::~TDisplayFailureGuard()
{
    qInstallMessageHandler(DisplayFailure->Previous);
    DisplayFailure.reset();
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
