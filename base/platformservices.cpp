/*
 * Gives the rest of the program its desktop services on Linux: message boxes, file dialogs,
 * opening links and files, showing a file in its folder, and powering off. Callers reach them
 * through PlatformServices::instance(), which yields the object installed by setInstance() or else
 * a built-in Linux one. Whatever needs a screen asks hasDisplay() first and returns a fallback
 * without one, so headless runs don't block on a dialog. Showing a file and powering off try a
 * D-Bus call first and a simpler route second.
 */
#include "base/platformservices.h"

#include "base/msgdialogs.h"
#include "base/paths.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>

#include <cstdio>

namespace {

// Long enough for a file manager or logind that is being started on demand.
constexpr int DBusTimeoutMs = 10000;
constexpr int SystemctlTimeoutMs = 30000;

// Not owned here: nothing in this code deletes it, so an installed object must outlive its use.
// Null selects the built-in Linux services.
PlatformServices *currentServices = nullptr;

// IDOK has no case of its own; it and any unlisted id become Ok. MessageBoxResult relies on this
// same mapping to turn a pressed button back into an id.
QMessageBox::StandardButton StandardButtonOf(int id)
{
    switch (id) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(unsigned flags)
{
    // The icon is one value within the masked bits, not a set of independent flags, so the other
    // bits must be stripped before comparing.
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

void WriteToStandardError(const QString &caption, const QString &text)
{
    const QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid throughout fputs.
    std::fputs(line.toUtf8().append('\n').constData(), stderr);
    std::fflush(stderr);
}

// Blocks the calling thread until a reply or the timeout. Error replies and timeouts both arrive
// as a message of another type, so they count as failure.
bool CallSucceeded(const QDBusConnection &bus, const QDBusMessage &call)
{
    return bus.isConnected() && bus.call(call, QDBus::Block, DBusTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

bool RunSystemctlPowerOff()
{
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (systemctl.isEmpty())
        return false;
    QProcess process;
    process.start(systemctl, {QStringLiteral("poweroff")});
    // Also false when the process could not be started, not just when the time ran out. After the
    // kill, the second wait lets the process end before the QProcess is destroyed.
    if (!process.waitForFinished(SystemctlTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

PlatformServices::~PlatformServices() = default;

bool PlatformServices::openFile(const QString &fileName)
{
    // A relative name is resolved against the current directory, since a file URL needs a full
    // path.
    return openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

// Returns false even after the user has been told, so the caller must not report the failure
// again. A null window is allowed and gives an empty caption.
bool PlatformServices::openOrTell(const QUrl &url, QWidget *window)
{
    if (openUrl(url))
        return true;
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
    messageBox(QStringLiteral("The desktop could not open this link:\n\n%1").arg(target),
               window ? window->windowTitle() : QString(), window, MB_OK | MB_ICONWARNING);
    return false;
}

PlatformServices &PlatformServices::instance()
{
    static LinuxPlatformServices linuxServices;
    return currentServices ? *currentServices : linuxServices;
}

PlatformServices *PlatformServices::setInstance(PlatformServices *services)
{
    // Taken through instance(), so the result is never null: with nothing installed it is the
    // built-in object. Passing it back later restores the earlier behaviour.
    PlatformServices *previous = &instance();
    currentServices = services;
    return previous;
}

bool PlatformServices::hasDisplay()
{
    // The cast also fails when there is no application object or one without widget support, where
    // creating a widget would abort the program.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int LinuxPlatformServices::messageBox(const QString &text, const QString &caption, QWidget *owner, unsigned flags)
{
    if (!hasDisplay()) {
        WriteToStandardError(caption, text);
        // With nobody to answer, the caller gets the id of the default button, as if the user had
        // just pressed Enter.
        return MsgBoxDefaultButton(flags);
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, owner);
    // Texts are shown as given: a file name such as "<b>" must not turn into markup.
    box.setTextFormat(Qt::PlainText);
    // Must receive the same flags as MessageBoxResult below, because both derive the button list
    // from them.
    PrepareMessageBox(box, flags);
    box.exec();
    return MessageBoxResult(box, flags);
}

void PrepareMessageBox(QMessageBox &box, unsigned flags)
{
    box.setIcon(IconOf(flags));
    for (const int id : MsgBoxButtons(flags))
        box.addButton(StandardButtonOf(id));
    // Has to follow the loop: QMessageBox accepts as default only a button already added.
    box.setDefaultButton(StandardButtonOf(MsgBoxDefaultButton(flags)));
    if (flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Qt takes the patterns from the parentheses: "Text files" with "*.txt" becomes "Text files
// (*.txt)", while a text already containing "*.txt" is left alone.
QString DialogFilter(const QString &text, const QString &pattern)
{
    return text.contains(pattern) ? text : text + QStringLiteral(" (") + pattern + u')';
}

int MessageBoxResult(const QMessageBox &box, unsigned flags)
{
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const int id : MsgBoxButtons(flags)) {
        if (StandardButtonOf(id) == pressed)
            return id;
    }
    // Reached when no listed button matches, as when the box closed without a clicked button, so
    // IDCANCEL can come back even from a box that offers no Cancel.
    return IDCANCEL;
}

QString LinuxPlatformServices::browseForFolder(const QString &title, const QString &startFolder, QWidget *owner)
{
    if (!hasDisplay())
        return QString();
    return ExcludeTrailingPathDelimiter(
        QFileDialog::getExistingDirectory(owner, title, startFolder, QFileDialog::ShowDirsOnly));
}

QString LinuxPlatformServices::openFileName(const QString &startFolder, const QString &filter, QWidget *owner)
{
    if (!hasDisplay())
        return QString();
    return QFileDialog::getOpenFileName(owner, QString(), startFolder, filter);
}

QStringList LinuxPlatformServices::openFileNames(const QString &startFolder, const QString &filter, QWidget *owner)
{
    if (!hasDisplay())
        return {};
    return QFileDialog::getOpenFileNames(owner, QString(), startFolder, filter);
}

QString LinuxPlatformServices::saveFileName(const QString &startFolder, const QString &filter,
                                            const QString &defaultSuffix, QWidget *owner)
{
    if (!hasDisplay())
        return QString();
    // A dialog object is used rather than the static getSaveFileName because that offers no way to
    // set a default suffix. With "txt", a typed "notes" comes back as "notes.txt".
    QFileDialog dialog(owner, QString(), startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string, the same as cancelling, if the list is empty, where
    // indexing would be invalid.
    return dialog.selectedFiles().value(0);
}

bool LinuxPlatformServices::openUrl(const QUrl &url)
{
    return hasDisplay() && QDesktopServices::openUrl(url);
}

bool LinuxPlatformServices::showInFileManager(const QString &fileName)
{
    if (!hasDisplay())
        return false;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // If no file manager answers on the session bus, the containing folder is opened instead,
    // without the file being selected.
    return CallSucceeded(QDBusConnection::sessionBus(), call) || openFile(ExtractFileDir(path));
}

bool LinuxPlatformServices::powerOff()
{
    // An offscreen run is a test or a script: it must never switch the machine off.
    if (!hasDisplay())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << false; // not interactive: no authentication prompt
    // systemctl runs only if logind gave no successful reply. Both steps block, so a failing call
    // can hold the caller for 10 seconds and then 30 more.
    return CallSucceeded(QDBusConnection::systemBus(), call) || RunSystemctlPowerOff();
}

bool LinuxPlatformServices::hasSystemTray()
{
    return hasDisplay() && QSystemTrayIcon::isSystemTrayAvailable();
}

QString LinuxPlatformServices::desktopFolder()
{
    // Needs no display check, as it only looks up a path. The folder is not created and may not
    // exist.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
