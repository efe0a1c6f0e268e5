#pragma once

#include "core/types.h"

#include <QString>
#include <QStringList>

// The encoder settings of the main window as plain values: what its video, filter, audio,
// additional and output controls hold, so that the command-line builders and the tests read them
// without a window; and the parameter record the builders fill.

// The English text of the "Auto" items; the window puts the current language's text in its place.
inline const QString EnglishAutoText = QStringLiteral("Auto");

// Item indexes of the codec lists.
enum TCodecChoice : int { ccConvert = 0, ccCopy = 1, ccDontCopy = 2 };
// Item indexes of cbInterlacing.
enum TInterlacingChoice : int { icAuto = 0, icDeinterlace = 1, icKeepOriginal = 2 };
// Item indexes of cbResolution: 0 keeps the source size, 1 takes the custom size, 2 and on are
// entries of the resolution list.
enum TResolutionChoice : int { rcSource = 0, rcCustom = 1, rcFirstListEntry = 2 };
// Item indexes of cbConvertColors.
enum TColorConversion : int { ccGrayscale = 0, ccSepia = 1 };
// Item indexes of cbOutDirMode.
enum TOutDirMode : int { odSameAsInput = 0, odDesktop = 1, odMyVideos = 2, odMyDocuments = 3, odCustom = 4 };
// Item indexes of cbOutputExists.
enum TOutputExists : int { oeRename = 0, oeOverwrite = 1, oeSkip = 2 };

// The limits of the controls that hold numbers (each lower limit is 0 unless named).
inline constexpr int MaxCropPixels = 5000;
inline constexpr int MinResolutionSide = 2;
inline constexpr int MaxResolutionSide = 150000;
inline constexpr int MaxAudioVolume = 300; // percent
inline constexpr int TimeOffsetLimits[4] = {10, 60, 60, 999}; // hours, minutes, seconds, milliseconds

// A time of the additional panel, from its four up-downs.
struct TTimeOffset
{
    int Hours = 0;        // 0 .. 10
    int Minutes = 0;      // 0 .. 60
    int Seconds = 0;      // 0 .. 60
    int Milliseconds = 0; // 0 .. 999

    [[nodiscard]] int toMs() const { return Hours * 3600000 + Minutes * 60000 + Seconds * 1000 + Milliseconds; }
    friend bool operator==(const TTimeOffset &, const TTimeOffset &) = default;
};

// Every setting of the panels. Editable combo boxes are held as their text, drop-down lists as their
// item index. A value-initialised record holds the defaults (with the English Auto text).
struct TEncoderSettings
{
    // Video panel, basic settings.
    int VideoCodec = ccConvert;
    QString VideoBitrate = EnglishAutoText; // kbit/s
    QString VideoFPS = EnglishAutoText;
    QString VideoAspect = EnglishAutoText;
    bool Video2Pass = false;
    int VideoStream = 0; // 0 Auto (the first video stream), k: video stream k; -1 no selection
    QString GOPSize = EnglishAutoText; // frames

    // Video panel, filters.
    int Interlacing = icAuto;
    bool ConvertColors = false;
    int ColorConversion = ccGrayscale;
    bool Brightness = false;
    int BrightnessPos = 0; // -20 .. 20, shown / 10
    bool Saturation = false;
    int SaturationPos = 10; // 1 .. 30, shown / 10
    bool FlipHorizontal = false;
    bool FlipVertical = false;
    bool Negative = false;
    bool Rotate = false;
    QString RotateAngle = QStringLiteral("180"); // degrees
    int CropTop = 0;                            // 0 .. 5000 pixels each
    int CropBottom = 0;
    int CropLeft = 0;
    int CropRight = 0;
    int Resolution = rcSource;
    QString ResolutionEntry; // the text of the chosen resolution list entry (items from 2 on)
    int ResWidth = 854;      // 2 .. 150000
    int ResHeight = 480;

    // Audio panel.
    int AudioCodec = ccConvert;
    bool AudioBitrateMode = true; // rbAudioBitrate checked, else rbAudioQuality
    QString AudioBitrate = EnglishAutoText;      // kbit/s
    int AudioQualityItem = 6;                    // row of cbAudioQuality: quality = row - 1
    QString AudioSampling = EnglishAutoText;     // Hz
    QString AudioChannels = EnglishAutoText;     // an item text such as "2 - Stereo"
    int AudioVolume = 100;                       // 0 .. 300 percent
    int AudioTrack = 0; // 0 Auto (the first audio track), k: audio stream k; -1 no selection

    // Additional panel.
    bool TimeStart = false;
    TTimeOffset TimeStartOffset;
    bool TimeEnd = false;
    TTimeOffset TimeEndOffset;
    int AfterConversion = 0; // do nothing, close the application, shut down
    QString Params;          // the memo of extra ffmpeg parameters

    // Output panel.
    int OutDirMode = odSameAsInput;
    QString OutDir;
    int OutputExists = oeRename;
    QString OutputFilePrefix;
    QString OutputFileSuffix;
    bool SaveHtml = false;
    bool KeepDates = false;

