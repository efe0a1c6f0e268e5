#include "base/winsystem.h"

#include "base/paths.h"
#include "base/platformservices.h"
#include "base/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <QWindow>

bool SetTopMost(QWidget *widget, bool topMost)
{
    if (!widget)
        return false;
    QWidget *window = widget->window();
    // QWidget::setWindowFlags would hide the window and, on X11, make its native window anew: the window
    // manager may then place it anew and forget that it was maximised. The native window takes the
    // changed flags as it is, which moves it between the bands without hiding it.
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
    return true;
}

bool ShutdownWindows()
{
    return PlatformServices::instance().powerOff();
}

QString GetExeDir()
{
    return ExtractFileDir(GetProcessExePath(QCoreApplication::applicationPid()));
}

QString GetTempDir(const QString &defaultDir)
{
    const QString dir = QDir::tempPath();
    return dir.isEmpty() ? defaultDir : ExcludeTrailingPathDelimiter(dir);
}
