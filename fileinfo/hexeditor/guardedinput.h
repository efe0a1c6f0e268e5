#pragma once

#include "base/msgdialogs.h"

#include <QString>
#include <QWidget>

#include <exception>

// Runs an input handler of the editor; an error of the editing operations is shown, never
// passed into the event loop. Returns whether the handler ran through.
template <typename Handler>
bool guarded(QWidget *owner, Handler handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        WinMsgBox(QString::fromUtf8(error.what()), QStringLiteral("Kavrin"), owner, MB_OK | MB_ICONERROR);
        return false;
    }
}
