#pragma once

#include <QString>
#include <QWidget>

// The about box.
// It lives from the start of the program to its end in FormAbout and only hides when closed.
class TFormAbout : public QWidget
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormAbout *FormAbout;
