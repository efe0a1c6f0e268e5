/*
 * Moves the main and progress window settings between their structs and an INI file, and loads and
 * saves the list of output directories. The readers work over a struct that already holds values:
 * for most keys a missing entry leaves the field as it came, so defaults must be in place before
 * reading. Values that index a list, place a window or size the grid are brought into range on
 * reading, while the writers store what they are given. SaveSettingsFile runs the writers on one
 * in-memory INI and then flushes it; failures while saving come back as text, with an empty string
 * for success.
 */
#include "app/settings/settingsfile.h"

#include "base/meminifile.h"
#include "base/strings.h"
#include "core/apppaths.h"
#include "core/folderlists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

// Writer and reader share these constants, and the strings are the stored format: changing one
// makes the value in existing files unreadable, and the field then falls back as if the key were
// missing.
const QString LanguageIniKey = QStringLiteral("LanguageIni");
const QString MaximizedKey = QStringLiteral("Maximized");
// Left, Top, Width and Height serve both windows; the section they are written to keeps the two
// sets apart.
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
const QString RightPanelCollapsedKey = QStringLiteral("RightPanelCollapsed");
const QString OutputExistsKey = QStringLiteral("cbOutputExists");
const QString AfterConversionKey = QStringLiteral("cbAfterConversion");
const QString OutDirModeKey = QStringLiteral("OutDirMode");
const QString OutDirKey = QStringLiteral("OutDir");
const QString KeepFileDatesKey = QStringLiteral("KeepFileDates");
const QString SaveHtmlKey = QStringLiteral("SaveHtml");
const QString OutputFilePrefixKey = QStringLiteral("OutputFilePrefix");
const QString OutputFileSuffixKey = QStringLiteral("OutputFileSuffix");
const QString GridLinesKey = QStringLiteral("GridLines");
const QString RowIndicatorKey = QStringLiteral("RowIndicator");
const QString GridFooterKey = QStringLiteral("GridFooter");
const QString RowHeightKey = QStringLiteral("RowHeight");
const QString AllowRowMovingKey = QStringLiteral("AllowRowMoving");
const QString AllowColumnMovingKey = QStringLiteral("AllowColumnMoving");
const QString ListFontNameKey = QStringLiteral("ListFontName");
const QString ListFontSizeKey = QStringLiteral("ListFontSize");
const QString FileAnalysisKey = QStringLiteral("FileAnalysis");
const QString OpenFileAfterIconClickKey = QStringLiteral("OpenFileAfterIconClick");
const QString LastDirKey = QStringLiteral("LastDir");
const QString DragAcceptDirectoriesKey = QStringLiteral("DragAcceptDirectories");
const QString StylesDirKey = QStringLiteral("StylesDir");
const QString StyleNameKey = QStringLiteral("StyleName");
const QString FpOutputKey = QStringLiteral("fpOutputExpanded");
const QString FpProfileKey = QStringLiteral("fpProfileExpanded");
const QString FpVideoKey = QStringLiteral("fpVideoExpanded");
const QString FpAudioKey = QStringLiteral("fpAudioExpanded");
const QString FpAdditionalKey = QStringLiteral("fpAdditionalExpanded");
const QString SplitChaptersKey = QStringLiteral("SplitChapters");
// EscExit, ToolsDir and AcceptAllMediaFiles are read below but written by neither writer, so
// saving does not put a program value over a hand-made entry.
const QString EscExitKey = QStringLiteral("EscExit");
const QString ToolsDirKey = QStringLiteral("ToolsDir");
const QString AcceptAllMediaFilesKey = QStringLiteral("AcceptAllMediaFiles");

const QString DontShowEncoderOutputKey = QStringLiteral("DontShowEncoderOutput");
const QString CloseAfterConversionKey = QStringLiteral("CloseAfterConversion");
const QString AutoScrollMemoToBottomKey = QStringLiteral("AutoScrollMemoToBottom");

// Limits applied when reading, not when writing: a stored row height of 80 becomes 50, and a list
// font size of 3 becomes 6.
constexpr int MinRowHeight = 12;
constexpr int MaxRowHeight = 50;
constexpr int MinListFontSize = 6;
constexpr int MaxListFontSize = 20;

