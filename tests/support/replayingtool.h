#pragma once

#include <QString>

// A stand-in for a tool whose runs only read (such as "ffmpeg -i" or ffprobe), for tests that start it
// many times on the same few files: the first run of each argument list runs the real tool and records
// its merged output and exit status in the folder recordings; every later run with the same arguments
// answers with that record at once. Each run first appends its arguments to log, when one is named.
// A run that writes files would be answered without writing them again: never use it for those, nor
// for output that is not text (a zero byte is not replayed).
[[nodiscard]] bool WriteReplayingTool(const QString &fileName, const QString &tool, const QString &recordings,
                                      const QString &log = QString());
