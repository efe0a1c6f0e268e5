#pragma once

#include <QString>

class QMessageBox;
class QUrl;
class QWidget;

// The one seam between the program and the desktop: message boxes, the folder dialog, opening
// files and addresses, the file manager, the system tray and powering off. Everything that would show a window or
// act on the machine goes through instance(), so tests install a fake and never block or act.
// All calls belong to the user-interface thread.
class PlatformServices
{
public:
    virtual ~PlatformServices();

    // Shows a message box owned by owner (may be null) with the MB_* flags of base/msgdialogs.h
    // and returns the ID* of the pressed button.
    virtual int messageBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags) = 0;
    // The folder dialog opened at startFolder (its default place when empty); the chosen folder
    // without a trailing "/" except the root, empty when cancelled.
    virtual QString browseForFolder(const QString &title, const QString &startFolder, QWidget *owner) = 0;
    // The file dialogs opened in startFolder, listing the files of filter (Qt's "Name (*.ext)"
    // form); the chosen file, empty when cancelled. The save dialog appends defaultSuffix to a name
    // without one and asks before an existing file is replaced.
    virtual QString openFileName(const QString &startFolder, const QString &filter, QWidget *owner) = 0;
    // The open dialog choosing several files; none when cancelled.
    virtual QStringList openFileNames(const QString &startFolder, const QString &filter, QWidget *owner) = 0;
    virtual QString saveFileName(const QString &startFolder, const QString &filter, const QString &defaultSuffix,
                                 QWidget *owner) = 0;
    // Opens the address with the desktop's handler for it; false when nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;
    // Shows the file selected in the file manager, or opens its folder; false when neither worked.
    virtual bool showInFileManager(const QString &fileName) = 0;
    // Asks the system to power off; true when the request was accepted.
    virtual bool powerOff() = 0;
    // Whether the desktop shows tray icons now (a panel can come and go while the program runs).
    [[nodiscard]] virtual bool hasSystemTray() = 0;
    // The user's desktop folder, where the program's shortcut goes, without a trailing "/"; empty
    // when the system names none. The folder need not exist.
    [[nodiscard]] virtual QString desktopFolder() = 0;

    // Opens a local file (or folder) with the desktop; the path is never parsed as an address,
    // so names holding "#", "?" or "%" stay intact.
    bool openFile(const QString &fileName);
    // Opens an address or a local file with the desktop. When the desktop cannot (no program for
    // it, no opener at all), a warning box titled as the window says so. Returns whether it opened.
    bool openOrTell(const QUrl &url, QWidget *window);

    // The services in use: the Linux ones unless setInstance installed others.
    [[nodiscard]] static PlatformServices &instance();
    // Installs services (not owned) and returns the ones in use before; null restores the Linux ones.
    static PlatformServices *setInstance(PlatformServices *services);
    // Whether windows can be shown: false without a QApplication or on the offscreen platform.
    [[nodiscard]] static bool hasDisplay();
};

// The real services on a Linux desktop. Without a display a message box writes its caption and
// text to standard error and answers its default button, the folder and file dialogs answer "cancelled",
// nothing is opened or powered off and there is no tray, so an unattended run can never hang or act.
class LinuxPlatformServices : public PlatformServices
{
public:
    int messageBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags) override;
    QString browseForFolder(const QString &title, const QString &startFolder, QWidget *owner) override;
    QString openFileName(const QString &startFolder, const QString &filter, QWidget *owner) override;
    QStringList openFileNames(const QString &startFolder, const QString &filter, QWidget *owner) override;
    QString saveFileName(const QString &startFolder, const QString &filter, const QString &defaultSuffix,
                         QWidget *owner) override;
    bool openUrl(const QUrl &url) override;
    // Asks the freedesktop file manager (org.freedesktop.FileManager1.ShowItems) first.
    bool showInFileManager(const QString &fileName) override;
    // logind's PowerOff over the system bus, else "systemctl poweroff".
    bool powerOff() override;
    bool hasSystemTray() override;
    // The freedesktop desktop folder (XDG_DESKTOP_DIR) as QStandardPaths names it.
    QString desktopFolder() override;
};

// A file dialog's filter from a language's text: the text itself when it names pattern (such as
// "*.lst") already, else the text followed by the pattern in brackets, so that the dialog lists
// those files whatever a language file says.
[[nodiscard]] QString DialogFilter(const QString &text, const QString &pattern);

// The Linux message box in two halves that need no event loop: the icon, buttons, default button
// and stays-on-top band of the MB_* flags, and the ID* of the button that closed the box (IDCANCEL
// when none of the flags' buttons did).
void PrepareMessageBox(QMessageBox &box, unsigned flags);
[[nodiscard]] int MessageBoxResult(const QMessageBox &box, unsigned flags);
