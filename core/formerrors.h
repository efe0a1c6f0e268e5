#pragma once

#include "core/errorlog.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QPlainTextEdit;
class TVypPngButton;

// The error-log window: one record per failed FFmpeg run of a conversion (core/errorlog.h), which
// the user can clear or save as a UTF-8 text file. The log is the memo's lines; nothing else keeps it.
// It lives from the start of the program to its end in FormErrors and only hides when closed.
class TFormErrors : public QWidget
{
    Q_OBJECT
public:
    explicit TFormErrors(QWidget *parent = nullptr);

    // Applies the texts of the loaded language.
    void SetLang();
    // Applies the look of the visual style in AppParams.StyleName: the buttons' look, the panel's
    // border (only under the system look) and the memo's selection colours.
    void SetStyleColors(const QString &styleName);

    // Appends one record (see ErrorRecordLines), dated now.
    void AddRecord(const TErrorRecord &record);
    // Empties the memo; ErrorCount is left as it is.
    void actClearLogExecute();
    // Asks for a file (SaveLogChooser) and saves the log there; raises EFCreateError when that
    // fails, and the log and the old file then stay.
    void actSaveLogExecute();
    void actCloseExecute();

    // The log's lines (none while it is empty).
    [[nodiscard]] QStringList LogLines() const;
    [[nodiscard]] QAction *ClearLogAction() const { return actClearLog; }
    [[nodiscard]] QAction *SaveLogAction() const { return actSaveLog; }
    [[nodiscard]] QAction *CloseAction() const { return actClose; }

    // Asks where to save the log, starting at startFile, with the filter text of the file dialog;
    // empty when cancelled. The default shows the save dialog (asking before it overwrites) and
    // answers "cancelled" without a display; tests install their own.
    std::function<QString(QWidget *owner, const QString &startFile, const QString &filter)> SaveLogChooser;

private:
    void createControls();
    void keepSelectionVisible();
    QAction *createAction(const char *name, const QKeySequence &shortcut, void (TFormErrors::*work)());

    QPlainTextEdit *me = nullptr;
    QFrame *pnBottom = nullptr;
    TVypPngButton *btnClearLog = nullptr;
    TVypPngButton *btnSaveLog = nullptr;
    TVypPngButton *btnClose = nullptr;
    QAction *actClearLog = nullptr;
    QAction *actSaveLog = nullptr;
    QAction *actClose = nullptr;
    QAction *actEsc = nullptr;
    QString m_saveFileName; // where the save dialog starts: the program folder, then the last file saved
};

extern TFormErrors *FormErrors;

// ErrorCount := 0 and the log emptied (at the start of each conversion).
void ClearErrorLog();
// Appends one record to the error window: see TErrorRecord for the arguments. Without a display
// the record goes to standard error as well.
void AddErrorToLog(const QString &errorText, const QString &inputFile, const QString &outputFile,
                   const QString &parameters, int errorNumber);
