/*
 * Carries out the main window's commands and keeps their captions, check marks and enabled states
 * in step with the program. An action or tray item runs its handler under the exception guard and
 * then the main window's InitControls, which reads the state back from the grid, the settings
 * panels and the global flags. Secondary windows are reached through global pointers that stay
 * null until a window is first made, so the code tests or fills a pointer before use. DisableAll
 * and EnableAll work as a pair around a conversion, and InitControls leaves the lock alone while
 * ConversionRunning is set.
 */
#include "app/mainwindow/framecommands.h"

#include "app/encoderpanels/encoderpanels.h"
#include "app/filelist/filegrid.h"
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/formoptions.h"
#include "app/settings/settingsfile.h"
#include "app/shared/programstate.h"
#include "app/windows/formabout.h"
#include "app/windows/formcheckupdate.h"
#include "app/windows/formlistfileedit.h"
#include "app/windows/formtoolsinfo.h"
#include "base/exceptionguard.h"
#include "base/msgdialogs.h"
#include "base/platformservices.h"
#include "base/windowactions.h"
#include "base/winsystem.h"
#include "components/nextgrid.h"
#include "components/vypcombobox.h"
#include "components/vyptimer.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/ffprobe.h"
#include "core/folderlists.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/toolsreport.h"
#include "fileinfo/formfileinfo.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>

namespace {

// The width of the tools report's labels in the tools information window.
constexpr int ToolsReportLabelWidth = 18;

// The time from a use of the file information command to the check whether its ffprobe runs are
// still wanted.
constexpr int TerminateFFprobeInterval = 2000;

// Shows the window, or brings it to the front when it is shown already.
void showWindow(QWidget &window)
{
    if (!window.isVisible()) {
        window.show();
        return;
    }
    window.raise();
    window.activateWindow();
}

// A window made after stay on top was switched on is put above the main window as well.
void showSecondaryWindow(QWidget &window)
{
    // Switching stay on top reaches only the windows that exist at that moment; one made later by
    // EnsureForm has to pick the state up here.
    if (StayOnTopActive)
        SetTopMost(&window, true);
    showWindow(window);
}

// Null is normal here: the window may not have been made yet in this run.
void hideWindow(QWidget *window)
{
    if (window)
        window->hide();
}

// QWidget::close sends a close event even to a hidden window, so the visibility test keeps a
// window's closing code from running for one the user does not see.
void closeWhenShown(QWidget *window)
{
    if (window && window->isVisible())
        window->close();
}

} // namespace

// The band is left before it is entered; the opposite order would end with the window outside it.
void ReapplyStayOnTop(QWidget *form)
{
    if (!form)
        return;
    SetTopMost(form, false);
    SetTopMost(form, true);
    // Within the band the window raised last is on top: a shown window goes above the main window,
    // which has just joined the band.
    if (form->isVisible())
        form->raise();
}

// The form is the QObject parent, so this object is deleted with the main window at the latest.
// The actions must exist before the tray, because the first tray item takes its caption from
// actShowHideMainWindow. The timer rests until the file information command starts it.
TFrameCommands::TFrameCommands(TFormMain &form) : QObject(&form), m_form(form)
{
    tmTerminateFFprobe = new TVypTimer(this);
    tmTerminateFFprobe->SetEnabled(false);
    tmTerminateFFprobe->SetInterval(TerminateFFprobeInterval);
    tmTerminateFFprobe->OnTimer = [this](void *) { tmTerminateFFprobeTimer(); };
    createActions();
    createTray();
}

// Defined here because popTi's unique_ptr needs the complete QMenu to delete it, and the header
// only declares that class.
TFrameCommands::~TFrameCommands() = default;

// The main window becomes the action's parent, which is what lets DisableAll find it through
// findChildren.
QAction *TFrameCommands::addAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                                   const std::function<void()> &work)
{
    auto *action = new QAction(caption, &m_form);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The refresh follows the handler, so captions and enabled states show what the command has
    // just changed.
    connect(action, &QAction::triggered, this, [this, work] {
        GuardExceptions(work);
        m_form.InitControls();
    });
    // A shortcut works only when its action belongs to a widget; without this line a command with
    // no menu entry or button would ignore its keys.
    m_form.addAction(action);
    return action;
}

