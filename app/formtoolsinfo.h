#pragma once

#include <QString>
#include <QWidget>

// The tools information window: the FFmpeg tools and the MediaInfo library in use.
// It lives from the start of the program to its end in FormToolsInfo and only hides when closed.
class TFormToolsInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TFormToolsInfo(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the colours of the visual style; the window holds no coloured control yet.
    void SetStyleColors(const QString &styleName);
};

extern TFormToolsInfo *FormToolsInfo;
