/*
 * Builds the main window and ties its grid, settings panels, menus, previews and helper windows
 * together. Construction has two stages: createControls makes the widgets and actions, then
 * FormCreate fills the global state, reads the last profile, the settings and the run parameters,
 * and applies texts and colours. InitControls is the common refresh after commands, edits and
 * selections. Selecting a row updates the controls at once and leaves reading the file to a
 * one-shot timer. Closing goes through FormClose, which refuses during a conversion, waits for
 * console children by timer, and then saves. The globals ConversionRunning and UpdatingControls
 * hold back work that would disturb a run or react to the program's own changes.
 */
#include "app/mainwindow/formmain.h"

#include "app/conversion/previews.h"
#include "app/encoderpanels/encoderpanels.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/filelist/filefacts.h"
#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "app/mainwindow/conversionwindows.h"
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/framecommands.h"
#include "app/mainwindow/mainmenus.h"
#include "app/mainwindow/mainsettings.h"
#include "app/mainwindow/mainwindowstyle.h"
#include "app/mainwindow/settingscolumn.h"
#include "app/mainwindow/windowlooks.h"
#include "app/settings/languages.h"
#include "app/settings/profiles.h"
#include "app/shared/appimages.h"
#include "app/shared/programstate.h"
#include "app/shared/runparams.h"
#include "base/conversion.h"
#include "base/exceptionguard.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/meminifile.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"
#include "base/specialfolders.h"
#include "components/gridheader.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vypfont.h"
#include "components/vyphtmlhint.h"
#include "components/vyppanel.h"
#include "components/vyppngbutton.h"
#include "components/vyptimer.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/consolerunner.h"
#include "core/fileicons.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/mediafiles.h"
#include "core/stylecolors.h"
#include "core/types.h"
#include "core/visualstyles.h"
#include "fileinfo/formfileinfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <utility>

TFormMain *FormMain = nullptr;

namespace {

// ExitInterval spaces the retries of a close that waits for a console run;
// SelectionFollowUpInterval is the pause between selecting a row and reading its file.
constexpr int ExitInterval = 200;
constexpr int SelectionFollowUpInterval = 500;
constexpr int HintHidePauseMs = 10000;
constexpr int HintFontHeight = -12; // a character height of 12 pixels

// A one-shot timer, stopped until started.
TVypTimer *oneShotTimer(QObject *owner, quint32 interval)
{
    // With a repeat count of 1 the timer fires once per start, so a handler that wants another
    // round, as tmExitTimer does, has to start it again.
    auto *timer = new TVypTimer(owner);
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->SetRepeatCountLimit(1);
    return timer;
}

// The monospace font of the reports: the first installed of the design's choices.
TFontParams monospaceFont()
{
    const QStringList families = QFontDatabase::families();
    // Names are compared without regard to case. With both Fira Mono and Consolas installed, the
    // first wins at size 9; with neither, Courier New is taken unchecked and left to the system's
    // font matching.
    const auto installed = [&](const char *name) { return families.contains(QLatin1StringView(name), Qt::CaseInsensitive); };
    TFontParams font;
    if (installed("Fira Mono")) {
        font.Name = QStringLiteral("Fira Mono");
        font.Size = 9;
    } else if (installed("Consolas")) {
        font.Name = QStringLiteral("Consolas");
        font.Size = 10;
    } else {
        font.Name = QStringLiteral("Courier New");
        font.Size = 9;
    }
    return font;
}

} // namespace

