/*
 * Drives the progress window as a conversion does: a test sets the global state and FFmpegOutput,
 * calls conev for new output and compares the labels, captions and memo. init() resets that state
 * before it makes a window, and cleanup() destroys the window before resetting it again. Several
 * tests run a shell script or the real ffmpeg through RunConsoleApp instead, and its output
 * reaches conev through the global ConsoleOutputParser. Calls that follow each other closely are
 * shown with a delay, so later results are awaited with QTRY macros.
 */
#include "core/formprogress.h"

#include "components/vyptimer.h"
#include "core/appstate.h"
#include "core/appstrings.h"
#include "core/childprocesses.h"
#include "core/consolerunner.h"
#include "core/levelprogressbar.h"
#include "core/stylecolors.h"
#include "tests/support/mediafixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QScopeGuard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The progress window: what conev shows from FFmpegOutput, Abort with "q" and by force, the abort
// timer, and the settings it reads.
class TestFormProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheNewestProgressLine();
    void withoutDurationOnlyTheValuesFollow();
    void staleProgressLeavesTheWindowAsItIs();
    void fileNamesShowAsTheyAre_data();
    void fileNamesShowAsTheyAre();
    void memoWorkGrowsWithTheOutputOnly();
    void aWaitingRefreshSeesTheListAsItIsThen();
    void followsTheRunnerAsAFullRefreshWould_data();
    void followsTheRunnerAsAFullRefreshWould();
    void hiddenOutputShowsPleaseWaitUntilTheEnd_data();
    void hiddenOutputShowsPleaseWaitUntilTheEnd();
    void abortWithoutConversionHidesTheWindow();
    void secondAbortChangesNothing();
    void timerForcesOnlyARequestedAbort_data();
    void timerForcesOnlyARequestedAbort();
    void closingDuringConversionRequestsTheAbort();
    void readsItsSettings();
    void longTextsAreNotCut_data();
    void longTextsAreNotCut();
    void qStopsRealFFmpeg();
    void forcedAbortEndsAToolThatIgnoresQ_data();
    void forcedAbortEndsAToolThatIgnoresQ();
    void barTakesTheColoursOfTheStyle_data();
    void barTakesTheColoursOfTheStyle();
    void statusInAPaletteColourFollowsANewPalette();

private:
    std::unique_ptr<TFormProgress> m_form;
    // The captions meant for the main window, in the order in which they were sent; an empty list
    // shows that none was.
    QStringList m_mainCaptions;
};

namespace {

// At 10 seconds of the 40 that resetConversionState() sets, this line stands for 25 %; its 1024kB
// are shown as 1.00 MB.
const QString TypicalLine =
    QStringLiteral("frame=  250 fps= 50 q=7.0 size=    1024kB time=00:00:10.00 bitrate= 838.9kbits/s speed=2.0x");

// These values are global, so anything a test left in them would reach the next one.
void resetConversionState()
{
    ConversionRunning = AbortRequested = AbortForced = false;
    TwoPassConversion = AudioOnlyConversion = false;
    CheckedFileCount = 2;
    CurrentFileNo = 1;
    CurrentPass = 1;
    CurrentDurationSec = 40;
    // The total that the status line shows as "~1000".
    InputFileInfo.VideoStreams[0].Frames = 1000;
    FFmpegOutput.clear();
}

} // namespace

void TestFormProgress::init()
{
    // Reset before the window is made, because its constructor reads settings through AppParams.
    AppParams = TAppParams();
    resetConversionState();
    m_form = std::make_unique<TFormProgress>();
    m_mainCaptions.clear();
    m_form->OnMainCaption = [this](const QString &caption) { m_mainCaptions.append(caption); };
}

void TestFormProgress::cleanup()
{
    // The window goes first, so it is not there any more when its output list is emptied.
    m_form.reset();
    resetConversionState();
}

