#pragma once

#include <QString>
#include <QWidget>

// The folder-list editor.
// It lives from the start of the program to its end in FormListFileEdit and only hides when closed.
class TFormListFileEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TFormListFileEdit(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormListFileEdit *FormListFileEdit;
