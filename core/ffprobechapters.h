#pragma once

#include "core/types.h"

#include <QString>
#include <QStringList>

class TVypMemIniFile;

// The chapter list of a media file from ffprobe's INI report, and the reading of that report format.

// Undoes the escaping of ffprobe's INI writer in one pass from left to right: "\b", "\f", "\n", "\r"
// and "\t" give their control characters, "\x00" and two hex digits the character of that code, and a
// backslash before any other character gives that character ("\\", "\:", "\=", "\#", "\'", ...). A
// backslash at the very end stays. Each character of the text is read once, so an unescaped result is
// never unescaped again.
[[nodiscard]] QString UnescapeFFprobeText(const QString &text);

// Loads the lines of an ffprobe INI report into ini so that its escapes survive the INI reader: in the
// key of a line (up to its first unescaped "="), "=", ";" and "[" are rewritten as "\x00" escapes, so
// an escaped "=" does not end the key and no key reads as a comment or a section. Keys and values read
// from ini are still escaped: pass them through UnescapeFFprobeText.
void LoadFFprobeIni(TVypMemIniFile &ini, const QStringList &lines);

// Runs ffprobe's chapters report on the file (when both the file and ffprobeExe exist) and writes its
// chapters into info.Chapters from entry 0, each counted in info.ChapterCount, up to the first chapter
// without a valid start and end time (seconds, "." or "," as the decimal separator, rounded to whole
// milliseconds), at most MaxChapters. The entry after the last chapter gets Exists false. A chapter
// with an empty title is titled "Chapter " and the count after it. A missing file or tool, or a run
// that fails, leaves info unchanged but for Chapters[0].Exists, which becomes false. Raises EOSError
// when ffprobe cannot be started.
void ReadChaptersFFprobe(const QString &fileName, const QString &ffprobeExe, TVideoFileInfo &info);

// The chapter reading of ReadChaptersFFprobe on the output lines of a chapters report.
void ParseChaptersFFprobe(const QStringList &lines, TVideoFileInfo &info);
