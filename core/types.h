#pragma once

#include "base/tcolor.h"
#include "base/tdatetime.h"

#include <QList>
#include <QString>

#include <array>

// The application's shared records: plain values, one global instance each (see appstate.h).
// Field names are those the settings, profiles and reports use.

// How much is read about a file added to the list: nothing, the MediaInfo library only, or the
// library and then "ffmpeg -i".
enum TFileAnalysis : quint8 { faNone, faQuick, faFull };

// What happens to an output file that already exists.
enum TOverwriteParams : quint8 { opRename, opOverwrite, opSkip };

// A text that keeps at most MaxLength characters: a longer text is cut when stored.
template <qsizetype MaxLength>
class TBoundedString
{
public:
    TBoundedString() = default;
    TBoundedString(const QString &text) : m_text(Bounded(text)) {}
    TBoundedString &operator=(const QString &text)
    {
        m_text = Bounded(text);
        return *this;
    }
    operator const QString &() const { return m_text; }
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] static constexpr qsizetype maxLength() { return MaxLength; }
    friend bool operator==(const TBoundedString &, const TBoundedString &) = default;

private:
    // A character made of two UTF-16 units is kept whole or left out, never split.
    static QString Bounded(const QString &text)
    {
        if (text.size() <= MaxLength)
            return text;
        return text.left(text.at(MaxLength - 1).isHighSurrogate() ? MaxLength - 1 : MaxLength);
    }

    QString m_text;
};

// One entry of a folder list.
struct TListFileRec
{
    bool Active = false;
    QString ItemValue;
    friend bool operator==(const TListFileRec &, const TListFileRec &) = default;
};

struct TFontParams
{
    QString Name;
    int Size = 0;
};

// Reserved; only ever zeroed.
struct TPanelProfileInfo
{
    TColor ColorPanelBackground;
    TColor ColorItem;
    TColor ColorItemFocused;
    TColor ColorFont;
};

// The run parameters of the command line.
struct TRunParams
{
    bool bAutoConvert = false;
    bool bAutoClose = false;
    TOverwriteParams Overwrite = opRename;
    bool bOverwriteParams = false; // Overwrite was given on the command line
    QString OutFile;
    QString OutDir;
    int Silent = 0; // 0, 1 or 2
    bool bSaveHtml = false;
};

// The program-wide options. Zero-filled by value-initialisation; InitAppParams sets the defaults.
struct TAppParams
{
    bool DeleteIncomplete = false; // reserved
    QString LanguageIni;
    QString ffmpeg;
    QString ffplay;
    QString ffprobe;
    QString MediaInfoDll;
    QString ToolsDir;
    QString LangDir;
    QString DataDir;
    QString StylesDir;
    QString DirListFile;
    QString LastDir;
    QString IniName;
    QString LnkShortName;   // reserved
    QString FourccTagsFile; // reserved
    QString AudioBitratesTxt;
    QString AudioBitratesHtml;
    QString ResolutionTxt;
    QString FileNamePrefixTxt;
    QString FileNameSuffixTxt;
    QString RotateTxt;
    QString ProfilesDir;
    QString LastProfileFile;
    QString LogDir; // the work folder of the current conversion
    TColor ColorProgressDark;
    TColor ColorProgressLight;
    TColor ColorOK;
    TColor ColorError;
    bool DragAcceptDirectories = false;
    TPanelProfileInfo PanelProfile; // reserved
    QString BatPreview;
    TRunParams RunParams;
    // True: a file added one by one is accepted only with a known media extension.
    bool AcceptAllMediaFiles = false;
    quint8 ProgressPercentRounding = 0; // reserved
    bool OpenFileAfterIconClick = false;
    TFileAnalysis FileAnalysis = faNone;
    QString StyleName;
    bool SplitChapters = false;
    TFontParams MonospaceFont;
    QString ListFile_Directories;
    QList<TListFileRec> ArrListOutputDirectories;
    bool ScrollProgressToBottom = false;
    bool KeepFileDates = false;
    bool DarkStyle = false;
};

// One stream line of an "ffmpeg -i" banner.
struct TSTreamInfoStr
{
    bool StreamExists = false;
    QString Str1;

    friend bool operator==(const TSTreamInfoStr &, const TSTreamInfoStr &) = default;
};

