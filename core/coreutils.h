#pragma once

#include "base/conversion.h"
#include "core/types.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

// Small routines the windows share: console text, unique output names, the scaling choice, the
// volume factor and the profile order.

// The font of the memos that show tool output or program text: the monospace font chosen at
// start-up, the system's fixed font before one was chosen; always a family whose glyphs advance alike.
[[nodiscard]] QFont MonospaceFont(const TFontParams &params);

// The text as the bytes a console child or a script reads: the console code page is UTF-8 here.
[[nodiscard]] QByteArray StrToOem(const QString &text);

// fileName when nothing exists under that name (a folder or a dangling link counts as existing).
// Otherwise the name without its extension + separator + the first counter from 1 to 100000,
// zero-padded to `digits` (more digits when it needs them), + the extension, whose name is free:
// "name.ogv" with "_" and 3 gives "name_001.ogv". Empty when every counter is taken.
[[nodiscard]] QString GetUniqueFileName(const QString &fileName, const QString &separator, int digits);
// The same, where a name for which isTaken is true counts as existing too.
[[nodiscard]] QString GetUniqueFileName(const QString &fileName, const QString &separator, int digits,
                                        const std::function<bool(const QString &)> &isTaken);

// The output size for an entry of the resolution list; -2 tells FFmpeg's scaler to derive that
// side from the other. Blanks are removed and case ignored. Forms:
//   "1280x720 - note"  that size, each side rounded to a multiple of 8 (ties to even); a side
//                      that is not a whole number counts as 2 (and so becomes 0);
//   "50%"              that share of the first video stream of sourceInfo, each side made even
//                      and then rounded to a multiple of 8;
//   "+:W:H"            W x H as given;  "|:H"  -2 x H;  "-:W"  W x -2
//                      (a side that is not a whole number is left as the forms above gave it).
// Any other text gives 0 x 0.
[[nodiscard]] QSize ParseResolutionStr(const QString &text, const TVideoFileInfo &sourceInfo);

// percent / 100 with two decimals and ".", whatever the locale: 150 gives "1.50".
[[nodiscard]] QString VolumeToFactorStr(int percent);

// The locale decimal separator, read on every call.
[[nodiscard]] inline QString GetLocaleDecimalSep()
{
    return GetDecimalSeparator();
}

// True when the trimmed text begins with 0..9.
[[nodiscard]] bool StartsWithDigit(const QString &text);

// Sorts by SortIndex, ascending. Equal indexes keep their order; an index that is not a number
// goes last.
void SortProfiles(QList<TProfileInfo> &profiles);
