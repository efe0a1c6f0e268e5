#pragma once

#include "core/apppaths.h"
#include "core/types.h"

#include <QString>

// The MediaInfo library of this machine, found as the program finds it when programDir holds none of
// its own; empty when none is installed. Header-only: only the core's tests and benchmarks use it.
inline QString InstalledMediaInfoLibrary(const QString &programDir)
{
    TAppParams params;
    InitAppParams(params, programDir);
    return GetMediaInfoDllPath(params, programDir);
}
