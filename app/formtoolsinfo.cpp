/*
 * Prepares a blank window and retitles it whenever SetLang runs with texts loaded.
 */
#include "app/formtoolsinfo.h"

#include "core/appstrings.h"

TFormToolsInfo *FormToolsInfo = nullptr;

TFormToolsInfo::TFormToolsInfo(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormToolsInfo"));
    resize(700, 500);
    SetLang();
}

void TFormToolsInfo::SetLang()
{
    if (AppStrings)
        setWindowTitle(AppStrings->ToolsInfo.Caption);
}

void TFormToolsInfo::SetStyleColors(const QString &styleName)
{
    // Only silences the unused-parameter warning; a style change alters nothing here.
    Q_UNUSED(styleName);
}
