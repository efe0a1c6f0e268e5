/*
 * Builds the text of a shell script line by line and saves it as an executable file. The
 * constructor puts the interpreter line first and every later line stands in the order of the
 * calls, so SetFFmpeg must come before the first AddCommand, whose line reads the variable that
 * SetFFmpeg assigns. Text turns the lines into UTF-8 bytes, and SaveToFile writes those.
 */
#include "app/conversion/scriptexport.h"

#include "base/atomicfile.h"
#include "core/commandline.h"

#include <QFile>

namespace {

const QString FFmpegVariable = QStringLiteral("ffmpeg");
const QString Slashes(33, QLatin1Char('/'));

} // namespace

TConversionScript::TConversionScript()
{
    m_lines.append(QStringLiteral("#!/bin/sh"));
}

void TConversionScript::SetFFmpeg(const QString &ffmpegPath)
{
    m_lines.append(FFmpegVariable + QLatin1Char('=') + PosixQuote(ffmpegPath));
}

void TConversionScript::AddFile(int fileNo)
{
    m_lines.append(QString());
    m_lines.append(QStringLiteral("# %1 file %2 %1").arg(Slashes).arg(fileNo));
}

void TConversionScript::AddCommand(const QStringList &arguments)
{
    // The variable stays in double quotes and out of PosixQuote: the shell must expand it, yet
    // keep a path with spaces as one word.
    QString line = QStringLiteral("\"$") + FFmpegVariable + QLatin1Char('"');
    if (!arguments.isEmpty())
        line += QLatin1Char(' ') + PosixQuoteArgs(arguments);
    m_lines.append(line);
}

void TConversionScript::Finish()
{
    m_lines.append(QString());
    m_lines.append(QStringLiteral("printf 'Press Enter to continue . . . '; read -r answer"));
}

QByteArray TConversionScript::Text() const
{
    QByteArray text;
    for (const QString &line : m_lines)
        text += line.toUtf8() + '\n';
    return text;
}

bool TConversionScript::SaveToFile(const QString &fileName) const
{
    TAtomicFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = Text();
    if (file.write(text) != text.size())
        return false;
    constexpr QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther;
    // The mode is set on the final name, so it has to follow the commit. When only this last step
    // fails, the result is false although the new text is already in place.
    return file.commit() && QFile::setPermissions(fileName, executable);
}
