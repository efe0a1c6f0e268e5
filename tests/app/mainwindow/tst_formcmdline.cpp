/*
 * Checks the command-line window at two levels: the text built from encoder settings and a
 * selected row, and the form that displays it. The text tests run without a window, passing a row
 * source through CmdLineParams and then CmdLineViewerText. The form tests fill the memo directly,
 * through ShowCmdLines, or through the main window's action and grid. Some of them go through
 * application globals such as ConsoleOutputParser, FormMain and FormCmdLine, and scope guards
 * reset these three even when a check returns early.
 */
#include "app/encoderpanels/encoderpanels.h"
#include "app/filelist/filegrid.h"
#include "app/mainwindow/formcmdline.h"
#include "app/mainwindow/formmain.h"
#include "components/gridmodel.h"
#include "components/nextgrid.h"
#include "core/appstate.h"
#include "core/consolerunner.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The command-line window: the text it shows for the settings and the row, and the window itself.
class TestFormCmdLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row changes at most a few of four settings and the file name; everything else stays at
    // the TEncoderSettings defaults. The expected strings therefore depend on those defaults too:
    // with "Auto" as the bitrate and no facts about a file, the video part comes out as 1500k.
    void viewerText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("videoCodec");
        QTest::addColumn<bool>("twoPass");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("videoBitrate");
        QTest::addColumn<QString>("expected");
        const QString audio = QStringLiteral("-c:a libvorbis -b:a 80k -async 1");
        const QString video = QStringLiteral("-c:v libtheora -b:v 1500k -g 40 -sn");
        const QString noRow = QStringLiteral("-y -i \"<input_file>\" ");
        QTest::newRow("no row") << QString() << int(ccConvert) << false << QString() << "Auto"
                                << noRow + video + ' ' + audio + " -f ogv \"output_file.ogv\"";
        QTest::newRow("codec token in the prefix")
            << QString() << int(ccConvert) << false << "<VideoCodec> - " << "Auto"
            << noRow + video + ' ' + audio + " -f ogv \"Theora - output_file.ogv\"";
        // Two passes give two complete command lines joined by one line break, identical except
        // for -pass 1 and -pass 2.
        QTest::newRow("two passes") << QString() << int(ccConvert) << true << QString() << "Auto"
                                    << noRow + video + ' ' + audio + " -pass 1 -f ogv \"output_file.ogv\"\n" + noRow + video
                                           + ' ' + audio + " -pass 2 -f ogv \"output_file.ogv\"";
        // With the video dropped, the codec options give way to -vn and the text breaks after the
        // input name, unlike the converting rows, which stay on one line.
        QTest::newRow("video dropped") << QString() << int(ccDontCopy) << false << QString() << "Auto"
                                       << "-y -i \"<input_file>\"\n-vn -sn " + audio + " -f ogv \"output_file.ogv\"";
        // A name holding what the text clean-up of the command line looks for stays whole.
        QTest::newRow("name with blanks, quotes, -vn and the placeholder")
            << "/m/a   b -vn \"<output_file>\" \"\" <input_file>.mkv" << int(ccDontCopy) << false << QString() << "Auto"
            << "-y -i \"/m/a   b -vn \\\"<output_file>\\\" \\\"\\\" <input_file>.mkv\"\n-vn -sn " + audio
                   + " -f ogv \"output_file.ogv\"";
        // A bitrate that cannot be used puts ERROR where the video options would be. The doubled
        // blanks around it are part of the expected text, as the comparison is exact.
        QTest::newRow("setting that is not a number")
            << QString() << int(ccConvert) << false << QString() << "fast"
            << "-y  -i \"<input_file>\" ERROR " + audio + "   -f ogv \"output_file.ogv\"";
    }
    void viewerText()
    {
        // A null file name stands for no selected row and must come out as <input_file>.
        QFETCH(QString, file);
        TEncoderSettings settings;
        QFETCH(int, videoCodec);
        QFETCH(bool, twoPass);
        QFETCH(QString, prefix);
        QFETCH(QString, videoBitrate);
        settings.VideoCodec = videoCodec;
        settings.Video2Pass = twoPass;
        settings.OutputFilePrefix = prefix;
        settings.VideoBitrate = videoBitrate;
        TSelectedRowSource source(settings);
        source.FileName = file;
        // The program path does not appear in any expected text: the viewer text starts at the
        // arguments.
        source.FFmpeg = QStringLiteral("/opt/my tools/ffmpeg");
        // Default facts keep the test independent of a real media file and of running ffmpeg.
        TVideoFileInfo facts;
        const TEncodingParams ep = CmdLineParams(source, facts);
        // The parameters still carry the placeholder here. CmdLineViewerText puts the example name
        // in its place, for instance "Theora - output_file.ogv" for the prefix "<VideoCodec> - ".
        QCOMPARE(ep.fOut, OutputFilePlaceholder);
        QTEST(CmdLineViewerText(ep, CmdLineExampleName(settings)), "expected");
    }

    void memoHoldsThreeLines()
    {
        TFormCmdLine form;
        form.SetMemoText(QStringLiteral("\"/usr/bin/ffmpeg\""), QStringLiteral("-y -i x"), QString());
        // The empty third argument still takes a line, hence the trailing line break and the three
        // blocks.
        QCOMPARE(form.Memo()->toPlainText(), QStringLiteral("\"/usr/bin/ffmpeg\"\n-y -i x\n"));
        QCOMPARE(form.Memo()->blockCount(), 3);
        QVERIFY(form.Memo()->isReadOnly());
        QCOMPARE(form.windowTitle(), QStringLiteral("FFmpeg command-line parameters"));
        QCOMPARE(form.minimumSize(), QSize(500, 150));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }

    // A refresh asked for while the window reads the file of an earlier one wins.
    void newestRefreshWins()
    {
        QTemporaryDir dir;
        const QString ffmpeg = dir.filePath(QStringLiteral("ffmpeg"));
        // The script stands in for ffmpeg: its one line of output gives the parser hook a reason
        // to be called, and it exits with 1 as ffmpeg does when no output file is given.
        QVERIFY(WriteTestScript(ffmpeg, "#!/bin/sh\necho 'Input #0, matroska,webm'\nexit 1\n"));
        const QString first = dir.filePath(QStringLiteral("first.mkv"));
        const QString second = dir.filePath(QStringLiteral("second.mkv"));
        QVERIFY(WriteTestFile(first, "x") && WriteTestFile(second, "x"));
        const TEncoderSettings settings;
        TSelectedRowSource older(settings);
        older.FileName = first;
        older.FFmpeg = ffmpeg;
        TSelectedRowSource newer = older;
        newer.FileName = second;
        TFormCmdLine form;
        // The hook refers to locals of this test, so it must be gone before they are, even if the
        // script's output never reaches it. Declared after the form, this guard runs before the
        // form is destroyed.
        const auto restore = qScopeGuard([] { ConsoleOutputParser = nullptr; });
        // Called while the older refresh is still waiting for its script, this starts the newer
        // one inside it. The hook is cleared first so that the nested run's output does not start
        // yet another refresh. When the outer call resumes, it must not overwrite the newer text.
        ConsoleOutputParser = [&](qint64, const QString &) {
            ConsoleOutputParser = nullptr;
            form.ShowCmdLines(newer);
        };
        form.ShowCmdLines(older);
        QVERIFY(form.Memo()->toPlainText().contains(second));
        QVERIFY(!form.Memo()->toPlainText().contains(first));
    }

    void escapeCloses()
    {
        TFormCmdLine form;
        form.show();
        // Triggering the action directly avoids depending on keyboard focus, which a test run may
        // not have.
        form.findChild<QAction *>(QStringLiteral("actEsc"))->trigger();
        QVERIFY(!form.isVisible());
    }

    // The menu action toggles the window; the grid's selection refreshes it while it is open.
    void mainWindowTogglesAndRefreshes()
    {
        QTemporaryDir programDir;
        ConversionRunning = false;
        auto main = std::make_unique<TFormMain>(programDir.path());
        FormMain = main.get();
        auto form = std::make_unique<TFormCmdLine>();
        FormCmdLine = form.get();
        // The globals are cleared before the objects they point to are destroyed, then the form
        // goes before the main window, and the shared globals last. Heap ownership lets the guard
        // fix this order.
        const auto cleanup = qScopeGuard([&] {
            FormCmdLine = nullptr;
            FormMain = nullptr;
            form.reset();
            main.reset();
            FreeMainGlobals();
        });
        QAction *action = main->findChild<QAction *>(QStringLiteral("actShowCmdLine"));
        QVERIFY(action);
        action->trigger();
        QVERIFY(form->isVisible());
        // The grid has no row yet, so the placeholder is shown.
        QVERIFY(form->Memo()->toPlainText().contains(QStringLiteral("-i \"<input_file>\"")));

        TGridModel &model = main->Grid()->Model();
        const int row = model.AddRow();
        model.SetText(colFullFileName, row, QStringLiteral("/nowhere/clip one.mkv"));
        main->Grid()->SetSelectedRow(row);
        // The file does not exist, yet its name must still reach the window, quoted because of the
        // blank.
        main->ngUpdateRowFileInfo(row);
        QVERIFY(form->Memo()->toPlainText().contains(QStringLiteral("-i \"/nowhere/clip one.mkv\"")));

        action->trigger();
        QVERIFY(!form->isVisible());
        // Closed, the window is not refreshed by the grid.
        form->SetMemoText(QString(), QString(), QString());
        main->ngUpdateRowFileInfo(row);
        QVERIFY(!form->isVisible());
        // Three empty lines joined by two line breaks: a refresh would have replaced them with
        // arguments.
        QCOMPARE(form->Memo()->toPlainText(), QStringLiteral("\n\n"));
    }

    // With KAVRIN_RENDER_DIR set, the window is drawn at its opening size with the command lines of a
    // real clip, under a light and a dark palette, into PNG files there for review.
    void renderForReview()
    {
        const QString renderDir = qEnvironmentVariable("KAVRIN_RENDER_DIR");
        if (renderDir.isEmpty())
            QSKIP("KAVRIN_RENDER_DIR is not set");
        QTemporaryDir dir;
        const QString clip = dir.filePath(QStringLiteral("Holiday clip (2024).mkv"));
        // Comparing with a null string, rather than testing for success, prints any text the
        // generator returns.
        QCOMPARE(GenerateTestMedia(clip, {}), QString());
        TEncoderSettings settings;
        settings.Video2Pass = true;
        settings.OutputFilePrefix = QStringLiteral("<VideoCodec> - ");
        TSelectedRowSource source(settings);
        source.FileName = clip;
        source.FFmpeg = TestFFmpegPath();
        AppParams.MonospaceFont = {QStringLiteral("Courier New"), 9};
        // Fusion draws from the palette, whereas native styles may ignore parts of it.
        QApplication::setStyle(QStringLiteral("Fusion"));
        const QPalette light = QApplication::style()->standardPalette();
        // Roles not set below keep their light colours.
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
        dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
        dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
        dark.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
        for (const auto &[name, palette] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
            QApplication::setPalette(palette);
            // A new form for each palette, built after the palette is set, carries nothing over
            // from the previous picture.
            TFormCmdLine form;
            form.ShowCmdLines(source);
            QVERIFY(form.grab().save(renderDir + QStringLiteral("/cmdline-") + QLatin1String(name) + QStringLiteral(".png")));
        }
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFormCmdLine)
#include "tst_formcmdline.moc"
