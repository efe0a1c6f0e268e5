/*
 * Drives the options window as a user would, over a real main window, and checks what reaches the
 * file grid, the program's settings and the disk. Many tests put the grid or the global AppParams
 * into a known state, have FormOptions refill its controls, then operate a control found by its
 * object name and read the grid or AppParams back. The windows, AppParams, AppStrings and
 * LangIniList are globals shared by the whole process, so init builds a fresh set for each test
 * row and cleanup takes it down again. Files live in a temporary folder, and a fake stands in for
 * the platform services and records the calls made to it.
 */
#include "app/filelist/filelist.h"
#include "app/mainwindow/formmain.h"
#include "app/mainwindow/formoptions.h"
#include "app/mainwindow/framecommands.h"
#include "app/program/program.h"
#include "app/shared/programstate.h"
#include "base/msgdialogs.h"
#include "components/headerpanel.h"
#include "components/nextgrid.h"
#include "components/vyppngbutton.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/langfiles.h"
#include "core/stylecolors.h"
#include "tests/support/builtprogram.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The grid switches the options window shows, by the order of the table below.
bool gridSwitch(const TNextGrid &grid, int which)
{
    // Any number other than 0 to 3 falls to column moving, so a new switch needs its own case
    // here, in setGridSwitch and a row in gridSwitchesApplyAtOnce_data.
    switch (which) {
    case 0:
        return grid.GridLines();
    case 1:
        return grid.ShowFooter();
    case 2:
        return grid.RowIndicator();
    case 3:
        return grid.AllowRowMoving();
    default:
        return grid.AllowColumnMoving();
    }
}

// Writes straight to the grid, past the options window, so a test can set a starting state that
// the check boxes do not know of yet. The numbering must stay the same as in gridSwitch.
void setGridSwitch(TNextGrid &grid, int which, bool value)
{
    switch (which) {
    case 0:
        grid.SetGridLines(value);
        break;
    case 1:
        grid.SetShowFooter(value);
        break;
    case 2:
        grid.SetRowIndicator(value);
        break;
    case 3:
        grid.SetAllowRowMoving(value);
        break;
    default:
        grid.SetAllowColumnMoving(value);
    }
}

// A language file with every text of the options window marked, so each caption shows where it
// came from; "complete" false leaves out the check-box texts, which must then read English.
QByteArray languageFile(const QString &nativeName, bool complete)
{
    // The name serves both as the language's display name and as the mark before each text: with
    // "T", the close text reads "T:Close". Close stands under [MAIN], apart from the window's own
    // texts under [Options].
    QByteArray text = "[INFO]\nLangName_InEnglish=" + nativeName.toUtf8() + "\nLangName_Native=" + nativeName.toUtf8()
                      + "\n[MAIN]\nClose=" + nativeName.toUtf8() + ":Close\n[Options]\n";
    QStringList keys = {"Caption",       "gbLanguage",        "pnFileList",         "lblFileListFontName",
                        "lblFileListFontSize", "lblFileListRowHeight", "lblVisualStyle", "lblFileAnalysis",
                        "btnCreateShortcutOnDesktop", "FileAnalysis_Full", "FileAnalysis_Quick", "FileAnalysis_None"};
    if (complete)
        keys << "chFileListAllowRowMoving" << "chFileListAllowColumnMoving" << "chFileListGridLines"
             << "chFileListFooter" << "chFileListRowIndicator" << "chFileListIconClickOpen" << "chSplitChapters";
    // Each text repeats its own key after the mark, as in "Caption=T:Caption", so a caption filled
    // from the wrong key shows up in a comparison.
    for (const QString &key : keys)
        text += key.toUtf8() + '=' + nativeName.toUtf8() + ':' + key.toUtf8() + '\n';
    return text;
}

} // namespace