// The dark list makes its images out of pilMain, so it depends on that list staying filled.
// createControls has to run before FormCreate, which uses the panels, the frame commands and the
// profiles without checking for null.
TFormMain::TFormMain(const QString &programDir, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_programDir(programDir),
      pilMain(MainImageCount, [](int index) { return RenderMainImage(TMainImage(index)); }),
      pilMainDark(MainImageCount,
                  [this](int index) { return QPixmap::fromImage(DarkListImage(pilMain.Image(index).toImage())); })
{
    setObjectName(QStringLiteral("FormMain"));
    createControls();
    // A set-up that fails never reaches the destructor: the cache over this window's image list
    // goes with the window all the same.
    auto freeFileIcons = qScopeGuard([] { FileIcons.reset(); });
    FormCreate();
    // Nothing after this point can fail, so the destructor takes over releasing the cache.
    freeFileIcons.dismiss();
}

TFormMain::~TFormMain()
{
    // The cache fills this window's image list: it cannot outlive it.
    FileIcons.reset();
}

// The order matters: the settings column is given the grid panel, the settings panels and the
// profile panel, so they are made before it, and createMenus comes after the actions because it
// looks them up by name. Captions come from CurrentAppStrings(), as FormCreate sets up AppStrings
// only afterwards; SetLang renews them later.
void TFormMain::createControls()
{
    pngList = NavigationImages();
    pnGridBg = new TVypPanel(this);
    pnGridBg->setObjectName(QStringLiteral("pnGridBg"));
    ng = new TNextGrid(pnGridBg);
    ng->setObjectName(QStringLiteral("ng"));
    SetupFileGrid(*ng);
    auto *gridLayout = new QVBoxLayout(pnGridBg);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(ng);
    SetDesignedGridPanelLook(*pnGridBg);
    pnSettings = new TEncoderPanels(this);
    m_profiles = new TProfiles(this, *pnSettings);
    m_settingsColumn = new TSettingsColumn(*this, {pnGridBg, pnSettings, m_profiles->Panel()}, pngList, CurrentAppStrings().Main);
    m_settingsColumn->OnInitControls = [this] { InitControls(); };
    m_settingsColumn->OnCollapsedChange = [](bool collapsed) { SettingsPanelCollapsed = collapsed; };
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbMain);
    // The stretch factor of 1 gives the body the height that the tool bar leaves.
    layout->addWidget(m_settingsColumn->Body(), 1);

    tmExit = oneShotTimer(this, ExitInterval);
    tmExit->OnTimer = [this](void *) { tmExitTimer(); };
    tmUpdateLastSelectedRow = oneShotTimer(this, SelectionFollowUpInterval);
    tmUpdateLastSelectedRow->OnTimer = [this](void *) { tmUpdateLastSelectedRowTimer(); };

    setAcceptDrops(true);
    m_fileListAdder = std::make_unique<TFileListAdder>(*ng);
    m_fileListAdder->OnListChanged = [this] { InitControls(); };
    new TFileDropFilter(this, *m_fileListAdder);
    CreateFileListActions(this, *m_fileListAdder);
    CreateConversionActions(*this);
    createGridActions();
    m_frame = new TFrameCommands(*this);
    // The output folder's commands of the menu follow the folder mode, as its buttons do.
    connect(pnSettings->cbOutDirMode, &QComboBox::currentIndexChanged, this, [this] {
        // The flag is set while the program itself fills controls; the refresh is then left out.
        if (!UpdatingControls)
            m_frame->InitControls();
    });
    m_frame->OnShowFileInfo = [this](const QString &fileName) { showFileInfo(fileName); };
    // The previews get functions, not values, so a preview started later uses the settings and
    // program paths of that moment.
    m_previews = new TPreviewActions(this, *ng, {[this] { return pnSettings->Settings(); },
                                                 [this] { return GetFFmpegPath(AppParams, m_programDir); },
                                                 [this] { return GetFFplayPath(AppParams, m_programDir); },
                                                 [] { return GetPreviewBatFileName(); }});
    setPreviewImages();
    // The inner guard keeps an exception of the command from spreading, so the InitControls that
    // addWindowAction appends still runs.
    actShowCmdLine = addWindowAction(QStringLiteral("actShowCmdLine"), CurrentAppStrings().Main.actShowCmdLine, {},
                                     [this] { GuardExceptions([this] { actShowCmdLineExecute(false); }); });
    createMenus();
    ng->OnSelectCell = [this](void *, int column, int row) { ngSelectCell(column, row); };
    ng->OnCellClick = [this](void *, int column, int row) { ngCellClick(column, row); };
    ng->OnAfterEdit = [this](void *, int, int) { InitControls(); };
    // The look is fetched inside the callback instead of being captured, so a change of style or
    // palette shows with the next repaint.
    ng->OnCellColoring = [this](void *, int column, int row, TColor &cellColor, TColor &gridColor, TCellState state) {
        ColorFileGridCell(*ng, fileRowLook(), column, row, state & csSelected, cellColor, gridColor);
    };
    ng->OnCellFormating = [this](void *, int column, int row, TColor &textColor, bool &bold, TCellState state) {
        FormatFileGridCell(*ng, fileRowLook(), column, row, state & csSelected, textColor, bold);
    };
    // A row that moved or went away before the follow-up is not read: its index now means another row.
    const auto forgetSelection = [this] { m_lastSelectedRow = -1; };
    // -1 is no valid row: unless another row is selected first, a pending follow-up stops in
    // ngUpdateRowFileInfo, and the next InitControls puts the plain caption back in the title.
    TGridModel *model = &ng->Model();
    connect(model, &QAbstractItemModel::rowsRemoved, this, forgetSelection);
    connect(model, &QAbstractItemModel::rowsMoved, this, forgetSelection);
    connect(model, &QAbstractItemModel::modelReset, this, forgetSelection);
    connect(model, &QAbstractItemModel::layoutChanged, this, forgetSelection);
}

QAction *TFormMain::addWindowAction(const QString &name, const QString &caption, const QKeySequence &shortcut,
                                    const std::function<void()> &work)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The closure holds a copy of work and runs it before the refresh, which therefore sees the
    // list as the command left it. If work throws, InitControls is skipped.
    connect(action, &QAction::triggered, this, [this, work] {
        work();
        InitControls();
    });
    // Qt needs an action to belong to a widget for its shortcut to work, so the action is added to
    // the window whether or not a button or menu shows it.
    addAction(action);
    return action;
}

void TFormMain::setActionImage(QAction *action, TMainImage image)
{
    action->setIcon(MainImageFor(image));
    // Remembered so that useDarkImages can renew the picture when the image list changes.
    m_actionImages.append({action, image});
}

// The previews take their two images from a list in the main list's order.
void TFormMain::setPreviewImages()
{
    // The list has MainImageCount places, of which two are filled; the others stay null pixmaps,
    // which keeps the indexes equal to those of the main list.
    QList<QPixmap> previewImages(MainImageCount);
    for (const TMainImage index : {miPreviewFilters, miPreviewEncoding})
        previewImages[index] = MainImageFor(index);
    m_previews->SetImages(previewImages);
}

void TFormMain::useDarkImages(bool dark)
{
    if (dark == m_darkImages)
        return;
    // Actions without a picture are passed over in the loop below: their menu has not opened yet,
    // and it fetches the picture through MainImageFor when it does.
    m_darkImages = dark;
    for (const auto &[action, image] : std::as_const(m_actionImages))
        if (!action->icon().isNull())
            action->setIcon(MainImageFor(image));
    pnSettings->btnExplore->setIcon(MainImageFor(miExploreOutDir));
    pnSettings->btnEditOutputDirList->setIcon(MainImageFor(miEditOutputDirList));
    setPreviewImages();
}

