#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The program this build made (kavrinApp64, or kavrinApp in a 32-bit build) in its program folder.
inline QString BuiltProgram()
{
    return QStringLiteral(KAVRIN_PROGRAM);
}

// Starts a program of this build: under the build's emulator when the machine cannot start it itself.
inline void StartBuiltProgram(QProcess &process, const QString &program, const QStringList &arguments)
{
    const QString emulator = QStringLiteral(KAVRIN_EMULATOR);
    if (emulator.isEmpty())
        process.start(program, arguments);
    else
        process.start(emulator, QStringList{program} + arguments);
}
