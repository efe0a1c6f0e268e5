#include "app/program/program.h"

#include "app/conversion/unattendedrun.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/filelist/filelist.h"
#include "app/mainwindow/conversionwindows.h"
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/formoptions.h"
#include "app/program/application.h"
#include "app/shared/appimages.h"
#include "app/shared/programstate.h"
#include "app/shared/runparams.h"
#include "app/windows/formabout.h"
#include "app/windows/formcheckupdate.h"
#include "app/windows/formlistfileedit.h"
#include "app/windows/formtoolsinfo.h"
#include "base/exceptionguard.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/bannerreadahead.h"
#include "core/childprocesses.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/mediainfolib.h"
#include "fileinfo/formfileinfo.h"

#include <QAction>
#include <QDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

template<typename TForm>
void deleteForm(TForm *&form)
{
    delete form;
    form = nullptr;
}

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
    FormProgress->AbortAction()->setIcon(FormMain->MainImage(miAbort));
    FormErrors->ClearLogAction()->setIcon(FormMain->MainImage(miClearLog));
    FormErrors->SaveLogAction()->setIcon(FormMain->MainImage(miSaveLog));
    FormErrors->CloseAction()->setIcon(FormMain->MainImage(miClose));
    FormProgress->OnMainCaption = [](const QString &caption) { FormMain->setWindowTitle(caption); };
}

constexpr int StopPollInterval = 100;

const char OffscreenPlatform[] = "offscreen";

// Qt is to try the platforms in order: through QT_QPA_PLATFORM, and through the "-platform" argument
// too when there is one, since that argument wins.
void usePlatforms(int argc, char **argv, const QByteArray &platforms)
{
    qputenv("QT_QPA_PLATFORM", platforms);
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            argv[i + 1] = const_cast<char *>(platforms.constData());
}

// The automatic run before the event loop. An unattended run (-AUTOCLOSE) ends here on every path,
// with the status of its outcome; otherwise the event loop follows and gives the status.
std::optional<int> runAutomatically(const TSignalStop &signalStop)
{
    const TRunParams &run = AppParams.RunParams;
    TConversionOutcome outcome;
    bool completed = true;
    // An ffmpeg named by -FFMPEG= that is not there: the tool lookup would put another one in its
    // place, which the user did not ask for.
    const bool ffmpegMissing = run.bAutoConvert && !FormMain->MissingNamedFFmpeg().isEmpty();
    // The window has said why the profile cannot be used; other settings must not convert instead.
    const bool profileRefused = run.bAutoConvert && FormMain->RunProfileRefused();
    if (ffmpegMissing) {
        ShowFFmpegNotFoundMsg(FormMain);
        // The window that stays open converts with another one.
        if (!run.bAutoClose)
            FormMain->ReportMissingNamedFFmpeg();
    } else if (run.bAutoConvert && !profileRefused && !signalStop.Signal()) {
        completed = GuardExceptions([&outcome] { outcome = actConvertExecute(*FormMain); });
    }
    if (signalStop.Signal())
        return esSignalBase + signalStop.Signal();
    if (!run.bAutoConvert || !run.bAutoClose)
        return std::nullopt;
    if (ffmpegMissing)
        return esNoFFmpeg;
    if (profileRefused)
        return esRunStopped;
    TUnattendedOutcome unattended = UnattendedOutcome(outcome);
    unattended.NonTextNames = FormMain->FileListAdder().NonTextNameCount();
    const int status = completed ? UnattendedExitStatus(unattended) : int(esRunStopped);
    if (status == esNoInput)
        std::fputs("Kavrin: no file to convert.\n", stderr);
    return status;
}

// Files named on the command line are added in the shown window, whose footer and rows show the
// progress; a silent unattended run shows nothing while it works.
void addRunInputs()
{
    const TRunParams &run = AppParams.RunParams;
    if (!(run.bAutoConvert && run.bAutoClose && run.Silent > 0))
        FormMain->show();
    FormMain->AddRunInputs();
}

} // namespace

std::jthread PrepareToolsAside(bool loadMediaInfo)
{
    return std::jthread([programDir = GetExeDir(), loadMediaInfo] {
        try {
            WalkToolDescriptorTrees(programDir);
            if (loadMediaInfo)
                LoadMediaInfoLibrary(DefaultMediaInfoDllPath(programDir));
        } catch (const std::exception &) {
            // The tool getters and the readers then do it by themselves and meet the failure there.
        }
    });
}

