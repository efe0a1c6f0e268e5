#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QKeySequence;
class QMenu;
class QSystemTrayIcon;
class QToolButton;
class QWidget;
class TFormMain;
struct TMainModuleStrings;
class TVypTimer;

// Stay on top for a secondary window: its stays-on-top band is left and entered again and a shown
// window is raised, so that it comes back above a main window that has just changed its own band.
// Nothing for a null window.
void ReapplyStayOnTop(QWidget *form);

// The window in form, made now when it does not exist yet; it stays until the program deletes its
// windows (DestroyWindows).
template <typename TForm>
TForm &EnsureForm(TForm *&form)
{
    if (!form)
        form = new TForm();
    return *form;
}

// The frame of the main window around the grid and the settings: the commands that show, hide and
// close the windows, the tray icon and its menu, stay on top, the shell commands that open folders,
// and the lock of the window during a conversion. Its actions are the window's own (found by name);
// the tray menu's items call the handlers directly, so that they keep working while a run has
// disabled every action of the window.
class TFrameCommands : public QObject
{
    Q_OBJECT
public:
    explicit TFrameCommands(TFormMain &form);
    ~TFrameCommands() override;

    // The conversion lock: the tool bar, the grid, the settings panels and every enabled action of
    // the window are disabled; EnableAll enables exactly those again and runs the window's InitControls.
    void DisableAll();
    void EnableAll();
    // The frame's part of the window's InitControls: the captions of the show/hide and explore
    // commands, the tray commands offered only when the desktop has a tray, the stay-on-top check
    // mark. While a conversion runs no action is enabled here.
    void InitControls();
    // The tray menu's texts and the captions that follow the window's state, from texts.
    void SetLang(const TMainModuleStrings &texts);
    // Closes, each only when it exists and is shown: the command-line, file information, about,
    // error, options and progress windows.
    void CloseAllSecondaryForms();
    void RepaintComboBoxes();

    void actShowHideMainWindowExecute();
    void actMinimizeToTrayExecute();
    void actStayOnTopExecute();
    void actShowHideFileInfoExecute();
    void actExploreDirectoryExecute();
    void actExploreOutDirExecute();
    // Edits the output-folder list in the folder-list editor; on OK the list, without repeated
    // folders, refills the output-folder combo box.
    void actEditOutputDirListExecute();
    // Opens the update check with a cleared status; the check starts a moment later.
    void actCheckUpdateExecute();
    // The tray icon was clicked.
    void tiClick();
    // Stops the ffprobe runs once the file information window is hidden; the shown window keeps its read.
    void tmTerminateFFprobeTimer();

    [[nodiscard]] QSystemTrayIcon *TrayIcon() const { return ti; }
    [[nodiscard]] QMenu *TrayMenu() const { return popTi.get(); }
    [[nodiscard]] TVypTimer *TerminateFFprobeTimer() const { return tmTerminateFFprobe; }
    // The tool button of actStayOnTop, for the main tool bar.
    [[nodiscard]] QToolButton *StayOnTopButton() const { return btnStayOnTop; }

    // Filled in with the file information window: reads the file of the selected row and shows its
    // facts there. Called by actShowHideFileInfo once that window is shown for a valid row and
    // ffmpeg exists; unset, the window shows without the row's facts.
    std::function<void(const QString &fileName)> OnShowFileInfo;

private:
    QAction *addAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                       const std::function<void()> &work);
    void createActions();
    void createTray();
    [[nodiscard]] bool trayOffered() const;
    // A desktop without a program that shows folders is no silent miss.
    void warnUnlessShown(bool shown, const QString &folder);

    TFormMain &m_form;
    QAction *actShowHideMainWindow = nullptr;
    QAction *actMinimizeToTray = nullptr;
    QAction *actStayOnTop = nullptr;
    QAction *actExploreDirectory = nullptr;
    QAction *actExploreOutDir = nullptr;
    QAction *actEditOutputDirList = nullptr;
    QSystemTrayIcon *ti = nullptr;
    // Not a child of the window: DisableAll must not reach its items.
    std::unique_ptr<QMenu> popTi;
    QToolButton *btnStayOnTop = nullptr;
    TVypTimer *tmTerminateFFprobe = nullptr;
    QList<QPointer<QAction>> m_disabledActions;
};
