/*
 * Gives an empty window its object name, starting size and translated title.
 */
#include "app/formoptions.h"

#include "core/appstrings.h"

TFormOptions *FormOptions = nullptr;

TFormOptions::TFormOptions(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormOptions"));
    resize(560, 460);
    // Sets the title only if texts are loaded; otherwise a later call must.
    SetLang();
}

void TFormOptions::SetLang()
{
    if (AppStrings)
        setWindowTitle(AppStrings->Options.Caption);
}

void TFormOptions::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