// The output folder modes by item index.
const QStringList OutDirModeNames{QStringLiteral("THESAME"), QStringLiteral("DESKTOP"), QStringLiteral("MYVIDEOS"),
                                  QStringLiteral("MYDOCUMENTS"), QStringLiteral("CUSTOM")};

// Ties a grid column to the text that its INI keys start with.
struct TColumnKey
{
    TFileGridColumn Column;
    const char *Name;
};

// The order here is the order of SettingsColumnOrder, and so the order in which column keys are
// written and read. A column without an entry would be neither stored nor loaded, so a new grid
// column needs a row here.
const TColumnKey ColumnKeys[] = {
    {colNo, "colNo"}, {colActive, "colActive"}, {colIcon, "colIcon"}, {colFullFileName, "colFullFileName"},
    {colFileName, "colFileName"}, {colDirectory, "colDirectory"}, {colSize, "colSize"}, {colDuration, "colDuration"},
    {colStatus, "colStatus"}, {colMenu, "colMenu"}, {colChapterCount, "colChapterCount"},
    {colChapterTitle, "colChapterTitle"}, {colChapterStart, "colChapterStart"}, {colChapterEnd, "colChapterEnd"},
    {colChapterNo, "colChapterNo"}, {colVideo, "colVideo"}, {colVideoCodec, "colVideoCodec"},
    {colVideoCodecID, "colVideoCodecID"}, {colVideoProfile, "colVideoProfile"}, {colVideoBitrate, "colVideoBitrate"},
    {colVideoWidth, "colVideoWidth"}, {colVideoHeight, "colVideoHeight"}, {colVideoResolution, "colVideoResolution"},
    {colVideoDisplayAspect, "colVideoDisplayAspect"}, {colVideoFPS, "colVideoFPS"},
    {colVideoScanType, "colVideoScanType"}, {colVideoBpp, "colVideoBpp"}, {colVideoStreamSize, "colVideoStreamSize"},
    {colAudio, "colAudio"}, {colAudioCodec, "colAudioCodec"}, {colAudioCodecID, "colAudioCodecID"},
    {colAudioProfile, "colAudioProfile"}, {colAudioBitrate, "colAudioBitrate"}, {colAudioChannels, "colAudioChannels"},
    {colAudioSampling, "colAudioSampling"}, {colAudioStreamSize, "colAudioStreamSize"},
};

// Builds the key from the column's table name, for example "colSize" and "_Width" give
// "colSize_Width". A column that is not in the table would yield the bare suffix.
QString columnKey(TFileGridColumn column, const char *suffix)
{
    return SettingsColumnName(column) + QLatin1StringView(suffix);
}

QString fileAnalysisName(TFileAnalysis analysis)
{
    // faFull leaves the switch to share the final return with any value outside the enumeration.
    // Having no default label lets a compiler warn when a new enumerator is not handled.
    switch (analysis) {
    case faNone:
        return QStringLiteral("None");
    case faQuick:
        return QStringLiteral("Quick");
    case faFull:
        break;
    }
    return QStringLiteral("Full");
}

// Reverses fileAnalysisName without regard to case: the stored "Quick" is compared as "QUICK".
// Unknown or empty text means full analysis.
TFileAnalysis fileAnalysisFromName(const QString &name)
{
    const QString upper = TrimUp(name);
    if (upper == QLatin1StringView("NONE"))
        return faNone;
    if (upper == QLatin1StringView("QUICK"))
        return faQuick;
    return faFull;
}

// A path of the settings file; a relative one counts from the program folder.
QString settingsPath(const QString &value, const QString &programDir)
{
    // An absolute value passes through apart from the cleaning. With the program folder
    // "/opt/app", "tools/../bin" becomes "/opt/app/bin". An empty value would give the program
    // folder itself, which is why callers test for empty first.
    return QDir::cleanPath(QDir(programDir).absoluteFilePath(value));
}

