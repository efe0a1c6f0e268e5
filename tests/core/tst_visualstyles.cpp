/*
 * Writes style files into a temporary folder and checks how they are read, listed and switched.
 * ReadStyleFile is tested alone first, with a fragment of the expected error for each broken file.
 * TVisualStyles is then built on the folder, and the tests compare its list and active style with
 * the application's real palette and style sheet. As those two belong to the whole application,
 * they are saved before each row and put back after it. The last tests look at widgets: a shown
 * window must not move, and hidden ones must take the new colours.
 */
#include "core/visualstyles.h"
#include "components/checkboxframestyle.h"
#include "components/vypcombobox.h"
#include "tests/support/filepermissions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A valid style file: every required role, the window in windowColor.
QByteArray styleFile(const QByteArray &name, const QByteArray &windowColor = "#102030", const QByteArray &extra = {})
{
    return "[Style]\nName=" + name + "\n" + extra + "\n[Palette]\nWindow=" + windowColor
           + "\nWindowText=#E0E0E0\nBase=#202020\nText=#E0E0E0\nButton=#404040\nButtonText=#E0E0E0\n"
             "Highlight=#336699\nHighlightedText=#FFFFFF\n";
}

} // namespace

// The styles folder: which files become styles, the order of the list and switching between them.
class TestVisualStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readStyleFile_data();
    void readStyleFile();
    void groupsAndSheetAreRead();
    void folderListsTheValidStylesAfterTheSystemLook();
    void switching_data();
    void switching();
    void getStyleIndex_data();
    void getStyleIndex();
    void asTextListsNamesEntriesAndActiveIndex();
    void switchAppliesPaletteAndSheetAndTheSystemLookRestoresThem();
    void sheetIsReadWhenItsStyleIsSwitchedTo();
    void switchKeepsTheMainWindowWhereItIs();
    void windowsNeverShownTakeTheNewColours();

private:
    void writeFile(const QString &name, const QByteArray &bytes);
    // The folder of the switching tests: "Zulu" (in A.kvs) and "Alpha" (in B.kvs).
    void writeTwoStyles();

    // Holds the style files of the current row; resetting it deletes them.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The palette before any switch, which is both what cleanup puts back and what the system look
    // is expected to restore.
    QPalette m_startPalette;
    QString m_startStyle;
};

void TestVisualStyles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_startPalette = QApplication::palette();
    // The name is kept rather than a pointer, because the application deletes its old style object
    // when a new style is set.
    m_startStyle = DrawingStyleName(*QApplication::style());
}

void TestVisualStyles::cleanup()
{
    // Palette and sheet would otherwise carry over, and the next init would save them as the start
    // state.
    QApplication::setPalette(m_startPalette);
    qApp->setStyleSheet(QString());
    m_dir.reset();
}

void TestVisualStyles::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    // Creates the subfolder for names such as "sub/H.kvs".
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed when it goes out of scope, so its content is on disk once this helper
    // returns.
    file.write(bytes);
}

void TestVisualStyles::writeTwoStyles()
{
    // File order and name order are opposites here, so tests can tell that the list follows the
    // file names (Zulu, then Alpha) and not the style names.
    writeFile(QStringLiteral("A.kvs"), styleFile("Zulu", "#101010"));
    // Alpha also gets a Base of its own. Without it both styles would share #202020, and a widget
    // that kept its old base colour would go unnoticed.
    writeFile(QStringLiteral("B.kvs"), styleFile("Alpha", "#F0F0F0").replace("Base=#202020", "Base=#FFFFF0"));
}

