#pragma once

#include "app/settings/encodersettings.h"
#include "core/types.h"

#include <QString>
#include <QStringList>

class QWidget;

// The FFmpeg command lines of a conversion, a batch line and the previews, assembled from the
// encoder settings and the facts of the input file into a TEncodingParams.

// The text of an option group whose setting is not a valid number.
inline const QString ParamsError = QStringLiteral("ERROR");

// What the builders read besides the parameter record.
struct TCommandLineSource
{
    TCommandLineSource(const TEncoderSettings &settings, const TVideoFileInfo &input)
        : Settings(settings), Input(input)
    {
    }

    const TEncoderSettings &Settings;
    const TVideoFileInfo &Input;
    // The chapter whose range applies (the file-list row is a chapter row), or none.
    const TMediaChapter *Chapter = nullptr;
    // A preview started from a percentage has set StartOffsetMs itself: the range is kept.
    bool PreviewFromPercent = false;
    // The tools (GetFFmpegPath, GetFFplayPath).
    QString FFmpeg;
    QString FFplay;
    // Each validation message is shown in a warning box owned by Owner when ShowErrors is set, and
    // added to Messages when that is given.
    bool ShowErrors = false;
    QWidget *Owner = nullptr;
    QStringList *Messages = nullptr;
};

// Fills ep completely from the source; the caller sets ep.fIn and ep.fOut before (and
// ep.StartOffsetMs for a preview from a percentage). A group that equals ParamsError stops the
// conversion of the file; the argument lists of the command lines are then empty.
void GetEncodingParams(TEncodingParams &ep, TCommandLineSource &source);

// The option groups; each fills its fields of ep (text and argument list) and returns the text.
QString GetFiltersStr(TEncodingParams &ep, TCommandLineSource &source);
QString GetVideoParamsStr(TEncodingParams &ep, TCommandLineSource &source);
QString GetAudioParamsStr(TEncodingParams &ep, TCommandLineSource &source);
QString GetAdditionalParamsStr(TEncodingParams &ep, TCommandLineSource &source);

// "libtheora", "copy" or empty for the items of cbVideoCodec; "libvorbis", "copy" or empty for those
// of cbAudioCodec.
[[nodiscard]] QString GetVideoCodecStr(int videoCodecItem);
[[nodiscard]] QString GetAudioCodecStr(int audioCodecItem);

// "-map 0:<stream index>" of the chosen video stream or audio track, or empty.
[[nodiscard]] QString GetMapParams_Video(const TEncoderSettings &settings, const TVideoFileInfo &input);
[[nodiscard]] QString GetMapParams(const TEncoderSettings &settings, const TVideoFileInfo &input);

// The ffplay arguments of the filter preview; fills ParamsFFplay and ArgsFFplay.
QString GetFFplayParamsStr(TEncodingParams &ep, TCommandLineSource &source);
// The ffmpeg arguments of the encoding preview piped into ffplay; fills ParamsPreviewEncoding,
// ArgsPreviewEncoding and ArgsPreviewPlayer. Reads the groups made before.
QString GetPreviewParams_Encoding(TEncodingParams &ep);

// The range of bit rates (kbit/s) the Vorbis encoder accepts for that many channels at that rate;
// {0, 0} where it accepts none (below 8 kHz, above 50 kHz, no channels): only a quality encodes there.
struct TBitrateRange
{
    int Min = 0;
    int Max = 0;
};
[[nodiscard]] TBitrateRange VorbisBitrateRange(int channels, int sampleRate);
