/*
 * Records the start folder before the platform's dialog opens, then returns that dialog's answer.
 */
#include "base/browseforfolder.h"

#include "base/platformservices.h"

QString BrowseStartFolder;

QString BrowseForFolder(const QString &title, const QString &startFolder, QWidget *owner)
{
    BrowseStartFolder = startFolder;
    return PlatformServices::instance().browseForFolder(title, startFolder, owner);
}