// The options window: every change reaches the main window's grid or AppParams at once, the
// controls show their state again on each activation, the language and style lists, the texts of
// a language and the desktop shortcut.
class TestFormOptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Made before the windows and released after them, so the fake is in place for as long as they
    // exist.
    std::unique_ptr<FakePlatformServices> m_services;

    // Finds a control by object name and type together; a base class works too, which lets
    // cbFileListFont be fetched as a QComboBox. A missing name or a wrong type ends the whole run
    // through qFatal, so callers use the result without a null check.
    template <typename T>
    static T *control(const char *name)
    {
        T *found = FormOptions->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Valid only between createWindows and cleanup, since it goes through the FormMain global.
    static TNextGrid &grid() { return *FormMain->Grid(); }

    // The main window, then the options window over it, each into its global as the program has them.
    void createWindows()
    {
        // The main window comes first because the options window works on its grid.
        FormMain = new TFormMain(m_dir->path());
        EnsureForm(FormOptions);
    }

    // Writes a small text file and lists it in the main window. An empty result means the file
    // could not be written; callers check for it, as a QVERIFY in here could not return a string.
    QString addFile(const QString &name)
    {
        const QString file = m_dir->filePath(name);
        if (!WriteTestFile(file, "not media"))
            return {};
        FormMain->FileListAdder().AddFiles({file});
        return file;
    }

private Q_SLOTS:
    void init()
    {
        // The folder comes first because the data path, the style file and the main window all
        // take their paths from it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The icon of a shortcut goes into the user's data folder: this test's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("share"))));
        m_services = std::make_unique<FakePlatformServices>();
        // A dark style the program can switch to.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("styles")));
        // The style is taken from beside the built program, so the program must have been built
        // with its styles folder before this test can run.
        QVERIFY(QFile::copy(QFileInfo(BuiltProgram()).dir().filePath(QStringLiteral("styles/Carbon.kvs")),
                            m_dir->filePath(QStringLiteral("styles/Carbon.kvs"))));
        // The windows come last, when the environment, the fake services and the style file are
        // already there for them to use.
        createWindows();
    }
    void cleanup()
    {
        // The reverse of init: the windows go while the globals, services and files they may use
        // still exist, and the folder goes last because releasing it deletes its contents.
        DestroyWindows();
        FreeMainGlobals();
        LangIniList.reset();
        // Back to default settings, so that a style, language or analysis depth chosen in one row
        // does not carry over into the next.
        AppParams = TAppParams();
        m_services.reset();
        m_dir.reset();
    }

    void gridSwitchesApplyAtOnce_data()
    {
        // Each row pairs a check box with the number gridSwitch and setGridSwitch use for the same
        // setting; a wrong number would compare the box with another switch.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("which");
        QTest::newRow("grid lines") << QStringLiteral("chFileListGridLines") << 0;
        QTest::newRow("footer") << QStringLiteral("chFileListFooter") << 1;
        QTest::newRow("row indicator") << QStringLiteral("chFileListRowIndicator") << 2;
        QTest::newRow("row moving") << QStringLiteral("chFileListAllowRowMoving") << 3;
        QTest::newRow("column moving") << QStringLiteral("chFileListAllowColumnMoving") << 4;
    }
    // Covers both directions from both starting states. The first click must flip the grid's value
    // and the second must bring it back, with no confirming step between.
    void gridSwitchesApplyAtOnce()
    {
        QFETCH(QString, box);
        QFETCH(int, which);
        // The temporary byte array lives until the end of this statement, long enough for control
        // to finish with the pointer.
        auto *check = control<QCheckBox>(box.toLatin1().constData());
        for (const bool start : {false, true}) {
            setGridSwitch(grid(), which, start);
            // The grid was changed behind the window's back, so the boxes have to be read in again
            // before they are compared.
            FormOptions->InitControls();
            QCOMPARE(check->isChecked(), start);
            check->click();
            QCOMPARE(gridSwitch(grid(), which), !start);
            check->click();
            QCOMPARE(gridSwitch(grid(), which), start);
        }
    }

    // The same round trip for the two options kept in AppParams instead of the grid. Both are
    // flipped in one pass, then each is checked.
    void appOptionsApplyAtOnce()
    {
        for (const bool start : {false, true}) {
            AppParams.OpenFileAfterIconClick = start;
            AppParams.SplitChapters = start;
            FormOptions->InitControls();
            QCOMPARE(control<QCheckBox>("chFileListIconClickOpen")->isChecked(), start);
            QCOMPARE(control<QCheckBox>("chSplitChapters")->isChecked(), start);
            control<QCheckBox>("chFileListIconClickOpen")->click();
            control<QCheckBox>("chSplitChapters")->click();
            QCOMPARE(AppParams.OpenFileAfterIconClick, !start);
            QCOMPARE(AppParams.SplitChapters, !start);
        }
    }

    // Ties each list position to its depth. The texts are translated, so the position is what
    // identifies a choice.
    void analysisDepth_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("analysis");
        QTest::newRow("full") << 0 << int(faFull);
        QTest::newRow("quick") << 1 << int(faQuick);
        QTest::newRow("none") << 2 << int(faNone);
    }
    void analysisDepth()
    {
        QFETCH(int, item);
        QFETCH(int, analysis);
        auto *list = control<QComboBox>("cbFileListFileAnalysis");
        // From another depth to this one, and shown again when the window reads the options back.
        AppParams.FileAnalysis = TFileAnalysis((analysis + 1) % 3);
        // AppParams now holds a different depth, so the list starts on another item and the
        // selection below is a real change; a combo box sends no change signal when its index
        // stays the same.
        FormOptions->InitControls();
        list->setCurrentIndex(item);
        QCOMPARE(int(AppParams.FileAnalysis), analysis);
        // Moves the list off the item under test, wrapping at the end: item 2 goes to (2 + 1) % 3
        // = 0. This also stores another depth, so the next line sets the wanted one directly and
        // InitControls has to bring the list back.
        list->setCurrentIndex((item + 1) % 3);
        AppParams.FileAnalysis = TFileAnalysis(analysis);
        FormOptions->InitControls();
        QCOMPARE(list->currentIndex(), item);
    }

    // Filling the controls writes nothing back, not even where a control cannot show the value
    // (a font size beyond the list's range, a family that is not installed).
    void fillingControlsChangesNothing()
    {
        // Works on a copy of the grid's font and sets it back whole, leaving the other font
        // attributes as they were.
        QFont font = grid().font();
        font.setFamily(QStringLiteral("No Such Family Kavrin"));
        font.setPointSize(24);
        grid().setFont(font);
        grid().SetHeaderHeight(34);
        grid().SetRowHeight(60);
        AppParams.FileAnalysis = faQuick;
        FormOptions->InitControls();
        QCOMPARE(grid().font().family(), QStringLiteral("No Such Family Kavrin"));
        QCOMPARE(grid().font().pointSize(), 24);
        QCOMPARE(grid().RowHeight(), 60);
        QCOMPARE(AppParams.FileAnalysis, faQuick);
        // The spin box holds 24 down to its maximum of 20, which is a change of its value. The
        // grid still having 24 points shows that this change was not passed on while the controls
        // were being filled.
        QCOMPARE(control<QSpinBox>("edFileListFontSize")->value(), 20);
    }

    // Each activation shows the grid as it is now.
    void activationRereadsTheGrid()
    {
        FormOptions->show();
        // Both values change after the window is shown, so the controls are out of date until the
        // next activation.
        grid().SetShowFooter(!grid().ShowFooter());
        grid().SetRowHeight(33);
        QEvent activate(QEvent::WindowActivate);
        // The event is sent directly instead of waiting for the window system, and sendEvent
        // returns only after it has been handled, so the checks can follow at once. It also leaves
        // ownership with the caller, which allows an event on the stack.
        QApplication::sendEvent(FormOptions, &activate);
        QCOMPARE(control<QCheckBox>("chFileListFooter")->isChecked(), grid().ShowFooter());
        QCOMPARE(control<QSpinBox>("edFileListRowHeight")->value(), 33);
    }

    // The rows sit on both sides of the step in header height, 22 up to size 13 and 34 from size
    // 14, and at the two ends of the size range.
    void fontSizeSetsGridAndHeader_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("headerHeight");
        QTest::newRow("13: small header") << 13 << 22;
        QTest::newRow("14: tall header") << 14 << 34;
        QTest::newRow("largest") << 20 << 34;
        QTest::newRow("smallest") << 6 << 22;
    }
    void fontSizeSetsGridAndHeader()
    {
        QFETCH(int, size);
        QFETCH(int, headerHeight);
        auto *edit = control<QSpinBox>("edFileListFontSize");
        // Sets another size first, because a spin box reports only a changed value and may already
        // show the wanted one. Size 13 is reached from 14, so the header must shrink from 34 to
        // 22; size 14 is reached from 13, so it must grow.
        edit->setValue(size == 13 ? 14 : 13);
        edit->setValue(size);
        QCOMPARE(grid().font().pointSize(), size);
        QCOMPARE(grid().HeaderFont().pointSize(), size);
        QCOMPARE(grid().HeaderHeight(), headerHeight);
    }

    void fontNameSetsGridAndHeader()
    {
        const QString current = grid().font().family();
        QString other;
        // Accepts only a family that resolves to itself, because the font system may answer some
        // names with a substitute. The last match is kept; which one it is does not matter.
        for (const QString &family : QFontDatabase::families())
            if (family != current && QFontInfo(QFont(family)).family() == family)
                other = family;
        if (other.isEmpty())
            QSKIP("only one font family is installed");
        // Kept to show that choosing a family leaves the point size alone.
        const int size = grid().font().pointSize();
        control<QFontComboBox>("cbFileListFont")->setCurrentFont(QFont(other));
        QCOMPARE(grid().font().family(), other);
        QCOMPARE(grid().HeaderFont().family(), other);
        QCOMPARE(grid().font().pointSize(), size);
    }

    // The rows already listed take the new height, and so do the rows added later.
    void rowHeightReachesListedRows()
    {
        // The listed files hold plain text, not media, so analysis is turned off and only the rows
        // matter.
        AppParams.FileAnalysis = faNone;
        QVERIFY(!addFile(QStringLiteral("a.mp4")).isEmpty());
        QVERIFY(!addFile(QStringLiteral("b.mp4")).isEmpty());
        QCOMPARE(grid().RowCount(), 2);
        control<QSpinBox>("edFileListRowHeight")->setValue(30);
        QCOMPARE(grid().RowHeight(), 30);
        // Asks the view for the height of each row, since the grid's own RowHeight could change
        // without the listed rows following.
        QCOMPARE(grid().View()->rowHeight(0), 30);
        QCOMPARE(grid().View()->rowHeight(1), 30);
        QVERIFY(!addFile(QStringLiteral("c.mp4")).isEmpty());
        QCOMPARE(grid().View()->rowHeight(2), 30);
    }

    // The key that opens the window (F12) closes it; so does Esc.
    void openingKeyCloses_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F12") << int(Qt::Key_F12);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void openingKeyCloses()
    {
        QFETCH(int, key);
        FormMain->show();
        // Opens the window through the main window's action, the same way the program does,
        // instead of calling show on it.
        FormMain->findChild<QAction *>(QStringLiteral("actShowOptions"), Qt::FindDirectChildrenOnly)->trigger();
        QVERIFY(FormOptions->isVisible());
        FormOptions->activateWindow();
        // A key belongs to the active window, and activation is granted by the window system some
        // time after the request, so the test waits for it and fails if it does not come.
        QVERIFY(QTest::qWaitForWindowActive(FormOptions));
        QTest::keyClick(FormOptions, Qt::Key(key));
        QVERIFY(!FormOptions->isVisible());
    }

    // Esc on an open list closes the list only; the next Esc closes the window.
    void escClosesAnOpenListOnly_data()
    {
        QTest::addColumn<QString>("list");
        // The control's name serves as both the row's name and its value, so a failure names the
        // list concerned.
        for (const char *name : {"cbLanguage", "cbVisualStyles", "cbFileListFont", "cbFileListFileAnalysis"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void escClosesAnOpenListOnly()
    {
        QFETCH(QString, list);
        FormMain->show();
        FormMain->findChild<QAction *>(QStringLiteral("actShowOptions"), Qt::FindDirectChildrenOnly)->trigger();
        FormOptions->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormOptions));
        // The font list is found as well, because QFontComboBox derives from QComboBox.
        control<QComboBox>(qPrintable(list))->showPopup();
        QVERIFY(QApplication::activePopupWidget());
        // While the list is open the key goes to the widget with the focus; sent to the window
        // directly, it would pass the list by. The second Esc below is sent to the window itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(FormOptions->isVisible());
        QTest::keyClick(FormOptions, Qt::Key_Escape);
        QVERIFY(!FormOptions->isVisible());
    }

    // The button alone must close the window, so it is shown directly, without the main window's
    // action.
    void closeButtonCloses()
    {
        FormOptions->show();
        control<TVypPngButton>("btnOK")->click();
        QVERIFY(!FormOptions->isVisible());
    }

    // The shortcut: an executable desktop entry that starts this program, with its picture.
    void desktopShortcutIsWrittenOnce()
    {
        const QString desktop = m_dir->filePath(QStringLiteral("Desktop"));
        // The fake reports this path as the user's desktop. The test does not create the folder,
        // so the first click has to cope with its absence.
        m_services->desktop = desktop;
        auto *button = control<TVypPngButton>("btnCreateShortcutOnDesktop");
        button->click();
        const QString entryFile = desktop + QStringLiteral("/Kavrin.desktop");
        QVERIFY(QFileInfo::exists(entryFile));
        QVERIFY(QFileInfo(entryFile).isExecutable());
        // Split into lines so that contains below compares whole lines: a longer value, or a key
        // with a prefix, does not pass as a match.
        const QStringList lines = QString::fromUtf8(ReadTestFile(entryFile)).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        QVERIFY(lines.contains(QStringLiteral("Name=Kavrin")));
        QVERIFY(lines.contains(QStringLiteral("Comment=") + AppCaption()));
        // The program's path is expected in quotes, which keeps a path with spaces in one piece.
        QVERIFY(lines.contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath() + u'"'));
        // Lies under the share folder that init set as XDG_DATA_HOME, so the user's real icons are
        // not touched.
        const QString iconFile = m_dir->filePath(QStringLiteral("share/icons/hicolor/256x256/apps/kavrin.png"));
        QVERIFY(lines.contains(QStringLiteral("Icon=") + iconFile));
        // Also shows that the file exists and can be read: an image that fails to load is null and
        // has the size 0 by 0.
        QCOMPARE(QImage(iconFile).size(), QSize(256, 256));

        // A shortcut that exists is left as it is.
        QVERIFY(WriteTestFile(entryFile, "[Desktop Entry]\nName=Mine\n"));
        button->click();
        QCOMPARE(ReadTestFile(entryFile), QByteArray("[Desktop Entry]\nName=Mine\n"));
        // Removed from the desktop, it is made again.
        QVERIFY(QFile::remove(entryFile));
        button->click();
        QVERIFY(ReadTestFile(entryFile).contains("Type=Application"));
        // After three clicks no message has been shown, neither for the shortcut made nor for the
        // one left alone.
        QVERIFY(m_services->calls.isEmpty());
    }

    // A shortcut that cannot be made says why.
    void desktopShortcutFailureIsShown_data()
    {
        QTest::addColumn<bool>("desktopKnown");
        QTest::addColumn<QString>("expected"); // part of the message
        // The comparison is case-sensitive: with no folder known the message must contain
        // "desktop" in small letters, while in the second row it must contain "Desktop", as the
        // blocked path is spelled.
        QTest::newRow("no desktop folder") << false << QStringLiteral("desktop");
        QTest::newRow("desktop is a file") << true << QStringLiteral("Desktop");
    }
    void desktopShortcutFailureIsShown()
    {
        QFETCH(bool, desktopKnown);
        QFETCH(QString, expected);
        if (desktopKnown) {
            // A plain file takes the place of the folder, so no entry can be created inside it.
            m_services->desktop = m_dir->filePath(QStringLiteral("Desktop"));
            QVERIFY(WriteTestFile(m_services->desktop, "a file"));
        }
        control<TVypPngButton>("btnCreateShortcutOnDesktop")->click();
        // Exactly one message is expected. A failed comparison leaves the test here, so the first
        // entry is read only when it exists.
        QCOMPARE(m_services->calls.size(), 1);
        QCOMPARE(m_services->calls.at(0).kind, QStringLiteral("messageBox"));
        QVERIFY2(m_services->calls.at(0).text.contains(expected), qPrintable(m_services->calls.at(0).text));
        // The file in the way must survive the failed attempt with its contents unchanged.
        if (desktopKnown)
            QCOMPARE(ReadTestFile(m_services->desktop), QByteArray("a file"));
    }

    // Every caption comes from the language; the analysis choice stays.
    void setLangReplacesCaptions()
    {
        const QString file = m_dir->filePath(QStringLiteral("test.ini"));
        QVERIFY(WriteTestFile(file, languageFile(QStringLiteral("T"), true)));
        // Picks an item other than the first, so a list that is refilled and falls back to item 0
        // would be noticed.
        control<QComboBox>("cbFileListFileAnalysis")->setCurrentIndex(1);
        // The texts must be loaded before SetLang, which carries them over to the controls;
        // loading alone is not expected to change a caption.
        AppStrings->LoadFromFile(file);
        FormOptions->SetLang();
        QCOMPARE(FormOptions->windowTitle(), QStringLiteral("T:Caption"));
        QCOMPARE(control<TVypPngButton>("btnOK")->Caption(), QStringLiteral("T:Close"));
        QCOMPARE(control<QGroupBox>("gbLanguage")->title(), QStringLiteral("T:gbLanguage"));
        QCOMPARE(control<THeaderPanel>("pnFileList")->Caption(), QStringLiteral("T:pnFileList"));
        QCOMPARE(control<TVypPngButton>("btnCreateShortcutOnDesktop")->Caption(),
                 QStringLiteral("T:btnCreateShortcutOnDesktop"));
        // Pairs each label's object name with its key in the language file. They are listed
        // separately because the last pair differs: lblFileListAnalysis takes its text from
        // lblFileAnalysis.
        const std::pair<const char *, const char *> labels[] = {
            {"lblFileListFontName", "lblFileListFontName"}, {"lblFileListFontSize", "lblFileListFontSize"},
            {"lblFileListRowHeight", "lblFileListRowHeight"}, {"lblVisualStyle", "lblVisualStyle"},
            {"lblFileListAnalysis", "lblFileAnalysis"}};
        for (const auto &[name, key] : labels)
            QCOMPARE(control<QLabel>(name)->text(), QStringLiteral("T:") + QLatin1String(key));
        for (const char *name : {"chFileListAllowRowMoving", "chFileListAllowColumnMoving", "chFileListGridLines",
                                 "chFileListFooter", "chFileListRowIndicator", "chFileListIconClickOpen", "chSplitChapters"})
            QCOMPARE(control<QCheckBox>(name)->text(), QStringLiteral("T:") + QLatin1String(name));
        auto *analysis = control<QComboBox>("cbFileListFileAnalysis");
        QCOMPARE(analysis->currentIndex(), 1);
        QCOMPARE(analysis->itemText(0), QStringLiteral("T:FileAnalysis_Full"));
        QCOMPARE(analysis->itemText(1), QStringLiteral("T:FileAnalysis_Quick"));
        QCOMPARE(analysis->itemText(2), QStringLiteral("T:FileAnalysis_None"));
    }

    // The language list offers the folder's languages; a choice loads that language over English.
    void languageChoiceSwitchesTexts()
    {
        const QString langDir = m_dir->filePath(QStringLiteral("lang"));
        QVERIFY(QDir().mkpath(langDir));
        QVERIFY(WriteTestFile(langDir + QStringLiteral("/alpha.ini"), languageFile(QStringLiteral("Alpha"), true)));
        QVERIFY(WriteTestFile(langDir + QStringLiteral("/beta.ini"), languageFile(QStringLiteral("Beta"), false)));
        AppParams.LangDir = langDir;
        // Written in capitals although the file is beta.ini: the stored name must be matched
        // without regard to case for Beta to be selected below.
        AppParams.LanguageIni = QStringLiteral("BETA.INI");
        LangIniList = std::make_unique<TLangIniList>();
        // The section and key that hold a language's display name are set before the folder is
        // read, so the list can show "Alpha" and "Beta" instead of file names.
        LangIniList->SectionWithDisplayName = LangInfoSection;
        LangIniList->DisplayNameID = LangNameInEnglishKey;
        LangIniList->AddIniFilesFromDir(langDir, QStringLiteral("ini"));
        FormOptions->InitCbLanguage();
        auto *list = control<QComboBox>("cbLanguage");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("Alpha"));
        QCOMPARE(list->currentText(), QStringLiteral("Beta"));

        list->setCurrentIndex(0);
        // The choice stores the file's name as it is on disk, without its folder.
        QCOMPARE(AppParams.LanguageIni, QStringLiteral("alpha.ini"));
        QCOMPARE(FormOptions->windowTitle(), QStringLiteral("Alpha:Caption"));
        QCOMPARE(control<QCheckBox>("chSplitChapters")->text(), QStringLiteral("Alpha:chSplitChapters"));
        // Beta lacks the check-box texts: they read English, not Alpha's.
        list->setCurrentIndex(1);
        QCOMPARE(AppParams.LanguageIni, QStringLiteral("beta.ini"));
        QCOMPARE(FormOptions->windowTitle(), QStringLiteral("Beta:Caption"));
        // A newly made TAppStrings holds the built-in English texts. Comparing with it shows that
        // they were restored before Beta was loaded; otherwise "Alpha:chSplitChapters" would
        // remain.
        QCOMPARE(control<QCheckBox>("chSplitChapters")->text(), TAppStrings().Options.chSplitChapters);
    }

    // Without a language folder the list stays as designed.
    void missingLanguageFolderKeepsEnglish()
    {
        // This folder is never created and the language list has no files added, so InitCbLanguage
        // finds nothing to put in place of the single designed item.
        AppParams.LangDir = m_dir->filePath(QStringLiteral("none"));
        LangIniList = std::make_unique<TLangIniList>();
        FormOptions->InitCbLanguage();
        auto *list = control<QComboBox>("cbLanguage");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0), QStringLiteral("English"));
    }

    // The style list is sorted with the active style selected; a choice recolours the windows.
    void styleChoiceRecolours()
    {
        // StylesDir is the folder above styles, where init placed Carbon.kvs.
        AppParams.StylesDir = m_dir->path();
        AppParams.StyleName = QStringLiteral("luna");
        // Fixed names make the list independent of the styles installed on the machine. They are
        // given out of order, so the sorting to Carbon, Luna, Windows is visible, and "luna" above
        // must select "Luna" despite its small letter.
        FormOptions->StyleNames = [] { return QStringList{"Windows", "Luna", "Carbon"}; };
        FormOptions->InitCbVisualStyles();
        auto *list = control<QComboBox>("cbVisualStyles");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("Carbon"));
        QCOMPARE(list->currentText(), QStringLiteral("Luna"));

        list->setCurrentIndex(0);
        QCOMPARE(AppParams.StyleName, QStringLiteral("Carbon"));
        QVERIFY(AppParams.DarkStyle);
        // AppColors is indexed first by colour set and then by the part it colours, so the panel
        // can be checked against the very values it should have received.
        const TStyleColors carbon = AppColors[scsCarbon];
        const auto *panel = control<THeaderPanel>("pnFileList");
        QCOMPARE(panel->Color(), carbon[scHeaderPanel]);
        QCOMPARE(panel->HeaderColor(), carbon[scHeaderPanelHeader]);
        QCOMPARE(panel->BorderColor(), carbon[scHeaderPanelBorder]);
        // The check boxes on the dark panel write in a light colour.
        QVERIFY(control<QCheckBox>("chSplitChapters")->palette().color(QPalette::WindowText).lightness() > 128);
        // The controls with a background of their own keep the window's text colour, arrows included.
        for (QWidget *own : std::initializer_list<QWidget *>{control<QSpinBox>("edFileListFontSize"),
                                                             control<QComboBox>("cbFileListFileAnalysis")})
            QCOMPARE(own->palette().color(QPalette::WindowText), FormOptions->palette().color(QPalette::WindowText));

        // Item 2 is Windows in the sorted list. Going back from the dark style checks that the
        // flag and the panel's colours are reset as well as set.
        list->setCurrentIndex(2);
        QVERIFY(!AppParams.DarkStyle);
        QCOMPARE(panel->Color(), AppColors[scsWindows][scHeaderPanel]);
    }

    // Without a styles folder there is nothing to choose.
    void missingStylesFolderLeavesListEmpty()
    {
        AppParams.StylesDir = m_dir->filePath(QStringLiteral("none"));
        // A name is offered on purpose: the list must stay empty because the folder is missing,
        // not because there are no names.
        FormOptions->StyleNames = [] { return QStringList{"Luna"}; };
        FormOptions->InitCbVisualStyles();
        QCOMPARE(control<QComboBox>("cbVisualStyles")->count(), 0);
    }

    // The system look's set holds the panel's designed colours.
    void windowsSetTakesDesignedPanelColours()
    {
        // No style is chosen in this test, so the panel still has its starting colour, which must
        // agree with the set applied when the user returns to Windows.
        const TStyleColors &windows = AppColors[scsWindows];
        QCOMPARE(windows[scHeaderPanel], clBtnFace);
        QCOMPARE(windows[scHeaderPanelHeader], clBtnShadow);
        QCOMPARE(windows[scHeaderPanelBorder], clBtnShadow);
        QCOMPARE(control<THeaderPanel>("pnFileList")->Color(), clBtnFace);
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the test slots. The moc
// output is included after it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestFormOptions)
#include "tst_formoptions.moc"
