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

// Qt ends the program when the platform it chose cannot start, as with a DISPLAY or WAYLAND_DISPLAY
// whose server is gone (cron, ssh and sudo often carry one). While the guard lives (around the
// making of the application object) that end becomes the program's own: an unattended run starts
// again drawing offscreen, any other run ends with the status esNoDisplay and says why. One at a time.
class TDisplayFailureGuard
{
public:
    // argv as main received it, before Qt takes its own options out of it.
    TDisplayFailureGuard(int argc, char **argv, bool unattended);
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
