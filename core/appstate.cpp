/*
 * Gives the shared state its storage and idle start values: flags false, numbers zero, and no
 * output lines.
 */
#include "core/appstate.h"

TAppParams AppParams;
TVideoFileInfo InputFileInfo;
QStringList FFmpegOutput;

bool ConversionRunning = false;
bool AbortRequested = false;
bool AbortForced = false;
bool BatExportMode = false;
int CheckedFileCount = 0;
int CurrentFileNo = 0;
int CurrentPass = 0;
bool TwoPassConversion = false;
bool AudioOnlyConversion = false;
qint64 CurrentDurationSec = 0;

int ErrorCount = 0;
