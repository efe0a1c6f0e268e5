#include "app/encoderpanels/encoderpanels.h"
#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/formoptions.h"
#include "app/mainwindow/framecommands.h"
#include "app/mainwindow/mainmenus.h"
#include "app/mainwindow/settingscolumn.h"
#include "app/program/program.h"
#include "app/settings/encodersettings.h"
#include "app/shared/appimages.h"
#include "app/shared/programstate.h"
#include "app/windows/formabout.h"
#include "app/windows/formcheckupdate.h"
#include "app/windows/formlistfileedit.h"
#include "base/msgdialogs.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vyptimer.h"
#include "core/appstate.h"
#include "core/consolerunner.h"
#include "core/ffprobe.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "fileinfo/formfileinfo.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/testfiles.h"
#include "tests/support/unreadfiles.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Records the close events of the windows it watches, in order.
class CloseRecorder : public QObject
{
public:
    QList<QObject *> closed;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closed.append(watched);
        return false;
    }
};

} // namespace

// The main window's frame: showing, hiding and closing the windows, the tray, stay on top, the
// shell commands that open folders and the lock of the window during a conversion.
class TestFrameCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_programDir;

    std::unique_ptr<TFormMain> createForm()
    {
        return std::make_unique<TFormMain>(m_programDir->path());
    }

    static QAction *action(const TFormMain &form, const char *name)
    {
        return form.findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // A file made in the program folder's subfolder, on the window's list and selected.
    QString addSelectedFile(TFormMain &form, const QString &relativeName)
    {
        const QString file = m_programDir->filePath(relativeName);
        QDir().mkpath(QFileInfo(file).path());
        QFile(file).open(QIODevice::WriteOnly);
        form.FileListAdder().AddFiles({file});
        form.Grid()->SetSelectedRow(form.Grid()->RowCount() - 1);
        form.InitControls();
        return file;
    }

    static QString urlOf(const QString &path) { return QUrl::fromLocalFile(path).toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The tray icon shows the program's icon, as in the program.
        QApplication::setWindowIcon(ProgramIcon());
    }
    void init()
    {
        m_programDir = std::make_unique<QTemporaryDir>();
        ConversionRunning = false;
    }
    void cleanup()
    {
        ConversionRunning = false;
        DestroyWindows();
        FreeMainGlobals();
        m_programDir.reset();
    }

    // The grid's context menu holds its commands in the designed order, its own columns menu last.
    void gridMenuHoldsItsCommands()
    {
        const auto form = createForm();
        QStringList entries;
        for (QAction *entry : form->GridMenu()->actions())
            entries << (entry->isSeparator() ? QStringLiteral("|") : entry->menu() ? QStringLiteral("Columns") : entry->objectName());
        const QStringList expected{"actConvert",       "|",
                                   "actAddFiles",      "actAddFolder",
                                   "actRemoveChecked", "actClearFileList",
                                   "|",                "actCheckAll",
                                   "actUncheckAll",    "actInvertSelection",
                                   "actCheckSelected", "actUncheckSelected",
                                   "|",                "actLoadFileList",
                                   "actSaveFileList",  "|",
                                   "actShowHideFileInfo", "|",
                                   "actExploreDirectory", "|",
                                   "Columns"};
        QCOMPARE(entries, expected);
        QMenu *columns = form->GridMenu()->actions().constLast()->menu();
        QVERIFY(columns != form->ColumnsMenu());
        QVERIFY(columns->actions().contains(form->ColumnVisibleAction(colFileName)));
        // Opening the menu shows the columns' visibility as it is now.
        form->Grid()->Columns().SetVisible(colFileName, false);
        Q_EMIT form->GridMenu()->aboutToShow();
        QVERIFY(!form->ColumnVisibleAction(colFileName)->isChecked());
    }

    // The tray commands are offered only when the desktop shows tray icons: without one a hidden
    // window could not come back.
    void trayCommandsNeedATray_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::newRow("tray") << true;
        QTest::newRow("no tray") << false;
    }
    void trayCommandsNeedATray()
    {
        QFETCH(bool, tray);
        FakePlatformServices platform;
        platform.systemTray = tray;
        const auto form = createForm();
        form->show();
        form->InitControls();
        for (const char *name : {"actMinimizeToTray", "actShowHideMainWindow"}) {
            QCOMPARE(action(*form, name)->isVisible(), tray);
            QCOMPARE(action(*form, name)->isEnabled(), tray);
        }
        QCOMPARE(action(*form, "actShowHideMainWindow")->text(), QStringLiteral("Minimize to system tray"));
        if (!tray)
            return;
        action(*form, "actMinimizeToTray")->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(form->FrameCommands().TrayIcon()->isVisible());
        QCOMPARE(action(*form, "actShowHideMainWindow")->text(), QStringLiteral("Show main window"));
        // A click on the icon brings the window back; the icon stays.
        form->FrameCommands().tiClick();
        QVERIFY(form->isVisible());
        QVERIFY(form->FrameCommands().TrayIcon()->isVisible());
    }

    // A run locks the whole window, but the tray menu still brings it back, with the progress window.
    void trayMenuWorksWhileARunLocksTheWindow()
    {
        FakePlatformServices platform;
        platform.systemTray = true;
        const auto form = createForm();
        FormProgress = new TFormProgress;
        AddFilesUnread();
        addSelectedFile(*form, QStringLiteral("a.mp4"));
        form->show();
        action(*form, "actShowHideMainWindow")->trigger();
        QVERIFY(!form->isVisible());
        // The tray icon is the way back.
        QVERIFY(form->FrameCommands().TrayIcon()->isVisible());

        ConversionRunning = true;
        form->DisableAll();
        QVERIFY(!form->Grid()->isEnabled());
        QVERIFY(!form->MainToolBar()->isEnabled());
        for (const TVyNxFlipPanel *panel : form->SettingsColumn()->FlipPanels())
            QVERIFY(!panel->isEnabled());
        for (QAction *each : form->findChildren<QAction *>())
            QVERIFY2(!each->isEnabled(), qPrintable(each->objectName()));
        QMenu *trayMenu = form->FrameCommands().TrayMenu();
        QCOMPARE(trayMenu->actions().size(), 2);
        QAction *showHide = trayMenu->actions().constFirst();
        QCOMPARE(showHide->text(), QStringLiteral("Show main window"));
        QCOMPARE(trayMenu->actions().constLast()->text(), QStringLiteral("Exit"));
        QVERIFY(showHide->isEnabled());
        Q_EMIT trayMenu->aboutToShow();
        QVERIFY(!action(*form, "actExploreDirectory")->isEnabled());
        showHide->trigger();
        QVERIFY(form->isVisible());
        QVERIFY(FormProgress->isVisible());
        QCOMPARE(showHide->text(), QStringLiteral("Minimize to system tray"));
        // The lock holds until the run ends.
        QVERIFY(!action(*form, "actExploreDirectory")->isEnabled());
        QVERIFY(!action(*form, "actMinimizeToTray")->isEnabled());

        ConversionRunning = false;
        form->EnableAll();
        QVERIFY(form->Grid()->isEnabled() && form->MainToolBar()->isEnabled());
        for (const TVyNxFlipPanel *panel : form->SettingsColumn()->FlipPanels())
            QVERIFY(panel->isEnabled());
        QVERIFY(action(*form, "actExploreDirectory")->isEnabled());
        QVERIFY(action(*form, "actConvert")->isEnabled());
        QVERIFY(!action(*form, "actEsc")->isEnabled());
    }

    // Stay on top moves the main window into the band above the others and the open secondary
    // windows with it, so that they stay above the main window; windows never made stay unmade.
    void stayOnTopReappliesTheOpenWindows()
    {
        const auto form = createForm();
        form->show();
        FormOptions = new TFormOptions;
        FormOptions->show();
        QAction *stayOnTop = action(*form, "actStayOnTop");
        const QToolButton *button = form->MainToolBar()->findChild<QToolButton *>(QStringLiteral("btnStayOnTop"));
        QVERIFY(button && button->isCheckable());

        stayOnTop->trigger();
        QVERIFY(StayOnTopActive);
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(form->isVisible());
        QVERIFY(stayOnTop->isChecked() && button->isChecked());
        QVERIFY(FormOptions->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(FormOptions->isVisible());
        QVERIFY(!FormAbout && !FormFileInfo);

        stayOnTop->trigger();
        QVERIFY(!StayOnTopActive);
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!stayOnTop->isChecked() && !button->isChecked());
        QVERIFY(FormOptions->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // A secondary window opened while the main window stays on top opens above it.
    void windowOpenedDuringStayOnTopIsAbove_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("options") << "actShowOptions";
        QTest::newRow("about") << "actAbout";
        QTest::newRow("tools info") << "actToolsInfo";
        QTest::newRow("update check") << "actCheckUpdate";
    }
    void windowOpenedDuringStayOnTopIsAbove()
    {
        QFETCH(QString, name);
        const auto form = createForm();
        form->show();
        action(*form, "actStayOnTop")->trigger();
        action(*form, qPrintable(name))->trigger();
        const QList<QWidget *> shown = [] {
            QList<QWidget *> windows;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->objectName() != u"FormMain")
                    windows << window;
            return windows;
        }();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.constFirst()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // Explore directory shows the selected file in the file manager, opens a folder whose file is
    // gone, and warns about a folder that is gone.
    void exploreDirectory_data()
    {
        QTest::addColumn<bool>("removeFile");
        QTest::addColumn<bool>("removeFolder");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown"); // false: no program of the desktop shows folders
        QTest::newRow("file there") << false << false << "showInFileManager" << true;
        QTest::newRow("file gone") << true << false << "openUrl" << true;
        QTest::newRow("folder gone") << true << true << "messageBox" << true;
        QTest::newRow("file there, not shown") << false << false << "showInFileManager" << false;
        QTest::newRow("file gone, not shown") << true << false << "openUrl" << false;
    }
    void exploreDirectory()
    {
        QFETCH(bool, removeFile);
        QFETCH(bool, removeFolder);
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        const auto form = createForm();
        AddFilesUnread();
        const QString file = addSelectedFile(*form, QStringLiteral("clips/a b.mp4"));
        const QString folder = QFileInfo(file).path();
        QAction *explore = action(*form, "actExploreDirectory");
        QCOMPARE(explore->text(), QStringLiteral("Open directory \"%1\"").arg(folder));
        QVERIFY(explore->isEnabled());
        if (removeFile)
            QVERIFY(QFile::remove(file));
        if (removeFolder)
            QVERIFY(QDir(folder).removeRecursively());
        FakePlatformServices platform;
        platform.resultAnswers = {shown};
        explore->trigger();
        QCOMPARE(platform.calls.size(), shown ? 1 : 2);
        if (!shown) {
            QCOMPARE(platform.calls[1].kind, QStringLiteral("messageBox"));
            QCOMPARE(platform.calls[1].text,
                     QStringLiteral("No program could be started to show the folder \"%1\".").arg(folder));
        }
        const FakePlatformServices::Call &call = platform.calls.constFirst();
        QCOMPARE(call.kind, kind);
        if (kind == u"showInFileManager") {
            QCOMPARE(call.text, file);
        } else if (kind == u"openUrl") {
            QCOMPARE(call.text, urlOf(folder));
        } else {
            QCOMPARE(call.caption, QStringLiteral("Warning"));
            QCOMPARE(call.text, QStringLiteral("Directory \"%1\" does not exists!").arg(folder));
            QCOMPARE(call.flags & MB_ICONMASK, unsigned(MB_ICONWARNING));
        }
    }

    // Explore opens the typed output folder (blanks around it go, as for the conversion), or the
    // program's folder when that is not a folder; the button beside the browse button does the same.
    void exploreOutDir_data()
    {
        QTest::addColumn<QString>("typed"); // relative to the program folder; "-": empty
        QTest::addColumn<bool>("opensTyped");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("blanksAround");
        QTest::addColumn<bool>("opened"); // false: no program of the desktop opens folders
        QTest::newRow("existing folder") << "out" << true << false << false << true;
        QTest::newRow("existing folder, button") << "out" << true << true << false << true;
        QTest::newRow("existing folder between blanks") << "out" << true << false << true << true;
        QTest::newRow("missing folder") << "missing" << false << false << false << true;
        QTest::newRow("missing folder, button") << "missing" << false << true << false << true;
        QTest::newRow("a file") << "file.txt" << false << false << false << true;
        QTest::newRow("empty") << "-" << false << false << false << true;
        QTest::newRow("not opened") << "out" << true << false << false << false;
    }
    void exploreOutDir()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opensTyped);
        QFETCH(bool, button);
        QFETCH(bool, blanksAround);
        QFETCH(bool, opened);
        QDir(m_programDir->path()).mkdir(QStringLiteral("out"));
        QFile(m_programDir->filePath(QStringLiteral("file.txt"))).open(QIODevice::WriteOnly);
        const auto form = createForm();
        TEncoderPanels &panels = *form->SettingsPanels();
        const QString typedPath = typed == u"-" ? QString() : m_programDir->filePath(typed);
        panels.cbOutDirMode->setCurrentIndex(odCustom);
        panels.cbOutDir->setEditText(blanksAround ? QStringLiteral("  ") + typedPath + QStringLiteral(" ") : typedPath);
        form->InitControls();
        QVERIFY(action(*form, "actExploreOutDir")->isEnabled());
        QVERIFY(panels.btnExplore->isEnabled());
        FakePlatformServices platform;
        platform.resultAnswers = {opened};
        if (button)
            panels.btnExplore->click();
        else
            action(*form, "actExploreOutDir")->trigger();
        QCOMPARE(platform.calls.size(), opened ? 1 : 2);
        QCOMPARE(platform.calls[0].kind, QStringLiteral("openUrl"));
        const QString folder = opensTyped ? typedPath : m_programDir->path();
        QCOMPARE(platform.calls[0].text, urlOf(folder));
        // A desktop that cannot open the folder is no silent miss.
        if (!opened) {
            QCOMPARE(platform.calls[1].kind, QStringLiteral("messageBox"));
            QVERIFY2(platform.calls[1].text.contains(folder), qPrintable(platform.calls[1].text));
            QCOMPARE(platform.calls[1].flags & MB_ICONMASK, unsigned(MB_ICONWARNING));
        }

        panels.cbOutDirMode->setCurrentIndex(odDesktop);
        form->InitControls();
        QVERIFY(!action(*form, "actExploreOutDir")->isEnabled());
        QVERIFY(!panels.btnExplore->isEnabled());
    }

    // Closing the main window closes the secondary windows that are shown, in order, and leaves
    // the hidden ones alone.
    void closeClosesTheShownWindows()
    {
        const auto form = createForm();
        FormCmdLine = new TFormCmdLine;
        FormFileInfo = new TFormFileInfo;
        FormAbout = new TFormAbout;
        FormErrors = new TFormErrors;
        FormOptions = new TFormOptions;
        FormProgress = new TFormProgress;
        CloseRecorder recorder;
        const QList<QWidget *> windows{FormCmdLine, FormFileInfo, FormAbout, FormErrors, FormOptions, FormProgress};
        for (QWidget *window : windows)
            window->installEventFilter(&recorder);
        for (QWidget *window : {static_cast<QWidget *>(FormProgress), static_cast<QWidget *>(FormAbout),
                                static_cast<QWidget *>(FormOptions), static_cast<QWidget *>(FormCmdLine)})
            window->show();
        form->show();
        QVERIFY(form->close());
        const QList<QObject *> expected{FormCmdLine, FormAbout, FormOptions, FormProgress};
        QCOMPARE(recorder.closed, expected);
        for (QWidget *window : windows)
            QVERIFY(!window->isVisible());
    }

    // Esc closes the main window only when the settings file asks for it; a run's lock and unlock
    // keep that.
    void escCloses_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no settings file") << QByteArray() << false;
        QTest::newRow("not asked") << QByteArray("[MAIN]\r\nLeft=10\r\n") << false;
        QTest::newRow("asked not to") << QByteArray("[MAIN]\r\nEscExit=0\r\n") << false;
        QTest::newRow("asked") << QByteArray("[MAIN]\r\nEscExit=1\r\n") << true;
    }
    void escCloses()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, closes);
        if (!ini.isEmpty()) {
            QFile file(m_programDir->filePath(QStringLiteral("kavrinApp.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        const auto form = createForm();
        form->show();
        QAction *esc = action(*form, "actEsc");
        QCOMPARE(esc->shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(esc->isEnabled(), closes);
        ConversionRunning = true;
        form->DisableAll();
        QVERIFY(!esc->isEnabled());
        ConversionRunning = false;
        form->EnableAll();
        QCOMPARE(esc->isEnabled(), closes);
        esc->trigger();
        QCOMPARE(form->isVisible(), !closes);
    }

    // With Esc closing the main window, Esc on an open list of its settings closes the list only.
    void escOnAnOpenListClosesTheListOnly()
    {
        QFile file(m_programDir->filePath(QStringLiteral("kavrinApp.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[MAIN]\r\nEscExit=1\r\n");
        file.close();
        const auto form = createForm();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->SettingsPanels()->cbOutDirMode->showPopup();
        QVERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(form->isVisible());
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // The file information command shows and hides its window, selects the first row when none is,
    // arms the ffprobe stop and hands the selected row's file to the window.
    void fileInfoShowsTheSelectedFile()
    {
        const auto form = createForm();
        const QString file = m_programDir->filePath(QStringLiteral("a.mp4"));
        QFile(file).open(QIODevice::WriteOnly);
        AddFilesUnread();
        form->FileListAdder().AddFiles({file});
        form->Grid()->ClearSelection();
        QCOMPARE(form->Grid()->SelectedCount(), 0);
        QStringList shown;
        form->FrameCommands().OnShowFileInfo = [&shown](const QString &fileName) { shown << fileName; };
        FakePlatformServices platform;
        QAction *fileInfo = action(*form, "actShowHideFileInfo");
        QCOMPARE(fileInfo->shortcut(), QKeySequence(Qt::Key_F10));
        fileInfo->trigger();
        QVERIFY(FormFileInfo && FormFileInfo->isVisible());
        QCOMPARE(form->Grid()->SelectedRow(), 0);
        QVERIFY(form->FrameCommands().TerminateFFprobeTimer()->Enabled());
        QCOMPARE(shown, QStringList{file});
        fileInfo->trigger();
        QVERIFY(!FormFileInfo->isVisible());
        QCOMPARE(shown, QStringList{file});
        QVERIFY(platform.calls.isEmpty());
    }

    void fileInfoTimerStopsFFprobeOnlyOnceHidden_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("window shown: its read goes on") << false;
        QTest::newRow("window hidden: its read stops") << true;
    }

    // The ffprobe stop that the file information command arms ends a read the hidden window no longer
    // needs, never the read of the window still shown: a file that ffprobe takes longer than the
    // timer's delay over still gets its report.
    void fileInfoTimerStopsFFprobeOnlyOnceHidden()
    {
        QFETCH(bool, hidden);
        const auto form = createForm();
        form->FrameCommands().OnShowFileInfo = [](const QString &) {};
        const QString file = addSelectedFile(*form, QStringLiteral("a.mp4"));
        // The test's read stands for the window's. The selection's follow-up would start the shown
        // window's own read of the file, which as the newer read stops the test's whenever it comes.
        form->SelectionTimer()->Stop();
        QAction *fileInfo = action(*form, "actShowHideFileInfo");
        fileInfo->trigger();
        if (hidden)
            fileInfo->trigger();
        QVERIFY(!form->SelectionTimer()->Enabled());
        QCOMPARE(FormFileInfo->isVisible(), !hidden);
        // Answers once the test has fired the timer while the read is in flight.
        const QString release = m_programDir->filePath(QStringLiteral("release"));
        const QString ffprobe = m_programDir->filePath(QStringLiteral("ffprobe"));
        QVERIFY(WriteTestScript(ffprobe, "#!/bin/sh\necho started\nwhile [ ! -e \"" + QFile::encodeName(release)
                                           + "\" ]; do sleep 0.01; done\nprintf '[format]\\nfilename=x\\n'\n"));
        const TConsoleLineEvent parser = ConsoleOutputParser;
        const auto restoreParser = qScopeGuard([parser] { ConsoleOutputParser = parser; });
        ConsoleOutputParser = [&form, &release](qint64, const QString &) {
            if (QFileInfo::exists(release))
                return;
            form->FrameCommands().tmTerminateFFprobeTimer();
            QFile(release).open(QIODevice::WriteOnly);
        };
        TFFProbe probe;
        QCOMPARE(probe.ReadFile(ffprobe, file), !hidden);
        QVERIFY(QFileInfo::exists(release));
    }

    // The dialogs open where the user last chose a file or folder, the program's folder at first.
    void dialogsOpenInTheLastFolder()
    {
        FakePlatformServices platform;
        const QString chosen = m_programDir->filePath(QStringLiteral("chosen"));
        QDir().mkpath(chosen);
        platform.folderAnswers = {chosen, QString()};
        const auto form = createForm();
        QCOMPARE(AppParams.LastDir, m_programDir->path());
        QAction *addFolder = action(*form, "actAddFolder");
        addFolder->trigger();
        addFolder->trigger();
        QCOMPARE(platform.calls.size(), 2);
        QCOMPARE(platform.calls[0].text, m_programDir->path());
        QCOMPARE(platform.calls[1].text, chosen);
        // A cancelled dialog keeps the folder; a dropped file brings its own.
        QCOMPARE(AppParams.LastDir, chosen);
        const QString dropped = m_programDir->filePath(QStringLiteral("dropped/a.mp4"));
        QDir().mkpath(QFileInfo(dropped).path());
        QFile(dropped).open(QIODevice::WriteOnly);
        AddFilesUnread();
        form->FileListAdder().AddDroppedNames({dropped});
        QCOMPARE(AppParams.LastDir, QFileInfo(dropped).path());
    }
    // The output-folder list opens in the editor with the typed folder; OK keeps the edits without
    // repeated folders (told apart exactly) and refills the combo box, Cancel keeps the list as it
    // was. The command needs a custom output folder.
    void editOutputDirList_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QStringList>("expected"); // "-": inactive
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("OK") << true << QStringList{"/srv/A", "/srv/a/", "-/srv/off", "/srv/typed", "/srv/new"}
                            << QStringList{"/srv/A", "/srv/a/", "/srv/typed", "/srv/new"};
        QTest::newRow("Cancel") << false << QStringList{"/srv/A", "/srv/a/", "-/srv/off"} << QStringList{"/srv/old"};
    }
    void editOutputDirList()
    {
        QFETCH(bool, accept);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, offered);
        const auto form = createForm();
        TEncoderPanels &panels = *form->SettingsPanels();
        AppParams.ArrListOutputDirectories = {{true, QStringLiteral("/srv/a")}, {true, QStringLiteral("/srv/A")},
                                              {true, QStringLiteral("/srv/a/")}, {false, QStringLiteral("/srv/off")}};
        panels.cbOutDir->clear();
        panels.cbOutDir->addItem(QStringLiteral("/srv/old"));
        panels.cbOutDirMode->setCurrentIndex(odDesktop);
        form->InitControls();
        QVERIFY(!action(*form, "actEditOutputDirList")->isEnabled());
        QVERIFY(!panels.btnEditOutputDirList->isEnabled());
        panels.cbOutDirMode->setCurrentIndex(odCustom);
        panels.cbOutDir->setEditText(QStringLiteral("/srv/typed"));
        form->InitControls();
        QVERIFY(action(*form, "actEditOutputDirList")->isEnabled());
        QVERIFY(panels.btnEditOutputDirList->isEnabled());

        QTimer::singleShot(0, [accept] {
            QVERIFY(FormListFileEdit && FormListFileEdit->isModal());
            QVERIFY(FormListFileEdit->AddDirectoryToList(QStringLiteral("/srv/new")));
            if (accept)
                FormListFileEdit->accept();
            else
                FormListFileEdit->reject();
        });
        panels.btnEditOutputDirList->click();
        QStringList kept;
        for (const TListFileRec &item : std::as_const(AppParams.ArrListOutputDirectories))
            kept.append(item.Active ? item.ItemValue : u'-' + item.ItemValue);
        QCOMPARE(kept, expected);
        QStringList items;
        for (int index = 0; index < panels.cbOutDir->count(); ++index)
            items.append(panels.cbOutDir->itemText(index));
        QCOMPARE(items, offered);
        QCOMPARE(panels.cbOutDir->currentText(), QStringLiteral("/srv/typed"));
    }

    // The update check opens with its status cleared and its timer armed.
    void checkUpdateOpensCleared()
    {
        const auto form = createForm();
        TFormCheckUpdate &checkUpdate = EnsureForm(FormCheckUpdate);
        // Nothing listens on this loopback port: no test reaches beyond this machine.
        checkUpdate.SetVersionFileUrl(QUrl(QStringLiteral("http://127.0.0.1:1/ver.ini")));
        auto *checkNow = checkUpdate.findChild<QAction *>(QStringLiteral("actCheckNow"));
        checkNow->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(checkNow->isEnabled(), 20000);
        auto *memo = checkUpdate.findChild<QPlainTextEdit *>(QStringLiteral("me"));
        QVERIFY(!memo->toPlainText().isEmpty());

        action(*form, "actCheckUpdate")->trigger();
        QVERIFY(checkUpdate.isVisible());
        QCOMPARE(memo->toPlainText(), QString());
        QVERIFY(checkUpdate.tmCheckUpdate()->Enabled());
        checkUpdate.tmCheckUpdate()->SetEnabled(false);
    }
};

QTEST_MAIN(TestFrameCommands)
#include "tst_framecommands.moc"
