#pragma once

#include <QStringList>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class THeaderPanel;
class TNextGrid;
class TVypPngButton;

// The options window: language, visual style, the file list's look and behaviour, the depth of
// the file analysis, chapters and the desktop shortcut. It holds no value of its own: each change
// goes at once to the main window's grid or to AppParams, and every activation reads them back.
// It lives from its first showing to the end of the program in FormOptions and only hides when
// closed.
class TFormOptions : public QWidget
{
    Q_OBJECT
public:
    explicit TFormOptions(QWidget *parent = nullptr);

    // The controls from the main window's grid and AppParams (controls being filled are quiet).
    void InitControls();
    // The language list from the language files (LangIniList) when the language folder exists:
    // their native names, the one of AppParams.LanguageIni selected (else the first).
    void InitCbLanguage();
    // The style list from StyleNames when the styles folder exists, sorted, with the active
    // style selected (no case distinction).
    void InitCbVisualStyles();
    // Applies the texts of the loaded language; the selected file analysis stays.
    void SetLang();
    // The style's colour set on the file-list panel, the style on the buttons.
    void SetStyleColors(const QString &styleName);

    // The names of the styles offered; VisualStyleNames unless replaced.
    std::function<QStringList()> StyleNames;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createActions();
    void connectHandlers();
    // Connects a check box to the grid switch it stands for.
    void bindGridSwitch(QCheckBox *box, void (TNextGrid::*setter)(bool));
    // Runs a change handler unless controls are being filled; an exception is reported.
    void onChange(const std::function<void()> &work);
    void cbLanguageChange();
    void cbVisualStylesChange();
    void cbFileListFontSelect();
    void udFileListFontSizeClick();
    void udFileListRowHeightClick();
    void cbFileListFileAnalysisChange();
    void btnCreateShortcutOnDesktopClick();

    QGroupBox *gbLanguage = nullptr;
    QComboBox *cbLanguage = nullptr;
    QLabel *lblVisualStyle = nullptr;
    QComboBox *cbVisualStyles = nullptr;
    THeaderPanel *pnFileList = nullptr;
    QLabel *lblFileListFontName = nullptr;
    QFontComboBox *cbFileListFont = nullptr;
    QLabel *lblFileListFontSize = nullptr;
    QSpinBox *edFileListFontSize = nullptr;
    QLabel *lblFileListRowHeight = nullptr;
    QSpinBox *edFileListRowHeight = nullptr;
    QCheckBox *chFileListGridLines = nullptr;
    QCheckBox *chFileListFooter = nullptr;
    QCheckBox *chFileListRowIndicator = nullptr;
    QCheckBox *chFileListAllowRowMoving = nullptr;
    QCheckBox *chFileListAllowColumnMoving = nullptr;
    QCheckBox *chFileListIconClickOpen = nullptr;
    QLabel *lblFileListAnalysis = nullptr;
    QComboBox *cbFileListFileAnalysis = nullptr;
    QCheckBox *chSplitChapters = nullptr;
    TVypPngButton *btnCreateShortcutOnDesktop = nullptr;
    TVypPngButton *btnOK = nullptr;
    QAction *actClose = nullptr;
    QAction *actEsc = nullptr;
    bool m_placed = false;
};

extern TFormOptions *FormOptions;
