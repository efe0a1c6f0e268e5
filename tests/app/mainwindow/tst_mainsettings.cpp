/*
 * Drives the real main window against a temporary program folder and compares what it shows with
 * what lies in its files. A test writes kavrinApp.ini first, because the window reads it while it
 * is created, then changes the window or the shared AppParams and calls close(), which writes the
 * files back. AppParams, FormProgress and the main globals outlive a window, so init and cleanup
 * reset the run parameters, and FreeMainGlobals stands between two windows that must not share
 * anything but files.
 */
#include "app/encoderpanels/encoderpanels.h"
#include "app/encoderpanels/profilepanel.h"
#include "app/filelist/filegrid.h"
#include "app/mainwindow/formmain.h"
#include "base/meminifile.h"
#include "base/specialfolders.h"
#include "components/gridcolumns.h"
#include "components/nextgrid.h"
#include "components/vynxflippanel.h"
#include "components/vypcombobox.h"
#include "components/vypfont.h"
#include "core/appstate.h"
#include "core/formprogress.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window's settings file, output-folder history and last-session profile: read while
// the window is created, written when it closes.
class TestMainSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_programDir;

    [[nodiscard]] QString programFile(const QString &name) const { return m_programDir->filePath(name); }

    std::unique_ptr<TFormMain> createForm() { return std::make_unique<TFormMain>(m_programDir->path()); }

