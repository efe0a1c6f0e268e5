#pragma once

#include <QList>
#include <QString>

#include <memory>

// The translatable texts of the windows, one record per window. Each field is named after the
// control or purpose it serves, and that name is also its key in a language file (only
// Main.chKeepDates and Main.KeepDates are keyed "chKeepFileDates" and "KeepFileDates").
// Texts keep the two-character escapes "\n" and "\t" and the placeholder "%s" as they are;
// FormatLangStr expands them when a text is shown.

// The main window: captions, hints, menus, column titles, combo items, status words and messages;
// also the command-line viewer.
struct TMainModuleStrings
{
    QString Yes, No, Auto, UAuto, AverageShort, gbInterlacing, cbInterlacing_Deinterlace;
    QString cbInterlacing_KeepOriginal, actShowCmdLine, cbProfile_TheLastSessionSettings;
    QString cbProfile_DefaultSettings, cpProfile, actLoadSelectedProfile, mnuView, dlgSaveProfile_Filter;
    QString dlgOpenProfile_Filter, dlgSaveFileList_Filter, dlgOpenFileList_Filter, dlgSaveBAT_Filter;
    QString dlgOpen_Filter1, Custom, mnuFile, mnuFileList, mnuEncoder, mnuHelp, colNo, colIcon;
    QString colFullFileName, colFile, colDirectory, colSize, colStatus, colDuration, colVideo;
    QString colVideoCodec, colVideoCodecID, colVideoProfile, colVideoBitrate, colVideoWidth, colVideoHeight;
    QString colVideoResolution, colVideoDisplayAspect, colVideoFPS, colVideoScanType, colVideoBpp;
    QString colVideoStreamSize, colAudio, colAudioCodec, colAudioCodecID, colAudioProfile, colAudioBitrate;
    QString colAudioChannels, colAudioSampling, colAudioStreamSize, colMenu, colChapterCount;
    QString colChapterTitle, colChapterStart, colChapterEnd, colChapterNo, actConvert, actExit;
    QString actLoadProfile, actSaveProfile, actAddFiles, actAddFolder, actRemoveChecked, actMinimizeToTray;
    QString actShowMainWindow, actLoadFileList, actSaveFileList, actCheckAll, actUncheckAll;
    QString actInvertSelection, actCheckSelected, actUncheckSelected, actClearFileList, actAbout;
    QString actShowOptions, actBrowseOutDir, actExploreOutDir, actSaveBAT, actSetDefaultEncoderSettings;
    QString actShowHideFormErrors, actShowHideFileInfo, actShowProgressWindow, lblIfOutputExists;
    QString lblAfterConversion, OutputDir, OutDirMode_TheSame, OutDirMode_Desktop, OutDirMode_MyVideos;
    QString OutDirMode_MyDocuments, OutDirMode_Custom, cbAfterConversion_DoNothing;
    QString cbAfterConversion_CloseApplication, cbAfterConversion_CloseWindows, cbOutputExists_Rename;
    QString cbOutputExists_Overwrite, cbOutputExists_Skip, cpOutput, cpVideo, cpAudio, cpAdditional;
    QString lblVideoThreads, lblVideoCodec, lblVideoBitrate, lblVideoFPS, lblVideoAspect, chVideo2Pass;
    QString VideoCodec_DontCopy, lblAudioCodec, lblAudioBitrate, lblAudioSampling, lblAudioChannels;
    QString AudioCodec_DontCopy, gbResolution, edResWidth, edResHeight, gbCropping, edCropTop, edCropBottom;
    QString edCropLeft, edCropRight, btnAdd, btnRemove, btnConvert, btnOptions, btnAbout, btnFileInfo;
    QString VideoCodec_Copy, AudioCodec_Copy, lblAudioVolume, gbFFmpegParams, actExploreDirectory, Error;
    QString Errors, Abort, Aborted, Close, CantCreateDirectory, Converting, Done, OK_Renamed, Skipped;
    QString OK_Overwritten, PleaseWait, Ready, VideoBitrateMustBeInteger, FPSMustBeFloat;
    QString AudioBitrateMustBeInteger, AudioSamplingMustBeInteger, GOPSizeMustBeInteger, CommandLineInfo;
    QString FFmpegNotExists, gbAudioTrackNo, AudioLanguageUndefined, AudioLanguage, AudioChannels;
    QString FirstAudioTrack, VideoBasicSettings, VideoFilters, gbAudioEncodingMode, lblAudioQuality;
    QString chConvertColors, chBrightness, chSaturation, chFlipHorizontal, chFlipVertical, chNegative;
    QString chRotate, Preview, Preview_Filters, Preview_Encoding, StartFrom_Percent, gbTimeRange;
    QString chTimeStart, chTimeEnd, lblTimeH, lblTimeM, lblTimeS, lblTimeMs, chSaveHtml, lblOutputFileExt;
    QString cbOutputFilePrefix, cbOutputFileSuffix, btnAddFolder, lblVideoProfile, lblVideoLevel;
    QString lblVideoPreset, lblVideoTune, actPanelsExpand, actPanelsCollapse, actShowSettingsPanel;
    QString actHideSettingsPanel, actStayOnTop, btnStayOnTop, EditOutputDirList, actToolsInfo;
    QString FirstVideoStream, lblVideoStream, actCheckUpdate, mnuColumns, chKeepDates, KeepDates;
    QString lblGOPSize, DeleteUnfinished, CannotDeleteFile;
    // The time range of the additional settings that leaves nothing to convert.
    QString EndTimeNotAfterStart, StartTimeNotBeforeEnd;
    // A profile that cannot be used as it is, and the profiles folder's files that are not listed.
    QString ProfileNotFound, ProfileHoldsNoSettings, ProfileValuesRefused, ProfilesNotListed, AutoConvertProfileRefused;
    // The ffmpeg named on the command line is missing: the one a window run uses in its place.
    QString NamedFFmpegReplaced, NamedFFmpegNotReplaced;