TFileRowLook TFormMain::fileRowLook() const
{
    // A row look set by a visual style wins; otherwise the look is worked out from the palette the
    // grid has at the moment of the call.
    return m_styleRowLook ? *m_styleRowLook : FileRowLookFor(ng->palette());
}

void TFormMain::SetStyleColors(const QString &styleName)
{
    const TStyleColors colors = StyleColorsFor(styleName, AppColors);
    AppParams.DarkStyle = IsDarkStyle(AppParams.StyleName);
    // ApplyMainWindowStyle gets the widgets and two callbacks in one structure, so it can colour
    // the window without access to its private members.
    TMainWindowStyleParts parts;
    parts.Grid = ng;
    parts.GridPanel = pnGridBg;
    parts.Panels = pnSettings;
    parts.ProfilePanel = m_profiles->Panel();
    parts.Hint = m_htmlHint;
    parts.Skins = &m_skinManager;
    parts.ToolBar = tbMain;
    parts.MenuBar = tbMenu;
    parts.Splitter = m_settingsColumn->Splitter();
    parts.UseDarkImages = [this](bool dark) { useDarkImages(dark); };
    parts.StyleSettingsColumn = [this](const TSettingsColumnStyle &look) {
        m_settingsColumn->SetStyleLook(look.WindowsStyle, look.DarkStyle, look.CarbonStyle);
        m_settingsColumn->SetSeparatorColor(look.SeparatorColor);
    };
    // The system look follows the palette; a visual style draws the rows with its own colours.
    m_styleRowLook.reset();
    // Settled before ApplyMainWindowStyle, because the grid's colouring callbacks read it through
    // fileRowLook when cells are painted. An empty value means that the palette decides.
    if (!IsWindowsStyle(styleName))
        m_styleRowLook = StyleFileRowLook(styleName, colors, AppColors[scsWindows]);
    ApplyMainWindowStyle(styleName, colors, parts);
    m_profiles->SetStyleColors(styleName);
}

void TFormMain::createMenus()
{
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    // The picture lookup is passed as a function, since a menu fetches its pictures when it opens
    // and the dark list may be in use by then.
    tbMenu = CreateMainMenuBar(*this, createColumnsMenu(texts.mnuColumns, this), texts,
                               [this](TMainImage index) { return MainImageFor(index); });
    // The menus give their actions pictures when they first open; a switch of the image list
    // renews those given so far.
    for (const TMainMenu &menu : MainMenus())
        for (const TMainMenuEntry &entry : menu.Entries)
            if (entry.Image != MainImageCount)
                if (auto *action = findChild<QAction *>(entry.ActionName, Qt::FindDirectChildrenOnly))
                    m_actionImages.append({action, entry.Image});
    layout()->setMenuBar(tbMenu);

    // The everyday commands; the previews keep their buttons, whose menus choose where a preview starts.
    tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // An empty name stands for a separator, and the MainImageCount beside it means no picture.
    const std::pair<const char *, TMainImage> commands[]{{"actAddFiles", miAddFiles},
                                                         {"actAddFolder", miAddFolder},
                                                         {"", MainImageCount},
                                                         {"actConvert", miConvert},
                                                         {"actSaveBAT", miSaveScript},
                                                         {"", MainImageCount}};
    for (const auto &[name, image] : commands) {
        if (!*name) {
            tbMain->addSeparator();
            continue;
        }
        // The lookup covers direct children and its result is used unchecked: an action named in
        // this table must have been created before createMenus runs.
        QAction *action = findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        setActionImage(action, image);
        tbMain->addAction(action);
    }
    tbMain->addWidget(m_previews->PreviewFiltersButton());
    tbMain->addWidget(m_previews->PreviewEncodingButton());
    setActionImage(actShowCmdLine, miCommandLine);
    tbMain->addAction(actShowCmdLine);
    tbMain->addSeparator();
    QToolButton *stayOnTop = m_frame->StayOnTopButton();
    setActionImage(stayOnTop->defaultAction(), miStayOnTop);
    tbMain->addWidget(stayOnTop);
    pnSettings->btnExplore->setIcon(MainImageFor(miExploreOutDir));
    pnSettings->btnEditOutputDirList->setIcon(MainImageFor(miEditOutputDirList));

    // The columns menu is made anew for the context menu, but it shows the same QAction objects as
    // the one in the menu bar, so a tick set in one appears in the other.
    popNg = CreateGridMenu(*this, createColumnsMenu(texts.mnuColumns, this), texts,
                           [this](TMainImage index) { return MainImageFor(index); });
    connect(popNg, &QMenu::aboutToShow, this, &TFormMain::InitColVisibleActions);
    ng->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport does
    // the mapping; mapping through the view itself would be off by its frame and margins.
    connect(ng->View(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popNg->popup(ng->View()->viewport()->mapToGlobal(at)); });
}

QMenu *TFormMain::createColumnsMenu(const QString &title, QWidget *parent)
{
    auto *menu = new QMenu(title, parent);
    for (const int column : ColumnMenuOrder()) {
        // A negative entry in the order marks a separator, the others are column numbers. Their
        // actions must already be in m_colVisibleActions, or value() would hand the menu a null
        // action.
        if (column < 0)
            menu->addSeparator();
        else
            menu->addAction(m_colVisibleActions.value(column));
    }
    connect(menu, &QMenu::aboutToShow, this, &TFormMain::InitColVisibleActions);
    return menu;
}

