#include "core/formerrors.h"

#include "core/appstrings.h"

TFormErrors *FormErrors = nullptr;

TFormErrors::TFormErrors(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormErrors"));
    resize(600, 400);
    SetLang();
}

void TFormErrors::SetLang()
{
    if (AppStrings)
        setWindowTitle(AppStrings->Errors.Caption);
}

void TFormErrors::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
