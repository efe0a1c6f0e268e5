/*
 * Builds conversion scripts with TConversionScript and checks them in two ways: as text, line for
 * line, and by letting /bin/sh run a saved one. A script is put together in a fixed order: the
 * ffmpeg path, then for each file its heading and commands, then Finish() for the closing wait.
 * The remaining tests are about SaveToFile, which must return false and leave things as they were
 * when its target cannot take a script.
 */
#include "app/conversion/scriptexport.h"
#include "core/commandline.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The shell script of a conversion: its lines, its quoting as the shell reads it back, the file.
class TestScriptExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two files of two passes each, line for line.
    void linesOfTwoFiles()
    {
        TConversionScript script;
        script.SetFFmpeg(QStringLiteral("/usr/bin/ffmpeg"));
        script.AddFile(1);
        script.AddCommand({"-y", "-i", "/v/a.mkv", "-pass", "1", "/v/a.ogv"});
        script.AddCommand({"-y", "-i", "/v/a.mkv", "-pass", "2", "/v/a.ogv"});
        script.AddFile(2);
        script.AddCommand({"-y", "-i", "/v/b c.mkv", "-pass", "1", "/v/b c.ogv"});
        script.AddCommand({"-y", "-i", "/v/b c.mkv", "-pass", "2", "/v/b c.ogv"});
        script.Finish();
        // The path of ffmpeg is stored once in a variable, and every command uses it in double
        // quotes. An empty line precedes each heading and the closing wait. Arguments are quoted
        // only where needed: /v/a.mkv stays bare, while '/v/b c.mkv' has a blank.
        const QString rem = QStringLiteral("# ///////////////////////////////// file %1 /////////////////////////////////");
        const QStringList expected{
            "#!/bin/sh",
            "ffmpeg=/usr/bin/ffmpeg",
            "",
            rem.arg(1),
            "\"$ffmpeg\" -y -i /v/a.mkv -pass 1 /v/a.ogv",
            "\"$ffmpeg\" -y -i /v/a.mkv -pass 2 /v/a.ogv",
            "",
            rem.arg(2),
            "\"$ffmpeg\" -y -i '/v/b c.mkv' -pass 1 '/v/b c.ogv'",
            "\"$ffmpeg\" -y -i '/v/b c.mkv' -pass 2 '/v/b c.ogv'",
            "",
            "printf 'Press Enter to continue . . . '; read -r answer",
        };
        QCOMPARE(script.Lines(), expected);
        QCOMPARE(script.Text(), (expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    void shellGetsTheArgumentsBack_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("quotes") << QStringLiteral("it's \"so\"");
        QTest::newRow("dollar") << QStringLiteral("$HOME ${x} $(id)");
        QTest::newRow("backticks") << QStringLiteral("`id`");
        QTest::newRow("semicolon") << QStringLiteral("a; rm -rf b");
        QTest::newRow("percent") << QStringLiteral("100% %ffmpeg%");
        QTest::newRow("leading dash") << QStringLiteral("-x");
        QTest::newRow("newline") << QStringLiteral("two\nlines");
        QTest::newRow("glob and tilde") << QStringLiteral("~/*.mkv [a]");
        QTest::newRow("non-ASCII") << QStringLiteral("Ünïcødé файл");
        QTest::newRow("empty") << QString();
    }
    // The shell runs the script's command with exactly the arguments given (the "ffmpeg" here prints
    // them), and the wait at the end takes the Enter fed to it.
    void shellGetsTheArgumentsBack()
    {
        QFETCH(QString, argument);
        QTemporaryDir dir;
        // The blank in the name also tests the quoting of the path given to SetFFmpeg.
        const QString printer = dir.filePath(QStringLiteral("print args"));
        {
            QFile file(printer);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Angle brackets mark where each argument begins and ends, so one that was split or
            // joined with its neighbour would show.
            file.write("#!/bin/sh\nfor a; do printf '<%s>' \"$a\"; done\n");
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        TConversionScript script;
        script.SetFFmpeg(printer);
        script.AddFile(1);
        script.AddCommand({QStringLiteral("-i"), argument, QStringLiteral("end")});
        script.Finish();
        const QString fileName = dir.filePath(QStringLiteral("convert.sh"));
        QVERIFY(script.SaveToFile(fileName));
        QVERIFY(QFileInfo(fileName).permissions().testFlag(QFile::ExeOwner));
        QVERIFY(QFileInfo(fileName).permissions().testFlag(QFile::ExeOther));

        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {fileName});
        // Answers the script's closing read. Closing the channel afterwards means a further read
        // would meet the end of input and not wait.
        shell.write("\n");
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished(10000));
        // The script's status is that of its last command, read, which succeeds only if it got a
        // line. So 0 also shows that the Enter was taken.
        QCOMPARE(shell.exitCode(), 0);
        const QString printed = QString::fromUtf8(shell.readAllStandardOutput());
        // The printer writes no newline, so the prompt follows directly after the last bracket.
        QCOMPARE(printed, QStringLiteral("<-i><%1><end>Press Enter to continue . . . ").arg(argument));
    }

    // A script that cannot be written is reported, and no folder is made for it.
    void saveFailsInAMissingFolder()
    {
        QTemporaryDir dir;
        TConversionScript script;
        QVERIFY(!script.SaveToFile(dir.filePath(QStringLiteral("missing/convert.sh"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    }

    // A pipe in the script's place, or at the end of a link there, is left alone and the save fails.
    void saveLeavesAPipeAlone_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("pipe") << false;
        QTest::newRow("link to a pipe") << true;
    }
    void saveLeavesAPipeAlone()
    {
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString fileName = throughLink ? dir.filePath(QStringLiteral("convert.sh")) : fifo;
        if (throughLink)
            QVERIFY(QFile::link(fifo, fileName));
        TConversionScript script;
        // Opening a pipe for writing normally blocks until someone reads from it, and here nobody
        // does, so it matters that this call returns at all.
        QVERIFY(!script.SaveToFile(fileName));
        // The link must still be a link, not a regular file put in its place.
        QCOMPARE(QFileInfo(fileName).isSymLink(), throughLink);
        QVERIFY(QFileInfo::exists(fifo) && !QFileInfo(fifo).isFile());
    }
};

// No widgets are used, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TestScriptExport)
#include "tst_scriptexport.moc"