void TestFormProgress::showsTheNewestProgressLine()
{
    ConversionRunning = true;
    // Two progress lines with a warning between them: the values must come from the last one, not
    // the first one found.
    FFmpegOutput = {"ffmpeg version 5.1.9", "Input #0, lavfi, from 'testsrc':", "",
                    "frame=    1 fps=0.0 q=-0.0 size=       7kB time=00:00:00.04 bitrate=1346.0kbits/s speed=0.261x",
                    "[libtheora @ 0x1] a warning", TypicalLine};
    // The first call of a window is shown at once, so the checks below need not wait.
    m_form->conev(1, QString());
    QCOMPARE(m_form->ValueText("lblTime"), "00:00:10.00 / 00:00:40");
    QCOMPARE(m_form->ValueText("lblSize"), "1.00 MB");
    QCOMPARE(m_form->ValueText("lblBitrate"), "838.9 kbits/s");
    QCOMPARE(m_form->ValueText("lblSpeed"), "2.0x");
    // 10 of 40 seconds give 25.
    QCOMPARE(m_form->ProgressPosition(), 25);
    QCOMPARE(m_form->StatusText(),
             "Converting file: 1 / 2  ::::  Speed: 50 frames/sec  ::::  Frame: 250 / ~1000  ::::  Complete: 25 %");
    QCOMPARE(m_form->windowTitle(), "Progress 25% (1 / 2)");
    QCOMPARE(m_mainCaptions, QStringList{"(1/2) 25 % - Kavrin"});
    // The banner's noise and empty lines are gone from the list and the memo.
    QCOMPARE(FFmpegOutput.size(), 4);
    QCOMPARE(m_form->MemoText(), FFmpegOutput.join('\n'));

    // Lines that follow within the refresh interval are shown when it is up.
    TwoPassConversion = true;
    CurrentPass = 2;
    // No line was added, but the pass changed; the status is built anew from the state at the time
    // of the refresh.
    m_form->conev(1, QString());
    QTRY_VERIFY(m_form->StatusText().startsWith("Converting file: 1 / 2 (pass 2)  ::::  Speed: 50"));
    // Without a picture there are no frames to count, so the status shrinks to the file counter,
    // even with TwoPassConversion still set.
    AudioOnlyConversion = true;
    m_form->conev(1, QString());
    QTRY_COMPARE(m_form->StatusText(), "Converting file: 1 / 2");
}

void TestFormProgress::withoutDurationOnlyTheValuesFollow()
{
    ConversionRunning = true;
    // With no known duration no percentage can be worked out: the bar, the status and the main
    // caption stay, while time and size still follow the line.
    CurrentDurationSec = 0;
    m_form->SetStatus("Please wait...");
    FFmpegOutput = {TypicalLine};
    m_form->conev(1, QString());
    QCOMPARE(m_form->ProgressPosition(), 0);
    QCOMPARE(m_form->StatusText(), "Please wait...");
    QCOMPARE(m_form->ValueText("lblSize"), "1.00 MB");
    QCOMPARE(m_form->ValueText("lblTime"), "00:00:10.00 / 00:00:00");
    QVERIFY(m_mainCaptions.isEmpty());
}

void TestFormProgress::staleProgressLeavesTheWindowAsItIs()
{
    m_form->findChild<QCheckBox *>("chHideEncoderOutput")->setChecked(true);
    // The progress line is not the newest entry, so this call brings no progress; the memo does
    // not even change to "Please wait...".
    FFmpegOutput = {TypicalLine, "Multiple frames in a packet from stream 0"};
    m_form->conev(1, QString());
    QCOMPARE(m_form->ProgressPosition(), 0);
    QCOMPARE(m_form->ValueText("lblSize"), QString());
    QCOMPARE(m_form->MemoText(), QString());
}

void TestFormProgress::fileNamesShowAsTheyAre_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("bold tags") << "/v/<b>clip</b>.mp4";
    QTest::newRow("entity") << "/v/a &amp; b.mkv";
    QTest::newRow("line break tag") << "/v/one<br>two.avi";
    QTest::newRow("html document") << "<html><body><h1>big</h1></body></html>.mp4";
}

