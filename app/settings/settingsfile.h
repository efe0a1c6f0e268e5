#pragma once

#include "app/filelist/filegrid.h"
#include "core/types.h"

#include <QList>
#include <QSize>
#include <QString>

#include <array>

class QComboBox;
class TVypMemIniFile;

// The settings file kavrinApp.ini: sections "MAIN" and "PROGRESS" as plain values, written in a
// fixed key order and read back with their clamps; and the output-folder history
// (data/directories.ini) with the combo lists it fills.

inline const QString SettingsMainSection = QStringLiteral("MAIN");
inline const QString SettingsProgressSection = QStringLiteral("PROGRESS");

// One column of the file list as the settings keep it.
struct TColumnSettings
{
    int Width = 0;
    int Position = 0;
    bool Visible = true;
    friend bool operator==(const TColumnSettings &, const TColumnSettings &) = default;
};

// The columns in the order of their keys; colActive has no _Visible key, colFileType and
// colStatusInt have no keys at all.
[[nodiscard]] const QList<TFileGridColumn> &SettingsColumnOrder();
[[nodiscard]] QString SettingsColumnName(TFileGridColumn column);

// What section "MAIN" holds: the keys the program writes and reads.
struct TMainSettings
{
    QString LanguageIni;
    bool Maximized = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool RightPanelCollapsed = false;
    int OutputExists = 0;
    int AfterConversion = 0;
    int OutDirMode = 0;
    QString OutDir;
    bool KeepFileDates = false;
    bool SaveHtml = false;
    QString OutputFilePrefix;
    QString OutputFileSuffix;
    bool GridLines = true;
    bool RowIndicator = false;
    bool GridFooter = false;
    int RowHeight = 0;
    bool AllowRowMoving = false;
    bool AllowColumnMoving = false;
    QString ListFontName;
    int ListFontSize = 0;
    TFileAnalysis FileAnalysis = faFull;
    bool OpenFileAfterIconClick = false;
    QString LastDir;
    bool DragAcceptDirectories = false;
    QString StylesDir;
    QString StyleName;
    bool HasStyle = true; // StyleName is written only while the visual styles exist
    bool fpOutputExpanded = true;
    bool fpProfileExpanded = true;
    bool fpVideoExpanded = true;
    bool fpAudioExpanded = true;
    bool fpAdditionalExpanded = true;
    bool SplitChapters = false;
    std::array<TColumnSettings, FileGridColumnCount> Columns{};

    friend bool operator==(const TMainSettings &, const TMainSettings &) = default;
};

// What section "PROGRESS" holds (Left and Top are written but never read).
struct TProgressSettings
{
    bool DontShowEncoderOutput = false;
    bool CloseAfterConversion = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool AutoScrollMemoToBottom = true;
    friend bool operator==(const TProgressSettings &, const TProgressSettings &) = default;
};

// The keys of hand editing: read at start, never written.
struct THandEditedSettings
{
    bool EscExit = false;
    bool AcceptAllMediaFiles = true;
};

// Writes the keys of "MAIN" in their fixed order. Position, size and the style name are left out
// where the values say so (a maximised window, no visual styles).
void WriteMainSettings(TVypMemIniFile &ini, const TMainSettings &settings);
void WriteProgressSettings(TVypMemIniFile &ini, const TProgressSettings &settings);

// Reads "MAIN" over settings, whose values are the defaults of missing or invalid keys. Clamps:
// a Left beyond +-screen width or a Top outside 0..screen height becomes 0; RowHeight 12..50;
// ListFontSize 6..20; column positions 0..(column count - 2); OutDirMode and FileAnalysis texts
// as the file stores them (any case, blanks around them); the prefix and suffix lose one pair of
// brackets. When neither file-name column is visible, colFileName becomes visible. LastDir and
// StylesDir are taken only when they name existing folders (a relative one counts from programDir).
void ReadMainSettings(const TVypMemIniFile &ini, TMainSettings &settings, QSize screen, const QString &programDir);
void ReadHandEditedSettings(const TVypMemIniFile &ini, THandEditedSettings &settings);
// The progress window's keys that the settings file hands back (Left and Top are not read).
void ReadProgressSettings(const TVypMemIniFile &ini, TProgressSettings &settings);

// The hand-edited tool keys ("ffmpeg", "ffplay", "ffprobe", "MediaInfoDll", then "ToolsDir"): a
// relative path counts from the program folder. A tool file that does not exist
// gives way to the normal tool lookup; a folder is taken only when it exists.
void ReadToolSettings(const TVypMemIniFile &ini, TAppParams &params, const QString &programDir);

// The file as a whole. Saving keeps every key it does not write (hand-edited keys, other
// sections) and replaces the file in one step: when the file cannot be read or written, the old
// one stays as it was. Returns why the file could not be saved, empty when it was. progress is
// written only when given.
[[nodiscard]] QString SaveSettingsFile(const QString &fileName, const TMainSettings &main,
                                       const TProgressSettings *progress);

// The output-folder history.
void LoadListFiles(TAppParams &params);
// Returns why the history could not be saved, empty when it was; the old history stays then.
[[nodiscard]] QString SaveListFiles(const TAppParams &params);
// The active entries in list order become the items; a text that was shown stays shown.
void LoadComboList(QComboBox *comboBox, const QList<TListFileRec> &items);
