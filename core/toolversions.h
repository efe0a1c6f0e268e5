#pragma once

#include "core/types.h"

#include <QString>

// The versions of the outside tools the program drives, as the about box shows them.
struct TToolVersions
{
    QString FFmpeg;    // ffmpeg's version, "5.1.6-0+deb12u1"; empty when unknown
    QString MediaInfo; // the MediaInfo library's version, "23.04"; empty when unknown
};

// The version from ffmpeg's "-version" output: the word after "ffmpeg version" on its first line
// that has it; empty without one.
[[nodiscard]] QString FFmpegVersionFromOutput(const QString &output);
// The version from the library's "Info_Version" answer, "MediaInfoLib - v23.04": "23.04"; empty
// when the answer holds no "v" and a digit.
[[nodiscard]] QString MediaInfoVersionFromInfo(const QString &info);

// Asks the tools in use (core/apppaths.h resolves them into appParams): runs "ffmpeg -version" and
// asks the MediaInfo library for its version. A tool that is missing or does not answer leaves
// its version empty.
[[nodiscard]] TToolVersions ReadToolVersions(TAppParams &appParams);
