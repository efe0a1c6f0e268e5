/*
 * Sets up a bare window, titled at construction and again when SetLang is called.
 */
#include "app/formcheckupdate.h"

#include "core/appstrings.h"

// Null until code outside the constructor assigns it; constructing a window does not.
TFormCheckUpdate *FormCheckUpdate = nullptr;

TFormCheckUpdate::TFormCheckUpdate(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormCheckUpdate"));
    resize(520, 360);
    SetLang();
}

void TFormCheckUpdate::SetLang()
{
    if (AppStrings)
        setWindowTitle(AppStrings->CheckUpdate.Caption);
}

void TFormCheckUpdate::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
