/*
 * Runs work behind a catch-all and turns whatever escapes into an error box, or a line on standard
 * error, and a false result.
 */
#include "base/exceptionguard.h"

#include "base/msgdialogs.h"
#include "base/platformservices.h"

#include <cstdio>

namespace {

void report(const QString &text) noexcept
{
    // Called from the handlers of a noexcept function, where an exception getting out would
    // terminate the program.
    try {
        PlatformServices::instance().messageBox(text, QString::fromLatin1(ErrorBoxCaption), nullptr,
                                                MB_OK | MB_ICONERROR);
    } catch (...) {
        // The box itself failed: standard error is all that is left.
        std::fprintf(stderr, "%s: %s\n", ErrorBoxCaption, text.toLocal8Bit().constData());
    }
}

} // namespace

QString ExceptionText(const std::exception *error)
{
    // Null stands for a thrown object that is no std::exception; it and an empty what() both end
    // in the fixed text.
    const QString text = error ? QString::fromUtf8(error->what()) : QString();
    return text.isEmpty() ? QStringLiteral("An unexpected error occurred.") : text;
}

bool GuardExceptions(const std::function<void()> &work) noexcept
{
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        report(ExceptionText(&error));
    } catch (...) {
        report(ExceptionText(nullptr));
    }
    return false;
}