void TestVisualStyles::readStyleFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error"); // a part of the error; empty for a valid file

    QTest::newRow("valid") << styleFile("Night") << QString();
    QTest::newRow("valid, Qt style named in any case") << styleFile("Night", "#102030", "QtStyle=fusion") << QString();
    QTest::newRow("no style section") << QByteArray("[Palette]\nWindow=#000000\n") << "no [Style] section";
    QTest::newRow("an empty file") << QByteArray() << "no [Style] section";
    // The name consists of blanks, which count as no name at all.
    QTest::newRow("no name") << styleFile("  ") << "has no Name";
    QTest::newRow("short colour") << styleFile("Night", "#10203") << "\"#10203\" is no colour";
    QTest::newRow("colour by name") << styleFile("Night", "red") << "\"red\" is no colour";
    QTest::newRow("colour with a bad digit") << styleFile("Night", "#1020G0") << "is no colour";
    // This value and the next two have six characters after the #, so a length check lets them
    // through. A lenient number parser could take the prefix, sign or blank, hence digits must be
    // checked one by one.
    QTest::newRow("colour with 0x") << styleFile("Night", "#0x1234") << "\"#0x1234\" is no colour";
    QTest::newRow("colour with a sign") << styleFile("Night", "#+FFFFF") << "\"#+FFFFF\" is no colour";
    QTest::newRow("colour with a blank") << styleFile("Night", "# C0203") << "\"# C0203\" is no colour";
    // A misspelt role makes the whole file invalid instead of being skipped, so the mistake shows
    // up in the error.
    QTest::newRow("unknown role") << styleFile("Night") + "Windw=#000000\n" << "Windw: no colour role";
    QTest::newRow("unknown group") << styleFile("Night") + "[Palette.Hover]\nWindow=#000000\n" << "no colour group";
    QTest::newRow("bad colour in a group") << styleFile("Night") + "[Palette.Disabled]\nText=#00\n" << "is no colour";
    // Window and WindowText are present, so Base is the role that the error has to name.
    QTest::newRow("required role missing")
        << QByteArray("[Style]\nName=Night\n[Palette]\nWindow=#000000\nWindowText=#FFFFFF\n") << "lacks Base";
    QTest::newRow("unknown Qt style") << styleFile("Night", "#102030", "QtStyle=NoSuchStyle") << "no style \"NoSuchStyle\"";
    QTest::newRow("missing style sheet") << styleFile("Night", "#102030", "StyleSheet=gone.qss") << "gone.qss";
    QTest::newRow("style sheet that is a folder") << styleFile("Night", "#102030", "StyleSheet=sub") << "\"sub\"";
    // A runaway file is refused before it is read in full.
    QTest::newRow("larger than a style file may be")
        << styleFile("Night") + "; " + QByteArray(MaxStyleFileBytes, 'x') + "\n" << "larger than";
}

void TestVisualStyles::readStyleFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    writeFile(QStringLiteral("s.kvs"), content);
    // Needed by the row whose style sheet is a folder: "sub" has to exist there, or the row would
    // merely repeat the missing-sheet case.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sub")));
    QString got;
    const std::optional<TStyleDefinition> definition = ReadStyleFile(m_dir->filePath(QStringLiteral("s.kvs")), got);
    QCOMPARE(definition.has_value(), error.isEmpty());
    // For a valid file the expected part is empty, and any string contains an empty one; the
    // has_value comparison above decides those rows.
    QVERIFY2(got.contains(error), qPrintable(got));
    if (definition) {
        QCOMPARE(definition->Name, QStringLiteral("Night"));
        // The first valid row names no Qt style, so this also checks that Fusion is the default.
        QCOMPARE(definition->QtStyle.toLower(), QStringLiteral("fusion"));
        QCOMPARE(definition->Palette.color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    }
}

void TestVisualStyles::groupsAndSheetAreRead()
{
    writeFile(QStringLiteral("night.qss"), "QToolTip { border: 1px solid #336699; }");
    // The group name is in lower case on purpose: "[Palette.inactive]" must be read like
    // "[Palette.Disabled]".
    writeFile(QStringLiteral("s.kvs"), styleFile("Night", "#102030", "StyleSheet=night.qss")
                                           + "[Palette.Disabled]\nText=#707070\n[Palette.inactive]\nHighlight=#223344\n");
    QString error;
    const std::optional<TStyleDefinition> definition = ReadStyleFile(m_dir->filePath(QStringLiteral("s.kvs")), error);
    QVERIFY2(definition, qPrintable(error));
    const QPalette &palette = definition->Palette;
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(0x70, 0x70, 0x70));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), QColor(0x33, 0x66, 0x99));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0x22, 0x33, 0x44));
    // The Disabled section sets Text alone, so its Window must still come from the plain [Palette]
    // section.
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(0x10, 0x20, 0x30));
    // The definition holds the sheet's content, not its file name, and the name was looked up
    // beside the style file.
    QCOMPARE(definition->StyleSheet, QStringLiteral("QToolTip { border: 1px solid #336699; }"));
}

