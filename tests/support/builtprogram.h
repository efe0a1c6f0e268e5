#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The program this build made (kavrinApp64, or kavrinApp in a 32-bit build) in its program folder.
inline QString BuiltProgram()
{
    return QStringLiteral(KAVRIN_PROGRAM);
}

// The command that runs a program of this build: under the build's emulator when the machine cannot
// start it itself.
inline QStringList BuiltProgramCommand(const QString &program)
{
    const QString emulator = QStringLiteral(KAVRIN_EMULATOR);
    return emulator.isEmpty() ? QStringList{program} : QStringList{emulator, program};
}

// Whether the programs of this build are started under an emulator.
inline bool BuiltProgramEmulated()
{
    return !QStringLiteral(KAVRIN_EMULATOR).isEmpty();
}

// Starts a program of this build with its command.
inline void StartBuiltProgram(QProcess &process, const QString &program, const QStringList &arguments)
{
    const QStringList command = BuiltProgramCommand(program);
    process.start(command.first(), command.mid(1) + arguments);
}