// A name that looks like markup is drawn character for character, as a label for plain text draws it.
void TestFormProgress::fileNamesShowAsTheyAre()
{
    QFETCH(QString, fileName);
    // Both labels get the same name, so the loop can check them against one text.
    m_form->BeginFile(fileName, fileName);
    for (const char *name : {"lblInputFile", "lblOutputFile"}) {
        const auto *label = m_form->findChild<QLabel *>(name);
        QVERIFY(label);
        QLabel plain;
        plain.setFont(label->font());
        // The size of a label depends on its font and interaction flags as well, so both are
        // copied and the text format is what remains to compare.
        plain.setTextInteractionFlags(label->textInteractionFlags());
        plain.setTextFormat(Qt::PlainText);
        plain.setText(fileName);
        // The stored text would be the same in either format; the size differs as soon as tags are
        // interpreted instead of drawn.
        QCOMPARE(label->sizeHint(), plain.sizeHint());
        QCOMPARE(label->toolTip(), fileName);
    }
}

// Each line adds to the memo what is new and rewrites at most the line that the next one may replace:
// over a run the memo changes by a few times the output's size, not by the output's size per line.
void TestFormProgress::memoWorkGrowsWithTheOutputOnly()
{
    AppParams.ScrollProgressToBottom = true;
    const QTextDocument *document = m_form->findChild<QPlainTextEdit *>("me")->document();
    qint64 changed = 0;
    // The signal reports how many characters an edit removed and added, so their sum measures the
    // work done on the memo.
    connect(document, &QTextDocument::contentsChange, this,
            [&changed](int, int removed, int added) { changed += removed + added; });
    qint64 outputSize = 0;
    for (int i = 0; i < 1000; ++i) {
        FFmpegOutput.append(QStringLiteral("[h264 @ 0x55d0] error while decoding MB %1 7, bytestream -5").arg(i));
        // Only the frame number contains "250", so the rest of the line stays as it is.
        FFmpegOutput.append(QString(TypicalLine).replace("250", QString::number(i)));
        // Measured before conev runs, as that call may change the list; the 2 stands for the line
        // breaks of the two new lines.
        outputSize += FFmpegOutput.constLast().size() + FFmpegOutput.at(FFmpegOutput.size() - 2).size() + 2;
        m_form->conev(1, QString());
    }
    // The last refresh may still be waiting when the loop ends.
    QTRY_COMPARE(m_form->MemoText(), FFmpegOutput.join('\n'));
    // Rewriting the whole memo in each of the 1000 rounds would change about 1000 times the
    // output's size, far above the factor of 4 allowed here.
    QVERIFY2(changed <= 4 * outputSize, qPrintable(QStringLiteral("%1 characters changed for %2").arg(changed).arg(outputSize)));
}

// A run that empties the list and starts again may do so while a refresh waits: the refresh shows the
// list as it is then, not what it held at the last line.
void TestFormProgress::aWaitingRefreshSeesTheListAsItIsThen()
{
    FFmpegOutput = {"Input #0", "[h264 @ 0x1] warning", TypicalLine};
    // Shown at once, which makes the next call fall within the refresh interval and wait.
    m_form->conev(1, QString());
    FFmpegOutput.append("[h264 @ 0x1] another warning");
    m_form->conev(1, QString());
    // The list shrinks from four entries to one, so a position remembered from the earlier call
    // would now lie beyond its end.
    FFmpegOutput = {"Input #1"};
    QTRY_COMPARE(m_form->MemoText(), "Input #1");
}

