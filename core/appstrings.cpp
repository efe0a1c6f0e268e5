/*
 * Keeps the built-in English texts of the program's windows and lays the texts of a language file
 * over them. Each window has a table that ties a field of its record to a file key and an English
 * value. ForEachSection walks all the tables, and ForEachFileText narrows that walk to the texts
 * with a key. Filling, loading, listing and writing run through these two walks, so they agree on
 * sections, keys and order. FormatLangStr resolves the escapes and placeholders that the stored
 * texts contain.
 */
#include "core/appstrings.h"

#include "base/exceptions.h"
#include "base/meminifile.h"

#include <QFileInfo>

#include <array>
#include <cstdio>
#include <optional>

// Null until a set is assigned, a state that CurrentAppStrings covers with English. The pointer
// owns its set, so assigning another one destroys the old texts and leaves references to them
// dangling.
std::unique_ptr<TAppStrings> AppStrings;

// Chooses the set anew on each call, so a set assigned to AppStrings counts from the next call on.
// Fetch the reference again after such a change rather than storing it.
const TAppStrings &CurrentAppStrings()
{
    // Built on the first call, even when AppStrings is set, and then kept. As a local static it is
    // also ready for a call made while other globals are still being initialised.
    static const TAppStrings english;
    return AppStrings ? *AppStrings : english;
}

