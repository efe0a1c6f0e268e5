#pragma once

#include <QString>
#include <QWidget>

// The options window: language, visual style, file-list look, shortcuts.
// It lives from the start of the program to its end in FormOptions and only hides when closed.
class TFormOptions : public QWidget
{
    Q_OBJECT
public:
    explicit TFormOptions(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormOptions *FormOptions;
