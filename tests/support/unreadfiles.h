#pragma once

#include "core/appstate.h"
#include "core/types.h"

// Files added to the file list from here on are listed without reading their media facts: for tests
// whose files are empty and where what the tools would say of them is no part of what is checked
// (no ffmpeg is started for them).
inline void AddFilesUnread()
{
    AppParams.FileAnalysis = faNone;
}
