/*
 * Runs the program from its arguments to its exit status. RunProgram settles the display before
 * the application object is made, creates the windows, performs an automatic conversion if asked,
 * and enters the event loop unless the main window has closed by then. The windows live in global
 * pointers that CreateWindows fills and DestroyWindows empties, and the main window is the first
 * created and the last deleted because the others depend on it.
 */
#include "app/program.h"

#include "app/appimages.h"
#include "app/application.h"
#include "app/conversionwindows.h"
#include "app/formabout.h"
#include "app/formcheckupdate.h"
#include "app/formcmdline.h"
#include "app/formlistfileedit.h"
#include "app/formmain.h"
#include "app/formoptions.h"
#include "app/formtoolsinfo.h"
#include "base/exceptionguard.h"
#include "core/appstate.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "fileinfo/formfileinfo.h"

#include <QAction>

#include <cstdio>

namespace {

// Takes the pointer by reference so that the global itself becomes null and no stale address stays
// behind.
template<typename TForm>
void deleteForm(TForm *&form)
{
    delete form;
    form = nullptr;
}

// Starts at 1 to leave out the program name, as ChooseDisplay expects. Built by hand because the
// choice is made before an application object exists.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The core's windows take their button images from the main window's list and show the progress
// in the main window's caption, which the core cannot reach by itself.
void connectCoreWindows()
{
    // value() gives an empty pixmap for an index outside the list, so a missing image leaves a
    // button without a picture.
    const QList<QPixmap> &images = FormMain->MainImages();
    FormProgress->AbortAction()->setIcon(images.value(miAbort));
    FormErrors->ClearLogAction()->setIcon(images.value(miClearLog));
    FormErrors->SaveLogAction()->setIcon(images.value(miSaveLog));
    FormErrors->CloseAction()->setIcon(images.value(miClose));
    // FormMain is read at each call, so it must outlive the last caption; DestroyWindows deletes
    // FormProgress first.
    FormProgress->OnMainCaption = [](const QString &caption) { FormMain->setWindowTitle(caption); };
}

} // namespace

void CreateWindows()
{
    FormMain = new TFormMain();
    FormOptions = new TFormOptions();
    FormProgress = new TFormProgress();
    FormFileInfo = new TFormFileInfo();
    FormErrors = new TFormErrors();
    FormCmdLine = new TFormCmdLine();
    FormAbout = new TFormAbout();
    FormToolsInfo = new TFormToolsInfo();
    FormListFileEdit = new TFormListFileEdit();
    FormCheckUpdate = new TFormCheckUpdate();
    // Needs FormMain, FormProgress and FormErrors, so it cannot move above their creation.
    connectCoreWindows();
}

void DestroyWindows()
{
    deleteForm(FormCheckUpdate);
    deleteForm(FormListFileEdit);
    deleteForm(FormToolsInfo);
    deleteForm(FormAbout);
    deleteForm(FormCmdLine);
    deleteForm(FormErrors);
    deleteForm(FormFileInfo);
    deleteForm(FormProgress);
    deleteForm(FormOptions);
    deleteForm(FormMain);
}

int RunProgram(int argc, char **argv)
{
    switch (ChooseDisplay(argumentsOf(argc, argv), QProcessEnvironment::systemEnvironment())) {
    case dcNone:
        std::fputs("Kavrin: no display to show the program on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it in a desktop session, or choose a platform with QT_QPA_PLATFORM.\n",
                   stderr);
        return 2;
    case dcOffscreen:
        // Qt reads this variable while the application object is constructed; set later, it would
        // have no effect.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        break;
    case dcDisplay:
        break;
    }
    TKavrinApplication application(argc, argv);
    // Closing the last visible window must not end the loop; the main window's closed signal does
    // that.
    application.setQuitOnLastWindowClosed(false);
    application.setWindowIcon(ProgramIcon());
    int status = 1;
    const bool started = GuardExceptions([] { CreateWindows(); });
    if (started) {
        bool closed = false;
        QObject::connect(FormMain, &TFormMain::closed, &application, [&closed] {
            // quit() does nothing before the loop runs, so the flag remembers a close that came
            // during the automatic run.
            closed = true;
            QApplication::quit();
        });
        // An automatic run converts before the loop starts; when it closed the program, no loop
        // would ever end.
        if (AppParams.RunParams.bAutoConvert)
            GuardExceptions([] { actConvertExecute(*FormMain); });
        // Reached even when the conversion threw, since the guard ends the exception there: the
        // window then opens as usual.
        status = 0;
        if (!closed) {
            FormMain->show();
            status = application.exec();
        }
    }
    FreeMainGlobals();
    // Widgets must be gone before the application object, which is destroyed when this function
    // returns.
    DestroyWindows();
    return started ? status : 1;
}