namespace {

// One text: its field, its key in a language file (nullptr: never read from a file, the built-in
// text stays) and its built-in English value.
template <class Record>
struct TTextEntry
{
    // A pointer to member names a field without an object, so one static table serves every
    // TAppStrings. The rows rely on the order field, key, english: the last two share a type, so
    // swapping them in a row would still compile.
    QString Record::*field;
    // Need not equal the field's name: chKeepDates is stored under chKeepFileDates. Existing
    // language files contain the key, so changing it makes LoadFromFile miss their translation,
    // while renaming the field does no such harm.
    const char *key;
    // Decoded as UTF-8 by SetEN. A line break inside a text is written as a backslash and an n in
    // a raw literal, two ordinary characters, so that the text fits on one line of a language
    // file.
    const char *english;
};

// The built-in texts, each table in the order its section lists its keys in a language file.

const auto &MainTexts()
{
    using R = TMainModuleStrings;
    // std::to_array counts the rows, so a text can be added without touching a size. A new field
    // needs a row, because SetEN assigns the window texts through the rows alone. UAuto and
    // GOPSizeMustBeInteger have a null key and stay English in every language. colIcon and
    // btnStayOnTop are empty in English but have keys, so a translation can fill them.
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Yes, "Yes", "Yes"},
        {&R::No, "No", "No"},
        {&R::Auto, "Auto", "Auto"},
        {&R::UAuto, nullptr, "AUTO"},
        {&R::AverageShort, "AverageShort", "AVG"},
        {&R::gbInterlacing, "gbInterlacing", "Interlacing"},
        {&R::cbInterlacing_Deinterlace, "cbInterlacing_Deinterlace", "Deinterlace"},
        {&R::cbInterlacing_KeepOriginal, "cbInterlacing_KeepOriginal", "Keep original"},
        {&R::actShowCmdLine, "actShowCmdLine", "FFmpeg command-line parameters..."},
        {&R::cbProfile_TheLastSessionSettings, "cbProfile_TheLastSessionSettings", "The last session settings"},
        {&R::cbProfile_DefaultSettings, "cbProfile_DefaultSettings", "Encoder default settings"},
        {&R::cpProfile, "cpProfile", "Profile"},
        {&R::actLoadSelectedProfile, "actLoadSelectedProfile", "<-- Load"},
        {&R::mnuView, "mnuView", "View"},
        {&R::dlgSaveProfile_Filter, "dlgSaveProfile_Filter", "Profile files (*.ini)"},
        {&R::dlgOpenProfile_Filter, "dlgOpenProfile_Filter", "Profile files (*.ini)"},
        {&R::dlgSaveFileList_Filter, "dlgSaveFileList_Filter", "File lists (*.lst)"},
        {&R::dlgOpenFileList_Filter, "dlgOpenFileList_Filter", "File lists (*.lst)"},
        {&R::dlgSaveBAT_Filter, "dlgSaveBAT_Filter", "Shell scripts (*.sh)"},
        {&R::dlgOpen_Filter1, "dlgOpen_Filter1", "Media files"},
        {&R::Custom, "Custom", "Custom"},
        {&R::mnuFile, "mnuFile", "File"},
        {&R::mnuFileList, "mnuFileList", "File list"},
        {&R::mnuEncoder, "mnuEncoder", "Encoder"},
        {&R::mnuHelp, "mnuHelp", "Help"},
        {&R::colNo, "colNo", "No"},
        {&R::colIcon, "colIcon", ""},
        {&R::colFullFileName, "colFullFileName", "Full file name"},
        {&R::colFile, "colFile", "File"},
        {&R::colDirectory, "colDirectory", "Directory"},
        {&R::colSize, "colSize", "Size"},
        {&R::colStatus, "colStatus", "Status"},
        {&R::colDuration, "colDuration", "Duration"},
        {&R::colVideo, "colVideo", "Video"},
        {&R::colVideoCodec, "colVideoCodec", "Video codec"},
        {&R::colVideoCodecID, "colVideoCodecID", "Video codec ID"},
        {&R::colVideoProfile, "colVideoProfile", "Video profile"},
        {&R::colVideoBitrate, "colVideoBitrate", "Video bitrate"},
        {&R::colVideoWidth, "colVideoWidth", "Width"},
        {&R::colVideoHeight, "colVideoHeight", "Height"},
        {&R::colVideoResolution, "colVideoResolution", "Resolution"},
        {&R::colVideoDisplayAspect, "colVideoDisplayAspect", "Display aspect"},
        {&R::colVideoFPS, "colVideoFPS", "Frames/sec"},
        {&R::colVideoScanType, "colVideoScanType", "Scan type"},
        {&R::colVideoBpp, "colVideoBpp", "Bits/pixel"},
        {&R::colVideoStreamSize, "colVideoStreamSize", "Video stream size"},
        {&R::colAudio, "colAudio", "Audio"},
        {&R::colAudioCodec, "colAudioCodec", "Audio codec"},
        {&R::colAudioCodecID, "colAudioCodecID", "Audio codec ID"},
        {&R::colAudioProfile, "colAudioProfile", "Audio profile"},
        {&R::colAudioBitrate, "colAudioBitrate", "Audio bitrate"},
        {&R::colAudioChannels, "colAudioChannels", "Channels"},
        {&R::colAudioSampling, "colAudioSampling", "Sampling"},
        {&R::colAudioStreamSize, "colAudioStreamSize", "Audio stream size"},
        {&R::colMenu, "colMenu", "Menu"},
        {&R::colChapterCount, "colChapterCount", "Chapters"},
        {&R::colChapterTitle, "colChapterTitle", "Chapter title"},
        {&R::colChapterStart, "colChapterStart", "Chapter start"},
        {&R::colChapterEnd, "colChapterEnd", "Chapter end"},
        {&R::colChapterNo, "colChapterNo", "Chapter No"},
        {&R::actConvert, "actConvert", "Convert"},
        {&R::actExit, "actExit", "Exit"},
        {&R::actLoadProfile, "actLoadProfile", "Load encoder settings..."},
        {&R::actSaveProfile, "actSaveProfile", "Save encoder settings..."},
        {&R::actAddFiles, "actAddFiles", "Add files..."},
        {&R::actAddFolder, "actAddFolder", "Add folder..."},
        {&R::actRemoveChecked, "actRemoveChecked", "Remove checked files from list"},
        {&R::actMinimizeToTray, "actMinimizeToTray", "Minimize to system tray"},
        {&R::actShowMainWindow, "actShowMainWindow", "Show main window"},
        {&R::actLoadFileList, "actLoadFileList", "Load file list..."},
        {&R::actSaveFileList, "actSaveFileList", "Save file list..."},
        {&R::actCheckAll, "actCheckAll", "Check all"},
        {&R::actUncheckAll, "actUncheckAll", "Uncheck all files"},
        {&R::actInvertSelection, "actInvertSelection", "Invert selection"},
        {&R::actCheckSelected, "actCheckSelected", "Check selected files"},
        {&R::actUncheckSelected, "actUncheckSelected", "Uncheck selected files"},
        {&R::actClearFileList, "actClearFileList", "Clear file list"},
        {&R::actAbout, "actAbout", "About..."},
        {&R::actShowOptions, "actShowOptions", "Options..."},
        {&R::actBrowseOutDir, "actBrowseOutDir", "Select output directory..."},
        {&R::actExploreOutDir, "actExploreOutDir", "Explore..."},
        {&R::actSaveBAT, "actSaveBAT", "Save script..."},
        {&R::actSetDefaultEncoderSettings, "actSetDefaultEncoderSettings", "Default encoder settings"},
        {&R::actShowHideFormErrors, "actShowHideFormErrors", "Show/hide error log"},
        {&R::actShowHideFileInfo, "actShowHideFileInfo", "Show/hide file info"},
        {&R::actShowProgressWindow, "actShowProgressWindow", "Show progress window"},
        {&R::lblIfOutputExists, "lblIfOutputExists", "If output file exists:"},
        {&R::lblAfterConversion, "lblAfterConversion", "After conversion:"},
        {&R::OutputDir, "OutputDir", "Output directory:"},
        {&R::OutDirMode_TheSame, "OutDirMode_TheSame", "The same as input file"},
        {&R::OutDirMode_Desktop, "OutDirMode_Desktop", "System folder: Desktop"},
        {&R::OutDirMode_MyVideos, "OutDirMode_MyVideos", "System folder: Videos"},
        {&R::OutDirMode_MyDocuments, "OutDirMode_MyDocuments", "System folder: Documents"},
        {&R::OutDirMode_Custom, "OutDirMode_Custom", "Custom"},
        {&R::cbAfterConversion_DoNothing, "cbAfterConversion_DoNothing", "Do nothing"},
        {&R::cbAfterConversion_CloseApplication, "cbAfterConversion_CloseApplication", "Close application"},
        {&R::cbAfterConversion_CloseWindows, "cbAfterConversion_CloseWindows", "Shut down the computer"},
        {&R::cbOutputExists_Rename, "cbOutputExists_Rename", "Rename file"},
        {&R::cbOutputExists_Overwrite, "cbOutputExists_Overwrite", "Overwrite it"},
        {&R::cbOutputExists_Skip, "cbOutputExists_Skip", "Skip file"},
        {&R::cpOutput, "cpOutput", "Output"},
        {&R::cpVideo, "cpVideo", "Video"},
        {&R::cpAudio, "cpAudio", "Audio"},
        {&R::cpAdditional, "cpAdditional", "Additional settings"},
        {&R::lblVideoThreads, "lblVideoThreads", "Threads:"},
        {&R::lblVideoCodec, "lblVideoCodec", "Codec:"},
        {&R::lblVideoBitrate, "lblVideoBitrate", "Bitrate:"},
        {&R::lblVideoFPS, "lblVideoFPS", "FPS:"},
        {&R::lblVideoAspect, "lblVideoAspect", "Aspect ratio:"},
        {&R::chVideo2Pass, "chVideo2Pass", "2-pass encoding"},
        {&R::VideoCodec_DontCopy, "VideoCodec_DontCopy", "Do not copy video stream"},
        {&R::lblAudioCodec, "lblAudioCodec", "Codec:"},
        {&R::lblAudioBitrate, "lblAudioBitrate", "Bitrate:"},
        {&R::lblAudioSampling, "lblAudioSampling", "Sampling rate:"},
        {&R::lblAudioChannels, "lblAudioChannels", "Channels:"},
        {&R::AudioCodec_DontCopy, "AudioCodec_DontCopy", "Do not copy audio stream"},
        {&R::gbResolution, "gbResolution", "Resolution"},
        {&R::edResWidth, "edResWidth", "Width:"},
        {&R::edResHeight, "edResHeight", "Height:"},
        {&R::gbCropping, "gbCropping", "Cropping"},
        {&R::edCropTop, "edCropTop", "Top:"},
        {&R::edCropBottom, "edCropBottom", "Bottom:"},
        {&R::edCropLeft, "edCropLeft", "Left:"},
        {&R::edCropRight, "edCropRight", "Right:"},
        {&R::btnAdd, "btnAdd", "Add"},
        {&R::btnRemove, "btnRemove", "Remove"},
        {&R::btnConvert, "btnConvert", "Convert"},
        {&R::btnOptions, "btnOptions", "Options"},
        {&R::btnAbout, "btnAbout", "About"},
        {&R::btnFileInfo, "btnFileInfo", "File info"},
        {&R::VideoCodec_Copy, "VideoCodec_Copy", "Copy original video stream"},
        {&R::AudioCodec_Copy, "AudioCodec_Copy", "Copy original audio stream"},
        {&R::lblAudioVolume, "lblAudioVolume", "Volume:"},
        {&R::gbFFmpegParams, "gbFFmpegParams", "Additional FFmpeg parameters"},
        {&R::actExploreDirectory, "actExploreDirectory", "Open directory \"%s\""},
        {&R::Error, "Error", "Error"},
        {&R::Errors, "Errors", "Errors"},
        {&R::Abort, "Abort", "Abort"},
        {&R::Aborted, "Aborted", "Aborted"},
        {&R::Close, "Close", "Close"},
        {&R::CantCreateDirectory, "CantCreateDirectory", "Couldn't create directory \"%s\" !"},
        {&R::Converting, "Converting", "Converting"},
        {&R::Done, "Done", "Done"},
        {&R::OK_Renamed, "OK_Renamed", "OK - Renamed"},
        {&R::Skipped, "Skipped", "Skipped"},
        {&R::OK_Overwritten, "OK_Overwritten", "OK - Overwritten"},
        {&R::PleaseWait, "PleaseWait", "Please wait..."},
        {&R::Ready, "Ready", "Ready"},
        {&R::VideoBitrateMustBeInteger, "VideoBitrateMustBeInteger", R"(Video bitrate: %s\nBitrate must be an integer value!)"},
        {&R::FPSMustBeFloat, "FPSMustBeFloat", R"(Video FPS: %s\nFPS must be a float value!)"},
        {&R::AudioBitrateMustBeInteger, "AudioBitrateMustBeInteger", R"(Audio bitrate: %s\nBitrate must be an integer value!)"},
        {&R::AudioSamplingMustBeInteger, "AudioSamplingMustBeInteger", R"(Audio sampling frequency: %s\nFrequency must be an integer value!)"},
        {&R::GOPSizeMustBeInteger, nullptr, R"(GOP size: %s\nGOP size must be an integer value!)"},
        {&R::CommandLineInfo, "CommandLineInfo", "FFmpeg command-line parameters"},
        // The first "%s" is the folder of the tools folder where the program looks for ffmpeg, the
        // second the product name; the address is the maker's web site.
        {&R::FFmpegNotExists, "FFmpegNotExists",
         R"(Could not find FFmpeg encoder!\n\nInstall FFmpeg from the packages of your system (on Debian: )"
         R"(sudo apt install ffmpeg), or put the programs ffmpeg, ffprobe and ffplay into the folder %s.)"
         R"(\n\nYou can download the latest version of %s from https://kavrin.example.org.)"},
        {&R::gbAudioTrackNo, "gbAudioTrackNo", "Audio track:"},
        {&R::AudioLanguageUndefined, "AudioLanguageUndefined", "(undefined)"},
        {&R::AudioLanguage, "AudioLanguage", "Language:"},
        {&R::AudioChannels, "AudioChannels", "Channels:"},
        {&R::FirstAudioTrack, "FirstAudioTrack", "(first audio track)"},
        {&R::VideoBasicSettings, "VideoBasicSettings", "Basic settings"},
        {&R::VideoFilters, "VideoFilters", "Filters"},
        {&R::gbAudioEncodingMode, "gbAudioEncodingMode", "Encoding mode"},
        {&R::lblAudioQuality, "lblAudioQuality", "Quality:"},
        {&R::chConvertColors, "chConvertColors", "Convert colors"},
        {&R::chBrightness, "chBrightness", "Brightness"},
        {&R::chSaturation, "chSaturation", "Saturation"},
        {&R::chFlipHorizontal, "chFlipHorizontal", "Flip horizontal"},
        {&R::chFlipVertical, "chFlipVertical", "Flip vertical"},
        {&R::chNegative, "chNegative", "Negative"},
        {&R::chRotate, "chRotate", "Rotate"},
        {&R::Preview, "Preview", "Preview"},
        {&R::Preview_Filters, "Preview_Filters", "Preview - Filters"},
        {&R::Preview_Encoding, "Preview_Encoding", "Preview - Encoding"},
        {&R::StartFrom_Percent, "StartFrom_Percent", "Start from %s"},
        {&R::gbTimeRange, "gbTimeRange", "Time range"},
        {&R::chTimeStart, "chTimeStart", "Start time"},
        {&R::chTimeEnd, "chTimeEnd", "End time"},
        {&R::lblTimeH, "lblTimeH", "h"},
        {&R::lblTimeM, "lblTimeM", "min"},
        {&R::lblTimeS, "lblTimeS", "s"},
        {&R::lblTimeMs, "lblTimeMs", "ms"},
        {&R::chSaveHtml, "chSaveHtml", "Save HTML file after conversion"},
        {&R::lblOutputFileExt, "lblOutputFileExt", "Output file extension:"},
        {&R::cbOutputFilePrefix, "cbOutputFilePrefix", "File name prefix:"},
        {&R::cbOutputFileSuffix, "cbOutputFileSuffix", "File name suffix:"},
        {&R::btnAddFolder, "btnAddFolder", "Add folder"},
        {&R::lblVideoProfile, "lblVideoProfile", "Profile:"},
        {&R::lblVideoLevel, "lblVideoLevel", "Level:"},
        {&R::lblVideoPreset, "lblVideoPreset", "Preset:"},
        {&R::lblVideoTune, "lblVideoTune", "Tune:"},
        {&R::actPanelsExpand, "actPanelsExpand", "Expand all panels"},
        {&R::actPanelsCollapse, "actPanelsCollapse", "Collapse all panels"},
        {&R::actShowSettingsPanel, "actShowSettingsPanel", "Show settings panel"},
        {&R::actHideSettingsPanel, "actHideSettingsPanel", "Hide settings panel"},
        {&R::actStayOnTop, "actStayOnTop", "Stay on top"},
        {&R::btnStayOnTop, "btnStayOnTop", ""},
        {&R::EditOutputDirList, "EditOutputDirList", "Edit output directory list..."},
        {&R::actToolsInfo, "actToolsInfo", "Tools info..."},
        {&R::FirstVideoStream, "FirstVideoStream", "(first video stream)"},
        {&R::lblVideoStream, "lblVideoStream", "Video stream:"},
        {&R::actCheckUpdate, "actCheckUpdate", "Check for updates..."},
        {&R::mnuColumns, "mnuColumns", "Columns"},
        {&R::chKeepDates, "chKeepFileDates", "Keep file dates"},
        {&R::KeepDates, "KeepFileDates", "Keeps the last write and the last access time of the original files"},
        {&R::lblGOPSize, "lblGOPSize", "GOP size:"},
        {&R::DeleteUnfinished, "DeleteUnfinished", R"(The conversion has been aborted.\n\nDo you want to delete a partially converted file:\n\n%s)"},
        {&R::CannotDeleteFile, "CannotDeleteFile", R"(Cannot delete file:\n\n%s)"},
        {&R::EndTimeNotAfterStart, "EndTimeNotAfterStart", R"(End time: %s\nThe end must lie after the start (%s)!)"},
        {&R::StartTimeNotBeforeEnd, "StartTimeNotBeforeEnd", R"(Start time: %s\nThe start must lie before the end of the file (%s)!)"},
        {&R::ProfileNotFound, "ProfileNotFound", R"(The profile "%s" does not exist.)"},
        {&R::ProfileHoldsNoSettings, "ProfileHoldsNoSettings", R"(The file "%s" holds no encoder settings: nothing was loaded.)"},
        {&R::ProfileValuesRefused, "ProfileValuesRefused", R"(These values of the profile "%s" are not valid and were not used:\n\n%s)"},
        {&R::ProfilesNotListed, "ProfilesNotListed", R"(These files of the profiles folder are not listed (a profile holds %s):\n\n%s)"},
        {&R::AutoConvertProfileRefused, "AutoConvertProfileRefused", R"(The automatic conversion does not start: the profile named on the command line cannot be used as it is.)"},
        {&R::NamedFFmpegReplaced, "NamedFFmpegReplaced", R"(The ffmpeg named on the command line does not exist:\n%s\n\nThis ffmpeg is used instead:\n%s)"},
        {&R::NamedFFmpegNotReplaced, "NamedFFmpegNotReplaced", R"(The ffmpeg named on the command line does not exist:\n%s\n\nNo other ffmpeg was found.)"},
    });
    // The array is static, so the reference outlives the call. Its length is part of the deduced
    // return type, which is why the function must be defined before ForEachSection uses it.
    return table;
}

