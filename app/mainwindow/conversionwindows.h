#pragma once

#include "app/conversion/conversionrun.h"

#include <QList>

class QAction;
class TFormMain;

// The conversion run shown through the real windows: the main window (locked during the run), the
// progress window and the error window of core/ (each only when it exists).
class TWindowsConversionHost : public TConversionHost
{
public:
    explicit TWindowsConversionHost(TFormMain &form);

    // The main window's lock (TFormMain::DisableAll and EnableAll).
    void DisableAll() override;
    void EnableAll() override;
    void SelectFirstRow() override;
    void SetCaption(const QString &caption) override;
    [[nodiscard]] QWidget *Owner() const override;
    void CloseProgram() override;
    void ClosePreview() override;

    void ShowProgress() override;
    void HideProgress() override;
    [[nodiscard]] bool CloseProgressAfterConversion() const override;
    void SetProgressPosition(int percent) override;
    void SetAbortCaption(const QString &caption) override;
    void BeginFile(const QString &input, const QString &output) override;
    void ShowStatus(const QString &status, TColor color) override;
    void ShowFilteredOutput() override;
    void ResetProgressCaption() override;

    void ClearErrorLog() override;
    void AddErrorToLog(const QString &errorText, const QString &inputFile, const QString &outputFile,
                       const QString &parameters, int errorNo) override;
    void ShowErrors(bool modal) override;
    void SetErrorsCaption(const QString &caption) override;

private:
    TFormMain &m_form;
};

// The run of the Convert action over the window's checked rows; with scriptFile set, the script
// export to that file. Nothing when a run is going on already.
TConversionOutcome actConvertExecute(TFormMain &form, const QString &scriptFile = QString());
// The "Save script..." action: asks for the script's name (".sh" by default, asking before
// replacing a file) and exports to it.
void actSaveBATExecute(TFormMain &form);
// Adds the actions actConvert and actSaveBAT to the window.
QList<QAction *> CreateConversionActions(TFormMain &form);