void CreateWindows()
{
    FormMain = new TFormMain();
    FormProgress = new TFormProgress();
    FormErrors = new TFormErrors();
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
    // From its first message on, a program whose standard error nobody reads any more goes on.
    IgnoreBrokenPipes();
    EndOnStopSignals();
    const QStringList arguments = argumentsOf(argc, argv);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (ChooseDisplay(arguments, environment) == dcNone) {
        std::fputs(
            NoDisplayMessage(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")).toLocal8Bit().constData(),
            stderr);
        return esNoDisplay;
    }
    // Outlives the application, whose arguments may point into it.
    const QByteArray platforms =
        IsUnattendedRun(arguments) ? UnattendedPlatforms(arguments, environment).toLocal8Bit() : QByteArray();
    if (!platforms.isEmpty())
        usePlatforms(argc, argv, platforms);
    const std::jthread toolsAside = PrepareToolsAside(IsUnattendedRun(arguments));
    std::optional<TDisplayFailureGuard> displayFailure(std::in_place);
    TKavrinApplication application(argc, argv);
    displayFailure.reset();
    if (!platforms.isEmpty() && platforms != OffscreenPlatform && QGuiApplication::platformName() == OffscreenPlatform)
        std::fputs(OffscreenFallbackMessage(environment).toLocal8Bit().constData(), stderr);
    application.setQuitOnLastWindowClosed(false);
    application.setWindowIcon(ProgramIcon());
    // The program folder holds the program's own files (its styles/ folder too) and no Qt plugins:
    // Qt would read every file there in search of one.
    QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
    SetProgramRunArguments(QCoreApplication::arguments().mid(1));
    // ffmpeg reads an unattended run's first files while the windows are built (not const: its
    // planning thread fills it in).
    TBannerReadAhead bannerReadAhead(
        [arguments = ProgramRunArguments(), currentDir = QDir::currentPath(), programDir = GetExeDir()] {
            return RunReadAhead(arguments, currentDir, programDir, QThread::idealThreadCount());
        });
    int status = esStartFailed;
    const bool started = GuardExceptions([] { CreateWindows(); });
    if (!started)
        std::fputs("Kavrin: the program could not start.\n", stderr);
    // Once the start is over, the event loop acts on a stop signal.
    std::optional<TSignalStop> stopSignals;
    if (started) {
        TSignalStop &signalStop = stopSignals.emplace();
        // A stop while files are being added ends the adding loops as a close does.
        QObject::connect(&signalStop, &TSignalStop::stopped, &application, [] { AppClosing = true; });
        bool closed = false;
        QObject::connect(FormMain, &TFormMain::closed, &application, [&] {
            closed = true;
            application.quit();
        });
        // After a stop signal the main window closes as soon as no conversion runs.
        QTimer closeAfterStop;
        closeAfterStop.setInterval(StopPollInterval);
        QObject::connect(&closeAfterStop, &QTimer::timeout, FormMain, [&] {
            if (!closed && !ConversionRunning)
                FormMain->close();
        });
        QObject::connect(&signalStop, &TSignalStop::stopped, &closeAfterStop, qOverload<>(&QTimer::start));
        addRunInputs();
        if (closed && !signalStop.Signal()) {
            // Closed while its files were added: what was asked of the run did not happen.
            status = IsUnattendedRun(arguments) ? int(esRunStopped) : int(esConverted);
        } else if (const std::optional<int> ended = runAutomatically(signalStop)) {
            status = *ended;
            if (!closed)
                FormMain->close();
        } else if (!closed) { // an automatic run may have closed the program by its after-conversion choice
            FormMain->show();
            FormMain->Profiles().ReportNotListed();
            status = application.exec();
            if (signalStop.Signal())
                status = esSignalBase + signalStop.Signal();
        } else {
            status = esConverted;
        }
    }
    // Whatever ended the program, no ffmpeg it started outlives it.
    if (!AppParams.ffmpeg.isEmpty())
        TerminateChildProcesses(AppParams.ffmpeg);
    FreeMainGlobals();
    DestroyWindows();
    return status;
}