    friend bool operator==(const TMainModuleStrings &, const TMainModuleStrings &) = default;
};

// The error-log window.
struct TErrorsModuleStrings
{
    QString Caption, actClose, actSaveLog, actClearLog, dlgSaveLogFilter;

    friend bool operator==(const TErrorsModuleStrings &, const TErrorsModuleStrings &) = default;
};

// The file information window and its text report.
struct TFileInfoModuleStrings
{
    QString Caption, lblDataStreams, ColumnTitle_Stream, ColumnTitle_Details, gbGeneralInfo, lblFileSize;
    QString lblDuration, lblFileName, lblDirectory, lblOverallBitrate, lblFormat, lblNumberOfDataStreams;
    QString lblNumberOfVideoStreams, lblNumberOfAudioStreams, lblEncodedApplication, gbVideoStream;
    QString lblVideoCodec, lblVideoProfile, lblVideoBitrate, lblResolution, lblDisplayAspectRatio;
    QString lblVideoAspect, lblFPS, lblScanType, lblPixelFormat, lblBitsPerPixel, lblVideoFrames;
    QString lblVideoStreamSize, lblVideoEncodedLibrary, lblVideoStreamIndex, gbAudioStream, lblAudioCodec;
    QString lblAudioProfile, lblAudioBitrate, lblChannels, lblSamplingRate, lblBitsPerSample;
    QString lblAudioFrames, lblVideoDelay, lblAudioLanguage, lblAudioStreamSize, lblAudioEncodedLibrary;
    QString lblAudioStreamIndex, actClose, actSave, dlgSaveFilter, Report_Info, Report_File;
    QString Report_GeneralInfo, Report_FirstVideoStream, Report_VideoStream, Report_FirstAudioStream;
    QString Report_AudioStream, Report_DataStreams, Report_DataStream, ScanType_Interlaced;
    QString ScanType_Progressive, actCopy, btnCopy, tabBasicInfo, tabDetailedInfo, lblHexFileContent;
    QString lblHexCurrentOffset;

    friend bool operator==(const TFileInfoModuleStrings &, const TFileInfoModuleStrings &) = default;
};

// The options window.
struct TOptionsModuleStrings
{
    QString Caption, gbShortcuts, chShortcutDesktop, chShortcutStartMenu, gbLanguage, lblVisualStyle;
    QString pnFileList, lblFileListFontName, lblFileListFontSize, lblFileListRowHeight;
    QString chFileListAllowRowMoving, chFileListAllowColumnMoving, chFileListGridLines, chFileListFooter;
    QString chFileListRowIndicator, chFileListIconClickOpen, btnCreateShortcutOnDesktop, lblFileAnalysis;
    QString FileAnalysis_Full, FileAnalysis_Quick, FileAnalysis_None, chSplitChapters;

    friend bool operator==(const TOptionsModuleStrings &, const TOptionsModuleStrings &) = default;
};

// The about box.
struct TAboutModuleStrings
{
    QString Caption;

    friend bool operator==(const TAboutModuleStrings &, const TAboutModuleStrings &) = default;
};

// The progress window.
struct TProgressModuleStrings
{
    QString Caption, lblEncoderOutput, lblStatus, lblInputFile, lblOutputFile, lblProgress, btnAbort;
    QString chHideEncoderOutput, ConvertingFile, Conversion_Pass, Conversion_Speed;
    QString Conversion_FramesPerSecond, Conversion_Frame, Conversion_Complete, chCloseAfterConversion;
    QString lblTime, lblSize, lblBitrate, lblSpeed;

    friend bool operator==(const TProgressModuleStrings &, const TProgressModuleStrings &) = default;
};