bool isExistingDir(const QString &path)
{
    // False for a plain file as well as for a missing path. A relative path would count from the
    // current working directory, so values relative to the program folder go through settingsPath
    // before they get here.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The field's own value is passed as the default, so a missing key leaves it unchanged. readInt
// and readString follow the same pattern.
void readBool(const TVypMemIniFile &ini, const QString &section, const QString &key, bool &value)
{
    value = ini.ReadBool(section, key, value);
}

void readInt(const TVypMemIniFile &ini, const QString &section, const QString &key, int &value)
{
    value = ini.ReadInteger(section, key, value);
}

void readString(const TVypMemIniFile &ini, const QString &section, const QString &key, QString &value)
{
    value = ini.ReadString(section, key, value);
}

// A hand-edited tool path: the lookup takes it when the file exists and otherwise goes on with
// its other places.
void readToolPath(const TVypMemIniFile &ini, const QString &key, QString &field, const QString &programDir,
                  QString (*lookup)(TAppParams &, const QString &), TAppParams &params)
{
    // Without an entry, neither the field nor the lookup is touched, so a tool found earlier stays
    // in use.
    const QString value = ini.ReadString(SettingsMainSection, key, QString());
    if (value.isEmpty())
        return;
    // field must be a member of params: it is set first so that the lookup, which receives only
    // params and the program folder, can see the hand-edited path.
    field = settingsPath(value, programDir);
    lookup(params, programDir);
}

} // namespace

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid and later calls cost nothing.
const QList<TFileGridColumn> &SettingsColumnOrder()
{
    static const QList<TFileGridColumn> order = [] {
        QList<TFileGridColumn> columns;
        for (const TColumnKey &key : ColumnKeys)
            columns << key.Column;
        return columns;
    }();
    return order;
}

// Searches the table from the start; a column that is not listed gives an empty string.
QString SettingsColumnName(TFileGridColumn column)
{
    for (const TColumnKey &key : ColumnKeys)
        if (key.Column == column)
            return QLatin1StringView(key.Name);
    return {};
}

void WriteMainSettings(TVypMemIniFile &ini, const TMainSettings &s)
{
    const QString &m = SettingsMainSection;
    ini.WriteString(m, LanguageIniKey, s.LanguageIni);
    ini.WriteBool(m, MaximizedKey, s.Maximized);
    // A maximized window leaves the four geometry keys alone, so values already in the INI are not
    // replaced by the maximized size and can serve when the window is restored.
    if (!s.Maximized) {
        ini.WriteInteger(m, LeftKey, s.Left);
        ini.WriteInteger(m, TopKey, s.Top);
        ini.WriteInteger(m, WidthKey, s.Width);
        ini.WriteInteger(m, HeightKey, s.Height);
    }
    ini.WriteBool(m, RightPanelCollapsedKey, s.RightPanelCollapsed);
    ini.WriteInteger(m, OutputExistsKey, s.OutputExists);
    ini.WriteInteger(m, AfterConversionKey, s.AfterConversion);
    // The mode is stored as a word, so 4 becomes "CUSTOM". An index outside the list is written as
    // "THESAME" instead of failing.
    ini.WriteString(m, OutDirModeKey, OutDirModeNames.value(s.OutDirMode, OutDirModeNames.first()));
    ini.WriteString(m, OutDirKey, s.OutDir);
    ini.WriteBool(m, KeepFileDatesKey, s.KeepFileDates);
    ini.WriteBool(m, SaveHtmlKey, s.SaveHtml);
    // Brackets keep the blanks at either end of the texts.
    ini.WriteString(m, OutputFilePrefixKey, BoundStr(s.OutputFilePrefix, QLatin1Char('['), QLatin1Char(']')));
    ini.WriteString(m, OutputFileSuffixKey, BoundStr(s.OutputFileSuffix, QLatin1Char('['), QLatin1Char(']')));
    ini.WriteBool(m, GridLinesKey, s.GridLines);
    ini.WriteBool(m, RowIndicatorKey, s.RowIndicator);
    ini.WriteBool(m, GridFooterKey, s.GridFooter);
    ini.WriteInteger(m, RowHeightKey, s.RowHeight);
    ini.WriteBool(m, AllowRowMovingKey, s.AllowRowMoving);
    ini.WriteBool(m, AllowColumnMovingKey, s.AllowColumnMoving);
    ini.WriteString(m, ListFontNameKey, s.ListFontName);
    ini.WriteInteger(m, ListFontSizeKey, s.ListFontSize);
    ini.WriteString(m, FileAnalysisKey, fileAnalysisName(s.FileAnalysis));
    ini.WriteBool(m, OpenFileAfterIconClickKey, s.OpenFileAfterIconClick);
    ini.WriteString(m, LastDirKey, s.LastDir);
    ini.WriteBool(m, DragAcceptDirectoriesKey, s.DragAcceptDirectories);
    ini.WriteString(m, StylesDirKey, s.StylesDir);
    // Without a style, a StyleName already in the INI is left as it is.
    if (s.HasStyle)
        ini.WriteString(m, StyleNameKey, s.StyleName);
    ini.WriteBool(m, FpOutputKey, s.fpOutputExpanded);
    ini.WriteBool(m, FpProfileKey, s.fpProfileExpanded);
    ini.WriteBool(m, FpVideoKey, s.fpVideoExpanded);
    ini.WriteBool(m, FpAudioKey, s.fpAudioExpanded);
    ini.WriteBool(m, FpAdditionalKey, s.fpAdditionalExpanded);
    ini.WriteBool(m, SplitChaptersKey, s.SplitChapters);
    // Separate loops group the keys by kind: the widths of the columns, then their positions, then
    // their visibility.
    for (const TFileGridColumn column : SettingsColumnOrder())
        ini.WriteInteger(m, columnKey(column, "_Width"), s.Columns[column].Width);
    for (const TFileGridColumn column : SettingsColumnOrder())
        ini.WriteInteger(m, columnKey(column, "_Position"), s.Columns[column].Position);
    // colActive has no "_Visible" key; the reader skips it too, so its visibility stays what the
    // struct came with.
    for (const TFileGridColumn column : SettingsColumnOrder())
        if (column != colActive)
            ini.WriteBool(m, columnKey(column, "_Visible"), s.Columns[column].Visible);
}

