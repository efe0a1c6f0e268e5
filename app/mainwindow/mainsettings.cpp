/*
 * Moves settings between the settings file and the running main window. MainWindowSettings
 * collects the window's present state into a TMainSettings, and ApplyMainWindowSettings puts such
 * a record back into the controls, the grid and AppParams. Saving writes a fresh snapshot,
 * together with the progress window's values while that window exists. Loading takes a snapshot
 * first, lets the file's keys change it and applies the result. A value added to one direction
 * therefore needs its counterpart in the other.
 */
#include "app/mainwindow/mainsettings.h"

#include "app/encoderpanels/encoderpanels.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/settingscolumn.h"
#include "app/shared/programstate.h"
#include "base/meminifile.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vypfont.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/formprogress.h"
#include "core/visualstyles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>

#include <exception>

namespace {

constexpr int SmallHeaderHeight = 22;
constexpr int LargeHeaderHeight = 34;
constexpr int LargeHeaderFontSize = 14;

// Without a primary screen the result is a default QSize, which is invalid (-1 by -1), so
// ReadMainSettings may receive one.
QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

// Esc closes the main window when the settings file asks for it.
void enableEscExit(TFormMain &form)
{
    // The action must be a direct child of the form under this name, as the result is used without
    // a null check.
    form.findChild<QAction *>(QStringLiteral("actEsc"), Qt::FindDirectChildrenOnly)->setEnabled(true);
}

// The file name is remembered even when no texts are loaded. An empty name leaves the present
// texts as they are.
void loadLanguage(const QString &languageIni)
{
    AppParams.LanguageIni = languageIni;
    if (!AppStrings || languageIni.isEmpty())
        return;
    // English is set first, so that loading starts from the English texts and not from those of
    // the language used before.
    AppStrings->SetEN();
    AppStrings->LoadFromFile(QDir(AppParams.LangDir).filePath(languageIni));
}

} // namespace

void SetFileListFont(TNextGrid &grid, const QString &name, int size)
{
    // Starting from the grid's own font keeps its other attributes, such as weight and style; only
    // family and size change.
    QFont font = grid.font();
    font.setFamily(MapFontFamily(name));
    font.setPointSize(size);
    grid.setFont(font);
    grid.SetHeaderFont(font);
    grid.SetHeaderHeight(size < LargeHeaderFontSize ? SmallHeaderHeight : LargeHeaderHeight);
}

// The result also serves LoadMainWindowSettings as its starting values, so a field left unset here
// would start from the default of TMainSettings instead of the window's state.
TMainSettings MainWindowSettings(const TFormMain &form)
{
    const TEncoderPanels &panels = *form.SettingsPanels();
    const TEncoderSettings encoder = panels.Settings();
    const TNextGrid &grid = *form.Grid();
    TMainSettings s;
    s.LanguageIni = AppParams.LanguageIni;
    s.Maximized = form.isMaximized();
    // Position includes the window frame and size excludes it, which is what move() and resize()
    // expect when the values are applied again.
    s.Left = form.x();
    s.Top = form.y();
    s.Width = form.width();
    s.Height = form.height();
    s.RightPanelCollapsed = SettingsPanelCollapsed;
    s.OutputExists = encoder.OutputExists;
    s.AfterConversion = encoder.AfterConversion;
    s.OutDirMode = encoder.OutDirMode;
    s.OutDir = encoder.OutDir;
    s.KeepFileDates = encoder.KeepDates;
    s.SaveHtml = encoder.SaveHtml;
    s.OutputFilePrefix = encoder.OutputFilePrefix;
    s.OutputFileSuffix = encoder.OutputFileSuffix;
    s.GridLines = grid.GridLines();
    s.RowIndicator = grid.RowIndicator();
    s.GridFooter = grid.ShowFooter();
    s.RowHeight = grid.RowHeight();
    s.AllowRowMoving = grid.AllowRowMoving();
    s.AllowColumnMoving = grid.AllowColumnMoving();
    s.ListFontName = grid.font().family();
    s.ListFontSize = grid.font().pointSize();
    s.FileAnalysis = AppParams.FileAnalysis;
    s.OpenFileAfterIconClick = AppParams.OpenFileAfterIconClick;
    s.LastDir = AppParams.LastDir;
    s.DragAcceptDirectories = AppParams.DragAcceptDirectories;
    s.StylesDir = AppParams.StylesDir;
    s.StyleName = AppParams.StyleName;
    s.HasStyle = VisualStyles != nullptr;
    s.fpOutputExpanded = panels.fpOutput->Expanded();
    s.fpProfileExpanded = form.Profiles().Panel()->Expanded();
    s.fpVideoExpanded = panels.fpVideo->Expanded();
    s.fpAudioExpanded = panels.fpAudio->Expanded();
    s.fpAdditionalExpanded = panels.fpAdditional->Expanded();
    s.SplitChapters = AppParams.SplitChapters;
    // Columns is indexed by the column itself, not by its place in SettingsColumnOrder. Columns
    // missing from that order keep their default record.
    for (const TFileGridColumn column : SettingsColumnOrder())
        s.Columns[column] = {grid.Columns().Width(column), grid.Columns().Position(column), grid.Columns().Visible(column)};
    return s;
}

