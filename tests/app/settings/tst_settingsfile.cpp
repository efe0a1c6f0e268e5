/*
 * Checks that application settings survive being written to INI form and read back, and that bad
 * values are corrected on the way in. The early tests work on an in-memory INI object, where
 * sample settings go through the writer and single hand-made lines go through the reader. The
 * later ones save real files in temporary folders and check what is kept, replaced or refused. The
 * save functions return an empty string on success and a reason otherwise, so a test checks that
 * text as well as what is on disk. Each test builds its own objects and folders, so they can run
 * in any order.
 */
#include "app/settings/settingsfile.h"
#include "base/meminifile.h"
#include "core/apppaths.h"
#include "tests/support/filepermissions.h"
#include "tests/support/testfiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The reader judges saved window positions against this size. Left=5000 lies past 1920 and
// Top=2000 past 1080, so both come back as 0.
const QSize Screen(1920, 1080);

// Every value here has to pass the reader's corrections unchanged, or the round trip compares
// unequal. RowHeight 24 lies within 12 to 50, ListFontSize 11 within 6 to 20, and Left and Top lie
// on the test screen. Maximized keeps its default because a maximised window does not store its
// place.
TMainSettings sampleSettings()
{
    TMainSettings s;
    s.LanguageIni = QStringLiteral("Deutsch.ini");
    s.Left = 120;
    s.Top = 80;
    s.Width = 1200;
    s.Height = 700;
    s.RightPanelCollapsed = true;
    s.OutputExists = 2;
    s.AfterConversion = 1;
    s.OutDirMode = 3;
    // This folder need not exist, since the round trip expects the path back as written. StylesDir
    // and LastDir are emptied when their folder is missing, so they are not set here.
    s.OutDir = QStringLiteral("/home/user/Videos/out");
    s.KeepFileDates = true;
    s.SaveHtml = true;
    s.OutputFilePrefix = QStringLiteral(" 2020 - ");
    s.OutputFileSuffix = QStringLiteral(" - <VideoCodec>");
    s.GridLines = false;
    s.RowIndicator = true;
    s.GridFooter = true;
    s.RowHeight = 24;
    s.AllowRowMoving = true;
    s.AllowColumnMoving = true;
    s.ListFontName = QStringLiteral("DejaVu Sans");
    s.ListFontSize = 11;
    s.FileAnalysis = faQuick;
    s.OpenFileAfterIconClick = true;
    s.DragAcceptDirectories = true;
    s.StyleName = QStringLiteral("Carbon");
    s.fpProfileExpanded = false;
    s.fpAudioExpanded = false;
    s.SplitChapters = true;
    // Gives the columns different widths and mixed visibility, so values stored under the wrong
    // column would show up. Column 3 gets width 43, position 21 and is hidden, because 3 % 3 is 0.
    // The modulus keeps each position at FileGridColumnCount - 2 or less, within the range the
    // reader accepts.
    for (int column = 0; column < FileGridColumnCount; ++column)
        s.Columns[column] = {40 + column, (column * 7) % (FileGridColumnCount - 1), column % 3 != 0};
    // The reader turns this column on when both file name columns are hidden, so a hidden value
    // here might not come back as written.
    s.Columns[colFileName].Visible = true;
    s.Columns[colActive].Visible = true; // colActive has no _Visible key
    for (const TFileGridColumn column : {colFileType, colStatusInt})
        s.Columns[column] = {}; // and these no keys at all
    return s;
}

