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

// The application object of the program: an exception that escapes an event handler or a slot is
// reported through the exception guard instead of ending the program.
class TKavrinApplication : public QApplication
{
    Q_OBJECT
public:
    TKavrinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
