#pragma once

#include "base/tdatetime.h"
#include "base/winsystem.h"
#include "core/types.h"

#include <QLatin1StringView>
#include <QString>

class QWidget;

// The program folder layout, the lookup of the FFmpeg tools and the MediaInfo library, and the
// names of the temporary work folder and the preview script.

// The version of this program: the window caption, the about box and the update check show it.
inline const QString ProgramVersion = QStringLiteral("1.3");
// The bitness of this build; it picks the default tool folders and the "bits" of tool descriptors.
inline constexpr int BuildBits = sizeof(void *) == 8 ? 64 : 32;

// The tool files and the default sub-folders of the tools folder that hold them.
inline constexpr QLatin1StringView FFmpegFileName("ffmpeg");
inline constexpr QLatin1StringView FFplayFileName("ffplay");
inline constexpr QLatin1StringView FFprobeFileName("ffprobe");
inline constexpr QLatin1StringView MediaInfoLibFileName("libmediainfo.so.0");
inline constexpr QLatin1StringView FFmpegDefaultSubDir(BuildBits == 64 ? "FFmpeg64" : "FFmpeg");
inline constexpr QLatin1StringView MediaInfoDefaultSubDir(BuildBits == 64 ? "MediaInfo64" : "MediaInfo");

// The tool builds that descriptor files must name.
inline constexpr QLatin1StringView FFmpegToolsVersion("N-100870-ga899d6ca10");
inline constexpr QLatin1StringView MediaInfoVersion("20.09.0.0");

// Resets the whole record, then gives it the program's defaults: folders under programDir (no
// trailing "/"), the default tool paths, colours and options. When programDir is a folder in which no file
// can be made (an installed program folder), the files the program writes by itself are the user's own, in the folder
// "kavrin" of the user's configuration folder (made when missing): "kavrinApp.ini" (IniName),
// "directories.ini" (ListFile_Directories) and "__Last.ini" (LastProfileFile).
void InitAppParams(TAppParams &appParams, const QString &programDir = GetExeDir());

// Each resolves one tool, stores the result into its field of appParams and returns it:
// 1. the field's path made absolute (against the current folder), when that file exists;
// 2. else the default path under appParams.ToolsDir, when that file exists;
// 3. else the tool named by a descriptor file (GetToolPathFromVerFiles of programDir);
// 4. else the system's own tool: the program found on PATH, or the library in the standard
//    library folders (the multiarch folders first).
// Empty when none of these exists. Only regular files (or links to one) count.
QString GetFFmpegPath(TAppParams &appParams, const QString &programDir = GetExeDir());
QString GetFFplayPath(TAppParams &appParams, const QString &programDir = GetExeDir());
QString GetFFprobePath(TAppParams &appParams, const QString &programDir = GetExeDir());
QString GetMediaInfoDllPath(TAppParams &appParams, const QString &programDir = GetExeDir());

// The ffmpeg that GetFFmpegPath most likely finds over the defaults of InitAppParams, found at once:
// the one in the tools folder, else the system's. A descriptor file, which only a walk of the
// descriptor trees finds, the settings file or a run parameter may name another.
[[nodiscard]] QString LikelyFFmpegPath(const QString &programDir = GetExeDir());
// The MediaInfo library GetMediaInfoDllPath finds over the defaults of InitAppParams, before the
// settings file or a run parameter may name another.
[[nodiscard]] QString DefaultMediaInfoDllPath(const QString &programDir = GetExeDir());

// The tool that a ".ver" descriptor file describes. toolName is "ffmpeg", "ffplay", "ffprobe" or
// "MediaInfo" (any case; anything else gives an empty result). Descriptors ("ffmpeg.ver", ...,
// "MediaInfo.ver") are INI files with the keys "tool", "bits" and "ver" in section "MAIN", compared
// with toolName, bits and version without regard to case; the tool file lies beside its descriptor.
// The folder "_common" beside baseDir (in baseDir's parent) is searched first, then that parent
// itself, each three levels deep with links followed and in the order of FindFiles. In each tree
// the first matching descriptor ends the search: its tool file is the result when it exists. The
// search of the parent passes over the "_common" tree (also where a link leads into it), so a
// matching descriptor there whose tool file is missing does not end the parent's search too.
// Unreadable and malformed descriptors are skipped. Empty when nothing is found. Each tree is walked
// once per run, for the descriptors of all four tools; those are read again at every lookup, so a
// descriptor or tool that changes or goes is seen, while one put into a new folder waits for the next
// start.
[[nodiscard]] QString GetToolPathFromVerFiles(const QString &baseDir, const QString &toolName,
                                              const QString &bits, const QString &version);

// Walks the descriptor trees that GetToolPathFromVerFiles searches for programDir, for all four tools,
// so that the getters find them walked. Made for a thread beside the program's start: a getter
// meanwhile waits for the walk in progress instead of making its own.
void WalkToolDescriptorTrees(const QString &programDir);

// The temporary files live in a folder of the user's own (mode 0700): "kavrin-<uid>" in the
// system's temporary folder, made when missing. When that name is taken by anything else (not a
// folder, a link, another owner, other permissions), a private folder "tmp" in the user's cache
// folder is used instead. Both raise EOSError when neither folder can be had.

// A work folder name, unique to the millisecond: "Halvorn_kavrinApp_" and the date-time as
// "2021-03-04@05_06_07.089" in the private folder. The work folder itself is not created.
[[nodiscard]] QString GetUniqueTempDirName(TDateTime now = NowDateTime());
// "kavrin_app_preview.sh" in the private folder.
[[nodiscard]] QString GetPreviewBatFileName();

// Tells the user that ffmpeg is missing and where to get it (the system's packages, or the FFmpeg folder
// of AppParams.ToolsDir): a topmost warning box owned by owner.
void ShowFFmpegNotFoundMsg(QWidget *owner);