    friend bool operator==(const TEncoderSettings &, const TEncoderSettings &) = default;
};

// The defaults with autoText as the text of the Auto items (the output settings stay as given in
// `current`: resetting the encoder settings does not touch the output panel).
[[nodiscard]] TEncoderSettings DefaultEncoderSettings(const QString &autoText, const TEncoderSettings &current = {});

// The item lists of the combo boxes that hold numbers (autoText first where the list has it).
[[nodiscard]] QStringList VideoBitrateItems(const QString &autoText);
[[nodiscard]] QStringList VideoFPSItems(const QString &autoText);
[[nodiscard]] QStringList VideoAspectItems(const QString &autoText);
[[nodiscard]] QStringList GOPSizeItems(const QString &autoText);
[[nodiscard]] QStringList RotateItems();
[[nodiscard]] QStringList AudioBitrateItems(const QString &autoText);
[[nodiscard]] QStringList AudioSamplingItems(const QString &autoText);
[[nodiscard]] QStringList AudioChannelsItems(const QString &autoText);
// The entries of the resolution list after its Auto and Custom items, from the lines of the list
// file "resolutions.txt" or, without one, the built-in list: each entry trimmed, empty ones and
// "//" comments skipped, and the scale entries in the form the command-line builder reads
// ("[scaleH=480]" becomes "| Scale to height: 480", "[scaleW=...]" "- Scale to width: ...",
// "[scale=...]" "+ Scalling: ...").
[[nodiscard]] QStringList ResolutionEntries(const QStringList &lines);
// The 90 entries of the built-in list, as the list file would hold them.
[[nodiscard]] QStringList BuiltInResolutionLines();
// The rows of cbAudioQuality: option, quality, typical bit rate.
struct TAudioQualityRow
{
    QString Option;
    QString Quality;
    QString Bitrate;
};
[[nodiscard]] QList<TAudioQualityRow> AudioQualityRows();

// The parameter record: the option groups and command lines the builders make from the settings and
// the input's facts. Each command line is kept as its text (shown to the user, read by the progress
// parser) and as the argument list a process is started from.
struct TEncodingParams
{
    bool bVideoConvert = false;
    bool bVideoCopy = false;
    bool bVideoDontCopy = false;
    QString VideoCodec;
    int VideoBitrate = -1;
    QString VideoFPS;
    QString VideoAspect;
    bool bVideo2Pass = false;
    bool bGOPSize = false;
    int GOPSize = 120;
    bool bAudioConvert = false;
    bool bAudioCopy = false;
    bool bAudioDontCopy = false;
    QString AudioCodec;
    int AudioBitrate = -1;
    int AudioSampling = -1;
    int AudioChannels = -1;
    int AudioVolume = 100;
    int AudioTrack = 0;
    bool bAudioAsync = true;
    bool bAudioBitrateMode = true;
    int AudioQuality = 0;
    TResolutionParams Resolution;
    QString FiltersDeinterlace;
    bool bFiltersCrop = false;
    TCropParams FiltersCrop;
    bool bFiltersSaturation = false;
    double FiltersSaturation = 1;
    int FiltersSaturationPos = 10;
    bool bFiltersConvertColors = false;
    QString FiltersConvertColors;
    bool bFiltersBrightness = false;
    double FiltersBrightness = 0;
    int FiltersBrightnessPos = 0;
    bool bFiltersFlipHorizontal = false;
    bool bFiltersFlipVertical = false;
    bool bFiltersNegative = false;
    bool bFiltersRotate = false;
    int FiltersRotate = 0;
    QString ParamsVideo;
    QString ParamsAudio;
    QString ParamsFilters;
    QString ParamsAdditional;
    QString ParamsALL;
    QString ffmpeg;
    QString ffplay;
    QString fIn;
    QString fOut;
    bool DisableSubtitles = true;
    QString ForceFormat = QStringLiteral("ogg");
    QString Params_OnePass;
    QString Params_1stPass;
    QString Params_2ndPass;
    QString ParamsFFplay;
    QString ParamsPreviewEncoding;
    int StartOffsetMs = -1;
    int EndOffsetMs = -1;
    int DurationMs = -1;
    int StartOffsetQuickMs = -1;
    int StartOffsetSlowMs = -1;

    // The argument lists of the groups (empty for an "ERROR" group) and of the command lines.
    QStringList ArgsVideo;
    QStringList ArgsAudio;
    QStringList ArgsFilters;
    QStringList ArgsAdditional;
    QStringList Args_OnePass;  // ffmpeg
    QStringList Args_1stPass;  // ffmpeg
    QStringList Args_2ndPass;  // ffmpeg
    QStringList ArgsFFplay;    // ffplay
    QStringList ArgsPreviewEncoding; // ffmpeg, writing to its standard output ...
    QStringList ArgsPreviewPlayer;   // ... which this ffplay reads
};
