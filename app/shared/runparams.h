#pragma once

#include "core/types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The program's run parameters: what the command line asks for, read once at start-up into a
// plain value that the main window then applies.

// The key of an argument: trimmed of blanks and control characters at both ends, a..z upper-cased
// and no other letter, whatever the locale (so "-silent" is "-SILENT" under a Turkish locale too,
// and "-sılent" is not).
[[nodiscard]] QString RunParamKey(const QString &argument);

// A profile the command line asks for.
struct TRunProfile
{
    bool Default = false; // -PROFILE=DEFAULT: the default encoder settings
    QString FileName;     // otherwise the profile file
    bool Found = true;    // false: no such file; FileName is the last name looked for
};

// A file named on the command line: a media file, a ".LST" list of them, or a folder of them.
struct TRunInput
{
    QString FileName;
    bool IsList = false;
    bool IsFolder = false;
};

// What the command line asks for. Tool paths are empty where no argument set them (or where each
// argument named something that does not exist); the window keeps its own value then.
struct TParsedRunParams
{
    QString FFmpeg;
    QString FFplay;
    QString MediaInfoDll;
    QString ToolsDir;
    // The -AUTOCONVERT, -AUTOCLOSE, -OVERWRITE=, -SILENT, -OUTDIR= and -OUTFILE= values; bSaveHtml is
    // not written here (-HTML sets SaveHtml below). OutDir and OutFile are absolute and clean.
    TRunParams RunParams;
    std::optional<bool> SaveHtml;
    // Profiles in command-line order, each to be loaded in turn.
    QList<TRunProfile> Profiles;
    // Existing files, lists and folders in command-line order; also a name that leads nowhere because
    // the file's own name is not valid UTF-8 (NonTextNamedEntries): the file list reports it.
    QList<TRunInput> Inputs;
    // The file of the last -FFMPEG= when it is not there and no later argument named one that is:
    // no other ffmpeg may convert in its place.
    QString MissingFFmpeg;
    // What the command line names but cannot be used, in command-line order, as sentences for
    // standard error: inputs that do not exist or are no files, an ffmpeg likewise. (A profile
    // that is not found is a Profiles entry: the window reports it.)
    QStringList Problems;
};

// Reads the arguments (the program name excluded) in order; later arguments of one kind override
// earlier ones. Nothing is written anywhere: the file system is only asked what exists.
// currentDir: the folder that relative paths are taken against (every path that does not begin
// with "/" is relative, ":name" too); profilesDir: where a profile given by name alone is looked
// for. A profile file is looked for by its exact name, first as given and then in profilesDir;
// without one, by the same name in any letter case, in the same order (of several such files in
// one folder, the first in sorted order). A relative -OUTDIR= or -OUTFILE= is made absolute
// against currentDir, except a bare -OUTFILE= name given together with -OUTDIR=, which goes into
// that folder. An input file name is taken exactly as given, blanks at its ends included.
[[nodiscard]] TParsedRunParams ParseRunParams(const QStringList &arguments, const QString &currentDir,
                                              const QString &profilesDir);

// Writes a problem of the command line to standard error; ReportRunParamProblems all of parsed.
void ReportRunParamProblem(const QString &problem);
void ReportRunParamProblems(const TParsedRunParams &parsed);

// Writes the tool paths and the run parameters of parsed into appParams (bSaveHtml excepted).
void ApplyRunParams(const TParsedRunParams &parsed, TAppParams &appParams);

// Whether a run with these parameters shows what stops it: always without a display (on standard
// error), else unless an automatic run was asked to show no error (-SILENT=2).
[[nodiscard]] bool RunShowsErrors(const TRunParams &run);

// The arguments of this program's command line (set by the program before its windows are
// created; empty in tests that create the windows themselves).
[[nodiscard]] const QStringList &ProgramRunArguments();
void SetProgramRunArguments(const QStringList &arguments);