// Keys are looked up together with their section, so Caption and actClose can appear here and in
// other tables and still hold separate texts.
const auto &ErrorsTexts()
{
    using R = TErrorsModuleStrings;
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "Errors"},
        {&R::actClose, "actClose", "Close"},
        {&R::actSaveLog, "actSaveLog", "Save log..."},
        {&R::actClearLog, "actClearLog", "Clear log"},
        {&R::dlgSaveLogFilter, "dlgSaveLogFilter", "Log files (*.log)"},
    });
    return table;
}

const auto &FileInfoTexts()
{
    using R = TFileInfoModuleStrings;
    // lblVideoAspect and lblBitsPerPixel are both empty in English but behave differently: the
    // first has a null key, so no file can change it, while the second is written to a language
    // file and can be translated. tabDetailedInfo also keeps its built-in text.
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "File info"},
        {&R::lblDataStreams, "lblDataStreams", "Data streams:"},
        {&R::ColumnTitle_Stream, "ColumnTitle_Stream", "Stream"},
        {&R::ColumnTitle_Details, "ColumnTitle_Details", "Details"},
        {&R::gbGeneralInfo, "gbGeneralInfo", "General info"},
        {&R::lblFileSize, "lblFileSize", "File size:"},
        {&R::lblDuration, "lblDuration", "Duration:"},
        {&R::lblFileName, "lblFileName", "File name:"},
        {&R::lblDirectory, "lblDirectory", "Directory:"},
        {&R::lblOverallBitrate, "lblOverallBitrate", "Overall bitrate:"},
        {&R::lblFormat, "lblFormat", "Format:"},
        {&R::lblNumberOfDataStreams, "lblNumberOfDataStreams", "Number of data streams:"},
        {&R::lblNumberOfVideoStreams, "lblNumberOfVideoStreams", "Number of video streams:"},
        {&R::lblNumberOfAudioStreams, "lblNumberOfAudioStreams", "Number of audio streams:"},
        {&R::lblEncodedApplication, "lblEncodedApplication", "Encoded application:"},
        {&R::gbVideoStream, "gbVideoStream", "Video stream"},
        {&R::lblVideoCodec, "lblVideoCodec", "Codec:"},
        {&R::lblVideoProfile, "lblVideoProfile", "Profile:"},
        {&R::lblVideoBitrate, "lblVideoBitrate", "Bitrate:"},
        {&R::lblResolution, "lblResolution", "Resolution:"},
        {&R::lblDisplayAspectRatio, "lblDisplayAspectRatio", "Display aspect ratio:"},
        {&R::lblVideoAspect, nullptr, ""},
        {&R::lblFPS, "lblFPS", "FPS:"},
        {&R::lblScanType, "lblScanType", "Scan type:"},
        {&R::lblPixelFormat, "lblPixelFormat", "Pixel format:"},
        {&R::lblBitsPerPixel, "lblBitsPerPixel", ""},
        {&R::lblVideoFrames, "lblVideoFrames", "Frames:"},
        {&R::lblVideoStreamSize, "lblVideoStreamSize", "Stream size:"},
        {&R::lblVideoEncodedLibrary, "lblVideoEncodedLibrary", "Encoded library:"},
        {&R::lblVideoStreamIndex, "lblVideoStreamIndex", "Stream index:"},
        {&R::gbAudioStream, "gbAudioStream", "Audio stream"},
        {&R::lblAudioCodec, "lblAudioCodec", "Codec:"},
        {&R::lblAudioProfile, "lblAudioProfile", "Profile:"},
        {&R::lblAudioBitrate, "lblAudioBitrate", "Bitrate:"},
        {&R::lblChannels, "lblChannels", "Channels:"},
        {&R::lblSamplingRate, "lblSamplingRate", "Sampling rate:"},
        {&R::lblBitsPerSample, "lblBitsPerSample", "Bits per sample:"},
        {&R::lblAudioFrames, "lblAudioFrames", "Samples:"},
        {&R::lblVideoDelay, "lblVideoDelay", "Video delay:"},
        {&R::lblAudioLanguage, "lblAudioLanguage", "Language:"},
        {&R::lblAudioStreamSize, "lblAudioStreamSize", "Stream size:"},
        {&R::lblAudioEncodedLibrary, "lblAudioEncodedLibrary", "Encoded library:"},
        {&R::lblAudioStreamIndex, "lblAudioStreamIndex", "Stream index:"},
        {&R::actClose, "actClose", "Close"},
        {&R::actSave, "actSave", "Save..."},
        {&R::dlgSaveFilter, "dlgSaveFilter", "Text files (*.TXT)"},
        {&R::Report_Info, "Report_Info", "%s - Video file information report"},
        {&R::Report_File, "Report_File", "File:"},
        {&R::Report_GeneralInfo, "Report_GeneralInfo", "GENERAL INFO"},
        {&R::Report_FirstVideoStream, "Report_FirstVideoStream", "FIRST VIDEO STREAM"},
        {&R::Report_VideoStream, "Report_VideoStream", "VIDEO STREAM"},
        {&R::Report_FirstAudioStream, "Report_FirstAudioStream", "FIRST AUDIO STREAM"},
        {&R::Report_AudioStream, "Report_AudioStream", "AUDIO STREAM"},
        {&R::Report_DataStreams, "Report_DataStreams", "DATA STREAMS:"},
        {&R::Report_DataStream, "Report_DataStream", "DATA STREAM"},
        {&R::ScanType_Interlaced, "ScanType_Interlaced", "interlaced"},
        {&R::ScanType_Progressive, "ScanType_Progressive", "progressive"},
        {&R::actCopy, "actCopy", "Copy to clipboard"},
        {&R::btnCopy, "btnCopy", "Copy"},
        {&R::tabBasicInfo, "tabBasicInfo", "Basic info"},
        {&R::tabDetailedInfo, nullptr, "Detailed info"},
        {&R::lblHexFileContent, "lblHexFileContent", "File content:"},
        {&R::lblHexCurrentOffset, "lblHexCurrentOffset", "Current offset:"},
    });
    return table;
}

