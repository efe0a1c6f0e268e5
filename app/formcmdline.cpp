/*
 * Creates a window without content and takes its title from the loaded texts.
 */
#include "app/formcmdline.h"

#include "core/appstrings.h"

TFormCmdLine *FormCmdLine = nullptr;

TFormCmdLine::TFormCmdLine(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormCmdLine"));
    resize(700, 400);
    SetLang();
}

void TFormCmdLine::SetLang()
{
    // The title comes from the Main group, not one of its own.
    if (AppStrings)
        setWindowTitle(AppStrings->Main.CommandLineInfo);
}

void TFormCmdLine::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