void TFrameCommands::createActions()
{
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    addAction("actExit", texts.actExit, {}, [this] { m_form.close(); });
    addAction("actEsc", QString(), QKeySequence(Qt::Key_Escape), [this] {
        if (!ConversionRunning)
            m_form.close();
    })->setEnabled(false); // the settings file's EscExit enables it
    LeaveEscapeToPopups();
    actShowHideMainWindow = addAction("actShowHideMainWindow", texts.actMinimizeToTray, {},
                                      [this] { actShowHideMainWindowExecute(); });
    actMinimizeToTray = addAction("actMinimizeToTray", texts.actMinimizeToTray, QKeySequence(QStringLiteral("Ctrl+Shift+M")),
                                  [this] { actMinimizeToTrayExecute(); });
    actStayOnTop = addAction("actStayOnTop", texts.actStayOnTop, {}, [this] { actStayOnTopExecute(); });
    actStayOnTop->setCheckable(true);
    btnStayOnTop = new QToolButton;
    btnStayOnTop->setObjectName(QStringLiteral("btnStayOnTop"));
    // As the default action it gives the button its icon, check mark and enabled state, and a
    // click triggers the action.
    btnStayOnTop->setDefaultAction(actStayOnTop);
    btnStayOnTop->setToolButtonStyle(Qt::ToolButtonIconOnly);

    addAction("actShowOptions", texts.actShowOptions, QKeySequence(Qt::Key_F12),
              [] { showSecondaryWindow(EnsureForm(FormOptions)); });
    addAction("actShowProgressWindow", texts.actShowProgressWindow, QKeySequence(Qt::Key_F8), [] {
        // This command does not create the progress window; before there is one, the key does
        // nothing.
        if (FormProgress)
            showWindow(*FormProgress);
    });
    addAction("actShowHideFormErrors", texts.actShowHideFormErrors, QKeySequence(Qt::Key_F11), [] {
        if (FormErrors)
            FormErrors->setVisible(!FormErrors->isVisible());
    });
    addAction("actShowHideFileInfo", texts.actShowHideFileInfo, QKeySequence(Qt::Key_F10),
              [this] { actShowHideFileInfoExecute(); });
    addAction("actToolsInfo", texts.actToolsInfo, {}, [] {
        TFormToolsInfo &toolsInfo = EnsureForm(FormToolsInfo);
        // The report is built again at each use, so the kept window does not show an old one.
        toolsInfo.SetReport(GetToolsReport(ToolsReportLabelWidth));
        showSecondaryWindow(toolsInfo);
    });
    addAction("actCheckUpdate", texts.actCheckUpdate, {}, [this] { actCheckUpdateExecute(); });
    addAction("actAbout", texts.actAbout, QKeySequence(QStringLiteral("Ctrl+Shift+F1")), [] {
        TFormAbout &about = EnsureForm(FormAbout);
        // The window is kept between uses, so the current style is applied each time before it is
        // shown.
        about.SetStyleColors(AppParams.StyleName);
        showSecondaryWindow(about);
    });
    actExploreDirectory = addAction("actExploreDirectory", QString(), {}, [this] { actExploreDirectoryExecute(); });
    actExploreOutDir = addAction("actExploreOutDir", texts.actExploreOutDir, {}, [this] { actExploreOutDirExecute(); });
    QToolButton *explore = m_form.SettingsPanels()->btnExplore;
    // The button calls the handler directly under the guard, so no InitControls follows; the edit
    // button below goes through its action and gets both.
    connect(explore, &QToolButton::clicked, this, [this] { GuardExceptions([this] { actExploreOutDirExecute(); }); });
    actEditOutputDirList = addAction("actEditOutputDirList", texts.EditOutputDirList, {},
                                     [this] { actEditOutputDirListExecute(); });
    actEditOutputDirList->setToolTip(texts.EditOutputDirList);
    connect(m_form.SettingsPanels()->btnEditOutputDirList, &QToolButton::clicked, actEditOutputDirList, &QAction::trigger);
}