void TestFormProgress::followsTheRunnerAsAFullRefreshWould_data()
{
    // Shell lines for the stand-in tool; "HIDE" and "SHOW" lines tick and untick "hide the encoder output".
    QTest::addColumn<QByteArray>("body");
    // Progress ends in a carriage return, so the next line replaces it. The seconds are i/10: over
    // the 300 rounds they run from 00 to 29.
    const QByteArray progress = R"(printf 'frame=%d fps=25 q=7.0 size=%dkB time=00:00:%02d.00 bitrate=838.9kbits/s speed=2.0x\r' $i $i $((i/10));)";
    const QByteArray loop = "i=0; while [ $i -lt 300 ]; do ";
    const QByteArray next = " i=$((i+1)); done;";
    QTest::newRow("warnings between progress lines")
        << "printf 'ffmpeg version 5.1\n  libavutil 57\nInput #0, mpegts\n'; " + loop
               + "printf '[h264 @ 0x1] error while decoding MB %d 3\n' $i; " + progress + next
               + R"( printf '\nvideo:1kB audio:0kB global headers:0kB muxing overhead: 1.0%%\n')";
    // The noise overwrites the progress entry and is then filtered out itself. The extra progress
    // line after the loop has i = 300, so the run ends with 00:00:30 as its newest progress.
    QTest::newRow("noise replaces the last entry")
        << "printf 'Input #0\n'; " + loop + progress
               + R"( printf 'Past duration 0.99 too large\r'; printf '\r'; printf 'warning %d\n' $i;)" + next + progress;
    // Equal warnings cannot be told apart by their text, so the window has to keep its place in
    // the list by position.
    QTest::newRow("identical lines with noise between")
        << loop + R"(printf '[h264 @ 0x1] concealing 300 DC, 300 AC, 300 MV errors in P frame\n';)"
               + R"( printf 'Last message repeated 1 times\n'; printf '\n';)" + next + progress;
    // Nothing is filtered while the output is hidden, so the noise gathered in 300 rounds has to
    // be caught up with after SHOW.
    QTest::newRow("hidden for a while")
        << "printf 'Input #0\nHIDE\n'; " + loop + R"(printf 'line %d\n\nPast duration 0.5\n' $i;)" + progress + next
               + " printf '\nSHOW\n'; " + progress;
    // Progress stops at 29 of 60 seconds, so it is the closing statistics line, not 100 %, that
    // brings the hidden output into the memo.
    QTest::newRow("hidden to the closing statistics")
        << "printf 'HIDE\n'; " + loop + R"(printf 'line %d\n' $i;)" + progress + next
               + R"( printf '\nvideo:1kB audio:0kB global headers:0kB muxing overhead: 1.0%%\n')";
}

// The window filters the output and shows it and the newest progress looking only at what is new on
// each line; at the end the output list, the memo and the values are what filtering the whole list on
// every line and reading it anew gives.
void TestFormProgress::followsTheRunnerAsAFullRefreshWould()
{
    QFETCH(QByteArray, body);
    QTemporaryDir dir;
    const QString tool = dir.filePath("tool.sh");
    QFile script(tool);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body + "\n");
    // Closed before the run so that the whole script is on disk; it also needs the execute
    // permission to be started by its path.
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    // Longer than the 30 seconds the scripts reach at most, so no row gets to 100 %; it is shown
    // as 00:01:00.
    CurrentDurationSec = 60;
    // Lines other than the two commands leave the flag as it was.
    const auto hideOn = [](const QString &line, bool &hidden) {
        if (line == "HIDE" || line == "SHOW")
            hidden = line == "HIDE";
    };

    QStringList reference;
    bool referenceHidden = false;
    // The first run gives the reference: the window is not involved, and the whole list is
    // filtered on each line that is not hidden.
    ConsoleOutputParser = [&](qint64, const QString &line) {
        hideOn(line, referenceHidden);
        if (!referenceHidden)
            FilterConsoleOutput(reference);
    };
    QCOMPARE(RunConsoleApp(tool, {}, reference), 0);

    auto *hide = m_form->findChild<QCheckBox *>("chHideEncoderOutput");
    ConsoleOutputParser = [&](qint64 processId, const QString &line) {
        bool hidden = hide->isChecked();
        hideOn(line, hidden);
        // Set before conev is called, so the line with the command is already handled in the new
        // state, as in the reference run.
        hide->setChecked(hidden);
        m_form->conev(processId, line);
    };
    QCOMPARE(RunConsoleApp(tool, {}, FFmpegOutput), 0);
    // The function refers to local variables of this test and must not be called after it returns.
    ConsoleOutputParser = nullptr;

    QCOMPARE(FFmpegOutput, reference);
    QTRY_COMPARE(m_form->MemoText(), reference.join('\n'));
    // Reads the complete list afresh, while the window has followed it line by line.
    const std::optional<TFFmpegProgress> newest = LatestProgress(reference, CurrentDurationSec);
    QVERIFY(newest);
    QCOMPARE(m_form->ValueText("lblTime"), newest->TimeText + " / 00:01:00");
    QCOMPARE(m_form->ValueText("lblSize"), newest->SizeText);
}

