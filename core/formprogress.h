#pragma once

#include <QString>
#include <QWidget>

// The progress window of a conversion: the encoder's output, the progress bar and Abort.
// It lives from the start of the program to its end in FormProgress and only hides when closed.
class TFormProgress : public QWidget
{
    Q_OBJECT
public:
    explicit TFormProgress(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormProgress *FormProgress;
