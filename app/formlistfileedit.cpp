/*
 * Creates a blank window whose only language-dependent part is its title.
 */
#include "app/formlistfileedit.h"

#include "core/appstrings.h"

TFormListFileEdit *FormListFileEdit = nullptr;

// Qt::Window gives it its own frame even with a parent, which still owns it.
TFormListFileEdit::TFormListFileEdit(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormListFileEdit"));
    resize(640, 420);
    SetLang();
}

void TFormListFileEdit::SetLang()
{
    if (AppStrings)
        setWindowTitle(AppStrings->DirectoryList.Caption);
}

void TFormListFileEdit::SetStyleColors(const QString &styleName)
{
    Q_UNUSED(styleName);
}
