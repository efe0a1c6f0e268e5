#pragma once

#include "app/filelist/filegrid.h"
#include "app/settings/skins.h"
#include "app/shared/appimages.h"
#include "base/winsystem.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class TEncoderPanels;
class TFileListAdder;
class TFrameCommands;
class TNextGrid;
class TProfiles;
struct TRunProfile;
class TSettingsColumn;
class TPreviewActions;
class TVypHtmlHint;
class TVypPanel;
class TVypTimer;
struct TVideoFileInfo;

// What a close handler decides (the platform's close actions).
enum TCloseAction : quint8 { caNone, caHide, caFree, caMinimize };

// The main window: the file grid and, around it, the encoder settings. Creating it sets up the
// whole application state in a fixed order (FormCreate); closing it saves what the run leaves
// behind. The shared objects it creates are freed by FreeMainGlobals once the event loop has ended,
// never while code that a close interrupted may still use them.
class TFormMain : public QWidget
{
    Q_OBJECT
public:
    // programDir: the folder of the program's files (the executable's folder).
    explicit TFormMain(const QString &programDir = GetExeDir(), QWidget *parent = nullptr);
    ~TFormMain() override;

    [[nodiscard]] TNextGrid *Grid() const { return ng; }
    [[nodiscard]] TEncoderPanels *SettingsPanels() const { return pnSettings; }
    // The splitter and the settings column with its navigation bar.
    [[nodiscard]] TSettingsColumn *SettingsColumn() const { return m_settingsColumn; }
    // The set-up steps FormCreate has run, in order.
    [[nodiscard]] const QStringList &StartupSteps() const { return m_startupSteps; }
    [[nodiscard]] TVypTimer *SelectionTimer() const { return tmUpdateLastSelectedRow; }
    // Retries a close that waits for a console run to return.
    [[nodiscard]] TVypTimer *ExitTimer() const { return tmExit; }
    // The images of the main and the dark list, each rendered the first time it is asked for: most
    // are shown only by windows and menus that an unattended run never opens.
    [[nodiscard]] const QPixmap &MainImage(TMainImage index) { return pilMain.Image(index); }
    [[nodiscard]] const QPixmap &MainImageDark(TMainImage index) { return pilMainDark.Image(index); }
    // The picture of the tool bar and the menus: from the dark list under a dark style.
    [[nodiscard]] const QPixmap &MainImageFor(TMainImage index) { return m_darkImages ? MainImageDark(index) : MainImage(index); }
    [[nodiscard]] bool UsesDarkImages() const { return m_darkImages; }
    // Gives an action its picture from the list in use; a style that switches lists renews it.
    void setActionImage(QAction *action, TMainImage image);
    // How many images of the main and the dark list have been rendered.
    [[nodiscard]] int RenderedImageCount() const { return pilMain.MadeCount() + pilMainDark.MadeCount(); }
    [[nodiscard]] const QList<QPixmap> &FileIconImages() const { return pilIcons; }
    [[nodiscard]] const TSkinManager &SkinManager() const { return m_skinManager; }
    // The visibility action of a column; null for the columns without one.
    [[nodiscard]] QAction *ColumnVisibleAction(int column) const { return m_colVisibleActions.value(column); }
    [[nodiscard]] QMenu *ColumnsMenu() const { return popColumns; }
    [[nodiscard]] QMenu *GridMenu() const { return popNg; }
    [[nodiscard]] QMenuBar *MenuBar() const { return tbMenu; }
    [[nodiscard]] QToolBar *MainToolBar() const { return tbMain; }
    [[nodiscard]] TVypPanel *GridPanel() const { return pnGridBg; }
    [[nodiscard]] TFileListAdder &FileListAdder() const { return *m_fileListAdder; }
    [[nodiscard]] TProfiles &Profiles() const { return *m_profiles; }
    [[nodiscard]] TFrameCommands &FrameCommands() const { return *m_frame; }

    // The settings file: written at close, read while the window is created.
    [[nodiscard]] QString SaveSettingsToIni();
    // Adds the files, lists and folders named on the command line, once. The window's creation only
    // takes them in, so that the program can show the window first and the adding shows its progress.
    void AddRunInputs();
    void LoadSettingsFromIni();
    // Whether a profile that the command line names was not found or could not be used as it is
    // (the window has said why): an automatic conversion must not run with other settings.
    [[nodiscard]] bool RunProfileRefused() const { return m_runProfileRefused; }
    // The ffmpeg that -FFMPEG= names when it is not there (and no later argument named one that is).
    [[nodiscard]] const QString &MissingNamedFFmpeg() const { return m_missingNamedFFmpeg; }
    // Says in a box, when the command line named an ffmpeg that is not there, which ffmpeg the
    // window uses in its place (or that there is none).
    void ReportMissingNamedFFmpeg();
    [[nodiscard]] TPreviewActions &Previews() const { return *m_previews; }
    [[nodiscard]] const QString &ProgramDir() const { return m_programDir; }