const auto &OptionsTexts()
{
    using R = TOptionsModuleStrings;
    // Code reaches a text through its field, so the order of the rows does not matter to it.
    // Moving a row changes the order in which WriteLanguageFile and LanguageFileKeys go through
    // the keys, not what LoadFromFile reads.
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "Options"},
        {&R::gbShortcuts, "gbShortcuts", "Shortcuts"},
        {&R::chShortcutDesktop, "chShortcutDesktop", "Desktop"},
        {&R::chShortcutStartMenu, "chShortcutStartMenu", "Application menu"},
        {&R::gbLanguage, "gbLanguage", "Language"},
        {&R::lblVisualStyle, "lblVisualStyle", "Visual style:"},
        {&R::pnFileList, "pnFileList", "File list"},
        {&R::lblFileListFontName, "lblFileListFontName", "Font:"},
        {&R::lblFileListFontSize, "lblFileListFontSize", "Font size:"},
        {&R::lblFileListRowHeight, "lblFileListRowHeight", "Row height:"},
        {&R::chFileListAllowRowMoving, "chFileListAllowRowMoving", "Allow row moving"},
        {&R::chFileListAllowColumnMoving, "chFileListAllowColumnMoving", "Allow column moving"},
        {&R::chFileListGridLines, "chFileListGridLines", "Show grid lines"},
        {&R::chFileListFooter, "chFileListFooter", "Show table footer"},
        {&R::chFileListRowIndicator, "chFileListRowIndicator", "Show selected row indicator"},
        {&R::chFileListIconClickOpen, "chFileListIconClickOpen", "Open file after click on the icon"},
        {&R::btnCreateShortcutOnDesktop, "btnCreateShortcutOnDesktop", "Create shortcut on the Desktop"},
        {&R::lblFileAnalysis, "lblFileAnalysis", "File analysis:"},
        {&R::FileAnalysis_Full, "FileAnalysis_Full", "Full"},
        {&R::FileAnalysis_Quick, "FileAnalysis_Quick", "Quick"},
        {&R::FileAnalysis_None, "FileAnalysis_None", "None"},
        {&R::chSplitChapters, "chSplitChapters", "Split files by chapters"},
    });
    return table;
}