private Q_SLOTS:
    void init()
    {
        // Each test gets its own empty folder, so a settings file or profile written by one test
        // cannot be read at the start of the next.
        m_programDir = std::make_unique<QTemporaryDir>();
        AppParams.RunParams = {};
    }

    void cleanup()
    {
        // The run parameters are global, and the auto-close test sets one of them. Left set, it
        // would change what the next window writes when it closes. The folder is removed last,
        // after the globals are freed.
        AppParams.RunParams = {};
        FreeMainGlobals();
        m_programDir.reset();
    }

    void savedSettingsAreShownAgainCorrected()
    {
        // Several values are deliberately out of range or oddly written. Row height 100 must come
        // back as 50, position 99 as the last allowed place, and the mode "mydocuments " must be
        // recognised in spite of its lower case and trailing blank. The brackets around the prefix
        // protect its own trailing blank and are not part of the value.
        QVERIFY(WriteTestFile(programFile(QStringLiteral("kavrinApp.ini")),
                              "[MAIN]\r\nRowHeight=100\r\nListFontName=Segoe UI\r\nListFontSize=16\r\ncolNo_Position=99\r\n"
                              "colFileName_Visible=0\r\ncolFullFileName_Visible=0\r\nOutputFilePrefix=[2020 - ]\r\n"
                              "OutDirMode=mydocuments \r\ncbAfterConversion=2\r\nFileAnalysis=quick\r\n"
                              "fpAudioExpanded=0\r\nEscExit=1\r\nffmpeg=missing/ffmpeg\r\n"));
        const auto form = createForm();
        const TNextGrid &grid = *form->Grid();
        QCOMPARE(grid.RowHeight(), 50);
        QCOMPARE(grid.font().pointSize(), 16);
        QCOMPARE(grid.font().family(), MapFontFamily(QStringLiteral("Segoe UI")));
        QCOMPARE(grid.HeaderHeight(), 34);
        QCOMPARE(grid.Columns().Position(colNo), FileGridColumnCount - 2);
        // The file hides both name columns, yet the file name column stays visible while the full
        // name column obeys, so the two lines together show that the request is refused for one
        // column and not ignored altogether.
        QVERIFY(grid.Columns().Visible(colFileName));
        QVERIFY(!grid.Columns().Visible(colFullFileName));
        const TEncoderSettings settings = form->SettingsPanels()->Settings();
        QCOMPARE(settings.OutputFilePrefix, QStringLiteral("2020 - "));
        QCOMPARE(settings.OutDirMode, int(odMyDocuments));
        QCOMPARE(settings.AfterConversion, 2);
        QCOMPARE(AppParams.FileAnalysis, faQuick);
        QVERIFY(!form->SettingsPanels()->fpAudio->Expanded());
        auto *esc = form->findChild<QAction *>(QStringLiteral("actEsc"));
        QVERIFY(esc && esc->isEnabled());
        // A hand-edited tool that is missing gives way to the normal lookup.
        QVERIFY(!AppParams.ffmpeg.endsWith(QStringLiteral("missing/ffmpeg")));
    }

    void closeWritesSettingsHistoryAndLastSession()
    {
        // The file says otherwise: the window's state is what gets written.
        QVERIFY(WriteTestFile(programFile(QStringLiteral("kavrinApp.ini")), "[PROGRESS]\r\nDontShowEncoderOutput=0\r\n"));
        TFormProgress progress;
        progress.resize(700, 300);
        progress.findChild<QCheckBox *>(QStringLiteral("chHideEncoderOutput"))->setChecked(true);
        progress.findChild<QCheckBox *>(QStringLiteral("chCloseAfterConversion"))->setChecked(false);
        // The window finds the progress form through this global pointer, which here refers to a
        // local object. It has to be set before the close and cleared before that object goes
        // away.
        FormProgress = &progress;
        {
            const auto form = createForm();
            form->Grid()->SetRowHeight(30);
            form->SettingsPanels()->chVideo2Pass->setChecked(true);
            form->SettingsPanels()->cbOutputFilePrefix->setEditText(QStringLiteral(" x "));
            // The folder list is put straight into the shared parameters; the close has to write
            // it to data/directories.ini, from which the second window below fills its folder box.
            AppParams.ArrListOutputDirectories = {{true, QStringLiteral("/media/out")}};
            QVERIFY(form->close());
        }
        FormProgress = nullptr;
        const TVypMemIniFile ini(programFile(QStringLiteral("kavrinApp.ini")));
        QCOMPARE(ini.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("RowHeight"), 0), 30);
        // The prefix " x " is stored as "[ x ]", so the blanks at both ends survive the file. The
        // second window must show " x " again, without the brackets.
        QCOMPARE(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("OutputFilePrefix"), {}), QStringLiteral("[ x ]"));
        QStringList sections;
        ini.ReadSections(sections);
        // The file began with a PROGRESS section, and that section keeps its place, with MAIN
        // added after it.
        QCOMPARE(sections, QStringList({"PROGRESS", "MAIN"}));
        QCOMPARE(ini.ReadInteger(QStringLiteral("PROGRESS"), QStringLiteral("Width"), 0), 700);
        // In these three checks the default is the opposite of the expected value, so a key that
        // was never written fails the test instead of passing by chance.
        QVERIFY(ini.ReadBool(QStringLiteral("PROGRESS"), QStringLiteral("DontShowEncoderOutput"), false));
        QVERIFY(!ini.ReadBool(QStringLiteral("PROGRESS"), QStringLiteral("CloseAfterConversion"), true));
        QVERIFY(ini.ReadBool(QStringLiteral("PROGRESS"), QStringLiteral("AutoScrollMemoToBottom"), false));
        QVERIFY(QFileInfo::exists(programFile(QStringLiteral("data/directories.ini"))));
        const TVypMemIniFile last(programFile(QStringLiteral("profiles/__Last.ini")));
        QCOMPARE(last.ReadString(QStringLiteral("MAIN"), QStringLiteral("Type"), {}), QStringLiteral("last"));
        // Without this the second window could show values left in memory by the first one, and
        // the test would say nothing about the files.
        FreeMainGlobals();

        // The next start shows it all again: the profile of the last session, then the settings.
        AppParams.ArrListOutputDirectories.clear();
        const auto form = createForm();
        QCOMPARE(form->Grid()->RowHeight(), 30);
        QVERIFY(form->SettingsPanels()->chVideo2Pass->isChecked());
        QCOMPARE(form->SettingsPanels()->cbOutputFilePrefix->currentText(), QStringLiteral(" x "));
        QCOMPARE(form->SettingsPanels()->cbOutDir->count(), 1);
        QCOMPARE(form->SettingsPanels()->cbOutDir->itemText(0), QStringLiteral("/media/out"));
        QCOMPARE(form->Profiles().ComboBox()->currentIndex(), 0);
    }

    void autoCloseKeepsTheSettingsFileButWritesTheHistory()
    {
        const QByteArray old = "[MAIN]\r\nRowHeight=30\r\n";
        QVERIFY(WriteTestFile(programFile(QStringLiteral("kavrinApp.ini")), old));
        const auto form = createForm();
        // Set after the window is created, so the settings file is read as usual and the flag is
        // in force for the close.
        AppParams.RunParams.bAutoClose = true;
        AppParams.ArrListOutputDirectories = {{true, QStringLiteral("/media/out")}};
        QVERIFY(form->close());
        // The comparison is byte for byte: even a rewrite with the same settings but other
        // formatting or added keys would fail.
        QCOMPARE(ReadTestFile(programFile(QStringLiteral("kavrinApp.ini"))), old);
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("profiles/__Last.ini"))));
        QVERIFY(ReadTestFile(programFile(QStringLiteral("data/directories.ini"))).contains("/media/out"));
    }

    void freshStartOffersTheShippedProfilesAndTheDesktop()
    {
        // QFile::copy does not create missing folders, so the profiles folder must exist before
        // the copy.
        QVERIFY(QDir().mkpath(programFile(QStringLiteral("profiles"))));
        QVERIFY(QFile::copy(QStringLiteral(KAVRIN_SOURCE_DIR "/resources/profiles/audioonly.ini"),
                            programFile(QStringLiteral("profiles/audioonly.ini"))));
        const auto form = createForm();
        const TProfileComboBox &box = *form->Profiles().ComboBox();
        // One profile file gives three entries, so two entries stand before the profiles read from
        // the folder and the copied one has index 2. Its text holds the name and the description,
        // parted by a line break.
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(2), QStringLiteral("Audio only\nVorbis, quality 5, no video"));
        QCOMPARE(form->SettingsPanels()->cbOutDir->currentText(), GetDesktopDir());
    }
};

QTEST_MAIN(TestMainSettings)
#include "tst_mainsettings.moc"
