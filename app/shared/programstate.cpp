/*
 * Holds the shared state variables with their start values, builds the caption from version and
 * bitness, and stores the folder that file dialogs open in.
 */
#include "app/shared/programstate.h"

#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/fileicons.h"

bool AppClosing = false;
bool StayOnTopActive = false;
bool SettingsPanelCollapsed = false;
QString DesktopShortcutName;
bool FirstRun = true;
int ChapterIconIndex = -1;
bool UpdatingControls = false;
std::unique_ptr<TFileIcons> FileIcons;

QString AppCaption()
{
    return QStringLiteral("Kavrin %1  [%2-bit]").arg(ProgramVersion).arg(BuildBits);
}

void UpdateInitialFolders(const QString &dir)
{
    AppParams.LastDir = dir;
}