// A single row still gets a table, because ForEachSection hands each window to its visitor as a
// record with a table; the loops there then need no special case.
const auto &AboutTexts()
{
    using R = TAboutModuleStrings;
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "About"},
    });
    return table;
}

const auto &ProgressTexts()
{
    using R = TProgressModuleStrings;
    // A row copied from another table fails to compile unless this record has a field of the same
    // name, as with Caption.
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "Progress"},
        {&R::lblEncoderOutput, "lblEncoderOutput", "Encoder output:"},
        {&R::lblStatus, "lblStatus", "Status:"},
        {&R::lblInputFile, "lblInputFile", "Input file:"},
        {&R::lblOutputFile, "lblOutputFile", "Output file:"},
        {&R::lblProgress, "lblProgress", "Progress"},
        {&R::btnAbort, "btnAbort", "Abort"},
        {&R::chHideEncoderOutput, "chHideEncoderOutput", "Hide encoder output"},
        {&R::ConvertingFile, "ConvertingFile", "Converting file:"},
        {&R::Conversion_Pass, "Conversion_Pass", "pass"},
        {&R::Conversion_Speed, "Conversion_Speed", "Speed:"},
        {&R::Conversion_FramesPerSecond, "Conversion_FramesPerSecond", "frames/sec"},
        {&R::Conversion_Frame, "Conversion_Frame", "Frame:"},
        {&R::Conversion_Complete, "Conversion_Complete", "Complete:"},
        {&R::chCloseAfterConversion, "chCloseAfterConversion", "Close this window after conversion"},
        {&R::lblTime, "lblTime", "Time:"},
        {&R::lblSize, "lblSize", "Size:"},
        {&R::lblBitrate, "lblBitrate", "Bitrate:"},
        {&R::lblSpeed, "lblSpeed", "Speed:"},
    });
    return table;
}