void TFormMain::createGridActions()
{
    for (const int column : ColumnMenuOrder()) {
        if (column < 0)
            continue;
        auto *action = new QAction(ColumnActionCaption(column), this);
        action->setObjectName(ColumnActionName(column));
        action->setCheckable(true);
        // triggered comes from the user's choice, not from setChecked, so InitColVisibleActions
        // can set the ticks without changing the columns in return.
        connect(action, &QAction::triggered, this, [this, column](bool checked) { ng->Columns().SetVisible(column, checked); });
        m_colVisibleActions.insert(column, action);
    }
    // Made after the loop, as the menu is built from the actions inserted there.
    popColumns = createColumnsMenu(QString(), this);
    ng->Header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ng->Header(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popColumns->popup(ng->Header()->mapToGlobal(at)); });

    // The grid's commands; its context menu gathers them with the others once every command exists.
    addWindowAction(QStringLiteral("actRemoveChecked"), QStringLiteral("Remove checked files from list"), {},
                    [this] { RemoveCheckedRows(*ng); });
    addWindowAction(QStringLiteral("actClearFileList"), QStringLiteral("Clear file list"), {}, [this] { ClearFileList(*ng); });
    addWindowAction(QStringLiteral("actCheckAll"), QStringLiteral("Check all"), QKeySequence(QStringLiteral("Ctrl+A")),
                    [this] { SetAllChecked(*ng, true); });
    addWindowAction(QStringLiteral("actUncheckAll"), QStringLiteral("Uncheck all files"), {}, [this] { SetAllChecked(*ng, false); });
    addWindowAction(QStringLiteral("actInvertSelection"), QStringLiteral("Invert selection"), QKeySequence(QStringLiteral("Ctrl+I")),
                    [this] { InvertChecks(*ng); });
    addWindowAction(QStringLiteral("actCheckSelected"), QStringLiteral("Check selected files"), {},
                    [this] { SetSelectedChecked(*ng, true); });
    addWindowAction(QStringLiteral("actUncheckSelected"), QStringLiteral("Uncheck selected files"), {},
                    [this] { SetSelectedChecked(*ng, false); });
}

void TFormMain::InitColVisibleActions()
{
    if (UpdatingControls)
        return;
    // The grid's columns decide and the ticks follow: this runs as a columns menu opens, so a
    // visibility changed elsewhere shows correctly.
    for (auto it = m_colVisibleActions.cbegin(); it != m_colVisibleActions.cend(); ++it)
        it.value()->setChecked(ng->Columns().Visible(it.key()));
}

void TFormMain::ngCellClick(int column, int row)
{
    if (column != colIcon || !AppParams.OpenFileAfterIconClick)
        return;
    const QString fileName = GetNgFullFileName(ng->Model(), row);
    // A file that has gone since it was listed is skipped without a message. The path is made
    // absolute, because a local-file URL built from a relative path would not lead to the file.
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        PlatformServices::instance().openOrTell(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()), this);
}

void TFormMain::step(const QString &name)
{
    // FormCreate and its helpers record a step's name before starting it, so after a failure the
    // last entry tells how far the start had come.
    m_startupSteps.append(name);
}

