#pragma once

#include <QApplication>
#include <QProcessEnvironment>
#include <QStringList>

// How the program may show its windows.
enum TDisplayChoice : quint8 {
    dcDisplay,   // a display, or a platform the user chose
    dcOffscreen, // no display, but an unattended run: windows are drawn offscreen
    dcNone       // no display for a run that needs one: the program ends at once
};

// The choice for the program's arguments (without the program name) and environment: a chosen
// platform (QT_QPA_PLATFORM or "-platform") or a DISPLAY or WAYLAND_DISPLAY gives dcDisplay;
// otherwise a run with both -AUTOCONVERT and -AUTOCLOSE (any letter case) is unattended and gives
// dcOffscreen, any other run dcNone. Qt would abort without a display, so this is decided before the
// application object exists.
[[nodiscard]] TDisplayChoice ChooseDisplay(const QStringList &arguments, const QProcessEnvironment &environment);

// What the program says when it has no display for a run that needs one; reason is put in
// parentheses after the first sentence.
[[nodiscard]] QString NoDisplayMessage(const QString &reason);

// The platforms Qt tries, in order, for an unattended run (IsUnattendedRun) that ChooseDisplay
// gives dcDisplay: the chosen ones (the "-platform" argument, else QT_QPA_PLATFORM), else those of the
// displays named (Wayland first in a Wayland session, else X), and then "offscreen" when the list
// does not hold it yet. Qt takes the first that starts, so a display that cannot be opened (cron,
// ssh and sudo often carry one whose server is gone) leaves the run drawing offscreen in the same
// process: the program never starts itself again, which fails under an emulator.
[[nodiscard]] QString UnattendedPlatforms(const QStringList &arguments, const QProcessEnvironment &environment);

// What an unattended run says when it draws offscreen although a display or platform was named.
[[nodiscard]] QString OffscreenFallbackMessage(const QProcessEnvironment &environment);

// Qt ends the program when no platform it was given can start, as with a DISPLAY or WAYLAND_DISPLAY
// whose server is gone. While the guard lives (around the making of the application object) that
// end becomes the program's own: it ends with the status esNoDisplay and says why. One at a time.
class TDisplayFailureGuard
{
public:
    TDisplayFailureGuard();
    ~TDisplayFailureGuard();
    TDisplayFailureGuard(const TDisplayFailureGuard &) = delete;
    TDisplayFailureGuard &operator=(const TDisplayFailureGuard &) = delete;
};

// The application object of the program: an exception that escapes an event handler or a slot is
// reported through the exception guard instead of ending the program.
class TKavrinApplication : public QApplication
{
    Q_OBJECT
public:
    TKavrinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