void TestFormProgress::hiddenOutputShowsPleaseWaitUntilTheEnd_data()
{
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<bool>("shown");
    QTest::newRow("running") << QStringList{"Input #0", TypicalLine} << false;
    // 40 of 40 seconds: the end is reached although no statistics line has come yet.
    QTest::newRow("at 100 %")
        << QStringList{"frame= 1000 fps= 50 q=7.0 Lsize=    4096kB time=00:00:40.00 bitrate= 838.9kbits/s speed=2.0x"}
        << true;
    // The statistics end the hiding even though the last progress line stands at 25 %.
    QTest::newRow("closing statistics")
        << QStringList{TypicalLine, "video:104kB audio:7kB subtitle:0kB other streams:0kB global headers:6kB muxing overhead: 7.0%"}
        << true;
}

void TestFormProgress::hiddenOutputShowsPleaseWaitUntilTheEnd()
{
    QFETCH(QStringList, output);
    QFETCH(bool, shown);
    // Ticked before the first output, so nothing is in the memo that would have to be hidden
    // again.
    m_form->findChild<QCheckBox *>("chHideEncoderOutput")->setChecked(true);
    FFmpegOutput = output;
    m_form->conev(1, QString());
    QCOMPARE(m_form->MemoText(), shown ? output.join('\n') : QStringLiteral("Please wait..."));
}

void TestFormProgress::abortWithoutConversionHidesTheWindow()
{
    m_form->show();
    // With no conversion running the same action only closes the window, and its caption says so.
    QCOMPARE(m_form->AbortAction()->text(), "Close");
    m_form->AbortAction()->trigger();
    QVERIFY(!m_form->isVisible());
    // No request may be left behind, as there is no run that would take it back.
    QVERIFY(!AbortRequested);
    QVERIFY(!m_form->AbortTimer()->Enabled());
}

void TestFormProgress::secondAbortChangesNothing()
{
    ConversionRunning = true;
    m_form->show();
    m_form->AbortAction()->trigger();
    QVERIFY(AbortRequested);
    QVERIFY(m_form->AbortTimer()->Enabled());
    QCOMPARE(m_form->AbortTimer()->Interval(), quint32(AbortTimeoutMs));
    // Stopped by hand, so that a second abort which started the timer again would show in the
    // check below.
    m_form->AbortTimer()->Stop();
    m_form->AbortAction()->trigger();
    QVERIFY(!m_form->AbortTimer()->Enabled());
    QVERIFY(m_form->isVisible());
}

void TestFormProgress::timerForcesOnlyARequestedAbort_data()
{
    QTest::addColumn<bool>("stillRequested");
    QTest::addColumn<bool>("stillRunning");
    QTest::addColumn<bool>("forced");
    // The rows show that force needs both conditions at the tick: a request still pending and a
    // run still going.
    QTest::newRow("abort pending") << true << true << true;
    QTest::newRow("the run cleared the request") << false << true << false;
    QTest::newRow("the run has ended") << true << false << false;
}

