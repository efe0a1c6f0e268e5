#pragma once

#include "base/winsystem.h"
#include "core/appstate.h"
#include "core/types.h"

#include <QString>

// The reports of the tools window and the file information report: which FFmpeg tools and which
// MediaInfo library the program uses. Every text is fixed English; lines end with CR LF.

// The report of one executable or library, one line per fact: the label right-aligned to
// labelWidth (never cut), a blank and the value. "File name:" (the path as given), "File size:",
// "File CRC32:", and "Binary type:" for a valid ELF file (ElfInfoStr) or a valid PE file
// ("<bits>-bit " + TPeFile's InfoStr). No version lines: no version information is read here.
// The last line has no line break.
// Empty when no regular file (or link to one) exists under the name. Never raises: a file that
// cannot be read has no CRC32 line.
[[nodiscard]] QString GetExeFileReport(const QString &fileName, int labelWidth);

// "FFmpeg", "FFplay", "FFprobe" and "MediaInfo", each heading followed by the report of that tool
// (empty when it was not found) and a line of 83 "-". The tools are resolved with the getters of
// apppaths.h, which store them into appParams. When the folder of ffmpeg exists, "FFMPEG LIBRARIES"
// follows with the report of each library file directly in that folder: the "libav*.so*" files,
// then "libsw*.so*", then "libpost*.so*", each group sorted by name. Links are left out, so each
// library appears once, under the name of its real file.
[[nodiscard]] QString GetToolsReport(int labelWidth, TAppParams &appParams = AppParams,
                                     const QString &programDir = GetExeDir());
