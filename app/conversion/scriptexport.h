#pragma once

#include <QString>
#include <QStringList>

// The conversion written as a POSIX shell script instead of being run: the lines of a run in the
// order the run makes them, saved as an executable UTF-8 file.
//
//   #!/bin/sh
//   ffmpeg='/usr/bin/ffmpeg'
//
//   # ///////////////////////////////// file 1 /////////////////////////////////
//   "$ffmpeg" -y -i '/videos/a b.mkv' ... -f ogv '/videos/a b.ogv'
//
//   printf 'Press Enter to continue . . . '; read -r answer
//
// Every argument is quoted by PosixQuote, so no file name can add a command or expand anything; a
// name holding a line break keeps it inside its quotes.
class TConversionScript
{
public:
    // The first line.
    TConversionScript();

    // The line that names the ffmpeg executable for the commands.
    void SetFFmpeg(const QString &ffmpegPath);
    // An empty line and the comment line of the fileNo-th checked file (from 1).
    void AddFile(int fileNo);
    // One ffmpeg call.
    void AddCommand(const QStringList &arguments);
    // An empty line and the final wait for Enter.
    void Finish();

    [[nodiscard]] const QStringList &Lines() const { return m_lines; }
    // The lines, each ended by LF.
    [[nodiscard]] QByteArray Text() const;
    // Replaces fileName with the text (through a temporary file, so a failure keeps the old file)
    // and makes it executable (mode 0755). False when it cannot be written.
    [[nodiscard]] bool SaveToFile(const QString &fileName) const;

private:
    QStringList m_lines;
};

// The default extension of a script, without the dot.
inline const QString ScriptExtension = QStringLiteral("sh");