void TFrameCommands::createTray()
{
    // A new tray icon is hidden; the commands that hide the main window show it.
    ti = new QSystemTrayIcon(this);
    connect(ti, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click counts; a double click or a request for the context menu comes with
        // another reason and is ignored.
        if (reason == QSystemTrayIcon::Trigger)
            GuardExceptions([this] { tiClick(); });
    });
    popTi = std::make_unique<QMenu>();
    popTi->setObjectName(QStringLiteral("popTi"));
    // Gives the menu's items the same guard and refresh as addAction, but with the menu as their
    // parent instead of the window.
    const auto addItem = [this](const QString &caption, const std::function<void()> &work) {
        QAction *item = popTi->addAction(caption);
        connect(item, &QAction::triggered, this, [this, work] {
            GuardExceptions(work);
            m_form.InitControls();
        });
        return item;
    };
    // This item must stay the first in the menu: InitControls sets its caption and aboutToShow its
    // picture by position, not by name.
    addItem(actShowHideMainWindow->text(), [this] { actShowHideMainWindowExecute(); })
        ->setObjectName(QStringLiteral("miTiShowHideMainWindow"));
    // SetLang finds this item by its object name, so the two strings must match.
    addItem(CurrentAppStrings().Main.actExit, [this] { m_form.close(); })->setObjectName(QStringLiteral("miTiExit"));
    connect(popTi.get(), &QMenu::aboutToShow, this, [this] {
        // The picture is made when the menu first opens: most runs never open it.
        if (QAction *first = popTi->actions().constFirst(); first->icon().isNull())
            first->setIcon(m_form.MainImage(miShowHideMainWindow));
        // The window's visibility can change without a refresh, for instance through a click on
        // the tray icon, so the caption is brought up to date before the menu is seen.
        m_form.InitControls();
    });
    // The tray icon does not take ownership of the menu; popTi keeps it.
    ti->setContextMenu(popTi.get());
}

bool TFrameCommands::trayOffered() const
{
    return PlatformServices::instance().hasSystemTray();
}

void TFrameCommands::DisableAll()
{
    m_form.MainToolBar()->setEnabled(false);
    m_form.Grid()->setEnabled(false);
    m_form.DisableFlipPanels();
    // The list holds one lock only. A second call before EnableAll would find the actions already
    // disabled, record none of them, and leave EnableAll nothing to restore.
    m_disabledActions.clear();
    for (QAction *each : m_form.findChildren<QAction *>()) {
        // Actions that were already off are not recorded, so EnableAll does not switch them on.
        // With ten actions of which three are off, seven are recorded and seven come back; actEsc
        // stays off when the settings have not enabled it.
        if (!each->isEnabled())
            continue;
        each->setEnabled(false);
        m_disabledActions.append(each);
    }
}

void TFrameCommands::EnableAll()
{
    m_form.MainToolBar()->setEnabled(true);
    m_form.Grid()->setEnabled(true);
    m_form.EnableFlipPanels();
    for (const QPointer<QAction> &each : std::as_const(m_disabledActions)) {
        // The QPointer is null when an action was deleted during the lock.
        if (each)
            each->setEnabled(true);
    }
    m_disabledActions.clear();
    // The restored states are those from before the run, so they are worked out again here.
    // ConversionRunning must be false by now, or InitControls returns before its enabling part.
    m_form.InitControls();
}

void TFrameCommands::SetLang(const TMainModuleStrings &texts)
{
    // Only this item's text comes from the parameter. InitControls reads CurrentAppStrings, so the
    // new language must be loaded there before this call.
    if (QAction *exit = popTi->findChild<QAction *>(QStringLiteral("miTiExit")))
        exit->setText(texts.actExit);
    InitControls();
}