// The order of the steps carries dependencies: the parameters come before the paths looked up from
// them, AppStrings exists before InitLang works on it, and the lists are loaded before the
// controls that show them. The last profile, the saved settings and the run parameters follow in
// that order, so that the later source wins.
void TFormMain::FormCreate()
{
    // Every tooltip of the program shows as a marked-up hint.
    step(QStringLiteral("HtmlHint"));
    m_htmlHint = new TVypHtmlHint(this);
    TFont hintFont;
    hintFont.SetName(QStringLiteral("Segoe UI"));
    hintFont.SetSize(HintFontHeight);
    m_htmlHint->SetFont(hintFont);
    m_htmlHint->SetHintHidePause(HintHidePauseMs);
    step(QStringLiteral("TrayIcon"));
    m_frame->TrayIcon()->setIcon(QApplication::windowIcon());
    step(QStringLiteral("InitStyleColorSets"));
    InitStyleColorSets(AppColors);

    step(QStringLiteral("Size"));
    setMinimumSize(600, 400);
    resize(1045, 676);

    StayOnTopActive = false;
    SettingsPanelCollapsed = false;
    AppClosing = false;
    DesktopShortcutName = QStringLiteral("Kavrin.lnk");

    step(QStringLiteral("InitAppParams"));
    InitAppParams(AppParams, m_programDir);
    AppParams.ffmpeg = GetFFmpegPath(AppParams, m_programDir);
    AppParams.ffplay = GetFFplayPath(AppParams, m_programDir);
    AppParams.ffprobe = GetFFprobePath(AppParams, m_programDir);
    AppParams.MediaInfoDll = GetMediaInfoDllPath(AppParams, m_programDir);
    AppParams.ScrollProgressToBottom = true;
    AppParams.StyleName = QStringLiteral("Windows");
    AppParams.AcceptAllMediaFiles = true;
    m_frame->TrayIcon()->setToolTip(QStringLiteral("Kavrin"));

    step(QStringLiteral("AppStrings"));
    AppStrings = std::make_unique<TAppStrings>();
    step(QStringLiteral("FileIcons"));
    FileIcons = std::make_unique<TFileIcons>(pilIcons, -1);
    ChapterIconIndex = FileIcons->AddIcon(QStringLiteral(".CHAPTER"), ChapterIcon());
    ng->SetImages(pilIcons);

    step(QStringLiteral("GetPreviewBatFileName"));
    // FormClose deletes the file of this name if a preview has left one.
    AppParams.BatPreview = GetPreviewBatFileName();
    FFmpegOutput.clear();
    // On Linux the task bar shows the window's title: it is the application's title too.
    setWindowTitle(AppCaption());

    CheckIniFile();
    InitLang();
    step(QStringLiteral("LoadListFiles"));
    LoadListFiles(AppParams);
    PrepareSkins();
    PrepareControls();
    PrepareImageList_Dark();
    // ffmpeg ships no help file on Linux: the one written from its "-h long" goes to the user's cache.
    pnSettings->SetInfoFiles(AppParams.AudioBitratesTxt, [this] { return GetFFmpegPath(AppParams, m_programDir); },
                             QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    pnSettings->SetDefaultParams(AppStrings->Main.Auto);
    InitControls();
    // The profile dialogs open in the profiles folder by themselves; the other dialogs start here.
    UpdateInitialFolders(m_programDir);
    step(QStringLiteral("VisualStyles"));
    VisualStyles = std::make_unique<TVisualStyles>(AppParams.StylesDir, this);

    step(QStringLiteral("ProfilesDir"));
    QDir().mkpath(AppParams.ProfilesDir); // a failure is ignored
    // The settings file is read after the last session's profile: saved window settings win.
    step(QStringLiteral("LoadLastProfile"));
    // Guarded apart from the settings below: a profile that fails to load does not keep the
    // settings file from being read.
    GuardExceptions([this] { m_profiles->LoadProfileOrWarn(AppParams.LastProfileFile); });
    step(QStringLiteral("LoadSettingsFromIni"));
    GuardExceptions([this] { LoadSettingsFromIni(); });
    step(QStringLiteral("SetLang"));
    SetLang();
    pnSettings->InitControls();
    step(QStringLiteral("GetProfiles"));
    m_profiles->GetProfiles();
    step(QStringLiteral("SetStyleColors"));
    // The colours are those of the style that SwitchVisualStyle returns, not simply of the name
    // asked for.
    SetStyleColors(SwitchVisualStyle(AppParams.StyleName));
    ParseRunParams();

    step(QStringLiteral("CalcFooter"));
    CalcFooter();
    step(QStringLiteral("tmFixControlPos"));
    m_settingsColumn->FixControlPosTimer()->Start();
}

void TFormMain::CheckIniFile()
{
    step(QStringLiteral("CheckIniFile"));
    FirstRun = true;
    // FirstRun is true beforehand, so a missing file counts as a first run, and so does one that
    // cannot be opened, since the exception leaves the value as it was. InitLang is given the
    // result, which is why FormCreate calls this first.
    if (!QFileInfo::exists(AppParams.IniName))
        return;
    try {
        const TVypMemIniFile ini(AppParams.IniName, TTextEncoding::Utf8);
        FirstRun = ini.ReadBool(QStringLiteral("MAIN"), QStringLiteral("Left"), FirstRun);
    } catch (const EFOpenError &) {
        // An unreadable file counts as none; LoadSettingsFromIni, which reads it next, reports it.
    }
}

// The problem comes back as text; FormClose collects it and drops empty answers before it warns.
QString TFormMain::SaveSettingsToIni()
{
    return SaveMainWindowSettings(*this);
}

void TFormMain::InitLang()
{
    step(QStringLiteral("InitLang"));
    ::InitLang(AppParams, *AppStrings, FirstRun, QLocale::system());
}

void TFormMain::SetLang()
{
    // New texts can set off change handlers; with the flag up, a handler such as the one of
    // cbOutDirMode leaves out its refresh. The rollback restores the former value on every way
    // out, an exception included, so nested use does not clear the flag too early.
    const QScopedValueRollback updating(UpdatingControls, true);
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    SetMainMenuTexts(*tbMenu, *popNg, texts);
    m_profiles->SetLang(texts);
    pnSettings->SetLang(texts);
    // After the panels: the column fits their new captions.
    m_settingsColumn->SetLang(texts);
    m_previews->SetLang();
    SetFileGridTitles(*ng, texts);
    for (auto it = m_colVisibleActions.cbegin(); it != m_colVisibleActions.cend(); ++it)
        it.value()->setText(ColumnActionCaption(it.key(), texts));
    m_frame->SetLang(texts);
    AppParams.AcceptAllMediaFiles = true;
    RepaintComboBoxes();
}

void TFormMain::LoadSettingsFromIni()
{
    LoadMainWindowSettings(*this, m_programDir);
}

void TFormMain::PrepareSkins()
{
    step(QStringLiteral("PrepareSkins"));
    // A skin that cannot be read is reported on stderr and the loop goes on with the next one, so
    // a bad resource does not stop the start.
    for (const QString &name : SkinResourceNames())
        if (const QString problem = AddSkinFromResource(m_skinManager, name); !problem.isEmpty())
            std::fprintf(stderr, "Kavrin: %s; the look keeps the skins that were read.\n", qPrintable(problem));
    m_skinManager.SelectSkin(QStringLiteral("main"));
}

void TFormMain::PrepareControls()
{
    step(QStringLiteral("PrepareControls"));
    const QScopedValueRollback updating(UpdatingControls, true);
    // The settings panels fill their fixed lists, and the settings column makes its separators and
    // navigation bar, when they are created.
    AppParams.MonospaceFont = monospaceFont();
    QFont gridFont(MapFontFamily(QStringLiteral("Segoe UI")));
    gridFont.setPointSize(8);
    ng->setFont(gridFont);
    ng->SetHeaderFont(gridFont);
    SetPngButtonFonts(*pnSettings->btnBrowseOutDir, font().family(), font().pointSize());
    for (TVyNxFlipPanel *panel : {pnSettings->fpOutput, pnSettings->fpVideo, pnSettings->fpAudio, pnSettings->fpAdditional,
                                  m_profiles->Panel()})
        SetDesignedFlipPanelLook(*panel);
    CompleteWindowsStyleColors(AppColors[scsWindows], ng->Columns()[colNo], *pnSettings->fpAudio,
                               *m_settingsColumn->Splitter());
    CompleteFileInfoStyleColors(AppColors[scsWindows]);
    // A data list that cannot be read is reported, and the designed entries stay in its place.
    std::optional<QStringList> prefixes;
    // Both stay without a value when their file cannot be read, which differs from a file read
    // with no entries. The two reads are guarded one by one, so a failure of the first leaves the
    // second unaffected.
    std::optional<QStringList> suffixes;
    GuardExceptions([&prefixes] { prefixes = LoadFileNameAffixEntries(AppParams.FileNamePrefixTxt); });
    GuardExceptions([&suffixes] { suffixes = LoadFileNameAffixEntries(AppParams.FileNameSuffixTxt); });
    pnSettings->SetFileNameAffixItems(prefixes, suffixes);
    // The output folder starts as the desktop, offered beside the history.
    const QString outDir = pnSettings->cbOutDir->currentText();
    pnSettings->cbOutDir->setEditText(GetDesktopDir());
    LoadComboList(pnSettings->cbOutDir, AppParams.ArrListOutputDirectories);
    // A folder that was already in the box is put back after the list is loaded; otherwise the box
    // stays as the lines above left it.
    if (!outDir.isEmpty())
        pnSettings->cbOutDir->setEditText(outDir);
    QStringList resolutions;
    // GuardExceptions returns false when the work threw; the built-in lines then take the place of
    // the file's.
    if (!GuardExceptions([&resolutions] { resolutions = LoadResolutionEntries(AppParams.ResolutionTxt); }))
        resolutions = ResolutionEntries(BuiltInResolutionLines());
    pnSettings->SetResolutionItems(AppStrings->Main.Auto, AppStrings->Main.Custom, resolutions);
}

// The run parameters win over the saved settings: they are applied last.
void TFormMain::ParseRunParams()
{
    step(QStringLiteral("ParseRunParams"));
    const TParsedRunParams run = ::ParseRunParams(ProgramRunArguments(), QDir::currentPath(), AppParams.ProfilesDir);
    ReportRunParamProblems(run);
    ApplyRunParams(run, AppParams);
    const TRunParams &runParams = AppParams.RunParams;
    // The profiles are loaded before SaveHtml is applied further down, so that parameter wins over
    // what a profile sets.
    if (const QStringList problems = loadRunProfiles(run.Profiles); !problems.isEmpty()) {
        m_runProfileRefused = true;
        QString text = problems.join(QStringLiteral("\n\n"));
        if (runParams.bAutoConvert)
            text += QStringLiteral("\n\n") + FormatLangStr(AppStrings->Main.AutoConvertProfileRefused, {}, {});
        // A message box waits for an answer, so it is used where the run parameters let errors be
        // shown; otherwise the text goes out through ReportRunParamProblem.
        if (RunShowsErrors(runParams))
            WinMsgWarning(text, QStringLiteral("Kavrin"), this);
        else
            ReportRunParamProblem(text);
    }
    m_missingNamedFFmpeg = run.MissingFFmpeg;
    // An automatic run refuses to convert without it, and says so itself.
    if (!runParams.bAutoConvert)
        ReportMissingNamedFFmpeg();
    // SaveHtml is optional: without the parameter the setting keeps its value. Settings are handed
    // over as a whole, so the present ones are fetched, one field is changed and they are set
    // again.
    if (run.SaveHtml) {
        TEncoderSettings settings = pnSettings->Settings();
        settings.SaveHtml = *run.SaveHtml;
        pnSettings->SetSettings(settings);
    }
    for (const TRunInput &input : run.Inputs) {
        // Lists and folders pass without a type check here. A single file is reported and left out
        // if AcceptAllMediaFiles is on and its type is not supported: of three inputs with one
        // such file, two are kept for AddRunInputs.
        if (!input.IsList && !input.IsFolder && AppParams.AcceptAllMediaFiles && !IsSupportedMediaFile(input.FileName))
            ReportRunParamProblem(
                QStringLiteral("the input \"%1\" is not a media file the program converts.").arg(input.FileName));
        else
            m_runInputs.append(input.FileName);
    }
}

QStringList TFormMain::loadRunProfiles(const QList<TRunProfile> &profiles)
{
    QStringList problems;
    // The profiles are applied in the given order, so a later one can override an earlier one. A
    // problem is noted and the loop goes on: for the default settings, a profile not found and a
    // good one, the list has one entry and the good profile is still loaded.
    for (const TRunProfile &profile : profiles) {
        if (profile.Default) {
            m_profiles->actSetDefaultEncoderSettingsExecute();
        } else if (!profile.Found) {
            problems << FormatLangStr(AppStrings->Main.ProfileNotFound, profile.FileName, {});
        } else {
            try {
                // A refusal can come back as text or as an exception; both end in the same list.
                if (const QString problem = m_profiles->LoadProfile(profile.FileName); !problem.isEmpty())
                    problems << problem;
            } catch (const std::exception &error) {
                problems << QString::fromUtf8(error.what());
            }
        }
    }
    return problems;
}

void TFormMain::ReportMissingNamedFFmpeg()
{
    if (m_missingNamedFFmpeg.isEmpty())
        return;
    const TMainModuleStrings &texts = AppStrings->Main;
    const QString used = GetFFmpegPath(AppParams, m_programDir);
    // An empty path means that no other ffmpeg was found, so the message says that nothing
    // replaced the named one; otherwise it also names the one used instead.
    WinMsgWarning(used.isEmpty() ? FormatLangStr(texts.NamedFFmpegNotReplaced, m_missingNamedFFmpeg, {})
                                 : FormatLangStr(texts.NamedFFmpegReplaced, m_missingNamedFFmpeg, used),
                  QStringLiteral("Kavrin"), this);
}

void TFormMain::AddRunInputs()
{
    // The stored list is emptied before the files are added, so a second call, even one made while
    // AddFiles is at work, adds nothing twice.
    const QStringList inputs = std::exchange(m_runInputs, {});
    if (!inputs.isEmpty())
        GuardExceptions([&] { m_fileListAdder->AddFiles(inputs); });
}

void TFormMain::PrepareImageList_Dark()
{
    step(QStringLiteral("PrepareImageList_Dark"));
    // Each dark image is made from its main image when first asked for.
    pilMainDark.Clear();
}

void TFormMain::CalcFooter()
{
    ::CalcFooter(*ng);
}

void TFormMain::InitControls()
{
    TGridInfo info;
    GetGridInfo(*ng, info);
    // A run disables the window's actions as a whole and recomputes them when it ends: a row
    // selection meanwhile must not enable Convert again.
    if (!ConversionRunning) {
        // The table pairs action names with their new state; a name with no action directly under
        // the window is skipped.
        for (const auto &[name, enabled] : FileListActionEnabling(FileListActionStates(info)))
            if (auto *action = findChild<QAction *>(name, Qt::FindDirectChildrenOnly))
                action->setEnabled(enabled);
    }
    m_frame->InitControls();
    pnSettings->InitControls();
    // Without a valid followed row, such as -1 after rows were removed, a file name in the title
    // no longer applies. With a valid row the title is left to ngUpdateRowFileInfo.
    if (!IsValidRowIndex(ng->Model(), m_lastSelectedRow))
        setWindowTitle(AppCaption());
    CalcFooter();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // FormClose refuses by turning caHide into caNone. The event is then ignored and closed() is
    // not emitted, so its receivers hear of a close that went through.
    TCloseAction action = caHide;
    FormClose(action);
    if (action == caNone) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT closed();
}

// A close can pass through here several times: while console children are active it is refused and
// tmExit tries again, and the saving below is reached once they are gone. During a conversion it
// is refused outright, before AppClosing is set and without a retry.
void TFormMain::FormClose(TCloseAction &action)
{
    if (ConversionRunning) {
        action = caNone;
        return;
    }
    AppClosing = true;
    // A run whose child has ended may still be handing over its last lines: the close waits for it too.
    if (ConsoleRunActive()) {
        StopConsoleChildren();
        tmExit->Start();
        action = caNone;
        return;
    }
    // What cannot be saved keeps its old file, and the user hears why once, at the end.
    QStringList unsaved;
    // A run that closes the program by itself leaves the saved settings and the last profile as
    // they were; the list files are saved in both cases.
    if (!AppParams.RunParams.bAutoClose)
        unsaved << SaveSettingsToIni();
    unsaved << SaveListFiles(AppParams);
    if (!AppParams.BatPreview.isEmpty() && QFileInfo::exists(AppParams.BatPreview))
        DelFile(AppParams.BatPreview);
    if (!AppParams.RunParams.bAutoClose) {
        try {
            m_profiles->SaveProfile(AppParams.LastProfileFile, ProfileTypeLast, QString());
        } catch (const std::exception &error) {
            unsaved << QString::fromUtf8(error.what());
        }
    }
    // An empty string among the answers means no problem. Without this line a close where all was
    // saved would still bring up a warning with no text.
    unsaved.removeAll(QString());
    if (!unsaved.isEmpty())
        WinMsgWarning(unsaved.join(QLatin1Char('\n')), QStringLiteral("Kavrin"), this);
    // The windows go after the warning, whose parent is this window.
    CloseAllSecondaryForms();
    hide();
    // The look stays as it is: a switch now would only repaint windows that are going away.
    pilMainDark.Clear();
    pilMain.Clear();
    pngList.clear();
    pilIcons.clear();
}

void TFormMain::tmExitTimer()
{
    tmExit->Stop();
    // A runner that the close interrupted has not returned yet, or a child started since: try again later.
    if (ConsoleRunActive()) {
        StopConsoleChildren();
        tmExit->Start();
        return;
    }
    // Goes through closeEvent and FormClose from the start, so a conversion begun in the meantime
    // can still refuse it.
    close();
}

void TFormMain::ngSelectCell(int column, int row)
{
    Q_UNUSED(column);
    // This part runs at once, while reading the file waits for the timer, which starts its
    // interval over. Moving through rows 3, 4 and 5 faster than the interval therefore reads row 5
    // alone.
    m_lastSelectedRow = row;
    InitControls();
    tmUpdateLastSelectedRow->Restart();
}

void TFormMain::tmUpdateLastSelectedRowTimer()
{
    ngUpdateRowFileInfo(m_lastSelectedRow);
}

void TFormMain::ngUpdateRowFileInfo(int row)
{
    const TGridModel &model = ng->Model();
    // A stale index ends here, and so does a follow-up during a conversion, when the run sets the
    // title itself through its host.
    if (!IsValidRowIndex(model, row) || ConversionRunning)
        return;
    const QString fileName = GetNgFullFileName(model, row);
    setWindowTitle(AppCaption() + QStringLiteral(" - ") + fileName);
    // An open command-line window follows the selection; a closed one is neither created nor
    // opened by it.
    if (FormCmdLine && FormCmdLine->isVisible())
        actShowCmdLineExecute(true);
    // The read pumps events: a newer selection meanwhile must win in the file information window.
    const quint64 fileInfoRequest = FormFileInfo ? FormFileInfo->NewRequest() : 0;
    // One read of the file (or the facts its rows keep) serves the stream lists and the windows
    // that show it.
    const auto facts = std::make_unique<TVideoFileInfo>();
    // Events run during this call, so windows may open or close under it: FormFileInfo is looked
    // at again afterwards instead of relying on the check before. The name was copied earlier, so
    // it stays that of the row selected then.
    TFileFactsStore::of(ng->Model()).readFull(fileName, GetFFmpegPath(AppParams, m_programDir), *facts);
    pnSettings->UpdateCbVideoStream(*facts, AppStrings->Main);
    pnSettings->UpdateCbAudioTrackNo(*facts, AppStrings->Main);
    // A hidden window is not filled: showing it reads the selected row.
    if (FormFileInfo && FormFileInfo->isVisible())
        showFileInfo(fileName, *facts, fileInfoRequest);
}

void TFormMain::showFileInfo(const QString &fileName)
{
    // FormFileInfo must exist by now, as it is used without a check. The number is drawn before
    // the read, so a slow older read carries a lower claim than a request made while it ran.
    const quint64 request = FormFileInfo->NewRequest();
    const auto facts = std::make_unique<TVideoFileInfo>();
    TFileFactsStore::of(ng->Model()).readFull(fileName, GetFFmpegPath(AppParams, m_programDir), *facts);
    showFileInfo(fileName, *facts, request);
}

void TFormMain::showFileInfo(const QString &fileName, const TVideoFileInfo &facts, quint64 request)
{
    FormFileInfo->ProductCaption = AppCaption();
    FormFileInfo->setWindowTitle(AppStrings->FileInfo.Caption + QStringLiteral("   ::   ") + fileName
                                 + QStringLiteral("   ::   ") + FileSizeToStr(facts.FileSize, QStringLiteral(" bytes")));
    FormFileInfo->UpdateList(facts, 1, 1, request);
}

void TFormMain::actShowCmdLineExecute(bool fromGrid)
{
    // From the grid the window is refreshed but not created or toggled. From the action a call
    // switches it between shown and hidden, and the call that hides it ends before any command
    // line is worked out.
    if (fromGrid && !FormCmdLine)
        return;
    TFormCmdLine &cmdLine = EnsureForm(FormCmdLine);
    if (!fromGrid) {
        cmdLine.setVisible(!cmdLine.isVisible());
        if (!cmdLine.isVisible())
            return;
    }
    m_previews->ForgetStart();
    const TEncoderSettings settings = pnSettings->Settings();
    TSelectedRowSource source(settings);
    const int row = ng->SelectedRow();
    // Without a valid row the source gets no file name or chapter, and the window still shows the
    // lines that the settings give.
    if (IsValidRowIndex(ng->Model(), row)) {
        source.FileName = GetNgFullFileName(ng->Model(), row);
        source.Chapter = RowChapter(ng->Model(), row);
    }
    // The paths are looked up anew for this refresh, so a changed program path shows without a
    // restart.
    source.FFmpeg = GetFFmpegPath(AppParams, m_programDir);
    source.FFplay = GetFFplayPath(AppParams, m_programDir);
    source.Facts = &TFileFactsStore::of(ng->Model());
    cmdLine.ShowCmdLines(source);
}

void TFormMain::DisableAll()
{
    // A conversion locks the window this way through its host. While ConversionRunning is set,
    // InitControls leaves the file list actions as they are, so selecting a row does not undo the
    // lock.
    m_frame->DisableAll();
}

void TFormMain::EnableAll()
{
    m_frame->EnableAll();
}

void TFormMain::DisableFlipPanels()
{
    m_settingsColumn->DisableFlipPanels();
}

void TFormMain::EnableFlipPanels()
{
    m_settingsColumn->EnableFlipPanels();
}

void TFormMain::CloseAllSecondaryForms()
{
    m_frame->CloseAllSecondaryForms();
}

void TFormMain::RepaintComboBoxes()
{
    m_frame->RepaintComboBoxes();
}

// The leading :: reaches the free function of the same name; without it the method would call
// itself without end.
void TFormMain::UpdateInitialFolders(const QString &dir)
{
    ::UpdateInitialFolders(dir);
}

// To be called when the main window is no longer in use, since its methods read AppStrings without
// a null check. The destructor may have released FileIcons already; resetting an empty pointer
// does nothing.
void FreeMainGlobals()
{
    FFmpegOutput.clear();
    AppStrings.reset();
    FileIcons.reset();
    VisualStyles.reset();
}
