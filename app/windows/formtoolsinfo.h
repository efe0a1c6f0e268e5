#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QPlainTextEdit;
class TBottomPanel;
class TVypPngButton;

// The tools information window: the report of the FFmpeg tools and the MediaInfo library in use
// (core/toolsreport.h), as read-only text the user can select and copy. It lives from the start of
// the program to its end in FormToolsInfo and only hides when closed.
class TFormToolsInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TFormToolsInfo(QWidget *parent = nullptr);

    // Replaces the text shown by the report (the main window builds it afresh each time).
    void SetReport(const QString &report);
    [[nodiscard]] QString Report() const;

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the look of the visual style (the one in force, AppParams.StyleName): the close
    // button's look, the bottom panel's top border (only under the system look) and the memo's
    // selection colours.
    void SetStyleColors(const QString &styleName);

    void actCloseExecute();
    void actSelectAllExecute();

private:
    void createControls();
    void keepSelectionVisible();

    QPlainTextEdit *me = nullptr;
    TBottomPanel *pnBottom = nullptr;
    TVypPngButton *btnClose = nullptr;
    QAction *actClose = nullptr;
    QAction *actEsc = nullptr;
    QAction *actSelectAll = nullptr;
};

extern TFormToolsInfo *FormToolsInfo;