void TFrameCommands::InitControls()
{
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    const TNextGrid &grid = *m_form.Grid();
    const int row = grid.SelectedRow();
    const QString exploreCaption = FormatLangStr(texts.actExploreDirectory, GetNgDirectory(grid.Model(), row), QString());
    actExploreDirectory->setText(exploreCaption);
    actExploreDirectory->setToolTip(exploreCaption);

    // The caption names what the command will do next: minimize while the window is shown, show
    // while it is hidden.
    const QString &showHideCaption = m_form.isVisible() ? texts.actMinimizeToTray : texts.actShowMainWindow;
    actShowHideMainWindow->setText(showHideCaption);
    actShowHideMainWindow->setToolTip(showHideCaption);
    // The tray menu's item is that command, kept apart only so that a run's lock cannot reach it.
    if (popTi)
        popTi->actions().constFirst()->setText(showHideCaption);

    // Without a tray a hidden window could not be brought back: its commands are not offered.
    const bool tray = trayOffered();
    const std::initializer_list<QAction *> trayCommands{actShowHideMainWindow, actMinimizeToTray};
    for (QAction *command : trayCommands)
        command->setVisible(tray);
    // setChecked does not emit triggered, so setting the mark does not run the command again.
    actStayOnTop->setChecked(StayOnTopActive);
    RepaintComboBoxes();
    // Tray items still work during a run and end in InitControls; enabling actions past this point
    // would break the lock set by DisableAll.
    if (ConversionRunning)
        return;
    actExploreDirectory->setEnabled(IsValidRowIndex(grid.Model(), row));
    for (QAction *command : trayCommands)
        command->setEnabled(tray);
    // The settings decide whether an output folder applies at all; both folder commands follow
    // that one answer.
    const bool outDir = EncoderControlStates(m_form.SettingsPanels()->Settings()).OutDir;
    actExploreOutDir->setEnabled(outDir);
    actEditOutputDirList->setEnabled(outDir);
}

void TFrameCommands::CloseAllSecondaryForms()
{
    // The pointers are read at each call, since windows may have been made since the last one. The
    // list's type is spelled out because the pointers have different classes.
    for (QWidget *window : std::initializer_list<QWidget *>{FormCmdLine, FormFileInfo, FormAbout, FormErrors,
                                                            FormOptions, FormProgress})
        closeWhenShown(window);
}

// update only schedules a repaint, and Qt merges repeated requests, so calling this from every
// InitControls costs little.
void TFrameCommands::RepaintComboBoxes()
{
    const TEncoderPanels &panels = *m_form.SettingsPanels();
    for (QWidget *combo : std::initializer_list<QWidget *>{
             panels.cbOutDirMode, panels.cbOutDir, panels.cbOutputExists, panels.cbVideoCodec, panels.cbVideoStream,
             panels.cbResolution, panels.cbInterlacing, panels.cbConvertColors, panels.cbAudioCodec,
             panels.cbAudioChannels, panels.cbAudioTrackNo, panels.cbAfterConversion})
        combo->update();
}

void TFrameCommands::actShowHideMainWindowExecute()
{
    if (m_form.isVisible()) {
        // Options, progress and about go away with the main window. On the way back only the
        // progress window returns, and only while a conversion runs.
        hideWindow(FormOptions);
        m_form.hide();
        hideWindow(FormProgress);
        hideWindow(FormAbout);
        // The tray icon is the way back to the window.
        ti->show();
        return;
    }
    showWindow(m_form);
    if (ConversionRunning && FormProgress)
        showWindow(*FormProgress);
}

void TFrameCommands::actMinimizeToTrayExecute()
{
    // Unlike the show/hide command, this one leaves the secondary windows as they are.
    ti->show();
    m_form.hide();
}

void TFrameCommands::tiClick()
{
    // A click only brings the window back; with the window already shown it does nothing.
    if (!m_form.isVisible())
        actShowHideMainWindowExecute();
}

void TFrameCommands::actStayOnTopExecute()
{
    // The global flag is the state, not the action's check mark: Qt flips the mark on a trigger,
    // and InitControls then sets it from the flag.
    StayOnTopActive = !StayOnTopActive;
    SetTopMost(&m_form, StayOnTopActive);
    for (QWidget *window : std::initializer_list<QWidget *>{FormOptions, FormCmdLine, FormErrors, FormAbout, FormFileInfo,
                                                            FormProgress, FormToolsInfo, FormCheckUpdate})
        ReapplyStayOnTop(window);
}