void WriteProgressSettings(TVypMemIniFile &ini, const TProgressSettings &s)
{
    // The separate section is needed because the geometry keys have the same names as those of the
    // main window.
    const QString &p = SettingsProgressSection;
    ini.WriteBool(p, DontShowEncoderOutputKey, s.DontShowEncoderOutput);
    ini.WriteBool(p, CloseAfterConversionKey, s.CloseAfterConversion);
    ini.WriteInteger(p, LeftKey, s.Left);
    ini.WriteInteger(p, TopKey, s.Top);
    ini.WriteInteger(p, WidthKey, s.Width);
    ini.WriteInteger(p, HeightKey, s.Height);
    ini.WriteBool(p, AutoScrollMemoToBottomKey, s.AutoScrollMemoToBottom);
}

// Overwrites just the two fields whose keys are present; s must already hold the defaults.
void ReadHandEditedSettings(const TVypMemIniFile &ini, THandEditedSettings &s)
{
    readBool(ini, SettingsMainSection, EscExitKey, s.EscExit);
    readBool(ini, SettingsMainSection, AcceptAllMediaFilesKey, s.AcceptAllMediaFiles);
}

// Expects params to be filled in already, since entries that are missing or unusable leave what it
// holds to the normal lookup results.
void ReadToolSettings(const TVypMemIniFile &ini, TAppParams &params, const QString &programDir)
{
    readToolPath(ini, QStringLiteral("ffmpeg"), params.ffmpeg, programDir, &GetFFmpegPath, params);
    readToolPath(ini, QStringLiteral("ffplay"), params.ffplay, programDir, &GetFFplayPath, params);
    readToolPath(ini, QStringLiteral("ffprobe"), params.ffprobe, programDir, &GetFFprobePath, params);
    readToolPath(ini, QStringLiteral("MediaInfoDll"), params.MediaInfoDll, programDir, &GetMediaInfoDllPath, params);
    const QString toolsDir = ini.ReadString(SettingsMainSection, ToolsDirKey, QString());
    // A folder that does not exist is ignored and the previous ToolsDir stays. The four tool
    // lookups have already run at this point, so this change does not affect them.
    if (!toolsDir.isEmpty()) {
        const QString dir = TrimDirName(settingsPath(toolsDir, programDir));
        if (isExistingDir(dir))
            params.ToolsDir = dir;
    }
}

