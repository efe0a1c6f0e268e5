/*
 * Drives the error window through its actions and through the global functions that add to and
 * clear the log. Those functions are not handed a window, so init() publishes a new one in the
 * global FormErrors before a test calls them. It also replaces the file chooser with a function
 * that records what it was asked and returns m_chosenFile, so no dialog opens. Saved files are
 * then read back and compared with LogLines().
 */
#include "core/formerrors.h"

#include "base/winsystem.h"
#include "core/appstate.h"
#include "tests/support/fakeplatformservices.h"
#include "tests/support/filepermissions.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The error window: records appended and cleared, and the log saved through the file chooser.
class TestFormErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void addsRecordsOneAfterTheOther();
    void clearingTheLogResetsTheCountButTheButtonDoesNot();
    void savesTheLogAsUtf8();
    void cancelledSaveWritesNothing();
    void failedSaveIsReportedAndKeepsLogAndFile();
    void escapeCloses();
    void styleSetsBorderAndKeepsTheSelectionInThePalette_data();
    void styleSetsBorderAndKeepsTheSelectionInThePalette();

private:
    [[nodiscard]] QStringList withoutDates(QStringList lines) const;
    std::unique_ptr<TFormErrors> m_form;
    // Two strings per call, the start file and then the filter: index 2 is the start file of the
    // second call.
    QStringList m_chooserCalls;
    // Left empty, it makes the chooser answer as a cancelled dialog would.
    QString m_chosenFile;
};

void TestFormErrors::init()
{
    m_form = std::make_unique<TFormErrors>();
    FormErrors = m_form.get();
    m_chooserCalls.clear();
    m_chosenFile.clear();
    m_form->SaveLogChooser = [this](QWidget *, const QString &startFile, const QString &filter) {
        m_chooserCalls << startFile << filter;
        return m_chosenFile;
    };
}

void TestFormErrors::cleanup()
{
    // Cleared before the window is destroyed, so that the global never points to a deleted window.
    FormErrors = nullptr;
    m_form.reset();
}

QStringList TestFormErrors::withoutDates(QStringList lines) const
{
    // The date lines depend on the clock and cannot be compared, so they are taken out here; the
    // test counts them separately.
    lines.removeIf([](const QString &line) { return line.startsWith("Date & Time: "); });
    return lines;
}

void TestFormErrors::addsRecordsOneAfterTheOther()
{
    // The line break at the end of the message must not leave an empty line before the next
    // separator.
    AddErrorToLog("ExitCode: 1\r\nInvalid data\r\n", "/in/a.mp4", "/out/a.ogv", "-i \"/in/a.mp4\"", 1);
    // Empty parameters drop the "Parameters" line, but the blank line that follows it stays.
    AddErrorToLog("ExitCode: 137\r\n", "/in/b.mp4", "/out/b.ogv", "", 2);
    const QString separator = "//" + QString(60, '-');
    const QStringList expected{separator, "", "Error # 1", "", "Input file: \"/in/a.mp4\"", "Output file: \"/out/a.ogv\"",
                               "Parameters: -i \"/in/a.mp4\"", "", "ExitCode: 1", "Invalid data",
                               separator, "", "Error # 2", "", "Input file: \"/in/b.mp4\"", "Output file: \"/out/b.ogv\"",
                               "", "ExitCode: 137"};
    QCOMPARE(withoutDates(m_form->LogLines()), expected);
    // The two lines more than expected are the removed dates, one for each record.
    QCOMPARE(m_form->LogLines().size(), expected.size() + 2);
}

void TestFormErrors::clearingTheLogResetsTheCountButTheButtonDoesNot()
{
    AddErrorToLog("ExitCode: 1", "a", "b", "", 1);
    // Set by hand so that a reset by the action would show; the action empties the text only,
    // while ClearErrorLog() also sets the count to 0.
    ErrorCount = 3;
    m_form->ClearLogAction()->trigger();
    QVERIFY(m_form->LogLines().isEmpty());
    QCOMPARE(ErrorCount, 3);
    AddErrorToLog("ExitCode: 1", "a", "b", "", 1);
    ClearErrorLog();
    QVERIFY(m_form->LogLines().isEmpty());
    QCOMPARE(ErrorCount, 0);
}

