/*
 * Creates and finds program shortcuts as freedesktop .desktop files, while callers keep naming
 * folders and links in the Windows manner. A shell folder name is looked up in a table to get a
 * real directory, and the link name is turned into an entry file name by the same function for
 * writing and for checking, so both reach the same file. WriteShortcut reports failures by
 * exceptions; CreateShortcut wraps it and swallows them.
 */
#include "base/shortcuts.h"

#include "base/atomicfile.h"
#include "base/exceptions.h"
#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>
#include <iterator>

namespace {

struct ShellFolder
{
    QLatin1String name;
    QStandardPaths::StandardLocation location;
};

// Names are matched without regard to case. The last two share one location, so a shortcut made
// under either is found under both.
const ShellFolder ShellFolders[] = {
    {QLatin1String("Desktop"), QStandardPaths::DesktopLocation},
    {QLatin1String("Personal"), QStandardPaths::DocumentsLocation},
    {QLatin1String("My Music"), QStandardPaths::MusicLocation},
    {QLatin1String("My Pictures"), QStandardPaths::PicturesLocation},
    {QLatin1String("My Video"), QStandardPaths::MoviesLocation},
    {QLatin1String("Programs"), QStandardPaths::ApplicationsLocation},
    {QLatin1String("Start Menu"), QStandardPaths::ApplicationsLocation},
};

const QLatin1String LinkExtension(".lnk");
const QLatin1String DesktopExtension(".desktop");

// The folder's path, empty for an unknown name.
QString ShellFolderPath(const QString &shellFolderName)
{
    for (const ShellFolder &folder : ShellFolders) {
        if (shellFolderName.compare(folder.name, Qt::CaseInsensitive) == 0)
            return QStandardPaths::writableLocation(folder.location);
    }
    return QString();
}

// "X.lnk" and "X" become "X.desktop".
QString DesktopEntryFileName(const QString &linkFileName)
{
    QString name = linkFileName;
    // The extension is cut in any case, but ".desktop" is matched exactly: "X.LNK" gives
    // "X.desktop", while "X.Desktop" gives "X.Desktop.desktop".
    if (name.endsWith(LinkExtension, Qt::CaseInsensitive))
        name.chop(LinkExtension.size());
    if (!name.endsWith(DesktopExtension))
        name += DesktopExtension;
    return name;
}

// The escapes of a string value: backslash and control characters, and a leading blank that a
// reader would otherwise trim.
QString EscapeValue(const QString &value)
{
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            escaped += QLatin1String("\\\\");
        else if (c == u'\n')
            escaped += QLatin1String("\\n");
        else if (c == u'\t')
            escaped += QLatin1String("\\t");
        else if (c == u'\r')
            escaped += QLatin1String("\\r");
        else if (c == u' ' && i == 0)
            escaped += QLatin1String("\\s");
        else
            escaped += c;
    }
    return escaped;
}

// One Exec argument in double quotes: '"', '`', '$' and '\' get a backslash, and '%' is doubled
// so that it is no field code. The line is then escaped as any string value.
QString QuoteExecArgument(const QString &argument)
{
    QString quoted(u'"');
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

QString DesktopEntry(const QString &targetFile, const QString &name, const QString &description,
                     const QString &iconFile)
{
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + EscapeValue(name) + u'\n';
    if (!description.isEmpty())
        entry += QStringLiteral("Comment=") + EscapeValue(description) + u'\n';
    // Quoting must come before escaping, because a reader undoes them in the opposite order. For
    // /a$b quoting gives "/a\$b" and escaping then gives "/a\\$b"; a percent sign is only doubled.
    entry += QStringLiteral("Exec=") + EscapeValue(QuoteExecArgument(targetFile)) + u'\n';
    // The Path key is the working directory the program starts in, here the target's own folder.
    entry += QStringLiteral("Path=") + EscapeValue(ExtractFileDir(targetFile)) + u'\n';
    if (!iconFile.isEmpty())
        entry += QStringLiteral("Icon=") + EscapeValue(iconFile) + u'\n';
    return entry;
}

} // namespace

bool ShortcutExists(const QString &shellFolderName, const QString &linkFileName)
{
    const QString folder = ShellFolderPath(shellFolderName);
    // An unknown shell folder name answers false without looking at the disk.
    return !folder.isEmpty() && QFileInfo::exists(ShortcutFileName(folder, linkFileName));
}

void CreateShortcut(const QString &targetFile, const QString &shellFolderName, const QString &description,
                    const QString &linkFileName)
{
    try {
        const QString folder = ShellFolderPath(shellFolderName);
        // An unknown folder name is silently ignored, just like a failed write.
        if (!folder.isEmpty())
            WriteShortcut(folder, targetFile, description, linkFileName, QString());
    } catch (const std::exception &) {
        // The shortcut is a convenience: a failure leaves it missing and nothing else.
    }
}

QString ShortcutFileName(const QString &folder, const QString &linkFileName)
{
    return JoinPath(folder, DesktopEntryFileName(linkFileName));
}

void WriteShortcut(const QString &folder, const QString &targetFile, const QString &description,
                   const QString &linkFileName, const QString &iconFile)
{
    // mkpath also succeeds when the folder already exists, so this fails only if it cannot be
    // made.
    if (!QDir().mkpath(folder))
        throw EFCreateError(QStringLiteral("Cannot create directory \"%1\".").arg(folder));
    const QString entryName = DesktopEntryFileName(linkFileName);
    const QString fileName = JoinPath(folder, entryName);
    // A relative target is resolved against the current directory now, since the entry will later
    // be launched from elsewhere.
    const QString target = QFileInfo(targetFile).absoluteFilePath();
    // The displayed name is the file name without its extension: "Player.lnk" is stored as
    // "Player.desktop" and shown as "Player". The suffix is certain to be there, because
    // DesktopEntryFileName adds it when absent.
    const QString name = entryName.chopped(DesktopExtension.size());
    WriteFileAtomically(fileName, DesktopEntry(target, name, description, iconFile).toUtf8());
    // Mode 0755, set once the file is in place: some desktops refuse to launch an entry that lacks
    // the executable bit.
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}