struct TVideoStreamInfo
{
    bool Exists = false;
    QString Codec;
    QString CodecID;
    QString Profile;
    QString PixelFormat;
    double DAR = 0;
    QString DARStr;
    QString ScanType;
    quint16 Width = 0;
    quint16 Height = 0;
    int Bitrate = 0; // kb/s
    double FPS = 0;
    double BitsPerPixel = 0;
    quint32 Frames = 0;
    qint64 StreamSize = 0;
    QString StreamSizeStr;
    quint8 StreamSizeInPercent = 0;
    QString EncodedLibrary;
    quint8 StreamIndex = 0;

    friend bool operator==(const TVideoStreamInfo &, const TVideoStreamInfo &) = default;
};

struct TAudioStreamInfo
{
    bool Exists = false;
    QString Codec;
    QString CodecID;
    QString CodecFF; // FFmpeg's codec name, the first word of the banner's codec text
    QString Profile;
    int SamplingRate = 0; // Hz
    quint8 Channels = 0;
    QString ChannelsStr;
    quint8 BitsPerSample = 0;
    qint64 Frames = 0; // samples: a long recording passes 32 bits
    int Bitrate = 0; // kb/s
    QString BitrateMode;
    QString Language;
    int VideoDelay = 0; // ms
    qint64 StreamSize = 0;
    QString StreamSizeStr;
    quint8 StreamSizeInPercent = 0;
    QString EncodedLibrary;
    quint8 StreamIndex = 0;
    int DurationMs = 0;

    friend bool operator==(const TAudioStreamInfo &, const TAudioStreamInfo &) = default;
};

// One chapter; the times are milliseconds, -1 when not set.
struct TMediaChapter
{
    QString Title;
    QString IDStr;
    QString StartTimeStr;
    QString EndTimeStr;
    int StartTimeMs = -1;
    int EndTimeMs = -1;
    int DurationMs = -1;
    bool Exists = false;

    friend bool operator==(const TMediaChapter &, const TMediaChapter &) = default;
};

inline constexpr qsizetype MaxVideoFileNameLength = 511;
inline constexpr qsizetype MaxStreamLines = 256;
inline constexpr qsizetype MaxVideoStreams = 10;
inline constexpr qsizetype MaxAudioStreams = 98;
inline constexpr qsizetype MaxChapters = 256;

// The facts about one media file. The stream counts may exceed the array sizes; only the first
// entries are described, and every reader stops at the array bound. A value-initialised record
// is a cleared one.
struct TVideoFileInfo
{
    TBoundedString<MaxVideoFileNameLength> FileName;
    qint64 FileSize = 0;
    quint32 Seconds = 0; // playing time in whole seconds
    double Duration = 0; // milliseconds
    QString DurationStr;
    quint32 Start = 0; // whole seconds
    QString Format;
    QString FormatInfo;
    int OverallBitrate = 0; // kb/s
    std::array<TSTreamInfoStr, MaxStreamLines> StreamsStr;
    std::array<TVideoStreamInfo, MaxVideoStreams> VideoStreams;
    std::array<TAudioStreamInfo, MaxAudioStreams> AudioStreams;
    quint8 NumberOfAudioStreams = 0;
    quint8 NumberOfVideoStreams = 0;
    quint16 NumberOfDataStreams = 0;
    QString EncodedApplication;
    bool MenuExists = false;
    std::array<TMediaChapter, MaxChapters> Chapters;
    int ChapterCount = 0;
    QString MediaInfoFull_Text;

    friend bool operator==(const TVideoFileInfo &, const TVideoFileInfo &) = default;
};

// One entry of the main window's profile list.
struct TProfileInfo
{
    QString ShortFileName;
    QString DisplayName;
    double SortIndex = 0; // ascending
    QString ProfileType;
    TColor BgColor;
    TColor FontColor;
};

// Counts of the file grid.
struct TGridInfo
{
    int RowCount = 0;
    int CheckedCount = 0;
    int UncheckedCount = 0;
    int SelectedCount = 0;
    int SelectedCheckedCount = 0;
    int SelectedUncheckedCount = 0;
};

inline void ClearGridInfo(TGridInfo &info)
{
    info = TGridInfo{};
}

struct TResolutionParams
{
    bool Scaling = false;
    int OriginalWidth = 0;
    int OriginalHeight = 0;
    int NewWidth = 0;
    int NewHeight = 0;
    QString ScaleStr;
};

struct TCropParams
{
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
    int Right = 0;
    QString CropStr;
};

// Creation, last access and last write time of a file.
struct TFileDates
{
    TDateTime CreationTime = 0;
    TDateTime LastAccessTime = 0;
    TDateTime LastWriteTime = 0;
};
