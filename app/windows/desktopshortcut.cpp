/*
 * Describes the program's desktop shortcut and creates it on request. ProgramDesktopShortcut only
 * gathers values and writes nothing; CreateDesktopShortcut works from whatever value it is given
 * and saves the icon before the entry that refers to it.
 */
#include "app/windows/desktopshortcut.h"

#include "app/shared/appimages.h"
#include "app/shared/programstate.h"
#include "base/atomicfile.h"
#include "base/exceptions.h"
#include "base/paths.h"
#include "base/platformservices.h"
#include "base/shortcuts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>

namespace {

// Has to agree with the 256x256 folder in the icon path below, which stands for pictures of that
// size.
constexpr int IconSize = 256;

void saveProgramIcon(const QString &fileName)
{
    // Creates missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(fileName).path()))
        throw EFCreateError(QStringLiteral("Cannot create directory \"%1\".").arg(QFileInfo(fileName).path()));
    // The picture is encoded in memory first, so the file is written from complete data in one
    // call.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ProgramIcon().pixmap(IconSize).save(&buffer, "PNG");
    WriteFileAtomically(fileName, png);
}

} // namespace

TDesktopShortcut ProgramDesktopShortcut()
{
    TDesktopShortcut shortcut;
    shortcut.DesktopDir = PlatformServices::instance().desktopFolder();
    shortcut.LinkFileName = DesktopShortcutName;
    shortcut.Program = QCoreApplication::applicationFilePath();
    shortcut.Description = AppCaption();
    shortcut.IconFile = JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                 QStringLiteral("icons/hicolor/256x256/apps/kavrin.png"));
    return shortcut;
}

bool CreateDesktopShortcut(const TDesktopShortcut &shortcut)
{
    if (shortcut.DesktopDir.isEmpty())
        throw EFCreateError(QStringLiteral("The system names no desktop folder for the shortcut."));
    // Tested before the icon is saved, so an existing shortcut leaves the icon file untouched as
    // well.
    if (QFileInfo::exists(ShortcutFileName(shortcut.DesktopDir, shortcut.LinkFileName)))
        return false;
    saveProgramIcon(shortcut.IconFile);
    WriteShortcut(shortcut.DesktopDir, shortcut.Program, shortcut.Description, shortcut.LinkFileName, shortcut.IconFile);
    return true;
}
