#include "replayingtool.h"

#include "testfiles.h"

#include <QDir>

namespace {

QString shellQuoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

bool WriteReplayingTool(const QString &fileName, const QString &tool, const QString &recordings, const QString &log)
{
    if (!QDir().mkpath(recordings))
        return false;
    QString script = QStringLiteral("#!/bin/sh\n");
    if (!log.isEmpty())
        script += QStringLiteral("printf '%s\\n' \"$*\" >> %1\n").arg(shellQuoted(log));
    // A record is named after the arguments, their slashes made spaces, and the exit status; it is
    // named and replayed by the shell alone, without starting a process. It is complete once it has
    // its name. Where no record can be written (a name too long), the real tool answers every time.
    script += QStringLiteral("record() { IFS=/; set -f; set -- $*; unset IFS; set +f; answer=%1/\"$*\"; }\n"
                             "record \"$@\"\n"
                             "for found in \"$answer\".status-*; do :; done\n"
                             "if [ ! -f \"$found\" ]; then\n"
                             "    { { %2 \"$@\"; status=$?; } > \"$answer.$$\" 2>&1; } 2> /dev/null\n"
                             "    [ -n \"$status\" ] || exec %2 \"$@\"\n"
                             "    found=\"$answer.status-$status\"\n"
                             "    mv \"$answer.$$\" \"$found\"\n"
                             "fi\n"
                             "while IFS= read -r line; do printf '%s\\n' \"$line\"; done < \"$found\"\n"
                             "printf '%s' \"$line\"\n"
                             "exit \"${found##*.status-}\"\n")
                  .arg(shellQuoted(recordings), shellQuoted(tool));
    return WriteTestScript(fileName, script.toUtf8());
}