// The tools information window.
struct TToolsInfoModuleStrings
{
    QString Caption, actClose;

    friend bool operator==(const TToolsInfoModuleStrings &, const TToolsInfoModuleStrings &) = default;
};

// The folder-list editor.
struct TDirectoryListModuleStrings
{
    QString Caption, actAddNewRow, actAddNewFolder, actRemoveSelected, actLoadList, actSaveList;
    QString actSelectAll, actUnselectAll, actOk, actCancel, colNo, colActive, colDirectory, lblDragInfo;

    friend bool operator==(const TDirectoryListModuleStrings &, const TDirectoryListModuleStrings &) = default;
};

// The update check.
struct TCheckUpdateModuleStrings
{
    QString Caption, lblUserVersion, lblLatestVersion, CheckNow, NoUpdates, UpdatesAvailable;
    QString CheckingUpdates, ConnectionFailed, GoToDownloadPage, btnDownload, CannotCheck, actClose;

    friend bool operator==(const TCheckUpdateModuleStrings &, const TCheckUpdateModuleStrings &) = default;
};
// All texts of the program: built-in English, overlaid by a language file.
class TAppStrings
{
public:
    // The English texts (SetEN).
    TAppStrings();

    TMainModuleStrings Main;
    TErrorsModuleStrings Errors;
    TFileInfoModuleStrings FileInfo;
    TOptionsModuleStrings Options;
    TProgressModuleStrings Progress;
    TAboutModuleStrings About;
    TToolsInfoModuleStrings ToolsInfo;
    TDirectoryListModuleStrings DirectoryList;
    TCheckUpdateModuleStrings CheckUpdate;
    // English name of the loaded language: "English" for the built-in texts, the file's
    // "LangName_InEnglish" (empty when missing) after LoadFromFile.
    QString LanguageName;

    // Every text back to its built-in English value; the few without one (FileInfo.lblVideoAspect,
    // FileInfo.lblBitsPerPixel, DirectoryList.colActive) become empty.
    void SetEN();
    // Overlays the texts of a language file (INI, sections and keys in any letter case, UTF-8 or
    // by its byte-order mark). A key that is missing keeps the current text; a key with an empty
    // value empties it. A few texts are never read and keep their built-in value: Main.UAuto,
    // Main.GOPSizeMustBeInteger, FileInfo.lblVideoAspect, FileInfo.tabDetailedInfo,
    // ToolsInfo.actClose and CheckUpdate.actClose. A file that does not exist changes nothing; nor
    // does one that cannot be read (or holds more than an INI file may), which standard error
    // names. Switch languages with SetEN first, so that missing keys read English.
    void LoadFromFile(const QString &fName);

    friend bool operator==(const TAppStrings &, const TAppStrings &) = default;
};

// The texts the windows apply; created with the English texts by the main window before any
// window applies its texts, and freed when the main window closes.
extern std::unique_ptr<TAppStrings> AppStrings;
// The texts in use: AppStrings, or the built-in English texts while there is none.
[[nodiscard]] const TAppStrings &CurrentAppStrings();

// Text with every "\n" turned into CR LF and every "\t" into a tab, then its first "%s" replaced
// by arg1 and its second by arg2; further "%s" stay. The arguments are inserted as they are:
// escapes and "%s" inside them are not expanded. Pass an empty text for an unused argument.
[[nodiscard]] QString FormatLangStr(const QString &text, const QString &arg1, const QString &arg2);

// The section and key of one text in a language file.
struct TLangFileKey
{
    QString Section;
    QString Key;
};

// Section "INFO" of a language file with the language's English and its own name.
inline const QString LangInfoSection = QStringLiteral("INFO");
inline const QString LangNameInEnglishKey = QStringLiteral("LangName_InEnglish");
inline const QString LangNameNativeKey = QStringLiteral("LangName_Native");

// Every key LoadFromFile reads, in the order a language file lists them (without "INFO").
[[nodiscard]] QList<TLangFileKey> LanguageFileKeys();

// Writes strings as a complete language file (UTF-8 with byte-order mark, CR LF): "INFO" with
// LanguageName and nativeName, then every key of LanguageFileKeys with its text. An existing file
// is replaced whole; raises EFCreateError when it cannot be written (EFOpenError when an existing
// file cannot be read).
// The English file the program ships, resources/lang/English.ini, is this writer's output for
// TAppStrings() with the native name "English"; the translators' template, resources/lang/_Template.ini,
// the same with both names empty (so it is not offered as a language). tst_appstrings checks that
// they agree. After a built-in text changes, regenerate both from the build folder with
//   KAVRIN_WRITE_ENGLISH_LANG_FILE=1 tests/core/tst_appstrings shippedLanguageFilesMatchBuiltInTexts
void WriteLanguageFile(const TAppStrings &strings, const QString &nativeName, const QString &fileName);
