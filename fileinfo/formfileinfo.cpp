#include "fileinfo/formfileinfo.h"

#include "core/appstrings.h"

TFormFileInfo *FormFileInfo = nullptr;

TFormFileInfo::TFormFileInfo(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormFileInfo"));
    resize(900, 640);
    SetLang();
}

void TFormFileInfo::SetLang()
{
    if (AppStrings)
        setWindowTitle(AppStrings->FileInfo.Caption);
}

void TFormFileInfo::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
