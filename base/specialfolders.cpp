/*
 * Maps the numbered special folders onto QStandardPaths and gives the caller's default where that
 * names none. The lookup does not test whether the folder is there; DirExists answers that
 * separately.
 */
#include "base/specialfolders.h"

#include "base/files.h"
#include "base/paths.h"

#include <QStandardPaths>

#include <optional>

namespace {

std::optional<QStandardPaths::StandardLocation> LocationOf(int csidl)
{
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        return QStandardPaths::DesktopLocation;
    case CSIDL_MYVIDEO:
        return QStandardPaths::MoviesLocation;
    case CSIDL_PERSONAL:
        return QStandardPaths::DocumentsLocation;
    default:
        return std::nullopt;
    }
}

} // namespace

QString GetSpecialFolder(int csidl, const QString &defaultDir)
{
    const auto location = LocationOf(csidl);
    if (!location)
        return defaultDir;
    // writableLocation gives an empty string when it cannot determine the location, so emptiness,
    // not a missing folder, selects the default.
    const QString dir = QStandardPaths::writableLocation(*location);
    return dir.isEmpty() ? defaultDir : ExcludeTrailingPathDelimiter(dir);
}

QString GetDesktopDir()
{
    return GetSpecialFolder(CSIDL_DESKTOPDIRECTORY, QString());
}

bool DirExists(const QString &dir)
{
    const auto info = PathInfo(dir);
    return info && (info->Attr & faDirectory);
}