void TestVisualStyles::folderListsTheValidStylesAfterTheSystemLook()
{
    writeTwoStyles();
    // C to H and the text file each fail for a different reason: a bad colour, no read permission,
    // no [Style] section, a name taken by Alpha in another case, the name of the system look, a
    // wrong extension and a place in a subfolder.
    writeFile(QStringLiteral("C.kvs"), styleFile("Broken", "#GG0000"));
    writeFile(QStringLiteral("D.kvs"), styleFile("Locked"));
    writeFile(QStringLiteral("E.kvs"), "[Language]\nName=English\n");
    writeFile(QStringLiteral("F.kvs"), styleFile("ALPHA"));
    writeFile(QStringLiteral("G.kvs"), styleFile("windows"));
    writeFile(QStringLiteral("notes.txt"), styleFile("Text"));
    writeFile(QStringLiteral("sub/H.kvs"), styleFile("Nested"));
    const QString locked = m_dir->filePath(QStringLiteral("D.kvs"));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    const FilePermissionsEnforced permissions;
    // If the permission bits did not bind this user, D.kvs would be readable and "Locked" would
    // rightly be in the list.
    QVERIFY(permissions.active());
    QVERIFY(!QFile(locked).open(QIODevice::ReadOnly));
    QString error;
    QVERIFY(!ReadStyleFile(locked, error));
    QVERIFY2(error.contains(QStringLiteral("D.kvs")), qPrintable(error));

    const TVisualStyles styles(m_dir->path());
    // "Alpha" from B.kvs stays and "ALPHA" from F.kvs is dropped: of two names that differ in case
    // alone, the earlier file wins.
    QCOMPARE(styles.StyleNames(), (QStringList{"Windows", "Zulu", "Alpha"}));
    QCOMPARE(styles.GetCount(), 3);
    QCOMPARE(styles.ActiveStyleIndex(), 0);
    QCOMPARE(styles.ActiveStyle.Name, QStringLiteral("Windows"));
    QVERIFY(styles.WindowsStyleFirst);
}

void TestVisualStyles::switching_data()
{
    QTest::addColumn<QStringList>("steps"); // "next", "windows" or a name for SetStyle
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");

    QTest::newRow("loaded") << QStringList{} << 0 << "Windows";
    QTest::newRow("next") << QStringList{"next"} << 1 << "Zulu";
    QTest::newRow("next twice") << QStringList{"next", "next"} << 2 << "Alpha";
    // The list has three entries, so one step on from index 2 leads back to 0, the system look.
    QTest::newRow("next wraps after the last") << QStringList{"next", "next", "next"} << 0 << "Windows";
    QTest::newRow("by name in any case") << QStringList{"aLpHa"} << 2 << "Alpha";
    QTest::newRow("next after a name") << QStringList{"Zulu", "next"} << 2 << "Alpha";
    QTest::newRow("unknown name changes nothing") << QStringList{"Zulu", "Nope"} << 1 << "Zulu";
    QTest::newRow("empty name changes nothing") << QStringList{"Alpha", ""} << 2 << "Alpha";
    // In lower case the step calls SetWindowsStyle; the row below writes it in capitals and so
    // reaches SetStyle with the same name.
    QTest::newRow("system look from the last") << QStringList{"Alpha", "windows"} << 0 << "Windows";
    QTest::newRow("system look by name") << QStringList{"Alpha", "WINDOWS"} << 0 << "Windows";
}

void TestVisualStyles::switching()
{
    QFETCH(QStringList, steps);
    QFETCH(int, index);
    QFETCH(QString, name);
    writeTwoStyles();
    TVisualStyles styles(m_dir->path());
    for (const QString &step : std::as_const(steps)) {
        if (step == u"next")
            styles.SetNextStyle();
        else if (step == u"windows")
            styles.SetWindowsStyle();
        else
            styles.SetStyle(step);
    }
    QCOMPARE(styles.ActiveStyleIndex(), index);
    QCOMPARE(styles.ActiveStyle.Name, name);
    QCOMPARE(styles.ActiveStyle.Index, index);
    // Index and name could be right while the application still shows old colours, so the real
    // palette is checked as well.
    const QColor window = QApplication::palette().color(QPalette::Window);
    if (name == u"Zulu")
        QCOMPARE(window, QColor(0x10, 0x10, 0x10));
    else if (name == u"Alpha")
        QCOMPARE(window, QColor(0xF0, 0xF0, 0xF0));
    else
        QCOMPARE(window, m_startPalette.color(QPalette::Window));
}

void TestVisualStyles::getStyleIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");

    QTest::newRow("system look") << "windows" << 0;
    QTest::newRow("first file") << "ZULU" << 1;
    QTest::newRow("second file") << "alpha" << 2;
    QTest::newRow("absent") << "Beta" << -1;
    QTest::newRow("empty") << "" << -1;
    // Case is ignored in a lookup but blanks are not trimmed, so "Alpha " finds nothing.
    QTest::newRow("with a blank") << "Alpha " << -1;
}

void TestVisualStyles::getStyleIndex()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    writeTwoStyles();
    const TVisualStyles styles(m_dir->path());
    QCOMPARE(styles.GetStyleIndex(name), index);
}