    void FormClose(TCloseAction &action);
    void CalcFooter();
    // The enabled states of the file-list actions and the settings, the caption without a selected
    // row, and the footer.
    void InitControls();
    // Row selection: remembers the row and restarts the 500 ms follow-up.
    void ngSelectCell(int column, int row);
    // The follow-up of a row selection (the window caption and the windows that show the row).
    void ngUpdateRowFileInfo(int row);
    // Check marks of the column-visibility actions from the columns; nothing while controls are filled.
    void InitColVisibleActions();
    // A click in the icon column opens the row's file with the desktop (when the option is on).
    void ngCellClick(int column, int row);
    // Shows the command lines of the selected row: the menu toggles the window (nothing more when it
    // is then hidden), the grid's selection only refreshes it.
    void actShowCmdLineExecute(bool fromGrid);
    // The five flip panels of the settings column disabled or enabled (a conversion runs).
    void DisableFlipPanels();
    void EnableFlipPanels();

    // The lock of the window during a conversion (TFrameCommands).
    void DisableAll();
    void EnableAll();
    void CloseAllSecondaryForms();
    void RepaintComboBoxes();
    void UpdateInitialFolders(const QString &dir);
    // The look of the visual style styleName (AppParams.StyleName holds the same name): its colour
    // set on the self-drawn controls, its toolbar skin, image list and hint colours.
    void SetStyleColors(const QString &styleName);
    // Every caption, hint, menu, column title and translatable item of the window from AppStrings
    // (at creation and after a language change). Selections and typed values stay.
    void SetLang();

Q_SIGNALS:
    // The close was accepted: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void CheckIniFile();
    void InitLang();
    void PrepareSkins();
    void PrepareControls();
    void PrepareImageList_Dark();
    void ParseRunParams();
    // Loads the profiles the command line names; returns why each that was not found or could not
    // be used as it is failed.
    [[nodiscard]] QStringList loadRunProfiles(const QList<TRunProfile> &profiles);
    void tmExitTimer();
    void tmUpdateLastSelectedRowTimer();
    void createControls();
    void createGridActions();
    void createMenus();
    // Fills the shown file information window for the file (read first) or from its facts; request is
    // the window's ticket, taken before the read.
    void showFileInfo(const QString &fileName);
    void showFileInfo(const QString &fileName, const TVideoFileInfo &facts, quint64 request);
    void setPreviewImages();
    void useDarkImages(bool dark);
    [[nodiscard]] TFileRowLook fileRowLook() const;
    QAction *addWindowAction(const QString &name, const QString &caption, const QKeySequence &shortcut,
                             const std::function<void()> &work);
    [[nodiscard]] QMenu *createColumnsMenu(const QString &title, QWidget *parent);
    void step(const QString &name);

    QString m_programDir;
    QStringList m_startupSteps;
    int m_lastSelectedRow = -1;
    TVypPanel *pnGridBg = nullptr;
    TNextGrid *ng = nullptr;
    TEncoderPanels *pnSettings = nullptr;
    TFrameCommands *m_frame = nullptr;
    TSettingsColumn *m_settingsColumn = nullptr;
    TVypTimer *tmExit = nullptr;
    TVypTimer *tmUpdateLastSelectedRow = nullptr;
    TLazyImageList pilMain;
    TLazyImageList pilMainDark;
    bool m_darkImages = false;
    std::optional<TFileRowLook> m_styleRowLook; // empty under the system look
    // The actions of the tool bar and the menus with their pictures from the image list.
    QList<QPair<QAction *, TMainImage>> m_actionImages;
    QList<QPixmap> pngList;
    QList<QPixmap> pilIcons;
    TSkinManager m_skinManager;
    QHash<int, QAction *> m_colVisibleActions;
    QMenu *popColumns = nullptr;
    QMenu *popNg = nullptr;
    QMenuBar *tbMenu = nullptr;
    QToolBar *tbMain = nullptr;
    TPreviewActions *m_previews = nullptr;
    TVypHtmlHint *m_htmlHint = nullptr;
    QAction *actShowCmdLine = nullptr;
    std::unique_ptr<TFileListAdder> m_fileListAdder;
    QStringList m_runInputs; // named on the command line, not added yet
    bool m_runProfileRefused = false;
    QString m_missingNamedFFmpeg;
    TProfiles *m_profiles = nullptr;
};

extern TFormMain *FormMain;

// Frees what the main window created for the whole run (AppStrings, the file-icon cache, the
// console output list). Called after the event loop has ended.
void FreeMainGlobals();