// Runs the given lines through the reader as the content of the [MAIN] section. The values in
// current are what the reader starts from, so a test can tell a key that falls back to the current
// value from one that is reset to a fixed value.
TMainSettings readBack(const QStringList &lines, const TMainSettings &current = {})
{
    // The braces matter: with QString() in their place this line would declare a function instead
    // of an object. The empty name means that no file is involved.
    TVypMemIniFile ini(QString{});
    ini.SetStrings(QStringList{QStringLiteral("[MAIN]")} + lines);
    TMainSettings settings = current;
    ReadMainSettings(ini, settings, Screen, QDir::tempPath());
    return settings;
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mainSectionRoundTripsInItsKeyOrder()
    {
        const TMainSettings written = sampleSettings();
        TVypMemIniFile ini(QString{});
        WriteMainSettings(ini, written);
        QStringList keys;
        ini.ReadSection(SettingsMainSection, keys);
        // The expected order of the keys ahead of the column keys. A new setting has to be added
        // at the place where the writer puts it, because the lists are compared element by
        // element.
        const QStringList head{"LanguageIni", "Maximized", "Left", "Top", "Width", "Height", "RightPanelCollapsed",
                               "cbOutputExists", "cbAfterConversion", "OutDirMode", "OutDir", "KeepFileDates", "SaveHtml",
                               "OutputFilePrefix", "OutputFileSuffix", "GridLines", "RowIndicator", "GridFooter",
                               "RowHeight", "AllowRowMoving", "AllowColumnMoving", "ListFontName", "ListFontSize",
                               "FileAnalysis", "OpenFileAfterIconClick", "LastDir", "DragAcceptDirectories", "StylesDir",
                               "StyleName", "fpOutputExpanded", "fpProfileExpanded", "fpVideoExpanded",
                               "fpAudioExpanded", "fpAdditionalExpanded", "SplitChapters"};
        QCOMPARE(keys.mid(0, head.size()), head);
        // The 35 keys of head are followed by 36 widths, 36 positions and 35 visibility flags, 142
        // in all. The flags are one fewer because colActive has none. A failed comparison leaves
        // the test, so the fixed indexes below are reached only with a list that is long enough.
        QCOMPARE(keys.size(), head.size() + 36 + 36 + 35);
        const QStringList columns = keys.mid(head.size());
        QCOMPARE(columns.at(0), QStringLiteral("colNo_Width"));
        QCOMPARE(columns.at(8), QStringLiteral("colStatus_Width"));
        QCOMPARE(columns.at(14), QStringLiteral("colChapterNo_Width"));
        QCOMPARE(columns.at(35), QStringLiteral("colAudioStreamSize_Width"));
        // The column keys are grouped by kind, not by column: widths fill indexes 0 to 35,
        // positions 36 to 71 and visibility flags 72 to 106.
        QCOMPARE(columns.at(36), QStringLiteral("colNo_Position"));
        QCOMPARE(columns.at(71), QStringLiteral("colAudioStreamSize_Position"));
        QCOMPARE(columns.at(72), QStringLiteral("colNo_Visible"));
        QCOMPARE(columns.at(73), QStringLiteral("colIcon_Visible"));
        QCOMPARE(columns.last(), QStringLiteral("colAudioStreamSize_Visible"));
        // The brackets mark where the text begins and ends, so the blanks at both ends stay
        // visible in the stored value. The reader takes the pair off again.
        QCOMPARE(ini.ReadString(SettingsMainSection, QStringLiteral("OutputFilePrefix"), {}), QStringLiteral("[ 2020 - ]"));
        // Modes are stored as words, not numbers: OutDirMode 3 becomes MYDOCUMENTS, and faQuick
        // becomes Quick.
        QCOMPARE(ini.ReadString(SettingsMainSection, QStringLiteral("OutDirMode"), {}), QStringLiteral("MYDOCUMENTS"));
        QCOMPARE(ini.ReadString(SettingsMainSection, QStringLiteral("FileAnalysis"), {}), QStringLiteral("Quick"));

        // Reading starts from a default object, so a sample value that differs from its default
        // can only have come through the INI. The two columns without keys match because the
        // sample resets them to their defaults.
        TMainSettings read;
        ReadMainSettings(ini, read, Screen, QDir::tempPath());
        QCOMPARE(read, written);
    }

    void maximisedWindowKeepsItsSavedPlace()
    {
        TMainSettings settings = sampleSettings();
        settings.Maximized = true;
        TVypMemIniFile ini(QString{});
        // A value from an earlier save. The sample has Left at 120, so finding 33 afterwards shows
        // that the writer skipped the key for a maximised window and did not overwrite the earlier
        // place.
        ini.WriteInteger(SettingsMainSection, QStringLiteral("Left"), 33);
        WriteMainSettings(ini, settings);
        QCOMPARE(ini.ReadInteger(SettingsMainSection, QStringLiteral("Left"), 0), 33);
        QCOMPARE(ini.ReadBool(SettingsMainSection, QStringLiteral("Maximized"), false), true);
    }

    // Each row feeds one INI line to the reader and names the setting to look at and the text it
    // should then hold. The column names and types must match the QFETCH calls in the test below.
    void readValuesAreCorrected_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Numbers outside their range move to the nearest limit: 100 becomes 50 and 3 becomes 12.
        // The font size and column position rows follow the same rule, with limits of 6 to 20 and
        // 0 to 36.
        QTest::newRow("row height above") << "RowHeight=100" << "RowHeight" << "50";
        QTest::newRow("row height below") << "RowHeight=3" << "RowHeight" << "12";
        QTest::newRow("font size below") << "ListFontSize=4" << "ListFontSize" << "6";
        QTest::newRow("font size above") << "ListFontSize=99" << "ListFontSize" << "20";
        QTest::newRow("position above") << "colNo_Position=99" << "colNo_Position" << "36";
        QTest::newRow("position below") << "colNo_Position=-5" << "colNo_Position" << "0";
        // A window position is reset to 0 and not moved to the nearest edge: 5000 gives 0, not
        // 1920. Left may be somewhat negative, as on a screen to the left of the main one, so -100
        // stays while -5000 does not. Top allows no negative value at all.
        QTest::newRow("left beyond screen") << "Left=5000" << "Left" << "0";
        QTest::newRow("left before screen") << "Left=-5000" << "Left" << "0";
        QTest::newRow("left on second screen") << "Left=-100" << "Left" << "-100";
        QTest::newRow("top above") << "Top=-1" << "Top" << "0";
        QTest::newRow("top below") << "Top=2000" << "Top" << "0";
        QTest::newRow("size kept") << "Width=5000" << "Width" << "5000";
        // Mode words are matched without regard to case or a trailing blank. An unknown word
        // selects a fixed fallback, which is 0 for OutDirMode and 2 for FileAnalysis.
        QTest::newRow("mode any case, blank") << "OutDirMode=mydocuments " << "OutDirMode" << "3";
        QTest::newRow("mode unknown") << "OutDirMode=Elsewhere" << "OutDirMode" << "0";
        QTest::newRow("analysis quick") << "FileAnalysis=quick" << "FileAnalysis" << "1";
        QTest::newRow("analysis none") << "FileAnalysis=NONE" << "FileAnalysis" << "0";
        QTest::newRow("analysis unknown") << "FileAnalysis=Fast" << "FileAnalysis" << "2";
        QTest::newRow("prefix brackets") << "OutputFilePrefix=[2020 - ]" << "OutputFilePrefix" << "2020 - ";
        QTest::newRow("prefix unbracketed") << "OutputFilePrefix=2020" << "OutputFilePrefix" << "2020";
        QTest::newRow("suffix brackets") << "OutputFileSuffix=[ - x]" << "OutputFileSuffix" << " - x";
        // Text that is not a number counts as no value, so the row height stays at the 20 that the
        // test sets beforehand.
        QTest::newRow("invalid integer") << "RowHeight=tall" << "RowHeight" << "20";
        // The empty line leaves the key out. The test starts with GridLines off and still expects
        // 1, so this setting defaults to on whatever the current value is.
        QTest::newRow("grid lines default") << "" << "GridLines" << "1";
        QTest::newRow("missing style dir") << "StylesDir=/no/such/folder" << "StylesDir" << "";
        QTest::newRow("missing last dir") << "LastDir=/no/such/folder" << "LastDir" << "";
    }

    void readValuesAreCorrected()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // The starting values differ from the results expected of the corrected rows. A row height
        // of 50 or a Left of 0 therefore shows that the reader changed the value and did not
        // merely leave it alone.
        TMainSettings current;
        current.RowHeight = 20;
        current.ListFontSize = 8;
        current.Left = 10;
        current.Top = 10;
        current.GridLines = false;
        const TMainSettings s = readBack({line}, current);
        // Turns the settings into text so that one comparison serves all rows. A new row needs its
        // field listed here, because value() returns an empty string for an unknown name.
        const QHash<QString, QString> values{
            {"RowHeight", QString::number(s.RowHeight)},
            {"ListFontSize", QString::number(s.ListFontSize)},
            {"colNo_Position", QString::number(s.Columns[colNo].Position)},
            {"Left", QString::number(s.Left)},
            {"Top", QString::number(s.Top)},
            {"Width", QString::number(s.Width)},
            {"OutDirMode", QString::number(s.OutDirMode)},
            {"FileAnalysis", QString::number(s.FileAnalysis)},
            {"OutputFilePrefix", s.OutputFilePrefix},
            {"OutputFileSuffix", s.OutputFileSuffix},
            {"GridLines", QString::number(s.GridLines)},
            {"StylesDir", s.StylesDir},
            {"LastDir", s.LastDir},
        };
        QCOMPARE(values.value(field), expected);
    }

    // At least one of the two file name columns has to be visible. With both switched off the
    // reader shows colFileName again; with colFullFileName on, colFileName may stay hidden.
    void aListWithoutFileNameShowsTheFileName()
    {
        const TMainSettings s = readBack({"colFileName_Visible=0", "colFullFileName_Visible=0"});
        QVERIFY(s.Columns[colFileName].Visible);
        const TMainSettings full = readBack({"colFileName_Visible=0", "colFullFileName_Visible=1"});
        QVERIFY(!full.Columns[colFileName].Visible);
    }

    void relativePathsCountFromTheProgramFolder()
    {
        QTemporaryDir programDir;
        QVERIFY(QDir(programDir.path()).mkpath(QStringLiteral("mytools/bin")));
        const QString tool = programDir.filePath(QStringLiteral("mytools/bin/ffmpeg"));
        QVERIFY(WriteTestFile(tool, "#!/bin/sh\n"));
        QVERIFY(QDir(programDir.path()).mkpath(QStringLiteral("styles2")));

        TVypMemIniFile ini(QString{});
        ini.SetStrings({"[MAIN]", "ffmpeg=mytools/bin/ffmpeg", "ffprobe=mytools/bin/missing", "ToolsDir=mytools/",
                        "StylesDir=styles2"});
        TAppParams params;
        InitAppParams(params, programDir.path());
        // The normal lookup works on a copy taken before the INI is read, so params reaches
        // ReadToolSettings just as InitAppParams left it.
        TAppParams lookedUp = params;
        const QString normalProbe = GetFFprobePath(lookedUp, programDir.path());
        ReadToolSettings(ini, params, programDir.path());
        QCOMPARE(params.ffmpeg, tool);
        // A hand-edited tool that is missing gives way to the normal lookup.
        QCOMPARE(params.ffprobe, normalProbe);
        // The relative path is joined to the program folder, and the slash at its end is dropped.
        QCOMPARE(params.ToolsDir, programDir.filePath(QStringLiteral("mytools")));

        TMainSettings settings;
        ReadMainSettings(ini, settings, Screen, programDir.path());
        QCOMPARE(settings.StylesDir, programDir.filePath(QStringLiteral("styles2")));
    }

    void handEditedKeysAreReadAndKept()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kavrinApp.ini"));
        // Holds keys and a section that the save does not produce itself, next to RowHeight, which
        // it does. The first group must survive, while the 30 must give way to the sample's 24.
        QVERIFY(WriteTestFile(file, "[MAIN]\r\nEscExit=1\r\nAcceptAllMediaFiles=0\r\nRowHeight=30\r\n\r\n[FileInfo]\r\nWidth=700\r\n"));
        {
            const TVypMemIniFile ini(file);
            THandEditedSettings handEdited;
            ReadHandEditedSettings(ini, handEdited);
            QVERIFY(handEdited.EscExit);
            QVERIFY(!handEdited.AcceptAllMediaFiles);
        }
        TProgressSettings progress;
        progress.CloseAfterConversion = true;
        progress.Width = 640;
        // Passing progress settings makes the save write their section too; the other saves in
        // these tests pass a null pointer and concern the main settings only.
        QVERIFY(SaveSettingsFile(file, sampleSettings(), &progress).isEmpty());
        const TVypMemIniFile ini(file);
        QVERIFY(ini.ReadBool(SettingsMainSection, QStringLiteral("EscExit"), false));
        QCOMPARE(ini.ReadInteger(QStringLiteral("FileInfo"), QStringLiteral("Width"), 0), 700);
        QCOMPARE(ini.ReadInteger(SettingsMainSection, QStringLiteral("RowHeight"), 0), 24);
        QStringList sections;
        ini.ReadSections(sections);
        // Existing sections keep their places, and the new one is added at the end.
        QCOMPARE(sections, QStringList({"MAIN", "FileInfo", "PROGRESS"}));
        QStringList keys;
        ini.ReadSection(SettingsProgressSection, keys);
        QCOMPARE(keys, QStringList({"DontShowEncoderOutput", "CloseAfterConversion", "Left", "Top", "Width", "Height",
                                    "AutoScrollMemoToBottom"}));
        TProgressSettings read;
        ReadProgressSettings(ini, read);
        QVERIFY(read.CloseAfterConversion);
        QCOMPARE(read.Width, 640);
        // The saved file starts with the UTF-8 byte order mark and uses CRLF line ends.
        QVERIFY(ReadTestFile(file).startsWith("\xEF\xBB\xBF[MAIN]\r\n"));
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/kavrinApp.ini");
        const QByteArray old = "[MAIN]\r\nRowHeight=30\r\n";
        QVERIFY(WriteTestFile(file, old));
        // Without write permission on the folder, no file can be created, renamed or removed in
        // it. The old file can still be reached, because the execute bit remains.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        {
            const FilePermissionsEnforced enforced;
            // A superuser is not held back by permission bits, and then the save could succeed.
            // The test is skipped when the restriction cannot be made to work.
            if (!enforced.active())
                QSKIP("file permissions cannot be enforced here");
            const QString reason = SaveSettingsFile(file, sampleSettings(), nullptr);
            QVERIFY2(reason.contains(file), qPrintable(reason));
        }
        // Write permission has to come back before the temporary folder can delete its content.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(ReadTestFile(file), old);
    }

    // A settings file that is a link to something other than a regular file is left alone, and the
    // save says so.
    void linkToAPipeIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        // Opening a pipe normally waits for someone at the other end, so a save that simply opened
        // the link's target could hang here. The last two checks make sure that neither the link
        // nor the pipe was replaced by a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString file = dir.filePath(QStringLiteral("kavrinApp.ini"));
        QVERIFY(QFile::link(pipe, file));
        const QString reason = SaveSettingsFile(file, sampleSettings(), nullptr);
        QVERIFY2(!reason.isEmpty(), "the save reported success");
        QVERIFY(QFileInfo(file).isSymLink());
        QVERIFY(!QFileInfo(pipe).isFile());
    }

    void outputFolderHistoryRoundTrips()
    {
        QTemporaryDir dir;
        TAppParams params;
        // Neither level of this folder exists yet, so the save has to create both before it can
        // write the list.
        params.DataDir = dir.filePath(QStringLiteral("data/new"));
        params.ListFile_Directories = params.DataDir + QStringLiteral("/directories.ini");
        params.ArrListOutputDirectories = {{true, QStringLiteral("/media/out/")}, {false, QStringLiteral(" /tmp/blank ")},
                                           {true, QStringLiteral("/")}};
        QVERIFY(SaveListFiles(params).isEmpty());
        const QByteArray text = ReadTestFile(params.ListFile_Directories);
        QVERIFY(text.contains(";\r\n;List of directories\r\n;\r\n"));
        TAppParams loaded = params;
        loaded.ArrListOutputDirectories.clear();
        LoadListFiles(loaded);
        // Only the slash at the end of a path is dropped: /media/out/ loses it, while the root
        // folder keeps its single slash. The blanks around /tmp/blank are part of the name and
        // survive the file.
        const QList<TListFileRec> expected{{true, QStringLiteral("/media/out")}, {false, QStringLiteral(" /tmp/blank ")},
                                           {true, QStringLiteral("/")}};
        QCOMPARE(loaded.ArrListOutputDirectories, expected);

        QComboBox box;
        box.setEditable(true);
        box.setEditText(QStringLiteral("/typed/folder"));
        LoadComboList(&box, loaded.ArrListOutputDirectories);
        // Only entries whose first value is true reach the box, so two of the three are listed.
        // QComboBox would normally select the first item added to an empty box, yet the text typed
        // by the user has to remain.
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.itemText(0), QStringLiteral("/media/out"));
        QCOMPARE(box.itemText(1), QStringLiteral("/"));
        QCOMPARE(box.currentText(), QStringLiteral("/typed/folder"));
    }

    // An output-folder history that cannot be written says why, naming the file, and the old history
    // stays as it was.
    void outputFolderHistoryThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("the history is a folder") << "folder";
        QTest::newRow("the data folder is read-only") << "read-only";
        QTest::newRow("the data folder is a file") << "file";
    }

    void outputFolderHistoryThatCannotBeWritten()
    {
        QFETCH(QString, blocker);
        QTemporaryDir dir;
        TAppParams params;
        params.DataDir = dir.filePath(QStringLiteral("data"));
        params.ListFile_Directories = params.DataDir + QStringLiteral("/directories.ini");
        params.ArrListOutputDirectories = {{true, QStringLiteral("/media/old")}};
        QByteArray before;
        // For the file case a regular file takes the place of the data folder, so no history can
        // be saved first and before stays empty. The other cases begin with a successful save,
        // which also creates the folder.
        if (blocker == u"file") {
            QVERIFY(WriteTestFile(params.DataDir, "not a folder"));
        } else {
            QVERIFY(SaveListFiles(params).isEmpty());
            before = ReadTestFile(params.ListFile_Directories);
        }
        if (blocker == u"folder") {
            QVERIFY(QFile::remove(params.ListFile_Directories));
            QVERIFY(QDir().mkpath(params.ListFile_Directories));
        }
        if (blocker == u"read-only")
            QVERIFY(QFile::setPermissions(params.DataDir, QFile::ReadOwner | QFile::ExeOwner));
        // Runs on every way out, including a failed check or a skip. Locals are destroyed in
        // reverse order, so enforced goes first, then the permissions are restored, and only then
        // does dir delete its content.
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(params.DataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        const FilePermissionsEnforced enforced;
        if (blocker == u"read-only" && !enforced.active())
            QSKIP("file permissions cannot be enforced here");

        // The added entry makes the new list differ from the stored one, so a history that had
        // been rewritten would not equal before.
        params.ArrListOutputDirectories.append({true, QStringLiteral("/media/added")});
        const QString reason = SaveListFiles(params);
        QVERIFY2(!reason.isEmpty(), "the save reported success");
        // The reason names the path that is in the way: the data folder when that is a file,
        // otherwise the history itself.
        QVERIFY2(reason.contains(blocker == u"file" ? params.DataDir : params.ListFile_Directories), qPrintable(reason));
        if (blocker == u"read-only")
            QCOMPARE(ReadTestFile(params.ListFile_Directories), before);
    }
};

// Supplies main() with the application object that the combo box test needs. The moc include after
// it is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
