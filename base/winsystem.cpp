#include "winsystem.h"

#include "paths.h"
#include "platformservices.h"
#include "processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

bool SetTopMost(QWidget *widget, bool topMost)
{
    if (!widget)
        return false;
    QWidget *window = widget->window();
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost)
        return true;
    // Changing a window's flags recreates and hides it.
    const bool visible = window->isVisible();
    const QPoint position = window->pos();
    const QSize size = window->size();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    window->resize(size);
    // Showing it again may place it anew (a window that centres itself whenever it is shown): it
    // goes back where it was after that.
    if (visible)
        window->show();
    window->move(position);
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