void TFrameCommands::actShowHideFileInfoExecute()
{
    // Started on showing as well as on hiding, because only the timer's handler decides. A window
    // hidden and shown again before the timer fires is visible at that moment, so its read goes
    // on.
    tmTerminateFFprobe->Start();
    TFormFileInfo &fileInfo = EnsureForm(FormFileInfo);
    fileInfo.setVisible(!fileInfo.isVisible());
    TNextGrid &grid = *m_form.Grid();
    // With nothing selected the first row is taken, so that there is a file to show; an empty grid
    // is left to the row check below.
    if (grid.RowCount() > 0 && grid.SelectedCount() == 0)
        grid.SetSelectedRow(0);
    const int row = grid.SelectedRow();
    if (!fileInfo.isVisible() || !IsValidRowIndex(grid.Model(), row))
        return;
    // The window is already open at this point and stays open without facts after the message.
    if (!QFileInfo::exists(GetFFmpegPath(AppParams, m_form.ProgramDir()))) {
        ShowFFmpegNotFoundMsg(&m_form);
        return;
    }
    if (OnShowFileInfo)
        OnShowFileInfo(GetNgFullFileName(grid.Model(), row));
}

void TFrameCommands::tmTerminateFFprobeTimer()
{
    // Stopped first, so that one start leads to one check.
    tmTerminateFFprobe->Stop();
    // The shown window's read is still wanted, however long ffprobe takes over a file.
    if (FormFileInfo && FormFileInfo->isVisible())
        return;
    TerminateFFprobeRuns();
}

void TFrameCommands::actExploreDirectoryExecute()
{
    const TGridModel &model = m_form.Grid()->Model();
    const int row = m_form.Grid()->SelectedRow();
    if (!IsValidRowIndex(model, row))
        return;
    const QString folder = GetNgDirectory(model, row);
    if (!QFileInfo(folder).isDir()) {
        WinMsgWarning(QStringLiteral("Directory \"%1\" does not exists!").arg(folder), QStringLiteral("Warning"), &m_form);
        return;
    }
    const QString fileName = GetNgFullFileName(model, row);
    // An existing file is passed to the file manager itself; if it is gone but its folder remains,
    // the folder is opened instead.
    const bool shown = QFileInfo::exists(fileName) ? PlatformServices::instance().showInFileManager(fileName)
                                                   : PlatformServices::instance().openFile(folder);
    warnUnlessShown(shown, folder);
}

void TFrameCommands::warnUnlessShown(bool shown, const QString &folder)
{
    if (!shown)
        WinMsgWarning(QStringLiteral("No program could be started to show the folder \"%1\".").arg(folder),
                      QLatin1String(ErrorBoxCaption), &m_form);
}

void TFrameCommands::actExploreOutDirExecute()
{
    // The folder as the conversion takes it: blanks around it are no part of it.
    const QString typed = m_form.SettingsPanels()->cbOutDir->currentText().trimmed();
    // An empty or missing folder falls back to the program's own: " /Video " is trimmed to
    // "/Video" and opened if that is a directory, otherwise ProgramDir is.
    const QString folder = QFileInfo(typed).isDir() ? typed : m_form.ProgramDir();
    warnUnlessShown(PlatformServices::instance().openFile(folder), folder);
}

void TFrameCommands::actEditOutputDirListExecute()
{
    // Folders are told apart exactly: on Linux "/Video" and "/video" are two folders.
    QList<TListFileRec> &folders = AppParams.ArrListOutputDirectories;
    // folders refers to the list in AppParams itself, so this clean-up stays even when the editor
    // is cancelled; only the edits are dropped then.
    RemoveListFileDuplicates(folders, false);
    TVypComboBox *outDir = m_form.SettingsPanels()->cbOutDir;
    TFormListFileEdit &editor = EnsureForm(FormListFileEdit);
    editor.LoadGridData(folders, outDir->currentText());
    // The editor is kept between uses and the language may have changed since, so its texts are
    // set at each opening.
    editor.SetLang();
    if (editor.exec() != QDialog::Accepted)
        return;
    editor.SaveGridData(folders);
    // Done a second time because the edited list may contain new repeats, which would otherwise
    // reach the combo box.
    RemoveListFileDuplicates(folders, false);
    LoadComboList(outDir, folders);
}

void TFrameCommands::actCheckUpdateExecute()
{
    TFormCheckUpdate &checkUpdate = EnsureForm(FormCheckUpdate);
    // The kept window could still show the result of the last check, so the status is cleared
    // before the timer is enabled.
    checkUpdate.ClearStatus();
    checkUpdate.tmCheckUpdate()->SetEnabled(true);
    showSecondaryWindow(checkUpdate);
}