const auto &ToolsInfoTexts()
{
    using R = TToolsInfoModuleStrings;
    // actClose has a null key, so it stays "Close" here even when a file translates the actClose
    // entries of Errors and FileInfo.
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "Tools info"},
        {&R::actClose, nullptr, "Close"},
    });
    return table;
}

const auto &DirectoryListTexts()
{
    using R = TDirectoryListModuleStrings;
    // colNo and colDirectory repeat keys and English values of the main table but are entries of
    // their own. A translation has to fill both sections, since LoadFromFile does not fall back
    // from one section to another.
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "Directories"},
        {&R::actAddNewRow, "actAddNewRow", "Add new row"},
        {&R::actAddNewFolder, "actAddNewFolder", "Add new folder..."},
        {&R::actRemoveSelected, "actRemoveSelected", "Remove selected rows"},
        {&R::actLoadList, "actLoadList", "Load directory list..."},
        {&R::actSaveList, "actSaveList", "Save directory list..."},
        {&R::actSelectAll, "actSelectAll", "Select all rows"},
        {&R::actUnselectAll, "actUnselectAll", "Unselect all rows"},
        {&R::actOk, "actOk", "OK"},
        {&R::actCancel, "actCancel", "Cancel"},
        {&R::colNo, "colNo", "No"},
        {&R::colActive, "colActive", ""},
        {&R::colDirectory, "colDirectory", "Directory"},
        {&R::lblDragInfo, "lblDragInfo", "You can drop folders from the file manager"},
    });
    return table;
}

