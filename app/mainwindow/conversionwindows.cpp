/*
 * Carries what a conversion run reports and asks for to the real windows, and starts such runs
 * from the window's actions. actConvertExecute builds a host and a TConversionRun on the stack and
 * returns what Execute returns; the host passes locking, progress and errors on to the windows.
 * Calls for a progress or error window that does not exist do nothing, so a run works without
 * them. The global ConversionRunning keeps a second run from starting, and saving a script is the
 * same run with a file name passed along.
 */
#include "app/mainwindow/conversionwindows.h"

#include "app/conversion/previews.h"
#include "app/encoderpanels/encoderpanels.h"
#include "app/mainwindow/formmain.h"
#include "base/exceptionguard.h"
#include "base/platformservices.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/formerrors.h"
#include "core/formprogress.h"

#include <QAction>
#include <QEventLoop>

TWindowsConversionHost::TWindowsConversionHost(TFormMain &form) : m_form(form)
{
}

void TWindowsConversionHost::DisableAll()
{
    m_form.DisableAll();
}

void TWindowsConversionHost::EnableAll()
{
    m_form.EnableAll();
}

void TWindowsConversionHost::SelectFirstRow()
{
    TNextGrid &grid = *m_form.Grid();
    if (grid.RowCount() > 0 && grid.SelectedCount() == 0)
        grid.SetSelectedRow(0);
}

void TWindowsConversionHost::SetCaption(const QString &caption)
{
    // On Linux the task bar shows the window's title: it is the application's title too.
    m_form.setWindowTitle(caption);
}

QWidget *TWindowsConversionHost::Owner() const
{
    return &m_form;
}

void TWindowsConversionHost::CloseProgram()
{
    // The window goes out of sight before close() leads to FormClose, which saves and may warn; Qt
    // delivers the close event to a hidden window too.
    m_form.hide();
    HideProgress();
    m_form.close();
}

// The leading :: reaches the free function; without it the method would call itself without end.
void TWindowsConversionHost::ClosePreview()
{
    ::ClosePreview();
    m_form.Previews().ForgetStart();
}

void TWindowsConversionHost::ShowProgress()
{
    if (FormProgress)
        FormProgress->show();
}

void TWindowsConversionHost::HideProgress()
{
    if (FormProgress)
        FormProgress->hide();
}

bool TWindowsConversionHost::CloseProgressAfterConversion() const
{
    return FormProgress && FormProgress->CloseAfterConversion();
}

void TWindowsConversionHost::SetProgressPosition(int percent)
{
    if (FormProgress)
        FormProgress->SetProgressPosition(percent);
}

void TWindowsConversionHost::SetAbortCaption(const QString &caption)
{
    if (FormProgress)
        FormProgress->SetAbortCaption(caption);
}

void TWindowsConversionHost::BeginFile(const QString &input, const QString &output)
{
    if (FormProgress)
        FormProgress->BeginFile(input, output);
}

void TWindowsConversionHost::ShowStatus(const QString &status, TColor color)
{
    if (FormProgress)
        FormProgress->SetStatus(status, color);
}

void TWindowsConversionHost::ShowFilteredOutput()
{
    if (FormProgress)
        FormProgress->ShowFilteredOutput();
}

void TWindowsConversionHost::ResetProgressCaption()
{
    if (FormProgress)
        FormProgress->setWindowTitle(CurrentAppStrings().Progress.Caption);
}

void TWindowsConversionHost::ClearErrorLog()
{
    ::ClearErrorLog();
}

void TWindowsConversionHost::AddErrorToLog(const QString &errorText, const QString &inputFile,
                                           const QString &outputFile, const QString &parameters, int errorNo)
{
    ::AddErrorToLog(errorText, inputFile, outputFile, parameters, errorNo);
}

void TWindowsConversionHost::ShowErrors(bool modal)
{
    if (!FormErrors)
        return;
    // Without a display nobody could close a modal window: an unattended run never waits.
    if (!modal || !PlatformServices::hasDisplay()) {
        FormErrors->show();
        return;
    }
    // A window's modality takes effect when it is shown, so it is set before show().
    FormErrors->setWindowModality(Qt::ApplicationModal);
    FormErrors->show();
    QEventLoop loop;
    // WaitForMoreEvents sleeps until something happens, so the wait does not keep the processor
    // busy; the caller goes on once the error window is hidden.
    while (FormErrors->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // Put back so that a later non-modal show leaves the other windows usable.
    FormErrors->setWindowModality(Qt::NonModal);
}

void TWindowsConversionHost::SetErrorsCaption(const QString &caption)
{
    if (FormErrors)
        FormErrors->setWindowTitle(caption);
}

TConversionOutcome actConvertExecute(TFormMain &form, const QString &scriptFile)
{
    if (ConversionRunning)
        return {};
    // Declared before the run, which works through it, so it is destroyed after the run.
    TWindowsConversionHost host(form);
    TConversionRun run(form.Grid()->Model(), form.SettingsPanels()->Settings(), host, form.ProgramDir(), scriptFile);
    return run.Execute();
}

void actSaveBATExecute(TFormMain &form)
{
    // Checked before the dialog, so that no name is asked for in vain; actConvertExecute checks
    // again, because a run may have begun while the dialog was open.
    if (ConversionRunning)
        return;
    const QString filter = DialogFilter(CurrentAppStrings().Main.dlgSaveBAT_Filter, QStringLiteral("*.") + ScriptExtension);
    const QString scriptFile =
        PlatformServices::instance().saveFileName(AppParams.LastDir, filter, ScriptExtension, &form);
    if (scriptFile.isEmpty())
        return;
    actConvertExecute(form, scriptFile);
}

QList<QAction *> CreateConversionActions(TFormMain &form)
{
    const auto add = [&form](const char *name, const QString &caption, const std::function<void()> &work) {
        auto *action = new QAction(caption, &form);
        action->setObjectName(QLatin1String(name));
        // The closure keeps its own copy of work, as the parameter is gone by the time the action
        // fires. The form is the context object, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, &form, [work] { GuardExceptions(work); });
        form.addAction(action);
        return action;
    };
    const TMainModuleStrings &texts = CurrentAppStrings().Main;
    return {add("actConvert", texts.actConvert, [&form] { actConvertExecute(form); }),
            add("actSaveBAT", texts.actSaveBAT, [&form] { actSaveBATExecute(form); })};
}