void ApplyMainWindowSettings(TFormMain &form, const TMainSettings &s)
{
    // Marks the controls as being updated by the program. The rollback restores the previous value
    // on leaving the function, also when an exception is thrown.
    const QScopedValueRollback updating(UpdatingControls, true);
    TEncoderPanels &panels = *form.SettingsPanels();
    TNextGrid &grid = *form.Grid();
    for (auto [panel, expanded] : {std::pair{panels.fpOutput, s.fpOutputExpanded}, std::pair{form.Profiles().Panel(), s.fpProfileExpanded},
                                   std::pair{panels.fpVideo, s.fpVideoExpanded}, std::pair{panels.fpAudio, s.fpAudioExpanded},
                                   std::pair{panels.fpAdditional, s.fpAdditionalExpanded}})
        panel->SetExpanded(expanded);
    // Texts are reloaded only when the language really changes; applying an unchanged snapshot
    // skips the file.
    if (s.LanguageIni != AppParams.LanguageIni)
        loadLanguage(s.LanguageIni);
    form.move(s.Left, s.Top);
    form.resize(s.Width, s.Height);
    // Set after the normal geometry and added to the present state flags, so other flags are kept.
    if (s.Maximized)
        form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.SettingsColumn()->SetCollapsed(s.RightPanelCollapsed);

    // The panels hold more than the settings file's main keys cover, so their present settings are
    // read, eight fields are replaced and the whole is set again. Starting from an empty
    // TEncoderSettings would reset the rest.
    TEncoderSettings encoder = panels.Settings();
    encoder.OutputExists = s.OutputExists;
    encoder.AfterConversion = s.AfterConversion;
    encoder.OutDirMode = s.OutDirMode;
    encoder.OutDir = s.OutDir;
    encoder.KeepDates = s.KeepFileDates;
    encoder.SaveHtml = s.SaveHtml;
    encoder.OutputFilePrefix = s.OutputFilePrefix;
    encoder.OutputFileSuffix = s.OutputFileSuffix;
    panels.SetSettings(encoder);
    AppParams.FileAnalysis = s.FileAnalysis;
    AppParams.SplitChapters = s.SplitChapters;

    // Widths, positions and visibility go in three full passes, so the columns have their
    // positions before the first one is shown or hidden.
    for (const TFileGridColumn column : SettingsColumnOrder())
        grid.Columns().SetWidth(column, s.Columns[column].Width);
    for (const TFileGridColumn column : SettingsColumnOrder())
        grid.Columns().SetPosition(column, s.Columns[column].Position);
    for (const TFileGridColumn column : SettingsColumnOrder())
        grid.Columns().SetVisible(column, s.Columns[column].Visible);
    grid.SetRowHeight(s.RowHeight);
    SetFileListFont(grid, s.ListFontName, s.ListFontSize);
    grid.SetGridLines(s.GridLines);
    grid.SetRowIndicator(s.RowIndicator);
    grid.SetShowFooter(s.GridFooter);
    grid.SetAllowRowMoving(s.AllowRowMoving);
    grid.SetAllowColumnMoving(s.AllowColumnMoving);
    AppParams.OpenFileAfterIconClick = s.OpenFileAfterIconClick;
    AppParams.LastDir = s.LastDir;
    AppParams.DragAcceptDirectories = s.DragAcceptDirectories;
    AppParams.StylesDir = s.StylesDir;
    AppParams.StyleName = s.StyleName;
    form.Profiles().ComboBox()->SetStyleName(s.StyleName);
}

// Later sources override earlier ones: the file's values, then those of the progress window if it
// exists, then the scrolling option, which comes from AppParams in either case.
TProgressSettings ProgressWindowSettings(const QString &iniName)
{
    TProgressSettings s;
    try {
        const TVypMemIniFile ini(iniName, TTextEncoding::Utf8);
        ReadProgressSettings(ini, s);
    } catch (const std::exception &) {
        // An unreadable file is not rewritten either.
    }
    // Only these six values are taken from the window; other keys keep what was read from the
    // file.
    if (FormProgress) {
        s.Left = FormProgress->x();
        s.Top = FormProgress->y();
        s.Width = FormProgress->width();
        s.Height = FormProgress->height();
        s.DontShowEncoderOutput = FormProgress->HideEncoderOutput();
        s.CloseAfterConversion = FormProgress->CloseAfterConversion();
    }
    s.AutoScrollMemoToBottom = AppParams.ScrollProgressToBottom;
    return s;
}

QString SaveMainWindowSettings(const TFormMain &form)
{
    // Worked out even without a progress window, but then a null pointer is passed on in its
    // place.
    const TProgressSettings progress = ProgressWindowSettings(AppParams.IniName);
    return SaveSettingsFile(AppParams.IniName, MainWindowSettings(form), FormProgress ? &progress : nullptr);
}

void LoadMainWindowSettings(TFormMain &form, const QString &programDir)
{
    // Without a file the window and AppParams stay exactly as they are.
    if (!QFileInfo::exists(AppParams.IniName))
        return;
    // Exceptions from reading are not caught here, unlike in ProgressWindowSettings, and reach the
    // caller.
    const TVypMemIniFile ini(AppParams.IniName, TTextEncoding::Utf8);
    THandEditedSettings handEdited;
    // The present value goes in first, so it stands if the reader does not replace it.
    handEdited.AcceptAllMediaFiles = AppParams.AcceptAllMediaFiles;
    ReadHandEditedSettings(ini, handEdited);
    if (handEdited.EscExit)
        enableEscExit(form);
    ReadToolSettings(ini, AppParams, programDir);
    AppParams.AcceptAllMediaFiles = handEdited.AcceptAllMediaFiles;
    // Taken after ReadToolSettings, so that the snapshot includes what that call changed in
    // AppParams. Keys the reader leaves alone then apply the present state again.
    TMainSettings settings = MainWindowSettings(form);
    ReadMainSettings(ini, settings, screenSize(), programDir);
    ApplyMainWindowSettings(form, settings);
}