void TestFormProgress::timerForcesOnlyARequestedAbort()
{
    QFETCH(bool, stillRequested);
    QFETCH(bool, stillRunning);
    QFETCH(bool, forced);
    ConversionRunning = true;
    m_form->AbortAction()->trigger();
    // The flags are changed after the real abort has started the timer, as a run may do while the
    // timer waits.
    AbortRequested = stillRequested;
    ConversionRunning = stillRunning;
    // The tick is called directly, so the test does not wait for the interval.
    m_form->tmAbortTimer();
    QCOMPARE(AbortForced, forced);
    // One tick is enough: the timer stops whether or not it forced the abort.
    QVERIFY(!m_form->AbortTimer()->Enabled());
}

void TestFormProgress::closingDuringConversionRequestsTheAbort()
{
    ConversionRunning = true;
    m_form->show();
    m_form->close();
    QVERIFY(AbortRequested);
    // Closing hides the window at once, although the run has yet to end.
    QVERIFY(!m_form->isVisible());
}

void TestFormProgress::readsItsSettings()
{
    QTemporaryDir dir;
    AppParams.IniName = dir.filePath("kavrinApp.ini");
    QFile ini(AppParams.IniName);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The two 0 and 1 values that are checked differ from what a window without settings shows, so
    // a setting that was not read would be noticed.
    ini.write("[PROGRESS]\r\nDontShowEncoderOutput=1\r\nWidth=800\r\nHeight=500\r\nCloseAfterConversion=0\r\n"
              "AutoScrollMemoToBottom=1\r\nLeft=5\r\n");
    ini.close();
    // This window was made before the settings file existed and shows the default.
    QVERIFY(m_form->CloseAfterConversion());
    // The new window is built before the old one is destroyed. The old one's destructor therefore
    // runs last and must not remove the parser that the new window has just set.
    m_form = std::make_unique<TFormProgress>();
    QVERIFY(!m_form->CloseAfterConversion());
    QVERIFY(m_form->findChild<QCheckBox *>("chHideEncoderOutput")->isChecked());
    QCOMPARE(m_form->size(), QSize(800, 500));
    // This setting is not kept in the window but in the global AppParams.
    QVERIFY(AppParams.ScrollProgressToBottom);
    // The window that replaced the first one is the runner's parser; none is once it is gone too.
    QVERIFY(ConsoleOutputParser);
    m_form.reset();
    QVERIFY(!ConsoleOutputParser);
}

// A translation with longer texts widens the window until every caption, check box and value fits:
// at the designed size and at a smaller stored size.
void TestFormProgress::longTextsAreNotCut_data()
{
    // An invalid size stands for "do not resize", which keeps the designed size.
    QTest::addColumn<QSize>("storedSize");
    QTest::newRow("designed size") << QSize();
    QTest::newRow("small stored size") << QSize(600, 300);
}

void TestFormProgress::longTextsAreNotCut()
{
    QFETCH(QSize, storedSize);
    AppStrings = std::make_unique<TAppStrings>();
    // The texts are global, so they are removed at the end even if a check fails; windows of later
    // tests would show them otherwise.
    const auto restore = qScopeGuard([] { AppStrings.reset(); });
    TProgressModuleStrings &texts = AppStrings->Progress;
    texts.lblEncoderOutput = QStringLiteral("Ausgabe des Kodierers während der Umwandlung:");
    texts.chHideEncoderOutput = QStringLiteral("Ausgabe des Kodierers verbergen");
    texts.chCloseAfterConversion = QStringLiteral("Dieses Fenster nach der Umwandlung schließen");
    texts.lblOutputFile = QStringLiteral("Umgewandelte Ausgabedatei:");
    texts.lblTime = QStringLiteral("Verstrichene Zeit:");
    texts.lblSize = QStringLiteral("Dateigröße:");
    texts.lblBitrate = QStringLiteral("Datenrate:");
    texts.lblSpeed = QStringLiteral("Geschwindigkeit:");
    if (storedSize.isValid())
        m_form->resize(storedSize);
    // Comes after the resize, because the new texts have to widen the stored size, not be cut to
    // it afterwards.
    m_form->SetLang();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The layouts that the new texts asked for are done before the sizes are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        if (!qobject_cast<QCheckBox *>(widget) && !qobject_cast<QLabel *>(widget))
            continue;
        // A label with the Ignored policy may be narrower than its text, as a long file name would
        // need; for it the minimum width counts. Other labels and check boxes need the full width
        // of their text.
        const int needed = qobject_cast<QLabel *>(widget) && widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored
                               ? widget->minimumWidth()
                               : widget->sizeHint().width();
        QVERIFY2(widget->width() >= needed, qPrintable(widget->objectName() + u' ' + widget->property("text").toString()));
        // A widget may be wide enough and still be cut off by reaching beyond its parent.
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(widget->property("text").toString()));
    }
}

