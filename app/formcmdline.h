#pragma once

#include <QString>
#include <QWidget>

// The command-line window: the FFmpeg command lines of the selected file.
// It lives from the start of the program to its end in FormCmdLine and only hides when closed.
class TFormCmdLine : public QWidget
{
    Q_OBJECT
public:
    explicit TFormCmdLine(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormCmdLine *FormCmdLine;
