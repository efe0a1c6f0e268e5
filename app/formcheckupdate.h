#pragma once

#include <QString>
#include <QWidget>

// The update check window.
// It lives from the start of the program to its end in FormCheckUpdate and only hides when closed.
class TFormCheckUpdate : public QWidget
{
    Q_OBJECT
public:
    explicit TFormCheckUpdate(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormCheckUpdate *FormCheckUpdate;
