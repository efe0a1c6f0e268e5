#pragma once

#include <QString>
#include <QWidget>

// The file information window: the facts of one media file, its hex view and checksums.
// It lives from the start of the program to its end in FormFileInfo and only hides when closed.
class TFormFileInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TFormFileInfo(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormFileInfo *FormFileInfo;