// s supplies the fallback values, screen bounds the window position, and programDir is the base
// for a relative styles folder.
void ReadMainSettings(const TVypMemIniFile &ini, TMainSettings &s, QSize screen, const QString &programDir)
{
    const QString &m = SettingsMainSection;
    const QString stylesDir = ini.ReadString(m, StylesDirKey, QString());
    // Accepted only when the resolved folder exists, so a styles folder that was moved or deleted
    // leaves the current one in place.
    if (!stylesDir.isEmpty() && isExistingDir(settingsPath(stylesDir, programDir)))
        s.StylesDir = settingsPath(stylesDir, programDir);
    readBool(ini, m, FpOutputKey, s.fpOutputExpanded);
    readBool(ini, m, FpProfileKey, s.fpProfileExpanded);
    readBool(ini, m, FpVideoKey, s.fpVideoExpanded);
    readBool(ini, m, FpAudioKey, s.fpAudioExpanded);
    readBool(ini, m, FpAdditionalKey, s.fpAdditionalExpanded);
    readString(ini, m, LanguageIniKey, s.LanguageIni);

    readInt(ini, m, LeftKey, s.Left);
    // Negative values down to one screen width are kept, which allows for a monitor to the left of
    // the main one. On a screen 1920 wide, -1500 stays while 2500 and -2000 become 0.
    if (s.Left > screen.width() || s.Left < -screen.width())
        s.Left = 0;
    readInt(ini, m, TopKey, s.Top);
    // Unlike Left, a negative Top is reset, since it would put the window's upper edge above the
    // screen.
    if (s.Top < 0 || s.Top > screen.height())
        s.Top = 0;
    readInt(ini, m, WidthKey, s.Width);
    readInt(ini, m, HeightKey, s.Height);
    readBool(ini, m, MaximizedKey, s.Maximized);
    readBool(ini, m, RightPanelCollapsedKey, s.RightPanelCollapsed);
    readInt(ini, m, OutputExistsKey, s.OutputExists);
    readInt(ini, m, AfterConversionKey, s.AfterConversion);
    // indexOf gives -1 for a missing or unknown word, and max turns that into 0, "THESAME". The
    // word "custom" is found as "CUSTOM" at index 4. This field does not fall back to its current
    // value.
    s.OutDirMode = std::max<int>(0, OutDirModeNames.indexOf(TrimUp(ini.ReadString(m, OutDirModeKey, QString()))));
    readString(ini, m, OutDirKey, s.OutDir);
    readBool(ini, m, KeepFileDatesKey, s.KeepFileDates);
    readBool(ini, m, SaveHtmlKey, s.SaveHtml);
    // The default is bracketed as well, so that a missing key passes through UnboundStr like a
    // stored one and gives back the current prefix. A stored "[ new]" reads as " new" with its
    // leading blank.
    s.OutputFilePrefix = UnboundStr(ini.ReadString(m, OutputFilePrefixKey, BoundStr(s.OutputFilePrefix, QLatin1Char('['), QLatin1Char(']'))),
                                    QStringLiteral("["), QStringLiteral("]"));
    s.OutputFileSuffix = UnboundStr(ini.ReadString(m, OutputFileSuffixKey, BoundStr(s.OutputFileSuffix, QLatin1Char('['), QLatin1Char(']'))),
                                    QStringLiteral("["), QStringLiteral("]"));
    // A missing key selects full analysis, whatever s held before.
    s.FileAnalysis = fileAnalysisFromName(ini.ReadString(m, FileAnalysisKey, QStringLiteral("FULL")));
    readBool(ini, m, SplitChaptersKey, s.SplitChapters);

    const int lastPosition = FileGridColumnCount - 2;
    for (const TFileGridColumn column : SettingsColumnOrder())
        readInt(ini, m, columnKey(column, "_Width"), s.Columns[column].Width);
    // Each position is bounded on its own, so -3 becomes 0. Two columns may still end up with the
    // same position, since nothing here makes them distinct.
    for (const TFileGridColumn column : SettingsColumnOrder()) {
        readInt(ini, m, columnKey(column, "_Position"), s.Columns[column].Position);
        s.Columns[column].Position = std::clamp(s.Columns[column].Position, 0, lastPosition);
    }
    for (const TFileGridColumn column : SettingsColumnOrder())
        if (column != colActive)
            readBool(ini, m, columnKey(column, "_Visible"), s.Columns[column].Visible);
    // A list without a file name cannot be read.
    if (!s.Columns[colFileName].Visible && !s.Columns[colFullFileName].Visible)
        s.Columns[colFileName].Visible = true;

    readInt(ini, m, RowHeightKey, s.RowHeight);
    // Clamping follows the read, so it also bounds a value that came from s because the key was
    // missing.
    s.RowHeight = std::clamp(s.RowHeight, MinRowHeight, MaxRowHeight);
    readString(ini, m, ListFontNameKey, s.ListFontName);
    readInt(ini, m, ListFontSizeKey, s.ListFontSize);
    s.ListFontSize = std::clamp(s.ListFontSize, MinListFontSize, MaxListFontSize);
    // A missing key turns the grid lines on, even if s had them off; the other grid switches keep
    // their current value.
    s.GridLines = ini.ReadBool(m, GridLinesKey, true);
    readBool(ini, m, RowIndicatorKey, s.RowIndicator);
    readBool(ini, m, GridFooterKey, s.GridFooter);
    readBool(ini, m, AllowRowMovingKey, s.AllowRowMoving);
    readBool(ini, m, AllowColumnMovingKey, s.AllowColumnMoving);
    readBool(ini, m, OpenFileAfterIconClickKey, s.OpenFileAfterIconClick);
    const QString lastDir = ini.ReadString(m, LastDirKey, QString());
    // The stored folder is tested as it is, without the program folder as base. One that is gone,
    // such as on an unplugged drive, leaves s.LastDir unchanged.
    if (isExistingDir(lastDir))
        s.LastDir = lastDir;
    readBool(ini, m, DragAcceptDirectoriesKey, s.DragAcceptDirectories);
    readString(ini, m, StyleNameKey, s.StyleName);
}