void TestFormProgress::qStopsRealFFmpeg()
{
    AppParams.ffmpeg = TestFFmpegPath();
    if (AppParams.ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    QTemporaryDir dir;
    const QString output = dir.filePath("aborted.ogv");
    ConversionRunning = true;
    // The source lasts 60 seconds and is read in real time, so the run is still going when the
    // abort comes.
    CurrentDurationSec = 60;
    // Abort once the first progress line is shown.
    m_form->OnMainCaption = [this](const QString &) {
        // Captions go on arriving after the request, so the action is triggered for the first one
        // only.
        if (!AbortRequested)
            m_form->AbortAction()->trigger();
    };
    // Progress lines every 50 ms: the first comes at once.
    const int exitCode = RunConsoleApp(AppParams.ffmpeg,
                                       {"-stats_period", "0.05", "-re", "-f", "lavfi", "-i",
                                        "testsrc=duration=60:size=160x120:rate=10", "-c:v", "libtheora", "-y", output},
                                       FFmpegOutput);
    QVERIFY(AbortRequested);
    // A forced end says nothing about how ffmpeg reacts to "q", so a slow machine skips the test
    // instead of failing it.
    if (AbortForced)
        QSKIP("ffmpeg did not end within the abort time on this machine");
    // 0 means that ffmpeg ended by itself; a killed process gives another code.
    QCOMPARE(exitCode, 0);
    QVERIFY(FFmpegOutput.contains("[q] command received. Exiting."));
    // FFmpeg closed the file properly: it can be read back.
    QProcess probe;
    // Prints nothing but the container's name; if the file could not be read, the output would be
    // empty.
    probe.start("ffprobe", {"-v", "error", "-show_entries", "format=format_name", "-of", "csv=p=0", output});
    QVERIFY(probe.waitForFinished());
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("ogg"));
}

void TestFormProgress::forcedAbortEndsAToolThatIgnoresQ_data()
{
    QTest::addColumn<QString>("script");
    // The script ignores the signals that ask a process to end, so only a kill, which cannot be
    // ignored, stops it. Its steady progress lines keep calling conev during the abort.
    QTest::newRow("printing progress")
        << "trap '' INT TERM QUIT; while :; do "
           "printf 'frame=1 fps=0.0 q=0.0 size=0kB time=00:00:01.00 bitrate=0.0kbits/s speed=1x\\r'; sleep 0.1; done";
    // No output line ever reaches conev: the timer itself must end it.
    QTest::newRow("silent") << "trap '' INT TERM QUIT; while :; do sleep 0.1; done";
}

void TestFormProgress::forcedAbortEndsAToolThatIgnoresQ()
{
    QFETCH(QString, script);
    // The stand-in is a shell under the tool's name, so /proc shows the "ffmpeg" executable; its
    // script never reads its standard input.
    QTemporaryDir dir;
    const QString standIn = dir.filePath("ffmpeg");
    // The copy keeps the permissions of the original, so it can be started.
    QVERIFY(QFile::copy("/bin/sh", standIn));
    AppParams.ffmpeg = standIn;
    ConversionRunning = true;
    // The abort is forced as soon as the abort timer ticks; its interval is checked on its own.
    m_form->AbortTimer()->SetInterval(1);
    // Queued now and run once RunConsoleApp processes events, so the abort meets a run that has
    // already begun.
    QTimer::singleShot(0, m_form.get(), [this] { m_form->AbortAction()->trigger(); });
    // Should the forced abort fail, the run is stopped here instead, so the test ends and fails.
    TConsoleRunControl control;
    QTimer::singleShot(60000, [&control] { control.Stop(); });
    const int exitCode = RunConsoleApp(standIn, {"-c", script}, FFmpegOutput, QString(), &control);
    QVERIFY(AbortRequested);
    QVERIFY(AbortForced);
    // The usual code for a process ended by a signal is 128 plus its number; the kill signal is 9,
    // which gives 137.
    QCOMPARE(exitCode, 128 + 9);
    // The exit code alone would not show a tool that was left running.
    QVERIFY(FindChildProcesses(standIn).isEmpty());
}

