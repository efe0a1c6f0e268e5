/*
 * Builds a real TFormMain in a temporary program folder and checks what it sets up at start,
 * offers in its menus and panels, reports in message boxes and leaves behind when it closes. Each
 * test gets its own folder from init. What the window should find there (settings, styles,
 * profiles, data lists) is written first, because creating the window is what reads it. A
 * FakePlatformServices object, while in scope, records message boxes, file dialogs and desktop
 * opens and supplies their answers. AppParams, AppStrings, ConversionRunning and the Form pointers
 * are program-wide, so cleanup frees the main globals, and a test that fills one of those pointers
 * by hand deletes and nulls it.
 */
#include "app/encoderpanels/encoderpanels.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/filelist/filegrid.h"
#include "app/filelist/filelist.h"
#include "app/mainwindow/conversionwindows.h"
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/formoptions.h"
#include "app/mainwindow/framecommands.h"
#include "app/mainwindow/mainmenus.h"
#include "app/mainwindow/settingscolumn.h"
#include "app/program/program.h"
#include "app/shared/appimages.h"
#include "app/shared/programstate.h"
#include "app/shared/runparams.h"
#include "app/windows/formabout.h"
#include "app/windows/formcheckupdate.h"
#include "app/windows/formlistfileedit.h"
#include "app/windows/formtoolsinfo.h"
#include "base/colors.h"
#include "base/conversion.h"
#include "base/meminifile.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vypboundlabel.h"
#include "components/vypcombobox.h"
#include "components/vyphtmlhint.h"
#include "components/vyppanel.h"
#include "components/vyppngbutton.h"
#include "components/vyptimer.h"
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/consolerunner.h"
#include "core/coreutils.h"
#include "core/formerrors.h"
#include "core/formprogress.h"
#include "core/stylecolors.h"
#include "core/visualstyles.h"
#include "fileinfo/formfileinfo.h"
#include "tests/support/builtprogram.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/markedlanguage.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"
#include "tests/support/unreadfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// The main window's start-up and shutdown and its selection follow-up.
class TestFormMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_programDir;

    // The window shown; its close is recorded as "closed" in events.
    std::unique_ptr<TFormMain> shownFormRecordingClose(QStringList &events)
    {
        // The slot connected below keeps a reference to the caller's list, so that list has to
        // outlive the window. Callers declare the list before the window, and the reverse order of
        // destruction then does the rest.
        auto form = createForm();
        form->show();
        QObject::connect(form.get(), &TFormMain::closed, form.get(), [&events] { events << "closed"; });
        return form;
    }

    // A child that sleeps for seconds, run through the runner; how it ended goes to events after name.
    static void runChild(QStringList &events, const QString &name, const QString &seconds)
    {
        // RunConsoleApp returns only once the child is over, but events are handled meanwhile,
        // which is how a timer can close the window during the run. The entry is appended after
        // the return, so its place in the list shows when the runner came back. Exit code 0 counts
        // as the child's own end and any other code as stopped.
        QStringList output;
        const int code = RunConsoleApp(QStandardPaths::findExecutable(QStringLiteral("sleep")), {seconds}, output);
        events << name + (code == 0 ? " ended by itself" : " stopped");
    }

    // Files the window should find at start have to be in the program folder before this call.
    // AppParams, AppStrings and the other program-wide objects the tests look at are filled by it
    // too, so they are read or changed only afterwards.
    std::unique_ptr<TFormMain> createForm()
    {
        return std::make_unique<TFormMain>(m_programDir->path());
    }

    // The window created for a run with these parameters ("%P" standing for the program folder), and the
    // texts of the message boxes it showed meanwhile.
    std::pair<std::unique_ptr<TFormMain>, QStringList> createFormForRun(const QStringList &arguments)
    {
        // The marker is needed because Qt Test runs a _data function before init, when the folder
        // for the row does not exist yet. Rows therefore say "%P", and the real path is put in
        // here, once the test itself runs.
        QStringList runArguments;
        for (const QString &argument : arguments)
            runArguments << QString(argument).replace(QStringLiteral("%P"), m_programDir->path());
        // In place before the window is created, so that boxes shown during creation are recorded
        // and answered at once instead of waiting for a user. It goes out of scope at the return,
        // so a box the window shows later is not in the returned list.
        FakePlatformServices platform;
        SetProgramRunArguments(runArguments);
        auto form = createForm();
        // The run arguments are program-wide. Emptying them keeps the next window created in this
        // process from acting on them again.
        SetProgramRunArguments({});
        QStringList boxes;
        for (const FakePlatformServices::Call &call : std::as_const(platform.calls))
            if (call.kind == u"messageBox")
                boxes << call.text;
        // The window is moved into the pair because a unique_ptr cannot be copied.
        return {std::move(form), boxes};
    }

    // Has to run before createForm, since the settings are read while the window is created. A
    // QVERIFY that fails in here returns from this helper alone: the test is marked as failed, but
    // its function goes on.
    void writeIni(const QByteArray &content)
    {
        QFile file(m_programDir->filePath(QStringLiteral("kavrinApp.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The menu of the menu bar that holds the action, and the action; nulls when no menu holds it.
    static std::pair<QMenu *, QAction *> menuBarEntry(const TFormMain &form, const QString &name)
    {
        // Searches the entries directly under each top menu, not those inside submenus. The
        // columns submenu is recognised by its content, the action of the file name column, so
        // "mnuColumns" finds it whatever object name its action has.
        for (QAction *top : form.MenuBar()->actions()) {
            for (QAction *action : top->menu()->actions()) {
                const bool columns = action->menu() && action->menu()->actions().contains(form.ColumnVisibleAction(colFileName));
                if (action->objectName() == name || (columns && name == u"mnuColumns"))
                    return {top->menu(), action};
            }
        }
        // Callers that use the result without a check rely on the name being in a menu;
        // menuBarHoldsTheCommands tests the action for null and reports "in no menu".
        return {nullptr, nullptr};
    }

    // Writes the row straight into the grid's model, past the file adder, so the path need not
    // exist on disk. The row starts checked. Commands whose enabled state depends on the list do
    // not learn of it this way; a test that triggers them calls InitControls first.
    static int addRow(TFormMain &form, const QString &path)
    {
        TGridModel &model = form.Grid()->Model();
        const int row = model.AddRow();
        model.SetText(colFullFileName, row, path);
        model.SetChecked(colActive, row, true);
        return row;
    }

private Q_SLOTS:
    // ConversionRunning is reset here and not at the end of the tests, because a failing check
    // leaves its test at once and selectionFollowUp ends one of its rows with the flag still true.
    // A leftover true would make the next window refuse to close.
    void init()
    {
        m_programDir = std::make_unique<QTemporaryDir>();
        ConversionRunning = false;
    }
    // Runs after failed tests too. The test's local window is already destroyed by then, and the
    // program-wide objects are freed while the folder they may refer to still exists; the folder
    // is removed last.
    void cleanup()
    {
        FreeMainGlobals();
        m_programDir.reset();
    }

    void startUpRunsItsStepsInOrder()
    {
        // The folder is empty here, so this is a start without a settings file, stored style,
        // profiles or data lists. The values below are the defaults.
        const auto form = createForm();
        const QStringList expected{"HtmlHint", "TrayIcon", "InitStyleColorSets", "Size", "InitAppParams", "AppStrings", "FileIcons",
                                   "GetPreviewBatFileName", "CheckIniFile", "InitLang", "LoadListFiles", "PrepareSkins",
                                   "PrepareControls", "PrepareImageList_Dark", "VisualStyles", "ProfilesDir", "LoadLastProfile",
                                   "LoadSettingsFromIni", "SetLang", "GetProfiles",
                                   "SetStyleColors", "ParseRunParams", "CalcFooter",
                                   "tmFixControlPos"};
        // Comparing the whole list catches a step that is added, dropped or moved. A deliberate
        // change of the start-up order has to be made in the list above as well.
        QCOMPARE(form->StartupSteps(), expected);
        QCOMPARE(form->size(), QSize(1045, 676));
        QCOMPARE(form->minimumSize(), QSize(600, 400));
        QCOMPARE(form->windowTitle(), BuildBits == 64 ? QStringLiteral("Kavrin 1.3  [64-bit]")
                                                       : QStringLiteral("Kavrin 1.3  [32-bit]"));
        QCOMPARE(AppParams.StyleName, QStringLiteral("Windows"));
        QVERIFY(AppParams.AcceptAllMediaFiles);
        QCOMPARE(DesktopShortcutName, QStringLiteral("Kavrin.lnk"));
        QVERIFY(AppStrings);
        // The temporary folder started out empty, so the start itself must have made the profiles
        // folder.
        QVERIFY(QFileInfo(m_programDir->filePath(QStringLiteral("profiles"))).isDir());
        QVERIFY(!AppParams.MonospaceFont.Name.isEmpty());
        QVERIFY(!UpdatingControls);
        QCOMPARE(ChapterIconIndex, 0);
        QCOMPARE(form->SkinManager().Skins().size(), 10);
        // Checked for null on its own line, because the next check reads the skin's name through
        // the pointer.
        QVERIFY(form->SkinManager().SelectedSkin());
        QCOMPARE(form->SkinManager().SelectedSkin()->Name, QStringLiteral("main"));
        QCOMPARE(form->FileIconImages().size(), 1);
        // Every tooltip shows as a marked-up hint, after the hint's pauses, for 10 s.
        QVERIFY(TVypHtmlHint::Current());
        // The times are in milliseconds: 10000 is the 10 s a hint stays, 500 the normal pause and
        // 25 the short one.
        QCOMPARE(TVypHtmlHint::Current()->HintPause(), 500);
        QCOMPARE(TVypHtmlHint::Current()->HintShortPause(), 25);
        QCOMPARE(TVypHtmlHint::Current()->HintHidePause(), 10000);
        QCOMPARE(TVypHtmlHint::Current()->Font().Name(), QStringLiteral("Segoe UI"));
        QCOMPARE(TVypHtmlHint::Current()->Font().Size(), -12);
    }

    // Of these rows only a Left of exactly 0 makes the run not the first. A Left of 120, one that
    // is no number, a section without Left and a folder without a settings file all give a first
    // run.
    void firstRun_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("no settings file") << QByteArray() << true;
        QTest::newRow("left 0") << QByteArray("[MAIN]\r\nLeft=0\r\n") << false;
        QTest::newRow("left 120") << QByteArray("[MAIN]\r\nLeft=120\r\n") << true;
        QTest::newRow("left not a number") << QByteArray("[MAIN]\r\nLeft=abc\r\n") << true;
        QTest::newRow("no left") << QByteArray("[MAIN]\r\nTop=0\r\n") << true;
    }
    void firstRun()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, firstRun);
        // Empty content means that no file is written at all, which is the "no settings file" row.
        // It does not stand for an empty file.
        if (!ini.isEmpty())
            writeIni(ini);
        const auto form = createForm();
        QCOMPARE(FirstRun, firstRun);
    }

    // The expected values agree with alpha * 191 / 256, rounded to the nearest number. 255 gives
    // 190.25 and so 190, 192 gives 143.25 and so 143, 64 gives 47.75 and so 48, and 128 gives
    // 95.5, which goes up to the even 96. An alpha of 1 gives 0.75 and stays at 1, so the faintest
    // pixel does not vanish.
    void darkListAlpha_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("dark");
        QTest::newRow("transparent") << 0 << 0;
        QTest::newRow("opaque") << 255 << 190;
        QTest::newRow("half rounds to even up") << 128 << 96;
        QTest::newRow("rounds up") << 64 << 48;
        QTest::newRow("rounds down") << 192 << 143;
        QTest::newRow("faint stays visible") << 1 << 1;
    }
    void darkListAlpha()
    {
        QFETCH(int, alpha);
        QFETCH(int, dark);
        QCOMPARE(DarkListAlpha(alpha), dark);
        // One pixel is enough to show that the image function applies the same rule as
        // DarkListAlpha. ARGB32 keeps colour and alpha apart, so lowering the alpha need not touch
        // the colour; the red value is compared for the opaque row alone.
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(10, 20, 30, alpha));
        const QRgb pixel = DarkListImage(image).pixel(0, 0);
        QCOMPARE(qAlpha(pixel), dark);
        if (alpha == 255)
            QCOMPARE(qRed(pixel), 10);
    }

    // The style stored in the settings is switched on at start when the styles folder holds it (any
    // case names it); the window keeps its stored place; a style the folder lacks leaves the system look.
    void storedStyleAppliesAtStart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("inEffect");
        QTest::addColumn<QString>("window"); // the palette's window colour; empty: the system look's

        QTest::newRow("style of the folder") << "Night" << "Night" << "#102030";
        QTest::newRow("any case") << "NIGHT" << "Night" << "#102030";
        QTest::newRow("system look") << "Windows" << "Windows" << "";
        QTest::newRow("style the folder lacks") << "Carbon" << "Windows" << "";
    }
    void storedStyleAppliesAtStart()
    {
        QFETCH(QString, stored);
        QFETCH(QString, inEffect);
        QFETCH(QString, window);
        // Taken before the window exists, because a stored style replaces the palette of the whole
        // application. The rows with an empty window colour are compared with this copy.
        const QPalette systemPalette = QApplication::palette();
        // The palette would otherwise stay changed for the tests that follow. The guard is
        // declared before the window and so runs after the window is gone, but still before
        // cleanup frees the globals. The null check covers a test that stops before any window was
        // created.
        const auto restore = qScopeGuard([&] {
            if (VisualStyles)
                VisualStyles->SetWindowsStyle();
        });
        QVERIFY(QDir().mkpath(m_programDir->filePath(QStringLiteral("styles"))));
        QFile style(m_programDir->filePath(QStringLiteral("styles/night.kvs")));
        QVERIFY(style.open(QIODevice::WriteOnly));
        style.write("[Style]\nName=Night\n[Palette]\nWindow=#102030\nWindowText=#E0E0E0\nBase=#202020\nText=#E0E0E0\n"
                    "Button=#404040\nButtonText=#E0E0E0\nHighlight=#336699\nHighlightedText=#FFFFFF\n");
        // Closed so that the buffered text is on disk before the window looks through the styles
        // folder.
        style.close();
        // Left and Top differ from zero and from each other, so the position check below would
        // notice swapped or ignored values. The style name is written just as the row has it, for
        // example NIGHT, while the style calls itself Night.
        writeIni("[MAIN]\nLeft=140\nTop=90\nWidth=1045\nHeight=676\nStyleName=" + stored.toUtf8() + "\n");

        const auto form = createForm();
        // The name in effect is the one from the style's own file, not the stored spelling: NIGHT
        // becomes Night. Carbon, which the folder lacks, becomes Windows.
        QCOMPARE(AppParams.StyleName, inEffect);
        QCOMPARE(VisualStyles->ActiveStyle.Name, inEffect);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 window.isEmpty() ? systemPalette.color(QPalette::Window) : QColor(window));
        QCOMPARE(form->pos(), QPoint(140, 90));
        // The style is written back only while the styles exist.
        QVERIFY(form->SaveSettingsToIni().isEmpty());
        const TVypMemIniFile ini(AppParams.IniName, TTextEncoding::Utf8);
        // For the Carbon row this shows that saving replaces the stored name with Windows, the
        // style in effect. For the NIGHT row the saved name has the style's own spelling.
        QCOMPARE(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("StyleName"), QString()), inEffect);
    }

    // The style's look, switched from the style before: the skin, the image list of the tool bar and
    // the menus, and the grid panel's border line.
    void styleChoosesSkinImagesAndBorder_data()
    {
        // Each row names the style before and the style switched to, because what an earlier style
        // left behind must not show through. An empty "before" switches directly from the state
        // after start. Glow has no skin of its own, and its row expects Charcoal, which is also
        // the skin selected before the switch.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("border");

        QTest::newRow("start") << "" << "Windows" << "main" << false << true;
        QTest::newRow("dark style with a skin") << "Windows" << "Charcoal Dark Slate" << "Charcoal" << true << false;
        QTest::newRow("back to the system look") << "Charcoal Dark Slate" << "Windows" << "main" << false << true;
        QTest::newRow("dark style without a skin") << "Charcoal Dark Slate" << "Glow" << "Charcoal" << true << false;
        QTest::newRow("light style") << "Charcoal Dark Slate" << "Iceberg Classico" << "Iceberg" << false << false;
    }
    void styleChoosesSkinImagesAndBorder()
    {
        QFETCH(QString, before);
        QFETCH(QString, styleName);
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        QFETCH(bool, border);

        const auto form = createForm();
        QMenu *fileMenu = form->MenuBar()->actions().constFirst()->menu();
        // A menu opened before the switch has its pictures already; the switch renews them.
        Q_EMIT fileMenu->aboutToShow();
        if (!before.isEmpty()) {
            // AppParams.StyleName and the argument of SetStyleColors are set to the same name at
            // both switches, so the stored choice and the look that is applied agree.
            AppParams.StyleName = before;
            form->SetStyleColors(before);
        }
        AppParams.StyleName = styleName;
        form->SetStyleColors(styleName);

        QCOMPARE(form->SkinManager().SelectedSkin()->Name, skin);
        QCOMPARE(AppParams.DarkStyle, dark);
        QCOMPARE(form->UsesDarkImages(), dark);
        QCOMPARE(form->GridPanel()->Appearance().DrawBorder(), border);
        // The icon is asked for at the size of the image list, so the pictures can be compared
        // pixel by pixel without scaling in between.
        const auto pictureOf = [&](const char *name) {
            return form->findChild<QAction *>(QLatin1String(name))->icon().pixmap(MainImageSize).toImage();
        };
        // Picks the list that the style should be using. Comparing with the wrong list would fail
        // on the alpha values, since the dark images are the main ones with blended alphas.
        const auto listImage = [&](TMainImage index) {
            return (dark ? form->MainImageDark(index) : form->MainImage(index)).toImage();
        };
        // Three commands stand for the rest: the convert and add commands sit on the tool bar as
        // well as in a menu, and loading a list belongs to the File menu that was opened before
        // the switch.
        QCOMPARE(pictureOf("actConvert"), listImage(miConvert));
        QCOMPARE(pictureOf("actAddFiles"), listImage(miAddFiles));
        QCOMPARE(pictureOf("actLoadFileList"), listImage(miLoadFileList));
    }

    void windowsSetHoldsTheWindowsDesignedColours()
    {
        const auto form = createForm();
        const TStyleColors &windows = AppColors[scsWindows];
        // The set's colours are compared with what the controls really show, so the colour table
        // and the window's design cannot drift apart unnoticed.
        QCOMPARE(windows[scFlipHeader], form->SettingsPanels()->fpAudio->HeaderColor());
        QCOMPARE(windows[scHeader], form->Grid()->Columns()[colNo].HeaderColor);
        QCOMPARE(windows[scIndicatorColumnGridSelected], RGBToColor(49, 161, 197));
        QCOMPARE(AppColors[scsCharcoal][scGrid], RGBToColor(50, 50, 50));
        // The system look applied at start keeps the window's designed colours.
        QCOMPARE(form->Grid()->SelectionColor(), TColor(0xEBDBA5));
        QCOMPARE(form->SettingsPanels()->fpAudio->HeaderStyle(), hsTopGradient);
    }

    // A window that is never shown (an unattended run) pays only for the images of its own actions.
    void imagesAreRenderedWhenFirstAskedFor()
    {
        const auto form = createForm();
        const int atStart = form->RenderedImageCount();
        // The lower bound shows that the count works at all, and the upper one, a quarter of the
        // list, that the start does not render everything. The message prints the count, so a
        // failure tells how many images were rendered.
        QVERIFY2(atStart > 0 && atStart < MainImageCount / 4, qPrintable(QString::number(atStart)));
        for (QAction *action : form->findChildren<QAction *>()) {
            if (action->objectName() == u"actConvert" || action->objectName() == u"actShowCmdLine")
                QVERIFY(!action->icon().isNull());
        }
        QVERIFY(!form->MainImage(miAbout).isNull());
        // Exactly one more: the about picture had not been asked for before, and looking at the
        // two action icons above rendered nothing new. An image asked for at start would make this
        // count stay the same.
        QCOMPARE(form->RenderedImageCount(), atStart + 1);
    }

    // The dark list is the main list, image by image, with every alpha blended.
    void darkImageListFollowsTheMainList()
    {
        const auto form = createForm();
        // Goes through the whole list by index, so an image added to the main list is covered
        // without a change here. Both versions of each image are rendered for it.
        for (int index = 0; index < MainImageCount; ++index) {
            // Converted to ARGB32, where colour is not multiplied by alpha, so that the two
            // channels can be judged separately.
            const QImage source = form->MainImage(TMainImage(index)).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage blended =
                form->MainImageDark(TMainImage(index)).toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY(!source.isNull());
            QCOMPARE(blended.size(), source.size());
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x) {
                    const QRgb from = source.pixel(x, y);
                    const QRgb to = blended.pixel(x, y);
                    QVERIFY2(qAlpha(to) == DarkListAlpha(qAlpha(from)), qPrintable(QStringLiteral("image %1 at %2,%3").arg(index).arg(x).arg(y)));
                    // Pixmaps may hold colour multiplied by alpha, and the way back rounds. A red
                    // of 10 at alpha 190 is held as 7 (10 * 190 / 255 = 7.45) and comes back as 9
                    // (7 * 255 / 190 = 9.39), hence the tolerance of 1. Fainter source pixels lose
                    // more in that rounding, so their colour is not compared.
                    if (qAlpha(from) == 255)
                        QVERIFY(qAbs(qRed(to) - qRed(from)) <= 1 && qAbs(qGreen(to) - qGreen(from)) <= 1 && qAbs(qBlue(to) - qBlue(from)) <= 1);
                }
        }
    }

    void closeIsRefusedWhileConverting()
    {
        const auto form = createForm();
        QSignalSpy closed(form.get(), &TFormMain::closed);
        form->show();
        // Set by hand, with no conversion behind it: the flag alone is what makes the window
        // refuse to close.
        ConversionRunning = true;
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        // A refused close must leave no trace. With AppClosing set, the program would count as
        // closing while its window is still in use.
        QVERIFY(!AppClosing);
        ConversionRunning = false;
        QVERIFY(form->close());
        // The refused attempt sent no closed signal and the accepted one sent exactly one.
        QCOMPARE(closed.size(), 1);
        QVERIFY(AppClosing);
        // Closing also gives up the rendered images, so the count is back at zero although the
        // window object still exists.
        QCOMPARE(form->RenderedImageCount(), 0);
    }

    void closeRemovesThePreviewScript()
    {
        const auto form = createForm();
        // The path of the preview script is known only after the window has filled AppParams.
        // Opening for writing creates the empty file that the close has to remove.
        QFile script(AppParams.BatPreview);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
        // The window was never shown. QWidget::close sends the close event to a hidden window as
        // well, so the clean-up runs all the same.
        QVERIFY(form->close());
        QVERIFY(!script.exists());
    }

    // A close that arrives while a console run goes on stops its child, and the window closes only after
    // the runner has returned, whatever the order of events; the shared objects outlive the close. The
    // runner hands over a last line after its child has ended, and the parser pumps events there (as the
    // progress window's does): the child's end and the deferred close's timer can meet in that pump, and a
    // close can arrive there.
    void closeDuringAChildIsDeferred_data()
    {
        QTest::addColumn<QString>("seconds"); // how long the child sleeps
        QTest::addColumn<bool>("pumpAfterTheEnd");
        QTest::addColumn<bool>("closeAfterTheEnd");
        QTest::addColumn<QStringList>("events");
        // Both "stopped" rows expect the same order. The close is put off first, the runner
        // returns next, and the closed signal comes last.
        const QStringList stopped{"close deferred", "runner stopped", "closed"};
        QTest::newRow("close while the child runs") << "30" << false << false << stopped;
        QTest::newRow("the child's end and the timer in one pump") << "30" << true << false << stopped;
        // A child that sleeps 0 seconds ends by itself. The close is then requested from the
        // output parser, after the child's end but before the runner has returned.
        QTest::newRow("close after the child's end")
            << "0" << true << true << QStringList{"close deferred", "runner ended by itself", "closed"};
    }
    void closeDuringAChildIsDeferred()
    {
        QFETCH(QString, seconds);
        QFETCH(bool, pumpAfterTheEnd);
        QFETCH(bool, closeAfterTheEnd);
        QFETCH(QStringList, events);
        // Checked first, so that a machine without the sleep program fails here with a clear
        // reason instead of in the order of events.
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("sleep")).isEmpty());
        // Declared before the window, as are the tick counter and the flags the handlers refer to
        // through their references. The list in particular has to outlive the window that writes
        // "closed" into it.
        QStringList happened;
        int exitTicks = 0;
        const auto form = shownFormRecordingClose(happened);
        // The window's own handler is kept and called from a wrapper, so the deferred close works
        // as usual while its ticks are counted. Without the call to the kept handler the window
        // would not close.
        const TNotifyEvent exitTick = form->ExitTimer()->OnTimer;
        form->ExitTimer()->OnTimer = [&exitTicks, exitTick](void *sender) {
            ++exitTicks;
            exitTick(sender);
        };
        const auto requestClose = [&] { happened << (form->close() ? "close accepted" : "close deferred"); };
        bool endHandled = false;
        bool tickedInThePump = false;
        // Called with each output the runner hands over. It returns unless the row wants a pump,
        // no pump has happened yet and the child has already ended, which an empty Process shows.
        // What remains is the last call, made between the child's end and the runner's return.
        ConsoleOutputParser = [&](qint64, const QString &) {
            if (!pumpAfterTheEnd || endHandled || ConsoleProcessInfo().Process)
                return;
            // Set before events are pumped. Should the parser be entered again from inside the
            // pump, it then returns at once instead of starting a second one.
            endHandled = true;
            if (closeAfterTheEnd)
                requestClose();
            // The pump lasts until the deferred close's timer has ticked in it.
            const int before = exitTicks;
            // qWaitFor handles events while it waits, so the timer of the deferred close can tick
            // here, with the runner still on the call stack. The result is false if no tick came
            // within 20 s, and the comparison at the end reports that.
            tickedInThePump = QTest::qWaitFor([&] { return exitTicks > before; }, 20000);
        };
        // The parser is program-wide but refers to local variables of this test. The guard is
        // declared after them and so empties the parser before they disappear, on early returns
        // too.
        const auto noParser = qScopeGuard([] { ConsoleOutputParser = nullptr; });
        // The run is started from the event loop and not directly, because runChild blocks until
        // the child is over. The waiting check below supplies that loop.
        QTimer::singleShot(0, form.get(), [&] {
            // 200 ms puts the close well inside the child's sleep of 30 s. The timer fires from
            // the event handling of the runner, which is the situation under test.
            if (!closeAfterTheEnd)
                QTimer::singleShot(200, form.get(), requestClose);
            runChild(happened, QStringLiteral("runner"), seconds);
        });
        QTRY_VERIFY_WITH_TIMEOUT(happened.contains("closed"), 20000);
        // The comparison covers order and number: a second close, or a closed signal before the
        // runner's entry, fails here. A child left to sleep its full 30 s would be reported as
        // ended by itself and fail too.
        QCOMPARE(happened, events);
        QCOMPARE(tickedInThePump, pumpAfterTheEnd);
        QVERIFY(!form->isVisible());
        // The runner returns into code that may still use the shared objects, so they must exist
        // after the close. They are freed in cleanup and not by the window closing.
        QVERIFY(AppStrings);
        QVERIFY(!ConsoleProcessInfo().Process);
    }

    // A close while a run waits inside another run's event pump (the row follow-up's analysis inside a
    // preview's ffplay) stops both children, the inner one first, and does not wait for the outer one to
    // end by itself.
    void closeStopsNestedChildren()
    {
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("sleep")).isEmpty());
        QStringList events;
        const auto form = shownFormRecordingClose(events);
        // The three timers nest the calls. The outer child starts at once, the inner one about 100
        // ms later from the outer runner's event handling, and the close arrives another 200 ms
        // later from the inner runner's. At that moment both runners are on the call stack.
        QTimer::singleShot(0, form.get(), [&] {
            QTimer::singleShot(100, form.get(), [&] {
                QTimer::singleShot(200, form.get(), [&] {
                    events << (form->close() ? "close accepted" : "close deferred");
                });
                runChild(events, QStringLiteral("inner"), QStringLiteral("30"));
            });
            runChild(events, QStringLiteral("outer"), QStringLiteral("30"));
        });
        QTRY_VERIFY_WITH_TIMEOUT(events.contains("closed"), 60000);
        // The inner runner has to return first because the outer one is waiting underneath it.
        // Both entries say "stopped": had the outer child been left alone, it would have ended by
        // itself after its 30 s.
        QCOMPARE(events, (QStringList{"close deferred", "inner stopped", "outer stopped", "closed"}));
        QVERIFY(!ConsoleProcessInfo().Process);
    }

    void selectionFollowUp_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("updated");
        // The change is what happens between selecting the row and the timer's tick: 0 is nothing,
        // 1 deletes the row, and 2 starts a conversion.
        QTest::newRow("row read") << 0 << true;
        QTest::newRow("row removed first") << 1 << false;
        QTest::newRow("conversion running") << 2 << false;
    }
    void selectionFollowUp()
    {
        QFETCH(int, change);
        QFETCH(bool, updated);
        const auto form = createForm();
        addRow(*form, QStringLiteral("/v/a.mp4"));
        addRow(*form, QStringLiteral("/v/b.mp4"));
        form->ngSelectCell(colFileName, 0);
        // Selecting a cell starts the timer and does nothing more yet. That delay is what gives
        // the row a chance to vanish before its follow-up.
        QVERIFY(form->SelectionTimer()->Enabled());
        // The other row moves up and becomes row 0. The title must still show the bare caption, so
        // a follow-up that looked at the index alone, and put /v/b.mp4 there, would fail.
        if (change == 1)
            form->Grid()->Model().DeleteRow(0);
        ConversionRunning = change == 2;
        // The waiting check lets events through, so the timer ticks here. It switches itself off
        // in every row, also when the follow-up is skipped.
        QTRY_VERIFY(!form->SelectionTimer()->Enabled());
        QCOMPARE(form->windowTitle(), updated ? AppCaption() + QStringLiteral(" - /v/a.mp4") : AppCaption());
    }

    // With the file information window shown, the follow-up reads the row's file and shows it there;
    // a hidden window is left as it is (showing it reads the selected row).
    void followUpReadsTheFileForTheInformationWindow()
    {
        const QString clip = m_programDir->filePath(QStringLiteral("clip one.mkv"));
        const QString other = m_programDir->filePath(QStringLiteral("other.mkv"));
        // GenerateTestMedia reports a problem as text, so the empty string means that the clip was
        // made. On failure the comparison prints the reason.
        QCOMPARE(GenerateTestMedia(clip), QString());
        QVERIFY(QFile::copy(clip, other));
        const auto form = createForm();
        // Normally made when first needed. Here the test owns it, so the guard below deletes it
        // and sets the pointer back to null for the tests that expect it unset. The guard runs
        // before the main window is destroyed.
        FormFileInfo = new TFormFileInfo();
        const auto freeWindow = qScopeGuard([] {
            delete FormFileInfo;
            FormFileInfo = nullptr;
        });
        FormFileInfo->show();
        addRow(*form, clip);
        addRow(*form, other);
        // Called directly instead of through the selection timer, so the results can be checked on
        // the next line without waiting.
        form->ngUpdateRowFileInfo(0);
        // The same read fills the stream lists: Auto and the clip's one video and one audio stream.
        QCOMPARE(form->SettingsPanels()->cbVideoStream->count(), 2);
        QCOMPARE(form->SettingsPanels()->cbAudioTrackNo->count(), 2);
        const QString title = FormFileInfo->windowTitle();
        // The title is put together as caption, full path and then details, with the size in bytes
        // at the end. Start and end are checked, and the details between them are left open.
        QVERIFY2(title.startsWith(AppStrings->FileInfo.Caption + QStringLiteral("   ::   ") + clip + QStringLiteral("   ::   ")),
                 qPrintable(title));
        QVERIFY2(title.endsWith(FileSizeToStr(QFileInfo(clip).size(), QStringLiteral(" bytes"))), qPrintable(title));
        QCOMPARE(FormFileInfo->FileName(), clip);
        // The window goes on reading after the call has returned. The wait lets it finish before
        // the window is hidden and the next row is read.
        QVERIFY(QTest::qWaitFor([] { return !FormFileInfo->Pending(); }, 60000));
        QCOMPARE(FormFileInfo->ProductCaption, AppCaption());

        FormFileInfo->hide();
        form->ngUpdateRowFileInfo(1);
        // The second row was read while the window was hidden, so it must still hold the first
        // clip's name.
        QCOMPARE(FormFileInfo->FileName(), clip);
    }

    // The tools command fills the tools window with a fresh report and shows it.
    void toolsInfoShowsTheReport()
    {
        const auto form = createForm();
        // The action creates the window and leaves it in the global pointer. The guard is set up
        // before the trigger, so the window is also freed when a check fails, and deleting a null
        // pointer does nothing.
        const auto freeWindow = qScopeGuard([] {
            delete FormToolsInfo;
            FormToolsInfo = nullptr;
        });
        form->findChild<QAction *>(QStringLiteral("actToolsInfo"))->trigger();
        QVERIFY(FormToolsInfo && FormToolsInfo->isVisible());
        // The report is used as the failure message, so the log shows what the tools window really
        // said.
        QVERIFY2(FormToolsInfo->Report().contains(QStringLiteral("ffmpeg")), qPrintable(FormToolsInfo->Report()));
    }

    void selectionBurstGivesOneFollowUp()
    {
        const auto form = createForm();
        for (int i = 0; i < 3; ++i)
            addRow(*form, QStringLiteral("/v/%1.mp4").arg(i));
        for (int row = 0; row < 3; ++row)
            form->ngSelectCell(colFileName, row);
        // No events have been handled since the selections, so the timer cannot have ticked. The
        // check makes sure that the count of 1 below comes from the waiting.
        QCOMPARE(form->SelectionTimer()->Counter(), 0u);
        QTRY_VERIFY(!form->SelectionTimer()->Enabled());
        QCOMPARE(form->SelectionTimer()->Counter(), 1u);
        // The last of the three rows wins. Selecting again while the timer runs replaces the
        // earlier request and does not queue a further one.
        QCOMPARE(form->windowTitle(), AppCaption() + QStringLiteral(" - /v/2.mp4"));
    }

    // Every text of the window comes from the language: a language file that marks each text shows
    // the mark everywhere, and what the user typed or chose stays.
    void setLangReplacesEveryText()
    {
        const auto form = createForm();
        TEncoderPanels &panels = *form->SettingsPanels();
        // These stand for what a user typed or chose. They are set before the language changes,
        // because the change refills the lists the boxes show.
        panels.cbVideoBitrate->setEditText(QStringLiteral("1234"));
        panels.cbOutDirMode->setCurrentIndex(odMyDocuments);
        panels.cbOutDir->setEditText(QStringLiteral("/v/out"));
        panels.cbOutputFilePrefix->setEditText(QStringLiteral("x-"));
        const QString marked = m_programDir->filePath(QStringLiteral("Marked.ini"));
        WriteMarkedLanguageFile(marked);
        AppStrings->SetEN();
        AppStrings->LoadFromFile(marked);
        // Starts from a known false, so the check after SetLang shows that the call leaves the
        // flag cleared when it is done.
        UpdatingControls = false;
        form->SetLang();
        QVERIFY(!UpdatingControls);

        QStringList unmarked;
        // Collects instead of failing at once, so one run names every text that escaped the
        // language. The "&" of a key is taken out first because it can stand in front of the mark
        // or inside it.
        const auto check = [&unmarked](const QString &where, const QString &text) {
            if (!QString(text).remove(u'&').startsWith(LanguageMark))
                unmarked << where + QStringLiteral(": ") + text;
        };
        for (QAction *top : form->MenuBar()->actions()) {
            check(QStringLiteral("menu title"), top->text());
            for (QAction *entry : top->menu()->actions())
                if (!entry->isSeparator())
                    check(QStringLiteral("menu entry ") + entry->objectName(), entry->text());
        }
        for (QAction *entry : form->GridMenu()->actions())
            if (!entry->isSeparator())
                check(QStringLiteral("grid menu entry ") + entry->objectName(), entry->text());
        // Direct children are the window's own actions. Actions that belong to controls deeper in
        // the window, such as those Qt puts into edit fields, are not looked at.
        for (QAction *action : form->findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
            // The Esc action is left out of the check of texts and hints.
            if (action->objectName() == u"actEsc")
                continue;
            check(action->objectName(), action->text());
            check(QStringLiteral("hint of ") + action->objectName(), action->toolTip());
        }
        // Columns without a visibility action are skipped. Blanks around a header are trimmed
        // because the mark has to be the first thing in the text.
        for (int column = 0; column < FileGridColumnCount; ++column)
            if (form->ColumnVisibleAction(column))
                check(QStringLiteral("title of ") + form->ColumnVisibleAction(column)->objectName(),
                      form->Grid()->Columns()[column].Header.trimmed());
        for (const TVyNxFlipPanel *panel : form->SettingsColumn()->FlipPanels())
            check(panel->objectName(), panel->Caption());
        for (int tab = 0; tab < panels.pcVideo->count(); ++tab)
            check(QStringLiteral("video tab"), panels.pcVideo->tabText(tab));
        // The units, values and the fixed buttons beside the controls are no interface texts.
        const QSet<const QObject *> fixed{panels.lblVideoKbps, panels.lblAudioKbps, panels.lblAudioHz, panels.lblResX,
                                          panels.lblBrightnessValue, panels.lblSaturationValue, panels.lblAudioVolume,
                                          panels.btnBrowseOutDir,
                                          panels.findChild<QObject *>(QStringLiteral("btnInfoAudioBitrates")),
                                          panels.findChild<QObject *>(QStringLiteral("btnFFmpegHelp"))};
        // The combo boxes' own empty sub-labels show nothing; every caption of the window is an "lbl".
        for (const QLabel *label : panels.findChildren<QLabel *>())
            if (!fixed.contains(label) && (label->objectName().startsWith(u"lbl") || !label->text().isEmpty()))
                check(QStringLiteral("label ") + label->objectName(), label->text());
        // Tool buttons are not checked here. The commands behind them are covered by the loop over
        // the window's actions.
        for (const QAbstractButton *button : panels.findChildren<QAbstractButton *>())
            if (!fixed.contains(button) && !qobject_cast<const QToolButton *>(button))
                check(QStringLiteral("button ") + button->objectName(), button->text());
        for (const QWidget *hinted : std::initializer_list<const QWidget *>{panels.chKeepDates, panels.btnBrowseOutDir,
                                                                            panels.btnExplore, panels.udResWidth})
            check(QStringLiteral("hint of ") + hinted->objectName(), hinted->toolTip());
        for (const QString &item : form->SettingsColumn()->VisibleNavigationItems())
            if (!form->SettingsColumn()->NavigationItem(item)->isSeparator())
                check(QStringLiteral("hint of ") + item, form->SettingsColumn()->NavigationItem(item)->toolTip());
        // Each box is paired with the indexes of its entries that are words. The other entries,
        // such as numbers or names of codecs, are the same in each language. The resolution box,
        // for example, has just "Auto" and "Custom" at 0 and 1, while the output folder modes are
        // words throughout.
        const std::pair<QComboBox *, QList<int>> translated[]{
            {panels.cbOutDirMode, {0, 1, 2, 3, 4}}, {panels.cbOutputExists, {0, 1, 2}}, {panels.cbAfterConversion, {0, 1, 2}},
            {panels.cbInterlacing, {0, 1, 2}},      {panels.cbResolution, {0, 1}},      {panels.cbVideoCodec, {1, 2}},
            {panels.cbAudioCodec, {1, 2}},          {panels.cbVideoStream, {0}},        {panels.cbAudioTrackNo, {0}},
            {panels.cbVideoBitrate, {0}},           {panels.cbVideoFPS, {0}},           {panels.cbVideoAspect, {0}},
            {panels.cbGOPSize, {0}},                {panels.cbAudioChannels, {0}},      {panels.cbAudioBitrate, {0}},
            {panels.cbAudioSampling, {0}},          {form->Profiles().ComboBox(), {0, 1}}};
        for (const auto &[box, items] : translated)
            for (const int item : items)
                check(QStringLiteral("item %1 of ").arg(item) + box->objectName(), box->itemText(item));
        // Prints one line for each text found without the mark, with the place it was found.
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u'\n')));

        QCOMPARE(panels.cbVideoBitrate->currentText(), QStringLiteral("1234"));
        QCOMPARE(panels.cbOutDirMode->currentIndex(), int(odMyDocuments));
        QCOMPARE(panels.cbOutDir->currentText(), QStringLiteral("/v/out"));
        QCOMPARE(panels.cbOutputFilePrefix->currentText(), QStringLiteral("x-"));
        // Here "Auto" was selected and not typed, so the shown text has to change with the
        // language, unlike the typed 1234 above.
        QCOMPARE(panels.cbVideoFPS->currentText(), LanguageMark + QStringLiteral("Auto"));
        QCOMPARE(form->Profiles().ComboBox()->currentIndex(), 0);
        // A newly made TAppStrings holds the English texts. The mark in front of the English text
        // is therefore what the marked language shows for the chosen mode.
        QCOMPARE(panels.fpOutput->RightCaption(), LanguageMark + TAppStrings().Main.OutDirMode_MyDocuments);
    }

    // A language with longer texts widens the settings column: no control is cut off at its right.
    void settingsColumnFitsLongerTexts()
    {
        const auto form = createForm();
        form->show();
        // Widths mean something only after the window has been laid out at its real size, so it
        // has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QString language = m_programDir->filePath(QStringLiteral("Marked.ini"));
        WriteMarkedLanguageFile(language);
        const QScrollArea *column = form->SettingsPanels()->sboxNav;
        // Measured before the language changes. The later check needs it to prove that the marked
        // texts really asked for more room.
        const int englishWidth = column->widget()->minimumSizeHint().width();
        AppStrings->LoadFromFile(language);
        form->SetLang();
        // The layouts settle when their requests are handled; a cut-off column stays cut off.
        for (int round = 0; round < 3; ++round) {
            // A null receiver delivers the pending layout requests of all widgets. Handling one
            // can resize a parent and cause another, so the round is repeated three times instead
            // of being done once.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        QVERIFY(column->widget()->minimumSizeHint().width() > englishWidth); // the texts did widen it
        // The content of the scroll area must not be wider than the part of it that can be seen.
        // On failure both widths are printed.
        QVERIFY2(column->widget()->width() <= column->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(column->widget()->width()).arg(column->viewport()->width())));
    }

    void columnActionsFollowTheColumns()
    {
        const auto form = createForm();
        int actions = 0;
        for (int column = 0; column < FileGridColumnCount; ++column)
            actions += form->ColumnVisibleAction(column) ? 1 : 0;
        // The number is fixed, so a column that gains or loses its action has to be entered here
        // on purpose. The check column, colActive, has none and cannot be hidden from the menu.
        QCOMPARE(actions, 35);
        QVERIFY(!form->ColumnVisibleAction(colActive));
        QAction *fileName = form->ColumnVisibleAction(colFileName);
        QCOMPARE(fileName->objectName(), QStringLiteral("actColFileNameVisible"));
        QCOMPARE(fileName->text(), QStringLiteral("File")); // the column's interface text
        // Brings the check marks in line with the columns. The trigger below flips the mark, so it
        // hides the column only if the mark was set before.
        form->InitColVisibleActions();
        QVERIFY(fileName->isChecked());
        fileName->trigger();
        QVERIFY(!form->Grid()->Columns().Visible(colFileName));
        // Changes the column behind the action's back. The mark is stale until the menu is about
        // to open, which the emitted signal imitates, and is then read from the columns again.
        form->Grid()->Columns().SetVisible(colFileName, true);
        Q_EMIT form->ColumnsMenu()->aboutToShow();
        QVERIFY(fileName->isChecked());
        QVERIFY(!form->ColumnVisibleAction(colFullFileName)->isChecked());
    }

    void iconClickOpensTheFile_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("desktopOpens"); // false: no program of the desktop opens it
        // A file is opened when three things hold: the click hits the icon column, the option is
        // on and the file exists. The next three rows each break one of them. In the last row the
        // opening is attempted, so "opened" is true, but the desktop answers that it failed.
        QTest::newRow("icon click") << int(colIcon) << true << true << true << true;
        QTest::newRow("option off") << int(colIcon) << false << true << false << true;
        QTest::newRow("missing file") << int(colIcon) << true << false << false << true;
        QTest::newRow("other column") << int(colFileName) << true << true << false << true;
        QTest::newRow("nothing opens it") << int(colIcon) << true << true << true << false;
    }
    void iconClickOpensTheFile()
    {
        QFETCH(int, column);
        QFETCH(bool, option);
        QFETCH(bool, exists);
        QFETCH(bool, opened);
        QFETCH(bool, desktopOpens);
        FakePlatformServices platform;
        // Set before the click: this is the answer the desktop gives to the opening.
        platform.resultAnswers = {desktopOpens};
        const auto form = createForm();
        AppParams.OpenFileAfterIconClick = option;
        // The leading blank would be lost if the path were trimmed anywhere. The "#" would start a
        // fragment if the path were pasted into a URL without encoding it.
        const QString path = m_programDir->filePath(QStringLiteral(" clip #1.mp4"));
        if (exists)
            QFile(path).open(QIODevice::WriteOnly);
        addRow(*form, path);
        // Row 0 is the row just added, since the grid was empty.
        form->ngCellClick(column, 0);
        // No call when nothing is to be opened, one when the desktop opens the file, and two when
        // it cannot: the attempt and then the message box.
        QCOMPARE(platform.calls.size(), !opened ? 0 : desktopOpens ? 1 : 2);
        if (opened)
            QCOMPARE(platform.calls[0].text, QUrl::fromLocalFile(path).toString());
        // A file the desktop cannot open is no silent miss.
        if (!desktopOpens) {
            QCOMPARE(platform.calls[1].kind, QStringLiteral("messageBox"));
            QVERIFY2(platform.calls[1].text.contains(path), qPrintable(platform.calls[1].text));
        }
    }

    // Shown at its real size, the window shows every settings control whole: nothing lies outside the
    // part of its panel (and of the video page control) that is on screen.
    void settingsControlsAreVisible_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("page");
        // The page is an index into the video page control. -1 marks the panels without pages,
        // where the whole panel is searched for controls.
        QTest::newRow("video, basic settings") << QStringLiteral("fpVideo") << 0;
        QTest::newRow("video, filters") << QStringLiteral("fpVideo") << 1;
        QTest::newRow("audio") << QStringLiteral("fpAudio") << -1;
        QTest::newRow("additional") << QStringLiteral("fpAdditional") << -1;
        QTest::newRow("output") << QStringLiteral("fpOutput") << -1;
    }
    void settingsControlsAreVisible()
    {
        QFETCH(QString, panel);
        QFETCH(int, page);
        const auto form = createForm();
        TEncoderPanels *panels = form->SettingsPanels();
        // Selected before the window is shown, because a page that is not the current one is
        // hidden and its controls would not be laid out on screen.
        if (page >= 0)
            panels->pcVideo->setCurrentIndex(page);
        // A panel that starts folded away shows its controls once opened.
        auto *flip = panels->findChild<TVyNxFlipPanel *>(panel);
        QVERIFY(flip);
        flip->SetExpanded(true);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // For the video rows the container is a single page, otherwise the panel itself. It is
        // where the controls are collected and where the clipping below begins.
        QWidget *container = page >= 0 ? panels->pcVideo->widget(page) : panels->findChild<QWidget *>(panel);
        QVERIFY(container);
        // What the panel shows of the container: its rectangle clipped by each ancestor's, above the
        // flip panel only at the sides (the settings column may scroll the panel out of view).
        QWidget *flipPanel = panels->findChild<QWidget *>(panel);
        QVERIFY(flipPanel);
        // Everything is expressed in the window's coordinates, so that rectangles of widgets at
        // different depths can be compared.
        QRect visible(container->mapTo(form.get(), QPoint(0, 0)), container->size());
        bool abovePanel = false;
        for (QWidget *ancestor = container; ancestor; ancestor = ancestor->parentWidget()) {
            QRect clip(ancestor->mapTo(form.get(), QPoint(0, 0)), ancestor->size());
            // Above the flip panel the clip takes over the current top and bottom and can
            // therefore cut at the sides only. A panel 900 high in a column 500 high stays whole
            // in height, while one wider than the column is cut.
            if (abovePanel)
                clip.setTop(visible.top()), clip.setBottom(visible.bottom());
            visible &= clip;
            // Set after the panel itself has been used for clipping, so the panel still cuts on
            // all four sides and the looser rule begins with its parent.
            abovePanel = abovePanel || ancestor == flipPanel;
        }
        int controls = 0;
        for (QWidget *control : container->findChildren<QWidget *>()) {
            // Controls hidden inside the container are no fault of the layout and are skipped, as
            // are the labels bound to other controls. Visibility is asked relative to the
            // container, so the state of the parents above it does not matter.
            if (!control->isVisibleTo(container) || qobject_cast<TVypControlBoundLabel *>(control))
                continue;
            ++controls;
            const QRect at(control->mapTo(form.get(), QPoint(0, 0)), control->size());
            QVERIFY2(visible.contains(at), qPrintable(QStringLiteral("%1 (%2) at %3,%4 %5x%6 outside %7,%8 %9x%10")
                                                         .arg(control->metaObject()->className(), control->objectName())
                                                         .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                                         .arg(visible.x()).arg(visible.y()).arg(visible.width()).arg(visible.height())));
        }
        // Without this an empty or wrongly chosen container would pass, since the loop would have
        // had nothing to check.
        QVERIFY(controls > 5);
    }

    // The resolution list: Auto, Custom, then the data folder's list file or the built-in entries.
    void resolutionList_data()
    {
        QTest::addColumn<QByteArray>("listFile");
        QTest::addColumn<QStringList>("firstItems");
        QTest::addColumn<int>("count");
        // The count of 92 includes "Auto" and "Custom", which stand in front of the built-in
        // entries as they do in front of a list file's.
        QTest::newRow("built-in") << QByteArray() << QStringList{"Auto", "Custom", "| Scale to height: 200"} << 92;
        // The byte order mark, the comment line and the empty line yield no entry, and the line
        // endings are mixed on purpose. The bracketed scaleW=1000 becomes the entry "- Scale to
        // width: 1000" and the blanks around 42% are dropped. With "Auto" and "Custom" that makes
        // 4.
        QTest::newRow("list file") << QByteArray("\xEF\xBB\xBF// mine\r\n[scaleW=1000]\n  42%  \r\n\r\n")
                                   << QStringList{"Auto", "Custom", "- Scale to width: 1000", "42%"} << 4;
    }
    void resolutionList()
    {
        QFETCH(QByteArray, listFile);
        QFETCH(QStringList, firstItems);
        QFETCH(int, count);
        // Without content no file is written, which is what makes the window fall back on its
        // built-in entries.
        if (!listFile.isEmpty()) {
            QVERIFY(QDir(m_programDir->path()).mkpath(QStringLiteral("data")));
            QFile file(m_programDir->filePath(QStringLiteral("data/resolutions.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(listFile);
        }
        const auto form = createForm();
        const TVypComboBox *box = form->SettingsPanels()->cbResolution;
        QCOMPARE(box->count(), count);
        // Only the beginning of the list is compared by text; the count above covers the rest of
        // the built-in entries.
        for (int i = 0; i < firstItems.size(); ++i)
            QCOMPARE(box->itemText(i), firstItems.at(i));
        QCOMPARE(box->currentIndex(), 0);
    }

    // "Default encoder settings" resets the encoder settings and leaves the output settings.
    void defaultEncoderSettingsAction()
    {
        const auto form = createForm();
        TEncoderPanels *panels = form->SettingsPanels();
        // Codec, two-pass and output folder are moved away from their defaults first. Otherwise
        // the reset would have nothing to undo, and the folder nothing to lose.
        panels->cbVideoCodec->setCurrentIndex(ccCopy);
        panels->chVideo2Pass->setChecked(true);
        panels->cbOutDirMode->setCurrentIndex(odDesktop);
        QAction *action = form->findChild<QAction *>(QStringLiteral("actSetDefaultEncoderSettings"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Default encoder settings"));
        action->trigger();
        TEncoderSettings expected;
        expected.OutDirMode = odDesktop;
        // Compared with a newly made TEncoderSettings and not with a fixed codec, so the test
        // stays valid if the default changes.
        QCOMPARE(panels->Settings().VideoCodec, expected.VideoCodec);
        QVERIFY(!panels->chVideo2Pass->isChecked());
        QVERIFY(panels->cbVideoBitrate->isEnabled());
        // The output folder belongs to the output settings, so it keeps the user's choice although
        // it is held in the same settings object as the codec.
        QCOMPARE(panels->Settings().OutDirMode, int(odDesktop));
    }

    void outputFolderCommandsFollowTheMode_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("custom chosen") << int(odSameAsInput) << int(odCustom);
        QTest::newRow("custom left") << int(odCustom) << int(odDesktop);
    }

    // The output folder's commands (menu and buttons alike) are offered exactly while the
    // custom folder is chosen: the button next to the folder list triggers the editing command.
    void outputFolderCommandsFollowTheMode()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const auto form = createForm();
        TEncoderPanels *panels = form->SettingsPanels();
        // Choosing the starting mode first makes the second choice a real change in both rows.
        // That way leaving the custom folder is tested as well as entering it.
        panels->cbOutDirMode->setCurrentIndex(from);
        panels->cbOutDirMode->setCurrentIndex(to);
        const bool custom = to == odCustom;
        QCOMPARE(panels->btnEditOutputDirList->isEnabled(), custom);
        for (const char *name : {"actEditOutputDirList", "actExploreOutDir"})
            QCOMPARE(form->findChild<QAction *>(QLatin1String(name))->isEnabled(), custom);
    }

    // The file-list actions follow the list: adding a file enables them, clearing disables them.
    void fileListActionsFollowTheList()
    {
        const auto form = createForm();
        const auto action = [&](const char *name) { return form->findChild<QAction *>(QLatin1String(name)); };
        // With an empty list, commands that need files must be off from the start, before any
        // change of the list has been reported.
        QVERIFY(!action("actSaveFileList")->isEnabled());
        QVERIFY(!action("actRemoveChecked")->isEnabled());
        const QString file = m_programDir->filePath(QStringLiteral("a.mp4"));
        QFile(file).open(QIODevice::WriteOnly);
        // The file on disk is empty, so there is no media in it to read. The call comes before the
        // adder runs, as in the other tests that add such files.
        AddFilesUnread();
        form->FileListAdder().AddFiles({file});
        QVERIFY(action("actSaveFileList")->isEnabled());
        QVERIFY(action("actRemoveChecked")->isEnabled());
        // An added file starts checked, so there is nothing left to check but something to remove.
        // After "uncheck all" the two commands swap: removing is off and checking is on.
        QVERIFY(!action("actCheckAll")->isEnabled());
        action("actUncheckAll")->trigger();
        QVERIFY(!action("actRemoveChecked")->isEnabled());
        QVERIFY(action("actCheckAll")->isEnabled());
        action("actClearFileList")->trigger();
        QVERIFY(!action("actSaveFileList")->isEnabled());
    }

    // Loading and saving a file list and saving the conversion script ask the program's file
    // dialogs; what they answer is read or written.
    void fileCommandsAskTheFileDialogs()
    {
        const auto form = createForm();
        const auto action = [&](const char *name) { return form->findChild<QAction *>(QLatin1String(name)); };
        const QString file = m_programDir->filePath(QStringLiteral("a.mp4"));
        const QString second = m_programDir->filePath(QStringLiteral("b.mkv"));
        for (const QString &name : {file, second})
            QFile(name).open(QIODevice::WriteOnly);
        FakePlatformServices platform;
        const QString list = m_programDir->filePath(QStringLiteral("list.lst"));
        const QString script = m_programDir->filePath(QStringLiteral("convert.sh"));
        // The answers are used in the order the dialogs appear: the two files to add as one text
        // split by a line break, the list to save, the same list to load, and the script to save.
        // Changing the order of the triggers below means changing this list too.
        platform.fileAnswers = {file + QLatin1Char('\n') + second, list, list, script};
        AddFilesUnread();

        action("actAddFiles")->trigger();
        QCOMPARE(form->Grid()->Model().RowCount(), 2);
        action("actSaveFileList")->trigger();
        // The list holds one full path per line with CR LF endings, in UTF-8. Canonical paths are
        // expected because the temporary folder may be reached through a symbolic link.
        QCOMPARE(ReadTestFile(list), (QFileInfo(file).canonicalFilePath() + QStringLiteral("\r\n")
                                      + QFileInfo(second).canonicalFilePath() + QStringLiteral("\r\n")).toUtf8());
        // Emptied first, so that the two rows counted afterwards can only have come from the list
        // file.
        action("actClearFileList")->trigger();
        action("actLoadFileList")->trigger();
        QCOMPARE(form->Grid()->Model().RowCount(), 2);
        action("actSaveBAT")->trigger();
        QVERIFY(ReadTestFile(script).startsWith("#!/bin/sh\n"));

        QStringList kinds;
        for (const FakePlatformServices::Call &call : std::as_const(platform.calls))
            if (call.kind.contains(QStringLiteral("FileName")))
                kinds << call.kind;
        // Shows that each command asked the fitting dialog once and in this order. Other calls,
        // such as message boxes, are filtered out above.
        QCOMPARE(kinds, (QStringList{"openFileNames", "saveFileName", "openFileName", "saveFileName"}));
        // The list dialogs name their pattern once, as the language's text already does.
        for (const FakePlatformServices::Call &call : std::as_const(platform.calls))
            if (call.caption.contains(QStringLiteral("*.lst")))
                QCOMPARE(call.caption, CurrentAppStrings().Main.dlgOpenFileList_Filter);
    }

    // The script dialog lists the scripts whatever the language's filter text says.
    void scriptDialogListsScripts()
    {
        const auto form = createForm();
        // Changed after the window exists, because its creation sets up the strings. The text has
        // no pattern, unlike an ordinary filter text.
        AppStrings->Main.dlgSaveBAT_Filter = QStringLiteral("Skripte");
        const QString clip = m_programDir->filePath(QStringLiteral("a.mp4"));
        QFile(clip).open(QIODevice::WriteOnly);
        addRow(*form, clip);
        // The row was put into the model directly, so the save command is still disabled, and Qt
        // ignores a trigger on a disabled action.
        form->InitControls();
        FakePlatformServices platform;
        // An empty answer is a dialog the user cancelled. The command stops there, which is why
        // exactly one call is expected.
        platform.fileAnswers = {QString()};
        form->findChild<QAction *>(QStringLiteral("actSaveBAT"))->trigger();
        QCOMPARE(platform.calls.size(), 1);
        QCOMPARE(platform.calls[0].caption, QStringLiteral("Skripte (*.sh)"));
    }

    // Each command sits in its menu with its text and key, enabled as the file list allows, and
    // nothing of the menus is enabled while a run locks the window.
    void menuBarHoldsTheCommands()
    {
        // One expected menu entry. The last two fields say whether the command is enabled with an
        // empty list and with one checked and selected file; the state during a run needs no
        // field, because then nothing may be enabled.
        struct Command
        {
            const char *name;
            const char *menu;
            const char *text;
            const char *shortcut;
            bool withoutFiles;
            bool withFiles;
        };
        // Being static, the table can be used in the lambda below without being captured. A few
        // rows stay off with a file: "Check all" and "Check selected files" because the added file
        // is already checked, and the two output folder commands because the custom folder is not
        // chosen.
        static const Command commands[]{
            {"actAddFiles", "&File", "Add files...", "Ctrl+O", true, true},
            {"actAddFolder", "&File", "Add folder...", "Ctrl+F", true, true},
            {"actLoadFileList", "&File", "Load file list...", "Ctrl+Shift+O", true, true},
            {"actSaveFileList", "&File", "Save file list...", "Ctrl+Shift+S", false, true},
            {"actExit", "&File", "Exit", "", true, true},
            {"actRemoveChecked", "File &list", "Remove checked files from list", "", false, true},
            {"actClearFileList", "File &list", "Clear file list", "", false, true},
            {"actCheckAll", "File &list", "Check all", "Ctrl+A", false, false},
            {"actUncheckAll", "File &list", "Uncheck all files", "", false, true},
            {"actInvertSelection", "File &list", "Invert selection", "Ctrl+I", false, true},
            {"actCheckSelected", "File &list", "Check selected files", "", false, false},
            {"actUncheckSelected", "File &list", "Uncheck selected files", "", false, true},
            {"mnuColumns", "File &list", "Columns", "", true, true},
            {"actConvert", "&Encoder", "Convert", "", false, true},
            {"actSaveBAT", "&Encoder", "Save script...", "", false, true},
            {"actPreview_Filters", "&Encoder", "Preview - Filters", "", false, true},
            {"actPreview_Encoding", "&Encoder", "Preview - Encoding", "", false, true},
            {"actShowCmdLine", "&Encoder", "FFmpeg command-line parameters...", "", true, true},
            {"actLoadProfile", "&Encoder", "Load encoder settings...", "", true, true},
            {"actSaveProfile", "&Encoder", "Save encoder settings...", "", true, true},
            {"actSetDefaultEncoderSettings", "&Encoder", "Default encoder settings", "", true, true},
            {"actExploreOutDir", "&Encoder", "Explore...", "", false, false},
            {"actEditOutputDirList", "&Encoder", "Edit output directory list...", "", false, false},
            {"actShowHideSettingsPanel", "&Encoder", "Hide settings panel", "Ctrl+Shift+P", true, true},
            {"actPanelsExpand", "&Encoder", "Expand all panels", "", true, true},
            {"actPanelsCollapse", "&Encoder", "Collapse all panels", "", true, true},
            {"actPanels_ShowOutput", "&Encoder", "Output", "", true, true},
            {"actPanels_ShowProfile", "&Encoder", "Profile", "", true, true},
            {"actPanels_ShowAudio", "&Encoder", "Audio", "", true, true},
            {"actPanels_ShowVideo", "&Encoder", "Video", "", true, true},
            {"actPanels_ShowAdditional", "&Encoder", "Additional settings", "", true, true},
            {"actShowOptions", "&File", "Options...", "F12", true, true},
            {"actShowHideFileInfo", "File &list", "Show/hide file info", "F10", false, true},
            {"actExploreDirectory", "File &list", "Open directory \"\"", "", false, true},
            {"actShowProgressWindow", "&Help", "Show progress window", "F8", true, true},
            {"actShowHideFormErrors", "&Help", "Show/hide error log", "F11", true, true},
            {"actStayOnTop", "&Help", "Stay on top", "", true, true},
            // Offscreen there is no tray to minimize to.
            {"actMinimizeToTray", "&Help", "Minimize to system tray", "Ctrl+Shift+M", false, false},
            {"actToolsInfo", "&Help", "Tools info...", "", true, true},
            {"actCheckUpdate", "&Help", "Check for updates...", "", true, true},
            {"actAbout", "&Help", "About...", "Ctrl+Shift+F1", true, true},
        };
        const auto form = createForm();
        QCOMPARE(form->MenuBar()->objectName(), QStringLiteral("tbMenu"));
        // One line per command: its menu, text and key, and whether it is enabled; as the window
        // shows it and as the table says.
        const auto line = [](const QString &name, const QString &menu, const QString &text, const QKeySequence &key,
                             bool enabled) {
            return QStringLiteral("%1 in %2: %3 [%4]%5")
                .arg(name, menu, text, key.toString(), enabled ? QStringLiteral(", enabled") : QString());
        };
        // Both lists are built completely and compared at the end, so a failure shows the first
        // differing command with its menu, text, key and state.
        QStringList shown;
        QStringList expected;
        for (const Command &command : commands) {
            const QString name = QLatin1String(command.name);
            const auto [owner, action] = menuBarEntry(*form, name);
            shown << (action ? line(name, owner->title(), action->text(), action->shortcut(), action->isEnabled())
                             : name + QStringLiteral(" in no menu"));
            // The key goes through QKeySequence as well, so both sides are written the same way
            // and the spelling in the table does not matter.
            expected << line(name, QLatin1String(command.menu), QLatin1String(command.text),
                             QKeySequence(QLatin1String(command.shortcut)), command.withoutFiles);
        }
        QCOMPARE(shown, expected);
        // The names of the commands that are enabled, or whose menu is when asked.
        const auto enabledCommands = [&form](bool orTheirMenu) {
            QStringList names;
            for (const Command &command : commands) {
                const auto [owner, action] = menuBarEntry(*form, QLatin1String(command.name));
                // A locked menu can hold entries that are still enabled themselves, and the other
                // way round. During a run both must be off, so the stricter form counts an entry
                // if either it or its menu is enabled.
                if (action->isEnabled() || (orTheirMenu && owner->menuAction()->isEnabled()))
                    names << QLatin1String(command.name);
            }
            return names.join(QStringLiteral(", "));
        };
        QStringList withFiles;
        for (const Command &command : commands)
            if (command.withFiles)
                withFiles << QLatin1String(command.name);
        const QString enabledWithFiles = withFiles.join(QStringLiteral(", "));

        const QString file = m_programDir->filePath(QStringLiteral("a.mp4"));
        QFile(file).open(QIODevice::WriteOnly);
        AddFilesUnread();
        form->FileListAdder().AddFiles({file});
        // Several commands act on the selected row and not on the checked ones, so a file in the
        // list is not enough to enable them.
        form->Grid()->SetSelectedRow(0);
        form->InitControls();
        QCOMPARE(enabledCommands(false), enabledWithFiles);

        // The order is that of a run: flag first, then the lock. InitControls is called while
        // locked because it works out the states anew from the file list, and it must not switch
        // anything back on.
        ConversionRunning = true;
        TWindowsConversionHost host(*form);
        host.DisableAll();
        form->InitControls();
        QCOMPARE(enabledCommands(true), QString());
        // After unlocking, the commands must be exactly those of before the run, not simply all of
        // them.
        host.EnableAll();
        ConversionRunning = false;
        QCOMPARE(enabledCommands(false), enabledWithFiles);
    }

    // Every menu opens with its own key.
    void menuTitlesGetAccelerators_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("marked");
        // "File" takes F. "File list" cannot use it again and takes the l that begins its second
        // word, not the i that would come next in the title.
        QTest::newRow("the main menus") << QStringList{"File", "File list", "Encoder", "Help"}
                                        << QStringList{"&File", "File &list", "&Encoder", "&Help"};
        // A title that brings its own "&" keeps it, even if it comes later in the list. H
        // therefore belongs to "&Hilfe", and "Help" moves on to its second letter.
        QTest::newRow("named key kept") << QStringList{"Help", "&Hilfe"} << QStringList{"H&elp", "&Hilfe"};
        // Letters count as equal in either case. The first title takes A, the second B, and the
        // third has no free letter left and stays without a key.
        QTest::newRow("same letters") << QStringList{"Ab", "ab", "AB"} << QStringList{"&Ab", "a&b", "AB"};
        // F is taken, so a free initial of another word is preferred: x, although the a of "Fab"
        // comes earlier.
        QTest::newRow("word initial first") << QStringList{"F", "Fab xy"} << QStringList{"&F", "Fab &xy"};
    }
    void menuTitlesGetAccelerators()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, marked);
        QCOMPARE(MenuTitlesWithAccelerators(titles), marked);
    }

    // Commands of the menu bar do their work: check marks, a column, the error log.
    void menuBarCommandsWork()
    {
        const auto form = createForm();
        const int row = addRow(*form, m_programDir->filePath(QStringLiteral("a.mp4")));
        // Needed because addRow bypasses the list's own notifications, and the commands triggered
        // below would be ignored while disabled.
        form->InitControls();
        menuBarEntry(*form, QStringLiteral("actUncheckAll")).second->trigger();
        QVERIFY(!form->Grid()->Model().Checked(colActive, row));
        menuBarEntry(*form, QStringLiteral("actCheckAll")).second->trigger();
        QVERIFY(form->Grid()->Model().Checked(colActive, row));

        QMenu *columns = menuBarEntry(*form, QStringLiteral("mnuColumns")).second->menu();
        // Emitted by hand because the menu is not really opened. It makes the check marks match
        // the columns, and the trigger below relies on the mark being set.
        Q_EMIT columns->aboutToShow();
        QAction *fileName = form->ColumnVisibleAction(colFileName);
        QVERIFY(columns->actions().contains(fileName));
        QVERIFY(fileName->isChecked());
        fileName->trigger();
        QVERIFY(!form->Grid()->Columns().Visible(colFileName));

        // The main window is created alone here, without the program's other windows, so the test
        // supplies the error window the command works on.
        FormErrors = new TFormErrors;
        // The pointer is set to null before the window is deleted, so nothing that runs during the
        // deletion can reach it through the global.
        const auto freeErrors = qScopeGuard([] { delete std::exchange(FormErrors, nullptr); });
        QAction *errors = menuBarEntry(*form, QStringLiteral("actShowHideFormErrors")).second;
        errors->trigger();
        QVERIFY(FormErrors->isVisible());
        errors->trigger();
        QVERIFY(!FormErrors->isVisible());
    }

    // Opening a menu gives its commands their pictures; the tool bar has the everyday commands.
    void menusAndToolBarShowPictures()
    {
        const auto form = createForm();
        const QStringList onToolBar{"actAddFiles", "actAddFolder", "actConvert", "actSaveBAT", "actShowCmdLine"};
        for (const QString &name : onToolBar) {
            QAction *action = form->findChild<QAction *>(name);
            QVERIFY2(form->MainToolBar()->actions().contains(action), qPrintable(name));
            // Tool bar commands have their pictures right after the start, before any menu has
            // been opened.
            QVERIFY(!action->icon().isNull());
        }
        QVERIFY(form->MainToolBar()->findChild<QToolButton *>(QStringLiteral("btnPreview_Filters")));
        for (QAction *top : form->MenuBar()->actions()) {
            // The signal stands for opening the menu. Entries that are not on the tool bar get
            // their pictures at this moment, which keeps the start from rendering them.
            Q_EMIT top->menu()->aboutToShow();
            for (QAction *action : top->menu()->actions())
                QVERIFY2(action->isSeparator() || !action->icon().isNull(), qPrintable(action->objectName()));
        }
    }

    // The selected video tab shows its page's colour.
    void videoTabColours()
    {
        const auto form = createForm();
        QTabWidget *pages = form->SettingsPanels()->pcVideo;
        // The colour is looked for in the style sheet of the tab bar, which is written anew when
        // the page changes. The first page gives one colour, the second another together with
        // black text.
        QVERIFY(pages->tabBar()->styleSheet().contains(QStringLiteral("#cdcdcd")));
        pages->setCurrentIndex(1);
        QVERIFY(pages->tabBar()->styleSheet().contains(QStringLiteral("#7cbdf1")));
        QVERIFY(pages->tabBar()->styleSheet().contains(QStringLiteral("color: #000000")));
    }

    // The two preview buttons sit side by side on the tool bar: each names its own preview.
    void previewButtonsNameTheirPreview_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("filters") << "btnPreview_Filters" << "Preview - Filters";
        QTest::newRow("encoding") << "btnPreview_Encoding" << "Preview - Encoding";
    }
    void previewButtonsNameTheirPreview()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        const auto form = createForm();
        const QToolButton *shown = form->findChild<QToolButton *>(button);
        QVERIFY(shown);
        // The two buttons are easily mixed up when wired, so the caption is checked for the button
        // found by name.
        QCOMPARE(shown->text(), caption);
        QVERIFY(!shown->toolTip().isEmpty());
    }

    // Creating the window only takes in the files named on the command line, so that the program can
    // show the window before they are added; they are added once, when asked.
    void commandLineFilesWaitForTheWindow()
    {
        const QString file = m_programDir->filePath(QStringLiteral("named.mp4"));
        QFile(file).open(QIODevice::WriteOnly);
        SetProgramRunArguments({file});
        const auto form = createForm();
        // Emptied before the files are added. That AddRunInputs still adds the file below shows
        // that the window took the names in when it was created.
        SetProgramRunArguments({});
        const TGridModel &model = form->Grid()->Model();
        QCOMPARE(model.RowCount(), 0);
        AddFilesUnread();
        form->AddRunInputs();
        QCOMPARE(model.RowCount(), 1);
        QCOMPARE(GetNgFullFileName(model, 0), QFileInfo(file).canonicalFilePath());
        // The list is emptied so that a second adding would be seen. The names are used up by the
        // first call, and the second one changes nothing.
        ClearFileList(*form->Grid());
        form->AddRunInputs();
        QCOMPARE(model.RowCount(), 0);
    }

    // An output-folder history that cannot be written is named when the window closes, as the
    // settings file is: the folders the user added would otherwise be lost without a word.
    void closeReportsAHistoryThatCannotBeSaved()
    {
        const auto form = createForm();
        AppParams.ArrListOutputDirectories = {{true, QStringLiteral("/media/added")}};
        // A folder is made at the path of the history file. A folder cannot be opened for writing
        // as a file, so saving fails without relying on access rights. The path is known only
        // after the window has been created.
        QVERIFY(QDir().mkpath(AppParams.ListFile_Directories));
        FakePlatformServices platform;
        // The window still closes. The failure is reported but does not hold the user back.
        QVERIFY(form->close());
        QStringList boxes;
        for (const FakePlatformServices::Call &call : std::as_const(platform.calls))
            if (call.kind == u"messageBox")
                boxes << call.text;
        // Exactly one box also shows that the settings file itself was saved without complaint.
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(AppParams.ListFile_Directories), qPrintable(boxes.first()));
    }

    // A folder named on the command line adds its media files, as "Add folder" does.
    void commandLineFolderAddsItsMediaFiles()
    {
        const QString folder = m_programDir->filePath(QStringLiteral("videos"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        // The text file must be left out and the file in the subfolder found, so one folder covers
        // both the choice by type and the search below it.
        for (const char *name : {"videos/b.mp4", "videos/notes.txt", "videos/sub/a.mkv"})
            QFile(m_programDir->filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
        SetProgramRunArguments({folder});
        const auto form = createForm();
        SetProgramRunArguments({});
        AddFilesUnread();
        form->AddRunInputs();
        const TGridModel &model = form->Grid()->Model();
        QStringList names;
        // Paths relative to the folder keep the expected list independent of where the temporary
        // folder lies.
        for (int row = 0; row < model.RowCount(); ++row)
            names << QDir(folder).relativeFilePath(GetNgFullFileName(model, row));
        QCOMPARE(names, (QStringList{"b.mp4", "sub/a.mkv"}));
    }

    void commandLineProfileThatCannotBeUsed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("said"); // what the box says; nothing: no box
        QTest::addColumn<int>("videoBitrate");
        // Kept with the "%P" marker, because the folder is not known while the rows are made. The
        // test replaces it in the expected texts just as createFormForRun does in the arguments.
        const QString wrongFile = QStringLiteral("%P/profiles/wrong.ini");
        // "Good" finds good.ini, so the name is matched without regard to case and without its
        // extension. A bare name is looked up in the profiles folder, while the "no settings" row
        // gives a whole path.
        QTest::newRow("valid profile") << QStringList{"-PROFILE=Good"} << QStringList{} << 2500;
        // The profile has three values and two are refused. The box names those two with the text
        // they had, and the third, a bit rate of 1500, is still taken over.
        QTest::newRow("values that are not valid")
            << QStringList{"-PROFILE=wrong"}
            << QStringList{"These values of the profile \"" + wrongFile + "\" are not valid and were not used:",
                           "VideoCodec=99\nAudioBitrate=xyz"}
            << 1500;
        // 0 stands for "Auto": nothing usable was read, so the bit-rate box keeps its default.
        QTest::newRow("no settings") << QStringList{"-PROFILE=%P/garbage.ini"}
                                     << QStringList{"The file \"%P/garbage.ini\" holds no encoder settings"} << 0;
        QTest::newRow("not found") << QStringList{"-PROFILE=none"}
                                   << QStringList{"The profile \"%P/profiles/none.ini\" does not exist."} << 0;
        // Adds to the list of refused values the sentence that the conversion does not start. The
        // usable bit rate is still shown in the window.
        QTest::newRow("automatic conversion")
            << QStringList{"-PROFILE=wrong", "-AUTOCONVERT"}
            << QStringList{"VideoCodec=99", "\n\nThe automatic conversion does not start: the profile named on the "
                                            "command line cannot be used as it is."}
            << 1500;
    }

    // A profile the command line names that cannot be used as it is is named in a box, with what
    // it refused; the window keeps what it could take, and an automatic run knows not to convert.
    void commandLineProfileThatCannotBeUsed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, said);
        QFETCH(int, videoBitrate);
        const QString profiles = m_programDir->filePath(QStringLiteral("profiles"));
        // The profiles have to be there before the window is created, because it reads the one
        // named on the command line while starting.
        QVERIFY(QDir().mkpath(profiles));
        QVERIFY(WriteTestFile(profiles + QStringLiteral("/good.ini"), "[VIDEO]\r\nVideoBitrate=2500\r\n"));
        QVERIFY(WriteTestFile(profiles + QStringLiteral("/wrong.ini"),
                              "[VIDEO]\r\nVideoCodec=99\r\nVideoBitrate=1500\r\n[AUDIO]\r\nAudioBitrate=xyz\r\n"));
        QVERIFY(WriteTestFile(m_programDir->filePath(QStringLiteral("garbage.ini")), "\x7f\x45\x4c\x46\x02\x01\x01"));
        const auto expanded = [this](QString text) { return text.replace(QStringLiteral("%P"), m_programDir->path()); };
        const auto [form, boxes] = createFormForRun(arguments);
        // The flag and the box go together. The automatic run goes by the flag, so it has to be
        // set whenever something was refused, even if other values were taken over.
        QCOMPARE(form->RunProfileRefused(), !said.isEmpty());
        QCOMPARE(boxes.size(), said.isEmpty() ? 0 : 1);
        for (const QString &text : std::as_const(said))
            QVERIFY2(boxes.first().contains(expanded(text)), qPrintable(boxes.first()));
        const QString bitrate = form->SettingsPanels()->cbVideoBitrate->currentText();
        QCOMPARE(bitrate, videoBitrate ? QString::number(videoBitrate) : CurrentAppStrings().Main.Auto);
    }

    void commandLineFFmpegMissing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("said");
        QTest::newRow("window") << QStringList{"-FFMPEG=%P/none/ffmpeg"} << true;
        // The argument may be given more than once. The second one exists and is used, so nothing
        // needs to be said about the first.
        QTest::newRow("found after a missing one") << QStringList{"-FFMPEG=%P/none/ffmpeg", "-FFMPEG=%P/tools/ffmpeg"} << false;
        // The automatic run refuses to convert, and says so itself.
        QTest::newRow("automatic conversion") << QStringList{"-FFMPEG=%P/none/ffmpeg", "-AUTOCONVERT"} << false;
    }

    // An ffmpeg named on the command line that is not there: the window says which ffmpeg it uses
    // in its place.
    void commandLineFFmpegMissing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, said);
        QVERIFY(QDir().mkpath(m_programDir->filePath(QStringLiteral("tools"))));
        // The file only has to exist for this test and is not run as a converter.
        QVERIFY(WriteTestFile(m_programDir->filePath(QStringLiteral("tools/ffmpeg")), "#!/bin/sh\n"));
        const auto [form, boxes] = createFormForRun(arguments);
        if (!said) {
            QCOMPARE(boxes, QStringList());
            return;
        }
        const QString missing = m_programDir->filePath(QStringLiteral("none/ffmpeg"));
        // Asked of the same function the program uses, since the answer depends on the machine:
        // another ffmpeg may be installed or not. Both outcomes have their own text, and the
        // expected one is put together from the answer.
        const QString used = GetFFmpegPath(AppParams, m_programDir->path());
        const QString expected = used.isEmpty()
            ? QStringLiteral("The ffmpeg named on the command line does not exist:\r\n%1\r\n\r\nNo other ffmpeg was found.").arg(missing)
            : QStringLiteral("The ffmpeg named on the command line does not exist:\r\n%1\r\n\r\nThis ffmpeg is used instead:\r\n%2")
                  .arg(missing, used);
        QCOMPARE(boxes, QStringList{expected});
    }

    // The data files the build lays out in the program folder fill the window's lists, and the
    // audio panel's "Info" button opens the bit-rate notes.
    void shippedDataFiles()
    {
        // The data folder next to the built program is the one laid out by the build, so this test
        // needs the program to be built first. Its files are copied into the temporary folder,
        // where the window looks for them.
        const QDir shipped(QFileInfo(BuiltProgram()).dir().filePath(QStringLiteral("data")));
        QVERIFY(QDir().mkpath(m_programDir->filePath(QStringLiteral("data"))));
        for (const char *name : {"resolutions.txt", "FileNamePrefix.txt", "FileNameSuffix.txt", "audio_bitrates.txt",
                                 "audio_bitrates.html"})
            QVERIFY2(QFile::copy(shipped.filePath(QLatin1String(name)), m_programDir->filePath(QStringLiteral("data/") + QLatin1String(name))),
                     qPrintable(shipped.filePath(QLatin1String(name))));
        const auto form = createForm();
        TEncoderPanels *panels = form->SettingsPanels();
        // The shipped lists offer the four token items first, as the program does without them.
        for (const auto &[box, tokens] : {std::pair{panels->cbOutputFilePrefix, FileNamePrefixItems()},
                                          std::pair{panels->cbOutputFileSuffix, FileNameSuffixItems()}}) {
            // More than the four tokens means that the file was read and added entries of its own.
            QVERIFY2(box->count() > 4, qPrintable(QString::number(box->count())));
            for (int item = 0; item < int(tokens.size()); ++item)
                QCOMPARE(box->itemText(item), tokens.at(item));
            // Filling the list must not choose an entry: a prefix or suffix nobody asked for would
            // end up in the file names.
            QVERIFY(box->currentText().isEmpty());
        }
        // Every listed size means a size: a scale, a share of the source, or width and height.
        const TVypComboBox *sizes = panels->cbResolution;
        QVERIFY(sizes->count() > 2);
        TVideoFileInfo source;
        // A source of 640 by 480 is described by hand because shares and scales can only be turned
        // into a size when the size of the source is known.
        source.NumberOfVideoStreams = 1;
        source.VideoStreams[0].Width = 640;
        source.VideoStreams[0].Height = 480;
        // Starts at 2 because "Auto" and "Custom" come first and name no size.
        for (int i = 2; i < sizes->count(); ++i) {
            const QSize size = ParseResolutionStr(sizes->itemText(i), source);
            // One usable side is enough, since a scale to a width or a height names just that
            // side. An entry that cannot be understood gives neither and is printed.
            QVERIFY2(size.width() > 2 || size.height() > 2, qPrintable(sizes->itemText(i)));
        }
        // Created just before the click, so the single call counted below is the one the button
        // made.
        FakePlatformServices platform;
        platform.resultAnswers = {true};
        panels->findChild<QPushButton *>(QStringLiteral("btnInfoAudioBitrates"))->click();
        QCOMPARE(platform.calls.size(), 1);
        // The folder holds the notes as text and as HTML, and the button opens the text.
        QCOMPARE(platform.calls[0].text, QUrl::fromLocalFile(m_programDir->filePath(QStringLiteral("data/audio_bitrates.txt"))).toString());
    }

    // An unattended run builds only the windows it can show; the others are made when first needed.
    void programCreatesWindowsWhenNeeded()
    {
        CreateWindows();
        const QList<QWidget *> atStart{FormMain, FormProgress, FormErrors};
        for (QWidget *window : atStart)
            QVERIFY(window);
        // A window made here too early would cost each unattended run its creation time, so these
        // pointers must still be null after CreateWindows.
        QVERIFY(!FormOptions && !FormFileInfo && !FormCmdLine && !FormAbout && !FormToolsInfo && !FormListFileEdit
                && !FormCheckUpdate);
        // EnsureForm creates the window if the pointer is null, stores it there and returns a
        // reference to it. The addresses are gathered so that both groups can be checked in one
        // loop.
        const QList<QWidget *> whenNeeded{&EnsureForm(FormOptions),     &EnsureForm(FormFileInfo),
                                          &EnsureForm(FormCmdLine),     &EnsureForm(FormAbout),
                                          &EnsureForm(FormToolsInfo),   &EnsureForm(FormListFileEdit),
                                          &EnsureForm(FormCheckUpdate)};
        // A second request must give the same window. Another one would lose the first and what it
        // shows.
        QCOMPARE(&EnsureForm(FormCmdLine), FormCmdLine);
        for (QWidget *window : atStart + whenNeeded) {
            QVERIFY(window);
            // Made is not shown: being created on demand does not put a window on the screen.
            QVERIFY(!window->isVisible());
            QVERIFY(!window->windowTitle().isEmpty());
        }
        DestroyWindows();
        // Both kinds of window have to be gone and their pointers null, as later tests rely on
        // null meaning "not made yet". The addresses in the two lists above are no longer valid
        // from here on.
        QVERIFY(!FormMain && !FormProgress && !FormErrors);
        QVERIFY(!FormCmdLine && !FormCheckUpdate);
    }

    // The command-line viewer, made when the tool bar first asks for it, shows and hides by turns.
    void commandLineViewerIsMadeWhenFirstShown()
    {
        const auto form = createForm();
        QAction *show = form->findChild<QAction *>(QStringLiteral("actShowCmdLine"));
        QVERIFY(show);
        // Holds only if earlier tests left the pointer null, which is why each test that fills
        // such a pointer clears it again.
        QVERIFY(!FormCmdLine);
        show->trigger();
        QVERIFY(FormCmdLine && FormCmdLine->isVisible());
        // The second trigger hides the window but keeps it, so the pointer can still be used in
        // the check that follows.
        show->trigger();
        QVERIFY(!FormCmdLine->isVisible());
        // The main window does not clean this one up here, so the test deletes it and sets the
        // pointer to null for the next test.
        delete FormCmdLine;
        FormCmdLine = nullptr;
    }
};

// Makes the main function with a QApplication, which the widgets need. The moc file is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
