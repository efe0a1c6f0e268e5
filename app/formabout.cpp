/*
 * Builds an empty top-level window whose title follows the loaded language.
 */
#include "app/formabout.h"

#include "core/appstrings.h"

TFormAbout *FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormAbout"));
    resize(480, 360);
    SetLang();
}

void TFormAbout::SetLang()
{
    // Without loaded texts the title stays as it was.
    if (AppStrings)
        setWindowTitle(AppStrings->About.Caption);
}

void TFormAbout::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