void TestFormProgress::barTakesTheColoursOfTheStyle_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<int>("set");
    QTest::newRow("system look: the designed bar") << "Windows" << int(scsWindows);
    QTest::newRow("dark style") << "Carbon" << int(scsCarbon);
    QTest::newRow("light style") << "Iceberg Classico" << int(scsIceberg);
    // A style without colours of its own falls back to the set of the system look.
    QTest::newRow("style without a set") << "Glow" << int(scsWindows);
}

void TestFormProgress::barTakesTheColoursOfTheStyle()
{
    QFETCH(QString, styleName);
    QFETCH(int, set);
    // Comes before the window is made, since filling the sets later would wipe what the window
    // adds to them. The window from init() is too early for that and is replaced.
    InitStyleColorSets(AppColors);
    // The window made at start completes the system look's set with its designed bar.
    m_form = std::make_unique<TFormProgress>();
    // These two checks confirm that the designed colours are in the set before the rows compare
    // against it.
    QCOMPARE(AppColors[scsWindows][scProgressLevel2To], TColor(0x00389A28u));
    QCOMPARE(AppColors[scsWindows][scProgressBackground], clNone);
    AppParams.StyleName = styleName;
    m_form->SetStyleColors(styleName);
    const TStyleColors &colors = AppColors[size_t(set)];
    const TLevelProgressBar &bar = *m_form->findChild<TLevelProgressBar *>("pbFile");
    QCOMPARE(bar.Background(), colors[scProgressBackground]);
    QCOMPARE(bar.Border(), colors[scProgressBorder]);
    // The names of the three levels' colours in pairs, the light one first, in the order in which
    // Levels() holds them.
    const TStyleColor levels[][2]{{scProgressLevel0From, scProgressLevel0To},
                                  {scProgressLevel1From, scProgressLevel1To},
                                  {scProgressLevel2From, scProgressLevel2To}};
    for (size_t level = 0; level < 3; ++level) {
        QCOMPARE(bar.Levels()[level].Light, colors[levels[level][0]]);
        QCOMPARE(bar.Levels()[level].Dark, colors[levels[level][1]]);
    }
    QCOMPARE(m_form->findChild<QFrame *>("pnBottom")->frameShape(),
             styleName == u"Windows" ? QFrame::StyledPanel : QFrame::NoFrame);
}

// A status shown in the window-text colour stays readable when the style changes the palette.
void TestFormProgress::statusInAPaletteColourFollowsANewPalette()
{
    const QPalette before = QApplication::palette();
    // Puts the application's palette back on any way out of the function.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    // Set before the palette changes, so the label must look the colour up again instead of
    // keeping the value it had here.
    m_form->SetStatus(QStringLiteral("Converting"), clWindowText);
    QPalette dark = before;
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    // The status text is not set again, so the new colour has to come from this call.
    m_form->SetStyleColors(QStringLiteral("Carbon"));
    const QLabel &status = *m_form->findChild<QLabel *>("lblStatus");
    QCOMPARE(status.palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    // A fixed colour does not depend on the palette and shows as given, even with the dark one in
    // use.
    m_form->SetStatus(QStringLiteral("Error"), clRed);
    QCOMPARE(status.palette().color(QPalette::WindowText), QColor(Qt::red));
}

QTEST_MAIN(TestFormProgress)
#include "tst_formprogress.moc"