void TestFormErrors::savesTheLogAsUtf8()
{
    QTemporaryDir dir;
    // Letters outside ASCII are in the file name and in the text, so both have to survive the
    // save.
    m_chosenFile = dir.filePath("Größe €.log");
    AddErrorToLog("ExitCode: 1\r\nКонвертация не удалась", "/in/ü.mp4", "/out/ü.ogv", "", 1);
    m_form->SaveLogAction()->trigger();
    // With nothing saved before, the chooser is offered a file in the program's folder.
    QCOMPARE(m_chooserCalls, (QStringList{QDir(GetExeDir()).filePath("kavrinApp_Errors.log"), "Log files (*.log)"}));
    QFile file(m_chosenFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.startsWith("\xEF\xBB\xBF"));
    // The last line ends in a line break too, so splitting gives one empty string more than the
    // log has lines.
    QCOMPARE(QString::fromUtf8(data.mid(3)).split("\r\n"), m_form->LogLines() << QString());
    // The next save starts at the file saved last.
    m_form->SaveLogAction()->trigger();
    QCOMPARE(m_chooserCalls.at(2), m_chosenFile);
}

void TestFormErrors::cancelledSaveWritesNothing()
{
    QTemporaryDir dir;
    AddErrorToLog("ExitCode: 1", "a", "b", "", 1);
    m_form->SaveLogAction()->trigger();
    // Two strings mean that the chooser was asked once.
    QCOMPARE(m_chooserCalls.size(), 2);
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestFormErrors::failedSaveIsReportedAndKeepsLogAndFile()
{
    // Made before the save so that the message it shows is recorded in calls.
    FakePlatformServices platform;
    QTemporaryDir dir;
    m_chosenFile = dir.filePath("old.log");
    QFile old(m_chosenFile);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old log");
    old.close();
    AddErrorToLog("ExitCode: 1", "a", "b", "", 1);
    const QStringList log = m_form->LogLines();
    // The folder becomes read-only while the file keeps its permissions, so no file can be created
    // or replaced in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        const FilePermissionsEnforced enforced;
        // The save fails only if permissions bind this process, so the test stops here when they
        // do not.
        QVERIFY(enforced.active());
        m_form->SaveLogAction()->trigger();
    }
    // Restored before the checks, as the temporary folder could not be removed otherwise.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(platform.calls.size(), 1);
    QCOMPARE(platform.calls.at(0).caption, "Kavrin");
    QVERIFY(platform.calls.at(0).text.contains("old.log"));
    QCOMPARE(m_form->LogLines(), log);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old log"));
}

void TestFormErrors::escapeCloses()
{
    // The window has to be visible first, or the last check would hold without the key doing
    // anything.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
}

void TestFormErrors::styleSetsBorderAndKeepsTheSelectionInThePalette_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<bool>("border");
    QTest::newRow("system look") << "Windows" << true;
    QTest::newRow("dark style") << "Carbon" << false;
    QTest::newRow("light style") << "Luna" << false;
}

// The bottom panel's border shows only under the system look; the memo's unfocused selection keeps
// the focused one's colours of the palette in use, also after the palette changed.
void TestFormErrors::styleSetsBorderAndKeepsTheSelectionInThePalette()
{
    QFETCH(QString, styleName);
    QFETCH(bool, border);
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole application; the guard puts it back even when a failed
    // comparison leaves the function early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QPalette changed = before;
    // Unusual colours, so that a match can only come from the palette set here.
    changed.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    changed.setColor(QPalette::HighlightedText, QColor(0xFE, 0xDC, 0xBA));
    QApplication::setPalette(changed);
    AppParams.StyleName = styleName;
    m_form->SetStyleColors(styleName);
    QCOMPARE(m_form->findChild<QFrame *>("pnBottom")->frameShape(), border ? QFrame::StyledPanel : QFrame::NoFrame);
    const QPalette &memo = m_form->findChild<QPlainTextEdit *>("me")->palette();
    // Inactive is the group used while another window has the focus; it must equal the active one.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(memo.color(group, QPalette::Highlight), QColor(0x12, 0x34, 0x56));
        QCOMPARE(memo.color(group, QPalette::HighlightedText), QColor(0xFE, 0xDC, 0xBA));
    }
}

QTEST_MAIN(TestFormErrors)
#include "tst_formerrors.moc"
