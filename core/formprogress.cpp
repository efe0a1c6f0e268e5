#include "core/formprogress.h"

#include "core/appstrings.h"

TFormProgress *FormProgress = nullptr;

TFormProgress::TFormProgress(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormProgress"));
    resize(600, 420);
    SetLang();
}

void TFormProgress::SetLang()
{
    if (AppStrings)
        setWindowTitle(AppStrings->Progress.Caption);
}

void TFormProgress::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