void TestVisualStyles::asTextListsNamesEntriesAndActiveIndex()
{
    writeTwoStyles();
    TVisualStyles styles(m_dir->path());
    styles.SetStyle(QStringLiteral("Zulu"));
    // Three blocks with a blank line between them: the names, the numbered entries and the active
    // index, with no line break at the end.
    QCOMPARE(styles.AsText(), QStringLiteral("Windows\nZulu\nAlpha\n\nIndex: 0 / Name: Windows\nIndex: 1 / Name: Zulu\n"
                                             "Index: 2 / Name: Alpha\n\nActive style index: 1"));
}

void TestVisualStyles::switchAppliesPaletteAndSheetAndTheSystemLookRestoresThem()
{
    writeFile(QStringLiteral("night.qss"), "QToolTip { color: #FFFFFF; }");
    writeFile(QStringLiteral("A.kvs"), styleFile("Night", "#102030", "StyleSheet=night.qss"));
    TVisualStyles styles(m_dir->path());
    styles.SetStyle(QStringLiteral("Night"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QToolTip { color: #FFFFFF; }"));
    styles.SetWindowsStyle();
    // The whole palette is compared, not just one role, so a colour left over from the style would
    // be found.
    QCOMPARE(QApplication::palette(), m_startPalette);
    QCOMPARE(DrawingStyleName(*QApplication::style()), m_startStyle);
    QCOMPARE(qApp->styleSheet(), QString());
}

// The list reads no style sheet: a sheet is read when its style is switched to, and one that can no
// longer be read leaves the style as it was.
void TestVisualStyles::sheetIsReadWhenItsStyleIsSwitchedTo()
{
    writeFile(QStringLiteral("night.qss"), "QToolTip { color: #FFFFFF; }");
    writeFile(QStringLiteral("A.kvs"), styleFile("Night", "#102030", "StyleSheet=night.qss"));
    writeFile(QStringLiteral("B.kvs"), styleFile("Day", "#F0F0F0", "StyleSheet=day.qss"));
    writeFile(QStringLiteral("day.qss"), "QToolTip { color: #000000; }");
    TVisualStyles styles(m_dir->path());
    QCOMPARE(styles.StyleNames(), (QStringList{"Windows", "Night", "Day"}));
    // Changed after the list was built: the yellow can appear only if the sheet is read at the
    // switch, while a copy kept from loading would still be white.
    writeFile(QStringLiteral("night.qss"), "QToolTip { color: #FFFF00; }");
    styles.SetStyle(QStringLiteral("Night"));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QToolTip { color: #FFFF00; }"));
    // Both sheets were there when the list was made, so "Day" is listed and fails only now. Name,
    // palette and sheet must all stay with Night; a switch that applied the palette before it read
    // the sheet would leave a mixture.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("day.qss"))));
    styles.SetStyle(QStringLiteral("Day"));
    QCOMPARE(styles.ActiveStyle.Name, QStringLiteral("Night"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QToolTip { color: #FFFF00; }"));
}

void TestVisualStyles::switchKeepsTheMainWindowWhereItIs()
{
    writeTwoStyles();
    QWidget window;
    window.resize(400, 300);
    window.move(123, 77);
    window.show();
    // The window system may still adjust the position while the window appears, so the start
    // position is read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    TVisualStyles styles(m_dir->path(), &window);
    // Ends with the system look, so that the way back is tested for movement too.
    for (const char *name : {"Zulu", "Alpha", "Windows"}) {
        styles.SetStyle(QLatin1StringView(name));
        QCOMPARE(window.pos(), start);
    }
}

// A window made at start and shown only later (the progress window) has its colours from the style
// in effect when it shows.
void TestVisualStyles::windowsNeverShownTakeTheNewColours()
{
    writeTwoStyles();
    QWidget hidden;
    // Label and box are children of the hidden widget, which deletes them when it goes out of
    // scope.
    auto *label = new QLabel(QStringLiteral("text"), &hidden);
    // The box resolves its colour, the palette's base, into a palette of its own.
    auto *box = new TVypComboBox(&hidden);
    TVisualStyles styles(m_dir->path());
    for (const char *name : {"Zulu", "Alpha", "Windows"}) {
        styles.SetStyle(QLatin1StringView(name));
        const QPalette &palette = QApplication::palette();
        QCOMPARE(hidden.palette().color(QPalette::Window), palette.color(QPalette::Window));
        QCOMPARE(label->palette().color(QPalette::WindowText), palette.color(QPalette::WindowText));
        // A palette of its own can keep an old colour, so the box must work its base out again at
        // each switch: #202020 for Zulu, #FFFFF0 for Alpha, then that of the system look.
        QCOMPARE(box->palette().color(QPalette::Base), palette.color(QPalette::Base));
    }
}

// Unlike the guiless main, this one creates the application object that palettes, style sheets and
// widgets need.
QTEST_MAIN(TestVisualStyles)
#include "tst_visualstyles.moc"
