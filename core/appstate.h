#pragma once

#include "core/types.h"

#include <QStringList>

// The state the windows share, touched only on the user-interface thread.

extern TAppParams AppParams;
// The facts of the file that a conversion, a preview or the command-line view handles.
extern TVideoFileInfo InputFileInfo;
// The console output of the running conversion or filter preview.
extern QStringList FFmpegOutput;

// The conversion state: valid from the start of a conversion to its end.
extern bool ConversionRunning;
extern bool AbortRequested;
extern bool AbortForced;
extern bool BatExportMode;
extern int CheckedFileCount;
extern int CurrentFileNo; // 1-based
extern int CurrentPass;   // 1 or 2
extern bool TwoPassConversion;
extern bool AudioOnlyConversion;
extern qint64 CurrentDurationSec;

// Failed runs of the current conversion.
extern int ErrorCount;