// NoUpdates, CheckingUpdates, ConnectionFailed and CannotCheck contain the two-character line
// break. They need FormatLangStr before display although they have no placeholder.
const auto &CheckUpdateTexts()
{
    using R = TCheckUpdateModuleStrings;
    static const auto table = std::to_array<TTextEntry<R>>({
        {&R::Caption, "Caption", "Check for updates"},
        {&R::lblUserVersion, "lblUserVersion", "Your version:"},
        {&R::lblLatestVersion, "lblLatestVersion", "The latest version:"},
        {&R::CheckNow, "CheckNow", "Check now"},
        {&R::NoUpdates, "NoUpdates", R"(No updates available.\nYou have the latest version.)"},
        {&R::UpdatesAvailable, "UpdatesAvailable", "A new version is available."},
        {&R::CheckingUpdates, "CheckingUpdates", R"(Checking available updates.\nPlease wait...)"},
        {&R::ConnectionFailed, "ConnectionFailed", R"(Can not connect to the server.\nPlease try again in a few minutes.)"},
        {&R::GoToDownloadPage, "GoToDownloadPage", "Go to the download page..."},
        {&R::btnDownload, "btnDownload", "Download..."},
        {&R::CannotCheck, "CannotCheck", R"(Unable to retrieve version information.\nPlease try again in a few minutes.)"},
        {&R::actClose, nullptr, "Close"},
    });
    return table;
}
// Calls visit(section, record, table) for each window's texts, in the order a language file
// is read and written.
template <class Visit>
void ForEachSection(Visit &&visit)
{
    // The record and the table change type from call to call, so visit must take both as auto. A
    // new window needs a line here: without it SetEN does not fill its texts and no language file
    // holds them. The first argument is the section name in the files, so altering it cuts off the
    // translations stored under the old name.
    visit("MAIN", &TAppStrings::Main, MainTexts());
    visit("Errors", &TAppStrings::Errors, ErrorsTexts());
    visit("FileInfo", &TAppStrings::FileInfo, FileInfoTexts());
    visit("Options", &TAppStrings::Options, OptionsTexts());
    visit("About", &TAppStrings::About, AboutTexts());
    visit("Progress", &TAppStrings::Progress, ProgressTexts());
    visit("ToolsInfo", &TAppStrings::ToolsInfo, ToolsInfoTexts());
    visit("DirectoryList", &TAppStrings::DirectoryList, DirectoryListTexts());
    visit("CheckUpdate", &TAppStrings::CheckUpdate, CheckUpdateTexts());
}

// Calls visit(section, key, text) for every text that a language file holds; strings is a
// TAppStrings, const or not, and text refers to its field.
template <class Strings, class Visit>
void ForEachFileText(Strings &strings, Visit &&visit)
{
    // Turns records and tables into plain strings, so that visitors need not be generic. Capturing
    // by reference is enough because ForEachSection calls the lambda before it returns.
    ForEachSection([&](const char *section, auto record, const auto &table) {
        const QString sectionName = QString::fromLatin1(section);
        for (const auto &entry : table) {
            // In the call below, .* groups from the left: strings.*record picks the window's
            // record, then .*entry.field the text in it. The constness of strings carries over to
            // the text, so LoadFromFile can assign to it, while WriteLanguageFile, which passes a
            // const set, can only read.
            if (entry.key)
                visit(sectionName, QString::fromLatin1(entry.key), strings.*record.*entry.field);
        }
    });
}

} // namespace

// A new object holds the full English set at once, so LoadFromFile has a usable text to keep for
// each key that a file lacks.
TAppStrings::TAppStrings()
{
    SetEN();
}

