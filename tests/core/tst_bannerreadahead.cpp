#include "core/bannerreadahead.h"

#include "core/consolerunner.h"

#include "tests/support/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

#include <signal.h>

namespace {

// What a taker off the user-interface thread gets, as the file adder's readers take it; stopped: the
// taker's stop is raised before it asks.
std::optional<QStringList> takeOnWorker(const QString &ffmpeg, const QString &file, bool stopped = false)
{
    std::optional<QStringList> taken;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        TToolRunStop stop;
        if (stopped)
            stop.Stop();
        const TWorkerRunScope scope(stop);
        taken = TakeBannerReadAhead(ffmpeg, file);
    }));
    thread->start();
    thread->wait();
    return taken;
}

} // namespace

// Banners read ahead with small shell scripts standing in for ffmpeg: a script notes every run in a
// log, prints its arguments as the banner, and may wait or change the file while it "reads".
class TestBannerReadAhead : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    [[nodiscard]] QString path(const QString &name) const { return m_dir.filePath(name); }

    // A stand-in ffmpeg: notes its arguments in runs.log, runs body, prints its arguments, and notes
    // its end in ends.log.
    [[nodiscard]] QString tool(const QString &name, const QString &body = QString()) const
    {
        const QString file = path(name);
        const QString script =
            QStringLiteral("#!/bin/sh\necho \"$*\" >>'%1'\n%2\necho \"banner of $2\"\necho done\necho >>'%3'\n")
                .arg(path(QStringLiteral("runs.log")), body, path(QStringLiteral("ends.log")));
        return WriteTestScript(file, script.toUtf8()) ? file : QString();
    }

    // A body that waits until the test lets the run go on (the file "go" exists), 10 s at most: a
    // taker that waited for the run would then get its banner, which the tests tell apart.
    [[nodiscard]] QString waitsForGo() const
    {
        return QStringLiteral("i=0; while [ ! -e '%1' ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done")
            .arg(path(QStringLiteral("go")));
    }
    void letGo(const QString &name = QStringLiteral("go")) const { QVERIFY(WriteTestFile(path(name), "")); }

    [[nodiscard]] int runCount() const { return int(ReadTestFile(path(QStringLiteral("runs.log"))).count('\n')); }
    [[nodiscard]] int endCount() const { return int(ReadTestFile(path(QStringLiteral("ends.log"))).count('\n')); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(path(QStringLiteral("runs.log")));
        QFile::remove(path(QStringLiteral("ends.log")));
        QFile::remove(path(QStringLiteral("go")));
        QFile::remove(path(QStringLiteral("plan go")));
        QVERIFY(WriteTestFile(path(QStringLiteral("a.mkv")), "media"));
        QVERIFY(WriteTestFile(path(QStringLiteral("b.mkv")), "other media"));
    }

    // A taker gets what a run of its own would give, once; another ffmpeg, another file, a file
    // that changed (during the read or after it) or a tool that cannot run give nothing.
    void takenOnlyWhereARunWouldGiveTheSame_data()
    {
        QTest::addColumn<QString>("body");         // what the read does besides printing
        QTest::addColumn<QString>("askedTool");    // "" for the tool that read
        QTest::addColumn<QString>("askedFile");    // of the fixture folder
        QTest::addColumn<bool>("changeAfter");     // the file changes between the read and the take
        QTest::addColumn<bool>("taken");

        QTest::newRow("the same run") << "" << "" << "a.mkv" << false << true;
        QTest::newRow("another ffmpeg") << "" << "other" << "a.mkv" << false << false;
        QTest::newRow("a file not read") << "" << "" << "b.mkv" << false << false;
        QTest::newRow("changed after the read") << "" << "" << "a.mkv" << true << false;
        QTest::newRow("changed during the read") << "echo more >>\"$2\"" << "" << "a.mkv" << false << false;
        QTest::newRow("killed during the read") << "echo partial; kill -KILL $$" << "" << "a.mkv" << false << false;
        QTest::newRow("ended by a signal it caught") << "echo partial; exit 255" << "" << "a.mkv" << false << false;
    }
    void takenOnlyWhereARunWouldGiveTheSame()
    {
        QFETCH(QString, body);
        QFETCH(QString, askedTool);
        QFETCH(QString, askedFile);
        QFETCH(bool, changeAfter);
        QFETCH(bool, taken);

        const QString ffmpeg = tool(QStringLiteral("ffmpeg"), body);
        const QString other = tool(QStringLiteral("other"));
        const QString file = path(QStringLiteral("a.mkv"));
        TBannerReadAhead readAhead([&] { return TBannerReadPlan{ffmpeg, {file, path(QStringLiteral("missing.mkv"))}}; });
        // A read under way is waited for off the user-interface thread.
        QVERIFY(QTest::qWaitFor([this] { return runCount() == 1; }, 10000));
        if (changeAfter) {
            // Another size: a change that a coarse modification time cannot hide.
            QVERIFY(WriteTestFile(file, "changed media"));
        }
        const std::optional<QStringList> banner =
            takeOnWorker(askedTool.isEmpty() ? ffmpeg : other, path(askedFile));
        QCOMPARE(banner.has_value(), taken);
        if (taken) {
            QStringList own;
            RunConsoleApp(ffmpeg, {QStringLiteral("-i"), file}, own);
            QCOMPARE(*banner, own);
            QVERIFY(!takeOnWorker(ffmpeg, file));
        }
        // The missing file was not read ahead.
        QCOMPARE(runCount(), taken ? 2 : 1);
    }

    void toolThatCannotRunGivesNothing()
    {
        const QString file = path(QStringLiteral("a.mkv"));
        const QString missing = path(QStringLiteral("no-ffmpeg"));
        TBannerReadAhead readAhead([&] { return TBannerReadPlan{missing, {file}}; });
        QVERIFY(!takeOnWorker(missing, file));
    }

    // The window never waits: on the user-interface thread a plan being made or a read under way
    // gives nothing and stays for a taker that may wait; a finished read is taken there too.
    void userInterfaceThreadTakesOnlyAFinishedRead()
    {
        const QString ffmpeg = tool(QStringLiteral("ffmpeg"), waitsForGo());
        const QString file = path(QStringLiteral("a.mkv"));
        const QString second = path(QStringLiteral("b.mkv"));
        TBannerReadAhead readAhead([&] {
            for (int waited = 0; waited < 1000 && !QFileInfo::exists(path(QStringLiteral("plan go"))); ++waited)
                QThread::msleep(10);
            return TBannerReadPlan{ffmpeg, {file, second}};
        });
        // Whatever fails below, the plan ends, so that the read ahead's end does not wait for it.
        const auto planEnds = qScopeGuard([this] { letGo(QStringLiteral("plan go")); });
        QVERIFY(!TakeBannerReadAhead(ffmpeg, file));
        letGo(QStringLiteral("plan go"));
        QVERIFY(QTest::qWaitFor([this] { return runCount() == 2; }, 10000));
        QVERIFY(!TakeBannerReadAhead(ffmpeg, file));
        letGo();
        QVERIFY(takeOnWorker(ffmpeg, file));
        QVERIFY(QTest::qWaitFor([&] { return TakeBannerReadAhead(ffmpeg, second).has_value(); }, 10000));
        QCOMPARE(runCount(), 2);
    }

    // A taker whose stop is raised does not wait; the read is gone with it.
    void stoppedTakerDoesNotWait()
    {
        const QString ffmpeg = tool(QStringLiteral("ffmpeg"), waitsForGo());
        const QString file = path(QStringLiteral("a.mkv"));
        TBannerReadAhead readAhead([&] { return TBannerReadPlan{ffmpeg, {file}}; });
        QVERIFY(QTest::qWaitFor([this] { return runCount() == 1; }, 10000));
        QVERIFY(!takeOnWorker(ffmpeg, file, true));
        QCOMPARE(endCount(), 0);
        letGo();
        QVERIFY(!takeOnWorker(ffmpeg, file));
    }

    // The read ahead's end kills the reads under way and waits for them: no tool outlives it.
    void endKillsTheReadsUnderWay()
    {
        const QString pids = path(QStringLiteral("pids"));
        const QString ffmpeg = tool(QStringLiteral("ffmpeg"), QStringLiteral("echo $$ >>'%1'\nexec sleep 30").arg(pids));
        QElapsedTimer timer;
        {
            TBannerReadAhead readAhead(
                [&] { return TBannerReadPlan{ffmpeg, {path(QStringLiteral("a.mkv")), path(QStringLiteral("b.mkv"))}}; });
            QVERIFY(QTest::qWaitFor([&] { return ReadTestFile(pids).count('\n') == 2; }, 10000));
            timer.start();
        }
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        for (const QByteArray &pid : ReadTestFile(pids).split('\n'))
            if (!pid.isEmpty())
                QVERIFY2(::kill(pid.toInt(), 0) != 0, pid.constData());
        QVERIFY(!takeOnWorker(ffmpeg, path(QStringLiteral("a.mkv"))));
    }
};

QTEST_GUILESS_MAIN(TestBannerReadAhead)
#include "tst_bannerreadahead.moc"
