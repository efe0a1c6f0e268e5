/*
 * Builds error records with a fixed time, turns them into lines with ErrorRecordLines and compares
 * those, then writes lines with SaveErrorLog and compares the file byte for byte. initTestCase()
 * runs first and sets the time and the date line that the record tests share.
 */
#include "core/errorlog.h"

#include "base/exceptions.h"
#include "tests/support/filepermissions.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// The error records as log lines and the saved log file.
class TestErrorLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recordLines_data();
    void recordLines();
    void recordsFollowWithoutBlankLine();
    void savesUtf8WithByteOrderMarkAndCrLf();
    void failedSaveKeepsTheOldFile();

private:
    QDateTime m_when;
    QString m_dateLine;
};

void TestErrorLog::initTestCase()
{
    // The short date format depends on the locale, so a fixed one makes the date line the same on
    // every machine.
    QLocale::setDefault(QLocale::c());
    m_when = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    m_dateLine = "Date & Time: " + QLocale().toString(m_when.date(), QLocale::ShortFormat) + " / 05:06:07";
}

void TestErrorLog::recordLines_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QStringList>("tail");

    // Stands before the date when the number isn't 0; the number in it must match the 3 in the
    // rows that use it.
    const QStringList separator{"//" + QString(60, '-'), "", "Error # 3", ""};
    // The error text is split at its line ends, CR LF or LF alone, and one at the very end adds no
    // empty line.
    QTest::newRow("numbered, with parameters")
        << 3 << "-i \"a.mp4\" -c:v libtheora" << "ExitCode: 1\r\nfirst\r\nsecond\r\n" << separator
        << QStringList{"Parameters: -i \"a.mp4\" -c:v libtheora", "", "ExitCode: 1", "first", "second"};
    QTest::newRow("number 0: no separator, starts with the date")
        << 0 << "-y" << "ExitCode: 2" << QStringList()
        << QStringList{"Parameters: -y", "", "ExitCode: 2"};
    QTest::newRow("empty parameters: no line, the empty line stays")
        << 3 << "" << "ExitCode: 1\nLF only" << separator << QStringList{"", "ExitCode: 1", "LF only"};
    // Two empty lines: the one before the error text and the empty text itself.
    QTest::newRow("empty error text") << 0 << "" << "" << QStringList() << QStringList{"", ""};
}

void TestErrorLog::recordLines()
{
    QFETCH(int, number);
    QFETCH(QString, parameters);
    QFETCH(QString, errorText);
    QFETCH(QStringList, head);
    QFETCH(QStringList, tail);
    const TErrorRecord record{errorText, "/in/ä ö.mp4", "/out/\"x\".ogv", parameters, number};
    const QStringList expected = head + QStringList{m_dateLine, "Input file: \"/in/ä ö.mp4\"",
                                                    "Output file: \"/out/\"x\".ogv\""} + tail;
    QCOMPARE(ErrorRecordLines(record, m_when), expected);
}

void TestErrorLog::recordsFollowWithoutBlankLine()
{
    const TErrorRecord first{"ExitCode: 1\r\nlast line\r\n", "a", "b", "p", 1};
    const TErrorRecord second{"ExitCode: 1\r\n", "c", "d", "p", 2};
    const QStringList lines = ErrorRecordLines(first, m_when) + ErrorRecordLines(second, m_when);
    const qsizetype lastOfFirst = lines.indexOf("last line");
    // The next record's separator comes right after the last line, although the error text ended
    // with a line end.
    QCOMPARE(lines.at(lastOfFirst + 1), "//" + QString(60, '-'));
}

void TestErrorLog::savesUtf8WithByteOrderMarkAndCrLf()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("kavrinApp_Errors.log");
    SaveErrorLog({"Error # 1", "Input file: \"/in/Größe €.mp4\"", ""}, fileName);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every entry ends with CR LF, so the empty last entry shows as a second CR LF. The three
    // bytes in front are the UTF-8 byte order mark.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + "Error # 1\r\nInput file: \"/in/Größe €.mp4\"\r\n\r\n");
}

void TestErrorLog::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("old.log");
    SaveErrorLog({"old"}, fileName);
    // Takes away the right to write to the folder, so no file can be created or replaced in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        const FilePermissionsEnforced enforced;
        // A superuser can write despite the folder's rights, and then the save would not fail;
        // this must hold before the exception can be expected.
        QVERIFY(enforced.active());
        QVERIFY_THROWS_EXCEPTION(EFCreateError, SaveErrorLog({"new"}, fileName));
    }
    // Gives the right back, as the temporary folder can't delete its files without it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBFold\r\n"));
}

QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
