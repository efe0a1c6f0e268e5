#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The program this build made (kavrinApp64, or kavrinApp in a 32-bit build) in its program folder.
inline QString BuiltProgram()
{
    return QStringLiteral(KAVRIN_PROGRAM);
}

// Whether the programs of this build are started under an emulator.
inline bool BuiltProgramEmulated()
{
    return !QStringLiteral(KAVRIN_EMULATOR).isEmpty();
}

// Starts a program of this build: under the build's emulator when the machine cannot start it itself.
inline void StartBuiltProgram(QProcess &process, const QString &program, const QStringList &arguments)
{
    if (BuiltProgramEmulated())
        process.start(QStringLiteral(KAVRIN_EMULATOR), QStringList{program} + arguments);
    else
        process.start(program, arguments);
}