// Fields whose keys are missing from the progress section keep the values s came with.
void ReadProgressSettings(const TVypMemIniFile &ini, TProgressSettings &s)
{
    const QString &p = SettingsProgressSection;
    readBool(ini, p, DontShowEncoderOutputKey, s.DontShowEncoderOutput);
    readInt(ini, p, WidthKey, s.Width);
    readInt(ini, p, HeightKey, s.Height);
    readBool(ini, p, CloseAfterConversionKey, s.CloseAfterConversion);
    readBool(ini, p, AutoScrollMemoToBottomKey, s.AutoScrollMemoToBottom);
}

// Returns an empty string on success and the error text otherwise; exceptions derived from
// std::exception do not reach the caller. With a null progress, the progress section is not
// written.
QString SaveSettingsFile(const QString &fileName, const TMainSettings &main, const TProgressSettings *progress)
{
    try {
        TVypMemIniFile ini(fileName, TTextEncoding::Utf8);
        WriteMainSettings(ini, main);
        if (progress)
            WriteProgressSettings(ini, *progress);
        // The flush comes after both writers, so an exception in either of them skips it.
        ini.UpdateFile();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// A failed load is silent, unlike SaveListFiles, which returns its error: the history is a
// convenience that should not stop the caller.
void LoadListFiles(TAppParams &params)
{
    try {
        LoadListFile(params.ListFile_Directories, params.ArrListOutputDirectories, true);
    } catch (const std::exception &) {
        // An unreadable history leaves the list as it is.
    }
}

QString SaveListFiles(const TAppParams &params)
{
    QDir().mkpath(params.DataDir);
    // The result of mkpath is not used; this test decides instead, and it also catches a plain
    // file that occupies the folder's name.
    if (!QFileInfo(params.DataDir).isDir())
        return QStringLiteral("Cannot create folder \"%1\".").arg(params.DataDir);
    try {
        // The save can fail in two ways, by returning false or by throwing, and both end as a
        // message for the caller.
        if (!SaveListFile(params.ListFile_Directories, params.ArrListOutputDirectories, true, true,
                          QStringLiteral(";\n;List of directories\n;")))
            return QStringLiteral("Cannot create file \"%1\".").arg(params.ListFile_Directories);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

void LoadComboList(QComboBox *comboBox, const QList<TListFileRec> &items)
{
    // The text is taken before clear, which would lose it. It may be typed text that matches no
    // item.
    const QString text = comboBox->currentText();
    comboBox->clear();
    comboBox->setEditText(QString());
    // Inactive entries stay in the list given but are not offered in the box.
    for (const TListFileRec &item : items)
        if (item.Active)
            comboBox->addItem(item.ItemValue);
    // Must follow the loop: adding the first item to an empty combo box makes that item current
    // and shows its text, which would replace what the user had entered.
    if (!text.isEmpty())
        comboBox->setEditText(text);
}