// Uses ForEachSection and not ForEachFileText, because texts with a null key must be filled too.
// It also works as a reset: without it, loading a second language over a first would keep the
// first language's text wherever the second file has a gap.
void TAppStrings::SetEN()
{
    // Set separately, as LanguageName is in no table.
    LanguageName = QStringLiteral("English");
    // The section name plays no part here, so that parameter is unnamed. For the first row of the
    // Errors table the assignment sets Errors.Caption to "Errors".
    ForEachSection([this](const char *, auto record, const auto &table) {
        for (const auto &entry : table)
            this->*record.*entry.field = QString::fromUtf8(entry.english);
    });
}

// The caller gets no result: a missing file, one that cannot be opened and a successful load all
// just return. Texts are laid over the present ones and not cleared first, so start from a new
// object or call SetEN when changing the language.
void TAppStrings::LoadFromFile(const QString &fName)
{
    // A path that does not exist and one that names a directory both end here without a message,
    // unlike a file that exists but cannot be opened.
    if (!QFileInfo(fName).isFile())
        return;
    // Read the whole file first, so that a file that cannot be read leaves every text as it was.
    std::optional<TVypMemIniFile> ini;
    // The optional lets the object be built inside the try block and used after it. Only
    // EFOpenError is handled; another exception passes to the caller, and since no text has been
    // assigned by then, the set is unchanged in that case too.
    try {
        ini.emplace(fName);
    } catch (const EFOpenError &error) {
        std::fprintf(stderr, "Kavrin: %s The texts stay as they were.\n", error.what());
        return;
    }
    // Unlike the texts below, the name has an empty default, so a file without this entry does not
    // leave the former language's name on the newly loaded texts.
    LanguageName = ini->ReadString(LangInfoSection, LangNameInEnglishKey, QString());
    // The present text serves as the default and is also the target. With a new set and a file
    // that holds only Yes under MAIN, Yes is replaced and Ready stays "Ready". The walk follows
    // the tables, so entries of the file that no table names are ignored.
    ForEachFileText(*this, [&ini](const QString &section, const QString &key, QString &text) {
        text = ini->ReadString(section, key, text);
    });
}

// Escapes are resolved before the arguments go in, so they affect the template alone: a file name
// that holds a backslash followed by an n is inserted unchanged. Arguments are matched by
// position, arg1 to the first %s, so a translation must use them in the same order as the English
// text.
QString FormatLangStr(const QString &text, const QString &arg1, const QString &arg2)
{
    QString result = text;
    // The search string is two characters, a backslash and an n; the replacement is a carriage
    // return and a line feed. The sequence cannot be escaped: two backslashes before the n become
    // one backslash and a line break.
    result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    result.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    // The second placeholder is looked for after the first argument, never inside it.
    const QString placeholder = QStringLiteral("%s");
    // Where the next search starts: 0 at first, then just behind the last inserted argument.
    qsizetype from = 0;
    for (const QString *arg : {&arg1, &arg2}) {
        // With the text "%s: %s", arg1 "a%s" and arg2 "b", the first match at 0 gives "a%s: %s".
        // The search then goes on from 3, finds 5 and gives "a%s: b". Starting from 0 again would
        // give "ab: %s".
        const qsizetype at = result.indexOf(placeholder, from);
        // With fewer placeholders than arguments, the arguments left over are dropped silently. In
        // the opposite case a third %s stays in the text, since the loop has two arguments to
        // insert.
        if (at < 0)
            break;
        result.replace(at, placeholder.size(), *arg);
        // Counts the length of the argument, not of the placeholder. An empty argument leaves from
        // at the spot where the %s stood, so a placeholder right behind it is still found.
        from = at + arg->size();
    }
    return result;
}

// The list runs from Yes in MAIN to CannotCheck in CheckUpdate. It lacks the texts with a null key
// and also the two language names that WriteLanguageFile stores under LangInfoSection, as those
// are in no table.
QList<TLangFileKey> LanguageFileKeys()
{
    QList<TLangFileKey> keys;
    // Needed only because ForEachFileText walks an object. Its values are ignored, so the list
    // does not depend on the language in use.
    const TAppStrings strings;
    ForEachFileText(strings, [&keys](const QString &section, const QString &key, const QString &) {
        keys.append({section, key});
    });
    return keys;
}

// Exports a set in the form LoadFromFile reads. Nothing is caught here, so an exception while the
// file is opened or saved reaches the caller.
void WriteLanguageFile(const TAppStrings &strings, const QString &nativeName, const QString &fileName)
{
    TVypMemIniFile ini(fileName, TTextEncoding::Utf8);
    // Empties the object, so that entries of an earlier file with this name, such as keys that no
    // table names any more, do not get into the new one. It has to precede the first WriteString,
    // or it would discard fresh entries.
    ini.SetStrings({});
    ini.WriteString(LangInfoSection, LangNameInEnglishKey, strings.LanguageName);
    // LoadFromFile does not read this entry back, so the caller must supply the native name each
    // time, even for a set that came from a file.
    ini.WriteString(LangInfoSection, LangNameNativeKey, nativeName);
    // Texts go out as stored, with their two-character escapes and %s in place, so they can be
    // loaded again unchanged. A text with a real line break would not survive this, as an INI
    // value ends with its line.
    ForEachFileText(strings, [&ini](const QString &section, const QString &key, const QString &text) {
        ini.WriteString(section, key, text);
    });
    // Must follow the last WriteString, so that the saved file includes all the entries set above.
    ini.UpdateFile();
}
